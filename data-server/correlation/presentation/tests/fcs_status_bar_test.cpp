// The correlation window's status bar: what a status update repaints, where text box, progress
// bar and Stop go, and how much of the progress bar is filled.
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/presentation/fcs_status_bar.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ostra {
namespace {

// Both callbacks write into one list, so a test compares their order as well as their number.
class RecordingWindow final : public IFcsStatusBarWindow {
public:
    void RepaintProgress() override { calls.push_back("progress"); }
    void Refresh(bool stopChanged) override {
        calls.push_back(stopChanged ? "refresh+stop" : "refresh");
    }
    std::vector<std::string> calls;
};

// Only the frame width varies between tests. The border of 4 is taken off on both sides, so a
// frame of 600 leaves a bar of 592.
FcsStatusMeasures Measures(std::int32_t frameWidth) {
    FcsStatusMeasures m;
    m.frameWidth = frameWidth;
    m.sizingBorder = 4;
    m.text = ControlSize{100, 13};
    m.caption = ControlSize{30, 13};
    return m;
}

TEST(FcsStatusBarTest, WithoutAnOperationItShowsReadyAlone) {
    CFcsStatusBar bar;
    EXPECT_EQ(bar.StatusText(), "Ready");
    // The height asked for is 20, but a text 13 high needs 25, and the larger value wins. The text
    // box then runs to 592 - 3 = 589, since nothing stands to its right.
    EXPECT_EQ(bar.CalcLayout(20, Measures(600)), (ControlSize{592, 25}));
    EXPECT_EQ(bar.TextBox(), (ControlRect{3, 3, 589, 25}));
    EXPECT_TRUE(bar.ProgressBar().IsEmpty());
    EXPECT_TRUE(bar.StopButton().IsEmpty());
}

TEST(FcsStatusBarTest, UpdatesRepaintOnlyWhatChanged) {
    CFcsStatusBar bar;
    RecordingWindow window;
    bar.AttachWindow(&window);
    // Without an operation before and after, nothing visible changes, so the window is not called
    // even though a text id is passed.
    bar.SetStatus(false, false, false, 101, 0.0, "");
    EXPECT_TRUE(window.calls.empty());
    // The first update brings up the text and Stop. The next changes the progress alone and
    // repaints just that, the third changes the text, and the last takes Stop away, which counts
    // as a Stop change again.
    bar.SetStatus(true, true, true, 606, 0.0, " 12 s");
    bar.SetStatus(true, true, true, 606, 0.25, " 12 s");
    bar.SetStatus(true, true, true, 606, 0.25, " 11 s");
    bar.SetStatus(true, false, true, 606, 0.25, " 11 s");
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"refresh+stop", "progress", "refresh", "refresh+stop"}));
    // The remaining time is appended as it is given, so the caller supplies the space in front of
    // it.
    EXPECT_EQ(bar.StatusText(), "Measure running 11 s");
}

TEST(FcsStatusBarTest, EveryOperationsTextIdHasItsTextAndAnUnknownOneShowsNothing) {
    CFcsStatusBar bar;
    const struct {
        std::uint32_t id;
        const char* text;
    } cases[] = {{CFcsOperation::kStatusSavingFiles, "Saving Files"},
                 {CFcsOperation::kStatusScanning, "Scanning"},
                 {CFcsOperation::kStatusReadingFiles, "Reading Files"},
                 {CFcsOperation::kStatusMeasureRunning, "Measure running"},
                 {CFcsOperation::kStatusCalculatingFit, "Calculating Fcs-Fit"},
                 {CFcsOperation::kStatusAutoSave, "Auto save"},
                 {CFcsOperation::kStatusAutoPrint, "Auto print"},
                 {4242, ""}};
    // One bar takes all the ids in turn, so the empty text for the unknown id also shows that the
    // text before it is not kept.
    for (const auto& c : cases) {
        bar.SetStatus(true, true, true, c.id, 0.5, "");
        EXPECT_EQ(bar.StatusText(), c.text) << c.id;
    }
}

TEST(FcsStatusBarTest, LayoutTable) {
    struct Case {
        const char* name;
        std::int32_t frameWidth;
        bool stop;
        bool progress;
        ControlRect text;
        // An empty rectangle stands for a part that is not shown.
        ControlRect progressBar;
        ControlRect stopButton;
    };
    // Text 100 x 13, caption 30 x 13: height 25, Stop 50 wide; room needed 110 + 6 (+ 103 with
    // progress) + 53 with Stop.
    const Case cases[] = {
        {"wide, both", 608, true, true, {3, 3, 113, 25}, {116, 3, 544, 25}, {547, 2, 597, 24}},
        {"wide, Stop only", 608, true, false, {3, 3, 544, 25}, {}, {547, 2, 597, 24}},
        {"wide, progress only", 608, false, true, {3, 3, 113, 25}, {116, 3, 597, 25}, {}},
        {"narrow: beyond the edge",
         208,
         true,
         true,
         {3, 3, 113, 25},
         {116, 3, 216, 25},
         {219, 2, 269, 24}},
        {"narrow without progress", 160, true, false, {3, 3, 113, 25}, {}, {116, 2, 166, 24}},
    };
    // A frame of 608 gives a bar of 600: Stop ends at 597 and starts at 547, and progress fills
    // 116 to 544. A frame of 208 gives 200, less than the 272 needed, so progress keeps 100
    // pixels, 116 to 216, and Stop follows at 219, past the edge.
    for (const Case& c : cases) {
        CFcsStatusBar bar;
        // The status goes first, because its flags decide which parts the layout places.
        bar.SetStatus(true, c.stop, c.progress, 606, 0.0, "");
        (void)bar.CalcLayout(20, Measures(c.frameWidth));
        EXPECT_EQ(bar.TextBox(), c.text) << c.name;
        EXPECT_EQ(bar.ProgressBar(), c.progressBar) << c.name;
        EXPECT_EQ(bar.StopButton(), c.stopButton) << c.name;
    }
}

TEST(FcsStatusBarTest, AnUnmeasurableTextKeepsTheRectangles) {
    CFcsStatusBar bar;
    bar.SetStatus(true, true, true, 606, 0.0, "");
    (void)bar.CalcLayout(20, Measures(608));
    const ControlRect stop = bar.StopButton();
    FcsStatusMeasures m = Measures(300);
    // Without a text size the bar falls back to the height asked for, 20. The width still follows
    // the new frame, 300 - 8 = 292, while the rectangles stay as they were for 608.
    m.text.reset();
    EXPECT_EQ(bar.CalcLayout(20, m), (ControlSize{292, 20}));
    EXPECT_EQ(bar.StopButton(), stop);
}

TEST(FcsStatusBarTest, ProgressFillsItsShareOfTheInnerRectangleTruncated) {
    CFcsStatusBar bar;
    // Progress bar 116 ... 545: inner 118 ... 543, 425 wide.
    for (const auto& [progress, width] :
         {std::pair{0.5, 212}, std::pair{0.0, 0}, std::pair{1.0, 425}, std::pair{0.999, 424}}) {
        // The share is cut off, not rounded: 0.5 * 425 = 212.5 gives 212, and 0.999 * 425 =
        // 424.575 gives 424, so the bar looks full only at 1.0.
        bar.SetStatus(true, true, true, 606, progress, "");
        (void)bar.CalcLayout(20, Measures(609));
        const ControlRect filled = bar.ProgressFilled();
        // The left edge stays put even when nothing is filled; the inner rectangle lies 2 pixels
        // inside the bar on each side.
        EXPECT_EQ(filled.left, 118);
        EXPECT_EQ(filled.Width(), width) << progress;
        EXPECT_EQ(filled.top, 5);
        EXPECT_EQ(filled.bottom, 23);
    }
}

TEST(FcsStatusBarTest, StopPostsItsCommandToTheFrame) {
    CFcsStatusBar bar;
    std::vector<std::int32_t> posted;
    // The bar only hands an id to this target and stops nothing itself.
    bar.SetCommandTarget([&](std::int32_t id) { posted.push_back(id); });
    bar.OnStop();
    EXPECT_EQ(posted, (std::vector<std::int32_t>{8502}));
}

} // namespace
} // namespace ostra
