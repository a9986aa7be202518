// The interface IScanController as written once: all 102 members with their DISPIDs, names,
// kinds and signatures, and the calls that the data server's client and the automation
// server's scan-control object make, each matching its row exactly.
#include <hardware-control/interface/scan_controller_interface.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace mavik {
namespace {

// Gives the type words used in the expected signatures. Empty reads as "void" because a method
// without a result carries that type.
std::string typeName(platform::VarType type) {
    using V = platform::VarType;
    switch (type) {
    case V::Empty:
        return "void";
    case V::I2:
        return "short";
    case V::I4:
        return "long";
    case V::R8:
        return "double";
    case V::Bstr:
        return "BSTR";
    case V::Variant:
        return "VARIANT";
    default:
        // A type outside the list becomes a question mark and its number. It can then match no
        // expected text, and the failure message still shows which type the row holds.
        return "?" + std::to_string(static_cast<int>(type));
    }
}

// "result name(type name, type* name)": a by-reference parameter carries a star.
std::string signature(const platform::MemberInfo& row) {
    // Builds the text that is compared with kExpected, so spacing counts: a comma and a space
    // between parameters, and the star directly after the type. The row with DISPID 69 gives "BSTR
    // ArePinholesAdjusted(short* boAdjusted)", and one without parameters ends in "()".
    std::string text = typeName(row.result) + " " + row.name + "(";
    bool first = true;
    for (const platform::ParamInfo& p : row.parameters()) {
        text += (first ? "" : ", ") + typeName(p.type) + (p.byRef ? "* " : " ") + p.name;
        first = false;
    }
    return text + ")";
}

// Indexes the interface rows by DISPID for the three tests. The map holds pointers to the rows,
// not copies, so the tests look at the very rows that the table lists.
std::map<platform::DispId, const platform::MemberInfo*> rowsById() {
    std::map<platform::DispId, const platform::MemberInfo*> rows;
    // emplace keeps the first row of an id and drops a later one with the same id. A repeated
    // DISPID therefore makes the map smaller than the table, which is how the first test detects
    // it.
    for (const platform::MemberInfo* row : kIScanControllerRows)
        rows.emplace(row->id, row);
    return rows;
}

// The member table of the interface, one line per DISPID 1..102.
// A signature stays on one line, however long.
// clang-format off
const char* const kExpected[] = {
    "void RecordingSet(VARIANT RecordingParameters)",
    "VARIANT RecordingGet()",
    "long TrackAdd()",
    "short TrackDelete(long lTrack)",
    "short TracksDeleteAll()",
    "void TrackSet(long lTrack, VARIANT TrackParameters)",
    "VARIANT TrackGet(long lTrack)",
    "long IlluminationChannelAdd(long lTrack)",
    "short IlluminationChannelDelete(long lTrack, long llluminationChannel)",
    "short IlluminationChannelsDeleteAll(long lTrack)",
    "void IlluminationChannelSet(long lTrack, long llluminationChannel, VARIANT llluminationChannelParameters)",
    "VARIANT IlluminationChannelGet(long lTrack, long llluminationChannel)",
    "long DetectionChannelAdd(long lTrack)",
    "short DetectionChannelDelete(long lTrack, long lDetectionChannel)",
    "short DetectionChannelsDeleteAll(long lTrack)",
    "void DetectionChannelSet(long lTrack, long lDetectionChannel, VARIANT DetectionChannelParameters)",
    "VARIANT DetectionChannelGet(long lTrack, long lDetectionChannel)",
    "long BeamSplitterAdd(long lTrack)",
    "short BeamSplitterDelete(long lTrack, long lBeamSplitter)",
    "short BeamSplittersDeleteAll(long lTrack)",
    "void BeamSplitterSet(long lTrack, long lBeamSplitter, VARIANT BeamSplitterParameters)",
    "VARIANT BeamSplitterGet(long lTrack, long lBeamSplitter)",
    "long DataChannelAdd(long lTrack)",
    "short DataChannelDelete(long lTrack, long lDataChannel)",
    "short DataChannelsDeleteAll(long lTrack)",
    "void DataChannelSet(long lTrack, long lDataChannel, VARIANT DataChannelParameters)",
    "VARIANT DataChannelGet(long lTrack, long lDataChannel)",
    "long TimerAdd()",
    "short TimerDelete(long lTimer)",
    "short TimersDeleteAll()",
    "void TimerSet(long lTimer, VARIANT TimerParameters)",
    "VARIANT TimerGet(long lTimer)",
    "long MarkerAdd()",
    "short MarkerDelete(long lMarker)",
    "short MarkersDeleteAll()",
    "void MarkerSet(long lMarker, VARIANT MarkerParameters)",
    "VARIANT MarkerGet(long lMarker)",
    "double GetScanfieldHeightZoom1()",
    "double GetScanfieldWidthZoom1()",
    "double GetMaxScanfieldHeight()",
    "double GetMaxScanfieldWidth()",
    "double CalculateSampleObservationTime(long lSpeed, long lTrack)",
    "long ScanSpeed(double dSampleObservationTime, long lTrack)",
    "long ScanFieldYDACRange()",
    "long ScanFieldXDACRange()",
    "double TotalTimePerFrame()",
    "short RebootDsp()",
    "void Halt()",
    "short IsScanning()",
    "short StartScan(long lMode, short bContinuous, short bTimeseries)",
    "void ReleaseGrabBuffers()",
    "short SetGrabBuffer(long BytesPerPixel, long SamplesPerLine, long LinesPerPlane, long PlanesPerVolume, long VolumesPerRecord, long Channel, BSTR Filename, short bDisk)",
    "short SetTimeStampBuffer(long VolumesPerRecord, BSTR Filename)",
    "short SetRoi(long left, long top, long width, long height, VARIANT Bitmask, short ReducedScanMemory)",
    "short GetTotalNumberBytesGrabbed(long* TotalNumberBytesGrabbedLow, long* TotalNumberBytesGrabbedHigh)",
    "double GetSystemLoad()",
    "double GetIQueueLoad()",
    "double GetOQueueLoad()",
    "long GetNumberEvents()",
    "VARIANT GetEvents(long NumberFirstEvent, long NumberLastEvent)",
    "double GetDspTime()",
    "void EmptyMeanOfRoisList()",
    "short AddRoiToMeanOfRoisList(long left, long top, long width, long height, VARIANT Bitmask)",
    "short StartAutoBC(long lMode, long lTrackMultiplexOrder)",
    "short SetBleachRoi(long left, long top, long width, long height, VARIANT Bitmask)",
    "short Bleach(long lMode, long lTrackMultiplexOrder)",
    "short IsBleaching()",
    "void MarkerActivatedInUi(long lMarker)",
    "BSTR ArePinholesAdjusted(short* boAdjusted)",
    "void TimeIntervalActivatedInUi(long lTimer)",
    "long GetScanState()",
    "short SetScannerPositions(VARIANT Positions, long slNumberPoistions)",
    "double GetScannerReadBackOffsetX()",
    "void SetScannerReadBackOffsetX(double Offset)",
    "double GetScannerReadBackOffsetY()",
    "void SetScannerReadBackOffsetY(double Offset)",
    "double GetScannerReadBackFactorX()",
    "void SetScannerReadBackFactorX(double Factor)",
    "double GetScannerReadBackFactorY()",
    "void SetScannerReadBackFactorY(double Factor)",
    "double GetPmtGainProzent(long lCh)",
    "void SetPmtGainProzent(double GainProzent, long lCh)",
    "double GetAutoBcThresholdHigh(long lCh)",
    "void SetAutoBcThresholdHigh(double Threshold, long lCh)",
    "short GetOnlyHVAutoBc()",
    "void SetOnlyHVAutoBc(short boVal)",
    "void Finish()",
    "void SetRoiLines(long Lines)",
    "void UseIntervalInstedOfDelay(short boInterval)",
    "void SendTriggerOut(long Index)",
    "void EnableTriggerInEvent(long Index, short Enable)",
    "short AutoDdsCorrection()",
    "double GetNoodleLength()",
    "long GetReadBackState()",
    "short StartReadBack(long Average, short Countinuous)",
    "VARIANT GetReadBackVector(long* NumberGrabPositions)",
    "long GetSamplesPerLineIncludingDeads()",
    "short SetSecondaryGrabBuffer(long BytesPerPixel, long SamplesPerLine, long LinesPerPlane, long PlanesPerVolume, long VolumesPerRecord, long Channel, BSTR Filename, short bDisk)",
    "long GetSpecialScanMode()",
    "long GetScanMode()",
    "short GetCurrentAbsolutePositon(double* PostionX, double* PostionY, double* PostionZ)",
    "long GetMaxSpeed()",
};
// clang-format on

TEST(ScanControllerInterface, EveryDispidFrom1To102IsOneMethodWithItsSignature) {
    // The array takes its size from its lines, so this stops the build when a line is added or
    // lost. A forgotten comma is caught too: the compiler would join the two neighbouring strings
    // and the count would fall to 101.
    static_assert(std::size(kExpected) == 102);
    const auto rows = rowsById();
    // This has to hold before the lookups below mean anything, since with a repeated id the map
    // would show only one of the two rows.
    ASSERT_EQ(rows.size(), kIScanControllerRows.size()) << "a DISPID is used twice";
    std::set<std::string> names;
    // The position in kExpected is the DISPID less one: id 1 is compared with entry 0,
    // "RecordingSet", and id 102 with entry 101, "GetMaxSpeed". Lines of that table must therefore
    // never be sorted or regrouped.
    for (platform::DispId id = 1; id <= 102; ++id) {
        // Adds the id to the failure messages of this pass, because the checks below do not print
        // it themselves.
        SCOPED_TRACE(id);
        const auto it = rows.find(id);
        // ASSERT ends the test here, as the next line would otherwise dereference the end
        // iterator.
        ASSERT_NE(it, rows.end()) << "no member";
        const platform::MemberInfo& row = *it->second;
        // The kinds must be equal to kMethod, not merely contain it, so a row that also allowed
        // property access would fail.
        EXPECT_EQ(row.kinds, platform::kMethod);
        // One comparison covers the result type, the member name and the type, direction and name
        // of each parameter. The odd spellings in the table, such as "llluminationChannel" or
        // "GetCurrentAbsolutePositon", are part of the expected text and must match the rows
        // letter for letter.
        EXPECT_EQ(signature(row), kExpected[id - 1]);
        // insert reports false when the name is already in the set, so two DISPIDs cannot share
        // one member name.
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
    }
}

// The data server's client proxies call these 59 members by DISPID.
TEST(ScanControllerInterface, TheDataServerClientCallsFindTheirRows) {
    // The ids are written out instead of being taken from IScanController, so a renumbered row
    // cannot change both sides of the comparison at once. The list has gaps, for example at 10,
    // 15, 20, 25, 27 and 35, so an entry's position says nothing about its id.
    const std::pair<platform::DispId, const char*> calls[] = {
        {1, "RecordingSet"},
        {2, "RecordingGet"},
        {3, "TrackAdd"},
        {4, "TrackDelete"},
        {5, "TracksDeleteAll"},
        {6, "TrackSet"},
        {7, "TrackGet"},
        {8, "IlluminationChannelAdd"},
        {9, "IlluminationChannelDelete"},
        {11, "IlluminationChannelSet"},
        {12, "IlluminationChannelGet"},
        {13, "DetectionChannelAdd"},
        {14, "DetectionChannelDelete"},
        {16, "DetectionChannelSet"},
        {17, "DetectionChannelGet"},
        {18, "BeamSplitterAdd"},
        {19, "BeamSplitterDelete"},
        {21, "BeamSplitterSet"},
        {22, "BeamSplitterGet"},
        {23, "DataChannelAdd"},
        {24, "DataChannelDelete"},
        {26, "DataChannelSet"},
        {28, "TimerAdd"},
        {29, "TimerDelete"},
        {30, "TimersDeleteAll"},
        {31, "TimerSet"},
        {32, "TimerGet"},
        {33, "MarkerAdd"},
        {34, "MarkerDelete"},
        {36, "MarkerSet"},
        {46, "TotalTimePerFrame"},
        {47, "RebootDsp"},
        {48, "Halt"},
        {49, "IsScanning"},
        {50, "StartScan"},
        {51, "ReleaseGrabBuffers"},
        {52, "SetGrabBuffer"},
        {53, "SetTimeStampBuffer"},
        {54, "SetRoi"},
        {55, "GetTotalNumberBytesGrabbed"},
        {59, "GetNumberEvents"},
        {60, "GetEvents"},
        {61, "GetDspTime"},
        {62, "EmptyMeanOfRoisList"},
        {63, "AddRoiToMeanOfRoisList"},
        {64, "StartAutoBC"},
        {65, "SetBleachRoi"},
        {66, "Bleach"},
        {67, "IsBleaching"},
        {68, "MarkerActivatedInUi"},
        {70, "TimeIntervalActivatedInUi"},
        {72, "SetScannerPositions"},
        {88, "SetRoiLines"},
        {89, "UseIntervalInstedOfDelay"},
        {92, "AutoDdsCorrection"},
        {93, "GetNoodleLength"},
        {94, "GetReadBackState"},
        {98, "SetSecondaryGrabBuffer"},
        {101, "GetCurrentAbsolutePositon"},
    };
    // Ties the list to the number of calls it stands for; adding or removing a call means changing
    // this number too.
    static_assert(std::size(calls) == 59);
    const auto rows = rowsById();
    for (const auto& [id, name] : calls) {
        const auto it = rows.find(id);
        ASSERT_NE(it, rows.end()) << id;
        // Compares the characters of the two names, since a plain comparison of char pointers
        // would compare addresses. Types are not looked at here; the first test covers them for
        // the same ids.
        EXPECT_STREQ(it->second->name, name) << id;
    }
}

// The automation server's scan-control object wraps these members with these signatures
// (parameter names are the server's own and are not compared).
TEST(ScanControllerInterface, TheAutomationServerWrappersMatchIdKindAndTypes) {
    // One wrapped member in a compact form without parameter names or spaces. ScanSpeed, for
    // example, is "long(double,long)", and a by-reference parameter keeps its star.
    struct Wrapped {
        platform::DispId id;
        const char* name;
        const char* types; // "result(parameter types)"
    };
    // Some ids also stand in the client's list, such as 46 to 49, 67 and 92. A change to one of
    // those rows has to suit both users of the interface.
    const Wrapped wrapped[] = {
        {38, "GetScanfieldHeightZoom1", "double()"},
        {39, "GetScanfieldWidthZoom1", "double()"},
        {40, "GetMaxScanfieldHeight", "double()"},
        {41, "GetMaxScanfieldWidth", "double()"},
        {42, "CalculateSampleObservationTime", "double(long,long)"},
        {43, "ScanSpeed", "long(double,long)"},
        {46, "TotalTimePerFrame", "double()"},
        {47, "RebootDsp", "short()"},
        {48, "Halt", "void()"},
        {49, "IsScanning", "short()"},
        {67, "IsBleaching", "short()"},
        {69, "ArePinholesAdjusted", "BSTR(short*)"},
        {71, "GetScanState", "long()"},
        {87, "Finish", "void()"},
        {90, "SendTriggerOut", "void(long)"},
        {91, "EnableTriggerInEvent", "void(long,short)"},
        {92, "AutoDdsCorrection", "short()"},
        {95, "StartReadBack", "short(long,short)"},
        {96, "GetReadBackVector", "VARIANT(long*)"},
        {97, "GetSamplesPerLineIncludingDeads", "long()"},
        {99, "GetSpecialScanMode", "long()"},
    };
    static_assert(std::size(wrapped) == 21);
    const auto rows = rowsById();
    for (const Wrapped& w : wrapped) {
        SCOPED_TRACE(w.name);
        const auto it = rows.find(w.id);
        // Ends the test on an unknown id before the iterator is used; the trace above names the
        // member concerned.
        ASSERT_NE(it, rows.end());
        const platform::MemberInfo& row = *it->second;
        EXPECT_STREQ(row.name, w.name);
        EXPECT_EQ(row.kinds, platform::kMethod);
        // Follows the same steps as signature() but leaves out the names and puts no space after
        // the comma. The two formats are separate, so a change to one must not be carried into the
        // other without changing its expected texts.
        std::string types = typeName(row.result) + "(";
        bool first = true;
        for (const platform::ParamInfo& p : row.parameters()) {
            // The star is added per parameter: row 96 gives "VARIANT(long*", and the closing
            // parenthesis follows in the comparison below.
            types += (first ? "" : ",") + typeName(p.type) + (p.byRef ? "*" : "");
            first = false;
        }
        EXPECT_EQ(types + ")", w.types);
    }
}

} // namespace
} // namespace mavik
