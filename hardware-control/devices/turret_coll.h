// What the stand's turrets (filter wheels, objective revolvers) share: the columns their rows
// start with, the motorisation, the check of the device's position count, the position event
// and the collection's Init that builds each turret's children.
#pragma once

#include <hardware-control/devices/objective/cmd_revolver.h>

#include <hardware-control/core/kyr_collection.h>

#include <platform/automation/variant.h>
#include <platform/sync/critical_section.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace mavik {

// The base of both turret families' collection classes; the families' items derive from it
// through them. Turret positions count from 1; 0 is "no position".
class CTurretColl : public CKyrCollection {
public:
    // Whether the family knows the "fixed" turret (one that never moves).
    enum class FixedKind { Unknown, Known };

    // "Motorization": "manual", "coded", "motorized" and, where the family knows it, "fixed"
    // (exact) give the command set's motorisation; any other text is motorised.
    static std::int32_t MotorizationOf(const std::string& text, FixedKind fixed);

    // On the collection object: each turret builds its children and binds to its device (the
    // item's CreateObjects). An item's Init is its family's.
    bool Init() override;

protected:
    using CKyrCollection::CKyrCollection;

    static constexpr std::uint32_t kWrongPositionId = 230;
    static constexpr std::uint32_t kUpdateErrorId = 232;

    // Reads the columns every turret row starts with, in row order: the common columns,
    // "Control Position" (the link), "Positions", "Position", "Control Position Subaddress" and
    // "Control Manual". Answers the row's "Position".
    std::int32_t ReadTurretFields();
    void ReadMotorizationField(FixedKind fixed);

    // Whether the device reports the row's number of positions. When not, the status becomes
    // "Has <count> Positions, should be <Positions>" with the wrong-positions status code, the
    // text is reported and the last error is wrong positions.
    bool AcceptPositionCount(std::int32_t count);

    // Under the item lock: when `current` holds a position other than the one last reported,
    // it becomes the last reported one, `arrived(position)` runs, and the item's event `code`
    // fires with value 1 and the position.
    template <class Arrived>
    void NotifyPosition(std::int32_t code, const std::atomic<std::int32_t>& current,
                        Arrived arrived) {
        platform::CriticalSectionLock lock(m_itemLock);
        const std::int32_t position = current.load();
        if (position == 0 || position == m_lastReported.load())
            return;
        m_lastReported = position;
        arrived(position);
        (void)FireItemEvent(code, kPositionEventValue, platform::Variant(position));
    }
    void NotifyPosition(std::int32_t code, const std::atomic<std::int32_t>& current) {
        NotifyPosition(code, current, [](std::int32_t) {});
    }

    std::int32_t m_positions = 0;
    std::int32_t m_address = 0;
    // "Control Manual": the turret can be turned by hand, so it is polled.
    bool m_manual = false;
    std::int32_t m_motorization = CCmdRevolverStativF::kMotorized;

private:
    static constexpr std::int32_t kPositionEventValue = 1;

    std::atomic<std::int32_t> m_lastReported{0};
};

} // namespace mavik
