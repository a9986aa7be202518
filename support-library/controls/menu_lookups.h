// What a popup menu's messages look up in its item store: the item that owns a sub-menu about
// to open, the answer to a character typed in an open menu, the item a shortcut key chooses,
// and whether a highlighted entry is a command of its menu.
#pragma once

#include <cstdint>

namespace calivox {

class PopupMenuModel;

// The index of the item whose sub-menu `menu` is (InitSubMenu): 0 for the root, an empty
// sub-menu or a menu the store does not know.
std::int32_t parentOfSubMenu(const PopupMenuModel& model, std::int32_t menu);
// 0x20000 + the position, counted from 0 in store order among the items of `menu`, of the
// first whose access key is the character upper-cased; 0 for none.
std::int32_t menuCharToItem(const PopupMenuModel& model, std::int32_t menu, std::int32_t ch);
// The first item whose shortcut is the key with exactly that shift mask; 0 for none.
std::int32_t acceleratorItem(const PopupMenuModel& model, std::int32_t key, std::int32_t mask);
// Whether an entry of `menu` has the command identifier `id` (a pop-up entry has none).
bool menuHasCommand(const PopupMenuModel& model, std::int32_t menu, std::int32_t id);

} // namespace calivox
