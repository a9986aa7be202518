// The children of a turret (the filters of a wheel, the objectives of a revolver): built from
// the rows of their own table that name the turret, found by what a caller asks for.
#pragma once

#include <hardware-control/devices/objective/table_rows.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/kyr_object.h>

#include <platform/automation/unknown.h>
#include <platform/base/cformat.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mavik {

// Child is constructed with a pointer to its turret and let go of it by Detach(), so that a
// child a client keeps no longer answers for the turret once the list is rebuilt or cleared.
// The list changes on the user-interface thread only, under the list's mutex, which readers on
// other threads take too.
template <class Child>
class TurretChildren {
public:
    using Pointer = platform::ComPtr<Child>;

    // Every row of `table` whose `turretColumn` names `turret` becomes a child (constructed on
    // that row with `turret`). A child at a position (`positionOf`) the turret does not have is
    // reported "Create <childKind>\nPosition <n> not available" (last error: wrong filter
    // position) and left out. Replaces the earlier children; false when one was left out.
    template <class Turret, class PositionOf>
    bool Build(Turret& turret, const char* table, std::string_view turretColumn,
               std::int32_t positions, std::string_view childKind, PositionOf positionOf) {
        bool complete = true;
        std::vector<Pointer> built;
        {
            ScopedTableRows rows(table);
            for (std::int32_t row = 0; row < rows.Count(); ++row, (void)rows.MoveNextRecord()) {
                std::string owner;
                rows.ReadStringField(owner, turretColumn);
                if (owner != turret.GetName())
                    continue;
                auto child = platform::makeCom<Child>(&turret);
                const std::int32_t position = positionOf(*child);
                if (position > positions) {
                    turret.ReportError(platform::formatC(
                        "Create %s\nPosition %lu not available", std::string(childKind).c_str(),
                        static_cast<unsigned long>(static_cast<std::uint32_t>(position))));
                    turret.SetLastErrorCode(eErrorCodeWrongFilterPos);
                    child->Detach();
                    complete = false;
                    continue;
                }
                built.push_back(std::move(child));
            }
        }
        std::lock_guard lock(m_mutex);
        m_children = std::move(built);
        return complete;
    }

    // Detaches and lets go of every child.
    void Clear() {
        std::vector<Pointer> old;
        {
            std::lock_guard lock(m_mutex);
            old.swap(m_children);
        }
        for (const auto& child : old)
            child->Detach();
    }

    // A copy of the list, to walk without holding the lock.
    std::vector<Pointer> All() const {
        std::lock_guard lock(m_mutex);
        return m_children;
    }
    std::int32_t Count() const {
        std::lock_guard lock(m_mutex);
        return static_cast<std::int32_t>(m_children.size());
    }
    // The first child in list order that `matches`; null for none.
    template <class Matches>
    Pointer First(Matches matches) const {
        std::lock_guard lock(m_mutex);
        for (const auto& child : m_children)
            if (matches(*child))
                return child;
        return nullptr;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Pointer> m_children;
};

} // namespace mavik
