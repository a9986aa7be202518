// CDocuEditor: a report document of fixed-pitch text lines, page breaks and embedded items
// (tables and pictures) that each take a block of cells; a selection that a replacement turns
// into new text (the only way the document changes), pagination, and the clipboard block of a
// selection. Headless: the display and printing draw from it.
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
#include <data-server/printing/documentation/docu_stream.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPicture;

namespace ostra {

class CDocuTable;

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
    std::int32_t SetSelection(std::int32_t anchorLine, std::int32_t anchorColumn,
                              std::int32_t caretLine, std::int32_t caretColumn);
    void MoveCaretToEnd() { SetSelection(-1, -1, -1, -1); }
    DocuPosition GetAnchor() const { return m_anchor; }
    DocuPosition GetCaret() const { return m_caret; }

    // Replaces the selection by text whose item units are travelling records numbering
    // `contents` (1-based); the caret then stands empty at the end of the inserted text.
    std::int32_t ReplaceSelection(std::string_view text,
                                  std::span<const DocuContent> contents = {});
    // Mode 2: what a copy of the selection offers; error 2 when it is 65519 bytes or more or an
    // item cannot be saved. Nothing is offered for an empty selection.
    std::int32_t CopySelection(DocuClipboardOffer& offer) const;
    // A copy of the caller's picture, width in columns and height in lines.
    std::int32_t InsertPicture(double width, double height, const QPicture& picture);
    // Null inserts nothing; the table's saved contents travel, the caller keeps the table.
    std::int32_t InsertTable(const CDocuTable* table);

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
};

} // namespace ostra
