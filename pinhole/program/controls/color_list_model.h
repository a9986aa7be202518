// CXColorListModel: what a coloured list (the protocol, error and history lists) holds and
// shows: its lines, each with its colour, the widths that make its horizontal extent, the top
// line, the horizontal position and the selection. The widget measures a line's width (its text
// and one average character in the list's font) and draws what the model says; every rule of
// the list is here.
//
// Invariants: 1. the extent is the largest width of a line; 2. the top line and the selection
// are -1 or the index of a line.
#pragma once

#include <pinhole/program/controls/colorref.h>
#include <pinhole/program/controls/sorted_widths.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

// Every line of the lists is this many pixels high.
inline constexpr std::int32_t kColorListLineHeight = 13;
// The colour a replaced line is written in.
inline constexpr ColorRef kReplacedLineColour = 0x000080;

class CXColorListModel {
public:
    enum class Selection { None, Single };
    struct Line {
        std::string text;
        ColorRef colour = 0;
        std::int32_t width = 0;
    };

    // Scroll mode 0: a deletion scrolls fully to the left; 1: it keeps the visible part.
    explicit CXColorListModel(std::int32_t scrollMode = 0, Selection selection = Selection::None)
        : m_scrollMode(scrollMode), m_selection(selection) {}

    // Appends the line and makes it the top line; its index.
    std::int32_t AddLine(std::string text, ColorRef colour, std::int32_t width);
    // Room for this many lines, before many are added.
    void Reserve(std::int32_t lines) {
        m_lines.reserve(static_cast<std::size_t>(std::max(0, lines)));
    }
    // At the index (the end for one beyond it), made the top line.
    std::int32_t InsertLine(std::int32_t index, std::string text, ColorRef colour,
                            std::int32_t width);
    // False for an index outside the list. `viewWidth` is what the widget shows of the extent.
    bool DeleteLine(std::int32_t index, std::int32_t viewWidth = 0);
    // The first line beginning with the text (without case, as the list's prefix search) is
    // written again at its index in 0x000080 and selected; its index, -1 when none begins so.
    std::int32_t ReplaceLine(std::string_view text, std::int32_t width);
    void Clear();

    std::int32_t Count() const { return static_cast<std::int32_t>(m_lines.size()); }
    const Line& At(std::int32_t index) const { return m_lines[static_cast<std::size_t>(index)]; }
    std::int32_t Extent() const { return m_widths.Largest(); }
    const SortedWidths& Widths() const { return m_widths; }
    std::int32_t TopIndex() const { return m_top; }
    // Clamped into the list (-1 for an empty one).
    void SetTopIndex(std::int32_t index);
    std::int32_t HorizontalPosition() const { return m_horizontal; }
    void SetHorizontalPosition(std::int32_t pixels, std::int32_t viewWidth);
    std::int32_t Selected() const { return m_selected; }
    // Ignored by a list without selection; -1 selects nothing.
    void Select(std::int32_t index);
    Selection SelectionMode() const { return m_selection; }

private:
    std::vector<Line> m_lines;
    SortedWidths m_widths;
    std::int32_t m_scrollMode;
    Selection m_selection;
    std::int32_t m_top = -1;
    std::int32_t m_horizontal = 0;
    std::int32_t m_selected = -1;
};

} // namespace irisett
