// The IRecordingDocument member table against the member list clients are written for: every
// member's DISPID, name, kind, result and parameters.
#include <data-server/interface/recording_document_interface.h>

#include <platform/base/strings.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::VarType;

// One member as clients know it. Parameters are written "Name:T", T being the type letter
// below, with a trailing "&" for by-reference ones: i I4, s I2, d R8, b BSTR, v VARIANT,
// o IDispatch.
struct KnownDocumentMember {
    // A member matches only when the table spells `name` with the same case. `property` picks
    // between two kinds, property or method, and `result` is Empty for a member that returns
    // nothing. The order of `params` counts, because the test compares them by position.
    int dispid;
    const char* name;
    bool property;
    VarType result;
    std::vector<std::string> params;
};

// These short names keep the result column of the list narrow. None marks a member without a
// return value, such as ShowToolbars or SetMono.
constexpr VarType I2 = VarType::I2, I4 = VarType::I4, R8 = VarType::R8, B = VarType::Bstr,
                  VT = VarType::Variant, O = VarType::Dispatch, None = VarType::Empty;

// Spells a run of I4 parameters in the "Name:T" form. Ints({"plC", "plT"}, "&") gives "plC:i&" and
// "plT:i&"; without a suffix the parameters are by value.
std::vector<std::string> Ints(std::initializer_list<const char*> names, const char* suffix = "") {
    std::vector<std::string> out;
    for (const char* name : names)
        out.push_back(std::string(name) + ":i" + suffix);
    return out;
}

// The list is built once, on the first call, and then shared, so the reference stays valid for the
// whole test run.
const std::vector<KnownDocumentMember>& Known() {
    static const std::vector<KnownDocumentMember> known = [] {
        // The literal leaves out DISPIDs 58, 62 and 71, whose long parameter lists are assembled
        // below and appended. The list is therefore not sorted by DISPID, which does no harm
        // because rows are looked up by name.
        std::vector<KnownDocumentMember> k = {
            {1, "Recording", false, O, {}},
            {2, "Title", false, B, {}},
            {3, "CloseAllWindows", false, I2, {}},
            {4, "SwitchToLinescanDiagram", false, I2, {}},
            {5,
             "ScanLine",
             true,
             VT,
             {"lChannelNumber:i", "lStackNumber:i", "lPlaneNumber:i", "lLineNumber:i",
              "plSamplesPerLine:i&", "plBytesPerPixel:i&"}},
            {6, "GetCurrentMousePosition", false, I2,
             Ints({"plC", "plT", "plZ", "plY", "plX"}, "&")},
            {7, "IsMousePointerOverWindow", false, I2, {}},
            {8, "EnableImageWindowEvent", false, I2, {"EventNumber:i", "Enable:s"}},
            {9, "GetCurrentDisplayMode", false, I4, {}},
            {10, "SwitchToDisplayMode", false, I2, {"Mode:i"}},
            {11, "CanSwitchToDisplayMode", false, I2, {"Mode:i"}},
            {12, "GetFrameWindowHandle", false, I4, {}},
            {13, "RedrawImage", false, I2, {}},
            {14, "SetHotSpot", false, I2, Ints({"Channel", "Time", "Z", "Y", "X"})},
            {15, "IsValid", false, I2, {}},
            {16, "GetHotSpot", false, I2, Ints({"Channel", "Time", "Z", "Y", "X"}, "&")},
            {17, "GetDimensionX", false, I4, {}},
            {18, "GetDimensionY", false, I4, {}},
            {19, "GetDimensionZ", false, I4, {}},
            {20, "GetDimensionTime", false, I4, {}},
            {21, "GetDimensionChannels", false, I4, {}},
            {22, "GetVoxelSizeX", false, R8, {}},
            {23, "SetVoxelSizeX", false, I2, {"VoxelSizeX:d"}},
            {24, "GetVoxelSizeY", false, R8, {}},
            {25, "SetVoxelSizeY", false, I2, {"VoxelSizeY:d"}},
            {26, "GetVoxelSizeZ", false, R8, {}},
            {27, "SetVoxelSizeZ", false, I2, {"VoxelSizeZ:d"}},
            {28, "GetOriginX", false, R8, {}},
            {29, "SetOriginX", false, I2, {"OriginX:d"}},
            {30, "GetOriginY", false, R8, {}},
            {31, "SetOriginY", false, I2, {"OriginY:d"}},
            {32, "GetOriginZ", false, R8, {}},
            {33, "SetOriginZ", false, I2, {"OriginZ:d"}},
            {34, "IsDataTypeAnimation", false, I2, {}},
            {35, "SetDataTypeAnimation", false, I2, {}},
            {36, "IsDataTypeOriginalData", false, I2, {}},
            {37, "SetDataTypeOriginalData", false, I2, {}},
            {38, "IsDataTypeCalculatedData", false, I2, {}},
            {39, "SetDataTypeCalculatedData", false, I2, {}},
            {40, "IsScanTypeLineScan", false, I2, {}},
            {41, "IsScanTypeMeanOfRoi", false, I2, {}},
            {42, "SetTitle", false, I2, {"Title:b"}},
            {43, "RecalculateLayout", false, I2, {}},
            {44, "GetChannelColor", false, I4, {"Channel:i"}},
            {45, "SetChannelColor", false, I2, {"Channel:i", "Color:i"}},
            {46, "GetChannelName", false, B, {"Channel:i"}},
            {47, "SetChannelName", false, I2, {"Channel:i", "Name:b"}},
            {48, "GetColorPalette", false, VT, {}},
            {49, "SetColorPalette", false, I2, {"Palette:v"}},
            {50, "GetTimeStamp", false, R8, {"Index:i"}},
            {51, "SetTimeStamp", false, I2, {"Index:i", "Timestamp:d"}},
            {52, "GetNumberEvents", false, I4, {}},
            {53, "GetEventTime", false, R8, {"Index:i"}},
            {54, "GetEventType", false, I4, {"Index:i"}},
            {55, "GetEventDescription", false, B, {"Index:i"}},
            {56, "AddEvent", false, I2, {"Time:d", "Type:i", "Description:b"}},
            {57, "RemoveEvent", false, I2, {"Index:i"}},
            {59, "IsBusy", false, I2, {}},
            {60, "SaveToDatabase", false, I4, {"DatabaseName:b", "pchrRecordingName:b"}},
            {61, "VectorOverlay", false, O, {}},
            {63, "BringToTop", false, I2, {}},
            {64, "NeverAgainScanToTheImage", false, None, {}},
            {65, "ShowToolbars", false, None, {"Show:s"}},
            {66, "GetMono", false, I2, {}},
            {67, "SetMono", false, None, {"Mono:s"}},
            {68,
             "Export",
             false,
             I2,
             {"Format:i", "FileName:b", "Series:s", "WindowImage:s", "IndexZ:i", "IndexT:i",
              "Mono:s", "ChannelForRed:i", "ChannelForGreen:i", "ChannelForBlue:i"}},
            {69, "EnableCrop", false, None, {"Enable:s"}},
            {70, "EnableReuse", false, None, {"Enable:s"}},
        };
        // The by-reference count comes first, followed by nine by-value integers, ten parameters
        // in all.
        KnownDocumentMember extract{58, "ExtractLine", false, VT, {"NumberValues:i&"}};
        for (const std::string& p : Ints({"Channel", "StartX", "StartY", "StartZ", "StartTime",
                                          "EndX", "EndY", "EndZ", "EndTime"}))
            extract.params.push_back(p);
        k.push_back(extract);

        // Spells one integer for each of the four axes in the order X, Y, Z, T. axes("Dest",
        // "Start") gives "DestStartX:i" to "DestStartT:i"; an empty prefix with "Size" gives
        // "SizeX:i" to "SizeT:i".
        const auto axes = [](const char* prefix, const char* what) {
            std::vector<std::string> out;
            for (const char* axis : {"X", "Y", "Z", "T"})
                out.push_back(std::string(prefix) + what + axis + ":i");
            return out;
        };
        // The parameters must be appended in call order: the destination channel with its starts
        // and strides, the source object and channel with theirs, then the sizes. That makes 1 + 8
        // + 2 + 8 + 4 = 23.
        KnownDocumentMember copy{62, "CopySubregion", false, I2, {"DestChannel:i"}};
        for (const char* what : {"Start", "Stride"})
            for (const std::string& p : axes("Dest", what))
                copy.params.push_back(p);
        // The source object stands between the two halves, so everything before it describes the
        // destination.
        copy.params.push_back("Source:o");
        copy.params.push_back("SrcChannel:i");
        for (const char* what : {"Start", "Stride"})
            for (const std::string& p : axes("Src", what))
                copy.params.push_back(p);
        // The sizes carry no prefix because one set of four serves both source and destination.
        for (const std::string& p : axes("", "Size"))
            copy.params.push_back(p);
        k.push_back(copy);

        // One channel, three groups of four axes and the by-reference BytesPerPixel at the end
        // make 14 parameters.
        KnownDocumentMember region{71, "GetSubregion", false, VT, {"Channel:i"}};
        for (const char* what : {"Start", "Stride", "Size"})
            for (const std::string& p : axes("", what))
                region.params.push_back(p);
        region.params.push_back("BytesPerPixel:i&");
        k.push_back(region);
        return k;
    }();
    return known;
}

// Turns the type letter of a "Name:T" spelling into the type that the table row must hold.
VarType TypeOfLetter(char letter) {
    switch (letter) {
    case 'i':
        return VarType::I4;
    case 's':
        return VarType::I2;
    case 'd':
        return VarType::R8;
    case 'b':
        return VarType::Bstr;
    case 'v':
        return VarType::Variant;
    case 'o':
        return VarType::Dispatch;
    default:
        // ADD_FAILURE marks the test as failed but does not leave the function, so a value still
        // has to be returned.
        ADD_FAILURE() << "no type letter " << letter;
        return VarType::Empty;
    }
}

// Searches the rows in table order with both names folded to upper case and returns the first
// match, or null when there is none. Since case is ignored here, the caller has to check the exact
// spelling itself.
const platform::MemberInfo* RowNamed(const std::string& name) {
    for (const platform::MemberInfo* row : kIRecordingDocumentRows)
        if (platform::toUpperAscii(row->name) == platform::toUpperAscii(name))
            return row;
    return nullptr;
}

// Goes from the known list to the table. Each known name must find a row of the same spelling, and
// the equal sizes then rule out a row that the list does not know.
TEST(IRecordingDocumentTable, HoldsEveryMemberWithItsDispidKindAndTypes) {
    EXPECT_EQ(std::size(kIRecordingDocumentRows), Known().size());
    // Pins the list itself: 68 members in the literal plus the three appended ones. Without it, a
    // member dropped from both the list and the table would pass unnoticed.
    EXPECT_EQ(Known().size(), 71U);
    for (const KnownDocumentMember& known : Known()) {
        SCOPED_TRACE(known.name);
        const platform::MemberInfo* row = RowNamed(platform::toUpperAscii(known.name));
        // A missing row ends the whole test, because the checks below dereference it; members
        // later in the list are then not compared.
        ASSERT_NE(row, nullptr) << "no row answers the name in upper case";
        EXPECT_STREQ(row->name, known.name);
        EXPECT_EQ(row->id, known.dispid);
        // The kinds are compared for equality and not tested as a mask, so a row that carries a
        // further kind fails as well.
        EXPECT_EQ(row->kinds, known.property ? platform::kProperty : platform::kMethod);
        EXPECT_EQ(row->result, known.result);
        // This has to be fatal: the loop below indexes the row's parameters by the known count and
        // would run past their end if the row had fewer.
        ASSERT_EQ(row->paramCount, known.params.size());
        for (std::size_t i = 0; i < known.params.size(); ++i) {
            const std::string& spelled = known.params[i];
            // For "plC:i&" the colon is at 3, so the name is "plC", the letter after the colon is
            // 'i' and the trailing '&' means by reference. "Mode:i" ends in its type letter and is
            // therefore by value.
            const std::size_t colon = spelled.find(':');
            EXPECT_EQ(row->params[i].name, spelled.substr(0, colon)) << "parameter " << i;
            EXPECT_EQ(row->params[i].type, TypeOfLetter(spelled[colon + 1])) << "parameter " << i;
            EXPECT_EQ(row->params[i].byRef, spelled.back() == '&') << "parameter " << i;
            // Clients must pass every argument: no parameter of this interface may be marked
            // optional.
            EXPECT_FALSE(row->params[i].optional);
        }
    }
}

// Looks only at the table. A duplicate would make a DISPID or a name ambiguous, and RowNamed would
// silently return the first of two rows with the same name.
TEST(IRecordingDocumentTable, DispidsAndNamesAreUniqueInAnyCase) {
    std::set<platform::DispId> ids;
    std::set<std::string> names;
    for (const platform::MemberInfo* row : kIRecordingDocumentRows) {
        EXPECT_TRUE(ids.insert(row->id).second) << "DISPID " << row->id << " twice";
        // Names are folded before insertion because Automation clients may look members up without
        // regard to case; "IsBusy" and "ISBUSY" would count as the same name.
        EXPECT_TRUE(names.insert(platform::toUpperAscii(row->name)).second) << row->name;
    }
}

} // namespace
} // namespace ostra
