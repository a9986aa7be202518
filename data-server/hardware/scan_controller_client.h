// IScanController as the data server calls it (recording objects, scan jobs, scan monitor): the
// 60 members it uses, taken from the table the hardware control program serves, so that DISPIDs
// and types cannot drift apart. Records travel as byte-array VARIANTs; out-parameters are by
// reference.
#pragma once

#include <hardware-control/interface/scan_controller_interface.h>

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

// Narrows the published scan controller interface to the members the data server may call. Through
// the inheritance, a name such as IScanController::Halt still refers to the constant that
// mavik::IScanController declares, and kRows merely points at those constants.
// MavikScanControllerFace refers to this kRows, and CMavikProxy checks every Call and Put against
// it at compile time. TotalNumberBytesGrabbed(), for example, builds only while
// GetTotalNumberBytesGrabbed is listed. To use a further member, add its row here and raise the
// array size; to drop one, remove the row and lower the size.
struct IScanController : mavik::IScanController {
    // The size must match the list: with more than 60 rows the initializer does not compile, and
    // with fewer the array ends in null pointers, which hasRow() and the tests would dereference.
    // The order carries no meaning, as hasRow() searches from the front until DISPID, kinds and
    // name all match. The tests require each DISPID and name to occur once, and the kinds answered
    // by all rows to add up to 60, so a property row answering both get and put would count twice.
    // They also compare the table with mavik::kIScanControllerRows. Each name must be spelled
    // exactly as the base interface declares it.
    static constexpr std::array<const platform::MemberInfo*, 60> kRows{&RecordingSet,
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
                                                                       &GetCurrentAbsolutePositon,
                                                                       &MarkersDeleteAll};
};

} // namespace ostra
