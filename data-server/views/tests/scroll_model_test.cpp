// The scroll model on a fake window: unit divisors, which bars a client needs, positions by
// scroll code, the line step, hidden bars, nested updates and totals beyond 32 bits.
#include <data-server/views/scroll_model.h>

#include <gtest/gtest.h>

#include <functional>

namespace ostra {
namespace {

// Drives the scroll model against an in-memory window that records which bars are shown, how often
// a bar is applied and how often the client is invalidated. The fixture connects the two before
// each test; a test then sets the fake's size, thread flag or callback, calls the model and reads
// the result from the fake or from the model's Info. Bar positions are in units of window pixels
// divided by a divisor, while the centre is in image pixels, scaled by two to the power of the
// zoom exponent.
class FakeBarHost final : public IScrollBarHost {
public:
    bool IsUiThread() const override { return uiThread; }
    ScrollSize FullClientSize() const override { return full; }
    // The client size does not shrink when a bar is shown, so the pages of 284 and 384 expected
    // below depend on the model subtracting the bar extents itself.
    ScrollSize ClientSize() const override { return full; }
    ScrollSize BarExtents() const override { return extents; }
    void ApplyBar(ScrollBar bar, bool shown, const ScrollBarInfo&) override {
        (bar == ScrollBar::Horizontal ? horizontalShown : verticalShown) = shown;
        ++applied;
        // The callback runs after the state and the count are updated, and may call back into the
        // model.
        if (onApply)
            onApply();
    }
    void InvalidateClient() override { ++invalidated; }

    bool uiThread = true;
    ScrollSize full{400, 300};
    ScrollSize extents{16, 16};
    bool horizontalShown = false;
    bool verticalShown = false;
    int applied = 0;
    int invalidated = 0;
    std::function<void()> onApply;
};

class ScrollModel : public ::testing::Test {
protected:
    void SetUp() override { model.SetHost(&host); }
    // The host is declared before the model, so it is destroyed after it and the pointer given in
    // SetUp stays valid for the model's whole life.
    FakeBarHost host;
    CScrollModel model;
};

TEST(ScrollModelDivisor, KeepsEveryBarValueBelow32768) {
    struct Case {
        std::int64_t total;
        std::int64_t divisor;
    };
    // The divisor is the total over 32768, rounded up. A total of 32768 still gets 1, as its
    // maximum is 32767, while 32769 needs 2.
    for (const Case c : {Case{32767, 1}, Case{32768, 1}, Case{32769, 2}, Case{65536, 2},
                         Case{65537, 3}, Case{4'294'967'296, 131'072}}) {
        EXPECT_EQ(CScrollModel::UnitDivisor(c.total), c.divisor) << c.total;
        EXPECT_LT(c.total / c.divisor - 1, 32768) << c.total << ": the maximum";
    }
}

TEST_F(ScrollModel, AClientTooSmallForABarHidesBoth) {
    model.SetScrollSizes(2000, 2000);
    ASSERT_TRUE(host.horizontalShown && host.verticalShown);
    // The width of 12 is less than the 16 a bar takes. Changing the fake does not notify the
    // model, hence the explicit update that follows.
    host.full = {12, 300};
    model.UpdateScrollBars();
    EXPECT_FALSE(host.horizontalShown);
    EXPECT_FALSE(host.verticalShown);
}

TEST_F(ScrollModel, AVerticalBarCanMakeTheHorizontalOneNecessaryInTheSamePass) {
    // 390 fits the 400 width until the vertical bar takes 16 of it.
    model.SetScrollSizes(390, 1000);
    EXPECT_TRUE(host.verticalShown);
    EXPECT_TRUE(host.horizontalShown);
    EXPECT_EQ(model.Info(ScrollBar::Vertical).page, 300 - 16);
    EXPECT_EQ(model.Info(ScrollBar::Horizontal).page, 400 - 16);
    // 380 x 280 fits even the 384 x 284 left beside the two bars, so both can go.
    model.SetScrollSizes(380, 280);
    EXPECT_FALSE(host.verticalShown);
    EXPECT_FALSE(host.horizontalShown);
}

TEST_F(ScrollModel, EachScrollCodeMovesThePositionAsTheBarsDo) {
    model.SetScrollSizes(300, 3000); // vertical only: page 300, maximum 2999
    // This must refer to the model's own record, because the loop reads the new position through
    // it after each call.
    const ScrollBarInfo& info = model.Info(ScrollBar::Vertical);
    ASSERT_EQ(info.page, 300);
    struct Case {
        std::int32_t code;
        std::int32_t thumb;
        std::int32_t start;
        std::int32_t expected;
    };
    // The position carries over between rows, so each one first tracks the thumb to its start.
    // Only tracking takes the thumb value; the thumb position and end codes leave 500 as it is.
    // Page down from 2600 would reach 2900 and is clamped to 2999 - 300 = 2699.
    for (const Case c :
         {Case{ScrollCode::kThumbPosition, 900, 500, 500},
          Case{ScrollCode::kEndScroll, 900, 500, 500}, Case{ScrollCode::kThumbTrack, 900, 500, 900},
          Case{ScrollCode::kTop, 0, 500, 0}, Case{ScrollCode::kBottom, 0, 500, 2999 - 300},
          Case{ScrollCode::kLineUp, 0, 500, 499}, Case{ScrollCode::kLineDown, 0, 500, 501},
          Case{ScrollCode::kPageUp, 0, 500, 200}, Case{ScrollCode::kPageDown, 0, 2600, 2699},
          Case{ScrollCode::kLineUp, 0, 0, 0}}) {
        (void)model.CalculatePosition(ScrollBar::Vertical, ScrollCode::kThumbTrack, c.start);
        const std::int32_t centre = model.CalculatePosition(ScrollBar::Vertical, c.code, c.thumb);
        EXPECT_EQ(info.position, c.expected) << "code " << c.code;
        // The returned value is the middle of the page: the position plus half of 300.
        EXPECT_EQ(centre, c.expected + 150) << "code " << c.code;
    }
}

TEST_F(ScrollModel, OnlyAMovedPositionRedrawsTheClient) {
    model.SetScrollSizes(300, 3000);
    (void)model.CalculatePosition(ScrollBar::Vertical, ScrollCode::kTop, 0);
    const int before = host.invalidated;
    (void)model.CalculatePosition(ScrollBar::Vertical, ScrollCode::kLineUp, 0);
    EXPECT_EQ(host.invalidated, before);
    (void)model.CalculatePosition(ScrollBar::Vertical, ScrollCode::kLineDown, 0);
    EXPECT_EQ(host.invalidated, before + 1);
}

TEST_F(ScrollModel, TheLineStepIsTheZoomFactor) {
    model.SetZoomExponent(2);
    model.SetScrollSizes(300, 3000);
    (void)model.CalculatePosition(ScrollBar::Vertical, ScrollCode::kThumbTrack, 100);
    (void)model.CalculatePosition(ScrollBar::Vertical, ScrollCode::kLineDown, 0);
    EXPECT_EQ(model.Info(ScrollBar::Vertical).position, 104);
    // The factor is now 1/8, which would not move the bar at all, so the step is raised to one
    // unit.
    model.SetZoomExponent(-3);
    (void)model.CalculatePosition(ScrollBar::Vertical, ScrollCode::kLineDown, 0);
    EXPECT_EQ(model.Info(ScrollBar::Vertical).position, 105) << "never below one unit";
}

TEST_F(ScrollModel, TheCentrePlacesTheBarAndAScrollMovesTheCentre) {
    model.SetZoomExponent(1);
    // The height of 280 fits above the horizontal bar, so no vertical bar appears and the page
    // keeps the full 400.
    model.SetScrollSizes(2000, 280);
    model.SetScrollCentre(500, 0); // 1000 window pixels, less half the 400 page
    EXPECT_EQ(model.Info(ScrollBar::Horizontal).position, 800);
    model.SetScrollCentre(10'000, 0);
    EXPECT_EQ(model.Info(ScrollBar::Horizontal).position, 1999 - 400) << "clamped";
    model.OnScroll(ScrollBar::Horizontal, ScrollCode::kTop, 0);
    EXPECT_EQ(model.CentreX(), 100) << "(0 + 200) window pixels at zoom 2";
}

TEST_F(ScrollModel, WithoutShownBarsPositionsAreStillComputedAndClamped) {
    model.SetShowScrollBars(false);
    model.SetScrollSizes(2000, 3000);
    EXPECT_FALSE(host.horizontalShown);
    EXPECT_FALSE(host.verticalShown);
    model.SetScrollCentre(100'000, 100'000);
    // The page is still reduced by the 16 of a bar although none is shown.
    EXPECT_EQ(model.Info(ScrollBar::Horizontal).position, 1999 - (400 - 16));
    EXPECT_EQ(model.Info(ScrollBar::Vertical).position, 2999 - (300 - 16));
    EXPECT_EQ(model.GetScrollOffset(1), 2999 - 284);
}

TEST_F(ScrollModel, ANestedUpdateReturnsAtOnce) {
    int nested = 0;
    host.onApply = [&] {
        ++nested;
        model.UpdateScrollBars(); // a size message raised by showing a bar
    };
    model.SetScrollSizes(2000, 3000);
    EXPECT_EQ(nested, 2) << "one apply per bar, none from the nested calls";
    // The updating state must end with the outer call, or later updates would be turned away as
    // nested.
    EXPECT_FALSE(model.IsUpdating());
}

TEST_F(ScrollModel, OffTheUserInterfaceThreadNothingIsTouched) {
    host.uiThread = false;
    model.SetScrollSizes(2000, 3000);
    EXPECT_EQ(host.applied, 0);
}

TEST_F(ScrollModel, ATimeSeriesBeyond32BitsAtZoom6KeepsItsBarSteady) {
    // 67,108,864 pixels at zoom 6: a total of 2^32 window pixels.
    model.SetZoomExponent(6);
    // The factor is widened first, because the product of 2^32 does not fit in 32 bits.
    const std::int64_t total = std::int64_t{67'108'864} * 64;
    model.SetScrollSizes(total, 200);
    model.SetScrollCentre(33'554'432, 0); // the middle
    const ScrollBarInfo& info = model.Info(ScrollBar::Horizontal);
    EXPECT_EQ(model.DivisorX(), 131'072);
    EXPECT_EQ(info.maximum, 32'767);
    // The centre lies at 2^31 window pixels, and divided by 131,072 that is unit 16,384.
    EXPECT_EQ(info.position, 16'384 - info.page / 2);
    EXPECT_EQ(model.GetScrollOffset(0), std::int64_t{16'384 - info.page / 2} * 131'072);
    model.OnScroll(ScrollBar::Horizontal, ScrollCode::kLineDown, 0);
    EXPECT_GT(model.CentreX(), 33'554'432) << "the centre moves on, not back to 0";
}

} // namespace
} // namespace ostra
