// Scan set-up objects: what an object asks of the owner of its list.
#include <hardware-control/scan/scan_parameter.h>

namespace mavik {

std::int32_t CScanParameter::GetTrackNumber(const CScanParameter&) const {
    const CScanParameter* up = owner();
    return up ? up->GetTrackNumber(*this) : -1;
}

void CScanParameter::ApplyTrackSettings(std::int32_t) {}

CScanRecording* CScanParameter::GetRecording() const {
    const CScanParameter* up = owner();
    return up ? up->GetRecording() : nullptr;
}

CScanTrack* CScanParameter::GetTrack() const {
    const CScanParameter* up = owner();
    return up ? up->GetTrack() : nullptr;
}

} // namespace mavik
