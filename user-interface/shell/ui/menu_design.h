// The main windows' menu bars as designed: menus of items, some of them arrays named "<name>(i)",
// built once into a menu bar with every menu and item findable by its name.
#pragma once

#include <platform/ui/forms/controls.h>

#include <map>
#include <span>
#include <string>

class QAction;
class QMenuBar;

namespace kyr710 {

// One menu item, or `count` items of an array named "<name>(i)"; the caption "-" is a separator.
struct ItemDesign {
    const char* name;
    const char* caption;
    bool visible = true;
    const char* shortcut = nullptr;
    int count = 0;
};

struct MenuDesign {
    const char* name;
    const char* caption;
    bool visible;
    std::span<const ItemDesign> items;
};

// "<name>(<index>)"
std::string ItemName(const char* name, int index);

// Adds the menus to `bar`; each menu's action and each item go into `items` under their names.
void BuildMenuBar(QMenuBar& bar, std::span<const MenuDesign> menus,
                  std::map<std::string, QAction*>& items);

} // namespace kyr710
