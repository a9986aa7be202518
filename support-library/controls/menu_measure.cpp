// Measuring popup menu entries.
#include <support-library/controls/menu_measure.h>

#include <support-library/controls/popup_menu_model.h>

#include <vector>

namespace calivox {

namespace {

constexpr std::int32_t kTextLeft = 32;
constexpr std::int32_t kShortcutGap = 8;

// Characters, as the caption's length counts them: one per UTF-8 sequence.
std::size_t characters(const std::string& utf8) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é" adds 1.
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The longest caption and shortcut of a menu (by characters, the first of equal length winning),
// and every item of that menu.
MenuMeasureCache sharedOf(const PopupMenuModel& model, std::int32_t menu) {
    MenuMeasureCache shared;
    shared.revision = model.revision();
    shared.menu = menu;
    std::size_t captionLength = 0;
    std::size_t shortcutLength = 0;
    const auto items = model.items();
    for (std::size_t at = 0; at < items.size(); ++at) {
        if (items[at].OwnerMenu != menu)
            continue;
        const auto member = static_cast<std::int32_t>(at) + 1;
        shared.members.push_back(member);
        // The test for 0 takes the menu's first item even when its text is empty. Both indexes are
        // therefore set as soon as the menu has an item, and the strict comparison lets the
        // earlier of equal lengths stay.
        if (const std::size_t length = characters(items[at].Caption);
            shared.longestCaption == 0 || length > captionLength) {
            shared.longestCaption = member;
            captionLength = length;
        }
        if (const std::size_t length = characters(items[at].ShortcutText);
            shared.longestShortcut == 0 || length > shortcutLength) {
            shared.longestShortcut = member;
            shortcutLength = length;
        }
    }
    return shared;
}

} // namespace

// The result jumps at the limit: a height of 18 gives 22, a height of 19 gives 25.
std::int32_t standardItemHeight(std::int32_t yYHeight) {
    return yYHeight <= 18 ? 22 : yYHeight + 6;
}

std::optional<MenuItemSize> measureMenuItem(PopupMenuModel& model, std::int32_t id,
                                            TextMeasurer* measurer,
                                            const OwnerMeasure& ownerMeasure,
                                            MenuMeasureCache* cache) {
    const std::int32_t index = model.FindItemById(id);
    if (index == 0)
        return std::nullopt;
    MenuItemRecord& item = model.item(index);
    const std::int32_t standard = model.standardHeight();
    MenuItemSize size{kTextLeft, standard};
    if (item.isSeparator()) {
        size.height = PopupMenuModel::kSeparatorHeight;
    } else {
        // The multiplication comes first and the division drops the remainder: a standard height
        // of 22 gives 66 / 4 = 16.
        if (item.Header != 0)
            size.height = standard * 3 / 4;
        MenuMeasureCache local;
        MenuMeasureCache& shared = cache != nullptr ? *cache : local;
        // A cache filled for another menu or an older revision is rebuilt here. The measured item
        // is itself a member of its OwnerMenu, so the rebuilt indexes are at least 1 and can be
        // lowered by 1 below.
        if (shared.revision != model.revision() || shared.menu != item.OwnerMenu)
            shared = sharedOf(model, item.OwnerMenu);
        const std::int32_t longestCaption = shared.longestCaption;
        const std::int32_t longestShortcut = shared.longestShortcut;
        const std::vector<std::int32_t>& members = shared.members;
        const auto items = model.items();
        const MenuItemRecord& caption = items[static_cast<std::size_t>(longestCaption) - 1];
        const std::string shortcut =
            items[static_cast<std::size_t>(longestShortcut) - 1].ShortcutText;
        // The item with the longest caption decides on bold for both texts, whichever entry is
        // being measured, which keeps the width equal across the menu.
        const bool bold = caption.Default != 0;
        if (measurer != nullptr)
            size.width += measurer->textWidth(caption.Caption, bold);
        if (!shortcut.empty()) {
            size.width += kShortcutGap;
            // The left edge is stored in every item of the menu, not just the measured one. With a
            // caption 50 wide it is 32 + 50 + 8 = 90, and a shortcut 30 wide then makes the entry
            // 120 wide.
            for (const std::int32_t member : members)
                model.item(member).ShortcutLeft = size.width;
            if (measurer != nullptr)
                size.width += measurer->textWidth(shortcut, bold);
        }
    }
    // The handler gets the computed size as its starting values and may change both; separators
    // reach it too.
    if (item.OwnerDraw != 0 && ownerMeasure)
        ownerMeasure(index, size.width, size.height);
    // The item is fetched again by its index, since a handler that changes the store could leave
    // the earlier reference dangling.
    MenuItemRecord& measured = model.item(index);
    measured.Width = size.width;
    measured.Height = size.height;
    return size;
}

} // namespace calivox
