// CFocusPageModel: what the focus and fine-z page of the stage and focus dialog shows of the
// focus drive and the fine z-drive (ZDR) and what its buttons and sliders write, through their
// binding objects and the scan controller's.
//
// The ZDR guard: while a scan or bleach runs in the special scan mode that steps the ZDR, the
// ZDR buttons send nothing (the page beeps instead). While a queued event is handled (an
// EventScope is held) the ZDR slider's own change is not written back to the hardware.
//
// User-interface thread only.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <platform/automation/variant.h>

#include <string>
#include <string_view>

namespace kyr7vba {

// The focus step slider and the hand wheel box. Without a focus drive everything is disabled
// and the slider stands at its lower bound.
struct FocusControls {
    bool enabled = false;
    double lower = 0;
    double upper = 0;
    double fineStep = 0;
    double smallStep = 0;
    double largeStep = 0;
    double step = 0;
    bool wheelChecked = false;
};

// What a queued event asks the page to show again.
enum class FocusEventReaction { None, Readout, ZdrStep };

class CFocusPageModel {
public:
    // `hardware` may be null (no devices); `invertedStand` reverses the ZDR buttons.
    CFocusPageModel(const CDispatchDriver<HardwareFace>* hardware, bool invertedStand);

    bool HasFocus() const { return m_focus.HasCurrentItem(); }
    bool HasZdr() const { return m_zdr.HasCurrentItem(); }
    int ZdrDirection() const { return m_zdrDirection; }

    // Reads the drive (position, manual switch, smallest stack step) for the controls.
    FocusControls ReadFocusControls();
    double ZdrStep() const { return m_zdrStep; }

    // "%.3f µm" of the last focus position.
    std::string Readout() const;
    // The position read again from the drive.
    void RefreshPosition();

    void FocusUp();
    void FocusDown();
    void FocusZero();
    // TRUE: the work position; FALSE: the load position.
    void GoToWorkPosition(bool work);
    void SetFocusWheel(bool on);
    void FocusStepChosen(double step);

    // False (nothing sent) while the guard holds.
    bool ZdrUp();
    bool ZdrDown();
    bool ZdrLevel();
    void ZdrStepChosen(double step);
    bool ZdrGuarded() const;

    class EventScope {
    public:
        explicit EventScope(CFocusPageModel& model) : m_model(model) { m_model.m_inEvent = true; }
        ~EventScope() { m_model.m_inEvent = false; }
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

    private:
        CFocusPageModel& m_model;
    };
    bool InEvent() const { return m_inEvent; }
    FocusEventReaction OnPropertyEvent(std::int32_t eventNr, std::string_view objectName,
                                       std::int32_t propertyNr, const platform::Variant& value);

private:
    void MoveZdr(double sign);

    CMavikFocus m_focus;
    CMavikZdr m_zdr;
    CMavikScancontrol m_scan;
    int m_zdrDirection;
    double m_focusPosition = 0;
    double m_zdrStep = 0;
    bool m_inEvent = false;
};

} // namespace kyr7vba
