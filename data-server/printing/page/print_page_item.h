// CPrintPageItem: one item on the sheet of a print window: a picture, a packed bitmap, a 2.5-D
// relief or a text table, with its natural rectangle on the sheet and its two scales. It draws
// itself on any painter (window, image, printer, PDF; a relief through the relief renderer, from
// the settings its block carries) and offers its content as clipboard or drag data, rendered
// when a reader asks for it.
//
// Invariants:
//   1. Exactly the content of `Kind()` is held; kind None holds none. Every setter first clears
//      the content, and a failing setter leaves the item empty (kind None).
//   2. The content is immutable once set: data sources made by PrepareDataSource share it, so
//      they still render after the item was cleared or deleted (a move-drop deletes it), and
//      what they hand out is always a copy. A relief's renderer, made from its settings at its
//      first drawing, is the one state drawing keeps, under the content's drawing lock.
//   3. A relief's width and height are 1 ... 8192 and its heights hold width x height bytes.
#pragma once

#include <data-server/printing/page/relief_block.h>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;
class QFont;
class QMimeData;
class QPaintDevice;

namespace ostra {

class CImageClipboardData;
class CTextTable;

enum class PageItemKind : std::int32_t {
    None = 0,
    Table = 1,
    PackedBitmap = 2,
    Relief = 3,
    MetafilePicture = 4, // Windows metafiles are not made or read here: never held
    Picture = 5,         // an SVG document
};

// The sheet's table font.
inline constexpr char kPageTableFontFace[] = "Arial";
inline constexpr double kPageTableFontSize = 10.0;
// The MIME type a packed bitmap is offered under.
inline constexpr char kPageBitmapMimeType[] = "image/png";

// Where DrawTable puts each cell, from the measured table and the target rectangle.
struct PageTableLayout {
    QSize measured; // (W, H)
    std::int32_t lineHeight = 0;
    std::int32_t columnGap = 0; // extra gap between columns
    std::int32_t rowGap = 0;    // extra gap between rows
    std::int32_t rowPitch = 0;  // H / rows
    std::vector<std::int32_t> columnWidths;
    std::vector<std::int32_t> columnLefts; // from the rectangle's left
};

// A table's column widths and line height as measured in one font at one device resolution:
// kept with the content, so that a repaint of a large table does not measure every cell again.
struct PageTableMeasure {
    QString face;
    double size = 0.0;
    int dpiX = 0;
    int dpiY = 0;
    std::int32_t lineHeight = 0;
    std::vector<std::int32_t> columnWidths;
};

class CPrintPageItem {
public:
    CPrintPageItem();
    ~CPrintPageItem();
    CPrintPageItem(const CPrintPageItem&) = delete;
    CPrintPageItem& operator=(const CPrintPageItem&) = delete;

    // ---- content ----
    void ClearContent();
    // An SVG picture (kind 5), checked as a picture from another program; draws scaled FALSE,
    // keeps aspect FALSE (the inserting view then sets it from the clipboard entry).
    bool SetEnhMetaFile(const QByteArray& svg);
    // A packed bitmap (kind 2); false for a null image.
    bool SetPackedBitmap(const QImage& bitmap);
    // The relief block as the clipboard entry carries it (kind 3, draws scaled TRUE); any fault
    // of the block gives false and an empty item.
    bool SetPseudo3d(std::span<const std::uint8_t> block);
    // An owned copy of the table (kind 1, draws scaled FALSE).
    bool SetTable(const CTextTable& table);

    // Entry n of an image clipboard block: its content, the rectangle (0, 0, natural size), the
    // scales print size / natural size (1.0 without a print size) and the keeps-aspect flag.
    // False for a missing entry, an entry of another type or content that is refused.
    bool SetFromClipboardEntry(const CImageClipboardData& data, std::int32_t n);

    PageItemKind Kind() const;
    const CTextTable* Table() const;
    const QImage* PackedBitmap() const;
    const ReliefBlock* Relief() const;
    const QByteArray* Picture() const;

    // ---- geometry ----
    QRect rect; // natural position and size on the sheet (printer pixels)
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool keepsAspect = true;
    bool DrawsScaled() const { return m_drawsScaled; }
    // The rectangle at the item's scales (truncated toward zero), as the view places it.
    QRect ScaledRect() const;

    // ---- drawing ----
    // False without a painter or content; true without drawing for an empty rectangle or a scale
    // that is not positive.
    bool Draw(QPainter* painter, const QRect& target, double sx, double sy) const;

    // ---- data for drags and the clipboard ----
    // The one format the item offers: the image clipboard block for tables, reliefs and
    // pictures, a PNG for a packed bitmap; none for an empty item.
    std::optional<QString> OfferedFormat() const;
    // Data offering that format, made when a reader asks for it from a snapshot of the item
    // (content shared, geometry copied); null for an empty item.
    std::unique_ptr<QMimeData> PrepareDataSource() const;
    // The bytes of `mimeType` for the item's current state; none for another format or an empty
    // item.
    std::optional<QByteArray> RenderData(const QString& mimeType) const;

    // ---- tables ----
    // The table's measured size in the standard font (face, size) on the painter's device, or the
    // screen's without a painter: columns as wide as their widest cell, h the tallest cell,
    // width = sum + (columns - 1) x h, height = rows x h. False for a table without cells.
    static bool MeasureTable(QPainter* painter, QRect& out, const CTextTable& table,
                             const char* face, double size);
    // The cells' places in `target` measured on the device (the screen's metrics without one);
    // none for a table without cells. A measure of the same font and resolution in `cache` is
    // taken as it is; a new one is left there.
    static std::optional<PageTableLayout>
    LayoutTable(const QRect& target, const CTextTable& table, const QFont& font,
                const QPaintDevice* device, std::optional<PageTableMeasure>* cache = nullptr);
    // Draws the cells that meet the painter's visible area (its clip and its device).
    static bool DrawTable(QPainter& painter, const QRect& target, const CTextTable& table,
                          const char* face, double size,
                          std::optional<PageTableMeasure>* cache = nullptr);

    struct Content;

private:
    std::shared_ptr<const Content> m_content;
    bool m_drawsScaled = false;
};

} // namespace ostra
