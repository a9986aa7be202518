// The channel shift dialog's rules without a window: which recordings it offers, the channel
// boxes with their names, the channel flags they set, the in-place target, the preview plane and
// what closing stores.
#include <data-server/image-operations/dialogs/pixel_shift_dialog.h>

#include <data-server/image-operations/dialogs/tests/fake_calculation_session.h>
#include <data-server/image-operations/tests/logging_profile.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

using Box = CCalculationDialog::Box;

// Gives each test an empty profile, a host for error boxes and a session that records the shifts
// and runs a dialog starts.
class PixelShiftDialogTest : public ::testing::Test {
protected:
    // The defaults describe a recording the dialog offers, so a test changes just the property it
    // is about. Three planes leave the preview a plane to choose.
    static testing::Shape Image(std::uint32_t channels, std::uint32_t samples = 4,
                                std::uint32_t lines = 4, std::int32_t scanType = 2) {
        testing::Shape s;
        s.channels = channels;
        s.samples = samples;
        s.lines = lines;
        s.scanType = scanType;
        s.planes = 3;
        return s;
    }
    // No source is set here. A test that needs a certain one puts it into Target before this call;
    // otherwise Initialise takes one from the list.
    void Open(CPixelShiftDialog& dialog) {
        ASSERT_TRUE(dialog.Open(&m_session, true));
        ASSERT_TRUE(dialog.Initialise());
    }

    testing::LoggingProfile m_profile;
    testing::RegisteredFakeHost m_app;
    testing::FakeSession m_session;
};

TEST_F(PixelShiftDialogTest, OnlyRecordingsOfSeveralChannelsLinesAndSamplesAreOffered) {
    // Each of the first four recordings breaks a single condition, so none can be left out for
    // another's reason. "Mean of regions" has enough of everything and differs in its scan type 6.
    m_session.Add("One channel", Image(1));
    m_session.Add("One sample", Image(2, 1, 4));
    m_session.Add("One line", Image(2, 4, 1));
    m_session.Add("Mean of regions", Image(2, 4, 4, 6));
    m_session.Add("Two channels", Image(2));
    CPixelShiftDialog dialog(m_profile);
    Open(dialog);
    EXPECT_EQ(dialog.RecordingBox(Box::FirstSource).items,
              (std::vector<std::string>{"Two channels"}));
}

TEST_F(PixelShiftDialogTest, TheBoxesCarryTheChannelNamesAndSetTheChannelFlags) {
    CRecordingDocument& eight = m_session.Add("Eight", Image(8));
    auto* colors = new CChannelColorTable();
    colors->Reset(8);
    // The first and the last channel get names, which shows that names reach both ends of the row
    // of boxes.
    ASSERT_TRUE(colors->SetChannelName(0, "Green"));
    ASSERT_TRUE(colors->SetChannelName(7, "Far red"));
    eight.GetImageContainer()->SetChannelColorTable(colors);
    colors->Release();
    m_session.Add("Three", Image(3));
    CPixelShiftDialog dialog(m_profile);
    // Chosen before opening; the check after Open makes sure that it was kept.
    dialog.Target.SourceDocument = &eight;
    Open(dialog);
    ASSERT_EQ(dialog.Target.SourceDocument, &eight);

    const auto& checks = dialog.Checks();
    EXPECT_EQ(checks[0].text, "Green");
    EXPECT_EQ(checks[7].text, "Far red");
    for (const auto& check : checks) {
        EXPECT_TRUE(check.shown);
        EXPECT_FALSE(check.checked);
    }
    dialog.SetUseChannel(7, true);
    EXPECT_EQ(dialog.Shift.GetUseChannel(7), 1);
    // The count reaches up to the highest channel in use and is not the number of checked boxes:
    // one check on index 7 gives 8.
    EXPECT_EQ(dialog.Shift.NumberChannels, 8);
    EXPECT_TRUE(dialog.Checks()[7].checked);

    // Three channels with the table's own names: three boxes, the rest hidden.
    dialog.SelectRecording(Box::FirstSource, 1);
    const auto& three = dialog.Checks();
    // The default names count from 1 and the boxes from 0, so box 2 is "Ch3".
    EXPECT_EQ(three[0].text, "Ch1");
    EXPECT_EQ(three[2].text, "Ch3");
    EXPECT_TRUE(three[2].shown);
    EXPECT_FALSE(three[3].shown);
    dialog.SetUseChannel(2, true);
    dialog.SetUseChannel(5, true); // hidden: nothing
    EXPECT_EQ(dialog.Shift.GetUseChannel(2), 1);
    EXPECT_EQ(dialog.Shift.GetUseChannel(5), 0);
}

TEST_F(PixelShiftDialogTest, ApplyShiftsInPlaceAndThePreviewShowsTheChosenPlane) {
    CRecordingDocument& source = m_session.Add("Source", Image(2));
    CPixelShiftDialog dialog(m_profile);
    Open(dialog);
    // Each shift is limited on its own: -25 becomes -20, while 3 stays.
    dialog.SetShift(3, -25);
    EXPECT_EQ(dialog.Shift.ShiftY, -20);

    dialog.SetPreview(true);
    dialog.PreviewZ = 3;
    // Writing the field above starts nothing; this call makes the preview take up the new plane.
    dialog.OnValueChanged();
    ASSERT_FALSE(m_session.shifts.empty());
    // The dialog counts planes from 1 and the block from 0.
    EXPECT_EQ(m_session.shifts.back().PreviewPlane, 2);
    EXPECT_EQ(m_session.runs.back().Preview, 1);
    // A preview must not write into the recording that it previews.
    EXPECT_NE(m_session.runs.back().DestinationDocument, &source);

    (void)dialog.Apply();
    const ImageOperationTarget& run = m_session.runs.back();
    EXPECT_EQ(run.Preview, 0);
    // Mode 0 with the source as destination is what makes the shift work in place.
    EXPECT_EQ(run.DestinationMode, 0);
    EXPECT_EQ(run.DestinationDocument, &source);
    EXPECT_EQ(run.SourceDocument, &source);
    EXPECT_EQ(m_session.shifts.back().ShiftX, 3);
}

TEST_F(PixelShiftDialogTest, ClosingStoresTheShiftAndOneKeyPerChannelInUse) {
    m_session.Add("Source", Image(3));
    CPixelShiftDialog dialog(m_profile);
    Open(dialog);
    dialog.SetShift(-2, 4);
    // The source has three channels, but the highest one in use is index 1, so the stored count is
    // 2.
    dialog.SetUseChannel(1, true);
    dialog.Close();
    // The number of UseChannel keys follows that count: there are keys for channels 0 and 1 and
    // none for channel 2. The list is compared as a whole, so order counts too.
    EXPECT_EQ(m_profile.Writes(), (std::vector<testing::ProfileWrite>{
                                      {"PixelShift", "ShiftX", "-2"},
                                      {"PixelShift", "ShiftY", "4"},
                                      {"PixelShift", "NumberChannels", "2"},
                                      {"PixelShift", "UseChannel0", "0"},
                                      {"PixelShift", "UseChannel1", "1"},
                                  }));
}

} // namespace
} // namespace ostra
