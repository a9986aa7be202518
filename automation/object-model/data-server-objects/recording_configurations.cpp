// Storing and loading whole recording configurations, track configurations and bleach settings.
#include <automation/object-model/data-server-objects/recording_configurations.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/data-server-objects/ostra_data_channel.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/record_check.h>
#include <automation/object-model/data-server-objects/track_store.h>
#include <automation/object-model/events/local_events.h>
#include <automation/object-model/tools/tools.h>

#include <string_view>

namespace kyr7vba {

namespace {
using R = ostra::IOleRecording;
using TrackRows = ostra::IOleTrack;

// A stored sample time below this is no speed of the scanner; it loads as kSlowSampleTime.
constexpr double kFastestSampleTime = 6.9e-07;
// Also the time a Sampling starts with. A stored 5e-07 lies under the limit and loads as 4.48e-06,
// while 1e-06 is kept as it is.
constexpr double kSlowSampleTime = 4.48e-06;
// One value serves as mode, number and method alike when averaging is to be loaded but the
// configuration holds no sampling mode.
constexpr std::int32_t kPlainSampling = 1;
// Taken when the configuration has no multiplex type value.
constexpr std::int32_t kDefaultMultiplexType = 1;
// Stands in for the bit depth when the current first track has no active data channel to read it
// from.
constexpr std::int32_t kRecordedDefaultBits = 8;

constexpr const char* kSampleTime = "SampleTime";
constexpr const char* kSamplingMode = "SamplingMode";
constexpr const char* kSamplingNumber = "SamplingNumber";
constexpr const char* kSamplingMethod = "SamplingMethod";
constexpr const char* kMultiplexType = "MultiplexType";
constexpr const char* kFastSwitch = "FastSwitch";
constexpr const char* kTrackName = "TrackName";

// Which option lets a recording value load.
enum class Group { Always, FrameSize, RotationAndOffset, Objective, Zoom, ScanDirection };

// The switch has no default label; a group added to the enum without a case here ends at the last
// return and is never loaded.
bool Selected(const ConfigLoadOptions& options, Group group) {
    switch (group) {
    case Group::Always:
        return true;
    case Group::FrameSize:
        return options.frameSize;
    case Group::RotationAndOffset:
        return options.rotationAndOffset;
    case Group::Objective:
        return options.objective;
    case Group::Zoom:
        return options.zoom;
    case Group::ScanDirection:
        return options.scanDirection;
    }
    return false;
}

// The recording's own stored values in the order they are written: `fn`<Row>(value name, group).
template <class Fn>
void ForEachRecordingValue(Fn fn) {
    // Saving and loading both walk this one list, so a value name and its recording member cannot
    // drift apart, and a row added here is both stored and read. Some names differ from the
    // member, such as "LinesPerFrame" for LinesPerPlane; renaming a string would cut off the
    // values already stored under it.
    fn.template operator()<R::Description>("Description", Group::Always);
    fn.template operator()<R::SamplesPerLine>("SamplesPerLine", Group::FrameSize);
    fn.template operator()<R::LinesPerPlane>("LinesPerFrame", Group::FrameSize);
    fn.template operator()<R::PlanesPerVolume>("FramesPerStack", Group::FrameSize);
    fn.template operator()<R::StacksPerRecord>("StacksPerRecord", Group::FrameSize);
    fn.template operator()<R::Rotation>("Rotation", Group::RotationAndOffset);
    fn.template operator()<R::Sample0X>("Sample0X", Group::RotationAndOffset);
    fn.template operator()<R::Sample0Y>("Sample0Y", Group::RotationAndOffset);
    fn.template operator()<R::Sample0Z>("Sample0Z", Group::RotationAndOffset);
    fn.template operator()<R::AvailableObjective>("Objective", Group::Objective);
    fn.template operator()<R::ZoomX>("ZoomX", Group::Zoom);
    fn.template operator()<R::ZoomY>("ZoomY", Group::Zoom);
    fn.template operator()<R::ZoomZ>("ZoomZ", Group::Zoom);
    fn.template operator()<R::ScanDirection>("ScanDirection", Group::ScanDirection);
}

// The subkey of a track in a recording configuration.
std::string TrackSubkey(const TrackDriver& track) {
    // The order counts from zero here: a normal track whose MultiplexOrder is 1 is stored as "0",
    // a ratio track whose MultiplexOrder is 3 as "2_R". The load tells the kinds apart by the last
    // character alone, so the suffixes have to keep ending in a letter of their own.
    const std::string order = std::to_string(MultiplexOrderOf(track));
    if (IsRatioTrack(track))
        return order + "_R";
    if (IsBleachTrack(track))
        return order + "_B";
    return order;
}

// The averaging, the sample time and the multiplex type are stored once, at the recording's own
// key, and come from the track with order 0; LoadRecordingInto gives them back to the track that
// has order 0 after the load.
bool WriteRecording(const ConfigurationContext& context, const COstraRecording& recording,
                    CKeyWriter& w, const std::string& key) {
    // The group is ignored when writing. Every value is stored, and the options decide only at the
    // load which of them are used.
    ForEachRecordingValue([&]<const platform::MemberInfo & Row>(const char* value, Group) {
        w.Value(key, value, recording.Get<Row>());
    });
    const TrackDriver first = recording.TrackWithOrder(0);
    if (!first.IsBound())
        return false;
    w.Double(key, kSampleTime, first.Call<TrackRows::SampleObservationTime>());
    w.Long(key, kSamplingMode, first.Call<TrackRows::SamplingMode>());
    w.Long(key, kSamplingNumber, first.Call<TrackRows::SamplingNumber>());
    w.Long(key, kSamplingMethod, first.Call<TrackRows::SamplingMethod>());
    w.Long(key, kMultiplexType, first.Call<TrackRows::MultiplexType>());
    w.Long(key, kFastSwitch, context.root->GetFastTrackSwitch());

    // An incomplete walk counts as a failure, as otherwise a configuration could be stored with
    // tracks missing and nobody told.
    const auto walk = ItemsOf<OleTrackFace>(recording.Tracks());
    if (!walk.complete || walk.items.empty())
        return false;
    for (const TrackDriver& item : walk.items) {
        COstraTrack track;
        if (!track.Attach(context.root, item.GetDispatch()) ||
            !WriteTrack(w, track, SubkeyPath(key, TrackSubkey(item))))
            return false;
    }
    return true;
}

// The averaging and speed of the first track as the load will set them.
struct Sampling {
    // These starting values survive only where ReadSampling finds nothing to put in their place,
    // for instance a mode, number and method of 1 when no sampling mode is stored.
    std::int32_t mode = kPlainSampling;
    std::int32_t number = kPlainSampling;
    std::int32_t method = kPlainSampling;
    double time = kSlowSampleTime;
    std::int32_t bits = kRecordedDefaultBits;
};

// For each of averaging, speed and bit depth the option picks the source: selected means the
// stored value, not selected means what the current first track has. Bit depth has no stored value
// at this level, so with its option on `bits` is neither read here nor used later.
bool ReadSampling(const ConfigurationContext& context, const COstraRecording& recording,
                  const std::string& key, Sampling& sampling) {
    const CTools& r = *context.registry;
    const ConfigLoadOptions& options = context.options;
    COstraTrack first;
    // A missing first track is no failure yet. It matters only when one of the three options is
    // off; with all three on, a recording without tracks can still be loaded into.
    const bool hasFirst = first.Attach(context.root, recording.TrackWithOrder(0).GetDispatch());
    if (options.average) {
        // The mode's presence speaks for all three values, since WriteRecording writes them
        // together.
        if (r.ExistValue(key, kSamplingMode)) {
            sampling.mode = r.GetLong(key, kSamplingMode);
            sampling.number = r.GetLong(key, kSamplingNumber);
            sampling.method = r.GetLong(key, kSamplingMethod);
        }
    } else {
        if (!hasFirst)
            return false;
        sampling.mode = first.Get<TrackRows::SamplingMode>();
        sampling.number = first.Get<TrackRows::SamplingNumber>();
        sampling.method = first.Get<TrackRows::SamplingMethod>();
    }
    if (options.speed) {
        const double time = r.GetDouble(key, kSampleTime);
        sampling.time = time >= kFastestSampleTime ? time : kSlowSampleTime;
    } else {
        if (!hasFirst)
            return false;
        sampling.time = first.Get<TrackRows::SampleObservationTime>();
    }
    // LoadRecordingInto tests the same option before it uses `bits`; the two conditions have to
    // stay alike.
    if (!options.dataDepth) {
        if (!hasFirst)
            return false;
        const auto data = FirstActiveDataChannel(first);
        sampling.bits = data.IsBound() ? data.Call<ostra::IOleDataChannel::BitsPerSample>()
                                       : kRecordedDefaultBits;
    }
    return true;
}

// Adds the track a subkey describes and loads it; false when the recording refuses the track.
bool LoadStoredTrack(const ConfigurationContext& context, COstraRecording& recording,
                     const std::string& sub, char kind) {
    // `kind` is the last character of the subkey: 'B' and 'R' pick the bleach and ratio track,
    // anything else, such as the '2' of "12", a normal one. False comes only from adding or
    // attaching the track. What LoadTrack answers is dropped, so a track that loads badly stays in
    // the recording and the remaining ones still follow. A new normal track is found by its order:
    // with three normal tracks after the add it is the one with order 2.
    const CTools& r = *context.registry;
    std::string name = r.GetString(sub, kTrackName);
    // A bleach or ratio key without subkeys still brings its track into being under the stored
    // name, with nothing loaded into it; a normal one is skipped.
    const bool hasSubkeys = r.CountSubKeys(sub) > 0;
    COstraTrack track;
    if (kind == 'B') {
        if (!recording.AddBleachTrack(name.empty() ? "Bleach" : name) ||
            !track.Attach(context.root, recording.BleachTrack().GetDispatch()))
            return false;
        if (hasSubkeys)
            (void)LoadTrack(context, track, sub, StoredTrackKind::Bleach);
        return true;
    }
    if (kind == 'R') {
        if (!recording.AddRatioTrack(name.empty() ? "Ratio" : name) ||
            !track.Attach(context.root, recording.RatioTrack().GetDispatch()))
            return false;
        if (hasSubkeys)
            (void)LoadTrack(context, track, sub, StoredTrackKind::Ratio);
        return true;
    }
    // A normal track without any channel, beam splitter or illumination is no track.
    if (!hasSubkeys)
        return true;
    // Normal tracks take the multiplex orders before the bleach and ratio tracks.
    if (!recording.AddTrack(name.empty() ? "Track" : name) ||
        !track.Attach(context.root,
                      recording.TrackWithOrder(recording.NormalTrackCount() - 1).GetDispatch()))
        return false;
    (void)LoadTrack(context, track, sub, StoredTrackKind::Normal);
    return true;
}

// Works in a fixed order: recording values, sampling read, old tracks removed, stored tracks
// added, sampling applied to the new first track, name. There is no way back after a failure:
// values already set stay set and removed tracks stay removed, which is why LoadRecording runs the
// record check whatever the answer.
bool LoadRecordingInto(const ConfigurationContext& context, COstraRecording& recording,
                       const std::string& key, const std::string& name) {
    const CTools& r = *context.registry;
    // Saving reads the switch from the root, loading hands it to this callback; without one the
    // switch stays as it is. It comes before every step that can fail, so it takes effect even
    // when the load answers false.
    if (context.setFastTrackSwitch)
        context.setFastTrackSwitch(r.GetLong(key, kFastSwitch));
    // The member's result type decides how the stored value is read. Values of groups that are not
    // selected keep what the recording has now.
    ForEachRecordingValue([&]<const platform::MemberInfo & Row>(const char* value, Group group) {
        if (Selected(context.options, group))
            recording.Set<Row>(ReadStored<platform::ResultOf<Row>>(r, key, value));
    });
    Sampling sampling;
    // Has to come before the tracks are removed, because unselected options take their values from
    // the first track of the recording as it is now.
    if (!ReadSampling(context, recording, key, sampling))
        return false;

    (void)recording.RemoveAllTracks();
    const std::int32_t count = r.CountSubKeys(key);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string subkey = r.SubKeyName(i, key);
        // The test for an empty name also guards back(), which must not be called on an empty
        // string.
        if (subkey.empty() ||
            !LoadStoredTrack(context, recording, SubkeyPath(key, subkey), subkey.back()))
            return false;
    }

    // The sampling is applied only now, since anything set on the earlier first track went away
    // with it. When no stored subkey gave a track there is none with order 0 and the load fails.
    COstraTrack first;
    if (!first.Attach(context.root, recording.TrackWithOrder(0).GetDispatch()))
        return false;
    first.ApplySampleObservationTime(sampling.time);
    // Applied whatever the averaging option says: with it off, these are the values of the
    // replaced first track, so the user's averaging outlives the exchange of tracks.
    first.ApplySampling<TrackRows::SamplingMode>(sampling.mode);
    first.ApplySampling<TrackRows::SamplingMethod>(sampling.method);
    first.ApplySampling<TrackRows::SamplingNumber>(sampling.number);
    // If no active data channel can be attached, the bit depth is left alone and the load still
    // succeeds.
    if (!context.options.dataDepth) {
        COstraDataChannel data;
        if (data.Attach(context.root, FirstActiveDataChannel(first).GetDispatch()))
            data.ApplyBitsPerSample(sampling.bits);
    }
    first.ApplyMultiplexType(r.ExistValue(key, kMultiplexType) ? r.GetLong(key, kMultiplexType)
                                                               : kDefaultMultiplexType);
    // Comes last, so a load that failed on the way does not give the recording the configuration's
    // name.
    recording.Set<R::Name>(name);
    return true;
}

} // namespace

bool SaveRecording(const ConfigurationContext& context, const std::string& name) {
    if (!NameAccepted(context, name))
        return false;
    const std::string key = StoredKey(kRecordConfigurationKey, name);
    if (!MayWrite(context, key, name))
        return false;
    COstraRecording recording;
    if (!recording.Attach(context.root, context.root->GetRecording()))
        return false;
    // The name is not among the values written below; a later load sets it from the name it is
    // called with.
    recording.Set<R::Name>(name);
    // Writes under the key SaveWhole passes in, which need not be `key`, and hands it
    // WriteRecording's answer.
    return SaveWhole(context, key, [&](CKeyWriter& writer, const std::string& target) {
        return WriteRecording(context, recording, writer, target);
    });
}

bool LoadRecording(const ConfigurationContext& context, const std::string& name) {
    if (!NameAccepted(context, name))
        return false;
    const std::string key = StoredKey(kRecordConfigurationKey, name);
    if (!KeyMustExist(context, key, name))
        return false;
    bool loaded = false;
    {
        // The inner braces end this object's life before the data change is announced; without
        // them the announcement would fall into the time when events are off.
        CLocalEventsOff quiet;
        COstraRecording recording;
        if (recording.Attach(context.root, context.root->GetRecording()))
            loaded = LoadRecordingInto(context, recording, key, name);
        // Also after a failure: a recording left without tracks is reset here.
        (void)CheckRecordData(context.root);
    }
    // Also reached after a failed load, because values and tracks may have changed by then. The
    // refusals further up return without it, having left the recording untouched.
    AnnounceDataChanged(context);
    return loaded;
}

bool SaveConfigurationSetting(const ConfigurationContext& context, const COstraTrack& track,
                              const std::string& name) {
    // An unbound track ends the call before the user can be asked about overwriting.
    if (!track.Bound() || !NameAccepted(context, name))
        return false;
    const std::string key = StoredKey(kSettingKey, name);
    return MayWrite(context, key, name) && SaveTrack(context, track, key);
}

bool LoadConfigurationSetting(const ConfigurationContext& context, COstraTrack& track,
                              const std::string& name) {
    if (!track.Bound() || !NameAccepted(context, name))
        return false;
    const std::string key = StoredKey(kSettingKey, name);
    if (!KeyMustExist(context, key, name))
        return false;
    bool loaded = false;
    {
        CLocalEventsOff quiet;
        // The answer is that of LoadTrack alone. The name and the checks follow even when it
        // fails, so a track that was loaded halfway is still checked, first by itself and then
        // with the whole recording.
        loaded = LoadTrack(context, track, key, StoredTrackKind::Normal);
        track.Set<TrackRows::Name>(name);
        (void)track.CheckTrack(nullptr);
        (void)track.CheckBeamSplitters(true);
        (void)CheckRecordData(context.root);
    }
    AnnounceDataChanged(context);
    return loaded;
}

namespace {
// The current recording's bleach track; unbound when there is none.
bool AttachBleachTrack(const ConfigurationContext& context, COstraTrack& track) {
    COstraRecording recording;
    return recording.Attach(context.root, context.root->GetRecording()) &&
           track.Attach(context.root, recording.BleachTrack().GetDispatch());
}
} // namespace

bool SaveBleachSetting(const ConfigurationContext& context, const std::string& name) {
    if (!NameAccepted(context, name))
        return false;
    const std::string key = StoredKey(kBleachConfigurationKey, name);
    COstraTrack bleach;
    // Looked for before MayWrite, so the user is not asked to overwrite a setting when there is no
    // bleach track to save.
    if (!AttachBleachTrack(context, bleach))
        return false;
    return MayWrite(context, key, name) && SaveTrack(context, bleach, key);
}

bool LoadBleachSetting(const ConfigurationContext& context, const std::string& name) {
    if (!NameAccepted(context, name))
        return false;
    COstraTrack bleach;
    // A missing bleach track is not added here, unlike in the load of a whole recording; the call
    // just answers false.
    if (!AttachBleachTrack(context, bleach))
        return false;
    const std::string key = StoredKey(kBleachConfigurationKey, name);
    if (!KeyMustExist(context, key, name))
        return false;
    bool loaded = false;
    {
        CLocalEventsOff quiet;
        // The same sequence as for a track configuration, but loaded as a bleach track and without
        // a separate beam splitter check.
        loaded = LoadTrack(context, bleach, key, StoredTrackKind::Bleach);
        bleach.Set<TrackRows::Name>(name);
        (void)bleach.CheckTrack(nullptr);
        (void)CheckRecordData(context.root);
    }
    AnnounceDataChanged(context);
    return loaded;
}

// Touches the store only: the current bleach track keeps its values and no data change is
// announced from here.
bool DeleteBleachSetting(const ConfigurationContext& context, const std::string& name) {
    return DeleteStoredSetting(context, kBleachConfigurationKey, name);
}

} // namespace kyr7vba
