// What the image container needs of its acquisition parameters, until the recording objects
// exist: the trigger names of a trigger number, the channel colours and the scan mode text.
// The recording object implements it; tests implement it with a few fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class IContainerRecording {
public:
    virtual ~IContainerRecording() = default;
    // The names of the triggers that carry `trigger` as their number (none, one or several).
    virtual std::vector<std::string> GetTriggerNames(std::int32_t trigger) const = 0;
    virtual bool SetChannelColor(std::int32_t channel, std::uint32_t color) = 0;
    virtual std::string GetScanMode() const = 0;
};

} // namespace ostra
