// The faces of the data server's objects as the pinhole adjustment calls them: for each
// interface its name and the rows called on it, every one the data server's own published row,
// and the client driver of each interface over its face.
#pragma once

#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/recording_document_interface.h>

#include <platform/automation/client_face.h>
#include <platform/automation/dispatch_driver.h>

#include <array>

namespace pinhole {

struct OstraFace {
    static constexpr const char* kName = "IOstra";
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{
        &ostra::IOstra::Mavik, &ostra::IOstra::Recording, &ostra::IOstra::StartContinuousScan};
};

struct RecordingDocumentFace {
    static constexpr const char* kName = "IRecordingDocument";
    using I = ostra::IRecordingDocument;
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{&I::ScanLine,
                                                                      &I::SetTitle,
                                                                      &I::CloseAllWindows,
                                                                      &I::ShowToolbars,
                                                                      &I::SwitchToLinescanDiagram,
                                                                      &I::BringToTop,
                                                                      &I::RedrawImage};
};

struct OleRecordingFace {
    static constexpr const char* kName = "IOleRecording";
    using I = ostra::IOleRecording;
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &I::ScanMode, &I::SamplesPerLine, &I::LinesPerPlane, &I::PlanesPerVolume,
        &I::ZoomX,    &I::ZoomY,          &I::Tracks};
};

// The track and detection-channel collections answer the rows every collection of the
// acquisition-parameter tree shares.
struct AcquisitionCollectionRows {
    using I = ostra::IOleAcquisitionCollection;
    static constexpr std::array<const platform::MemberInfo*, 2> kRows{&I::Count, &I::Item};
};

struct OleTracksFace : AcquisitionCollectionRows {
    static constexpr const char* kName = "IOleTracks";
};

struct OleTrackFace {
    static constexpr const char* kName = "IOleTrack";
    using I = ostra::IOleTrack;
    static constexpr std::array<const platform::MemberInfo*, 5> kRows{
        &I::Acquire, &I::IsBleachTrack, &I::IsRatioTrack, &I::DetectionChannels,
        &I::SampleObservationTime};
};

struct OleDetectionChannelsFace : AcquisitionCollectionRows {
    static constexpr const char* kName = "IOleDetectionChannels";
};

struct OleDetectionChannelFace {
    static constexpr const char* kName = "IOleDetectionChannel";
    static constexpr std::array<const platform::MemberInfo*, 1> kRows{
        &ostra::IOleDetectionChannel::Acquire};
};

using COstraDriver = platform::CDispatchDriver<OstraFace>;
using CRecordingDocumentDriver = platform::CDispatchDriver<RecordingDocumentFace>;
using COleRecordingDriver = platform::CDispatchDriver<OleRecordingFace>;
using COleTracksDriver = platform::CDispatchDriver<OleTracksFace>;
using COleTrackDriver = platform::CDispatchDriver<OleTrackFace>;
using COleDetectionChannelsDriver = platform::CDispatchDriver<OleDetectionChannelsFace>;
using COleDetectionChannelDriver = platform::CDispatchDriver<OleDetectionChannelFace>;

// Every face, by the name of the interface it calls.
inline constexpr platform::ClientFace kOstraFaces[] = {
    {OstraFace::kName, OstraFace::kRows},
    {RecordingDocumentFace::kName, RecordingDocumentFace::kRows},
    {OleRecordingFace::kName, OleRecordingFace::kRows},
    {OleTracksFace::kName, OleTracksFace::kRows},
    {OleTrackFace::kName, OleTrackFace::kRows},
    {OleDetectionChannelsFace::kName, OleDetectionChannelsFace::kRows},
    {OleDetectionChannelFace::kName, OleDetectionChannelFace::kRows},
};

} // namespace pinhole
