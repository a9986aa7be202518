// The "3D Rendering" dialog without its window: the ramp both ways and its graph, the distance
// sliders' positions and the bindings' ranges, the graph's handles, the arrangement of the rows
// for each render mode, and the rules of channels, colours and shading models with what they
// post and store.
#include <data-server/graphics/volume/render_define_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace ostra {
namespace {

namespace Id = RenderDefineControlId;
namespace Cmd = RenderDefineCommand;
using Value = RenderDefineValue;

// The two forms are tied by ramp = maximum / ascent and threshold = -offset / ascent. The second
// row shows it: 0.5 / 4 gives both the ramp of 0.125 and the threshold of 0.125.
TEST(RenderDefineRamp, ConvertsBothWaysAndFallsBackForAFlatRamp) {
    struct Row {
        double offset, ascent, maximum;
        double threshold, ramp, shownMaximum;
    };
    // In the last row the ascent is too small to divide by, so the full-width ramp from 0 is shown
    // and only the maximum is kept.
    const Row rows[] = {
        {-0.25, 2.0, 1.0, 0.125, 0.5, 1.0},
        {-0.5, 4.0, 0.5, 0.125, 0.125, 0.5},
        {0.3, 0.00005, 0.7, 0.0, 1.0, 0.7}, // ascent below 0.0001
    };
    for (const Row& r : rows) {
        const TransparencyRamp ramp = RampFromTransparency(r.offset, r.ascent, r.maximum);
        EXPECT_DOUBLE_EQ(ramp.threshold, r.threshold) << r.ascent;
        EXPECT_DOUBLE_EQ(ramp.ramp, r.ramp) << r.ascent;
        EXPECT_DOUBLE_EQ(ramp.maximum, r.shownMaximum) << r.ascent;
    }
    // The way back: ascent = 1.0 / 0.5 = 2 and offset = -0.125 * 2 = -0.25, the first row again.
    const TransparencyLine back = TransparencyFromRamp({0.125, 0.5, 1.0});
    EXPECT_DOUBLE_EQ(back.offset, -0.25);
    EXPECT_DOUBLE_EQ(back.ascent, 2.0);
    EXPECT_DOUBLE_EQ(back.maximum, 1.0);
    // A ramp of no width has no finite ascent. It becomes a fixed line of ascent 1 with offset and
    // maximum 0, so the threshold 0.4 and the maximum 0.8 are lost on the way.
    const TransparencyLine flat = TransparencyFromRamp({0.4, 0.0, 0.8});
    EXPECT_EQ(flat.ascent, 1.0);
    EXPECT_EQ(flat.offset, 0.0);
    EXPECT_EQ(flat.maximum, 0.0);
}

TEST(RenderDefineRamp, GraphEndsAtTheRampWhenItReachesTheRightEdge) {
    // With a height of 51 the floor lies at y 50 and the top at 0, so a maximum of 0.5 is drawn at
    // 25. Across, the full width of 100 counts: the threshold is at 25 and the ramp ends at 25 +
    // 50 = 75.
    const std::vector<GraphPoint> level = RampGraphPolyline({0.25, 0.5, 0.5}, 100, 51);
    ASSERT_EQ(level.size(), 4U);
    EXPECT_EQ(level[0].x, 0.0);
    EXPECT_EQ(level[0].y, 50.0);
    EXPECT_EQ(level[1].x, 25.0);
    EXPECT_EQ(level[2].x, 75.0);
    EXPECT_EQ(level[2].y, 25.0);
    EXPECT_EQ(level[3].x, 100.0);
    EXPECT_EQ(level[3].y, 25.0);
    // Threshold and ramp add up to 1.2, beyond the right edge, so the fourth point that would
    // close the plateau is missing.
    EXPECT_EQ(RampGraphPolyline({0.5, 0.7, 1.0}, 100, 51).size(), 3U) << "no plateau segment";
}

TEST(RenderDefineBindings, DistanceSlidersAreLogarithmicAndRangesClamp) {
    // The expected numbers are powers of 1.2: position 10 gives 1.2^10 = 6.19, and the value 0.5
    // lies at ln 0.5 / ln 1.2 = -3.80.
    EXPECT_NEAR(RenderDefineLogValue(10), 6.19, 0.005);
    EXPECT_NEAR(RenderDefineLogPosition(0.5), -3.80, 0.005);
    for (unsigned id : {2087U, 2089U, 2128U, 2130U})
        EXPECT_TRUE(IsRenderDefineLogControl(id)) << id;
    // Neighbouring identifiers must stay linear, so the check cannot be a plain range from 2087 to
    // 2130.
    for (unsigned id : {2088U, 2129U, 2071U, 2125U})
        EXPECT_FALSE(IsRenderDefineLogControl(id)) << id;
    EXPECT_EQ(ClampRenderDefineValue(Value::ProjectionDistance, 2.5), 2.0);
    // The angle is held in radians. 5 degrees is below the lower limit and comes back as 10; the
    // tolerance is for the conversion there and back.
    EXPECT_NEAR(ClampRenderDefineValue(Value::ProjectionAngle, 5 * std::numbers::pi / 180) * 180 /
                    std::numbers::pi,
                10.0, 1e-12);
    EXPECT_EQ(ClampRenderDefineValue(Value::LightDistance, 0.01), 0.1);
    // The lookup goes by the identifier of a control of the row, and answers null when the
    // identifier belongs to no value.
    EXPECT_EQ(FindRenderDefineRow(2144)->value, Value::Ramp);
    EXPECT_EQ(FindRenderDefineRow(2131), nullptr) << "the background has only a colour";
}

TEST(RenderDefineGraph, DistanceToSegmentTakesTheFootOrTheNearerEnd) {
    struct Row {
        GraphPoint a, b, p;
        double distance;
    };
    // The foot of the first point is (4, 0), 3 away. The other three rows are 3-4-5 triangles to
    // an end point, so the expected 5 is exact.
    const Row rows[] = {
        {{0, 0}, {10, 0}, {4, 3}, 3.0},          // foot on the segment
        {{0, 0}, {10, 0}, {-3, 4}, 5.0},         // beyond A
        {{0, 0}, {10, 0}, {13, 4}, 5.0},         // beyond B
        {{2, 2}, {2.0005, 2.0005}, {5, 6}, 5.0}, // shorter than 0.001: the point A
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(DistanceToSegment(r.a, r.b, r.p), r.distance) << r.p.x << "," << r.p.y;
}

TEST(RenderDefineGraph, APressPicksTheRampEndNearTheRightOrThePlateauElseTheThreshold) {
    // The area starts at (10, 20), so its right edge is x 110 and its floor y 120. The picks are
    // made in these coordinates, not in fractions.
    const RampGraphArea area{10, 20, 100, 100};
    const TransparencyRamp ramp{0.3, 0.3, 0.5}; // threshold at x 40, plateau from x 70 at y 70
    struct Row {
        int x, y;
        RampHandle handle;
    };
    // The first point is only 2 above the floor, yet the right edge wins. At (60, 72) the
    // plateau's start (70, 70) is about 10 away and the floor 48. At (45, 110) the floor's end
    // (40, 120) is about 11 away and the plateau's start 47.
    const Row rows[] = {
        {105, 118, RampHandle::RampEnd},  // near the right edge, by the floor
        {60, 72, RampHandle::RampEnd},    // nearer the plateau than the floor
        {20, 118, RampHandle::Threshold}, // on the floor left of the threshold
        {45, 110, RampHandle::Threshold}, {5, 50, RampHandle::None}, // outside
    };
    for (const Row& r : rows)
        EXPECT_EQ(PickRampHandle(area, ramp, r.x, r.y), r.handle) << r.x << "," << r.y;
}

TEST(RenderDefineGraph, DraggingTheRampEndLeftOfTheThresholdFlattensIt) {
    const RampGraphArea area{0, 0, 100, 100};
    // The threshold sits at x 50 and the end is pulled to x 30. The width stops at 0 instead of
    // turning negative, and the threshold is not pushed along; y 40 of 100 sets the maximum to 1 -
    // 0.4.
    const TransparencyRamp dragged =
        DragRampHandle(area, {0.5, 0.2, 1.0}, RampHandle::RampEnd, 30, 40);
    EXPECT_EQ(dragged.ramp, 0.0);
    EXPECT_EQ(dragged.threshold, 0.5);
    EXPECT_DOUBLE_EQ(dragged.maximum, 0.6);
    // x 180 would make the width 1.8 - 0.5 = 1.3, which is cut to 1.
    const TransparencyRamp past =
        DragRampHandle(area, {0.5, 0.2, 1.0}, RampHandle::RampEnd, 180, 0);
    EXPECT_EQ(past.ramp, 1.0) << "at most 1";
    // A position left of the area is held at 0 in the same way.
    EXPECT_EQ(DragRampHandle(area, {0.5, 0.2, 1.0}, RampHandle::Threshold, -20, 0).threshold, 0.0);
}

// ---- the arrangement ----

class RenderDefineArrangementTest : public ::testing::Test {
protected:
    // Made-up sizes stand in for the measured window. The list ends at y 8 + 120 = 128 and the
    // Define button at 70 + 50 = 120, the two numbers the expectations below build on.
    RenderDefineArrangementTest() {
        m_measures.listFrame = {10, 8, 400, 120};
        m_measures.defineButton = {420, 70, 52, 50};
        // Sizes come from the program's own row table, so a row added there is measured here as
        // well.
        for (const RenderDefineRow& r : kRenderDefineRows) {
            Size(r.label, 60, 16);
            Size(r.slider, 150, 22);
            Size(r.edit, 42, 20);
            Size(r.spin, 16, 24);
            Size(r.colourButton, 28, 24);
        }
        for (unsigned id : Id::kChannelButtons)
            Size(id, 45, 21);
        Size(Id::kAllChannels, 45, 21);
        Size(Id::kUseChannelColors, 130, 16);
    }
    void Size(unsigned id, int w, int h) {
        // Identifier 0 in the row table means that the row has no control in that column.
        if (id != 0)
            m_measures.sizes.emplace_back(id, DefineSize{w, h});
    }
    RenderDefineArrangement Arrange(RenderDefineGroups groups, int channels,
                                    bool useChannelColors = false) {
        // The leading true opens the definition part; without it the rows and frames are not laid
        // out.
        return ArrangeRenderDefineControls(m_measures, {true, groups, channels, useChannelColors});
    }
    // Keeps the order of the row table, not the order on the screen, and passes over rows without
    // a label.
    static std::vector<unsigned> RowsShown(const RenderDefineArrangement& a) {
        std::vector<unsigned> labels;
        for (const RenderDefineRow& r : kRenderDefineRows)
            if (r.label != 0 && a.IsShown(r.label))
                labels.push_back(r.label);
        return labels;
    }
    RenderDefineMeasures m_measures;
};

TEST_F(RenderDefineArrangementTest, ChannelButtonsFillOneRowOrTwoBesideAll) {
    const RenderDefineGroups shading{true, true, true, true, false};
    // With a single channel there is nothing to choose, so the row's label 2101 goes together with
    // the buttons.
    EXPECT_FALSE(Arrange(shading, 1).IsShown(Id::kAllChannels)) << "one channel: no channel row";
    EXPECT_FALSE(Arrange(shading, 1).IsShown(2101));

    const RenderDefineArrangement three = Arrange(shading, 3);
    const DefineRect* first = three.Find(Id::kChannelButtons[0]);
    const DefineRect* all = three.Find(Id::kAllChannels);
    ASSERT_TRUE(first && all);
    EXPECT_FALSE(three.IsShown(Id::kChannelButtons[3]));
    for (int i = 1; i < 3; ++i) {
        const DefineRect* b = three.Find(Id::kChannelButtons[std::size_t(i)]);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->width, first->width);
        EXPECT_EQ(b->top, first->top);
        // The buttons touch each other: each one starts where the one before it ends.
        EXPECT_EQ(b->left, first->left + i * first->width);
    }
    EXPECT_EQ(all->left, first->left + 3 * first->width);
    // All takes what the division into four equal parts leaves over. That is at most 3 pixels,
    // hence the bound of 4.
    EXPECT_GE(all->width, first->width);
    EXPECT_LT(all->width, first->width + 4);

    const RenderDefineArrangement six = Arrange(shading, 6);
    const DefineRect* a0 = six.Find(Id::kChannelButtons[0]);
    const DefineRect* a4 = six.Find(Id::kChannelButtons[4]);
    const DefineRect* sixAll = six.Find(Id::kAllChannels);
    ASSERT_TRUE(a0 && a4 && sixAll);
    // The row runs from the first button to the right edge of All, which fills the fifth column
    // when there are two rows of channels.
    const int row = sixAll->right() - a0->left;
    EXPECT_EQ(a0->width, row / 5) << "20 % of the row";
    EXPECT_EQ(a4->left, a0->left) << "the fifth channel starts the second row";
    EXPECT_EQ(a4->top, a0->bottom());
    EXPECT_EQ(sixAll->left, a0->left + 4 * a0->width);
    EXPECT_EQ(sixAll->top, a0->top);
    EXPECT_EQ(sixAll->height, 2 * a0->height) << "All spans both rows";
    // Index 6 is the seventh channel, the first one that a recording of six does not have.
    EXPECT_FALSE(six.IsShown(Id::kChannelButtons[6]));
}

TEST_F(RenderDefineArrangementTest, EachModeShowsExactlyItsRows) {
    struct Row {
        RenderDefineGroups groups;
        std::vector<unsigned> labels;
        bool graph;
    };
    // Labels in the order of the row table: light 2070 2078 2082 2083 2085 2086, ramp 2120 2135
    // 2140, channel 2101, material 2097 2105 2134 2111, projection 2084 2124.
    const Row rows[] = {
        {{true, true, true, true, false},
         {2070, 2078, 2082, 2083, 2085, 2086, 2101, 2097, 2105, 2111, 2084, 2124},
         false},
        {{true, false, false, true, false},
         {2070, 2078, 2082, 2101, 2097, 2105, 2111, 2124},
         false},
        {{false, false, true, false, true}, {2082, 2120, 2135, 2140, 2101, 2134, 2084, 2124}, true},
        {{false, false, false, false, true}, {2082, 2120, 2135, 2140, 2101, 2134, 2124}, true},
    };
    for (const Row& r : rows) {
        // Two channels, so that the channel row 2101 is part of every expected list.
        const RenderDefineArrangement a = Arrange(r.groups, 2);
        EXPECT_EQ(RowsShown(a), r.labels);
        // A graph of width 0 counts as hidden; only the sets with the last flag have one.
        EXPECT_EQ(a.graph.width > 0, r.graph);
        for (unsigned frame : {Id::kLightFrame, Id::kMaterialFrame, Id::kProjectionFrame})
            EXPECT_TRUE(a.IsShown(frame));
    }
    // Without the definition only the list and the buttons beside it.
    const RenderDefineArrangement brief =
        ArrangeRenderDefineControls(m_measures, {false, rows[0].groups, 2, false});
    EXPECT_TRUE(RowsShown(brief).empty());
    EXPECT_FALSE(brief.IsShown(Id::kLightFrame));
    EXPECT_FALSE(brief.IsShown(Id::kAddToList));
    // The bottom of the list plus the lower margin, as nothing below the list is laid out.
    EXPECT_EQ(brief.dialogHeight, 128 + 8);
}

TEST_F(RenderDefineArrangementTest, RowsStackInsideTheirFramesWithTheSliderTakingTheRest) {
    const RenderDefineArrangement a = Arrange({true, true, true, true, false}, 2);
    const DefineRect* light = a.Find(Id::kLightFrame);
    const DefineRect* ambient = a.Find(2070);
    const DefineRect* slider = a.Find(2071);
    const DefineRect* directional = a.Find(2078);
    const DefineRect* material = a.Find(Id::kMaterialFrame);
    const DefineRect* projection = a.Find(Id::kProjectionFrame);
    ASSERT_TRUE(light && ambient && slider && directional && material && projection);
    // The first frame starts 10 below the list's bottom at 128 and takes over the list's width of
    // 400.
    EXPECT_EQ(light->top, 128 + 10);
    EXPECT_EQ(light->width, 400);
    EXPECT_EQ(ambient->left, 20);
    // Row height 24 (the tallest column), the label centred in it.
    EXPECT_EQ(ambient->top, light->top + 30 + 4);
    // The rows follow each other without a gap, one row height of 24 apart.
    EXPECT_EQ(directional->top, ambient->top + 24);
    EXPECT_EQ(slider->left, 20 + 60 + 5);
    // The slider gets 214, what the other columns and 40 of margins and gaps leave of 400; its
    // measured width of 150 plays no part.
    EXPECT_EQ(slider->width, 400 - 60 - 42 - 16 - 28 - 40);
    EXPECT_EQ(material->top, light->bottom() + 10);
    EXPECT_EQ(projection->top, material->bottom() + 10);
    // The last frame decides the height of the dialog, with the same margin of 8 as in the brief
    // form.
    EXPECT_EQ(a.dialogHeight, projection->bottom() + 8);
    const DefineRect* add = a.Find(Id::kAddToList);
    const DefineRect* remove = a.Find(Id::kRemove);
    ASSERT_TRUE(add && remove);
    EXPECT_GT(add->top, 120) << "below Define";
    EXPECT_GT(remove->top, add->bottom());
}

TEST_F(RenderDefineArrangementTest, ChannelColoursTakeTheColourButtonsAway) {
    const RenderDefineGroups shading{true, true, true, true, false};
    const RenderDefineArrangement own = Arrange(shading, 2, false);
    EXPECT_TRUE(own.IsShown(Id::kMaterialAmbientColour));
    EXPECT_TRUE(own.IsShown(Id::kMaterialSpecularColour));
    // In the colour column of the ambient and the specular rows.
    EXPECT_EQ(own.Find(Id::kMaterialAmbientColour)->top, own.Find(2098)->top - 1);
    EXPECT_EQ(own.Find(Id::kMaterialSpecularColour)->left, own.Find(Id::kLightAmbientColour)->left);
    // With channel colours in use both buttons would have no effect, so they go; the check box has
    // to stay, as it is the way back.
    const RenderDefineArrangement channel = Arrange(shading, 2, true);
    EXPECT_FALSE(channel.IsShown(Id::kMaterialAmbientColour));
    EXPECT_FALSE(channel.IsShown(Id::kMaterialSpecularColour));
    EXPECT_TRUE(channel.IsShown(Id::kUseChannelColors));

    // The transparency group alone: the "Color" row carries the specular colour.
    const RenderDefineGroups transparency{false, false, false, false, true};
    const RenderDefineArrangement colour = Arrange(transparency, 2, false);
    ASSERT_TRUE(colour.IsShown(2134));
    ASSERT_TRUE(colour.IsShown(Id::kMaterialSpecularColour));
    // The label is 16 high in a row of 24 and starts 4 below the row's top, where the button
    // starts.
    EXPECT_EQ(colour.Find(Id::kMaterialSpecularColour)->top, colour.Find(2134)->top - 4);
    EXPECT_FALSE(colour.IsShown(Id::kMaterialAmbientColour));
    EXPECT_FALSE(Arrange(transparency, 2, true).IsShown(Id::kMaterialSpecularColour));
}

TEST_F(RenderDefineArrangementTest, ADialogBelowTheDesktopMovesUp) {
    // The dialog ends at 300 plus its height. It moves up by what lies below 700, but by no more
    // than 300, so that its top does not pass the upper edge of the screen.
    m_measures.dialogTop = 300;
    m_measures.desktopBottom = 700;
    const RenderDefineArrangement a = Arrange({true, true, true, true, false}, 2);
    EXPECT_EQ(a.moveUp, std::min(300, 300 + a.dialogHeight - 700));
}

// ---- the dialog ----

class RenderDefine : public ::testing::Test {
protected:
    // The profile store lives in the temporary folder, so a test reads only what it wrote itself
    // and leaves the user's settings alone. The command target collects what the dialog posts, in
    // order.
    void SetUp() override {
        std::filesystem::create_directories(m_program);
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        m_dialog.SetCommandTarget([this](std::int32_t id) { m_posted.push_back(id); });
    }
    // Takes the store away again before the temporary folder goes with the members.
    void TearDown() override { SetProfileStore(nullptr); }
    std::filesystem::path RenderFolder() const { return m_program / "GLRENDER"; }
    double Stored(const char* key, double fallback = -1) const {
        // The fallback of -1 is a value none of the tests stores, so a key that was not written
        // shows up as a failure.
        return GetProfileDouble(render3d_keys::kSection, key, fallback, -100, 100);
    }

    // The order of the members matters: the path is built from the folder and both variables from
    // the paths, and destruction in reverse restores the environment before the folder is removed.
    testing::TempFolder m_folder;
    std::filesystem::path m_program = m_folder.path() / "program";
    testing::ScopedEnv m_home{"KYR_HOME", m_program.c_str()};
    testing::ScopedEnv m_data{"XDG_DATA_HOME", (m_folder.path() / "data").c_str()};
    testing::RegisteredFakeHost m_app;
    // Declared after the environment and the fake host, so the dialog is made when both are in
    // place and destroyed before they go.
    CRenderDefineDialog m_dialog;
    std::vector<std::int32_t> m_posted;
};

TEST_F(RenderDefine, AllChannelsShowTheMeanAndSetEveryChannel) {
    ASSERT_TRUE(m_dialog.Open());
    m_dialog.SetChannelCount(3);
    ASSERT_TRUE(m_dialog.Parameters().SetMaterialAmbient(0, 0.2));
    ASSERT_TRUE(m_dialog.Parameters().SetMaterialAmbient(1, 0.4));
    ASSERT_TRUE(m_dialog.Parameters().SetMaterialAmbient(2, 0.9));
    // -1 stands for all channels. The variable then holds their mean, (0.2 + 0.4 + 0.9) / 3 = 0.5.
    m_dialog.SelectChannel(-1);
    EXPECT_DOUBLE_EQ(*m_dialog.BoundVariable(Value::MaterialAmbient), 0.5);

    *m_dialog.BoundVariable(Value::MaterialAmbient) = 0.7;
    // Writing the bound variable and reporting the change is what a moved slider comes down to;
    // the write alone does not reach the parameters.
    m_dialog.OnValueChanged(Value::MaterialAmbient);
    for (int c = 0; c < 3; ++c)
        EXPECT_DOUBLE_EQ(m_dialog.Parameters().GetMaterialAmbient(c), 0.7) << c;
    // One command for the whole change, not one for each of the three channels.
    EXPECT_EQ(m_posted, std::vector<std::int32_t>{Cmd::kMaterialChanged});
    EXPECT_DOUBLE_EQ(Stored("MaterialAmbient2"), 0.7) << "written at once";

    // One channel: only it changes; its ramp is shown and stored back.
    m_dialog.SelectChannel(1);
    *m_dialog.BoundVariable(Value::Ramp) = 0.25;
    // Threshold 0.125 and maximum 1 are kept, so a ramp of 0.25 gives ascent 1 / 0.25 = 4 and
    // offset -0.125 * 4 = -0.5. Channel 0 must stay at 2.
    m_dialog.OnValueChanged(Value::Ramp);
    EXPECT_DOUBLE_EQ(m_dialog.Parameters().GetTransparencyAscent(1), 4.0);
    EXPECT_DOUBLE_EQ(m_dialog.Parameters().GetTransparencyOffset(1), -0.5);
    EXPECT_DOUBLE_EQ(m_dialog.Parameters().GetTransparencyAscent(0), 2.0);
    EXPECT_DOUBLE_EQ(Stored("TransparencyAscent1"), 4.0);
    EXPECT_EQ(m_posted.back(), Cmd::kTransparencyChanged);

    // Dragging the ramp end left of the threshold stores the flat ramp.
    const RampGraphArea area{0, 0, 100, 100};
    // x 95 is near the right edge, so the press takes the ramp end. The threshold is at x 12.5,
    // and the drag to x 5 passes it.
    ASSERT_TRUE(m_dialog.BeginRampDrag(area, 95, 50));
    m_dialog.DragRamp(area, 5, 50);
    m_dialog.EndRampDrag();
    EXPECT_EQ(m_dialog.Ramp().ramp, 0.0);
    EXPECT_EQ(m_dialog.Parameters().GetTransparencyAscent(1), 1.0);
    EXPECT_EQ(m_dialog.Parameters().GetTransparencyOffset(1), 0.0);
    // The drag was made at half height, but a flat ramp is stored with maximum 0 whatever its
    // height.
    EXPECT_EQ(m_dialog.Parameters().GetTransparencyMaximum(1), 0.0);
    EXPECT_EQ(Stored("TransparencyMaximum1"), 0.0);
}

TEST_F(RenderDefine, EachChangePostsItsCommandAndIsStored) {
    ASSERT_TRUE(m_dialog.Open());
    m_dialog.SetChannelCount(2);
    struct Row {
        Value value;
        double v;
        std::int32_t posted;
        const char* key;
    };
    // The keys must be written exactly as the dialog stores them, "LigthAmbient" included: a
    // differently spelled key would only find the fallback.
    const Row rows[] = {
        {Value::LightAmbient, 0.3, Cmd::kLightChanged, "LigthAmbient"},
        {Value::LightDistance, 4.0, Cmd::kLightChanged, "LigthDistance"},
        {Value::ProjectionAngle, 0.5, Cmd::kProjectionChanged, "ProjectionAngle"},
        {Value::MaterialShininess, 0.6, Cmd::kMaterialChanged, "MaterialShininess0"},
        {Value::Maximum, 0.5, Cmd::kTransparencyChanged, "TransparencyMaximum0"},
    };
    for (const Row& r : rows) {
        // Emptied for each row, so that the comparison also catches a command posted twice or an
        // extra one.
        m_posted.clear();
        *m_dialog.BoundVariable(r.value) = r.v;
        m_dialog.OnValueChanged(r.value);
        EXPECT_EQ(m_posted, std::vector<std::int32_t>{r.posted}) << r.key;
        EXPECT_NEAR(Stored(r.key), r.v, 1e-3) << r.key;
    }
    m_posted.clear();
    m_dialog.SetUseChannelColors(false);
    EXPECT_EQ(m_posted, std::vector<std::int32_t>{Cmd::kUseChannelColorsChanged});
    // The flag is 0 or 1, so a fallback of 9 tells a missing entry from a stored 0.
    EXPECT_EQ(GetProfileLong(render3d_keys::kSection, "UseChannelColors", 9, 0, 9), 0);
    m_dialog.NotifyOwner(0);
    EXPECT_EQ(m_posted.back(), Cmd::kShadingModelChosen) << "identifier 0 becomes 1504";

    // Each toggle is stored at once: the first opens the definition and writes 1, the second
    // closes it and writes 0.
    m_dialog.ToggleDefine();
    EXPECT_EQ(GetProfileLong(render3d_keys::kSection, "Define", 9, 0, 9), 1);
    m_dialog.ToggleDefine();
    EXPECT_EQ(GetProfileLong(render3d_keys::kSection, "Define", 9, 0, 9), 0);
    // The limit of 2 is applied before the value is kept, so the parameters and the stored entry
    // agree.
    m_dialog.SetProjectionDistance(2.5);
    EXPECT_EQ(m_dialog.Parameters().projectionDistance, 2.0);
    EXPECT_EQ(Stored("ProjectionDistance"), 2.0);
}

TEST_F(RenderDefine, ColoursKeepTheCustomColoursAndAreSavedEvenWhenCancelled) {
    // Written before the dialog opens; the question below must then find it as entry 3 of the
    // custom colours.
    ASSERT_TRUE(WriteProfileLong(kRenderSection, "CustomColor3", 0x123456));
    ASSERT_TRUE(m_dialog.Open());
    m_dialog.SetChannelCount(2);
    ASSERT_TRUE(m_dialog.Parameters().SetMaterialSpecularColor(0, 0x0000FF));
    ASSERT_TRUE(m_dialog.Parameters().SetMaterialSpecularColor(1, 0x0000FB));
    std::uint32_t initial = 0;
    bool sawCustom = false;
    std::optional<std::uint32_t> answer = 0x00FF00;
    // Takes the place of the colour window. It holds the answer by reference, so the same question
    // can be cancelled later in the test.
    m_dialog.SetColourQuestion([&](std::uint32_t start, CustomColours& customs) {
        initial = start;
        sawCustom = customs[3] == 0x123456;
        // Asked from inside the question, where a request to change the settings has to be refused
        // or put off: the call answers true.
        EXPECT_TRUE(m_dialog.SetRequested(false)) << "nothing changes while it runs";
        customs[5] = 0xABCDEF;
        return answer;
    });
    ASSERT_TRUE(m_dialog.PickColour(Id::kMaterialSpecularColour));
    // The low bytes 0xFF and 0xFB are 255 and 251, with a mean of 253 = 0xFD; the other two bytes
    // are 0 in both channels.
    EXPECT_EQ(initial, 0x0000FDU) << "the per-byte mean of every channel";
    EXPECT_TRUE(sawCustom);
    EXPECT_EQ(m_dialog.Parameters().GetMaterialSpecularColor(1), 0x00FF00U);
    // The entry changed inside the question is kept for the next time, next to the chosen colour.
    EXPECT_EQ(GetProfileLong(kRenderSection, "CustomColor5", 0, 0, 0xFFFFFF), 0xABCDEF);
    EXPECT_EQ(m_posted.back(), Cmd::kMaterialChanged);

    // Cancelled: nothing chosen, nothing posted, and the parameters still saved.
    m_dialog.Parameters().backgroundColor = 0x445566;
    // An empty answer means that the user cancelled.
    answer.reset();
    m_posted.clear();
    EXPECT_FALSE(m_dialog.PickColour(Id::kBackgroundColour));
    EXPECT_TRUE(m_posted.empty());
    // The background was changed directly in the parameters, so only the save at the end of the
    // question can have stored it.
    EXPECT_EQ(GetProfileLong(render3d_keys::kSection, "BackgroundColor", 0, 0, 0xFFFFFF), 0x445566);
}

TEST_F(RenderDefine, ShadingModelsKeepTheProjectionAndOnlyGoodNamesAndFilesCount) {
    // The folder and its bad file must exist before Open, which reads the models.
    std::filesystem::create_directories(RenderFolder());
    std::ofstream(RenderFolder() / "Broken.rnd") << "not a render property file";
    ASSERT_TRUE(m_dialog.Open());
    m_dialog.SetChannelCount(2);
    ASSERT_EQ(m_dialog.Models().size(), 1U) << "the unreadable file is left out";
    EXPECT_STREQ(m_dialog.Models()[0]->name.GetString(), "Default");
    // "Default" is not backed by a file of this folder. It cannot be removed, and both the
    // button's state and the call itself say so.
    m_dialog.OnListSelChange(0);
    EXPECT_FALSE(m_dialog.IsRemoveEnabled());
    EXPECT_FALSE(m_dialog.Remove());

    // A path upwards, a path downwards and no name at all are refused; only the last is usable.
    // Each question takes the next one from the front.
    std::vector<std::string> names{"../x", "a/b", "", "Bright"};
    m_dialog.SetNameQuestion([&]() -> std::optional<std::string> {
        std::string name = names.front();
        names.erase(names.begin());
        return name;
    });
    for (int refused = 0; refused < 3; ++refused)
        EXPECT_FALSE(m_dialog.AddModel());
    // The one entry is Broken.rnd, which was there before.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(RenderFolder()),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing written";
    // This is where "../x" would have ended up if the name had been joined to the folder as it is.
    EXPECT_FALSE(std::filesystem::exists(m_program / "x.rnd"));
    // Three boxes in all, so neither the unreadable file nor the refused Remove has shown one.
    EXPECT_EQ(m_app.host.boxes().size(), 3U) << "each refusal says why";

    // The model is saved with this value. It is set to 0 afterwards, so that the 0.4 found later
    // can only come from the model.
    m_dialog.Parameters().lightAmbient = 0.4;
    ASSERT_TRUE(m_dialog.AddModel());
    ASSERT_TRUE(std::filesystem::exists(RenderFolder() / "Bright.rnd"));
    ASSERT_EQ(m_dialog.Models().size(), 2U);

    m_dialog.Parameters().lightAmbient = 0.0;
    // Set after the model was saved and different from what it holds, so choosing the model would
    // overwrite them if it took the projection along.
    m_dialog.Parameters().projectionAngle = 0.3;
    m_dialog.Parameters().projectionDistance = 1.7;
    m_posted.clear();
    // The new model stands behind "Default" at position 1.
    m_dialog.OnListSelChange(1);
    EXPECT_EQ(m_dialog.Parameters().lightAmbient, 0.4);
    EXPECT_EQ(m_dialog.Parameters().projectionAngle, 0.3) << "the picture keeps its projection";
    EXPECT_EQ(m_dialog.Parameters().projectionDistance, 1.7);
    // Choosing a model changes many values but posts a single command.
    EXPECT_EQ(m_posted, std::vector<std::int32_t>{Cmd::kShadingModelChosen});
    EXPECT_TRUE(m_dialog.IsRemoveEnabled());
    // Takes away the file and the list entry together, so the model does not come back at the next
    // Open.
    ASSERT_TRUE(m_dialog.Remove());
    EXPECT_FALSE(std::filesystem::exists(RenderFolder() / "Bright.rnd"));
    EXPECT_EQ(m_dialog.Models().size(), 1U);
}

// Each call sets all five flags anew, so none is left over from the group shown before. The dialog
// has not been opened here: groups and channels work without it.
TEST_F(RenderDefine, GroupsFollowTheRenderModeAndTheChannelStaysInRange) {
    m_dialog.ShowTransparencyGroup();
    EXPECT_EQ(m_dialog.Groups(), (RenderDefineGroups{false, false, false, false, true}));
    m_dialog.ShowShadingGroups();
    EXPECT_EQ(m_dialog.Groups(), (RenderDefineGroups{true, true, true, true, false}));
    m_dialog.ShowLightAndMaterialGroups();
    EXPECT_EQ(m_dialog.Groups(), (RenderDefineGroups{true, false, false, true, false}));
    m_dialog.ShowProjectionAndTransparencyGroups();
    EXPECT_EQ(m_dialog.Groups(), (RenderDefineGroups{false, false, true, false, true}));

    m_dialog.SetChannelCount(4);
    EXPECT_EQ(m_dialog.Parameters().NumberChannels(), 4);
    // Channels count from 0, so 3 is the last of four.
    m_dialog.SelectChannel(3);
    EXPECT_EQ(m_dialog.CurrentChannel(), 3);
    // With two channels left, channel 3 is gone and the choice falls back to -1, all channels, not
    // to the last one that remains.
    m_dialog.SetChannelCount(2);
    EXPECT_EQ(m_dialog.CurrentChannel(), -1) << "a channel the recording no longer has";
}

} // namespace
} // namespace ostra
