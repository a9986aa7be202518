// Kyr7Vba's type library: its classes with their default interfaces, its dispatch interfaces as
// their member tables, and its enumerations. The one source that clients and the macro engine
// read: the class names a macro may declare with Dim ... As, the constants it may use by name,
// and the members of every interface. Further interfaces and enumerations are appended to their
// tables as they are built.
#pragma once

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_options_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_application_rows.h>
#include <automation/interface/kyr7vba_doc_rows.h>
#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/kyr7vba_project_rows.h>
#include <automation/interface/kyr_interface_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/mavik_object_classes.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/mavik_signal_object_rows.h>
#include <automation/interface/mavik_stage_object_rows.h>
#include <automation/interface/mavik_trigger_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_list_object_rows.h>
#include <automation/interface/ostra_recording_doc_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/interface/ostra_vector_overlay_rows.h>

#include <data-server/interface/iostra_interface.h>

#include <platform/automation/dispatch_map.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kyr7vba {

// Gathers the server's automation description into three constant tables: interfaces with their
// member rows, enumerations with their constants, and classes with their default interfaces. A
// reader goes from a class to its interface by name and from there to the member rows. Those rows
// come from the interface headers, so members are defined once, while the names in the tables are
// plain text that the compiler does not check. All of it is constant data, so there is no set-up
// call and no order of initialisation to respect.
struct TypeLibraryInterface {
    // The key by which TypeLibraryClass::defaultInterface refers to this entry, so it must stay
    // unique in the table and match that text exactly.
    const char* name;
    // Null where none is fixed.
    const char* interfaceId;
    // Takes member tables of different lengths, from the single row of IKyrInterface to the 24 of
    // IMavikFilterSets, so one table can list them all.
    platform::InterfaceRows rows;
};

// Links a name that a macro can declare to the interface that describes its members. Event
// interfaces such as EKyr7VbaDocEvents have no entry of their own here, as they are not the
// default interface of a class.
struct TypeLibraryClass {
    const char* name;
    // Must equal the name of an entry in kKyr7VbaInterfaces. A misspelling still compiles and only
    // shows when the lookup finds nothing. For example, "Kyr7VbaProject" leads to
    // "IKyr7VbaProject" and on to its 22 rows.
    const char* defaultInterface;
};

// One name and its number. The name is stored without its enumeration, since a macro can write the
// bare constant.
struct TypeLibraryConstant {
    const char* name;
    // Signed 32 bits, the width of a Visual Basic Long, so a constant compares directly with an
    // event number passed as I4.
    std::int32_t value;
};

// Groups the constants of one enumeration under the name that a macro can use as a type.
struct TypeLibraryEnum {
    const char* name;
    // A span does not own its elements, so it must refer to an array that lives as long as the
    // table. The arrays used below are at namespace scope and live for the whole program.
    std::span<const TypeLibraryConstant> constants;
};

namespace type_library {

// IKyrInterface has no kRows of its own, so its one-row table is built here. This row has DISPID
// 1, whereas the other interfaces list the same member as kInterfaceNameOfDerived at 0x10001,
// because their own members start at 1.
inline constexpr std::array<const platform::MemberInfo*, 1> kIKyrInterfaceRows{
    &IKyrInterface::InterfaceName};
// Built here for the same purpose, from rows that the data server's header declares. The spelling
// IEventInferface is the identifier used there and must be kept in the table entry too.
inline constexpr std::array<const platform::MemberInfo*, 2> kIEventInferfaceRows{
    &ostra::IEventInferface::ThrowEvent, &ostra::IEventInferface::ThrowObjectPropertyChanged};

// A constant by its one spelling in the code.
#define KYR7_TYPE_LIBRARY_CONSTANT(scope, name)                                                    \
    TypeLibraryConstant {                                                                          \
#name, scope::name                                                                         \
    }
// For real enumerators, where the macro above serves plain int32 constants. The cast is needed
// because a scoped enumerator does not convert to an integer by itself. In both macros #name
// yields the bare identifier without its scope, so the published text cannot drift from the code.
#define KYR7_TYPE_LIBRARY_ENUMERATOR(scope, name)                                                  \
    TypeLibraryConstant {                                                                          \
#name, static_cast < std::int32_t>(scope::name)                                            \
    }

// The first row expands to {"eEventOstraScanStopped", 2}. A constant added to the enumEvent
// namespace but not here still works in C++ yet stays unknown to macros by name, and the compiler
// gives no hint of it.
inline constexpr TypeLibraryConstant kEnumEvent[] = {
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraScanStopped),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraActiveRecChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraLineSelectionChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraRangeSelectionChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraLineScanLineChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraMruListChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraCropAreaChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraStatusDisplay),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraRoiValidState),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraBleachRoiValidState),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraScanTimeChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventOstraNoodleModeChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventMacroStopped),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventCalculateOptimalPinholes),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventDataChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventMacroButtonChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventTrackNameChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventRecordingNameChanged),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventDisplayLaserDlg),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventDisplayMicroDlg),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventDisplayAdminDlg),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventDisplayBeampathDlg),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventDisplayScanDlg),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventDisplayTimeDlg),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventDisplayStageDlg),
    KYR7_TYPE_LIBRARY_CONSTANT(enumEvent, eEventDisplayBleachDlg),
};

// Numbers repeat between this table and kEnumEvent, but names do not. Keep it so: a bare name
// found in two enumerations would be ambiguous in a macro.
inline constexpr TypeLibraryConstant kEnumPropertyEvent[] = {
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventFiltersets),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventObjectives),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventPinholes),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventShutters),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventFocus),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventStage),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventLaser),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventScancontrol),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventLamps),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventEndOfAutoBC),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventZDR),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventTimeInterval),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventScanState),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, eEventUserTrigger),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, eEventAutoDdsOk),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, eEventAutoDdsFailedIntensity),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, eEventAutoDdsFailedRange),
    KYR7_TYPE_LIBRARY_CONSTANT(enumPropertyEvent, ePropertyEventKyr7Vba),
};

// Names and values both come from the enumerators, so a renumbering in the enumeration carries
// through without an edit here. A new enumerator still has to be added by hand.
inline constexpr TypeLibraryConstant kEnumSystemState[] = {
    KYR7_TYPE_LIBRARY_ENUMERATOR(enumSystemState, eSystemErrorPos),
    KYR7_TYPE_LIBRARY_ENUMERATOR(enumSystemState, eSystemKyrPos),
    KYR7_TYPE_LIBRARY_ENUMERATOR(enumSystemState, eSystemFcsPos),
    KYR7_TYPE_LIBRARY_ENUMERATOR(enumSystemState, eSystemVisPos),
    KYR7_TYPE_LIBRARY_ENUMERATOR(enumSystemState, eSystemTVPos),
};

inline constexpr TypeLibraryConstant kEnumKind[] = {
    KYR7_TYPE_LIBRARY_ENUMERATOR(enumKind, eKindManual),
    KYR7_TYPE_LIBRARY_ENUMERATOR(enumKind, eKindCoded),
    KYR7_TYPE_LIBRARY_ENUMERATOR(enumKind, eKindMotorized),
    KYR7_TYPE_LIBRARY_ENUMERATOR(enumKind, eKindFixed),
};

// The interface id of a hardware device class, as kMavikObjectClasses gives it.
constexpr const char* MavikInterfaceId(std::string_view interfaceName) {
    // Goes through the class table in order and returns the id of the first entry whose name
    // matches. Because interfaceName is a string_view, the comparison is by content and
    // case-sensitive, not by pointer. The call has to work at compile time, since its result
    // initialises the constexpr interface table below; kMavikObjectClasses must therefore remain
    // usable in constant expressions.
    for (const MavikObjectClass& c : kMavikObjectClasses)
        if (interfaceName == c.interfaceName)
            return c.interfaceId;
    // An unknown name yields null, the same value that marks an interface without a fixed id. A
    // misspelt name in the table below, or an entry dropped from kMavikObjectClasses, therefore
    // compiles and silently publishes the interface without its id.
    return nullptr;
}

#undef KYR7_TYPE_LIBRARY_CONSTANT
#undef KYR7_TYPE_LIBRARY_ENUMERATOR

} // namespace type_library

// Each span takes its length from the array, so adding a constant to one of the four tables needs
// no change here. A new enumeration needs a row, with its name typed as macros are to see it.
inline constexpr TypeLibraryEnum kKyr7VbaEnums[] = {
    {"enumEvent", type_library::kEnumEvent},
    {"enumPropertyEvent", type_library::kEnumPropertyEvent},
    {"enumSystemState", type_library::kEnumSystemState},
    {"enumKind", type_library::kEnumKind},
};

// Each entry pairs a name with an id and the member table. Several entries have a null id, for
// example IOstraRecording, so a search by id must test for null before it compares text, and a
// search by name is the one that can reach every entry. For the hardware devices the name appears
// twice, once as the entry's own and once as the lookup key, and both must be changed together.
inline constexpr TypeLibraryInterface kKyr7VbaInterfaces[] = {
    {"IKyrInterface", kIKyrInterfaceId, type_library::kIKyrInterfaceRows},
    {"IEventInferface", ostra::kIEventInferfaceInterfaceId, type_library::kIEventInferfaceRows},
    {"IKyr7", kIKyr7Id, IKyr7::kRows},
    {"IKyr7Application", kIKyr7ApplicationId, IKyr7Application::kRows},
    {"EKyr7ApplicationEvents", kEKyr7ApplicationEventsId, EKyr7ApplicationEvents::kRows},
    {"IKyr7Tools", kIKyr7ToolsId, IKyr7Tools::kRows},
    {"IKyr7Hardware", kIKyr7HardwareId, IKyr7Hardware::kRows},
    {"IKyr7Info", kIKyr7InfoId, IKyr7Info::kRows},
    {"IKyr7Options", kIKyr7OptionsId, kIKyr7OptionsRows},
    {"IKyr7Constants", nullptr, IKyr7Constants::kRows},
    {"IOstraRecording", nullptr, IOstraRecording::kRows},
    {"IOstraTrack", nullptr, IOstraTrack::kRows},
    {"IOstraTimers", nullptr, IOstraTimers::kRows},
    {"IOstraMarkers", nullptr, IOstraMarkers::kRows},
    {"IOstraLaser", nullptr, IOstraLaser::kRows},
    {"IOstraIlluminationChannel", nullptr, IOstraIlluminationChannel::kRows},
    {"IOstraBeamSplitter", nullptr, IOstraBeamSplitter::kRows},
    {"IOstraDataChannel", nullptr, IOstraDataChannel::kRows},
    {"IOstraDetectionChannel", nullptr, IOstraDetectionChannel::kRows},
    {"IMavikAmplifiers", type_library::MavikInterfaceId("IMavikAmplifiers"),
     IMavikAmplifiers::kRows},
    {"IMavikAomDrv", type_library::MavikInterfaceId("IMavikAomDrv"), IMavikAomDrv::kRows},
    {"IMavikCollimators", type_library::MavikInterfaceId("IMavikCollimators"),
     IMavikCollimators::kRows},
    {"IMavikFilterSets", type_library::MavikInterfaceId("IMavikFilterSets"),
     IMavikFilterSets::kRows},
    {"IMavikFocus", type_library::MavikInterfaceId("IMavikFocus"), IMavikFocus::kRows},
    {"IMavikZdr", type_library::MavikInterfaceId("IMavikZdr"), IMavikZdr::kRows},
    {"IMavikIntegrators", type_library::MavikInterfaceId("IMavikIntegrators"),
     IMavikIntegrators::kRows},
    {"IMavikLamps", type_library::MavikInterfaceId("IMavikLamps"), IMavikLamps::kRows},
    {"IMavikLaserLines", type_library::MavikInterfaceId("IMavikLaserLines"),
     IMavikLaserLines::kRows},
    {"IMavikLasers", type_library::MavikInterfaceId("IMavikLasers"), IMavikLasers::kRows},
    {"IMavikObjectiveRevolver", type_library::MavikInterfaceId("IMavikObjectiveRevolver"),
     IMavikObjectiveRevolver::kRows},
    {"IMavikPinholes", type_library::MavikInterfaceId("IMavikPinholes"), IMavikPinholes::kRows},
    {"IMavikPmts", type_library::MavikInterfaceId("IMavikPmts"), IMavikPmts::kRows},
    {"IMavikScancontrol", type_library::MavikInterfaceId("IMavikScancontrol"),
     IMavikScancontrol::kRows},
    {"IMavikServos", type_library::MavikInterfaceId("IMavikServos"), IMavikServos::kRows},
    {"IMavikShutters", type_library::MavikInterfaceId("IMavikShutters"), IMavikShutters::kRows},
    {"IMavikStages", type_library::MavikInterfaceId("IMavikStages"), IMavikStages::kRows},
    {"IMavikTriggers", type_library::MavikInterfaceId("IMavikTriggers"), IMavikTriggers::kRows},
    {"IOstraRecordingDoc", nullptr, IOstraRecordingDoc::kRows},
    {"IOstraVectorOverlay", nullptr, IOstraVectorOverlay::kRows},
    {"IOstraMruList", nullptr, IOstraMruList::kRows},
    {"IOstraGuidedModeDatabase", nullptr, IOstraGuidedModeDatabase::kRows},
    {"IOstraFluorescenseDatabase", nullptr, IOstraFluorescenseDatabase::kRows},
    {"IOstraChannelColors", nullptr, IOstraChannelColors::kRows},
    {"IKyr7VbaDoc", kIKyr7VbaDocId, IKyr7VbaDoc::kRows},
    {"EKyr7VbaDocEvents", kEKyr7VbaDocEventsId, EKyr7VbaDocEvents::kRows},
    {"IApplication", kIApplicationId, IApplication::kRows},
    {"IKyr7VbaProject", kIKyr7VbaProjectId, IKyr7VbaProject::kRows},
};

// The classes a macro may name after As. The hardware device classes are those of
// kMavikObjectClasses.
inline constexpr TypeLibraryClass kKyr7VbaClasses[] = {
    {"KyrInterface", "IKyrInterface"},
    {"Kyr7", "IKyr7"},
    {"Kyr7Application", "IKyr7Application"},
    {"Kyr7Tools", "IKyr7Tools"},
    {"Kyr7Hardware", "IKyr7Hardware"},
    {"Kyr7Info", "IKyr7Info"},
    {"Kyr7Options", "IKyr7Options"},
    {"Kyr7Constants", "IKyr7Constants"},
    {"OstraRecording", "IOstraRecording"},
    {"OstraTrack", "IOstraTrack"},
    {"OstraTimers", "IOstraTimers"},
    {"OstraMarkers", "IOstraMarkers"},
    {"OstraLaser", "IOstraLaser"},
    {"OstraIlluminationChannel", "IOstraIlluminationChannel"},
    {"OstraBeamSplitter", "IOstraBeamSplitter"},
    {"OstraDataChannel", "IOstraDataChannel"},
    {"OstraDetectionChannel", "IOstraDetectionChannel"},
    {"OstraRecordingDoc", "IOstraRecordingDoc"},
    {"OstraVectorOverlay", "IOstraVectorOverlay"},
    {"OstraMruList", "IOstraMruList"},
    {"OstraGuidedModeDatabase", "IOstraGuidedModeDatabase"},
    {"OstraFluorescenseDatabase", "IOstraFluorescenseDatabase"},
    {"OstraChannelColors", "IOstraChannelColors"},
    {"Kyr7VbaDoc", "IKyr7VbaDoc"},
    {"Application", "IApplication"},
    {"Kyr7VbaProject", "IKyr7VbaProject"},
};

} // namespace kyr7vba
