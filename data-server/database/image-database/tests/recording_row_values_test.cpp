// Row values of a recording: the stored scan mode and the multiplex orders of loaded tracks.
#include <data-server/acquisition/parameter_tree_root.h>
#include <data-server/database/image-database/recording_row_values.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;

TEST(StoredScanMode, LineSelectIsStoredAsLine) {
    EXPECT_STREQ(StoredScanMode("LineSelect"), "Line");
    EXPECT_STREQ(StoredScanMode("Plane"), "Plane");
    EXPECT_STREQ(StoredScanMode("Line"), "Line");
}

TEST(MultiplexOrders, GapsCloseAndRatioChannelsFollowTheirTracks) {
    auto root = platform::makeCom<CParameterTreeRoot>();
    COleTracks& tracks = *root->GetTracks();
    std::vector<ComPtr<COleTrack>> added;
    for (std::int32_t order : {5, 2, 7}) {
        added.push_back(platform::comCast<COleTrack>(tracks.AddNewUnbound()));
        added.back()->m_multiplexOrder = order;
    }
    auto channel =
        platform::comCast<COleDataChannel>(added[2]->GetDataChannelsCollection()->AddNewUnbound());
    channel->m_ratioType = 1;
    channel->m_ratioTrack1 = 4; // the track of order 5
    channel->m_ratioTrack2 = 6; // the track of order 7
    auto plain =
        platform::comCast<COleDataChannel>(added[0]->GetDataChannelsCollection()->AddNewUnbound());
    plain->m_ratioTrack1 = 4; // no ratio type: left alone

    CloseMultiplexOrderGaps(tracks);
    EXPECT_EQ(added[1]->m_multiplexOrder, 1);
    EXPECT_EQ(added[0]->m_multiplexOrder, 2);
    EXPECT_EQ(added[2]->m_multiplexOrder, 3);
    EXPECT_EQ(channel->m_ratioTrack1, 1);
    EXPECT_EQ(channel->m_ratioTrack2, 2);
    EXPECT_EQ(plain->m_ratioTrack1, 4);
}

} // namespace
} // namespace ostra
