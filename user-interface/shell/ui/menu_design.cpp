// Building a menu bar from its design.
#include <user-interface/shell/ui/menu_design.h>

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace kyr710 {

std::string ItemName(const char* name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

void BuildMenuBar(QMenuBar& bar, std::span<const MenuDesign> menus,
                  std::map<std::string, QAction*>& items) {
    for (const MenuDesign& design : menus) {
        QMenu* menu = bar.addMenu(design.caption);
        menu->setObjectName(design.name);
        menu->menuAction()->setVisible(design.visible);
        items[design.name] = menu->menuAction();
        for (const ItemDesign& item : design.items) {
            const int count = item.count == 0 ? 1 : item.count;
            for (int i = 0; i < count; ++i) {
                auto* action = new platform::MenuItem(menu, item.caption);
                const std::string name = item.count == 0 ? item.name : ItemName(item.name, i);
                action->setObjectName(QString::fromStdString(name));
                action->setVisible(item.visible);
                if (item.shortcut != nullptr)
                    action->setShortcut(QKeySequence(item.shortcut));
                menu->addAction(action);
                items[name] = action;
            }
        }
    }
}

} // namespace kyr710
