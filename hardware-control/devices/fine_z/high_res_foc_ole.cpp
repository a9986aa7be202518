// The automation face of the fine z drive.
#include <hardware-control/devices/fine_z/high_res_foc_ole.h>

#include <hardware-control/devices/fine_z/high_res_foc.h>
#include <hardware-control/devices/limited_property.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/fine_z_interface.h>

namespace mavik {

using family_detail::asShort;

// Each handler takes the collection base class, so one map serves the collection object and its
// items: on an item the virtual call lands in the drive, on the collection in the base version.
// Boolean results of property writes and moves are dropped, so a caller learns of a refused move
// from events, not from the call.
const platform::DispatchMap& CHighResFocOle::dispatchMap() {
    using C = CHighResFocColl;
    using platform::bind;
    // Built on the first call and shared afterwards, which works because the handlers capture
    // nothing and get their object as an argument.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kFineZIds>(
        kFineZInterface,
        BindLimitedProperty<IHighResFoc::dCalibrate, C>(
            [](C& o) { return o.GetCalibrate(); },
            [](C& o, double value) { (void)o.SetCalibrateFromStage(value); }),
        BindLimitedProperty<IHighResFoc::dStep, C>(
            [](C& o) { return o.GetStep(); }, [](C& o, double step) { (void)o.SetStep(step); }),
        BindLimitedProperty<IHighResFoc::dPosition, C>(
            [](C& o) { return o.ReadPosition(); },
            [](C& o, double position) { (void)o.MoveToPosition(position); }),
        bind<IHighResFoc::SetPriorityPosition>(
            [](C& o, std::int32_t index) { (void)o.PriorityPosition(index); }),
        bind<IHighResFoc::SetCloseCondition>([](C&) {}),
        bind<IHighResFoc::dZdrStep>([](C& o, std::int16_t zoom) { return o.ReadStep(zoom != 0); }),
        bind<IHighResFoc::dMaxPosition>([](C& o) { return o.MaxPosition(); }),
        bind<IHighResFoc::dMinPosition>([](C& o) { return o.MinPosition(); }),
        bind<IHighResFoc::dMaxCalibrate>([](C& o) {
            // Keeps 0.0 if the call writes nothing, as its result is ignored. The lower end isn't
            // wanted, and a null output is allowed.
            double upper = 0.0;
            (void)o.GetZdrBorders(nullptr, &upper);
            return upper;
        }),
        bind<IHighResFoc::dMinCalibrate>([](C& o) { return o.MinCalibrate(); }),
        bind<IHighResFoc::bIsManuellCalibratable>(
            [](C& o) { return asShort(o.IsManuellCalibratable()); }),
        bind<IHighResFoc::bIsBusy>([](C&) { return asShort(false); }),
        bind<IHighResFoc::bZSectStart>([](C& o, double position, double step, double height) {
            // All three values are checked before the drive is asked, because a NaN compares false
            // with everything and could slip past range tests.
            for (double value : {position, step, height})
                RequireFiniteValue(value, IHighResFoc::bZSectStart.name);
            // A second start answers 0 and leaves the running section as it is. Step and finish
            // test the same flag the other way round, so without a section they answer 0 and the
            // drive isn't called.
            if (o.IsZSectActive())
                return asShort(false);
            return asShort(o.ZSectStart(position, step, height));
        }),
        bind<IHighResFoc::bZSectStep>(
            [](C& o) { return asShort(o.IsZSectActive() && o.ZSectStep()); }),
        bind<IHighResFoc::bZSectFinish>(
            [](C& o) { return asShort(o.IsZSectActive() && o.ZSectFinish()); }),
        bind<IHighResFoc::bIsZSectEnable>([](C&) { return asShort(true); }),
        bind<IHighResFoc::Leveling>([](C& o) { (void)o.RealizeFocusZdrLeveling(); }),
        bind<IHighResFoc::dMaxRange>([](C& o) { return o.MaxRange(); }));
    return map;
}

namespace {
constexpr FamilyItemKind kHighResFocObjectKinds[] = {
    {hwtype::kZdr, &MakeFamilyItem<CHighResFoc>},
};
} // namespace

// The header's extern declaration gives this constant external linkage, which a namespace-scope
// const would otherwise lack; the collection's constructor refers to it from there.
const FamilyDescriptor kFineZFamily{BootSlot::FineZ, "CHighResFocColl", kHighResFocObjectKinds,
                                    &MakeFamilyCollection<CHighResFocOle>, &kFineZInterface};

} // namespace mavik
