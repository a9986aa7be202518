// Measuring a popup menu's entries: the standard item height from the menu font's "yY", and
// each entry's width and height from the longest caption and shortcut text of its menu, over a
// TextMeasurer that the Qt layer implements with the menu font (tests give fixed sizes).
//
// Every entry of one menu gets the same width: 32, plus the width of the caption with the most
// characters, plus 8 and the width of the shortcut text with the most characters when any entry
// has one; the shortcut is drawn at ShortcutLeft, the same for the whole menu. A separator is
// 32 x 6, a header std x 3 \ 4 high. Without an owner (no font) widths are 32 (40 with a
// shortcut) and the height the standard height 0.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace calivox {

class PopupMenuModel;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The width and height of the text drawn on one line (DT_CALCRECT), in the menu font or
    // its bold form.
    virtual std::int32_t textWidth(const std::string& text, bool bold) = 0;
    virtual std::int32_t textHeight(const std::string& text, bool bold) = 0;
};

// std: 22 when "yY" is at most 18 pixels high, else its height + 6.
std::int32_t standardItemHeight(std::int32_t yYHeight);

struct MenuItemSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// MeasureMenuItem for the entry `id`: none when no item has that MenuId. `measurer` is null
// without an owner. `ownerMeasure` is the MeasureItem event (index, width, height by reference),
// raised for OwnerDraw items. The item's Width, Height and the menu's ShortcutLeft are set.
using OwnerMeasure =
    std::function<void(std::int32_t index, std::int32_t& width, std::int32_t& height)>;
// What one menu's entries share (its longest caption and shortcut and its items), kept while
// the store's revision stays: a menu asks for every entry's size in one go.
struct MenuMeasureCache {
    std::uint64_t revision = ~std::uint64_t{0};
    std::int32_t menu = 0;
    std::int32_t longestCaption = 0;
    std::int32_t longestShortcut = 0;
    std::vector<std::int32_t> members;
};
std::optional<MenuItemSize> measureMenuItem(PopupMenuModel& model, std::int32_t id,
                                            TextMeasurer* measurer,
                                            const OwnerMeasure& ownerMeasure,
                                            MenuMeasureCache* cache = nullptr);

} // namespace calivox
