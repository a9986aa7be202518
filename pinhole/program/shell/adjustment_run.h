// CAdjustmentRun: the START / STOP button's adjustment run as state and rules, headless. A start
// builds the document's channel list, asks the operator to prepare the microscope, checks the
// servers and the laser, has the engine focus on the mirror and adjusts the channels one after
// the other, recording each in the history. The engine serves pending events while it works, so
// a second press arrives inside the first one's call of the engine and only sets flags that the
// running code reads. The main view drives it and shows what it says.
//
// States (preparing, prepared, running): idle (0, 0, 0) --press, confirmed--> preparing --ok-->
// prepared and at once running --last entry--> idle; a press or a failure on the way leads back
// to idle.
#pragma once

#include <pinhole/program/engine/program_state.h>
#include <pinhole/program/engine/report.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace irisett {

class CChannelEntry;
class CDoc;

// What the run asks of the adjustment engine.
class IRunEngine {
public:
    virtual ~IRunEngine() = default;
    virtual bool ServersConnected() = 0;
    // The status text of the engine's current laser.
    virtual std::string LaserStatus() = 0;
    virtual bool StartScan() = 0;
    virtual void StopScan() = 0;
    virtual bool AutoFocus() = 0;
    virtual bool Adjust(CChannelEntry& entry) = 0;
    virtual void Stop() = 0;
    virtual void ClearStop() = 0;
    virtual bool Stopped() const = 0;
    // The time the engine spent reading scan lines so far, in nanoseconds.
    virtual std::int64_t ScanLineNanos() const { return 0; }
};

// The engine of the document.
std::unique_ptr<IRunEngine> DocumentRunEngine(CDoc& doc);

// What the run shows through the main view.
class IRunView {
public:
    virtual ~IRunView() = default;
    virtual void AddLine(LineList list, std::string_view text, Colour colour) = 0;
    virtual void PumpEvents() = 0;
    // The instruction box: true for OK.
    virtual bool ConfirmInstruction(std::string_view text, std::string_view caption) = 0;
    // A warning box captioned "Pinhole Adjustment", after a beep.
    virtual void WarnBox(std::string_view text) = 0;
    virtual void SetButton(std::string_view text, bool enabled) = 0;
    virtual void ShowBigText(std::string_view text, std::int32_t pointSize, Colour colour) = 0;
    virtual void ClearBigText() = 0;
    virtual void SetPane(std::string_view text) = 0;
    virtual void StartProgress(std::string_view text, std::int32_t count) = 0;
    virtual void SetProgress(std::int32_t position, std::string_view text) = 0;
    virtual void EndProgress() = 0;
    virtual void SetCounter(std::string_view text) = 0;
    virtual void RedrawPlot() = 0;
    virtual void LiveCurve(bool on) = 0;
    virtual void WaitCursor(bool on) = 0;
    // Selects the beam path's line (-1: none) and runs the selection handler.
    virtual void SelectBeamPath(std::int32_t line) = 0;
    virtual void ReplaceBeamPathLine(std::int32_t line, std::string_view text, Colour colour,
                                     bool checked) = 0;
    virtual void SetTitle(std::string_view title) = 0;
    // The laser wavelength the view found for the beam paths (999: none ever set).
    virtual std::int32_t LaserWavelength() const = 0;
    // Today as "%d.%m.%Y".
    virtual std::string Today() const = 0;
    // Waits while serving events.
    virtual void Wait(std::int64_t ms) = 0;
    // How long the adjustment loop took and how much of it the scan-line reads.
    virtual void RunTimed(double /*runMs*/, double /*scanLineMs*/) {}
};

inline constexpr const char* kStartText = "S T A R T";
inline constexpr const char* kStopText = "S T O P";
inline constexpr const char* kInstructionCaption = "Start Position for Automatic Focusing";
inline constexpr Colour kLightGreenLine{192, 245, 192};

class CAdjustmentRun {
public:
    CAdjustmentRun(CDoc& doc, IRunEngine& engine, IRunView& view, ProgramState& program);

    // The button's handler: a start when nothing runs, else a stop.
    void OnStartStop();
    bool PrepareAdjustment();
    bool CheckServers();
    void EndPreparation();
    bool RunAdjustment();
    void ResetAdjustment();

    bool Preparing() const { return m_preparing; }
    bool Prepared() const { return m_prepared; }
    bool Running() const { return m_running; }
    // The document refuses to close the frame while this holds.
    bool Busy() const { return m_preparing || m_prepared || m_running; }
    // A close asked for while the run's loop is still on the stack waits until it returned.
    bool InLoop() const { return m_loops > 0; }
    void RequestClose(std::function<void()> close);
    const CChannelEntry* CurrentEntry() const { return m_current; }

private:
    void StoppedReport();
    bool WaitForLaser();

    CDoc& m_doc;
    IRunEngine& m_engine;
    IRunView& m_view;
    ProgramState& m_program;
    bool m_preparing = false, m_prepared = false, m_running = false, m_serversChecked = false;
    CChannelEntry* m_current = nullptr;
    std::int32_t m_loops = 0;
    std::function<void()> m_pendingClose;
};

} // namespace irisett
