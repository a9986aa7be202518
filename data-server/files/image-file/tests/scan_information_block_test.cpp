// The scan information block: entry order and form, what is left out, and applying it back.
#include <data-server/files/image-file/scan_information_block.h>

#include <data-server/acquisition/parameter_tree_root.h>
#include <data-server/interface/acquisition_interfaces.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace ostra {
namespace {

using platform::ComPtr;

class FakeRecording : public IScanInformationRecording {
public:
    bool GetEntry(std::uint32_t tag, ScanValue& value) override {
        const auto it = values.find(tag);
        if (it == values.end())
            return false;
        value = it->second;
        return true;
    }
    void SetEntry(std::uint32_t tag, const ScanValue& value) override { values[tag] = value; }
    CParameterTreeRoot* GetParameterTree() override { return tree.get(); }

    std::map<std::uint32_t, ScanValue> values;
    ComPtr<CParameterTreeRoot> tree = platform::makeCom<CParameterTreeRoot>();
};

ScanValue Text(const char* s) {
    return {ScanInfo::kString, s, 0, 0.0};
}
ScanValue Whole(std::int32_t v) {
    return {ScanInfo::kInteger, {}, v, 0.0};
}
ScanValue Real(double v) {
    return {ScanInfo::kReal, {}, 0, v};
}

struct Parsed {
    std::uint32_t tag, type, size;
    std::size_t data;
};

// An independent walk over the entries up to the recording's end tag.
std::vector<Parsed> Walk(const std::vector<std::byte>& b) {
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    std::vector<Parsed> out;
    std::size_t at = 0;
    int depth = 0;
    while (at + 12 <= b.size()) {
        const Parsed p{u32(at), u32(at + 4), u32(at + 8), at + 12};
        out.push_back(p);
        at += 12 + p.size;
        if (p.tag == 0xFFFFFFFF && --depth == 0)
            break;
        if (p.type == 0 && p.tag != 0xFFFFFFFF)
            ++depth;
    }
    return out;
}

std::vector<std::uint32_t> Tags(const std::vector<Parsed>& entries) {
    std::vector<std::uint32_t> out;
    for (const Parsed& p : entries)
        out.push_back(p.tag);
    return out;
}

// A small recording: a few recording entries, one laser, one track with one acquired and one
// idle data channel.
void FillSmallRecording(FakeRecording& r) {
    r.values = {{0x10000001, Text("Rec")}, {0x10000003, Text("")},  {0x10000008, Text("Plane")},
                {0x10000009, Whole(3)},    {0x10000034, Real(0.5)}, {0x10000023, Real(0.25)}};
    auto laser = r.tree->GetLasers()->AddNew();
    ASSERT_TRUE(platform::put<IOleLaser::IdAvailableLaser>(laser, "Argon"));
    auto track = platform::comCast<COleTrack>(r.tree->GetTracks()->AddNew());
    ASSERT_TRUE(platform::put<IOleTrack::Name>(track, "Track 1"));
    ASSERT_TRUE(platform::put<IOleTrack::SampleObservationTime>(track, 0.0000025));
    auto on = track->GetDataChannelsCollection()->AddNew();
    ASSERT_TRUE(platform::put<IOleDataChannel::Name>(on, "Ch1"));
    ASSERT_TRUE(platform::put<IOleDataChannel::Acquire>(on, std::int16_t{-1}));
    auto off = track->GetDataChannelsCollection()->AddNew();
    ASSERT_TRUE(platform::put<IOleDataChannel::Name>(off, "Ch2"));
    ASSERT_TRUE(platform::put<IOleDataChannel::Acquire>(off, std::int16_t{0}));
}

TEST(ScanInformationBlock, SmallRecordingGivesTheEntriesInOrder) {
    FakeRecording r;
    FillSmallRecording(r);
    const std::vector<std::byte> block = WriteScanInformation(&r);
    ASSERT_EQ(block.size(), block.size() / 256 * 256);
    const std::vector<Parsed> entries = Walk(block);
    const std::vector<std::uint32_t> expected{
        0x10000000, 0x10000001, 0x10000008, 0x10000009, 0x10000034, 0x10000023,
        // lasers
        0x30000000, 0x50000000, 0x50000001, 0x50000002, 0x50000003, 0xFFFFFFFF, 0xFFFFFFFF,
        // tracks: the numbers, the name, the flags; no empty texts
        0x20000000, 0x40000000, 0x40000007, 0x4000000B, 0x40000001, 0x40000002, 0x40000003,
        0x40000004, 0x40000005, 0x40000006, 0x4000000E, 0x40000010, 0x4000000C, 0x40000011,
        0x40000012, 0x40000013, 0x40000016, 0x40000017,
        // its four lists: only the acquired data channel
        0x60000000, 0xFFFFFFFF, 0xA0000000, 0xFFFFFFFF, 0x80000000, 0xFFFFFFFF, 0xC0000000,
        0xD0000000, 0xD0000001, 0xD0000003, 0xD0000004, 0xD0000005, 0xD0000006, 0xD0000007,
        0xD0000008, 0xD0000009, 0xD000000C, 0xD000000D, 0xD000000E, 0xD000000F, 0xFFFFFFFF,
        0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
        // timers, markers, end
        0x11000000, 0xFFFFFFFF, 0x13000000, 0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_EQ(Tags(entries), expected);
    // "Rec": size 3 + 2, the text, its zero and a pad zero.
    ASSERT_GE(entries.size(), 2U);
    EXPECT_EQ(entries[1].type, 2U);
    EXPECT_EQ(entries[1].size, 5U);
    EXPECT_EQ(std::memcmp(block.data() + entries[1].data, "Rec\0\0", 5), 0);
    // 2.5 microseconds are stored as 2.5.
    double stored = 0;
    std::memcpy(&stored, block.data() + entries[15].data, 8);
    EXPECT_EQ(entries[15].tag, 0x40000007U);
    EXPECT_DOUBLE_EQ(stored, 2.5);
    // Behind the closing end tag: zeros up to the 256-byte boundary.
    const std::size_t end = entries.back().data;
    for (std::size_t i = end; i < block.size(); ++i)
        ASSERT_EQ(block[i], std::byte{0}) << i;
}

TEST(ScanInformationBlock, RecordingWithoutTracksStillListsThem) {
    FakeRecording r;
    const std::vector<std::uint32_t> tags = Tags(Walk(WriteScanInformation(&r)));
    const std::vector<std::uint32_t> expected{0x10000000, 0x30000000, 0xFFFFFFFF, 0x20000000,
                                              0xFFFFFFFF, 0x11000000, 0xFFFFFFFF, 0x13000000,
                                              0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_EQ(tags, expected);
    EXPECT_EQ(WriteScanInformation(&r).size(), 256U);
    EXPECT_TRUE(WriteScanInformation(nullptr).empty());
}

TEST(ScanInformationBlock, AppliedBackItWritesTheSameBlock) {
    FakeRecording r;
    FillSmallRecording(r);
    const std::vector<std::byte> block = WriteScanInformation(&r);
    FakeRecording back;
    ASSERT_TRUE(ReadScanInformation(block, back));
    EXPECT_EQ(back.values.count(0x10000003), 0U); // the empty text was never written
    EXPECT_EQ(back.values.at(0x10000001).text, "Rec");
    EXPECT_DOUBLE_EQ(back.values.at(0x10000034).real, 0.5);
    ASSERT_EQ(back.tree->GetTracks()->GetCount(), 1);
    auto track = platform::comCast<COleTrack>(back.tree->GetTracks()->GetItemAt(0));
    const auto time = platform::call<IOleTrack::SampleObservationTime>(track);
    ASSERT_TRUE(time);
    EXPECT_DOUBLE_EQ(*time, 0.0000025);
    ASSERT_EQ(track->GetDataChannelsCollection()->GetCount(), 1);
    const auto acquire =
        platform::call<IOleDataChannel::Acquire>(track->GetDataChannelsCollection()->GetItemAt(0));
    ASSERT_TRUE(acquire);
    EXPECT_NE(*acquire, 0);
    EXPECT_EQ(WriteScanInformation(&back), block);
}

TEST(ScanInformationBlock, TextsComeBackWholeAlsoWithZeroBytesInThem) {
    FakeRecording r;
    const std::string notes("line one\0line two", 17);
    const std::string trailing("ends in zero\0", 13);
    r.values = {{0x10000001, Text("Rec")},
                {0x10000003, {ScanInfo::kString, notes, 0, 0.0}},
                {0x10000002, {ScanInfo::kString, trailing, 0, 0.0}}};
    std::vector<std::byte> block = WriteScanInformation(&r);
    FakeRecording back;
    ASSERT_TRUE(ReadScanInformation(block, back));
    EXPECT_EQ(back.values.at(0x10000003).text, notes);
    EXPECT_EQ(back.values.at(0x10000002).text, trailing);
    EXPECT_EQ(back.values.at(0x10000001).text, "Rec");

    // A text written by others without the pad byte ends at its zero.
    const std::vector<Parsed> entries = Walk(block);
    const auto name = std::find_if(entries.begin(), entries.end(),
                                   [](const Parsed& p) { return p.tag == 0x10000001; });
    ASSERT_NE(name, entries.end());
    block[name->data + 3] = std::byte{'!'}; // "Rec!" then one zero: size 5 still
    FakeRecording other;
    ASSERT_TRUE(ReadScanInformation(block, other));
    EXPECT_EQ(other.values.at(0x10000001).text, "Rec!");
}

TEST(ScanInformationBlock, ReaderRefusalsAndSkips) {
    FakeRecording r;
    FillSmallRecording(r);
    std::vector<std::byte> block = WriteScanInformation(&r);
    {
        // Not a recording block: success, nothing changes.
        std::vector<std::byte> other = block;
        other[3] = std::byte{0x20};
        FakeRecording back;
        EXPECT_TRUE(ReadScanInformation(other, back));
        EXPECT_TRUE(back.values.empty());
        EXPECT_EQ(back.tree->GetLasers()->GetCount(), 0);
    }
    {
        // Cut inside the track list: what came before is applied.
        const std::vector<Parsed> entries = Walk(block);
        const std::vector<std::byte> cut(
            block.begin(), block.begin() + static_cast<std::ptrdiff_t>(entries[16].data));
        FakeRecording back;
        EXPECT_FALSE(ReadScanInformation(cut, back));
        EXPECT_EQ(back.values.at(0x10000008).text, "Plane");
        EXPECT_EQ(back.tree->GetLasers()->GetCount(), 1);
    }
    {
        // An entry whose size runs past the block.
        std::vector<std::byte> bad = block;
        bad[8 + 12] = std::byte{0xFF};
        bad[8 + 13] = std::byte{0xFF};
        bad[8 + 14] = std::byte{0xFF};
        FakeRecording back;
        EXPECT_FALSE(ReadScanInformation(bad, back));
    }
    {
        // An unknown tag inside a laser item is skipped by its size.
        FakeRecording back;
        std::vector<std::byte> odd = block;
        const std::vector<Parsed> entries = Walk(odd);
        const std::size_t laserIdAt = entries[8].data - 12;
        odd[laserIdAt] = std::byte{0x99};
        ASSERT_TRUE(ReadScanInformation(odd, back));
        EXPECT_EQ(back.tree->GetLasers()->GetCount(), 1);
        EXPECT_EQ(back.tree->GetTracks()->GetCount(), 1);
    }
}

TEST(ScanInformationBlock, MarkersNestedDeeplyAreReadAsASequence) {
    // Each marker item opened inside another starts the next marker: a long chain of them,
    // as a damaged or hostile file may hold, must read without exhausting the stack.
    constexpr std::uint32_t kChain = 200000;
    std::vector<std::byte> block;
    const auto entry = [&block](std::uint32_t tag, std::uint32_t type, std::uint32_t size) {
        for (const std::uint32_t v : {tag, type, size})
            for (int shift = 0; shift < 32; shift += 8)
                block.push_back(static_cast<std::byte>(v >> shift));
    };
    entry(0x10000000, 0, 0);
    entry(0x13000000, 0, 0);
    for (std::uint32_t i = 0; i < kChain; ++i)
        entry(0x14000000, 0, 0);
    entry(0x14000001, 2, 3); // the last marker's name, "Z"
    block.push_back(std::byte{'Z'});
    block.push_back(std::byte{0});
    block.push_back(std::byte{0});
    entry(0xFFFFFFFF, 0, 0); // ends the last marker and with it the list
    entry(0x10000001, 2, 3); // a recording entry behind the list still applies
    block.push_back(std::byte{'R'});
    block.push_back(std::byte{0});
    block.push_back(std::byte{0});
    entry(0xFFFFFFFF, 0, 0);

    FakeRecording back;
    ASSERT_TRUE(ReadScanInformation(block, back));
    COleCollectionCommandTarget* markers = back.tree->GetMarkers();
    ASSERT_EQ(markers->GetCount(), static_cast<std::int32_t>(kChain));
    const auto name = platform::call<IOleMarker::Name>(markers->GetItemAt(kChain - 1));
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "Z");
    EXPECT_EQ(back.values.at(0x10000001).text, "R");
}

} // namespace
} // namespace ostra
