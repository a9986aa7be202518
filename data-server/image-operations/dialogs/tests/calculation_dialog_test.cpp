// The calculation dialogs' rules without a window: what the boxes offer and select, how channels
// follow the recordings, which recordings the preview may show, and where a preview goes.
#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/dialogs/tests/fake_calculation_session.h>
#include <data-server/image-operations/dialogs/two_source_dialogs.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ostra {
namespace {

using Box = CCalculationDialog::Box;

using testing::FakeSession;
using testing::Shape;

// Each test fills a fake session with small recordings, opens a dialog on it, and changes
// selections or the preview by item index, as a user would through the boxes. The dialog turns
// those choices into its target, and the session notes the target of each run, so checks read
// either the dialog's state or the noted runs. Item indexes follow the order in which recordings
// were added, so reordering those calls changes what an index selects. Cases that preset a target
// build their own dialog, because the preset has to be in place before Open.
class CalculationDialogTest : public ::testing::Test {
protected:
    // Uses EXPECT because gtest's ASSERT macros need a function returning void; a failed Open is
    // therefore reported, but the test still goes on with the returned dialog.
    CArithAddDialog& Opened(bool modeless = true) {
        EXPECT_TRUE(m_dialog.Open(&m_session, modeless));
        EXPECT_TRUE(m_dialog.Initialise());
        return m_dialog;
    }
    // Declared before the dialog so that it is destroyed after it: the dialog is given this
    // session's address and points at recordings the session owns.
    FakeSession m_session;
    CArithAddDialog m_dialog;
};

TEST_F(CalculationDialogTest, WithoutRecordingsOnlyTheNewDestinationsAreOffered) {
    struct Case {
        std::int32_t mode;
        int selected;
    };
    // Mode 0 asks for an existing recording, and with none to offer the selection lands on item 1,
    // "New Image 12-bit". Modes 1 and 2 select their own entries, items 0 and 1.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.mode);
        CArithAddDialog dialog;
        dialog.Target.DestinationMode = c.mode;
        ASSERT_TRUE(dialog.Open(&m_session, true));
        ASSERT_TRUE(dialog.Initialise());
        for (Box box : {Box::FirstSource, Box::SecondSource}) {
            EXPECT_TRUE(dialog.RecordingBox(box).items.empty());
            EXPECT_EQ(dialog.RecordingBox(box).selection, -1);
        }
        EXPECT_EQ(dialog.RecordingBox(Box::Destination).items,
                  (std::vector<std::string>{"New Image 8-bit", "New Image 12-bit"}));
        EXPECT_EQ(dialog.RecordingBox(Box::Destination).selection, c.selected);
        // A recording still to be made has no channels to list, so the box holds one item.
        EXPECT_EQ(dialog.ChannelBox(Box::Destination).items, std::vector<std::string>{"New"});
    }
}

TEST_F(CalculationDialogTest, PreviewRecordingsAreNeverListedAndTheLastRecordingIsTheDefault) {
    m_session.Add("A");
    CRecordingDocument& b = m_session.Add("B");
    // The flagged recording stays in the list the session hands out, so leaving it out is the
    // dialog's work and not the session's.
    m_session.Add("P").SetPreviewFlag(1);
    CCalculationDialog& dialog = Opened();
    EXPECT_EQ(dialog.RecordingBox(Box::FirstSource).items, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(dialog.RecordingBox(Box::Destination).items,
              (std::vector<std::string>{"A", "B", "New Image 8-bit", "New Image 12-bit"}));
    // B is the default although P was added later: the last recording is taken after the previews
    // are left out.
    EXPECT_EQ(dialog.Target.SourceDocument, &b);
    EXPECT_EQ(dialog.Target.SecondSourceDocument, &b);
}

TEST_F(CalculationDialogTest, ChannelsFollowTheChosenRecordings) {
    CRecordingDocument& three = m_session.Add("Three", {.channels = 3});
    m_session.Add("One", {.channels = 1});
    CRecordingDocument& eight = m_session.Add("Eight", {.channels = 8});
    // Channel indexes start at 0, so this names the second channel, which the box shows as
    // items[1].
    three.GetImageContainer()->GetChannelColorTable()->SetChannelName(1, "Ch2-T1");
    CCalculationDialog& dialog = Opened();

    dialog.SelectRecording(Box::FirstSource, 0);
    EXPECT_EQ(dialog.ChannelBox(Box::FirstSource).items[1], "Ch2-T1");
    dialog.SelectChannel(Box::FirstSource, 2);
    EXPECT_EQ(dialog.Target.SourceChannel, 2);
    // A recording with fewer channels moves the channel to its last.
    dialog.SelectRecording(Box::FirstSource, 1);
    // Channel 2 was chosen in a recording of three; "One" has only channel 0, so the choice drops
    // from 2 to 0 and the box selection has to drop with it.
    EXPECT_EQ(dialog.Target.SourceChannel, 0);
    EXPECT_EQ(dialog.ChannelBox(Box::FirstSource).selection, 0);

    // The destination's channel is the "New" item; eight channels leave no room for one, so
    // the last channel is written.
    struct Case {
        CRecordingDocument* destination;
        std::int32_t channel;
        std::size_t items;
        const char* last;
    };
    // "Three" uses channels 0 to 2, so a new one is channel 3 and the box has three names plus
    // "New", 4 items. "Eight" is full: 8 items, no "New", and channel 7 is the one selected.
    for (const Case c : {Case{&three, 3, 4, "New"}, Case{&eight, 7, 8, "Ch8"}}) {
        CArithAddDialog other;
        other.Target.DestinationDocument = c.destination;
        other.Target.DestinationMode = 0;
        ASSERT_TRUE(other.Open(&m_session, true));
        ASSERT_TRUE(other.Initialise());
        EXPECT_EQ(other.Target.DestinationDocument, c.destination);
        EXPECT_EQ(other.Target.DestinationChannel, c.channel);
        EXPECT_EQ(other.ChannelBox(Box::Destination).items.size(), c.items);
        EXPECT_EQ(other.ChannelBox(Box::Destination).items.back(), c.last);
    }
    // Item 2 is "Eight" because the box lists Three, One, Eight and then the two new-image
    // entries.
    dialog.SelectRecording(Box::Destination, 2);
    EXPECT_EQ(dialog.Target.DestinationDocument, &eight);
    // Passing false picks the 8-bit entry, mode 1. The document and channel of the earlier choice
    // must be cleared too, or the target would still point into "Eight".
    dialog.SelectNewDestination(false);
    EXPECT_EQ(dialog.Target.DestinationMode, 1);
    EXPECT_EQ(dialog.Target.DestinationDocument, nullptr);
    EXPECT_EQ(dialog.Target.DestinationChannel, 0);
}

TEST_F(CalculationDialogTest, PreviewCountsNeedTwoMatchingSources) {
    struct Case {
        const char* what;
        Shape first, second;
        std::int32_t planes, times;
        bool previews;
    };
    // Planes and times are the ranges the preview may step through. Sources that do not match give
    // 1 and 1 and no preview. With scan types 1, 4, 8 and 9 the planes count as one while the
    // stacks still count as times: type 4 with 2 stacks of 5 planes gives 1 and 2. Type 6 previews
    // only when both sources have it, and then keeps its 5 planes.
    const Case cases[] = {
        {"matching", {.stacks = 3, .planes = 5}, {.stacks = 3, .planes = 5}, 5, 3, true},
        {"different sizes", {.planes = 5}, {.planes = 5, .samples = 8}, 1, 1, false},
        {"other plane count", {.planes = 5}, {.planes = 4}, 1, 1, false},
        {"line scan 1", {.planes = 5, .scanType = 1}, {.planes = 5, .scanType = 1}, 1, 1, true},
        {"line scan 4",
         {.stacks = 2, .planes = 5, .scanType = 4},
         {.stacks = 2, .planes = 5},
         1,
         2,
         true},
        {"line scan 8", {.planes = 5, .scanType = 8}, {.planes = 5}, 1, 1, true},
        {"line scan 9", {.planes = 5, .scanType = 9}, {.planes = 5}, 1, 1, true},
        {"mean of regions beside an image",
         {.planes = 5, .scanType = 6},
         {.planes = 5},
         1,
         1,
         false},
        {"two means of regions",
         {.stacks = 2, .planes = 5, .scanType = 6},
         {.stacks = 2, .planes = 5, .scanType = 6},
         5,
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSession session;
        CArithAddDialog dialog;
        // Both sources are set before Open, so the pair under test is used and not the default,
        // which would take the last recording for both.
        dialog.Target.SourceDocument = &session.Add("A", c.first);
        dialog.Target.SecondSourceDocument = &session.Add("B", c.second);
        ASSERT_TRUE(dialog.Open(&session, true));
        EXPECT_EQ(dialog.GetPreviewPlaneCount(), c.planes);
        EXPECT_EQ(dialog.GetPreviewTimeCount(), c.times);
        // The call gets a local copy, so whatever it does to its argument leaves the dialog's own
        // target alone.
        ImageOperationTarget target = dialog.Target;
        EXPECT_EQ(dialog.ComputePreview(target) != nullptr, c.previews);
    }
}

TEST_F(CalculationDialogTest, ThePreviewGoesIntoANewRecordingFirstAndThenIntoItsOwn) {
    CRecordingDocument& a = m_session.Add("A");
    CRecordingDocument& twelve = m_session.Add("Twelve", {.type = SampleType::k12Bit});
    struct Case {
        const char* what;
        CRecordingDocument* destination;
        std::int32_t destinationMode;
        std::int32_t first, second; // the preview's modes before and after it exists
    };
    // The first run has to make a recording, so it uses mode 1 or 2; later runs write into that
    // recording with mode 3 for 8-bit or 4 for 12-bit. An existing destination is never the
    // preview's target: with "Twelve" chosen the runs carry mode 1 and then 4, and neither names
    // "Twelve".
    const Case cases[] = {
        {"new 8-bit", nullptr, 1, 1, 3},
        {"new 12-bit", nullptr, 2, 2, 4},
        {"existing 8-bit", &a, 0, 1, 3},
        {"existing 12-bit", &twelve, 0, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArithAddDialog dialog;
        dialog.Target.SourceDocument = &a;
        dialog.Target.SecondSourceDocument = &a;
        dialog.Target.DestinationDocument = c.destination;
        dialog.Target.DestinationMode = c.destinationMode;
        // A channel other than 0 is chosen on purpose: the runs below must carry 0, which shows
        // that the preview does not take over the user's channel.
        dialog.Target.DestinationChannel = 1;
        ASSERT_TRUE(dialog.Open(&m_session, true));
        // The session is shared by the cases, so old runs are dropped to let runs[0] and runs[1]
        // mean this case's first and second preview.
        m_session.runs.clear();
        dialog.SetPreview(true);
        ASSERT_NE(dialog.PreviewDocument, nullptr);
        // Kept in a local because switching the preview off sets the dialog's pointer to null, and
        // the closing check still needs the address.
        CRecordingDocument* preview = dialog.PreviewDocument;
        dialog.OnValueChanged();
        // ASSERT, because the lines below index both runs.
        ASSERT_EQ(m_session.runs.size(), 2u);
        EXPECT_EQ(m_session.runs[0].DestinationMode, c.first);
        EXPECT_EQ(m_session.runs[0].DestinationDocument, nullptr);
        EXPECT_EQ(m_session.runs[1].DestinationMode, c.second);
        EXPECT_EQ(m_session.runs[1].DestinationDocument, preview);
        for (const ImageOperationTarget& run : m_session.runs) {
            EXPECT_EQ(run.Preview, 1);
            EXPECT_EQ(run.DestinationChannel, 0);
        }
        // The dialog's own target is left as the user chose it.
        EXPECT_EQ(dialog.Target.DestinationMode, c.destinationMode);
        EXPECT_EQ(dialog.Target.Preview, 0);
        dialog.SetPreview(false);
        // The lookup compares addresses only and does not read the recording, which has been
        // released by now.
        EXPECT_FALSE(m_session.IsRecordingDocument(preview));
        EXPECT_EQ(dialog.PreviewDocument, nullptr);
    }
}

TEST_F(CalculationDialogTest, SourcesThatStopMatchingTakeThePreviewAway) {
    CRecordingDocument& a = m_session.Add("A");
    m_session.Add("Wide", {.samples = 8});
    CCalculationDialog& dialog = Opened();
    // Both sources are moved to A first, since the default is the last recording, "Wide", whose 8
    // samples a line differ from A's 4.
    dialog.SelectRecording(Box::FirstSource, 0);
    dialog.SelectRecording(Box::SecondSource, 0);
    dialog.SetPreview(true);
    CRecordingDocument* preview = dialog.PreviewDocument;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(dialog.Target.SecondSourceDocument, &a);
    dialog.SelectRecording(Box::SecondSource, 1);
    EXPECT_EQ(dialog.PreviewDocument, nullptr);
    EXPECT_FALSE(m_session.IsRecordingDocument(preview));
}

TEST_F(CalculationDialogTest, APreviewOnlyRunsInTheModelessForm) {
    m_session.Add("A");
    // The modal form. The single source would match itself, so the form is the only reason left
    // for the preview not to run.
    CCalculationDialog& dialog = Opened(false);
    dialog.SetPreview(true);
    EXPECT_TRUE(m_session.runs.empty());
    EXPECT_FALSE(dialog.GetPreviewControls().preview);
}

TEST_F(CalculationDialogTest, APreviewRecordingClosedElsewhereEndsThePreview) {
    m_session.Add("A");
    CCalculationDialog& dialog = Opened();
    dialog.SetPreview(true);
    ASSERT_NE(dialog.PreviewDocument, nullptr);
    // The session releases the recording without telling the dialog, whose pointer is stale until
    // the next value change looks it up again.
    m_session.CloseRecording(*dialog.PreviewDocument);
    // Counted after the preview's first run, so an equal count at the end proves that the value
    // change did not start another one.
    const std::size_t runs = m_session.runs.size();
    dialog.OnValueChanged();
    EXPECT_FALSE(dialog.PreviewOn);
    EXPECT_EQ(dialog.PreviewDocument, nullptr);
    EXPECT_EQ(m_session.runs.size(), runs);
}

TEST_F(CalculationDialogTest, PickingChoosesTheRecordingShownUnderTheCursor) {
    CRecordingDocument& a = m_session.Add("A");
    CRecordingDocument& b = m_session.Add("B");
    CCalculationDialog& dialog = Opened();
    dialog.SelectRecording(Box::FirstSource, 0);
    int child = 0;
    // The deepest window first, then its parents: the frame of B is a parent.
    EXPECT_TRUE(dialog.Pick(Box::FirstSource, {&child, &b}));
    EXPECT_EQ(dialog.Target.SourceDocument, &b);
    // With no recording among the windows the pick reports false and the earlier choice stays.
    EXPECT_FALSE(dialog.Pick(Box::FirstSource, {&child}));
    EXPECT_EQ(dialog.Target.SourceDocument, &b);
    EXPECT_TRUE(dialog.Pick(Box::Destination, {&a}));
    EXPECT_EQ(dialog.Target.DestinationDocument, &a);
}

TEST_F(CalculationDialogTest, AClosedSourceLeavesTheListsAndIsNotUsed) {
    m_session.Add("A");
    CRecordingDocument& b = m_session.Add("B");
    CCalculationDialog& dialog = Opened();
    ASSERT_EQ(dialog.Target.SourceDocument, &b);
    // B is released here while the target still names it; RefreshSources has to replace that
    // pointer before anything reads through it.
    m_session.CloseRecording(b);
    dialog.RefreshSources();
    EXPECT_EQ(dialog.RecordingBox(Box::FirstSource).items, std::vector<std::string>{"A"});
    EXPECT_NE(dialog.Target.SourceDocument, &b);
}

TEST(ArithmeticDialogRows, EachDialogBindsItsOwnEditsToItsCoefficients) {
    CArithSubtractDialog subtract;
    const std::vector<CoefficientEdit> edits = subtract.Coefficients();
    ASSERT_EQ(edits.size(), 4u);
    // The edit ids do not rise with the coefficients: 9244 belongs to Coeff2 and 9243 to Coeff3.
    // The value pointers lead into this dialog's own block, so they hold only as long as the
    // dialog lives.
    EXPECT_EQ(edits[1].editId, 9244u);
    EXPECT_EQ(edits[1].value, &subtract.Block.Coeff2);
    EXPECT_EQ(edits[2].editId, 9243u);
    EXPECT_EQ(edits[2].value, &subtract.Block.Coeff3);
    EXPECT_EQ(CArithAddDialog().ModelessTemplateId, 4020);
    EXPECT_EQ(CArithDivideDialog().ModalTemplateId, 4019);
    COfflineRatioDialog ratio;
    EXPECT_EQ(ratio.Coefficients().back().value, &ratio.Block.RatioCoefficients[13]);
    EXPECT_EQ(ratio.Coefficients().back().editId, 9267u);
}

} // namespace
} // namespace ostra
