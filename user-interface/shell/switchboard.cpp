// The switchboard's start-up, mode choice, boot-mode radios and exit.
#include <user-interface/shell/switchboard.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/version_texts.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_options_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>

#include <algorithm>
#include <cctype>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Options;
using kyr7vba::IKyr7Tools;

// Turns the connected server's answers into the switchboard's look and runs the login behind the
// mode buttons. StartUp fills the look and leaves product text, help file and boot mode in the
// shared shell state, where SelectMode and SelectBootMode pick the boot mode up later. SelectMode
// logs in through LoginWithBootMode when no login runs, then sets the options and flags of the
// chosen mode. No widget is touched here: results go back as a look, an outcome or a bool.
constexpr const char* kScanningProduct = "Laser Scanning Microscope  ";
constexpr const char* kCorrelationProduct = "Fluorescence Correlation Microscope ";
constexpr const char* kUiKey = "UI";
constexpr const char* kLastBootMode = "LastBootMode";
constexpr const char* kLoginFailed = "Login failed";

constexpr std::int16_t kOffline = 0;

// The help file of the system kind: scanning, correlation or both.
std::string HelpFileOf(bool isKyr, bool isFcs) {
    // The combined system must be tested first, since either single test would also match it.
    if (isKyr && isFcs)
        return "KyrFcs.hlp";
    if (isFcs)
        return "Fcs.hlp";
    return isKyr ? "Kyr23d.hlp" : "";
}

} // namespace

bool IsDummyCommandLine(std::string_view commandLine) {
    // std::isspace and std::toupper are undefined for negative values, so a char goes through
    // unsigned char first.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(commandLine.begin(), commandLine.end(), blank);
    const auto last = std::find_if_not(commandLine.rbegin(), commandLine.rend(), blank).base();
    // On an all-blank line `first` stops at the end and `last` at the beginning; the check turns
    // that reversed range into an empty word.
    std::string word(first, first < last ? last : first);
    std::transform(word.begin(), word.end(), word.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    return word == "DUMMY" || word == "/DUMMY";
}

SwitchboardLook Switchboard::StartUp(std::string_view commandLine) {
    ShellState& state = m_functions.State();
    SwitchboardLook look;
    // The default must stand before ApplySystemKind, which replaces it on a system with only the
    // correlation unit, and VersionText needs the final text.
    state.productText = kScanningProduct;
    ApplySystemKind(look);
    state.bootMode = static_cast<std::int16_t>(
        Call<IKyr7Tools::RegLongValue>(state.kyr7Tools, kUiKey, kLastBootMode));
    look.systemName = SystemDisplayName(state.kyr7Info);
    look.versionText = VersionText(state.kyr7Info, state.productText);
    look.caption = SwitchboardCaption(state.kyr7Info);
    // Without both objects the look keeps Splash::None.
    if (state.kyr7Info && state.kyr7Options)
        look.splash = SplashOf(Call<IKyr7Options::StartupDontShowLogo>(state.kyr7Options),
                               Call<IKyr7Info::IsKYR>(state.kyr7Info),
                               Call<IKyr7Info::IsFCS>(state.kyr7Info));
    // Tested after the stored mode has been read, so that the command line wins: a stored 1 with
    // "/dummy" gives 0. The stored value itself changes only with a successful login.
    if (IsDummyCommandLine(commandLine)) {
        state.bootMode = kOffline;
        look.onlineEnabled = false;
    }
    look.bootMode = state.bootMode;
    return look;
}

void Switchboard::ApplySystemKind(SwitchboardLook& look) {
    ShellState& state = m_functions.State();
    const Object& info = state.kyr7Info;
    // Without system information the look keeps its default pictures, and the state keeps its help
    // file and product text.
    if (!info) {
        look.modeChoicesShown = false;
        return;
    }
    const bool isKyr = Call<IKyr7Info::IsKYR>(info);
    const bool isFcs = Call<IKyr7Info::IsFCS>(info);
    state.helpFile = HelpFileOf(isKyr, isFcs);

    // The first row that applies gives the pictures.
    const bool isVeltan = isKyr && Call<IKyr7Info::IsVeltan>(info);
    // Veltan is excluded here so that such a system gets its own pictures whatever its stand type.
    // A scanning system that matches no row keeps the default pictures of the look.
    if (isKyr && !isVeltan &&
        Call<IKyr7Info::StandType>(info) ==
            Call<kyr7vba::IKyr7Constants::StandTall>(state.kyr7Constants)) {
        look.onlineIcon = picture::kTallIcon;
        look.introPicture = picture::kIntroTall;
    } else if (isVeltan) {
        look.onlineIcon = picture::kBrevFsIcon;
        look.introPicture = picture::kIntroVeltan;
    } else if (isKyr && Call<IKyr7Info::IsFS>(info)) {
        look.onlineIcon = picture::kBrevFsIcon;
        look.introPicture = picture::kIntroBrevFs;
    } else if (!isKyr && isFcs) {
        look.onlineIcon = picture::kFcsIcon;
        look.introPicture = picture::kIntroFcs;
        state.productText = kCorrelationProduct;
    }

    // With routine mode gone, one mode button is left, so it reads just "Start". A system with
    // both instruments keeps the routine choice unless it is a Veltan.
    if (isVeltan || (!isKyr && isFcs)) {
        look.routineModeOffered = false;
        look.offlineCaption = "Offline Mode";
        look.onlineCaption = "Online Mode";
        look.routineCaption.clear();
        look.expertCaption = "Start";
        look.expertButtonPicture = true;
    }
}

bool Switchboard::IsLoggedIn() const {
    return Call<IKyr7::IsLoggedIn>(m_functions.State().kyr7);
}

Switchboard::Outcome Switchboard::SelectMode(int index) {
    ShellState& state = m_functions.State();
    // Both flags go down before anything can fail, so an unknown index or a failed login leaves
    // neither mode set.
    state.expertMode = false;
    state.guidedMode = false;
    if (index != 0 && index != 2)
        return Outcome::Stay;
    // A running login is kept as it is; the boot mode counts only when a new login is made.
    if (!IsLoggedIn() && !LoginWithBootMode(state.bootMode)) {
        // The expert login has shown its own messages.
        if (index == 0)
            m_functions.ToolsModule().ShowInfoMessage(kLoginFailed, "");
        return Outcome::Stay;
    }
    const Object& options = state.kyr7Options;
    if (index == 0) {
        state.eventsReady = false;
        state.guidedMode = true;
        Put<IKyr7Options::ReuseEnabled>(options, false);
        Put<IKyr7Options::CropEnabled>(options, true);
        Call<IKyr7Options::Apply>(options);
        return Outcome::GuidedMode;
    }
    Put<IKyr7Options::ReuseEnabled>(options, true);
    Put<IKyr7Options::CropEnabled>(options, true);
    Call<IKyr7Options::Apply>(options);
    // Raised only after the options are applied: if one of those calls throws, neither this flag
    // nor expertMode is set by this method.
    state.eventsReady = true;
    state.expertMode = true;
    if (Call<IKyr7Info::IsKYR>(state.kyr7Info))
        return Outcome::ExpertMain;
    if (Call<IKyr7Info::IsFCS>(state.kyr7Info))
        return Outcome::FcsExpertMain;
    // A system with neither instrument has no main window: the switchboard stays.
    state.expertMode = false;
    return Outcome::Stay;
}

void Switchboard::SelectBootMode(std::int16_t index) {
    // Stored before the logout and kept whatever the logout answers, since SelectMode reads it at
    // the next login.
    m_functions.State().bootMode = index;
    if (IsLoggedIn())
        (void)m_functions.OnLogout();
}

bool Switchboard::LoginWithBootMode(std::int16_t bootMode) {
    ShellState& state = m_functions.State();
    // A failed login returns before the registry write, so LastBootMode keeps the mode of the last
    // login that succeeded.
    if (!m_functions.OnLogin("", bootMode))
        return false;
    Put<IKyr7Tools::RegLongValue>(state.kyr7Tools, kUiKey, kLastBootMode, std::int32_t{bootMode});
    state.recording = Call<IKyr7::OstraRecording>(state.kyr7);
    return true;
}

// A refused logout returns before QuitApplication is reached. Without a login the quit runs at
// once, and its answer is the result.
bool Switchboard::Exit() {
    ShellState& state = m_functions.State();
    if (IsLoggedIn()) {
        state.eventsReady = false;
        if (!m_functions.OnLogout())
            return false;
    }
    return m_functions.QuitApplication();
}

} // namespace kyr710
