// The START / STOP button's adjustment run.
#include <pinhole/program/shell/adjustment_run.h>

#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/shell/doc.h>

#include <pinhole/shared/utility.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace irisett {

namespace {

// Takes a button press through building the channel list, checking servers and laser, focusing,
// and adjusting the channels marked for it. The handler can be entered again: while the engine or
// a wait serves events, a further press finds the state flags set and falls through to
// ResetAdjustment, whose Stop the interrupted code then sees through Stopped(). Two signals end a
// run, the engine's stop flag and the program's g_bError, and the error wins in the reports.
// DocumentEngine forwards the run's requests to the engine the document holds at that moment.
constexpr Colour kBrightGreen{0, 255, 0};
constexpr std::int32_t kBigText = 20;
constexpr std::int32_t kWarmUpText = 10;
constexpr std::int32_t kNoLaserYet = 999;
constexpr std::int64_t kResetWaitMs = 500;
constexpr std::int64_t kWarmUpPollMs = 100;
constexpr const char* kInstruction =
    "Proper objective in nose piece (Mag. 10x) ?\n\n 1. Place Mirror on Stage\n 2. Set Stand "
    "manually in Visual Mode\n 3. Set Polarization Slider in 'None' Position\n 3. Focus on Mirror "
    "Surface\n 4. Set Stand manually in Scan Mode\n\nPress [OK] when ready for Adjustment";
constexpr const char* kNothingToDo = "Nothing to do : pinholes are adjusted";
constexpr const char* kStoppedByUser = "Adjustment stopped by user";
constexpr const char* kStoppedByProgram = "Adjustment stopped by program";

// Asks the document for its engine on every call instead of keeping a pointer. With no engine the
// bool calls give false, the void calls do nothing and the scan time is 0. It holds a reference,
// so the document must outlive it.
class DocumentEngine : public IRunEngine {
public:
    explicit DocumentEngine(CDoc& doc) : m_doc(doc) {}
    bool ServersConnected() override { return m_doc.AreServersConnected(); }
    // An absent engine, line or laser, an unbound laser and a failed call all give an empty text.
    // WaitForLaser finds no warm-up word in that and goes on without waiting.
    std::string LaserStatus() override {
        CPinholeAdjuster* engine = m_doc.Engine();
        if (engine == nullptr || engine->m_pCurrentLine == nullptr ||
            engine->m_pCurrentLine->pLaser == nullptr || !engine->m_pCurrentLine->pLaser->IsBound())
            return {};
        try {
            return engine->m_pCurrentLine->pLaser->Call<pinhole::LaserFace::Common::strStatus>();
        } catch (const platform::DispatchException&) {
            return {};
        }
    }
    bool StartScan() override { return m_doc.Engine() != nullptr && m_doc.Engine()->StartScan(); }
    void StopScan() override {
        if (m_doc.Engine() != nullptr)
            m_doc.Engine()->StopScan();
    }
    bool AutoFocus() override { return m_doc.Engine() != nullptr && m_doc.Engine()->AutoFocus(); }
    bool Adjust(CChannelEntry& entry) override {
        return m_doc.Engine() != nullptr && m_doc.Engine()->Adjust(entry);
    }
    void Stop() override {
        if (m_doc.Engine() != nullptr)
            m_doc.Engine()->Stop();
    }
    void ClearStop() override {
        if (m_doc.Engine() != nullptr)
            m_doc.Engine()->ClearStop();
    }
    bool Stopped() const override { return m_doc.Engine() != nullptr && m_doc.Engine()->m_bStop; }
    std::int64_t ScanLineNanos() const override {
        return m_doc.Engine() != nullptr ? m_doc.Engine()->m_nScanLineNanos : 0;
    }

private:
    CDoc& m_doc;
};

} // namespace

std::unique_ptr<IRunEngine> DocumentRunEngine(CDoc& doc) {
    return std::make_unique<DocumentEngine>(doc);
}

CAdjustmentRun::CAdjustmentRun(CDoc& doc, IRunEngine& engine, IRunView& view, ProgramState& program)
    : m_doc(doc), m_engine(engine), m_view(view), m_program(program) {}

// Relies on g_bError still holding the value of this run; it is cleared only by the next press, at
// the top of OnStartStop.
void CAdjustmentRun::StoppedReport() {
    const char* text = m_program.g_bError ? kStoppedByProgram : kStoppedByUser;
    m_view.AddLine(LineList::Protocol, text, kRed);
    m_view.SetPane(text);
    m_view.ShowBigText("Stop", kBigText, kRed);
}

void CAdjustmentRun::OnStartStop() {
    m_program.g_bError = false;
    // A finished run leaves the engine's stop flag set through ResetAdjustment, so a new start has
    // to clear it first. When this press is itself a stop, ResetAdjustment below sets it again.
    m_engine.ClearStop();
    if (!m_preparing && !m_prepared) {
        m_view.AddLine(LineList::Protocol, "Prepare data for adjustment", kNavy);
        m_view.PumpEvents();
        if (m_doc.BuildChannelList() == 0) {
            m_view.AddLine(LineList::Protocol, kNothingToDo, kBlue);
            return;
        }
        m_view.ClearBigText();
        if (!m_view.ConfirmInstruction(kInstruction, kInstructionCaption)) {
            ResetAdjustment();
            return;
        }
        // Set before PrepareAdjustment, which serves events: a press arriving in there then skips
        // this block and ends in ResetAdjustment instead of starting a second preparation.
        m_preparing = true;
        m_view.SetButton(kStopText, true);
        if (!PrepareAdjustment()) {
            StoppedReport();
            ResetAdjustment();
            return;
        }
        m_preparing = false;
        m_prepared = true;
    }
    // A press during a run fails this test because m_running is set, and so acts as a stop.
    if (m_prepared && !m_preparing && !m_running) {
        m_view.ClearBigText();
        m_running = true;
        (void)RunAdjustment();
    }
    // Reached both after a run has ended and by a press that stops one. If such a press has
    // already cleared the flags, the outer call only sets the button here.
    ResetAdjustment();
}

void CAdjustmentRun::ResetAdjustment() {
    if (m_preparing || m_prepared) {
        m_engine.Stop();
        m_view.WaitCursor(true);
        // Gives the engine time to react to Stop. The wait serves events, so the flags are cleared
        // only after it; a press meanwhile is taken as another stop, not as a start.
        m_view.Wait(kResetWaitMs);
        m_view.WaitCursor(false);
        m_view.LiveCurve(false);
        m_preparing = m_prepared = m_running = false;
    }
    // After a program error the button stays disabled.
    m_view.SetButton(kStartText, !m_program.g_bError);
}

bool CAdjustmentRun::PrepareAdjustment() {
    const std::int32_t n = m_doc.BuildChannelList();
    if (n == 0) {
        m_view.AddLine(LineList::Protocol, kNothingToDo, kBlue);
        m_view.ShowBigText("Done", kBigText, kBrightGreen);
        m_preparing = false;
        return false;
    }
    m_view.AddLine(LineList::Protocol, std::to_string(n) + " channels shall be adjusted", kBlue);
    if (!m_serversChecked && !CheckServers())
        return false;
    // The result is kept so that EndPreparation stops the scan started by CheckServers whether or
    // not the focus was found.
    const bool focused = m_engine.AutoFocus();
    EndPreparation();
    return focused;
}

void CAdjustmentRun::EndPreparation() {
    m_engine.StopScan();
    m_view.LiveCurve(false);
    // Makes the next preparation check the servers and the laser again.
    m_serversChecked = false;
}

bool CAdjustmentRun::WaitForLaser() {
    // Leaving out the first letter matches both "Warming" and "warming". A laser that is already
    // warm returns here without touching the cursor or the big text.
    if (m_engine.LaserStatus().find("arm") == std::string::npos)
        return true;
    m_view.WaitCursor(true);
    m_view.ShowBigText("Laser is in warming up phase,\nplease wait ...", kWarmUpText, kBrightGreen);
    // Polled every 100 ms with the events served, so that STOP ends the wait.
    bool warm = true;
    while (m_engine.LaserStatus().find("arm") != std::string::npos) {
        // False means the wait was broken off, not that the laser failed; CheckServers passes it
        // on and the preparation ends.
        if (m_engine.Stopped() || m_program.g_bError) {
            warm = false;
            break;
        }
        m_view.Wait(kWarmUpPollMs);
    }
    m_view.ClearBigText();
    m_view.WaitCursor(false);
    return warm;
}

bool CAdjustmentRun::CheckServers() {
    if (m_serversChecked)
        return true;
    if (!m_engine.ServersConnected()) {
        m_view.WarnBox("No response from hardware servers (Mavik & Ostra).\nSorry, can't adjust.");
        m_program.g_bError = true;
        // With both flags down, the ResetAdjustment that follows skips Stop and its wait, as no
        // scan has been started yet.
        m_preparing = m_prepared = false;
        return false;
    }
    if (m_view.LaserWavelength() == kNoLaserYet) {
        m_view.WarnBox("No proper laser line found.\nSorry, can't adjust.");
        m_preparing = m_prepared = false;
        return false;
    }
    if (!WaitForLaser())
        return false;
    m_engine.ClearStop();
    m_view.LiveCurve(true);
    // On failure m_preparing is still set, so the caller's ResetAdjustment stops the engine and
    // switches the live curve off again.
    if (!m_engine.StartScan())
        return false;
    m_serversChecked = true;
    return true;
}

bool CAdjustmentRun::RunAdjustment() {
    // Counts the calls on the stack. ResetAdjustment from a nested press clears m_running while
    // this loop has yet to return, so the flags alone can't tell whether it is still active.
    ++m_loops;
    const std::int32_t n = static_cast<std::int32_t>(m_doc.m_ChannelList.size());
    std::int32_t a = 0;
    for (const auto& entry : m_doc.m_ChannelList)
        a += entry->m_bAdjust ? 1 : 0;
    if (a == 0) {
        m_view.AddLine(LineList::Protocol, "Nothing to do : adjustment finished", kBlue);
        ResetAdjustment();
        --m_loops;
        return true;
    }
    m_view.AddLine(LineList::Protocol,
                   std::to_string(n - a) + " from " + std::to_string(n) + " Channels are excluded",
                   kNavy);
    m_view.AddLine(LineList::Protocol, "Adjustment started", kNavy);
    m_view.StartProgress("", a);
    m_engine.ClearStop();
    m_view.LiveCurve(true);
    const auto loopStarted = std::chrono::steady_clock::now();
    // The engine's read time is a running total; the difference taken after the loop is the share
    // of this run.
    const std::int64_t readsBefore = m_engine.ScanLineNanos();
    std::int32_t k = 1;
    const auto stopRequested = [&] { return m_engine.Stopped() || m_program.g_bError; };
    for (const auto& slot : m_doc.m_ChannelList) {
        m_current = nullptr;
        CChannelEntry& entry = *slot;
        if (!entry.m_bAdjust)
            continue;
        m_current = &entry;
        entry.m_dIntensity = 0.0;
        m_view.SetCounter(std::to_string(k) + "/" + std::to_string(a));
        m_view.RedrawPlot();
        // An index outside the path list gives a null path and an empty name in the texts below.
        const CBeamPath* path =
            entry.m_lPathIndex >= 0 &&
                    static_cast<std::size_t>(entry.m_lPathIndex) < m_doc.BeamPaths().size()
                ? m_doc.BeamPaths()[static_cast<std::size_t>(entry.m_lPathIndex)].get()
                : nullptr;
        const std::string name = path != nullptr ? path->m_strName : std::string();
        m_view.SelectBeamPath(entry.m_lPathIndex);
        // Counts finished channels, so the first one shows 0 %. With a = 3 and k = 2, 100.0 * 1 /
        // 3 = 33.3 gives 33 %.
        const std::int32_t percent = pinhole::RoundHalfAway(100.0 * (k - 1) / a);
        m_view.SetTitle(std::to_string(percent) + " % - Path [ " + name + " ]");
        m_view.SetProgress(k - 1, name + ", C" + std::to_string(entry.m_lChannel + 1));
        // Cleared before each channel, so that a set flag after Adjust belongs to this channel and
        // not to an earlier one.
        m_doc.m_bChannelExcluded = false;
        if (!m_engine.Adjust(entry) && m_program.g_bError)
            m_view.AddLine(LineList::Error, "Can't adjust : hardware error, program stopped", kRed);
        // A channel that was interrupted or excluded gets no "processed" line, no new date in the
        // list and no history entry.
        if (!stopRequested() && !m_doc.m_bChannelExcluded) {
            m_view.AddLine(LineList::Protocol,
                           name + ", C" + std::to_string(entry.m_lChannel + 1) + " processed",
                           kBlue);
            m_view.ReplaceBeamPathLine(entry.m_lPathIndex, name + "\t" + m_view.Today(),
                                       kLightGreenLine, false);
            (void)m_doc.AddHistoryEntry(entry);
        }
        // Leaves before the progress moves on to k, so the interrupted channel is not counted as
        // done.
        if (stopRequested())
            break;
        m_view.SetProgress(k, name + ", C" + std::to_string(entry.m_lChannel + 1));
        ++k;
        m_view.RedrawPlot();
    }
    m_view.RunTimed(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loopStarted)
            .count(),
        static_cast<double>(m_engine.ScanLineNanos() - readsBefore) / 1e6);
    m_current = nullptr;
    m_view.SelectBeamPath(-1);
    m_view.EndProgress();
    m_view.LiveCurve(false);
    // The error is tested first: when both signals are set, the run is reported as stopped by the
    // program and the button stays disabled.
    if (m_program.g_bError) {
        m_view.AddLine(LineList::Protocol, kStoppedByProgram, kRed);
        m_view.SetButton(kStartText, false);
        m_view.SetPane("Adjustment stopped");
        m_view.ShowBigText("Stop", kBigText, kRed);
    } else if (m_engine.Stopped()) {
        m_view.SetButton(kStartText, true);
        m_view.AddLine(LineList::Protocol, kStoppedByUser, kRed);
        m_view.SetPane("Adjustment stopped");
        m_view.ShowBigText("Stop", kBigText, kRed);
    } else {
        m_view.SetButton(kStartText, true);
        m_view.AddLine(LineList::Protocol, "Adjustment finished", kNavy);
        m_view.SetPane("Adjustment finished");
        m_view.ShowBigText("Done", kBigText, kBrightGreen);
    }
    // Must come after the branches above, which still read the stop flag.
    m_engine.ClearStop();
    // Only the outermost loop carries out a postponed close. The function is moved out and the
    // member emptied before the call, so it can't run twice.
    if (--m_loops == 0 && m_pendingClose) {
        const std::function<void()> close = std::move(m_pendingClose);
        m_pendingClose = nullptr;
        close();
    }
    return true;
}

// Closes at once when no loop is on the stack. Otherwise the request is kept, a later one
// replacing an earlier one, and RunAdjustment carries it out at its end.
void CAdjustmentRun::RequestClose(std::function<void()> close) {
    if (InLoop()) {
        m_pendingClose = std::move(close);
        return;
    }
    close();
}

} // namespace irisett
