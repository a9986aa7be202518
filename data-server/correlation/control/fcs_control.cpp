// The correlation control of a session root.
#include <data-server/correlation/control/fcs_control.h>

#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ostra {

namespace {

using FcsControlC = IFcsController;
using platform::Variant;

constexpr std::int32_t kPinholeWaitMs = 5000;
// The emission filter sets of the channels, in channel order.
constexpr const char* kChannelFilterSets[] = {"FCS_EF1", "FCS_EF2"};
constexpr std::int32_t kDifferencePrecision = 7;
// The detector fields DetectorPinholePositionX, Y and Z.
constexpr std::size_t kPinholePositionFields[] = {3, 4, 5};

template <class T>
platform::ComPtr<platform::IDispatch> Dispatch(const platform::ComPtr<T>& object) {
    return object ? platform::ComPtr<platform::IDispatch>(object) : nullptr;
}

// The channels that the correlations of `parameters` use: bit 0 channel 1, bit 1 channel 2.
unsigned UsedChannels(CFcsMeasureParameters& parameters) {
    unsigned used = 0;
    const auto& correlations = parameters.Correlations();
    for (std::int32_t i = 0; i < correlations.GetCount(); ++i) {
        const CFcsCorrelationEntry& entry = *correlations.GetAt(i);
        // Entries number channels from 1, and other numbers set no bit. An entry with channels 1
        // and 2 gives 3; one with channel 2 on both sides gives 2.
        for (const std::int32_t channel : {entry.channelA, entry.channelB}) {
            if (channel == 1)
                used |= 1U;
            else if (channel == 2)
                used |= 2U;
        }
    }
    return used;
}

} // namespace

CFcsControl::CFcsControl(std::unique_ptr<IFcsControlDialogs> dialogs,
                         MavikDocumentFactory createDocument)
    : m_dialogs(std::move(dialogs)), m_createDocument(std::move(createDocument)),
      m_kyrPositions(CFcsKyrPositions::Context{
          [this]() -> CFcsSampleCarrier* {
              // Looked up at each call, so the position list sees parameters that are made after
              // this constructor; until then it gets null.
              return m_parameters ? m_parameters->HeldSampleCarrier() : nullptr;
          },
          [this] { return ReadMarkerOptions(); }, [this] { return m_exchangeXY; }}) {}

void CFcsControl::LinkRootPipes(CFcsPositionPipe* positions, COptionsPipe* options) {
    m_kyrPositions.SetSecond(positions);
    m_options = options;
}

// Asks the options pipe anew at each call, so a changed setting shows at the next read. Without a
// linked pipe the defaults of KyrMarkerOptions are returned.
KyrMarkerOptions CFcsControl::ReadMarkerOptions() const {
    KyrMarkerOptions options;
    if (!m_options)
        return options;
    if (m_options->IsMarkerShapeCircle())
        options.shape = KyrMarkerOptions::kCircle;
    else if (m_options->IsMarkerShapeCircleAndCross())
        options.shape = KyrMarkerOptions::kCircleAndCross;
    else
        options.shape = KyrMarkerOptions::kCross;
    options.size = m_options->GetMarkerSize();
    return options;
}

CFcsControl::~CFcsControl() {
    // Comes first because it closes the count-rate display through m_dialogs, which is reset at
    // the end. The database and the parameters are reference counted and were handed out to
    // callers, so they may outlive this object; their pointers back to it are cleared before it
    // goes.
    DisconnectHardware();
    if (m_methodDatabase)
        m_methodDatabase->SetOwner(nullptr);
    if (m_parameters)
        (void)m_parameters->AttachController(nullptr);
    // The windows go before the objects they may show.
    m_dialogs.reset();
}

// ---- made on first use ---------------------------------------------------------------------

bool CFcsControl::EnsureDevice() {
    if (!m_device)
        m_device = platform::makeCom<CFcsDevice>(m_createDocument);
    return m_device || ReportLowMemory();
}

// Makes the parameters on first use. Most of the calls below go through here, so even a mere query
// such as IsMeasureRunning may create the device and the parameters. False means they could not be
// made, and a later call tries again.
bool CFcsControl::GetMeasureParameters() {
    if (m_parameters)
        return true;
    if (!EnsureDevice())
        return false;
    if (Controller())
        SendChannelFilterSets();
    auto parameters = platform::makeCom<CFcsMeasureParameters>();
    if (!parameters)
        return ReportLowMemory();
    if (!parameters->AttachController(this))
        return false;
    // Stored only after AttachController has succeeded, so a non-null m_parameters has been
    // attached to this control at least once.
    m_parameters = std::move(parameters);
    return true;
}

bool CFcsControl::EnsureMethodDatabase() {
    if (!m_methodDatabase) {
        m_methodDatabase = platform::makeCom<CFcsMethodDatabase>();
        if (!m_methodDatabase)
            return ReportLowMemory();
        // The database points back to this control; the destructor clears that pointer.
        m_methodDatabase->SetOwner(this);
    }
    return true;
}

// Needs m_device and a connected controller; GetMeasureParameters checks both before it calls
// this.
void CFcsControl::SendChannelFilterSets() {
    const CMavikFcsControllerDriver& controller = Controller();
    const std::int32_t channels = m_device->GetNumberChannels();
    (void)controller.Put<FcsControlC::ChannelFilterSetCount>(channels);
    // The count sent above is the device's own, but names exist for two channels only. With three
    // channels the controller is told 3 and gets names for indexes 0 and 1; with one channel it
    // gets just the first.
    const std::int32_t named = std::min<std::int32_t>(channels, std::size(kChannelFilterSets));
    for (std::int32_t i = 0; i < named; ++i) {
        CSafeString name;
        if (m_device->GetEmissionFiltersetName(i, name) && !name.IsEmpty())
            (void)controller.Put<FcsControlC::ChannelFilterSet>(i, std::string(name.View()));
    }
}

platform::ComPtr<platform::IDispatch> CFcsControl::GetMeasureParametersDispatch() {
    return GetMeasureParameters() ? Dispatch(m_parameters) : nullptr;
}

platform::ComPtr<platform::IDispatch> CFcsControl::GetMethodDatabase() {
    return EnsureMethodDatabase() ? Dispatch(m_methodDatabase) : nullptr;
}

platform::ComPtr<platform::IDispatch> CFcsControl::GetDevice() {
    return EnsureDevice() ? Dispatch(m_device) : nullptr;
}

CFcsSampleCarrier* CFcsControl::GetCurrentSampleCarrier() {
    // Does not make the parameters, unlike the dispatch getters above: before their first use
    // there is no current carrier and the result is null.
    return m_parameters ? m_parameters->GetSampleCarrierObject() : nullptr;
}

IFcsHardwareUi* CFcsControl::GetHardwareUi() {
    return m_dialogs ? &m_dialogs->HardwareUi() : nullptr;
}

// ---- the connection ------------------------------------------------------------------------

bool CFcsControl::ConnectHardware(const CMavikDriver& mavik) {
    // The base class makes the connection, so it must run before the steps below, which use the
    // controller. Each later failure disconnects again, so false never leaves a half set-up
    // connection behind.
    if (!CFcsControlBinding::ConnectHardware(mavik)) {
        (void)ReportInternalError(ErrorCode::kBoxOk | StringId::kFcsControllerUnreachable);
        return false;
    }
    // The parameters made before use the new controller.
    if (m_parameters && !m_parameters->AttachController(this)) {
        DisconnectHardware();
        return false;
    }
    // Makes the parameters if there are none yet, then sends them.
    if (!SendMeasureParametersToHardware()) {
        DisconnectHardware();
        return false;
    }
    return true;
}

void CFcsControl::DisconnectHardware() {
    // The display is closed while the controller is still connected.
    CloseCountRateDisplay();
    CFcsControlBinding::DisconnectHardware();
}

bool CFcsControl::SendMeasureParametersToHardware() {
    // The controller is tested first, so no parameters are made when there is nothing to send them
    // to.
    if (!Controller() || !GetMeasureParameters())
        return false;
    return m_parameters->SendToController();
}

// ---- the tube slider -------------------------------------------------------------------------

bool CFcsControl::ConfirmTubeSlider() {
    if (!GetMeasureParameters())
        return false;
    // Fetched before the slider is looked at, so a missing text fails the call even when no prompt
    // would be needed.
    const char* text = FindResourceText(StringId::kFcsMoveTubeSlider);
    if (!text || !*text)
        return ReportLowMemory();
    // Without a controller the state cannot be read (reported) and counts as not in position.
    if (m_parameters->IsCorrelationSystemState() || !m_dialogs)
        return true;
    m_dialogs->PromptTubeSlider(*m_parameters, text);
    // On the offline instrument nobody is at the slider: the answer puts it where the prompt
    // asked, so that it stays there for the next start, as a slider moved by hand does.
    if (IsOfflineInstrument() && !m_parameters->IsCorrelationSystemState())
        (void)SelectCorrelationSystemState();
    // True says that the prompt was shown or was not needed, not that the slider is in place.
    // Callers that depend on the position must read the state themselves.
    return true;
}

// ---- the measurement -------------------------------------------------------------------------

bool CFcsControl::StopMeasureAndWait(std::int32_t milliseconds) {
    if (!GetMeasureParameters())
        return false;
    // Closed in every case, also when no controller is connected and nothing can be measuring.
    CloseCountRateDisplay();
    // Nothing can measure without a controller: a scan or bleach that asks may go on.
    if (!Controller())
        return true;
    return m_parameters->StopMeasureAndWait(milliseconds);
}

bool CFcsControl::IsMeasureRunning() {
    return GetMeasureParameters() && m_parameters->IsMeasureRunning() != 0;
}

void CFcsControl::StopMeasure() {
    if (GetMeasureParameters())
        (void)m_parameters->StopMeasure();
}

bool CFcsControl::SaveMeasureParamsToMethodDb() {
    // The database is made sure of before the dialog opens, so the user is not asked about a
    // method that has nowhere to go. A declined dialog saves nothing and gives false.
    if (!GetMeasureParameters() || !EnsureMethodDatabase() || !m_dialogs)
        return false;
    if (!m_dialogs->AskSaveMethod(*m_parameters))
        return false;
    return m_methodDatabase->SaveMeasureParameters(m_parameters.get());
}

bool CFcsControl::MoveToMeasurePosition(std::int32_t position) {
    return GetMeasureParameters() && m_parameters->MoveToMeasurePosition(position);
}

// ---- the count-rate display and the pinhole adjustment --------------------------------------

bool CFcsControl::CountRateDisplay(std::int32_t channel, bool show, bool activate) {
    return m_dialogs && m_dialogs->ShowCountRateChannel(channel, show, activate);
}

bool CFcsControl::IsCountRateDisplayChannel(std::int32_t channel) {
    return m_dialogs && m_dialogs->IsCountRateChannelShown(channel);
}

void CFcsControl::CloseCountRateDisplay() {
    if (m_dialogs)
        m_dialogs->CloseCountRateDisplay();
}

bool CFcsControl::StartAutomaticPinholeAdjust(std::int32_t index, const char* axes, bool coarse) {
    (void)ConfirmTubeSlider();
    // The slider prompt above does not decide anything here: the adjustment goes on whatever it
    // returned.
    if (!GetMeasureParameters() || !axes || !m_dialogs)
        return false;
    // An adjustment that is still under way gets up to 5000 ms to end; after that this one is not
    // started.
    if (!m_parameters->WaitForPinholeAdjustEnd(kPinholeWaitMs))
        return false;
    // Fetched before the dialog runs, so that an adjustment whose result could not be stored is
    // never begun.
    CFcsBeamPath* beamPath = m_parameters->GetBeamPathObject();
    if (!beamPath)
        return false;
    // Any axes string longer than one character counts as three axes, and coarse is then passed as
    // false. With "X" the caller's choice of coarse goes through.
    const bool threeAxes = std::strlen(axes) > 1;
    const auto positions =
        m_dialogs->AdjustPinhole(m_device.get(), index, axes, threeAxes ? false : coarse);
    // Without a result the beam path keeps its pinhole positions.
    if (!positions)
        return false;
    // Results are in axis order: element 0 goes to field 3, element 1 to field 4 and element 2 to
    // field 5 of the detector entry at index. The result must not hold more elements than the
    // field table.
    for (std::size_t axis = 0; axis < positions->size(); ++axis)
        beamPath->PutEntryReal<CFcsDetectorEntry>(index, kPinholePositionFields[axis],
                                                  (*positions)[axis]);
    return true;
}

// ---- the controller's calls ------------------------------------------------------------------

bool CFcsControl::GetCurrentStagePosition(double& x, double& y) {
    // Like the stage and focus calls that follow, this forwards to the parameters and turns their
    // integer result into a bool. False therefore covers both a refusal and parameters that could
    // not be made.
    return GetMeasureParameters() && m_parameters->GetCurrentStagePosition(x, y) != 0;
}

bool CFcsControl::MoveStageToPosition(double x, double y) {
    return GetMeasureParameters() && m_parameters->MoveStageToPosition(x, y) != 0;
}

bool CFcsControl::UnlockStageDrives(bool unlock) {
    return GetMeasureParameters() && m_parameters->UnlockStageDrives(unlock) != 0;
}

bool CFcsControl::IsStageBusy() {
    // False also when the parameters cannot be made, so it does not by itself prove that the stage
    // has stopped. IsFocusBusy behaves the same way.
    return GetMeasureParameters() && m_parameters->IsStageBusy() != 0;
}

bool CFcsControl::GetCurrentFocusPosition(double& z) {
    return GetMeasureParameters() && m_parameters->GetCurrentFocusPosition(z) != 0;
}

bool CFcsControl::MoveFocusToPosition(double z) {
    return GetMeasureParameters() && m_parameters->MoveFocusToPosition(z) != 0;
}

bool CFcsControl::IsFocusBusy() {
    return GetMeasureParameters() && m_parameters->IsFocusBusy() != 0;
}

bool CFcsControl::FocusToWorkPosition() {
    return GetMeasureParameters() && m_parameters->FocusToWorkPosition() != 0;
}

bool CFcsControl::FocusToLoadPosition() {
    return GetMeasureParameters() && m_parameters->FocusToLoadPosition() != 0;
}

bool CFcsControl::IsFocusInitialized() {
    return GetMeasureParameters() && m_parameters->IsFocusInitialized() != 0;
}

bool CFcsControl::SwitchCameraMirror(std::int16_t cameraPosition) {
    // Only a move to a position other than 0 asks about the tube slider first. The mirror is
    // switched whatever the answer.
    if (cameraPosition != 0)
        (void)ConfirmTubeSlider();
    return GetMeasureParameters() && m_parameters->SwitchCameraMirror(cameraPosition) != 0;
}

bool CFcsControl::CheckStageInitialization(bool stage, bool focus) {
    return GetMeasureParameters() && m_parameters->CheckStageInitialization(stage, focus);
}

bool CFcsControl::DisableLight(bool disable) {
    return GetMeasureParameters() && m_parameters->DisableLighting(disable) != 0;
}

double CFcsControl::GetStageSpeed(std::int32_t index) {
    // -1.0 stands for parameters that could not be made.
    return GetMeasureParameters() ? m_parameters->GetStageSpeed(index) : -1.0;
}

bool CFcsControl::GetCalibrationOffset(double& x, double& y, double& z) {
    // Talks to the controller directly, so the device and a connection are enough and no measure
    // parameters are made.
    if (!EnsureDevice() || !Controller())
        return false;
    // Passed by reference for the controller to fill. They start with the caller's values, so an
    // output that the call leaves alone comes back unchanged.
    Variant outX(x), outY(y), outZ(z);
    const bool done = Controller()
                          .Call<FcsControlC::GetCalibrationOffset>(
                              Variant::byRef(outX), Variant::byRef(outY), Variant::byRef(outZ))
                          .valueOr(0) != 0;
    // Copied back whatever the call returned. A value that does not convert to a real leaves the
    // caller's number as it was, so done has to be looked at to know whether the offsets were
    // read.
    x = outX.toR8().valueOr(x);
    y = outY.toR8().valueOr(y);
    z = outZ.toR8().valueOr(z);
    return done;
}

bool CFcsControl::SetCalibrationOffset(double x, double y, double z) {
    if (!EnsureDevice() || !Controller())
        return false;
    return Controller().Call<FcsControlC::SetCalibrationOffset>(x, y, z).valueOr(0) != 0;
}

// ---- the z-scan ------------------------------------------------------------------------------

bool CFcsControl::ZScanDialog() {
    if (!m_dialogs)
        return false;
    // The stored set-up, each value held to its range.
    ZScanRequest request;
    request.positions = GetProfileLong(kZScanSection, "NumberPositions", kZScanDefaultPositions, 1,
                                       kZScanMostPositions);
    // Only the width of the range is kept between runs, not its ends; they are rebuilt around the
    // focus position read below.
    const double difference = GetProfileDouble(kZScanSection, "Difference", kZScanDefaultDifference,
                                               0.0, kZScanLargestRange);
    // Channels count from 0 here but from 1 in the correlation entries, so entry channel 2 is
    // channel 1 in the request.
    request.channel = GetProfileLong(kZScanSection, "Channel", 0, 0, 1);
    // Only the focus drive is checked, since the scan leaves the stage where it is.
    if (!GetMeasureParameters() || !CheckStageInitialization(false, true))
        return false;
    double focus = 0.0;
    if (!GetCurrentFocusPosition(focus))
        return false;
    // A reading that is no number would pass every comparison of the collision check.
    if (!std::isfinite(focus))
        return ReportInternalError(ErrorCode::kBoxOk | StringId::kFcsFocusPositionInvalid);
    // Has to follow the finite check, because clamp would hand a NaN straight through.
    focus = std::clamp(focus, 0.0, kZScanLargestRange);
    request.focus = focus;
    request.maximum = kZScanLargestRange;
    // The range is centred on the focus: focus 100 with a difference of 40 gives 80 to 120.
    request.start = focus - difference * 0.5;
    request.end = request.start + difference;

    // With both channels in use the user may choose, starting from the stored channel. With one in
    // use, that one replaces the stored choice. With neither, the stored channel stands.
    switch (UsedChannels(*m_parameters)) {
    case 3U:
        request.channelSelectable = true;
        break;
    case 2U:
        request.channel = 1;
        break;
    case 1U:
        request.channel = 0;
        break;
    default:
        break;
    }
    // A range that starts below zero is moved up at its full width. Focus 10 with a difference of
    // 40 gives -10 to 30, which becomes 0 to 40. The end must be moved first, while start still
    // holds the overshoot.
    if (request.start < 0.0) {
        request.end -= request.start;
        request.start = 0.0;
    }
    (void)ConfirmTubeSlider();
    // A declined dialog leaves the profile untouched. An accepted one is stored before the
    // collision warning, so the set-up is remembered even when the user then refuses the scan. The
    // width is stored as an absolute value because start may lie above end.
    if (!m_dialogs->AskZScanRange(request))
        return false;
    (void)WriteProfileLong(kZScanSection, "NumberPositions", request.positions);
    (void)WriteProfileDouble(kZScanSection, "Difference", std::fabs(request.end - request.start),
                             kDifferencePrecision);
    (void)WriteProfileLong(kZScanSection, "Channel", request.channel);

    // A range that reaches more than 1 mm above the focus may drive the objective into the
    // carrier.
    if (std::max(request.start, request.end) - focus > kZScanWarningHeight &&
        !m_dialogs->ConfirmZScanWarning(request.start, request.end))
        return false;
    // The scan is given one position more than the number asked for and stored: 10 is passed on as
    // 11.
    if (!m_dialogs->RunZScan(*m_parameters, request.channel, request.positions + 1, request.start,
                             request.end))
        return ReportLowMemory();
    return true;
}

// ---- the collimator settings -------------------------------------------------------------------

bool CFcsControl::HardwareSettingDialog() {
    if (!EnsureDevice() || !Controller() || !m_dialogs)
        return false;
    CollimatorSettings settings;
    // Slot 0 is the Vis collimator and slot 1 the UV one, in names as in settings. A name is
    // filled in only when the device has a label for that collimator; an empty name makes both
    // loops below pass over the slot.
    std::array<std::string, 2> names;
    CSafeString label;
    if (m_device->GetCollimatorLabelVis(label) && !label.IsEmpty()) {
        settings.labels[0] = std::string(label.View());
        names[0] = m_device->GetCollimatorNameVis();
    }
    if (m_device->GetCollimatorLabelUv(label) && !label.IsEmpty()) {
        settings.labels[1] = std::string(label.View());
        names[1] = m_device->GetCollimatorNameUv();
    }
    // The controller is asked by collimator name. A failed read gives position 0.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty())
            settings.positions[i] =
                Controller().Call<FcsControlC::GetCollimatorDefaultPosition>(names[i]).valueOr(0);
    }
    // Filled for both slots, whether or not the collimator has a name.
    settings.minimum = {m_device->GetCollimatorMinimumPositionVis(),
                        m_device->GetCollimatorMinimumPositionUv()};
    settings.maximum = {m_device->GetCollimatorMaximumPositionVis(),
                        m_device->GetCollimatorMaximumPositionUv()};
    // Nothing has been sent so far, so declining the dialog leaves the controller's defaults as
    // they are.
    if (!m_dialogs->EditCollimatorDefaults(settings))
        return false;
    // Sent in slot order, and the first refusal ends the loop: when the Vis position is refused,
    // the UV one is not sent.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty())
            continue;
        if (Controller()
                .Call<FcsControlC::SetCollimatorDefaultPosition>(names[i], settings.positions[i])
                .valueOr(0) == 0)
            return false;
    }
    return true;
}

} // namespace ostra
