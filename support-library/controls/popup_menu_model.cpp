// The popup menu's item store and its menu entries.
#include <support-library/controls/popup_menu_model.h>

#include <support-library/core/arguments.h>
#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/base/cformat.h>

#include <algorithm>

namespace calivox {

using namespace menu_flag;

namespace {

// A key that is a number, or a text that reads as one, names a position.
std::optional<std::int32_t> numericKey(const platform::Variant& key) {
    // The order of the tests gives numbers precedence over key text: a text such as "12" is always
    // a position, so an item whose Key is "12" is not reached by that key. Only a text that does
    // not parse gives nullopt and leaves FindItem to compare keys.
    switch (key.type()) {
    case platform::VarType::Bstr:
        if (const auto value = platform::parseDouble(key.stringValue()); value) {
            // The range is tested on the double, before toLong has to fit it into 32 bits.
            if (*value < -2147483648.0 || *value > 2147483647.0)
                return -1; // names no position
            return toLong(platform::Variant(*value));
        }
        return std::nullopt;
    case platform::VarType::Empty:
        // An empty key is position 0, which FindItem answers with -1 because positions start at 1.
        return 0;
    case platform::VarType::Null:
    case platform::VarType::Dispatch:
    case platform::VarType::Unknown:
    case platform::VarType::Error:
    case platform::VarType::Array:
        return std::nullopt;
    default:
        return toLong(key);
    }
}

} // namespace

// item() subtracts 1 and indexes the vector straight after this call, so it relies on the error
// leaving the function for 0, negative and too large indices.
void PopupMenuModel::checkIndex(std::int32_t index) const {
    if (index < 1 || index > Count())
        raiseRunTimeError(runtime_error::kSubscript);
}

MenuItemRecord& PopupMenuModel::item(std::int32_t index) {
    checkIndex(index);
    return m_items[static_cast<std::size_t>(index) - 1];
}

const MenuItemRecord& PopupMenuModel::item(std::int32_t index) const {
    checkIndex(index);
    return m_items[static_cast<std::size_t>(index) - 1];
}

bool PopupMenuModel::clashes(std::int32_t id) const {
    // The ceiling is an upper bound, so an identifier above it needs no scan. With a ceiling of
    // 2049, 2050 is free at once, while 2049 or less is compared with both identifiers of the
    // items.
    if (id > m_idCeiling)
        return false;
    return std::ranges::any_of(m_items, [id](const MenuItemRecord& item) {
        return item.CommandId == id || item.MenuId == id;
    });
}

// Callers have already put the new item in the store, so Count() includes it. On a fresh store the
// counter is 2048 and Count() is 1, so the counter steps to 2049. The loop then passes over
// identifiers in use, sub-menu handles among them.
std::int32_t PopupMenuModel::nextItemId() {
    if (m_nextId < Count())
        m_nextId = Count();
    else
        ++m_nextId;
    while (clashes(m_nextId))
        ++m_nextId;
    raiseCeiling(m_nextId);
    return m_nextId;
}

// raiseCeiling only ever lifts the bound, so after a removal it is worked out afresh; otherwise
// clashes would go on scanning for identifiers that no item holds any more.
void PopupMenuModel::recomputeCeiling() {
    m_idCeiling = 0;
    for (const MenuItemRecord& item : m_items)
        m_idCeiling = std::max({m_idCeiling, item.CommandId, item.MenuId});
}

void PopupMenuModel::fillNewItem(MenuItemRecord& item, const NewItem& given) {
    changed();
    // Both identifiers start equal. When the item gets a sub-menu, buildMenuEntry changes MenuId
    // to the sub-menu's handle and leaves CommandId, which reinsertMenuEntry needs later.
    item.CommandId = item.MenuId = nextItemId();
    parseItemCaption(item, given.caption, given.caption == "-");
    // The caption as given: an "&" of the shortcut part counts when the text has none.
    item.AccessKey = accessKeyOf(given.caption);
    item.HelpText = given.helpText;
    item.IconIndex = given.iconIndex;
    item.ItemData = given.itemData;
    item.Checked = boolWord(given.checked);
    item.Enabled = boolWord(given.enabled);
    item.Key = given.key;
    item.Created = kTrueWord;
}

std::int32_t PopupMenuModel::AddItem(const std::string& caption, const std::string& helpText,
                                     std::int32_t itemData, std::int32_t parentIndex,
                                     std::int32_t iconIndex, bool checked, bool enabled,
                                     const std::string& key) {
    // Tested before the store grows, so a bad parent leaves no half-made item behind and an item
    // cannot name itself: with 3 items, parent 4 fails although the new item will be number 4.
    if (parentIndex != 0 && (parentIndex < 1 || parentIndex > Count()))
        raiseRunTimeError(runtime_error::kSubscript);
    m_items.emplace_back();
    const std::int32_t index = Count();
    {
        MenuItemRecord& added = m_items.back();
        fillNewItem(added, {caption, helpText, itemData, iconIndex, checked, enabled, key});
        if (parentIndex != 0) {
            // Read after emplace_back, which may move the records. This may still be the parent's
            // command identifier; buildMenuEntry replaces it on both sides if it has to create the
            // sub-menu.
            added.ParentMenuId = m_items[static_cast<std::size_t>(parentIndex) - 1].MenuId;
            added.ParentIndex = parentIndex;
        }
    }
    buildMenuEntry(index);
    MenuItemRecord& added = item(index);
    if (added.Header != 0) {
        SetHeader(index, true);
        // Integer arithmetic: a standard height of 22 gives 66 / 4 = 16 for a header. While the
        // standard height is 0, only separators get a height.
        added.Height = m_standardHeight * 3 / 4;
    } else {
        added.Height = added.isSeparator() ? kSeparatorHeight : m_standardHeight;
    }
    SetItemData(index, itemData);
    return index;
}

// An entry with a sub-menu is looked up by the handle, so a handle equal to some item's identifier
// would make lookups by command ambiguous. The first clashing menu is kept alive during the search
// so that its handle cannot be handed out again; each later clashing one is destroyed at once.
std::int32_t PopupMenuModel::newSubMenu() {
    const std::int32_t first = m_tree.createPopupMenu();
    if (first == 0 || !clashes(first))
        return first;
    for (int retry = 0; retry < kSubMenuRetries; ++retry) {
        const std::int32_t another = m_tree.createPopupMenu();
        if (another != 0 && !clashes(another)) {
            (void)m_tree.destroyMenu(first);
            return another;
        }
        if (another != 0)
            (void)m_tree.destroyMenu(another);
    }
    (void)m_tree.destroyMenu(first);
    return 0;
}

// Picks the menu for a new item's entry: the parent's sub-menu, made on first use, or a new root
// for the first item, or the root already in use. On each early return the item stays in the store
// with no entry.
void PopupMenuModel::buildMenuEntry(std::int32_t index) {
    MenuItemRecord& built = m_items[static_cast<std::size_t>(index) - 1];
    std::int32_t target = 0;
    if (built.ParentMenuId != 0) {
        const std::int32_t parentIndex = FindItemById(built.ParentMenuId);
        if (parentIndex == 0)
            return;
        MenuItemRecord& parent = m_items[static_cast<std::size_t>(parentIndex) - 1];
        // The tree, not the store, tells whether the parent already has a sub-menu. One emptied by
        // removals is still attached and is used again here.
        if (const auto entry = m_tree.entryByCommand(parent.OwnerMenu, parent.MenuId);
            entry && entry->subMenu != 0) {
            target = entry->subMenu;
        } else {
            const std::int32_t sub = newSubMenu();
            if (sub == 0)
                return; // the child stays in the store without an entry
            // Recorded so that Clear and removeItemAt can account for it.
            m_subMenus.push_back(sub);
            (void)m_tree.modifyMenu(parent.OwnerMenu, parent.MenuId,
                                    itemMenuFlags(parent) | MF_OWNERDRAW | MF_POPUP, sub,
                                    parent.ItemData);
            (void)m_tree.setEntryData(parent.OwnerMenu, sub, parent.ItemData);
            // modifyMenu has just made the handle the entry's identifier, so the record must
            // follow or later lookups miss the entry. Example: parent 2049 given sub-menu 5001 is
            // now found as 5001, and the child's ParentMenuId becomes 5001 too, while CommandId
            // stays 2049.
            parent.MenuId = sub;
            raiseCeiling(sub);
            built.ParentMenuId = sub;
            target = sub;
        }
    } else if (Count() == 1) {
        if (m_rootMenu != 0)
            (void)m_tree.destroyMenu(m_rootMenu);
        m_rootMenu = target = m_tree.createPopupMenu();
    } else {
        // The first item is a top-level one: children come after their parent and are removed with
        // it, so its OwnerMenu is the root.
        target = m_items.front().OwnerMenu;
    }
    if (target == 0)
        return;
    if (m_tree.appendMenu(target, itemMenuFlags(built) | MF_OWNERDRAW, built.CommandId,
                          built.ItemData)) {
        // Set only once the entry exists, since an OwnerMenu other than 0 tells the other methods
        // to look for it there.
        built.OwnerMenu = target;
        changed();
    }
}

std::int32_t PopupMenuModel::InsertItem(const std::string& caption,
                                        const platform::Variant& keyBefore,
                                        const std::string& helpText, std::int32_t itemData,
                                        std::int32_t iconIndex, bool checked, bool enabled,
                                        const std::string& key) {
    const std::int32_t before = FindItem(keyBefore);
    if (before <= 0)
        return 0;
    const MenuItemRecord& next = item(before);
    MenuItemRecord added;
    // The new item becomes a sibling of the one it precedes. Everything needed from `next` is
    // copied before push_back, which may move the records and leave that reference dangling.
    added.ParentMenuId = next.ParentMenuId;
    added.ParentIndex = next.ParentIndex;
    const std::int32_t menu = next.OwnerMenu;
    // ItemPosition counts from 1 and the tree from 0: an entry at position 3 is at 2 for
    // insertMenu, and the new entry takes its place.
    const std::int32_t position = ItemPosition(before) - 1;
    m_items.push_back(std::move(added));
    const std::int32_t index = Count();
    MenuItemRecord& inserted = m_items.back();
    fillNewItem(inserted, {caption, helpText, itemData, iconIndex, checked, enabled, key});
    if (menu != 0 &&
        m_tree.insertMenu(menu, position, itemMenuFlags(inserted) | MF_OWNERDRAW | MF_BYPOSITION,
                          inserted.CommandId, inserted.ItemData))
        inserted.OwnerMenu = menu;
    return index;
}

// Compares MenuId, which is the entry's identifier with or without a sub-menu. For a handle of no
// menu the count is -1, the loop does not run and the result is 0.
std::int32_t PopupMenuModel::ItemPosition(std::int32_t index) const {
    const MenuItemRecord& found = item(index);
    const std::int32_t count = m_tree.menuItemCount(found.OwnerMenu);
    std::int32_t position = 0;
    for (std::int32_t at = 0; at < count; ++at)
        if (const auto entry = m_tree.entryAt(found.OwnerMenu, at);
            entry && entry->id == found.MenuId)
            position = at + 1;
    return position;
}

bool PopupMenuModel::hasSubMenu(const MenuItemRecord& item) const {
    const auto entry = m_tree.entryByCommand(item.OwnerMenu, item.MenuId);
    return entry && entry->subMenu != 0;
}

// Position and sub-menu are read first, because neither can be found once the entry is out. The
// entry goes back as a plain one under CommandId, then modifyMenu attaches the sub-menu and its
// handle is the identifier again: 5001 is removed, 2049 inserted, 2049 changed to 5001. MenuId
// therefore needs no update.
void PopupMenuModel::reinsertMenuEntry(std::int32_t index) {
    const MenuItemRecord& built = item(index);
    const std::int32_t position = ItemPosition(index) - 1;
    const auto entry = m_tree.entryByCommand(built.OwnerMenu, built.MenuId);
    const std::int32_t sub = entry ? entry->subMenu : 0;
    (void)m_tree.removeMenu(built.OwnerMenu, built.MenuId);
    const std::uint32_t flags = itemMenuFlags(built) | MF_OWNERDRAW;
    (void)m_tree.insertMenu(built.OwnerMenu, position, flags | MF_BYPOSITION, built.CommandId,
                            built.ItemData);
    if (sub != 0)
        (void)m_tree.modifyMenu(built.OwnerMenu, built.CommandId, flags | MF_POPUP, sub,
                                built.ItemData);
}

// The flags are built anew from the record, so callers store the new property before calling.
// `clear` is applied last and wins over both the record's flags and `set`.
void PopupMenuModel::modifyMenuEntry(std::int32_t index, std::uint32_t set, std::uint32_t clear) {
    const MenuItemRecord& changed = item(index);
    std::uint32_t flags = itemMenuFlags(changed) | MF_OWNERDRAW;
    // Without MF_POPUP the tree would take the handle passed as newId for a plain command
    // identifier.
    if (hasSubMenu(changed))
        flags |= MF_POPUP;
    flags = (flags | set) & ~clear;
    (void)m_tree.modifyMenu(changed.OwnerMenu, changed.MenuId, flags, changed.MenuId,
                            changed.ItemData);
}

void PopupMenuModel::ReplaceItem(const platform::Variant& key, const Replacement& replacement) {
    const std::int32_t index = FindItem(key);
    if (index <= 0)
        return;
    MenuItemRecord& changed = item(index);
    // The local reference hides the member function of the same name, hence the explicit this.
    this->changed();
    if (replacement.caption)
        parseItemCaption(changed, *replacement.caption, *replacement.caption == "-");
    if (replacement.helpText)
        changed.HelpText = *replacement.helpText;
    if (replacement.itemData)
        changed.ItemData = *replacement.itemData;
    if (replacement.iconIndex)
        changed.IconIndex = *replacement.iconIndex;
    if (replacement.checked)
        changed.Checked = boolWord(*replacement.checked);
    if (replacement.enabled)
        changed.Enabled = boolWord(*replacement.enabled);
    // Done even when the replacement is empty; RebuildAllEntries depends on that.
    reinsertMenuEntry(index);
}

void PopupMenuModel::RebuildAllEntries() {
    for (std::int32_t index = 1; index <= Count(); ++index)
        ReplaceItem(platform::Variant(index));
}

// Searches MenuId only, so an item with a sub-menu is found by the handle and no longer by its
// CommandId.
std::int32_t PopupMenuModel::ItemForID(std::int32_t id) const {
    const auto found = std::ranges::find(m_items, id, &MenuItemRecord::MenuId);
    return found == m_items.end() ? 0 : static_cast<std::int32_t>(found - m_items.begin()) + 1;
}

std::int32_t PopupMenuModel::FindItem(const platform::Variant& key) const {
    // A numeric key outside 1..Count ends the search here; it is not tried as key text. Among
    // items with the same Key the first in the store wins.
    if (const auto position = numericKey(key))
        return *position >= 1 && *position <= Count() ? *position : -1;
    if (key.type() != platform::VarType::Bstr)
        return -1;
    const std::string& text = key.stringValue();
    const auto found = std::ranges::find(m_items, text, &MenuItemRecord::Key);
    return found == m_items.end() ? -1 : static_cast<std::int32_t>(found - m_items.begin()) + 1;
}

std::int32_t PopupMenuModel::IndexForKey(const std::string& key) const {
    return std::max(FindItem(platform::Variant(key)), 0);
}

void PopupMenuModel::RemoveItem(const platform::Variant& key) {
    // The key is passed on as text, which numericKey reads back as a position when it is a number:
    // 3 becomes "3" and names item 3.
    const std::int32_t index = IndexForKey(toText(key));
    if (index > 0)
        removeItemAt(index);
}

// Walks the tree below `id` depth first through ParentMenuId, marking records and collecting each
// menu they stand in once. It must not add or erase items, as the outer calls are still iterating
// over m_items.
void PopupMenuModel::markDescendants(std::int32_t id, std::vector<std::int32_t>& menus) {
    for (MenuItemRecord& child : m_items) {
        if (child.ParentMenuId != id || child.Deleted != 0)
            continue;
        child.Deleted = kTrueWord;
        if (child.OwnerMenu != 0 && std::ranges::find(menus, child.OwnerMenu) == menus.end())
            menus.push_back(child.OwnerMenu);
        markDescendants(child.MenuId, menus);
    }
}

void PopupMenuModel::removeItemAt(std::int32_t index) {
    MenuItemRecord& removed = item(index);
    // This only detaches the entry and leaves its sub-menu alive; the menus of the descendants are
    // destroyed below. A nested menu may already have gone with its outer one, so the results of
    // destroyMenu are ignored.
    const bool entryRemoved = m_tree.removeMenu(removed.OwnerMenu, removed.MenuId);
    removed.Deleted = kTrueWord;
    std::vector<std::int32_t> menus;
    markDescendants(removed.MenuId, menus);
    for (const std::int32_t menu : menus) {
        (void)m_tree.destroyMenu(menu);
        std::erase(m_subMenus, menu);
    }
    if (menus.empty() && !entryRemoved) {
        removed.Deleted = kFalseWord;
        return;
    }
    // Close up, moving every parent index to its parent's new place.
    std::vector<std::int32_t> newIndex(m_items.size() + 1, 0);
    std::vector<MenuItemRecord> kept;
    kept.reserve(m_items.size());
    // newIndex maps old to new indices, with slot 0 unused. Removing item 2 and its child 3 from
    // five items keeps 1, 4 and 5 as 1, 2 and 3, so a ParentIndex of 4 becomes 2.
    for (std::size_t at = 0; at < m_items.size(); ++at) {
        if (m_items[at].Deleted != 0)
            continue;
        kept.push_back(std::move(m_items[at]));
        newIndex[at + 1] = static_cast<std::int32_t>(kept.size());
    }
    for (MenuItemRecord& moved : kept)
        if (moved.ParentIndex > 0 && static_cast<std::size_t>(moved.ParentIndex) < newIndex.size())
            moved.ParentIndex = newIndex[static_cast<std::size_t>(moved.ParentIndex)];
    m_items = std::move(kept);
    changed();
    recomputeCeiling();
    if (m_items.empty() && m_rootMenu != 0) {
        // The root goes with the last item; the next item makes a new one.
        (void)m_tree.destroyMenu(m_rootMenu);
        m_rootMenu = 0;
    }
    // The counter restarts from the largest identifier still in use. Handles of live menus are
    // left out, or one handle of 5001 would push the next command identifier to 5002.
    std::int32_t largest = Count();
    for (const MenuItemRecord& left : m_items)
        if (m_tree.menuItemCount(left.MenuId) == -1)
            largest = std::max(largest, left.MenuId);
    m_nextId = largest;
}

std::int32_t PopupMenuModel::ClearSubMenusOfItem(const platform::Variant& key) {
    const std::int32_t index = FindItem(key);
    if (index <= 0)
        return 0;
    const std::int32_t id = item(index).MenuId;
    // Goes backwards because children follow their parent: removing item j takes only items from j
    // on, so the indices still to be visited stay valid. The item keeps its sub-menu, now empty,
    // for later children.
    for (std::int32_t j = Count(); j >= 1; --j) {
        if (j > Count())
            continue;
        if (m_items[static_cast<std::size_t>(j) - 1].OwnerMenu == id)
            removeItemAt(j);
    }
    return ItemForID(id);
}

void PopupMenuModel::Clear() {
    m_nextId = kFirstNextId;
    // Sub-menus nested in others or in the root may be destroyed more than once; the tree answers
    // false for those and the result is dropped.
    for (const std::int32_t menu : m_subMenus)
        (void)m_tree.destroyMenu(menu);
    m_subMenus.clear();
    if (m_rootMenu != 0)
        (void)m_tree.destroyMenu(m_rootMenu);
    m_rootMenu = 0;
    m_items.clear();
    changed();
    m_idCeiling = 0;
}

void PopupMenuModel::GroupToggle(std::int32_t index) {
    if (index < 1 || index > Count())
        return;
    // Marks the chosen item, then clears its neighbours in both directions up to a separator or
    // the end of the menu. In A, B, separator, C, D, E, toggling D clears C and E and leaves A and
    // B alone.
    SetRadioCheck(index, true);
    const std::int32_t position = ItemPosition(index) - 1;
    if (position < 0)
        return;
    const std::int32_t menu = item(index).OwnerMenu;
    // False ends the walk. An entry that belongs to no item is passed over without ending it.
    const auto clearEntry = [&](std::int32_t at) {
        const auto entry = m_tree.entryAt(menu, at);
        if (!entry || (entry->flags & MF_SEPARATOR) != 0)
            return false;
        if (const std::int32_t other = FindItemById(entry->id); other > 0)
            SetRadioCheck(other, false);
        return true;
    };
    // The work is done in the loop condition, so the body is empty. SetRadioCheck changes entries
    // in place, which keeps the positions valid.
    for (std::int32_t at = position - 1; at >= 0 && clearEntry(at); --at) {
    }
    const std::int32_t count = m_tree.menuItemCount(menu);
    for (std::int32_t at = position + 1; at < count && clearEntry(at); ++at) {
    }
}

void PopupMenuModel::SetCaption(std::int32_t index, const std::string& caption) {
    MenuItemRecord& changed = item(index);
    this->changed();
    // The text is stored as given; unlike ReplaceItem, this does not go through parseItemCaption.
    changed.Caption = caption;
    changed.AccessKey = accessKeyOf(caption);
    reinsertMenuEntry(index);
}

// The entry is changed in place, so its position stays and the revision is not raised.
void PopupMenuModel::SetItemData(std::int32_t index, std::int32_t data) {
    MenuItemRecord& changed = item(index);
    changed.ItemData = data;
    (void)m_tree.setEntryData(changed.OwnerMenu, changed.MenuId, data);
}

// The tree's entry decides and the record is brought in line with it, which is why this read is
// not const. An item without an entry reads as unchecked.
bool PopupMenuModel::Checked(std::int32_t index) {
    MenuItemRecord& read = item(index);
    const auto entry = m_tree.entryByCommand(read.OwnerMenu, read.MenuId);
    read.Checked = boolWord(entry && (entry->flags & MF_CHECKED) != 0);
    return read.Checked != 0;
}

void PopupMenuModel::SetChecked(std::int32_t index, bool checked) {
    item(index).Checked = boolWord(checked);
    modifyMenuEntry(index, checked ? MF_CHECKED : 0, checked ? 0 : MF_CHECKED);
}

bool PopupMenuModel::RadioCheck(std::int32_t index) const {
    if (index < 1)
        return false;
    return item(index).RadioCheck != 0;
}

void PopupMenuModel::SetRadioCheck(std::int32_t index, bool radio) {
    // A radio mark replaces a check mark, so the check goes first. Taking the radio mark away does
    // not bring the check back.
    if (radio && item(index).Checked != 0)
        SetChecked(index, false);
    item(index).RadioCheck = boolWord(radio);
    modifyMenuEntry(index, radio ? MFT_RADIOCHECK : 0, radio ? 0 : MFT_RADIOCHECK);
}

bool PopupMenuModel::Enabled(std::int32_t index) {
    MenuItemRecord& read = item(index);
    const auto entry = m_tree.entryByCommand(read.OwnerMenu, read.MenuId);
    // Without an entry the item counts as enabled; with one, either flag disables it.
    const bool enabled = !entry || (entry->flags & (MF_GRAYED | MF_DISABLED)) == 0;
    read.Enabled = boolWord(enabled);
    return enabled;
}

void PopupMenuModel::SetEnabled(std::int32_t index, bool enabled) {
    item(index).Enabled = boolWord(enabled);
    // MF_GRAYED is cleared in both directions, so a disabled entry carries MF_DISABLED without it.
    modifyMenuEntry(index, enabled ? 0 : MF_DISABLED, MF_GRAYED);
}

void PopupMenuModel::SetHeader(std::int32_t index, bool header) {
    item(index).Header = boolWord(header);
    // Becoming a header disables the entry but does not write the record's Enabled; the next call
    // of Enabled copies it from the entry. Ceasing to be a header changes only the record here.
    if (header)
        modifyMenuEntry(index, MF_DISABLED, MF_GRAYED);
}

void PopupMenuModel::SetDefault(std::int32_t index, bool isDefault) {
    changed();
    item(index).Default = boolWord(isDefault);
    reinsertMenuEntry(index);
}

std::int32_t PopupMenuModel::IDForItem(std::int32_t index) const {
    // For an item with a sub-menu this is the sub-menu's handle, not its command identifier.
    return index >= 1 && index <= Count() ? m_items[static_cast<std::size_t>(index) - 1].MenuId : 0;
}

} // namespace calivox
