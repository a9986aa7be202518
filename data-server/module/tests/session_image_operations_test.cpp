// The session's image operations: the documents a job names are checked before anything is made,
// a new destination that the job cannot go into is closed again, a copy into a new document
// titles it after its source and lists its job there, and the two-channel operations name both
// sources, refuse sources of different sizes and write into a channel of an existing document.
#include <data-server/module/tests/session_file_commands_fixture.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/operation_parameters.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Every test here checks up to three results of an operation: the destination it returns, the
// number of open documents and the texts of the boxes shown. The helpers return references to
// documents the session holds, and the tests go on using them while further documents are made.
class SessionImageOperationsTest : public testing::SessionFileCommandsFixture {
protected:
    // The new document is taken to be the last one in Documents(). The check is an EXPECT because
    // gtest's ASSERT returns without a value and so cannot stand in a function that returns one.
    CRecordingDocument& NewDocument(std::int32_t channels, std::int32_t samples = 16) {
        EXPECT_NE(m_root->MakeNewImageDocument(samples, 8, 1, 1, channels, SampleType::k8Bit, 0),
                  nullptr);
        return *Documents().back();
    }
    // A one-channel document of 16 x 8 holding `value`, titled.
    CRecordingDocument& Operand(const char* title, std::uint8_t value) {
        CRecordingDocument& document = NewDocument(1);
        document.SetTitle(title);
        // The 16 bytes match the default width of NewDocument and the count passed to WriteLine;
        // the three have to change together.
        const std::vector<std::uint8_t> line(16, value);
        for (std::uint32_t y = 0; y < 8; ++y)
            EXPECT_TRUE(document.GetImageContainer()->WriteLine(0, 0, 0, y, 16, SampleType::k8Bit,
                                                                line.data()));
        return document;
    }
    // Reads the last sample of the last line of a 16 x 8 document, so a job that stopped short of
    // the end would show here.
    static std::uint32_t ValueAt(CRecordingDocument& document, std::uint32_t channel) {
        std::uint32_t value = 0;
        EXPECT_TRUE(document.GetImageContainer()->GetPixelValue(value, channel, 0, 0, 7, 15));
        return value;
    }
    // A job of `type` on `target`, run through the session: its destination.
    CRecordingDocument* Execute(std::int32_t type, const ImageOperationTarget& target) {
        // The job is given up with Release, not delete, and only after the call has returned, so
        // another holder may keep it beyond this function.
        auto* job = new CImageOperationJob;
        job->OperationType = type;
        job->Target = target;
        CRecordingDocument* destination = Commands().ExecuteImageOperation(*job);
        (void)job->Release();
        return destination;
    }
};

TEST_F(SessionImageOperationsTest, TheDocumentsOfAJobAreCheckedFirst) {
    // The one real document of this test; the loop's count of 1 is this document alone.
    CRecordingDocument& source = NewDocument(1);
    // Not null, so a check for null alone would let it through. It can only be refused by
    // comparing its address with the session's documents, as there is nothing behind it to read.
    auto* stranger = reinterpret_cast<CRecordingDocument*>(&source + 1); // no document at all
    struct Case {
        std::int32_t type;
        std::int32_t mode;
        CRecordingDocument* source;
        CRecordingDocument* second;
        CRecordingDocument* destination;
        const char* message;
    };
    // A job with one source is refused without an ordinal, one with two sources names the first or
    // the second. The two destination rows carry a good source, so that the check gets as far as
    // the destination; mode 0 writes into an existing document and so cannot do with null.
    const Case cases[] = {
        {OpCopy, 1, nullptr, nullptr, nullptr, "Invalid source operand!"},
        {OpCopy, 1, stranger, nullptr, nullptr, "Invalid source operand!"},
        {OpAdd, 1, stranger, &source, nullptr, "Invalid first source operand!"},
        {OpAdd, 1, &source, nullptr, nullptr, "Invalid second source operand!"},
        {OpCopy, 0, &source, nullptr, nullptr, "Invalid destination for calculation!"},
        {OpCopy, 3, &source, nullptr, stranger, "Invalid destination for calculation!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ImageOperationTarget target;
        target.DestinationMode = c.mode;
        target.SourceDocument = c.source;
        target.SecondSourceDocument = c.second;
        target.DestinationDocument = c.destination;
        // Boxes of earlier rows stay in the list, so each row is measured against the count before
        // its own call: exactly one box more.
        const std::size_t shown = Messages().size();
        EXPECT_EQ(Execute(c.type, target), nullptr);
        // An ASSERT, because back() on an empty list is undefined.
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(Documents().size(), 1u) << "no document was made";
    }
}

TEST_F(SessionImageOperationsTest, ANewDestinationTheJobCannotGoIntoIsClosedAgain) {
    CRecordingDocument& source = NewDocument(1);
    ImageOperationTarget target;
    target.SourceDocument = &source;
    // The document itself is a good operand, so the job passes the check of its documents and is
    // refused later, with the text of the copy instead of one about operands.
    target.SourceChannel = 3; // the source has one channel
    EXPECT_EQ(Execute(OpCopy, target), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Invalid parameter for image copy");
    // Only the source is left.
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(SessionImageOperationsTest, ACopyGoesIntoANewDocumentNamedAfterItsSource) {
    CRecordingDocument& source = NewDocument(2);
    source.SetTitle("Cells");
    const std::vector<std::uint8_t> line(16, 77);
    ASSERT_TRUE(
        source.GetImageContainer()->WriteLine(1, 0, 0, 5, 16, SampleType::k8Bit, line.data()));
    ImageOperationTarget target;
    target.DestinationMode = 2;
    target.SourceDocument = &source;
    target.SourceChannel = 1;
    CRecordingDocument* copied = Commands().RunCopy(target);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(Documents().size(), 2u);
    // rfind with position 0 is a test for a prefix: whatever follows the source's name in the
    // title is left open.
    EXPECT_EQ(copied->GetTitle().rfind("Cells", 0), 0u) << copied->GetTitle();
    // The samples are read only after the operation has ended; the call that returned the document
    // need not have written them yet.
    ASSERT_TRUE(Finished(*copied));
    std::uint32_t value = 0;
    // Channel 1 of the source is read back from channel 0, the first of the new document. Going
    // from 8 to 12 bits multiplies by 4096 / 256 = 16, so 77 becomes 1232.
    ASSERT_TRUE(copied->GetImageContainer()->GetPixelValue(value, 0, 0, 0, 5, 3));
    EXPECT_EQ(value, 77u * 16) << "12-bit result channels";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SessionImageOperationsTest, AnAddGoesIntoANewDocumentNamedAfterBothSources) {
    CRecordingDocument& a = Operand("A", 200);
    CRecordingDocument& b = Operand("B", 100);
    a.SetModifiedFlag(true); // "A *": the mark is not part of its name
    ImageOperationTarget target;
    target.SourceDocument = &a;
    target.SecondSourceDocument = &b;
    // The coefficients make a mean: (1 * 200 + 1 * 100) / 2 = 150. The plain sum of 300 would lie
    // above 255, the top of an 8-bit sample.
    ArithmeticParameters mean;
    mean.Coeff1 = mean.Coeff2 = 1;
    mean.Coeff3 = 2;
    CRecordingDocument* sum = Commands().RunAdd(target, mean);
    ASSERT_NE(sum, nullptr);
    // The title, marked as not yet saved.
    EXPECT_EQ(sum->GetTitle(), "Add - A , B *");
    ASSERT_TRUE(Finished(*sum));
    EXPECT_EQ(ValueAt(*sum, 0), 150u);
    const COleRecording* recording =
        RecordingOf(sum->GetImageContainer()->GetAcquisitionParameters().get());
    ASSERT_NE(recording, nullptr);
    // The search accepts the entry anywhere in the summary, so text before or after it does not
    // matter.
    const std::string summary(recording->m_processingSummary.View());
    EXPECT_NE(summary.find(" -> Add"), std::string::npos) << summary;
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SessionImageOperationsTest, SourcesOfDifferentSizesStartNoJob) {
    CRecordingDocument& a = Operand("A", 200);
    // 32 x 8 against 16 x 8: the line counts agree and the width alone differs.
    CRecordingDocument& wider = NewDocument(1, 32);
    ImageOperationTarget target;
    target.SourceDocument = &a;
    target.SecondSourceDocument = &wider;
    // The parameters stay at their defaults because the sizes are refused whatever the
    // coefficients are.
    EXPECT_EQ(Commands().RunSubtract(target, ArithmeticParameters{}), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Both source operands and destination must be of same size!");
    EXPECT_EQ(Documents().size(), 2u) << "the new destination is closed again";
}

TEST_F(SessionImageOperationsTest, ARatioIntoAChannelOfAnExistingDocumentKeepsItsNameAndColour) {
    CRecordingDocument& a = Operand("A", 200);
    CRecordingDocument& b = Operand("B", 100);
    CRecordingDocument& eight = NewDocument(8);
    // The same table is read again after the job, to compare the name and colour set here with
    // what the ratio left behind.
    CChannelColorTable& colors = *eight.GetImageContainer()->GetChannelColorTable();
    ASSERT_TRUE(colors.SetChannelName(7, "Ratio of the dyes"));
    ASSERT_TRUE(colors.SetChannelColor(7, 0x123456));
    const std::vector<std::uint8_t> line(16, 9);
    ASSERT_TRUE(
        eight.GetImageContainer()->WriteLine(6, 0, 0, 7, 16, SampleType::k8Bit, line.data()));
    ImageOperationTarget target;
    // Mode 0 writes into DestinationDocument, so the call has to return that very document and the
    // count stays at the three made above.
    target.DestinationMode = 0;
    target.SourceDocument = &a;
    target.SecondSourceDocument = &b;
    target.DestinationDocument = &eight;
    target.DestinationChannel = 7;
    RatioParameters ratio;
    ratio.Type = 2; // 128 + 256 (A - B) / (A + B)
    ASSERT_EQ(Commands().RunRatio(target, ratio), &eight);
    ASSERT_TRUE(Finished(eight));
    // 128 + 256 * (200 - 100) / (200 + 100) = 128 + 85.33, which is stored as 213.
    EXPECT_EQ(ValueAt(eight, 7), 213u);
    EXPECT_EQ(ValueAt(eight, 6), 9u) << "the other channels stay";
    CSafeString name;
    ASSERT_TRUE(colors.GetChannelName(name, 7));
    EXPECT_EQ(name.View(), "Ratio of the dyes");
    EXPECT_EQ(colors.GetChannelColor(7), 0x123456u);
    // Channel 7 is the last of eight; a result appended as a new channel would make nine.
    EXPECT_EQ(eight.GetImageContainer()->GetDimensions().channels, 8u);
    EXPECT_EQ(Documents().size(), 3u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SessionImageOperationsTest, ASliceExtractionItsSourceCannotGiveStartsNothing) {
    // Three planes and two time points; the limits in the rows below follow from these two
    // numbers.
    ASSERT_NE(m_root->MakeNewImageDocument(16, 8, 3, 2, 1, SampleType::k8Bit, 0), nullptr);
    CRecordingDocument& source = *Documents().back();
    auto* stranger = reinterpret_cast<CRecordingDocument*>(&source + 1); // no document at all
    // A block that is valid as it stands, counting planes and time points from 1, so the last ones
    // are 3 and 2. Each row spoils a copy of it.
    GalleryExtractParameters whole;
    whole.LastZ = 3;
    whole.LastTime = 2;
    whole.ForceCurrentZ = whole.ForceCurrentTime = 0;
    struct Case {
        const char* what;
        CRecordingDocument* document;
        // A pointer to a member lets a row name the one field it changes, so a refusal can be put
        // down to that field.
        std::int32_t GalleryExtractParameters::*field;
        std::int32_t value;
        const char* message;
    };
    // The rows go just past each limit: plane 4 of 3, plane 0, time point 3 of 2. 0x7FFFFFFF is
    // the largest 32-bit value, where adding one in a range check would overflow. A step of 0 or
    // -2 could never reach the last slice.
    const Case cases[] = {
        {"no document of the session", stranger, &GalleryExtractParameters::FirstZ, 1,
         "Invalid source operand!"},
        {"a plane beyond the stack", &source, &GalleryExtractParameters::LastZ, 4,
         "Invalid parameters for subset extraction."},
        {"a huge plane", &source, &GalleryExtractParameters::LastZ, 0x7FFFFFFF,
         "Invalid parameters for subset extraction."},
        {"plane 0", &source, &GalleryExtractParameters::FirstZ, 0,
         "Invalid parameters for subset extraction."},
        {"a time point beyond the series", &source, &GalleryExtractParameters::LastTime, 3,
         "Invalid parameters for subset extraction."},
        {"a current plane beyond the stack", &source, &GalleryExtractParameters::CurrentZ, -1,
         "Invalid parameters for subset extraction."},
        {"no step", &source, &GalleryExtractParameters::EveryNthZ, 0,
         "Invalid parameters for subset extraction."},
        {"a step backwards", &source, &GalleryExtractParameters::EveryNthTime, -2,
         "Invalid parameters for subset extraction."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GalleryExtractParameters block = whole;
        block.*c.field = c.value;
        // The row for CurrentZ also needs the switch that the valid block turns off, so that the
        // current plane comes into play.
        if (c.field == &GalleryExtractParameters::CurrentZ)
            block.ForceCurrentZ = 1;
        const std::size_t shown = Messages().size();
        EXPECT_FALSE(Commands().ExtractSlices(*c.document, block));
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(Documents().size(), 1u) << "no document was made";
    }

    // Planes 2 and 3 of both time points, 8-bit, into a new document.
    GalleryExtractParameters chosen = whole;
    // From plane 2 to the unchanged last plane 3 makes two planes; both time points stay, and they
    // are counted as stacks.
    chosen.FirstZ = 2;
    const std::size_t shown = Messages().size();
    ASSERT_TRUE(Commands().ExtractSlices(source, chosen));
    EXPECT_EQ(Messages().size(), shown);
    ASSERT_EQ(Documents().size(), 2u);
    CRecordingDocument& result = *Documents().back();
    // The dimensions are read before the wait: the new document has its final size as soon as the
    // call returns, while its samples may still be on the way.
    const ImageDimensions d = result.GetImageContainer()->GetDimensions();
    EXPECT_EQ(d.planes, 2u);
    EXPECT_EQ(d.stacks, 2u);
    // Waiting here also keeps the extraction from still running when the fixture is taken down.
    EXPECT_TRUE(Finished(result));
}

} // namespace
} // namespace ostra
