// The shared boxes, the beep, the trace hook and the bits per sample of a track.
#include <user-interface/shell/tools.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/automation/variant.h>

namespace kyr710 {

// Boxes and beeps go to the IShellUi given at construction, with the beep option read anew on each
// call, while trace texts go to the current sink. SetTrackBitsPerSample uses none of this state
// and works on the track alone.
void Tools::BeepIfEnabled() {
    if (m_state.beepEnabled)
        m_ui.Beep();
}

void Tools::AlertText(const std::string& /*text*/) {
    BeepIfEnabled();
}

void Tools::TraceText(const std::string& text) {
    // Calling an empty std::function would throw.
    if (m_trace)
        m_trace(text);
}

void Tools::ShowErrorMessage(const std::string& line1, const std::string& line2) {
    BeepIfEnabled();
    m_ui.ErrorBox(line1, line2);
}

void Tools::ShowInfoMessage(const std::string& line1, const std::string& line2) {
    m_ui.InfoBox(line1, line2);
}

bool Tools::AskYesNo(const std::string& line1, const std::string& line2) {
    return m_ui.AskBox(line1, line2);
}

void Tools::SetTrackBitsPerSample(const Object& track, std::int16_t bitsPerSample) {
    using kyr7vba::IOstraTrack;
    if (Call<IOstraTrack::DataChannelCount>(track) <= 0)
        return;
    // Filled by the call through the reference; it starts as false, so a flag left untouched
    // counts as not found.
    platform::Variant found(std::int16_t{0});
    const Object channel = Call<IOstraTrack::DataChannelObjectByIndex>(
        track, std::int32_t{0}, platform::Variant::byRef(found));
    // A flag that does not convert to a boolean also counts as not found.
    if (found.toBool().valueOr(false))
        Put<kyr7vba::IOstraDataChannel::BitsPerSample>(channel, std::int32_t{bitsPerSample});
}

} // namespace kyr710
