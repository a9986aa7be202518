// The adjustment run's states and texts against a fake engine and a recording view: nothing to
// do, a cancelled instruction, a failed preparation, a stop pressed during a channel, a hardware
// failure, a finished run, the excluded channels, the progress texts and the laser warm-up.
#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/shell/adjustment_run.h>
#include <pinhole/program/shell/doc.h>
#include <pinhole/program/shell/tests/recording_doc_view.h>

#include <hardware-control/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <deque>

namespace irisett {
namespace {

// Scripted engine for the run: the public fields decide what each call answers, and counters and
// lists keep what was called. The onAdjust hook runs inside Adjust, so a test can press the
// button, stop or fail while the run's loop is still on the stack.
class FakeEngine : public IRunEngine {
public:
    bool ServersConnected() override { return connected; }
    std::string LaserStatus() override {
        if (statuses.empty())
            return "ok";
        std::string s = statuses.front();
        // The last status is never removed, so it repeats for good: {"warming", "ok"} ends in
        // "ok", while {"warming"} alone warms for ever.
        if (statuses.size() > 1)
            statuses.pop_front();
        return s;
    }
    bool StartScan() override {
        ++scans;
        return true;
    }
    void StopScan() override { ++stops; }
    bool AutoFocus() override {
        ++autofocus;
        return focuses;
    }
    bool Adjust(CChannelEntry& entry) override {
        adjusted.push_back(entry.m_lKey);
        // Set before the hook is called, so that a hook can replace it with a failure text.
        entry.m_strRemark = "ok";
        if (onAdjust)
            return onAdjust(entry);
        return true;
    }
    // The flag stays set until ClearStop, so a hook can read it after a press to decide its
    // answer.
    void Stop() override { stopped = true; }
    void ClearStop() override { stopped = false; }
    bool Stopped() const override { return stopped; }

    bool connected = true;
    bool focuses = true;
    bool stopped = false;
    std::deque<std::string> statuses;
    std::function<bool(CChannelEntry&)> onAdjust;
    std::vector<std::int32_t> adjusted;
    int scans = 0, stops = 0, autofocus = 0;
};

struct Shown {
    LineList list;
    std::string text;
    Colour colour;
};

// Keeps what the run shows instead of drawing it. Plain fields such as button, pane and counter
// hold just the latest value, while the vectors keep the whole sequence. Tests can thus check both
// the final state and texts that were replaced on the way.
class RecordingRunView : public IRunView {
public:
    void AddLine(LineList list, std::string_view text, Colour colour) override {
        lines.push_back({list, std::string(text), colour});
    }
    // The hook stands for user input arriving while the run pumps events; Wait comes through here
    // as well.
    void PumpEvents() override {
        if (onPump)
            onPump();
    }
    bool ConfirmInstruction(std::string_view text, std::string_view caption) override {
        instructions.push_back(std::string(caption) + ": " + std::string(text));
        return confirm;
    }
    void WarnBox(std::string_view text) override { boxes.emplace_back(text); }
    void SetButton(std::string_view text, bool enabled) override {
        button = text;
        buttonEnabled = enabled;
    }
    void ShowBigText(std::string_view text, std::int32_t size, Colour colour) override {
        bigText = text;
        bigSize = size;
        bigColour = colour;
        // Unlike bigText, this list is not emptied by ClearBigText, so a passing message can still
        // be found after the run.
        bigTexts.emplace_back(text);
    }
    void ClearBigText() override { bigText.clear(); }
    void SetPane(std::string_view text) override { pane = text; }
    void StartProgress(std::string_view, std::int32_t count) override { progressCount = count; }
    void SetProgress(std::int32_t, std::string_view text) override { progressText = text; }
    void EndProgress() override { ++progressEnds; }
    void SetCounter(std::string_view text) override { counter = text; }
    void RedrawPlot() override {}
    void LiveCurve(bool on) override { live = on; }
    void WaitCursor(bool) override {}
    void SelectBeamPath(std::int32_t line) override { selected = line; }
    void ReplaceBeamPathLine(std::int32_t line, std::string_view text, Colour colour,
                             bool checked) override {
        replaced.push_back({line, std::string(text), colour, checked});
    }
    void SetTitle(std::string_view title) override { titles.emplace_back(title); }
    std::int32_t LaserWavelength() const override { return wavelength; }
    std::string Today() const override { return "31.12.2026"; }
    // Adds up the time without sleeping, which keeps the tests fast, and pumps once per call
    // whatever the length of the wait.
    void Wait(std::int64_t ms) override {
        waited += ms;
        PumpEvents();
    }

    // List, text and colour must all match exactly. The position is not looked at, so this proves
    // that a line was shown, not when.
    bool Has(LineList list, const std::string& text, Colour colour) const {
        for (const Shown& line : lines)
            if (line.list == list && line.text == text && line.colour == colour)
                return true;
        return false;
    }

    struct Replaced {
        std::int32_t line;
        std::string text;
        Colour colour;
        bool checked;
    };
    std::vector<Shown> lines;
    std::vector<std::string> instructions, boxes, titles, bigTexts;
    // The answer to the instruction box; false plays a user who cancels.
    bool confirm = true;
    std::string button = kStartText;
    bool buttonEnabled = true;
    std::string bigText, pane, progressText, counter;
    std::int32_t bigSize = 0;
    Colour bigColour{};
    std::int32_t progressCount = 0;
    int progressEnds = 0;
    bool live = false;
    std::int32_t selected = -1;
    std::vector<Replaced> replaced;
    std::int32_t wavelength = 488;
    std::int64_t waited = 0;
    std::function<void()> onPump;
};

constexpr Colour kBrightGreen{0, 255, 0};

// Fixture with a real document and run between the fakes. Members are constructed in the order of
// their declaration: m_doc takes m_docView and m_program, and m_run takes m_doc, m_engine, m_view
// and m_program. Keep that order, which also destroys m_run first.
class RunTest : public ::testing::Test {
protected:
    // The body runs after the members are constructed, so m_folder has its path here, but the
    // constructors of m_doc and m_run ran before the variable was set.
    RunTest() {
        ::setenv("XDG_DATA_HOME", (m_folder.path() / "user").c_str(), 1);
        m_doc.m_strHardwareFolder = (m_folder.path() / "Mavik").string() + "/";
    }
    // The environment belongs to the whole test process, so the variable is removed before the
    // temporary folder it points into goes away.
    ~RunTest() override { ::unsetenv("XDG_DATA_HOME"); }

    // One beam path per row, its line checked, its channels (channel, key) on and checked.
    void Paths(const std::vector<std::vector<std::pair<std::int32_t, std::string>>>& rows) {
        // Paths are appended, and the names count from 1 in each call. Channel numbers count from
        // 0: {1, "2113"} is the channel shown as C2.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto path = std::make_unique<CBeamPath>();
            path->m_strName = "Path" + std::to_string(i + 1);
            path->m_bValid = true;
            for (const auto& [channel, key] : rows[i]) {
                path->m_bOn[static_cast<std::size_t>(channel)] = true;
                path->m_bCheck[static_cast<std::size_t>(channel)] = true;
                path->m_strKey[static_cast<std::size_t>(channel)] = key;
            }
            m_doc.BeamPaths().push_back(std::move(path));
            // The name is read through back(), since path is null after the move. Document and
            // view get their entries in step, so line i belongs to path i.
            m_docView.AddBeamPathLine(m_doc.BeamPaths().back()->m_strName, kNavy, true);
        }
    }

    mavik::test_support::TempFolder m_folder;
    test_support::RecordingDocView m_docView;
    ProgramState m_program;
    CDoc m_doc{m_docView, m_program};
    FakeEngine m_engine;
    RecordingRunView m_view;
    CAdjustmentRun m_run{m_doc, m_engine, m_view, m_program};
};

// First there is no path at all, so the run ends before any instruction is shown. Then one channel
// waits, but the user cancels; the autofocus count of 0 shows that the question comes before the
// engine is used.
TEST_F(RunTest, NothingToDoOrACancelledInstructionLeavesEverythingAsItWas) {
    m_run.OnStartStop();
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Nothing to do : pinholes are adjusted", kBlue));
    EXPECT_EQ(m_view.button, kStartText);
    EXPECT_TRUE(m_view.instructions.empty());

    Paths({{{1, "2113"}}});
    m_view.confirm = false;
    m_run.OnStartStop();
    ASSERT_EQ(m_view.instructions.size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the instruction may change freely.
    EXPECT_EQ(
        m_view.instructions[0].rfind(std::string(kInstructionCaption) + ": Proper objective", 0),
        0u);
    EXPECT_EQ(m_view.button, kStartText);
    EXPECT_FALSE(m_run.Busy());
    EXPECT_EQ(m_engine.autofocus, 0);
    EXPECT_TRUE(m_engine.adjusted.empty());
}

// Two causes on one run object: a failed autofocus counts as a stop by the user and leaves the
// button usable, which the second press needs. Missing servers count as a stop by the program and
// disable it.
TEST_F(RunTest, AFailedPreparationTellsWhoStoppedIt) {
    Paths({{{1, "2113"}}});
    m_engine.focuses = false;
    m_run.OnStartStop();
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "1 channels shall be adjusted", kBlue));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Adjustment stopped by user", kRed));
    EXPECT_EQ(m_view.bigText, "Stop");
    EXPECT_EQ(m_view.bigSize, 20);
    EXPECT_EQ(m_view.button, kStartText);
    EXPECT_TRUE(m_view.buttonEnabled);

    // Focusing works again, so the missing connection is the one cause left.
    m_engine.focuses = true;
    m_engine.connected = false;
    m_run.OnStartStop();
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Adjustment stopped by program", kRed));
    EXPECT_FALSE(m_view.buttonEnabled) << "until the program starts again";
    EXPECT_EQ(m_view.boxes.back(),
              "No response from hardware servers (Mavik & Ostra).\nSorry, can't adjust.");
}

// Four channels are on, but key 1421 occurs in both paths, so one is excluded and three are
// adjusted. Their order is by key, not by channel: 2321 stands first in Path1 and is done last.
TEST_F(RunTest, AFinishedRunAdjustsEachKeyOnceInOrderAndRecordsIt) {
    Paths({{{0, "2321"}, {1, "1421"}, {2, "1422"}}, {{1, "1421"}}});
    m_run.OnStartStop();
    EXPECT_EQ(m_engine.adjusted, (std::vector<std::int32_t>{1421, 1422, 2321}));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "1 from 4 Channels are excluded", kNavy));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Adjustment started", kNavy));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Path1, C2 processed", kBlue));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Adjustment finished", kNavy));
    EXPECT_EQ(m_view.pane, "Adjustment finished");
    EXPECT_EQ(m_view.bigText, "Done");
    EXPECT_EQ(m_view.bigColour, kBrightGreen);
    // The percentage is that of the channels already done, rounded: 0 of 3 is 0, 1 of 3 is 33, 2
    // of 3 is 67. The counter below instead includes the current channel and so ends at 3/3.
    EXPECT_EQ(m_view.titles,
              (std::vector<std::string>{"0 % - Path [ Path1 ]", "33 % - Path [ Path1 ]",
                                        "67 % - Path [ Path1 ]"}));
    EXPECT_EQ(m_view.counter, "3/3");
    ASSERT_FALSE(m_view.replaced.empty());
    EXPECT_EQ(m_view.replaced.back().text, "Path1\t31.12.2026");
    EXPECT_EQ(m_view.replaced.back().colour, kLightGreenLine);
    EXPECT_FALSE(m_view.replaced.back().checked);
    EXPECT_EQ(m_doc.History().size(), 3u);
    EXPECT_EQ(m_engine.autofocus, 1);
    EXPECT_FALSE(m_run.Busy());
    EXPECT_EQ(m_view.button, kStartText);
}

// The press comes from within the second of four channels. One channel is done by then, hence 25 %
// in the title and 2/4 in the counter.
TEST_F(RunTest, APressDuringAChannelStopsTheRunAfterIt) {
    Paths({{{0, "1223"}, {1, "2223"}, {2, "3223"}, {3, "4223"}}});
    m_engine.onAdjust = [this](CChannelEntry& entry) {
        if (entry.m_lKey == 2223) {
            EXPECT_TRUE(m_view.titles.back().rfind("25 % - Path [ ", 0) == 0);
            EXPECT_EQ(m_view.counter, "2/4");
            EXPECT_EQ(m_view.progressText, "Path1, C2");
            m_run.OnStartStop(); // the second press, served by the engine
            // Button and Busy change at the press itself, although the outer OnStartStop has not
            // returned yet.
            EXPECT_EQ(m_view.button, kStartText);
            EXPECT_FALSE(m_run.Busy());
        }
        // True for 1223, false for 2223 because the press has set the flag; the run then leaves
        // 3223 and 4223 alone.
        return !m_engine.stopped;
    };
    m_run.OnStartStop();
    EXPECT_EQ(m_engine.adjusted, (std::vector<std::int32_t>{1223, 2223}));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Adjustment stopped by user", kRed));
    EXPECT_EQ(m_view.bigText, "Stop");
    EXPECT_EQ(m_doc.History().size(), 1u) << "the stopped channel is not recorded";
    EXPECT_TRUE(m_view.buttonEnabled);
}

// The error flag is what makes this fatal: a false answer without it is just a failed channel,
// after which the run goes on. Here the second channel is not reached.
TEST_F(RunTest, AHardwareFailureEndsTheRunAndDisablesTheButton) {
    Paths({{{0, "1223"}, {1, "2223"}}});
    m_engine.onAdjust = [this](CChannelEntry&) {
        m_program.g_bError = true;
        return false;
    };
    m_run.OnStartStop();
    EXPECT_EQ(m_engine.adjusted.size(), 1u);
    EXPECT_TRUE(
        m_view.Has(LineList::Error, "Can't adjust : hardware error, program stopped", kRed));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Adjustment stopped by program", kRed));
    EXPECT_FALSE(m_view.buttonEnabled);
}

// 1223 fails and is still recorded. During 2223 channel index 1 is excluded, so 2223 goes
// unrecorded and 2324, the same index in the second path, is not adjusted. 3324 has index 2 and
// runs, which leaves 1223 and 3324 in the history.
TEST_F(RunTest, AFailedChannelIsRecordedAndAnExcludedOneSkipsItsIndex) {
    Paths({{{0, "1223"}, {1, "2223"}}, {{1, "2324"}, {2, "3324"}}});
    m_engine.onAdjust = [this](CChannelEntry& entry) {
        if (entry.m_lKey == 1223) {
            entry.m_strRemark = "75% check failed (3 trials)";
            return false; // failed, no error: recorded, the run goes on
        }
        // The first argument is the channel index counted from 0, so 1 means C2 in each path.
        if (entry.m_lKey == 2223)
            m_doc.ExcludeFailedChannels(1, "can't set gain");
        return true;
    };
    m_run.OnStartStop();
    EXPECT_EQ(m_engine.adjusted, (std::vector<std::int32_t>{1223, 2223, 3324}));
    ASSERT_EQ(m_doc.History().size(), 2u) << "the excluded channel is not recorded";
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Adjustment finished", kNavy));
}

// In the first half the status turns to "ok" and the channel is adjusted. In the second it stays
// at "warming", so a stop is the way out of the wait.
TEST_F(RunTest, AWarmingLaserIsWaitedForAndAStopEndsTheWait) {
    Paths({{{1, "2113"}}});
    m_engine.statuses = {"warming", "warming", "warming", "ok"};
    m_run.OnStartStop();
    // Searched among all big texts, as later ones replace it in bigText.
    EXPECT_NE(std::find(m_view.bigTexts.begin(), m_view.bigTexts.end(),
                        "Laser is in warming up phase,\nplease wait ..."),
              m_view.bigTexts.end());
    // A lower bound, so the test does not depend on the exact number of polls.
    EXPECT_GE(m_view.waited, 200) << "polled every 100 ms";
    EXPECT_EQ(m_engine.adjusted.size(), 1u);

    // Engine and view are used again; without clearing, the key of the first half would still be
    // listed.
    m_engine.adjusted.clear();
    m_engine.statuses = {"warming"};
    int polls = 0;
    m_view.onPump = [&] {
        // Stopping at the fifth pump lets the wait turn a few times first. It goes straight to the
        // engine, not through the button.
        if (++polls == 5)
            m_engine.Stop();
    };
    m_run.OnStartStop();
    EXPECT_TRUE(m_engine.adjusted.empty());
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Adjustment stopped by user", kRed));
}

// After the inner press Busy is already false, yet the loop is still running, so the close must
// wait for the loop and not for Busy. The callback has run by the time the outer OnStartStop
// returns.
TEST_F(RunTest, ACloseDuringTheLoopWaitsUntilItReturned) {
    Paths({{{0, "1223"}}});
    bool closed = false;
    m_engine.onAdjust = [&](CChannelEntry&) {
        m_run.OnStartStop();
        m_run.RequestClose([&] { closed = true; });
        EXPECT_FALSE(closed) << "the loop is still on the stack";
        return false;
    };
    m_run.OnStartStop();
    EXPECT_TRUE(closed);
    // closed is true at this point, so its change to false proves that the callback ran within the
    // call.
    m_run.RequestClose([&] { closed = false; });
    EXPECT_FALSE(closed) << "at once when nothing runs";
}

} // namespace
} // namespace irisett
