// A small image for the profile tests: one channel of 10 samples x 4 lines x 3 planes x 2
// stacks whose values tell the voxel, in 8-bit, 12-bit or float samples, committed or paged.
#pragma once

#include <data-server/recording/image_container.h>

#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra::testing {

constexpr std::uint32_t kSamples = 10;
constexpr std::uint32_t kLines = 4;
constexpr std::uint32_t kPlanes = 3;
constexpr std::uint32_t kStacks = 2;

// The 12-bit value stored at a voxel; the top four bits of each word are set so that a reader
// that does not mask them shows it.
inline std::int32_t Value(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t) {
    return static_cast<std::int32_t>(x + 16 * y + 64 * z + 256 * t);
}

class ProfileImages : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void TearDown() override {
        for (CImageContainer* c : m_made)
            c->Release();
        PrivateRuntimeFolderTest::TearDown();
    }
    CImageContainer* Make(std::int32_t type, std::int32_t kind) {
        auto* c = new CImageContainer;
        m_made.push_back(c);
        EXPECT_TRUE(
            c->Allocate(1, kStacks, kPlanes, kLines, kSamples, std::span(&type, 1), kind, nullptr));
        c->SetVoxelSize(2e-6, 3e-6, 5e-6);
        for (std::uint32_t t = 0; t < kStacks; ++t)
            for (std::uint32_t z = 0; z < kPlanes; ++z)
                for (std::uint32_t y = 0; y < kLines; ++y) {
                    std::vector<std::uint16_t> words(kSamples);
                    std::vector<std::uint8_t> bytes(kSamples);
                    std::vector<float> reals(kSamples);
                    for (std::uint32_t x = 0; x < kSamples; ++x) {
                        words[x] = static_cast<std::uint16_t>(0xF000 | Value(x, y, z, t));
                        bytes[x] = static_cast<std::uint8_t>(Value(x, y, z, t));
                        reals[x] = static_cast<float>(Value(x, y, z, t)) + 0.25f;
                    }
                    const void* line = type == SampleType::k8Bit ? bytes.data()
                                       : type == SampleType::k12Bit
                                           ? static_cast<void*>(words.data())
                                           : reals.data();
                    EXPECT_TRUE(c->WriteLine(0, t, z, y, kSamples, type, line));
                }
        return c;
    }
    std::vector<CImageContainer*> m_made;
};

} // namespace ostra::testing
