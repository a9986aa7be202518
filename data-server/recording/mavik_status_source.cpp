// The information window's readings from the hardware, the scan set-up and the system.
#include <data-server/recording/mavik_status_source.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/recording/status_scan_setup_figures.h>
#include <data-server/recording/system_memory_figures.h>

#include <platform/automation/variant.h>

namespace ostra {

namespace {
// Gathers the readings for a status display from the hardware control program, the scan set-up and
// the system. Connect must come first, as it fills the hardware and scan controller drivers that
// the readings go through. Focus and stage are looked up by these names on each reading, while the
// scan controller is kept. Failed hardware readings come back as an empty optional or a false
// flag, and ReadFigures merges values passed in with those it collects itself.
constexpr const char* kFocusName = "Focus";
constexpr const char* kStageName = "Stage";
} // namespace

CMavikStatusSource::CMavikStatusSource(DocumentFactory createDocument,
                                       platform::ComPtr<COleRecording> setup)
    : m_createDocument(std::move(createDocument)), m_setup(std::move(setup)) {}

// Defined here because the header only forward-declares COleRecording, while releasing the held
// pointer needs the full type.
CMavikStatusSource::~CMavikStatusSource() = default;

bool CMavikStatusSource::Connect() {
    m_hardware = NewClientHardware(m_createDocument);
    m_scanController =
        m_hardware.Step<MavikScanControllerFace, mavik::IHardware::pScanController>();
    return m_hardware && m_scanController;
}

std::pair<bool, std::int32_t> CMavikStatusSource::ReadSystemState() {
    platform::Variant state(std::int32_t{0});
    platform::Variant kind(std::int32_t{0});
    const auto read = m_hardware.Call<mavik::IHardware::bGetSystemState>(
        platform::Variant::byRef(state), platform::Variant::byRef(kind));
    // A failed call and an answer of 0 both count as no state. A state that does not convert to an
    // integer still counts as read, with the value 0.
    if (!read || *read == 0)
        return {false, 0};
    const auto value = state.toI4();
    return {true, value ? *value : 0};
}

std::optional<double> CMavikStatusSource::ReadFocus() {
    const auto focus = m_hardware.Step<MavikFocusFace, mavik::IHardware::pFocus>()
                           .Step<MavikFocusFace, IFocus::pItem>(platform::Variant(kFocusName));
    const auto position = focus.Call<IFocus::dPosition>();
    return position ? std::optional<double>(*position) : std::nullopt;
}

std::optional<std::pair<double, double>> CMavikStatusSource::ReadStage() {
    const auto stage = m_hardware.Step<MavikStageFace, mavik::IHardware::pStage>()
                           .Step<MavikStageFace, IStage::pItem>(platform::Variant(kStageName));
    platform::Variant x(0.0);
    platform::Variant y(0.0);
    // The position comes back through the two by-reference variants, so they mean something only
    // after the call succeeded; before that they hold the initial 0.0.
    if (!stage ||
        !stage.Call<IStage::ReadPosition>(platform::Variant::byRef(x), platform::Variant::byRef(y))
             .ok())
        return std::nullopt;
    const auto xValue = x.toR8();
    const auto yValue = y.toR8();
    // Both coordinates or none: a half-read position is not reported.
    if (!xValue || !yValue)
        return std::nullopt;
    return std::pair{*xValue, *yValue};
}

std::optional<double> CMavikStatusSource::ReadScanTime() {
    const auto time = m_scanController.Call<IScanController::TotalTimePerFrame>();
    return time ? std::optional<double>(*time) : std::nullopt;
}

StatusFigures CMavikStatusSource::ReadFigures(double x, double y, double z, double scanTime) {
    StatusFigures figures;
    // Without a set-up its figures keep their defaults. The passed readings are stored afterwards,
    // so they stand over anything the set-up filled in for the same fields.
    if (m_setup)
        ReadScanSetupFigures(*m_setup, figures);
    figures.x = x;
    figures.y = y;
    figures.z = z;
    figures.scanTime = scanTime;
    ReadSystemMemory(figures);
    return figures;
}

std::time_t CMavikStatusSource::Now() {
    return std::time(nullptr);
}

} // namespace ostra
