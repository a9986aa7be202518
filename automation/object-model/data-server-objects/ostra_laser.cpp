// The members of OstraLaser and the laser's hardware defaults.
#include <automation/object-model/data-server-objects/ostra_laser.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <hardware-control/interface/laser_interface.h>

#include <string>
#include <vector>

namespace kyr7vba {

namespace {
// The laser's state when it emits.
constexpr std::int32_t kLaserStateOn = 1;
// The two lowest bits of bIsPowerChangeable say whether the power can be changed.
constexpr std::int16_t kPowerChangeableBits = 0x3;
} // namespace

bool COstraLaser::SetAcquire(bool on) {
    using S = ostra::IOleLaser;
    if (!Bound() || (Item().Call<S::Acquire>() != 0) == on)
        return false;
    AnnounceChange(Root(), kLaserAcquireEvent, kLaserAcquirePropertyNr, ServerBool(on));
    Item().Put<S::Acquire>(ServerBool(on));
    return true;
}

bool COstraLaser::TakeStateFromHardware() {
    using S = ostra::IOleLaser;
    using H = mavik::ILaser;
    if (!Bound())
        return false;
    const std::string name = Get<S::IdAvailableLaser>();
    CMavikLasers lasers;
    if (!lasers.Attach(Root()->GetHardware()) || !lasers.SelectByName(name))
        return true;
    SetAcquire(lasers.Item<H::lState>() == kLaserStateOn);
    double power = lasers.Item<H::dMaximumPower>();
    if ((lasers.Item<H::bIsPowerChangeable>() & kPowerChangeableBits) != 0)
        power *= kChangeablePowerShare;
    Set<S::Power>(power);
    return true;
}

const platform::DispatchMap& OstraLaser::dispatchMap() {
    using I = IOstraLaser;
    using S = ostra::IOleLaser;
    static const platform::DispatchMap map(
        "IOstraLaser", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordedPropertyEntry<I::Name, S::IdAvailableLaser>(),
            RecordedPropertyEntry<I::Power, S::Power>(),
            RecordedEntry<I::Acquire, &COstraLaser::Get<S::Acquire>, &COstraLaser::SetAcquire>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
