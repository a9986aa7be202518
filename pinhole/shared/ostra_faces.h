// The faces of the data server's objects as the pinhole adjustment program and library call
// them: for each interface its name and the rows called on it, every one the data server's own
// published row, and the client driver of each interface over its face. A flag answers -1 or 0
// and is tested against zero; a flag written with any non-zero value is stored as true.
//
// Ownership: a dispatch result is one reference, which the driver it is attached to takes over;
// the backup recording's driver holds its only reference (releasing it deletes the backup);
// ScanLine's result holds a safe array that the caller reads and then clears.
#pragma once

#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/recording_document_interface.h>

#include <platform/automation/client_face.h>
#include <platform/automation/dispatch_driver.h>

#include <array>

namespace pinhole {

// A face is a stateless type meant as a template argument: CDispatchDriver takes it below, and
// kOstraFaces reads its kName and kRows. A new face therefore needs both members, a driver alias
// and an entry in that table.
struct OstraFace {
    // Static constexpr members are implicitly inline, so this header can be included by several
    // sources without a separate definition.
    static constexpr const char* kName = "IOstra";
    using I = ostra::IOstra;
    // std::array deduces its element type and length from the list, so the rows must all have one
    // type and a row can be added without adjusting a count. A name that the interface lacks stops
    // the compilation.
    static constexpr std::array kRows{&I::Login,
                                      &I::Logout,
                                      &I::BootHardware,
                                      &I::Mavik,
                                      &I::Recording,
                                      &I::StartContinuousScan,
                                      &I::CreateBackupRecording,
                                      &I::StartInvisibleContinuousScan};
};

// The document's rows are kept apart from those of OleRecordingFace: this one reaches the windows
// and scan lines, the other the recording's parameters.
struct RecordingDocumentFace {
    static constexpr const char* kName = "IRecordingDocument";
    using I = ostra::IRecordingDocument;
    // ScanLine is the row with a cleanup duty: its array stays with the caller until cleared.
    static constexpr std::array kRows{&I::ScanLine,
                                      &I::SetTitle,
                                      &I::CloseAllWindows,
                                      &I::ShowToolbars,
                                      &I::SwitchToLinescanDiagram,
                                      &I::BringToTop,
                                      &I::RedrawImage};
};

// The upper end of the parameter tree. Its Tracks row matches the collection face OleTracksFace,
// whose elements have the rows of OleTrackFace.
struct OleRecordingFace {
    static constexpr const char* kName = "IOleRecording";
    using I = ostra::IOleRecording;
    // UseROIs is spelled with the interface's own capitals; the rows are C++ members, so a change
    // of case here would not compile.
    static constexpr std::array kRows{&I::Name,           &I::Description,     &I::Notes,
                                      &I::SamplesPerLine, &I::LinesPerPlane,   &I::PlanesPerVolume,
                                      &I::Rotation,       &I::Sample0X,        &I::Sample0Y,
                                      &I::Sample0Z,       &I::ZoomX,           &I::ZoomY,
                                      &I::ZoomZ,          &I::ScanType,        &I::ScanMode,
                                      &I::TimeSeries,     &I::SpecialScanMode, &I::ScanDirection,
                                      &I::UseROIs,        &I::Tracks,          &I::Copy};
};

// The collections of the acquisition-parameter tree answer the rows they all share.
struct AcquisitionCollectionRows {
    using I = ostra::IOleAcquisitionCollection;
    // Defined once and inherited by the five collection faces, so a row added here appears in all
    // of them. This base has no kName and can't be listed as a face by itself.
    static constexpr std::array kRows{&I::Count, &I::Item, &I::AddNew, &I::Remove};
};

// Adds just the name to the shared rows. A separate type is still needed, because the driver is a
// template over the face: with one common face all collection drivers would be the same type.
struct OleTracksFace : AcquisitionCollectionRows {
    // The name is that of the particular collection, while the rows come from the common
    // IOleAcquisitionCollection.
    static constexpr const char* kName = "IOleTracks";
};

// The middle of the tree: besides its own settings a track has rows for four further collections,
// each with a face and a driver of its own below.
struct OleTrackFace {
    static constexpr const char* kName = "IOleTrack";
    using I = ostra::IOleTrack;
    // The collimator rows come in numbered pairs, an ID and a position for 1 and for 2; keep the
    // number the same when using a pair.
    static constexpr std::array kRows{&I::Name,
                                      &I::TimeBetweenStacks,
                                      &I::SampleObservationTime,
                                      &I::SamplingMode,
                                      &I::SamplingMethod,
                                      &I::SamplingNumber,
                                      &I::MultiplexType,
                                      &I::MultiplexOrder,
                                      &I::IDAvailableCollimator1,
                                      &I::CollimatorPosition1,
                                      &I::IDAvailableCollimator2,
                                      &I::CollimatorPosition2,
                                      &I::Acquire,
                                      &I::IsBleachTrack,
                                      &I::IsBleachAfterScanNumber,
                                      &I::TriggerIn,
                                      &I::TriggerOut,
                                      &I::IsRatioTrack,
                                      &I::BleachCount,
                                      &I::DetectionChannels,
                                      &I::IlluminationChannels,
                                      &I::BeamSplitters,
                                      &I::DataChannels};
};

// The element type beside OleBeamSplittersFace. The singular face has the properties, the plural
// one the collection rows; the names differ by one letter, so check which driver a dispatch result
// belongs to.
struct OleBeamSplitterFace {
    static constexpr const char* kName = "IOleBeamSplitter";
    using I = ostra::IOleBeamSplitter;
    // Unlike the track and the three kinds of channel, this face has no Acquire row, so code that
    // handles them alike can't switch a beam splitter by it.
    static constexpr std::array kRows{&I::IDPotentialFilter, &I::IDAvailableFilterSet, &I::Name};
};

// The longest of the three channel faces, with detector, amplifier, pinhole, filter and integrator
// rows together.
struct OleDetectionChannelFace {
    static constexpr const char* kName = "IOleDetectionChannel";
    using I = ostra::IOleDetectionChannel;
    // The spelling varies between Id and ID within this list and must be copied as it stands. The
    // filter rows exist twice, without a suffix and with the suffix 1, and are distinct rows.
    static constexpr std::array kRows{&I::Name,
                                      &I::IdAvailablePointDetector,
                                      &I::DetectorGainFirstImage,
                                      &I::IdAvailableAmplifier,
                                      &I::AmplifierGainFirstImage,
                                      &I::AmplifierOffsetFirstImage,
                                      &I::IdAvailablePinhole,
                                      &I::PinholeDiameter,
                                      &I::IDAvailableFilterSet,
                                      &I::IDPotentialFilter,
                                      &I::IDAvailableFilterSet1,
                                      &I::IDPotentialFilter1,
                                      &I::IDAvailableIntegrator,
                                      &I::CountingTrigger,
                                      &I::IntegratorMode,
                                      &I::SpecialMode,
                                      &I::Acquire};
};

// Shares the row names Name and Acquire with the other channels, but each is taken from this
// interface through I, so the rows are not interchangeable between faces.
struct OleIlluminationChannelFace {
    static constexpr const char* kName = "IOleIlluminationChannel";
    using I = ostra::IOleIlluminationChannel;
    // Four rows, hence a deduced length of 4.
    static constexpr std::array kRows{&I::Name, &I::Wavelength, &I::Power, &I::Acquire};
};

// This face describes the data side of a track; the detector settings are found in
// OleDetectionChannelFace.
struct OleDataChannelFace {
    static constexpr const char* kName = "IOleDataChannel";
    using I = ostra::IOleDataChannel;
    // The only channel face with a RatioType row; the track's own row for ratios is IsRatioTrack.
    static constexpr std::array kRows{&I::Name, &I::SampleType, &I::BitsPerSample, &I::Acquire,
                                      &I::RatioType};
};

// kRows is found through the base class, so OleDetectionChannelsFace::kRows in the table names the
// same array as in the other collections.
struct OleDetectionChannelsFace : AcquisitionCollectionRows {
    static constexpr const char* kName = "IOleDetectionChannels";
};

// Declaring a kRows here would hide the inherited one for this collection alone.
struct OleIlluminationChannelsFace : AcquisitionCollectionRows {
    static constexpr const char* kName = "IOleIlluminationChannels";
};

struct OleDataChannelsFace : AcquisitionCollectionRows {
    static constexpr const char* kName = "IOleDataChannels";
};

// The last collection face; like the others it reaches kOstraFaces only through its explicit entry
// there, as nothing registers a face by itself.
struct OleBeamSplittersFace : AcquisitionCollectionRows {
    static constexpr const char* kName = "IOleBeamSplitters";
};

using COstraDriver = platform::CDispatchDriver<OstraFace>;
using CRecordingDocumentDriver = platform::CDispatchDriver<RecordingDocumentFace>;
using COleRecordingDriver = platform::CDispatchDriver<OleRecordingFace>;
using COleTracksDriver = platform::CDispatchDriver<OleTracksFace>;
using COleTrackDriver = platform::CDispatchDriver<OleTrackFace>;
using COleBeamSplitterDriver = platform::CDispatchDriver<OleBeamSplitterFace>;
using COleDetectionChannelDriver = platform::CDispatchDriver<OleDetectionChannelFace>;
using COleIlluminationChannelDriver = platform::CDispatchDriver<OleIlluminationChannelFace>;
using COleDataChannelDriver = platform::CDispatchDriver<OleDataChannelFace>;
using COleDetectionChannelsDriver = platform::CDispatchDriver<OleDetectionChannelsFace>;
using COleIlluminationChannelsDriver = platform::CDispatchDriver<OleIlluminationChannelsFace>;
using COleDataChannelsDriver = platform::CDispatchDriver<OleDataChannelsFace>;
using COleBeamSplittersDriver = platform::CDispatchDriver<OleBeamSplittersFace>;

// Every face, by the name of the interface it calls.
inline constexpr platform::ClientFace kOstraFaces[] = {
    {OstraFace::kName, OstraFace::kRows},
    {RecordingDocumentFace::kName, RecordingDocumentFace::kRows},
    {OleRecordingFace::kName, OleRecordingFace::kRows},
    {OleTracksFace::kName, OleTracksFace::kRows},
    {OleTrackFace::kName, OleTrackFace::kRows},
    {OleBeamSplitterFace::kName, OleBeamSplitterFace::kRows},
    {OleDetectionChannelFace::kName, OleDetectionChannelFace::kRows},
    {OleIlluminationChannelFace::kName, OleIlluminationChannelFace::kRows},
    {OleDataChannelFace::kName, OleDataChannelFace::kRows},
    {OleDetectionChannelsFace::kName, OleDetectionChannelsFace::kRows},
    {OleIlluminationChannelsFace::kName, OleIlluminationChannelsFace::kRows},
    {OleDataChannelsFace::kName, OleDataChannelsFace::kRows},
    {OleBeamSplittersFace::kName, OleBeamSplittersFace::kRows},
};

} // namespace pinhole
