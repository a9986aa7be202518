// CMainView: the pinhole adjustment program's only view, form 101 in the fixed frame: the plot
// pane in which the engine draws the scan line, the beam paths as a check list, the channel grid
// of the selected one, the settings the engine has set, the history, the protocol and the error
// list. Its button "S T A R T" starts and stops the adjustment run (CAdjustmentRun). It shows
// what the document and the engine report (IDocView), and what the run shows (IRunView), handing
// out the pending events after every line so that a second press of the button runs inside the
// first one's handler.
//
// Start-up, once after the window shows (a queued call): the database and its placements, the
// servers (the plot set up first), the history and the beam paths; then the 10 s timer.
#pragma once

#include <pinhole/program/shell/adjustment_run.h>
#include <pinhole/program/shell/doc.h>
#include <pinhole/program/shell/doc_view.h>

#include <pinhole/program/controls/ui/cx_form_view.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QPushButton;
class QRadioButton;

namespace irisett {

class CMainFrame;
class CXCheckList;
class CXColorList;
class CXCurvePlot;
class CXPlotCurve;
class CXStatCtrl;
class CXValueEdit;

inline constexpr int kStartupTimerMs = 10000;

class CMainView : public CXFormView, public IDocView, public IRunView {
public:
    CMainView(CMainFrame& frame, ProgramState& program = irisett::Program());
    ~CMainView() override;
    CMainView(const CMainView&) = delete;
    CMainView& operator=(const CMainView&) = delete;

    // The document the view shows; the run is made over it.
    void SetDocument(CDoc& doc);
    CDoc* Document() const { return m_doc; }
    CAdjustmentRun& Run() const { return *m_run; }

    // The tab stop of the beam-path list, the plot's grid, and the start-up posted.
    void OnInitialUpdate();
    // The start-up (WM_USER+101).
    void OnStartup();
    void OnSelchangeBeamPaths();
    void ShowBeamPath(const CBeamPath& path);
    void OnSelectAll();
    void OnUnselectAll();
    void OnOnlyNewest();
    void OnRemoveSelected();
    void FillHistoryList();
    void OnStartStop();
    // The 10 s timer: the time pane, and once the plot and the date pane.
    void OnTimer();
    // Hands the "On Exit" choice to the engine; before the document goes.
    void OnDestroy();
    // The start-up has run.
    bool StartedUp() const { return m_startedUp; }

    // ---- IDocView, IRunView ----
    void AddLine(LineList list, std::string_view text, Colour colour) override;
    void Beep() override;
    void Warn(std::string_view text) override;
    void StartProgress(std::string_view text, std::int32_t range) override;
    void SetProgress(std::int32_t position, std::string_view text) override;
    void EndProgress() override;
    void SetPane(std::string_view text) override;
    void ShowFilter(FilterText which, std::string_view text) override;
    void ShowLaser(std::int32_t wavelength, std::string_view name, std::int32_t state) override;
    void ShowIntensity(double intensity) override;
    void ShowFocus(double micrometres) override;
    void ShowPinholeX(std::int32_t position) override;
    void ShowPinholeY(std::int32_t position) override;
    void ShowAiry(double airyUnits) override;
    void ShowLine(const pinhole::NumVector& line, std::int32_t n) override;
    bool AskYesNo(std::string_view text, std::string_view caption) override;
    void ShowPlotMessage(std::string_view text, std::int32_t pointSize, Colour colour) override;
    void HidePlotMessage() override;
    int MessageBox(std::string_view text, std::string_view caption, unsigned type) override;
    IDatabaseBoxes& DatabaseBoxes() override;
    void WaitCursor(bool on) override;
    void ClearBeamPathList() override;
    void SetBeamPathRedraw(bool on) override;
    void AddBeamPathLine(std::string_view text, Colour colour, bool checked) override;
    std::int32_t SelectedBeamPathLine() const override;
    void SelectBeamPathLine(std::int32_t line) override;
    void RemoveBeamPathLine(std::int32_t line) override;
    bool IsBeamPathLineChecked(std::int32_t line) const override;
    void SetLaserWavelength(std::int32_t nanometres) override;
    bool IsAdjustmentBusy() const override;
    void EndProgram(int exitCode) override;

    void PumpEvents() override;
    bool ConfirmInstruction(std::string_view text, std::string_view caption) override;
    void WarnBox(std::string_view text) override;
    void SetButton(std::string_view text, bool enabled) override;
    void ShowBigText(std::string_view text, std::int32_t pointSize, Colour colour) override;
    void ClearBigText() override;
    void SetCounter(std::string_view text) override;
    void RedrawPlot() override;
    void LiveCurve(bool on) override;
    void SelectBeamPath(std::int32_t line) override;
    void ReplaceBeamPathLine(std::int32_t line, std::string_view text, Colour colour,
                             bool checked) override;
    void SetTitle(std::string_view title) override;
    std::int32_t LaserWavelength() const override { return m_laserWavelength; }
    std::string Today() const override;
    void Wait(std::int64_t ms) override;
    // Traced: the loop's time beside its scan-line reads' (the run's speed figure).
    void RunTimed(double runMs, double scanLineMs) override;

    // The controls, for tests and the frame.
    CXCurvePlot& Plot() const { return *m_plot; }
    CXPlotCurve* Curve() const { return m_curve; }
    CXCheckList& PathList() const { return *m_paths; }
    CXColorList& ProtocolList() const { return *m_protocol; }
    CXColorList& ErrorList() const { return *m_errors; }
    CXColorList& HistoryLines() const { return *m_history; }
    QPushButton& StartButton() const { return *m_start; }
    QPushButton& OnlyNewestButton() const { return *m_onlyNewest; }
    QRadioButton& ExitOffButton() const { return *m_exitOff; }
    CXValueEdit& CaptionLine() const { return *m_caption; }
    CXStatCtrl& OnLamp(int channel) const { return *m_on[static_cast<std::size_t>(channel)]; }
    // Column 0 HT .. 4 EF of a channel (0 .. 3).
    CXValueEdit& GridText(int channel, int column) const {
        return *m_texts[static_cast<std::size_t>(channel)][static_cast<std::size_t>(column)];
    }
    CXValueEdit& GridKey(int channel) const { return *m_keys[static_cast<std::size_t>(channel)]; }
    CXValueEdit& Setting(FilterText which) const;
    CXValueEdit& LaserSetting() const { return *m_laser; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MakeControls();
    CXPlotCurve* SetUpPlot();

    CMainFrame& m_frame;
    ProgramState& m_program;
    CDoc* m_doc = nullptr;
    std::unique_ptr<IRunEngine> m_runEngine;
    std::unique_ptr<CAdjustmentRun> m_run;

    CXCurvePlot* m_plot = nullptr;
    CXPlotCurve* m_curve = nullptr;
    CXCheckList* m_paths = nullptr;
    CXColorList* m_protocol = nullptr;
    CXColorList* m_errors = nullptr;
    CXColorList* m_history = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_onlyNewest = nullptr;
    QRadioButton* m_exitOff = nullptr;
    QRadioButton* m_exitStandby = nullptr;
    CXValueEdit* m_caption = nullptr;
    std::array<CXStatCtrl*, 4> m_on{};
    std::array<std::array<CXValueEdit*, 5>, 4> m_texts{};
    std::array<CXValueEdit*, 4> m_keys{};
    std::array<CXValueEdit*, 5> m_settings{}; // EF, HT, NT1, NT2, NT3
    CXValueEdit* m_laser = nullptr;
    CXStatCtrl* m_laserState = nullptr;

    std::int32_t m_laserWavelength = 999;
    int m_timer = 0;
    bool m_firstTick = true;
    bool m_startedUp = false;
    int m_waitCursors = 0;
};

} // namespace irisett
