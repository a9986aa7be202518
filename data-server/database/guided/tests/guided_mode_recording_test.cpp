// A guided-mode method as a recording: the browser's loaded method and its reuse as the live
// scan set-up.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/fake_scan_controller.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/guided/guided_mode_database.h>
#include <data-server/database/guided/guided_mode_reuse.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ostra {
namespace {

using platform::ComPtr;

// A methods database with one method, "bleach" (objective "10x", one track, 256 samples).
class GuidedModeRecording : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateEmptyUserDatabase(m_path.c_str()));
        auto method = platform::makeCom<COleRecording>();
        ASSERT_TRUE(method->m_name.Assign("bleach") && method->m_availableObjective.Assign("10x"));
        method->m_samplesPerLine = 256;
        ASSERT_TRUE(method->GetTracks()->AddNewUnbound());
        ASSERT_TRUE(SaveToImageDatabase(*method, m_path.c_str(), {}, false));
        m_id = method->m_idRecording;
        method->Disconnect();
    }

    testing::RegisteredFakeHost m_app;
    platform::testing::TempFolder m_folder;
    std::string m_path = testing::pathIn(m_folder, "Guided.mdb");
    std::int32_t m_id = 0;
};

TEST_F(GuidedModeRecording, TheSelectedMethodIsOneObjectUntilTheSelectionChanges) {
    auto methods = platform::makeCom<CGuidedModeDatabase>(m_path.c_str());
    EXPECT_FALSE(methods->Recording()) << "no selection";

    ASSERT_TRUE(methods->MoveIndex(0));
    const ComPtr<COleRecording> first = methods->Recording();
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->m_name.GetString(), "bleach");
    EXPECT_EQ(first->m_samplesPerLine, 256);
    EXPECT_EQ(methods->Recording().get(), first.get());

    ASSERT_TRUE(methods->MoveID(m_id));
    const ComPtr<COleRecording> again = methods->Recording();
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), first.get());
    EXPECT_FALSE(first->GetOwner()) << "a dropped method is disconnected";
    EXPECT_EQ(first->GetTracksIfAny(), nullptr);
}

TEST_F(GuidedModeRecording, ReuseKeepsTheObjectiveInUseAndResendsTheWholeTree) {
    auto methods = platform::makeCom<CGuidedModeDatabase>(m_path.c_str());
    auto hardware = platform::makeCom<test_support::FakeRecordScanController>();
    auto live = platform::makeCom<COleRecording>();
    live->BindToScanController(CMavikScanControllerDriver(ComPtr<platform::IDispatch>(hardware)));
    live->StoreText(&COleRecording::m_availableObjective, "63x");

    EXPECT_FALSE(ReuseFromGuidedMode(*methods, *live, m_id + 1));
    EXPECT_EQ(live->m_samplesPerLine, 512) << "an unknown method changes nothing";

    hardware->log.clear();
    ASSERT_TRUE(ReuseFromGuidedMode(*methods, *live, m_id));
    EXPECT_EQ(live->m_samplesPerLine, 256);
    // Read back from the hardware after the put: the objective it holds is the one in use.
    EXPECT_STREQ(live->m_availableObjective.GetString(), "63x");
    const auto& log = hardware->log;
    const auto deleted = std::find(log.begin(), log.end(), "TracksDeleteAll");
    ASSERT_NE(deleted, log.end());
    EXPECT_NE(std::find(deleted, log.end(), "TrackAdd"), log.end());
    EXPECT_EQ(hardware->tracks.size(), 1u);
    live->Disconnect();
}

} // namespace
} // namespace ostra
