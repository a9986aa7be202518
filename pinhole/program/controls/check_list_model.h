// CXCheckListModel: what the beam-path list holds and shows: its items with their background
// colours and checks, the widest item (which sets the horizontal extent), the tab stops in
// pixels and the colours an item is drawn in. The widget measures texts in the list's font and
// draws what the model says.
#pragma once

#include <pinhole/program/controls/colorref.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

// Room for the check box before an item's text, in pixels.
inline constexpr std::int32_t kCheckBoxRoom = 25;

struct ItemColours {
    ColorRef text = 0;
    ColorRef background = 0;
    friend bool operator==(const ItemColours&, const ItemColours&) = default;
};

class CXCheckListModel {
public:
    struct Item {
        std::string text;
        ColorRef background = 0;
        bool checked = false;
        bool enabled = true;
    };

    // Appends the item; its index. `textWidth` is the text's width in the list's font.
    std::int32_t AddItem(std::string_view text, ColorRef background, std::int32_t textWidth);
    // The item at the index written anew (its check cleared); false outside the list.
    bool ReplaceItem(std::string_view text, ColorRef background, std::int32_t index,
                     std::int32_t textWidth);
    bool DeleteItem(std::int32_t index);
    void Clear();

    // The stops at `averageWidth` x position / 4 pixels (the dialog base unit when the font
    // gives no average width); false, with the stops left as they were, when the positions do
    // not rise strictly.
    bool SetTabStops(std::span<const std::int32_t> dialogUnits, std::int32_t averageWidth,
                     std::int32_t dialogBaseUnit);
    // One stop at half the average width.
    void SetTabStops(std::int32_t averageWidth, std::int32_t dialogBaseUnit);
    // One stop at average width x n / 4; false for a negative n.
    bool SetTabStop(std::int32_t n, std::int32_t averageWidth, std::int32_t dialogBaseUnit);
    const std::vector<std::int32_t>& TabStops() const { return m_tabStops; }

    // The colours of an item: white on its colour when selected (each byte less 150, modulo
    // 256), black otherwise; the highlight colours for a selected item of an enabled list.
    static ItemColours Colours(ColorRef background, bool selected, bool listEnabled,
                               bool itemEnabled, ItemColours highlight);
    // Where the text starts below the item's top.
    static std::int32_t TextOffset(std::int32_t itemHeight, std::int32_t textHeight);

    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    const Item& At(std::int32_t index) const { return m_items[static_cast<std::size_t>(index)]; }
    void SetChecked(std::int32_t index, bool checked);
    void ToggleChecked(std::int32_t index);
    std::int32_t WidestExtent() const { return m_widest; }

private:
    void Measure(std::int32_t index, std::int32_t textWidth);

    std::vector<Item> m_items;
    std::int32_t m_widest = 0;
    std::vector<std::int32_t> m_tabStops;
};

} // namespace irisett
