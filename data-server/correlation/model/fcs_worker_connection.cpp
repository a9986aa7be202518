// The workers' own connection to the hardware control program.
#include <data-server/correlation/model/fcs_worker_connection.h>

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/safe_array.h>

namespace ostra {

MavikDocumentFactory DefaultMavikDocumentFactory() {
    return [] { return platform::createObject(mavik::kMavikDocumentProgId); };
}

// Walks from the document to its hardware collection and on to the correlation controller. TRUE
// means only that the document was made: either later step may come back empty, so callers must
// test controller before using it.
bool CFcsWorkerConnection::Open(const MavikDocumentFactory& factory) {
    // Dropping the old connection first means a failed Open leaves all three members empty.
    Release();
    if (!factory)
        return false;
    auto made = factory();
    if (!made || !*made)
        return false;
    document.Attach(std::move(*made));
    hardware = document.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    if (hardware)
        controller = hardware.Step<MavikFcsControllerFace, mavik::IHardware::pFcsController>();
    return true;
}

// Releases in the reverse order of Open, the objects reached through the document before the
// document itself.
void CFcsWorkerConnection::Release() {
    controller.Release();
    hardware.Release();
    document.Release();
}

// One element that does not convert discards the whole result; an array without elements gives an
// empty vector, which differs from nothing.
std::optional<std::vector<double>> DoublesOfArray(const platform::Variant& value) {
    const platform::SafeArray* array = value.array();
    if (!array || array->dimensions() != 1 || array->lowerBound(0) != 0 ||
        array->elementType() != platform::VarType::R8)
        return std::nullopt;
    std::vector<double> values;
    values.reserve(array->elementCount());
    for (std::size_t i = 0; i < array->elementCount(); ++i) {
        auto v = array->at(i).toR8();
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

} // namespace ostra
