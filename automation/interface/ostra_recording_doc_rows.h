// The dispatch interface of the recording document object (IOstraRecordingDoc), shared by the
// serving class and its clients. Rows stand in DISPID order (properties, methods, the properties
// with parameters, GetSubregion); the base member InterfaceName comes last.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

namespace ostra_doc_rows {
// A 32-bit input parameter. Being constexpr, it lets the rows that use it remain compile-time
// constants; the name must be a string literal or other static text, because the row keeps
// pointing at it.
constexpr platform::ParamInfo In(const char* name) {
    return platform::param(name, platform::VarType::I4);
}
// A 32-bit result handed back through the caller's own variable, used where a member has more to
// return than its one result. The caller has to supply a place for it; OptionalOut is the variant
// that may be left out.
constexpr platform::ParamInfo Out(const char* name) {
    return platform::outParam(name, platform::VarType::I4);
}
// An out-argument a caller may leave out (a null place), which a handler sees as not by
// reference.
constexpr platform::ParamInfo OptionalOut(const char* name) {
    // Filled in field by field because the row needs both flags set at once. The last field, a
    // default value, stays empty, so a handler has to test whether the argument arrived by
    // reference before it stores anything through it.
    return {name, platform::VarType::I4, true, true, {}};
}
} // namespace ostra_doc_rows

// Describes one open image document to automation clients. Plain settings are properties; most
// queries and actions are methods, many of them answering with a Bool. Compiled clients may keep
// the DISPIDs and late-bound ones the names, so a released row must keep its number, name, and
// parameter order, and a new member needs a fresh number.
struct IOstraRecordingDoc {
    using V = platform::VarType;
    static constexpr auto P = platform::kProperty;
    static constexpr auto M = platform::kMethod;
    // In and Out are constant pointers to the helper functions, and a call through them is still a
    // constant expression. This shortens the long parameter lists and works because neither helper
    // has a default argument.
    static constexpr auto In = ostra_doc_rows::In;
    static constexpr auto Out = ostra_doc_rows::Out;

    // The voxel sizes and origins are read-write doubles, one property for each axis, so changing
    // all three axes takes three separate writes.
    static constexpr platform::MemberInfo VoxelSizeX{1, "VoxelSizeX", P, V::R8};
    static constexpr platform::MemberInfo VoxelSizeY{2, "VoxelSizeY", P, V::R8};
    static constexpr platform::MemberInfo VoxelSizeZ{3, "VoxelSizeZ", P, V::R8};
    static constexpr platform::MemberInfo OriginX{4, "OriginX", P, V::R8};
    static constexpr platform::MemberInfo OriginY{5, "OriginY", P, V::R8};
    static constexpr platform::MemberInfo OriginZ{6, "OriginZ", P, V::R8};
    // V::Variant leaves the type of the value open until run time, so both sides have to look at
    // the type they receive instead of relying on this row.
    static constexpr platform::MemberInfo ColorPalette{7, "ColorPalette", P, V::Variant};
    static constexpr platform::MemberInfo Mono{8, "Mono", P, V::Bool};
    // Hands out another automation object. Under the usual COM rule the caller owns the reference
    // it gets and has to release it.
    static constexpr platform::MemberInfo Recording{9, "Recording", M, V::Dispatch};
    // A method without parameters, so the title cannot be assigned through it; a change goes
    // through SetTitle, DISPID 36.
    static constexpr platform::MemberInfo Title{10, "Title", M, V::Bstr};
    static constexpr platform::MemberInfo CloseAllWindows{11, "CloseAllWindows", M, V::Bool};
    static constexpr platform::MemberInfo SwitchToLineScanDiagram{12, "SwitchToLineScanDiagram", M,
                                                                  V::Bool};
    // The five places run from channel down to X, the reverse of the X, Y, Z, time order that
    // ExtractLine and CopySubregion use. They share one type, so swapped variables raise no error
    // and merely receive each other's numbers.
    static constexpr platform::MemberInfo GetCurrentMousePosition{
        13,
        "GetCurrentMousePosition",
        M,
        V::Bool,
        {Out("C"), Out("T"), Out("Z"), Out("Y"), Out("X")}};
    static constexpr platform::MemberInfo IsMousePointerOverWindow{14, "IsMousePointerOverWindow",
                                                                   M, V::Bool};
    // One member serves several events: the number picks the event and the Bool turns it on or
    // off, so a client interested in two events makes two calls.
    static constexpr platform::MemberInfo EnableImageWindowEvent{
        15,
        "EnableImageWindowEvent",
        M,
        V::Bool,
        {In("EventNumber"), platform::param("Enable", V::Bool)}};
    // The mode travels as a plain 32-bit number here and in the two rows that follow, so a client
    // can keep the value read here and pass it to SwitchToDisplayMode later to return to it.
    static constexpr platform::MemberInfo GetCurrentDisplayMode{16, "GetCurrentDisplayMode", M,
                                                                V::I4};
    static constexpr platform::MemberInfo SwitchToDisplayMode{
        17, "SwitchToDisplayMode", M, V::Bool, {In("Mode")}};
    // Takes the same argument as SwitchToDisplayMode, so a client can ask about a mode number
    // before it passes that number on.
    static constexpr platform::MemberInfo CanSwitchToDisplayMode{
        18, "CanSwitchToDisplayMode", M, V::Bool, {In("Mode")}};
    // The window handle travels as a signed 32-bit number, so a handle with its top bit set
    // arrives negative. A 64-bit client has to sign-extend the number when it turns it back into a
    // handle.
    static constexpr platform::MemberInfo GetFrameWindowHandle{19, "GetFrameWindowHandle", M,
                                                               V::I4};
    static constexpr platform::MemberInfo RedrawImage{20, "RedrawImage", M, V::Bool};
    // Arguments go channel, time, Z, Y, X. SetHotSpot(0, 2, 5, 100, 200) therefore names channel
    // 0, time 2, Z 5, Y 100 and X 200, not X 100 and Y 200.
    static constexpr platform::MemberInfo SetHotSpot{
        21, "SetHotSpot", M, V::Bool, {In("Channel"), In("Time"), In("Z"), In("Y"), In("X")}};
    // Mirrors SetHotSpot position by position, so the five numbers read here can be passed back in
    // the same order. The Bool result is separate from them, and a client should check it before
    // using them.
    static constexpr platform::MemberInfo GetHotSpot{
        22, "GetHotSpot", M, V::Bool, {Out("Channel"), Out("Time"), Out("Z"), Out("Y"), Out("X")}};
    // The five sizes are methods without parameters, so a client can read them but has no way to
    // assign them.
    static constexpr platform::MemberInfo GetDimensionX{23, "GetDimensionX", M, V::I4};
    static constexpr platform::MemberInfo GetDimensionY{24, "GetDimensionY", M, V::I4};
    static constexpr platform::MemberInfo GetDimensionZ{25, "GetDimensionZ", M, V::I4};
    static constexpr platform::MemberInfo GetDimensionTime{26, "GetDimensionTime", M, V::I4};
    static constexpr platform::MemberInfo GetDimensionChannels{27, "GetDimensionChannels", M,
                                                               V::I4};
    // The three data types each have a query and a setter. The setters take no argument, so there
    // is no passing False to undo one; a client chooses a type by choosing which setter to call.
    static constexpr platform::MemberInfo IsDataTypeAnimation{28, "IsDataTypeAnimation", M,
                                                              V::Bool};
    static constexpr platform::MemberInfo SetDataTypeAnimation{29, "SetDataTypeAnimation", M,
                                                               V::Bool};
    static constexpr platform::MemberInfo IsDataTypeOriginalData{30, "IsDataTypeOriginalData", M,
                                                                 V::Bool};
    static constexpr platform::MemberInfo SetDataTypeOriginalData{31, "SetDataTypeOriginalData", M,
                                                                  V::Bool};
    static constexpr platform::MemberInfo IsDataTypeCalculatedData{32, "IsDataTypeCalculatedData",
                                                                   M, V::Bool};
    static constexpr platform::MemberInfo SetDataTypeCalculatedData{33, "SetDataTypeCalculatedData",
                                                                    M, V::Bool};
    // The two scan type queries have no matching setters in this table, unlike the data type
    // queries above.
    static constexpr platform::MemberInfo IsScanTypeLineScan{34, "IsScanTypeLineScan", M, V::Bool};
    static constexpr platform::MemberInfo IsScanTypeMeanOfRoi{35, "IsScanTypeMeanOfRoi", M,
                                                              V::Bool};
    static constexpr platform::MemberInfo SetTitle{
        36, "SetTitle", M, V::Bool, {platform::param("Title", V::Bstr)}};
    static constexpr platform::MemberInfo RecalculateLayout{37, "RecalculateLayout", M, V::Bool};
    // Gives the number of events that the Index arguments of DISPIDs 39, 40, 41 and 43 refer to.
    static constexpr platform::MemberInfo GetNumberEvents{38, "GetNumberEvents", M, V::I4};
    // Time, type and description of one event come from three separate calls with the same index.
    // If the list changes between the calls, the answers may belong to different events.
    static constexpr platform::MemberInfo GetEventTime{39, "GetEventTime", M, V::R8, {In("Index")}};
    static constexpr platform::MemberInfo GetEventType{40, "GetEventType", M, V::I4, {In("Index")}};
    static constexpr platform::MemberInfo GetEventDescription{
        41, "GetEventDescription", M, V::Bstr, {In("Index")}};
    // Takes the same three values, with the same types, that the three event getters return. The
    // result is a Bool and not the new event's index, so a client that needs the index has to look
    // for the event afterwards.
    static constexpr platform::MemberInfo AddEvent{
        42,
        "AddEvent",
        M,
        V::Bool,
        {platform::param("Time", V::R8), In("Type"), platform::param("Description", V::Bstr)}};
    static constexpr platform::MemberInfo RemoveEvent{43, "RemoveEvent", M, V::Bool, {In("Index")}};
    static constexpr platform::MemberInfo IsBusy{44, "IsBusy", M, V::Bool};
    // The out parameter comes first here, while ScanLine and GetSubregion put theirs last. The
    // channel and the two end points follow, each in X, Y, Z, time order: ExtractLine(n, 0, 10,
    // 20, 0, 0, 50, 20, 0, 0) describes a line in channel 0 from X 10, Y 20 to X 50, Y 20, with n
    // receiving the number of values.
    static constexpr platform::MemberInfo ExtractLine{
        45,
        "ExtractLine",
        M,
        V::Variant,
        {Out("NumberValues"), In("Channel"), In("StartX"), In("StartY"), In("StartZ"),
         In("StartTime"), In("EndX"), In("EndY"), In("EndZ"), In("EndTime")}};
    // The result is a 32-bit number, not a Bool. Automation's True is -1, so comparing this result
    // with True would match only the number -1.
    static constexpr platform::MemberInfo SaveToDatabase{
        46,
        "SaveToDatabase",
        M,
        V::I4,
        {platform::param("DatabaseName", V::Bstr), platform::param("RecordingName", V::Bstr)}};
    static constexpr platform::MemberInfo VectorOverlay{47, "VectorOverlay", M, V::Dispatch};
    // Takes 23 arguments in four blocks: nine for the destination, Source as the tenth, nine for
    // the source, and four sizes. Both nine-part blocks run channel, four starts, four strides, in
    // X, Y, Z, T order. There is one set of sizes, shared by both sides. Apart from Source every
    // argument is a 32-bit number, so one that is out of place raises no type error.
    static constexpr platform::MemberInfo CopySubregion{
        48, "CopySubregion", M, V::Bool, {In("DestChannel"), In("DestStartX"),
                                          In("DestStartY"),  In("DestStartZ"),
                                          In("DestStartT"),  In("DestStrideX"),
                                          In("DestStrideY"), In("DestStrideZ"),
                                          In("DestStrideT"), platform::param("Source", V::Dispatch),
                                          In("SrcChannel"),  In("SrcStartX"),
                                          In("SrcStartY"),   In("SrcStartZ"),
                                          In("SrcStartT"),   In("SrcStrideX"),
                                          In("SrcStrideY"),  In("SrcStrideZ"),
                                          In("SrcStrideT"),  In("SizeX"),
                                          In("SizeY"),       In("SizeZ"),
                                          In("SizeT")}};
    static constexpr platform::MemberInfo BringToTop{49, "BringToTop", M, V::Bool};
    // With neither argument nor result, the call cannot be used to switch back the way
    // ShowToolbars(False) can, and it reports nothing to the client.
    static constexpr platform::MemberInfo NeverAgainScanToTheImage{50, "NeverAgainScanToTheImage",
                                                                   M, V::Empty};
    static constexpr platform::MemberInfo ShowToolbars{
        51, "ShowToolbars", M, V::Empty, {platform::param("Show", V::Bool)}};
    // Ten arguments, of which the third, fourth and seventh are Bool. Mono stands between the Z
    // and T indices and the three colour channels, and no argument is optional, so a client passes
    // the channel numbers for red, green and blue even when Mono is True.
    static constexpr platform::MemberInfo Export{
        52,
        "Export",
        M,
        V::Bool,
        {In("Format"), platform::param("FileName", V::Bstr), platform::param("Series", V::Bool),
         platform::param("WindowImage", V::Bool), In("IndexZ"), In("IndexT"),
         platform::param("Mono", V::Bool), In("ChannelForRed"), In("ChannelForGreen"),
         In("ChannelForBlue")}};
    static constexpr platform::MemberInfo IsValid{53, "IsValid", M, V::Bool};
    // EnableCrop and EnableReuse take the wanted state as an argument, return nothing, and have no
    // query beside them, so a client that needs the state later has to remember what it set.
    static constexpr platform::MemberInfo EnableCrop{
        54, "EnableCrop", M, V::Empty, {platform::param("Enable", V::Bool)}};
    static constexpr platform::MemberInfo EnableReuse{
        55, "EnableReuse", M, V::Empty, {platform::param("Enable", V::Bool)}};
    // A property with four selecting arguments and two out parameters, which describe the layout
    // of the data: 512 samples at 2 bytes each make a line of 1024 bytes. Both places are
    // required, unlike the last argument of GetSubregion.
    static constexpr platform::MemberInfo ScanLine{56,
                                                   "ScanLine",
                                                   P,
                                                   V::Variant,
                                                   {In("ChannelNumber"), In("StackNumber"),
                                                    In("FrameNumber"), In("LineNumber"),
                                                    Out("SamplesPerLine"), Out("BytesPerPixel")}};
    // The channel is an argument of the property, so a write carries the channel number and the
    // new colour. ChannelName and TimeStamp work in the same way with text and double values.
    static constexpr platform::MemberInfo ChannelColor{
        57, "ChannelColor", P, V::I4, {In("Channel")}};
    static constexpr platform::MemberInfo ChannelName{
        58, "ChannelName", P, V::Bstr, {In("Channel")}};
    // Can be written as well as read, unlike GetEventTime, which also returns a double for an
    // index but is a method.
    static constexpr platform::MemberInfo TimeStamp{59, "TimeStamp", P, V::R8, {In("Index")}};
    // The thirteen required arguments follow the channel, start, stride, size order of
    // CopySubregion. The optional one has to stay last, since automation expects optional
    // parameters after the required ones; a client that leaves it out must learn the pixel size in
    // another way.
    static constexpr platform::MemberInfo GetSubregion{
        60,
        "GetSubregion",
        M,
        V::Variant,
        {In("Channel"), In("StartX"), In("StartY"), In("StartZ"), In("StartT"), In("StrideX"),
         In("StrideY"), In("StrideZ"), In("StrideT"), In("SizeX"), In("SizeY"), In("SizeZ"),
         In("SizeT"), ostra_doc_rows::OptionalOut("BytesPerPixel")}};

    // Sixty own rows plus the base member make 61, and the row with DISPID n stands at position n
    // - 1: GetSubregion, 60, is at 59. The list has to follow the rows it points to, because a
    // static member's initialiser sees only names declared before it. A size larger than the list
    // would compile and leave null entries at the end.
    static constexpr std::array<const platform::MemberInfo*, 61> kRows{&VoxelSizeX,
                                                                       &VoxelSizeY,
                                                                       &VoxelSizeZ,
                                                                       &OriginX,
                                                                       &OriginY,
                                                                       &OriginZ,
                                                                       &ColorPalette,
                                                                       &Mono,
                                                                       &Recording,
                                                                       &Title,
                                                                       &CloseAllWindows,
                                                                       &SwitchToLineScanDiagram,
                                                                       &GetCurrentMousePosition,
                                                                       &IsMousePointerOverWindow,
                                                                       &EnableImageWindowEvent,
                                                                       &GetCurrentDisplayMode,
                                                                       &SwitchToDisplayMode,
                                                                       &CanSwitchToDisplayMode,
                                                                       &GetFrameWindowHandle,
                                                                       &RedrawImage,
                                                                       &SetHotSpot,
                                                                       &GetHotSpot,
                                                                       &GetDimensionX,
                                                                       &GetDimensionY,
                                                                       &GetDimensionZ,
                                                                       &GetDimensionTime,
                                                                       &GetDimensionChannels,
                                                                       &IsDataTypeAnimation,
                                                                       &SetDataTypeAnimation,
                                                                       &IsDataTypeOriginalData,
                                                                       &SetDataTypeOriginalData,
                                                                       &IsDataTypeCalculatedData,
                                                                       &SetDataTypeCalculatedData,
                                                                       &IsScanTypeLineScan,
                                                                       &IsScanTypeMeanOfRoi,
                                                                       &SetTitle,
                                                                       &RecalculateLayout,
                                                                       &GetNumberEvents,
                                                                       &GetEventTime,
                                                                       &GetEventType,
                                                                       &GetEventDescription,
                                                                       &AddEvent,
                                                                       &RemoveEvent,
                                                                       &IsBusy,
                                                                       &ExtractLine,
                                                                       &SaveToDatabase,
                                                                       &VectorOverlay,
                                                                       &CopySubregion,
                                                                       &BringToTop,
                                                                       &NeverAgainScanToTheImage,
                                                                       &ShowToolbars,
                                                                       &Export,
                                                                       &IsValid,
                                                                       &EnableCrop,
                                                                       &EnableReuse,
                                                                       &ScanLine,
                                                                       &ChannelColor,
                                                                       &ChannelName,
                                                                       &TimeStamp,
                                                                       &GetSubregion,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
