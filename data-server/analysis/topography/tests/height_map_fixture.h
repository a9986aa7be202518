// Small images for the topography tests: height maps given by a function of (line, sample), and
// z-stacks whose planes are given the same way, in committed memory, released after each test.
#pragma once

#include <data-server/recording/image_container.h>

#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace ostra::testing {

using HeightAt = std::function<std::uint8_t(std::uint32_t line, std::uint32_t sample)>;
using StackAt =
    std::function<std::uint8_t(std::uint32_t plane, std::uint32_t line, std::uint32_t sample)>;

// Builds test images and owns them. Empty makes each container and records it in m_made, Stack
// allocates one and fills it line by line through WriteLine, and Map is a Stack of one channel,
// one time point and one plane. Plane reads an image back for comparison. Tests get plain pointers
// but no reference of their own, so a test that calls Release on an image must call AddRef first.
class HeightMapTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    // Drops the one reference that creation gave each image, and does so before the base fixture
    // tears down its own set-up.
    void TearDown() override {
        for (CImageContainer* c : m_made)
            c->Release();
        m_made.clear();
        PrivateRuntimeFolderTest::TearDown();
    }
    CImageContainer* Empty() {
        auto* c = new CImageContainer;
        m_made.push_back(c);
        return c;
    }
    // One channel, one time point, one plane of 8-bit heights.
    CImageContainer* Map(std::uint32_t lines, std::uint32_t samples, const HeightAt& at,
                         double dx = 1e-6, double dy = 1e-6, double dz = 1e-7) {
        // The plane index is dropped here. Capturing the caller's function by reference is enough,
        // since Stack makes its last call to it before Map returns.
        return Stack(
            1, 1, 1, lines, samples, [&](auto, auto y, auto x) { return at(y, x); }, dx, dy, dz);
    }
    CImageContainer* Stack(std::uint32_t channels, std::uint32_t stacks, std::uint32_t planes,
                           std::uint32_t lines, std::uint32_t samples, const StackAt& at,
                           double dx = 1e-6, double dy = 1e-6, double dz = 1e-6) {
        CImageContainer* c = Empty();
        const std::vector<std::int32_t> types(channels, SampleType::k8Bit);
        // ASSERT_TRUE needs a function that returns void, so a failure here is recorded and the
        // method goes on.
        EXPECT_TRUE(c->Allocate(channels, stacks, planes, lines, samples, types,
                                AllocationKind::kCommitted, nullptr));
        c->SetVoxelSize(dx, dy, dz);
        std::vector<std::uint8_t> line(samples);
        for (std::uint32_t ch = 0; ch < channels; ++ch)
            for (std::uint32_t t = 0; t < stacks; ++t)
                for (std::uint32_t z = 0; z < planes; ++z)
                    for (std::uint32_t y = 0; y < lines; ++y) {
                        // Neither channel nor time reaches the function, so all channels and time
                        // points hold the same planes.
                        for (std::uint32_t x = 0; x < samples; ++x)
                            line[x] = at(z, y, x);
                        EXPECT_TRUE(
                            c->WriteLine(ch, t, z, y, samples, SampleType::k8Bit, line.data()));
                    }
        return c;
    }
    static std::vector<std::uint8_t> Plane(CImageContainer* c) {
        const ImageDimensions d = c->GetDimensions();
        std::vector<std::uint8_t> out(std::size_t(d.lines) * d.samples);
        for (std::uint32_t y = 0; y < d.lines; ++y)
            EXPECT_TRUE(c->ReadLine(0, 0, 0, y, d.samples, SampleType::k8Bit,
                                    out.data() + std::size_t(y) * d.samples));
        return out;
    }

private:
    std::vector<CImageContainer*> m_made;
};

} // namespace ostra::testing
