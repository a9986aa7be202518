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

// What the handle table holds for a menu: the tree owns the QMenu.
struct MenuMark {};

} // namespace

QtMenuTree::QtMenuTree() = default;

QtMenuTree::~QtMenuTree() {
    // Taken from the front each time instead of iterated, because destroying one menu also removes
    // its sub-menus from the map and could invalidate an iterator.
    while (!m_menus.empty())
        (void)destroyMenu(m_menus.begin()->first);
}

// The handle is obtained first, so a full failure there returns 0 before any QMenu exists. 0
// therefore never names a menu, and handleOf can use it for "unknown".
std::int32_t QtMenuTree::createPopupMenu() {
    const std::int32_t handle = handleTable().add(HandleKind::Menu, std::make_shared<MenuMark>());
    if (handle == 0)
        return 0;
    auto menu = std::make_unique<QMenu>();
    m_handles.emplace(menu.get(), handle);
    m_menus.emplace(handle, std::move(menu));
    return handle;
}

QAction* QtMenuTree::actionOfIconKey(qint64 key) const {
    const auto found = m_byIconKey.find(key);
    return found == m_byIconKey.end() ? nullptr : found->second;
}

// Takes the entry out of the lookups by icon key, identifier and action. It must run while the
// action still has its icon and its m_entries record, as both supply the keys to erase.
void QtMenuTree::forget(QAction& action) {
    m_byIconKey.erase(action.icon().cacheKey());
    if (const auto found = m_entries.find(&action); found != m_entries.end()) {
        // Several entries may share an identifier, and m_byId names the one applied last. If A and
        // then B were given 5, forgetting A must leave 5 pointing to B.
        if (const auto byId = m_byId.find(found->second.id);
            byId != m_byId.end() && byId->second == &action)
            m_byId.erase(byId);
        m_entries.erase(found);
    }
}

bool QtMenuTree::destroyMenu(std::int32_t menu) {
    const auto found = m_menus.find(menu);
    if (found == m_menus.end())
        return false;
    // The menu leaves the maps before its sub-menus are visited, so a nested call with the same
    // handle finds nothing and stops. The local pointer deletes the QMenu on return unless it is
    // released below.
    std::unique_ptr<QMenu> gone = std::move(found->second);
    m_menus.erase(found);
    m_handles.erase(gone.get());
    m_parentOf.erase(gone.get());
    (void)handleTable().free(menu);
    // Windows destroys a menu's sub-menus with it.
    for (QAction* action : gone->actions()) {
        forget(*action);
        if (QMenu* sub = action->menu(); sub != nullptr)
            (void)destroyMenu(handleOf(sub));
    }
    // A menu that is up goes once its loop has let it go.
    if (gone->isVisible()) {
        gone->hide();
        gone.release()->deleteLater();
    }
    return true;
}

QMenu* QtMenuTree::menuOf(std::int32_t menu) const {
    const auto found = m_menus.find(menu);
    return found == m_menus.end() ? nullptr : found->second.get();
}

std::int32_t QtMenuTree::handleOf(const QMenu* menu) const {
    const auto found = m_handles.find(menu);
    return found == m_handles.end() ? 0 : found->second;
}

// Makes the action show `flags` and files it under its new identifier; both new and modified
// entries come through here. The old record is forgotten first, as its identifier would be lost
// once m_entries is overwritten.
void QtMenuTree::apply(QAction& action, std::uint32_t flags, std::int32_t id, std::int32_t data) {
    forget(action);
    m_byIconKey[action.icon().cacheKey()] = &action;
    MenuEntry entry{id, flags, data, 0};
    action.setSeparator((flags & MF_SEPARATOR) != 0);
    // A radio entry is checkable even while it is not checked.
    action.setCheckable((flags & (MF_CHECKED | MFT_RADIOCHECK)) != 0);
    action.setChecked((flags & MF_CHECKED) != 0);
    action.setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    // The old sub-menu's upward link goes before a new one is made, or `within` would still count
    // it as part of this menu. If the same sub-menu is set again, its link is put back below.
    if (action.menu() != nullptr)
        m_parentOf.erase(action.menu());
    if ((flags & MF_POPUP) != 0) {
        // For a popup entry the identifier is the sub-menu's handle, following the Windows
        // convention, so such an entry is also found by that handle.
        QMenu* sub = menuOf(id);
        action.setMenu(sub);
        m_parentOf[sub] = qobject_cast<const QMenu*>(action.parent());
        entry.subMenu = id;
    } else if (action.menu() != nullptr) {
        action.setMenu(nullptr);
    }
    m_entries[&action] = entry;
    m_byId[id] = &action;
}

// The icon must be set before `apply`, which files the action under the icon's cache key. The
// pixmap is shared, but each QIcon built from it has its own key.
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
    // A position outside the menu leaves `before` null, which makes insertAction append: with 3
    // entries, position 1 goes before the second, while 3 or -1 goes to the end.
    QAction* before = position >= 0 && position < actions.size() ? actions[position] : nullptr;
    // MF_BYPOSITION only says how to read the position, so it is kept out of the flags stored with
    // the entry.
    owner->insertAction(before, makeAction(*owner, flags & ~MF_BYPOSITION, id, data));
    return true;
}

bool QtMenuTree::within(const QMenu* inner, const QMenu* outer) const {
    // Up from the inner menu through the menus of the entries that open it.
    for (int depth = 0; inner != nullptr && depth < 64; ++depth) {
        if (inner == outer)
            return true;
        const auto parent = m_parentOf.find(inner);
        inner = parent == m_parentOf.end() ? nullptr : parent->second;
    }
    return false;
}

// Goes depth first: an entry is tested before its sub-menu, and that sub-menu before the next
// entry. With duplicate identifiers the first in this order wins.
QAction* QtMenuTree::searchByCommand(const QMenu& menu, std::int32_t id) const {
    for (QAction* action : menu.actions()) {
        const auto entry = m_entries.find(action);
        if (entry != m_entries.end() && entry->second.id == id)
            return action;
        if (const QMenu* sub = action->menu(); sub != nullptr)
            if (QAction* inner = searchByCommand(*sub, id))
                return inner;
    }
    return nullptr;
}

// With duplicates, the quick path gives the entry applied last if it lies in or under `menu`. When
// that entry stands elsewhere, the search can still find another with the same identifier here.
QAction* QtMenuTree::findByCommand(std::int32_t menu, std::int32_t id) const {
    const QMenu* owner = menuOf(menu);
    if (owner == nullptr)
        return nullptr;
    // The identifier's action when it stands in the menu or below it; else a search.
    if (const auto found = m_byId.find(id); found != m_byId.end()) {
        const auto* parent = qobject_cast<const QMenu*>(found->second->parent());
        if (parent == owner || within(parent, owner))
            return found->second;
    }
    return searchByCommand(*owner, id);
}

bool QtMenuTree::modifyMenu(std::int32_t menu, std::int32_t id, std::uint32_t flags,
                            std::int32_t newId, std::int32_t data) {
    QAction* action = findByCommand(menu, id);
    // The new sub-menu is checked before `apply` forgets the old record, so a refused change
    // leaves the entry intact.
    if (action == nullptr || ((flags & MF_POPUP) != 0 && menuOf(newId) == nullptr))
        return false;
    apply(*action, flags, newId, data);
    return true;
}

bool QtMenuTree::removeMenu(std::int32_t menu, std::int32_t id) {
    QAction* action = findByCommand(menu, id);
    if (action == nullptr)
        return false;
    // Must come before the delete, since the maps hold plain pointers to the action.
    forget(*action);
    if (action->menu() != nullptr)
        m_parentOf.erase(action->menu());
    // The detached sub-menu keeps its handle and stays in m_menus until destroyMenu or the
    // destructor takes it.
    action->setMenu(nullptr); // the sub-menu stays, as Windows keeps it
    delete action;
    return true;
}

// Separators count too; -1 tells an unknown menu from an empty one, which gives 0.
std::int32_t QtMenuTree::menuItemCount(std::int32_t menu) const {
    const QMenu* owner = menuOf(menu);
    return owner == nullptr ? -1 : static_cast<std::int32_t>(owner->actions().size());
}

MenuEntry QtMenuTree::entryOf(const QAction& action) const {
    const auto found = m_entries.find(&action);
    return found == m_entries.end() ? MenuEntry{} : found->second;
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

// Changes the data alone; flags, identifier and lookups stay as they are.
bool QtMenuTree::setEntryData(std::int32_t menu, std::int32_t id, std::int32_t data) {
    QAction* action = findByCommand(menu, id);
    if (action == nullptr)
        return false;
    m_entries[action].data = data;
    return true;
}

// Fetches texts again by each entry's current identifier. modifyMenu does not touch the text, so a
// changed identifier or caption shows only after this. Without a text source it does nothing.
void QtMenuTree::refreshTexts() {
    if (!m_textOf)
        return;
    for (const auto& [handle, menu] : m_menus)
        for (QAction* action : menu->actions())
            action->setText(m_textOf(entryOf(*action).id));
}

} // namespace calivox
