// The region objects a client reaches from its session: the scan region list of the live
// recording, and the list files object that loads into it, which a client may keep after its
// session went.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/ole_roi_files_interface.h>
#include <data-server/overlay/roi_list_file.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;

class SessionRoiFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One list of two lines in the program's region folder.
        const std::string rois = testing::pathIn(folder, "program/ROIS");
        std::filesystem::create_directories(rois);
        CVectorOverlayModel lines;
        for (double y : {1.0, 2.0}) {
            const OverlayPoint points[] = {{1, y}, {20, y}};
            ASSERT_TRUE(lines.AddElement(OverlayMode::kLine, 2, points));
        }
        std::int64_t size = 0;
        auto block = lines.SaveToMemory(size);
        ASSERT_TRUE(block);
        ASSERT_TRUE(
            CRoiListFile(rois + "/two.rls", "Two lines").Write({block.get(), std::size_t(size)}));

        root = platform::makeCom<COstraSessionRoot>();
        client = ComPtr<IDispatch>(root);
    }

    testing::TempFolder folder;
    testing::ScopedEnv data{"XDG_DATA_HOME", testing::pathIn(folder, "user").c_str()};
    testing::ScopedEnv home{"KYR_HOME", testing::pathIn(folder, "program").c_str()};
    testing::RegisteredFakeHost app;
    ComPtr<COstraSessionRoot> root;
    ComPtr<IDispatch> client;
};

TEST_F(SessionRoiFilesTest, AListLoadsIntoTheRecordingsRegionsAndItsObjectOutlivesTheSession) {
    EXPECT_FALSE(platform::call<IOstra::RoiList>(client).valueOr(nullptr)) << "before login";
    ASSERT_EQ(root->Login(), -1);
    const ComPtr<IDispatch> regions = platform::call<IOstra::RoiList>(client).valueOr(nullptr);
    ASSERT_TRUE(regions);
    const ComPtr<CVectorOverlayModel> list = root->GetScanSetup()->LiveRecording()->GetRoiList();
    EXPECT_EQ(regions.get(), list->GetAutomationObject().get());

    const ComPtr<IDispatch> files = platform::call<IOstra::RoiFiles>(client).valueOr(nullptr);
    ASSERT_TRUE(files);
    EXPECT_EQ(platform::call<IOstra::RoiFiles>(client).valueOr(nullptr).get(), files.get());
    ASSERT_EQ(platform::call<IOleRoiFiles::GetNumberFiles>(files).valueOr(-1), 1);
    EXPECT_EQ(platform::call<IOleRoiFiles::LoadScanROI>(files, 0).valueOr(0), -1);
    EXPECT_EQ(list->GetNumberElements(), 2);

    // The client keeps the files object: with the session gone a load fails, and touches
    // nothing of it.
    client.reset();
    root.reset();
    EXPECT_EQ(platform::call<IOleRoiFiles::LoadScanROI>(files, 0).valueOr(-1), 0);
    EXPECT_EQ(platform::call<IOleRoiFiles::GetNumberFiles>(files).valueOr(-1), 1);
}

} // namespace
} // namespace ostra
