// CDocuEditor: a report document of fixed-pitch text lines, page breaks and embedded items
// (tables and pictures) that each take a block of cells; a selection that a replacement turns
// into new text (the only way the document changes), pagination, and the clipboard block of a
// selection. Headless: it draws its display into a CDocuScreen (docu_screen.h) as a grid of
// fixed-pitch cells, and prints its pages on a DocuPrinter (docu_printer.h) or into a preview.
//
// Invariants:
//   1. The stream (see docu_stream.h) always ends with CR LF; the empty document is "\r\n".
//   2. m_lines holds one entry per line plus a closing entry whose start is the stream length.
//      A line of length 1 is a page break; a line holding items is followed by (its item lines
//      - 1) continuation entries of length 0 at the next line's start.
//   3. Chunks hold whole line groups, in order; chunk k holds the lines from its first line to
//      the next chunk's first line.
//   4. m_items is in stream order; the unit of item i carries index i, and the entry's first
//      line is the line of its unit.
//   5. A failed replacement changes nothing.
#pragma once

#include <data-server/printing/documentation/docu_item.h>
#include <data-server/printing/documentation/docu_print_layout.h>
#include <data-server/printing/documentation/docu_stream.h>

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPicture;

namespace ostra {

class CDocuScreen;
class CDocuTable;
class DocuPrinter;

enum EditorError : std::int32_t {
    kEditorOk = 0,
    kEditorInternal = 1,
    kEditorNoMemory = 2,
    kEditorLineTooLong = 3,
    kEditorTooManyLines = 4,
    kEditorLocked = 5,
    kEditorPrinterInit = 6,
    kEditorPrinter = 7,
    kEditorSilent = 8,
    kEditorSpooler = 9,
    kEditorNoDiskSpace = 10,
    kEditorUndocumented = 11,
    kEditorNotSupported = 12,
};

// The message of an error code; empty for 0, 8 and unknown codes.
std::string_view EditorErrorText(std::int32_t code);

struct DocuPosition {
    std::int32_t line = 0;
    std::int32_t column = 0; // in cells
    friend bool operator==(const DocuPosition&, const DocuPosition&) = default;
};

// What a copy offers: the block under "Orvil-KYR-Document" when the selection holds items, the
// selection as plain text (items left out), and a lone picture's bytes as a picture.
struct DocuClipboardOffer {
    std::vector<std::uint8_t> documentBlock;
    std::string text;
    std::optional<DocuContent> picture;
};

class CDocuEditor {
public:
    static constexpr std::int32_t kMaxColumns = 250;
    static constexpr std::int32_t kMaxLines = 99000;
    static constexpr std::int32_t kMaxItems = 1000;
    static constexpr std::int32_t kChunkCut = 32768;

    CDocuEditor();
    ~CDocuEditor();
    CDocuEditor(const CDocuEditor&) = delete;
    CDocuEditor& operator=(const CDocuEditor&) = delete;

    // Starts a new empty document: one empty line on page 1, caret at (0, 0).
    std::int32_t NewDocument();

    // Negative lines stand for the last line, negative columns for the end of their line.
    // With redraw the change is drawn on the attached screen.
    std::int32_t SetSelection(std::int32_t anchorLine, std::int32_t anchorColumn,
                              std::int32_t caretLine, std::int32_t caretColumn,
                              bool redraw = false);
    void MoveCaretToEnd(bool redraw = false) { SetSelection(-1, -1, -1, -1, redraw); }
    DocuPosition GetAnchor() const { return m_anchor; }
    DocuPosition GetCaret() const { return m_caret; }

    // Replaces the selection by text whose item units are travelling records numbering
    // `contents` (1-based); the caret then stands empty at the end of the inserted text.
    // With redraw the changed rows are painted and the caret is scrolled into view.
    std::int32_t ReplaceSelection(std::string_view text, std::span<const DocuContent> contents = {},
                                  bool redraw = false);
    // Mode 2: what a copy of the selection offers; error 2 when it is 65519 bytes or more or an
    // item cannot be saved. Nothing is offered for an empty selection.
    std::int32_t CopySelection(DocuClipboardOffer& offer) const;
    // A copy of the caller's picture, width in columns and height in lines.
    std::int32_t InsertPicture(double width, double height, const QPicture& picture,
                               bool redraw = false);
    // Null inserts nothing; the table's saved contents travel, the caller keeps the table.
    std::int32_t InsertTable(const CDocuTable* table, bool redraw = false);

    std::int32_t GetLineCount() const { return static_cast<std::int32_t>(m_lines.size()) - 1; }
    std::int32_t GetLinesPerPage() const { return m_linesPerPage; }
    std::int32_t GetColumnsPerPage() const { return m_columnsPerPage; }
    // A printer layout's page size; the whole document is paginated again.
    void SetPageSize(std::int32_t linesPerPage, std::int32_t columnsPerPage);
    std::int32_t GetPageCount() const;
    std::int32_t GetLinePage(std::int32_t line) const;
    std::int32_t GetItemCount() const { return static_cast<std::int32_t>(m_items.size()); }
    std::int32_t GetChunkCount() const { return static_cast<std::int32_t>(m_chunks.size()); }
    const CDocuItem* GetItem(std::int32_t index) const;
    std::int32_t GetItemFirstLine(std::int32_t index) const;
    bool IsModified() const { return m_modified; }
    void SetLocked(bool locked) { m_locked = locked; }

    // The whole stream, and the bytes of one line (a continuation line has none).
    std::string GetText() const;
    std::string_view GetLineBytes(std::int32_t line) const;

    // --- Display -------------------------------------------------------------------------
    // Takes the screen font (the fixed face of the screen unless one is given) and its cell,
    // starts a new document and draws from now on into `screen` (null: measuring only, for
    // printing without a view). The screen must outlive the attachment (see Detach).
    std::int32_t Attach(CDocuScreen* screen, std::optional<QFont> font = {});
    void Detach() { m_screen = nullptr; }
    // Maximum character width by height plus leading; 1 x 1 before Attach.
    QSize GetCellSize() const { return m_cell; }
    const QFont& GetScreenFont() const { return m_screenFont; }
    // The client area in pixels: visible cells, the anchor kept in view, the scroll bars.
    void SetClientRect(const QRect& rect);
    std::int32_t GetVisibleColumns() const { return m_visibleColumns; }
    std::int32_t GetVisibleRows() const { return m_visibleRows; }
    std::int32_t GetFirstVisibleLine() const { return m_firstLine; }
    std::int32_t GetFirstVisibleColumn() const { return m_firstColumn; }
    // Paints every visible cell; error 1 without a screen.
    std::int32_t PaintText();
    // Paints the cells of `cells` (left, top, right, bottom exclusive, in visible cells), or the
    // whole visible area.
    void PaintCells(std::optional<QRect> cells = {});
    // Moves the view's contents by cells (positive: towards the right and down, showing what
    // lies left and above); more than a screen repaints everything instead.
    void ScrollBy(std::int32_t dx, std::int32_t dy);
    // Scrolls so that the position lies in view with the margins (in cells); error 0.
    std::int32_t EnsureCaretVisible(DocuPosition position, std::int32_t leftMargin,
                                    std::int32_t rightMargin);
    // Shows the report from this line and column on (where a person moved the scroll bars).
    void ScrollTo(std::int32_t firstLine, std::int32_t firstColumn);
    void UpdateCaret();
    void UpdateScrollBars();
    // Reverses the frame of three rectangles and eight handles around a selected item.
    void DrawItemFrame(const QRect& pixels);
    // The pixel rectangle of the one selected item; empty unless one item is selected.
    QRect GetSelectedItemRect() const { return m_selectedItemRect; }
    // Moves a position off continuation lines and out of items, as the display and replacements
    // see it.
    DocuPosition NormalisePosition(DocuPosition position) const;

    // --- Printing and preview ------------------------------------------------------------
    // Lays the report out for the printer and paginates it again; a null printer, or one that
    // cannot tell its page, changes nothing. Always 0.
    std::int32_t PreparePrinting(DocuPrinter* printer);
    std::int32_t Print(DocuPrinter& printer, const QString& documentName);
    // Pages afterFirst + 1 to min(last, page count) (1-based) as one job: error 2 when the
    // layout cannot be made, 6 when the job cannot start, 7 when a page is lost (the job is then
    // dropped).
    std::int32_t PrintPages(DocuPrinter& printer, const QString& documentName,
                            std::int32_t afterFirst, std::int32_t last);
    // Draws page `page` (1-based) of `pageCount` into the layout's target rectangle.
    std::int32_t PrintPage(QPainter& painter, std::int32_t page, std::int32_t pageCount,
                           const PrintLayout& layout) const;
    // The preview of the kept layout in the client area.
    std::int32_t Paint(QPainter& painter, const QRect& client);
    std::int32_t SetPreviewPage(std::int32_t first);
    std::int32_t GetPreviewPage() const { return m_previewFirst; }
    std::int32_t UpdatePreviewScrollBar(CDocuScreen& window) const;
    const std::optional<PrintLayout>& GetPrintLayout() const { return m_printLayout; }

private:
    struct LineEntry {
        std::int32_t start = 0;
        std::int32_t page = 1;
    };
    struct Chunk {
        std::string bytes;
        std::int32_t firstLine = 0;
    };
    struct ItemEntry {
        std::int32_t firstLine = 0;
        ItemRecord record;
        std::unique_ptr<CDocuItem> object;
    };
    struct Placed;
    struct Stretch;

    std::int32_t LineLength(std::int32_t line) const;
    std::int32_t GroupFirst(std::int32_t line) const;
    std::int32_t GroupEnd(std::int32_t line) const;
    std::size_t ChunkOfLine(std::int32_t line) const;
    Placed Place(DocuPosition position) const;
    std::int32_t NormaliseText(std::string_view text, std::span<const DocuContent> contents,
                               std::string& out,
                               std::vector<std::unique_ptr<CDocuItem>>& created) const;
    void Paginate(std::int32_t from);
    std::int32_t ReplaceSelectionText(std::string_view text, std::span<const DocuContent> contents);
    // The item units of a line group's first line: cell column and item index.
    struct LineItem {
        std::int32_t column;
        std::int32_t index;
    };
    std::vector<LineItem> LineItems(std::int32_t line) const;
    // The item that the selection is exactly; -1 when it is anything else.
    std::int32_t SelectedItemIndex() const;
    std::int32_t GroupLines(std::int32_t line) const;
    QPoint ScreenPosition(DocuPosition position) const; // (column, row) in visible cells
    void ComputeSelectedItemRect();
    void PaintItemRow(QPainter& painter, std::int32_t group, const QRect& cells, QPoint start,
                      QPoint end, std::int32_t selectedItem);
    void PaintLines(std::int32_t firstLine, std::int32_t endLine);
    std::optional<PrintLayout> LayoutFor(const DocuPrinter& printer) const;
    QSize ScreenTextCell() const;
    std::int32_t StreamLength() const { return m_lines.back().start; }

    std::vector<LineEntry> m_lines;
    std::vector<Chunk> m_chunks;
    std::vector<ItemEntry> m_items;
    DocuPosition m_anchor;
    DocuPosition m_caret;
    std::int32_t m_linesPerPage = 60;
    std::int32_t m_columnsPerPage = 70;
    bool m_modified = false;
    bool m_locked = false;

    // Display state.
    CDocuScreen* m_screen = nullptr;
    QFont m_screenFont;
    QSize m_cell{1, 1};
    QRect m_client{0, 0, 1, 1};
    std::int32_t m_visibleColumns = 1;
    std::int32_t m_visibleRows = 1;
    std::int32_t m_firstLine = 0;
    std::int32_t m_firstColumn = 0;
    QSize m_caretSize;
    QRect m_selectedItemRect;

    // The print header's logical size: the band above the body on every page. Nothing in the
    // system gives a report a header, so none is set.
    std::optional<PrintHeaderSize> m_printHeader;

    // Preview state.
    std::optional<PrintLayout> m_printLayout;
    std::int32_t m_previewFirst = 0;
    bool m_twoPages = false;
    double m_aspectX = 1.0;
    double m_aspectY = 1.0;
};

} // namespace ostra
