// The instrument state of the information window.
#include <data-server/recording/status_hardware_state.h>

#include <data-server/core/variant_numbers.h>

#include <strings.h>

namespace ostra {

namespace {

// Sorts hardware events by object name and property into a stage or focus position, or into a
// request to read the mode again; positions and modes read directly are stored through their own
// calls. The values are atomics, so the threads that share them need no lock.
bool Named(std::string_view object, const char* name) {
    return object.size() == std::char_traits<char>::length(name) &&
           strncasecmp(object.data(), name, object.size()) == 0;
}

} // namespace

void CStatusHardwareState::OnHardwarePropertyChanged(std::string_view object, std::int32_t property,
                                                     const platform::Variant& value) {
    const bool slider = Named(object, "Tubus Slider") || Named(object, "Vis Slider") ||
                        Named(object, "Side Port Slider");
    // Other slider properties end here too, without touching a position.
    if (slider) {
        if (property == 1)
            m_reReadMode = true;
        return;
    }
    std::atomic<double>* target = nullptr;
    if (Named(object, "Focus") && property == 1)
        target = &m_z;
    else if (Named(object, "Stage") && property == 1)
        target = &m_x;
    else if (Named(object, "Stage") && property == 2)
        target = &m_y;
    // Without a target the value is not converted, and when conversion fails the last position
    // stays.
    double number = 0.0;
    if (target && VariantToDouble(number, value))
        target->store(number);
}

void CStatusHardwareState::OnPosition(Axis axis, double micrometres) {
    (axis == Axis::X ? m_x : axis == Axis::Y ? m_y : m_z).store(micrometres);
}

void CStatusHardwareState::SetMode(MicroscopeMode mode) {
    // Storing the new mode and fetching the one it replaces is a single atomic step.
    const auto previous = m_mode.exchange(static_cast<std::int32_t>(mode));
    m_modeChanged.exchange(previous != static_cast<std::int32_t>(mode));
}

} // namespace ostra
