// The session's image operations: the documents a job names are checked before anything is made,
// a new destination that the job cannot go into is closed again, and a copy into a new document
// titles it after its source and lists its job there.
#include <data-server/module/tests/session_file_commands_fixture.h>

#include <data-server/image-operations/image_operation_job.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {
namespace {

class SessionImageOperationsTest : public testing::SessionFileCommandsFixture {
protected:
    CRecordingDocument& NewDocument(std::int32_t channels) {
        EXPECT_NE(m_root->MakeNewImageDocument(16, 8, 1, 1, channels, SampleType::k8Bit, 0),
                  nullptr);
        return *Documents().back();
    }
    // A job of `type` on `target`, run through the session: its destination.
    CRecordingDocument* Execute(std::int32_t type, const ImageOperationTarget& target) {
        auto* job = new CImageOperationJob;
        job->OperationType = type;
        job->Target = target;
        CRecordingDocument* destination = Commands().ExecuteImageOperation(*job);
        (void)job->Release();
        return destination;
    }
};

TEST_F(SessionImageOperationsTest, TheDocumentsOfAJobAreCheckedFirst) {
    CRecordingDocument& source = NewDocument(1);
    auto* stranger = reinterpret_cast<CRecordingDocument*>(&source + 1); // no document at all
    struct Case {
        std::int32_t type;
        std::int32_t mode;
        CRecordingDocument* source;
        CRecordingDocument* second;
        CRecordingDocument* destination;
        const char* message;
    };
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
        const std::size_t shown = Messages().size();
        EXPECT_EQ(Execute(c.type, target), nullptr);
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(Documents().size(), 1u) << "no document was made";
    }
}

TEST_F(SessionImageOperationsTest, ANewDestinationTheJobCannotGoIntoIsClosedAgain) {
    CRecordingDocument& source = NewDocument(1);
    ImageOperationTarget target;
    target.SourceDocument = &source;
    target.SourceChannel = 3; // the source has one channel
    EXPECT_EQ(Execute(OpCopy, target), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Invalid parameter for image copy");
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
    EXPECT_EQ(copied->GetTitle().rfind("Cells", 0), 0u) << copied->GetTitle();
    ASSERT_TRUE(Finished(*copied));
    std::uint32_t value = 0;
    ASSERT_TRUE(copied->GetImageContainer()->GetPixelValue(value, 0, 0, 0, 5, 3));
    EXPECT_EQ(value, 77u * 16) << "12-bit result channels";
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace ostra
