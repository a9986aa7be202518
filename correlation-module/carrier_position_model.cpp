/*
 * Reads and moves the stage and focus through the server and converts between its metres and the
 * model's millimetres at the call. Open finds out which axes answer, and the later moves check
 * those flags first. A chamber click runs from MouseDown through SelectChamber to MoveStage, and
 * the new position is recorded only once the move call has succeeded. Orientation mode frees the
 * drives, follows the stage through OnPropertyEvent and, when toggled off, stores the position
 * reached as the carrier's reference. View copies the resulting state out for display.
 */
#include <correlation-module/carrier_position_model.h>

#include <correlation-module/dialog_input.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_hardware_call.h>
#include <correlation-module/fcs_strings.h>

#include <cmath>
#include <cstdio>

namespace fluctor {
namespace {

using Ostra = ostra::IOstra;
using Carrier = ostra::IOleFcsSampleCarrier;
using Database = ostra::IOleFcsMethodDatabase;
using platform::Variant;

constexpr std::int16_t kCarrierPositionModelTrue = 1;
constexpr std::int16_t kCarrierPositionModelFalse = 0;
constexpr double kMetresPerMm = 0.001;

// The format must take exactly one double, since the value is handed straight to snprintf. Text
// beyond 63 characters is cut.
std::string CarrierPositionModelPrintf(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// Cutting after the first blank drops a height already in the label, so the new one replaces it:
// "Reuse 20.0" with 0.15 mm becomes "Reuse 150.0". A label without a blank is kept whole, and a
// stored height of 0 counts as a height.
std::string ReuseLabel(std::string_view label, double storedZ) {
    const std::size_t blank = label.find(' ');
    std::string text(blank == std::string_view::npos ? label : label.substr(0, blank + 1));
    if (storedZ >= 0)
        text += CarrierPositionModelPrintf("%.1f", storedZ * 1000);
    return text;
}

CCarrierPositionModel::CCarrierPositionModel(CFcsDataServer& server, ShowMessage showMessage)
    : m_server(server), m_showMessage(std::move(showMessage)) {}

// Writes x and y only after both have passed, so a caller can pass the current position itself and
// keep it when the read fails.
bool CCarrierPositionModel::ReadStage(double& x, double& y) const {
    double mx = 0, my = 0;
    if (!ReadStagePosition(m_server.Ostra(), mx, my))
        return false;
    // A position so far out that it has no size in millimetres is no position.
    if (!std::isfinite(mx / kMetresPerMm) || !std::isfinite(my / kMetresPerMm))
        return false;
    x = mx / kMetresPerMm;
    y = my / kMetresPerMm;
    return true;
}

bool CCarrierPositionModel::ReadFocus(double& z) const {
    Variant vz(0.0);
    if (!HardwareSays([&] {
            return m_server.Ostra().Call<Ostra::FcsGetCurrentFocusPosition>(Variant::byRef(vz));
        }))
        return false;
    // The focus is shown in micrometres: a height with no size there is no height.
    const double mz = vz.toR8().valueOr(NAN);
    // A value that could not be converted arrives as NaN and is refused here as well, so z keeps
    // its old value.
    if (!std::isfinite(mz / kMetresPerMm * 1000))
        return false;
    z = mz / kMetresPerMm;
    return true;
}

// Reports only whether the call succeeded. The callers update m_stageLocked themselves, mostly
// after a success, so that the flag keeps its value when the hardware refuses.
bool CCarrierPositionModel::Unlock(bool unlock) {
    return HardwareSays([&] {
        return m_server.Ostra().Call<Ostra::FcsUnlockStageDrives>(
            unlock ? kCarrierPositionModelTrue : kCarrierPositionModelFalse);
    });
}

void CCarrierPositionModel::Open(double storedZ) {
    m_storedZ = storedZ;
    m_stageAvailable =
        HardwareSays([&] { return m_server.Ostra().Call<Ostra::FcsCheckStageInitialization>(); });
    // The focus is tried only on an initialised stage, but a stage position that cannot be read
    // afterwards does not take the focus away.
    m_focusAvailable = m_stageAvailable;
    if (m_stageAvailable) {
        m_stageAvailable = ReadStage(m_x, m_y);
        m_sliderX = m_x;
        m_sliderY = m_y;
    }
    if (m_focusAvailable)
        m_focusAvailable = ReadFocus(m_z);
}

void CCarrierPositionModel::HoldStageAndMirror() {
    (void)Unlock(false);
    m_stageLocked = true;
    (void)HardwareSays(
        [&] { return m_server.Ostra().Call<Ostra::FcsSwitchCameraMirror>(std::int16_t{1}); });
}

void CCarrierPositionModel::LoadCarrier(const std::string& name) {
    m_carrierName = name;
    m_carrierLoaded =
        m_server.MethodDatabase().Driver().Call<Database::SampleCarrierMoveSilent>(name) != 0;
    // Both texts name chambers of the previous carrier, so they go even when the new one is not
    // found.
    m_currentChamber.clear();
    m_chamberUnderMouse.clear();
    if (!m_carrierLoaded) {
        m_map.Reset();
        return;
    }
    // Reads the database's current carrier, which the move by name above has just set, so the two
    // must stay in this order.
    m_map.Load(m_server);
    if (m_stageAvailable)
        (void)SelectChamber(m_map.NearestChamber(m_x, m_y));
}

void CCarrierPositionModel::MouseMove(int x, int y) {
    if (m_carrierLoaded && !m_orientation)
        m_chamberUnderMouse = m_map.NameAt(x, y);
}

void CCarrierPositionModel::MouseDown(int button, int x, int y) {
    if (button != 1 || !m_carrierLoaded || m_orientation || !m_stageAvailable)
        return;
    if (const int chamber = m_map.HitTest(x, y); chamber != -1)
        (void)SelectChamber(chamber);
}

// Returns false without a message when there is no stage or the target is not finite; the message
// is for a move the hardware refused. The caller records the new position.
bool CCarrierPositionModel::MoveStage(double x, double y) {
    // A chamber of a carrier with distances beyond any stage has no place to go to.
    if (!m_stageAvailable || !std::isfinite(x) || !std::isfinite(y))
        return false;
    // The drives are taken back before a move, but a failed attempt does not stop the move from
    // being tried.
    if (!m_stageLocked && Unlock(false))
        m_stageLocked = true;
    if (HardwareSays([&] {
            return m_server.Ostra().Call<Ostra::FcsMoveStageToPosition>(x * kMetresPerMm,
                                                                        y * kMetresPerMm);
        }))
        return true;
    m_showMessage(FcsString(IDS_STAGE_MOVE_FAILED));
    // In orientation mode the drives are meant to be free, so a refused move releases them again.
    // After a successful move OnPropertyEvent does this once the stage has stopped.
    if (m_orientation && Unlock(true))
        m_stageLocked = false;
    return false;
}

bool CCarrierPositionModel::SelectChamber(int index) {
    if (index < 0 || index >= m_map.ChamberCount())
        return false;
    double x = 0, y = 0;
    m_map.ChamberCentre(index, x, y);
    if (!MoveStage(x, y))
        return false;
    // Position, sliders and current chamber change together and only after the move was accepted,
    // so a refused move leaves the old chamber selected.
    m_x = m_sliderX = x;
    m_y = m_sliderY = y;
    m_map.SetCurrent(index);
    m_currentChamber = m_map.ChamberName(index);
    return true;
}

void CCarrierPositionModel::ToggleOrientation() {
    if (!m_carrierLoaded || !m_stageAvailable)
        return; // the button is hidden
    m_orientation = !m_orientation;
    if (m_orientation) {
        (void)SelectChamber(0);
        // If the drives cannot be released here, m_stageLocked stays true and the next stage event
        // tries again.
        if (Unlock(true))
            m_stageLocked = false;
        return;
    }
    double x = 0, y = 0;
    if (ReadStage(x, y)) {
        // The reference goes to the database's carrier and to the map, both in metres, so that the
        // chamber positions shift without loading the carrier again. When the read fails the old
        // reference stays, yet the mode still ends.
        const auto carrier = m_server.MethodDatabase().SampleCarrier().Driver();
        carrier.Put<Carrier::ReferencePositionX>(x * kMetresPerMm);
        carrier.Put<Carrier::ReferencePositionY>(y * kMetresPerMm);
        m_map.SetReference(x * kMetresPerMm, y * kMetresPerMm);
    }
    if (Unlock(false))
        m_stageLocked = true;
}

void CCarrierPositionModel::SliderSet(StageAxis axis, double value) {
    if (m_updating || !std::isfinite(value))
        return;
    const double x = axis == StageAxis::X ? value : m_x;
    const double y = axis == StageAxis::Y ? value : m_y;
    // A slider reporting the position already held causes no move.
    if (x == m_x && y == m_y)
        return;
    if (MoveStage(x, y)) {
        m_x = m_sliderX = x;
        m_y = m_sliderY = y;
    } else {
        // The slider goes back to the position still held.
        m_sliderX = m_x;
        m_sliderY = m_y;
    }
}

void CCarrierPositionModel::OnPropertyEvent(std::string_view objectName, std::int32_t property) {
    if (EqualsIgnoringCase(objectName, "Focus") && property == 1) {
        if (!m_focusAvailable ||
            HardwareSays([&] { return m_server.Ostra().Call<Ostra::FcsIsFocusBusy>(); }))
            return;
        (void)ReadFocus(m_z);
        return;
    }
    if (!EqualsIgnoringCase(objectName, "Stage") || (property != 1 && property != 2))
        return;
    if (!m_stageAvailable || !m_orientation)
        return;
    // Asked twice below, because releasing the drives lies between the two questions and a
    // position is taken only from a stage at rest.
    const auto stageBusy = [this] {
        return HardwareSays([&] { return m_server.Ostra().Call<Ostra::FcsIsStageBusy>(); });
    };
    if (m_stageLocked && !stageBusy() && Unlock(true))
        m_stageLocked = false;
    double x = 0, y = 0;
    if (stageBusy() || !ReadStage(x, y))
        return;
    // SliderSet ignores calls while this flag is set, so copying the stage's position to the
    // sliders cannot send the stage off again.
    m_updating = true;
    m_x = m_sliderX = x;
    m_y = m_sliderY = y;
    m_updating = false;
}

bool CCarrierPositionModel::MoveFocus(double z) {
    if (!m_focusAvailable || !std::isfinite(z))
        return false;
    // Already there counts as success, without a call to the hardware.
    if (z == m_z)
        return true;
    if (HardwareSays([&] {
            return m_server.Ostra().Call<Ostra::FcsMoveFocusToPosition>(z * kMetresPerMm);
        })) {
        m_z = z;
        return true;
    }
    m_showMessage(FcsString(IDS_FOCUS_MOVE_FAILED));
    return false;
}

void CCarrierPositionModel::ReuseStoredZ() {
    if (m_storedZ >= 0)
        (void)MoveFocus(m_storedZ);
}

// m_z is not touched here; the height reached comes in through the "Focus" property event.
void CCarrierPositionModel::FocusToWork() {
    (void)HardwareSays([&] { return m_server.Ostra().Call<Ostra::FcsFocusToWorkPosition>(); });
}

void CCarrierPositionModel::FocusToLoad() {
    (void)HardwareSays([&] { return m_server.Ostra().Call<Ostra::FcsFocusToLoadPosition>(); });
}

void CCarrierPositionModel::Ok() {
    if (m_carrierLoaded)
        (void)m_server.SelectSampleCarrier(m_carrierName);
}

// Unlike switching the mode off with ToggleOrientation, this stores no reference point. The mode
// ends even when the drives cannot be held.
void CCarrierPositionModel::EndOrientation() {
    if (!m_orientation)
        return;
    if (Unlock(false))
        m_stageLocked = true;
    m_orientation = false;
}

void CCarrierPositionModel::Close() {
    EndOrientation();
    (void)HardwareSays(
        [&] { return m_server.Ostra().Call<Ostra::FcsSwitchCameraMirror>(std::int16_t{0}); });
}

CarrierPositionView CCarrierPositionModel::View() const {
    CarrierPositionView view;
    view.mapShown = m_carrierLoaded;
    view.orientationShown = m_carrierLoaded && m_stageAvailable;
    view.chamberTextsShown = m_carrierLoaded && !m_orientation;
    view.orientationControls = m_orientation;
    view.carrierComboEnabled = !m_orientation;
    view.focusStepsEnabled = m_focusAvailable;
    view.reuseEnabled = m_focusAvailable && m_storedZ >= 0;
    view.orientation = m_orientation;
    view.currentChamber = m_currentChamber;
    view.chamberUnderMouse = m_chamberUnderMouse;
    // Millimetres to micrometres: 1.25 becomes "1250.0".
    view.focusText = CarrierPositionModelPrintf("%.1f", m_z * 1000);
    // The two escaped bytes are the micro sign in UTF-8; a step of 0.2 mm gives "+ 200 µm".
    view.plusLabel = CarrierPositionModelPrintf("+ %3.0f \xC2\xB5m", kFocusStepMm * 1000);
    view.minusLabel = CarrierPositionModelPrintf("- %3.0f \xC2\xB5m", kFocusStepMm * 1000);
    view.reuseLabel = ReuseLabel("Reuse ", m_storedZ);
    view.sliderX = m_sliderX;
    view.sliderY = m_sliderY;
    return view;
}

} // namespace fluctor
