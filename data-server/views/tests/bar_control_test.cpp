// The bar control of an image view on a window manager without windows: which display-bar and
// select-bar buttons the image's kind and shape, the running operation and the options leave
// shown and enabled (a calculated image is an image like any other), the bars bound to a toggle,
// the slice bar's set-up, a display bar that lays itself out only when a visibility changed, and
// the rows of the view kinds applied by their one function.
#include <data-server/views/recording_view_bar_control.h>

#include <data-server/views/bar_control_rules.h>
#include <data-server/views/view_bar_rows.h>

#include <data-server/recording/container_recording.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/view_document_links.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace ostra {
namespace {

using test_support::FakeOperation;
using test_support::FakeViewOwner;
using test_support::FakeViewWindow;

// Every display-mode button of the display bar and its Info button.
constexpr std::int32_t kDisplayButtons[] = {1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102,
                                            1103, 1104, 1106, 1107, 1108, 1109, 1110, 1111,
                                            1112, 1114, 1115, 1117, 1121, 1303, 1488};
// Every select-bar button an Enable operation governs, in the order of `EnableAll`.
constexpr std::int32_t kSelectButtons[] = {1000, 1001, 1002, 1003, 1005, 1007,
                                           1008, 1009, 1010, 1011, 1012, 1013};

// A recording that can answer just one question, its scan mode; the other two overrides return
// fixed values. The Crop rows use it to tell a "TV" scan from a "Plane" scan without building a
// real recording.
class ScanModeOnly final : public IContainerRecording {
public:
    explicit ScanModeOnly(std::string mode) : m_mode(std::move(mode)) {}
    std::vector<std::string> GetTriggerNames(std::int32_t) const override { return {}; }
    bool SetChannelColor(std::int32_t, std::uint32_t) override { return true; }
    std::string GetScanMode() const override { return m_mode; }

private:
    std::string m_mode;
};

// Each test puts an image into the owner, calls the bar control, and reads the result back from
// the bars the owner holds. The window, links and owner are fakes or plain objects, so no step
// needs a message loop.
class BarControl : public ::testing::Test {
protected:
    // A failed binding ends here: after a fatal failure in SetUp the framework skips the test
    // body, so no test runs on unbound links.
    void SetUp() override { ASSERT_TRUE(m_links.Bind(&m_owner)); }
    // Only a test that called Run has an operation to end. The owner's pointer is cleared first,
    // so the owner no longer refers to the operation while it stops. Release comes last, because
    // the pointer is still used for the stop request and the wait.
    void TearDown() override {
        if (m_operation) {
            m_owner.operation = nullptr;
            (void)m_operation->RequestStop();
            // The result is checked so that an operation which does not end within the limit shows
            // as a failure of the test that started it.
            EXPECT_TRUE(m_operation->WaitUntilEnded(30'000));
            m_operation->Release();
        }
    }

    // An image of `kind` with c channels, t time points, p planes and `lines` lines.
    CImageContainer* Image(std::int32_t kind, std::uint32_t c, std::uint32_t t, std::uint32_t p,
                           std::uint32_t lines = 64) {
        // The scan type is set afterwards because MakeImage takes only the sizes. The null check
        // is an EXPECT followed by an if, since the ASSERT macros return without a value and
        // cannot be used in a function that returns a pointer.
        CImageContainer* image = m_owner.image.MakeImage(c, t, p, lines, 64);
        EXPECT_NE(image, nullptr);
        if (image)
            image->m_scanType = kind;
        return image;
    }
    // Gives the document a second container that carries a scan type and no allocated samples.
    // That is enough where only its kind matters; a test that needs its sizes allocates its own.
    void Source(std::int32_t kind) {
        m_owner.image.source = new CImageContainer;
        m_owner.image.source->m_scanType = kind;
    }
    // The operation reaches the owner only after it has started, so the bar control does not meet
    // one that failed to start. The ASSERT leaves this helper alone, not the calling test.
    void Run() {
        m_operation = new FakeOperation;
        ASSERT_TRUE(m_operation->Start());
        m_owner.operation = m_operation;
    }
    // Asks for all twelve select-bar buttons with the wish true, so one that stays disabled was
    // refused by a rule and not by the caller. Tests call it again after changing the image or the
    // operation, to have the rules applied to the new state.
    void EnableAll() {
        m_bars.EnableContrastButton(true);
        m_bars.EnableAnimateButton(true);
        m_bars.EnableOverlayButton(true);
        m_bars.EnableChannelsButton(true);
        m_bars.EnableSliceButton(true);
        m_bars.EnableZoomButton(true);
        m_bars.EnablePaletteButton(true);
        m_bars.EnableReuseButton(true);
        m_bars.EnableCropButton(true);
        m_bars.EnableCopyButton(true);
        m_bars.EnableSaveButton(true);
        m_bars.EnableSaveAsButton(true);
    }
    // Looks only at the ids in kDisplayButtons. Returning a set lets a test compare the whole
    // outcome at once, so an unexpected extra button fails as surely as an absent one.
    std::set<std::int32_t> Shown() const {
        std::set<std::int32_t> shown;
        for (const std::int32_t id : kDisplayButtons)
            if (m_owner.bars.display.IsButtonShown(id))
                shown.insert(id);
        return shown;
    }
    // Same idea for the select bar: with all twelve ids enabled the result equals the full set,
    // and each refusal removes one id from it.
    std::set<std::int32_t> EnabledSelectButtons() const {
        std::set<std::int32_t> enabled;
        for (const std::int32_t id : kSelectButtons)
            if (m_owner.bars.select.IsEnabled(id))
                enabled.insert(id);
        return enabled;
    }
    // Enabled whether or not it is shown.
    bool DisplayEnabled(std::int32_t id) const {
        // The button is looked up strip by strip and its own state is read, so visibility plays no
        // part. This lets a test check, for example, that 1099 is enabled without first asking
        // whether the image's kind shows it.
        const CDisplayDialogBar& display = m_owner.bars.display;
        for (int s = 0; s < display.StripCount(); ++s)
            if (const int i = display.Strip(s).IndexOf(id); i >= 0)
                return display.Strip(s).At(i).IsEnabled();
        // Without this failure an id that is on no strip would read as disabled, and an
        // EXPECT_FALSE on it would pass for the wrong reason.
        ADD_FAILURE() << id << " is not on the display bar";
        return false;
    }

    // Declaration order matters from here on: members are built from top to bottom, the view state
    // takes references to the links and the window, and the bar control takes references to the
    // links and the state. Moving one above what it refers to would hand out a reference to an
    // object not yet built.
    FakeViewOwner m_owner;
    CViewDocumentLinks m_links;
    FakeViewWindow m_window;
    CRecordingViewState m_state{m_links, m_window};
    CRecordingViewBarControl m_bars{m_links, m_state};
    // Null until Run is called; TearDown uses that to decide whether there is anything to stop.
    FakeOperation* m_operation = nullptr;
};

// Covers both directions: a region-means image takes buttons away from the display bar and the
// select bar, and a plane image placed afterwards brings the select-bar buttons back.
TEST_F(BarControl, AnImageOfRegionMeansShowsOnlyPrintInfoAndScanMeans) {
    Image(ImageScanKind::kMeanOfRois, 2, 5, 1);
    m_bars.UpdateDisplayBar();
    // An exact comparison over the 23 listed ids: the other twenty must be hidden, not merely
    // disabled.
    EXPECT_EQ(Shown(), (std::set<std::int32_t>{1104, 1112, 1121}));
    for (const std::int32_t id : {1005, 1001, 1010})
        EXPECT_FALSE(m_owner.bars.select.IsButtonShown(id)) << id;
    EXPECT_TRUE(DisplayEnabled(1121));

    // The same bars are updated again with another kind, which shows that hiding is recomputed on
    // each update and does not stick from the previous image.
    Image(ImageScanKind::kPlane, 2, 1, 1);
    m_bars.UpdateDisplayBar();
    for (const std::int32_t id : {1005, 1001, 1010})
        EXPECT_TRUE(m_owner.bars.select.IsButtonShown(id)) << id << " comes back";
    EXPECT_FALSE(Shown().count(1121));
}

// Keeps shown and enabled apart: the seven line buttons are shown in all three cases, while time
// points and channels decide which of them can be pressed.
TEST_F(BarControl, ALineScanShowsTheTimeImageButtonsEnabledOnlyForSeveralTimePoints) {
    const std::set<std::int32_t> lineButtons = {1106, 1107, 1108, 1109, 1111, 1117, 1101};
    struct Case {
        std::uint32_t channels, times;
        std::set<std::int32_t> enabled, disabled;
    };
    // With two channels and one time point only 1101 and 1111 are enabled. Five time points enable
    // the other five as well. With one channel, 1108 and 1109 drop out again although the time
    // points suffice, because they need a second channel.
    const Case cases[] = {
        {2, 1, {1101, 1111}, {1106, 1107, 1108, 1109, 1117}},
        {2, 5, {1101, 1111, 1106, 1107, 1108, 1109, 1117}, {}},
        {1, 5, {1106, 1107, 1117}, {1108, 1109}},
    };
    for (const Case& c : cases) {
        Image(ImageScanKind::kLine, c.channels, c.times, 1, 1);
        m_bars.UpdateDisplayBar();
        const std::set<std::int32_t> shown = Shown();
        for (const std::int32_t id : lineButtons)
            EXPECT_TRUE(shown.count(id)) << id << " of T = " << c.times;
        // The absence of these buttons is checked in every case, so neither more time points nor
        // another channel count may bring them in.
        for (const std::int32_t id : {1095, 1096, 1097, 1099, 1100, 1103, 1115})
            EXPECT_FALSE(shown.count(id)) << id << " is not a line scan's";
        for (const std::int32_t id : c.enabled)
            EXPECT_TRUE(DisplayEnabled(id))
                << id << " of C = " << c.channels << ", T = " << c.times;
        for (const std::int32_t id : c.disabled)
            EXPECT_FALSE(DisplayEnabled(id))
                << id << " of C = " << c.channels << ", T = " << c.times;
    }
}

// The image has one time point and one plane while the second container has four time points, so
// the two candidates for counting give opposite answers and the test can tell which one was used.
TEST_F(BarControl, ARegionMeanResultCountsTheSecondContainersSizes) {
    Image(ImageScanKind::kSeries, 2, 1, 1);
    m_owner.image.source = new CImageContainer;
    const std::vector<std::int32_t> types(1, SampleType::k8Bit);
    ASSERT_TRUE(
        m_owner.image.source->Allocate(1, 4, 1, 8, 8, types, AllocationKind::kCommitted, nullptr));
    // The second container's sizes count because of this kind. Until it is set, the container is
    // just an allocated image beside the first.
    m_owner.image.source->m_scanType = ImageScanKind::kMeanOfRois;
    m_bars.UpdateDisplayBar();
    EXPECT_TRUE(DisplayEnabled(1099)) << "the result's four time points";
    EXPECT_TRUE(DisplayEnabled(1114));

    // Only the kind changes; the four time points stay allocated. Both buttons going off therefore
    // shows that the kind, not the mere presence of a larger second container, selects whose sizes
    // are counted.
    m_owner.image.source->m_scanType = ImageScanKind::kPlane;
    m_bars.UpdateDisplayBar();
    EXPECT_FALSE(DisplayEnabled(1099)) << "the image's single time point and plane";
    EXPECT_FALSE(DisplayEnabled(1114));
}

// The sizes are the same in both rounds, so the channel count is the only difference. 1095 is
// checked in both to show that a single channel does not disable the bar as a whole.
TEST_F(BarControl, OneChannelDisablesSplitAndColocalisation) {
    for (const std::uint32_t channels : {1u, 3u}) {
        Image(ImageScanKind::kPlane, channels, 1, 4);
        m_bars.UpdateDisplayBar();
        EXPECT_EQ(DisplayEnabled(1096), channels > 1) << channels;
        EXPECT_EQ(DisplayEnabled(1115), channels > 1) << channels;
        EXPECT_TRUE(DisplayEnabled(1095));
    }
}

TEST_F(BarControl, SectionsCutAndTopographyAreHiddenForSeriesOfRegionsAndAMeansSource) {
    struct Case {
        std::int32_t kind;
        bool meansSource;
        bool shown;
    };
    // The first and last rows have the same image kind and sizes; they differ only in the means
    // source, which alone turns the four buttons from shown to hidden.
    const Case cases[] = {
        {ImageScanKind::kPlane, false, true},
        {ImageScanKind::kStackSeries, false, true},
        {ImageScanKind::kSeries, false, false},
        {ImageScanKind::kZScanSeries, false, false},
        {ImageScanKind::kNoodleZScanSeries, false, false},
        {ImageScanKind::kPlane, true, false},
    };
    for (const Case& c : cases) {
        Image(c.kind, 1, 1, 4);
        // The row with a source stands last, as the loop has no step of its own that takes the
        // second container away again before the next row.
        if (c.meansSource)
            Source(ImageScanKind::kMeanOfRois);
        m_bars.UpdateDisplayBar();
        const std::set<std::int32_t> shown = Shown();
        for (const std::int32_t id : {1097, 1098, 1303, 1488})
            EXPECT_EQ(shown.count(id) != 0, c.shown) << id << " of kind " << c.kind;
        // 1121 goes the other way: it appears exactly in the row whose source holds region means,
        // although the image itself is a plane.
        EXPECT_EQ(shown.count(1121) != 0, c.meansSource) << c.kind;
    }
}

// A ratio or a projection is analysed, saved and printed as any image: only a running
// operation disables buttons.
TEST_F(BarControl, ARunningOperationDisablesItsButtonsAndACalculatedImageNone) {
    // Two channels and four planes satisfy the shape and channel rules, so everything checked
    // below starts out enabled. A button found disabled later can then be put down to the running
    // operation.
    CImageContainer* image = Image(ImageScanKind::kPlane, 2, 1, 4);
    const std::set<std::int32_t> all(std::begin(kSelectButtons), std::end(kSelectButtons));
    EnableAll();
    EXPECT_EQ(EnabledSelectButtons(), all);

    // The same image is merely marked as calculated, with its sizes unchanged, so a difference
    // from the first round could come only from that mark.
    image->m_dataType = CImageContainer::kDataCalculated;
    EnableAll();
    EXPECT_EQ(EnabledSelectButtons(), all);
    m_bars.UpdateDisplayBar();
    for (const std::int32_t id : {1102, 1103, 1104, 1115, 1097, 1100, 1099})
        EXPECT_TRUE(DisplayEnabled(id)) << id << " of a calculated image";

    Run();
    EnableAll();
    // Four of the twelve survive. In the order of EnableAll these are Contrast, Channels, Zoom and
    // Palette; the other eight, among them Save, Copy, Reuse and Crop, are refused while the
    // operation runs.
    EXPECT_EQ(EnabledSelectButtons(), (std::set<std::int32_t>{1000, 1003, 1007, 1008}));
    m_bars.UpdateDisplayBar();
    for (const std::int32_t id : {1102, 1103, 1104, 1115, 1097, 1100, 1099})
        EXPECT_FALSE(DisplayEnabled(id)) << id << " while the operation runs";
    EXPECT_TRUE(DisplayEnabled(1095));
}

// Reuse needs its option and the image's flag; Crop needs its option, the image's flag and a scan
// mode other than "TV". The two are independent, so each row states both results.
TEST_F(BarControl, ReuseFollowsOptionAndImageAndCropRefusesTvScans) {
    struct Case {
        bool reuseOption, imageReuse, cropOption, imageCrop;
        const char* scanMode;
        bool reuse, crop;
    };
    // The first row allows everything, and each later row spoils exactly one input. A wrong result
    // thus points straight at the condition that was dropped.
    const Case cases[] = {
        {true, true, true, true, "Plane", true, true},
        {false, true, true, true, "Plane", false, true},
        {true, false, true, true, "Plane", false, true},
        {true, true, false, true, "Plane", true, false},
        {true, true, true, false, "Plane", true, false},
        {true, true, true, true, "TV", true, false},
    };
    for (const Case& c : cases) {
        CImageContainer* image = Image(ImageScanKind::kPlane, 1, 1, 1);
        image->m_reuseEnabled = c.imageReuse;
        image->m_cropEnabled = c.imageCrop;
        image->SetAcquisitionParameters(std::make_shared<ScanModeOnly>(c.scanMode));
        m_owner.options.reuseEnabled = c.reuseOption;
        m_owner.options.cropEnabled = c.cropOption;
        // The wish is true in each row, so a disabled button comes from the options, the image or
        // the scan mode.
        m_bars.EnableReuseButton(true);
        m_bars.EnableCropButton(true);
        // c is a reference into the array, so &c - cases is the row's index. With a copy of the
        // row the subtraction would be meaningless.
        EXPECT_EQ(m_owner.bars.select.IsEnabled(1009) != 0, c.reuse) << &c - cases;
        EXPECT_EQ(m_owner.bars.select.IsEnabled(1010) != 0, c.crop) << &c - cases;
    }
    // The last row left Reuse enabled with the option and the image both allowing it. Only the
    // wish changes here, which shows that a false wish is not overruled by favourable rules.
    m_bars.EnableReuseButton(false);
    EXPECT_FALSE(m_owner.bars.select.IsEnabled(1009)) << "the caller's wish comes first";
}

TEST_F(BarControl, AnimateAndSliceFollowTheImageShape) {
    struct Case {
        std::int32_t kind;
        std::uint32_t times, planes, lines;
        bool animate, slice;
    };
    // Time points count for Animate only in some shapes: a series of 3 time points and one plane
    // can be animated, while a plane image of one line with 3 time points and one plane cannot.
    // The line scan with 5 time points is the one row where the two answers differ: Slice yes,
    // Animate no.
    const Case cases[] = {
        {ImageScanKind::kSeries, 3, 1, 64, true, true},      // B: time points
        {ImageScanKind::kPlane, 3, 5, 1, true, true},        // D
        {ImageScanKind::kStackSeries, 3, 5, 64, true, true}, // E
        {ImageScanKind::kPlane, 1, 5, 64, true, true},       // planes
        {ImageScanKind::kPlane, 1, 1, 64, false, false},
        {ImageScanKind::kPlane, 3, 1, 1, false, false}, // neither B, D nor E: planes count
        {ImageScanKind::kLine, 5, 1, 1, false, true},   // a line scan slices by time
        {ImageScanKind::kZScan, 1, 5, 1, false, false}, // A
    };
    for (const Case& c : cases) {
        Image(c.kind, 1, c.times, c.planes, c.lines);
        m_bars.EnableAnimateButton(true);
        m_bars.EnableSliceButton(true);
        // The dialog is asked for separately from the button, and both must follow the same rule;
        // otherwise the dialog could be available while its button is disabled.
        m_bars.EnableAnimateDialog(true);
        EXPECT_EQ(m_owner.bars.select.IsEnabled(1001) != 0, c.animate) << &c - cases;
        EXPECT_EQ(m_owner.bars.select.IsEnabled(1005) != 0, c.slice) << &c - cases;
        EXPECT_EQ(m_owner.bars.animate.IsAvailable(), c.animate) << &c - cases;
    }
}

// A bar appears only when two things agree: the caller asks for it and its toggle is down. The
// test tries either one without the other.
TEST_F(BarControl, BarsBoundToAToggleOrInfoAreShownOnlyWithItDown) {
    Image(ImageScanKind::kPlane, 1, 1, 1);
    // The buttons are enabled beforehand so that the checks below turn on the toggles alone.
    EnableAll();
    m_bars.EnableInfoButton(true);
    m_owner.bars.display.SetInfoCheck(true);
    m_bars.ShowStatusDialogBar(false);
    // The lookup by at() throws when the bar has no entry, so this also requires that the bar
    // control really passed on a request to hide the bar.
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Readout)) << "hidden with Info down";
    m_bars.ShowStatusDialogBar(true);
    EXPECT_TRUE(m_owner.barsShown.at(RecordingDialogBar::Readout));
    m_owner.bars.display.SetInfoCheck(false);
    m_bars.ShowStatusDialogBar(true);
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Readout));

    m_owner.bars.select.SetZoomCheck(true);
    m_owner.bars.select.SetOverlayCheck(false);
    // Both calls ask for the bar in the same way. Zoom is down and Overlay is up, so only the
    // toggles explain why one bar is shown and the other is not.
    m_bars.ShowZoomBar(true);
    m_bars.ShowOverlayBar(true);
    EXPECT_TRUE(m_owner.barsShown.at(RecordingDialogBar::Zoom));
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Overlay));
    m_bars.ShowZoomBar(false);
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Zoom));
}

// The slice bar combines the image's sizes, the caller's flags and the Slice toggle; the two
// halves of the test let a different one of them decide.
TEST_F(BarControl, TheSliceBarGetsItsRangesRowsAndSliders) {
    Image(ImageScanKind::kStackSeries, 1, 4, 6);
    const CSliceDialogBar& slice = m_owner.bars.slice;
    m_bars.EnableSliceButton(true);
    m_owner.bars.select.SetSliceCheck(true);
    // The flags are mixed on purpose: the time slider ends up enabled with its row not wanted, and
    // the plane slider the reverse. Swapping the time and plane settings would show at once. The
    // maxima 4 and 6 come from the image, not from the call.
    m_bars.ShowSliceBar(true, true, false, false, true);
    EXPECT_EQ(slice.Time().maximum, 4);
    EXPECT_EQ(slice.Plane().maximum, 6);
    EXPECT_TRUE(slice.Time().enabled);
    EXPECT_FALSE(slice.Plane().enabled);
    EXPECT_FALSE(slice.Time().wanted);
    EXPECT_TRUE(slice.Plane().wanted);
    EXPECT_TRUE(m_owner.barsShown.at(RecordingDialogBar::Slice));

    Image(ImageScanKind::kPlane, 1, 1, 6);
    m_owner.bars.select.SetSliceCheck(false);
    // All flags are true now, yet the single time point disables the time slider and drops its
    // row, while six planes keep the plane slider enabled. The bar itself stays hidden because the
    // toggle is up.
    m_bars.ShowSliceBar(true, true, true, true, true);
    EXPECT_FALSE(slice.Time().enabled) << "one time point";
    EXPECT_FALSE(slice.Time().wanted);
    EXPECT_TRUE(slice.Plane().enabled);
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Slice)) << "Slice is up";
}

TEST_F(BarControl, TheDisplayBarLaysOutOnlyWhenAVisibilityChanged) {
    Image(ImageScanKind::kPlane, 2, 1, 4);
    CDisplayDialogBar& display = m_owner.bars.display;
    m_bars.UpdateDisplayBar();
    // Both counts are taken after the first update, so the layout that sets the bars up initially
    // is not counted against the later steps.
    const int first = display.LayoutCount();
    const int selectFirst = m_owner.bars.select.LayoutCount();
    m_bars.UpdateDisplayBar();
    // Channels, time points and planes all change here, but for this kind they affect only which
    // buttons are enabled, and that must not cause a layout.
    Image(ImageScanKind::kPlane, 1, 3, 6);
    m_bars.UpdateDisplayBar();
    EXPECT_EQ(display.LayoutCount(), first) << "the same buttons shown";
    Image(ImageScanKind::kLine, 2, 3, 1, 1);
    m_bars.UpdateDisplayBar();
    EXPECT_EQ(display.LayoutCount(), first + 1);
    EXPECT_EQ(m_owner.bars.select.LayoutCount(), selectFirst) << "Slice, Anim and Crop stay";
    // Region means change both bars: the display bar shows another set, and Slice, Anim and Crop
    // leave the select bar. Each bar is laid out once more, giving first + 2 and selectFirst + 1.
    Image(ImageScanKind::kMeanOfRois, 2, 3, 1);
    m_bars.UpdateDisplayBar();
    EXPECT_EQ(display.LayoutCount(), first + 2);
    EXPECT_EQ(m_owner.bars.select.LayoutCount(), selectFirst + 1);

    // The reference is given up before the pointer is cleared, and the pointer must be null before
    // the update, which would otherwise look at a container the owner no longer holds.
    m_owner.image.container->Release();
    m_owner.image.container = nullptr;
    m_bars.UpdateDisplayBar();
    EXPECT_EQ(display.LayoutCount(), first + 2) << "nothing without an image";
}

// The rows of the display bar's table straight from a record, case by case.
TEST(DisplayBarRows, FollowTheDisplayBarsTable) {
    // Returns a copy of the row, so the result does not depend on the range the loop walked. An id
    // without a row records a failure before the default row is returned, so a default false
    // cannot pass for a real answer.
    const auto row = [](const ViewBarRecord& r, std::int32_t id) {
        for (const DisplayButtonRow& row : DisplayBarRows(r))
            if (row.id == id)
                return row;
        ADD_FAILURE() << id << " has no row";
        return DisplayButtonRow{};
    };
    // Arguments are kind, time points, planes, channels, whereas Image in the fixture above takes
    // channels ahead of time points and planes. The flags are derived from the kind as the rows
    // expect them; the container's and the source's counts keep their defaults.
    const auto record = [](std::int32_t kind, std::int32_t t, std::int32_t p, std::int32_t c) {
        ViewBarRecord r;
        r.kind = kind;
        r.lineScan = kind == 2 || kind == 7;
        r.meanOfRois = kind == 6;
        r.xz = kind == 1 || kind == 8;
        r.timePoints = t;
        r.planes = p;
        r.channels = c;
        r.hasImage = true;
        return r;
    };
    // Mean of ROIs (1114) is shown for scan types 3, 4, 5 and 9 only, enabled with N >= 2.
    for (std::int32_t kind = 0; kind <= 9; ++kind) {
        // Within one kind, three time points against one separates the two conditions: kind 3 with
        // three is enabled, kind 3 with one is not, and kind 0 is refused with either.
        const bool regionKind = kind == 3 || kind == 4 || kind == 5 || kind == 9;
        EXPECT_EQ(row(record(kind, 3, 2, 2), 1114).shown, regionKind) << kind;
        EXPECT_EQ(row(record(kind, 3, 2, 2), 1114).enabled, regionKind) << kind;
        EXPECT_FALSE(row(record(kind, 1, 2, 2), 1114).enabled) << kind << " of one time point";
        EXPECT_EQ(row(record(kind, 3, 2, 2), 1488).shown, row(record(kind, 3, 2, 2), 1097).shown)
            << "3D as the sections, kind " << kind;
        // Kinds 4 and 9 use the labels too, although the record's xz flag is set only for kinds 1
        // and 8. The function must therefore look at the kind itself and not just at that flag.
        EXPECT_EQ(UsesXzLabels(record(kind, 1, 1, 1)),
                  kind == 1 || kind == 4 || kind == 8 || kind == 9)
            << kind;
    }
    // Line select is enabled only while the document holds its second container.
    ViewBarRecord line = record(2, 4, 1, 2);
    // The record already has four time points and two channels, so the source flag set next is the
    // only thing that changes between the two checks.
    EXPECT_FALSE(row(line, 1110).enabled);
    line.hasSource = true;
    EXPECT_TRUE(row(line, 1110).enabled);
    // While a scan runs, of these only xy and Diagr stay enabled.
    ViewBarRecord stack = record(0, 2, 5, 2);
    stack.running = true;
    for (const std::int32_t id :
         {1097, 1098, 1303, 1488, 1115, 1099, 1114, 1117, 1100, 1101, 1102, 1103, 1104})
        EXPECT_FALSE(row(stack, id).enabled) << id << " while scanning";
    EXPECT_TRUE(row(stack, 1095).enabled);
    line.running = true;
    EXPECT_TRUE(row(line, 1111).enabled);
    // Single channel: no split views and no colocalisation.
    for (const std::int32_t id : {1096, 1108, 1109, 1115}) {
        // 1108 and 1109 belong to line scans and are tried on kind 2, the other two on kind 0.
        // Each button gets the same record twice, with one channel and with two, so only the
        // channel count can change the answer.
        EXPECT_FALSE(row(record(id == 1096 || id == 1115 ? 0 : 2, 4, 4, 1), id).enabled) << id;
        EXPECT_TRUE(row(record(id == 1096 || id == 1115 ? 0 : 2, 4, 4, 2), id).enabled) << id;
    }
}

// A line image's time buttons count the document's container's time points as well as the
// image's; a region-mean result decides Gallery and Mean by the second container's sizes.
TEST(DisplayBarRows, CountTheContainersTheTableNames) {
    // Reads just the enabled cell. Returning false for an id without a row would satisfy an "off"
    // expectation, so the failure is recorded first.
    const auto enabled = [](const ViewBarRecord& r, std::int32_t id) {
        for (const DisplayButtonRow& row : DisplayBarRows(r))
            if (row.id == id)
                return row.enabled;
        ADD_FAILURE() << id << " has no row";
        return false;
    };
    struct Case {
        const char* what;
        std::int32_t kind, times, containerTimes;
        bool meansResult;
        std::int32_t sourceTimes, sourcePlanes;
        std::int32_t planes;
        std::set<std::int32_t> on, off;
    };
    // The rows come in contrasting pairs. With 1 time point in the image and 6 in the container, a
    // line scan enables 1106 to 1109, while a plane image with the same counts does not. With a
    // means result, an image of 6 time points and 6 planes still has 1099 off when its source
    // holds a single image.
    const Case cases[] = {
        {"line, one time point anywhere",
         2,
         1,
         1,
         false,
         1,
         1,
         1,
         {1111, 1101},
         {1106, 1107, 1108, 1109, 1117}},
        {"line, the container holds several",
         2,
         1,
         6,
         false,
         1,
         1,
         1,
         {1106, 1107, 1108, 1109, 1117},
         {}},
        {"noodle line, the container holds several",
         7,
         1,
         3,
         false,
         1,
         1,
         1,
         {1106, 1107, 1108, 1109, 1117},
         {}},
        {"a plane image ignores the container's count",
         0,
         1,
         6,
         false,
         1,
         1,
         1,
         {},
         {1106, 1107, 1108, 1109}},
        {"means result: the source's time points", 0, 1, 1, true, 5, 1, 1, {1099}, {}},
        {"means result: the source's planes", 0, 1, 1, true, 1, 4, 1, {1099}, {}},
        {"means result: a single-image source", 0, 6, 6, true, 1, 1, 6, {}, {1099}},
        {"series with a means result: the source's time points",
         3,
         1,
         1,
         true,
         4,
         1,
         1,
         {1114},
         {}},
        {"series with a means result of one time point", 3, 5, 5, true, 1, 1, 1, {}, {1114}},
        {"a source not of means counts the image", 3, 5, 5, false, 1, 1, 1, {1114, 1099}, {}},
    };
    for (const Case& c : cases) {
        ViewBarRecord r;
        r.kind = c.kind;
        r.lineScan = c.kind == 2 || c.kind == 7;
        r.timePoints = c.times;
        r.containerTimePoints = c.containerTimes;
        r.planes = c.planes;
        // Two channels throughout, so that 1108 and 1109 can be off only for want of time points.
        r.channels = 2;
        r.hasImage = true;
        r.hasSource = c.meansResult || c.sourceTimes > 1;
        r.sourceMeanOfRois = c.meansResult;
        r.sourceTimePoints = c.sourceTimes;
        r.sourcePlanes = c.sourcePlanes;
        for (const std::int32_t id : c.on)
            EXPECT_TRUE(enabled(r, id)) << c.what << ": " << id;
        for (const std::int32_t id : c.off)
            EXPECT_FALSE(enabled(r, id)) << c.what << ": " << id;
    }
}

// The view kinds' rows, applied by their one function: cells that hold by the window's state,
// and the bars a row shows on entering and hides on leaving.
class ViewBarRowsTest : public BarControl, public IViewBarSteps {
protected:
    // The fixture passes itself as the view's steps; these two hooks only note that they were
    // called, which makes their order checkable.
    void BeforeOwnBarShown() override { steps.push_back("before"); }
    void AfterBarsShown() override { steps.push_back("after"); }
    // Hides the base fixture's Shown without arguments. A bar that was never shown or hidden
    // counts as not shown here, unlike the at() lookups, which demand an entry.
    bool Shown(RecordingDialogBar bar) const {
        const auto at = m_owner.barsShown.find(bar);
        return at != m_owner.barsShown.end() && at->second;
    }
    // Not cleared between calls, so an expected list covers all the ShowViewBars calls made so far
    // in the test.
    std::vector<std::string> steps;
};

TEST_F(ViewBarRowsTest, CellsHoldByTheWindowsStateAndTheRulesStillApply) {
    struct Case {
        ViewKind kind;
        ViewBarState state;
        std::int32_t button;
        bool enabled;
    };
    // The second number of a state is its time points. The first picks the window of the image
    // view: 2 allows Crop and 3 does not, with everything else equal.
    const Case cases[] = {
        {ViewKind::Image, {2, 1, 4, false}, 1010, true},               // Crop in the xy window
        {ViewKind::Image, {3, 1, 4, false}, 1010, false},              // not in the split window
        {ViewKind::OrthogonalSections, {0, 1, 4, false}, 1005, false}, // Slice: one time point
        {ViewKind::OrthogonalSections, {0, 3, 4, false}, 1005, true},
        {ViewKind::Histogram, {0, 1, 4, false}, 1002, false}, // no Overlay beside a diagram
        {ViewKind::Histogram, {0, 1, 4, false}, 1012, true},
        {ViewKind::Selection, {0, 1, 4, false}, 1011, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " button " << c.button);
        // The image gets the state's own time points and four planes, so row and rules see
        // matching sizes. Four planes satisfy the Slice rule even at one time point, which means
        // the refusal in the orthogonal sections comes from the row's cell.
        Image(ImageScanKind::kPlane, 2, std::uint32_t(c.state.timePoints), 4);
        ShowViewBars(m_bars, ViewBarRowOf(c.kind), c.state, *this);
        EXPECT_EQ(m_owner.bars.select.IsEnabled(c.button) != 0, c.enabled);
    }
    // The rules keep their say: an image of one plane has no Slice in the image view.
    Image(ImageScanKind::kPlane, 1, 1, 1);
    // Here row and rule disagree the other way round. With one plane and one time point the shape
    // rule refuses Slice, and a row cannot enable what a rule refuses.
    ShowViewBars(m_bars, ViewBarRowOf(ViewKind::Image), {2, 1, 1, false}, *this);
    EXPECT_FALSE(m_owner.bars.select.IsEnabled(1005));
}

TEST_F(ViewBarRowsTest, ARowShowsItsOwnBarBetweenTheViewsStepsAndLeavingHidesIt) {
    Image(ImageScanKind::kPlane, 2, 1, 4);
    ShowViewBars(m_bars, ViewBarRowOf(ViewKind::LineScanXy), {0, 1, 4, false}, *this);
    EXPECT_FALSE(Shown(RecordingDialogBar::LineScanXy)) << "no line to choose";
    // Only the last value of the state differs from the call before, and it alone decides whether
    // the view's own bar appears.
    ShowViewBars(m_bars, ViewBarRowOf(ViewKind::LineScanXy), {0, 1, 4, true}, *this);
    EXPECT_TRUE(Shown(RecordingDialogBar::LineScanXy));
    // Two calls, two pairs: both hooks run even in the first call, where the bar is not shown, so
    // a view may rely on them regardless of the state.
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after", "before", "after"}));

    ShowViewBars(m_bars, ViewBarRowOf(ViewKind::Histogram), {0, 1, 4, false}, *this);
    EXPECT_TRUE(Shown(RecordingDialogBar::Histogram));
    // Entering the view also presses its button on the display bar, so bar and button agree.
    EXPECT_TRUE(m_owner.bars.display.IsChecked(DisplayBarButton::kHistogram));
    HideViewBars(m_bars, ViewBarRowOf(ViewKind::Histogram));
    EXPECT_FALSE(Shown(RecordingDialogBar::Histogram));

    // Only the image family's leaving takes the tool bars along.
    m_owner.barsShown.clear();
    // The record of bars was emptied just before, so the entry read next can only come from this
    // call; without a request to hide the bar, at() would throw.
    HideViewBars(m_bars, ViewBarRowOf(ViewKind::Image));
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Slice));
    HideViewBars(m_bars, ViewBarRowOf(ViewKind::PrintPreview));
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Print));
}

} // namespace
} // namespace ostra
