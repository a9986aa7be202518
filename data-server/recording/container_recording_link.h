// CContainerRecordingLink: an image container's acquisition parameters: the recording object
// (a parameter copy, never bound) seen through what the container asks of it.
#pragma once

#include <data-server/acquisition/ole_recording.h>
#include <data-server/recording/container_recording.h>

namespace ostra {

class CContainerRecordingLink final : public IContainerRecording {
public:
    explicit CContainerRecordingLink(platform::ComPtr<COleRecording> recording)
        : m_recording(std::move(recording)) {}

    // The descriptions of the markers that fire on trigger input `trigger`.
    std::vector<std::string> GetTriggerNames(std::int32_t trigger) const override;
    bool SetChannelColor(std::int32_t channel, std::uint32_t color) override;
    std::string GetScanMode() const override;

    COleRecording* Recording() const { return m_recording.get(); }

private:
    platform::ComPtr<COleRecording> m_recording;
};

// The recording object of a container's acquisition parameters; null when it has none.
COleRecording* RecordingOf(const IContainerRecording* parameters);

} // namespace ostra
