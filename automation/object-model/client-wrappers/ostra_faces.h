// The faces of the data server's objects as this server calls them: for each interface, its
// name and the rows called on it, every one the data server's own published row. The eight
// collections of the acquisition-parameter tree share one face.
#pragma once

#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/ole_options_interface.h>
#include <data-server/interface/ole_predefined_channel_colors_interface.h>

#include <automation/object-model/client-wrappers/client_face.h>

#include <array>

namespace kyr7vba {

// Pairs each data server interface with the rows called on it, in the same form as the hardware
// faces. OstraFace covers the top object, and the track face and its element faces cover the
// acquisition parameters below it. The collection interfaces have no types of their own:
// kOstraFaces enters them under literal names, all with the rows of AcquisitionCollectionFace, so
// 13 types fill 20 entries. The last three faces refer to row tables kept by the data server
// instead of listing rows here. A new face or collection takes effect in the table only once it is
// entered there.
struct OstraFace {
    static constexpr const char* kName = "IOstra";
    // Ten operations appear twice, once plain and once with ModlessDialog, such as CalculateRatio
    // and CalculateRatioModlessDialog. CalculatePixelShift, InterpolateContrast, DefineRois and
    // DefineBleachRois are listed in the dialog form only. Modless is the published spelling. With
    // 94 entries the size is easily missed: one row added without raising it fails to compile, and
    // one removed without lowering it leaves a null pointer at the end.
    static constexpr std::array<const platform::MemberInfo*, 94> kRows{
        &ostra::IOstra::UiVersion,
        &ostra::IOstra::Login,
        &ostra::IOstra::Logout,
        &ostra::IOstra::SetParentWindowHandle,
        &ostra::IOstra::BootHardware,
        &ostra::IOstra::ShutDownHardware,
        &ostra::IOstra::Reboot,
        &ostra::IOstra::Mavik,
        &ostra::IOstra::SetEventHandler,
        &ostra::IOstra::ReleaseEventHandler,
        &ostra::IOstra::Recording,
        &ostra::IOstra::RecordingDocuments,
        &ostra::IOstra::ActiveRecordingDocument,
        &ostra::IOstra::MRUDatabases,
        &ostra::IOstra::StartScan,
        &ostra::IOstra::StartContinuousScan,
        &ostra::IOstra::ScanPlaneAndSelectHorizontal,
        &ostra::IOstra::ScanVerticalPlaneAndSelectRange,
        &ostra::IOstra::StartAutoBC,
        &ostra::IOstra::StartScanMeanOfRois,
        &ostra::IOstra::NewScanWindow,
        &ostra::IOstra::OpenRecording,
        &ostra::IOstra::SaveRecording,
        &ostra::IOstra::SaveRecordingAs,
        &ostra::IOstra::OpenDatabase,
        &ostra::IOstra::NewDatabase,
        &ostra::IOstra::ImportRecording,
        &ostra::IOstra::ExportRecording,
        &ostra::IOstra::CalculateProjection,
        &ostra::IOstra::CalculateDepthCoding,
        &ostra::IOstra::CalculateStereoImage,
        &ostra::IOstra::CalculateRatio,
        &ostra::IOstra::CalculateAdd,
        &ostra::IOstra::CalculateSubtract,
        &ostra::IOstra::CalculateMultiply,
        &ostra::IOstra::CalculateDivide,
        &ostra::IOstra::CalculateFilter,
        &ostra::IOstra::NewRecordingWithCurrentBandC,
        &ostra::IOstra::DuplicateRecordingDocument,
        &ostra::IOstra::DisplayChannelCopy,
        &ostra::IOstra::CalculateProjectionModlessDialog,
        &ostra::IOstra::CalculateDepthCodingModlessDialog,
        &ostra::IOstra::CalculateStereoImageModlessDialog,
        &ostra::IOstra::CalculateRatioModlessDialog,
        &ostra::IOstra::CalculateAddModlessDialog,
        &ostra::IOstra::CalculateSubtractModlessDialog,
        &ostra::IOstra::CalculateMultiplyModlessDialog,
        &ostra::IOstra::CalculateDivideModlessDialog,
        &ostra::IOstra::CalculateFilterModlessDialog,
        &ostra::IOstra::CalculatePixelShiftModlessDialog,
        &ostra::IOstra::InterpolateContrastModlessDialog,
        &ostra::IOstra::DisplayChannelCopyModlessDialog,
        &ostra::IOstra::TestGrid,
        &ostra::IOstra::GetSelectedHorizontalLineX,
        &ostra::IOstra::GetSelectedHorizontalLineY,
        &ostra::IOstra::GetSelectedUpperPosition,
        &ostra::IOstra::SetSelectedUpperPosition,
        &ostra::IOstra::GetSelectedLowerPosition,
        &ostra::IOstra::SetSelectedLowerPosition,
        &ostra::IOstra::GetSelectedCurrentPosition,
        &ostra::IOstra::SetSelectedCurrentPosition,
        &ostra::IOstra::OptionsDialog,
        &ostra::IOstra::FullScreen,
        &ostra::IOstra::GuidedModeDatabase,
        &ostra::IOstra::ExportToGuidedMode,
        &ostra::IOstra::ReuseFromGuidedMode,
        &ostra::IOstra::Options,
        &ostra::IOstra::CloseAllImageWindows,
        &ostra::IOstra::OpenFluorescenceDatabase,
        &ostra::IOstra::HorizontalSelectLine,
        &ostra::IOstra::CreateBackupRecording,
        &ostra::IOstra::PredefinedChannelColors,
        &ostra::IOstra::StartInvisibleScan,
        &ostra::IOstra::StartInvisibleContinuousScan,
        &ostra::IOstra::StartFastScan,
        &ostra::IOstra::DefineRoisModlessDialog,
        &ostra::IOstra::DefineBleachRoisModlessDialog,
        &ostra::IOstra::SetMarker,
        &ostra::IOstra::Bleach,
        &ostra::IOstra::ShowStatusDialog,
        &ostra::IOstra::IsStatusDialogVisible,
        &ostra::IOstra::IsValidRoi,
        &ostra::IOstra::IsValidBleachRoi,
        &ostra::IOstra::MultiImagePrintWindow,
        &ostra::IOstra::ImageDatabaseForReadAccess,
        &ostra::IOstra::RoiList,
        &ostra::IOstra::UpdateRoiDialog,
        &ostra::IOstra::OpenGuidedModeDatabase,
        &ostra::IOstra::MakeNewImageDocument,
        &ostra::IOstra::MakeNewLinescanImageDocument,
        &ostra::IOstra::CloseAllDatabaseWindows,
        &ostra::IOstra::CloseAllDialogs,
        &ostra::IOstra::GetLastScanDestination,
        &ostra::IOstra::CameraDialog};
};

// The first 21 rows belong to the track itself, and the last four name its collections. Each of
// those is handled in two stages: AcquisitionCollectionFace for the collection, then the element's
// face, for example OleDetectionChannelFace for an item of DetectionChannels.
struct OleTrackFace {
    static constexpr const char* kName = "IOleTrack";
    // The collimators have two numbered places, and the digit ties an id to its position:
    // IDAvailableCollimator1 goes with CollimatorPosition1, and IDAvailableCollimator2 with
    // CollimatorPosition2.
    static constexpr std::array<const platform::MemberInfo*, 25> kRows{
        &ostra::IOleTrack::Name,
        &ostra::IOleTrack::TimeBetweenStacks,
        &ostra::IOleTrack::SampleObservationTime,
        &ostra::IOleTrack::SamplingMode,
        &ostra::IOleTrack::SamplingMethod,
        &ostra::IOleTrack::SamplingNumber,
        &ostra::IOleTrack::MultiplexType,
        &ostra::IOleTrack::MultiplexOrder,
        &ostra::IOleTrack::IDAvailableCollimator1,
        &ostra::IOleTrack::CollimatorPosition1,
        &ostra::IOleTrack::IDAvailableCollimator2,
        &ostra::IOleTrack::CollimatorPosition2,
        &ostra::IOleTrack::Acquire,
        &ostra::IOleTrack::IsBleachTrack,
        &ostra::IOleTrack::IsBleachAfterScanNumber,
        &ostra::IOleTrack::UseBleachParameters,
        &ostra::IOleTrack::BleachScanNumber,
        &ostra::IOleTrack::TriggerIn,
        &ostra::IOleTrack::TriggerOut,
        &ostra::IOleTrack::IsRatioTrack,
        &ostra::IOleTrack::BleachCount,
        &ostra::IOleTrack::DetectionChannels,
        &ostra::IOleTrack::IlluminationChannels,
        &ostra::IOleTrack::BeamSplitters,
        &ostra::IOleTrack::DataChannels};
};

// Detector gain, amplifier gain and amplifier offset each have one row for the first image and one
// for the last. Code that wants a constant value over a series has both rows of the pair to
// consider, since setting one says nothing about the other.
struct OleDetectionChannelFace {
    static constexpr const char* kName = "IOleDetectionChannel";
    // The two filter places are numbered differently from the track's collimators: the first has
    // no digit and the second ends in 1, so IDPotentialFilter goes with IDAvailableFilterSet and
    // IDPotentialFilter1 with IDAvailableFilterSet1. Some names begin with Id and others with ID,
    // and the wrong capitals do not compile.
    static constexpr std::array<const platform::MemberInfo*, 20> kRows{
        &ostra::IOleDetectionChannel::Name,
        &ostra::IOleDetectionChannel::IdAvailablePointDetector,
        &ostra::IOleDetectionChannel::DetectorGainFirstImage,
        &ostra::IOleDetectionChannel::DetectorGainLastImage,
        &ostra::IOleDetectionChannel::IdAvailableAmplifier,
        &ostra::IOleDetectionChannel::AmplifierGainFirstImage,
        &ostra::IOleDetectionChannel::AmplifierGainLastImage,
        &ostra::IOleDetectionChannel::AmplifierOffsetFirstImage,
        &ostra::IOleDetectionChannel::AmplifierOffsetLastImage,
        &ostra::IOleDetectionChannel::IdAvailablePinhole,
        &ostra::IOleDetectionChannel::PinholeDiameter,
        &ostra::IOleDetectionChannel::IDAvailableFilterSet,
        &ostra::IOleDetectionChannel::IDPotentialFilter,
        &ostra::IOleDetectionChannel::IDAvailableFilterSet1,
        &ostra::IOleDetectionChannel::IDPotentialFilter1,
        &ostra::IOleDetectionChannel::IDAvailableIntegrator,
        &ostra::IOleDetectionChannel::CountingTrigger,
        &ostra::IOleDetectionChannel::IntegratorMode,
        &ostra::IOleDetectionChannel::SpecialMode,
        &ostra::IOleDetectionChannel::Acquire};
};

// An element of the track's IlluminationChannels collection. It points to a detection channel
// through DetectionChannelName and has no id row for it. Wavelength and Power sit on the element
// directly, while OleLaserFace has a Power of its own.
struct OleIlluminationChannelFace {
    static constexpr const char* kName = "IOleIlluminationChannel";
    static constexpr std::array<const platform::MemberInfo*, 5> kRows{
        &ostra::IOleIlluminationChannel::Name, &ostra::IOleIlluminationChannel::Wavelength,
        &ostra::IOleIlluminationChannel::Power, &ostra::IOleIlluminationChannel::Acquire,
        &ostra::IOleIlluminationChannel::DetectionChannelName};
};

// IDPotentialFilter and IDAvailableFilterSet are also row names of IOleDetectionChannel. Only the
// qualifier keeps them apart, and the compiler accepts either one in this list.
struct OleBeamSplitterFace {
    static constexpr const char* kName = "IOleBeamSplitter";
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{
        &ostra::IOleBeamSplitter::IDPotentialFilter, &ostra::IOleBeamSplitter::IDAvailableFilterSet,
        &ostra::IOleBeamSplitter::Name};
};

// Five general rows come first, then nine for ratios: the type, two tracks, two channels and four
// constants, together 14. The digits pair RatioTrack1 with RatioChannel1 and RatioTrack2 with
// RatioChannel2, while the constants run on to 4.
struct OleDataChannelFace {
    static constexpr const char* kName = "IOleDataChannel";
    static constexpr std::array<const platform::MemberInfo*, 14> kRows{
        &ostra::IOleDataChannel::Name,           &ostra::IOleDataChannel::MMFIndex,
        &ostra::IOleDataChannel::ColorRef,       &ostra::IOleDataChannel::BitsPerSample,
        &ostra::IOleDataChannel::Acquire,        &ostra::IOleDataChannel::RatioType,
        &ostra::IOleDataChannel::RatioTrack1,    &ostra::IOleDataChannel::RatioTrack2,
        &ostra::IOleDataChannel::RatioChannel1,  &ostra::IOleDataChannel::RatioChannel2,
        &ostra::IOleDataChannel::RatioConstant1, &ostra::IOleDataChannel::RatioConstant2,
        &ostra::IOleDataChannel::RatioConstant3, &ostra::IOleDataChannel::RatioConstant4};
};

// A laser's entry in the acquisition parameters, not the device itself, which LaserFace covers
// with rows of another program. It is the one element face here without a Name row;
// IdAvailableLaser is what tells one entry from another.
struct OleLaserFace {
    static constexpr const char* kName = "IOleLaser";
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{
        &ostra::IOleLaser::IdAvailableLaser, &ostra::IOleLaser::Power, &ostra::IOleLaser::Acquire};
};

// Shares Name, Description, TriggerIn and TriggerOut with OleMarkerFace by name and adds
// TimeInterval, ActivationTime and ActivationNumber. The shared names are still taken from each
// interface separately, so a change to one face does not reach the other.
struct OleTimerFace {
    static constexpr const char* kName = "IOleTimer";
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &ostra::IOleTimer::Name,
        &ostra::IOleTimer::Description,
        &ostra::IOleTimer::TimeInterval,
        &ostra::IOleTimer::TriggerIn,
        &ostra::IOleTimer::TriggerOut,
        &ostra::IOleTimer::ActivationTime,
        &ostra::IOleTimer::ActivationNumber};
};

// The four rows a timer also has, without the interval and activation rows. Reading when something
// is due is therefore possible through OleTimerFace but not through this face.
struct OleMarkerFace {
    static constexpr const char* kName = "IOleMarker";
    static constexpr std::array<const platform::MemberInfo*, 4> kRows{
        &ostra::IOleMarker::Name, &ostra::IOleMarker::Description, &ostra::IOleMarker::TriggerIn,
        &ostra::IOleMarker::TriggerOut};
};

// One face for all eight collections, since the same four rows are called on each. A row added
// here, with the size raised from 4 to 5, appears in all eight table entries at once, so it has to
// be valid for every one of them.
struct AcquisitionCollectionFace {
    // This name is in none of the kOstraFaces entries, which carry literals such as IOleTracks and
    // IOleLasers. A search of the table for the shared name finds nothing, and renaming a
    // collection means editing its literal.
    static constexpr const char* kName = "IOleAcquisitionCollection";
    static constexpr std::array<const platform::MemberInfo*, 4> kRows{
        &ostra::IOleAcquisitionCollection::Count, &ostra::IOleAcquisitionCollection::Item,
        &ostra::IOleAcquisitionCollection::AddNew, &ostra::IOleAcquisitionCollection::Remove};
};

// Holds every row in the data server's own table, not a selection of those called here. There is
// no size to keep in step: a row added to that table becomes part of this face at the next build.
struct OleOptionsFace {
    static constexpr const char* kName = "IOleOptions";
    // A reference, so no second array exists, and auto takes over the table's type with its
    // length. For the constexpr binding to compile, the table has to be an object with static
    // storage.
    static constexpr const auto& kRows = ostra::kIOleOptionsRows;
};

// Refers to the whole published table in the same way as OleOptionsFace.
struct PredefinedChannelColorsFace {
    // The string begins with IID_, unlike the other names in this header, and kOstraFaces carries
    // it in full. Whatever compares with that entry needs the prefix too.
    static constexpr const char* kName = "IID_IOlePredefinedChannelColors";
    static constexpr const auto& kRows = ostra::kIOlePredefinedChannelColorsRows;
};

// Takes its rows from a static member of ostra::IOleRecording, where the two faces above use
// constants at namespace level. The effect is the same: the data server decides which rows are in
// the face, and nothing is counted or listed here.
struct OleRecordingFace {
    static constexpr const char* kName = "IOleRecording";
    static constexpr const auto& kRows = ostra::IOleRecording::kRows;
};

// Every face, by the name of the interface it calls.
inline constexpr ClientFace kOstraFaces[] = {
    {OstraFace::kName, OstraFace::kRows},
    {OleTrackFace::kName, OleTrackFace::kRows},
    {OleDetectionChannelFace::kName, OleDetectionChannelFace::kRows},
    {OleIlluminationChannelFace::kName, OleIlluminationChannelFace::kRows},
    {OleBeamSplitterFace::kName, OleBeamSplitterFace::kRows},
    {OleDataChannelFace::kName, OleDataChannelFace::kRows},
    {OleLaserFace::kName, OleLaserFace::kRows},
    {OleTimerFace::kName, OleTimerFace::kRows},
    {OleMarkerFace::kName, OleMarkerFace::kRows},
    {"IOleTracks", AcquisitionCollectionFace::kRows},
    {"IOleLasers", AcquisitionCollectionFace::kRows},
    {"IOleTimers", AcquisitionCollectionFace::kRows},
    {"IOleMarkers", AcquisitionCollectionFace::kRows},
    {"IOleDetectionChannels", AcquisitionCollectionFace::kRows},
    {"IOleIlluminationChannels", AcquisitionCollectionFace::kRows},
    {"IOleBeamSplitters", AcquisitionCollectionFace::kRows},
    {"IOleDataChannels", AcquisitionCollectionFace::kRows},
    {OleOptionsFace::kName, OleOptionsFace::kRows},
    {PredefinedChannelColorsFace::kName, PredefinedChannelColorsFace::kRows},
    {OleRecordingFace::kName, OleRecordingFace::kRows},
};

} // namespace kyr7vba
