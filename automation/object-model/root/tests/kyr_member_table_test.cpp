// The root's interface as clients and macros know it: every member by its number and name, and
// nothing besides them and the base's InterfaceName. The kinds and types of the members are
// checked with their behaviour elsewhere; this table keeps the set whole.
#include <automation/object-model/root/kyr.h>

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace kyr7vba {
namespace {

// Compares a fixed table with the root's dispatch map in both directions. The first loop looks up
// each row by number and by name and collects the numbers in a set; the base's InterfaceName is
// then added to the set; the last two loops walk what the map serves and reject a number that is
// not in the set. A member added to the root, removed from it or renumbered therefore fails here
// until the table agrees.
TEST(KyrMemberTable, EveryMemberAnswersByItsNumberAndNameAndNoOtherIsServed) {
    // Rows are grouped by subject, not sorted. Their numbers run from 1 to 104 without a gap or a
    // repeat. Compiled clients call by number and macros by name, so changing either half of a row
    // breaks callers that exist.
    const struct {
        platform::DispId id;
        const char* name;
    } members[] = {
        // The lifecycle and the objects the root hands out.
        {88, "Initialize"},
        {87, "InitDone"},
        {89, "UnInitialize"},
        {9, "Login"},
        {25, "Logout"},
        {10, "IsLoggedIn"},
        {59, "GetIsDummyBooted"},
        {8, "Tools"},
        {12, "Hardware"},
        {15, "Info"},
        {7, "Constants"},
        {29, "Options"},
        {14, "OstraRecording"},
        {11, "ExternalOstraObject"},
        {13, "ExternalMavikObject"},
        // Scans, bleaching, time series, regions and selections.
        {16, "StartScan"},
        {17, "StartContinuousScan"},
        {74, "StartFastScan"},
        {53, "StartInvisibleScan"},
        {54, "StartInvisibleContinuousScan"},
        {66, "StartScanMeanOfRois"},
        {18, "StartAutoBC"},
        {36, "ScanFrameAndSelectHorizontal"},
        {37, "ScanVerticalFrameAndSelectRange"},
        {51, "HorizontalSelectLine"},
        {19, "NewScanWindow"},
        {67, "NewRecordingWithCurrentBandC"},
        {99, "GetLastScanDestination"},
        {28, "StopScan"},
        {63, "Bleach"},
        {62, "SetMarker"},
        {69, "PauseTimeSeries"},
        {70, "ResumeTimeSeries"},
        {68, "GetIsTimeSeriesPause"},
        {1, "SelectedUpperPosition"},
        {2, "SelectedLowerPosition"},
        {3, "SelectedCurrentPosition"},
        {85, "SelectedHorizontalLineX"},
        {86, "SelectedHorizontalLineY"},
        {58, "DefineRoisModlessDialog"},
        {64, "DefineBleachRoisModlessDialog"},
        {94, "UpdateRoiDialog"},
        {72, "IsValidRoi"},
        {73, "IsValidBleachRoi"},
        {93, "RoiList"},
        {60, "ShowStatusDialog"},
        {61, "IsStatusDialogVisible"},
        // Documents, databases, calculations and dialogs.
        {104, "OstraRecordingDocObject"},
        {4, "OstraRecordingActiveDocObject"},
        {50, "DuplicateOstraRecordingDocObject"},
        {30, "RecordingDocCount"},
        {20, "OpenRecording"},
        {33, "ImportRecording"},
        {21, "SaveRecording"},
        {22, "SaveRecordingAs"},
        {32, "ExportRecording"},
        {52, "CreateBackupRecording"},
        {95, "MakeNewImageDocument"},
        {96, "MakeNewLinescanImageDocument"},
        {35, "CloseAllImageWindows"},
        {27, "FullScreen"},
        {90, "MultiImagePrintWindow"},
        {49, "TestGrid"},
        {23, "OpenDatabase"},
        {24, "NewDatabase"},
        {5, "MruDatabases"},
        {6, "GuidedModeDatabase"},
        {100, "OpenGuidedModeDatabase"},
        {34, "ExportToGuidedMode"},
        {55, "ReuseFromGuidedMode"},
        {92, "ImageDatabaseForReadAccess"},
        {56, "OpenFluorescenceDatabase"},
        {57, "ChannelColors"},
        {97, "CloseAllDatabaseWindows"},
        {38, "CalculateProjection"},
        {39, "CalculateDepthCoding"},
        {40, "CalculateStereoImage"},
        {41, "CalculateRatio"},
        {42, "CalculateAdd"},
        {43, "CalculateSubtract"},
        {44, "CalculateMultiply"},
        {45, "CalculateDivide"},
        {46, "CalculateFilter"},
        {48, "DisplayChannelCopy"},
        {47, "InterpolateContrast"},
        {71, "CalculatePixelShiftDialog"},
        {26, "OptionsDialog"},
        {102, "CameraDlg"},
        {98, "CloseAllDialogs"},
        {31, "Reboot"},
        {65, "ShowLaserDialog"},
        {91, "ShowStageControlDialog"},
        {101, "ShowScannerCalibDialog"},
        {103, "DoPasswordCheckDialog"},
        {75, "CalculateProjectionDlg"},
        {76, "CalculateDepthCodingDlg"},
        {77, "CalculateStereoImageDlg"},
        {78, "CalculateRatioDlg"},
        {79, "CalculateAddDlg"},
        {80, "CalculateSubtractDlg"},
        {81, "CalculateMultiplyDlg"},
        {82, "CalculateDivideDlg"},
        {83, "CalculateFilterDlg"},
        {84, "DisplayChannelCopyDlg"},
    };
    const platform::DispatchMap& map = CKyr::dispatchMap();
    // Checked before the lookups and ends the test on failure, since results from a map that is
    // not consistent in itself would only mislead.
    ASSERT_TRUE(map.validate().ok()) << map.validate().error().message;
    std::set<platform::DispId> listed;
    for (const auto& member : members) {
        SCOPED_TRACE(member.name);
        // insert gives false in its second part when the number is already there. With two rows
        // numbered 16, the second is reported and the loop goes on.
        EXPECT_TRUE(listed.insert(member.id).second) << "listed twice: " << member.id;
        const platform::DispatchEntry* byNumber = map.find(member.id);
        // Has to be an ASSERT, because the next line dereferences the entry. The trace above names
        // the row at which the test ended.
        ASSERT_NE(byNumber, nullptr);
        EXPECT_STREQ(byNumber->info.name, member.name);
        // The string_view picks the lookup by name, where the call above with a DispId picks the
        // one by number.
        const platform::DispatchEntry* byName = map.find(std::string_view(member.name));
        ASSERT_NE(byName, nullptr);
        // Not implied by the check by number: if one name were served under two numbers, number 16
        // could carry the right name while the name led to the other entry.
        EXPECT_EQ(byName->info.id, member.id);
    }
    // The base's member is reached by name, at a number of the base's own.
    const platform::DispatchEntry* base = map.find(std::string_view("InterfaceName"));
    ASSERT_NE(base, nullptr);
    // Without this, the two loops below would report the base's own member as not published.
    listed.insert(base->info.id);
    // The map is read through two lists, its interface rows and its dispatch entries, and each is
    // held against the table, so a surplus member is found in whichever of them it stands.
    for (const platform::MemberInfo* row : map.interfaceRows())
        EXPECT_TRUE(listed.contains(row->id)) << "served but not published: " << row->name;
    for (const platform::DispatchEntry& entry : map.entries())
        EXPECT_TRUE(listed.contains(entry.info.id))
            << "served but not published: " << entry.info.name;
}

} // namespace
} // namespace kyr7vba
