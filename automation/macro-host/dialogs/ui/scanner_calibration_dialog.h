// CScannerCalibrationDialog: "Scanner Calibration", the modal dialog that corrects the drive of
// the two scanners for each scan speed (see scanner_calibration.h for the run). "Calibrate"
// asks before it overwrites the scanners' calibration, "Stop" ends a run at its next
// measurement, "More" shows the speed selection page after the access password, "Less" hides it
// and switches auto calibration back on, "Display Graphic" shows the curves of the last
// measurement, and "&Close" (or Escape) during a run closes once the run has put everything
// back. The dialog listens to the queued events (each "Dsp1" scan end is a step) and keeps its
// place ("Scanner Calibration"). A dialog that goes while a run is under way ends the run the
// same way first.
#pragma once

#include <automation/macro-host/dialogs/scanner_calibration.h>
#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_modal_dialog.h>
#include <automation/object-model/events/system_event_listener.h>

#include <memory>
#include <optional>

namespace kyr7vba {

class CMavikCalibrationInstrument;
class CScannerCalibrationGraphic;
class CSpeedSelectionPage;
class IDialogServices;

inline constexpr const char* kScannerCalibrationCaption = "Scanner Calibration";
inline constexpr const char* kScannerCalibrationPositionName = "Scanner Calibration";
inline constexpr const char* kCalibrationWarningText =
    "This will overwrite your current scanner calibration files!\n\rPress OK to continue or "
    "Cancel to stop.\n\rDo not disturb calibration.\n\r";
inline constexpr unsigned kCalibrationWarningType = 0x31;
inline constexpr int kCalibrationStatusFrameId = 1301;
inline constexpr int kCalibrateId = 3;
inline constexpr int kCalibrationStopId = 1197;
inline constexpr int kCalibrationMoreId = 5;
inline constexpr int kCalibrationCloseId = 2;
inline constexpr int kDisplayGraphicId = 1212;
inline constexpr int kMeanSquareDivergenceId = 1196;
inline constexpr int kMaxDivergenceId = 1223;
inline constexpr int kProgressTextId = 1224;
inline constexpr int kProgressBarId = 1210;
inline constexpr int kCalibrationStatusTextId = 1234;
inline constexpr int kCalibrationStatusIconId = 1238;
inline constexpr int kGraphicAreaId = 1220;
inline constexpr int kCalibrationProgressMax = 20;

class CScannerCalibrationDialog : public CKyrModalDialog, public CSystemEventListener {
public:
    CScannerCalibrationDialog(const IDialogServices& services, QWidget* owner);
    ~CScannerCalibrationDialog() override;

    CSpeedSelectionPage* Page() const { return m_page; }
    CScannerCalibrationGraphic* Graphic() const { return m_graphic; }
    // Null before OnInitDialog or without the application.
    CScannerCalibration* Calibration() { return m_calibration ? &*m_calibration : nullptr; }

    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, platform::Variant& value) override;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    void reject() override;

private:
    void OnCalibrate();
    void OnClose();
    void OnMoreOrLess();
    // The page's place, the graphic's and the dialog's height, as the buttons left them.
    void LayOut();
    // Status text and icon, progress, divergences, buttons, the page and the graphic as the
    // run has them.
    void ShowStatus();
    void ShowProgress(bool automatic);

    const IDialogServices& m_services;
    CSpeedSelectionPage* m_page = nullptr;
    CScannerCalibrationGraphic* m_graphic = nullptr;
    std::unique_ptr<CMavikCalibrationInstrument> m_instrument;
    std::optional<CScannerCalibration> m_calibration;
    bool m_pageShown = false;
    int m_shownIcon = 0;
    CDialogEnrolment m_enrolment{*this, this, kScannerCalibrationPositionName};
};

} // namespace kyr7vba
