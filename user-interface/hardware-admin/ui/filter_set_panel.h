// User_Filterset: the filter-set panel's window over its model (filter_set_panel_model.h).
#pragma once

#include <user-interface/hardware-admin/filter_set_panel_model.h>
#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>

namespace kyr710 {

// Holds the controls for choosing a filter and showing its data; the constructor wires them to the
// model and Refresh redraws them.
class FilterSetPanel final : public AdminPanelWidget {
public:
    FilterSetPanel(QWidget* parent, FilterSetPanelModel& model);
    void Refresh() override;

    platform::PackSlider* BSliderPhysPos;
    platform::PackStaticText* MaxPhysPos;
    platform::PackStaticText* AktPosFlt;
    BusyIndicator* StatusBar1;
    // Picks by name, while Filterpos picks by position. Both sit inside the "Filter" frame, not
    // directly on the panel.
    platform::ComboBox* FilterCmb;
    platform::ComboBox* Filterpos;
    platform::PackStaticText* CenterWavelength;
    platform::PackStaticText* LowerWavelength;
    platform::PackStaticText* UpperWavelength;
    platform::PackStaticText* Transmission;
    platform::PackStaticText* Description;
    platform::PackStaticText* Kind;
    platform::PackStaticText* manual;
    platform::PackButton* BootFW;

private:
    // Not owned; the handlers and Refresh use it, so it must outlive the panel.
    FilterSetPanelModel& m_model;
};

} // namespace kyr710
