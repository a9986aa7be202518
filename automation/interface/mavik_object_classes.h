// The hardware device classes of this server: for each, its dispatch interface and coclass ids,
// the IKyr7Hardware member that hands it out and the interface name it answers.
#pragma once

#include <platform/automation/dispatch.h>

#include <array>

namespace kyr7vba {

// Maps each hardware device class to the names and ids by which automation clients reach it. A row
// leads from the class to the GUID texts of its interface and coclass, and to the IKyr7Hardware
// member, by name and DISPID, that hands the object out. The texts are string literals, so they
// live as long as the program and nobody frees them. Lookups have to search, as the rows are not
// sorted by DISPID: the first has 3, the second 18.
struct MavikObjectClass {
    // Rows are filled by position and the first five fields are all strings, so exchanging two of
    // them, such as interfaceId and classId, compiles without complaint.
    const char* className;
    const char* interfaceName;
    // Narrow text with braces. IIDFromString and CLSIDFromString expect wide text, so convert it
    // first.
    const char* interfaceId;
    // Cannot be computed from interfaceId: the first group is higher by 1 for MavikAomDrv and
    // MavikZdr, but by 2 in the other rows.
    const char* classId;
    // Equals className except for MavikAomDrv, which is handed out as AomDrv.
    const char* hardwareMember; // of IKyr7Hardware
    // The values 1 to 18 occur once each; a duplicate would make a lookup by id ambiguous.
    platform::DispId hardwareMemberId;
    const char* answeredName; // InterfaceName
};

// The outer braces belong to std::array, the inner ones to the array inside it. A size larger than
// the number of rows would leave empty rows with null strings at the end.
inline constexpr std::array<MavikObjectClass, 18> kMavikObjectClasses{{
    {"MavikAmplifiers", "IMavikAmplifiers", "{62B8F7D3-2F88-11D1-A9C6-0020AF394243}",
     "{62B8F7D5-2F88-11D1-A9C6-0020AF394243}", "MavikAmplifiers", 3, "MavikAmplifiers"},
    // The AOM driver class never names itself.
    {"MavikAomDrv", "IMavikAomDrv", "{0C4BF840-5E94-11D2-8851-00C04FA9A685}",
     "{0C4BF841-5E94-11D2-8851-00C04FA9A685}", "AomDrv", 18, "CKyrInterface"},
    {"MavikCollimators", "IMavikCollimators", "{3B8E88A7-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88A9-3000-11D1-9126-00001B3CB9C1}", "MavikCollimators", 7, "MavikCollimators"},
    {"MavikFilterSets", "IMavikFilterSets", "{00A06D33-2C6F-11D1-A9C1-0020AF394243}",
     "{00A06D35-2C6F-11D1-A9C1-0020AF394243}", "MavikFilterSets", 1, "MavikFilterSets"},
    {"MavikFocus", "IMavikFocus", "{3B8E88AA-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88AC-3000-11D1-9126-00001B3CB9C1}", "MavikFocus", 6, "MavikFocus"},
    {"MavikZdr", "IMavikZdr", "{28BDB4E0-EB0B-11D1-87DF-00C04FA9A685}",
     "{28BDB4E1-EB0B-11D1-87DF-00C04FA9A685}", "MavikZdr", 17, "MavikZdr"},
    {"MavikIntegrators", "IMavikIntegrators", "{7561A273-43A5-11D1-9134-00001B3CB9C1}",
     "{7561A275-43A5-11D1-9134-00001B3CB9C1}", "MavikIntegrators", 14, "MavikIntegrators"},
    {"MavikLamps", "IMavikLamps", "{3B8E88AD-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88AF-3000-11D1-9126-00001B3CB9C1}", "MavikLamps", 8, "MavikLamps"},
    {"MavikLaserLines", "IMavikLaserLines", "{F8096673-493F-11D1-913B-00001B3CB9C1}",
     "{F8096675-493F-11D1-913B-00001B3CB9C1}", "MavikLaserLines", 15, "MavikLaserLines"},
    {"MavikLasers", "IMavikLasers", "{3B8E88B0-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88B2-3000-11D1-9126-00001B3CB9C1}", "MavikLasers", 9, "MavikLasers"},
    {"MavikObjectiveRevolver", "IMavikObjectiveRevolver", "{22FD9823-2CD2-11D1-A9C2-0020AF394243}",
     "{22FD9825-2CD2-11D1-A9C2-0020AF394243}", "MavikObjectiveRevolver", 2,
     "MavikObjectiveRevolver"},
    {"MavikPinholes", "IMavikPinholes", "{3B8E88B3-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88B5-3000-11D1-9126-00001B3CB9C1}", "MavikPinholes", 4, "MavikPinholes"},
    {"MavikPmts", "IMavikPmts", "{3B8E88B6-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88B8-3000-11D1-9126-00001B3CB9C1}", "MavikPmts", 10, "MavikPmts"},
    {"MavikScancontrol", "IMavikScancontrol", "{3B8E88C2-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88C4-3000-11D1-9126-00001B3CB9C1}", "MavikScancontrol", 5, "MavikScancontrol"},
    {"MavikServos", "IMavikServos", "{3B8E88B9-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88BB-3000-11D1-9126-00001B3CB9C1}", "MavikServos", 11, "MavikServos"},
    {"MavikShutters", "IMavikShutters", "{3B8E88BC-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88BE-3000-11D1-9126-00001B3CB9C1}", "MavikShutters", 12, "MavikShutters"},
    {"MavikStages", "IMavikStages", "{3B8E88BF-3000-11D1-9126-00001B3CB9C1}",
     "{3B8E88C1-3000-11D1-9126-00001B3CB9C1}", "MavikStages", 13, "MavikStages"},
    {"MavikTriggers", "IMavikTriggers", "{4FC34E33-904C-11D1-94A4-0020AF394243}",
     "{4FC34E35-904C-11D1-94A4-0020AF394243}", "MavikTriggers", 16, "MavikTriggers"},
}};

} // namespace kyr7vba
