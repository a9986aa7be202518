// The zoom step a view chooses for its work area and the frame fitted around it, on a fake work
// area with content that grows with the step.
#include <data-server/views/zoom_step.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

// Content of w x h at step 0, doubling per step; the steps asked for are counted.
ZoomStepInput Input(std::int32_t w, std::int32_t h, ClipRect area, int* asked = nullptr) {
    ZoomStepInput in;
    in.workArea = area;
    in.borders = {10, 30};
    in.contentAt = [w, h, asked](std::int32_t step, ClipRect& content) {
        if (asked)
            ++*asked;
        const double f = std::ldexp(1.0, step);
        content = {0, 0, static_cast<std::int32_t>(w * f), static_cast<std::int32_t>(h * f)};
        return true;
    };
    return in;
}

constexpr ClipRect kLargeArea{100, 100, 5100, 5100};

TEST(ChooseZoomStep, ASmallImageIsEnlargedUntilItIsReadable) {
    struct Case {
        std::int32_t height;
        std::int32_t step;
        const char* why;
    };
    for (const Case c :
         {Case{256, 0, "256 high at step 0 is readable"}, Case{300, 0, "above 256"},
          Case{160, 0, "1.7 x 160 = 272 reaches 256"},
          Case{100, 1, "1.7 x 200 reaches 256 at step 1"}, Case{50, 2, "1.7 x 200 at step 2"},
          Case{2, 6, "never readable up to 5: step 6"}}) {
        const auto chosen = ChooseZoomStep(Input(c.height, c.height, kLargeArea));
        ASSERT_TRUE(chosen) << c.why;
        EXPECT_EQ(chosen->step, c.step) << c.why;
    }
    const auto raised = ChooseZoomStep(Input(160, 160, kLargeArea));
    EXPECT_EQ(RectHeight(raised->content), 256) << "taken as the readable height";
}

TEST(ChooseZoomStep, ALargeImageIsReducedUntilItFitsButNeverBelowMinus4) {
    // 1000 + 30 high does not fit 800 - 150: step -1 (500 + 30) does.
    const ClipRect area{0, 0, 2000, 800};
    const auto chosen = ChooseZoomStep(Input(1000, 1000, area));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->step, -1);
    const auto tiny = ChooseZoomStep(Input(100000, 100000, area));
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->step, -4);
    // Step 6 for a two-pixel image (128 + 30 high), lowered to 5 for a work area 145 high.
    const auto lowered = ChooseZoomStep(Input(2, 2, {0, 0, 1000, 250}));
    ASSERT_TRUE(lowered);
    EXPECT_EQ(lowered->step, 5);
}

TEST(ChooseZoomStep, AWorkAreaFromTheOriginStartsAtThirtyPercentAndFifteenPercentDown) {
    const ClipRect work = ZoomWorkArea({0, 0, 1000, 800});
    EXPECT_EQ(work.left, 300);
    EXPECT_EQ(work.top, 105) << "0.15 x (1000 - 300)";
    const ClipRect other = ZoomWorkArea({50, 20, 1050, 820});
    EXPECT_EQ(other.left, 50);
    EXPECT_EQ(other.top, 170);
}

TEST(ChooseZoomStep, AGivenStepOrExponentIsClampedAndNothingIsChosenInFitMode) {
    ZoomStepInput in = Input(300, 300, kLargeArea);
    in.step = kAutomaticZoom;
    in.exponent = 9;
    EXPECT_EQ(ChooseZoomStep(in)->step, 6);
    in.exponent = kAutomaticZoom;
    in.step = 1;
    in.currentStep = 6;
    EXPECT_EQ(ChooseZoomStep(in)->step, 6) << "+1 at 6 stays 6";
    in.step = -3;
    in.currentStep = -2;
    EXPECT_EQ(ChooseZoomStep(in)->step, -4);
    in.minimumWindowSize = 700;
    in.step = 0;
    in.currentStep = 0;
    EXPECT_EQ(RectHeight(ChooseZoomStep(in)->content), 700) << "raised to the minimum size";
    in.fit = true;
    EXPECT_FALSE(ChooseZoomStep(in));
    ZoomStepInput none = Input(300, 300, kLargeArea);
    none.workArea.reset();
    EXPECT_FALSE(ChooseZoomStep(none));
    ZoomStepInput maximised = Input(300, 300, kLargeArea);
    maximised.frameMinimisedOrMaximised = true;
    EXPECT_FALSE(ChooseZoomStep(maximised));
}

TEST(FitFrameToWorkArea, ClampsAddsTheBarsAndMovesTheFrameInside) {
    FrameFitInput in;
    in.borders = {10, 30};
    in.workArea = {0, 0, 1000, 800};
    in.horizontalBarHeight = 16;
    in.verticalBarWidth = 16;
    // Too wide: the area's width, a horizontal bar higher.
    in.content = {0, 0, 2000, 300};
    in.left = 50;
    in.top = 40;
    ClipRect f = FitFrameToWorkArea(in);
    EXPECT_EQ(f.right - f.left, 1000);
    EXPECT_EQ(f.bottom - f.top, 300 + 30 + 16);
    EXPECT_EQ(f.left, 0) << "moved back inside";
    // Too high: the area's height, widened to the left by a vertical bar.
    in.content = {0, 0, 400, 2000};
    in.left = 300;
    f = FitFrameToWorkArea(in);
    EXPECT_EQ(f.bottom - f.top, 800);
    EXPECT_EQ(f.left, 300 - 16);
    EXPECT_EQ(f.right, 300 + 410);
    // Fitting in height, moved up until its bottom and then down until its top lies inside.
    in.content = {0, 0, 300, 300};
    in.left = 900;
    in.top = 700;
    f = FitFrameToWorkArea(in);
    EXPECT_EQ(f.bottom, 800);
    EXPECT_EQ(f.right, 1000);
    EXPECT_EQ(f.right - f.left, 310);
}

} // namespace
} // namespace ostra
