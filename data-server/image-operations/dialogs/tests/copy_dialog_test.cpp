// The channel copy dialog without a window: repeated copies into one recording add a channel
// each until it holds eight and then overwrite the eighth, and copies into a new recording make
// one each time, which both boxes then offer.
#include <data-server/image-operations/dialogs/copy_dialog.h>

#include <data-server/image-operations/dialogs/tests/fake_calculation_session.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ostra {
namespace {

using Box = CCalculationDialog::Box;

int ItemOf(const CCalculationDialog& dialog, Box box, const std::string& text) {
    const auto& items = dialog.RecordingBox(box).items;
    const auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : int(it - items.begin());
}

TEST(CopyDialog, RepeatedCopiesIntoOneRecordingAddChannelsUntilItHoldsEight) {
    testing::FakeSession session;
    session.Add("Cells");
    session.Add("Target");
    CCalculateCopyDialog dialog;
    ASSERT_TRUE(dialog.Open(&session, true));
    ASSERT_TRUE(dialog.Initialise());
    dialog.SelectRecording(Box::FirstSource, ItemOf(dialog, Box::FirstSource, "Cells"));
    dialog.SelectRecording(Box::Destination, ItemOf(dialog, Box::Destination, "Target"));
    dialog.SelectChannel(Box::Destination, 1); // "New"
    std::vector<std::int32_t> channels;
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(dialog.Apply(), nullptr);
        channels.push_back(session.runs.back().DestinationChannel);
        EXPECT_EQ(session.runs.back().DestinationMode, 0);
    }
    EXPECT_EQ(channels, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 7, 7}));
    EXPECT_FALSE(dialog.GetPreviewControls().preview) << "no preview";
}

TEST(CopyDialog, CopiesIntoANewRecordingMakeOneEachTimeAndBothBoxesOfferIt) {
    testing::FakeSession session;
    session.Add("Cells");
    CCalculateCopyDialog dialog;
    ASSERT_TRUE(dialog.Open(&session, true));
    ASSERT_TRUE(dialog.Initialise());
    dialog.SelectNewDestination(false);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(dialog.Apply(), nullptr);
        EXPECT_EQ(session.runs.back().DestinationMode, 1) << "New Image 8-bit";
    }
    EXPECT_EQ(session.documents.size(), 3u);
    for (Box box : {Box::FirstSource, Box::Destination}) {
        const auto& items = dialog.RecordingBox(box).items;
        EXPECT_EQ(std::count(items.begin(), items.end(), "Copy"), 2);
    }
}

} // namespace
} // namespace ostra
