// The coloured list's lines, widths, scrolling and selection.
#include <pinhole/program/controls/color_list_model.h>

#include <platform/base/strings.h>

#include <algorithm>

namespace irisett {

std::int32_t CXColorListModel::AddLine(std::string text, ColorRef colour, std::int32_t width) {
    return InsertLine(Count(), std::move(text), colour, width);
}

std::int32_t CXColorListModel::InsertLine(std::int32_t index, std::string text, ColorRef colour,
                                          std::int32_t width) {
    index = std::clamp(index, 0, Count());
    m_lines.insert(m_lines.begin() + index, Line{std::move(text), colour, width});
    m_widths.Insert(width);
    if (m_selected >= index)
        ++m_selected;
    m_top = index;
    return index;
}

bool CXColorListModel::DeleteLine(std::int32_t index, std::int32_t viewWidth) {
    if (index < 0 || index >= Count())
        return false;
    const std::int32_t before = Extent();
    (void)m_widths.Remove(m_lines[static_cast<std::size_t>(index)].width);
    m_lines.erase(m_lines.begin() + index);
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    SetTopIndex(m_top);
    if (Extent() < before) {
        if (m_scrollMode == 0)
            m_horizontal = 0;
        else
            SetHorizontalPosition(m_horizontal, viewWidth);
    }
    return true;
}

std::int32_t CXColorListModel::ReplaceLine(std::string_view text, std::int32_t width) {
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!platform::startsWithNoCase(At(i).text, text))
            continue;
        (void)DeleteLine(i);
        (void)InsertLine(i, std::string(text), kReplacedLineColour, width);
        m_selected = i;
        return i;
    }
    return -1;
}

void CXColorListModel::Clear() {
    m_lines.clear();
    m_widths.Clear();
    m_top = -1;
    m_horizontal = 0;
    m_selected = -1;
}

void CXColorListModel::SetTopIndex(std::int32_t index) {
    m_top = m_lines.empty() ? -1 : std::clamp(index, 0, Count() - 1);
}

void CXColorListModel::SetHorizontalPosition(std::int32_t pixels, std::int32_t viewWidth) {
    m_horizontal = std::clamp(pixels, 0, std::max(0, Extent() - viewWidth));
}

void CXColorListModel::Select(std::int32_t index) {
    if (m_selection == Selection::None)
        return;
    m_selected = index >= 0 && index < Count() ? index : -1;
}

} // namespace irisett
