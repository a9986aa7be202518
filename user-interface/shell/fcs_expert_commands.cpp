// The correlation main window's command table: its buttons and menu items, most of them a member
// of the correlation module called by name.
#include <user-interface/shell/expert_commands.h>

#include <automation/interface/kyr7_rows.h>

namespace kyr710 {
namespace {

using command_rows::Fcs;
using command_rows::Own;
using command_rows::Root;
using command_rows::Show;
using F = EventForm;
using K = CommandKind;
using P = Precondition;

constexpr ExpertCommand kFcsCommands[] = {
    // Page 0 and the "&Analysis" menu.
    Fcs("BtnFcsSelectMethod", "MnuFcsSelecMethod", "MethodAdministration"),
    Fcs("BtnFcsSelectCarrier", "MnuFcsSelectCarrier", "Adjust"),
    Fcs("BtnFcsMeasureMethod", "MnuFcsMeasureMethod", "Measure"),
    Fcs("BtnFcsOptimizeMethod", "MnuFcsOptimizeMethod", "MethodDevelopment"),
    // Page 1 and the "&Configuration" menu.
    Fcs("BtnFcsLaser", "MnuFcsLaser", "Laser"),
    Fcs("BtnFcsMicro", "MnuFcsMicro", "Micro"),
    Fcs("BtnFcsAdjustPinhole", "MnuFcsAdjustPinhole", "Pinhole"),
    Fcs("BtnFcsDefineBeampath", "MnuFcsDefineBeampath", "BeamPath"),
    Fcs("BtnFcsDefineCarrier", "MnuFcsDefineCarrier", "SampleCarrier"),
    // Page 2 and the "&Macro" menu; the macro buttons have their own handling.
    Show("CmdMacros", "MnuFcsMacro", P::Login, F::MacrosForm),
    // Page 3 and the "&Options" menu.
    Fcs("BtnFcsOptions", "MnuFcsSettings", "Options"),
    Fcs("BtnFcsColli", "MnuFcsCollimator", "HardwareSettings"),
    Show(nullptr, "MnuObjectives", P::Login, F::ObjectiveControlForm),
    Show(nullptr, "MnuDyeDatabase", P::None, F::DyeDBDisplay),
    Own(nullptr, "MnuHardwareAdmin", P::None, K::HardwareAdmin),
    // Page 4 and the "&File" menu.
    Fcs("BtnFcsEvaluate", "MnuFcsOpenResults", "Evaluate"),
    Own("SSFcsExit", "MnuFcsExit", P::None, K::Exit),
    // "&Window" and "&Help".
    Root(nullptr, "MnuFcsCloseAll", P::None, kyr7vba::IKyr7::CloseAllImageWindows,
         CommandArgument::True),
    Own(nullptr, "MnuFcsHelp", P::None, K::Help),
    Show(nullptr, "MnuFcsAbout", P::None, F::AboutForm),
};

} // namespace

std::span<const ExpertCommand> FcsExpertCommandTable() {
    return kFcsCommands;
}

} // namespace kyr710
