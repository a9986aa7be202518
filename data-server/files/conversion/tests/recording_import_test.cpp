// Imports into a new recording document: a numbered series becomes the planes of one document
// titled without its counter, and a file that cannot be read leaves no job.
#include <data-server/files/conversion/recording_import.h>

#include <data-server/files/conversion/tests/document_folder.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/recording_document.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using testing::GreyBitmap;
using testing::ReadSample;
using testing::WriteBmp;

class RecordingImportTest : public testing::DocumentFolder {
protected:
    ImportPlacement Placement() const { return {m_folder.string(), false}; }
};

TEST_F(RecordingImportTest, ANumberedSeriesBecomesPlanesTitledWithoutItsCounter) {
    for (int i = 1; i <= 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "series%03d.bmp", i);
        WriteBmp(PathOf(name), GreyBitmap(4, 3, static_cast<std::uint8_t>(20 * i)).get());
    }
    ExportSettings settings;
    settings.fileName = PathOf("series001.bmp");
    settings.series = true;
    ASSERT_TRUE(ImportIntoDocument(*m_document, settings, Placement()));
    EXPECT_EQ(m_document->GetTitle(), PathOf("series.bmp"));
    EXPECT_FALSE(m_document->IsModified());
    ASSERT_TRUE(WaitForJob());
    CImageContainer& image = *m_document->GetImageContainer();
    const ImageDimensions size = image.GetDimensions();
    ASSERT_EQ(size.planes, 5u);
    EXPECT_EQ(size.stacks, 1u);
    // The third file's grey ramp starts at 60: pixel (x 1, row 2) is 60 + 1 + 4.
    EXPECT_EQ(ReadSample(image, 0, 0, 2, 2, 1), 65);
}

TEST_F(RecordingImportTest, AFileThatCannotBeReadLeavesNoJob) {
    ExportSettings settings;
    settings.fileName = PathOf("missing.bmp");
    EXPECT_FALSE(ImportIntoDocument(*m_document, settings, Placement()));
    EXPECT_FALSE(m_document->IsOperationRunning());
    EXPECT_EQ(m_document->GetRunningOperation(), nullptr);
    m_app.host.queue.processPending();
    EXPECT_FALSE(Messages().empty()) << "the failure is reported";
}

} // namespace
} // namespace ostra
