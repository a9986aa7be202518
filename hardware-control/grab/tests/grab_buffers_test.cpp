// The grab buffer store on real mapped files: binding, storing blocks, positions, progress and
// the scan events.
#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/interface/little_endian.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/safe_array.h>
#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <numeric>
#include <thread>

namespace mavik {
namespace {

// Runs the grab store against mapped files that the fixture creates and owns in the data server's
// place. A test makes a file with makeBuffer or makeBytes, hands its name to the store, drives
// BeginScan, GrabData and EndScan, and reads the file back with contents through the owner's
// mapping, so the checks see the bytes in the file and not the store's own view. Owners are
// numbered in order of creation, and that number is the argument of contents, so the order in
// which a test creates its buffers matters.
class GrabBuffersTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    // Creates the data server's side of a channel buffer and returns its name.
    std::string makeBuffer(const wire::GrabBufferGeometry& g, std::uint64_t extra = 0) {
        // The owner count makes the name unique among live buffers. After m_owners.clear() the
        // numbering starts again at 0, and so do the indexes for contents.
        const std::string name = "C:\\Temp\\~KYR" + std::to_string(m_owners.size()) + ".tmp";
        auto created = platform::NamedMapping::create(name, g.bufferBytes() + extra);
        EXPECT_TRUE(created.ok());
        m_owners.push_back(std::move(*created));
        return name;
    }
    // Takes a plain byte count instead of a geometry, so a test can make a file that is too small
    // for its declared size or that holds time stamps. It shares the owner numbering with
    // makeBuffer.
    std::string makeBytes(std::uint64_t size) {
        const std::string name = "/Temp/~KYRX" + std::to_string(m_owners.size()) + ".tmp";
        auto created = platform::NamedMapping::create(name, size);
        EXPECT_TRUE(created.ok());
        m_owners.push_back(std::move(*created));
        return name;
    }
    std::vector<std::byte> contents(std::size_t owner) {
        std::vector<std::byte> bytes(m_owners[owner]->size());
        EXPECT_TRUE(m_owners[owner]->read(0, bytes).ok());
        return bytes;
    }
    // Binds `channels` primary buffers with indexes 0.. and adds them to track 0.
    void bindChannels(CGrabBuffers& store, const wire::GrabBufferGeometry& g, int channels,
                      bool disk = false) {
        // A failed ASSERT leaves only this helper, not the calling test. Channel c is also owner c
        // only if the test has created no other buffer before.
        for (int c = 0; c < channels; ++c) {
            ASSERT_TRUE(store.SetGrabBuffer(g.bytesPerPixel, g.samplesPerLine, g.linesPerPlane,
                                            g.planesPerVolume, g.volumes, c, makeBuffer(g), disk));
            ASSERT_TRUE(store.AddChannel(0, c));
        }
    }

    test_support::ScopedRegistry m_registry;
    // Holds the data server's side open while the store writes; clearing the vector drops those
    // mappings.
    std::vector<std::unique_ptr<platform::NamedMapping>> m_owners;
};

std::vector<std::byte> filled(std::size_t bytes, std::uint8_t value) {
    return std::vector<std::byte>(bytes, static_cast<std::byte>(value));
}

TEST_F(GrabBuffersTest, BlocksLandAtTheSharedLayoutsOffsetsPerChannel) {
    const wire::GrabBufferGeometry g{1, 4, 3, 2, 2};
    for (bool disk : {false, true}) {
        // The store of the previous pass is already destroyed here, so its buffers can go and
        // contents(0) and contents(1) name the new files.
        m_owners.clear();
        CGrabBuffers store;
        bindChannels(store, g, 2, disk);
        ASSERT_TRUE(store.IsReady());
        ASSERT_TRUE(store.BeginScan());
        // One block per plane: channel 0's three lines, then channel 1's.
        for (int plane = 0; plane < g.planesPerVolume * g.volumes; ++plane) {
            std::vector<std::byte> block(2 * 3 * 4);
            // The four planes give the byte ranges 0-23, 100-123, 200-223 and, after the cut to
            // one byte (300 becomes 44), 44-67. They do not overlap, so a line stored in the wrong
            // plane shows up.
            for (std::size_t i = 0; i < block.size(); ++i)
                block[i] = static_cast<std::byte>(plane * 100 + static_cast<int>(i));
            EXPECT_EQ(
                store.GrabData(1, static_cast<std::int32_t>(block.size()), block.data(), nullptr),
                0);
        }
        const auto ch0 = contents(0);
        const auto ch1 = contents(1);
        for (int v = 0; v < 2; ++v)
            for (int p = 0; p < 2; ++p)
                for (int l = 0; l < 3; ++l)
                    for (int s = 0; s < 4; ++s) {
                        const int plane = v * 2 + p;
                        const auto at = g.sampleOffset(v, p, l, s);
                        EXPECT_EQ(std::to_integer<int>(ch0[at]), (plane * 100 + l * 4 + s) & 0xFF);
                        // The 12 skips channel 0's three lines of four samples, which come first
                        // in each block.
                        EXPECT_EQ(std::to_integer<int>(ch1[at]),
                                  (plane * 100 + 12 + l * 4 + s) & 0xFF);
                    }
        std::uint64_t grabbed = 0;
        EXPECT_TRUE(store.GetTotalNumberBytesGrabbed(grabbed));
        // Four blocks of 24 bytes make 96, which is two channels of 48 bytes. The position returns
        // to the start of the record, but the byte count keeps its total until EndScan.
        EXPECT_EQ(grabbed, 2 * g.bufferBytes()) << "disk " << disk;
        EXPECT_TRUE(store.AtRecordStart()) << "the record wrapped";
        EXPECT_TRUE(store.EndScan());
        EXPECT_FALSE(store.GetTotalNumberBytesGrabbed(grabbed)) << "no longer valid";
    }
}

TEST_F(GrabBuffersTest, FrameMultiplexedTracksFillTheirOwnChannelsAndLineMultiplexInterleaves) {
    const wire::GrabBufferGeometry g{2, 2, 2, 1, 1};
    // Both passes store the same values in the same three channels; only the order in which the
    // samples arrive differs. One final check therefore serves both.
    for (int multiplex : {1, 2}) {
        m_owners.clear();
        CGrabBuffers store;
        for (int c = 0; c < 3; ++c)
            ASSERT_TRUE(store.SetGrabBuffer(2, 2, 2, 1, 1, c, makeBuffer(g), false));
        ASSERT_TRUE(store.AddChannel(0, 0));
        ASSERT_TRUE(store.AddChannel(0, 1));
        ASSERT_TRUE(store.AddChannel(1, 2));
        ASSERT_TRUE(store.SetTrackMultiplex(multiplex));
        ASSERT_TRUE(store.BeginScan());
        std::vector<std::byte> words;
        auto push = [&](std::uint16_t v) {
            words.resize(words.size() + 2);
            wire::storeLittleEndian(words.data() + words.size() - 2, v);
        };
        if (multiplex == 1) {
            // Track 0: channel 0 lines 0-1, channel 1 lines 0-1; then track 1.
            for (std::uint16_t v : {10, 11, 12, 13, 20, 21, 22, 23})
                push(v);
            // 16 bytes are two channels of two lines with two 2-byte samples. They complete track
            // 0, so the position must move on to track 1 within the same frame.
            EXPECT_EQ(store.GrabData(1, 16, words.data(), nullptr), 0);
            GrabPosition p;
            ASSERT_TRUE(store.GetPosition(p));
            EXPECT_EQ(p.track, 1);
            words.clear();
            for (std::uint16_t v : {30, 31, 32, 33})
                push(v);
            EXPECT_EQ(store.GrabData(1, 8, words.data(), nullptr), 0);
        } else {
            // Every line carries all three channels, one block per line.
            for (std::uint16_t v : {10, 11, 20, 21, 30, 31})
                push(v);
            EXPECT_EQ(store.GrabData(1, 12, words.data(), nullptr), 1);
            words.clear();
            for (std::uint16_t v : {12, 13, 22, 23, 32, 33})
                push(v);
            EXPECT_EQ(store.GrabData(1, 12, words.data(), nullptr), 0);
        }
        for (std::size_t c = 0; c < 3; ++c) {
            const auto bytes = contents(c);
            // Channel c holds (c + 1) * 10 + i, so channel 2 must end with 30, 31, 32, 33.
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_EQ(wire::loadLittleEndian<std::uint16_t>(bytes.data() + 2 * i),
                          (c + 1) * 10 + i)
                    << "multiplex " << multiplex << " channel " << c << " sample " << i;
        }
    }
}

TEST_F(GrabBuffersTest, RefusesBuffersItCannotWriteSafelyAndGeometryThatDiffers) {
    const wire::GrabBufferGeometry g{1, 8, 4, 1, 1};
    CGrabBuffers store;
    // The data server declares more than it created.
    const std::string small = makeBytes(g.bufferBytes() - 1);
    EXPECT_FALSE(store.SetGrabBuffer(1, 8, 4, 1, 1, 0, small, false));
    EXPECT_FALSE(store.SetGrabBuffer(1, 8, 4, 1, 1, 0, small, true));
    EXPECT_FALSE(store.IsReady()) << "the unopened slot keeps the store from starting";
    EXPECT_FALSE(store.SetGrabBuffer(3, 8, 4, 1, 1, 0, makeBuffer(g), false))
        << "3 bytes per pixel";

    // Drops the slot that failed to open along with the geometry, so that the next binding starts
    // afresh.
    store.ReleaseGrabBuffers();
    ASSERT_TRUE(store.SetGrabBuffer(1, 8, 4, 1, 1, 0, makeBuffer(g), false));
    const wire::GrabBufferGeometry other{1, 8, 5, 1, 1};
    // The file is large enough for its own geometry; the refusal comes from 5 lines against the 4
    // of the buffer already bound. After the release the same counts are accepted.
    EXPECT_FALSE(store.SetGrabBuffer(1, 8, 5, 1, 1, 1, makeBuffer(other), false));
    store.ReleaseGrabBuffers();
    EXPECT_TRUE(store.SetGrabBuffer(1, 8, 5, 1, 1, 0, makeBuffer(other), false));

    // Nothing changes while scanning.
    ASSERT_TRUE(store.AddChannel(0, 0));
    ASSERT_TRUE(store.BeginScan());
    EXPECT_FALSE(store.BeginScan());
    EXPECT_FALSE(store.SetGrabBuffer(1, 8, 5, 1, 1, 2, makeBuffer(other), false));
    // The mask has the 16 bytes that four rows of four bytes need, so it is the running scan that
    // causes the refusal.
    EXPECT_FALSE(store.SetRoi({0, 0, 4, 4}, std::vector<std::uint8_t>(16, 0xFF), false));
    // Has no effect during a scan: the store still reports ready afterwards.
    store.ReleaseGrabBuffers();
    EXPECT_TRUE(store.IsReady());
}

// A client's index sizes the slot table and its five counts the mapping: both are checked
// before anything is allocated or opened.
TEST_F(GrabBuffersTest, HostileIndexesAndWrappingSizesAreRefusedBeforeBinding) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The index cases need only 32 bytes, so the file size cannot be what refuses them. 65536 is
    // also the value to which the wrapping case's product shrinks in 64 bits.
    const std::string file = makeBytes(65536);
    struct Case {
        const char* what;
        std::int32_t bytes, samples, lines, planes, volumes, index;
        bool accepted;
    };
    // Six tracks (four scanned, the bleach and the ratio track) of 13 channel names.
    const Case cases[] = {
        {"the last channel index", 1, 8, 4, 1, 1, 6 * 13 - 1, true},
        {"one channel index beyond", 1, 8, 4, 1, 1, 6 * 13, false},
        {"the largest index", 1, 8, 4, 1, 1, kMax, false},
        {"a negative index", 1, 8, 4, 1, 1, -1, false},
        // 2 x 1424216128 x 2097184 x 3088 = 2^64 + 2^16: wrapped, it would fit the file.
        {"a size that wraps to the file's", 2, 1424216128, 2097184, 3088, 1, 0, false},
        {"counts at their largest", 2, kMax, kMax, kMax, kMax, 0, false},
    };
    for (const Case& c : cases) {
        for (const bool secondary : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (secondary ? " (secondary)" : ""));
            // A new store for each case and side keeps an accepted geometry from influencing the
            // next case.
            CGrabBuffers store;
            const bool bound =
                secondary ? store.SetSecondaryGrabBuffer(c.bytes, c.samples, c.lines, c.planes,
                                                         c.volumes, c.index, file, false)
                          : store.SetGrabBuffer(c.bytes, c.samples, c.lines, c.planes, c.volumes,
                                                c.index, file, false);
            EXPECT_EQ(bound, c.accepted);
            if (!secondary) {
                // A refused primary binding must leave no geometry behind, not even the counts
                // that were passed in.
                EXPECT_EQ(store.GetPrimaryGeometry().isPositive(), c.accepted);
            }
        }
    }
}

TEST_F(GrabBuffersTest, BlocksMustHoldWholeLinesAndEmptyBlocksStoreNothing) {
    const wire::GrabBufferGeometry g{1, 8, 4, 1, 1};
    CGrabBuffers store;
    bindChannels(store, g, 2);
    // One line of both channels takes 2 x 8 = 16 bytes, so this block has a valid size and is
    // refused only because no scan runs.
    EXPECT_EQ(store.GrabData(1, 16, filled(16, 1).data(), nullptr), -1) << "not scanning";
    ASSERT_TRUE(store.BeginScan());
    EXPECT_EQ(store.GrabData(1, 0, nullptr, nullptr), 0);
    // Starts at 1 so that the 0 checked below must have been written by the call.
    std::uint64_t grabbed = 1;
    EXPECT_TRUE(store.GetTotalNumberBytesGrabbed(grabbed));
    EXPECT_EQ(grabbed, 0u);
    EXPECT_EQ(store.GrabData(1, 8, filled(8, 1).data(), nullptr), -1) << "one line of two channels";
    // 24 bytes are one and a half lines; the whole block is refused, not just its remainder.
    EXPECT_EQ(store.GrabData(1, 24, filled(24, 1).data(), nullptr), -1);
    // The block is a valid whole line, so the 0 shows that refusing data is not reported as an
    // error.
    store.SetRefuse(true);
    EXPECT_EQ(store.GrabData(1, 16, filled(16, 1).data(), nullptr), 0);
}

TEST_F(GrabBuffersTest, RoiRowsReachTheFullFrameInTheProgressCounterAndKeepTheirPlace) {
    const wire::GrabBufferGeometry g{1, 8, 512, 1, 1};
    CGrabBuffers store;
    bindChannels(store, g, 1);
    // Rows 100-199, columns 2-5; the mask leaves column 3 out.
    std::vector<std::uint8_t> mask(4 * 100, 0b1101);
    ASSERT_TRUE(store.SetRoi({2, 100, 6, 200}, mask, false));
    store.UseRoi(true);
    EXPECT_EQ(store.GetStoredLinesPerPlane(), 100);
    ASSERT_TRUE(store.BeginScan());
    std::uint64_t grabbed = 0;
    // Four blocks of 25 lines bring the 100 rows of the region. The lines arrive with all 8
    // samples, and the store picks the columns.
    for (int block = 0; block < 4; ++block) {
        // 25 ROI lines of 8 samples each, every sample = its column + 1.
        std::vector<std::byte> lines(25 * 8);
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines[i] = static_cast<std::byte>(i % 8 + 1);
        store.GrabData(1, static_cast<std::int32_t>(lines.size()), lines.data(), nullptr);
        ASSERT_TRUE(store.GetTotalNumberBytesGrabbed(grabbed));
        if (block == 0) {
            // 100 skipped rows and 25 stored ones make 8 x 125 = 1000 bytes, although only 200
            // have arrived.
            EXPECT_EQ(grabbed, 8u * (100 + 25)) << "rows above the ROI count at once";
        }
    }
    // The rows below the region count once its last row is stored, so 800 delivered bytes bring
    // the counter to the full 4096.
    EXPECT_EQ(grabbed, g.bufferBytes());
    const auto bytes = contents(0);
    EXPECT_EQ(std::to_integer<int>(bytes[g.sampleOffset(0, 0, 99, 2)]), 0);
    // A sample holds its column plus 1, so column 2 reads 3 and column 5 reads 6. The zeros around
    // them are bytes the store never wrote.
    EXPECT_EQ(std::to_integer<int>(bytes[g.sampleOffset(0, 0, 100, 2)]), 3);
    EXPECT_EQ(std::to_integer<int>(bytes[g.sampleOffset(0, 0, 100, 3)]), 0) << "mask bit clear";
    EXPECT_EQ(std::to_integer<int>(bytes[g.sampleOffset(0, 0, 199, 5)]), 6);
    EXPECT_EQ(std::to_integer<int>(bytes[g.sampleOffset(0, 0, 150, 6)]), 0) << "right of the ROI";
    EXPECT_EQ(std::to_integer<int>(bytes[g.sampleOffset(0, 0, 200, 2)]), 0);
}

TEST_F(GrabBuffersTest, RoiPastTheFrameIsRefusedAtBeginScan) {
    const wire::GrabBufferGeometry g{1, 8, 16, 1, 1};
    CGrabBuffers store;
    bindChannels(store, g, 1);
    // Columns 4 to 11 and rows 10 to 19 exceed the 8 x 16 frame. SetRoi checks only that the mask
    // fits the rectangle; the fit to the frame is decided at BeginScan.
    ASSERT_TRUE(store.SetRoi({4, 10, 12, 20}, std::vector<std::uint8_t>(4 * 10, 0xFF), false));
    store.UseRoi(true);
    EXPECT_FALSE(store.BeginScan());
    EXPECT_FALSE(store.SetRoi({0, 0, 8, 4}, std::vector<std::uint8_t>(4 * 3, 0xFF), false))
        << "mask shorter than the rectangle needs";
    // Replaces the refused rectangle with one that ends exactly at the frame's right and bottom
    // edges. UseRoi is still on, so BeginScan accepts the region itself here.
    ASSERT_TRUE(store.SetRoi({0, 12, 8, 16}, std::vector<std::uint8_t>(4 * 4, 0xFF), false));
    EXPECT_TRUE(store.BeginScan());
    EXPECT_TRUE(store.EndScan());
}

// A mean of regions takes a region without fitting it to the line; its histogram used to read
// the four columns beyond an 8-sample line.
TEST_F(GrabBuffersTest, AHistogramCountsOnlyTheColumnsOfTheLineARegionCovers) {
    CGrabBuffers store;
    const wire::GrabBufferGeometry regions{4, 1, 1, 1, 1};
    ASSERT_TRUE(store.SetSecondaryGrabBuffer(4, 1, 1, 1, 1, 0, makeBuffer(regions), false));
    // No primary buffer is bound from which a sample width could be taken, so the scan has to
    // state its own.
    ASSERT_TRUE(store.SetScanBytesPerPixel(1));
    ASSERT_TRUE(store.AddChannel(0, 0));
    store.SetMeanOfRoisMode(true);
    store.SetScanGeometry(8, 1, 1, 1);
    // The region covers columns 4 to 11 of a line that ends at column 7, and the mask selects all
    // eight.
    ASSERT_TRUE(store.SetRoi({4, 0, 12, 1}, std::vector<std::uint8_t>(4, 0xFF), false));
    store.UseRoi(true);
    store.EnableHistogram(true);
    ASSERT_TRUE(store.BeginScan());
    const auto line = filled(8, 9);
    ASSERT_NE(store.GrabData(1, 8, line.data(), nullptr), -1);
    std::array<std::uint32_t, 256> bins{};
    ASSERT_TRUE(store.GetHistogram(0, bins));
    // The total over all bins catches a sample counted under any value, while bin 9 alone would
    // miss stray values from beyond the line.
    EXPECT_EQ(std::accumulate(bins.begin(), bins.end(), 0u), 4u) << "columns 4 to 7";
    EXPECT_EQ(bins[9], 4u);
}

TEST_F(GrabBuffersTest, LineStepModeStoresEveryNthLineAndCountsTheFrame) {
    const wire::GrabBufferGeometry g{1, 4, 16, 1, 1};
    CGrabBuffers store;
    bindChannels(store, g, 1);
    store.SetLineStepMode(4);
    EXPECT_EQ(store.GetStoredLinesPerPlane(), 4);
    ASSERT_TRUE(store.BeginScan());
    // Four lines are all that the scan delivers for a frame of 16, since 16 / 4 = 4 lines are
    // stored. The samples run from 1 to 16.
    std::vector<std::byte> lines(4 * 4);
    std::iota(reinterpret_cast<std::uint8_t*>(lines.data()),
              reinterpret_cast<std::uint8_t*>(lines.data()) + lines.size(), std::uint8_t{1});
    store.GrabData(1, 8, lines.data(), nullptr);
    std::uint64_t grabbed = 0;
    ASSERT_TRUE(store.GetTotalNumberBytesGrabbed(grabbed));
    EXPECT_EQ(grabbed, 8u);
    store.GrabData(1, 8, lines.data() + 8, nullptr);
    ASSERT_TRUE(store.GetTotalNumberBytesGrabbed(grabbed));
    // Up to here the counter followed the stored bytes, 8 after two lines. The fourth line raises
    // it to the full 64, so a client waiting for a whole frame sees it finish.
    EXPECT_EQ(grabbed, g.bufferBytes()) << "the last stored line completes the frame";
    const auto bytes = contents(0);
    EXPECT_EQ(std::to_integer<int>(bytes[g.sampleOffset(0, 0, 3, 3)]), 16) << "stored line 3";
    EXPECT_EQ(std::to_integer<int>(bytes[g.sampleOffset(0, 0, 4, 0)]), 0);
}

TEST_F(GrabBuffersTest, LineSeriesToggleStoresEveryOtherLineAsAVolume) {
    const wire::GrabBufferGeometry g{1, 4, 1, 1, 3};
    CGrabBuffers store;
    bindChannels(store, g, 1);
    store.SetStoreMode(GrabStoreMode::LineSeries);
    ASSERT_TRUE(store.BeginScan());
    std::vector<std::byte> lines;
    // Each line is filled with its own number, so a stored value tells which line it came from.
    for (std::uint8_t line = 0; line < 8; ++line)
        for (int s = 0; s < 4; ++s)
            lines.push_back(static_cast<std::byte>(line));
    store.GrabData(1, static_cast<std::int32_t>(lines.size()), lines.data(), nullptr);
    const auto bytes = contents(0);
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(std::to_integer<int>(bytes[g.sampleOffset(v, 0, 0, 1)]), 2 * v) << "volume " << v;
    std::uint64_t grabbed = 0;
    ASSERT_TRUE(store.GetTotalNumberBytesGrabbed(grabbed));
    EXPECT_EQ(grabbed, g.bufferBytes());
    // The record is complete: further lines are ignored.
    store.GrabData(1, 4, filled(4, 99).data(), nullptr);
    EXPECT_EQ(std::to_integer<int>(contents(0)[0]), 0);
}

TEST_F(GrabBuffersTest, AveragingAndSummingOverPassesReachTheImage) {
    const wire::GrabBufferGeometry g8{1, 2, 1, 1, 1};
    {
        CGrabBuffers store;
        bindChannels(store, g8, 1);
        // Three averaging passes over one line of two samples; each block below is one pass.
        ASSERT_TRUE(store.SetupAccumulation(2, 1, 1, 3, 0, false));
        ASSERT_TRUE(store.BeginScan());
        for (std::uint8_t v : {30, 60, 90}) {
            GrabPosition p;
            ASSERT_TRUE(store.GetPosition(p));
            // Asked before the block is stored, so the values 30, 60 and 90 belong to passes 0, 1
            // and 2.
            EXPECT_EQ(p.pass, v / 30 - 1);
            store.GrabData(1, 2, filled(2, v).data(), nullptr);
        }
        // The exact mean is 60; the expected 59 pins the store's own rounding, so a change in the
        // averaging arithmetic shows here.
        EXPECT_EQ(std::to_integer<int>(contents(0)[1]), 59);
    }
    const wire::GrabBufferGeometry g16{2, 1, 1, 1, 1};
    {
        CGrabBuffers store;
        bindChannels(store, g16, 1);
        // Two summing passes: 3000 + 3000 = 6000 exceeds the upper limit of a stored sum, so 4095
        // is expected.
        ASSERT_TRUE(store.SetupAccumulation(1, 1, 1, 0, 2, false));
        ASSERT_TRUE(store.BeginScan());
        std::byte word[2];
        wire::storeLittleEndian(word, std::uint16_t{3000});
        store.GrabData(1, 2, word, nullptr);
        store.GrabData(1, 2, word, nullptr);
        // Owner 0 is still the 8-bit buffer of the first half, so this store's buffer is owner 1.
        EXPECT_EQ(wire::loadLittleEndian<std::uint16_t>(contents(1).data()), 4095);
    }
}

TEST_F(GrabBuffersTest, RatioChannelIsComputedFromItsSourcesAndClamped) {
    const wire::GrabBufferGeometry g{2, 3, 1, 1, 1};
    CGrabBuffers store;
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(store.SetGrabBuffer(2, 3, 1, 1, 1, c, makeBuffer(g), false));
    ASSERT_TRUE(store.AddChannel(0, 0));
    ASSERT_TRUE(store.AddChannel(0, 1));
    ScanRatioDefinition ratio;
    ratio.RatioType = 1; // C4 + C3 * (s1 + C1) / (s2 + C2)
    // The other constants stay 0, which reduces the formula to s1 / s2.
    ratio.RatioConstant3 = 1.0;
    ratio.resolvedIndex1 = 0;
    ratio.resolvedIndex2 = 1;
    ASSERT_TRUE(store.AddChannel(0, 2, &ratio));
    ASSERT_TRUE(store.BeginScan());
    // Only the two source channels arrive in the block, 6 bytes each; the computed channel takes
    // no part in it.
    std::vector<std::byte> block(12);
    const std::uint16_t s1[3] = {3, 4000, 50};
    const std::uint16_t s2[3] = {5, 1, 0};
    for (int i = 0; i < 3; ++i) {
        wire::storeLittleEndian(block.data() + 2 * i, s1[i]);
        wire::storeLittleEndian(block.data() + 6 + 2 * i, s2[i]);
    }
    store.GrabData(1, 12, block.data(), nullptr);
    const auto out = contents(2);
    // The three samples cover 3 / 5, cut to 0, 4000 / 1, stored unchanged, and 50 / 0, which must
    // give 0 instead of a division result.
    EXPECT_EQ(wire::loadLittleEndian<std::uint16_t>(out.data()), 0) << "0.6 stores 0";
    EXPECT_EQ(wire::loadLittleEndian<std::uint16_t>(out.data() + 2), 4000);
    EXPECT_EQ(wire::loadLittleEndian<std::uint16_t>(out.data() + 4), 0) << "s2 + C2 = 0";
    std::uint64_t grabbed = 0;
    ASSERT_TRUE(store.GetTotalNumberBytesGrabbed(grabbed));
    // 18 bytes are counted although 12 were delivered.
    EXPECT_EQ(grabbed, 3 * g.bufferBytes()) << "the computed channel counts too";
}

// Placeholders -1 and -2 are the sources of a ratio channel, -3 is read by nothing: bound
// without memory, it takes its lines and drops them.
TEST_F(GrabBuffersTest, OnlyPlaceholdersThatAComputedChannelReadsHoldMemory) {
    const wire::GrabBufferGeometry g{2, 3, 1, 1, 1};
    CGrabBuffers store;
    ASSERT_TRUE(store.SetGrabBuffer(2, 3, 1, 1, 1, 0, makeBuffer(g), false));
    // Negative indexes have no buffer of the data server behind them, yet each takes its place in
    // the track and so its share of every block.
    for (const std::int32_t placeholder : {-1, -2, -3})
        ASSERT_TRUE(store.AddChannel(0, placeholder));
    ScanRatioDefinition ratio;
    ratio.RatioType = 1; // C4 + C3 * (s1 + C1) / (s2 + C2)
    ratio.RatioConstant3 = 10.0;
    ratio.resolvedIndex1 = -1;
    ratio.resolvedIndex2 = -2;
    ASSERT_TRUE(store.AddChannel(0, 0, &ratio));
    ASSERT_TRUE(store.BindChannelPlanes(3));
    // Two planes of 3 samples with 2 bytes each make 12 bytes; the third placeholder adds nothing.
    EXPECT_EQ(store.GetChannelPlaneBytes(), 2 * g.bufferBytes()) << "the two sources";
    ASSERT_TRUE(store.IsReady());

    ASSERT_TRUE(store.BeginScan());
    std::vector<std::byte> block(3 * 6);
    const std::uint16_t s1[3] = {30, 40, 50};
    const std::uint16_t s2[3] = {3, 4, 5};
    for (int i = 0; i < 3; ++i) {
        wire::storeLittleEndian(block.data() + 2 * i, s1[i]);
        wire::storeLittleEndian(block.data() + 6 + 2 * i, s2[i]);
        // The unread placeholder still has to be stepped over: its 999s would spoil the results
        // below if they were taken for a source.
        wire::storeLittleEndian(block.data() + 12 + 2 * i, std::uint16_t{999});
    }
    EXPECT_NE(store.GrabData(1, static_cast<std::int32_t>(block.size()), block.data(), nullptr),
              -1);
    const auto out = contents(0);
    // Each quotient is 10 and the constant multiplies it by 10: 10 * 30 / 3, 10 * 40 / 4 and 10 *
    // 50 / 5 all give 100.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wire::loadLittleEndian<std::uint16_t>(out.data() + 2 * i), 100) << i;

    // The phase scan measures every placeholder: all of them hold a plane.
    ASSERT_TRUE(store.EndScan());
    ASSERT_TRUE(store.AllocateChannelPlanes(3));
    // With the third placeholder included, the planes take 18 bytes.
    EXPECT_EQ(store.GetChannelPlaneBytes(), 3 * g.bufferBytes());
}

TEST_F(GrabBuffersTest, ScanEventsComeBackAsTwentyFourByteRecords) {
    CGrabBuffers store;
    // Add answers the index of the new record, so the indexes must run from 0 without gaps.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(store.AddScanEvent(0.5 * i, 10 + i, -i, 2.0 * i), i);
    const platform::Variant all = store.GetEvents(0, 3);
    ASSERT_NE(all.array(), nullptr);
    const auto bytes = all.array()->data<std::uint8_t>();
    ASSERT_EQ(bytes.size(), 4u * 24);
    // Byte 48 is where record 2 starts, two records of 24 bytes in. All four fields differ, so
    // swapped fields would not compare equal.
    const auto third = wire::readScanEvent(
        std::span<const std::byte, 24>(reinterpret_cast<const std::byte*>(bytes.data()) + 48, 24));
    EXPECT_EQ(third, (wire::ScanEventRecord{1.0, 12, -2, 4.0}));
    // The three refused ranges are first beyond last, last equal to the count, and a negative
    // first. Each gives an empty result, not a shortened one.
    EXPECT_EQ(store.GetEvents(2, 1).array(), nullptr);
    EXPECT_EQ(store.GetEvents(0, 4).array(), nullptr);
    EXPECT_EQ(store.GetEvents(-1, 0).array(), nullptr);
    EXPECT_EQ(store.GetNumberEvents(), 4);
}

TEST_F(GrabBuffersTest, VolumeStartTimesAreWrittenFromTheBlockTime) {
    const wire::GrabBufferGeometry g{1, 100, 2, 1, 3};
    CGrabBuffers store;
    bindChannels(store, g, 1);
    ASSERT_TRUE(store.SetTimeStampBuffer(3, makeBytes(3 * 8)));
    // At 1000 samples per second a line of 100 samples takes 0.1 s.
    store.SetPixelRate(1000.0);
    store.SetTimeBase(0xFFFF, 100, 0.001); // 1 ms per count
    ASSERT_TRUE(store.BeginScan());
    // Two lines per block: the first starts two line periods (2 x 2 x 0.1 s) minus 0.1 s of
    // samples before the block time; line periods are doubled for unidirectional scans.
    std::uint64_t counts[3] = {100 + 1000, 100 + 2000, 100 + 3000};
    std::vector<std::byte> blocks(3 * 200, std::byte{1});
    // Passes two blocks of 200 bytes in one call, each with its own count, and each fills one
    // volume.
    EXPECT_EQ(store.GrabData(2, 200, blocks.data(), counts), 0);
    EXPECT_NEAR(store.GetLastVolumeTime(), 1.7, 1e-9) << "volume 1 is the one before volume 2";
    // The third count belongs to the third block, hence the offset of 2; the sample data may
    // repeat because only the times are checked.
    EXPECT_EQ(store.GrabData(1, 200, blocks.data(), counts + 2), 0);
    // Owner 0 is the channel buffer and owner 1 the time stamps, one 8-byte double per volume.
    const auto times = contents(1);
    for (int v = 0; v < 3; ++v)
        EXPECT_NEAR(wire::loadLittleEndian<double>(times.data() + 8 * v), (v + 1) - 0.2 - 0.1,
                    1e-9);
    EXPECT_EQ(store.GetLastVolumeTime(), 0.0) << "the record wrapped to volume 0";
}

TEST_F(GrabBuffersTest, ReadBackVectorScanKeepsWordPairsAfterTheScan) {
    const wire::GrabBufferGeometry g{2, 4, 1, 1, 1};
    CGrabBuffers store;
    bindChannels(store, g, 1);
    store.SetStoreMode(GrabStoreMode::ReadBackVector);
    ASSERT_TRUE(store.BeginScan());
    // Four raw samples of two words (Y, X); every sample is 4 bytes = 2 words of the line.
    const std::uint16_t raw[4] = {100, 200, 300, 400};
    std::byte block[8];
    for (int i = 0; i < 4; ++i)
        wire::storeLittleEndian(block + 2 * i, raw[i]);
    store.GrabData(1, 8, block, nullptr);
    // The vector is fetched after the scan has ended, so the pairs must outlive it.
    ASSERT_TRUE(store.EndScan());
    std::int32_t count = 0;
    const platform::Variant v = store.GetReadBackVector(count);
    // The count is in pairs, not words: four raw words give 2.
    ASSERT_EQ(count, 2);
    ASSERT_NE(v.array(), nullptr);
    const auto words = v.array()->data<std::int16_t>();
    // Each pair comes back with its words exchanged, so (100, 200) is returned as 200, 100.
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0], 200);
    EXPECT_EQ(words[1], 100);
    EXPECT_EQ(words[2], 400);
    EXPECT_EQ(words[3], 300);
}

// The data server binds a read-back as one buffer of floats with two per scanned position; the
// scan's raw samples are word pairs (Y, X) around 2048, stored as X and Y in metres.
TEST_F(GrabBuffersTest, ReadBackScanFillsAFloatBufferThatNoImageScanMayWrite) {
    constexpr std::int32_t positions = 2;
    // Two floats for each position make a line of four 4-byte values, while the scan itself below
    // has a line of two positions.
    const wire::GrabBufferGeometry floats{4, 2 * positions, 1, 1, 1};
    CGrabBuffers store;
    ASSERT_TRUE(store.SetGrabBuffer(4, 2 * positions, 1, 1, 1, 0, makeBuffer(floats), false));
    ASSERT_TRUE(store.AddChannel(0, 0));
    EXPECT_FALSE(store.IsReady()) << "floats are no image samples";
    // Width 0 is accepted but sets no width of its own, so the floats still keep the store from
    // being ready.
    ASSERT_TRUE(store.SetScanBytesPerPixel(0));
    EXPECT_FALSE(store.IsReady()) << "an image scan keeps the bound width";

    // The store becomes ready only once the mode is read-back, the raw samples are declared as 2
    // bytes and the geometry counts positions instead of floats.
    store.SetStoreMode(GrabStoreMode::ReadBack);
    ASSERT_TRUE(store.SetScanBytesPerPixel(2));
    store.SetScanGeometry(positions, 1, 1, 1);
    // Zero offsets and unit factors leave only the scale, so a stored value is (word - 2048) x
    // 1e-6.
    store.SetReadBackCalibration(0.0, 0.0, 1.0, 1.0);
    store.SetReadBackScale(1e-6);
    ASSERT_TRUE(store.IsReady());
    ASSERT_TRUE(store.BeginScan());
    // A raw line is (dead + positions) x 8 bytes; the positions' word pairs lead it.
    std::vector<std::byte> line(positions * 8);
    const std::uint16_t words[4] = {2048 + 10, 2048 - 20, 2048 - 3, 2048 + 400};
    for (int i = 0; i < 4; ++i)
        wire::storeLittleEndian(line.data() + 2 * i, words[i]);
    ASSERT_GE(store.GrabData(1, static_cast<std::int32_t>(line.size()), line.data(), nullptr), 0);
    ASSERT_TRUE(store.EndScan());

    const auto bytes = contents(0);
    // The first pair is Y = +10 and X = -20 and is stored with X first, as -20e-6 and 10e-6; the
    // second pair follows in the same way.
    const float expected[4] = {-20e-6f, 10e-6f, 400e-6f, -3e-6f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(wire::loadLittleEndian<float>(bytes.data() + 4 * i), expected[i])
            << "value " << i;
}

TEST_F(GrabBuffersTest, MeanOfRegionsWritesRunningRegionMeansPerVolume) {
    const wire::GrabBufferGeometry image{1, 4, 2, 1, 1};
    CGrabBuffers store;
    ASSERT_TRUE(store.SetGrabBuffer(1, 4, 2, 1, 1, 0, makeBuffer(image), false));
    const wire::GrabBufferGeometry regions{4, 2, 1, 1, 2};
    ASSERT_TRUE(store.SetSecondaryGrabBuffer(4, 2, 1, 1, 2, 0, makeBuffer(regions), false));
    ASSERT_TRUE(store.AddChannel(0, 0));
    // Region 0: columns 0-1 of both lines; region 1: column 3 of line 1 only.
    ASSERT_TRUE(store.AddRoiToMeanOfRoisList(0, 0, 2, 2, std::vector<std::uint8_t>(8, 0xFF)));
    std::vector<std::uint8_t> second(4, 0x01);
    ASSERT_TRUE(store.AddRoiToMeanOfRoisList(3, 1, 1, 1, second));
    store.SetMeanOfRoisMode(true);
    // The scan has two volumes while the image buffer has one; the region buffer has room for
    // both.
    store.SetScanGeometry(4, 2, 1, 2);
    ASSERT_TRUE(store.IsReady());
    ASSERT_TRUE(store.BeginScan());
    const std::uint8_t frame[8] = {10, 20, 0, 0, 30, 40, 0, 7};
    store.GrabData(1, 8, reinterpret_cast<const std::byte*>(frame), nullptr);
    const auto values = contents(1);
    // Region 0 averages 10, 20, 30 and 40 to 25. Region 1 has the single sample 7.
    EXPECT_FLOAT_EQ(wire::loadLittleEndian<float>(values.data()), 25.0f);
    EXPECT_FLOAT_EQ(wire::loadLittleEndian<float>(values.data() + 4), 7.0f);
    // Volume 1 lands beyond the image buffer's single volume: the image shows it in volume 0.
    store.ResetRegionSums();
    const std::uint8_t next[8] = {1, 1, 1, 1, 1, 1, 1, 3};
    store.GrabData(1, 8, reinterpret_cast<const std::byte*>(next), nullptr);
    // Volume 1 starts at byte 8, after the two 4-byte region values of volume 0.
    EXPECT_FLOAT_EQ(wire::loadLittleEndian<float>(contents(1).data() + 8), 1.0f);
    EXPECT_FLOAT_EQ(wire::loadLittleEndian<float>(contents(1).data() + 12), 3.0f);
    EXPECT_EQ(std::to_integer<int>(contents(0)[7]), 3);
}

TEST_F(GrabBuffersTest, ReadBackCalibrationSurvivesTheRegistryWithFullPrecisionOffsets) {
    {
        CGrabBuffers store;
        // The X factor has more than three decimals and the X offset many more, so the two kinds
        // of rounding can be told apart after reloading.
        store.SetReadBackCalibration(12.345678901, -0.25, 1.23449, 0.5);
        EXPECT_TRUE(store.SaveReadBackCalibration());
    }
    // A second store, made after the first is gone, can have the values only from the registry.
    // They are checked before the explicit load, so the constructor must already have read them.
    CGrabBuffers reloaded;
    const auto c = reloaded.GetReadBackCalibration();
    EXPECT_DOUBLE_EQ(c.offsetX, 12.345678901);
    EXPECT_DOUBLE_EQ(c.offsetY, -0.25);
    EXPECT_DOUBLE_EQ(c.factorX, 1.234) << "factors keep three decimals";
    EXPECT_DOUBLE_EQ(c.factorY, 0.5);
    EXPECT_TRUE(reloaded.LoadReadBackCalibration());
}

TEST_F(GrabBuffersTest, PollingFromAnotherThreadSeesTheProgressCounterOnlyGrow) {
    const wire::GrabBufferGeometry g{1, 64, 8, 4, 4};
    CGrabBuffers store;
    bindChannels(store, g, 2);
    ASSERT_TRUE(store.BeginScan());
    // Set after the last block, so the polling loop cannot end while blocks are still being
    // stored.
    std::atomic<bool> done{false};
    std::thread grabber([&] {
        const auto block = filled(2 * 64 * 8, 7); // one plane of both channels
        for (int plane = 0; plane < 16; ++plane)
            EXPECT_EQ(
                store.GrabData(1, static_cast<std::int32_t>(block.size()), block.data(), nullptr),
                0);
        done = true;
    });
    std::uint64_t last = 0;
    // The loop may run only a few times or not at all if the grabber is quick; the total after the
    // join is checked in either case.
    while (!done) {
        std::uint64_t now = 0;
        EXPECT_TRUE(store.GetTotalNumberBytesGrabbed(now));
        EXPECT_GE(now, last);
        // A block is 2 x 64 x 8 = 1024 bytes, and the counter must move by whole blocks even when
        // read during a GrabData call.
        EXPECT_EQ(now % (2 * 64 * 8), 0u) << "never half a block";
        last = now;
        (void)store.AddScanEvent(0.0, 1, 0, 0.0);
    }
    grabber.join();
    std::uint64_t total = 0;
    ASSERT_TRUE(store.GetTotalNumberBytesGrabbed(total));
    // Sixteen blocks of 1024 bytes give 16384, two channels of 8192.
    EXPECT_EQ(total, 2 * g.bufferBytes());
}

TEST_F(GrabBuffersTest, SignalProcessorSizesFollowTheStoreMode) {
    const wire::GrabBufferGeometry g{2, 4, 3, 1, 1};
    CGrabBuffers store;
    bindChannels(store, g, 2);
    ASSERT_TRUE(store.SetGrabBuffer(2, 4, 3, 1, 1, 2, makeBuffer(g), false));
    // Track 0 has two channels and track 1 has one, so sizes per track and sizes over all channels
    // differ.
    ASSERT_TRUE(store.AddChannel(1, 2));
    store.SetDeadSamples(6);
    store.SetSampleMultiplier(2);
    // In Normal mode a line is 2 channels x 4 samples x 2 bytes = 16, and a plane of 3 lines is
    // 48; the dead samples do not enter. In ReadBack mode they do: 6 dead samples and 4 x 2
    // multiplied ones make 14, giving 112 bytes. ReadBackVector has the same sizes whatever the
    // geometry.
    struct Case {
        GrabStoreMode mode;
        std::uint64_t plane, line, words, raw;
    } cases[] = {
        {GrabStoreMode::Normal, 3 * 4 * 2 * 2, 2 * 4 * 2, 2 * 4 * 2, 4},
        {GrabStoreMode::LineSeries, 3 * 4 * 2 * 3 * 2, 3 * 4 * 2 * 2, 3 * 4 * 4, 4},
        {GrabStoreMode::ReadBack, (6 + 8) * 8, (6 + 8) * 8, (6 + 8) * 8, (6 + 8) * 4},
        {GrabStoreMode::ReadBackVector, 8, 8, 8, 4},
    };
    for (const Case& c : cases) {
        store.SetStoreMode(c.mode);
        const auto mode = static_cast<int>(c.mode);
        EXPECT_EQ(store.GetPlaneBytes(), c.plane) << "mode " << mode;
        EXPECT_EQ(store.GetLineBytes(), c.line) << "mode " << mode;
        EXPECT_EQ(store.GetLineBytesAsWords(), c.words) << "mode " << mode;
        EXPECT_EQ(store.GetSamplesPerRawLine(), c.raw) << "mode " << mode;
    }
    store.SetStoreMode(GrabStoreMode::Normal);
    // With line multiplex a line carries the channels of both tracks, so it grows from 16 to 24
    // bytes.
    ASSERT_TRUE(store.SetTrackMultiplex(2));
    EXPECT_EQ(store.GetLineBytes(), 3u * 4 * 2) << "line multiplex: all channels in every line";
}

} // namespace
} // namespace mavik
