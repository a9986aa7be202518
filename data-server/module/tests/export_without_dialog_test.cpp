// A client's export without dialog starts where the export dialog would: the means of regions
// are refused as there, while the content is the client's own choice, not the one the dialog
// last kept.
#include <data-server/module/tests/session_file_commands_fixture.h>

#include <data-server/core/profile.h>
#include <data-server/files/formats/table/image_file_format.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra {
namespace {

using ExportWithoutDialogTest = testing::SessionFileCommandsFixture;

// The container scan type of the means of regions.
constexpr std::int32_t kScanMeanOfRois = 6;

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(ExportWithoutDialogTest, TheMeansOfRegionsAreRefusedAsInTheDialog) {
    const auto client = PatternDocument();
    CRecordingDocument& document = *Documents().back();
    document.GetImageContainer()->m_scanType = kScanMeanOfRois;
    const std::string file = PathOf("means.tif");

    const auto started = platform::call<IRecordingDocument::Export>(client, eExportTiff, file, 0, 0,
                                                                    0, 0, 0, 0, -1, -1);
    ASSERT_TRUE(started.ok());
    EXPECT_EQ(*started, 0);
    m_app.host.queue.processPending();
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().rfind("Can not export data from \"Scan Mean of ROIs\".", 0), 0u)
        << Messages().back();
    EXPECT_FALSE(document.IsOperationRunning());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ExportWithoutDialogTest, ASingleImageStaysSingleWhateverTheDialogLastKept) {
    const auto client = PatternDocument();
    CRecordingDocument& document = *Documents().back();
    // The dialog's kept content: the raw data series.
    ASSERT_TRUE(WriteProfileLong("Export", "Series", 1));
    const std::string folder = PathOf("single");
    std::filesystem::create_directories(folder);

    const auto started = platform::call<IRecordingDocument::Export>(
        client, eExportTiff, folder + "/plane.tif", 0, 0, 1, 0, 0, 0, -1, -1);
    ASSERT_TRUE(started.ok());
    EXPECT_NE(*started, 0);
    ASSERT_TRUE(Finished(document));
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"plane.tif"});
}

} // namespace
} // namespace ostra
