// The inverted stand's window: its controls and their places, relative to the frame.
#include <user-interface/configuration/ui/tallorin_frm.h>

namespace kyr710 {
namespace {

using Ctl = StandControl;

// The frame spans 90 to 5955 across, so the button column at 6150 stands clear to its right; the
// origin equals the frame's corner, so a control at left 2880 lands at 2970 in the window.
constexpr StandFrm::Layout kTallorinFrmLayout{.width = 7035,
                                              .height = 8025,
                                              .frameLeft = 90,
                                              .frameTop = 150,
                                              .frameWidth = 5865,
                                              .frameHeight = 7755,
                                              .originLeft = 90,
                                              .originTop = 150,
                                              .doneLeft = 6150,
                                              .doneTop = 120};

} // namespace

// The base is built first, so Panel() is ready in the body. The header gives the control pointers
// no initial value, so each must be assigned here; headings are not kept.
TallorinFrm::TallorinFrm(ShellForms& forms, std::uint32_t seed)
    : StandFrm(forms, TallorinStand(), &FormOpenFlags::tallorinFrm, kTallorinFrmLayout, seed) {
    (void)Panel().AddHeading("Label5", "Transmitted Light", 2880, 300, 1755);
    TransmittedSwitch = Panel().AddSwitch("TransmittedSwitch", Ctl::TransmittedSwitch, "On", 4650,
                                          270, 945, 225, true);
    // This call also names and places the number label, 240 above the slider.
    TransIntens = Panel().AddSlider("TransIntens", Ctl::TransIntens, 2910, 840, 2775,
                                    "TransIntensDisplay", 4110, 600);
    // Fetched by the slider's id, so it has to follow AddSlider.
    TransIntensDisplay = Panel().SliderLabel(Ctl::TransIntens);
    DigitalRemoteSwitch = Panel().AddSwitch("DigitalRemoteSwitch", Ctl::DigitalRemoteSwitch,
                                            "Light Remote", 2940, 1320, 1485, 255, false);
    // Shares the row at 1320: the remote switch ends at 2940 + 1485 = 4425, before 4620.
    KelvinSwitch =
        Panel().AddSwitch("KelvinSwitch", Ctl::KelvinSwitch, "3200 K", 4620, 1320, 945, 225, false);
    (void)Panel().AddHeading("Label3", "Objective", 2940, 3480, 1845);
    ObjectivesCmb = Panel().AddList("ObjectivesCmb", Ctl::ObjectivesCmb, 2880, 3810, 2805);
    (void)Panel().AddHeading("Label2", "Reflector Turret", 2940, 4950, 1845);
    TurretCmb = Panel().AddList("TurretCmb", Ctl::TurretCmb, 2850, 5250, 2805);
    (void)Panel().AddHeading("Label1", "Reflected Light", 2820, 7290, 1845);
}

} // namespace kyr710
