// Lookups of the popup menu's messages.
#include <support-library/controls/menu_lookups.h>

#include <support-library/controls/menu_item_record.h>
#include <support-library/controls/popup_menu_model.h>

#include <platform/base/codepage.h>

namespace calivox {

// One pass from the end does both searches: the last item of `menu` gives the parent's MenuId, and
// the same pass, going on down, finds the item that bears it. That needs a parent to stand before
// its children in the store. With item 1 of MenuId 100 and item 2 of ParentMenuId 100 in menu 7,
// asking for 7 takes 100 at item 2 and returns 1.
std::int32_t parentOfSubMenu(const PopupMenuModel& model, std::int32_t menu) {
    const auto items = model.items();
    std::int32_t parentMenu = 0;
    for (auto at = static_cast<std::int32_t>(items.size()); at >= 1; --at) {
        const MenuItemRecord& item = items[static_cast<std::size_t>(at) - 1];
        if (parentMenu == 0 && item.OwnerMenu == menu)
            parentMenu = item.ParentMenuId;
        if (parentMenu != 0 && item.MenuId == parentMenu)
            return at;
    }
    return 0;
}

std::int32_t menuCharToItem(const PopupMenuModel& model, std::int32_t menu, std::int32_t ch) {
    if (ch <= 0 || ch > 0xFF)
        return 0;
    // The character as the item's access key would hold it: upper case, one Windows-1252 byte.
    const std::string key = accessKeyOf(
        std::string("&") + platform::cp1252ToUtf8(std::string(1, static_cast<char>(ch))));
    std::int32_t position = 0;
    for (const MenuItemRecord& item : model.items()) {
        if (item.OwnerMenu != menu)
            continue;
        if (item.AccessKey == key)
            return 0x20000 + position;
        // Only items of this menu are counted, so a match on its third item gives 0x20002 wherever
        // that item stands in the store.
        ++position;
    }
    return 0;
}

std::int32_t acceleratorItem(const PopupMenuModel& model, std::int32_t key, std::int32_t mask) {
    const auto items = model.items();
    // Items without a shortcut hold ShortcutKey 0 and are passed over, otherwise key 0 would
    // choose one. The result is counted from 1, which leaves 0 for none.
    for (std::size_t at = 0; at < items.size(); ++at)
        if (items[at].ShortcutKey != 0 && items[at].ShortcutShift == mask &&
            items[at].ShortcutKey == key)
            return static_cast<std::int32_t>(at) + 1;
    return 0;
}

bool menuHasCommand(const PopupMenuModel& model, std::int32_t menu, std::int32_t id) {
    const MenuTree& tree = model.tree();
    const std::int32_t count = tree.menuItemCount(menu);
    for (std::int32_t at = 0; at < count; ++at)
        if (const auto entry = tree.entryAt(menu, at);
            entry && entry->subMenu == 0 && entry->id == id)
            return true;
    return false;
}

} // namespace calivox
