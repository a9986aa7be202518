// The expert main window's command table and what its rows do.
#include <user-interface/shell/expert_commands.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>

#include <platform/base/paths.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using A = CommandArgument;
using F = EventForm;
using K = CommandKind;
using P = Precondition;

using command_rows::Fcs;
using command_rows::Own;
using command_rows::Root;
using command_rows::Show;

// The button and menu names are lookup keys compared exactly, capitals included, so odd spellings
// such as "SSSAveAs" must stay as the callers send them. A null name means the command has no such
// button or menu item. The lookup stops at the first match, so a name repeated in a later row
// would never be reached.
constexpr ExpertCommand kCommands[] = {
    // File and data (page 0, the File menu).
    Root("SSNew", "MnuNew", P::Login, IKyr7::NewDatabase, A::EmptyText),
    Root("SSOpen", "MnuOpen", P::Login, IKyr7::OpenDatabase, A::EmptyText),
    Root("SSSave", "MnuSave", P::Login, IKyr7::SaveRecording),
    Root("SSSAveAs", "MnuSaveAs", P::Login, IKyr7::SaveRecordingAs),
    Root("SSImport", "MnuImport", P::Login, IKyr7::ImportRecording, A::EmptyText),
    Root("SSExport", "MnuExport", P::Login, IKyr7::ExportRecording),
    Root("SSPrint", nullptr, P::Login, IKyr7::MultiImagePrintWindow),
    Fcs("BtnFcsEvaluate", "MnuFcsOpenREsults", "Evaluate"),
    Own("SSExit", "MnuExit", P::None, K::Exit),
    // Acquisition (page 1, the Acquire menu).
    Root("CmdLaser", "MnuLaser", P::Login, IKyr7::ShowLaserDialog),
    Own("CmdMicroConfig2", "MnuMicro", P::Login, K::StandForm),
    Show("SSTracks", "MnuTracks", P::Login, F::BeamPathControl),
    Show("SSScan", "MnuScan", P::Login, F::ScanControl),
    Own("CmdRoiEdit", "MnuRois", P::None, K::RoiEdit),
    Show("CmdTime", "MnuTimeSeries", P::Login, F::TimeControlFrm),
    Show("CmdBleach", "MnuBleach", P::None, F::BleachControlFrm),
    Root("SSTable", "MnuStage", P::Login, IKyr7::ShowStageControlDialog, A::MinusOne),
    Root("CmdCamera", "MnuCamera", P::None, IKyr7::CameraDlg),
    // Image operations (pages 2 and 4, the Process and 3D View menus).
    Root("CmdCalcAdd", "MnuAdd", P::Login, IKyr7::CalculateAdd),
    Root("CmdCalcSubtract", "MnuSubtract", P::Login, IKyr7::CalculateSubtract),
    Root("CmdCalcMultiply", "MnuMultiply", P::Login, IKyr7::CalculateMultiply),
    Root("CmdCalcDivide", "MnuDivide", P::Login, IKyr7::CalculateDivide),
    Root("CmdCalcRatio", "MnuRatio", P::Login, IKyr7::CalculateRatio),
    Root("CmdChannelCopy", "MnuCopy", P::Login, IKyr7::DisplayChannelCopy),
    Root("CmdDuplicateDoc", "MnuDup", P::Login, IKyr7::DuplicateOstraRecordingDocObject),
    Root("CmdCalcFilter", "MnuFilter", P::Login, IKyr7::CalculateFilter),
    Root("CmdCalcContrast", "MnuContrastProc", P::Login, IKyr7::NewRecordingWithCurrentBandC),
    Root("CmdInterpolate", "MnuInterpolate", P::Login, IKyr7::InterpolateContrast),
    Root("CmdShift", "MnuShift", P::Login, IKyr7::CalculatePixelShiftDialog),
    Root("CmdCalcDepthCod", "MnuDepthCoding", P::Login, IKyr7::CalculateDepthCoding),
    Root("CmdCalcProjection", "MnuProjection", P::Login, IKyr7::CalculateProjection),
    Root("CmdCalcStereo", "MnuStereoImage", P::Login, IKyr7::CalculateStereoImage),
    // Maintenance (page 5).
    {"CmdPinhole", nullptr, P::Login, K::ShowFormModal, nullptr, A::None, nullptr,
     F::PinholeCollimatorForm},
    Show("CmdObjective", nullptr, P::Login, F::ObjectiveControlForm),
    Show("CmdAutoBC", nullptr, P::None, F::AutoBC),
    Show("NoodleCalibration", nullptr, P::None, F::NoodleCalib),
    Own("CmdDspStatus", nullptr, P::Login, K::DspStatus, true),
    Own("CmdResetData", nullptr, P::Login, K::ResetData),
    Root("ScannerCalibration", nullptr, P::None, IKyr7::ShowScannerCalibDialog),
    Show("CmdReboot", nullptr, P::Access, F::BootCom, true),
    Root("CmdGitter", nullptr, P::Access, IKyr7::TestGrid),
    Show("CmdTestData", nullptr, P::Access, F::TestDataFrm),
    Show("SSHWAdmin", nullptr, P::Access, F::HardwareAdminForm),
    // Options (page 6, the Options menu).
    Root("CmdOptExport", "MnuExportTo", P::Login, IKyr7::ExportToGuidedMode),
    Root("CmdGuidedDb", "MnuOpenGMDb", P::None, IKyr7::OpenGuidedModeDatabase, A::None, true),
    Show("CmdDyeDB", "MnuDyeDB", P::None, F::DyeDBDisplay),
    Own("SSUser", "MnuUserOp", P::Login, K::Settings),
    Own("SSUser2", nullptr, P::Login, K::Settings),
    Fcs("BtnFcsOptions", "MnuFCSSettings", "Options"),
    Fcs("BtnFcsColli", "MnuFCSColli", "HardwareSettings"),
    // Correlation (pages 9 and 10, the two correlation menus).
    Fcs("BtnFcsAdmin", "MnuFcsAdmin", "MethodAdministration"),
    Fcs("BtnFcsAdjust", "MnuFcsAdjust", "Adjust"),
    Fcs("BtnFcsMeasure", "MnuFcsMeasure", "Measure"),
    Fcs("BtnFcsDevelop", "MnuFcsDevelop", "MethodDevelopment"),
    Fcs("BtnFcsLaser", "MnuFCSLaser", "Laser"),
    Fcs("BtnFcsMicro", "MnuFCSMicro", "Micro"),
    Fcs("BtnFcsPinhole", "MnuFcsPinhole", "Pinhole"),
    Fcs("BtnFcsBeampath", "MnuFcsBeampath", "BeamPath"),
    Fcs("BtnFcsCarrier", "MnuFcsCarrier", "SampleCarrier"),
    // Window, macro and help.
    Root("CmdViewFull", "MnuFullView", P::Login, IKyr7::FullScreen),
    Root(nullptr, "MnuCloseAllImages", P::None, IKyr7::CloseAllImageWindows, A::True),
    Show("CmdMacros", "MnuMacroDialog", P::Login, F::MacrosForm),
    Own(nullptr, "MnuHelpMain", P::None, K::Help),
    Show(nullptr, "MnuAbout", P::None, F::AboutForm),
};

// A member called by name at run time, so a misspelling here shows only when the command runs.
constexpr const char* kDspLoadDisplay = "DspLoadDisplay";
constexpr const char* kNoCorrelationModule = "The correlation module is not connected.";
constexpr const char* kNoCorrelationModuleWhy =
    "The automation server could not create \"Fluctor.Document\"; its commands need it.";
constexpr const char* kHelpFolder = "Help";
// Order is preference: with both files installed, the .html one is opened.
constexpr const char* kHelpExtensions[] = {".html", ".pdf"};
// Help runs this text together with the file name, and kHelpMissingFolder with the folder and
// kHelpGuides, whose leading full stop ends that sentence.
constexpr const char* kHelpMissing = "The help is not installed: ";
constexpr const char* kHelpMissingFolder = "It belongs in ";
constexpr const char* kHelpGuides =
    ".\nThe guide is README.md in the program's source folder, the details are in its docs/.";
constexpr const char* kHelpNotShown = "No viewer on this computer shows the help file. Open it "
                                      "in a web browser:";

// Builds the argument list for a root member. None gives an empty list, which is not the same as
// EmptyText: that passes one argument, an empty string.
std::vector<platform::Variant> Arguments(CommandArgument argument) {
    switch (argument) {
    case A::None:
        return {};
    case A::EmptyText:
        return {platform::Variant(std::string())};
    case A::MinusOne:
        return {platform::Variant(std::int32_t{-1})};
    case A::True:
        return {platform::Variant(platform::VARIANT_TRUE)};
    }
    return {};
}

// The null test has to come first, because comparing a string_view with a null character pointer
// is undefined. A row without a button or menu item therefore matches nothing, not even an empty
// name.
bool Named(const char* name, std::string_view wanted) {
    return name != nullptr && wanted == name;
}

} // namespace

// The span views a constant array with static lifetime, so it and pointers to its rows stay valid
// for the whole run.
std::span<const ExpertCommand> ExpertCommandTable() {
    return kCommands;
}

// Button and menu names share one search: "SSExit" and "MnuExit" give the same row, "mnuexit"
// gives null. The result points into the caller's table, not into the span, so it lives as long as
// that table does.
const ExpertCommand* FindCommand(std::span<const ExpertCommand> table,
                                 std::string_view controlOrMenuItem) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const ExpertCommand& c) {
        return Named(c.button, controlOrMenuItem) || Named(c.menuItem, controlOrMenuItem);
    });
    return found == table.end() ? nullptr : &*found;
}

const ExpertCommand* FindExpertCommand(std::string_view controlOrMenuItem) {
    return FindCommand(kCommands, controlOrMenuItem);
}

// Asks the automation server anew on every call and keeps no copy, so a login or logout counts
// from the next command on.
bool ExpertCommands::IsLoggedIn() const {
    return Call<IKyr7::IsLoggedIn>(m_functions.State().kyr7);
}

// Can have a visible effect: Access runs the server's password check. Run therefore calls it once
// per command, directly before Act.
bool ExpertCommands::Holds(Precondition precondition) const {
    switch (precondition) {
    case P::None:
        return true;
    case P::Login:
        return IsLoggedIn();
    case P::Access:
        // The login test comes first so that a logged-out user is refused without a password
        // prompt.
        return IsLoggedIn() && Call<IKyr7::DoPasswordCheckDialog>(m_functions.State().kyr7);
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}

bool ExpertCommands::IsScanning() const {
    // Without the scan control's proxy (logged out) nothing scans, and nothing is asked.
    const Object& scancontrol = m_functions.State().proxy(HardwareProxy::Scancontrol);
    return scancontrol && Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol);
}

// A precondition that does not hold ends the command silently. Without ignoreFailure, a failure of
// the check or the action passes on to the caller.
void ExpertCommands::Run(const ExpertCommand& command) {
    if (!command.ignoreFailure) {
        if (Holds(command.precondition))
            Act(command);
        return;
    }
    // The precondition is checked inside the try, so a failing login query is swallowed too. A
    // failure part way through Act skips its remaining steps, and exceptions of other types still
    // leave this function.
    try {
        if (Holds(command.precondition))
            Act(command);
    } catch (const platform::DispatchException&) {
        // The command ignores every failure of its calls.
    }
}

// Only for RootMember rows: member is dereferenced without a test, so such a row must have one
// set.
void ExpertCommands::CallRoot(const ExpertCommand& command) {
    (void)CallMember(m_functions.State().kyr7, *command.member, Arguments(command.argument));
}

// Does not check the precondition itself; Run must have done so. The kind decides which field of
// the row is read: member, fcsMember or form.
void ExpertCommands::Act(const ExpertCommand& command) {
    ShellState& state = m_functions.State();
    switch (command.kind) {
    case K::RootMember:
        CallRoot(command);
        return;
    case K::FcsMember:
        // The module's answer is not used: each member shows its own window or message.
        if (state.fcs)
            (void)CallByName(state.fcs, command.fcsMember);
        else
            m_functions.ToolsModule().ShowInfoMessage(kNoCorrelationModule,
                                                      kNoCorrelationModuleWhy);
        return;
    case K::ShowForm:
        m_forms.ShowFormNormal(command.form);
        return;
    case K::ShowFormModal:
        m_forms.ShowFormModal(command.form);
        return;
    case K::StandForm:
        m_forms.ShowStandForm();
        return;
    // Editing regions during a scan is refused with a beep. The command needs no login, and when
    // logged out IsScanning gives false, so the dialog call is still made.
    case K::RoiEdit:
        if (IsScanning())
            m_functions.ToolsModule().BeepIfEnabled();
        else
            (void)Call<IKyr7::DefineRoisModlessDialog>(state.kyr7);
        return;
    case K::DspStatus:
        (void)CallByName(Call<IKyr7::ExternalOstraObject>(state.kyr7), kDspLoadDisplay);
        return;
    // The reset comes before the redraw, or the open forms would go on showing the old values.
    // With only the beam path form open, for example, just that one is redrawn.
    case K::ResetData:
        (void)Call<kyr7vba::IKyr7Tools::ResetRecordData>(state.kyr7Tools);
        // Only the parameter forms that show the recording; none is opened for it.
        for (const EventForm form : {F::ScanControl, F::BeamPathControl})
            if (IsFormOpen(state.open, form))
                m_forms.DisplayAllData(form);
        return;
    case K::Settings:
        Call<IKyr7::OptionsDialog>(state.kyr7);
        // Must follow the options dialog, or later beeps would go by the setting from before it.
        // The cycle delay is refreshed after it for the same reason, but only where its form is
        // open.
        m_functions.ReadBeepOption();
        if (state.open.timeControlFrm)
            m_forms.DisplayCycleDelay();
        return;
    case K::Exit:
        m_window.ExitWindow();
        return;
    case K::HardwareAdmin:
        m_forms.ShowHardwareAdminForm();
        return;
    case K::Help: {
        // Where the help is missing or nothing can show it, a box says where it is.
        const std::filesystem::path document = HelpDocument();
        // An empty path is HelpDocument's sign that it found no file.
        if (document.empty()) {
            const std::filesystem::path folder = platform::programFolder() / kHelpFolder;
            // With the help file "guide.hlp" the box says "The help is not installed: guide.html"
            // and then names the Help folder under the program folder.
            m_functions.ToolsModule().ShowInfoMessage(
                kHelpMissing + std::filesystem::path(state.helpFile).stem().string() + ".html",
                kHelpMissingFolder + folder.string() + kHelpGuides);
        } else if (!m_window.OpenDocument(document)) {
            m_functions.ToolsModule().ShowInfoMessage(kHelpNotShown, document.string());
        }
        return;
    }
    }
}

// Does not go through Run, so it checks the login itself and lets failures reach the caller. An
// empty caption must stop here, since OpenDatabase with an empty text is the call the "MnuOpen"
// row makes.
void ExpertCommands::OpenRecentDatabase(const std::string& caption) {
    if (caption.empty() || !IsLoggedIn())
        return;
    (void)Call<IKyr7::OpenDatabase>(m_functions.State().kyr7, caption);
}

// Only the stem of the configured name counts; its folder and extension are dropped. "guide.hlp"
// is looked for as guide.html, then guide.pdf, in the Help folder.
std::filesystem::path ExpertCommands::HelpDocument() const {
    const std::string& helpFile = m_functions.State().helpFile;
    // Without this test the stem would be empty and the search would look for a file named just
    // ".html".
    if (helpFile.empty())
        return {};
    const std::filesystem::path base =
        platform::programFolder() / kHelpFolder / std::filesystem::path(helpFile).stem();
    for (const char* extension : kHelpExtensions) {
        // A fresh copy for each pass; appending to base itself would make the second try
        // "guide.html.pdf".
        std::filesystem::path candidate = base;
        // Appends plain text. The operator / would make the extension a file inside a folder, and
        // replace_extension would cut a stem such as "guide.v2" down to "guide".
        candidate += extension;
        // With an error code the test does not throw on a file system error; a file that cannot be
        // examined counts as absent.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

} // namespace kyr710
