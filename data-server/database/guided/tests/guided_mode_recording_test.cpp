// A guided-mode method as a recording: the browser's loaded method and its reuse as the live
// scan set-up.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/fake_scan_controller.h>
#include <data-server/acquisition/track.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/guided/guided_mode_database.h>
#include <data-server/database/guided/guided_mode_reuse.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/database/image-database/thumbnail_column.h>

#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ostra {
namespace {

using platform::ComPtr;

// A methods database with one method, "bleach" (objective "10x", one track, 256 samples).
class GuidedModeRecording : public ::testing::Test {
protected:
    // Saves the fixture's one method through a temporary recording tree. The ASSERT macros return
    // from SetUp on failure, and a fatal failure here keeps the test body from running, so the
    // tests can rely on the row being there.
    void SetUp() override {
        ASSERT_TRUE(CreateEmptyUserDatabase(m_path.c_str()));
        auto method = platform::makeCom<COleRecording>();
        ASSERT_TRUE(method->m_name.Assign("bleach") && method->m_availableObjective.Assign("10x"));
        method->m_samplesPerLine = 256;
        ASSERT_TRUE(method->GetTracks()->AddNewUnbound());
        ASSERT_TRUE(SaveToImageDatabase(*method, m_path.c_str(), {}, false));
        // Read only after the save succeeded, so that it is the ID of the stored row; the tests
        // pass it to MoveID and ReuseFromGuidedMode.
        m_id = method->m_idRecording;
        method->Disconnect();
    }

    testing::RegisteredFakeHost m_app;
    platform::testing::TempFolder m_folder;
    // The initializer uses m_folder, so this member must stay declared after it: members are
    // constructed in declaration order.
    std::string m_path = testing::pathIn(m_folder, "Guided.mdb");
    std::int32_t m_id = 0;
};

// Compares object addresses: two reads under one selection must give the same recording, and a
// read after the next move must give a new one.
TEST_F(GuidedModeRecording, TheSelectedMethodIsOneObjectUntilTheSelectionChanges) {
    auto methods = platform::makeCom<CGuidedModeDatabase>(m_path.c_str());
    EXPECT_FALSE(methods->Recording()) << "no selection";

    ASSERT_TRUE(methods->MoveIndex(0));
    // This reference keeps the object alive to the end of the test. Without it the later recording
    // could be allocated at the same address, and the inequality check below would prove nothing.
    const ComPtr<COleRecording> first = methods->Recording();
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->m_name.GetString(), "bleach");
    EXPECT_EQ(first->m_samplesPerLine, 256);
    EXPECT_EQ(methods->Recording().get(), first.get());

    // The database has one row, so this selects the same method as index 0 did. A move drops the
    // loaded recording even when it ends on the same row.
    ASSERT_TRUE(methods->MoveID(m_id));
    const ComPtr<COleRecording> again = methods->Recording();
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), first.get());
    // The caller's reference keeps the object itself, but not its place in a tree: after the move
    // it has neither an owner nor a track collection. Code that holds a method across a selection
    // change can't count on either.
    EXPECT_FALSE(first->GetOwner()) << "a dropped method is disconnected";
    EXPECT_EQ(first->GetTracksIfAny(), nullptr);
}

TEST_F(GuidedModeRecording, ReuseKeepsTheObjectiveInUseAndResendsTheWholeTree) {
    auto methods = platform::makeCom<CGuidedModeDatabase>(m_path.c_str());
    auto hardware = platform::makeCom<test_support::FakeRecordScanController>();
    auto live = platform::makeCom<COleRecording>();
    live->BindToScanController(CMavikScanControllerDriver(ComPtr<platform::IDispatch>(hardware)));
    // Differs from the saved method's "10x", so the check after the reuse can tell which of the
    // two objectives was kept.
    live->StoreText(&COleRecording::m_availableObjective, "63x");

    // The single row has the ID m_id, so m_id + 1 names no method. The 512 checked next is the
    // live recording's own value; the method's 256 would show that something had been copied.
    EXPECT_FALSE(ReuseFromGuidedMode(*methods, *live, m_id + 1));
    EXPECT_EQ(live->m_samplesPerLine, 512) << "an unknown method changes nothing";

    // Drops the entries of the binding and of the refused reuse, so that what is found below comes
    // from the successful call.
    hardware->log.clear();
    ASSERT_TRUE(ReuseFromGuidedMode(*methods, *live, m_id));
    EXPECT_EQ(live->m_samplesPerLine, 256);
    // Read back from the hardware after the put: the objective it holds is the one in use.
    EXPECT_STREQ(live->m_availableObjective.GetString(), "63x");
    const auto& log = hardware->log;
    const auto deleted = std::find(log.begin(), log.end(), "TracksDeleteAll");
    ASSERT_NE(deleted, log.end());
    // The search starts at the deletion, not at the beginning of the log: an added track counts
    // only if it came after the old ones were removed.
    EXPECT_NE(std::find(deleted, log.end(), "TrackAdd"), log.end());
    // One track is what the saved method has; a larger count would mean that the previous tracks
    // survived the reuse.
    EXPECT_EQ(hardware->tracks.size(), 1u);
    live->Disconnect();
}

// The guided-mode database of every hardware configuration holds the delivered methods; each
// loads as a recording with the scan it names, and its thumbnail is a whole bitmap.
TEST(DeliveredMethods, EveryConfigurationHoldsMethodsThatLoadWithTheirThumbnails) {
    testing::RegisteredFakeHost app;
    platform::testing::TempFolder folder;
    // What one delivered method must load as; firstTrackChannels is compared with both the
    // detection and the data channel count of track 0.
    struct Row {
        std::int32_t id;
        const char* scanMode;
        std::int32_t planes;
        bool timeSeries;
        std::int32_t tracks, firstTrackChannels;
    };
    // For example, method 5 is a stack of 10 planes repeated over time with one track, and method
    // 7 is a single plane with two tracks, the first having one channel.
    const Row rows[] = {{1, "Plane", 1, false, 1, 1},  {2, "Plane", 1, false, 1, 2},
                        {3, "Stack", 20, false, 1, 1}, {4, "Plane", 1, true, 1, 1},
                        {5, "Stack", 10, true, 1, 1},  {6, "Line", 1, true, 1, 1},
                        {7, "Plane", 1, false, 2, 1}};
    // Configurations 0 to 9 are created and their rows counted; the detailed checks further down
    // run on configuration 0 alone.
    for (int configuration = 0; configuration <= 9; ++configuration) {
        const std::string name = "GuidedModeDatabase" + std::to_string(configuration);
        const std::string path = testing::pathIn(folder, name + ".mdb");
        ASSERT_TRUE(CreateFromResource(path.c_str(), name.c_str())) << name;
        auto db = platform::Database::open(path, platform::OpenMode::ReadOnly);
        ASSERT_TRUE(db.ok());
        EXPECT_EQ(*db->query("SELECT count(*) FROM [Recordings]")->at(0).at(0).toLong(),
                  static_cast<std::int32_t>(std::size(rows)))
            << name;
    }
    const std::string path = testing::pathIn(folder, "GuidedModeDatabase0.mdb");
    auto methods = platform::makeCom<CGuidedModeDatabase>(path.c_str());
    for (const Row& row : rows) {
        ASSERT_TRUE(methods->MoveID(row.id));
        EXPECT_FALSE(methods->GetRecordingName().IsEmpty()) << row.id;
        EXPECT_FALSE(methods->GetRecordingDescription().IsEmpty()) << row.id;
        auto method = platform::makeCom<COleRecording>();
        ASSERT_TRUE(methods->LoadRecordingInto(*method, row.id)) << row.id;
        EXPECT_STREQ(method->m_scanMode.GetString(), row.scanMode) << row.id;
        EXPECT_EQ(method->m_planesPerVolume, row.planes) << row.id;
        EXPECT_EQ(method->m_timeSeries != 0, row.timeSeries) << row.id;
        // Fatal on a mismatch, because the loop below uses row.tracks as the bound for GetItemAt.
        ASSERT_EQ(method->GetTracks()->GetCount(), row.tracks) << row.id;
        // Multiplex orders count from 1, as the scan set-up numbers its tracks.
        for (std::int32_t i = 0; i < row.tracks; ++i)
            EXPECT_EQ(
                platform::comCast<COleTrack>(method->GetTracks()->GetItemAt(i))->m_multiplexOrder,
                i + 1)
                << row.id;
        auto first = platform::comCast<COleTrack>(method->GetTracks()->GetItemAt(0));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->GetDetectionChannelsCollection()->GetCount(), row.firstTrackChannels)
            << row.id;
        EXPECT_EQ(first->GetDataChannelsCollection()->GetCount(), row.firstTrackChannels) << row.id;
        method->Disconnect();

        const auto bmp = ReadThumbnailFromDatabase(path.c_str(), row.id);
        ASSERT_TRUE(bmp) << row.id;
        // 54 bytes are the 14-byte file header plus the 40-byte info header of a bitmap. The check
        // is fatal because the next lines index into those headers.
        ASSERT_GE(bmp->size(), 54u);
        // Bitmap headers are little-endian: the width starts at byte 18 and the height at byte 22,
        // so a side of 64 shows in the first byte of each.
        EXPECT_EQ((*bmp)[18], 64) << "width, method " << row.id;
        EXPECT_EQ((*bmp)[22], 64) << "height, method " << row.id;
    }
    EXPECT_TRUE(app.host.boxes().empty());
}

} // namespace
} // namespace ostra
