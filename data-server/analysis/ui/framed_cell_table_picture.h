// FramedCellTablePicture: a framed-cell table as a pane shows it on the screen, kept as a picture
// of the rows it takes (the whole width of the pane, white beside the cells) so that a repaint is
// one copy. A new set of texts draws only the cells whose text changed, each from a kept picture
// of that cell when the same text was drawn in a cell of that size before; the table is drawn
// anew when its font, its column widths, its rows or the band change.
//
// Invariants:
//  1. `m_picture` shows `m_cells` laid out with `m_widths` and `m_rowHeight` in `m_font`, at the
//     top left of `m_band`.
//  2. Every kept cell picture shows one cell in `m_font`; their pixels together stay below
//     kMaxCellPixels.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/framed_cell_table.h>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;

namespace ostra {

class FramedCellTablePicture {
public:
    // The table drawn at the top left of `band` (in the pane's coordinates), which spans the rows
    // it takes; the pixels that changed, in the same coordinates.
    QRegion Update(const FramedCellTable& table, const QRect& band);
    // The band as last drawn; empty before the first drawing and after Clear.
    QRect Band() const { return m_band; }
    // The picture's part inside `area` at its place in the band.
    void Draw(QPainter& painter, const QRect& area) const;
    // Forgets the table; the next Update draws it in full.
    void Clear();

private:
    std::int32_t advance(const std::string& text);
    // The cell's picture, `size` large, with `text` in it.
    const QImage& cellPicture(const std::string& text, const QSize& size);
    void drawCell(const std::string& text, const QRect& cell);

    QImage m_picture;
    QRect m_band;
    QFont m_font;
    std::vector<std::vector<std::string>> m_cells;
    std::vector<std::int32_t> m_widths;
    std::int32_t m_rowHeight = 0;
    // Text widths and cell pictures in `m_font`.
    std::unordered_map<std::string, std::int32_t> m_advances;
    std::unordered_map<std::string, QImage> m_cellPictures;
    std::int64_t m_cellPixels = 0;
};

} // namespace ostra
