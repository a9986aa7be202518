// The filter-set panel (User_Filterset) without its window: one filter wheel or slider of the
// hardware program with its physical position, its filters (names and positions in two lists of
// the same order) and the chosen filter's wavelengths, transmission and description, its kind and
// whether it can be changed by hand. The user moves it by filter name, filter position or physical
// position, and reboots it; a tick shows the physical position and the busy state. The lists
// behave as the form's controls do: choosing an entry, by code too, runs its handler once per real
// change, and so does a new slider value.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

// The lists' text colours: red while the set stands between filters, else the design colour.
inline constexpr std::uint32_t kFilterListsRed = 0x000000FF;
inline constexpr std::uint32_t kFilterListsNormal = 0x00000008;

class FilterSetPanelModel final : public AdminPanelModel {
public:
    struct Display {
        std::string aktPosFlt;  // "Actual:"
        std::string maxPhysPos; // "Max:"
        double sliderMax = 10;
        double sliderValue = 0;
        std::vector<std::string> filterNames;     // FilterCmb
        std::vector<std::string> filterPositions; // Filterpos
        int nameIndex = -1;
        int positionIndex = -1;
        bool controlsEnabled = true; // both lists and the slider
        std::uint32_t listColour = kFilterListsNormal;
        std::string centerWavelength;
        std::string lowerWavelength;
        std::string upperWavelength;
        std::string transmission;
        std::string description;
        std::string kind;
        std::string manual;
    };

    explicit FilterSetPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    // The value is the new filter position; the sub-code is not looked at.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override;

    // ---- what a person does ----
    void PickName(int index);
    void PickPosition(int index);
    void MoveSlider(double value);
    void Boot();

    const Display& Shown() const { return m_display; }

private:
    void SelectName(int index);
    void SelectPosition(int index);
    void SetSlider(double value);
    void NameClick();
    void PositionClick();
    void SliderChange();

    Object m_filterSet;
    Object m_filter;
    Display m_display;
};

} // namespace kyr710
