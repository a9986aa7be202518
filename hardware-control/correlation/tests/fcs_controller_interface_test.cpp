// The interface IFcsController as written once: unique DISPIDs 1-106, and every call the data
// server's client makes (its list of members, DISPIDs and kinds) finds its row.
#include <hardware-control/interface/fcs_controller_interface.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mavik {
namespace {

// Checks the table of IFcsController rows in two ways: by itself, for unique ids and names without
// gaps, and against a hand-written list of the calls a client makes. Use says how the client
// reaches a member, and each ClientCall pairs it with the id and name the client relies on. The
// second test looks up a row by id alone and then compares name and kind, so a row that was
// renumbered, renamed or given another kind shows up as a mismatch.
enum class Use { Call, Get, Put };

// One way of reaching one member. A property that is both read and written has two entries with
// the same id, as 48 to 51 do, so that both kinds are checked.
struct ClientCall {
    platform::DispId id;
    const char* name;
    Use use;
};

// The calls of the data server's correlation control, as its client proxy makes them.
constexpr ClientCall kClientCalls[] = {
    {1, "WorkingDirection", Use::Put},
    {2, "BleachTime", Use::Put},
    {3, "MeasureTime", Use::Put},
    {4, "MeasureRepeatCount", Use::Put},
    {5, "Kinetics", Use::Put},
    {6, "KineticsMeasureDuration", Use::Put},
    {7, "KineticsCount", Use::Put},
    {8, "KineticsType", Use::Put},
    {9, "BaseLineCorrection", Use::Put},
    {10, "AutoCutPulseDensDevLevel", Use::Put},
    {11, "AutoCutIntegrationTime", Use::Put},
    {12, "DetectorCount", Use::Put},
    {13, "AttenuatorCount", Use::Put},
    {14, "BeamSplitterCount", Use::Put},
    {15, "CollimatorCount", Use::Put},
    {16, "CarrierReferencePositionX", Use::Put},
    {17, "CarrierReferencePositionY", Use::Put},
    {18, "CarrierRows", Use::Put},
    {19, "CarrierColumns", Use::Put},
    {20, "CarrierRowGap", Use::Put},
    {21, "CarrierColumnGap", Use::Put},
    {22, "UsePosArrayInsteadOfCarrier", Use::Put},
    {23, "SamplePositions", Use::Put},
    {24, "SampleDistribution", Use::Put},
    {25, "CorrelationCount", Use::Put},
    {26, "StartMeasure", Use::Call},
    {27, "StartMeasureOnePosition", Use::Call},
    {28, "StopMeasure", Use::Call},
    {29, "IsMeasureRunning", Use::Call},
    {30, "MoveToMeasurePosition", Use::Call},
    {31, "IsStageOrFocusBusy", Use::Call},
    {32, "EnableCountRateDetection", Use::Call},
    {34, "GetAverageCountRate", Use::Call},
    {35, "SetCountRateBuffer", Use::Call},
    {36, "SetCountRateHistogramBuffer", Use::Call},
    {37, "SetPulseDensityHistogramBuffer", Use::Call},
    {38, "GetCorrelationBufferSize", Use::Call},
    {39, "SetCorrelationBuffer", Use::Call},
    {41, "GetMeasureProgress", Use::Call},
    {42, "ActualizeBuffers", Use::Call},
    {43, "StartPinholeAdjust", Use::Call},
    {44, "IsPinholeAdjustRunning", Use::Call},
    {45, "GetPinholeAdjustProgress", Use::Call},
    {46, "GetPinholeAdjustData", Use::Call},
    {47, "DetectorPinholeName", Use::Put},
    {48, "DetectorPinholeDiameter", Use::Get},
    {48, "DetectorPinholeDiameter", Use::Put},
    {49, "DetectorPinholePositionX", Use::Get},
    {49, "DetectorPinholePositionX", Use::Put},
    {50, "DetectorPinholePositionY", Use::Get},
    {50, "DetectorPinholePositionY", Use::Put},
    {51, "DetectorPinholePositionZ", Use::Get},
    {51, "DetectorPinholePositionZ", Use::Put},
    {52, "DetectorFilterSet", Use::Put},
    {53, "DetectorFilterName", Use::Put},
    {54, "AttenuatorWavelength", Use::Put},
    {55, "AttenuatorRelativePower", Use::Put},
    {56, "AttenuatorAqcuire", Use::Put},
    {57, "BeamSplitterFilterSet", Use::Put},
    {58, "BeamSplitterFilter", Use::Put},
    {59, "CollimatorName", Use::Put},
    {60, "CollimatorPosition", Use::Put},
    {61, "CorrelationChannelA", Use::Put},
    {62, "CorrelationChannelB", Use::Put},
    {63, "IsStageInitialized", Use::Call},
    {64, "IsFocusInitialized", Use::Call},
    {65, "StartInitializeStage", Use::Call},
    {66, "StartInitializeFocus", Use::Call},
    {67, "AbortInitializeStage", Use::Call},
    {68, "AbortInitializeFocus", Use::Call},
    {69, "SetCountRateAverageTime", Use::Call},
    {70, "GetCurrentStagePosition", Use::Call},
    {71, "MoveStageToPosition", Use::Call},
    {72, "UnlockStageDrives", Use::Call},
    {73, "IsStageBusy", Use::Call},
    {74, "GetCurrentFocusPosition", Use::Call},
    {75, "MoveFocusToPosition", Use::Call},
    {76, "IsFocusBusy", Use::Call},
    {77, "SwitchCameraMirror", Use::Call},
    {78, "GetMeasureState", Use::Call},
    {79, "DisableLighting", Use::Call},
    {80, "ChannelFilterSetCount", Use::Put},
    {81, "ChannelFilterSet", Use::Put},
    {82, "EnableCorrelationDisplay", Use::Call},
    {83, "EnableCountsPerMoleculeDisplay", Use::Call},
    {84, "EnableCrossCorrelationDisplay", Use::Call},
    {85, "GetAverageCorrelation", Use::Call},
    {86, "GetAverageCountsPerMolecule", Use::Call},
    {87, "GetAverageCrossCorrelation", Use::Call},
    {88, "MoveDuringMeasure", Use::Call},
    {89, "SetRawDataSaveParams", Use::Call},
    {90, "GetStageSpeed", Use::Call},
    {91, "StartZScan", Use::Call},
    {92, "IsZScanRunning", Use::Call},
    {93, "GetZScanProgress", Use::Call},
    {94, "GetZScanData", Use::Call},
    {97, "IsHardwareOk", Use::Call},
    {98, "FocusToWorkPosition", Use::Call},
    {99, "FocusToLoadPosition", Use::Call},
    {100, "GetTimeLeft", Use::Call},
    {101, "SetCollimatorDefaultPosition", Use::Call},
    {102, "GetCollimatorDefaultPosition", Use::Call},
    {104, "GetSystemState", Use::Call},
    {105, "SetCalibrationOffset", Use::Call},
    {106, "GetCalibrationOffset", Use::Call},
};

TEST(FcsControllerInterfaceTest, RowsHaveUniqueIdsAndNames) {
    // Both sets live across the whole loop, so a duplicate is found however far apart the two rows
    // stand.
    std::set<platform::DispId> ids;
    std::set<std::string> names;
    for (const platform::MemberInfo* row : kIFcsControllerRows) {
        // insert returns false in second when the value is already there, and the message then
        // names the id that came twice. The loop goes on, so one run lists all duplicates.
        EXPECT_TRUE(ids.insert(row->id).second) << row->id;
        EXPECT_TRUE(names.insert(row->name).second) << row->name;
    }
    EXPECT_EQ(ids.size(), 106u);
    EXPECT_EQ(*ids.begin(), 1);
    // 106 different whole numbers whose lowest is 1 and highest is 106 leave no room for a gap, so
    // these three checks together prove that the ids run from 1 to 106.
    EXPECT_EQ(*ids.rbegin(), 106);
}

TEST(FcsControllerInterfaceTest, EveryClientCallFindsItsRow) {
    // The list leaves out ids 33, 40, 95, 96 and 103. Rows with those ids are covered by the test
    // above but not compared with a name or kind here.
    for (const ClientCall& call : kClientCalls) {
        // Adds the member's name to any failure below; the checks sit on the same lines for all
        // calls, so the line alone would not tell which one failed.
        SCOPED_TRACE(call.name);
        const platform::MemberInfo* row = nullptr;
        // Runs through all rows without stopping at a hit. Should two rows share an id, the later
        // one would be compared; the uniqueness test reports that case.
        for (const platform::MemberInfo* candidate : kIFcsControllerRows) {
            if (candidate->id == call.id) {
                row = candidate;
            }
        }
        // Must be fatal, since the row is dereferenced next. It ends the whole test, so calls
        // listed after a missing id are not looked at in that run, whereas a wrong name or kind
        // lets the loop continue.
        ASSERT_NE(row, nullptr);
        // Compares the characters, not the pointers, and case counts. A dispatch client that looks
        // members up by name depends on the same text.
        EXPECT_STREQ(row->name, call.name);
        const auto has = [&](platform::InvokeKind kind) {
            // The kinds are bits that can be combined, so the test masks out one of them. Row 48
            // must pass for Get as well as for Put; comparing the whole value for equality would
            // fail at least one of the two.
            return (static_cast<unsigned>(row->kinds) & static_cast<unsigned>(kind)) != 0;
        };
        // There is no default branch, so a compiler can warn when Use gains a value that is not
        // handled here.
        switch (call.use) {
        case Use::Call:
            EXPECT_TRUE(has(platform::InvokeKind::Method));
            break;
        case Use::Get:
            EXPECT_TRUE(has(platform::InvokeKind::PropertyGet));
            break;
        case Use::Put:
            EXPECT_TRUE(has(platform::InvokeKind::PropertyPut));
            break;
        }
    }
}

} // namespace
} // namespace mavik
