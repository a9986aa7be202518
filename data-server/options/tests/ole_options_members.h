// The members of the options automation object as its clients know them (DISPID, name, kind),
// and its three-valued options as pairs of an Is and a Set method.
#pragma once

#include <platform/automation/dispatch_client.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace ostra::ole_options_testing {

// Two tables drive the tests of the object's members: kMembers gives a DISPID, a name and a kind,
// and kChoiceGroups pairs the Is and Set methods of three-valued options. The kind decides how a
// test treats a row. Flag, Text and Long are properties that PutAndReadBack writes and reads
// through IDispatch; IsMethod and Method rows pass through it untouched, so the tests call those
// themselves. PutAndReadBack reports by string instead of asserting, so a caller compares with ""
// and adds the member's name to its own message. The value it puts stays in the object afterwards.
enum class Member { Flag, Text, Long, IsMethod, Method };

// The name and the number are checked against each other: a test looks up `name` and expects
// `dispid`, so a row has to change together with the object's dispatch map.
struct MemberRow {
    // Passed as it is to getProperty, putProperty and callMethod. The tests turn a failed name
    // lookup into -1, so a row with -1 here would pass without being found.
    std::int32_t dispid;
    // Looked up in this exact spelling and, in one test, in lower case too, because automation
    // names ignore case.
    const char* name;
    // Selects the value type for a put, or marks a method. An IsMethod must return something that
    // converts to a 16-bit integer; for a Method only success is checked.
    Member kind;
};

// Rows ascend by DISPID with a gap at 117 and 118; a test reads 117 to see it fail. The dispatch
// map must have as many entries as this table has rows, so a member added to the object needs a
// row here. Spellings such as DatabaseListStackSizeMycrons and IsInitalRecordsetsetLast are the
// names clients look up and must stay as they are. DISPID 53 also answers to a Microns spelling,
// which is an alias and therefore has no row.
inline constexpr MemberRow kMembers[] = {
    {1, "SavePromptOnCloseWindow", Member::Flag},
    {2, "ShowChannelsToolbar", Member::Flag},
    {3, "ShowZoomToolbar", Member::Flag},
    {4, "ShowSliceToolbar", Member::Flag},
    {5, "ShowOverlayToolbar", Member::Flag},
    {6, "StatusDisplayInImageWindow", Member::Flag},
    {7, "StatusDisplayZoom", Member::Flag},
    {8, "StatusDisplayVoxelSize", Member::Flag},
    {9, "StatusDisplayScanField", Member::Flag},
    {10, "StatusDisplayPinhole", Member::Flag},
    {11, "StatusDisplayObjective", Member::Flag},
    {12, "StatusDisplayLasers", Member::Flag},
    {13, "StatusDisplayScanSpeed", Member::Flag},
    {14, "StatusDisplayDetectorGain", Member::Flag},
    {15, "StatusDisplayAmplifierGain", Member::Flag},
    {16, "StatusDisplayAmplifierOffset", Member::Flag},
    {17, "StatusDisplayScanMode", Member::Flag},
    {18, "StatusDisplayBeamSplitters", Member::Flag},
    {19, "StatusDisplayFilters", Member::Flag},
    {20, "StatusDisplayProcessingSummary", Member::Flag},
    {21, "StatusDisplayPosition", Member::Flag},
    {22, "PrintStatusDisplay", Member::Flag},
    {23, "StatusPrintZoom", Member::Flag},
    {24, "StatusPrintVoxelSize", Member::Flag},
    {25, "StatusPrintScanField", Member::Flag},
    {26, "StatusPrintPinhole", Member::Flag},
    {27, "StatusPrintObjective", Member::Flag},
    {28, "StatusPrintLasers", Member::Flag},
    {29, "StatusPrintScanSpeed", Member::Flag},
    {30, "StatusPrintDetectorGain", Member::Flag},
    {31, "StatusPrintAmplifierGain", Member::Flag},
    {32, "StatusPrintAmplifierOffset", Member::Flag},
    {33, "StatusPrintScanMode", Member::Flag},
    {34, "StatusPrintBeamSplitters", Member::Flag},
    {35, "StatusPrintFilters", Member::Flag},
    {36, "StatusPrintProcessingSummary", Member::Flag},
    {37, "StatusPrintPosition", Member::Flag},
    {38, "StatusBarImageSize", Member::Flag},
    {39, "StatusBarNumberChannels", Member::Flag},
    {40, "StatusBarReconstructed", Member::Flag},
    {41, "StatusBarBitsPerPixel", Member::Flag},
    {42, "StatusBarPixelIntensity", Member::Flag},
    {43, "StatusBarZoom", Member::Flag},
    {44, "StatusBarPalette", Member::Flag},
    {45, "DatabaseListAutoArrange", Member::Flag},
    {46, "DatabaseListName", Member::Flag},
    {47, "DatabaseListDescription", Member::Flag},
    {48, "DatabaseListNotes", Member::Flag},
    {49, "DatabaseListDate", Member::Flag},
    {50, "DatabaseListType", Member::Flag},
    {51, "DatabaseListFormat", Member::Flag},
    {52, "DatabaseListStackSize", Member::Flag},
    {53, "DatabaseListStackSizeMycrons", Member::Flag},
    {54, "DatabaseListPosition", Member::Flag},
    {55, "DatabaseListPixelDistance", Member::Flag},
    {56, "DatabaseListObjective", Member::Flag},
    {57, "DatabaseListBeamSplitters", Member::Flag},
    {58, "DatabaseListLaserLines", Member::Flag},
    {59, "DatabaseListFilters", Member::Flag},
    {60, "DatabaseListPinhole", Member::Flag},
    {61, "DatabaseListProcessingSummary", Member::Flag},
    {62, "DatabaseListProcessedSize", Member::Flag},
    {63, "DatabaseListImagePathname", Member::Flag},
    {64, "DatabaseGalleryName", Member::Flag},
    {65, "DatabaseGalleryDate", Member::Flag},
    {66, "DatabaseGalleryType", Member::Flag},
    {67, "DatabaseGalleryFormat", Member::Flag},
    {68, "DatabaseGalleryStackSize", Member::Flag},
    {69, "DatabaseGalleryProcessedSize", Member::Flag},
    {70, "DatabaseSeparatPath", Member::Flag},
    {71, "DatabaseReusePath", Member::Flag},
    {72, "ImportSeparatPath", Member::Flag},
    {73, "ImportReusePath", Member::Flag},
    {74, "ExportSeparatPath", Member::Flag},
    {75, "ExportReusePath", Member::Flag},
    {76, "DatabaseStartPath", Member::Text},
    {77, "ImportStartPath", Member::Text},
    {78, "ExportStartPath", Member::Text},
    {79, "AutosaveCount", Member::Long},
    {80, "UseAutosaveName", Member::Flag},
    {81, "AutoSaveBaseName", Member::Text},
    {82, "AutoSaveDatabaseName", Member::Text},
    {83, "WarnOverwriteImageInDatabase", Member::Flag},
    {84, "ScanInformationObjective", Member::Flag},
    {85, "ScanInformationPixelDepth", Member::Flag},
    {86, "ScanInformationStackSize", Member::Flag},
    {87, "ScanInformationScaling", Member::Flag},
    {88, "ScanInformationScanTime", Member::Flag},
    {89, "ScanInformationLaser", Member::Flag},
    {90, "ScanInformationWavelength", Member::Flag},
    {91, "ScanInformationPosition", Member::Flag},
    {92, "BeepBeep", Member::Flag},
    {93, "ShutdownLaserOffOnExit", Member::Flag},
    {94, "StartupDontShowLogo", Member::Flag},
    {95, "StartupConfiguration", Member::Text},
    {96, "ReuseEnabled", Member::Flag},
    {97, "CropEnabled", Member::Flag},
    {98, "Apply", Member::Method},
    {99, "IsSaveModelSubdirectory", Member::IsMethod},
    {100, "SetSaveModelSubdirectory", Member::Method},
    {101, "IsSaveModelSameDirectory", Member::IsMethod},
    {102, "SetSaveModelSameDirectory", Member::Method},
    {103, "IsSaveModelCreateSubdirectory", Member::IsMethod},
    {104, "SetSaveModelCreateSubdirectory", Member::Method},
    {105, "IsDatabaseStartViewForm", Member::IsMethod},
    {106, "SetDatabaseStartViewForm", Member::Method},
    {107, "IsDatabaseStartViewList", Member::IsMethod},
    {108, "SetDatabaseStartViewList", Member::Method},
    {109, "IsDatabaseStartViewGallery", Member::IsMethod},
    {110, "SetDatabaseStartViewGallery", Member::Method},
    {111, "IsInitalRecordsetFirst", Member::IsMethod},
    {112, "SetInitalRecordsetFirst", Member::Method},
    {113, "IsInitalRecordsetMiddle", Member::IsMethod},
    {114, "SetInitalRecordsetMiddle", Member::Method},
    {115, "IsInitalRecordsetsetLast", Member::IsMethod},
    {116, "SetInitalRecordsetLast", Member::Method},
    {119, "ConfigLoadObjective", Member::Flag},
    {120, "ConfigLoadFrameSize", Member::Flag},
    {121, "ConfigLoadSpeed", Member::Flag},
    {122, "ConfigLoadDataDepth", Member::Flag},
    {123, "ConfigLoadScanDirection", Member::Flag},
    {124, "ConfigLoadAverage", Member::Flag},
    {125, "ConfigLoadPinholeDiameter", Member::Flag},
    {126, "ConfigLoadDetectorGainAndOffset", Member::Flag},
    {127, "ConfigLoadZoom", Member::Flag},
    {128, "ConfigLoadRotationAndOffset", Member::Flag},
    {129, "TimeIntervalInsteadOfCycleDelay", Member::Flag},
};

// Puts a value into a property member and reads it back; "" when it came back as a client
// expects (a switch put as any non-zero value reads -1), else what went wrong.
inline std::string PutAndReadBack(const platform::ComPtr<platform::IDispatch>& object,
                                  const MemberRow& member) {
    using platform::getProperty;
    using platform::putProperty;
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a kind is added.
    switch (member.kind) {
    case Member::Flag:
        // The put is 1 and the expected answer is -1, the automation value for true, so an object
        // that merely handed back the number it was given would fail.
        if (!putProperty(object, member.dispid, std::int16_t{1}).ok())
            return "put failed";
        // A value that does not convert becomes 0, which differs from -1 and is reported as a
        // mismatch.
        return getProperty(object, member.dispid)->toI2().valueOr(0) == -1 ? ""
                                                                           : "not read back as -1";
    case Member::Text:
        if (!putProperty(object, member.dispid, std::string("/data/images")).ok())
            return "put failed";
        // The fallback "" differs from the path that was put, so a failed conversion cannot pass
        // as a match.
        return getProperty(object, member.dispid)->toString().valueOr("") == "/data/images"
                   ? ""
                   : "text not read back";
    case Member::Long:
        // The store clamps numbers to their option's range, so the probe must lie inside the range
        // of each Long row; AutosaveCount is the only one.
        if (!putProperty(object, member.dispid, std::int32_t{99}).ok())
            return "put failed";
        return getProperty(object, member.dispid)->toI4().valueOr(0) == 99 ? ""
                                                                           : "number not read back";
    // A method has no value to put. The "" here means that nothing was checked, not that the
    // method was called.
    case Member::IsMethod:
    case Member::Method:
        return "";
    }
    // Reached only if `kind` holds a value outside the enumerators; without this return, control
    // would run off the end of a function that must return a string.
    return "unknown kind";
}

using ChoiceGroup = std::array<std::pair<const char*, const char*>, 3>;
// One group is one option, and one pair in it is one of its values: the Is method first, the Set
// method second. A test calls a Set method, then expects -1 from its partner and 0 from the other
// two, so a pair in the wrong order or group fails. The names must match kMembers, including the
// last pair, whose two spellings differ. The three opening braces of a group are for the
// std::array, the plain array inside it and the first pair.
inline constexpr ChoiceGroup kChoiceGroups[] = {
    {{{"IsSaveModelSubdirectory", "SetSaveModelSubdirectory"},
      {"IsSaveModelSameDirectory", "SetSaveModelSameDirectory"},
      {"IsSaveModelCreateSubdirectory", "SetSaveModelCreateSubdirectory"}}},
    {{{"IsDatabaseStartViewForm", "SetDatabaseStartViewForm"},
      {"IsDatabaseStartViewList", "SetDatabaseStartViewList"},
      {"IsDatabaseStartViewGallery", "SetDatabaseStartViewGallery"}}},
    {{{"IsInitalRecordsetFirst", "SetInitalRecordsetFirst"},
      {"IsInitalRecordsetMiddle", "SetInitalRecordsetMiddle"},
      {"IsInitalRecordsetsetLast", "SetInitalRecordsetLast"}}},
};

} // namespace ostra::ole_options_testing
