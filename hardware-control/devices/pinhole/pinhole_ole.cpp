// The automation face of the pinholes, and the family's collection operations.
#include <hardware-control/devices/pinhole/pinhole_ole.h>

#include <hardware-control/devices/item_status_field.h>
#include <hardware-control/devices/limited_property.h>
#include <hardware-control/devices/pinhole/pinhole.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/pinhole_interface.h>

namespace mavik {

using family_detail::asShort;

namespace {
// The value of an axis as its property reads it (the largest long without the axis).
template <class Read>
std::int32_t valueOf(Read read) {
    // The bool from the read is dropped, so this 0 is what a client gets when a read fails without
    // writing its argument. The largest-long marker for a missing axis has to be written by the
    // read itself; nothing here puts it in.
    std::int32_t value = 0;
    (void)read(value);
    return value;
}
} // namespace

// The map is a function-local static, built on the first call and then shared by every object, so
// the handlers keep no object of their own and get theirs as the argument o. They are typed on
// CPinholeColl and call its virtual operations: on a pinhole the call lands in CPinhole, on the
// collection object in the stub that reports an error. The lXPosition, lYPosition and lZPosition
// properties and their limits carry servo device values (ReadXValue, ReadMaxXValue), not the
// calibrated positions of ReadXPosition, which this map does not offer.
const platform::DispatchMap& CPinholeOle::dispatchMap() {
    using C = CPinholeColl;
    using platform::bind;
    using platform::bindProperty;
    using S = const std::string&;
    // Puts cannot hand their results to the client; a refused move is in the error log.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kPinholeIds>(
        kPinholeInterface,
        bindProperty<IPinhole::lValue>(
            [](C& o) { return valueOf([&](std::int32_t& v) { return o.ReadValue(v); }); },
            [](C& o, std::int32_t v) { (void)o.WriteValue(v); }),
        BindLimitedProperty<IPinhole::dDiameter, C>(
            [](C& o) {
                // A failed read that leaves its argument alone gives the client 0.0, with no other
                // sign of the failure.
                double diameter = 0.0;
                (void)o.ReadDiameter(diameter);
                return diameter;
            },
            [](C& o, double diameter) { (void)o.WriteDiameter(diameter); }),
        bindProperty<IPinhole::lXPosition>(
            [](C& o) { return valueOf([&](std::int32_t& v) { return o.ReadXValue(v); }); },
            [](C& o, std::int32_t v) { (void)o.WriteXValue(v); }),
        bindProperty<IPinhole::lYPosition>(
            [](C& o) { return valueOf([&](std::int32_t& v) { return o.ReadYValue(v); }); },
            [](C& o, std::int32_t v) { (void)o.WriteYValue(v); }),
        bindProperty<IPinhole::lZPosition>(
            [](C& o) { return valueOf([&](std::int32_t& v) { return o.ReadZValue(v); }); },
            [](C& o, std::int32_t v) { (void)o.WriteZValue(v); }),
        bind<IPinhole::strName>([](C& o) { return o.GetPublicName(); }),
        bind<IPinhole::lMaxValue>([](C& o) { return o.ReadMaxValue(); }),
        bind<IPinhole::lMinValue>([](C& o) { return o.ReadMinValue(); }),
        bind<IPinhole::dMaxDiameter>([](C& o) { return o.ReadMaxDiameter(); }),
        bind<IPinhole::dMinDiameter>([](C& o) { return o.ReadMinDiameter(); }),
        bind<IPinhole::lMaxXPosition>([](C& o) { return o.ReadMaxXValue(); }),
        bind<IPinhole::lMinXPosition>([](C& o) { return o.ReadMinXValue(); }),
        bind<IPinhole::lMaxYPosition>([](C& o) { return o.ReadMaxYValue(); }),
        bind<IPinhole::lMinYPosition>([](C& o) { return o.ReadMinYValue(); }),
        bind<IPinhole::lMaxZPosition>([](C& o) { return o.ReadMaxZValue(); }),
        bind<IPinhole::lMinZPosition>([](C& o) { return o.ReadMinZValue(); }),
        bind<IPinhole::bMoveToStoredPosition>(
            [](C& o) { return asShort(o.MoveToStoredPosition()); }),
        bind<IPinhole::bStoreCurrentPosition>(
            [](C& o) { return asShort(o.StoreCurrentPosition()); }),
        bind<IPinhole::bIsPinholeAdjusted>(
            [](C& o, S r1, S f1, S r2, S f2, S r3, S f3, S r4, S f4) {
                // The arguments are pairs of filter set and filter. All eight are strings, so a
                // swapped pair would still compile and ask about a different combination.
                return asShort(o.IsPinholeAdjusted(r1, f1, r2, f2, r3, f3, r4, f4));
            }),
        bind<IPinhole::bIsBusy>([](C& o) { return asShort(o.IsBusy()); }),
        bind<IPinhole::dAiryUnits>([](C& o, std::int32_t wavelength, double diameter) {
            return o.AiryUnits(wavelength, diameter);
        }),
        bind<IPinhole::dZResolution>(
            [](C& o, std::int32_t excitation, std::int32_t emission, double diameter) {
                // Excitation goes before emission, both in nm; they share one integer type, so the
                // compiler would not notice an exchange.
                return o.ZResolution(excitation, emission, diameter);
            }),
        bind<IPinhole::lGetPinholeType>([](C& o) { return o.GetPinholeType(); }),
        bind<IPinhole::dfPinholeLens>([](C& o) { return o.ReadPinholeLens(); }),
        bind<IPinhole::dfScanLens>([](C& o) { return o.ReadScanLens(); }));
    return map;
}

// RebootAll also ends up here. The result of each Init is dropped, so one failing pinhole does not
// keep the following ones from their Init, and true does not mean that all succeeded.
bool CPinholeColl::ReinitAll() {
    // Without a family map nothing is initialised and the result is still true. The cast passes
    // over null items and items of another class.
    if (auto map = familyMap())
        for (const auto& item : map->Items())
            if (auto* pinhole = dynamic_cast<CPinholeColl*>(item.get()))
                (void)pinhole->Init();
    return true;
}

void CPinholeColl::ReportEmptyTable() {
    ReportError("Servo collection for pinholes is empty (DB query error ?)");
}

// Declaring this overload would hide the inherited WriteFieldsToDatabase; the using declaration in
// the class keeps both callable.
bool CPinholeColl::WriteFieldsToDatabase(const std::string& name) {
    return WriteItemStatusField(*this, name);
}

namespace {
// Both hardware types create the same class; the Veltan case is told apart inside CPinhole, for
// example in GetPublicName.
constexpr FamilyItemKind kPinholeObjectKinds[] = {
    {hwtype::kPinhole, &MakeFamilyItem<CPinhole>},
    {hwtype::kVeltanPinhole, &MakeFamilyItem<CPinhole>},
};
} // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would be local to this source. The collection object is a plain CPinholeOle, so it has the
// dispatch map but none of the servo operations that CPinhole overrides.
const FamilyDescriptor kPinholeFamily{BootSlot::Pinholes, "CPinholeColl", kPinholeObjectKinds,
                                      &MakeFamilyCollection<CPinholeOle>, &kPinholeInterface};

} // namespace mavik
