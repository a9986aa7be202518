// The event numbers the automation server publishes: enumEvent for system events (code and
// value) and enumPropertyEvent for full system events (code, object name, property number and
// value). Listeners, the user interface and macros compare against these.
#pragma once

#include <cstdint>

namespace kyr7vba {

namespace enumEvent {
// Declares two independent lists of 32-bit event codes, each in a namespace named after the
// enumeration it is published under. A listener must know which kind of event it received before
// it compares, because the lists overlap: 2 is eEventOstraScanStopped in one and
// ePropertyEventObjectives in the other. The type library turns these identifiers into the names
// that macros use, so renaming a constant here also renames it for macros. A new constant needs
// its own row in the type library's table as well.
inline constexpr std::int32_t eEventOstraScanStopped = 2;
inline constexpr std::int32_t eEventOstraActiveRecChanged = 5;
inline constexpr std::int32_t eEventOstraLineSelectionChanged = 6;
inline constexpr std::int32_t eEventOstraRangeSelectionChanged = 7;
inline constexpr std::int32_t eEventOstraLineScanLineChanged = 8;
inline constexpr std::int32_t eEventOstraMruListChanged = 9;
inline constexpr std::int32_t eEventOstraCropAreaChanged = 10;
inline constexpr std::int32_t eEventOstraStatusDisplay = 11;
inline constexpr std::int32_t eEventOstraRoiValidState = 12;
inline constexpr std::int32_t eEventOstraBleachRoiValidState = 13;
inline constexpr std::int32_t eEventOstraScanTimeChanged = 14;
inline constexpr std::int32_t eEventOstraNoodleModeChanged = 15;
inline constexpr std::int32_t eEventMacroStopped = 1000;
// 1001 to 1004 are also the DISPIDs of the document events Open to FullSystemEvent. The two number
// spaces are unrelated: these are values carried by an event, those select the procedure called.
inline constexpr std::int32_t eEventCalculateOptimalPinholes = 1001;
inline constexpr std::int32_t eEventDataChanged = 1002;
inline constexpr std::int32_t eEventMacroButtonChanged = 1003;
inline constexpr std::int32_t eEventTrackNameChanged = 1004;
inline constexpr std::int32_t eEventRecordingNameChanged = 1005;
// The codes have gaps (1005 is followed by 1010), so compare against single constants and do not
// index an array by them.
inline constexpr std::int32_t eEventDisplayLaserDlg = 1010;
inline constexpr std::int32_t eEventDisplayMicroDlg = 1011;
inline constexpr std::int32_t eEventDisplayAdminDlg = 1012;
inline constexpr std::int32_t eEventDisplayBeampathDlg = 1013;
inline constexpr std::int32_t eEventDisplayScanDlg = 1014;
inline constexpr std::int32_t eEventDisplayTimeDlg = 1015;
inline constexpr std::int32_t eEventDisplayStageDlg = 1016;
inline constexpr std::int32_t eEventDisplayBleachDlg = 1017;
} // namespace enumEvent

// The hardware control program's event codes, and 33 for changes made through this server.
namespace enumPropertyEvent {
inline constexpr std::int32_t ePropertyEventFiltersets = 1;
inline constexpr std::int32_t ePropertyEventObjectives = 2;
inline constexpr std::int32_t ePropertyEventPinholes = 3;
inline constexpr std::int32_t ePropertyEventShutters = 4;
inline constexpr std::int32_t ePropertyEventFocus = 5;
inline constexpr std::int32_t ePropertyEventStage = 6;
inline constexpr std::int32_t ePropertyEventLaser = 7;
inline constexpr std::int32_t ePropertyEventScancontrol = 8;
inline constexpr std::int32_t ePropertyEventLamps = 9;
inline constexpr std::int32_t ePropertyEventEndOfAutoBC = 10;
inline constexpr std::int32_t ePropertyEventZDR = 11;
inline constexpr std::int32_t ePropertyEventTimeInterval = 12;
inline constexpr std::int32_t ePropertyEventScanState = 13;
// Despite the eEvent prefix, 14 to 17 belong to this list. In enumEvent, 14 is
// eEventOstraScanTimeChanged.
inline constexpr std::int32_t eEventUserTrigger = 14;
inline constexpr std::int32_t eEventAutoDdsOk = 15;
inline constexpr std::int32_t eEventAutoDdsFailedIntensity = 16;
inline constexpr std::int32_t eEventAutoDdsFailedRange = 17;
// Stands apart from the run 1 to 17, so a range check that ends at 17 would drop it.
inline constexpr std::int32_t ePropertyEventKyr7Vba = 33;
} // namespace enumPropertyEvent

} // namespace kyr7vba
