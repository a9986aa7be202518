// The menu functions a popup menu's item store calls to keep its menus in step (the Windows
// menu calls it was made for), over handles the tree hands out: controls/ui/qt_menu_tree.h keeps
// a QMenu per handle and a QAction per entry; tests use an in-memory tree that records calls.
//
// An entry has an identifier (its command, or for a pop-up entry the handle of its sub-menu),
// flags (menu_flag), a data value and perhaps a sub-menu. "By command" finds the entry with that
// identifier in the menu or, depth first, in its sub-menus; "by position" counts from 0.
#pragma once

#include <cstdint>
#include <optional>

namespace calivox {

struct MenuEntry {
    std::int32_t id = 0;
    std::uint32_t flags = 0; // as the entry was built or last changed
    std::int32_t data = 0;
    std::int32_t subMenu = 0; // 0 for none
};

class MenuTree {
public:
    virtual ~MenuTree() = default;
    // A new empty popup menu's handle (positive); 0 when none can be made.
    virtual std::int32_t createPopupMenu() = 0;
    // Destroys the menu and its sub-menus; false for a handle of no menu.
    virtual bool destroyMenu(std::int32_t menu) = 0;
    virtual bool appendMenu(std::int32_t menu, std::uint32_t flags, std::int32_t id,
                            std::int32_t data) = 0;
    // Inserts before the entry at `position` (by position), at the end past the last.
    virtual bool insertMenu(std::int32_t menu, std::int32_t position, std::uint32_t flags,
                            std::int32_t id, std::int32_t data) = 0;
    // Changes the entry `id` (by command): new flags and data; with MF_POPUP `newId` is the
    // sub-menu handle, which becomes the entry's identifier, else the new identifier.
    virtual bool modifyMenu(std::int32_t menu, std::int32_t id, std::uint32_t flags,
                            std::int32_t newId, std::int32_t data) = 0;
    // Takes the entry `id` (by command) out; its sub-menu is not destroyed.
    virtual bool removeMenu(std::int32_t menu, std::int32_t id) = 0;
    // -1 for a handle of no menu.
    virtual std::int32_t menuItemCount(std::int32_t menu) const = 0;
    virtual std::optional<MenuEntry> entryByCommand(std::int32_t menu, std::int32_t id) const = 0;
    virtual std::optional<MenuEntry> entryAt(std::int32_t menu, std::int32_t position) const = 0;
    virtual bool setEntryData(std::int32_t menu, std::int32_t id, std::int32_t data) = 0;
};

} // namespace calivox
