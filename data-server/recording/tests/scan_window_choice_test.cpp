// The window a scan is shown in, by scan kind and mode: the type of a new document's window,
// and the ensure operation a reused document goes through.
#include <data-server/recording/recording_window_manager.h>
#include <data-server/recording/scan_window_choice.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using K = ScanKind;

// The kind is looked at before the mode where it has a window of its own: PlaneAndSelectLine with
// a "Line" time series gives 23, although the mode alone would give 3.
TEST(ScanWindowChoice, ANewDocumentGetsTheWindowOfItsKindOrElseOfItsMode) {
    struct Case {
        ScanKind kind;
        const char* mode;
        bool timeSeries;
        std::int32_t expected;
    };
    // Time series matters for "Line", which gives 3 with it and 21 without, but not for "Stack",
    // which stays at 2 in a continuous time series. The last row shows the kind winning again:
    // ReadBack gives 21 even with the mode "Plane", which a single scan shows in 2.
    const Case cases[] = {
        {K::Single, "Plane", false, 2},
        {K::Continuous, "Stack", true, 2},
        {K::AutoBC, "ZScan", false, 2},
        {K::Single, "Line", true, 3},
        {K::Single, "Line", false, 21},
        {K::Continuous, "ReadBack", false, 21},
        {K::Fast, "LineSelect", false, 21},
        {K::PlaneAndSelectLine, "Line", true, 23},
        {K::VerticalPlaneAndSelectRange, "ZScan", false, 24},
        {K::MeanOfRois, "MeanOfRoi", false, 18},
        {K::ReadBack, "Plane", false, 21},
    };
    for (const Case& c : cases) {
        // Channel and plane counts keep their defaults here; the reuse test below is the one that
        // varies them.
        ScanWindowInputs scan;
        scan.kind = c.kind;
        scan.scanMode = c.mode;
        scan.timeSeries = c.timeSeries;
        EXPECT_EQ(NewScanDocumentWindowType(scan), c.expected)
            << "kind " << static_cast<int>(c.kind) << ", " << c.mode << ", time series "
            << c.timeSeries;
    }
}

// Names the ensure operation it was asked for; the others are never called here.
class EnsureLog final : public IRecordingWindowManager {
public:
    bool ShowWindowOfType(CRecordingDocument&, std::int32_t, std::int32_t, bool) override {
        return false;
    }
    bool SwitchToWindowType(std::int32_t, bool, bool) override { return false; }
    std::int32_t GetCurrentWindowType() const override { return 0; }
    bool HasUsableFrame() const override { return true; }
    bool EnsureLineScanTimeWindow() override { return Log("LineScanTime"); }
    bool EnsureLineScanWindow() override { return Log("LineScan"); }
    bool EnsureLineScanXyWindow() override { return Log("LineScanXy"); }
    // Both flags go into the logged name, so a single string comparison checks both arguments:
    // (true, false) is logged as "Image several plane".
    bool EnsureImageWindow(bool several, bool volume) override {
        return Log(std::string("Image ") + (several ? "several" : "one") +
                   (volume ? " volume" : " plane"));
    }
    bool EnsureSelectLineWindow() override { return Log("SelectLine"); }
    bool EnsureSelectRangeWindow() override { return Log("SelectRange"); }
    bool EnsureScanMeanOfRoiWindow() override { return Log("MeanOfRoi"); }
    bool EnsureLineScanOnlyWindow() override { return Log("LineScanOnly"); }
    void OnScanProgress(const void*) override {}
    void RedrawActiveWindow() override {}
    void ReleaseInactiveWindows() override {}
    void RelayoutWindows() override {}
    void Refresh() override {}
    void ReleaseAll() override {}
    CImagePainter* GetPainter() override { return nullptr; }

    // Holds the last ensure operation only and stays empty if none was asked for; a second request
    // would overwrite the first.
    std::string asked;
    // What each ensure operation returns, so a test can play a window that could not be provided.
    bool answer = true;

private:
    bool Log(std::string name) {
        asked = std::move(name);
        return answer;
    }
};

TEST(ScanWindowChoice, AReusedDocumentKeepsOrSwitchesThroughTheEnsureOfItsScan) {
    struct Case {
        ScanKind kind;
        const char* mode;
        bool timeSeries;
        std::int32_t channels;
        std::int32_t planes;
        const char* expected;
    };
    // Two channels turn "one" into "several". The plane count alone does not make a volume: a
    // single ZScan of 5 planes asks for a plane, a Stack of 5 planes for a volume, and the fast
    // ZScan time series for a volume with just 1 plane. The kinds with windows of their own ignore
    // these counts, as the SelectLine row with 2 channels shows.
    const Case cases[] = {
        {K::Single, "Plane", false, 1, 1, "Image one plane"},
        {K::Continuous, "Plane", false, 2, 1, "Image several plane"},
        {K::Single, "Stack", false, 1, 5, "Image one volume"},
        {K::Single, "ZScan", false, 1, 5, "Image one plane"},
        {K::Fast, "ZScan", true, 1, 1, "Image one volume"},
        {K::Single, "Line", true, 1, 1, "LineScanTime"},
        {K::Single, "Line", false, 1, 1, "LineScan"},
        {K::Single, "LineSelect", false, 1, 1, "LineScanXy"},
        {K::Continuous, "ReadBack", false, 1, 1, "LineScanXy"},
        {K::PlaneAndSelectLine, "Plane", false, 2, 1, "SelectLine"},
        {K::VerticalPlaneAndSelectRange, "ZScan", false, 1, 9, "SelectRange"},
        {K::MeanOfRois, "MeanOfRoi", true, 1, 1, "MeanOfRoi"},
        {K::ReadBack, "ReadBack", false, 1, 1, "LineScanXy"},
    };
    for (const Case& c : cases) {
        EnsureLog windows;
        // The values are given by position. Channels and planes have the same type in the table,
        // so swapping them would still compile and only show up in the expected names.
        ScanWindowInputs scan{c.kind, c.mode, c.timeSeries, c.channels, c.planes};
        EXPECT_TRUE(EnsureScanWindow(windows, scan));
        EXPECT_EQ(windows.asked, c.expected)
            << "kind " << static_cast<int>(c.kind) << ", " << c.mode << ", time series "
            << c.timeSeries << ", " << c.channels << " channels, " << c.planes << " planes";
    }
}

// The answer of the window manager comes back to the caller as it is, so false tells the caller
// that the reused document has no window for this scan.
TEST(ScanWindowChoice, AWindowThatCannotBeEnsuredSendsTheScanElsewhere) {
    EnsureLog windows;
    windows.answer = false;
    EXPECT_FALSE(EnsureScanWindow(windows, ScanWindowInputs{K::Single, "Plane", false, 1, 1}));
}

TEST(ScanWindowChoice, ContinuousFastAndReadBackScansRepeatUntilHalted) {
    // The kinds are walked by number, so the expectation depends on the order of the ScanKind
    // values; a kind inserted before the last one shifts 1, 6 or 7 and needs this line changed
    // too.
    for (int k = 0; k <= 7; ++k) {
        const bool expected = k == 1 || k == 6 || k == 7;
        EXPECT_EQ(IsContinuousScan(static_cast<ScanKind>(k)), expected) << "kind " << k;
    }
}

} // namespace
} // namespace ostra
