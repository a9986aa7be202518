// Switchboard: what the start window `IntroDialog` decides, apart from its widgets: its look
// after the connection (pictures, texts, which choices it offers, the boot mode), the boot-mode
// radios, the mode buttons with their login, and the exit. The window applies the look and
// turns each outcome into windows shown or hidden.
//
// Every member may throw platform::DispatchException (a run-time error of a call the Parts do
// not guard); the window reports it and stays as it was.
#pragma once

#include <user-interface/shell/init_functions_modul.h>
#include <user-interface/shell/splash.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kyr710 {

// Names of the pictures in the program's picture store.
namespace picture {
inline constexpr const char* kBrevIcon = "ImageBrevIcon";
inline constexpr const char* kTallIcon = "ImageTallIcon";
inline constexpr const char* kBrevFsIcon = "ImageBrevFSIcon";
inline constexpr const char* kFcsIcon = "ImageFCSIcon";
inline constexpr const char* kIntroBrev = "ImageIntroBrev";
inline constexpr const char* kIntroTall = "ImageIntroTall";
inline constexpr const char* kIntroVeltan = "ImageIntroVeltan";
inline constexpr const char* kIntroBrevFs = "ImageIntroBrevFs";
inline constexpr const char* kIntroFcs = "ImageIntroFCS";
inline constexpr const char* kVeltanStart = "VeltanStart";
} // namespace picture

// What the switchboard shows once it is connected.
struct SwitchboardLook {
    std::string caption;
    std::string systemName; // the title of the switchboard's band
    std::string versionText;
    std::string onlineIcon = picture::kBrevIcon;    // of the online radio LoginMode(1)
    std::string introPicture = picture::kIntroBrev; // PictureIntro
    // Without system information the mode buttons and the radio captions are hidden.
    bool modeChoicesShown = true;
    // Routine mode is offered except on a Veltan system and one with only the correlation unit.
    bool routineModeOffered = true;
    std::string offlineCaption = "Use Existing Images"; // LLoginMode(0)
    std::string onlineCaption = "Scan New Images";      // LLoginMode(1)
    std::string routineCaption = "Start Routine Mode";  // LSelect(0)
    std::string expertCaption = "Start Expert Mode";    // LSelect(2)
    // The expert button carries the Veltan start picture.
    bool expertButtonPicture = false;
    // False when the command line asks for the offline boot only.
    bool onlineEnabled = true;
    // The radio that is selected: gBootMode.
    std::int16_t bootMode = 0;
    // The splash window shown while the switchboard starts.
    Splash splash = Splash::None;
};

// True when the command line (the platform's own switches already removed) asks for the
// offline boot: "DUMMY" or "/DUMMY" in any letter case, blanks around it ignored.
bool IsDummyCommandLine(std::string_view commandLine);

class Switchboard {
public:
    enum class Outcome {
        Stay,          // nothing more happens
        GuidedMode,    // hide the switchboard, show the first step of guided mode
        ExpertMain,    // hide the switchboard, show ExpertMainFrm
        FcsExpertMain, // hide the switchboard, show FcsExpertMainFrm
    };

    explicit Switchboard(InitFunctionsModul& functions) : m_functions(functions) {}

    // The start-up after the connection: product text, help file, pictures and texts by the
    // system kind, the stored boot mode and the command line.
    SwitchboardLook StartUp(std::string_view commandLine);
    // A mode button: 0 routine mode, 2 expert mode. Logs in first when needed.
    Outcome SelectMode(int index);
    // A boot-mode radio: the next login's mode; a login that runs is ended so that the next
    // mode button logs in anew.
    void SelectBootMode(std::int16_t index);
    // The switchboard's only way to log in: stores the boot mode and fetches the recording.
    bool LoginWithBootMode(std::int16_t bootMode);
    // The exit button: true when the program must end; false when a refused logout keeps it.
    bool Exit();

private:
    bool IsLoggedIn() const;
    void ApplySystemKind(SwitchboardLook& look);

    InitFunctionsModul& m_functions;
};

} // namespace kyr710
