// The dispinterfaces of the acquisition-parameter tree as row lists: the collections' four
// common members, and the properties of tracks, channels, beam splitters, lasers, timers and
// markers. Servers bind these rows; clients (macros, the user interface) call by them.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

namespace acquisition_rows {
using V = platform::VarType;
// The kind letters used in the row lists. OSTRA_ROW_DECLARATION puts acquisition_rows:: in front
// of them, so a struct that expands a list needs no P or M of its own. V is different: the lists
// write V::Bstr in full, and it is looked up where the list is expanded, so a V has to be in scope
// there.
inline constexpr auto P = platform::kProperty;
// Rows of this kind in the lists take no arguments, because a list entry has four fields and none
// of them holds parameters. A method with an argument has to be written out as a MemberInfo, as
// Copy is in IOleRecording.
inline constexpr auto M = platform::kMethod;
} // namespace acquisition_rows

// The members every collection of the tree answers, under the same DISPIDs.
struct IOleAcquisitionCollection {
    using V = platform::VarType;
    // Count is a method here and not a property, so a server has to bind it as a call without
    // arguments that returns an I4.
    static constexpr platform::MemberInfo Count{1, "Count", platform::kMethod, V::I4};
    // The selector is declared with variantAsPassed and not with a fixed type, unlike the I4 index
    // of Remove. The row itself therefore does not narrow what a client may hand over; the serving
    // collection has to look at the variant.
    static constexpr platform::MemberInfo Item{
        2, "Item", platform::kMethod, V::Dispatch, {platform::variantAsPassed("Selector")}};
    // Takes no argument and returns a dispatch pointer, so a caller sets up the new element
    // afterwards through the element's own interface.
    static constexpr platform::MemberInfo AddNew{3, "AddNew", platform::kMethod, V::Dispatch};
    // Its argument is a plain I4, so a selector that Item takes in another form cannot be assumed
    // to work here. The I2 result is separate from the element, which is not returned.
    static constexpr platform::MemberInfo Remove{
        4, "Remove", platform::kMethod, V::I2, {platform::param("Index", V::I4)}};
    // Position n holds DISPID n + 1, so Item, with DISPID 2, is at kRows[1]. The size is written
    // out: a fifth address would not compile, but leaving one out would compile and end the array
    // with a null pointer, so the number and the list have to change together.
    static constexpr std::array<const platform::MemberInfo*, 4> kRows{&Count, &Item, &AddNew,
                                                                      &Remove};
};

// Each interface's rows are listed once, as X(DISPID, name, kind, type); the list gives both the
// row constants and kRows, the rows in DISPID order for the dispatch maps.
#define OSTRA_ROW_DECLARATION(id, name, kind, type)                                                \
    static constexpr platform::MemberInfo name{id, #name, acquisition_rows::kind, type};
// Takes all four fields because the list passes them, but uses just the name. For X(1, Name, P,
// V::Bstr) the declaration macro yields a constant Name{1, "Name", acquisition_rows::P, V::Bstr},
// and this one yields "&Name,". The comma after the last address is allowed in a braced
// initializer, and std::array deduces its length from the number of addresses, so a new X line
// needs no count to be updated.
#define OSTRA_ROW_ADDRESS(id, name, kind, type) &name,
// clang-format off
#define OSTRA_ACQUISITION_ROWS(list)                                                               \
    using V = platform::VarType;                                                                   \
    list(OSTRA_ROW_DECLARATION)                                                                    \
    static constexpr std::array kRows{list(OSTRA_ROW_ADDRESS)};
// clang-format on

#define OSTRA_TRACK_ROWS(X)                                                                        \
    X(1, Name, P, V::Bstr)                                                                         \
    X(2, TimeBetweenStacks, P, V::R8)                                                              \
    X(3, SampleObservationTime, P, V::R8)                                                          \
    X(4, SamplingMode, P, V::I4)                                                                   \
    X(5, SamplingMethod, P, V::I4)                                                                 \
    X(6, SamplingNumber, P, V::I4)                                                                 \
    X(7, MultiplexType, P, V::I4)                                                                  \
    X(8, MultiplexOrder, P, V::I4)                                                                 \
    X(9, IDAvailableCollimator1, P, V::Bstr)                                                       \
    X(10, CollimatorPosition1, P, V::I4)                                                           \
    X(11, IDAvailableCollimator2, P, V::Bstr)                                                      \
    X(12, CollimatorPosition2, P, V::I4)                                                           \
    X(13, Acquire, P, V::I2)                                                                       \
    X(14, IsBleachTrack, P, V::I2)                                                                 \
    X(15, IsBleachAfterScanNumber, P, V::I2)                                                       \
    X(16, UseBleachParameters, P, V::I2)                                                           \
    X(17, BleachScanNumber, P, V::I4)                                                              \
    X(18, TriggerIn, P, V::Bstr)                                                                   \
    X(19, TriggerOut, P, V::Bstr)                                                                  \
    X(20, IsRatioTrack, P, V::I2)                                                                  \
    X(21, BleachCount, P, V::I4)                                                                   \
    X(22, DetectionChannels, M, V::Dispatch)                                                       \
    X(23, IlluminationChannels, M, V::Dispatch)                                                    \
    X(24, BeamSplitters, M, V::Dispatch)                                                           \
    X(25, DataChannels, M, V::Dispatch)

// Gets 25 row constants and a kRows of the same length, in which DISPID n sits at n - 1. Rows 1 to
// 21 are properties; the last four are methods returning a dispatch pointer, through which a
// client reaches the track's channels and beam splitters. Yes/no members such as Acquire are typed
// I2 and not Bool.
struct IOleTrack {
    OSTRA_ACQUISITION_ROWS(OSTRA_TRACK_ROWS)
};

// The gain and offset settings come in pairs, one value for the first image and one for the last,
// with the first under the lower DISPID. Names are turned into strings exactly as spelled, so the
// mix of IdAvailable and IDAvailable is part of what clients see; evening it out would change the
// member names.
#define OSTRA_DETECTION_CHANNEL_ROWS(X)                                                            \
    X(1, Name, P, V::Bstr)                                                                         \
    X(2, IdAvailablePointDetector, P, V::Bstr)                                                     \
    X(3, DetectorGainFirstImage, P, V::R8)                                                         \
    X(4, DetectorGainLastImage, P, V::R8)                                                          \
    X(5, IdAvailableAmplifier, P, V::Bstr)                                                         \
    X(6, AmplifierGainFirstImage, P, V::R8)                                                        \
    X(7, AmplifierGainLastImage, P, V::R8)                                                         \
    X(8, AmplifierOffsetFirstImage, P, V::R8)                                                      \
    X(9, AmplifierOffsetLastImage, P, V::R8)                                                       \
    X(10, IdAvailablePinhole, P, V::Bstr)                                                          \
    X(11, PinholeDiameter, P, V::R8)                                                               \
    X(12, IDAvailableFilterSet, P, V::Bstr)                                                        \
    X(13, IDPotentialFilter, P, V::Bstr)                                                           \
    X(14, IDAvailableFilterSet1, P, V::Bstr)                                                       \
    X(15, IDPotentialFilter1, P, V::Bstr)                                                          \
    X(16, IDAvailableIntegrator, P, V::Bstr)                                                       \
    X(17, CountingTrigger, P, V::R8)                                                               \
    X(18, IntegratorMode, P, V::I4)                                                                \
    X(19, SpecialMode, P, V::I4)                                                                   \
    X(20, Acquire, P, V::I2)

// All 20 rows are properties, numbered without a gap. The filter set and filter appear twice, as
// DISPIDs 12 and 13 and again with the suffix 1 as 14 and 15, and the two pairs are separate
// members.
struct IOleDetectionChannel {
    OSTRA_ACQUISITION_ROWS(OSTRA_DETECTION_CHANNEL_ROWS)
};

// DetectionChannelName is a string, so the row carries a name and not a dispatch pointer. Nothing
// at this level ties it to an existing detection channel.
#define OSTRA_ILLUMINATION_CHANNEL_ROWS(X)                                                         \
    X(1, Name, P, V::Bstr)                                                                         \
    X(2, Wavelength, P, V::R8)                                                                     \
    X(3, Power, P, V::R8)                                                                          \
    X(4, Acquire, P, V::I2)                                                                        \
    X(5, DetectionChannelName, P, V::Bstr)

// DISPIDs have meaning within one interface: Acquire is 4 here, 13 on a track, 20 on a detection
// channel, 6 on a data channel and 3 on a laser. A number taken from one interface must not be
// used on another, where it may reach a different member.
struct IOleIlluminationChannel {
    OSTRA_ACQUISITION_ROWS(OSTRA_ILLUMINATION_CHANNEL_ROWS)
};

// The two inputs of a ratio are each described by two rows of different types: RatioTrack1 and
// RatioTrack2 are I4 numbers, while RatioChannel1 and RatioChannel2 are strings. The four
// constants are separate R8 members, 12 to 15, and not one indexed property, so a client sets them
// one by one.
#define OSTRA_DATA_CHANNEL_ROWS(X)                                                                 \
    X(1, Name, P, V::Bstr)                                                                         \
    X(2, MMFIndex, P, V::I4)                                                                       \
    X(3, ColorRef, P, V::I4)                                                                       \
    X(4, SampleType, P, V::I4)                                                                     \
    X(5, BitsPerSample, P, V::I4)                                                                  \
    X(6, Acquire, P, V::I2)                                                                        \
    X(7, RatioType, P, V::I4)                                                                      \
    X(8, RatioTrack1, P, V::I4)                                                                    \
    X(9, RatioTrack2, P, V::I4)                                                                    \
    X(10, RatioChannel1, P, V::Bstr)                                                               \
    X(11, RatioChannel2, P, V::Bstr)                                                               \
    X(12, RatioConstant1, P, V::R8)                                                                \
    X(13, RatioConstant2, P, V::R8)                                                                \
    X(14, RatioConstant3, P, V::R8)                                                                \
    X(15, RatioConstant4, P, V::R8)

// 15 properties and no methods. Rows 7 to 15 describe the ratio and exist on each data channel,
// whatever its RatioType holds, so the interface alone does not tell whether they are in use.
struct IOleDataChannel {
    OSTRA_ACQUISITION_ROWS(OSTRA_DATA_CHANNEL_ROWS)
};

// Name has DISPID 3 here, whereas the other lists in this header that have a Name give it 1. Code
// that reads names from different elements by a fixed DISPID 1 would get IDPotentialFilter from a
// beam splitter.
#define OSTRA_BEAM_SPLITTER_ROWS(X)                                                                \
    X(1, IDPotentialFilter, P, V::Bstr)                                                            \
    X(2, IDAvailableFilterSet, P, V::Bstr)                                                         \
    X(3, Name, P, V::Bstr)

// Three string properties. There is no Acquire row, unlike on the track, the channels and the
// laser, so a loop that switches elements on or off cannot treat beam splitters in the same way.
struct IOleBeamSplitter {
    OSTRA_ACQUISITION_ROWS(OSTRA_BEAM_SPLITTER_ROWS)
};

// There is no Name row: the string under DISPID 1 is IdAvailableLaser. Generic code that asks an
// element for "Name" finds no such member here.
#define OSTRA_LASER_ROWS(X)                                                                        \
    X(1, IdAvailableLaser, P, V::Bstr)                                                             \
    X(2, Power, P, V::R8)                                                                          \
    X(3, Acquire, P, V::I2)

// Power is an R8 as on an illumination channel, but its DISPID is 2 here and 3 there, where 2 is
// Wavelength. Both are R8, so a mixed-up number would not show as a type mismatch.
struct IOleLaser {
    OSTRA_ACQUISITION_ROWS(OSTRA_LASER_ROWS)
};

// TimeInterval and ActivationTime are R8 values and not V::Date, unlike the recording's
// StartScanTime. The row gives no unit for them.
#define OSTRA_TIMER_ROWS(X)                                                                        \
    X(1, Name, P, V::Bstr)                                                                         \
    X(2, Description, P, V::Bstr)                                                                  \
    X(3, TimeInterval, P, V::R8)                                                                   \
    X(4, TriggerIn, P, V::Bstr)                                                                    \
    X(5, TriggerOut, P, V::Bstr)                                                                   \
    X(6, ActivationTime, P, V::R8)                                                                 \
    X(7, ActivationNumber, P, V::I4)

// Seven properties and no method. Activating an interval goes through the recording instead, whose
// TimeIntervalActivated takes an I4 named lTimer.
struct IOleTimer {
    OSTRA_ACQUISITION_ROWS(OSTRA_TIMER_ROWS)
};

// The first two rows agree with the timer's, but the triggers do not: TriggerIn is 3 and
// TriggerOut 4 here, against 4 and 5 on a timer. DISPID 4 is therefore TriggerOut on a marker and
// TriggerIn on a timer, both strings.
#define OSTRA_MARKER_ROWS(X)                                                                       \
    X(1, Name, P, V::Bstr)                                                                         \
    X(2, Description, P, V::Bstr)                                                                  \
    X(3, TriggerIn, P, V::Bstr)                                                                    \
    X(4, TriggerOut, P, V::Bstr)

// Four string properties. Like the other element interfaces, it has nothing for adding or removing
// itself; that is done on the collection, through AddNew and Remove.
struct IOleMarker {
    OSTRA_ACQUISITION_ROWS(OSTRA_MARKER_ROWS)
};

// The recording's own members. Copy and TimeIntervalActivated take an argument and are declared
// beside the list.
#define OSTRA_RECORDING_ROWS(X)                                                                    \
    X(1, Name, P, V::Bstr)                                                                         \
    X(2, Description, P, V::Bstr)                                                                  \
    X(3, Notes, P, V::Bstr)                                                                        \
    X(4, SamplesPerLine, P, V::I4)                                                                 \
    X(5, LinesPerPlane, P, V::I4)                                                                  \
    X(6, PlanesPerVolume, P, V::I4)                                                                \
    X(7, StacksPerRecord, P, V::I4)                                                                \
    X(8, PlaneSpacing, P, V::R8)                                                                   \
    X(9, Rotation, P, V::R8)                                                                       \
    X(10, Nutation, P, V::R8)                                                                      \
    X(11, Precession, P, V::R8)                                                                    \
    X(12, Sample0X, P, V::R8)                                                                      \
    X(13, Sample0Y, P, V::R8)                                                                      \
    X(14, Sample0Z, P, V::R8)                                                                      \
    X(15, AvailableObjective, P, V::Bstr)                                                          \
    X(16, ZoomX, P, V::R8)                                                                         \
    X(17, ZoomY, P, V::R8)                                                                         \
    X(18, ZoomZ, P, V::R8)                                                                         \
    X(19, ScanType, P, V::Bstr)                                                                    \
    X(20, ScanMode, P, V::Bstr)                                                                    \
    X(21, TimeSeries, P, V::I2)                                                                    \
    X(22, SpecialScanMode, P, V::Bstr)                                                             \
    X(23, ScanDirection, P, V::I4)                                                                 \
    X(24, LineScanXyDisplaySize, P, V::I4)                                                         \
    X(25, UseROIs, P, V::I2)                                                                       \
    X(26, StartScanEvent, P, V::I4)                                                                \
    X(27, StopScanEvent, P, V::I4)                                                                 \
    X(28, StartScanTriggerIn, P, V::Bstr)                                                          \
    X(29, StopScanTriggerIn, P, V::Bstr)                                                           \
    X(30, StartScanTriggerOut, P, V::Bstr)                                                         \
    X(31, StopScanTriggerOut, P, V::Bstr)                                                          \
    X(32, StartScanTime, P, V::Date)                                                               \
    X(33, StopScanTime, P, V::Date)                                                                \
    X(34, ScanToDisk, P, V::I2)                                                                    \
    X(35, GetSampleData, M, V::Bstr)                                                               \
    X(36, GetSampleSpacing, M, V::R8)                                                              \
    X(37, GetLineSpacing, M, V::R8)                                                                \
    X(38, GetSample0Time, M, V::Date)                                                              \
    X(39, IsOriginalScanData, M, V::I2)                                                            \
    X(40, GetProcessingSummary, M, V::Bstr)                                                        \
    X(41, GetImagesWidth, M, V::I4)                                                                \
    X(42, GetImagesHeight, M, V::I4)                                                               \
    X(43, GetImagesNumberPlanes, M, V::I4)                                                         \
    X(44, GetImagesNumberStacks, M, V::I4)                                                         \
    X(45, GetImagesNumberChannels, M, V::I4)                                                       \
    X(46, GetPlaneWidth, M, V::R8)                                                                 \
    X(47, GetPlaneHeight, M, V::R8)                                                                \
    X(48, GetVolumeDepth, M, V::R8)                                                                \
    X(49, GetNumberOfChannels, M, V::I4)                                                           \
    X(50, Tracks, M, V::Dispatch)                                                                  \
    X(51, Lasers, M, V::Dispatch)                                                                  \
    X(52, Timers, M, V::Dispatch)                                                                  \
    X(53, Markers, M, V::Dispatch)                                                                 \
    X(56, FitFramesizeToROIs, P, V::I2)                                                            \
    X(57, NoodleMode, P, V::I2)

// The root of the tree: Tracks, Lasers, Timers and Markers, DISPIDs 50 to 53, are the methods that
// return dispatch pointers to its parts. The struct declares V by hand because it does not use
// OSTRA_ACQUISITION_ROWS, which would otherwise supply it.
struct IOleRecording {
    using V = platform::VarType;
    // Expands the declarations alone. OSTRA_ACQUISITION_ROWS would also define kRows from the
    // list, leaving no way to append the two methods declared below. The list skips DISPIDs 54 and
    // 55, which those two take; a new list entry must not reuse them.
    OSTRA_RECORDING_ROWS(OSTRA_ROW_DECLARATION)
    static constexpr platform::MemberInfo Copy{
        54, "Copy", platform::kMethod, V::I2, {platform::param("Source", V::Dispatch)}};
    // V::Empty marks a method without a result, so a caller gets no value back that tells whether
    // the timer number was accepted.
    static constexpr platform::MemberInfo TimeIntervalActivated{55,
                                                                "TimeIntervalActivated",
                                                                platform::kMethod,
                                                                V::Empty,
                                                                {platform::param("lTimer", V::I4)}};
    // The list expansion ends in a comma, so the "&" before Copy takes its address and is not a
    // bitwise AND. The order is that of the list followed by the two methods: 1 to 53, 56, 57, 54,
    // 55. DISPID n is at n - 1 up to 53 only; kRows[53] is FitFramesizeToROIs with 56, and Copy
    // with 54 is kRows[55]. Find a row by the DISPID stored in it and not by position. The array
    // has 57 entries in all.
    static constexpr std::array kRows{OSTRA_RECORDING_ROWS(OSTRA_ROW_ADDRESS) & Copy,
                                      &TimeIntervalActivated};
};

} // namespace ostra
