// The pipe interfaces against their tables: operation counts and route defaults of every
// interface, the order and null results of every operation, and the names other parts use.
#include <data-server/interface/pipes/pipe_catalogue.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace ostra::pipe_testing {
namespace {

// Compares the pipe catalogue with expectations written out here: first the size, routes and order
// of the interfaces, then single operations by place, route, result and alias. Most tests reach an
// interface through Interface, which stops the test when a name is unknown, and OperationAt builds
// on it to find an operation by its place. Places and operation counts include the common head of
// three or four operations, while the operations list of an interface starts after it. An
// operation added to a table therefore changes its count, the total and perhaps the places of
// those behind it.
struct ExpectedInterface {
    const char* name;
    // Includes the common head, so it is also the place of the last operation: COptionsPipe has
    // 151, and GetCropEnabled stands at place 151.
    int operations;
    PipeLink first;
    bool hasSecond;
    // Compared only when hasSecond is true; in the entries without a second route it is merely a
    // filler.
    PipeLink second;
};

// The order matters, because the test pairs these entries with PipeInterfaces() by index.
constexpr ExpectedInterface kExpected[] = {
    {"COptionsPipe", 151, PipeLink::Peer, false, PipeLink::Second},
    {"CFcsDataPipe", 222, PipeLink::Peer, true, PipeLink::Second},
    {"CCommandPipe", 46, PipeLink::Peer, true, PipeLink::Second},
    {"CImagePipe", 26, PipeLink::Peer, true, PipeLink::Second},
    {"CScanRegionPipe", 21, PipeLink::Peer, true, PipeLink::Second},
    {"CFcsPositionPipe", 17, PipeLink::Second, true, PipeLink::Peer},
    {"CLineScanPipe", 15, PipeLink::Second, true, PipeLink::Peer},
    {"CRoiPipe", 13, PipeLink::Second, true, PipeLink::Peer},
    {"CRangeSelectionPipe", 11, PipeLink::Second, true, PipeLink::Peer},
    {"CChannelColorPipe", 11, PipeLink::Peer, false, PipeLink::Second},
    {"CCropPipe", 10, PipeLink::Peer, true, PipeLink::Second},
    {"CEventPipe", 8, PipeLink::Peer, true, PipeLink::Second},
    {"CLineSelectionPipe", 7, PipeLink::Second, true, PipeLink::Peer},
    {"CDatabasePipe", 6, PipeLink::Peer, true, PipeLink::Second},
};

TEST(PipeCatalogue, EveryInterfaceHasItsOperationCountAndRouteDefaultsInOrder) {
    const auto interfaces = PipeInterfaces();
    // Fatal because the loop indexes kExpected with the positions of interfaces.
    ASSERT_EQ(interfaces.size(), std::size(kExpected));
    int total = 0;
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        const PipeInterfaceInfo& info = interfaces[i];
        const ExpectedInterface& expected = kExpected[i];
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(info.name, expected.name);
        EXPECT_EQ(info.OperationCount(), expected.operations);
        EXPECT_EQ(info.firstDefault, expected.first);
        EXPECT_EQ(info.hasSecondRoute, expected.hasSecond);
        // The common head has one operation more when there is a second route, and OperationAt
        // depends on this number to turn a place into an index.
        EXPECT_EQ(info.commonOperations, expected.hasSecond ? 4 : 3);
        if (expected.hasSecond) {
            EXPECT_EQ(info.secondDefault, expected.second);
        }
        total += info.OperationCount();
        // A new set for each interface: a name may occur once in each of several, as
        // OnActiveDocumentLeaving does in CFcsPositionPipe and CRoiPipe, but not twice in one.
        std::set<std::string_view> names;
        for (const PipeOperationInfo& op : info.operations) {
            EXPECT_TRUE(names.insert(op.name).second) << "twice: " << op.name;
            if (!info.hasSecondRoute) {
                EXPECT_EQ(op.route, PipeRoute::First) << op.name;
            }
        }
    }
    // The sum of the counts in kExpected. If a count is changed both in the catalogue and in
    // kExpected, this line still fails until the total follows.
    EXPECT_EQ(total, 564);
}

// Accepts the interface's own name or another name that FindPipeInterface knows, and returns a
// reference to the catalogue's entry. An unknown name throws, which GoogleTest by default reports
// as a failure of the running test, so callers need no null check.
const PipeInterfaceInfo& Interface(std::string_view name) {
    const PipeInterfaceInfo* info = FindPipeInterface(name);
    if (!info)
        throw std::string("no interface ") + std::string(name);
    return *info;
}

// The operation at a place counted from 1 over the whole interface, common head included.
std::string_view OperationAt(std::string_view interfaceName, int place) {
    const PipeInterfaceInfo& info = Interface(interfaceName);
    // The list leaves out the common head and counts from 0. Place 5 of CFcsDataPipe gives 5 - 1 -
    // 4 = 0, its first listed operation; place 4 of COptionsPipe gives 4 - 1 - 3 = 0. The place
    // must lie beyond the head and not exceed the operation count, as nothing here checks it.
    return info.operations[static_cast<std::size_t>(place - 1 - info.commonOperations)].name;
}

TEST(PipeCatalogue, OperationsStandInTheirTablesOrder) {
    struct Place {
        const char* pipe;
        int place;
        const char* name;
    };
    // Samples, not the full order. First and last places fix both ends of a table, and neighbours
    // such as 27 and 28 or 99 and 100 of CFcsDataPipe show a shift in between.
    const Place places[] = {
        {"COptionsPipe", 4, "IsDatabaseStartViewForm"},
        {"COptionsPipe", 149, "GetMarkerSize"},
        {"COptionsPipe", 151, "GetCropEnabled"},
        {"COptionsPipe", 75, "GetUseDiskForImageMemory"},
        {"CChannelColorPipe", 4, "GetColorCount"},
        {"CChannelColorPipe", 11, "GetPredefinedChannelColors"},
        {"CCommandPipe", 5, "NotifyStateChanged"},
        {"CCommandPipe", 46, "MultiImagePrintWindow"},
        {"CFcsDataPipe", 5, "GetTotalNumberCorrelations"},
        {"CFcsDataPipe", 27, "IsAverageCorrelation"},
        {"CFcsDataPipe", 28, "GetFitNumberComponents"},
        {"CFcsDataPipe", 99, "SetFitState"},
        {"CFcsDataPipe", 100, "GetDesignFitNumberComponents"},
        {"CFcsDataPipe", 170, "GetActiveCorrelationChannelA"},
        {"CFcsDataPipe", 172, "GetDesignFitState"},
        {"CFcsDataPipe", 222, "SetAutoSaveDirectory"},
        {"CImagePipe", 26, "ReleaseFurtherImageContainer4"},
        {"CEventPipe", 8, "FirePropertyChanged"},
        {"CDatabasePipe", 6, "ReleaseDatabase"},
    };
    for (const Place& p : places)
        EXPECT_EQ(OperationAt(p.pipe, p.place), p.name) << p.pipe << " place " << p.place;
}

TEST(PipeCatalogue, OperationsTravelOnTheRoutesTheTablesGive) {
    struct Routes {
        const char* pipe;
        PipeRoute listed; // the operations below travel on this route, every other one on the other
        std::set<std::string_view> operations;
    };
    // The shorter side is listed: CCommandPipe names its one operation on the first route,
    // CCropPipe its two on the second. An empty set for the second route says that nothing travels
    // there.
    const Routes routes[] = {
        {"CCommandPipe", PipeRoute::First, {"NotifyStateChanged"}},
        {"CScanRegionPipe", PipeRoute::Second, {"CanChangeScanRegions", "OnScanRegionsChanged"}},
        {"CFcsPositionPipe",
         PipeRoute::Second,
         {"OnActiveDocumentLeaving", "UpdateRazCoordinatesToOverlay", "OnActiveDocumentEntered",
          "OnPositionsChanged", "SetRazPosition", "TakeSelectedPosition"}},
        {"CLineScanPipe",
         PipeRoute::Second,
         {"ApplyLineToScanField", "IsScanning", "MoveScannerToPositions", "GetReadBackState"}},
        {"CRoiPipe",
         PipeRoute::Second,
         {"OnActiveDocumentLeaving", "OnRoiListChanged", "OnActiveDocumentEntered",
          "OnRoiEditEnded", "OnRoiDocumentChanged", "OnScanTimeChanged"}},
        {"CRangeSelectionPipe", PipeRoute::Second, {"OnRangeSelectionChanged"}},
        {"CCropPipe", PipeRoute::Second, {"SetCropFrame", "ClearCropFrame"}},
        {"CLineSelectionPipe", PipeRoute::Second, {"OnLineSelectionChanged"}},
        // Every operation of these on the first route.
        {"COptionsPipe", PipeRoute::Second, {}},
        {"CFcsDataPipe", PipeRoute::Second, {}},
        {"CImagePipe", PipeRoute::Second, {}},
        {"CChannelColorPipe", PipeRoute::Second, {}},
        {"CEventPipe", PipeRoute::Second, {}},
        {"CDatabasePipe", PipeRoute::Second, {}},
    };
    for (const Routes& expected : routes) {
        std::set<std::string_view> onListedRoute;
        for (const PipeOperationInfo& op : Interface(expected.pipe).operations) {
            if (op.route == expected.listed)
                onListedRoute.insert(op.name);
        }
        // Comparing whole sets catches both errors, an operation missing from the listed route and
        // one that is there without being named.
        EXPECT_EQ(onListedRoute, expected.operations) << expected.pipe;
    }
}

TEST(PipeCatalogue, DoubleAndMinusOneResultsAreWhereTheTablesPutThem) {
    auto count = [](const PipeInterfaceInfo& info, auto predicate) {
        return std::count_if(info.operations.begin(), info.operations.end(), predicate);
    };
    auto isDouble = [](const PipeOperationInfo& op) {
        // The string_view makes this a comparison of the text; two const char pointers would be
        // compared by address. Only the exact spelling "double" counts.
        return std::string_view(op.resultType) == "double";
    };
    EXPECT_EQ(count(Interface("COptionsPipe"), isDouble), 2);
    EXPECT_EQ(count(Interface("CFcsDataPipe"), isDouble), 45);
    // Collected over all interfaces by name alone, so a name that occurs in several counts once
    // and a failure does not tell which interface it came from.
    std::set<std::string_view> minusOne;
    for (const PipeInterfaceInfo& info : PipeInterfaces()) {
        for (const PipeOperationInfo& op : info.operations) {
            if (op.nullResult == PipeNullKind::MinusOne)
                minusOne.insert(op.name);
        }
    }
    const std::set<std::string_view> expected{
        "GetDataSetIndex",      "GetPositionCell",  "GetPositionRow",     "GetPositionColumn",
        "GetPositionListIndex", "GetKineticsIndex", "GetCorrelationIndex"};
    EXPECT_EQ(minusOne, expected);
}

TEST(PipeCatalogue, NamesUsedElsewhereLeadToTheseInterfacesAndOperations) {
    // These lookups use a second name and check that the entry found carries the interface's own
    // name.
    EXPECT_STREQ(Interface("IRecordingWindowCommands").name, "COptionsPipe");
    EXPECT_STREQ(Interface("IImageContainerObjects").name, "CImagePipe");
    EXPECT_STREQ(Interface("IPredefinedChannelColors").name, "CChannelColorPipe");
    EXPECT_STREQ(Interface("ILinescanLine").name, "CLineScanPipe");
    // Calls FindPipeInterface directly, because Interface would throw here instead of returning
    // null.
    EXPECT_EQ(FindPipeInterface("CNoSuchPipe"), nullptr);
    struct Alias {
        const char* pipe;
        const char* name;
        // The whole text is compared, so several names stand in one string, separated by a comma
        // and a blank, as for IsScanning.
        const char* alsoKnownAs;
    };
    const Alias aliases[] = {
        {"CImagePipe", "GetPaletteDisplayTable", "GetPaletteTable"},
        {"CImagePipe", "GetChannelDisplayTable", "GetDisplayTable"},
        {"CChannelColorPipe", "IsUserColor", "IsColorRemovable"},
        {"COptionsPipe", "IsScalingTypeAutomatic", "IsMeanOfRoiScalingAuto"},
        {"CFcsDataPipe", "GetTotalNumberCorrelations", "GetCurveCount"},
        {"CLineScanPipe", "ResetLine", "RestoreFromRecording"},
        {"CLineScanPipe", "IsScanning", "IsScanSetupScanning, IsLineLocked"},
        {"CFcsPositionPipe", "ShowPositionCursor", "AttachMarks"},
        {"CFcsPositionPipe", "TakeSelectedPosition", "OnPositionPicked"},
    };
    for (const Alias& alias : aliases) {
        const PipeInterfaceInfo& info = Interface(alias.pipe);
        const auto op = std::find_if(
            info.operations.begin(), info.operations.end(),
            [&](const PipeOperationInfo& o) { return std::string_view(o.name) == alias.name; });
        // Fatal because op is dereferenced next, which is not allowed for the end iterator.
        ASSERT_NE(op, info.operations.end()) << alias.name;
        EXPECT_STREQ(op->alsoKnownAs, alias.alsoKnownAs);
    }
}

} // namespace
} // namespace ostra::pipe_testing
