/*
 * Keeps the timing and the place of a test measurement in step with the data server. The timing is
 * loaded as texts by LoadMeasureValues and comes back through Apply, which makes its checks before
 * it writes the first parameter. Refresh settles which of two ways of choosing a place is in
 * force, a chamber on the carrier's map or a row of the position table, and the mouse handlers,
 * IsShown and GetMeasurePosition go by the resulting m_carrierLoaded and m_kyrPositions. Init has
 * to run first, since Apply does nothing until it has finished.
 */
#include <correlation-module/develop_meas.h>

#include <correlation-module/dialog_input.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_hardware_call.h>
#include <correlation-module/fcs_strings.h>

#include <cmath>
#include <initializer_list>
#include <optional>

namespace fluctor {

namespace {

using Ostra = ostra::IOstra;
using Parameters = ostra::IOleFcsMeasureParameters;
using Carrier = ostra::IOleFcsSampleCarrier;
using Database = ostra::IOleFcsMethodDatabase;

// Shown with a loaded carrier, while the next list is shown in Kyr positions mode. Refresh never
// leaves both conditions true, so the two groups do not appear together.
constexpr std::initializer_list<int> kMapControls = {kMeasMapRect, kMeasChamberText, 1184,
                                                     kMeasMouseChamberText};
constexpr std::initializer_list<int> kPositionControls = {1096,
                                                          kMeasPositionTable,
                                                          kMeasPickButton,
                                                          kMeasAddPosition,
                                                          kMeasDeleteList,
                                                          kMeasDeletePosition,
                                                          kMeasMarkPositions};

bool DevelopMeasOneOf(int id, std::initializer_list<int> ids) {
    for (int each : ids)
        if (each == id)
            return true;
    return false;
}

// The fraction is cut off, not rounded: 12.7 gives "12". The magnitude is tested before the cast,
// because casting a double outside the integer's range is undefined; NaN, infinities and anything
// beyond 2e9 become "0".
std::string Integer(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 2e9)
        return "0";
    return std::to_string(static_cast<std::int64_t>(value));
}

} // namespace

CDevelopMeas::CDevelopMeas(CFcsDataServer& server, IDevelopHost& host)
    : CDevelopPage(kAnalysisPage, server, host) {}

// The position table gets its server before TakeKyrPositionsFromCarrier, whose Refresh may already
// read positions into it. The initialised flag comes last, so an Apply triggered while the values
// are loading returns without writing half-loaded ones.
void CDevelopMeas::Init() {
    m_kyrAvailable = HardwareSays([&] { return m_server.Ostra().Call<Ostra::IsFcsKyr>(); });
    m_carrierLoaded = false;
    m_positions.Setup(&m_server);
    LoadMeasureValues();
    TakeKyrPositionsFromCarrier();
    m_initialised = true;
}

void CDevelopMeas::TakeKyrPositionsFromCarrier() {
    m_kyrPositions =
        m_server.MeasureParameters().SampleCarrier().Driver().Call<Carrier::KyrPositions>() != 0;
    Refresh();
}

void CDevelopMeas::LoadMeasureValues() {
    const auto parameters = m_server.MeasureParameters().Driver();
    values.bleachTime = Integer(parameters.Call<Parameters::BleachTime>());
    values.measureTime = Integer(parameters.Call<Parameters::MeasureTime>());
    values.repeatCount = std::to_string(parameters.Call<Parameters::MeasureRepeatCount>());
    values.kinetics = parameters.Call<Parameters::Kinetics>();
    if (values.kinetics) {
        // Seconds to whole minutes. The added half second keeps a value a hair below a full minute
        // from losing one when Integer cuts the fraction: 599.9999 gives 600.4999 / 60 = 10.008,
        // hence "10".
        values.duration =
            Integer((parameters.Call<Parameters::KineticsMeasureDuration>() + 0.5) / 60);
        values.number = std::to_string(parameters.Call<Parameters::KineticsCount>());
        values.shape = parameters.Call<Parameters::KineticsType>();
    } else {
        // Without kinetics Apply stores a count of 1, which is below the 2 that kinetics needs, so
        // the edits get usable defaults instead of the stored values.
        values.duration = "10";
        values.number = "10";
        values.shape = 0;
    }
    Changed();
}

void CDevelopMeas::Refresh() {
    auto& carrier = m_server.MeasureParameters().SampleCarrier();
    m_carrierName = carrier.Driver().Call<Carrier::Name>();
    // In Kyr positions mode the text shown is a fixed string, so the carrier's real name stays
    // apart in m_carrierName, which events 503 and 504 are compared with.
    m_carrierText =
        m_kyrPositions ? std::string(FcsString(IDS_DEFINE_KYR_POSITIONS)) : m_carrierName;
    // The mode is tested first, so the database is not moved to a carrier while Kyr positions are
    // in use.
    m_carrierLoaded =
        !m_kyrPositions &&
        m_server.MethodDatabase().Driver().Call<Database::SampleCarrierMoveSilent>(m_carrierText);
    if (m_carrierLoaded) {
        m_map.Load(m_server);
        m_mouseChamber.clear();
        m_chamberText.clear();
        m_stageInitialised = HardwareSays(
            [&] { return m_server.Ostra().Call<Ostra::FcsCheckStageInitialization>(); });
        double x = 0, y = 0;
        if (m_stageInitialised && m_map.IsOrientated()) {
            if (ReadStagePosition(m_server.Ostra(), x, y)) {
                m_stageX = x * 1000;
                m_stageY = y * 1000;
                // This is more than a display update: SelectChamber moves the stage to the centre
                // of the nearest chamber, so refreshing with an orientated carrier can cause a
                // movement.
                SelectChamber(m_map.NearestChamber(m_stageX, m_stageY));
            } else {
                m_stageInitialised = false;
            }
        }
    } else {
        m_map.Reset();
    }
    if (m_kyrPositions) {
        m_positions.ReadFromCarrier();
        RefreshPicking();
    }
    Changed();
}

void CDevelopMeas::SelectChamber(int index) {
    if (index < 0)
        return;
    // The stage moves before anything is recorded. If the move fails, the current chamber, its
    // name and the stored stage position keep their former values.
    if (!HardwareSays(
            [&] { return m_server.Ostra().Call<Ostra::FcsMoveToMeasurePosition>(index); })) {
        Message(FcsString(IDS_STAGE_MOVE_FAILED));
        return;
    }
    m_map.ChamberCentre(index, m_stageX, m_stageY);
    m_map.SetCurrent(index);
    m_chamberText = m_map.ChamberName(index);
    Changed();
}

std::int32_t CDevelopMeas::GetMeasurePosition() const {
    if (m_carrierLoaded)
        return m_map.Current();
    if (m_kyrPositions)
        return m_positions.GetSelected();
    return -1;
}

// ---- the map ------------------------------------------------------------------------------------

void CDevelopMeas::MouseMove(int x, int y) {
    if (m_carrierLoaded)
        m_mouseChamber = m_map.NameAt(x, y);
}

void CDevelopMeas::MouseDown(int button, int x, int y) {
    if (button != 1 || !m_carrierLoaded)
        return;
    // A click beside the chambers is ignored. On a carrier without orientation a hit cannot be
    // turned into a stage position, so the adjustment dialog is offered instead of a move.
    const int chamber = m_map.HitTest(x, y);
    if (chamber == -1)
        return;
    if (m_map.IsOrientated())
        SelectChamber(chamber);
    else if (Ask(FcsString(IDS_ORIENTATE_CARRIER)))
        m_host.OpenAdjust();
}

// ---- Kyr positions ------------------------------------------------------------------------------

void CDevelopMeas::ToggleKyrPositions() {
    m_kyrPositions = !m_kyrPositions;
    // Stored before Refresh, which in Kyr positions mode reads the positions back from the
    // carrier.
    m_server.MeasureParameters().SampleCarrier().Driver().Put<Carrier::KyrPositions>(
        m_kyrPositions);
    // Picking makes sense only in this mode, so leaving it also switches picking off in the
    // server.
    if (!m_kyrPositions)
        SetSelectImagePositions(false);
    Refresh();
}

void CDevelopMeas::RefreshPicking() {
    m_picking = m_server.Ostra().Call<Ostra::FcsSelectKyrImagePositions>() != 0;
    Changed();
}

// The property takes an automation boolean, where true is -1. RefreshPicking then reads it back,
// so m_picking holds what the server reports and not what was asked for.
void CDevelopMeas::SetSelectImagePositions(bool on) {
    m_server.Ostra().Put<Ostra::FcsSelectKyrImagePositions>(std::int16_t(on ? -1 : 0));
    RefreshPicking();
}

void CDevelopMeas::TogglePicking() {
    SetSelectImagePositions(!m_picking);
}

// Without picking, or when the coordinates cannot be fetched, no row is added, but the table is
// still written and the overlay updated. The write comes first, so the carrier already holds the
// new list when the overlay is updated.
void CDevelopMeas::AddPosition() {
    if (m_picking) {
        platform::Variant x(0.0), y(0.0), z(0.0);
        const bool picked = HardwareSays([&] {
            return m_server.Ostra().Call<Ostra::FcsGetKyrCoordinates>(platform::Variant::byRef(x),
                                                                      platform::Variant::byRef(y),
                                                                      platform::Variant::byRef(z));
        });
        // The coordinates are scaled by a million for the table, so 0.000012 becomes 12. One that
        // does not convert to a number counts as 0.
        if (picked)
            m_positions.AppendPosition(x.toR8().valueOr(0.0) * 1e6, y.toR8().valueOr(0.0) * 1e6,
                                       z.toR8().valueOr(0.0) * 1e6);
    }
    m_positions.WriteToCarrier();
    Changed();
    m_server.Ostra().Call<Ostra::FcsUpdateKyrCoordinatesToOverlay>();
}

void CDevelopMeas::DeletePositions(bool all) {
    if (all ? m_positions.DeleteAll() : m_positions.DeleteSelected())
        m_positions.WriteToCarrier();
    Changed();
    m_server.Ostra().Call<Ostra::FcsUpdateKyrCoordinatesToOverlay>();
}

void CDevelopMeas::MarkPositions() {
    m_server.Ostra().Call<Ostra::FcsBurnKyrCoordinatesToOverlay>();
}

bool CDevelopMeas::IsShown(int controlId) const {
    if (controlId == kMeasKyrBox)
        return m_kyrAvailable;
    if (DevelopMeasOneOf(controlId, kMapControls))
        return m_carrierLoaded;
    if (DevelopMeasOneOf(controlId, kPositionControls))
        return m_kyrPositions;
    return true;
}

bool CDevelopMeas::IsEnabled(int controlId) const {
    const bool rows = m_positions.GetUsedCount() > 0;
    switch (controlId) {
    case kMeasDurationEdit:
    case kMeasNumberEdit:
    case kMeasShapeCombo:
        return values.kinetics;
    // The hardware is asked only while picking is on; otherwise the answer is no without a call.
    case kMeasAddPosition:
        return m_picking &&
               HardwareSays([&] { return m_server.Ostra().Call<Ostra::FcsCanAddKyrPositions>(); });
    case kMeasMarkPositions:
        return rows && m_picking;
    case kMeasDeletePosition:
    case kMeasDeleteList:
        return rows;
    default:
        return true;
    }
}

// ---- Apply --------------------------------------------------------------------------------------

bool CDevelopMeas::Apply(int mode) {
    if (!m_initialised)
        return true;
    // The numbers are collected in locals and written after the last check, so a refused input
    // leaves the measurement parameters as they were.
    std::int32_t bleach = 0, measure = 0, repeats = 0, duration = 0, number = 0;
    struct Field {
        const std::string& text;
        int control;
        std::int32_t min, max;
        std::int32_t& value;
    };
    const Field fields[] = {
        {values.bleachTime, kMeasBleachEdit, 0, 32000, bleach},
        {values.measureTime, kMeasTimeEdit, 1, 32000, measure},
        {values.repeatCount, kMeasRepeatEdit, 1, 1000, repeats},
        {values.duration, kMeasDurationEdit, 0, 999999, duration},
        {values.number, kMeasNumberEdit, 0, 999999, number},
    };
    for (const Field& field : fields) {
        // Without kinetics its edits are disabled and not exchanged.
        if (!values.kinetics &&
            (field.control == kMeasDurationEdit || field.control == kMeasNumberEdit))
            continue;
        if (const auto error =
                ReadIntegerField(field.text, field.control, field.min, field.max, field.value)) {
            InputError(error->controlId, error->message);
            return false;
        }
    }
    // The wide limits in the table above only catch unusable input; these narrower ones carry
    // their own messages. A duration of 0 passes there and is refused here.
    if (values.kinetics) {
        if (duration < 1 || duration > 10000) {
            InputError(kMeasDurationEdit, FcsString(IDS_KINETICS_DURATION_RANGE));
            return false;
        }
        if (number < 2 || number > 1000) {
            InputError(kMeasNumberEdit, FcsString(IDS_KINETICS_NUMBER_RANGE));
            return false;
        }
        // Whole minutes against the seconds all repeats of all steps take.
        if (static_cast<double>(duration) <
            static_cast<double>(repeats) * measure * number / 60.0) {
            InputError(kMeasDurationEdit, FcsString(IDS_KINETICS_TOO_SHORT));
            return false;
        }
    }
    // Only a measurement needs a place to run; changes in the page and saving a method go through
    // without one. Accepting an offered dialog still ends in false, so the measurement has to be
    // started again.
    if (mode == kApplyBeforeMeasure) {
        if (m_carrierText.empty()) {
            if (Ask(FcsString(IDS_SELECT_CARRIER)))
                m_host.OpenAdjust();
            return false;
        }
        if (m_carrierLoaded) {
            // m_carrierLoaded tells only what the last Refresh found, so the carrier is looked up
            // again in case it is no longer in the database.
            if (!m_server.MethodDatabase().Driver().Call<Database::SampleCarrierMoveSilent>(
                    m_carrierText)) {
                Message(FcsString(IDS_CARRIER_NOT_FOUND));
                return false;
            }
            if (!m_map.IsOrientated()) {
                if (Ask(FcsString(IDS_ORIENTATE_CARRIER)))
                    m_host.OpenAdjust();
                return false;
            }
        }
        if (GetMeasurePosition() == -1) {
            Message(FcsString(IDS_SELECT_MEASURE_POSITION));
            return false;
        }
    }
    const auto parameters = m_server.MeasureParameters().Driver();
    parameters.Put<Parameters::BleachTime>(static_cast<double>(bleach));
    parameters.Put<Parameters::MeasureTime>(static_cast<double>(measure));
    parameters.Put<Parameters::MeasureRepeatCount>(repeats);
    parameters.Put<Parameters::Kinetics>(values.kinetics);
    if (values.kinetics) {
        parameters.Put<Parameters::KineticsMeasureDuration>(duration * 60.0);
        parameters.Put<Parameters::KineticsCount>(number);
        parameters.Put<Parameters::KineticsType>(values.shape);
    } else {
        // The stored duration and shape stay untouched, and LoadMeasureValues does not read them
        // while kinetics is off.
        parameters.Put<Parameters::KineticsCount>(std::int32_t{1});
    }
    if (mode == kApplyBeforeMeasure) {
        m_server.MeasureParameters().SampleCarrier().Driver().Put<Carrier::KyrPositions>(
            m_kyrPositions);
        if (m_kyrPositions)
            m_positions.WriteToCarrier();
    }
    return true;
}

// ---- events -------------------------------------------------------------------------------------

void CDevelopMeas::OnPageEvent(std::int32_t code, const platform::Variant* value) {
    switch (code) {
    case 205:
    case 206:
        if (m_kyrPositions)
            RefreshPicking();
        break;
    case 401:
        if (m_kyrPositions && m_picking)
            RefreshPicking();
        break;
    case 503:
    case 504:
        // Only the carrier on display matters; events naming another one are ignored.
        if (m_carrierLoaded && EventText(value) == m_carrierName)
            Refresh();
        break;
    // The current chamber is dropped, so a stage position that no longer holds is not shown as
    // selected.
    case 506:
        m_map.SetCurrent(-1);
        m_chamberText.clear();
        Changed();
        break;
    case 507:
        if (!m_kyrPositions)
            Refresh();
        break;
    case 511:
        // Loading calls Changed, which fills the controls. With the flag cleared, an Apply set off
        // by that cannot write the values back in the middle of the transfer.
        m_initialised = false;
        LoadMeasureValues();
        m_initialised = true;
        break;
    default:
        break;
    }
}

} // namespace fluctor
