// The upright stand's window: its controls and their places.
#include <user-interface/configuration/ui/brevanto_frm.h>

namespace kyr710 {
namespace {

using Ctl = StandControl;

// The frame spans 180 to 180 + 7905 = 8085, which leaves 45 before doneLeft at 8130. Widening the
// frame means moving doneLeft and the window's width with it.
constexpr StandFrm::Layout kLayout{.width = 8970,
                                   .height = 9690,
                                   .frameLeft = 180,
                                   .frameTop = 120,
                                   .frameWidth = 7905,
                                   .frameHeight = 9435,
                                   .originLeft = 0,
                                   .originTop = 0,
                                   .doneLeft = 8130,
                                   .doneTop = 180};

} // namespace

// The base class is constructed first with this stand's description, the pointer to its open flag
// and the layout, so Panel() can be used in the body. Each control is created there under its
// StandControl value, and the pointer is kept in a public member.
BrevantoFrm::BrevantoFrm(ShellForms& forms, std::uint32_t seed)
    : StandFrm(forms, BrevantoStand(), &FormOpenFlags::brevantoFrm, kLayout, seed) {
    TurretCmb = Panel().AddList("TurretCmb", Ctl::TurretCmb, 300, 2910, 2865);
    ObjectivesCmb = Panel().AddList("ObjectivesCmb", Ctl::ObjectivesCmb, 300, 4290, 2835);
    CondensorCmb = Panel().AddList("CondensorCmb", Ctl::CondensorCmb, 300, 6540, 2895);
    // The two filter lists share the row at 5550. The first ends at 4740 + 1395 = 6135, before the
    // second at 6270, which ends at 7635 like the FilterTrans slider above them.
    FilterFrontCmb = Panel().AddList("FilterFrontCmb", Ctl::FilterFrontCmb, 4740, 5550, 1395);
    FilterBackCmb = Panel().AddList("FilterBackCmb", Ctl::FilterBackCmb, 6270, 5550, 1365);

    // The last three arguments name and place the slider's value label, here 240 above the slider
    // (5850 against 6090).
    CondApert = Panel().AddSlider("CondApert", Ctl::CondApert, 270, 6090, 2895, "CondApertDisplay",
                                  1440, 5850);
    // The field diaphragm has no label of its own.
    TransField = Panel().AddSlider("TransField", Ctl::TransField, 1620, 8430, 2835);
    ReflApert = Panel().AddSlider("ReflApert", Ctl::ReflApert, 4680, 1290, 2895, "ReflApertDisplay",
                                  5880, 1020);
    FilterTrans = Panel().AddSlider("FilterTrans", Ctl::FilterTrans, 4740, 4980, 2895,
                                    "FilterTransDisplay", 6150, 4770);
    TransIntens = Panel().AddSlider("TransIntens", Ctl::TransIntens, 4860, 8520, 2775,
                                    "TransIntensDisplay", 6000, 8250);
    // The labels are made along with their sliders, so they are fetched after the AddSlider calls.
    // TransField has none to fetch.
    CondApertDisplay = Panel().SliderLabel(Ctl::CondApert);
    ReflApertDisplay = Panel().SliderLabel(Ctl::ReflApert);
    FilterTransDisplay = Panel().SliderLabel(Ctl::FilterTrans);
    TransIntensDisplay = Panel().SliderLabel(Ctl::TransIntens);
    // Both apertures show their values with the step the form model defines; the other three
    // sliders are left at their own scale.
    for (platform::PackSlider* aperture : {CondApert, ReflApert})
        aperture->setDisplayScale(StandFormModel::kApertureStep);

    FrontLensSwitch = Panel().AddSwitch("FrontLensSwitch", Ctl::FrontLensSwitch, "Front Lens", 900,
                                        6900, 1395, 255, false);
    // The caption says just "On"; the heading "Reflected Light" on the same row, ending at 4680 +
    // 1695 = 6375, tells what is switched. The transmitted switch pairs with its heading in the
    // same way.
    ReflectedSwitch =
        Panel().AddSwitch("ReflectedSwitch", Ctl::ReflectedSwitch, "On", 6540, 690, 975, 255, true);
    TransmittedSwitch = Panel().AddSwitch("TransmittedSwitch", Ctl::TransmittedSwitch, "On", 6630,
                                          7920, 945, 255, true);
    // This switch ends at 4830 + 1485 = 6315, so the one beside it on row 9000 can start at 6510.
    DigitalRemoteSwitch = Panel().AddSwitch("DigitalRemoteSwitch", Ctl::DigitalRemoteSwitch,
                                            "Light Remote", 4830, 9000, 1485, 195, false);
    KelvinSwitch =
        Panel().AddSwitch("KelvinSwitch", Ctl::KelvinSwitch, "3200 K", 6510, 9000, 945, 195, false);

    // Each group named as the routine-mode setup of this stand names it.
    (void)Panel().AddHeading("Label1", "Reflected Light", 4680, 690, 1695);
    (void)Panel().AddHeading("Label2", "Reflector Turret", 300, 2640, 2865);
    (void)Panel().AddHeading("Label3", "Objective", 300, 4020, 2835);
    (void)Panel().AddHeading("Label8", "Transmission", 4740, 4500, 2895);
    (void)Panel().AddHeading("Label4", "Condenser", 300, 5580, 1080);
    (void)Panel().AddHeading("Label7", "Field Diaphragm", 1620, 8160, 2835);
    (void)Panel().AddHeading("Label5", "Transmitted Light", 4860, 7935, 1695);
}

} // namespace kyr710
