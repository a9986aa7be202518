// The member table of IID_IOleFcsDevice. The members with a name query of the same name that
// other parts of the data server call are bound through a lambda that picks the automation one.
#include <data-server/correlation/model/fcs_device.h>

#include <data-server/interface/ole_fcs_device_interface.h>

namespace ostra {

// Gives the dispatcher the one table through which automation calls reach the device. Each entry
// pairs a member identifier, fixed at compile time as the template argument, with the code that
// runs for it, so a method declared in the class but not bound here, such as
// GetCollimatorLabelVis, has no entry in the table. The list runs to 36 entries: the first 29
// answer from the snapshot, the last seven go to the hardware.
const platform::DispatchMap& CFcsDevice::dispatchMap() {
    using D = CFcsDevice;
    using I = IOleFcsDevice;
    // Built on the first call and kept for the rest of the process, so every device shares one
    // table and no other file's static initialisation has to run first. The language makes this
    // first construction happen once even if calls overlap; if it throws, the next call tries
    // again.
    static const platform::DispatchMap map(
        kIOleFcsDeviceInterfaceName, kIOleFcsDeviceRows,
        {
            platform::bind<I::GetNumberChannels>(&D::GetNumberChannels),
            platform::bind<I::GetNumberEmissionFilters>(&D::GetNumberEmissionFilters),
            platform::bind<I::GetEmissionFiltersetName>([](D& device, std::int32_t channel) {
                // The argument list picks the overload: a channel alone selects the one returning
                // std::string, while a channel with a CSafeString selects the bool query. A plain
                // member pointer would name both and leave the binding ambiguous. A method that
                // gains an overload therefore needs a lambda like this one.
                return device.GetEmissionFiltersetName(channel);
            }),
            platform::bind<I::GetEmissionFilterName>(&D::GetEmissionFilterName),
            platform::bind<I::GetNumberBeamSplitters>(&D::GetNumberBeamSplitters),
            platform::bind<I::GetPrimaryBeamSplitterName>(&D::GetPrimaryBeamSplitterName),
            platform::bind<I::GetSecondaryBeamSplitterName>(&D::GetSecondaryBeamSplitterName),
            platform::bind<I::GetBeamSplitterFilterName>(&D::GetBeamSplitterFilterName),
            platform::bind<I::GetNumberAttenuators>(&D::GetNumberAttenuators),
            platform::bind<I::GetAttenuatorWavelength>(&D::GetAttenuatorWavelength),
            platform::bind<I::GetLaserNameForAttenuator>(&D::GetLaserNameForAttenuator),
            platform::bind<I::GetLaserNameForWavelength>(&D::GetLaserNameForWavelength),
            platform::bind<I::GetPinholeName>(
                [](D& device, std::int32_t channel) { return device.GetPinholeName(channel); }),
            platform::bind<I::GetPinholeMinimumDiameter>(&D::GetPinholeMinimumDiameter),
            platform::bind<I::GetPinholeMaximumDiameter>(&D::GetPinholeMaximumDiameter),
            platform::bind<I::GetPinholeMinimumPositionX>(&D::GetPinholeMinimumPositionX),
            platform::bind<I::GetPinholeMaximumPositionX>(&D::GetPinholeMaximumPositionX),
            platform::bind<I::GetPinholeMinimumPositionY>(&D::GetPinholeMinimumPositionY),
            platform::bind<I::GetPinholeMaximumPositionY>(&D::GetPinholeMaximumPositionY),
            platform::bind<I::GetPinholeMinimumPositionZ>(&D::GetPinholeMinimumPositionZ),
            platform::bind<I::GetPinholeMaximumPositionZ>(&D::GetPinholeMaximumPositionZ),
            platform::bind<I::IsCollimatorVis>(&D::IsCollimatorVis),
            platform::bind<I::IsCollimatorUv>(&D::IsCollimatorUv),
            platform::bind<I::GetCollimatorNameVis>(
                [](D& device) { return device.GetCollimatorNameVis(); }),
            platform::bind<I::GetCollimatorNameUv>(
                [](D& device) { return device.GetCollimatorNameUv(); }),
            platform::bind<I::GetCollimatorMinimumPositionVis>(&D::GetCollimatorMinimumPositionVis),
            platform::bind<I::GetCollimatorMaximumPositionVis>(&D::GetCollimatorMaximumPositionVis),
            platform::bind<I::GetCollimatorMinimumPositionUv>(&D::GetCollimatorMinimumPositionUv),
            platform::bind<I::GetCollimatorMaximumPositionUv>(&D::GetCollimatorMaximumPositionUv),
            platform::bind<I::GetMaximumLaserPower>(&D::GetMaximumLaserPower),
            platform::bind<I::GetRelativeLaserPower>(&D::GetRelativeLaserPower),
            platform::bind<I::SetRelativeLaserPower>(&D::SetRelativeLaserPower),
            platform::bind<I::IsLaserOn>(&D::IsLaserOn),
            platform::bind<I::IsLaserAvailable>(&D::IsLaserAvailable),
            platform::bind<I::GetCollimatorDefaultPositionVis>(&D::GetCollimatorDefaultPositionVis),
            platform::bind<I::GetCollimatorDefaultPositionUv>(&D::GetCollimatorDefaultPositionUv),
        });
    // The reference stays valid after the return because the table has static storage.
    return map;
}

} // namespace ostra
