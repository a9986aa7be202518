// Writing one track into a registry key of the configuration store and reading it back.
#include <automation/object-model/data-server-objects/track_store.h>

#include <automation/object-model/common/constants.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/ostra_beam_splitter.h>
#include <automation/object-model/data-server-objects/ostra_data_channel.h>
#include <automation/object-model/data-server-objects/ostra_detection_channel.h>
#include <automation/object-model/data-server-objects/ostra_illumination_channel.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/tools/tools.h>

#include <array>

namespace kyr7vba {

namespace {
using TrackRows = ostra::IOleTrack;
using Det = ostra::IOleDetectionChannel;
using Data = ostra::IOleDataChannel;
using Beam = ostra::IOleBeamSplitter;
using Light = ostra::IOleIlluminationChannel;
using DataDriver = CDispatchDriver<OleDataChannelFace>;

// Channels are read back by the numbers 1 to 6, for detection as well as for illumination.
constexpr std::int32_t kChannelNumbers = 6;
constexpr std::int32_t kBeamSplitterNumbers = 4;
// Used when the track has no active channel to take a depth from, and for the older layout.
constexpr std::int32_t kDefaultBits = 8;

// The value names are the stored format. Saving and loading share them, so changing one makes
// existing configurations unreadable for that value.
constexpr const char* kTrackType = "TrackType";
constexpr const char* kColor = "Color";
constexpr const char* kBitsPerSample = "BitsPerSample";
// Read from both the current subkey and the older one of a detection channel.
constexpr const char* kFilter1 = "Filter1";
constexpr const char* kFilter2 = "Filter2";
constexpr const char* kPinhole = "Pinhole";
constexpr const char* kDetectorGain = "DetectorGain";
constexpr const char* kAmplifierGain = "AmplifierGain";
constexpr const char* kAmplifierOffset = "AmplifierOffset";
constexpr const char* kCountingTrigger = "CountingTrigger";
constexpr const char* kIntegratorMode = "IntegratorMode";
constexpr const char* kSpecialMode = "SpecialMode";
constexpr const char* kFilter = "Filter";
constexpr const char* kPower = "Power";
constexpr const char* kWaveLength = "WaveLength";
constexpr const char* kLinkedChannel = "LinkedChannel";
constexpr const char* kOnOff = "OnOff";
constexpr const char* kIsScanAfterNumber = "IsScanAfterNumber";
constexpr const char* kScanAfterNumber = "ScanAfterNumber";
constexpr const char* kTriggerIn = "TriggerIn";
constexpr const char* kTriggerOut = "TriggerOut";
constexpr const char* kIterations = "Iterations";
constexpr const char* kRatioType = "RatioType";
constexpr const char* kRatioTrack1 = "RatioTrack1";
constexpr const char* kRatioTrack2 = "RatioTrack2";
// The name of a value inside a ratio channel's subkey, to be kept apart from kRatioChannel1, which
// LoadRatioTrack uses as the name of the subkey and of the data channel.
constexpr const char* kRatioChannel1Value = "RatioChannel1";
constexpr const char* kRatioChannel2Value = "RatioChannel2";
// Spelled with an "n" in every stored configuration.
constexpr std::array<const char*, 4> kRatioConstants = {"RationConst1", "RationConst2",
                                                        "RationConst3", "RationConst4"};

// Detection and data channels are tied together by equal names only, so this lookup is the way
// from one to the other. Callers test the driver before reading from it.
DataDriver DataChannelNamed(const COstraTrack& track, std::string_view name) {
    return DataDriver(ItemNamed(track.Children(TrackChildKind::DataChannel), name));
}

// All values come from the data channel itself, as a ratio channel has no detection channel to
// consult.
void WriteRatioChannel(CKeyWriter& w, const DataDriver& channel, const std::string& sub) {
    w.Long(sub, kColor, channel.Call<Data::ColorRef>());
    w.Long(sub, kBitsPerSample, channel.Call<Data::BitsPerSample>());
    w.Long(sub, kRatioType, channel.Call<Data::RatioType>());
    w.Long(sub, kRatioTrack1, channel.Call<Data::RatioTrack1>());
    w.Long(sub, kRatioTrack2, channel.Call<Data::RatioTrack2>());
    w.Text(sub, kRatioChannel1Value, channel.Call<Data::RatioChannel1>());
    w.Text(sub, kRatioChannel2Value, channel.Call<Data::RatioChannel2>());
    w.Double(sub, kRatioConstants[0], channel.Call<Data::RatioConstant1>());
    w.Double(sub, kRatioConstants[1], channel.Call<Data::RatioConstant2>());
    w.Double(sub, kRatioConstants[2], channel.Call<Data::RatioConstant3>());
    w.Double(sub, kRatioConstants[3], channel.Call<Data::RatioConstant4>());
}

// Joins two objects in one subkey: color and bit depth come from the data channel, the rest from
// the detection channel. Of the gains and the offset only the values for the first image are
// stored, and LoadGainsAndModes puts them back into both fields.
void WriteDetectionChannel(CKeyWriter& w, const CDispatchDriver<OleDetectionChannelFace>& channel,
                           const DataDriver& data, const std::string& sub) {
    w.Long(sub, kColor, data.Call<Data::ColorRef>());
    w.Long(sub, kBitsPerSample, data.Call<Data::BitsPerSample>());
    w.Text(sub, kFilter1, channel.Call<Det::IDPotentialFilter>());
    w.Text(sub, kFilter2, channel.Call<Det::IDPotentialFilter1>());
    w.Double(sub, kPinhole, channel.Call<Det::PinholeDiameter>());
    w.Double(sub, kDetectorGain, channel.Call<Det::DetectorGainFirstImage>());
    w.Double(sub, kAmplifierGain, channel.Call<Det::AmplifierGainFirstImage>());
    w.Double(sub, kAmplifierOffset, channel.Call<Det::AmplifierOffsetFirstImage>());
    w.Double(sub, kCountingTrigger, channel.Call<Det::CountingTrigger>());
    w.Long(sub, kIntegratorMode, channel.Call<Det::IntegratorMode>());
    w.Long(sub, kSpecialMode, channel.Call<Det::SpecialMode>());
}

bool WriteRatioTrack(CKeyWriter& w, const COstraTrack& track, const std::string& key) {
    w.Text(key, kTrackType, "Ratio");
    const auto walk = ItemsOf<OleDataChannelFace>(track.Children(TrackChildKind::DataChannel));
    for (const DataDriver& channel : walk.items) {
        // A channel that is off leaves no subkey. LoadRatioTrack relies on this and takes an
        // existing subkey to mean that the channel is on.
        if (channel.Call<Data::Acquire>() != 0)
            WriteRatioChannel(w, channel, SubkeyPath(key, channel.Call<Data::Name>()));
    }
    return walk.complete;
}

// The bleach values lie directly in the track's key, and only the illumination channels get
// subkeys.
bool WriteBleachTrack(CKeyWriter& w, const COstraTrack& track, const std::string& key) {
    const TrackDriver& item = track.Item();
    w.Text(key, kTrackType, "Bleach");
    w.Long(key, kIsScanAfterNumber, item.Call<TrackRows::IsBleachAfterScanNumber>());
    w.Long(key, kScanAfterNumber, item.Call<TrackRows::BleachScanNumber>());
    w.Text(key, kTriggerIn, item.Call<TrackRows::TriggerIn>());
    w.Text(key, kTriggerOut, item.Call<TrackRows::TriggerOut>());
    w.Long(key, kIterations, item.Call<TrackRows::BleachCount>());
    return WriteIlluminationChannels(w, track, key);
}

bool WriteNormalTrack(CKeyWriter& w, const COstraTrack& track, const std::string& key) {
    w.Text(key, kTrackType, "Normal");
    const auto walk =
        ItemsOf<OleDetectionChannelFace>(track.Children(TrackChildKind::DetectionChannel));
    if (!walk.complete)
        return false;
    for (const auto& channel : walk.items) {
        // The on state is not stored as a value: the presence of the subkey stands for it when the
        // track is loaded.
        if (channel.Call<Det::Acquire>() == 0)
            continue;
        const std::string name = channel.Call<Det::Name>();
        const DataDriver data = DataChannelNamed(track, name);
        // Without its data channel there would be no color or depth to write, so the write fails
        // instead of leaving a partial subkey.
        if (!data.IsBound())
            return false;
        // The D in front of the channel name marks the current layout. LoadNormalTrack looks for
        // this form first and falls back to the older subkey name.
        WriteDetectionChannel(w, channel, data, SubkeyPath(key, "D" + name));
    }
    return WriteBeamSplitters(w, track, key) && WriteIlluminationChannels(w, track, key);
}
} // namespace

// Writes the name, then the part that fits the kind of track. Ratio is tested before bleach, and
// whatever is neither is written as a normal track.
bool WriteTrack(CKeyWriter& writer, const COstraTrack& track, const std::string& key) {
    if (!track.Bound() || key.empty())
        return false;
    writer.Text(key, "TrackName", track.Get<TrackRows::Name>());
    if (IsRatioTrack(track.Item()))
        return WriteRatioTrack(writer, track, key);
    if (IsBleachTrack(track.Item()))
        return WriteBleachTrack(writer, track, key);
    return WriteNormalTrack(writer, track, key);
}

bool WriteBeamSplitters(CKeyWriter& writer, const COstraTrack& track, const std::string& key) {
    if (!track.Bound() || key.empty())
        return false;
    const auto walk = ItemsOf<OleBeamSplitterFace>(track.Children(TrackChildKind::BeamSplitter));
    // Splitters without a filter are written too, with their text as it is. The splitter's name is
    // the subkey, which LoadBeamSplitters forms again from the number.
    for (const auto& splitter : walk.items)
        writer.Text(SubkeyPath(key, splitter.Call<Beam::Name>()), kFilter,
                    splitter.Call<Beam::IDPotentialFilter>());
    return walk.complete;
}

// Unlike the detection channels, channels that are off are written as well, with their state in
// OnOff, so their power and link survive.
bool WriteIlluminationChannels(CKeyWriter& writer, const COstraTrack& track,
                               const std::string& key) {
    if (!track.Bound() || key.empty())
        return false;
    const auto walk =
        ItemsOf<OleIlluminationChannelFace>(track.Children(TrackChildKind::IlluminationChannel));
    std::int32_t number = 0;
    for (const auto& item : walk.items) {
        // Power and wavelength are read through the wrapper object instead of straight from the
        // driver, the same way SetPower writes them on loading.
        COstraIlluminationChannel channel;
        if (!channel.Attach(track.SharedRoot(), item.GetDispatch()))
            return false;
        // Numbered by place in the walk, starting at 1, and not by wavelength. A first channel of
        // 488 gives ICh1 with WaveLength 488, and loading goes by that value.
        const std::string sub = SubkeyPath(key, "ICh" + std::to_string(++number));
        writer.Double(sub, kPower, channel.GetPower());
        writer.Long(sub, kWaveLength, channel.GetWavelength());
        writer.Text(sub, kLinkedChannel, channel.Get<Light::DetectionChannelName>());
        writer.Long(sub, kOnOff, channel.Get<Light::Acquire>());
    }
    return walk.complete;
}

bool SaveTrack(const ConfigurationContext& context, const COstraTrack& track,
               const std::string& key) {
    // Checked here so that SaveWhole is not started for a track that WriteTrack would refuse
    // anyway.
    if (!context.Usable() || !track.Bound() || key.empty())
        return false;
    return SaveWhole(context, key, [&](CKeyWriter& writer, const std::string& target) {
        return WriteTrack(writer, track, target);
    });
}

// True only when the hardware has the set and the set contains the filter. The set is selected
// first, because the question about the filter goes to the selected one.
bool IsFilterAvailable(const IKyrRoot& root, std::string_view filterSet, std::string_view filter) {
    CMavikFilterSets sets;
    if (filterSet.empty() || !sets.Attach(root.GetHardware()) || !sets.SelectByName(filterSet))
        return false;
    return sets.Item<mavik::IFiltersets::bExistsFilter>(std::string(filter)) != 0;
}

DataDriver FirstActiveDataChannel(const COstraTrack& track) {
    // Index 0 among the activated channels, not among all of them, so leading channels that are
    // off are passed over.
    const CDispatchDriver<OleDetectionChannelFace> first(track.ActivatedDetectionChannel(0));
    if (!first.IsBound())
        return {};
    return DataChannelNamed(track, first.Call<Det::Name>());
}

namespace {
// Looks at the two named ratio channels only. One without a subkey keeps its present state, and it
// is not switched off here.
bool LoadRatioTrack(const ConfigurationContext& context, COstraTrack& track,
                    const std::string& key) {
    const CTools& r = *context.registry;
    for (const char* name : {kRatioChannel1, kRatioChannel2}) {
        const std::string sub = SubkeyPath(key, name);
        if (!r.ExistKey(sub))
            continue;
        COstraDataChannel channel;
        // A stored channel that the track does not have ends the load, and what was set for the
        // channel before it stays.
        if (!channel.Attach(track.SharedRoot(), DataChannelNamed(track, name).GetDispatch()))
            return false;
        channel.SetBool<Data::Acquire>(true);
        channel.SetColorRef(r.GetLong(sub, kColor));
        // The depth in use is kept unless the load options ask for the stored one.
        if (context.options.dataDepth)
            channel.ApplyBitsPerSample(r.GetLong(sub, kBitsPerSample));
        channel.Set<Data::RatioType>(r.GetLong(sub, kRatioType));
        channel.Set<Data::RatioTrack1>(r.GetLong(sub, kRatioTrack1));
        channel.Set<Data::RatioTrack2>(r.GetLong(sub, kRatioTrack2));
        channel.Set<Data::RatioChannel1>(r.GetString(sub, kRatioChannel1Value));
        channel.Set<Data::RatioChannel2>(r.GetString(sub, kRatioChannel2Value));
        channel.Set<Data::RatioConstant1>(r.GetDouble(sub, kRatioConstants[0]));
        channel.Set<Data::RatioConstant2>(r.GetDouble(sub, kRatioConstants[1]));
        channel.Set<Data::RatioConstant3>(r.GetDouble(sub, kRatioConstants[2]));
        channel.Set<Data::RatioConstant4>(r.GetDouble(sub, kRatioConstants[3]));
    }
    return true;
}

bool LoadBleachTrack(const ConfigurationContext& context, COstraTrack& track,
                     const std::string& key) {
    const CTools& r = *context.registry;
    // The number is read with GetLong and turned into a flag, so any value other than 0 switches
    // it on.
    track.ApplyBleachAfterScanNumber(r.GetLong(key, kIsScanAfterNumber) != 0);
    track.Set<TrackRows::BleachScanNumber>(r.GetLong(key, kScanAfterNumber));
    track.Set<TrackRows::TriggerIn>(r.GetString(key, kTriggerIn));
    track.Set<TrackRows::TriggerOut>(r.GetString(key, kTriggerOut));
    track.ApplyBleachCount(r.GetLong(key, kIterations));
    return LoadIlluminationChannels(context, track, key);
}

// The bits per sample of the data channel of the track's first switched-on detection channel;
// 8 when none is on.
std::int32_t FirstActiveChannelBits(const COstraTrack& track) {
    const DataDriver data = FirstActiveDataChannel(track);
    return data.IsBound() ? data.Call<Data::BitsPerSample>() : kDefaultBits;
}

// Each of the three stored values fills the fields for the first and the last image, since only
// one value was saved. A detector gain of 500 ends up in both gain fields.
void LoadGainsAndModes(const CTools& r, COstraDetectionChannel& channel, const std::string& sub) {
    const double detectorGain = r.GetDouble(sub, kDetectorGain);
    channel.Set<Det::DetectorGainFirstImage>(detectorGain);
    channel.Set<Det::DetectorGainLastImage>(detectorGain);
    const double amplifierGain = r.GetDouble(sub, kAmplifierGain);
    channel.Set<Det::AmplifierGainFirstImage>(amplifierGain);
    channel.Set<Det::AmplifierGainLastImage>(amplifierGain);
    const double amplifierOffset = r.GetDouble(sub, kAmplifierOffset);
    channel.Set<Det::AmplifierOffsetFirstImage>(amplifierOffset);
    channel.Set<Det::AmplifierOffsetLastImage>(amplifierOffset);
    channel.Set<Det::CountingTrigger>(r.GetDouble(sub, kCountingTrigger));
    channel.Set<Det::IntegratorMode>(r.GetLong(sub, kIntegratorMode));
    channel.Set<Det::SpecialMode>(r.GetLong(sub, kSpecialMode));
}

// The first filter from the stored value when the hardware offers it: with the fast track
// switch, on the channel of this name in every normal track.
void LoadFilter1(const IKyrRoot& root, COstraDetectionChannel& channel, const std::string& filter) {
    // The filter set is the one the channel has now, because the store holds no set. A filter that
    // this set lacks is skipped and the channel keeps its present one.
    if (IsFilterAvailable(root, channel.Get<Det::IDAvailableFilterSet>(), filter))
        channel.SetFilter1(filter);
}

// The refusal when one more channel would pass a limit, or null.
const char* ChannelLimitReached(const COstraTrack& track) {
    // The recording's limit is tested before the track's, so its text is returned when both are
    // reached. If the recording cannot be attached, only the track's limit applies.
    COstraRecording recording;
    if (recording.Attach(track.SharedRoot(), track.Root()->GetRecording()) &&
        recording.NumberOfChannels() >= CConstants::kMaxActiveChannels)
        return kRecordingChannelsFullText;
    const auto active = track.ActiveChannels();
    // The test is for reaching the limit and not passing it, because the caller is about to switch
    // on one more channel.
    if (active && *active >= CConstants::kMaxActiveChannelsPerTrack)
        return kTrackChannelsFullText;
    return nullptr;
}

// Switches all channels off, loads splitters and illumination, then restores each stored channel
// and switches it on last. A refused limit ends the channel loop but still gives true.
bool LoadNormalTrack(const ConfigurationContext& context, COstraTrack& track,
                     const std::string& key) {
    const CTools& r = *context.registry;
    const ConfigLoadOptions& options = context.options;
    IKyrRoot& root = *track.Root();
    // Has to be read before the loop below, which switches off the channel that the depth is taken
    // from.
    std::int32_t bits = options.dataDepth ? kDefaultBits : FirstActiveChannelBits(track);
    // Starts from nothing switched on, so that channels absent from the store stay off and do not
    // use up the limits for those that are restored.
    for (std::int32_t n = 1; n <= kChannelNumbers; ++n)
        track.SwitchDetectionChannel(n, false, 0, 0);
    if (!LoadBeamSplitters(context, track, key) || !LoadIlluminationChannels(context, track, key))
        return false;

    for (std::int32_t n = 1; n <= kChannelNumbers; ++n) {
        const std::string name = MakeChannelName(n);
        const std::string sub = SubkeyPath(key, "D" + name);
        const std::string oldSub = SubkeyPath(key, MakePmtName(n));
        // The current subkey wins when both layouts are present. A number found in neither is
        // skipped and its channel stays off.
        const bool current = r.ExistKey(sub);
        if (!current && !r.ExistKey(oldSub))
            continue;
        COstraDetectionChannel channel;
        if (!channel.Attach(track.SharedRoot(),
                            ItemNamed(track.Children(TrackChildKind::DetectionChannel), name),
                            track.Item()))
            continue;
        // The color has the same value name in both layouts, so one read serves either subkey.
        const std::string& from = current ? sub : oldSub;
        const std::int32_t color = r.GetLong(from, kColor);
        if (current) {
            if (options.dataDepth)
                bits = r.GetLong(sub, kBitsPerSample);
            LoadFilter1(root, channel, r.GetString(sub, kFilter1));
            const std::string filter2 = r.GetString(sub, kFilter2);
            // Tested against the second filter set of the channel, which is separate from the one
            // used for Filter1.
            if (IsFilterAvailable(root, channel.Get<Det::IDAvailableFilterSet1>(), filter2))
                channel.SetFilter2(filter2);
            // Pinhole and gains belong to the choices of the user's load options. Without them the
            // channel keeps what it has, while the filters are restored regardless.
            if (options.pinholeDiameter)
                channel.Set<Det::PinholeDiameter>(r.GetDouble(sub, kPinhole));
            if (options.detectorGainAndOffset)
                LoadGainsAndModes(r, channel, sub);
        } else {
            // The older layout knew only 8-bit data.
            LoadFilter1(root, channel, r.GetString(oldSub, kFilter1));
            bits = kDefaultBits;
        }
        // Asked anew for each channel, since every one switched on raises the counts. At a refusal
        // the channels restored so far stay on, and this one and the later ones stay off, though
        // the settings above have already been written to this one.
        if (const char* refusal = ChannelLimitReached(track)) {
            ShowInformation(root.GetUi(), refusal, 0);
            break;
        }
        // Comes last and carries color and depth along, so the channel goes on only when its
        // filters and other settings are in place.
        track.SwitchDetectionChannel(n, true, color, bits);
    }
    return true;
}
} // namespace

// The caller says which kind is stored. The TrackType value that WriteTrack wrote is not consulted
// here, so a wrong kind would look for the wrong subkeys.
bool LoadTrack(const ConfigurationContext& context, COstraTrack& track, const std::string& key,
               StoredTrackKind kind) {
    if (!context.Usable() || !track.Bound() || key.empty() || !context.registry->ExistKey(key))
        return false;
    switch (kind) {
    case StoredTrackKind::Ratio:
        return LoadRatioTrack(context, track, key);
    case StoredTrackKind::Bleach:
        return LoadBleachTrack(context, track, key);
    case StoredTrackKind::Normal:
        return LoadNormalTrack(context, track, key);
    }
    // Reached only by a value outside the three kinds. The switch has no default case.
    return false;
}

bool LoadBeamSplitters(const ConfigurationContext& context, COstraTrack& track,
                       const std::string& key) {
    if (!context.Usable() || !track.Bound() || key.empty())
        return false;
    const CTools& r = *context.registry;
    for (std::int32_t n = 1; n <= kBeamSplitterNumbers; ++n) {
        const std::string name = MakeBeamSplitterName(n);
        const std::string sub = SubkeyPath(key, name);
        // Stays empty when the subkey is missing or the filter is not available, and the empty
        // text is then written. A load therefore overwrites each of the four splitters that exists
        // and leaves no old filter behind.
        std::string filter;
        if (r.ExistKey(sub)) {
            filter = r.GetString(sub, kFilter);
            // The splitter's name is passed as the filter set, the same convention that CheckTrack
            // applies.
            if (!IsFilterAvailable(*track.Root(), name, filter))
                filter.clear();
        }
        COstraBeamSplitter splitter;
        if (splitter.Attach(track.SharedRoot(),
                            ItemNamed(track.Children(TrackChildKind::BeamSplitter), name)))
            splitter.SetFilter(filter);
    }
    return true;
}

bool LoadIlluminationChannels(const ConfigurationContext& context, COstraTrack& track,
                              const std::string& key) {
    if (!context.Usable() || !track.Bound() || key.empty())
        return false;
    const CTools& r = *context.registry;
    const ChildCollection channels = track.Children(TrackChildKind::IlluminationChannel);
    // All channels go off first, so that a laser line the stored track did not use is not left on
    // from before.
    for (const auto& item : ItemsOf<OleIlluminationChannelFace>(channels).items) {
        COstraIlluminationChannel channel;
        if (channel.Attach(track.SharedRoot(), item.GetDispatch()))
            channel.SetAcquire(false);
    }
    // The number only counts stored subkeys and says nothing about the position of a channel in
    // the track. Gaps are allowed, as each number is looked up separately.
    for (std::int32_t n = 1; n <= kChannelNumbers; ++n) {
        const std::string sub = SubkeyPath(key, "ICh" + std::to_string(n));
        const std::string oldSub = SubkeyPath(key, "AOTF" + std::to_string(n));
        COstraIlluminationChannel channel;
        if (r.ExistKey(sub)) {
            // A stored wavelength of 488 becomes the name 488 and finds the channel wherever it
            // now stands in the collection. A wavelength the track lacks is skipped without
            // failing the load.
            const std::string name = std::to_string(r.GetLong(sub, kWaveLength));
            if (!channel.Attach(track.SharedRoot(), ItemNamed(channels, name)))
                continue;
            channel.SetPower(r.GetDouble(sub, kPower));
            channel.SetAcquire(r.GetLong(sub, kOnOff) != 0);
            // Only the current layout restores the link to a detection channel. In the branch for
            // the older one the present link is kept.
            channel.Set<Light::DetectionChannelName>(r.GetString(sub, kLinkedChannel));
        } else if (r.ExistKey(oldSub)) {
            // Here the wavelength is read as text and serves as the channel name directly, without
            // going through a number.
            if (!channel.Attach(track.SharedRoot(),
                                ItemNamed(channels, r.GetString(oldSub, kWaveLength))))
                continue;
            // A power that is no number loads as 0, as the newer layout reads it.
            channel.SetPower(r.GetDouble(oldSub, kPower));
            channel.SetAcquire(r.GetLong(oldSub, kOnOff) != 0);
        }
    }
    return true;
}

} // namespace kyr7vba
