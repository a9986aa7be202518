// FramedCellTablePicture: a framed-cell table as a pane shows it on the screen, kept as a picture
// of the rows it takes (the whole width of the pane, white beside the cells) so that a repaint is
// one copy. A new set of texts draws only the cells whose text changed, each from a kept picture
// of that cell when the same text was drawn in a cell of that size lately, else in place:
// numbers stamped from their characters' pictures (see CharacterStamps), other texts drawn and
// then kept. The table is drawn anew when its font, its column widths, its rows or the band
// change.
//
// Invariants:
//  1. `m_picture` shows `m_cells` laid out with `m_widths` and `m_rowHeight` in `m_font`, at the
//     top left of `m_band`.
//  2. Every kept cell picture shows one cell in `m_font`; their pixels together stay below
//     kMaxCellPixels. `m_cellOrder` holds their keys, each once, in the order they were kept.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/framed_cell_table.h>
#include <data-server/analysis/ui/character_stamps.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <deque>
#include <optional>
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
    struct CellPainter;
    void setFont(const QFont& font);
    std::int32_t advance(const std::string& text);
    // The cell drawn on the picture: a number stamped (over the ink of the number it showed,
    // `ink`, when it was stamped too), else from its kept picture, else in place with `cells`
    // (opened at the first cell an update draws) and then kept. `ink` becomes the stamped ink,
    // none when the text was not stamped. The pixels that changed.
    QRect drawCell(const std::string& text, const QRect& cell, std::optional<QRect>& ink,
                   std::optional<CellPainter>& cells);
    // The picture's cell kept under `key`, the oldest kept pictures dropped to make room.
    void keepCell(std::string key, const QRect& cell);

    QImage m_picture;
    QRect m_band;
    QFont m_font;
    std::optional<QFontMetrics> m_metrics; // of m_font
    CharacterStamps m_stamps;              // in m_font
    std::vector<std::vector<std::string>> m_cells;
    // Per cell of m_cells the ink of its stamped number (empty: none); none when not stamped.
    std::vector<std::vector<std::optional<QRect>>> m_ink;
    std::vector<std::int32_t> m_widths;
    std::int32_t m_rowHeight = 0;
    // Text widths and cell pictures in `m_font`.
    std::unordered_map<std::string, std::int32_t> m_advances;
    std::unordered_map<std::string, QImage> m_cellPictures;
    std::deque<std::string> m_cellOrder; // the keys of m_cellPictures, oldest first
    std::int64_t m_cellPixels = 0;
};

} // namespace ostra
