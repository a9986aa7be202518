// The tests' menu tree: menus and entries in memory, every call recorded by name, and handles
// handed out from a queue a test fills (clashing handles, say) before the counter's own.
#pragma once

#include <support-library/controls/menu_item_record.h>
#include <support-library/controls/menu_tree.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace calivox::testing {

class RecordingMenuTree : public MenuTree {
public:
    std::vector<std::string> calls;
    std::deque<std::int32_t> handlesToGive; // given first, one per createPopupMenu
    std::int32_t nextHandle = 1;            // then these, counting up
    std::map<std::int32_t, std::vector<MenuEntry>> menus;
    int destroyed = 0;

    std::int32_t createPopupMenu() override {
        calls.emplace_back("CreatePopupMenu");
        std::int32_t handle = nextHandle;
        if (!handlesToGive.empty()) {
            handle = handlesToGive.front();
            handlesToGive.pop_front();
        } else {
            ++nextHandle;
        }
        menus[handle];
        return handle;
    }
    bool destroyMenu(std::int32_t menu) override {
        calls.push_back("DestroyMenu " + std::to_string(menu));
        const auto found = menus.find(menu);
        if (found == menus.end())
            return false;
        const std::vector<MenuEntry> entries = found->second;
        menus.erase(found);
        ++destroyed;
        for (const MenuEntry& entry : entries)
            if (entry.subMenu != 0)
                (void)destroyMenu(entry.subMenu);
        return true;
    }
    bool appendMenu(std::int32_t menu, std::uint32_t flags, std::int32_t id,
                    std::int32_t data) override {
        calls.push_back("AppendMenu " + std::to_string(menu) + " " + std::to_string(id));
        const auto found = menus.find(menu);
        if (found == menus.end())
            return false;
        found->second.push_back({id, flags, data, 0});
        return true;
    }
    bool insertMenu(std::int32_t menu, std::int32_t position, std::uint32_t flags, std::int32_t id,
                    std::int32_t data) override {
        calls.push_back("InsertMenu " + std::to_string(menu) + " " + std::to_string(position));
        const auto found = menus.find(menu);
        if (found == menus.end())
            return false;
        auto& entries = found->second;
        const auto at = position < 0 || static_cast<std::size_t>(position) > entries.size()
                            ? entries.end()
                            : entries.begin() + position;
        entries.insert(at, {id, flags & ~menu_flag::MF_BYPOSITION, data, 0});
        return true;
    }
    bool modifyMenu(std::int32_t menu, std::int32_t id, std::uint32_t flags, std::int32_t newId,
                    std::int32_t data) override {
        calls.push_back("ModifyMenu " + std::to_string(menu) + " " + std::to_string(id));
        MenuEntry* entry = find(menu, id);
        if (entry == nullptr)
            return false;
        entry->flags = flags;
        entry->data = data;
        entry->id = newId;
        entry->subMenu = (flags & menu_flag::MF_POPUP) != 0 ? newId : 0;
        return true;
    }
    bool removeMenu(std::int32_t menu, std::int32_t id) override {
        calls.push_back("RemoveMenu " + std::to_string(menu) + " " + std::to_string(id));
        const auto found = menus.find(menu);
        if (found == menus.end())
            return false;
        auto& entries = found->second;
        const auto at = std::ranges::find(entries, id, &MenuEntry::id);
        if (at == entries.end())
            return false;
        entries.erase(at);
        return true;
    }
    std::int32_t menuItemCount(std::int32_t menu) const override {
        const auto found = menus.find(menu);
        return found == menus.end() ? -1 : static_cast<std::int32_t>(found->second.size());
    }
    std::optional<MenuEntry> entryByCommand(std::int32_t menu, std::int32_t id) const override {
        const MenuEntry* entry = const_cast<RecordingMenuTree*>(this)->find(menu, id);
        return entry != nullptr ? std::optional(*entry) : std::nullopt;
    }
    std::optional<MenuEntry> entryAt(std::int32_t menu, std::int32_t position) const override {
        const auto found = menus.find(menu);
        if (found == menus.end() || position < 0 ||
            static_cast<std::size_t>(position) >= found->second.size())
            return std::nullopt;
        return found->second[static_cast<std::size_t>(position)];
    }
    bool setEntryData(std::int32_t menu, std::int32_t id, std::int32_t data) override {
        MenuEntry* entry = find(menu, id);
        if (entry == nullptr)
            return false;
        entry->data = data;
        return true;
    }

    // The identifiers of a menu's entries in order.
    std::vector<std::int32_t> ids(std::int32_t menu) const {
        std::vector<std::int32_t> result;
        if (const auto found = menus.find(menu); found != menus.end())
            for (const MenuEntry& entry : found->second)
                result.push_back(entry.id);
        return result;
    }
    int count(const std::string& prefix) const {
        return static_cast<int>(std::ranges::count_if(
            calls, [&](const std::string& call) { return call.starts_with(prefix); }));
    }

private:
    MenuEntry* find(std::int32_t menu, std::int32_t id) {
        const auto found = menus.find(menu);
        if (found == menus.end())
            return nullptr;
        for (MenuEntry& entry : found->second) {
            if (entry.id == id)
                return &entry;
            if (entry.subMenu != 0)
                if (MenuEntry* inner = find(entry.subMenu, id))
                    return inner;
        }
        return nullptr;
    }
};

} // namespace calivox::testing
