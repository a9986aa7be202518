// A fixture for tests that drive the scan controller of mavik as a separate process: the offline
// server booted, its "pScanController" fetched, and members called by name with set-up records
// carried in byte arrays, as the data server calls them.
#pragma once

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_setup_records.h>
#include <hardware-control/testing/dispatch_calls.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mavik::test_support {

class ScanControllerProcessFixture : public ServerProcessFixture {
protected:
    // Starts and boots `executable`; the controller is null (with the failure recorded) when
    // that fails.
    void startController(const std::string& executable) {
        m_document = startBootedServer(executable);
        ASSERT_TRUE(m_document);
        platform::ComPtr<platform::IDispatch> hardware =
            platform::call<IMavik::pHardwareObjects>(m_document).valueOr(nullptr);
        auto controller = platform::callByName(hardware, "pScanController");
        ASSERT_TRUE(controller.ok());
        m_controller = controller->toDispatch().valueOr(nullptr);
        ASSERT_TRUE(m_controller);
    }

    void TearDown() override {
        m_controller.reset();
        m_document.reset();
        ServerProcessFixture::TearDown();
    }

    template <const platform::MemberInfo& M, class... A>
    platform::Variant call(A&&... args) {
        return CallMember<M>(m_controller, std::forward<A>(args)...);
    }

    // A set-up record's bytes as a client sends them.
    static platform::Variant recordVariant(const std::vector<std::byte>& bytes) {
        return platform::Variant(platform::SafeArray::fromBytes(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    }

    // Sends `recording` with one acquired track (2 us pixels, one line average) whose detection
    // channel `names[k]` goes to the data channel of that name with MMFIndex k, acquired unless
    // `kept` says otherwise.
    void sendOneTrackRecording(const wire::ScanRecordingRecord& recording,
                               const std::vector<std::string>& names, std::int32_t bitsPerSample,
                               const std::vector<bool>& kept = {}) {
        call<IScanController::RecordingSet>(recordVariant(wire::writeRecord(recording)));
        ASSERT_EQ(call<IScanController::TrackAdd>().toI4().valueOr(-1), 0);
        wire::ScanTrackRecord track;
        track.Acquire = 1;
        track.MultiplexOrder = 1;
        track.SamplingMode = 1;
        track.SamplingNumber = 1;
        track.SampleObservationTime = 2e-6;
        call<IScanController::TrackSet>(0, recordVariant(wire::writeRecord(track)));
        for (std::size_t k = 0; k < names.size(); ++k) {
            wire::ScanDetectionChannelRecord detection;
            detection.Name = names[k];
            detection.Acquire = 1;
            const auto d = call<IScanController::DetectionChannelAdd>(0).toI4().valueOr(-1);
            call<IScanController::DetectionChannelSet>(0, d,
                                                       recordVariant(wire::writeRecord(detection)));
            wire::ScanDataChannelRecord data;
            data.Name = names[k];
            data.MMFIndex = static_cast<std::int32_t>(k);
            data.BitsPerSample = bitsPerSample;
            data.Acquire = k < kept.size() && !kept[k] ? 0 : 1;
            const auto c = call<IScanController::DataChannelAdd>(0).toI4().valueOr(-1);
            call<IScanController::DataChannelSet>(0, c, recordVariant(wire::writeRecord(data)));
        }
    }

    platform::ComPtr<platform::IDispatch> m_document;
    platform::ComPtr<platform::IDispatch> m_controller;
};

} // namespace mavik::test_support
