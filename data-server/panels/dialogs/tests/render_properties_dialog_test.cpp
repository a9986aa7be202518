// The render properties dialog without its window: the model list, choosing, adding and
// removing models, colours with the custom colours kept, the long form, and every change told
// to the owner (1465) and kept in the profile.
#include <data-server/panels/dialogs/render_properties_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace ostra {
namespace {

namespace RenderCmd = RenderPropertiesCommand;

// Runs the dialog with no window: the questions it would ask are answered by functions set in each
// test, and the commands it sends to its owner are collected in m_posted.
class RenderDialog : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_program);
        // The profile store is shared by the whole process, so it is pointed at the temporary
        // folder before a test opens the dialog or writes a profile value.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        m_dialog.SetCommandTarget([this](std::int32_t id) { m_posted.push_back(id); });
    }
    // Detaches the store before m_folder is destroyed, so that later tests do not use one whose
    // folder belonged to this test.
    void TearDown() override { SetProfileStore(nullptr); }
    // Counts this one command only, so other commands the dialog may send do not disturb the
    // checks.
    int Posted1465() const { return int(std::count(m_posted.begin(), m_posted.end(), 1465)); }

    testing::TempFolder m_folder;
    // Members are initialised in the order they are declared: m_folder must come before this path,
    // and this path before m_home, which takes its text.
    std::filesystem::path m_program = m_folder.path() / "program";
    testing::ScopedEnv m_home{"KYR_HOME", m_program.c_str()};
    testing::ScopedEnv m_data{"XDG_DATA_HOME", (m_folder.path() / "data").c_str()};
    testing::RegisteredFakeHost m_app;
    CRenderPropertiesDialog m_dialog;
    std::vector<std::int32_t> m_posted;
};

TEST_F(RenderDialog, ModelsAreAddedChosenAndRemovedButNeverTheDefault) {
    // The key's spelling is part of the stored data and must match what the dialog reads, or the
    // 3.5 would not arrive.
    ASSERT_TRUE(WriteProfileDouble(kRenderSection, "LigthDistance", 3.5, 3));
    ASSERT_TRUE(m_dialog.Open());
    EXPECT_EQ(m_dialog.Properties().GetValue(CRenderProperties::kLightDistance), 3.5);
    ASSERT_EQ(m_dialog.Models().size(), 1U);
    EXPECT_EQ(m_dialog.Models()[0].GetName(), "Default");
    // Selecting the default model copies its values over the current ones, which is why the
    // distance read from the profile as 3.5 is 1.0 below.
    m_dialog.OnListSelChange(0);
    EXPECT_FALSE(m_dialog.IsRemoveEnabled()) << "the default model stays";
    EXPECT_FALSE(m_dialog.Remove());
    EXPECT_EQ(m_dialog.Properties().GetValue(CRenderProperties::kLightDistance), 1.0);

    // Stored twice under one name: two files, the first kept.
    m_dialog.Properties().SetValue(CRenderProperties::kLightDistance, 2.0);
    // Each AddModel call uses up one answer, the refused one included. There are three answers for
    // three calls; a further question would call front() on an empty list.
    std::vector<std::string> names{"a/b", "Mine", "Mine"};
    m_dialog.SetNameQuestion([&]() -> std::optional<std::string> {
        std::string name = names.front();
        names.erase(names.begin());
        return name;
    });
    EXPECT_FALSE(m_dialog.AddModel()) << "a name with a separator";
    ASSERT_TRUE(m_dialog.AddModel());
    // A different distance tells the two models named "Mine" apart: 2.0 in the first, 4.0 in the
    // second.
    m_dialog.Properties().SetValue(CRenderProperties::kLightDistance, 4.0);
    ASSERT_TRUE(m_dialog.AddModel());
    EXPECT_TRUE(std::filesystem::exists(m_program / "GLRENDER" / "Mine.rnd"));
    EXPECT_TRUE(std::filesystem::exists(m_program / "GLRENDER" / "Mine1.rnd"));
    ASSERT_EQ(m_dialog.Models().size(), 3U);

    // Choosing a model copies it, name included, tells the owner and keeps it in the profile.
    m_posted.clear();
    // Row 0 is the default model, so row 1 is the first "Mine", stored with 2.0.
    m_dialog.OnListSelChange(1);
    EXPECT_EQ(m_dialog.Properties().GetName(), "Mine");
    EXPECT_EQ(m_dialog.Properties().GetValue(CRenderProperties::kLightDistance), 2.0);
    EXPECT_EQ(Posted1465(), 1);
    // The profile started at 3.5 and the last value set was 4.0, so 2.0 can only come from the
    // chosen model.
    EXPECT_EQ(GetProfileDouble(kRenderSection, "LigthDistance", 0, 0, 10), 2.0);
    EXPECT_TRUE(m_dialog.IsRemoveEnabled());
    ASSERT_TRUE(m_dialog.Remove());
    EXPECT_FALSE(std::filesystem::exists(m_program / "GLRENDER" / "Mine.rnd"));
    EXPECT_EQ(m_dialog.Models().size(), 2U);
}

TEST_F(RenderDialog, AColourIsPickedWithTheCustomColoursKeptAndTheLongFormTellsTheOwner) {
    ASSERT_TRUE(m_dialog.Open());
    // Written after Open on purpose: the pick below must still see it, so custom colours cannot be
    // taken from the profile at opening alone.
    ASSERT_TRUE(WriteProfileLong(kRenderSection, "CustomColor3", 0x112233));
    CustomColours seen{};
    m_dialog.SetColourQuestion([&](std::uint32_t initial, CustomColours& customs) {
        EXPECT_EQ(initial, 0x00D2FFU);
        seen = customs;
        // The custom colours are passed by reference, so a change made while the question is open
        // goes back to the dialog, which stores it under CustomColor5.
        customs[5] = 0x445566;
        return std::optional<std::uint32_t>(0x0000FF);
    });
    m_posted.clear();
    ASSERT_TRUE(m_dialog.PickColour(CRenderProperties::kMaterialDiffuseColour));
    EXPECT_EQ(seen[3], 0x112233U);
    // A custom colour with nothing stored for it starts as white.
    EXPECT_EQ(seen[0], 0xFFFFFFU);
    EXPECT_EQ(GetProfileLong(kRenderSection, "CustomColor5", 0, 0, 0xFFFFFF), 0x445566);
    EXPECT_EQ(GetProfileLong(kRenderSection, "MaterialDiffuseColor", 0, 0, 0xFFFFFF), 0xFF);
    // One message for the pick, although a custom colour changed as well.
    EXPECT_EQ(Posted1465(), 1);

    // Cancelled: nothing changes.
    m_dialog.SetColourQuestion([](std::uint32_t, CustomColours&) { return std::nullopt; });
    EXPECT_FALSE(m_dialog.PickColour(CRenderProperties::kLightAmbientColour));
    EXPECT_EQ(m_dialog.Properties().GetColour(CRenderProperties::kLightAmbientColour), 0xFFFFFFU);

    // The long form: shown conditions tell the owner; define is active only while shown.
    m_posted.clear();
    // The switch is remembered and the owner told even while the form is not shown; it takes
    // effect only once the form is both available and requested.
    m_dialog.ToggleDefine();
    EXPECT_EQ(Posted1465(), 1);
    EXPECT_FALSE(m_dialog.IsDefineActive());
    (void)m_dialog.SetAvailable(true);
    (void)m_dialog.SetRequested(true);
    EXPECT_TRUE(m_dialog.IsDefineActive());
    // One message for the toggle and one for each of the two conditions.
    EXPECT_EQ(Posted1465(), 3);

    // While a nested dialog runs, the show conditions change nothing.
    m_dialog.SetNameQuestion([&]() -> std::optional<std::string> {
        // Called from inside the name question, this must return true and leave the request
        // standing, as the last check confirms after the question is cancelled.
        EXPECT_TRUE(m_dialog.SetRequested(false));
        return std::nullopt;
    });
    EXPECT_FALSE(m_dialog.AddModel());
    EXPECT_TRUE(m_dialog.IsRequested());
}

} // namespace
} // namespace ostra
