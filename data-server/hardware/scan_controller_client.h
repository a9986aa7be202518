// IScanController as the data server calls it (recording objects, scan jobs, scan monitor): the
// 59 members it uses, with the DISPIDs and types the hardware control program serves. Records
// travel as byte-array VARIANTs; out-parameters are by reference.
#pragma once

#include <data-server/hardware/mavik_client_interfaces.h>

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

struct IScanController {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr auto Put = platform::kPropertyPut;
    static constexpr auto Both = platform::kProperty;

    static constexpr platform::MemberInfo RecordingSet{
        1, "RecordingSet", M, V::Empty, {client_rows::param("RecordingParameters", V::Variant)}};
    static constexpr platform::MemberInfo RecordingGet{2, "RecordingGet", M, V::Variant};
    static constexpr platform::MemberInfo TrackAdd{3, "TrackAdd", M, V::I4};
    static constexpr platform::MemberInfo TrackDelete{
        4, "TrackDelete", M, V::I2, {client_rows::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo TracksDeleteAll{5, "TracksDeleteAll", M, V::I2};
    static constexpr platform::MemberInfo TrackSet{
        6,
        "TrackSet",
        M,
        V::Empty,
        {client_rows::param("lTrack", V::I4), client_rows::param("TrackParameters", V::Variant)}};
    static constexpr platform::MemberInfo TrackGet{
        7, "TrackGet", M, V::Variant, {client_rows::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo IlluminationChannelAdd{
        8, "IlluminationChannelAdd", M, V::I4, {client_rows::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo IlluminationChannelDelete{
        9,
        "IlluminationChannelDelete",
        M,
        V::I2,
        {client_rows::param("lTrack", V::I4), client_rows::param("llluminationChannel", V::I4)}};
    static constexpr platform::MemberInfo IlluminationChannelSet{
        11,
        "IlluminationChannelSet",
        M,
        V::Empty,
        {client_rows::param("lTrack", V::I4), client_rows::param("llluminationChannel", V::I4),
         client_rows::param("llluminationChannelParameters", V::Variant)}};
    static constexpr platform::MemberInfo IlluminationChannelGet{
        12,
        "IlluminationChannelGet",
        M,
        V::Variant,
        {client_rows::param("lTrack", V::I4), client_rows::param("llluminationChannel", V::I4)}};
    static constexpr platform::MemberInfo DetectionChannelAdd{
        13, "DetectionChannelAdd", M, V::I4, {client_rows::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo DetectionChannelDelete{
        14,
        "DetectionChannelDelete",
        M,
        V::I2,
        {client_rows::param("lTrack", V::I4), client_rows::param("lDetectionChannel", V::I4)}};
    static constexpr platform::MemberInfo DetectionChannelSet{
        16,
        "DetectionChannelSet",
        M,
        V::Empty,
        {client_rows::param("lTrack", V::I4), client_rows::param("lDetectionChannel", V::I4),
         client_rows::param("DetectionChannelParameters", V::Variant)}};
    static constexpr platform::MemberInfo DetectionChannelGet{
        17,
        "DetectionChannelGet",
        M,
        V::Variant,
        {client_rows::param("lTrack", V::I4), client_rows::param("lDetectionChannel", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterAdd{
        18, "BeamSplitterAdd", M, V::I4, {client_rows::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterDelete{
        19,
        "BeamSplitterDelete",
        M,
        V::I2,
        {client_rows::param("lTrack", V::I4), client_rows::param("lBeamSplitter", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterSet{
        21,
        "BeamSplitterSet",
        M,
        V::Empty,
        {client_rows::param("lTrack", V::I4), client_rows::param("lBeamSplitter", V::I4),
         client_rows::param("BeamSplitterParameters", V::Variant)}};
    static constexpr platform::MemberInfo BeamSplitterGet{
        22,
        "BeamSplitterGet",
        M,
        V::Variant,
        {client_rows::param("lTrack", V::I4), client_rows::param("lBeamSplitter", V::I4)}};
    static constexpr platform::MemberInfo DataChannelAdd{
        23, "DataChannelAdd", M, V::I4, {client_rows::param("lTrack", V::I4)}};
    static constexpr platform::MemberInfo DataChannelDelete{
        24,
        "DataChannelDelete",
        M,
        V::I2,
        {client_rows::param("lTrack", V::I4), client_rows::param("lDataChannel", V::I4)}};
    static constexpr platform::MemberInfo DataChannelSet{
        26,
        "DataChannelSet",
        M,
        V::Empty,
        {client_rows::param("lTrack", V::I4), client_rows::param("lDataChannel", V::I4),
         client_rows::param("DataChannelParameters", V::Variant)}};
    static constexpr platform::MemberInfo TimerAdd{28, "TimerAdd", M, V::I4};
    static constexpr platform::MemberInfo TimerDelete{
        29, "TimerDelete", M, V::I2, {client_rows::param("lTimer", V::I4)}};
    static constexpr platform::MemberInfo TimersDeleteAll{30, "TimersDeleteAll", M, V::I2};
    static constexpr platform::MemberInfo TimerSet{
        31,
        "TimerSet",
        M,
        V::Empty,
        {client_rows::param("lTimer", V::I4), client_rows::param("TimerParameters", V::Variant)}};
    static constexpr platform::MemberInfo TimerGet{
        32, "TimerGet", M, V::Variant, {client_rows::param("lTimer", V::I4)}};
    static constexpr platform::MemberInfo MarkerAdd{33, "MarkerAdd", M, V::I4};
    static constexpr platform::MemberInfo MarkerDelete{
        34, "MarkerDelete", M, V::I2, {client_rows::param("lMarker", V::I4)}};
    static constexpr platform::MemberInfo MarkerSet{
        36,
        "MarkerSet",
        M,
        V::Empty,
        {client_rows::param("lMarker", V::I4), client_rows::param("MarkerParameters", V::Variant)}};
    static constexpr platform::MemberInfo TotalTimePerFrame{46, "TotalTimePerFrame", M, V::R8};
    static constexpr platform::MemberInfo RebootDsp{47, "RebootDsp", M, V::I2};
    static constexpr platform::MemberInfo Halt{48, "Halt", M, V::Empty};
    static constexpr platform::MemberInfo IsScanning{49, "IsScanning", M, V::I2};
    static constexpr platform::MemberInfo StartScan{50,
                                                    "StartScan",
                                                    M,
                                                    V::I2,
                                                    {client_rows::param("lMode", V::I4),
                                                     client_rows::param("bContinuous", V::I2),
                                                     client_rows::param("bTimeseries", V::I2)}};
    static constexpr platform::MemberInfo ReleaseGrabBuffers{51, "ReleaseGrabBuffers", M, V::Empty};
    static constexpr platform::MemberInfo SetGrabBuffer{
        52,
        "SetGrabBuffer",
        M,
        V::I2,
        {client_rows::param("BytesPerPixel", V::I4), client_rows::param("SamplesPerLine", V::I4),
         client_rows::param("LinesPerPlane", V::I4), client_rows::param("PlanesPerVolume", V::I4),
         client_rows::param("VolumesPerRecord", V::I4), client_rows::param("Channel", V::I4),
         client_rows::param("Filename", V::Bstr), client_rows::param("bDisk", V::I2)}};
    static constexpr platform::MemberInfo SetTimeStampBuffer{
        53,
        "SetTimeStampBuffer",
        M,
        V::I2,
        {client_rows::param("VolumesPerRecord", V::I4), client_rows::param("Filename", V::Bstr)}};
    static constexpr platform::MemberInfo SetRoi{
        54,
        "SetRoi",
        M,
        V::I2,
        {client_rows::param("left", V::I4), client_rows::param("top", V::I4),
         client_rows::param("width", V::I4), client_rows::param("height", V::I4),
         client_rows::param("Bitmask", V::Variant),
         client_rows::param("ReducedScanMemory", V::I2)}};
    static constexpr platform::MemberInfo GetTotalNumberBytesGrabbed{
        55,
        "GetTotalNumberBytesGrabbed",
        M,
        V::I2,
        {client_rows::outParam("TotalNumberBytesGrabbedLow", V::I4),
         client_rows::outParam("TotalNumberBytesGrabbedHigh", V::I4)}};
    static constexpr platform::MemberInfo GetNumberEvents{59, "GetNumberEvents", M, V::I4};
    static constexpr platform::MemberInfo GetEvents{60,
                                                    "GetEvents",
                                                    M,
                                                    V::Variant,
                                                    {client_rows::param("NumberFirstEvent", V::I4),
                                                     client_rows::param("NumberLastEvent", V::I4)}};
    static constexpr platform::MemberInfo GetDspTime{61, "GetDspTime", M, V::R8};
    static constexpr platform::MemberInfo EmptyMeanOfRoisList{62, "EmptyMeanOfRoisList", M,
                                                              V::Empty};
    static constexpr platform::MemberInfo AddRoiToMeanOfRoisList{
        63,
        "AddRoiToMeanOfRoisList",
        M,
        V::I2,
        {client_rows::param("left", V::I4), client_rows::param("top", V::I4),
         client_rows::param("width", V::I4), client_rows::param("height", V::I4),
         client_rows::param("Bitmask", V::Variant)}};
    static constexpr platform::MemberInfo StartAutoBC{
        64,
        "StartAutoBC",
        M,
        V::I2,
        {client_rows::param("lMode", V::I4), client_rows::param("lTrackMultiplexOrder", V::I4)}};
    static constexpr platform::MemberInfo SetBleachRoi{
        65,
        "SetBleachRoi",
        M,
        V::I2,
        {client_rows::param("left", V::I4), client_rows::param("top", V::I4),
         client_rows::param("width", V::I4), client_rows::param("height", V::I4),
         client_rows::param("Bitmask", V::Variant)}};
    static constexpr platform::MemberInfo Bleach{
        66,
        "Bleach",
        M,
        V::I2,
        {client_rows::param("lMode", V::I4), client_rows::param("lTrackMultiplexOrder", V::I4)}};
    static constexpr platform::MemberInfo IsBleaching{67, "IsBleaching", M, V::I2};
    static constexpr platform::MemberInfo MarkerActivatedInUi{
        68, "MarkerActivatedInUi", M, V::Empty, {client_rows::param("lMarker", V::I4)}};
    static constexpr platform::MemberInfo TimeIntervalActivatedInUi{
        70, "TimeIntervalActivatedInUi", M, V::Empty, {client_rows::param("lTimer", V::I4)}};
    static constexpr platform::MemberInfo SetScannerPositions{
        72,
        "SetScannerPositions",
        M,
        V::I2,
        {client_rows::param("Positions", V::Variant),
         client_rows::param("slNumberPoistions", V::I4)}};
    static constexpr platform::MemberInfo SetRoiLines{
        88, "SetRoiLines", M, V::Empty, {client_rows::param("Lines", V::I4)}};
    static constexpr platform::MemberInfo UseIntervalInstedOfDelay{
        89, "UseIntervalInstedOfDelay", M, V::Empty, {client_rows::param("boInterval", V::I2)}};
    static constexpr platform::MemberInfo AutoDdsCorrection{92, "AutoDdsCorrection", M, V::I2};
    static constexpr platform::MemberInfo GetNoodleLength{93, "GetNoodleLength", M, V::R8};
    static constexpr platform::MemberInfo GetReadBackState{94, "GetReadBackState", M, V::I4};
    static constexpr platform::MemberInfo SetSecondaryGrabBuffer{
        98,
        "SetSecondaryGrabBuffer",
        M,
        V::I2,
        {client_rows::param("BytesPerPixel", V::I4), client_rows::param("SamplesPerLine", V::I4),
         client_rows::param("LinesPerPlane", V::I4), client_rows::param("PlanesPerVolume", V::I4),
         client_rows::param("VolumesPerRecord", V::I4), client_rows::param("Channel", V::I4),
         client_rows::param("Filename", V::Bstr), client_rows::param("bDisk", V::I2)}};
    static constexpr platform::MemberInfo GetCurrentAbsolutePositon{
        101,
        "GetCurrentAbsolutePositon",
        M,
        V::I2,
        {client_rows::outParam("PostionX", V::R8), client_rows::outParam("PostionY", V::R8),
         client_rows::outParam("PostionZ", V::R8)}};

    static constexpr std::array<const platform::MemberInfo*, 59> kRows{&RecordingSet,
                                                                       &RecordingGet,
                                                                       &TrackAdd,
                                                                       &TrackDelete,
                                                                       &TracksDeleteAll,
                                                                       &TrackSet,
                                                                       &TrackGet,
                                                                       &IlluminationChannelAdd,
                                                                       &IlluminationChannelDelete,
                                                                       &IlluminationChannelSet,
                                                                       &IlluminationChannelGet,
                                                                       &DetectionChannelAdd,
                                                                       &DetectionChannelDelete,
                                                                       &DetectionChannelSet,
                                                                       &DetectionChannelGet,
                                                                       &BeamSplitterAdd,
                                                                       &BeamSplitterDelete,
                                                                       &BeamSplitterSet,
                                                                       &BeamSplitterGet,
                                                                       &DataChannelAdd,
                                                                       &DataChannelDelete,
                                                                       &DataChannelSet,
                                                                       &TimerAdd,
                                                                       &TimerDelete,
                                                                       &TimersDeleteAll,
                                                                       &TimerSet,
                                                                       &TimerGet,
                                                                       &MarkerAdd,
                                                                       &MarkerDelete,
                                                                       &MarkerSet,
                                                                       &TotalTimePerFrame,
                                                                       &RebootDsp,
                                                                       &Halt,
                                                                       &IsScanning,
                                                                       &StartScan,
                                                                       &ReleaseGrabBuffers,
                                                                       &SetGrabBuffer,
                                                                       &SetTimeStampBuffer,
                                                                       &SetRoi,
                                                                       &GetTotalNumberBytesGrabbed,
                                                                       &GetNumberEvents,
                                                                       &GetEvents,
                                                                       &GetDspTime,
                                                                       &EmptyMeanOfRoisList,
                                                                       &AddRoiToMeanOfRoisList,
                                                                       &StartAutoBC,
                                                                       &SetBleachRoi,
                                                                       &Bleach,
                                                                       &IsBleaching,
                                                                       &MarkerActivatedInUi,
                                                                       &TimeIntervalActivatedInUi,
                                                                       &SetScannerPositions,
                                                                       &SetRoiLines,
                                                                       &UseIntervalInstedOfDelay,
                                                                       &AutoDdsCorrection,
                                                                       &GetNoodleLength,
                                                                       &GetReadBackState,
                                                                       &SetSecondaryGrabBuffer,
                                                                       &GetCurrentAbsolutePositon};
};

} // namespace ostra
