// The contract with the hardware control program's grab store, across two processes: the data
// server creates each channel's image memory, another process opens it by the name it is
// handed, through the hardware side's own mapping code, and writes lines at the shared layout's
// offsets; the container then reads exactly those bytes back at the same place.
#include <data-server/recording/image_container.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <hardware-control/grab/named_memory_mapping.h>
#include <hardware-control/interface/grab_buffer_layout.h>

#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ostra {
namespace {

constexpr std::int32_t kChannels = 3;
constexpr std::int32_t kVolumes = 2;
constexpr std::int32_t kPlanes = 2;
constexpr std::int32_t kLines = 512;
constexpr std::int32_t kSamples = 512;

// The value the writer puts at a sample: 12-bit data, different in every channel, volume,
// plane, line and sample position that matters.
std::uint16_t valueAt(std::int32_t c, std::int32_t t, std::int32_t z, std::int32_t y,
                      std::int32_t x) {
    return static_cast<std::uint16_t>((c * 1361 + t * 2003 + z * 811 + y * 7 + x * 3) % 4096);
}

std::vector<std::byte> lineBytes(const mavik::wire::GrabBufferGeometry& g, std::int32_t c,
                                 std::int32_t t, std::int32_t z, std::int32_t y) {
    std::vector<std::byte> line(g.lineBytes());
    for (std::int32_t x = 0; x < g.samplesPerLine; ++x) {
        const std::uint16_t v = valueAt(c, t, z, y, x);
        if (g.bytesPerPixel == 1)
            line[static_cast<std::size_t>(x)] = static_cast<std::byte>(v & 0xFF);
        else
            std::memcpy(line.data() + 2 * x, &v, 2); // little-endian, as the layout says
    }
    return line;
}

// The hardware program's side, run in the child: every line of every channel written through
// a whole view, or window by window for paged memory. Returns the exit status.
int writeAllLines(const std::vector<std::string>& names, const mavik::wire::GrabBufferGeometry& g,
                  bool paged) {
    for (std::int32_t c = 0; c < kChannels; ++c) {
        mavik::CNamedMemoryMapping mapping;
        if (!mapping.Open(names[static_cast<std::size_t>(c)], g.bufferBytes(), paged))
            return 10 + c;
        for (std::int32_t t = 0; t < kVolumes; ++t)
            for (std::int32_t z = 0; z < kPlanes; ++z)
                for (std::int32_t y = 0; y < kLines; ++y) {
                    const std::uint64_t offset = g.lineOffset(t, z, y);
                    const auto line = lineBytes(g, c, t, z, y);
                    std::byte* at = nullptr;
                    std::int32_t window = 0;
                    if (paged) {
                        window = mapping.MapWindow(offset, line.size(), true, &at);
                        if (window == 0)
                            return 20;
                    } else {
                        at = mapping.GetData() + offset;
                    }
                    std::memcpy(at, line.data(), line.size());
                    mapping.ReleaseWindow(window);
                }
    }
    return 0;
}

class GrabBufferSharingTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    testing::RegisteredFakeHost m_app;
};

TEST_F(GrabBufferSharingTest, LinesWrittenByAnotherProcessAreReadBackAtTheSamePlace) {
    for (const bool disk : {false, true})
        for (const std::int32_t type : {SampleType::k8Bit, SampleType::k12Bit}) {
            SCOPED_TRACE(std::string(disk ? "paged" : "whole-file") + " type " +
                         std::to_string(type));
            CImageContainer* container = new CImageContainer;
            container->SetUseDisk(disk);
            ImageDimensions dims;
            dims.channels = kChannels;
            dims.stacks = kVolumes;
            dims.planes = kPlanes;
            dims.lines = kLines;
            dims.samples = kSamples;
            dims.sampleTypes.assign(kChannels, type);
            bool changed = false;
            ASSERT_TRUE(container->AllocateForScan(dims, changed));

            // What the scan job hands over per channel: the name of stack 0, plane 0 and the
            // disk flag; the first line lies at offset 0.
            std::vector<std::string> names(kChannels);
            for (std::int32_t c = 0; c < kChannels; ++c) {
                std::uint64_t offset = 1;
                bool paged = !disk;
                ASSERT_TRUE(container->GetMappingOfLine(names[static_cast<std::size_t>(c)], c, 0, 0,
                                                        &offset, &paged));
                EXPECT_EQ(offset, 0u);
                EXPECT_EQ(paged, disk);
            }
            // The child opens each mapping with the size this geometry gives: a block the
            // pool made smaller would be refused there.
            const mavik::wire::GrabBufferGeometry g{SampleTypeToBytes(type), kSamples, kLines,
                                                    kPlanes, kVolumes};
            EXPECT_EQ(runInChild([&] { return writeAllLines(names, g, disk); }), 0);

            std::vector<std::byte> line(g.lineBytes());
            for (std::int32_t c = 0; c < kChannels; ++c)
                for (std::int32_t t = 0; t < kVolumes; ++t)
                    for (std::int32_t z = 0; z < kPlanes; ++z)
                        for (std::int32_t y = 0; y < kLines; ++y) {
                            ASSERT_TRUE(
                                container->ReadLine(c, t, z, y, kSamples, type, line.data()));
                            ASSERT_EQ(line, lineBytes(g, c, t, z, y))
                                << c << " " << t << " " << z << " " << y;
                        }
            container->Release();
            // The data server freed the memory: its names are gone for the hardware side too.
            mavik::CNamedMemoryMapping late;
            EXPECT_FALSE(late.Open(names[0], g.bufferBytes(), disk));
        }
}

TEST_F(GrabBufferSharingTest, TheWriterCannotReachPastTheMemoryItWasGiven) {
    CImageContainer* container = new CImageContainer;
    const std::vector<std::int32_t> type{SampleType::k8Bit};
    ASSERT_TRUE(container->Allocate(1, 1, 1, 4, 16, type, AllocationKind::kWholeFile, nullptr));
    std::string name;
    ASSERT_TRUE(container->GetMappingOfLine(name, 0, 0, 0, nullptr, nullptr));
    const int status = runInChild([&] {
        mavik::CNamedMemoryMapping mapping;
        if (mapping.Open(name, 65, false))
            return 1; // a declared size beyond the file must be refused
        if (!mapping.Open(name, 64, true))
            return 2;
        std::byte* at = nullptr;
        if (mapping.MapWindow(60, 8, true, &at) != 0)
            return 3;
        return 0;
    });
    EXPECT_EQ(status, 0);
    container->Release();
}

TEST_F(GrabBufferSharingTest, VolumeStartTimesWrittenByAnotherProcessBecomeStackTimes) {
    CImageContainer* container = new CImageContainer;
    const std::vector<std::int32_t> type{SampleType::k8Bit};
    ASSERT_TRUE(container->Allocate(1, 3, 1, 1, 1, type, AllocationKind::kCommitted, nullptr));
    std::string name;
    ASSERT_TRUE(container->PrepareTimeStampBuffer(name, 3));
    EXPECT_EQ(runInChild([&] {
                  mavik::CNamedMemoryMapping mapping;
                  if (!mapping.Open(name, mavik::wire::timeStampOffset(3), false))
                      return 1;
                  const double starts[3] = {2.0, 2.5, 3.25};
                  for (std::int64_t v = 0; v < 3; ++v)
                      std::memcpy(mapping.GetData() + mavik::wire::timeStampOffset(v), &starts[v],
                                  8);
                  return 0;
              }),
              0);
    EXPECT_EQ(container->GetStackTimes(), (std::vector<double>{0, 0.5, 1.25}));
    container->Release();
}

TEST_F(GrabBufferSharingTest, ChannelsAddedTogetherAreNoGrabBufferButOneAddedAloneIs) {
    CImageContainer* container = new CImageContainer;
    const std::int32_t types[] = {SampleType::k8Bit, SampleType::k8Bit, SampleType::k8Bit,
                                  SampleType::k8Bit};
    ASSERT_TRUE(container->Allocate(1, 1, 1, 4, 16, types, AllocationKind::kWholeFile, nullptr));
    ASSERT_TRUE(container->Resize(1, 0, 0, 4, 16, types, AllocationKind::kWholeFile, nullptr));
    ASSERT_TRUE(container->Resize(3, 0, 0, 4, 16, types, AllocationKind::kWholeFile, nullptr));

    std::string name;
    std::uint64_t offset = 1;
    bool paged = true;
    ASSERT_TRUE(container->GetMappingOfLine(name, 1, 0, 0, &offset, &paged));
    EXPECT_EQ(offset, 0u);
    // Channels 2 and 3 share a block: handed to the hardware, the second would be written over
    // the first from the block's start.
    for (const std::int64_t channel : {2, 3}) {
        std::string shared;
        EXPECT_FALSE(container->GetMappingOfLine(shared, channel, 0, 0, &offset, &paged))
            << channel;
    }
    const std::uint8_t pattern[16] = {1, 2, 3};
    ASSERT_TRUE(container->WriteLine(3, 0, 0, 3, 16, SampleType::k8Bit, pattern));
    std::uint8_t back[16] = {};
    ASSERT_TRUE(container->ReadLine(3, 0, 0, 3, 16, SampleType::k8Bit, back));
    EXPECT_EQ(back[2], 3);
    container->Release();
}

} // namespace
} // namespace ostra
