// The "Channel Colors" editor over a session's colour table: which buttons show, when adding
// and removing are possible, where the selection goes after removing, the last edited colour in
// the profile, and the mapping of drag positions.
#include "channel_color_table_fixture.h"

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/session/channel_color_editor.h>
#include <data-server/session/predefined_channel_color_table.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ostra {
namespace {

class ChannelColorEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path().string()));
    }
    void TearDown() override { SetProfileStore(nullptr); }

    static std::unique_ptr<CPredefinedChannelColorTable> TableOf(std::int32_t count) {
        return testing::ChannelColorTableOf(count);
    }

    testing::TempFolder m_folder;
};

TEST_F(ChannelColorEditorTest, AddingStopsAtTwentyThreeColoursAndOnlyThoseAreButtons) {
    auto table = TableOf(22);
    CChannelColorEditor editor(*table);
    ASSERT_TRUE(editor.Initialise());
    EXPECT_EQ(editor.ButtonCount(), 22);
    EXPECT_TRUE(editor.CanAdd());
    EXPECT_TRUE(editor.Add());
    EXPECT_EQ(editor.ButtonCount(), 23);
    EXPECT_FALSE(editor.CanAdd());
    EXPECT_FALSE(editor.Add());

    auto larger = TableOf(30);
    CChannelColorEditor second(*larger);
    ASSERT_TRUE(second.Initialise());
    EXPECT_EQ(second.ButtonCount(), 23);
    EXPECT_FALSE(second.CanAdd());
}

TEST_F(ChannelColorEditorTest, TheStartingColourIsTheLastEditedElseTheLastButtonElseRed) {
    {
        auto table = TableOf(5);
        CChannelColorEditor editor(*table);
        ASSERT_TRUE(editor.Initialise());
        EXPECT_EQ(editor.Color(), 0x0000FFu);
        EXPECT_EQ(editor.Hsl(), (HslColor{0, 241, 120}));
    }
    WriteProfileStringValue("ChannelColors", "LastEditedColor", "");
    {
        auto table = TableOf(30);
        CChannelColorEditor editor(*table);
        ASSERT_TRUE(editor.Initialise());
        EXPECT_EQ(editor.Color(), 0x000100u * 18); // index 22 is user colour 17
        editor.SetColor(0x00FF00);
    } // the editor goes: the colour it showed is remembered
    EXPECT_EQ(GetProfileLong("ChannelColors", "LastEditedColor", 0, 0, 0xFFFFFF), 0x00FF00);
    auto table = TableOf(30);
    CChannelColorEditor editor(*table);
    ASSERT_TRUE(editor.Initialise());
    EXPECT_EQ(editor.Color(), 0x00FF00u);
}

TEST_F(ChannelColorEditorTest, RemovingTheLastColourSelectsTheNewLastButton) {
    auto table = TableOf(8);
    CChannelColorEditor editor(*table);
    ASSERT_TRUE(editor.Initialise());
    editor.SelectButton(2);
    EXPECT_EQ(editor.Color(), 0x00FF00u);
    EXPECT_FALSE(editor.CanRemove()); // a fixed colour

    editor.SelectButton(7);
    EXPECT_EQ(editor.Color(), 0x000300u);
    ASSERT_TRUE(editor.Remove());
    EXPECT_EQ(editor.ButtonCount(), 7);
    EXPECT_EQ(editor.Selected(), 6);

    editor.SelectButton(5); // a middle position keeps its place
    ASSERT_TRUE(editor.Remove());
    EXPECT_EQ(editor.Selected(), 5);
    EXPECT_EQ(editor.ButtonColor(5), 0x000200u);
}

TEST_F(ChannelColorEditorTest, EditingEitherModelUpdatesTheOther) {
    auto table = TableOf(5);
    CChannelColorEditor editor(*table);
    editor.SetHsl({80, 241, 120});
    EXPECT_EQ(editor.Color(), 0x00FF00u);
    editor.SetColor(0xFFFFFF);
    EXPECT_EQ(editor.Hsl(), (HslColor{80, 0, 240})); // white keeps the hue it had
}

TEST_F(ChannelColorEditorTest, DragPositionsMapOntoTheFieldsAndStayInRange) {
    // A field 120 pixels wide from x 10, 241 rows ending above y 300.
    EXPECT_EQ(CChannelColorEditor::HueAt(10, 10, 120), 0);
    EXPECT_EQ(CChannelColorEditor::HueAt(70, 10, 120), 120);
    EXPECT_EQ(CChannelColorEditor::HueAt(130, 10, 120), 239); // the right edge
    EXPECT_EQ(CChannelColorEditor::HueAt(-50, 10, 120), 0);
    EXPECT_EQ(CChannelColorEditor::LevelAt(299, 300, 241), 0);
    EXPECT_EQ(CChannelColorEditor::LevelAt(59, 300, 241), 240);
    EXPECT_EQ(CChannelColorEditor::LevelAt(0, 300, 241), 241);
    EXPECT_EQ(CChannelColorEditor::LevelAt(400, 300, 241), 0);
}

} // namespace
} // namespace ostra
