// CSpeedSelectionPage: the scanner calibration's expert page ("Speed Selection"): the speed
// index (1 to 10) with its actual line frequency and phase shift, the axis, and the options
// "auto calibration (all speeds and axis)", "reduce number of coefficients" and "decrease
// scanner amplitude". Automatic calibration locks the index, the axis and the phase shift and
// shows the dialog's progress. The choices live in a CSpeedSelectionModel (scanner_calibration.h).
#pragma once

#include <automation/macro-host/dialogs/scanner_calibration.h>
#include <automation/macro-host/dialogs/ui/kyr_dialog_page.h>
#include <automation/object-model/events/system_event_listener.h>

#include <functional>

namespace kyr7vba {

inline constexpr int kSpeedFrameId = 1302;
inline constexpr int kSpeedIndexId = 1206;
inline constexpr int kSpeedFrequencyId = 1195;
inline constexpr int kSpeedPhaseShiftId = 1249;
inline constexpr int kSpeedAxisXId = 1000;
inline constexpr int kSpeedAxisYId = 1001;
inline constexpr int kSpeedAutoId = 1211;
inline constexpr int kSpeedReduceId = 1214;
inline constexpr int kSpeedDecreaseId = 1250;

class CSpeedSelectionPage : public CKyrDialogPage, public CSystemEventListener {
public:
    explicit CSpeedSelectionPage(QWidget* dialog);

    CSpeedSelectionModel& Model() { return m_model; }
    // The controls as the model has them (after the run moved on to another speed).
    void ShowModel();
    // Auto calibration switched on or off, by the page or by the dialog ("Less").
    void SetAutoCalibration(bool on);
    // Told when auto calibration goes on or off.
    std::function<void(bool)> autoCalibrationChanged;

private:
    void LeavePhaseShift();

    CSpeedSelectionModel m_model;
    bool m_showing = false;
};

} // namespace kyr7vba
