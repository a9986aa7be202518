// The lookup-table editor on a channel display table: the edited channel (one channel or all,
// which take the means), Reset, More and the curve kinds, knot picking within 15, gamma dragging,
// and a change of every channel that is made all or none.
#include <data-server/panels/dialogs/lut_editor_dialog.h>

#include <data-server/display/channel_display_table.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostra {
namespace {

namespace Cmd = LutEditorCommand;

// An image pipe peer that hands out a pointer to its own table. The editor therefore works on the
// very object the test holds, and a test can prepare or check values directly without going
// through the editor.
class TableImage final : public CImagePipe {
public:
    bool GetChannelDisplayTable(CChannelDisplayTable*& t) override {
        t = &table;
        return true;
    }
    CChannelDisplayTable table;
};

class LutEditor : public ::testing::Test {
protected:
    void SetUp() override {
        // The peer has to be set before a test loads or sends a command, since the editor reaches
        // the table through this pipe.
        editor.ImagePipe().SetPeer(&image);
        editor.SetCommandTarget([this](std::int32_t id) { posted.push_back(id); });
    }
    CChannelDisplayTable& Table() { return image.table; }
    TableImage image;
    CLutEditorDialog editor;
    std::vector<std::int32_t> posted;
};

TEST_F(LutEditor, OneChannelIsEditedAsAllAndAllTakeTheMeanBrightness) {
    ASSERT_TRUE(Table().SetChannelCount(1));
    ASSERT_TRUE(editor.LoadFromTable());
    EXPECT_EQ(editor.ValidChannel(), -1) << "no channel buttons: all channels";
    editor.OnBrightnessChanged(0.8);
    EXPECT_DOUBLE_EQ(Table().GetBrightness(0), 0.8);

    ASSERT_TRUE(Table().SetChannelCount(3));
    // Channel buttons are consecutive command numbers, so adding 1 selects channel 1, counted from
    // 0. The table remembers it as 2, which leaves 0 to mean all channels.
    ASSERT_TRUE(editor.OnCommand(Cmd::kFirstChannel + 1));
    EXPECT_EQ(editor.ValidChannel(), 1);
    EXPECT_EQ(Table().GetEditorValue(0), 2) << "remembered as channel + 1";
    editor.OnBrightnessChanged(0.2);
    ASSERT_TRUE(editor.OnCommand(Cmd::kFirstChannel + 2));
    editor.OnBrightnessChanged(0.5);
    ASSERT_TRUE(editor.OnCommand(Cmd::kFirstChannel));
    editor.OnBrightnessChanged(0.8);
    // The three channels now hold 0.8, 0.2 and 0.5, whose mean is 1.5 / 3 = 0.5. Choosing all
    // channels writes this mean into the table at once, before any further edit.
    ASSERT_TRUE(editor.OnCommand(Cmd::kAllChannels));
    EXPECT_DOUBLE_EQ(editor.Brightness(), 0.5);
    for (std::int32_t c = 0; c < 3; ++c)
        EXPECT_DOUBLE_EQ(Table().GetBrightness(c), 0.5) << "channel " << c << " takes the mean";
    EXPECT_EQ(Table().GetEditorValue(0), 0);
    EXPECT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), Cmd::kLutChanged);
    EXPECT_FALSE(editor.OnCommand(9999));
}

TEST_F(LutEditor, MoreOffReturnsToBrightnessAndContrastAndKeepsTheKnots) {
    ASSERT_TRUE(Table().SetChannelCount(2));
    ASSERT_TRUE(editor.OnCommand(Cmd::kFirstChannel));
    ASSERT_TRUE(editor.OnCommand(Cmd::kMore));
    EXPECT_EQ(Table().GetMoreFlag(), 1);
    EXPECT_EQ(Table().GetCurveMode(), CurveMode::kRamp) << "the selected curve kind";
    ASSERT_TRUE(editor.OnCommand(Cmd::kPolyline));
    EXPECT_EQ(Table().GetCurveMode(), CurveMode::kPolyline);
    ASSERT_TRUE(editor.BeginKnotDrag({64, 64}));
    ASSERT_TRUE(editor.DragKnotTo({70, 120}));
    std::int32_t moved[2] = {0, 0};
    // Read back from the table while the drag still knows its knot. The later comparison is thus
    // with what the table stored, not with the requested (70, 120), and it reads knot 1, the one
    // this press is expected to pick.
    ASSERT_TRUE(Table().GetKnot(0, editor.DragKnot(), moved));
    editor.EndKnotDrag();
    ASSERT_TRUE(editor.OnCommand(Cmd::kMore));
    EXPECT_EQ(Table().GetMoreFlag(), 0);
    EXPECT_EQ(Table().GetCurveMode(), CurveMode::kDirect);
    ASSERT_TRUE(editor.OnCommand(Cmd::kMore));
    EXPECT_EQ(Table().GetCurveMode(), CurveMode::kPolyline) << "the kind comes back";
    std::int32_t kept[2] = {0, 0};
    ASSERT_TRUE(Table().GetKnot(0, 1, kept));
    EXPECT_EQ(kept[0], moved[0]);
    EXPECT_EQ(kept[1], moved[1]) << "the knots stayed";
}

TEST_F(LutEditor, AKnotIsPickedOnlyNearerThan15) {
    ASSERT_TRUE(Table().SetChannelCount(2));
    ASSERT_TRUE(editor.OnCommand(Cmd::kRamp));
    Table().SetCurveMode(CurveMode::kRamp);
    ASSERT_TRUE(Table().SetKnot(0, 0, 0, 0));
    struct Case {
        LutPoint at;
        bool picked;
    };
    // The limit is strict: (10, 11) lies at the root of 221, about 14.87, and is picked, while (9,
    // 12) lies at the root of 225, exactly 15, and is not. The last case must stay a miss, because
    // the drag tried after the loop relies on nothing being picked.
    const Case cases[] = {
        {{10, 11}, true},  // 14.87 from (0, 0)
        {{9, 12}, false},  // 15 exactly
        {{0, 14}, true},   // 14
        {{40, 40}, false}, // far from both ends
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor.BeginKnotDrag(c.at), c.picked) << c.at.x << "," << c.at.y;
    EXPECT_FALSE(editor.DragKnotTo({5, 5})) << "nothing picked, nothing dragged";
}

TEST_F(LutEditor, DraggingTheGammaCurveSetsItsGammaInEveryChannel) {
    ASSERT_TRUE(Table().SetChannelCount(2));
    ASSERT_TRUE(editor.OnCommand(Cmd::kGamma));
    ASSERT_TRUE(editor.BeginKnotDrag({128, 128})) << "on the straight curve";
    ASSERT_TRUE(editor.DragKnotTo({64, 128}));
    // The curve is y = 255 * (x / 255) ^ gamma, solved for gamma at the dragged point. Moving to
    // (64, 128) gives about 0.4986, so the curve bends upwards.
    const double expected = std::log(128.0 / 255) / std::log(64.0 / 255);
    EXPECT_NEAR(editor.Gamma(), expected, 1e-12);
    EXPECT_NEAR(Table().GetGamma(0), expected, 1e-12);
    EXPECT_NEAR(Table().GetGamma(1), expected, 1e-12);
    ASSERT_TRUE(editor.OnCommand(Cmd::kResetCurve));
    EXPECT_DOUBLE_EQ(Table().GetGamma(1), 1.0);
}

// Changes run from channel 0 upwards. When channel 2 refuses, channels 1 and 0 are undone in
// reverse order; the refused channel itself is not undone, as it changed nothing.
TEST(ChangeEveryChannel, ARefusedChannelLeavesEveryChannelAsItWas) {
    std::vector<int> values = {1, 2, 3, 4};
    const std::vector<int> before = values;
    std::vector<std::int32_t> undone;
    const bool done = ChangeEveryChannel(
        4,
        [&](std::int32_t c) {
            if (c == 2)
                return false;
            values[std::size_t(c)] = 9;
            return true;
        },
        [&](std::int32_t c) {
            values[std::size_t(c)] = before[std::size_t(c)];
            undone.push_back(c);
        });
    EXPECT_FALSE(done);
    EXPECT_EQ(values, before) << "none changed";
    EXPECT_EQ(undone, (std::vector<std::int32_t>{1, 0}));
    // The assignment yields 7, which converts to true, so this change is accepted for all four
    // channels.
    EXPECT_TRUE(ChangeEveryChannel(
        4, [&](std::int32_t c) { return values[std::size_t(c)] = 7; }, [](std::int32_t) {}));
    EXPECT_EQ(values, (std::vector<int>{7, 7, 7, 7}));
}

} // namespace
} // namespace ostra
