// The record that carries a hardware event from any thread to the clients, and the event codes.
#include <hardware-control/core/hardware_event.h>

#include <array>

namespace mavik {

bool IsSystemStateSlider(std::string_view name) {
    constexpr std::array<std::string_view, 3> kSliders = {"Tubus Slider", "Vis Slider",
                                                          "Side Port Slider"};
    for (std::string_view slider : kSliders)
        if (name == slider)
            return true;
    return false;
}

} // namespace mavik
