// The 3-D window without its widgets: the layout of strips, labels, panels and picture at
// 600 x 400, the renderer table and its stored value, what each command asks of the window in
// each render mode, and the drag rule.
#include <data-server/graphics/volume/render_view3d_model.h>

#include <data-server/graphics/volume/volume_render_modes.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Column items 20 wide and up to 30 high, row items up to 40 wide and 16 high.
View3dItemSizes Sizes() {
    // Items not set here keep their default size. The strips and labels below are the measured
    // items; the panels get their sizes from the layout.
    View3dItemSizes s;
    for (const View3dStrip strip : {View3dStrip::XMinus, View3dStrip::XPlus,
                                    View3dStrip::DistanceMinus, View3dStrip::DistancePlus})
        s.strips[std::size_t(strip)] = QSize(20, 30);
    // Smaller than the other column strips on purpose of the check: the layout test still expects
    // a cell 20 wide and at least 30 high, so the largest item sets the size for the whole column.
    s.strips[std::size_t(View3dStrip::XPlus)] = QSize(18, 24);
    for (const View3dStrip strip :
         {View3dStrip::YMinus, View3dStrip::YPlus, View3dStrip::ZMinus, View3dStrip::ZPlus})
        s.strips[std::size_t(strip)] = QSize(40, 16);
    s.labels[std::size_t(View3dLabel::Horizontal)] = QSize(16, 16);
    s.labels[std::size_t(View3dLabel::Distance)] = QSize(16, 16);
    // Lower than the other row items in the same way; the row is still expected to be 16 high.
    s.labels[std::size_t(View3dLabel::Vertical)] = QSize(16, 12);
    s.labels[std::size_t(View3dLabel::ViewingAxis)] = QSize(16, 16);
    return s;
}

TEST(View3dLayout, StripsStackUpTheLeftAndAlongTheBottomAroundThePicture) {
    const auto layout = LayOutView3d(Sizes(), 600, 400);
    ASSERT_TRUE(layout);
    // The column width, the height of a column cell, the width of a row cell and the row height,
    // each the largest among the sizes from Sizes().
    const int c = 20, m = 30, r = 40, n = 16;
    // The column has seven cells: four strips, two labels and a panel. What remains above the row
    // is 400 - 210 - 16 = 174, and only the four strips share it, 43 each with 2 left over.
    const int columnExtra = (400 - 7 * m - n) / 4; // 43
    // Here 600 - 280 - 20 = 300 divides evenly, so the row has no remainder.
    const int rowExtra = (600 - 7 * r - c) / 4;    // 75
    EXPECT_EQ(layout->panels[std::size_t(View3dPanel::Corner)], QRect(0, 400 - n, c, n));
    // A QRect made from two points includes both, so the picture covers x 20 to 599 and y 0 to
    // 383, which is 580 x 384.
    EXPECT_EQ(layout->render, QRect(QPoint(c, 0), QPoint(599, 400 - n - 1)));
    // The column bottom up, without gaps.
    int bottom = 400 - n;
    // `bottom` is the first y below the next cell. Each call moves it up by the cell's height, so
    // the calls must follow the order of the column from the bottom.
    auto below = [&](const QRect& rect, int h) {
        EXPECT_EQ(rect, QRect(0, bottom - h, c, h));
        bottom -= h;
    };
    // A strip is 30 + 43 = 73 high, so this one runs from y 311 to 383, directly above the corner.
    below(layout->strips[std::size_t(View3dStrip::DistancePlus)], m + columnExtra);
    below(layout->labels[std::size_t(View3dLabel::Distance)], m);
    below(layout->strips[std::size_t(View3dStrip::DistanceMinus)], m + columnExtra);
    below(layout->panels[std::size_t(View3dPanel::Column)], m);
    below(layout->strips[std::size_t(View3dStrip::XPlus)], m + columnExtra);
    // This leaves bottom at 75. The top strip below is thus 75 high instead of 73, as it takes the
    // 2 pixels lost in the division.
    below(layout->labels[std::size_t(View3dLabel::Horizontal)], m);
    // The top strip reaches the top edge.
    EXPECT_EQ(layout->strips[std::size_t(View3dStrip::XMinus)],
              QRect(QPoint(0, 0), QPoint(c - 1, bottom - 1)));
    // The row left to right; the last strip reaches the right edge.
    int left = c;
    // The counterpart for the row: `left` is the x where the next cell must begin, and it grows
    // with each call.
    auto beside = [&](const QRect& rect, int w) {
        EXPECT_EQ(rect, QRect(left, 400 - n, w, n));
        left += w;
    };
    beside(layout->strips[std::size_t(View3dStrip::YMinus)], r + rowExtra);
    beside(layout->labels[std::size_t(View3dLabel::Vertical)], r);
    beside(layout->strips[std::size_t(View3dStrip::YPlus)], r + rowExtra);
    beside(layout->panels[std::size_t(View3dPanel::Row)], r);
    beside(layout->strips[std::size_t(View3dStrip::ZMinus)], r + rowExtra);
    // Now left is 485, and the last strip spans 485 to 599, the same 115 pixels as the other
    // three.
    beside(layout->labels[std::size_t(View3dLabel::ViewingAxis)], r);
    EXPECT_EQ(layout->strips[std::size_t(View3dStrip::ZPlus)],
              QRect(QPoint(left, 400 - n), QPoint(599, 399)));
}

TEST(View3dLayout, ASmallAreaGivesNoSurplusAndAnUnmeasuredItemNoLayout) {
    // Seven column cells and the row need 226 pixels of height, more than the 100 given. The
    // surplus must count as zero and not as a negative amount, so the cells keep their measured 30
    // and 40.
    const auto small = LayOutView3d(Sizes(), 100, 100);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->strips[std::size_t(View3dStrip::DistancePlus)].height(), 30);
    EXPECT_EQ(small->strips[std::size_t(View3dStrip::YMinus)].width(), 40);
    View3dItemSizes missing = Sizes();
    // A default QSize is invalid, with -1 for both sides. One such item is enough for LayOutView3d
    // to return an empty optional.
    missing.labels[std::size_t(View3dLabel::Distance)] = QSize();
    EXPECT_FALSE(LayOutView3d(missing, 600, 400));
}

// A profile store of the test's own.
class View3dRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        // The store lives in a temporary folder, so the values written by a test do not reach the
        // user's own profile.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    // Runs before the fixture's members are destroyed, so the store is unset while its folder
    // still exists.
    void TearDown() override { SetProfileStore(nullptr); }
    testing::TempFolder m_folder;
};

TEST_F(View3dRenderer, EachChoiceHasItsWindowModeAndTheStoredChoiceClamps) {
    // The index is the stored renderer choice and the value is the window mode expected for it.
    const std::int32_t modes[] = {4, 5, 36, 53, 37};
    for (std::int32_t r = 0; r < 5; ++r)
        EXPECT_EQ(RendererWindowMode(r), modes[r]);
    // Nothing has been stored yet, so the argument comes back as the default.
    EXPECT_EQ(LoadView3dRenderer(1), 1);
    (void)WriteProfileLong(kView3dRendererSection, kView3dRendererKey, 9);
    // The stored 9 lies above the last choice and is read as 4; the -3 written next is read as 0.
    EXPECT_EQ(LoadView3dRenderer(1), 4);
    (void)WriteProfileLong(kView3dRendererSection, kView3dRendererKey, -3);
    EXPECT_EQ(LoadView3dRenderer(1), 0);
    SaveView3dRenderer(2);
    // The default passed here is 1, so a result of 2 can only come from the saved value.
    EXPECT_EQ(LoadView3dRenderer(1), 2);
}

// ---- the rules ----

class RecordingHost final : public IRenderView3dHost {
public:
    // An empty value stands for a bar with no mode button down.
    std::optional<std::int32_t> barMode = SurfaceVoxels;
    // With `reconfigures` false the host refuses a change in place, which makes the model fall
    // back to a full Render.
    bool frame = false, channelColours = false, reconfigures = true;
    double distance = 1.0;
    // Counted from 1, as the bar shows them; the model subtracts 1.
    std::optional<std::int32_t> stack = 1, plane = 1;
    std::vector<std::string> calls;

    std::optional<std::int32_t> BarMode() const override { return barMode; }
    bool IsFrameButtonDown() const override { return frame; }
    bool UseChannelColors() const override { return channelColours; }
    double ProjectionDistance() const override { return distance; }
    // The host and not the model limits the distance here, and the limited value is the one
    // recorded.
    void SetProjectionDistance(double d) override {
        distance = std::clamp(d, 0.5, 2.0);
        Add("SetProjectionDistance", distance);
    }
    std::optional<std::int32_t> BarStack() const override { return stack; }
    std::optional<std::int32_t> BarPlane() const override { return plane; }
    bool Render(std::int32_t mode, std::int32_t s, bool onlyWhenIdle) override {
        Add("Render", mode, s, onlyWhenIdle);
        return true;
    }
    bool ReconfigureVoxelSurface() override {
        Add("Reconfigure");
        return reconfigures;
    }
    void TurnView(double degrees, double x, double y, double z) override {
        Add("Turn", degrees, x, y, z);
    }
    void SetDrawFrame(bool f) override { Add("SetDrawFrame", f); }
    void Repaint(bool now) override { Add("Repaint", now); }
    void InvalidateRenderWindow() override { Add("InvalidateRenderWindow"); }
    void ShowViewInSeriesDialog() override { Add("SeriesView"); }
    void ShowPropertiesDialog() override { Add("ShowProperties"); }
    void ShowThresholdDialog() override { Add("ShowThreshold"); }
    void ShowSeriesDialog() override { Add("ShowSeries"); }
    void ApplySeriesView() override { Add("ApplySeriesView"); }
    void RenderSeries() override { Add("RenderSeries"); }
    void ShowModeControls(std::int32_t mode) override { Add("ShowModeControls", mode); }

    // Writes the name and the arguments separated by spaces. Stream formatting makes a bool 0 or 1
    // and drops trailing zeros of a double, so Render with mode 2, stack 0 and true is recorded as
    // "Render 2 0 1".
    template <class... A>
    void Add(const char* name, const A&... args) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        calls.push_back(line.str());
    }
    // Hands over the record and empties it, so each expectation sees only the calls made since the
    // last Take.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
};

using Calls = std::vector<std::string>;

class View3dRules : public ::testing::Test {
protected:
    // The model in `mode` after the bar's button was pressed.
    void InMode(std::int32_t mode) {
        // The mode comes from the bar and not from the command number, so command 1500 can bring
        // the model into any mode. The calls this causes are cleared, and a test starts with an
        // empty record.
        m_host.barMode = mode;
        ASSERT_TRUE(m_model.OnCommand(1500));
        m_host.calls.clear();
    }
    // Declared before the model, which keeps a reference to it: the host is built first and
    // destroyed last.
    RecordingHost m_host;
    CRenderView3dModel m_model{m_host};
};

TEST_F(View3dRules, ModeButtonsPickTheirModeShowItsControlsAndRender) {
    // The numbers do not follow the order of the modes: 1505 is mode 1 and 1502 is mode 2.
    const std::pair<std::int32_t, std::int32_t> buttons[] = {
        {1500, 0}, {1505, 1}, {1502, 2}, {1507, 3}, {1510, 4}};
    for (const auto& [button, mode] : buttons) {
        ASSERT_EQ(RenderModeOfButton(button), mode);
        m_host.barMode = mode;
        ASSERT_TRUE(m_model.OnCommand(button));
        // The controls are switched before the rendering is requested. The two zeros are stack 0
        // and a request that does not depend on the controller being idle.
        EXPECT_EQ(m_host.Take(), (Calls{"ShowModeControls " + std::to_string(mode),
                                        "Render " + std::to_string(mode) + " 0 0"}));
    }
    // No button down: the mode stays.
    m_host.barMode.reset();
    // The command still counts as handled, but with an empty bar mode the model keeps 4 from the
    // last pair, although 1502 belongs to mode 2.
    ASSERT_TRUE(m_model.OnCommand(1502));
    EXPECT_EQ(m_model.Mode(), 4);
    // An unknown command returns false, so the caller can tell it from one that was handled
    // without any effect.
    EXPECT_FALSE(m_model.OnCommand(1999));
}

TEST_F(View3dRules, EachCommandRendersOrRepaintsByTheMode) {
    struct Case {
        std::int32_t mode;
        std::int32_t command;
        bool channelColours;
        Calls calls;
    };
    // Rows with the same command show what decides the outcome. 1534 renders anew in
    // TransparencyVoxels but only repaints in SurfaceVoxels, and 1231 does nothing in
    // SurfaceVoxels until channel colours are on.
    const std::vector<Case> cases = {
        {TransparencyVoxels, 1534, false, {"Render 4 0 0"}},
        {SurfaceVoxels, 1534, false, {"Repaint 0"}},
        {TransparencyTextures, 1534, false, {"Repaint 0"}},
        {SurfaceVoxels, 1231, false, {}},
        {SurfaceVoxels, 1231, true, {"Reconfigure", "Repaint 0"}},
        {TransparencyVoxels, 1536, false, {"Render 4 0 0"}},
        {SurfaceTriangles, 1504, false, {"Repaint 0"}},
        {SurfaceVoxels, 1496, false, {"Render 2 0 0"}},
        {SurfaceVoxels, 1494, false, {"Render 2 0 0"}},
        {SurfaceVoxels, 1493, false, {"Repaint 0"}},
        {SurfaceVoxels, 1535, false, {"Repaint 0"}},
        {SurfaceVoxels, 1498, false, {"ShowThreshold"}},
        {SurfaceVoxels, 1495, false, {"ShowThreshold"}},
        {SurfaceVoxels, 1466, false, {"ShowProperties"}},
        {SurfaceVoxels, 1542, false, {"ShowSeries"}},
        {SurfaceVoxels, 1544, false, {"ApplySeriesView"}},
        {SurfaceVoxels, 1545, false, {"RenderSeries"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.command));
        InMode(c.mode);
        // Set for each case, because InMode does not reset it and the host is shared by the whole
        // loop.
        m_host.channelColours = c.channelColours;
        ASSERT_TRUE(m_model.OnCommand(c.command));
        EXPECT_EQ(m_host.Take(), c.calls);
    }
    // A material change that the engine cannot take in place renders anew.
    InMode(SurfaceVoxels);
    // With the refusal the fallback follows the attempt: Reconfigure is still called first, then
    // Render takes the place of the repaint.
    m_host.reconfigures = false;
    ASSERT_TRUE(m_model.OnCommand(1537));
    EXPECT_EQ(m_host.Take(), (Calls{"Reconfigure", "Render 2 0 0"}));
}

TEST_F(View3dRules, TheSliceBarRendersANewStackAndOnlyMovesThePlaneOtherwise) {
    InMode(SurfaceVoxels);
    // Stack 1 on the bar is stack 0 in the model, which is already current, so only the plane
    // changes and the host is asked for nothing.
    m_host.stack = 1;
    m_host.plane = 3;
    ASSERT_TRUE(m_model.OnCommand(1298));
    EXPECT_EQ(m_model.CurrentPlane(), 2);
    EXPECT_TRUE(m_host.Take().empty());
    // Bar stack 4 becomes stack 3, a new one, and the same command now renders it.
    m_host.stack = 4;
    ASSERT_TRUE(m_model.OnCommand(1298));
    EXPECT_EQ(m_model.CurrentStack(), 3);
    EXPECT_EQ(m_host.Take(), Calls{"Render 2 3 0"});
}

TEST_F(View3dRules, RotationAndDistanceButtonsTurnAboutTheirAxesAndClampTheDistance) {
    InMode(SurfaceVoxels);
    // Four commands for each of the axes x, y and z, in the order 1, 5, -1 and -5 degrees.
    const std::pair<std::int32_t, std::string> turns[] = {
        {1516, "Turn 1 1 0 0"},  {1517, "Turn 5 1 0 0"},  {1518, "Turn -1 1 0 0"},
        {1519, "Turn -5 1 0 0"}, {1520, "Turn 1 0 1 0"},  {1521, "Turn 5 0 1 0"},
        {1522, "Turn -1 0 1 0"}, {1523, "Turn -5 0 1 0"}, {1524, "Turn 1 0 0 1"},
        {1525, "Turn 5 0 0 1"},  {1526, "Turn -1 0 0 1"}, {1527, "Turn -5 0 0 1"}};
    for (const auto& [command, turn] : turns) {
        ASSERT_TRUE(m_model.OnCommand(command));
        EXPECT_EQ(m_host.Take(), (Calls{turn, "Render 2 0 0", "SeriesView"})) << command;
    }
    // So close to the limit that one step passes it; the record shows the clamped 2.
    m_host.distance = 1.98;
    ASSERT_TRUE(m_model.OnCommand(1529));
    EXPECT_EQ(m_host.Take(), (Calls{"SetProjectionDistance 2", "Repaint 0", "SeriesView"}));
    // Starts from the 2 left by the command before, so the step down is 0.05. Its calls are not
    // taken here; the next InMode clears them.
    ASSERT_TRUE(m_model.OnCommand(1531));
    EXPECT_DOUBLE_EQ(m_host.distance, 1.95);
    // In a window mode a turn asks the window to paint; the frame button goes to the controller.
    InMode(TransparencyTextures);
    // The same turn as in the table above, but the rendering request is replaced by
    // InvalidateRenderWindow. The frame button is still up, so no Repaint comes with it.
    ASSERT_TRUE(m_model.OnCommand(1520));
    EXPECT_EQ(m_host.Take(), (Calls{"Turn 1 0 1 0", "InvalidateRenderWindow", "SeriesView"}));
    m_host.frame = true;
    ASSERT_TRUE(m_model.OnCommand(1540));
    EXPECT_EQ(m_host.Take(), (Calls{"SetDrawFrame 1", "Repaint 0"}));
    // With the frame in a software mode the picture is redrawn at once before rendering.
    InMode(SurfaceVoxels);
    // The frame stays on from the step before, as InMode leaves it alone. The 1 in "Repaint 1"
    // asks for painting at once, ahead of the slower rendering.
    ASSERT_TRUE(m_model.OnCommand(1520));
    EXPECT_EQ(m_host.Take(), (Calls{"Turn 1 0 1 0", "Repaint 1", "Render 2 0 0", "SeriesView"}));
}

TEST_F(View3dRules, ADragTurnsBeyondFourPixelsAQuarterDegreeEachAndReleaseRendersOnce) {
    InMode(SurfaceVoxels);
    m_model.MousePress(100, 100);
    m_model.MouseMove(103, 100, true); // 3 pixels: nothing
    EXPECT_TRUE(m_host.Take().empty());
    // Measured from the press at 100, since the 3-pixel move did not shift the origin; from 103 it
    // would be only 2 pixels. The angle is 5 * 0.25 = 1.25 degrees, and the axis is passed
    // unnormalised as (0, 5, 0).
    m_model.MouseMove(105, 100, true); // 5 pixels right: about the vertical axis
    EXPECT_EQ(m_host.Take(), (Calls{"Turn 1.25 0 5 0", "SeriesView", "Render 2 0 1"}));
    m_model.MouseMove(105, 97, true); // 3 up from the new origin: nothing
    EXPECT_TRUE(m_host.Take().empty());
    // The origin is still (105, 100), so the move is 8 pixels and 2 degrees; counted from y 97 it
    // would be 5 pixels and 1.25 degrees. Upward movement is negative in y, hence the axis x of
    // -8.
    m_model.MouseMove(105, 92, true); // 8 up: about the horizontal axis
    EXPECT_EQ(m_host.Take(), (Calls{"Turn 2 -8 0 0", "SeriesView", "Render 2 0 1"}));
    // Renderings during the drag carry the idle flag 1 and may be refused. This last one carries
    // 0, so the final view is requested even if the controller is busy.
    m_model.MouseRelease();
    EXPECT_EQ(m_host.Take(), (Calls{"SeriesView", "Render 2 0 0"}));
    EXPECT_FALSE(m_model.IsDragging());
    // A move without the button ends the drag.
    m_model.MousePress(0, 0);
    // With the button down, 50 pixels would turn the view by 12.5 degrees. Here the drag just
    // ends, without the turn and without the final rendering that MouseRelease requests.
    m_model.MouseMove(50, 0, false);
    EXPECT_TRUE(m_host.Take().empty());
    EXPECT_FALSE(m_model.IsDragging());
}

TEST(View3dZoom, IsTheDistancesShareOf092) {
    // 0.92 / 2.0 = 0.46.
    EXPECT_DOUBLE_EQ(View3dZoom(2.0), 0.46);
    // A distance of zero cannot be divided by; the zoom is then 1.
    EXPECT_DOUBLE_EQ(View3dZoom(0.0), 1.0);
    EXPECT_FALSE(IsWindowMode(SurfaceVoxels));
    EXPECT_TRUE(IsWindowMode(SurfaceTrianglesPrecise));
}

} // namespace
} // namespace ostra
