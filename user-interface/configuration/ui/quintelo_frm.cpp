// The fixed-stage stand's window: its controls and their places, relative to the frame.
#include <user-interface/configuration/ui/quintelo_frm.h>

#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

using Ctl = StandControl;

// Origin and frame position are equal, so the panel's offset is 90 - 90 = 0 and 150 - 150 = 0, and
// the constructor's coordinates count from the frame's corner. The close button stands outside the
// frame, which ends at 90 + 6450 = 6540, at 6690. If the frame moves, the origin has to move with
// it.
constexpr StandFrm::Layout kQuinteloFrmLayout{.width = 7590,
                                              .height = 10005,
                                              .frameLeft = 90,
                                              .frameTop = 150,
                                              .frameWidth = 6450,
                                              .frameHeight = 9450,
                                              .originLeft = 90,
                                              .originTop = 150,
                                              .doneLeft = 6690,
                                              .doneTop = 180};

} // namespace

QuinteloFrm::QuinteloFrm(ShellForms& forms, std::uint32_t seed)
    : StandFrm(forms, QuinteloStand(), &FormOpenFlags::quinteloFrm, kQuinteloFrmLayout, seed) {
    (void)Panel().AddHeading("Label2", "Reflector Turret", 330, 2610, 1845);
    // The base constructor has already built the frame and the panel, so Panel() can be used here.
    // The pointers kept in the members do not own the controls; Frame does, as their Qt parent.
    TurretText = Panel().AddText("TurretText", StandText::TurretText, 270, 2970, 2715);
    (void)Panel().AddHeading("Label3", "Objective", 300, 3990, 1845);
    ObjectivText = Panel().AddText("ObjectivText", StandText::ObjectivText, 270, 4410, 2745);
    (void)Panel().AddHeading("Label4", "Condensor", 330, 5550, 1845);
    // Built directly because AddHeading would make it bold white on dark grey. It bypasses the
    // panel's offset, which works here because that offset is zero.
    auto* aperture = new QLabel("Aperture", Frame);
    aperture->setObjectName("Label1");
    platform::placeTwips(*aperture, 390, 5850, 975, 195);
    CondApert = Panel().AddSlider("CondApert", Ctl::CondApert, 210, 6120, 2835, "CondApertDisplay",
                                  1440, 5910);
    // Must follow AddSlider for the same control, which fills the slot that SliderLabel reads.
    CondApertDisplay = Panel().SliderLabel(Ctl::CondApert);
    // The scale is taken from the model's class, so the window keeps no second copy of the number.
    CondApert->setDisplayScale(StandFormModel::kApertureStep);
    CondensorCmb = Panel().AddList("CondensorCmb", Ctl::CondensorCmb, 240, 6570, 2775);
    FrontLensSwitch = Panel().AddSwitch("FrontLensSwitch", Ctl::FrontLensSwitch, "Front Lens", 900,
                                        6960, 1395, 255, false);
    (void)Panel().AddHeading("Label5", "Transmitted Light", 2970, 7920, 1755);
    // The dark variant matches the heading on the same row: that ends at 2970 + 1755 = 4725 and
    // the switch starts at 4770, both at top 7920.
    TransmittedSwitch = Panel().AddSwitch("TransmittedSwitch", Ctl::TransmittedSwitch, "On", 4770,
                                          7920, 945, 255, true);
    TransIntens = Panel().AddSlider("TransIntens", Ctl::TransIntens, 2940, 8550, 2805,
                                    "TransIntensDisplay", 4200, 8310);
    TransIntensDisplay = Panel().SliderLabel(Ctl::TransIntens);
    KelvinSwitch =
        Panel().AddSwitch("KelvinSwitch", Ctl::KelvinSwitch, "3200 K", 4650, 8940, 945, 255, false);
}

} // namespace kyr710
