// Exports of a recording window's contents: the export dialog offers them while the window
// draws one image, and the file holds the picture the window showed when the export was chosen
// (its plane, at the view's size), also when a client asks for the window image.
#include "loaded_data_server.h"

#include <data-server/core/worker_thread.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/files/dialogs/export_choices.h>
#include <data-server/files/formats/table/image_file_format.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ostra {
namespace {

constexpr std::int32_t kSide = 8;
// Planes hold 0, 100 and 200, which all fit an 8-bit sample. A fourth plane would need 300, which
// wraps to 44 and would no longer be the brightest.
constexpr std::int32_t kPlanes = 3;
constexpr std::int32_t kHistogramWindow = RecordingWindowType::kHistogram;
constexpr const char* kBmp = "BMP - Windows Bitmap (*.bmp)";

class WindowContentsExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Loaded());
        std::filesystem::create_directories(m_folder);
    }
    // This runs before the fixture's members are destroyed, so the folder goes while the session
    // still exists. Tests therefore wait for an export to end before they finish.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // A shown 8 x 8 image of three planes, plane z all 100 z, whose window shows `plane`; the
    // session's active document.
    CRecordingDocument* DocumentShowingPlane(std::int32_t plane) {
        // A failed call and a call that returns zero both end in nullptr, which each test asserts
        // against before going on.
        auto made = platform::call<IOstra::MakeNewImageDocument>(client, kSide, kSide, kPlanes, 1,
                                                                 1, 1, std::int16_t{-1});
        if (!made.ok() || !*made)
            return nullptr;
        // The cast is to a reference, so a document set of another class throws instead of giving
        // null. The new document is taken to be the last one in the list.
        auto& documents = dynamic_cast<CSessionRecordingSet&>(*root->GetSessionDocuments());
        CRecordingDocument* document = documents.GetDocuments().back();
        CImageContainer* image = document->GetImageContainer();
        for (std::int64_t z = 0; z < kPlanes; ++z) {
            // One line of 8 equal samples serves all 8 rows of the plane. For z = 2 each sample is
            // 200.
            const std::vector<std::uint8_t> line(kSide, std::uint8_t(100 * z));
            for (std::int64_t y = 0; y < kSide; ++y)
                image->WriteLine(0, 0, z, y, kSide, SampleType::k8Bit, line.data());
        }
        // There is a painter only while the window draws an image. The shown plane is chosen in
        // the painter's format, not in the document.
        CImagePainter* painter = document->GetWindowManager().GetPainter();
        if (painter == nullptr)
            return nullptr;
        painter->GetFormat().SetPlaneIndex(plane);
        // ExportRecording takes no document, so the one under test has to be the active one first.
        documents.ActivateDocument(*document);
        return document;
    }
    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*root->GetSessionCommands());
    }
    // Runs the interface queue for up to 10 seconds until the document has no running operation or
    // that operation is finished; false on timeout. It says only that the job ended, not that it
    // succeeded, so tests read the written file afterwards.
    static bool ExportEnded(CRecordingDocument& document) {
        return platform::uiQueue().runUntil(
            [&document] {
                const CSharedObjectThread* job = document.GetRunningOperation();
                return job == nullptr || job->IsFinished();
            },
            10000);
    }
    std::string File(const char* name) const { return (m_folder / name).string(); }

    testing::LoadedDataServer server; // outlives the session and its documents
    platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
    platform::ComPtr<platform::IDispatch> client{root};
    // The process number keeps test processes that run at the same time out of each other's
    // folder. Within one process, tests reuse the path after TearDown has removed it.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("windowexport-" + std::to_string(::getpid()));
};

// The size of the picture and the brightness of its middle in whatever colour the channel has.
struct Written {
    QSize size;
    // Stays -1 when the file cannot be read, which fails both the check for 0 and the check for
    // more than 100.
    int grey = -1;
};
Written Read(const std::string& path) {
    const QImage image(QString::fromStdString(path));
    if (image.isNull())
        return {};
    // The largest of the three colour parts is the brightness whatever the channel's colour: (0,
    // 200, 0) and (200, 200, 200) both give 200.
    const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
    return {image.size(), std::max({qRed(middle), qGreen(middle), qBlue(middle)})};
}
// The image is square, so fitted into the view it is as wide and high as the view's shorter side:
// a view of 640 x 480 gives 480 x 480. Without a view size the result is an invalid QSize.
QSize FittedSquare(CRecordingDocument& document) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!document.GetWindowManager().GetActiveViewSize(width, height))
        return {};
    const int side = std::min(width, height);
    return {side, side};
}

TEST_F(WindowContentsExport, TheDialogOffersTheWindowWhoseShownPlaneIsWritten) {
    // Each round makes its own document in the same session and writes a file of its own, so the
    // second round cannot pass on the picture of the first.
    for (const std::int32_t plane : {2, 0}) {
        SCOPED_TRACE(plane);
        CRecordingDocument* document = DocumentShowingPlane(plane);
        ASSERT_NE(document, nullptr);
        const std::string path = File(plane == 0 ? "plane0.bmp" : "plane2.bmp");
        bool offered = false;
        // Takes the place of the real dialog. The lambda refers to locals of this round, so it
        // must not be called after the round ends; the next round sets a new one.
        Commands().SetExportDialog([&](CRecordingDocument&, const ExportSettings& initial,
                                       const ExportDialogInput& input) {
            // The wanted content comes back unchanged only when it is available, so equality means
            // that the dialog would offer it.
            offered = FallBackToAvailable(ExportContent::kWindowImage, input.available) ==
                      ExportContent::kWindowImage;
            // Starting from the initial settings leaves all but the content, file name and format
            // as the program proposed them.
            ExportSettings chosen = initial;
            chosen.content = ExportContent::kWindowImage;
            chosen.fileName = path;
            chosen.formatName = kBmp;
            return std::optional<ExportSettings>(chosen);
        });
        // What the window shows once the export was chosen is not what is written.
        ASSERT_NE(root->ExportRecording(), 0);
        // Plane 1 holds 100, which is neither 0 nor above 100. A job that read the plane this late
        // would fail the brightness check in both rounds.
        document->GetWindowManager().GetPainter()->GetFormat().SetPlaneIndex(1);
        ASSERT_TRUE(ExportEnded(*document));

        EXPECT_TRUE(offered);
        const Written written = Read(path);
        EXPECT_EQ(written.size, FittedSquare(*document));
        if (plane == 0)
            EXPECT_EQ(written.grey, 0);
        else
            EXPECT_GT(written.grey, 100) << "plane 2 holds 200";
    }
}

TEST_F(WindowContentsExport, AWindowThatDrawsNoImageOffersNoContents) {
    CRecordingDocument* document = DocumentShowingPlane(0);
    ASSERT_NE(document, nullptr);
    // The switch comes before the export, because the available contents depend on what the window
    // draws at that moment.
    ASSERT_TRUE(document->GetWindowManager().SwitchToWindowType(kHistogramWindow, false, false));
    // Starts as true, so the final check also fails if the dialog was never asked.
    bool offered = true;
    Commands().SetExportDialog(
        [&](CRecordingDocument&, const ExportSettings&,
            const ExportDialogInput& input) -> std::optional<ExportSettings> {
            offered = FallBackToAvailable(ExportContent::kWindowImage, input.available) ==
                      ExportContent::kWindowImage;
            // No settings means the dialog was cancelled. ExportRecording then returns 0, and
            // there is no job to wait for.
            return std::nullopt;
        });
    EXPECT_EQ(root->ExportRecording(), 0);
    EXPECT_FALSE(offered);
}

TEST_F(WindowContentsExport, AClientsWindowImageIsTheWindowsPicture) {
    CRecordingDocument* document = DocumentShowingPlane(2);
    ASSERT_NE(document, nullptr);
    // This request goes straight to Export, so no dialog is set: windowImage asks for what the
    // other tests choose as kWindowImage.
    DocumentExport request;
    request.format = eExportBmp;
    request.fileName = File("client.bmp");
    request.windowImage = true;
    ASSERT_TRUE(Commands().Export(*document, request));
    ASSERT_TRUE(ExportEnded(*document));
    const Written written = Read(request.fileName);
    EXPECT_EQ(written.size, FittedSquare(*document));
    EXPECT_GT(written.grey, 100) << "plane 2 holds 200";
}

} // namespace
} // namespace ostra
