// OstraTrack: one scan track of the recording (sampling, multiplex order and type, collimators,
// bleach and ratio roles, triggers) with its detection, illumination and data channels and beam
// splitters, and COstraTrack, its binding object. Sampling settings reach every track while
// TrackDataForAll is on; a detection channel is switched together with its data channel within
// the channel limits of the track and the recording; the multiplex order counts from 0 here.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/ostra_object.h>
#include <automation/object-model/data-server-objects/recording_walk.h>
#include <automation/object-model/data-server-objects/track_binding.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

inline constexpr const char* kScanRunningText = "Switching channels not allowed during scan.";
inline constexpr const char* kAddChannelLimitText =
    "Can't add new channels.\nMaximum total number of active channels reached!";
inline constexpr const char* kEnableChannelLimitText =
    "Can't enable new channel.\nMaximum number of active channels per track reached!";
inline constexpr const char* kAcquireTrackLimitText =
    "Can't acquire track.\nMaximum total number of active channels reached!\nDisable channel(s) "
    "of a other track";
inline constexpr const char* kTrackAcquireEvent = "TrackAcquire";
inline constexpr std::int32_t kTrackAcquirePropertyNr = 2;
// The filters of the beam splitters NT1 and NT3 that keep each other company.
inline constexpr const char* kMirrorFilter = "Mirror";
inline constexpr const char* kPlateFilter = "Plate";
inline constexpr const char* kRatioTrackName = "RatioTrack";
inline constexpr const char* kRatioChannel1 = "R1";
inline constexpr const char* kRatioChannel2 = "R2";
// What the ratio dialog answers when it is not shown.
inline constexpr std::int32_t kDialogCancelled = 2;

// The kinds of a track's children, as the track's collections hold them.
enum class TrackChildKind { DataChannel, DetectionChannel, BeamSplitter, IlluminationChannel };

class COstraTrack : public COstraItemHelper<OleTrackFace> {
public:
    COstraTrack() : COstraItemHelper("COstraTrack", "Track") {}

    ChildCollection Children(TrackChildKind kind) const;

    // A sampling setting: on every track of the root's recording while TrackDataForAll is on,
    // else on this track; whether any track changed.
    template <const platform::MemberInfo& Row, class T>
    bool ApplySampling(const T& value);
    void ApplySampleObservationTime(double time);
    void ApplyMultiplexType(std::int32_t type);
    std::int32_t GetMultiplexOrder() const;
    void ApplyMultiplexOrder(std::int32_t order);
    // Values below 1 count as 1.
    void ApplyBleachCount(std::int32_t count);
    // Switched on only while the recording's active channels, this track's counted as on, stay
    // within the limit; switching off releases ratio channels that lost their source.
    void ApplyAcquire(bool on);

    // Adds a child of that name set to its kind's defaults; true at once when one exists.
    bool AddChild(TrackChildKind kind, const std::string& name);
    // False, without a server call, for an index outside the collection; a detection channel
    // goes with its data channel.
    bool RemoveChild(TrackChildKind kind, std::int32_t index);
    // Removes the detection channel with the data channel of its name.
    bool RemoveDetectionChannel(std::int32_t index);
    // The acquired detection channels; 0 while the track is off; none when one cannot be had.
    std::optional<std::int32_t> ActiveChannels() const;
    bool SwitchDetectionChannel(std::int32_t channel, bool on, std::int32_t color,
                                std::int32_t bits);
    // Announces a change.
    void ApplyBleachAfterScanNumber(bool on);
    // Not written while the time series is paused; on every track with TrackDataForAll.
    void ApplyTimeBetweenStacks(double time);
    // The `active`-th (from 0) acquired detection channel in index order; none past the last.
    platform::ComPtr<platform::IDispatch> ActivatedDetectionChannel(std::int32_t active) const;
    // The ratio dialog for the data channel at `index`; cancelled (2) when there is none.
    std::int32_t RatioDialog(std::int32_t index) const;

    // A track just added: bleach flag and multiplex order, default sampling, the collimators of
    // the hardware, for a normal track the detection and data channels of the hardware's point
    // detectors and the beam splitters, the illumination channels of the laser lines; then
    // acquired and, for a normal track, channel 1 on. False when a collimator cannot be
    // selected or a child cannot be added.
    bool InitialiseNewTrack(bool bleach, std::int32_t order);
    // The ratio track just added: named, acquired, with the data channels "R1" and "R2".
    bool InitialiseRatioTrack(std::int32_t order);
    // Moves the track to another multiplex order; the ratio track's data channels that took a
    // source from the old order take it from the new one.
    void ChangeMultiplexOrder(std::int32_t order);
    // A ratio track has its data channels "R1" and "R2" (added when missing); true at once for
    // another track or a ratio track with two data channels.
    bool EnsureRatioChannels();
    // The illumination channel of each laser line, set to that line at a low power and off.
    bool AddLaserLineChannels();
    // Adds the illumination channels of the laser lines the track lacks, as a new track gets
    // them; the channels it has keep their power and switch.
    bool AddMissingLaserLineChannels();

    // Brings the track in line with the installed hardware: beam splitters, point detectors,
    // pinholes, collimators, illumination channels, filters, amplifiers and triggers that the
    // hardware lacks are emptied, replaced or removed, each with a line in `report` (when
    // given). False when a channel cannot be had.
    bool CheckTrack(std::string* report = nullptr);
    // Keeps the beam splitters NT1 and NT3 compatible, led by NT1 (`splitterNT1`) or by NT3;
    // false when either is missing in the hardware or the track.
    bool CheckBeamSplitters(bool splitterNT1);

private:
    bool AddLaserLineChannels(bool onlyMissing);
    // Off, at the given multiplex order, frame by frame with plain sampling, one bleach, no
    // triggers.
    void SetNewTrackValues(std::int32_t order);
    // The first refusal of switching one more channel on, or null.
    const char* ChannelLimitRefusal() const;
};

class OstraTrack : public COstraObject<OstraTrack, COstraTrack>, public ITrackBinding {
public:
    static constexpr std::string_view kVariable = kMacroTrackVar;
    OstraTrack() : COstraObject("OstraTrack") {}
    static const platform::DispatchMap& dispatchMap();
    TrackDriver BoundTrack() const override { return GetHelper().Item(); }
};

} // namespace kyr7vba
