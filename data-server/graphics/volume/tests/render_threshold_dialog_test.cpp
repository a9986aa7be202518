// The "Threshold" dialog without its window: thresholds and the current channel from the profile
// with their ranges, "All" and one channel, no channels, a recording without a display table, and
// where the channel buttons go.
#include <data-server/graphics/volume/render_threshold_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_display_table.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace ostra {
namespace {

namespace ThresholdId = RenderThresholdControlId;

// Stands in for the recording's side of the pipe. The table handed out stays owned by this object;
// clearing `present` makes the request fail with a null table.
class DisplayTablePipe final : public CImagePipe {
public:
    bool GetChannelDisplayTable(CChannelDisplayTable*& t) override {
        t = present ? &table : nullptr;
        return present;
    }
    CChannelDisplayTable table;
    bool present = true;
};

// Connects the dialog to a private profile store, a recorder of posted commands and the pipe
// above.
class RenderThreshold : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        m_dialog.SetCommandTarget([this](std::int32_t id) { m_posted.push_back(id); });
        // The dialog's pipe refers to m_pipe, which is declared before m_dialog and therefore
        // outlives it.
        m_dialog.ImagePipe().SetPeer(&m_pipe);
    }
    void TearDown() override { SetProfileStore(nullptr); }
    static std::string Stored(const char* key) {
        CSafeString out;
        return GetProfileStringValue(out, "3D", key, "<none>") ? out.GetString() : "<none>";
    }
    // Does what an edit in the window does: set the value first, then report it. Without the
    // second call nothing is stored or told.
    void Change(double value) {
        *m_dialog.CurrentThreshold() = value;
        m_dialog.OnValueChanged();
    }
    int Notices() const { return int(std::count(m_posted.begin(), m_posted.end(), 1494)); }

    testing::TempFolder m_folder;
    DisplayTablePipe m_pipe;
    CRenderThresholdDialog m_dialog;
    std::vector<std::int32_t> m_posted;
};

TEST_F(RenderThreshold, AllSetsEveryChannelAndOneChannelOnlyItself) {
    // Keys count from 1 and channels from 0, so this is channel 1. Threshold1 is left out and
    // channel 0 gets the default 0.2.
    ASSERT_TRUE(WriteProfileStringValue("3D", "Threshold2", "0.6"));
    ASSERT_TRUE(WriteProfileStringValue("3D", "Threshold3", "7")); // clamped to 1
    ASSERT_TRUE(m_dialog.LoadThresholds(3));
    // -1 stands for "All", which is the choice when no channel is stored.
    EXPECT_EQ(m_dialog.CurrentChannel(), -1);
    EXPECT_DOUBLE_EQ(*m_dialog.CurrentThreshold(), (0.2 + 0.6 + 1.0) / 3) << "the mean";
    EXPECT_EQ(m_dialog.GetThreshold(2), 1.0);
    EXPECT_EQ(m_dialog.GetThreshold(3), 0.2) << "outside the array";
    EXPECT_EQ(m_dialog.GetThreshold(-1), 0.2);

    // With "All" selected the one value goes to each of the three channels, stored with four
    // decimals, but the owner is told once and not per channel.
    Change(0.35);
    for (const char* key : {"Threshold1", "Threshold2", "Threshold3"})
        EXPECT_EQ(Stored(key), "0.3500") << key;
    EXPECT_EQ(Notices(), 1);

    m_dialog.SelectChannel(1);
    EXPECT_EQ(Stored("CurrentChannel"), "1");
    EXPECT_EQ(Notices(), 2) << "a channel change is told too";
    // With one channel selected only its own key changes; channel 0 keeps the 0.35 from before.
    Change(0.9);
    EXPECT_EQ(Stored("Threshold2"), "0.9000");
    EXPECT_EQ(Stored("Threshold1"), "0.3500");
    EXPECT_EQ(m_dialog.GetThreshold(1), 0.9);
}

TEST_F(RenderThreshold, AStoredChannelBeyondTheRecordingStartsAtTheFirst) {
    // Channels count from 0, so 5 lies beyond a recording of three.
    ASSERT_TRUE(WriteProfileLong("3D", "CurrentChannel", 5));
    ASSERT_TRUE(m_dialog.LoadThresholds(3));
    EXPECT_EQ(m_dialog.CurrentChannel(), 0) << "Ch 1";
    ASSERT_TRUE(WriteProfileLong("3D", "CurrentChannel", 40)); // clamped to 8, then beyond
    ASSERT_TRUE(m_dialog.LoadThresholds(2));
    EXPECT_EQ(m_dialog.CurrentChannel(), 0);
}

TEST_F(RenderThreshold, WithoutChannelsNothingIsStoredButTheViewIsTold) {
    // Without channels there is no threshold to show, so the default of 0.2 appears.
    ASSERT_TRUE(m_dialog.LoadThresholds(0));
    EXPECT_EQ(*m_dialog.CurrentThreshold(), 0.2);
    Change(0.7);
    EXPECT_EQ(Stored("Threshold1"), "<none>");
    EXPECT_EQ(Notices(), 1);
}

TEST_F(RenderThreshold, WithoutADisplayTableAButtonTakesTheChannelAndDoesNothingElse) {
    ASSERT_TRUE(m_dialog.LoadThresholds(2));
    // Removed only after loading, so the button press is the first step that finds no table.
    m_pipe.present = false;
    const double shown = *m_dialog.CurrentThreshold();
    m_dialog.SelectChannel(1);
    EXPECT_EQ(m_dialog.CurrentChannel(), 1);
    EXPECT_EQ(*m_dialog.CurrentThreshold(), shown);
    // The choice is kept in the dialog alone: it is neither stored nor told to the owner.
    EXPECT_EQ(Stored("CurrentChannel"), "<none>");
    EXPECT_EQ(Notices(), 0);
}

TEST(RenderThresholdArrangement, ChannelButtonsOneRowUpToFourThenTwo) {
    // The button area is the second rectangle, 250 wide from x = 20, and the third is Close, whose
    // bottom is 6 + 50 = 56.
    const ThresholdMeasures m{{10, 8, 300, 80}, {20, 40, 250, 20}, {320, 6, 50, 50}};
    struct Row {
        int channels;
        std::size_t buttons; // shown, "All" included
        int allLeft, allWidth, allHeight;
    };
    // Up to four channels share the width with "All": for two, 250 / 3 = 83 each, and "All" takes
    // the remaining 84 so that no gap is left by the division. From five channels on there are
    // four columns plus "All", 50 wide each, and "All" spans both rows of 20.
    const Row rows[] = {
        {1, 0, 0, 0, 0},
        {2, 3, 20 + 2 * 83, 250 - 2 * 83, 20},
        {4, 5, 20 + 4 * 50, 50, 20},
        {5, 6, 20 + 4 * 50, 50, 40},
        {8, 9, 20 + 4 * 50, 50, 40},
    };
    for (const Row& r : rows) {
        const ThresholdArrangement a = ArrangeThresholdControls(m, r.channels);
        // Must stop on a wrong count, because the code below takes the last and the fifth button.
        ASSERT_EQ(a.buttons.size(), r.buttons) << r.channels;
        if (r.buttons == 0) {
            EXPECT_EQ(a.frame.bottom(), 56 + 6) << "the frame ends below Close";
            continue;
        }
        // "All" comes last in the list, behind the channel buttons.
        const auto& [allId, all] = a.buttons.back();
        EXPECT_EQ(allId, ThresholdId::kAllChannels);
        EXPECT_EQ(all.left, r.allLeft) << r.channels;
        EXPECT_EQ(all.width, r.allWidth) << r.channels;
        EXPECT_EQ(all.height, r.allHeight) << r.channels;
        EXPECT_EQ(a.frame.bottom(), all.bottom() + 6) << r.channels;
        // The dialog ends 8 below the frame, the same margin the frame has at the top.
        EXPECT_EQ(a.dialogHeight, a.frame.bottom() + 8);
        if (r.channels >= 5) {
            // Index 4 is the fifth channel, the first that no longer fits into the upper row.
            EXPECT_EQ(a.buttons[4].second.top, a.buttons[0].second.bottom()) << "second row";
        }
    }
}

} // namespace
} // namespace ostra
