// The dispatch interfaces of the recording and track objects of the scan set-up, shared by the
// serving classes and their clients. Rows stand in DISPID order (properties, then methods); the
// base member InterfaceName comes last.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

namespace ostra_set_rows {
using V = platform::VarType;
inline constexpr auto P = platform::kProperty;
inline constexpr auto M = platform::kMethod;
// A member that hands out a child object and reports through its out parameter whether it did.
constexpr platform::MemberInfo ObjectBy(platform::DispId id, const char* name, const char* key,
                                        V keyType, const char* success = "Successful") {
    // The key type is a parameter because some lookups go by number and others by text.
    // ObjectBy(54, "TrackObjectByIndex", "Index", V::I4) yields a method that returns an object
    // and takes Index as input and Successful as output. The success place is a 16-bit integer,
    // not a Bool, so a client has to supply a variable of that type.
    return {id,
            name,
            M,
            V::Dispatch,
            {platform::param(key, keyType), platform::outParam(success, V::I2)}};
}
// The shape of the members that add an entry: one text argument and a Bool result. The new object
// itself is not returned, so a client fetches it afterwards through the matching lookup by name.
constexpr platform::MemberInfo TakesName(platform::DispId id, const char* name) {
    return {id, name, M, V::Bool, {platform::param("Name", V::Bstr)}};
}
// The shape of the members that remove an entry by number. The parameter name can be replaced
// because some rows call it something other than Index, and a client that passes arguments by name
// has to use the name given in the row.
constexpr platform::MemberInfo TakesIndex(platform::DispId id, const char* name,
                                          const char* index = "Index") {
    return {id, name, M, V::Bool, {platform::param(index, V::I4)}};
}
} // namespace ostra_set_rows

// Describes a whole scan set-up. DISPIDs 1 to 34 are read-write settings; from 35 on the members
// are methods: values that can only be read, actions, and access to four lists (tracks, lasers,
// markers, timers). Each list offers a count, removal by index, adding by name, and lookup by
// index and by name, but their DISPIDs are scattered, so no number can be worked out from that of
// another list.
struct IOstraRecording {
    using V = platform::VarType;
    static constexpr auto P = ostra_set_rows::P;
    static constexpr auto M = ostra_set_rows::M;
    static constexpr platform::MemberInfo Name{1, "Name", P, V::Bstr};
    static constexpr platform::MemberInfo Description{2, "Description", P, V::Bstr};
    static constexpr platform::MemberInfo Notes{3, "Notes", P, V::Bstr};
    // The four counts nest from samples up to stacks, each as a signed 32-bit number. Their
    // product can outgrow that type: 2048 * 2048 * 100 * 10 is 4194304000, above the limit of
    // 2147483647, so a client should multiply them in a wider type.
    static constexpr platform::MemberInfo SamplesPerLine{4, "SamplesPerLine", P, V::I4};
    static constexpr platform::MemberInfo LinesPerFrame{5, "LinesPerFrame", P, V::I4};
    static constexpr platform::MemberInfo FramesPerStack{6, "FramesPerStack", P, V::I4};
    static constexpr platform::MemberInfo StacksPerRecord{7, "StacksPerRecord", P, V::I4};
    // The one spacing that can be assigned; LineSpacing and SampleSpacing, DISPIDs 36 and 44, are
    // methods that only return a value.
    static constexpr platform::MemberInfo FrameSpacing{8, "FrameSpacing", P, V::R8};
    static constexpr platform::MemberInfo Rotation{9, "Rotation", P, V::R8};
    static constexpr platform::MemberInfo Nutation{10, "Nutation", P, V::R8};
    static constexpr platform::MemberInfo Precession{11, "Precession", P, V::R8};
    // The three coordinates can be written, whereas the matching Sample0Time, DISPID 37, is a
    // method and can only be read.
    static constexpr platform::MemberInfo Sample0X{12, "Sample0X", P, V::R8};
    static constexpr platform::MemberInfo Sample0Y{13, "Sample0Y", P, V::R8};
    static constexpr platform::MemberInfo Sample0Z{14, "Sample0Z", P, V::R8};
    static constexpr platform::MemberInfo Objective{15, "Objective", P, V::Bstr};
    static constexpr platform::MemberInfo ZoomX{16, "ZoomX", P, V::R8};
    static constexpr platform::MemberInfo ZoomY{17, "ZoomY", P, V::R8};
    static constexpr platform::MemberInfo ZoomZ{18, "ZoomZ", P, V::R8};
    // ScanType, ScanMode and SpecialScanMode are text while ScanDirection is a number, so a client
    // has to use the exact strings the server knows, not numeric constants.
    static constexpr platform::MemberInfo ScanType{19, "ScanType", P, V::Bstr};
    static constexpr platform::MemberInfo ScanMode{20, "ScanMode", P, V::Bstr};
    static constexpr platform::MemberInfo TimeSeries{21, "TimeSeries", P, V::Bool};
    static constexpr platform::MemberInfo SpecialScanMode{22, "SpecialScanMode", P, V::Bstr};
    static constexpr platform::MemberInfo ScanDirection{23, "ScanDirection", P, V::I4};
    // The start and the stop of a scan are described in three ways side by side: triggers as text,
    // events as numbers, and times as dates. Each is a property of its own, so writing one does
    // not carry the others along in the same call.
    static constexpr platform::MemberInfo StartScanTriggerIn{24, "StartScanTriggerIn", P, V::Bstr};
    static constexpr platform::MemberInfo StopScanTriggerIn{25, "StopScanTriggerIn", P, V::Bstr};
    static constexpr platform::MemberInfo StartScanTriggerOut{26, "StartScanTriggerOut", P,
                                                              V::Bstr};
    static constexpr platform::MemberInfo StopScanTriggerOut{27, "StopScanTriggerOut", P, V::Bstr};
    static constexpr platform::MemberInfo StartScanEvent{28, "StartScanEvent", P, V::I4};
    static constexpr platform::MemberInfo StopScanEvent{29, "StopScanEvent", P, V::I4};
    // An automation date is a double that counts days, with the time of day as the fraction: a
    // start 6 hours later is the old value plus 0.25. Adding seconds directly would move it by
    // whole days.
    static constexpr platform::MemberInfo StartScanTime{30, "StartScanTime", P, V::Date};
    static constexpr platform::MemberInfo StopScanTime{31, "StopScanTime", P, V::Date};
    static constexpr platform::MemberInfo UseROIs{32, "UseROIs", P, V::Bool};
    static constexpr platform::MemberInfo FitFramesizeToROIs{33, "FitFramesizeToROIs", P, V::Bool};
    static constexpr platform::MemberInfo NoodleMode{34, "NoodleMode", P, V::Bool};
    // From here on the rows are methods, so a client can no longer assign to them as it does to
    // the settings above.
    static constexpr platform::MemberInfo SampleData{35, "SampleData", M, V::Bstr};
    static constexpr platform::MemberInfo LineSpacing{36, "LineSpacing", M, V::R8};
    static constexpr platform::MemberInfo Sample0Time{37, "Sample0Time", M, V::Date};
    // The spelling of the string is part of the interface: a late-bound client asks for the member
    // by exactly this name, so changing it would break such scripts.
    static constexpr platform::MemberInfo IsOrginalScanData{38, "IsOrginalScanData", M, V::Bool};
    static constexpr platform::MemberInfo ProcessingSummary{39, "ProcessingSummary", M, V::Bstr};
    // FrameWidth, FrameHeight and StackDepth return doubles and have no setter, in contrast to the
    // whole-number counts in DISPIDs 4 to 7, which can be written.
    static constexpr platform::MemberInfo FrameWidth{40, "FrameWidth", M, V::R8};
    static constexpr platform::MemberInfo FrameHeight{41, "FrameHeight", M, V::R8};
    // The object the call is made on is the one that changes; Source is the recording to copy
    // from. Swapping the two would overwrite the wrong set-up.
    static constexpr platform::MemberInfo Copy{
        42, "Copy", M, V::Bool, {platform::param("Source", V::Dispatch)}};
    static constexpr platform::MemberInfo StackDepth{43, "StackDepth", M, V::R8};
    static constexpr platform::MemberInfo SampleSpacing{44, "SampleSpacing", M, V::R8};
    static constexpr platform::MemberInfo NumberOfChannels{45, "NumberOfChannels", M, V::I4};
    // Bounds the indices for TrackRemove and TrackObjectByIndex. Read it again after adding or
    // removing a track, because an earlier value no longer fits the list.
    static constexpr platform::MemberInfo TrackCount{46, "TrackCount", M, V::I4};
    // Names its parameter trackindex in place of the default Index, as LaserRemove does with
    // LaserIndex; MarkersRemove and TimersRemove keep the default.
    static constexpr platform::MemberInfo TrackRemove =
        ostra_set_rows::TakesIndex(47, "TrackRemove", "trackindex");
    static constexpr platform::MemberInfo LaserCount{48, "LaserCount", M, V::I4};
    static constexpr platform::MemberInfo LaserRemove =
        ostra_set_rows::TakesIndex(49, "LaserRemove", "LaserIndex");
    // Returns a Bool and not the track. The usual sequence is TrackAddNew with a name, a check of
    // the result, then TrackObjectByName with the same name.
    static constexpr platform::MemberInfo TrackAddNew =
        ostra_set_rows::TakesName(50, "TrackAddNew");
    static constexpr platform::MemberInfo LaserAddNew =
        ostra_set_rows::TakesName(51, "LaserAddNew");
    static constexpr platform::MemberInfo LaserObjectByIndex =
        ostra_set_rows::ObjectBy(52, "LaserObjectByIndex", "Index", V::I4);
    static constexpr platform::MemberInfo LaserObjectByName =
        ostra_set_rows::ObjectBy(53, "LaserObjectByName", "Name", V::Bstr);
    // The object and the success value come back separately, so a client should check Successful
    // before it uses the object.
    static constexpr platform::MemberInfo TrackObjectByIndex =
        ostra_set_rows::ObjectBy(54, "TrackObjectByIndex", "Index", V::I4);
    static constexpr platform::MemberInfo TrackObjectByName =
        ostra_set_rows::ObjectBy(55, "TrackObjectByName", "Name", V::Bstr);
    // Finds a track by its multiplex order, which is a different number from its place in the list
    // used by TrackObjectByIndex. The out parameter has its own name in this row, which matters to
    // clients that pass arguments by name.
    static constexpr platform::MemberInfo TrackObjectByMultiplexOrder =
        ostra_set_rows::ObjectBy(56, "TrackObjectByMultiplexOrder", "Order", V::I4, "Successfull");
    // The rows for markers and timers follow the same pattern as those for tracks and lasers,
    // except that the lookups by name were given the later numbers 65 and 66.
    static constexpr platform::MemberInfo MarkersCount{57, "MarkersCount", M, V::I4};
    static constexpr platform::MemberInfo MarkersObjectByIndex =
        ostra_set_rows::ObjectBy(58, "MarkersObjectByIndex", "Index", V::I4);
    static constexpr platform::MemberInfo MarkersRemove =
        ostra_set_rows::TakesIndex(59, "MarkersRemove");
    static constexpr platform::MemberInfo MarkersAddNew =
        ostra_set_rows::TakesName(60, "MarkersAddNew");
    static constexpr platform::MemberInfo TimersCount{61, "TimersCount", M, V::I4};
    static constexpr platform::MemberInfo TimersObjectByIndex =
        ostra_set_rows::ObjectBy(62, "TimersObjectByIndex", "Index", V::I4);
    static constexpr platform::MemberInfo TimersRemove =
        ostra_set_rows::TakesIndex(63, "TimersRemove");
    static constexpr platform::MemberInfo TimersAddNew =
        ostra_set_rows::TakesName(64, "TimersAddNew");
    static constexpr platform::MemberInfo MarkersObjectByName =
        ostra_set_rows::ObjectBy(65, "MarkersObjectByName", "Name", V::Bstr);
    static constexpr platform::MemberInfo TimersObjectByName =
        ostra_set_rows::ObjectBy(66, "TimersObjectByName", "Name", V::Bstr);
    // Reaches a detection channel directly from the recording, without first fetching a track. The
    // channel is chosen by its order among the active ones, and the out parameter is called
    // Success here.
    static constexpr platform::MemberInfo DetectionChannelOfActiveOrder =
        ostra_set_rows::ObjectBy(67, "DetectionChannelOfActiveOrder", "Order", V::I4, "Success");
    // Has the same shape as TrackAddNew. Since that shape takes nothing but a name, adding a
    // bleach track needs a member of its own rather than an extra argument.
    static constexpr platform::MemberInfo TrackAddNewBleach =
        ostra_set_rows::TakesName(68, "TrackAddNewBleach");
    // Written out in full because ObjectBy always puts a key parameter first, and this lookup has
    // none. TrackObjectBleach, DISPID 74, is built the same way for the same reason.
    static constexpr platform::MemberInfo TrackObjectRatio{
        69, "TrackObjectRatio", M, V::Dispatch, {platform::outParam("Success", V::I2)}};
    static constexpr platform::MemberInfo TrackRatioCount{70, "TrackRatioCount", M, V::I4};
    // Shares its shape with TrackRemove but reads the number as a multiplex order. With the same
    // argument, say 1, the two calls may remove different tracks, so a client must not mix the two
    // kinds of number.
    static constexpr platform::MemberInfo TrackRemoveByMultiplexOrder =
        ostra_set_rows::TakesIndex(71, "TrackRemoveByMultiplexOrder", "Order");
    // Counts active tracks, a figure separate from TrackCount; use TrackCount as the bound when
    // walking the list by index.
    static constexpr platform::MemberInfo GetActiveTrackCount{72, "GetActiveTrackCount", M, V::I4};
    // Returns a text that fits the one argument of TrackAddNew, so a client can ask for a name
    // first and then add the track under it.
    static constexpr platform::MemberInfo MakeNewTrackName{73, "MakeNewTrackName", M, V::Bstr};
    static constexpr platform::MemberInfo TrackObjectBleach{
        74, "TrackObjectBleach", M, V::Dispatch, {platform::outParam("Success", V::I2)}};
    // Takes the timer number and returns nothing, so the client gets no sign through the call
    // whether the number matched a timer.
    static constexpr platform::MemberInfo TimeIntervalActivated{
        75, "TimeIntervalActivated", M, V::Empty, {platform::param("Timer", V::I4)}};
    // Seventy-five own rows plus the base member make 76, and the row with DISPID n stands at
    // position n - 1, so TimeIntervalActivated, 75, is at 74. A new method therefore goes between
    // it and the base member, takes DISPID 76, and raises the size to 77.
    static constexpr std::array<const platform::MemberInfo*, 76> kRows{
        &Name,
        &Description,
        &Notes,
        &SamplesPerLine,
        &LinesPerFrame,
        &FramesPerStack,
        &StacksPerRecord,
        &FrameSpacing,
        &Rotation,
        &Nutation,
        &Precession,
        &Sample0X,
        &Sample0Y,
        &Sample0Z,
        &Objective,
        &ZoomX,
        &ZoomY,
        &ZoomZ,
        &ScanType,
        &ScanMode,
        &TimeSeries,
        &SpecialScanMode,
        &ScanDirection,
        &StartScanTriggerIn,
        &StopScanTriggerIn,
        &StartScanTriggerOut,
        &StopScanTriggerOut,
        &StartScanEvent,
        &StopScanEvent,
        &StartScanTime,
        &StopScanTime,
        &UseROIs,
        &FitFramesizeToROIs,
        &NoodleMode,
        &SampleData,
        &LineSpacing,
        &Sample0Time,
        &IsOrginalScanData,
        &ProcessingSummary,
        &FrameWidth,
        &FrameHeight,
        &Copy,
        &StackDepth,
        &SampleSpacing,
        &NumberOfChannels,
        &TrackCount,
        &TrackRemove,
        &LaserCount,
        &LaserRemove,
        &TrackAddNew,
        &LaserAddNew,
        &LaserObjectByIndex,
        &LaserObjectByName,
        &TrackObjectByIndex,
        &TrackObjectByName,
        &TrackObjectByMultiplexOrder,
        &MarkersCount,
        &MarkersObjectByIndex,
        &MarkersRemove,
        &MarkersAddNew,
        &TimersCount,
        &TimersObjectByIndex,
        &TimersRemove,
        &TimersAddNew,
        &MarkersObjectByName,
        &TimersObjectByName,
        &DetectionChannelOfActiveOrder,
        &TrackAddNewBleach,
        &TrackObjectRatio,
        &TrackRatioCount,
        &TrackRemoveByMultiplexOrder,
        &GetActiveTrackCount,
        &MakeNewTrackName,
        &TrackObjectBleach,
        &TimeIntervalActivated,
        &kInterfaceNameOfDerived};
};

// Describes one track of a recording: DISPIDs 1 to 21 are read-write settings, the rest methods.
// Four lists hang below it (data, illumination and detection channels, and beam splitters), each
// with a count, removal by index, adding by name, and lookups by channel, index and name. The
// objects that the recording's track lookups hand out are the way to reach a particular track.
struct IOstraTrack {
    using V = platform::VarType;
    static constexpr auto P = ostra_set_rows::P;
    static constexpr auto M = ostra_set_rows::M;
    static constexpr platform::MemberInfo Name{1, "Name", P, V::Bstr};
    static constexpr platform::MemberInfo TimeBetweenStacks{2, "TimeBetweenStacks", P, V::R8};
    static constexpr platform::MemberInfo SampleObservationTime{3, "SampleObservationTime", P,
                                                                V::R8};
    // The sampling settings are numbers here, while the recording keeps its scan type and mode as
    // text, so values cannot be carried over between the two interfaces.
    static constexpr platform::MemberInfo SamplingMode{4, "SamplingMode", P, V::I4};
    static constexpr platform::MemberInfo SamplingMethod{5, "SamplingMethod", P, V::I4};
    static constexpr platform::MemberInfo SamplingNumber{6, "SamplingNumber", P, V::I4};
    static constexpr platform::MemberInfo MultiplexType{7, "MultiplexType", P, V::I4};
    // This order can be written, and the recording has members that look up and remove tracks by
    // multiplex order. A client that remembered an order should read it again after changing it on
    // any track.
    static constexpr platform::MemberInfo MultiplexOrder{8, "MultiplexOrder", P, V::I4};
    // Each of the two collimators has a pair of properties, a text and a numeric position, and a
    // client writes the two separately.
    static constexpr platform::MemberInfo Collimator1{9, "Collimator1", P, V::Bstr};
    static constexpr platform::MemberInfo Collimator1Position{10, "Collimator1Position", P, V::I4};
    static constexpr platform::MemberInfo Collimator2{11, "Collimator2", P, V::Bstr};
    static constexpr platform::MemberInfo Collimator2Position{12, "Collimator2Position", P, V::I4};
    static constexpr platform::MemberInfo Acquire{13, "Acquire", P, V::Bool};
    static constexpr platform::MemberInfo IsBleachTrack{14, "IsBleachTrack", P, V::Bool};
    // The flag and the scan number it refers to, BleachScanNumber, are separate properties, so a
    // client that sets one has to see to the other as well.
    static constexpr platform::MemberInfo IsBleachAfterScanNumber{15, "IsBleachAfterScanNumber", P,
                                                                  V::Bool};
    static constexpr platform::MemberInfo BleachScanNumber{16, "BleachScanNumber", P, V::I4};
    static constexpr platform::MemberInfo TriggerIn{17, "TriggerIn", P, V::Bstr};
    static constexpr platform::MemberInfo TriggerOut{18, "TriggerOut", P, V::Bstr};
    static constexpr platform::MemberInfo IsRatioTrack{19, "IsRatioTrack", P, V::Bool};
    static constexpr platform::MemberInfo BleachCount{20, "BleachCount", P, V::I4};
    static constexpr platform::MemberInfo UseBleachParameters{21, "UseBleachParameters", P,
                                                              V::Bool};
    // As with the recording's lists, the count has to be read again after entries are added or
    // removed.
    static constexpr platform::MemberInfo DataChannelCount{22, "DataChannelCount", M, V::I4};
    static constexpr platform::MemberInfo DataChannelRemove =
        ostra_set_rows::TakesIndex(23, "DataChannelRemove");
    static constexpr platform::MemberInfo IlluminationChannelCount{24, "IlluminationChannelCount",
                                                                   M, V::I4};
    static constexpr platform::MemberInfo IlluminationChannelRemove =
        ostra_set_rows::TakesIndex(25, "IlluminationChannelRemove");
    static constexpr platform::MemberInfo DetectionChannelCount{26, "DetectionChannelCount", M,
                                                                V::I4};
    static constexpr platform::MemberInfo DetectionChannelRemove =
        ostra_set_rows::TakesIndex(27, "DetectionChannelRemove");
    static constexpr platform::MemberInfo BeamSplitterCount{28, "BeamSplitterCount", M, V::I4};
    static constexpr platform::MemberInfo BeamSplitterRemove =
        ostra_set_rows::TakesIndex(29, "BeamSplitterRemove");
    // All four arguments are required, so a client passes a colour and a bit depth even when State
    // is False and the channel is being switched off.
    static constexpr platform::MemberInfo SwitchDetectionChannel{
        30,
        "SwitchDetectionChannel",
        M,
        V::Bool,
        {platform::param("Channel", V::I4), platform::param("State", V::Bool),
         platform::param("Color", V::I4), platform::param("BitsPerSample", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterAddNew =
        ostra_set_rows::TakesName(31, "BeamSplitterAddNew");
    static constexpr platform::MemberInfo DataChannelAddNew =
        ostra_set_rows::TakesName(32, "DataChannelAddNew");
    static constexpr platform::MemberInfo DetectionChannelAddNew =
        ostra_set_rows::TakesName(33, "DetectionChannelAddNew");
    static constexpr platform::MemberInfo IlluminationChannelAddNew =
        ostra_set_rows::TakesName(34, "IlluminationChannelAddNew");
    // The result is a Bool and the count comes back through the out parameter, unlike the Count
    // members above, which return the number itself. Reading the result as the count would give -1
    // for True, whatever the real number is.
    static constexpr platform::MemberInfo NumberOfActiveChannels{
        35, "NumberOfActiveChannels", M, V::Bool, {platform::outParam("number", V::I4)}};
    static constexpr platform::MemberInfo CheckTrack{36, "CheckTrack", M, V::Bool};
    // The one argument is a Bool, not an index or a name, so the call cannot be aimed at a single
    // splitter.
    static constexpr platform::MemberInfo CheckBeamSplitters{
        37, "CheckBeamSplitters", M, V::Bool, {platform::param("SplitterNT1", V::Bool)}};
    // Numbers only the activated channels, so the same value can mean a different channel than it
    // does in DetectionChannelObjectByIndex. If channels 0 and 3 of the list are active, the
    // second active one is the fourth in the list.
    static constexpr platform::MemberInfo DetectionChannelObjectOfActivatedIndex =
        ostra_set_rows::ObjectBy(38, "DetectionChannelObjectOfActivatedIndex", "ActiveIndex",
                                 V::I4);
    // A beam splitter can be found by channel, by index or by name. The first two keys are both
    // 32-bit numbers, so passing one for the other raises no type error and may return a different
    // object.
    static constexpr platform::MemberInfo BeamSplitterObjectByChannel =
        ostra_set_rows::ObjectBy(39, "BeamSplitterObjectByChannel", "Channel", V::I4);
    static constexpr platform::MemberInfo BeamSplitterObjectByIndex =
        ostra_set_rows::ObjectBy(40, "BeamSplitterObjectByIndex", "Index", V::I4);
    static constexpr platform::MemberInfo BeamSplitterObjectByName =
        ostra_set_rows::ObjectBy(41, "BeamSplitterObjectByName", "Name", V::Bstr);
    static constexpr platform::MemberInfo DataChannelObjectByChannel =
        ostra_set_rows::ObjectBy(42, "DataChannelObjectByChannel", "Channel", V::I4);
    // For data channels the name lookup comes before the index lookup, while the other three lists
    // have index before name. Code must use the DISPID in the row and not an offset from the
    // channel lookup.
    static constexpr platform::MemberInfo DataChannelObjectByName =
        ostra_set_rows::ObjectBy(43, "DataChannelObjectByName", "Name", V::Bstr);
    static constexpr platform::MemberInfo DataChannelObjectByIndex =
        ostra_set_rows::ObjectBy(44, "DataChannelObjectByIndex", "Index", V::I4);
    // The three illumination lookups leave the word Channel out of the start of their names,
    // although the count, remove and add members have it, so a client cannot build the names by
    // one pattern.
    static constexpr platform::MemberInfo IlluminationObjectByChannel =
        ostra_set_rows::ObjectBy(45, "IlluminationObjectByChannel", "Channel", V::I4);
    static constexpr platform::MemberInfo IlluminationObjectByIndex =
        ostra_set_rows::ObjectBy(46, "IlluminationObjectByIndex", "Index", V::I4);
    static constexpr platform::MemberInfo IlluminationObjectByName =
        ostra_set_rows::ObjectBy(47, "IlluminationObjectByName", "Name", V::Bstr);
    static constexpr platform::MemberInfo DetectionChannelObjectByChannel =
        ostra_set_rows::ObjectBy(48, "DetectionChannelObjectByChannel", "Channel", V::I4);
    static constexpr platform::MemberInfo DetectionChannelObjectByIndex =
        ostra_set_rows::ObjectBy(49, "DetectionChannelObjectByIndex", "Index", V::I4);
    static constexpr platform::MemberInfo DetectionChannelObjectByName =
        ostra_set_rows::ObjectBy(50, "DetectionChannelObjectByName", "Name", V::Bstr);
    // The result is a 32-bit number and not a Bool, so a client must not compare it with True,
    // which is -1 in automation.
    static constexpr platform::MemberInfo RatioDlg{
        51, "RatioDlg", M, V::I4, {platform::param("RatioChannel", V::I4)}};
    // One double is passed for the pinholes together, and the track has no member that returns the
    // diameter, so a client that wants to restore the old values has to get them elsewhere
    // beforehand.
    static constexpr platform::MemberInfo SetAllPinholeDiameter{
        52, "SetAllPinholeDiameter", M, V::Bool, {platform::param("Diameter", V::R8)}};
    // Fifty-two own rows plus the base member make 53, with SetAllPinholeDiameter, DISPID 52, at
    // position 51. The order here has to match the DISPIDs and not the grouping of the lists,
    // since the compiler checks neither the order nor a row entered twice.
    static constexpr std::array<const platform::MemberInfo*, 53> kRows{
        &Name,
        &TimeBetweenStacks,
        &SampleObservationTime,
        &SamplingMode,
        &SamplingMethod,
        &SamplingNumber,
        &MultiplexType,
        &MultiplexOrder,
        &Collimator1,
        &Collimator1Position,
        &Collimator2,
        &Collimator2Position,
        &Acquire,
        &IsBleachTrack,
        &IsBleachAfterScanNumber,
        &BleachScanNumber,
        &TriggerIn,
        &TriggerOut,
        &IsRatioTrack,
        &BleachCount,
        &UseBleachParameters,
        &DataChannelCount,
        &DataChannelRemove,
        &IlluminationChannelCount,
        &IlluminationChannelRemove,
        &DetectionChannelCount,
        &DetectionChannelRemove,
        &BeamSplitterCount,
        &BeamSplitterRemove,
        &SwitchDetectionChannel,
        &BeamSplitterAddNew,
        &DataChannelAddNew,
        &DetectionChannelAddNew,
        &IlluminationChannelAddNew,
        &NumberOfActiveChannels,
        &CheckTrack,
        &CheckBeamSplitters,
        &DetectionChannelObjectOfActivatedIndex,
        &BeamSplitterObjectByChannel,
        &BeamSplitterObjectByIndex,
        &BeamSplitterObjectByName,
        &DataChannelObjectByChannel,
        &DataChannelObjectByName,
        &DataChannelObjectByIndex,
        &IlluminationObjectByChannel,
        &IlluminationObjectByIndex,
        &IlluminationObjectByName,
        &DetectionChannelObjectByChannel,
        &DetectionChannelObjectByIndex,
        &DetectionChannelObjectByName,
        &RatioDlg,
        &SetAllPinholeDiameter,
        &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
