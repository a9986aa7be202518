// The automation face of the focus drives.
#include <hardware-control/devices/focus/focus_ole.h>

#include <hardware-control/devices/focus/focus.h>
#include <hardware-control/devices/limited_property.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/focus_interface.h>

#include <initializer_list>

namespace mavik {

using family_detail::asShort;

namespace {
// Maps the members of IFocus onto CFocusColl calls, so that one dispatch map serves both the
// collection object and the items. Most of the work is translation: client positions are shifted
// by the item's zero offset, numbers are checked for being finite, and motion requests are held
// back while a z-section runs. Features that exist only on an item go through itemOf and fall back
// to a neutral answer on the collection. The descriptor at the end ties the map's class and the
// item kinds to the focus boot slot.
constexpr std::int16_t kFocusObjectModeKnob = 4;
constexpr std::int16_t kFocusObjectModeLimits = 5;

// The item behind a member call, or null on the collection object (whose stubs answer).
CFocus* itemOf(CFocusColl& object) {
    // The cast fails for the collection object itself, so each caller has to handle null.
    return dynamic_cast<CFocus*>(&object);
}

// The values are checked in the order given, and the member name is passed along to identify the
// call concerned.
void requireFinite(std::initializer_list<double> values, const char* member) {
    for (double value : values)
        RequireFiniteValue(value, member);
}

// The collection has no zero offset of its own; 0.0 leaves its positions unshifted.
double zeroOffsetOf(CFocusColl& object) {
    CFocus* item = itemOf(object);
    return item ? item->GetZeroOffset() : 0.0;
}
} // namespace

// The map is a function-local static: it is built on the first call, initialised once even with
// several threads calling, and the returned reference stays valid afterwards.
const platform::DispatchMap& CFocusOle::dispatchMap() {
    using C = CFocusColl;
    using platform::bind;
    using platform::bindProperty;
    // Setters marked "not during a z-section" change nothing while one runs, without a report.
    // Positions, speeds and corrections must be finite numbers: anything else would move the
    // stand to wherever the conversion lands.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kFocusIds>(
        kFocusInterface,
        BindLimitedProperty<IFocus::dPosition, C>(
            [](C& o) { return o.ReadPosition(true) + zeroOffsetOf(o); },
            [](C& o, double value) {
                // The setter undoes what the getter adds. With a zero offset of -120, a drive at
                // 150 reads as 30, and writing 30 sends it back to 150.
                if (!o.IsZSectRunning())
                    (void)o.MoveToPositionThread(value - zeroOffsetOf(o));
            }),
        bindProperty<IFocus::lZStepMode>([](C& o) { return o.GetZStepMode(); },
                                         [](C& o, std::int32_t mode) {
                                             // Only the two low bits count, which keeps the mode
                                             // in 0 to 3, the values runZSectStep handles: 5
                                             // becomes 1 and -1 becomes 3.
                                             if (!o.IsZSectRunning())
                                                 o.SetZStepMode(mode & 3);
                                         }),
        BindLimitedProperty<IFocus::dUpperLimit, C>([](C& o) { return o.GetUpperLimit(); },
                                                    [](C& o, double limit) {
                                                        if (!o.IsZSectRunning())
                                                            o.SetUpperLimit(limit);
                                                    }),
        BindLimitedProperty<IFocus::dLowerLimit, C>([](C& o) { return o.GetLowerLimit(); },
                                                    [](C& o, double limit) {
                                                        if (!o.IsZSectRunning())
                                                            o.SetLowerLimit(limit);
                                                    }),
        BindLimitedProperty<IFocus::dRefractionCorrection, C>(
            [](C& o) { return o.GetRefractionCorr(); },
            [](C& o, double factor) {
                if (!o.IsZSectRunning())
                    o.SetRefractionCorr(factor);
            }),
        bindProperty<IFocus::bSwitchOnManual>(
            [](C& o) -> std::int16_t {
                CFocus* item = itemOf(o);
                // This kind of stand reports the knob as on without asking for the mode.
                if (item && item->GetHardwareType() == hwtype::kFocusFs)
                    return 1;
                // Without a command set there is nothing to query, and the knob counts as on.
                if (item && !item->GetCommandSet())
                    return 1;
                // Starts at 0 so that a query which leaves the mode untouched reads as off.
                std::int16_t mode = 0;
                (void)o.GetFocusMode(mode, kFocusObjectModeKnob);
                return mode;
            },
            [](C& o, std::int16_t on) {
                if (!o.IsZSectRunning())
                    (void)o.SetFocusMode(on != 0 ? 1 : 0, kFocusObjectModeKnob);
            }),
        bindProperty<IFocus::bLimits>(
            [](C& o) -> std::int16_t {
                CFocus* item = itemOf(o);
                // Without a command set the limits read as off, the opposite of the default for
                // the knob.
                if (item && !item->GetCommandSet())
                    return 0;
                std::int16_t mode = 0;
                (void)o.GetFocusMode(mode, kFocusObjectModeLimits);
                return mode;
            },
            [](C& o, std::int16_t on) {
                (void)o.SetFocusMode(on != 0 ? 1 : 0, kFocusObjectModeLimits);
            }),
        bindProperty<IFocus::bConnectZdrToFocus>(
            [](C& o) { return asShort(o.GetConnectZdrToFocus()); },
            [](C& o, std::int16_t connect) { o.SetConnectZdrToFocus(connect != 0); }),
        bind<IFocus::GoToWorkPosition>([](C& o, std::int16_t work) {
            if (!o.IsZSectRunning())
                (void)o.WorkPosition(work != 0);
        }),
        bind<IFocus::MoveToPositionCorr>([](C& o, double value, std::int16_t absolute) {
            // The number is checked before the section test, so a value that is not finite is
            // rejected even while a section runs.
            RequireFiniteValue(value, IFocus::MoveToPositionCorr.name);
            // A running section swallows the move but answers true; the caller cannot tell from
            // the result that nothing moved.
            if (o.IsZSectRunning())
                return asShort(true);
            // Only an absolute target carries the zero offset. A relative distance is the same in
            // client and drive coordinates: with an offset of -120, absolute 30 becomes 150 while
            // relative 30 stays 30.
            const double target = absolute != 0 ? value - zeroOffsetOf(o) : value;
            return asShort(o.MoveToPosCorrThread(target, absolute != 0));
        }),
        bind<IFocus::Zero>([](C& o) {
            if (o.IsZSectRunning())
                return;
            CFocus* item = itemOf(o);
            // On other stands than the FS kind the zero is kept in software: at a drive position
            // of 150 the offset becomes -150, so dPosition reads 0. The position has to be read
            // before ZeroPosition is called.
            if (item && !item->IsFsStand())
                item->SetZeroOffset(-o.ReadPosition(true));
            (void)o.ZeroPosition();
        }),
        bind<IFocus::bZSectStart>([](C& o, double position, double step, double height) {
            requireFinite({position, step, height}, IFocus::bZSectStart.name);
            // Unlike the moves, a second start during a section answers false, so the client
            // learns that its section was not begun.
            if (o.IsZSectRunning())
                return asShort(false);
            return asShort(o.ZSectStartThread(position - zeroOffsetOf(o), step, height));
        }),
        bind<IFocus::bZSectFinish>(
            [](C& o) { return asShort(o.IsZSectRunning() && o.ZSectFinishThread()); }),
        bind<IFocus::bGoWithSpeed>([](C& o, double speed) {
            RequireFiniteValue(speed, IFocus::bGoWithSpeed.name);
            // Answers true without changing the speed, in the same way as MoveToPositionCorr.
            if (o.IsZSectRunning())
                return asShort(true);
            return asShort(o.GoWithSpeed(speed));
        }),
        bind<IFocus::bIsBusy>([](C& o) { return asShort(o.IsBusy()); }),
        bind<IFocus::dFocusStep>([](C& o) { return o.ReadStep(); }),
        bind<IFocus::bIsZSectEnable>([](C& o) { return asShort(o.IsZSectEnabled()); }),
        bind<IFocus::bZSectStep>(
            [](C& o) { return asShort(o.IsZSectRunning() && o.ZSectStepThread()); }),
        bind<IFocus::bZSectStartZdr>([](C& o, double position, double step, double height) {
            requireFinite({position, step, height}, IFocus::bZSectStartZdr.name);
            // IsZSectRunning also covers a section of the fine z drive, so neither kind of section
            // can be started from here on top of the other.
            if (o.IsZSectRunning())
                return asShort(false);
            return asShort(o.ZSectStartZdr(position, step, height));
        }),
        bind<IFocus::bZSectStepZdr>(
            [](C& o) { return asShort(o.IsZSectRunning() && o.ZSectStepZdr()); }),
        bind<IFocus::bZSectFinishZdr>(
            [](C& o) { return asShort(o.IsZSectRunning() && o.ZSectFinishZdr()); }),
        bind<IFocus::bGetStepPosition>([](C& o, std::int32_t& position) {
            // The value travels through the reference argument; the result is true whatever the
            // position is.
            position = o.ReadStepPosition();
            return asShort(true);
        }),
        bind<IFocus::FindEndDoAbort>([](C& o) { o.FindEndAbort(); }),
        bind<IFocus::bFindEndReady>([](C& o) { return asShort(o.FindEndReady()); }),
        bind<IFocus::bFindLowerEnd>([](C& o) { return asShort(o.FindLowerEndStart()); }),
        bind<IFocus::bFindUpperEnd>([](C& o) { return asShort(o.FindUpperEndStart()); }),
        bind<IFocus::bGetLowerEndPos>(
            [](C& o, double& position) { return asShort(o.FindLowerEndPos(position)); }),
        bind<IFocus::bGetUpperEndPos>(
            [](C& o, double& position) { return asShort(o.FindUpperEndPos(position)); }),
        bind<IFocus::dMinStackStep>([](C& o) { return o.ReadMinStackStep(); }),
        bind<IFocus::bCorrFocusPosition>([](C& o, double correction, std::int16_t init) {
            RequireFiniteValue(correction, IFocus::bCorrFocusPosition.name);
            CFocus* item = itemOf(o);
            // Corrections belong to a single drive, so the collection object answers false.
            return asShort(item && item->CorrFocusPosition(correction, init != 0));
        }));
    return map;
}

namespace {
// All three hardware types create the same class; the differences between them are decided at run
// time from the item's hardware type.
constexpr FamilyItemKind kFocusObjectKinds[] = {
    {hwtype::kFocus, &MakeFamilyItem<CFocus>},
    {hwtype::kFocusQuintelo, &MakeFamilyItem<CFocus>},
    {hwtype::kFocusFs, &MakeFamilyItem<CFocus>},
};
} // namespace

// The collection is made as CFocusOle rather than CFocusColl because CFocusOle supplies the
// dispatch map above through AutomationMap.
const FamilyDescriptor kFocusFamily{BootSlot::Focus, "CFocusColl", kFocusObjectKinds,
                                    &MakeFamilyCollection<CFocusOle>, &kFocusInterface};

} // namespace mavik
