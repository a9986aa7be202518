// The fixture of the scan controller tests: a controller on fake devices with a small plane
// recording, helpers that add acquired tracks, bind grab buffers as the data server does and
// feed lines as the processor would. The tests play the grab thread themselves.
#pragma once

#include "scan_controller_fakes.h"

#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/testing/dispatch_calls.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mavik::scan_test {

constexpr std::int32_t kSamples = 8;
constexpr std::int32_t kLines = 4;

// Event codes (enumEventCode) as the clients' sinks receive them.
constexpr std::int32_t kIntervalChanged = 12;
constexpr std::int32_t kStateChanged = 13;
constexpr std::int32_t kUserTrigger = 14;

class ScanControllerTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void SetUp() override {
        PrivateRuntimeFolderTest::SetUp();
        devicesOwner = std::make_unique<FakeControllerDevices>();
        buildController();
    }
    // A controller on the fakes as they are now: it looks its devices up when it is built.
    void buildController() {
        if (controller)
            controller->Detach();
        controller = scan_test::MakeController(setup, devices());
        scan_test::SetPlaneRecording(controller->Recording().values, kSamples, kLines);
    }
    // A member called through the automation interface, as a client calls it.
    template <const platform::MemberInfo& M, class... A>
    platform::Variant call(A&&... args) {
        return test_support::CallMember<M>(platform::ComPtr<platform::IDispatch>(controller),
                                           std::forward<A>(args)...);
    }
    // A controller on other fakes; the one built before goes first.
    void useDevices(std::unique_ptr<FakeControllerDevices> other) {
        std::unique_ptr<FakeControllerDevices> before = std::move(devicesOwner);
        devicesOwner = std::move(other);
        buildController();
    }
    void TearDown() override {
        controller->Detach();
        controller.reset();
        PrivateRuntimeFolderTest::TearDown();
    }

    // An acquired track with acquired detection channels; a data channel per name whose
    // Acquire follows `stored` (none when the name is missing from `withData`).
    CScanTrack& addTrack(std::int32_t order, std::vector<std::string> names,
                         std::vector<bool> stored = {}, std::int32_t multiplexType = 0) {
        return scan_test::AddAcquiredTrack(controller->Recording(), order, names, stored,
                                           multiplexType, m_nextIndex);
    }
    // Binds `count` buffers 0.. of the given geometry, as the data server does.
    void bindBuffers(int count, std::int32_t lines = kLines, std::int32_t volumes = 1) {
        for (int c = 0; c < count; ++c) {
            const wire::GrabBufferGeometry g{1, kSamples, lines, 1, volumes};
            const std::string name = "/Temp/~SC" + std::to_string(m_owners.size()) + ".tmp";
            auto created = platform::NamedMapping::create(name, g.bufferBytes());
            ASSERT_TRUE(created.ok());
            m_owners.push_back(std::move(*created));
            ASSERT_TRUE(controller->GrabStore().SetGrabBuffer(1, kSamples, lines, 1, volumes, c,
                                                              name, false));
        }
    }
    // One unit of the processor: a line of each channel of the current track, filled with
    // the channel's number times 0x11.
    void feedLine(int channels) {
        std::vector<std::byte> unit(static_cast<std::size_t>(kSamples * channels));
        for (int c = 0; c < channels; ++c)
            std::fill_n(unit.begin() + c * kSamples, kSamples,
                        static_cast<std::byte>(0x11 * (c + 1)));
        ASSERT_NE(controller->GrabStore().GrabData(1, kSamples * channels, unit.data(), nullptr),
                  -1);
    }
    void feedPlane(int channels) {
        for (int line = 0; line < kLines; ++line)
            feedLine(channels);
        ASSERT_TRUE(controller->GrabStore().AtPlaneStart());
    }
    std::vector<std::byte> contents(std::size_t owner) {
        std::vector<std::byte> bytes(m_owners[owner]->size());
        EXPECT_TRUE(m_owners[owner]->read(0, bytes).ok());
        return bytes;
    }
    FakeProcessor& processor() { return devicesOwner->processor; }
    FakeControllerDevices& devices() { return *devicesOwner; }

    test_support::ScopedRegistry registry;
    NoSetupDevices setup;
    std::unique_ptr<FakeControllerDevices> devicesOwner;
    platform::ComPtr<CScanController> controller;
    std::int32_t m_nextIndex = 0;
    std::vector<std::unique_ptr<platform::NamedMapping>> m_owners;
};

} // namespace mavik::scan_test
