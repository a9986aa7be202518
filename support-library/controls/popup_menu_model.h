// The item store of a popup menu (cPopupMenu) kept in step with its menus through a MenuTree:
// items added, inserted before others, replaced and removed with their sub-menus, command
// identifiers handed out, radio groups toggled, and the item properties whose reads and writes
// go through the entries. Indices count from 1 in the order items were added (an inserted item
// goes to the end of the store though its entry stands before another); removal closes the gap.
//
// Identifiers: command identifiers and sub-menu handles share one space. NextItemId gives the
// first item of an empty store 2049 and skips any identifier or handle an item holds; a
// sub-menu handle that clashes with one is replaced by up to 100 further menus.
//
// Invariants, after every member:
//   1. Each item's ParentIndex is 0 or the index of an item before it whose MenuId is the item's
//      ParentMenuId.
//   2. An item's entry stands in its OwnerMenu under its MenuId (OwnerMenu 0: no entry).
//   3. While the store holds items, the root menu is the OwnerMenu of the top-level items; the
//      root and every created sub-menu are destroyed by Clear.
#pragma once

#include <support-library/controls/menu_item_record.h>
#include <support-library/controls/menu_tree.h>

#include <platform/automation/variant.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace calivox {

class PopupMenuModel {
public:
    static constexpr std::int32_t kFirstNextId = 2048;
    static constexpr int kSubMenuRetries = 100;
    static constexpr std::int32_t kSeparatorHeight = 6;

    explicit PopupMenuModel(MenuTree& tree) : m_tree(tree) {}
    PopupMenuModel(const PopupMenuModel&) = delete;
    PopupMenuModel& operator=(const PopupMenuModel&) = delete;

    MenuTree& tree() { return m_tree; }
    const MenuTree& tree() const { return m_tree; }
    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    std::int32_t NextId() const { return m_nextId; }
    // The standard item height in pixels (0 until the menu has an owner).
    std::int32_t standardHeight() const { return m_standardHeight; }
    void setStandardHeight(std::int32_t height) { m_standardHeight = height; }
    // The menu top-level items stand in; 0 for an empty store.
    std::int32_t rootMenu() const { return m_items.empty() ? 0 : m_items.front().OwnerMenu; }
    const std::vector<std::int32_t>& createdSubMenus() const { return m_subMenus; }
    // Counts the changes of captions, shortcuts, defaults and entries' menus, so that what is
    // worked out from them can be kept until the next.
    std::uint64_t revision() const { return m_revision; }
    std::span<const MenuItemRecord> items() const { return m_items; }
    // Item `index` (1 to Count), for measuring; 9 outside.
    MenuItemRecord& item(std::int32_t index);
    const MenuItemRecord& item(std::int32_t index) const;

    std::int32_t AddItem(const std::string& caption, const std::string& helpText = {},
                         std::int32_t itemData = 0, std::int32_t parentIndex = 0,
                         std::int32_t iconIndex = -1, bool checked = false, bool enabled = true,
                         const std::string& key = {});
    // 0 when `keyBefore` names no item.
    std::int32_t InsertItem(const std::string& caption, const platform::Variant& keyBefore,
                            const std::string& helpText = {}, std::int32_t itemData = 0,
                            std::int32_t iconIndex = -1, bool checked = false, bool enabled = true,
                            const std::string& key = {});
    struct Replacement {
        std::optional<std::string> caption;
        std::optional<std::string> helpText;
        std::optional<std::int32_t> itemData;
        std::optional<std::int32_t> iconIndex;
        std::optional<bool> checked;
        std::optional<bool> enabled;
    };
    void ReplaceItem(const platform::Variant& key, const Replacement& replacement = {});
    void RemoveItem(const platform::Variant& key);
    std::int32_t ClearSubMenusOfItem(const platform::Variant& key);
    void Clear();
    void GroupToggle(std::int32_t index);

    // Lookups: 0 (IndexForKey, ItemForID) or -1 (FindItem) when none.
    std::int32_t ItemForID(std::int32_t id) const;
    std::int32_t IndexForKey(const std::string& key) const;
    std::int32_t FindItem(const platform::Variant& key) const;
    std::int32_t FindItemById(std::int32_t id) const { return ItemForID(id); }
    // The entry's 1-based position in its OwnerMenu, 0 when it has none.
    std::int32_t ItemPosition(std::int32_t index) const;

    // Item properties; an index outside 1..Count fails with 9 unless said otherwise.
    const std::string& Caption(std::int32_t index) const { return item(index).Caption; }
    void SetCaption(std::int32_t index, const std::string& caption);
    const std::string& ItemKey(std::int32_t index) const { return item(index).Key; }
    void SetItemKey(std::int32_t index, const std::string& key) { item(index).Key = key; }
    std::int32_t ItemData(std::int32_t index) const { return item(index).ItemData; }
    void SetItemData(std::int32_t index, std::int32_t data);
    std::int32_t ItemIcon(std::int32_t index) const { return item(index).IconIndex; }
    void SetItemIcon(std::int32_t index, std::int32_t icon) { item(index).IconIndex = icon; }
    std::int32_t ItemParentIndex(std::int32_t index) const { return item(index).ParentIndex; }
    bool Checked(std::int32_t index);
    void SetChecked(std::int32_t index, bool checked);
    // False below 1.
    bool RadioCheck(std::int32_t index) const;
    void SetRadioCheck(std::int32_t index, bool radio);
    bool Enabled(std::int32_t index);
    void SetEnabled(std::int32_t index, bool enabled);
    bool Header(std::int32_t index) const { return item(index).Header != 0; }
    void SetHeader(std::int32_t index, bool header);
    bool OwnerDraw(std::int32_t index) const { return item(index).OwnerDraw != 0; }
    void SetOwnerDraw(std::int32_t index, bool ownerDraw) {
        item(index).OwnerDraw = boolWord(ownerDraw);
    }
    bool Default(std::int32_t index) const { return item(index).Default != 0; }
    void SetDefault(std::int32_t index, bool isDefault);
    // 0 outside 1..Count.
    std::int32_t IDForItem(std::int32_t index) const;
    std::int32_t hMenu(std::int32_t index) const { return item(index).OwnerMenu; }
    std::int32_t MenuItemHeight(std::int32_t index) const { return item(index).Height; }
    std::int32_t MenuItemWidth(std::int32_t index) const { return item(index).Width; }

    // Every entry built again where it stands (after a change of fonts).
    void RebuildAllEntries();

private:
    // What AddItem and InsertItem give a new item; its identifier is handed out here.
    struct NewItem {
        const std::string& caption;
        const std::string& helpText;
        std::int32_t itemData;
        std::int32_t iconIndex;
        bool checked;
        bool enabled;
        const std::string& key;
    };
    void fillNewItem(MenuItemRecord& item, const NewItem& given);
    std::int32_t nextItemId();
    bool clashes(std::int32_t id) const;
    void buildMenuEntry(std::int32_t index);
    // A new sub-menu handle that is no item's identifier; 0 when 100 retries found none.
    std::int32_t newSubMenu();
    void reinsertMenuEntry(std::int32_t index);
    void modifyMenuEntry(std::int32_t index, std::uint32_t set, std::uint32_t clear);
    bool hasSubMenu(const MenuItemRecord& item) const;
    void removeItemAt(std::int32_t index);
    void markDescendants(std::int32_t id, std::vector<std::int32_t>& menus);
    void checkIndex(std::int32_t index) const;

    void changed() { ++m_revision; }

    MenuTree& m_tree;
    std::vector<MenuItemRecord> m_items; // index i at i - 1
    std::uint64_t m_revision = 0;
    std::int32_t m_nextId = kFirstNextId;
    std::int32_t m_standardHeight = 0;
    std::vector<std::int32_t> m_subMenus;
    std::int32_t m_rootMenu = 0; // the root this store made, destroyed with it
    // At least every CommandId and MenuId of the store: identifiers above it clash with none.
    std::int32_t m_idCeiling = 0;
    void raiseCeiling(std::int32_t id) { m_idCeiling = std::max(m_idCeiling, id); }
    void recomputeCeiling();
};

} // namespace calivox
