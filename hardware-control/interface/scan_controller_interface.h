// The dispatch interface IScanController of the scan controller: one row per member (DISPIDs
// 1-102, all methods), shared by the server and its clients. The records travel as byte arrays in
// the layouts of scan_setup_records.h; a Set member sees its record as the caller passed it, so
// that one passed by reference can be refused.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace mavik {

// Describes the scan controller's calls as constant rows, each with DISPID, name, kind, result
// type and parameters. The first 37 build a scan setup: a recording, its tracks with four kinds of
// nested items, timers and markers, mostly through the same add, delete, set and get pattern. The
// others query geometry and timing, start and stop scans, set up grab buffers and regions, run
// bleaching and read back scanner data. The pointer table after the struct lists the rows in
// DISPID order, so a new member needs a row here and an entry there.
struct IScanController {
    using V = platform::VarType;
    // Takes no index, unlike the Set members of tracks, timers and markers: the interface
    // addresses a single recording. It returns nothing, so a caller has no result value to test.
    static constexpr platform::MemberInfo RecordingSet{
        1,
        "RecordingSet",
        platform::kMethod,
        V::Empty,
        {platform::variantAsPassed("RecordingParameters")}};
    static constexpr platform::MemberInfo RecordingGet{2, "RecordingGet", platform::kMethod,
                                                       V::Variant};
    // Returns I4, whereas the delete calls return I2. The caller passes nothing, so it can't ask
    // for a particular track number.
    static constexpr platform::MemberInfo TrackAdd{3, "TrackAdd", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo TrackDelete{
        4, "TrackDelete", platform::kMethod, V::I2, {platform::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo TracksDeleteAll{5, "TracksDeleteAll", platform::kMethod,
                                                          V::I2};
    // The index comes first and the record last, an order that the other indexed Set members keep.
    // Only the record is declared as passed; the index is an ordinary I4.
    static constexpr platform::MemberInfo TrackSet{
        6,
        "TrackSet",
        platform::kMethod,
        V::Empty,
        {platform::param("lTrack", V::I4), platform::variantAsPassed("TrackParameters")}};
    static constexpr platform::MemberInfo TrackGet{
        7, "TrackGet", platform::kMethod, V::Variant, {platform::param("lTrack", V::I4)}};
    // Starts the first of four groups nested under a track. They share one order of five DISPIDs:
    // add, delete, delete all, set, get. The groups begin at 8, 13, 18 and 23, so a member's
    // number is the start plus its place: DataChannelSet is 23 + 3 = 26.
    static constexpr platform::MemberInfo IlluminationChannelAdd{
        8, "IlluminationChannelAdd", platform::kMethod, V::I4, {platform::param("lTrack", V::I4)}};
    // Both indexes are I4, so a call with the two exchanged still fits the signature; the track
    // always precedes the item inside it.
    static constexpr platform::MemberInfo IlluminationChannelDelete{
        9,
        "IlluminationChannelDelete",
        platform::kMethod,
        V::I2,
        {platform::param("lTrack", V::I4), platform::param("llluminationChannel", V::I4)}};
    // Takes the track as its argument, so the deletion is addressed to one track; clearing the
    // channels of several tracks takes a call for each.
    static constexpr platform::MemberInfo IlluminationChannelsDeleteAll{
        10,
        "IlluminationChannelsDeleteAll",
        platform::kMethod,
        V::I2,
        {platform::param("lTrack", V::I4)}};
    // The parameter names are part of the row's data and stand letter for letter as a client that
    // names its arguments would have to give them.
    static constexpr platform::MemberInfo IlluminationChannelSet{
        11,
        "IlluminationChannelSet",
        platform::kMethod,
        V::Empty,
        {platform::param("lTrack", V::I4), platform::param("llluminationChannel", V::I4),
         platform::variantAsPassed("llluminationChannelParameters")}};
    static constexpr platform::MemberInfo IlluminationChannelGet{
        12,
        "IlluminationChannelGet",
        platform::kMethod,
        V::Variant,
        {platform::param("lTrack", V::I4), platform::param("llluminationChannel", V::I4)}};
    // Second nested group, DISPIDs 13 to 17, with the same signatures as the illumination
    // channels. The rows are written out separately, so a change to one group doesn't carry over
    // to the others.
    static constexpr platform::MemberInfo DetectionChannelAdd{
        13, "DetectionChannelAdd", platform::kMethod, V::I4, {platform::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo DetectionChannelDelete{
        14,
        "DetectionChannelDelete",
        platform::kMethod,
        V::I2,
        {platform::param("lTrack", V::I4), platform::param("lDetectionChannel", V::I4)}};
    static constexpr platform::MemberInfo DetectionChannelsDeleteAll{
        15,
        "DetectionChannelsDeleteAll",
        platform::kMethod,
        V::I2,
        {platform::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo DetectionChannelSet{
        16,
        "DetectionChannelSet",
        platform::kMethod,
        V::Empty,
        {platform::param("lTrack", V::I4), platform::param("lDetectionChannel", V::I4),
         platform::variantAsPassed("DetectionChannelParameters")}};
    // The record comes back as the result, so reading needs only the two indexes, while
    // DetectionChannelSet takes the record as its third argument.
    static constexpr platform::MemberInfo DetectionChannelGet{
        17,
        "DetectionChannelGet",
        platform::kMethod,
        V::Variant,
        {platform::param("lTrack", V::I4), platform::param("lDetectionChannel", V::I4)}};
    // Third nested group, DISPIDs 18 to 22. Beam splitters have their own index, lBeamSplitter,
    // apart from the channel indexes of the same track.
    static constexpr platform::MemberInfo BeamSplitterAdd{
        18, "BeamSplitterAdd", platform::kMethod, V::I4, {platform::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterDelete{
        19,
        "BeamSplitterDelete",
        platform::kMethod,
        V::I2,
        {platform::param("lTrack", V::I4), platform::param("lBeamSplitter", V::I4)}};
    static constexpr platform::MemberInfo BeamSplittersDeleteAll{
        20, "BeamSplittersDeleteAll", platform::kMethod, V::I2, {platform::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterSet{
        21,
        "BeamSplitterSet",
        platform::kMethod,
        V::Empty,
        {platform::param("lTrack", V::I4), platform::param("lBeamSplitter", V::I4),
         platform::variantAsPassed("BeamSplitterParameters")}};
    static constexpr platform::MemberInfo BeamSplitterGet{
        22,
        "BeamSplitterGet",
        platform::kMethod,
        V::Variant,
        {platform::param("lTrack", V::I4), platform::param("lBeamSplitter", V::I4)}};
    // Fourth nested group, DISPIDs 23 to 27. After it the setup members no longer take a track.
    static constexpr platform::MemberInfo DataChannelAdd{
        23, "DataChannelAdd", platform::kMethod, V::I4, {platform::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo DataChannelDelete{
        24,
        "DataChannelDelete",
        platform::kMethod,
        V::I2,
        {platform::param("lTrack", V::I4), platform::param("lDataChannel", V::I4)}};
    static constexpr platform::MemberInfo DataChannelsDeleteAll{
        25, "DataChannelsDeleteAll", platform::kMethod, V::I2, {platform::param("lTrack", V::I4)}};
    // The record is the third argument here but the second in TrackSet and TimerSet, because a
    // nested item needs two indexes to be found.
    static constexpr platform::MemberInfo DataChannelSet{
        26,
        "DataChannelSet",
        platform::kMethod,
        V::Empty,
        {platform::param("lTrack", V::I4), platform::param("lDataChannel", V::I4),
         platform::variantAsPassed("DataChannelParameters")}};
    static constexpr platform::MemberInfo DataChannelGet{
        27,
        "DataChannelGet",
        platform::kMethod,
        V::Variant,
        {platform::param("lTrack", V::I4), platform::param("lDataChannel", V::I4)}};
    // Timers belong to no track: TimerAdd takes no argument and the others only lTimer. The group
    // repeats the track pattern at DISPIDs 28 to 32.
    static constexpr platform::MemberInfo TimerAdd{28, "TimerAdd", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo TimerDelete{
        29, "TimerDelete", platform::kMethod, V::I2, {platform::param("lTimer", V::I4)}};
    static constexpr platform::MemberInfo TimersDeleteAll{30, "TimersDeleteAll", platform::kMethod,
                                                          V::I2};
    static constexpr platform::MemberInfo TimerSet{
        31,
        "TimerSet",
        platform::kMethod,
        V::Empty,
        {platform::param("lTimer", V::I4), platform::variantAsPassed("TimerParameters")}};
    static constexpr platform::MemberInfo TimerGet{
        32, "TimerGet", platform::kMethod, V::Variant, {platform::param("lTimer", V::I4)}};
    // Markers follow the timer pattern at 33 to 37. MarkerActivatedInUi, much further down, takes
    // the same lMarker index.
    static constexpr platform::MemberInfo MarkerAdd{33, "MarkerAdd", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo MarkerDelete{
        34, "MarkerDelete", platform::kMethod, V::I2, {platform::param("lMarker", V::I4)}};
    static constexpr platform::MemberInfo MarkersDeleteAll{35, "MarkersDeleteAll",
                                                           platform::kMethod, V::I2};
    static constexpr platform::MemberInfo MarkerSet{
        36,
        "MarkerSet",
        platform::kMethod,
        V::Empty,
        {platform::param("lMarker", V::I4), platform::variantAsPassed("MarkerParameters")}};
    static constexpr platform::MemberInfo MarkerGet{
        37, "MarkerGet", platform::kMethod, V::Variant, {platform::param("lMarker", V::I4)}};
    // Height comes before width here and in the maximum pair that follows: 38 and 40 are heights,
    // 39 and 41 widths. Code that works by number must not assume width first.
    static constexpr platform::MemberInfo GetScanfieldHeightZoom1{38, "GetScanfieldHeightZoom1",
                                                                  platform::kMethod, V::R8};
    static constexpr platform::MemberInfo GetScanfieldWidthZoom1{39, "GetScanfieldWidthZoom1",
                                                                 platform::kMethod, V::R8};
    static constexpr platform::MemberInfo GetMaxScanfieldHeight{40, "GetMaxScanfieldHeight",
                                                                platform::kMethod, V::R8};
    static constexpr platform::MemberInfo GetMaxScanfieldWidth{41, "GetMaxScanfieldWidth",
                                                               platform::kMethod, V::R8};
    // Goes from a speed to a time for one track; ScanSpeed takes a time and returns a speed.
    static constexpr platform::MemberInfo CalculateSampleObservationTime{
        42,
        "CalculateSampleObservationTime",
        platform::kMethod,
        V::R8,
        {platform::param("lSpeed", V::I4), platform::param("lTrack", V::I4)}};
    // The speed is an I4 while the time is an R8, so many times share one speed. A time sent
    // through here and back through CalculateSampleObservationTime need not come out unchanged; a
    // client that needs the exact time should keep the value of the second call.
    static constexpr platform::MemberInfo ScanSpeed{
        43,
        "ScanSpeed",
        platform::kMethod,
        V::I4,
        {platform::param("dSampleObservationTime", V::R8), platform::param("lTrack", V::I4)}};
    // Y has the lower number, 44, and X has 45, the reverse of the read-back members at 73 to 80,
    // where X comes first.
    static constexpr platform::MemberInfo ScanFieldYDACRange{44, "ScanFieldYDACRange",
                                                             platform::kMethod, V::I4};
    static constexpr platform::MemberInfo ScanFieldXDACRange{45, "ScanFieldXDACRange",
                                                             platform::kMethod, V::I4};
    static constexpr platform::MemberInfo TotalTimePerFrame{46, "TotalTimePerFrame",
                                                            platform::kMethod, V::R8};
    static constexpr platform::MemberInfo RebootDsp{47, "RebootDsp", platform::kMethod, V::I2};
    // Returns nothing, so the call itself can't tell whether a scan was running; IsScanning is the
    // separate query for that.
    static constexpr platform::MemberInfo Halt{48, "Halt", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo IsScanning{49, "IsScanning", platform::kMethod, V::I2};
    // The mode is an I4 code and the two switches are I2 numbers, not VT_BOOL. The two switches
    // are neighbours of the same type, so their order, continuous before time series, is all that
    // tells them apart.
    static constexpr platform::MemberInfo StartScan{50,
                                                    "StartScan",
                                                    platform::kMethod,
                                                    V::I2,
                                                    {platform::param("lMode", V::I4),
                                                     platform::param("bContinuous", V::I2),
                                                     platform::param("bTimeseries", V::I2)}};
    // Takes no channel, whereas SetGrabBuffer sets up one channel per call; a release can't be
    // limited to a single channel.
    static constexpr platform::MemberInfo ReleaseGrabBuffers{51, "ReleaseGrabBuffers",
                                                             platform::kMethod, V::Empty};
    // The first five arguments are the extents of a record from the pixel up. Their product can
    // exceed the I4 that each one fits in: 2 bytes x 512 samples x 512 lines x 10 planes x 1000
    // volumes is 5,242,880,000 bytes, so a size computed from them needs 64 bits.
    static constexpr platform::MemberInfo SetGrabBuffer{
        52,
        "SetGrabBuffer",
        platform::kMethod,
        V::I2,
        {platform::param("BytesPerPixel", V::I4), platform::param("SamplesPerLine", V::I4),
         platform::param("LinesPerPlane", V::I4), platform::param("PlanesPerVolume", V::I4),
         platform::param("VolumesPerRecord", V::I4), platform::param("Channel", V::I4),
         platform::param("Filename", V::Bstr), platform::param("bDisk", V::I2)}};
    // Needs only VolumesPerRecord of the grab buffer's extents, and takes no channel; a client
    // should pass the same volume count to both.
    static constexpr platform::MemberInfo SetTimeStampBuffer{
        53,
        "SetTimeStampBuffer",
        platform::kMethod,
        V::I2,
        {platform::param("VolumesPerRecord", V::I4), platform::param("Filename", V::Bstr)}};
    // The rectangle is given by its corner and size, not by two corners: left 100 and right 300 go
    // in as left 100, width 200. Bitmask is a variant, and ReducedScanMemory is a last argument
    // that the other two region members don't have.
    static constexpr platform::MemberInfo SetRoi{
        54,
        "SetRoi",
        platform::kMethod,
        V::I2,
        {platform::param("left", V::I4), platform::param("top", V::I4),
         platform::param("width", V::I4), platform::param("height", V::I4),
         platform::param("Bitmask", V::Variant), platform::param("ReducedScanMemory", V::I2)}};
    // The count comes back in two I4 parts, and the I2 result is separate from it. A client that
    // joins them as 32-bit halves must read the low part as unsigned: high 1 and low -2147483648
    // give 4294967296 + 2147483648 = 6442450944. Sign-extending the low part would make the total
    // too small by 2^32.
    static constexpr platform::MemberInfo GetTotalNumberBytesGrabbed{
        55,
        "GetTotalNumberBytesGrabbed",
        platform::kMethod,
        V::I2,
        {platform::outParam("TotalNumberBytesGrabbedLow", V::I4),
         platform::outParam("TotalNumberBytesGrabbedHigh", V::I4)}};
    static constexpr platform::MemberInfo GetSystemLoad{56, "GetSystemLoad", platform::kMethod,
                                                        V::R8};
    static constexpr platform::MemberInfo GetIQueueLoad{57, "GetIQueueLoad", platform::kMethod,
                                                        V::R8};
    static constexpr platform::MemberInfo GetOQueueLoad{58, "GetOQueueLoad", platform::kMethod,
                                                        V::R8};
    // Gives a client the number of events, from which it can choose the range to ask for in
    // GetEvents.
    static constexpr platform::MemberInfo GetNumberEvents{59, "GetNumberEvents", platform::kMethod,
                                                          V::I4};
    // Takes a first and a last event number, not a start and a count, so the second argument grows
    // along with the first when a client reads in portions.
    static constexpr platform::MemberInfo GetEvents{
        60,
        "GetEvents",
        platform::kMethod,
        V::Variant,
        {platform::param("NumberFirstEvent", V::I4), platform::param("NumberLastEvent", V::I4)}};
    static constexpr platform::MemberInfo GetDspTime{61, "GetDspTime", platform::kMethod, V::R8};
    // The list is built by calls: this one clears it and AddRoiToMeanOfRoisList adds one region at
    // a time. A client that wants a new set of regions calls this first, or the new ones join
    // those already there.
    static constexpr platform::MemberInfo EmptyMeanOfRoisList{62, "EmptyMeanOfRoisList",
                                                              platform::kMethod, V::Empty};
    // Has the same five arguments as SetBleachRoi, corner, size and bitmask, but its own DISPID;
    // the two calls differ only in which member is invoked.
    static constexpr platform::MemberInfo AddRoiToMeanOfRoisList{
        63,
        "AddRoiToMeanOfRoisList",
        platform::kMethod,
        V::I2,
        {platform::param("left", V::I4), platform::param("top", V::I4),
         platform::param("width", V::I4), platform::param("height", V::I4),
         platform::param("Bitmask", V::Variant)}};
    // Shares its signature with Bleach: two I4 arguments, mode and then multiplex order. Exchanged
    // arguments still match the types.
    static constexpr platform::MemberInfo StartAutoBC{
        64,
        "StartAutoBC",
        platform::kMethod,
        V::I2,
        {platform::param("lMode", V::I4), platform::param("lTrackMultiplexOrder", V::I4)}};
    static constexpr platform::MemberInfo SetBleachRoi{
        65,
        "SetBleachRoi",
        platform::kMethod,
        V::I2,
        {platform::param("left", V::I4), platform::param("top", V::I4),
         platform::param("width", V::I4), platform::param("height", V::I4),
         platform::param("Bitmask", V::Variant)}};
    // Takes no region itself; the region has its own call, SetBleachRoi. IsBleaching is the
    // matching query, separate from IsScanning.
    static constexpr platform::MemberInfo Bleach{
        66,
        "Bleach",
        platform::kMethod,
        V::I2,
        {platform::param("lMode", V::I4), platform::param("lTrackMultiplexOrder", V::I4)}};
    static constexpr platform::MemberInfo IsBleaching{67, "IsBleaching", platform::kMethod, V::I2};
    // Returns nothing and carries only the marker's index, so the marker's data isn't part of the
    // call; MarkerSet and MarkerGet carry that.
    static constexpr platform::MemberInfo MarkerActivatedInUi{68,
                                                              "MarkerActivatedInUi",
                                                              platform::kMethod,
                                                              V::Empty,
                                                              {platform::param("lMarker", V::I4)}};
    // Has two results: the string is the return value, while the yes or no answer arrives through
    // the out parameter. A client must pass a variable for boAdjusted and test that, not the
    // string.
    static constexpr platform::MemberInfo ArePinholesAdjusted{
        69,
        "ArePinholesAdjusted",
        platform::kMethod,
        V::Bstr,
        {platform::outParam("boAdjusted", V::I2)}};
    // The counterpart of MarkerActivatedInUi for timers; its index is the lTimer of the timer
    // members, although the member's name speaks of an interval.
    static constexpr platform::MemberInfo TimeIntervalActivatedInUi{
        70,
        "TimeIntervalActivatedInUi",
        platform::kMethod,
        V::Empty,
        {platform::param("lTimer", V::I4)}};
    static constexpr platform::MemberInfo GetScanState{71, "GetScanState", platform::kMethod,
                                                       V::I4};
    // The positions travel in one variant with their number beside it, so the caller has to keep
    // the two in step. Positions is an ordinary parameter here, not one taken as passed like the
    // setup records.
    static constexpr platform::MemberInfo SetScannerPositions{
        72,
        "SetScannerPositions",
        platform::kMethod,
        V::I2,
        {platform::param("Positions", V::Variant), platform::param("slNumberPoistions", V::I4)}};
    // The offset and factor of the two axes are four separate pairs, numbered 73 to 80: a getter
    // on the odd number and its setter on the next even one. Offset X, offset Y, factor X, factor
    // Y is the order.
    static constexpr platform::MemberInfo GetScannerReadBackOffsetX{73, "GetScannerReadBackOffsetX",
                                                                    platform::kMethod, V::R8};
    // Sets one value of one axis. Changing a complete correction takes four calls, so between them
    // a reader can see new and old values together.
    static constexpr platform::MemberInfo SetScannerReadBackOffsetX{
        74,
        "SetScannerReadBackOffsetX",
        platform::kMethod,
        V::Empty,
        {platform::param("Offset", V::R8)}};
    static constexpr platform::MemberInfo GetScannerReadBackOffsetY{75, "GetScannerReadBackOffsetY",
                                                                    platform::kMethod, V::R8};
    static constexpr platform::MemberInfo SetScannerReadBackOffsetY{
        76,
        "SetScannerReadBackOffsetY",
        platform::kMethod,
        V::Empty,
        {platform::param("Offset", V::R8)}};
    static constexpr platform::MemberInfo GetScannerReadBackFactorX{77, "GetScannerReadBackFactorX",
                                                                    platform::kMethod, V::R8};
    static constexpr platform::MemberInfo SetScannerReadBackFactorX{
        78,
        "SetScannerReadBackFactorX",
        platform::kMethod,
        V::Empty,
        {platform::param("Factor", V::R8)}};
    static constexpr platform::MemberInfo GetScannerReadBackFactorY{79, "GetScannerReadBackFactorY",
                                                                    platform::kMethod, V::R8};
    static constexpr platform::MemberInfo SetScannerReadBackFactorY{
        80,
        "SetScannerReadBackFactorY",
        platform::kMethod,
        V::Empty,
        {platform::param("Factor", V::R8)}};
    static constexpr platform::MemberInfo GetPmtGainProzent{
        81, "GetPmtGainProzent", platform::kMethod, V::R8, {platform::param("lCh", V::I4)}};
    // The value comes first and the channel last, so the channel is the first argument of the
    // getter but the second here: gain 50.0 on channel 2 is (50.0, 2). Both are numbers, and the
    // wrong order could pass as a valid call.
    static constexpr platform::MemberInfo SetPmtGainProzent{
        82,
        "SetPmtGainProzent",
        platform::kMethod,
        V::Empty,
        {platform::param("GainProzent", V::R8), platform::param("lCh", V::I4)}};
    static constexpr platform::MemberInfo GetAutoBcThresholdHigh{
        83, "GetAutoBcThresholdHigh", platform::kMethod, V::R8, {platform::param("lCh", V::I4)}};
    // Keeps the argument order of SetPmtGainProzent, value before channel.
    static constexpr platform::MemberInfo SetAutoBcThresholdHigh{
        84,
        "SetAutoBcThresholdHigh",
        platform::kMethod,
        V::Empty,
        {platform::param("Threshold", V::R8), platform::param("lCh", V::I4)}};
    // Takes no channel, unlike the gain and threshold members before it: one I2 switch stands for
    // the controller as a whole.
    static constexpr platform::MemberInfo GetOnlyHVAutoBc{85, "GetOnlyHVAutoBc", platform::kMethod,
                                                          V::I2};
    static constexpr platform::MemberInfo SetOnlyHVAutoBc{
        86, "SetOnlyHVAutoBc", platform::kMethod, V::Empty, {platform::param("boVal", V::I2)}};
    static constexpr platform::MemberInfo Finish{87, "Finish", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo SetRoiLines{
        88, "SetRoiLines", platform::kMethod, V::Empty, {platform::param("Lines", V::I4)}};
    static constexpr platform::MemberInfo UseIntervalInstedOfDelay{
        89,
        "UseIntervalInstedOfDelay",
        platform::kMethod,
        V::Empty,
        {platform::param("boInterval", V::I2)}};
    static constexpr platform::MemberInfo SendTriggerOut{
        90, "SendTriggerOut", platform::kMethod, V::Empty, {platform::param("Index", V::I4)}};
    // The index chooses the input and the I2 flag switches it on or off, so one member does both.
    // SendTriggerOut has only an index and no state to set.
    static constexpr platform::MemberInfo EnableTriggerInEvent{
        91,
        "EnableTriggerInEvent",
        platform::kMethod,
        V::Empty,
        {platform::param("Index", V::I4), platform::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo AutoDdsCorrection{92, "AutoDdsCorrection",
                                                            platform::kMethod, V::I2};
    static constexpr platform::MemberInfo GetNoodleLength{93, "GetNoodleLength", platform::kMethod,
                                                          V::R8};
    // An I4 state of the read-back, queried apart from GetScanState, which has its own code at
    // DISPID 71.
    static constexpr platform::MemberInfo GetReadBackState{94, "GetReadBackState",
                                                           platform::kMethod, V::I4};
    // Starts what GetReadBackState reports on and GetReadBackVector fetches. The I2 result answers
    // the start request only; the data comes from the separate call.
    static constexpr platform::MemberInfo StartReadBack{
        95,
        "StartReadBack",
        platform::kMethod,
        V::I2,
        {platform::param("Average", V::I4), platform::param("Countinuous", V::I2)}};
    // The values are the return value, and their number comes through the out parameter, so a
    // client needs both to read the vector.
    static constexpr platform::MemberInfo GetReadBackVector{
        96,
        "GetReadBackVector",
        platform::kMethod,
        V::Variant,
        {platform::outParam("NumberGrabPositions", V::I4)}};
    // A count of its own beside the SamplesPerLine argument of the grab buffers; going by its name
    // it also counts samples outside the image line, so the two shouldn't be exchanged.
    static constexpr platform::MemberInfo GetSamplesPerLineIncludingDeads{
        97, "GetSamplesPerLineIncludingDeads", platform::kMethod, V::I4};
    // Repeats the eight parameters of SetGrabBuffer in the same order and types. The rows aren't
    // linked, so a change to one signature must be made by hand in the other if they are to stay
    // alike.
    static constexpr platform::MemberInfo SetSecondaryGrabBuffer{
        98,
        "SetSecondaryGrabBuffer",
        platform::kMethod,
        V::I2,
        {platform::param("BytesPerPixel", V::I4), platform::param("SamplesPerLine", V::I4),
         platform::param("LinesPerPlane", V::I4), platform::param("PlanesPerVolume", V::I4),
         platform::param("VolumesPerRecord", V::I4), platform::param("Channel", V::I4),
         platform::param("Filename", V::Bstr), platform::param("bDisk", V::I2)}};
    // Separate from GetScanMode, the next row: both return an I4, so the codes of one must not be
    // compared with those of the other.
    static constexpr platform::MemberInfo GetSpecialScanMode{99, "GetSpecialScanMode",
                                                             platform::kMethod, V::I4};
    static constexpr platform::MemberInfo GetScanMode{100, "GetScanMode", platform::kMethod, V::I4};
    // One call returns the three coordinates through out parameters, so a client gets X, Y and Z
    // together instead of by three queries. The I2 return value is the call's own result, not a
    // coordinate.
    static constexpr platform::MemberInfo GetCurrentAbsolutePositon{
        101,
        "GetCurrentAbsolutePositon",
        platform::kMethod,
        V::I2,
        {platform::outParam("PostionX", V::R8), platform::outParam("PostionY", V::R8),
         platform::outParam("PostionZ", V::R8)}};
    static constexpr platform::MemberInfo GetMaxSpeed{102, "GetMaxSpeed", platform::kMethod, V::I4};
};

// Pointers keep one copy of each row; their addresses are constants because the rows are static
// members. The order follows the DISPIDs, so member n stands at index n - 1: StartScan, 50, is at
// index 49. The size is written out: an entry too many fails to compile, but one too few leaves a
// null pointer at the end. Raise 102 together with the list when a member is added.
inline constexpr std::array<const platform::MemberInfo*, 102> kIScanControllerRows{
    &IScanController::RecordingSet,
    &IScanController::RecordingGet,
    &IScanController::TrackAdd,
    &IScanController::TrackDelete,
    &IScanController::TracksDeleteAll,
    &IScanController::TrackSet,
    &IScanController::TrackGet,
    &IScanController::IlluminationChannelAdd,
    &IScanController::IlluminationChannelDelete,
    &IScanController::IlluminationChannelsDeleteAll,
    &IScanController::IlluminationChannelSet,
    &IScanController::IlluminationChannelGet,
    &IScanController::DetectionChannelAdd,
    &IScanController::DetectionChannelDelete,
    &IScanController::DetectionChannelsDeleteAll,
    &IScanController::DetectionChannelSet,
    &IScanController::DetectionChannelGet,
    &IScanController::BeamSplitterAdd,
    &IScanController::BeamSplitterDelete,
    &IScanController::BeamSplittersDeleteAll,
    &IScanController::BeamSplitterSet,
    &IScanController::BeamSplitterGet,
    &IScanController::DataChannelAdd,
    &IScanController::DataChannelDelete,
    &IScanController::DataChannelsDeleteAll,
    &IScanController::DataChannelSet,
    &IScanController::DataChannelGet,
    &IScanController::TimerAdd,
    &IScanController::TimerDelete,
    &IScanController::TimersDeleteAll,
    &IScanController::TimerSet,
    &IScanController::TimerGet,
    &IScanController::MarkerAdd,
    &IScanController::MarkerDelete,
    &IScanController::MarkersDeleteAll,
    &IScanController::MarkerSet,
    &IScanController::MarkerGet,
    &IScanController::GetScanfieldHeightZoom1,
    &IScanController::GetScanfieldWidthZoom1,
    &IScanController::GetMaxScanfieldHeight,
    &IScanController::GetMaxScanfieldWidth,
    &IScanController::CalculateSampleObservationTime,
    &IScanController::ScanSpeed,
    &IScanController::ScanFieldYDACRange,
    &IScanController::ScanFieldXDACRange,
    &IScanController::TotalTimePerFrame,
    &IScanController::RebootDsp,
    &IScanController::Halt,
    &IScanController::IsScanning,
    &IScanController::StartScan,
    &IScanController::ReleaseGrabBuffers,
    &IScanController::SetGrabBuffer,
    &IScanController::SetTimeStampBuffer,
    &IScanController::SetRoi,
    &IScanController::GetTotalNumberBytesGrabbed,
    &IScanController::GetSystemLoad,
    &IScanController::GetIQueueLoad,
    &IScanController::GetOQueueLoad,
    &IScanController::GetNumberEvents,
    &IScanController::GetEvents,
    &IScanController::GetDspTime,
    &IScanController::EmptyMeanOfRoisList,
    &IScanController::AddRoiToMeanOfRoisList,
    &IScanController::StartAutoBC,
    &IScanController::SetBleachRoi,
    &IScanController::Bleach,
    &IScanController::IsBleaching,
    &IScanController::MarkerActivatedInUi,
    &IScanController::ArePinholesAdjusted,
    &IScanController::TimeIntervalActivatedInUi,
    &IScanController::GetScanState,
    &IScanController::SetScannerPositions,
    &IScanController::GetScannerReadBackOffsetX,
    &IScanController::SetScannerReadBackOffsetX,
    &IScanController::GetScannerReadBackOffsetY,
    &IScanController::SetScannerReadBackOffsetY,
    &IScanController::GetScannerReadBackFactorX,
    &IScanController::SetScannerReadBackFactorX,
    &IScanController::GetScannerReadBackFactorY,
    &IScanController::SetScannerReadBackFactorY,
    &IScanController::GetPmtGainProzent,
    &IScanController::SetPmtGainProzent,
    &IScanController::GetAutoBcThresholdHigh,
    &IScanController::SetAutoBcThresholdHigh,
    &IScanController::GetOnlyHVAutoBc,
    &IScanController::SetOnlyHVAutoBc,
    &IScanController::Finish,
    &IScanController::SetRoiLines,
    &IScanController::UseIntervalInstedOfDelay,
    &IScanController::SendTriggerOut,
    &IScanController::EnableTriggerInEvent,
    &IScanController::AutoDdsCorrection,
    &IScanController::GetNoodleLength,
    &IScanController::GetReadBackState,
    &IScanController::StartReadBack,
    &IScanController::GetReadBackVector,
    &IScanController::GetSamplesPerLineIncludingDeads,
    &IScanController::SetSecondaryGrabBuffer,
    &IScanController::GetSpecialScanMode,
    &IScanController::GetScanMode,
    &IScanController::GetCurrentAbsolutePositon,
    &IScanController::GetMaxSpeed};

} // namespace mavik
