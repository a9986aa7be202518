// Exports of recording documents: the numbered format written as the document's job, the document
// keeping its name and unsaved state, and refusals that leave no job behind.
#include <data-server/files/conversion/recording_export.h>

#include <data-server/files/conversion/tests/document_folder.h>
#include <data-server/files/formats/table/image_file_format.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/recording_document.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra {
namespace {

using testing::MakeContainer;

// Runs ExportRecordingAs on the fixture's document and judges it by the files on disk, the
// document's state and the last text shown. Request builds the input, and WaitForJob lets a
// started export finish before its file is looked for. Refused exports are checked at once, as
// they leave no job to wait for.
class RecordingExportTest : public testing::DocumentFolder {
protected:
    DocumentExport Request(std::int32_t format, const char* name) const {
        DocumentExport request;
        request.format = format;
        request.fileName = PathOf(name);
        request.channelForRgb = {0, 1, -1};
        return request;
    }
    // Work waiting in the host's queue is run first, so that a report still pending there is
    // counted. An empty result means that nothing has been reported in the whole test so far.
    std::string LastMessage() {
        m_app.host.queue.processPending();
        return Messages().empty() ? std::string() : Messages().back();
    }
};

// A TIFF keeps no scan parameters: after the export the window still asks to be saved, under its
// own name.
TEST_F(RecordingExportTest, WritesTheNumberedFormatAsTheDocumentsJobAndCountsAsNoSave) {
    MakeContainer(*m_document->GetImageContainer(), 2, 1, 1, 4, 5);
    m_document->SetTitle("Unnamed3");
    m_document->SetModifiedFlag(true);
    ASSERT_TRUE(ExportRecordingAs(*m_document, Request(eExportTiff, "cells.tif")));
    ASSERT_TRUE(WaitForJob());
    EXPECT_TRUE(std::filesystem::exists(PathOf("cells.tif")));
    // The star is the modified mark; a save would have cleared it and could have put the file's
    // name in the title.
    EXPECT_EQ(m_document->GetTitle(), "Unnamed3 *");
    EXPECT_TRUE(m_document->IsModified());
    EXPECT_EQ(LastMessage(), "");
}

TEST_F(RecordingExportTest, RefusalsAreReportedAndLeaveNoJob) {
    EXPECT_FALSE(ExportRecordingAs(*m_document, Request(eExportTiff, "empty.tif")));
    EXPECT_EQ(LastMessage(), "Action aborted. No image data. ");

    // The refusal above needs the container still empty. From here on there is an image, which
    // leaves format 99 as the reason to refuse.
    MakeContainer(*m_document->GetImageContainer(), 1, 1, 1, 2, 2);
    EXPECT_FALSE(ExportRecordingAs(*m_document, Request(99, "unknown.tif")));
    EXPECT_EQ(LastMessage(), "The export format is not supported!");
    EXPECT_FALSE(m_document->IsOperationRunning());
    EXPECT_EQ(m_document->GetRunningOperation(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(PathOf("unknown.tif")));

    MakeContainer(*m_document->GetImageContainer(), 1, 2, 3, 2, 2);
    // The image has 3 z positions and 2 times, so 0 to 2 and 0 to 1 are valid and the first four
    // pairs miss by one. With 4 pixels a plane, 1 << 30 planes come to 2^32 pixels, which would
    // wrap to 0 in 32 bits and look like a valid offset.
    for (const auto& [z, t] : {std::pair{3, 0}, {-1, 0}, {0, 2}, {0, -1}, {1 << 30, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(std::pair{z, t}));
        DocumentExport request = Request(eExportTiff, "beyond.tif");
        request.indexZ = z;
        request.indexT = t;
        EXPECT_FALSE(ExportRecordingAs(*m_document, request));
        EXPECT_EQ(LastMessage(), "Invalid parameter for preparing image output.");
        EXPECT_EQ(m_document->GetRunningOperation(), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("beyond.tif")));
    DocumentExport last = Request(eExportTiff, "last.tif");
    last.indexZ = 2;
    last.indexT = 1;
    EXPECT_TRUE(ExportRecordingAs(*m_document, last)) << "the last image is one of its own";
    ASSERT_TRUE(WaitForJob());
    EXPECT_TRUE(std::filesystem::exists(PathOf("last.tif")));
}

} // namespace
} // namespace ostra
