// The scan and system information window offscreen, with a fake instrument: cells arrive from
// the poller and only changed ones are sent again, positions from hardware events, the mode
// field, a full repaint after hiding, the visibility notice, and the image-memory switch.
#include <data-server/recording/ui/status_dialog.h>
#include <data-server/recording/ui/status_dialog_holder.h>
#include <data-server/ui/tests/memory_window_profile.h>
#include <data-server/ui/window_position.h>

#include <platform/automation/variant.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>

#include <atomic>

namespace ostra {
namespace {

// Runs the status window against a made-up instrument whose state a test changes while the
// window's poller reads it. The source answers the poller, the options answer and take the disk
// switch, and both work on one shared Instrument, whose fields are atomic because they may be read
// and written from different threads. Results reach the dialog as counted updates of changed
// cells, so a test changes something, waits for the count to grow and then looks at the cells.
struct Instrument {
    std::atomic<bool> useDisk{false};
    std::atomic<std::int32_t> systemState{3};
    std::atomic<int> figureReads{0};
};

class FakeStatusSource final : public IStatusSource {
public:
    explicit FakeStatusSource(Instrument& instrument) : m_instrument(instrument) {}
    bool Connect() override { return true; }
    // The number decides the mode field: 3 shows VIS, 4 shows TV and 5 leaves it empty.
    std::pair<bool, std::int32_t> ReadSystemState() override {
        return {true, m_instrument.systemState.load()};
    }
    std::optional<double> ReadFocus() override { return 2.0; }
    std::optional<std::pair<double, double>> ReadStage() override { return std::pair{1.0, 1.5}; }
    std::optional<double> ReadScanTime() override { return 0.5; }
    // Hands back the position and scan time it was given, so the cells show what the poller holds
    // at that moment. The counter lets a test see whether polling goes on.
    StatusFigures ReadFigures(double x, double y, double z, double scanTime) override {
        ++m_instrument.figureReads;
        StatusFigures f;
        f.objective = "10x";
        f.x = x;
        f.y = y;
        f.z = z;
        f.scanTime = scanTime;
        return f;
    }
    // The clock stands still, so passing time cannot change anything between two updates.
    std::time_t Now() override { return 0; }

private:
    Instrument& m_instrument;
};

class Options final : public IStatusDialogOptions {
public:
    explicit Options(Instrument& instrument) : m_instrument(instrument) {}
    // Four rows of two cells each make the 8 cells of a full repaint.
    StatusRowsShown GetRowsShown() override {
        StatusRowsShown shown;
        shown.objective = true;
        shown.position = true;
        shown.scanTime = true;
        shown.memoryType = true;
        return shown;
    }
    bool GetUseDiskForImageMemory() override { return m_instrument.useDisk.load(); }
    void SetUseDiskForImageMemory(bool useDisk) override { m_instrument.useDisk = useDisk; }

private:
    Instrument& m_instrument;
};

using platform::testing::WaitProcessingEvents;

class StatusWindow : public ::testing::Test {
protected:
    // Waits for the next update and returns how many cells it brought.
    std::size_t NextUpdate() {
        // Noted before waiting, so an update that was already counted is not taken for the next
        // one.
        const int seen = dialog.Updates();
        // A failed wait is reported but does not stop the test, because a fatal assertion cannot
        // be used in a function that returns a value. The count returned is then that of an older
        // update.
        EXPECT_TRUE(WaitProcessingEvents([&] { return dialog.Updates() > seen; }));
        return dialog.LastUpdateCells();
    }

    Instrument instrument;
    Options options{instrument};
    int visibilityNotices = 0;
    // Declared last and so destroyed first: its callbacks use the instrument, the options and the
    // counter above.
    CStatusDialog dialog{[this] { return std::make_unique<FakeStatusSource>(instrument); }, options,
                         [this] { ++visibilityNotices; }};
};

TEST_F(StatusWindow, OnlyChangedCellsAreSentAgainAndHidingRepaintsAll) {
    dialog.show();
    EXPECT_EQ(visibilityNotices, 1);
    EXPECT_EQ(NextUpdate(), 8u); // four rows of label and value
    // Values arrive formatted: the scan time 0.5 gets six decimals, the stage's 1.0 and 1.5 get
    // two and the focus 2.0 gets three.
    EXPECT_EQ(dialog.Cell(3).text, "0.500000 s");
    EXPECT_EQ(dialog.Cell(5).text, "X: 1.00 \u00b5m,  Y: 1.50 \u00b5m,  Z: 2.000 \u00b5m  ");
    EXPECT_EQ(dialog.ModeText(), "VIS");
    // A poll that finds nothing changed still counts as an update, one with no cells.
    EXPECT_EQ(NextUpdate(), 0u);

    // The source would still answer 1.0 for X, so the 5.00 can come only from the event. Y and Z
    // keep their values, and the position cell alone is sent.
    dialog.HardwareState().OnHardwarePropertyChanged("Stage", 1, platform::Variant(5.0));
    EXPECT_EQ(NextUpdate(), 1u);
    EXPECT_EQ(dialog.Cell(5).text, "X: 5.00 \u00b5m,  Y: 1.50 \u00b5m,  Z: 2.000 \u00b5m  ");
    EXPECT_EQ(dialog.UpdatesOffUiThread(), 0);

    dialog.hide();
    EXPECT_EQ(visibilityNotices, 2);
    dialog.show();
    EXPECT_EQ(visibilityNotices, 3);
    // Nothing changed while the window was hidden, yet all 8 cells come again: hiding drops the
    // record of what was already sent.
    EXPECT_EQ(NextUpdate(), 8u);
}

TEST_F(StatusWindow, EveryLabelAndTheClockFieldsFitTheirCellsInTheWindowsFace) {
    StatusFigures f;
    // The rows are switched on by position, so a change in the order of the members would change
    // which labels are measured.
    f.shown = {true, true, true, true, true, false, false,
               true, true, true, true, true, false, true};
    const StatusLayout layout = LayOutStatus(f);
    const QFontMetrics regular(dialog.font());
    QFont boldFace = dialog.font();
    boldFace.setBold(true);
    const QFontMetrics bold(boldFace);
    // The cells leave two pixels of frame on each side.
    const auto fits = [](const QFontMetrics& metrics, const std::string& text,
                         const FrameRect& cell) {
        // A cell 100 pixels wide leaves 96 for its text.
        return metrics.horizontalAdvance(QString::fromStdString(text)) <= cell.Width() - 4 &&
               metrics.height() <= cell.Height() - 4;
    };
    // Labels are measured in bold, the date and time fields in the regular face. Value cells are
    // passed over.
    for (const StatusCell& cell : layout.cells) {
        if (cell.kind == StatusCellKind::Label) {
            EXPECT_TRUE(fits(bold, cell.text, cell.rect)) << cell.text;
        }
    }
    EXPECT_TRUE(fits(regular, "12/31/26", layout.dateField));
    EXPECT_TRUE(fits(regular, "10:41 PM", layout.timeField));
}

TEST_F(StatusWindow, ItsFiguresArrivingLeaveTheWindowOnTheCentreItReopenedOn) {
    // Each start reopens on the centre saved at the end before: the window must not creep.
    testing::MemoryWindowProfile profile;
    // Set before the window is made, so that it finds the saved centre.
    setWindowProfile(&profile);
    profile.values[{"StatusDisplay", kWindowCenterX}] = 400;
    profile.values[{"StatusDisplay", kWindowCenterY}] = 300;
    CStatusDialog reopened{[this] { return std::make_unique<FakeStatusSource>(instrument); },
                           options, [] {}};
    reopened.show();
    const int seen = reopened.Updates();
    // The first figures have to arrive before measuring, since the window could change its size
    // with them.
    ASSERT_TRUE(WaitProcessingEvents([&] { return reopened.Updates() > seen; }));
    const QPoint centre = reopened.frameGeometry().center();
    // One pixel of play, because the centre is a whole number: a frame 300 wide starting at 250
    // ends at 549, and its centre comes out as 399.
    EXPECT_LE(std::abs(centre.x() - 400), 1);
    EXPECT_LE(std::abs(centre.y() - 300), 1);
    setWindowProfile(nullptr);
}

TEST_F(StatusWindow, AHiddenWindowPollsNothing) {
    dialog.show();
    NextUpdate();
    dialog.hide();
    QCoreApplication::processEvents();
    const int reads = instrument.figureReads.load();
    platform::testing::ProcessEventsFor(std::chrono::milliseconds(350));
    // One more read is allowed, for a poll that was under way when the window was hidden.
    EXPECT_LE(instrument.figureReads.load(), reads + 1);
    // Hiding pauses the reads but does not end the poller, so showing the window again can go on
    // with it.
    EXPECT_TRUE(dialog.IsPolling());
}

TEST_F(StatusWindow, TheMemorySwitchFollowsTheOptionAndSetsIt) {
    dialog.show();
    NextUpdate();
    EXPECT_FALSE(dialog.DiskChecked());
    instrument.useDisk = true; // changed in the options dialog
    // The check box follows the option with the next update, not at the moment the option changes.
    NextUpdate();
    EXPECT_TRUE(dialog.DiskChecked());
    dialog.OnCommand(StatusCommand::kMemoryInRam);
    // The command writes through to the option instead of changing just the window.
    EXPECT_FALSE(instrument.useDisk.load());
}

TEST_F(StatusWindow, AStateWithoutAModeShowsAnEmptyModeField) {
    // Set before the window is shown, so the first poll already reads it.
    instrument.systemState = 5;
    dialog.show();
    NextUpdate();
    EXPECT_EQ(dialog.ModeText(), "");
    // A slider moved: the mode is read again and drawn when it changed. A poll already under
    // way when the slider moved still shows the old mode; a later one shows the new.
    instrument.systemState = 4;
    dialog.HardwareState().OnHardwarePropertyChanged("Tubus Slider", 1, platform::Variant(1.0));
    EXPECT_TRUE(WaitProcessingEvents([&] { return dialog.ModeText() == "TV"; }))
        << dialog.ModeText();
}

TEST(StatusDialogHolder, HidingFirstMakesNothingAndShowingMakesOneWindow) {
    Instrument instrument;
    Options options{instrument};
    int made = 0;
    CStatusDialogHolder holder([&] {
        ++made;
        return std::make_unique<CStatusDialog>(
            [&] { return std::make_unique<FakeStatusSource>(instrument); }, options, [] {});
    });
    // Hiding succeeds even without a window, and must not make one just to hide it.
    EXPECT_TRUE(holder.ShowStatusDialog(false));
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(holder.IsStatusDialogVisible());
    EXPECT_TRUE(holder.ShowStatusDialog(true));
    EXPECT_TRUE(holder.IsStatusDialogVisible());
    EXPECT_TRUE(holder.ShowStatusDialog(false));
    EXPECT_FALSE(holder.IsStatusDialogVisible());
    EXPECT_TRUE(holder.ShowStatusDialog(true));
    // The second showing brings back the hidden window; the factory ran once, at the first
    // showing.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(holder.IsStatusDialogVisible());
}

} // namespace
} // namespace ostra
