// Small four-dimensional images of random values for the plane kernels' tests, and a display
// format fixed at one place of them.
#pragma once

#include <data-server/display/display_format.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace ostra::testing {

// Builds a random image together with a plain copy of its values, so that a test can work out what
// a kernel should produce without going through the container. RandomImage fills the copy first
// and then writes it line by line, and At gives the index that both sides of a comparison use.
// IndexedFormat picks the plane.
constexpr std::uint32_t kT = 3, kZ = 2, kY = 4, kX = 5;

// A display format whose plane is fixed at stack 1, plane 1, line 2 and column 3.
struct IndexedFormat : CDisplayFormat {
    explicit IndexedFormat(std::int32_t formatWord) {
        m_formatWord = formatWord;
        SetTimeIndex(1);
        SetPlaneIndex(1);
        SetLineIndex(2);
        SetColumnIndex(3);
    }
    void OnFormatChanged(bool) override {}
};

// x runs fastest and t slowest: At(3, 2, 1, 1) = ((1 x 2 + 1) x 4 + 2) x 5 + 3 = 73.
inline std::size_t At(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t t) {
    return ((std::size_t{t} * kZ + z) * kY + y) * kX + x;
}

// Channels of random values; a 12-bit channel's words carry junk above bit 11.
struct RandomImage {
    RandomImage(std::vector<std::int32_t> sampleTypes, std::uint32_t seed)
        : types(std::move(sampleTypes)), values(types.size()) {
        EXPECT_TRUE(container->Allocate(static_cast<std::uint32_t>(types.size()), kT, kZ, kY, kX,
                                        types, AllocationKind::kCommitted, nullptr));
        container->SetVoxelSize(2e-6, 3e-6, 5e-6);
        std::mt19937 random(seed);
        for (std::size_t c = 0; c < types.size(); ++c) {
            // The values stay within the sample's own bits; the junk is added when a line is
            // written.
            const std::uint32_t range = types[c] == SampleType::k8Bit ? 256 : 4096;
            values[c].resize(kT * kZ * kY * kX);
            for (auto& v : values[c])
                v = random() % range;
        }
        for (std::size_t c = 0; c < types.size(); ++c)
            for (std::uint32_t t = 0; t < kT; ++t)
                for (std::uint32_t z = 0; z < kZ; ++z)
                    for (std::uint32_t y = 0; y < kY; ++y)
                        WriteLine(c, t, z, y);
    }
    // v must fit the sample type: 300 in an 8-bit channel would be stored as 44 while values keeps
    // 300.
    void Set(std::size_t c, std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t t,
             std::uint32_t v) {
        values[c][At(x, y, z, t)] = v;
        WriteLine(c, t, z, y);
    }
    void WriteLine(std::size_t c, std::uint32_t t, std::uint32_t z, std::uint32_t y) {
        std::vector<std::uint8_t> bytes(kX);
        std::vector<std::uint16_t> words(kX);
        for (std::uint32_t x = 0; x < kX; ++x) {
            bytes[x] = static_cast<std::uint8_t>(values[c][At(x, y, z, t)]);
            // Sets bits 12 and 14, so 0x0ABC is stored as 0x5ABC.
            words[x] = static_cast<std::uint16_t>(0x5000 | values[c][At(x, y, z, t)]);
        }
        const bool eight = types[c] == SampleType::k8Bit;
        EXPECT_TRUE(
            container->WriteLine(static_cast<std::int64_t>(c), t, z, y, kX, types[c],
                                 eight ? static_cast<const void*>(bytes.data()) : words.data()));
    }
    ~RandomImage() { container->Release(); }
    // Must stay declared before values, whose size is taken from it during construction.
    std::vector<std::int32_t> types;
    std::vector<std::vector<std::uint32_t>> values;
    CImageContainer* container = new CImageContainer;
};

} // namespace ostra::testing
