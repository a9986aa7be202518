// OstraRecording: the scan set-up of one recording (frame size, zoom, rotation, scan mode,
// triggers) with its tracks, lasers, timers and markers, and COstraRecording, its binding
// object. It adds the rules the data server leaves open: at most 4 ordinary tracks, 1 bleach
// and 1 ratio track, which stay last in the multiplex order; 8 active channels in the
// recording; multiplex orders without gaps after a removal; names of new tracks; line lengths
// in multiples of 4.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/ostra_object.h>
#include <automation/object-model/data-server-objects/recording_walk.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

inline constexpr std::int32_t kMaxNormalTracks = 4;
inline constexpr std::int32_t kMaxBleachTracks = 1;
inline constexpr std::int32_t kMaxRatioTracks = 1;
inline constexpr const char* kTrackLimitText =
    "Can't add more tracks.\n\nOnly %ld track(s) allowed.";
inline constexpr const char* kRecordingChannelLimitText =
    "Can't add more tracks.\n\nOnly %ld active channels allowed.\nDisable a channel or remove a "
    "track.";
inline constexpr const char* kBleachTrackLimitText =
    "Can't add more bleach tracks.\n\nOnly %ld bleachtrack(s) allowed.";
inline constexpr const char* kRatioTrackLimitText =
    "Can't add more ratio tracks.\n\nOnly %ld ratio track(s) allowed.";
inline constexpr const char* kTrackAddNewEvent = "TrackAddNew";
inline constexpr const char* kTrackRemoveEvent = "TrackRemove";

// The line length a recording takes: a multiple of 4, at least 4.
std::int32_t SamplesPerLineOf(std::int32_t samples);

// The recording's children other than tracks.
enum class RecordingChildKind { Laser, Timer, Marker };

class COstraRecording : public COstraItemHelper<OleRecordingFace> {
public:
    COstraRecording() : COstraItemHelper("COstraRecording", "Recording") {}

    ChildCollection Tracks() const;
    ChildCollection Children(RecordingChildKind kind) const;
    std::int32_t TrackCount() const;
    std::int32_t NumberOfChannels() const;

    // Set when different, then announced under `event`.
    template <const platform::MemberInfo& Row, class T>
    void SetAnnounced(const T& value, const char* event);
    void ApplySamplesPerLine(std::int32_t samples);
    void ApplyFrameSpacing(double spacing);
    void ApplyScanMode(const std::string& mode);
    void ApplyTimeSeries(bool on);
    void ApplySpecialScanMode(const std::string& mode);
    void ApplyScanDirection(std::int32_t direction);
    void ApplyFramesPerStack(std::int32_t frames);

    // Counts of the tracks of each kind; normal tracks also only those that acquire.
    std::int32_t NormalTrackCount(bool acquiredOnly = false) const;
    std::int32_t BleachTrackCount() const;
    std::int32_t RatioTrackCount() const;
    // The last bleach (ratio) track by index; unbound when there is none.
    TrackDriver BleachTrack() const;
    TrackDriver RatioTrack() const;
    TrackDriver TrackWithOrder(std::int32_t order) const;

    // A new track set up from the hardware; false after a refusal or when the server gave none.
    bool AddTrack(const std::string& name);
    bool AddBleachTrack(const std::string& name);
    bool AddRatioTrack(const std::string& name);
    // Removes the track and closes the gap in the multiplex orders.
    bool RemoveTrack(std::int32_t index);
    bool RemoveTrackByMultiplexOrder(std::int32_t order);
    // Removes every track from the last; false at the first removal that fails.
    bool RemoveAllTracks();
    // "Track<n>" for the first n from the track count + 1 that no track has.
    std::string MakeNewTrackName() const;
    // A laser, timer or marker named and set to its kind's defaults.
    bool AddChild(RecordingChildKind kind, const std::string& name);
    // False, without a server call, for an index outside the collection.
    bool RemoveChild(RecordingChildKind kind, std::int32_t index);
    // The `order`-th (from 0) acquired detection channel of the tracks in multiplex order, with
    // its track; none past the last.
    std::pair<platform::ComPtr<platform::IDispatch>, TrackDriver>
    DetectionChannelOfActiveOrder(std::int32_t order) const;
    bool LaserExists(const std::string& name) const;

private:
    // Adds a track of that kind (as InitialiseNewTrack's bleach flag, or ratio), keeps the
    // special tracks last and synchronises the tracks; announcements stay off meanwhile.
    enum class NewTrack { Normal, Bleach, Ratio };
    bool AddTrackOfKind(NewTrack kind, const std::string& name);
    // Exchanges the orders of `special` and the new track when `special` stands before it.
    void KeepLast(const TrackDriver& special, const TrackDriver& added) const;
    void ShowLimit(const char* format, std::int32_t limit) const;
};

class OstraRecording : public COstraObject<OstraRecording, COstraRecording> {
public:
    static constexpr std::string_view kVariable = kMacroRecordingVar;
    OstraRecording() : COstraObject("OstraRecording") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
