// Exports start from the image that the document's window shows: the export dialog is handed
// the shown plane and time point, and so is the export a save makes into an experiment folder;
// a shown image beyond the recording is brought back within it.
#include "loaded_data_server.h"

#include <data-server/display/render/image_painter.h>
#include <data-server/files/conversion/tests/job_without_thread.h>
#include <data-server/files/dialogs/export_choices.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/options/options_store.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace ostra {
namespace {

using Indices = std::pair<std::int32_t, std::int32_t>; // plane, time point

// A job that notes the image its export starts from and then cannot start.
class NotingJob : public testing::JobWithoutThread {
public:
    explicit NotingJob(Indices& noted) : m_noted(noted) {}
    bool Create() override {
        m_noted = {m_settings.indexZ, m_settings.indexT};
        return false;
    }

private:
    Indices& m_noted;
};

class ExportStartsAtShownImage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Loaded()); }

    // A new 8 x 8 image of three planes and two time points whose window shows `shown`; the
    // session's active document.
    CRecordingDocument* DocumentShowing(Indices shown) {
        auto made =
            platform::call<IOstra::MakeNewImageDocument>(client, 8, 8, 3, 2, 1, 1, std::int16_t{0});
        if (!made.ok() || !*made)
            return nullptr;
        auto& documents = dynamic_cast<CSessionRecordingSet&>(*root->GetSessionDocuments());
        CRecordingDocument* document = documents.GetDocuments().back();
        CImagePainter* painter = document->GetWindowManager().GetPainter();
        if (painter == nullptr)
            return nullptr;
        painter->GetFormat().SetPlaneIndex(shown.first);
        painter->GetFormat().SetTimeIndex(shown.second);
        documents.ActivateDocument(*document);
        return document;
    }
    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*root->GetSessionCommands());
    }

    testing::LoadedDataServer server; // outlives the session and its documents
    platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
    platform::ComPtr<platform::IDispatch> client{root};
};

struct ShownCase {
    Indices shown;
    Indices exported;
};
constexpr ShownCase kShownCases[] = {
    {{2, 1}, {2, 1}},
    {{0, 0}, {0, 0}},
    {{7, 5}, {2, 1}},   // beyond the recording: its last plane and time point
    {{-1, -3}, {0, 0}}, // before it: the first
};

TEST_F(ExportStartsAtShownImage, TheExportDialogIsHandedTheShownImage) {
    for (const ShownCase& c : kShownCases) {
        SCOPED_TRACE(::testing::PrintToString(c.shown));
        ASSERT_NE(DocumentShowing(c.shown), nullptr);
        Indices handed{-9, -9};
        Commands().SetExportDialog([&](CRecordingDocument&, const ExportSettings& initial,
                                       const ExportDialogInput&) -> std::optional<ExportSettings> {
            handed = {initial.indexZ, initial.indexT};
            return std::nullopt;
        });
        EXPECT_EQ(root->ExportRecording(), 0);
        EXPECT_EQ(handed, c.exported);
    }
}

TEST_F(ExportStartsAtShownImage, AnExperimentExportStartsAtTheShownImage) {
    const auto folder = std::filesystem::temp_directory_path() / "shownimage-atto";
    std::filesystem::create_directories(folder);
    COptionsStore& options = root->GetOptionsStore();
    ASSERT_TRUE(options.SetText(OptionId::AttoExperimentalDirectory, folder.c_str()));
    options.SetLong(OptionId::UseAutoSave, 2);
    platform::setNonInteractive(true); // the job's failure to start is reported without a person
    Indices noted{-9, -9};
    Commands().SetJobMaker([&noted] { return new NotingJob(noted); });
    ASSERT_NE(DocumentShowing({1, 1}), nullptr);
    root->SaveRecording();
    EXPECT_EQ(noted, (Indices{1, 1}));
    options.SetLong(OptionId::UseAutoSave, 0);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace ostra
