// QMenus and QActions by handle and identifier.
#include <support-library/controls/ui/qt_menu_tree.h>

#include <support-library/controls/menu_item_record.h>
#include <support-library/windows/handle_table.h>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QVariant>

namespace calivox {

using namespace menu_flag;

namespace {

constexpr const char* kIdProperty = "_calivox_id";
constexpr const char* kFlagsProperty = "_calivox_flags";
constexpr const char* kDataProperty = "_calivox_data";

// What the handle table holds for a menu: the tree owns the QMenu.
struct MenuMark {};

} // namespace

QtMenuTree::QtMenuTree() = default;

QtMenuTree::~QtMenuTree() {
    while (!m_menus.empty())
        (void)destroyMenu(m_menus.begin()->first);
}

std::int32_t QtMenuTree::createPopupMenu() {
    const std::int32_t handle = handleTable().add(HandleKind::Menu, std::make_shared<MenuMark>());
    if (handle == 0)
        return 0;
    auto menu = std::make_unique<QMenu>();
    menu->setProperty("_calivox_hmenu", handle);
    m_menus.emplace(handle, std::move(menu));
    return handle;
}

bool QtMenuTree::destroyMenu(std::int32_t menu) {
    const auto found = m_menus.find(menu);
    if (found == m_menus.end())
        return false;
    std::unique_ptr<QMenu> gone = std::move(found->second);
    m_menus.erase(found);
    (void)handleTable().free(menu);
    // Windows destroys a menu's sub-menus with it.
    for (QAction* action : gone->actions())
        if (QMenu* sub = action->menu(); sub != nullptr)
            (void)destroyMenu(handleOf(sub));
    return true;
}

QMenu* QtMenuTree::menuOf(std::int32_t menu) const {
    const auto found = m_menus.find(menu);
    return found == m_menus.end() ? nullptr : found->second.get();
}

std::int32_t QtMenuTree::handleOf(const QMenu* menu) const {
    if (menu == nullptr)
        return 0;
    const QVariant handle = menu->property("_calivox_hmenu");
    return handle.isValid() && menuOf(handle.toInt()) == menu ? handle.toInt() : 0;
}

void QtMenuTree::apply(QAction& action, std::uint32_t flags, std::int32_t id, std::int32_t data) {
    action.setProperty(kIdProperty, id);
    action.setProperty(kFlagsProperty, static_cast<qint64>(flags));
    action.setProperty(kDataProperty, data);
    action.setSeparator((flags & MF_SEPARATOR) != 0);
    action.setCheckable((flags & (MF_CHECKED | MFT_RADIOCHECK)) != 0);
    action.setChecked((flags & MF_CHECKED) != 0);
    action.setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    if ((flags & MF_POPUP) != 0)
        action.setMenu(menuOf(id));
    else if (action.menu() != nullptr)
        action.setMenu(nullptr);
}

QAction* QtMenuTree::makeAction(QMenu& owner, std::uint32_t flags, std::int32_t id,
                                std::int32_t data) {
    auto* action = new QAction(&owner);
    // An icon of its own tells the entry apart in the style's options (its cache key).
    static const QPixmap blank = [] {
        QPixmap pixmap(1, 1);
        pixmap.fill(Qt::transparent);
        return pixmap;
    }();
    action->setIcon(QIcon(blank));
    if (m_textOf)
        action->setText(m_textOf(id));
    apply(*action, flags, id, data);
    return action;
}

bool QtMenuTree::appendMenu(std::int32_t menu, std::uint32_t flags, std::int32_t id,
                            std::int32_t data) {
    QMenu* owner = menuOf(menu);
    if (owner == nullptr)
        return false;
    owner->addAction(makeAction(*owner, flags, id, data));
    return true;
}

bool QtMenuTree::insertMenu(std::int32_t menu, std::int32_t position, std::uint32_t flags,
                            std::int32_t id, std::int32_t data) {
    QMenu* owner = menuOf(menu);
    if (owner == nullptr)
        return false;
    const auto actions = owner->actions();
    QAction* before = position >= 0 && position < actions.size() ? actions[position] : nullptr;
    owner->insertAction(before, makeAction(*owner, flags & ~MF_BYPOSITION, id, data));
    return true;
}

QAction* QtMenuTree::findByCommand(std::int32_t menu, std::int32_t id) const {
    const QMenu* owner = menuOf(menu);
    if (owner == nullptr)
        return nullptr;
    for (QAction* action : owner->actions()) {
        if (action->property(kIdProperty).toInt() == id)
            return action;
        if (const QMenu* sub = action->menu(); sub != nullptr)
            if (QAction* inner = findByCommand(handleOf(sub), id))
                return inner;
    }
    return nullptr;
}

bool QtMenuTree::modifyMenu(std::int32_t menu, std::int32_t id, std::uint32_t flags,
                            std::int32_t newId, std::int32_t data) {
    QAction* action = findByCommand(menu, id);
    if (action == nullptr || ((flags & MF_POPUP) != 0 && menuOf(newId) == nullptr))
        return false;
    apply(*action, flags, newId, data);
    return true;
}

bool QtMenuTree::removeMenu(std::int32_t menu, std::int32_t id) {
    QAction* action = findByCommand(menu, id);
    if (action == nullptr)
        return false;
    action->setMenu(nullptr); // the sub-menu stays, as Windows keeps it
    delete action;
    return true;
}

std::int32_t QtMenuTree::menuItemCount(std::int32_t menu) const {
    const QMenu* owner = menuOf(menu);
    return owner == nullptr ? -1 : static_cast<std::int32_t>(owner->actions().size());
}

MenuEntry QtMenuTree::entryOf(const QAction& action) {
    MenuEntry entry;
    entry.id = action.property(kIdProperty).toInt();
    entry.flags = static_cast<std::uint32_t>(action.property(kFlagsProperty).toLongLong());
    entry.data = action.property(kDataProperty).toInt();
    if (const QMenu* sub = action.menu(); sub != nullptr)
        entry.subMenu = sub->property("_calivox_hmenu").toInt();
    return entry;
}

std::optional<MenuEntry> QtMenuTree::entryByCommand(std::int32_t menu, std::int32_t id) const {
    const QAction* action = findByCommand(menu, id);
    return action != nullptr ? std::optional(entryOf(*action)) : std::nullopt;
}

std::optional<MenuEntry> QtMenuTree::entryAt(std::int32_t menu, std::int32_t position) const {
    const QMenu* owner = menuOf(menu);
    if (owner == nullptr || position < 0 || position >= owner->actions().size())
        return std::nullopt;
    return entryOf(*owner->actions()[position]);
}

bool QtMenuTree::setEntryData(std::int32_t menu, std::int32_t id, std::int32_t data) {
    QAction* action = findByCommand(menu, id);
    if (action == nullptr)
        return false;
    action->setProperty(kDataProperty, data);
    return true;
}

void QtMenuTree::refreshTexts() {
    if (!m_textOf)
        return;
    for (const auto& [handle, menu] : m_menus)
        for (QAction* action : menu->actions())
            action->setText(m_textOf(action->property(kIdProperty).toInt()));
}

} // namespace calivox
