// The interpolation dialog's rules without a window: the image ranges from the plane count, the
// start and end images kept apart, the per-channel or "All" values, the channel buttons' slots,
// faces and pressed state, the preview plane, where "&Apply" writes and what closing stores.
#include <data-server/image-operations/dialogs/interpolate_cb_dialog.h>

#include <data-server/image-operations/dialogs/tests/fake_calculation_session.h>
#include <data-server/image-operations/tests/logging_profile.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

using Dialog = CInterpolateCbDialog;
using Range = CInterpolateCbDialog::Range;

// Gives each test an empty profile, a host that collects error boxes and a session that records
// what dialogs start. The dialogs are locals of the test bodies, so they are gone before these
// members are destroyed. Tests read results from the dialog's public fields and from the session's
// lists of runs and interpolations.
class InterpolateCbDialogTest : public ::testing::Test {
protected:
    // A modeless dialog opened on `source`.
    void Open(Dialog& dialog, CRecordingDocument& source) {
        // A failed ASSERT in this helper leaves only the helper; the calling test goes on after
        // it.
        ASSERT_TRUE(dialog.Open(&m_session, true));
        // The source is put in before Initialise, and the check after it makes sure that
        // Initialise kept this recording and did not choose another.
        dialog.Target.SourceDocument = &source;
        ASSERT_TRUE(dialog.Initialise());
        ASSERT_EQ(dialog.Target.SourceDocument, &source);
    }
    // Fields not set here keep the shape's defaults. Planes decide the image ranges, channels the
    // buttons, and the type the mode of a new destination.
    static testing::Shape Stack(std::uint32_t planes, std::uint32_t channels = 1,
                                std::int32_t type = SampleType::k8Bit) {
        testing::Shape s;
        s.planes = planes;
        s.channels = channels;
        s.type = type;
        return s;
    }

    // One profile serves all dialogs of a test, so a second dialog can start from what the first
    // one stored.
    testing::LoggingProfile m_profile;
    testing::RegisteredFakeHost m_app;
    testing::FakeSession m_session;
};

TEST_F(InterpolateCbDialogTest, ASinglePlaneSourceOffersOnlyImageOneAndNoPlaneControls) {
    CRecordingDocument& flat = m_session.Add("Flat", Stack(1));
    Dialog dialog(m_profile);
    Open(dialog, flat);
    // With the preview on, a missing plane control can only come from the single plane and not
    // from a preview that is switched off.
    dialog.SetPreview(true);
    // With one plane both ranges shrink to 1 to 1, the one case here in which start and end image
    // are equal.
    EXPECT_EQ(dialog.StartRange, (Range{1, 1}));
    EXPECT_EQ(dialog.EndRange, (Range{1, 1}));
    EXPECT_EQ(dialog.StartImage, 1);
    EXPECT_EQ(dialog.EndImage, 1);
    EXPECT_FALSE(dialog.PreviewPlaneButtonsShown());
    EXPECT_FALSE(dialog.GetPreviewControls().plane);
    EXPECT_TRUE(dialog.GetPreviewControls().preview);

    // A stack opens the ranges and shows "Start" and "End".
    CRecordingDocument& stack = m_session.Add("Stack", Stack(6));
    // The list was filled when the dialog opened, so it has to be filled again before the new
    // recording can be chosen at position 1, counted from 0.
    dialog.RefreshSources();
    dialog.SelectRecording(CCalculationDialog::Box::FirstSource, 1);
    // The start stops one image before the last and the end begins at the second, so there is room
    // for both: six planes give 1 to 5 and 2 to 6.
    EXPECT_EQ(dialog.StartRange, (Range{1, 5}));
    EXPECT_EQ(dialog.EndRange, (Range{2, 6}));
    EXPECT_LT(dialog.StartImage, dialog.EndImage);
    EXPECT_TRUE(dialog.PreviewPlaneButtonsShown());
    EXPECT_EQ(dialog.Target.SourceDocument, &stack);
}

TEST_F(InterpolateCbDialogTest, StartAndEndImagesStayApartAndMoveTheBlocksIndices) {
    CRecordingDocument& stack = m_session.Add("Stack", Stack(5));
    Dialog dialog(m_profile);
    Open(dialog, stack);
    struct Case {
        const char* what;
        bool start; // which edit changes
        std::int32_t value;
        std::int32_t startImage, endImage;
    };
    // From start 2, end 3 each time.
    for (const Case c :
         {Case{"start onto the end pushes the end", true, 3, 3, 4},
          Case{"start below the end", true, 1, 1, 3}, Case{"start beyond its range", true, 9, 4, 5},
          Case{"end onto the start pulls the start back", false, 2, 1, 2},
          Case{"end above the start", false, 5, 2, 5},
          Case{"end below its range", false, 0, 1, 2}}) {
        SCOPED_TRACE(c.what);
        // These three calls lead to 2 and 3 from whatever the case before left. Moving the end to
        // 5 first makes room, so that start 2 pushes nothing and end 3 pulls nothing.
        dialog.SetEndImage(5);
        dialog.SetStartImage(2);
        dialog.SetEndImage(3);
        // A value is first limited to its own range, then the other end gives way. Start 9 becomes
        // 4 and pushes the end from 3 to 5; end 0 becomes 2 and pulls the start from 2 to 1.
        c.start ? dialog.SetStartImage(c.value) : dialog.SetEndImage(c.value);
        EXPECT_EQ(dialog.StartImage, c.startImage);
        EXPECT_EQ(dialog.EndImage, c.endImage);
        // The dialog counts images from 1 and the block from 0: images 3 and 4 are indices 2 and
        // 3.
        EXPECT_EQ(dialog.Interpolate.FirstIndex, c.startImage - 1);
        EXPECT_EQ(dialog.Interpolate.LastIndex, c.endImage - 1);
    }

    // Neither end is at its limit now, so both jumps below have something to move.
    dialog.SetStartImage(3);
    dialog.SetEndImage(4);
    dialog.First();
    EXPECT_EQ(dialog.StartImage, 1);
    dialog.Last();
    EXPECT_EQ(dialog.EndImage, 5);

    // "Start" and "End" show their planes in the preview.
    dialog.SetPreview(true);
    dialog.SetStartImage(2);
    dialog.PreviewStart();
    EXPECT_EQ(dialog.PreviewZ, 2);
    // Checked before back(), which must not be called on an empty list.
    ASSERT_FALSE(m_session.interpolations.empty());
    // The preview plane in the block counts from 0 as well: image 2 is plane 1.
    EXPECT_EQ(m_session.interpolations.back().PreviewPlane, 1);
    dialog.PreviewEnd();
    // The end is still at 5 from Last() above, as moving the start to 2 did not touch it.
    EXPECT_EQ(dialog.PreviewZ, 5);
    EXPECT_EQ(m_session.interpolations.back().PreviewPlane, 4);
    EXPECT_EQ(m_session.runs.back().Preview, 1);
}

TEST_F(InterpolateCbDialogTest, AllEqualisesTheChannelsToTheirMeansAndOneChannelShowsItsOwn) {
    CRecordingDocument& three = m_session.Add("Three", Stack(4, 3));
    CRecordingDocument& two = m_session.Add("Two", Stack(4, 2));
    Dialog dialog(m_profile);
    // The values are set before opening and differ from channel to channel, so a mean written by
    // mistake would show at once.
    dialog.Interpolate.BrightnessFirst[0] = 0.2;
    dialog.Interpolate.BrightnessFirst[1] = 0.6;
    dialog.Interpolate.BrightnessFirst[2] = 0.9;
    dialog.Interpolate.ContrastLast[2] = 0.1;
    // Choices count from 0, so 2 is the third channel.
    dialog.ChannelChoice = 2;
    Open(dialog, three);
    // "Ch 3" shows channel 3's own values, and the other channels keep theirs.
    EXPECT_EQ(dialog.ChannelChoice, 2);
    EXPECT_DOUBLE_EQ(dialog.StartBrightness, 0.9);
    EXPECT_DOUBLE_EQ(dialog.EndContrast, 0.1);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.BrightnessFirst[0], 0.2);

    // A two-channel source has no "Ch 3": the choice becomes "All", both channels their mean.
    dialog.SelectRecording(CCalculationDialog::Box::FirstSource, 1);
    ASSERT_EQ(dialog.Target.SourceDocument, &two);
    EXPECT_EQ(dialog.ChannelChoice, Dialog::kAllChannels);
    // The mean covers the channels of the source alone: (0.2 + 0.6) / 2 = 0.4. With the third
    // channel's 0.9 it would be about 0.57.
    EXPECT_DOUBLE_EQ(dialog.StartBrightness, 0.4);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.BrightnessFirst[0], 0.4);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.BrightnessFirst[1], 0.4);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.BrightnessFirst[2], 0.9); // beyond the source
    // Both channels still have 0.5 here; the 0.1 of the third channel stays out of this mean too.
    EXPECT_DOUBLE_EQ(dialog.EndContrast, 0.5);

    // An edit under "All" writes every channel of the source; under "Ch 2" only channel 2.
    dialog.SetValue(Dialog::kEndBrightnessEdit, 0.7);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.BrightnessLast[0], 0.7);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.BrightnessLast[1], 0.7);
    // The source has two channels, so the third entry keeps its 0.5.
    EXPECT_DOUBLE_EQ(dialog.Interpolate.BrightnessLast[2], 0.5);
    dialog.ChooseChannel(1);
    dialog.SetValue(Dialog::kStartContrastEdit, 1.5); // clamped to 1
    EXPECT_DOUBLE_EQ(dialog.StartContrast, 1.0);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.ContrastFirst[1], 1.0);
    // The first channel keeps 0.5, which makes the two channels differ for the step back to "All".
    EXPECT_DOUBLE_EQ(dialog.Interpolate.ContrastFirst[0], 0.5);
    // Back to "All": the means written into both.
    dialog.ChooseChannel(Dialog::kAllChannels);
    // (0.5 + 1.0) / 2 = 0.75. Going back to "All" changes the block at once, before any edit, so
    // the two separate values are lost.
    EXPECT_DOUBLE_EQ(dialog.StartContrast, 0.75);
    EXPECT_DOUBLE_EQ(dialog.Interpolate.ContrastFirst[0], 0.75);
}

TEST_F(InterpolateCbDialogTest, ChannelButtonsShareEqualSlotsInTheirColoursWithTheChoicePressed) {
    CRecordingDocument& three = m_session.Add("Three", Stack(4, 3));
    auto* colors = new CChannelColorTable();
    // The table needs its three entries before colours can be set for them.
    colors->Reset(3);
    ASSERT_TRUE(colors->SetChannelColor(0, 0x0000FF));
    ASSERT_TRUE(colors->SetChannelColor(1, 0x00FF00));
    ASSERT_TRUE(colors->SetChannelColor(2, 0xFF0000));
    three.GetImageContainer()->SetChannelColorTable(colors);
    // The test gives up its own reference after handing the table to the container and does not
    // use the pointer again.
    colors->Release();
    Dialog dialog(m_profile);
    Open(dialog, three);

    // The arguments are the left and right limits. The 400 between them are shared by three
    // channel buttons and "All", 100 for each, so the left edges are 10, 110, 210 and 310.
    const auto buttons = dialog.LayoutChannelButtons(10, 410);
    // The loop below indexes the expected rows by button, so the count has to match first.
    ASSERT_EQ(buttons.size(), 4u);
    struct Expected {
        unsigned id;
        std::int32_t channel;
        int left;
        std::optional<std::uint32_t> color;
        bool pressed;
    };
    // Channel ids run on from 9192, while "All" has its own id 9200, comes last and has no colour.
    // It is pressed at first because no channel was chosen before opening.
    const Expected expected[] = {{9192, 0, 10, 0x0000FF, false},
                                 {9193, 1, 110, 0x00FF00, false},
                                 {9194, 2, 210, 0xFF0000, false},
                                 {9200, Dialog::kAllChannels, 310, std::nullopt, true}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i].id, expected[i].id);
        EXPECT_EQ(buttons[i].channel, expected[i].channel);
        EXPECT_EQ(buttons[i].left, expected[i].left);
        EXPECT_EQ(buttons[i].width, 100);
        EXPECT_EQ(buttons[i].color, expected[i].color);
        EXPECT_EQ(buttons[i].pressed, expected[i].pressed);
    }
    dialog.ChooseChannel(1);
    // The pressed state is part of the computed layout, so a new layout is needed after the choice
    // changes.
    const auto chosen = dialog.LayoutChannelButtons(10, 410);
    EXPECT_TRUE(chosen[1].pressed);
    EXPECT_FALSE(chosen[3].pressed);

    // One channel: no buttons at all.
    CRecordingDocument& one = m_session.Add("One", Stack(4, 1));
    // "One" joined the session after the dialog opened, so the list is filled again before
    // position 1 can mean it.
    dialog.RefreshSources();
    dialog.SelectRecording(CCalculationDialog::Box::FirstSource, 1);
    ASSERT_EQ(dialog.Target.SourceDocument, &one);
    EXPECT_TRUE(dialog.LayoutChannelButtons(10, 410).empty());
}

TEST_F(InterpolateCbDialogTest, ApplyWritesOverTheSourceOrIntoANewRecordingOfItsType) {
    CRecordingDocument& eight = m_session.Add("Eight", Stack(3, 1, SampleType::k8Bit));
    CRecordingDocument& twelve = m_session.Add("Twelve", Stack(3, 2, SampleType::k12Bit));
    struct Case {
        CRecordingDocument* source;
        bool overwrite;
        std::int32_t mode;
        CRecordingDocument* destination;
    };
    // A new recording has no destination yet, and its mode follows the source's type: 1 for 8-bit,
    // 2 for 12-bit. Overwriting uses mode 0 with the source itself as destination, whatever its
    // type.
    for (const Case c : {Case{&twelve, false, 2, nullptr}, Case{&eight, false, 1, nullptr},
                         Case{&twelve, true, 0, &twelve}}) {
        SCOPED_TRACE(c.source == &twelve ? "12-bit" : "8-bit");
        SCOPED_TRACE(c.overwrite);
        Dialog dialog(m_profile);
        Open(dialog, *c.source);
        // Set in every case, so that the flag a new dialog starts with plays no part.
        dialog.SetOverwrite(c.overwrite);
        // The session keeps the runs of earlier cases, so each case counts from here and expects
        // exactly one more.
        const std::size_t before = m_session.runs.size();
        (void)dialog.Apply();
        ASSERT_EQ(m_session.runs.size(), before + 1);
        EXPECT_EQ(m_session.runs.back().DestinationMode, c.mode);
        EXPECT_EQ(m_session.runs.back().DestinationDocument, c.destination);
        EXPECT_EQ(m_session.runs.back().SourceDocument, c.source);
        EXPECT_EQ(m_session.interpolations.back().Overwrite, c.overwrite ? 1 : 0);
    }
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(InterpolateCbDialogTest, ASourceClosedMeanwhileIsReportedAndNothingStarts) {
    CRecordingDocument& stack = m_session.Add("Stack", Stack(3));
    Dialog dialog(m_profile);
    Open(dialog, stack);
    // The recording goes away after the dialog took it as its source, and the lists are not filled
    // again. Apply has to notice this itself, show one box and return null before a run starts.
    m_session.CloseRecording(stack);
    EXPECT_EQ(dialog.Apply(), nullptr);
    EXPECT_TRUE(m_session.runs.empty());
    const auto texts = m_app.host.texts();
    ASSERT_EQ(texts.size(), 1u);
    // Only this part of the message is fixed by the test; the wording around it may change.
    EXPECT_NE(texts[0].find("Invalid source operand"), std::string::npos) << texts[0];
}

TEST_F(InterpolateCbDialogTest, ClosingStoresTheTwoFlagsAndTheNextDialogStartsFromThem) {
    CRecordingDocument& stack = m_session.Add("Stack", Stack(3));
    {
        // The block ends the first dialog before the next one is built.
        Dialog dialog(m_profile);
        Open(dialog, stack);
        dialog.SetOverwrite(true);
        dialog.SetIgnoreOutside(true);
        dialog.Close();
    }
    // Close tells the session once, and the destructor that runs after it does not count a second
    // time.
    EXPECT_EQ(m_session.closed, 1);
    // The whole list is compared, so the order matters and no further key may be written: image
    // numbers and channel values are not stored.
    EXPECT_EQ(m_profile.Writes(),
              (std::vector<testing::ProfileWrite>{{"InterpolateCB", "Overwrite", "1"},
                                                  {"InterpolateCB", "IgnoreOutside", "1"}}));
    // The flags are read on construction; this dialog is not even opened.
    Dialog next(m_profile);
    EXPECT_EQ(next.Interpolate.Overwrite, 1);
    EXPECT_EQ(next.Interpolate.IgnoreOutside, 1);
}

} // namespace
} // namespace ostra
