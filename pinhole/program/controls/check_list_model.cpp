// The check list's items, extent, tab stops and colours.
#include <pinhole/program/controls/check_list_model.h>

#include <algorithm>

namespace irisett {

namespace {

std::int32_t AverageWidth(std::int32_t averageWidth, std::int32_t dialogBaseUnit) {
    return averageWidth != 0 ? averageWidth : dialogBaseUnit;
}

std::uint8_t Darker(std::uint8_t byte) {
    return static_cast<std::uint8_t>((byte + 256 - 150) % 256);
}

} // namespace

void CXCheckListModel::Measure(std::int32_t index, std::int32_t textWidth) {
    // The first item starts the extent afresh, whatever was there before.
    if (index == 0)
        m_widest = 0;
    m_widest = std::max(m_widest, textWidth + kCheckBoxRoom);
}

std::int32_t CXCheckListModel::AddItem(std::string_view text, ColorRef background,
                                       std::int32_t textWidth) {
    m_items.push_back(Item{std::string(text), background});
    const std::int32_t index = Count() - 1;
    Measure(index, textWidth);
    return index;
}

bool CXCheckListModel::ReplaceItem(std::string_view text, ColorRef background, std::int32_t index,
                                   std::int32_t textWidth) {
    if (index < 0 || index >= Count())
        return false;
    m_items[static_cast<std::size_t>(index)] = Item{std::string(text), background};
    Measure(index, textWidth);
    return true;
}

bool CXCheckListModel::DeleteItem(std::int32_t index) {
    if (index < 0 || index >= Count())
        return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

void CXCheckListModel::Clear() {
    m_items.clear();
}

bool CXCheckListModel::SetTabStops(std::span<const std::int32_t> dialogUnits,
                                   std::int32_t averageWidth, std::int32_t dialogBaseUnit) {
    const std::int32_t width = AverageWidth(averageWidth, dialogBaseUnit);
    std::vector<std::int32_t> stops;
    for (const std::int32_t position : dialogUnits) {
        const std::int32_t pixels = width * position / 4;
        if (!stops.empty() && pixels <= stops.back())
            return false;
        stops.push_back(pixels);
    }
    m_tabStops = std::move(stops);
    return true;
}

void CXCheckListModel::SetTabStops(std::int32_t averageWidth, std::int32_t dialogBaseUnit) {
    m_tabStops = {AverageWidth(averageWidth, dialogBaseUnit) / 2};
}

bool CXCheckListModel::SetTabStop(std::int32_t n, std::int32_t averageWidth,
                                  std::int32_t dialogBaseUnit) {
    if (n < 0)
        return false;
    m_tabStops = {AverageWidth(averageWidth, dialogBaseUnit) * n / 4};
    return true;
}

ItemColours CXCheckListModel::Colours(ColorRef background, bool selected, bool listEnabled,
                                      bool itemEnabled, ItemColours highlight) {
    if (selected && listEnabled && itemEnabled)
        return highlight;
    if (!selected)
        return {ColorRefOf(0, 0, 0), background};
    return {ColorRefOf(255, 255, 255),
            ColorRefOf(Darker(RedOf(background)), Darker(GreenOf(background)),
                       Darker(BlueOf(background)))};
}

std::int32_t CXCheckListModel::TextOffset(std::int32_t itemHeight, std::int32_t textHeight) {
    return std::max(0, (itemHeight - textHeight) / 2);
}

void CXCheckListModel::SetChecked(std::int32_t index, bool checked) {
    if (index >= 0 && index < Count())
        m_items[static_cast<std::size_t>(index)].checked = checked;
}

void CXCheckListModel::ToggleChecked(std::int32_t index) {
    if (index >= 0 && index < Count())
        SetChecked(index, !At(index).checked);
}

} // namespace irisett
