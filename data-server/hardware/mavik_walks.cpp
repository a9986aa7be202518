// The shared walks through the hardware control program's tree.
#include <data-server/hardware/mavik_walks.h>

#include <platform/automation/variant.h>

namespace ostra {

double CurrentObjectiveMagnification(const CMavikDriver& mavik) {
    const auto hardware = mavik.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    const auto revolvers = hardware.Step<MavikObjRevFace, mavik::IHardware::pObjectiveRevolvers>();
    const auto revolver =
        revolvers.Step<MavikObjRevFace, IObjRev::pItem>(platform::Variant(kObjectiveRevolverName));
    const auto objective = revolver.Step<MavikObjectiveFace, IObjRev::pCurrentObjective>();
    return objective.Call<IObjective::dMagnification>().valueOr(0.0);
}

std::optional<GrabbedBytes> TotalNumberBytesGrabbed(const CMavikScanControllerDriver& controller) {
    platform::Variant low;
    platform::Variant high;
    const auto grabbing = controller.Call<IScanController::GetTotalNumberBytesGrabbed>(
        platform::Variant::byRef(low), platform::Variant::byRef(high));
    if (!grabbing)
        return std::nullopt;
    // The halves are signed 32-bit values on the wire; their bits make the unsigned count.
    const auto lowBits = static_cast<std::uint32_t>(low.toI4().valueOr(0));
    const auto highBits = static_cast<std::uint32_t>(high.toI4().valueOr(0));
    return GrabbedBytes{(std::uint64_t{highBits} << 32) | lowBits, *grabbing != 0};
}

} // namespace ostra
