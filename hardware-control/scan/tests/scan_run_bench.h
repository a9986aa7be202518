// A scan controller on the fake devices with one acquired track of 8-bit channels and image
// memory of the scan's own size, for tests that play the grab thread through whole runs.
#pragma once

#include "scan_controller_fakes.h"

#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace mavik::scan_test {

class ScanRunBench : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void SetUp() override {
        PrivateRuntimeFolderTest::SetUp();
        controller = MakeController(setup, devices);
        SetPlaneRecording(controller->Recording().values, 8, 4);
    }
    void TearDown() override {
        controller->Detach();
        controller.reset();
        PrivateRuntimeFolderTest::TearDown();
    }

    // Track 1, acquired, with one acquired detection channel and data channel per name, each
    // stored in the buffer of its position.
    CScanTrack& addTrack(const std::vector<std::string>& names) {
        std::int32_t nextIndex = 0;
        return AddAcquiredTrack(controller->Recording(), 1, names, {}, 0, nextIndex);
    }
    // Image memory of the scan's size for `channels` channels, bound as the data server binds
    // it.
    void bindImageMemory(int channels, std::int32_t bytesPerPixel = 1) {
        const scan::ScanCounts c = controller->Scanners().Timing().counts;
        const wire::GrabBufferGeometry g{bytesPerPixel, c.samples, c.lines, c.planes, c.stacks};
        for (int k = 0; k < channels; ++k) {
            const std::string name = "/Temp/~RUN" + std::to_string(k) + ".tmp";
            auto created = platform::NamedMapping::create(name, g.bufferBytes());
            ASSERT_TRUE(created.ok());
            m_memory.push_back(std::move(*created));
            ASSERT_TRUE(controller->GrabStore().SetGrabBuffer(bytesPerPixel, c.samples, c.lines,
                                                              c.planes, c.stacks, k, name, false));
        }
    }
    // Lines of the scan's width for every channel of the track, each sample `value`.
    void feedLines(int channels, int lines, std::uint8_t value) {
        const std::int32_t samples = controller->Scanners().Timing().counts.samples;
        std::vector<std::byte> units(static_cast<std::size_t>(samples * channels * lines),
                                     std::byte{value});
        ASSERT_NE(
            controller->GrabStore().GrabData(lines, samples * channels, units.data(), nullptr), -1);
    }
    FakeProcessor& processor() { return devices.processor; }

    test_support::ScopedRegistry registry;
    NoSetupDevices setup;
    FakeControllerDevices devices;
    platform::ComPtr<CScanController> controller;

private:
    std::vector<std::unique_ptr<platform::NamedMapping>> m_memory;
};

// A plane of one-byte pixels whose forward and backward lines are alike: a narrow bright ridge
// in the middle, no phase between them.
inline std::vector<std::byte> RidgeLines(std::int32_t samples, std::int32_t lines) {
    std::vector<std::byte> bytes;
    for (std::int32_t line = 0; line < lines; ++line)
        for (std::int32_t i = 0; i < samples; ++i)
            bytes.push_back(
                std::byte{std::abs(i - samples / 2) <= 3 ? std::uint8_t{250} : std::uint8_t{20}});
    return bytes;
}

} // namespace mavik::scan_test
