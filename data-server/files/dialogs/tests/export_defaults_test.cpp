// The settings an export starts from: refused for nothing to export, the stored content, the
// series offered for stacks or time series, colour channels by display colour and ratio sets by
// channel name.
#include <data-server/files/dialogs/export_defaults.h>

#include <data-server/core/profile.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Runs InitExportSettings on small image containers and checks both results it fills, the settings
// and the dialog input. The fixture installs a registry store inside the test folder as the
// profile, so a test can store a content first and see it come back, and detaches it again in
// TearDown. Refusals are checked by their return value and by the messages they leave with the
// application host.
class ExportDefaultsTest : public testing::FormatFolder {
protected:
    void SetUp() override {
        FormatFolder::SetUp();
        m_registry = std::make_shared<platform::RegistryStore>(m_folder / "registry");
        SetProfileStore(m_registry);
    }
    void TearDown() override {
        SetProfileStore(nullptr);
        FormatFolder::TearDown();
    }
    std::shared_ptr<platform::RegistryStore> m_registry;
};

TEST_F(ExportDefaultsTest, NothingToExportIsRefused) {
    testing::Container empty;
    testing::Container means;
    testing::MakeContainer(*means.c, 1, 1, 1, 2, 2);
    // This container does have image data; its scan type alone gets it refused, with a message
    // different from that of the null and empty containers.
    means.c->m_scanType = 6;
    ExportSettings settings;
    ExportDialogInput input;
    EXPECT_FALSE(InitExportSettings(nullptr, settings, input));
    EXPECT_FALSE(InitExportSettings(empty.c, settings, input));
    EXPECT_FALSE(InitExportSettings(means.c, settings, input));
    // The host's pending work runs before the comparison, so that queued reports are included.
    m_app.host.queue.processPending();
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Action aborted. No image data. ",
                  "Action aborted. No image data. ",
                  "Can not export data from \"Scan Mean of ROIs\".\nTo store the values "
                  "in an ASCII file use the \"Save Table\" button.",
              }));
}

TEST_F(ExportDefaultsTest, ColoursPickTheChannelsAndNamesTheRatioSets) {
    // Written before InitExportSettings, which reads it back as kWindowImage.
    ASSERT_TRUE(WriteProfileLong("Export", "Series", 3));
    testing::Container images;
    testing::MakeContainer(*images.c, 4, 1, 5, 2, 2);
    CChannelColorTable& table = *images.c->GetChannelColorTable();
    const char* names[] = {"Ratio1", "W1", "W2", "Ra2"};
    // Channels 0 and 1 are pure red and green and the other two are white. No channel is blue, so
    // blue gets the lowest one left, channel 2.
    const std::uint32_t colors[] = {0x000000FF, 0x0000FF00, 0x00FFFFFF, 0x00FFFFFF};
    for (std::int32_t c = 0; c < 4; ++c) {
        ASSERT_TRUE(table.SetChannelName(c, names[c]));
        ASSERT_TRUE(table.SetChannelColor(c, colors[c]));
    }
    ExportSettings settings;
    ExportDialogInput input;
    ASSERT_TRUE(InitExportSettings(images.c, settings, input));
    EXPECT_EQ(settings.content, ExportContent::kWindowImage) << "the stored content";
    EXPECT_TRUE(input.available[0]) << "five planes make a series";
    EXPECT_EQ(input.channelNames, (std::vector<std::string>{"Ratio1", "W1", "W2", "Ra2"}));
    EXPECT_EQ(settings.channelForRed, 0);
    EXPECT_EQ(settings.channelForGreen, 1);
    EXPECT_EQ(settings.channelForBlue, 2) << "the first channel no colour took";
    // Ratio sets follow the names alone, so channel 0 serves both as the red channel and as the
    // ratio of the first set, with "W1" over "W2" as channels 1 and 2.
    const auto sets = RatioSetsOf(settings);
    EXPECT_EQ(sets[0].numerator, 1);
    EXPECT_EQ(sets[0].denominator, 2);
    EXPECT_EQ(sets[0].ratio, 0);
    EXPECT_EQ(settings.ratioChannels[1], 3);
}

TEST_F(ExportDefaultsTest, TwoPureColoursLeaveBlueUnsetAndOneImageOffersNoSeries) {
    testing::Container images;
    testing::MakeContainer(*images.c, 2, 1, 1, 2, 2);
    CChannelColorTable& table = *images.c->GetChannelColorTable();
    ASSERT_TRUE(table.SetChannelColor(0, 0x000000FF));
    ASSERT_TRUE(table.SetChannelColor(1, 0x0000FF00));
    ExportSettings settings;
    ExportDialogInput input;
    ASSERT_TRUE(InitExportSettings(images.c, settings, input));
    EXPECT_EQ(settings.channelForRed, 0);
    EXPECT_EQ(settings.channelForGreen, 1);
    // Both channels are taken by their own colours, so none is left to fill blue.
    EXPECT_EQ(settings.channelForBlue, -1);
    EXPECT_FALSE(input.available[0]);
    // The stored content is handed over as it is, even though the series is not offered for this
    // image; no fallback is applied at this point.
    EXPECT_EQ(settings.content, ExportContent::kSeries) << "the stored default";
    // Unnamed channels still get an entry each, which keeps the positions in the list equal to the
    // channel indexes.
    EXPECT_EQ(input.channelNames, (std::vector<std::string>{"", ""})) << "no names given";
}

} // namespace
} // namespace ostra
