// The "Render Series" dialog without its window: the block from the profile and its ranges, the
// quick buttons, the start and end views, the rows each mode shows, and the dial's rays, picks
// and drags.
#include <data-server/graphics/volume/render_series_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/image-operations/normalize_angle.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

namespace SeriesId = RenderSeriesControlId;

// Both ends of the range occur: -360 gives 360 while 720 gives 0. Code that compares normalized
// angles must therefore treat 0 and 360 as the same direction.
TEST(NormalizeAngle, ReducesToZeroThrough360) {
    const std::pair<double, double> rows[] = {{370, 10}, {-10, 350}, {-360, 360},
                                              {0, 0},    {720, 0},   {359.5, 359.5}};
    for (auto [in, out] : rows)
        EXPECT_DOUBLE_EQ(NormalizeAngle360(in), out) << in;
    // Signed angles take the short way round: 190 - 360 = -170, and -190 + 360 = 170.
    EXPECT_DOUBLE_EQ(SignedAngle(190), -170);
    EXPECT_DOUBLE_EQ(SignedAngle(-190), 170);
    EXPECT_DOUBLE_EQ(SignedAngle(30), 30);
}

// Runs the dialog on a profile store of its own in a temporary folder and records the commands it
// posts, so a test can check what was set, what was stored and what the owner was told.
class RenderSeries : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile store is global and must be in place before a test writes a key or opens the
        // dialog, which reads its block from it.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        m_dialog.SetCommandTarget([this](std::int32_t id) { m_posted.push_back(id); });
    }
    // Runs before the members are destroyed, so the global store is let go while its folder still
    // exists.
    void TearDown() override { SetProfileStore(nullptr); }
    // The default of -999 marks a key that was not stored, and the wide limits keep the read
    // itself from clamping a wrong value into a right one.
    static double StoredDouble(const char* key) {
        return GetProfileDouble("RenderSeries", key, -999, -1e9, 1e9);
    }

    testing::TempFolder m_folder;
    CRenderSeriesDialog m_dialog;
    std::vector<std::int32_t> m_posted;
};

TEST_F(RenderSeries, ATimeSeriesWithoutTimeAxisOpensAsATurnAroundX) {
    // Stored directly, as if an earlier recording with a time axis had left it; the dialog has not
    // been told that time series are allowed.
    ASSERT_TRUE(WriteProfileLong("RenderSeries", "Mode", TimeSeries));
    ASSERT_TRUE(WriteProfileLong("RenderSeries", "NumberProjections", 5000));
    ASSERT_TRUE(m_dialog.Open());
    EXPECT_EQ(m_dialog.Mode(), TurnAroundX);
    EXPECT_EQ(*m_dialog.NumberProjections(), 1000) << "clamped";
    m_dialog.ChooseMode(TimeSeries);
    EXPECT_EQ(m_dialog.Mode(), TurnAroundX) << "not offered";
    m_dialog.SetTimeSeriesAllowed(true);
    m_dialog.ChooseMode(TimeSeries);
    EXPECT_EQ(m_dialog.Mode(), TimeSeries);
    // Choosing a mode stores it at once; a default of -1 would reveal an absent key.
    EXPECT_EQ(GetProfileLong("RenderSeries", "Mode", -1, -1, 9), TimeSeries);
    // Withdrawing the permission while the mode is in use falls back in the same way as opening
    // does.
    m_dialog.SetTimeSeriesAllowed(false);
    EXPECT_EQ(m_dialog.Mode(), TurnAroundX);
}

TEST_F(RenderSeries, QuickButtonsKeepTheFanWithinATurn) {
    ASSERT_TRUE(m_dialog.Open());
    *m_dialog.DifferenceAngle() = 10;
    // 64 views 10 degrees apart would cover 640 degrees, so the difference drops to 360 / 64 =
    // 5.625.
    m_dialog.ChooseNumber(64);
    EXPECT_EQ(*m_dialog.NumberProjections(), 64);
    EXPECT_DOUBLE_EQ(*m_dialog.DifferenceAngle(), 5.625);
    // Rounding to two decimals moves the value by up to 0.005, hence a tolerance just above that.
    EXPECT_NEAR(StoredDouble("DifferenceAngle"), 5.625, 0.006) << "two decimals";
    m_dialog.ChooseNumber(8);
    // Spreads the views over the full turn: 360 / 8 = 45.
    m_dialog.ChoosePanorama();
    EXPECT_DOUBLE_EQ(*m_dialog.DifferenceAngle(), 45);
    // 8 * 18 = 144 degrees fits within a turn, so the difference is taken as it is.
    m_dialog.ChooseDifference(18);
    EXPECT_EQ(*m_dialog.DifferenceAngle(), 18);
    // Typed beyond the range: clamped.
    *m_dialog.NumberProjections() = 0;
    // Writing through the pointer only changes the number, as typing does; this call clamps and
    // stores it.
    m_dialog.OnFanChanged();
    EXPECT_EQ(*m_dialog.NumberProjections(), 1);
    *m_dialog.NumberProjections() = 5000;
    m_dialog.OnFanChanged();
    EXPECT_EQ(*m_dialog.NumberProjections(), 1000);
    // Read with an upper limit of 5000, so the 1000 comes from the store and not from the read.
    EXPECT_EQ(GetProfileLong("RenderSeries", "NumberProjections", 0, 0, 5000), 1000);
    EXPECT_TRUE(m_posted.empty()) << "the fan is not the view";
}

TEST_F(RenderSeries, StartAndEndViewsFollowTheirRadioButtons) {
    ASSERT_TRUE(m_dialog.Open());
    // Sets the start and the end view together, which gives both a known state before one of them
    // is edited.
    m_dialog.SetAllViews(10, 20, 30, 1.5);
    EXPECT_EQ(m_dialog.StartView(), (SeriesView{10, 20, 30, 1.5}));
    EXPECT_EQ(m_dialog.EndView(), (SeriesView{10, 20, 30, 1.5}));
    m_dialog.ChooseMode(StartAndEnd);
    EXPECT_EQ(m_posted, std::vector<std::int32_t>{SeriesId::kCurrentViewChanged});

    // True selects the end view; edits of the current view go to it from here on.
    m_dialog.ChooseStartOrEnd(true);
    *m_dialog.CurrentViewValue(0) = -45;
    *m_dialog.CurrentViewValue(3) = 3.0; // beyond 2.0
    // Takes the edited values into the selected view and limits the distance to 2.0. The start
    // view must stay as it was.
    m_dialog.OnViewChanged();
    EXPECT_EQ(m_dialog.EndView(), (SeriesView{-45, 20, 30, 2.0}));
    EXPECT_EQ(m_dialog.StartView(), (SeriesView{10, 20, 30, 1.5}));
    EXPECT_DOUBLE_EQ(StoredDouble("EndAngleX"), -45);
    // Values set by the owner follow the radio buttons too and land in the end view.
    m_dialog.SetCurrentView(1, 2, 3, 0.8);
    EXPECT_EQ(m_dialog.EndView(), (SeriesView{1, 2, 3, 0.8}));

    // Emptied so that the comparison below sees only what the switch back to the start view posts.
    m_posted.clear();
    m_dialog.ChooseStartOrEnd(false);
    EXPECT_EQ(m_dialog.CurrentView(), m_dialog.StartView());
    EXPECT_EQ(m_posted, std::vector<std::int32_t>{SeriesId::kCurrentViewChanged});
    double x, y, z, d;
    m_dialog.GetCurrentView(x, y, z, d);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(d, 1.5);
    m_dialog.Apply();
    EXPECT_EQ(m_posted.back(), SeriesId::kApply);
    m_dialog.NotifyOwner(0);
    EXPECT_EQ(m_posted.back(), SeriesId::kNoticeDefault) << "identifier 0 becomes 1543";
}

// The arrangement is computed from measured rectangles alone, so it can be checked without a
// window. Rectangles are left, top, width, height.
TEST(RenderSeriesArrangement, EachModeShowsItsRowsAndTheDialFillsBelowTheAngleButtons) {
    SeriesMeasures m;
    m.frame = {10, 10, 400, 380};
    m.fortyFive = {230, 120, 30, 24};
    m.panorama = {320, 120, 70, 24};
    m.numberRowTop = 90;
    m.differenceRowTop = 122;
    m.firstRowTop = 250;
    struct Row {
        std::int32_t mode;
        bool number, difference, first, views;
    };
    const Row rows[] = {
        {TurnAroundX, true, true, true, false},
        {TurnAroundY, true, true, true, false},
        {StartAndEnd, true, false, false, true},
        {TimeSeries, false, false, false, false},
    };
    for (const Row& r : rows) {
        // The last argument says whether time series are allowed. It affects the enabled state
        // checked further down, not which rows a mode shows.
        const SeriesArrangement a = ArrangeSeriesControls(m, r.mode, true);
        EXPECT_EQ(a.IsShown(9025), r.number) << r.mode;
        EXPECT_EQ(a.IsShown(9164), r.difference) << r.mode;
        EXPECT_EQ(a.IsShown(SeriesId::kPanorama), r.difference) << r.mode;
        EXPECT_EQ(a.IsShown(9023), r.first) << r.mode;
        EXPECT_EQ(a.IsShown(SeriesId::kStart), r.views) << r.mode;
        EXPECT_EQ(a.IsShown(2161), r.views) << r.mode;
        EXPECT_EQ(a.IsShown(1194), r.views) << r.mode;
    }
    const SeriesArrangement a = ArrangeSeriesControls(m, TurnAroundX, false);
    EXPECT_FALSE(a.timeSeriesEnabled);
    // The row step is the distance of the two rows above, 122 - 90 = 32, so the first-angle row
    // moves by 154 - 250 = -96, up into the free space.
    EXPECT_EQ(a.firstRowOffset, 122 + 32 - 250) << "one row step below the difference row";
    // The top is the bottom of the 45 button, 120 + 24, plus 20. The width reaches the right edge
    // of the panorama button, 390 - 230 = 160. The height ends 20 above the frame's bottom at 390,
    // which gives 206.
    EXPECT_EQ(a.dial, (DefineRect{230, 144 + 20, 160, 390 - 20 - 164}));
}

TEST(RenderSeriesDial, RaysPicksAndTheirLimits) {
    const SeriesDial dial{{0, 0, 200, 100}}; // centre (100, 50), rays 45 long
    double x = 0, y = 0;
    // Screen y grows downwards, so a ray ends at x + 45 sin(a), y + 45 cos(a): angle 0 lies below
    // the centre and angles run counterclockwise on the screen.
    dial.RayEnd(0, x, y);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 95, 1e-9) << "0 points down";
    dial.RayEnd(90, x, y);
    EXPECT_NEAR(x, 145, 1e-9) << "90 to the right";
    EXPECT_NEAR(y, 50, 1e-9);
    EXPECT_NEAR(dial.AngleOf(100, 20), 180, 1e-9);

    // Ten rays from 0 by 10 degrees.
    EXPECT_EQ(NearestSeriesRay(10, 0, 10, 5), 0) << "between two: the lower index";
    // 26 is 4 degrees from ray 3 at 30 and 6 from ray 2 at 20.
    EXPECT_EQ(NearestSeriesRay(10, 0, 10, 26), 3);
    EXPECT_EQ(NearestSeriesRay(10, 0, 10, 356), 0) << "around the circle";
    EXPECT_EQ(NearestSeriesRay(10, 0, 0, 200), 0) << "rays on each other";
    EXPECT_EQ(NearestSeriesRay(10, 0, 0.0005, 200), 0);
    EXPECT_EQ(PickSeriesRay(dial, 10, 0, 10, 101, 50), -1) << "nearer than 2 to the centre";
    // The point is 49 from the centre and the rays are 45 long.
    EXPECT_EQ(PickSeriesRay(dial, 10, 0, 10, 100, 99), -1) << "beyond the rays' ends";
    EXPECT_EQ(PickSeriesRay(dial, 10, 0, 10, 250, 50), -1) << "outside";
    EXPECT_EQ(PickSeriesRay(dial, 10, 0, 10, 130, 50), 9); // 90 degrees
}

// Starts each drag test with an open dialog in a turn mode, since the dial has no rays to pick in
// the others.
class RenderSeriesDrag : public RenderSeries {
protected:
    void SetUp() override {
        // The base must run first: it installs the store that Open reads.
        RenderSeries::SetUp();
        ASSERT_TRUE(m_dialog.Open());
        m_dialog.ChooseMode(TurnAroundY);
    }
    // A point at `degrees` on the dial, 30 pixels from the centre.
    void At(double degrees, double& x, double& y) const {
        // Same convention as the dial's rays: sine for x, cosine for y. A radius of 30 lies
        // between the 2-pixel dead zone and the ends of the rays.
        const double a = degrees * M_PI / 180;
        x = m_dial.centreX() + 30 * std::sin(a);
        y = m_dial.centreY() + 30 * std::cos(a);
    }
    // One whole gesture: pick the ray at one angle, move once, release. With turn set, the fan
    // keeps its spacing and moves as a whole.
    void Drag(double from, double to, bool turn) {
        double x, y;
        At(from, x, y);
        ASSERT_TRUE(m_dialog.BeginDialDrag(m_dial, x, y, turn));
        At(to, x, y);
        m_dialog.DragDial(m_dial, x, y);
        m_dialog.EndDialDrag();
    }
    SeriesDial m_dial{{0, 0, 200, 200}};
};

TEST_F(RenderSeriesDrag, TheFirstRayKeepsTheLastTheLastKeepsTheFirstAndTheRightTurnsAll) {
    *m_dialog.NumberProjections() = 5;
    *m_dialog.FirstAngle() = 0;
    *m_dialog.DifferenceAngle() = 20; // rays at 0 ... 80
    // Ray 0 moves back by 10 degrees and the last ray stays at 80, so the four gaps share 90
    // degrees and become 22.5 each.
    ASSERT_NO_FATAL_FAILURE(Drag(0, 350, false));
    EXPECT_NEAR(*m_dialog.FirstAngle(), -10, 1e-6);
    EXPECT_NEAR(NormalizeAngle360(*m_dialog.FirstAngle() + 4 * *m_dialog.DifferenceAngle()), 80,
                1e-6)
        << "the last ray stays";

    *m_dialog.FirstAngle() = 0;
    *m_dialog.DifferenceAngle() = 20;
    // Ray 4 moves by 40 degrees with the first ray fixed, so each of the four gaps grows by 10.
    ASSERT_NO_FATAL_FAILURE(Drag(80, 120, false));
    EXPECT_NEAR(*m_dialog.FirstAngle(), 0, 1e-9) << "the first ray stays";
    EXPECT_NEAR(*m_dialog.DifferenceAngle(), 20 + 40.0 / 4, 1e-6);
    EXPECT_NEAR(StoredDouble("DifferenceAngle"), 30, 0.01) << "kept when the drag ends";

    // The gaps are 30 by now, so the ray at 60 is number 2. Turning it to 100 carries the first
    // angle from 0 to 40.
    ASSERT_NO_FATAL_FAILURE(Drag(60, 100, true)); // ray 2 turned by 40
    EXPECT_NEAR(*m_dialog.FirstAngle(), 40, 1e-6);
    EXPECT_NEAR(*m_dialog.DifferenceAngle(), 30, 1e-6);
    // -1 means that no ray is held once the drag has ended.
    EXPECT_EQ(m_dialog.DraggedRay(), -1);

    *m_dialog.NumberProjections() = 1;
    *m_dialog.FirstAngle() = 0;
    // A single view has no gap to spread the movement over, so the difference keeps the 30 from
    // the drags before.
    ASSERT_NO_FATAL_FAILURE(Drag(0, 30, false));
    EXPECT_NEAR(*m_dialog.FirstAngle(), 30, 1e-6);
    EXPECT_NEAR(*m_dialog.DifferenceAngle(), 30, 1e-6) << "one view: only the first angle";

    m_dialog.ChooseMode(StartAndEnd);
    double x, y;
    // The single ray lies at exactly this angle, so the refusal comes from the mode and not from a
    // missed pick.
    At(30, x, y);
    EXPECT_FALSE(m_dialog.BeginDialDrag(m_dial, x, y, false)) << "no rays outside a turn";
}

} // namespace
} // namespace ostra
