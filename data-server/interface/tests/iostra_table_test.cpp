// The IOstra member table against the member list clients are written for: every member's
// DISPID, name (found in any case), kind, parameter and result types.
#include <data-server/interface/iostra_interface.h>

#include <platform/base/strings.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::VarType;

// Compares each member of the list kKnown with the row of kIOstraRows that answers to its name,
// then checks the rows of kIOstraRows against each other for duplicates. The list keeps types and
// parameters as text, which typeOf and paramsOf turn into the VarType, by-reference flag and name
// that a row stores. The lookup goes through upper and rowNamed, so finding a row also shows that
// the case of a name does not matter. The tests change no shared state and can run in any order. A
// change to the interface table needs the same change in kKnown, or the first test fails.
enum class Kind { Method, Property };

// One member as clients know it: the types spelled as in its declaration ("long", "double*",
// "IDispatch*"), parameters separated by commas.
struct KnownMember {
    // The numbers need not be consecutive: the list goes from 86 straight to 88. Rows are matched
    // by name, so the place of an entry in kKnown has no bearing on its DISPID.
    int dispid;
    const char* name;
    Kind kind;
    // A member that returns nothing is spelled "none", not left empty, because typeOf reports a
    // failure for any spelling that is not in its map.
    const char* result;
    // An empty string means no parameters. Otherwise each one is a type and a name, both without
    // inner blanks, because paramsOf reads them as two words; "double*" therefore keeps its star
    // attached.
    const char* params;
};

// M and P fill the kind column of kKnown. The test treats whatever is not a Method as a property,
// so a third Kind would need its own case there.
constexpr Kind M = Kind::Method;
constexpr Kind P = Kind::Property;

// clang-format off
const KnownMember kKnown[] = {
    {1, "MavikVersion", P, "BSTR", ""},
    {2, "UiVersion", P, "BSTR", ""},
    {3, "Login", M, "short", ""},
    {4, "Logout", M, "short", ""},
    {5, "SetParentWindowHandle", M, "none", "OLE_HANDLE Window"},
    {6, "BootHardware", M, "short", "short Dummy"},
    {7, "ShutDownHardware", M, "none", ""},
    {8, "Reboot", M, "short", ""},
    {9, "Mavik", M, "IDispatch*", ""},
    {10, "SetEventHandler", M, "short", "IDispatch* pDispatchPointer"},
    {11, "ReleaseEventHandler", M, "none", ""},
    {12, "Recording", M, "IDispatch*", ""},
    {13, "RecordingDocuments", M, "IDispatch*", ""},
    {14, "ActiveRecordingDocument", M, "IDispatch*", ""},
    {15, "MRUDatabases", M, "IDispatch*", ""},
    {16, "StartScan", M, "IDispatch*", ""},
    {17, "StartContinuousScan", M, "IDispatch*", ""},
    {18, "ScanPlaneAndSelectHorizontal", M, "IDispatch*", "double InitialLinePositionX, double InitialLinePositionY"},
    {19, "ScanVerticalPlaneAndSelectRange", M, "IDispatch*", "double InitialUpperPosition, double InitialLowerPosition, double InitialActualPosition"},
    {20, "StartAutoBC", M, "IDispatch*", "long TrackMultiplexOrder"},
    {21, "StartScanMeanOfRois", M, "IDispatch*", ""},
    {22, "NewScanWindow", M, "IDispatch*", ""},
    {23, "OpenRecording", M, "IDispatch*", "BSTR DatbasePathname, long IdRecording"},
    {24, "SaveRecording", M, "short", ""},
    {25, "SaveRecordingAs", M, "short", ""},
    {26, "OpenDatabase", M, "short", "BSTR Pathname"},
    {27, "NewDatabase", M, "short", "BSTR Pathname"},
    {28, "ImportRecording", M, "IDispatch*", "BSTR RecordingPathname"},
    {29, "ExportRecording", M, "short", ""},
    {30, "CalculateProjection", M, "IDispatch*", ""},
    {31, "CalculateDepthCoding", M, "IDispatch*", ""},
    {32, "CalculateStereoImage", M, "IDispatch*", ""},
    {33, "CalculateRatio", M, "IDispatch*", ""},
    {34, "CalculateAdd", M, "IDispatch*", ""},
    {35, "CalculateSubtract", M, "IDispatch*", ""},
    {36, "CalculateMultiply", M, "IDispatch*", ""},
    {37, "CalculateDivide", M, "IDispatch*", ""},
    {38, "CalculateFilter", M, "IDispatch*", ""},
    {39, "NewRecordingWithCurrentBandC", M, "IDispatch*", ""},
    {40, "DuplicateRecordingDocument", M, "IDispatch*", ""},
    {41, "DisplayChannelCopy", M, "IDispatch*", ""},
    {42, "CalculateProjectionModlessDialog", M, "short", ""},
    {43, "CalculateDepthCodingModlessDialog", M, "short", ""},
    {44, "CalculateStereoImageModlessDialog", M, "short", ""},
    {45, "CalculateRatioModlessDialog", M, "short", ""},
    {46, "CalculateAddModlessDialog", M, "short", ""},
    {47, "CalculateSubtractModlessDialog", M, "short", ""},
    {48, "CalculateMultiplyModlessDialog", M, "short", ""},
    {49, "CalculateDivideModlessDialog", M, "short", ""},
    {50, "CalculateFilterModlessDialog", M, "short", ""},
    {51, "CalculatePixelShiftModlessDialog", M, "short", ""},
    {52, "InterpolateContrastModlessDialog", M, "short", ""},
    {53, "DisplayChannelCopyModlessDialog", M, "short", ""},
    {54, "TestGrid", M, "short", ""},
    {55, "GetSelectedHorizontalLineX", M, "double", ""},
    {56, "GetSelectedHorizontalLineY", M, "double", ""},
    {57, "GetSelectedUpperPosition", M, "double", ""},
    {58, "SetSelectedUpperPosition", M, "none", "double Position"},
    {59, "GetSelectedLowerPosition", M, "double", ""},
    {60, "SetSelectedLowerPosition", M, "none", "double Position"},
    {61, "GetSelectedCurrentPosition", M, "double", ""},
    {62, "SetSelectedCurrentPosition", M, "none", "double Position"},
    {63, "OptionsDialog", M, "none", ""},
    {64, "FullScreen", M, "none", ""},
    {65, "GuidedModeDatabase", M, "IDispatch*", ""},
    {66, "ExportToGuidedMode", M, "short", ""},
    {67, "ReuseFromGuidedMode", M, "short", "long slIDRecording"},
    {68, "Options", M, "IDispatch*", ""},
    {69, "CloseAllImageWindows", M, "short", "short AskForSaveModified"},
    {70, "OpenFluorescenceDatabase", M, "IDispatch*", "BSTR DatabasePathname, BSTR SqlString"},
    {71, "HorizontalSelectLine", M, "IDispatch*", "double InitialLinePositionX, double InitialLinePositionY"},
    {72, "CreateBackupRecording", M, "IDispatch*", ""},
    {73, "PredefinedChannelColors", M, "IDispatch*", ""},
    {74, "StartInvisibleScan", M, "IDispatch*", ""},
    {75, "StartInvisibleContinuousScan", M, "IDispatch*", ""},
    {76, "StartFastScan", M, "IDispatch*", ""},
    {77, "DefineRoisModlessDialog", M, "short", ""},
    {78, "DefineBleachRoisModlessDialog", M, "short", "long MultiplexOrder"},
    {79, "SetMarker", M, "short", "long NumberMarker"},
    {80, "Bleach", M, "short", "long MultiplexOrder"},
    {81, "DspLoadDisplay", M, "short", ""},
    {82, "ShowStatusDialog", M, "short", "short Show"},
    {83, "IsStatusDialogVisible", M, "short", ""},
    {84, "IsScanning", M, "short", ""},
    {85, "IsValidRoi", M, "short", ""},
    {86, "IsValidBleachRoi", M, "short", ""},
    {88, "CameraControl", M, "short", ""},
    {89, "MultiImagePrintWindow", M, "short", ""},
    {90, "FcsSelectKyrImagePositions", P, "short", ""},
    {91, "FcsMeasureParameters", M, "IDispatch*", ""},
    {92, "FcsMethodDatabase", M, "IDispatch*", ""},
    {93, "FcsStartMeasure", M, "IDispatch*", ""},
    {94, "FcsStartMeasureOnePosition", M, "IDispatch*", "long Position"},
    {95, "FcsIsMeasureRunning", M, "short", ""},
    {96, "FcsStopMeasure", M, "none", ""},
    {97, "FcsEvaluate", M, "IDispatch*", "BSTR FileName"},
    {98, "FcsSaveMeasureParamsToMethodDb", M, "short", ""},
    {99, "FcsCountRateDisplay", M, "short", "long Channel, short Show, short activate"},
    {100, "FcsStartAutomaticPinholeAdjustXYZ", M, "short", "long Index"},
    {101, "FcsStartAutomaticPinholeAdjustX", M, "short", "long Index, short Coarse"},
    {102, "FcsStartAutomaticPinholeAdjustY", M, "short", "long Index, short Coarse"},
    {103, "FcsStartAutomaticPinholeAdjustZ", M, "short", "long Index, short Coarse"},
    {104, "FcsMoveToMeasurePosition", M, "short", "long Position"},
    {105, "FcsIsStageOrFocusBusy", M, "short", ""},
    {106, "FcsIsValidKyrImagePositionSelected", M, "short", ""},
    {107, "FcsAddCurrentKyrImagePosToList", M, "short", ""},
    {108, "FcsDeleteKyrImagePos", M, "short", "long Index"},
    {109, "ImageDatabaseForReadAccess", M, "IDispatch*", "BSTR FileName"},
    {110, "RoiList", M, "IDispatch*", ""},
    {111, "UpdateRoiDialog", M, "none", ""},
    {112, "AutoDdsShiftCorrection", M, "short", ""},
    {113, "OpenGuidedModeDatabase", M, "short", ""},
    {114, "MakeNewImageDocument", M, "IDispatch*", "long DimensionX, long DimensionY, long DimensionZ, long DimensionT, long Channels, long DataType, short Visible"},
    {115, "MakeNewLinescanImageDocument", M, "IDispatch*", "long DimensionX, long DimensionZ, long DimensionT, long Channels, long DataType, short Visible"},
    {116, "CloseAllDatabaseWindows", M, "short", ""},
    {117, "CloseAllDialogs", M, "none", ""},
    {118, "GetLastScanDestination", M, "IDispatch*", ""},
    {119, "FcsDevice", M, "IDispatch*", ""},
    {120, "FcsGetCurrentStagePosition", M, "short", "double* PositionX, double* PositionY"},
    {121, "FcsMoveStageToPosition", M, "short", "double PositionX, double PositionY"},
    {122, "FcsUnlockStageDrives", M, "short", "short Unlock"},
    {123, "FcsIsStageBusy", M, "short", ""},
    {124, "FcsGetCurrentFocusPosition", M, "short", "double* PositionZ"},
    {125, "FcsMoveFocusToPosition", M, "short", "double PositionZ"},
    {126, "FcsIsFocusBusy", M, "short", ""},
    {127, "FcsSwitchCameraMirror", M, "short", "short CameraPosition"},
    {128, "FcsCheckStageInitialization", M, "short", ""},
    {129, "FcsIsCountRateDisplayChannel", M, "short", "long Channel"},
    {130, "FcsDisableLight", M, "short", "short Disable"},
    {131, "CameraDialog", M, "short", ""},
    {132, "SetWriteToMethodAllowed", M, "short", "short Set"},
    {133, "FcsZScanDialog", M, "short", ""},
    {134, "FcsFocusToWorkPosition", M, "short", ""},
    {135, "FcsFocusToLoadPosition", M, "short", ""},
    {136, "OptionsFcs", M, "none", ""},
    {137, "IsFcsKyr", M, "short", ""},
    {138, "FcsCanAddKyrPositions", M, "short", ""},
    {139, "FcsGetKyrCoordinates", M, "short", "double* PositionX, double* PositionY, double* PositionZ"},
    {140, "FcsHardwareSettingDialog", M, "short", ""},
    {141, "FcsStopMeasureAndWait", M, "short", ""},
    {142, "FcsBurnKyrCoordinatesToOverlay", M, "none", ""},
    {143, "FcsUpdateKyrCoordinatesToOverlay", M, "none", ""},
    {144, "RoiFiles", M, "IDispatch*", ""},
};
// clang-format on

struct TypeSpelling {
    // For a by-reference parameter this is the type pointed to: "double*" gives R8 here and true
    // in byRef.
    VarType type;
    bool byRef;
};

// Translates a spelling by exact match, so blanks and case count. Two spellings may share a type:
// "long" and "OLE_HANDLE" both give I4, and the test cannot tell them apart in a row.
TypeSpelling typeOf(const std::string& spelled) {
    // Built on the first call and reused by later ones. The star alone does not make a type
    // by-reference: "IDispatch*" is a plain Dispatch value, while "double*" is an R8 passed by
    // reference.
    static const std::map<std::string, TypeSpelling> kTypes{
        {"none", {VarType::Empty, false}}, {"short", {VarType::I2, false}},
        {"long", {VarType::I4, false}},    {"OLE_HANDLE", {VarType::I4, false}},
        {"double", {VarType::R8, false}},  {"double*", {VarType::R8, true}},
        {"BSTR", {VarType::Bstr, false}},  {"IDispatch*", {VarType::Dispatch, false}},
    };
    const auto it = kTypes.find(spelled);
    if (it == kTypes.end()) {
        // ADD_FAILURE marks the test as failed but lets it go on, which suits a function that must
        // return a value; the fatal GoogleTest macros work only in functions returning void.
        ADD_FAILURE() << "unknown type spelling " << spelled;
        // No spelling in the map gives Variant, so this value cannot be mistaken for the
        // translation of a known type.
        return {VarType::Variant, false};
    }
    return it->second;
}

struct SpelledParam {
    std::string type;
    std::string name;
};

// Splits at commas, then at blanks. "long Index, short Coarse" gives {long, Index} and {short,
// Coarse}, in the order of the declaration, which the test relies on when it compares by index.
std::vector<SpelledParam> paramsOf(const std::string& spelled) {
    std::vector<SpelledParam> params;
    std::istringstream in(spelled);
    std::string one;
    // On an empty string the first getline already fails, so a member without parameters gives an
    // empty vector and not one blank entry.
    while (std::getline(in, one, ',')) {
        std::istringstream words(one);
        SpelledParam p;
        // Extraction with >> skips leading blanks, which removes the one left after each comma.
        words >> p.type >> p.name;
        params.push_back(p);
    }
    return params;
}

// Searches from the front and returns the first match, or nullptr when no name fits. The pointer
// is the table's own entry, not a copy.
const platform::MemberInfo* rowNamed(std::string_view name) {
    for (const platform::MemberInfo* row : kIOstraRows) {
        if (platform::equalsNoCase(row->name, name)) {
            return row;
        }
    }
    return nullptr;
}

// Takes its argument by value, so the caller's string stays as it is.
std::string upper(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char comes first because std::toupper is undefined for negative
        // values other than EOF, which a plain char can hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(IOstraTable, HoldsEveryMemberWithItsDispidKindAndTypes) {
    // Together with the loop this rules out extra rows: every known name must find a row, the
    // known names differ, and the totals are equal, so no row is left over. As an EXPECT it does
    // not stop the test, and the loop can still name the member that is missing.
    EXPECT_EQ(std::size(kIOstraRows), std::size(kKnown));
    for (const KnownMember& known : kKnown) {
        // Adds the member's name to every failure below, whose messages mostly show only the two
        // values.
        SCOPED_TRACE(known.name);
        const platform::MemberInfo* row = rowNamed(upper(known.name));
        // Has to be fatal, since the lines below dereference row. It ends the whole test, so
        // members after the first missing one are not checked in that run.
        ASSERT_NE(row, nullptr) << "no row answers the name in upper case";
        // The lookup ignored case, so the exact spelling needs this check of its own.
        EXPECT_STREQ(row->name, known.name);
        EXPECT_EQ(row->id, known.dispid);
        const platform::InvokeKind kinds =
            known.kind == Kind::Method ? platform::kMethod : platform::kProperty;
        // Compares for equality instead of testing for a flag, so a row that carried any further
        // kind would fail too.
        EXPECT_EQ(row->kinds, kinds);
        // Only the type of the result is compared; byRef matters for parameters alone. A result of
        // "none" expects VarType::Empty.
        EXPECT_EQ(row->result, typeOf(known.result).type);

        const std::vector<SpelledParam> params = paramsOf(known.params);
        // Fatal because the loop indexes row->params up to params.size(); with a shorter row it
        // would read past the row's parameters.
        ASSERT_EQ(row->paramCount, params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            const TypeSpelling type = typeOf(params[i].type);
            EXPECT_EQ(row->params[i].type, type.type) << "parameter " << i;
            // Separates an out-parameter from a value of the same type: FcsGetCurrentStagePosition
            // takes "double*" and FcsMoveStageToPosition takes "double", and both have type R8.
            EXPECT_EQ(row->params[i].byRef, type.byRef) << "parameter " << i;
            EXPECT_STREQ(row->params[i].name, params[i].name.c_str());
            // kKnown has no way to spell an optional parameter, so every parameter is expected to
            // be required.
            EXPECT_FALSE(row->params[i].optional);
        }
    }
}

// Looks at kIOstraRows alone, without kKnown, so a clash between two rows is reported as such and
// not only as a mismatch with the list.
TEST(IOstraTable, DispidsAndNamesAreUniqueInAnyCase) {
    std::set<platform::DispId> ids;
    std::set<std::string> names;
    for (const platform::MemberInfo* row : kIOstraRows) {
        // insert returns false in second when the value is already in the set, so the later of two
        // equal rows is the one reported.
        EXPECT_TRUE(ids.insert(row->id).second) << "DISPID " << row->id << " twice";
        // Names are stored in upper case because rowNamed ignores case: of two rows differing only
        // in case, it could return only the first.
        EXPECT_TRUE(names.insert(upper(row->name)).second) << row->name << " twice";
    }
}

} // namespace
} // namespace ostra
