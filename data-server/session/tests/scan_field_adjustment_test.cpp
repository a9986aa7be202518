// The crop and scan-field commands: the zoom and sample rules on small fields, the mode rule,
// refusals that leave the scan set-up untouched, and the crop frame that shows the field.
#include "fake_root_pipe_host.h"

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/session/scan_field_adjustment.h>

#include <gtest/gtest.h>

#include <limits>

namespace ostra {
namespace {

using test_support::Document;
using test_support::FakeRootPipeHost;

constexpr std::int32_t kReuse = 5;
constexpr std::int32_t kCropAreaChanged = 10;

// 100 samples of 0.5 µm by 50 lines of 1 µm: a field of 50 x 50 µm.
ScanField Field(double zoom = 1.0, const char* mode = "Plane") {
    // The counts differ although both sides are 50 µm, so mixing up samples and lines shows in the
    // results.
    ScanField f;
    f.samplesPerLine = 100;
    f.linesPerPlane = 50;
    f.sampleSpacing = 0.5;
    f.lineSpacing = 1.0;
    f.zoomX = zoom;
    f.zoomY = zoom;
    f.scanMode = mode;
    return f;
}

class ScanFieldAdjustmentTest : public ::testing::Test {
protected:
    void SetUp() override { host.setup.field = Field(); }

    // The boxes pile up over a whole test; a caller that wants the latest one compares the number
    // before and after.
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : errors.host.boxes())
            texts.push_back(box.text);
        return texts;
    }

    testing::RegisteredFakeHost errors;
    // Declared before the object under test, which takes a reference to it in its initializer.
    FakeRootPipeHost host;
    CScanFieldAdjustment crop{host};
};

TEST_F(ScanFieldAdjustmentTest, CropZoomsByTheRegionsShareOfTheReferenceField) {
    struct Case {
        const char* what;
        double referenceZoom;
        double width, height; // metres
        double zoom;
    };
    const Case cases[] = {
        {"the whole field: relative size 1", 1.0, 50e-6, 50e-6, 1.00001},
        {"a quarter of the field", 1.0, 12.5e-6, 12.5e-6, 4.0},
        {"mean of the two sides", 1.0, 25e-6, 50e-6, 1.0 / 0.75},
        {"twice the field at zoom 2: relative size 2 lands on 1", 2.0, 100e-6, 100e-6, 1.00001},
        {"just outside the snap", 1.0, 50e-6 / 0.989, 50e-6 / 0.989, 0.989},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Zoom 9 must not show in any result: with the last flag false the image is the reference
        // and the set-up's own zoom plays no part.
        host.setup.field = Field(9.0);
        const ScanField image = Field(c.referenceZoom);
        ASSERT_TRUE(crop.CropScanField(&image, 30.0, 1e-6, -2e-6, c.width, c.height, false, false));
        const ScanField& set = host.setup.field;
        EXPECT_NEAR(set.zoomX, c.zoom, 1e-9);
        EXPECT_NEAR(set.zoomY, c.zoom, 1e-9);
        EXPECT_DOUBLE_EQ(set.rotation, 30.0);
        // Positions come in as metres and are kept in micrometres, so 1e-6 turns into 1.0.
        EXPECT_NEAR(set.originX, 1.0, 1e-9) << "micrometres";
        EXPECT_NEAR(set.originY, -2.0, 1e-9);
    }
}

TEST_F(ScanFieldAdjustmentTest, CropTakesSamplingFromTheImageOrKeepsTheSetUps) {
    // Counts, spacing and zoom all differ from the image's, so each expected value shows which of
    // the two was the reference.
    host.setup.field = Field(2.0);
    host.setup.field.samplesPerLine = 512;
    host.setup.field.linesPerPlane = 512;
    host.setup.field.sampleSpacing = 0.1;
    host.setup.field.lineSpacing = 0.1;
    const ScanField image = Field(1.0);

    // The set-up as reference: 51.2 µm at zoom 2, a 25.6 µm region doubles it.
    ASSERT_TRUE(crop.CropScanField(&image, 0, 0, 0, 25.6e-6, 25.6e-6, false, true));
    EXPECT_EQ(host.setup.field.samplesPerLine, 512);
    EXPECT_EQ(host.setup.field.linesPerPlane, 512);
    // 25.6 of 51.2 µm is a relative size of 0.5, and 2 / 0.5 = 4. Measured against the image it
    // would have been about 1.95.
    EXPECT_NEAR(host.setup.field.zoomX, 4.0, 1e-9);

    // The image as reference: its counts go to the set-up.
    ASSERT_TRUE(crop.CropScanField(&image, 0, 0, 0, 25e-6, 25e-6, false, false));
    EXPECT_EQ(host.setup.field.samplesPerLine, 100);
    EXPECT_EQ(host.setup.field.linesPerPlane, 50);
    // 25 of 50 µm at the image's zoom 1 gives 2. The zoom of 4 left by the crop before does not
    // enter.
    EXPECT_NEAR(host.setup.field.zoomX, 2.0, 1e-9);
}

// A crop raises one event: the reuse event if the caller asked for it and no scan runs, otherwise
// the crop-area event. The second call asks for it during a scan, the third does not ask.
TEST_F(ScanFieldAdjustmentTest, CropAnnouncesReuseOnlyWhileTheSetUpIsIdle) {
    const ScanField image = Field();
    ASSERT_TRUE(crop.CropScanField(&image, 0, 0, 0, 25e-6, 25e-6, true, false));
    host.setup.scanning = true;
    ASSERT_TRUE(crop.CropScanField(&image, 0, 0, 0, 25e-6, 25e-6, true, false));
    ASSERT_TRUE(crop.CropScanField(&image, 0, 0, 0, 25e-6, 25e-6, false, false));
    using Event = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(host.events.events,
              (std::vector<Event>{{kReuse, 0}, {kCropAreaChanged, 0}, {kCropAreaChanged, 0}}));
    // The scan-field notice comes with each crop, whichever event was chosen.
    EXPECT_EQ(host.events.scanFieldNotices, 3);
    // The field has to be set before the set-up is sent, or the hardware would get the old one.
    EXPECT_EQ(host.setup.log, (std::vector<std::string>{"set field", "send", "set field", "send",
                                                        "set field", "send"}));
}

// A set-up in "Stack" or "Plane" keeps its mode. Another mode takes the image's if that is one of
// the two and falls back to "Plane" if not, so "Line" with a "Line" image ends as "Plane". While
// scanning the mode stays as it is.
TEST_F(ScanFieldAdjustmentTest, ModeRuleOnlyReplacesModesOtherThanStackAndPlane) {
    struct Case {
        const char* setupMode;
        const char* imageMode;
        bool scanning;
        const char* after;
    };
    const Case cases[] = {
        {"Line", "Stack", false, "Stack"},  {"Line", "Line", false, "Plane"},
        {"Point", "Plane", false, "Plane"}, {"Stack", "Plane", false, "Stack"},
        {"Plane", "Stack", false, "Plane"}, {"Line", "Stack", true, "Line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setupMode) + " with image " + c.imageMode);
        host.setup.field = Field(1.0, c.setupMode);
        host.setup.scanning = c.scanning;
        const ScanField image = Field(1.0, c.imageMode);
        // Setting the width is just the carrier here; the mode rule is applied along with it.
        ASSERT_TRUE(crop.SetScanFieldWidth(&image, 25e-6));
        EXPECT_EQ(host.setup.field.scanMode, c.after);
    }
}

TEST_F(ScanFieldAdjustmentTest, DegenerateInputIsReportedAndLeavesTheSetUpUntouched) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ScanField image = Field();
    ScanField noSamples = Field();
    noSamples.samplesPerLine = 0;
    ScanField noSpacing = Field();
    noSpacing.lineSpacing = 0.0;
    // Negative counts times negative spacings make a field of positive size.
    ScanField negativeSampling = Field();
    negativeSampling.samplesPerLine = -100;
    negativeSampling.sampleSpacing = -0.5;
    ScanField noZoom = Field();
    // Comparisons with NaN are false, so a check written as "zoom too small" would let this value
    // through.
    noZoom.zoomY = nan;

    struct Case {
        const char* what;
        // False makes the host offer no set-up, with an image that is fine in itself.
        bool withSetup;
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"crop without image", true,
         [&] { return crop.CropScanField(nullptr, 0, 0, 0, 1e-5, 1e-5, false, false); }},
        {"crop without set-up", false,
         [&] { return crop.CropScanField(&image, 0, 0, 0, 1e-5, 1e-5, false, false); }},
        {"crop of an image without samples", true,
         [&] { return crop.CropScanField(&noSamples, 0, 0, 0, 1e-5, 1e-5, false, false); }},
        {"crop of an image without line spacing", true,
         [&] { return crop.CropScanField(&noSpacing, 0, 0, 0, 1e-5, 1e-5, false, false); }},
        {"crop of an image of negative samples and spacing", true,
         [&] { return crop.CropScanField(&negativeSampling, 0, 0, 0, 1e-5, 1e-5, false, false); }},
        {"crop of an image at no zoom", true,
         [&] { return crop.CropScanField(&noZoom, 0, 0, 0, 1e-5, 1e-5, false, false); }},
        {"crop of a region below 1e-10 m", true,
         [&] { return crop.CropScanField(&image, 0, 0, 0, 1e-5, 0.9e-10, false, false); }},
        {"crop of a region of no width", true,
         [&] { return crop.CropScanField(&image, 0, 0, 0, nan, 1e-5, false, false); }},
        {"crop at no position", true,
         [&] { return crop.CropScanField(&image, 0, nan, 0, 1e-5, 1e-5, false, false); }},
        {"width without image", true, [&] { return crop.SetScanFieldWidth(nullptr, 1e-5); }},
        {"width of nothing", true, [&] { return crop.SetScanFieldWidth(&image, 0.0); }},
        {"height without set-up", false, [&] { return crop.SetScanFieldHeight(&image, 1e-5); }},
        {"height of nothing", true, [&] { return crop.SetScanFieldHeight(&image, nan); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes of earlier cases are still in the list, so one more than before is what counts.
        const std::size_t before = ErrorTexts().size();
        host.hasSetup = c.withSetup;
        // A crop that went through would change these values: 10 of 50 µm at the image's zoom 1
        // gives zoom 5, not 3.
        host.setup.field = Field(3.0, "Line");
        // Cleared for each case, so an empty log afterwards means that this very call neither set
        // nor sent a field.
        host.setup.log.clear();
        EXPECT_FALSE(c.call());
        const auto texts = ErrorTexts();
        ASSERT_EQ(texts.size(), before + 1);
        // Each refusal shows the same text, compared letter for letter.
        EXPECT_EQ(texts.back(), "No scan parameter infomation.");
        EXPECT_TRUE(host.setup.log.empty());
        EXPECT_DOUBLE_EQ(host.setup.field.zoomX, 3.0);
        EXPECT_EQ(host.setup.field.samplesPerLine, 100);
    }
    // Checked once for all cases: no refusal told the clients of a change.
    EXPECT_TRUE(host.events.events.empty());
}

// The image is valid in both calls, so the refusal comes from the set-up's own sampling.
TEST_F(ScanFieldAdjustmentTest, SetUpsWithoutSamplingRefuseTheWidthAndHeight) {
    const ScanField image = Field();
    host.setup.field = Field();
    host.setup.field.linesPerPlane = 0;
    EXPECT_FALSE(crop.SetScanFieldWidth(&image, 1e-5));
    host.setup.field = Field();
    // A zoom above zero can still be too small to count as one, and a single bad axis is enough.
    host.setup.field.zoomY = 0.0000009;
    EXPECT_FALSE(crop.SetScanFieldHeight(&image, 1e-5));
    EXPECT_TRUE(host.setup.log.empty());
}

// The sample count is rounded to a multiple of 4 and kept within 4 and 2048: 101 gives 100, 102
// gives 104, 2051 gives 2048. The zoom is multiplied by the larger of samples and lines before,
// over the larger of the two after. With 100 samples and 50 lines, one wanted sample gives 4, and
// the factor is 100 / 50, as the lines are then the larger count.
TEST_F(ScanFieldAdjustmentTest, WidthBecomesAMultipleOfFourSamplesAndTheZoomKeepsTheField) {
    struct Case {
        double samplesWanted; // in units of the 0.5 µm sample spacing
        std::int32_t lines;
        std::int32_t samples;
        double factor;
    };
    const Case cases[] = {
        // Fewer lines than samples before: the old sample count over the larger new one, or
        // over the lines when those are more.
        {1, 50, 4, 100.0 / 50},
        {3000, 50, 2048, 100.0 / 2048},
        {2051, 50, 2048, 100.0 / 2048},
        {2049, 50, 2048, 100.0 / 2048},
        {101, 50, 100, 1.0},
        {102, 50, 104, 100.0 / 104},
        // As many lines or more: the lines over the new sample count while it is larger.
        {150, 100, 152, 100.0 / 152},
        {150, 200, 152, 1.0},
        {60, 200, 60, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.samplesWanted) + " samples over " + std::to_string(c.lines) +
                     " lines");
        host.setup.field = Field(2.0);
        // The lines that enter the zoom are the set-up's; the image keeps its 50 in each case.
        host.setup.field.linesPerPlane = c.lines;
        const ScanField image = Field();
        // The tiny surplus keeps a whole count from coming out a hair short in floating point:
        // 101.9999999 samples would round to 100 instead of 104.
        ASSERT_TRUE(crop.SetScanFieldWidth(&image, c.samplesWanted * 0.5e-6 * 1.0000001));
        EXPECT_EQ(host.setup.field.samplesPerLine, c.samples);
        // Starting from zoom 2 shows that the factor multiplies the present zoom and does not
        // replace it.
        EXPECT_NEAR(host.setup.field.zoomX, 2.0 * c.factor, 1e-9);
        EXPECT_NEAR(host.setup.field.zoomY, 2.0 * c.factor, 1e-9);
    }
    EXPECT_EQ(host.events.events.back(), std::make_pair(kCropAreaChanged, 0));
}

// The zoom follows the same rule as for the width, with the roles exchanged: 64 lines after 200,
// at 100 samples, give 200 / 100. Lines need not be a multiple of 4, so less than one line still
// becomes 1.
TEST_F(ScanFieldAdjustmentTest, HeightBecomesALineCountFromOneTo2048) {
    struct Case {
        double linesWanted; // in units of the 1 µm line spacing
        std::int32_t samples, linesBefore;
        std::int32_t lines;
        double factor;
    };
    const Case cases[] = {
        {0.5, 100, 50, 1, 1.0},           {5000, 100, 50, 2048, 100.0 / 2048},
        {64, 100, 50, 64, 1.0},           {64, 100, 200, 64, 200.0 / 100},
        {128, 100, 50, 128, 100.0 / 128}, {128, 100, 400, 128, 400.0 / 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.linesWanted) + " lines");
        host.setup.field = Field(1.5);
        host.setup.field.samplesPerLine = c.samples;
        host.setup.field.linesPerPlane = c.linesBefore;
        const ScanField image = Field();
        // The same surplus as for the width, against a line count that falls just short of a whole
        // number.
        ASSERT_TRUE(crop.SetScanFieldHeight(&image, c.linesWanted * 1e-6 * 1.0000001));
        EXPECT_EQ(host.setup.field.linesPerPlane, c.lines);
        EXPECT_NEAR(host.setup.field.zoomX, 1.5 * c.factor, 1e-9);
    }
}

TEST_F(ScanFieldAdjustmentTest, ScanFieldIsShownOnTheCropDocumentsFrame) {
    test_support::CropView first, second;
    host.links.live[Document(0)] = true;
    host.links.live[Document(1)] = true;
    host.links.cropViews[Document(0)] = &first;
    host.links.cropViews[Document(1)] = &second;
    // Leaves open what the call returns without a crop document; it fails just if the call
    // succeeds and has drawn on the first view.
    EXPECT_FALSE(crop.ShowScanFieldAsCropFrame() && !first.frames.empty())
        << "no crop document yet";

    ASSERT_TRUE(crop.SetCropDocument(Document(0)));
    host.setup.field.originX = 3.0;
    host.setup.field.originY = 4.0;
    host.setup.field.rotation = 45.0;
    ASSERT_TRUE(crop.ShowScanFieldAsCropFrame());
    ASSERT_EQ(first.frames.size(), 1u);
    // Origin and size go back from micrometres to metres, the rotation stays in degrees, and the
    // size is count times spacing: 100 x 0.5 µm and 50 x 1 µm.
    const std::vector<double> frame{3e-6, 4e-6, 45.0, 50e-6, 50e-6};
    for (std::size_t i = 0; i < frame.size(); ++i)
        EXPECT_NEAR(first.frames[0][i], frame[i], 1e-12);

    ASSERT_TRUE(crop.SetCropDocument(Document(0)));
    EXPECT_EQ(first.clears, 0) << "the same document keeps its frame";
    ASSERT_TRUE(crop.SetCropDocument(Document(1)));
    EXPECT_EQ(first.clears, 1) << "the old document's frame goes first";
    EXPECT_EQ(second.clears, 0);
    EXPECT_EQ(crop.CropDocument(), Document(1));
}

} // namespace
} // namespace ostra
