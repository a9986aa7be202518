// The automation face of the lasers and their switch-off at shut-down.
#include <hardware-control/devices/laser/laser_ole.h>

#include <hardware-control/devices/laser/laser.h>
#include <hardware-control/devices/laser/laser_notices.h>

#include <hardware-control/devices/limited_property.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/string_table.h>
#include <hardware-control/interface/laser_interface.h>

#include <platform/base/cformat.h>

namespace mavik {

namespace {
// Maps the automation members of ILaser onto the laser operations and switches the lasers off when
// the collection goes down. The handlers take the base class and call its virtual operations, so
// one map serves the collection object and the lasers alike. Getters built on an operation with an
// output value drop its success flag and return what the value holds, so a failed read reaches the
// client as a number. DeleteCollection talks to the lasers before their items are released.
constexpr std::int16_t kPowerChangeablePercent = 1;
// Pump power accessible (4), changeable in mW (8), bandwidth accessible (16).
constexpr std::int16_t kVitesseChangeable = 4 + 8 + 16;
constexpr const char* kStillRunning = "Don't switch off the system\nlaser still running!\n\n";
constexpr const char* kStillCooling =
    "Don't switch off the system\nuntil laser cooling is finished!\n[5 min]";
} // namespace

CLaserColl::CLaserColl(const char* className) : CKyrCollection(className, kLaserFamily) {
    // The lasers derive from this class too, so building one also puts both shared values back to
    // their defaults. Build the lasers before changing the flag or counting one as switched on.
    s_allLaserOffOnExit.store(true);
    s_lasersOn.store(0);
}

const platform::DispatchMap& CLaserOle::dispatchMap() {
    using C = CLaserColl;
    using family_detail::asShort;
    using platform::bind;
    using platform::bindProperty;
    // Built once, at the first call, and shared by the objects of the family from then on; the
    // handlers must therefore capture nothing and take their object as the parameter.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kLaserIds>(
        kLaserInterface,
        bindProperty<ILaser::bAllLaserOffOnExit>(
            [](C&) { return asShort(CLaserColl::AllLaserOffOnExit()); },
            [](C&, std::int16_t off) { CLaserColl::SetAllLaserOffOnExit(off != 0); }),
        bindProperty<ILaser::lState>(
            [](C& o) {
                // Starting from the cached state gives a usable answer even if ReadMode fails
                // without writing to `state`.
                std::int32_t state = o.Mode();
                (void)o.ReadMode(state, false);
                return state;
            },
            [](C& o, std::int32_t mode) { (void)o.SelectMode(mode); }),
        BindLimitedProperty<ILaser::dTotalPowerPerc, C>(
            [](C& o) {
                std::int32_t percent = 0;
                (void)o.ReadPower(percent);
                return static_cast<double>(percent);
            },
            [](C& o, double percent) {
                // The lower limit is applied first, so 100 wins over a larger minimum. Adding 0.5
                // before the cast rounds to the nearest per cent: with a minimum of 10, a request
                // for 3 becomes 10, 49.4 becomes 49 and 49.5 becomes 50.
                if (percent < o.GetPowerMin())
                    percent = o.GetPowerMin();
                if (percent > 100.0)
                    percent = 100.0;
                (void)o.SetPower(static_cast<std::int32_t>(percent + 0.5));
            }),
        bindProperty<ILaser::bPowerOn>([](C& o) { return asShort(o.GetPowerOn()); },
                                       [](C& o, std::int16_t on) { (void)o.SetPowerOn(on != 0); }),
        bindProperty<ILaser::bLaserOn>([](C& o) { return asShort(o.Mode() == eLaserStateOn); },
                                       [](C& o, std::int16_t on) {
                                           // Power has to come before the mode when switching on.
                                           // Its result is ignored, so the mode is selected even
                                           // after a refusal. Switching off selects the mode alone
                                           // and leaves SetPowerOn uncalled.
                                           if (on != 0)
                                               (void)o.SetPowerOn(true);
                                           (void)o.SelectMode(on != 0 ? eLaserStateOn
                                                                      : eLaserStateOff);
                                       }),
        bindProperty<ILaser::bStandby>(
            [](C& o) { return asShort(o.Mode() == eLaserStateStandby); },
            [](C& o, std::int16_t) { (void)o.SelectMode(eLaserStateStandby); }),
        bind<ILaser::lLineCount>([](C& o) { return o.GetLineCount(); }),
        bind<ILaser::strWavelength>([](C& o, std::int32_t index) {
            // An index outside the lines gives an empty text, where the numeric lWavelength gives
            // 0: with three lines, index 3 answers "" here.
            if (index < 0 || index >= o.GetLineCount())
                return std::string();
            return platform::formatC("%d", o.GetLine(index));
        }),
        bind<ILaser::lWavelength>([](C& o, std::int32_t index) { return o.GetLine(index); }),
        bind<ILaser::lLaserType>([](C& o) { return o.GetHardwareType(); }),
        bind<ILaser::bIsPowerChangeable>([](C& o) -> std::int16_t {
            // The type is tested first because this laser's answer is a sum of flags, 4 + 8 + 16 =
            // 28, which IsControlPower cannot express; the other types answer 1 or 0.
            if (o.GetHardwareType() == hwtype::kLaserVitesseXT)
                return kVitesseChangeable;
            return o.IsControlPower() ? kPowerChangeablePercent : 0;
        }),
        bind<ILaser::dTubeCurrent>([](C& o) {
            double current = 0.0;
            (void)o.ReadTubeCurrent(current);
            return current;
        }),
        bind<ILaser::dMinPowerPerc>([](C& o) { return static_cast<double>(o.GetPowerMin()); }),
        bind<ILaser::bIsBusy>([](C& o) { return asShort(o.IsBusy()); }),
        bind<ILaser::dMaximumPower>([](C& o) { return o.GetMaximumPower(); }),
        bind<ILaser::IsWavelengthChangeable>([](C& o) {
            return asShort(o.GetHardwareType() == hwtype::kLaserTitanSaphir ||
                           o.GetHardwareType() == hwtype::kLaserVitesseXT);
        }),
        bind<ILaser::dMinPowerPercent>([](C& o) { return static_cast<double>(o.GetPowerMin()); }),
        bind<ILaser::dMinPowermWatt>(
            [](C& o) { return o.GetPowerMin() * o.GetMaximumPower() * 0.01; }),
        BindLimitedProperty<ILaser::dTotalPowermWatt, C>(
            [](C& o) {
                double milliwatts = 0.0;
                (void)o._GetTotalPowermWatt(milliwatts);
                return milliwatts;
            },
            [](C& o, double milliwatts) { (void)o._SetTotalPowermWatt(milliwatts); }),
        BindLimitedProperty<ILaser::dPumpPowermWatt, C>(
            [](C& o) { return o._ReadStoredPumpPowermW(); },
            [](C& o, double milliwatts) { (void)o._SetPumpPowermWatt(milliwatts); }),
        bind<ILaser::dBandWidth>([](C& o) {
            double bandwidth = 0.0;
            (void)o._ReadBandWidth(bandwidth);
            return bandwidth;
        }),
        bind<ILaser::dMinPumpPowermWatt>([](C& o) { return o._dMinPumpPowermWatt(); }),
        bind<ILaser::dMaxPumpPowermWatt>([](C& o) { return o._dMaxPumpPowermWatt(); }),
        bind<ILaser::dActualPumpPowermWatt>([](C& o) {
            double milliwatts = 0.0;
            (void)o._GetPumpPowermWatt(milliwatts);
            return milliwatts;
        }),
        bindProperty<ILaser::lWavelengthV>(
            [](C& o) {
                std::int32_t nm = 0;
                (void)o.ReadWavelength(nm);
                return nm;
            },
            [](C& o, std::int32_t nm) { (void)o.ChangeWavelength(nm); }));
    return map;
}

void CLaserOle::DeleteCollection() {
    // A single laser is an object of this class as well; it has no items to walk and goes straight
    // to the base class.
    if (IsCollectionObject()) {
        const auto map = familyMap();
        // The vector holds counted references, so the lasers outlive the loop even while a modal
        // warning is open. Without a map the loop has nothing to do.
        const auto items = map ? map->Items() : std::vector<platform::ComPtr<CKyrObject>>{};
        const std::string cooling = LoadResourceString(ids::kStatusCooling);
        for (const auto& object : items) {
            auto* laser = dynamic_cast<CLaser*>(object.get());
            if (!laser)
                continue;
            // This reading is taken before any switching, because the choice below depends on it:
            // when neither flag asks for off, a laser that is on goes to standby, and one in
            // another state is left as it is.
            std::int32_t state = laser->Mode();
            (void)laser->ReadMode(state, true);
            if (laser->ControlShutDown() || AllLaserOffOnExit())
                (void)laser->SelectMode(eLaserStateOff);
            else if (state == eLaserStateOn)
                (void)laser->SelectMode(eLaserStateStandby);
            // Read again after the switch, so that the warning describes what the laser does now
            // and not what it was asked to do.
            state = laser->Mode();
            (void)laser->ReadMode(state, true);
            // A cool-down cut short here must not end in switching the power relay off.
            (void)laser->KillTimer(false);
            (void)laser->KillTimer(true);
            const bool stillActive = state != eLaserStateOff && state != eLaserStateNone;
            // A cooling laser is already in the state off, so its status text is the one sign of
            // it and is compared with the same resource string. The module and offline checks are
            // made on the collection and suppress the warning for its lasers altogether.
            if ((laser->GetStatusText() == cooling || stillActive) && !IsVeltanLaserModule() &&
                !IsDummy()) {
                LaserWarning warning;
                warning.laser = laser;
                warning.laserName = laser->GetName();
                // In this branch the state off implies the cooling status text, since an off laser
                // does not count as still active.
                warning.cooling = state == eLaserStateOff;
                warning.text = warning.cooling ? kStillCooling : kStillRunning;
                ShowLaserWarning(*laser, warning);
            }
        }
    }
    // Has to come last: the loop above needs the lasers still in the map and bound to their
    // devices.
    CLaserColl::DeleteCollection();
}

namespace {
// Eight hardware types share the class CLaser; what differs between them follows from the hardware
// type, not from a subclass.
constexpr FamilyItemKind kLaserObjectKinds[] = {
    {hwtype::kLaserEnterprise, &MakeFamilyItem<CLaser>},
    {hwtype::kLaserYag, &MakeFamilyItem<CLaser>},
    {hwtype::kFiberLaser, &MakeFamilyItem<CLaser>},
    {hwtype::kLaserHeliumNeon, &MakeFamilyItem<CLaser>},
    {hwtype::kLaserArgonKrypton, &MakeFamilyItem<CLaser>},
    {hwtype::kLaserArgon, &MakeFamilyItem<CLaser>},
    {hwtype::kLaserTitanSaphir, &MakeFamilyItem<CLaser>},
    {hwtype::kLaserVitesseXT, &MakeFamilyItem<CLaser>},
};
} // namespace

// The extern declaration in laser_coll.h gives this constant external linkage; a const at
// namespace scope would otherwise be visible in this source alone.
const FamilyDescriptor kLaserFamily{BootSlot::Lasers, "CLaserColl", kLaserObjectKinds,
                                    &MakeFamilyCollection<CLaserOle>, &kLaserInterface};

} // namespace mavik
