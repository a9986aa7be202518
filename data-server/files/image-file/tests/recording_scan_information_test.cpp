// A live recording's scan information: the bytes of a small recording, written out and applied
// back to a fresh one.
#include <data-server/files/image-file/recording_scan_information.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/track.h>
#include <data-server/interface/acquisition_interfaces.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <cstring>

namespace ostra {
namespace {

using platform::ComPtr;
using R = COleRecording;

// Little-endian entries as the block lays them out, written without the production builder.
class ExpectedBlock {
public:
    // An entry without payload: just the twelve bytes of tag, type and size.
    ExpectedBlock& marker(std::uint32_t tag) { return head(tag, 0, 0); }
    // The size counts two zero bytes after the characters: "Rec 1" gives 5 + 2 = 7, so the entry
    // takes 19 bytes. Nothing aligns the next entry.
    ExpectedBlock& text(std::uint32_t tag, const char* s) {
        const std::size_t n = std::strlen(s);
        head(tag, 2, static_cast<std::uint32_t>(n + 2));
        for (std::size_t i = 0; i < n; ++i)
            bytes.push_back(static_cast<std::byte>(s[i]));
        bytes.push_back(std::byte{0});
        bytes.push_back(std::byte{0});
        return *this;
    }
    ExpectedBlock& whole(std::uint32_t tag, std::int32_t v) {
        head(tag, 4, 4);
        return u32(static_cast<std::uint32_t>(v));
    }
    // The bit pattern is copied rather than converted, and its low half goes out first, which
    // keeps all eight bytes little-endian.
    ExpectedBlock& real(std::uint32_t tag, double v) {
        head(tag, 5, 8);
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u32(static_cast<std::uint32_t>(bits));
        return u32(static_cast<std::uint32_t>(bits >> 32));
    }
    // Growing fills with zero bytes. The builder's own bytes are resized too, so the unpadded
    // length has to be checked before this call.
    std::vector<std::byte> padded(std::size_t size) {
        bytes.resize(size);
        return bytes;
    }
    std::vector<std::byte> bytes;

private:
    ExpectedBlock& head(std::uint32_t tag, std::uint32_t type, std::uint32_t size) {
        u32(tag);
        u32(type);
        return u32(size);
    }
    // Lowest byte first: 0x10000001 becomes 01 00 00 10.
    ExpectedBlock& u32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::byte>(v >> shift));
        return *this;
    }
};

// A half is exact in binary, so this value can be compared with plain equality after the round
// trip.
constexpr double kSample0Time = 46000.5;

// Unbound, so every put is stored as given. Notes stay empty and must not be written.
ComPtr<R> SmallRecording() {
    // The puts use EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a
    // value.
    auto r = platform::makeCom<R>();
    EXPECT_TRUE(platform::put<IOleRecording::Name>(r, "Rec 1"));
    EXPECT_TRUE(platform::put<IOleRecording::ScanMode>(r, "Plane"));
    EXPECT_TRUE(platform::put<IOleRecording::SamplesPerLine>(r, 256));
    EXPECT_TRUE(platform::put<IOleRecording::LinesPerPlane>(r, 128));
    EXPECT_TRUE(platform::put<IOleRecording::ZoomX>(r, 2.0));
    EXPECT_TRUE(platform::put<IOleRecording::Rotation>(r, 0.5));
    EXPECT_TRUE(platform::put<IOleRecording::Nutation>(r, 0.25));
    EXPECT_TRUE(platform::put<IOleRecording::TimeSeries>(r, std::int16_t{1}));
    r->m_sample0Time = platform::OleDate{kSample0Time};
    EXPECT_TRUE(r->m_user.Assign("anna"));
    return r;
}

std::vector<std::byte> BlockOf(const ComPtr<R>& r) {
    CRecordingScanInformation info(r);
    return WriteScanInformation(&info);
}

TEST(RecordingScanInformation, SmallRecordingGivesTheseBytes) {
    ExpectedBlock e;
    // The comparison is byte for byte, so the order of entries matters as much as their values.
    // This marker opens the recording and the last 0xFFFFFFFF closes it.
    e.marker(0x10000000).text(0x10000001, "Rec 1").text(0x10000008, "Plane");
    e.whole(0x10000009, 1).whole(0x1000000A, 128).whole(0x1000000B, 256).whole(0x1000000C, 1);
    for (std::uint32_t tag = 0x1000000D; tag <= 0x10000011; ++tag)
        e.whole(tag, -1);
    e.whole(0x10000012, 512).whole(0x10000013, 0);
    e.whole(0x10000014, -1).whole(0x10000015, 0); // truth values: -1 and 0
    e.real(0x10000016, 2.0).real(0x10000017, 1.0).real(0x10000018, 1.0);
    e.real(0x10000019, 0.0).real(0x1000001A, 0.0).real(0x1000001B, 0.0);
    e.real(0x1000001C, 1.0).real(0x1000001D, 1.0).real(0x1000001E, 1.0);
    e.real(0x1000001F, 512.0).real(0x10000020, 512.0).real(0x10000021, 1.0);
    // Rotation stands before Nutation.
    e.real(0x10000034, 0.5).real(0x10000023, 0.25).real(0x10000035, 0.0);
    e.real(0x10000036, kSample0Time);
    e.whole(0x10000039, 0).real(0x10000040, 0.0).whole(0x10000043, 0).real(0x10000044, 0.0);
    e.whole(0x10000045, 0).whole(0x10000046, 0).text(0x10000047, "anna");
    // The four lists, empty but present, and the closing end tag.
    for (const std::uint32_t list : {0x30000000U, 0x20000000U, 0x11000000U, 0x13000000U})
        e.marker(list).marker(0xFFFFFFFF);
    e.marker(0xFFFFFFFF);
    // Seven markers and end tags for the lists and recording apart, the sum is easy to redo: a
    // marker or end tag takes 12 bytes, a whole 16, a real 20 and a text 14 plus its length.
    // Checking it here catches a slip in the expected bytes before padding hides the length.
    ASSERT_EQ(e.bytes.size(), 808U);

    // The written block is longer than its entries: 1024 - 808 = 216 zero bytes follow the closing
    // end tag.
    EXPECT_EQ(BlockOf(SmallRecording()), e.padded(1024));
}

TEST(RecordingScanInformation, MeanOfRoiKeepsTheStoredFrame) {
    auto r = SmallRecording();
    ASSERT_TRUE(platform::put<IOleRecording::ScanMode>(r, "meanOFroi"));
    // In this mode the property reports 1 although 128 was put. Without this check the loop below
    // would not show that the entries bypass the property and give the stored frame.
    ASSERT_EQ(*platform::call<IOleRecording::LinesPerPlane>(r), 1);
    CRecordingScanInformation info(r);
    for (const auto& [tag, stored] : {std::pair{0x1000000AU, 128}, std::pair{0x1000000BU, 256}}) {
        ScanValue v;
        ASSERT_TRUE(info.GetEntry(tag, v));
        EXPECT_EQ(v.whole, stored) << std::hex << tag;
    }
}

TEST(RecordingScanInformation, AppliedBackToAFreshRecordingItWritesTheSameBlock) {
    auto source = SmallRecording();
    source->m_imagesWidth = 300; // no setter: stored directly on the way back
    source->m_sampleSpacing = 0.125;
    // Comes back as -1, whereas the 1 in the next field comes back as 1. Both still write the same
    // block again.
    source->m_isOriginalScanData = 1;
    source->m_fitFramesizeToRois = 1;
    ASSERT_TRUE(source->m_processingSummary.Assign("Filter"));
    ASSERT_TRUE(platform::put<IOleRecording::StartScanTime>(source, platform::OleDate{46001.25}));
    auto track = platform::comCast<COleTrack>(source->GetTracks()->AddNew());
    ASSERT_TRUE(platform::put<IOleTrack::SampleObservationTime>(track, 0.0000025));
    auto on = track->GetDataChannelsCollection()->AddNew();
    ASSERT_TRUE(platform::put<IOleDataChannel::Acquire>(on, std::int16_t{-1}));
    auto off = track->GetDataChannelsCollection()->AddNew();
    // A channel that is not acquired is left out of the block, so the fresh track ends up with one
    // channel instead of two.
    ASSERT_TRUE(platform::put<IOleDataChannel::Acquire>(off, std::int16_t{0}));
    const std::vector<std::byte> block = BlockOf(source);

    auto back = platform::makeCom<R>();
    // Notes and summary are filled beforehand to tell two cases apart: an entry absent from the
    // block leaves its field alone, and the summary is added to what is there.
    ASSERT_TRUE(platform::put<IOleRecording::Notes>(back, "kept"));
    ASSERT_TRUE(back->m_processingSummary.Assign("Scan;"));
    CRecordingScanInformation info(back);
    ASSERT_TRUE(ReadScanInformation(block, info));

    EXPECT_EQ(back->m_imagesWidth, 300);
    EXPECT_EQ(back->m_sampleSpacing, 0.125);
    EXPECT_EQ(back->m_isOriginalScanData, -1);
    EXPECT_EQ(back->m_fitFramesizeToRois, 1);
    EXPECT_EQ(back->m_sample0Time.value, kSample0Time);
    EXPECT_EQ(back->m_startScanTime.value, 46001.25);
    EXPECT_EQ(back->m_timeSeries, 1);
    EXPECT_EQ(back->m_samplesPerLine, 256);
    EXPECT_EQ(back->m_user.View(), "anna");
    EXPECT_EQ(back->m_processingSummary.View(), "Scan;Filter"); // appended
    EXPECT_EQ(back->m_notes.View(), "kept");                    // absent from the block
    // Stops here on failure because item 0 is fetched next.
    ASSERT_EQ(back->GetTracks()->GetCount(), 1);
    auto backTrack = platform::comCast<COleTrack>(back->GetTracks()->GetItemAt(0));
    // Unlike the other times, 0.0000025 has no exact binary form, so this comparison allows a few
    // units in the last place.
    EXPECT_DOUBLE_EQ(*platform::call<IOleTrack::SampleObservationTime>(backTrack), 0.0000025);
    EXPECT_EQ(backTrack->GetDataChannelsCollection()->GetCount(), 1); // only the acquired one

    // Apart from what the fresh recording held before, the same block again.
    ASSERT_TRUE(platform::put<IOleRecording::Notes>(back, ""));
    // Left at "Scan;Filter", the summary would make the blocks differ, as would a Notes entry.
    ASSERT_TRUE(back->m_processingSummary.Assign("Filter"));
    // Comparing whole blocks also covers the entries not checked one by one above.
    EXPECT_EQ(BlockOf(back), block);
}

} // namespace
} // namespace ostra
