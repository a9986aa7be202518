// The shell state: what the program's modules and windows share once per process (the
// automation objects, the hardware proxies, the modes and flags, the scan state that the shell
// resets). The program owns one for its whole life; models and windows get it by reference.
// User-interface thread only.
#pragma once

#include <user-interface/shell/event_class.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kyr710 {

using Object = platform::ComPtr<platform::IDispatch>;

// The proxies of the hardware objects, in the order in which the login fetches them.
enum class HardwareProxy : std::size_t {
    ObjectiveRevolver,
    FilterSets,
    Stages,
    Focus,
    Zdr,
    Lasers,
    Pmts,
    Collimators,
    Pinholes,
    LaserLines,
    Shutters,
    Amplifiers,
    Servos,
    Lamps,
    Scancontrol, // only on a system with a scanning microscope
    Triggers,
};
inline constexpr std::size_t kHardwareProxyCount = 16;

// One flag per window that the event dispatch and the main windows ask about: set by the
// window's load, cleared by its unload.
struct FormOpenFlags {
    bool scanControl = false;
    bool beamPathControl = false;
    bool timeControlFrm = false;
    bool timeControlEasyFrm = false;
    bool bleachControlFrm = false;
    bool zIntervalDisplay = false;
    bool hardwareAdminForm = false;
    bool pinholeCollimatorForm = false;
    bool brevantoFrm = false;
    bool tallorinFrm = false;
    bool quinteloFrm = false;
    bool objectiveControlForm = false;
    bool newObjective = false;
    bool favouriteObjectives = false;
    bool expertMainFrm = false;
    bool fcsExpertMainFrm = false;
    bool autoBC = false;
    bool noodleCalib = false;
    bool testDataFrm = false;
    bool macrosForm = false;
    bool bootCom = false;
    bool dyeDBDisplay = false;
};

// The scan state shared with the scan windows; the shell sets it to these start values.
struct ScanState {
    bool onTheFlyMode = false;
    bool continuousScan = false;
    std::int16_t bitsPerSample = 8;
    std::int32_t timeSeriesCycles = 10;
    bool autoBcRunning = false;
    Object autoBcBackupRecording;
    double ddsCorrectionX = 0;
    double ddsCorrectionY = 0;
    // The stack is scanned with the fine z drive.
    bool zStackWithFineZ = false;
    bool noodleMode = true;
    // A fast overview was started: the next scan end or stop recomputes the pan and zoom display.
    bool panZoomPending = false;
    bool lineSelectPending = false;
    // The scan geometry remembered around a line selection.
    double selectedLineX = 0;
    double selectedLineY = 0;
    double savedRotation = 0;
    double savedZoomX = 1;
    double savedZoomY = 1;
    double savedOffsetX = 0;
    double savedOffsetY = 0;
    bool scanGeometrySaved = false;
    // The z-stack state of the scan window.
    std::int16_t zTabIndex = 0;
    double zFirstPosition = 0;
    double zLastPosition = 0;
    double zCurrentPosition = 0;
    bool keepInterval = true;
    // Micrometres; 0 while no focus drive is selected.
    double focusPosition = 0;
};

// The stand positions that the light-path presets remember; -1: nothing remembered.
struct SavedStandPositions {
    std::int16_t reflectedShutter = -1;
    std::int16_t condenserLens = -1;
    std::int16_t fw1 = -1;
    std::int16_t fw2 = -1;
    std::int16_t fw3 = -1;
    std::int16_t fw4 = -1;
};

// What the stand windows share: the ready flag that lets their handlers write to the hardware,
// and the switches they remember across loads.
struct StandFlags {
    // Set while a stand window's handlers may write; cleared while a window only shows state.
    bool formReady = false;
    // The transmitted-light switch (1 on, 0 off), remembered in the eyepiece state.
    std::int16_t transmittedLightOn = 0;
    // The reflected-light shutter (1 open, 2 closed), remembered in the eyepiece state.
    std::int16_t reflectedShutterState = 0;
    // The lamp under remote control (-1) or not (0).
    std::int16_t halogenRemote = 0;
};

struct ShellState {
    ShellState() = default;
    // The entry object holds the connected event sink and the sink holds the entry object: a
    // state that goes without a quit ends the connection, so that neither keeps the other.
    ~ShellState() {
        if (events)
            events->Disconnect();
    }
    ShellState(const ShellState&) = delete;
    ShellState& operator=(const ShellState&) = delete;

    // The automation server's objects, held from the connection to the quit.
    Object kyr7App;
    Object kyr7;
    Object kyr7Tools;
    Object kyr7Info;
    Object kyr7Constants;
    Object kyr7Options;
    Object fcs; // the correlation module; only on a system with a correlation unit
    // The macro entry object ("Kyr7Vba.Root"), made on first use.
    Object macroEntry;
    platform::ComPtr<EventClass> events;

    // Set by the login.
    Object recording;
    Object mavikDocument;
    Object hardwareObjects;
    std::array<Object, kHardwareProxyCount> proxies;
    Object& proxy(HardwareProxy which) { return proxies[static_cast<std::size_t>(which)]; }
    const Object& proxy(HardwareProxy which) const {
        return proxies[static_cast<std::size_t>(which)];
    }
    std::int32_t pmtCount = 0;
    std::int32_t monitorPmtCount = 0;
    std::int32_t transmissionPmtCount = 0;
    std::string standSubType;

    bool eventsReady = false;
    bool expertMode = false;
    // The configuration window works on every track ("Multi Track"); set again by every login.
    bool multitrackMode = true;
    bool guidedMode = false;
    // How many system-event dispatches run, one inside another while a box waits; 0 for none.
    int inSystemEvent = 0;
    bool beepEnabled = false;
    // The boot mode of the next login: 1 online (the real hardware), 0 offline (the dummy).
    std::int16_t bootMode = 0;
    std::string productText;
    std::string helpFile;
    // The tube-slider state the program selected last; 0 for none.
    std::int16_t systemState = 0;
    // The information box is loaded and shown.
    bool infoMsgVisible = false;
    SavedStandPositions savedPositions;
    StandFlags stand;
    FormOpenFlags open;
    ScanState scan;
};

} // namespace kyr710
