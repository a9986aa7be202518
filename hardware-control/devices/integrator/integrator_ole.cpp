// The automation face of the integrators.
#include <hardware-control/devices/integrator/integrator_ole.h>

#include <hardware-control/devices/integrator/integrator.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/limited_property.h>

namespace mavik {

// Maps the IIntegrator identifiers onto the virtual operations of CIntegratorsColl. The handlers
// take that base class, so one map serves both a single integrator, whose overrides do the work,
// and the collection object, whose versions report misuse and fail. The family descriptor below
// ties the hardware type, the collection class and the interface together for creation.
const platform::DispatchMap& CIntegratorOle::dispatchMap() {
    using C = CIntegratorsColl;
    // Built on the first call and shared by all objects afterwards, so the handlers must take
    // their object as a parameter and capture nothing.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kIntegratorIds>(
        kIntegratorInterface,
        platform::bindProperty<IIntegrator::lModeBits>(
            [](C& o) {
                // A property get can hand back just the value, so the success flag is dropped; the
                // zero is what a client sees if the read leaves the variable alone.
                std::int32_t mode = 0;
                (void)o.ReadMode(mode);
                return mode;
            },
            [](C& o, std::int32_t mode) { (void)o.WriteMode(mode); }),
        BindLimitedProperty<IIntegrator::dIntegrationTime, C>(
            [](C& o) {
                double seconds = 0.0;
                (void)o.ReadIntegrationTime(seconds);
                return seconds;
            },
            [](C& o, double seconds) { (void)o.WriteIntegrationTime(seconds); }),
        BindLimitedProperty<IIntegrator::dCountingTrigger, C>(
            [](C& o) {
                double volts = 0.0;
                (void)o.ReadCountingTrigger(volts);
                return volts;
            },
            [](C& o, double volts) { (void)o.WriteCountingTrigger(volts); }),
        platform::bind<IIntegrator::bStoreCallibrationData>(
            [](C& o, double k0, double b0, double k1, double b1, double k2, double b2, double k3,
               double b3, double s0) -> std::int16_t {
                // Success goes out as 1, not as automation's usual -1 for true.
                return static_cast<std::int16_t>(
                    o.WriteCalibrationData(k0, b0, k1, b1, k2, b2, k3, b3, s0) ? 1 : 0);
            }),
        platform::bind<IIntegrator::dGainCorrection>([](C& o) {
            double correction = 0.0;
            (void)o.ReadGainCorrection(correction);
            return correction;
        }));
    return map;
}

namespace {
constexpr FamilyItemKind kIntegratorObjectKinds[] = {
    {hwtype::kIntegrator, &MakeFamilyItem<CIntegrator>},
};
} // namespace

const FamilyDescriptor kIntegratorFamily{
    BootSlot::Integrators, "CIntegratorsColl", kIntegratorObjectKinds,
    &MakeFamilyCollection<CIntegratorOle>, &kIntegratorInterface};

} // namespace mavik
