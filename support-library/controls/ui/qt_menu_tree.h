// The popup menus' tree on Qt: a QMenu per menu handle (an id of the library's handle table, kind
// Menu) and a QAction per entry, carrying the entry's identifier, flags and data. Checked and
// grayed are the action's states; separators and headers are separator actions, which cannot be
// chosen; an entry with a sub-menu is the action of that QMenu. The tree owns every menu it made
// until destroyMenu or its own end. Column breaks stay in the flags: a menu shows one column.
#pragma once

#include <support-library/controls/menu_tree.h>

#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

class QAction;
class QMenu;

namespace calivox {

class QtMenuTree : public MenuTree {
public:
    // The text an entry shows, by its command identifier (the item's caption and shortcut).
    using TextOf = std::function<QString(std::int32_t id)>;

    QtMenuTree();
    QtMenuTree(const QtMenuTree&) = delete;
    QtMenuTree& operator=(const QtMenuTree&) = delete;
    ~QtMenuTree() override;

    void setTextSource(TextOf textOf) { m_textOf = std::move(textOf); }

    std::int32_t createPopupMenu() override;
    bool destroyMenu(std::int32_t menu) override;
    bool appendMenu(std::int32_t menu, std::uint32_t flags, std::int32_t id,
                    std::int32_t data) override;
    bool insertMenu(std::int32_t menu, std::int32_t position, std::uint32_t flags, std::int32_t id,
                    std::int32_t data) override;
    bool modifyMenu(std::int32_t menu, std::int32_t id, std::uint32_t flags, std::int32_t newId,
                    std::int32_t data) override;
    bool removeMenu(std::int32_t menu, std::int32_t id) override;
    std::int32_t menuItemCount(std::int32_t menu) const override;
    std::optional<MenuEntry> entryByCommand(std::int32_t menu, std::int32_t id) const override;
    std::optional<MenuEntry> entryAt(std::int32_t menu, std::int32_t position) const override;
    bool setEntryData(std::int32_t menu, std::int32_t id, std::int32_t data) override;

    // The QMenu of a handle, null for none; the handle of a QMenu of this tree, 0 for none.
    QMenu* menuOf(std::int32_t menu) const;
    std::int32_t handleOf(const QMenu* menu) const;
    std::size_t menuCount() const { return m_menus.size(); }
    // The entry an action of this tree stands for.
    MenuEntry entryOf(const QAction& action) const;
    // The action whose icon has this cache key (every action has an icon of its own), or null.
    QAction* actionOfIconKey(qint64 key) const;
    // Shows every entry's text again (after the items' captions changed).
    void refreshTexts();

private:
    QAction* makeAction(QMenu& owner, std::uint32_t flags, std::int32_t id, std::int32_t data);
    void apply(QAction& action, std::uint32_t flags, std::int32_t id, std::int32_t data);
    QAction* findByCommand(std::int32_t menu, std::int32_t id) const;
    QAction* searchByCommand(const QMenu& menu, std::int32_t id) const;
    bool within(const QMenu* inner, const QMenu* outer) const;
    void forget(QAction& action);

    std::map<std::int32_t, std::unique_ptr<QMenu>> m_menus;
    std::unordered_map<const QMenu*, std::int32_t> m_handles;
    std::unordered_map<const QMenu*, const QMenu*> m_parentOf; // a sub-menu's menu
    // Every action's entry, and the action of each identifier (the last one given it).
    std::unordered_map<const QAction*, MenuEntry> m_entries;
    std::unordered_map<std::int32_t, QAction*> m_byId;
    std::unordered_map<qint64, QAction*> m_byIconKey;
    TextOf m_textOf;
};

} // namespace calivox
