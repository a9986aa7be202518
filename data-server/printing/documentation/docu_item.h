// CDocuItem: what the documentation editor embeds in its text (a table or a picture): a size in
// cells and lines, its contents saved to bytes and loaded back (the form in which items travel
// into the editor and onto the clipboard), and its drawing on the screen and on paper.
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QFont;
class QPainter;

namespace ostra {

// The saved contents of an item: a table's property text or a recorded picture's bytes.
using DocuContent = std::vector<std::uint8_t>;

enum DocuItemKind : std::int32_t { kDocuPicture = 1, kDocuTable = 2 };

class CDocuItem {
public:
    CDocuItem() = default;
    CDocuItem(const CDocuItem&) = delete;
    CDocuItem& operator=(const CDocuItem&) = delete;
    virtual ~CDocuItem() = default;

    // Nothing when there is nothing to save or saving fails.
    virtual std::optional<DocuContent> Save() const = 0;
    // Loads a copy of the bytes; the caller keeps its own. False for bytes it cannot read.
    virtual bool Load(std::span<const std::uint8_t> content) = 0;
    virtual bool IsPicture() const = 0;
    virtual DocuItemKind Kind() const = 0;

    // Draws the part of the item that lies in `update` on the screen. Both rectangles are in
    // screen cells of `cell` pixels, relative to the painter's origin; inverse draws the colours
    // reversed. False when nothing could be drawn (nothing visible, no bitmap).
    virtual bool Draw(QPainter& painter, const QRect& update, const QRect& item, QSize cell,
                      const QFont& font, bool inverse) = 0;
    // Prints the item. A table takes `clip` (the page grid) and `item` in print cells of `cell`
    // printer pixels, in the painter's body mapping, with lines of `penWidth` pixels; a picture
    // plays itself into `item` (pixels of the painter), `clip` unused. False on failure.
    virtual bool Print(QPainter& painter, QSize cell, const QRect& clip, const QRectF& item,
                       int penWidth) const = 0;

    double m_width = 0.0;  // in columns (cells)
    double m_height = 0.0; // in lines
};

} // namespace ostra
