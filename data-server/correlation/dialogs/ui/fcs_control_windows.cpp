// The correlation control's dialogs on the data server's windows.
#include <data-server/correlation/dialogs/ui/fcs_control_windows.h>

#include <data-server/correlation/dialogs/ui/auto_pinhole_adjust_dialog.h>
#include <data-server/correlation/dialogs/ui/count_rate_display_dialog.h>
#include <data-server/correlation/dialogs/ui/fcs_hardware_settings_dialog.h>
#include <data-server/correlation/dialogs/ui/fcs_save_dialogs.h>
#include <data-server/correlation/dialogs/ui/stage_init_warning_dialog.h>
#include <data-server/correlation/dialogs/ui/tube_slider_prompt_dialog.h>
#include <data-server/correlation/dialogs/ui/z_scan_dialogs.h>
#include <data-server/correlation/model/fcs_headless_hardware_ui.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/ui/extended_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <cstring>

namespace ostra {

namespace {

// The non-interactive branch looks up the preset answer by this text and logs it under the same
// text, so changing it also changes what a preset has to be filed under.
constexpr const char* kStageInitCaption = "Warning";

} // namespace

// Each window that talks to the hardware itself gets the kept factory later: the pinhole
// adjustment, the count-rate display and the z-scan run. The callback given to m_hardwareUi runs
// only when a drive initialisation has to be confirmed, and its true or false is the user's
// consent.
CFcsControlWindows::CFcsControlWindows(MavikDocumentFactory createDocument)
    : m_createDocument(std::move(createDocument)),
      m_hardwareUi([](CFcsMeasureParameters& parameters, bool stage, bool focus) {
          // Without an interactive user a modal window would wait for ever, so this branch has to
          // come before the dialog is built. With no preset the answer falls back to kIdCancel,
          // the callback returns false and ConfirmDriveInitialisation is not reached.
          if (platform::isNonInteractive()) {
              // Nobody watches the warning: its preset answer decides, and "Continue" runs the
              // drives as the headless answer does.
              const int answer =
                  platform::takePresetAnswer(kStageInitCaption, {}).value_or(int(kIdCancel));
              platform::logDialog({"dialog", kStageInitCaption, {}, answer, {}});
              return answer == int(kIdOk) &&
                     FcsHeadlessHardwareUi().ConfirmDriveInitialisation(parameters, stage, focus);
          }
          CStageInitWarningDialog dialog(Owner(), &parameters, stage, focus);
          return dialog.DoModal() == int(kIdOk);
      }) {}

CFcsControlWindows::~CFcsControlWindows() {
    // DestroyWindow has to run while the display still exists, so it is called here and not left
    // to the destruction of the members.
    CloseCountRateDisplay();
}

QWidget* CFcsControlWindows::Owner() {
    // Asked anew for each dialog, because the active window can change between two calls.
    return activeDataServerWindow();
}

void CFcsControlWindows::PromptTubeSlider(CFcsMeasureParameters& parameters,
                                          const std::string& text) {
    CTubeSliderPromptDialog dialog(&parameters);
    (void)dialog.ShowInfo(text.c_str());
}

bool CFcsControlWindows::AskSaveMethod(CFcsMeasureParameters& parameters) {
    CSaveMethodDialog dialog(Owner(), &parameters);
    return dialog.DoModal() == int(kIdOk);
}

// Gives the adjusted positions only after OK; every other way out gives an empty optional, so the
// caller can tell a cancelled run from positions of zero.
std::optional<std::array<double, 3>> CFcsControlWindows::AdjustPinhole(CFcsDevice* device,
                                                                       std::int32_t index,
                                                                       const char* axes,
                                                                       bool coarse) {
    CAutoPinholeAdjustDialog dialog(Owner(), index, axes, m_createDocument);
    // The number of letters decides the kind of run: "z" gives a single pass, "xy" does not.
    // `axes` must be a valid string, since strlen reads it unchecked.
    const bool singleAxis = std::strlen(axes) == 1;
    dialog.SinglePass = singleAxis;
    // `coarse` counts for one axis only; with "xy" it has no effect.
    dialog.WideFirstScan = singleAxis && coarse;
    if (device)
        (void)dialog.SetDeviceLimits(*device);
    // The limits have to be set before this call, as the whole adjustment runs inside it.
    if (dialog.DoModal() != int(kIdOk))
        return std::nullopt;
    return dialog.Positions();
}

bool CFcsControlWindows::ShowCountRateChannel(std::int32_t channel, bool show, bool activate) {
    // A request to hide a channel also makes the object if there is none yet.
    if (!m_countRate)
        m_countRate = std::make_unique<CCountRateDisplayDialog>(m_createDocument);
    return m_countRate->SetChannel(channel, show, activate);
}

bool CFcsControlWindows::IsCountRateChannelShown(std::int32_t channel) const {
    // Answers false while there is no display and, unlike ShowCountRateChannel, does not make one.
    return m_countRate && m_countRate->IsChannelShown(channel);
}

void CFcsControlWindows::CloseCountRateDisplay() {
    if (!m_countRate)
        return;
    m_countRate->DestroyWindow();
    // The next ShowCountRateChannel starts with a new object, so nothing set in the old window
    // carries over.
    m_countRate.reset();
}

bool CFcsControlWindows::AskZScanRange(ZScanRequest& request) {
    CZScanSetupDialog dialog(Owner());
    // The dialog writes the range, position count and channel straight into the request through
    // these pointers; the other three values are passed in to steer it.
    return dialog.Run(&request.start, &request.end, &request.positions, &request.channel,
                      request.channelSelectable, request.focus, request.maximum);
}

bool CFcsControlWindows::ConfirmZScanWarning(double start, double end) {
    CZScanWarningDialog dialog(Owner(), start, end);
    return dialog.DoModal() == int(kIdOk);
}

bool CFcsControlWindows::RunZScan(CFcsMeasureParameters& parameters, std::int32_t channel,
                                  std::int32_t points, double start, double end) {
    CZScanRunDialog dialog(Owner(), &parameters, channel, points, start, end, m_createDocument);
    // Tests for a result that is not negative, where the other dialogs here test for kIdOk, so a
    // run that ends with 0 still counts as done.
    return dialog.DoModal() >= 0;
}

bool CFcsControlWindows::EditCollimatorDefaults(CollimatorSettings& settings) {
    CFcsHardwareSettingsDialog dialog(Owner());
    // The public fields have to be filled before Run, because OnInitDialog reads the names, ranges
    // and positions from them.
    dialog.Name1 = settings.labels[0];
    dialog.Name2 = settings.labels[1];
    dialog.Position1 = settings.positions[0];
    dialog.Position2 = settings.positions[1];
    dialog.Minimum1 = settings.minimum[0];
    dialog.Minimum2 = settings.minimum[1];
    dialog.Maximum1 = settings.maximum[0];
    dialog.Maximum2 = settings.maximum[1];
    if (!dialog.Run())
        return false;
    // Only the positions are copied back, and only after OK; on a cancel the settings stay as they
    // were.
    settings.positions = {dialog.Position1, dialog.Position2};
    return true;
}

} // namespace ostra
