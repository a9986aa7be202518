// The members of OstraTrack: track settings forwarded to the data server's track, its four child
// collections, and switching detection channels within the channel limits.
#include <automation/object-model/data-server-objects/ostra_track.h>

#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/object-model/common/constants.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/channel_consistency.h>
#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/laser_line_names.h>
#include <automation/object-model/data-server-objects/ostra_beam_splitter.h>
#include <automation/object-model/data-server-objects/ostra_data_channel.h>
#include <automation/object-model/data-server-objects/ostra_detection_channel.h>
#include <automation/object-model/data-server-objects/ostra_illumination_channel.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/data-server-objects/track_harmonisation.h>

#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kyr7vba {

namespace {
using TrackRows = ostra::IOleTrack;

// The acquired detection channels of the track, whether or not the track itself acquires.
std::optional<std::int32_t> AcquiredDetectionChannels(const TrackDriver& track) {
    // ItemsOf delivers the channels together with a flag that says whether the list is complete.
    const auto channels = ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(track));
    // A partial list would give a count that is too low and could let a track pass a channel
    // limit. Callers get no number instead and treat that as a refusal.
    if (!channels.complete)
        return std::nullopt;
    return static_cast<std::int32_t>(
        std::count_if(channels.items.begin(), channels.items.end(), [](const auto& channel) {
            // The server's flag is a number, so anything other than zero counts as on. The word
            // `template` is needed because the type of `channel` is still open inside the generic
            // lambda.
            return channel.template Call<ostra::IOleDetectionChannel::Acquire>() != 0;
        }));
}

// The active channels of the root's recording, as the data server counts them.
std::int32_t RecordingChannels(IKyrRoot& root) {
    const auto recording = root.GetRecording();
    // Without a recording nothing is counted, so a limit test then rests on the track's own
    // channels alone.
    if (!recording)
        return 0;
    return CDispatchDriver<OleRecordingFace>(recording)
        .Call<ostra::IOleRecording::GetNumberOfChannels>();
}

// Binds a helper of the child's kind to a new item, sets its kind's defaults and its name.
bool SetUpNewChild(TrackChildKind kind, const std::shared_ptr<IKyrRoot>& root,
                   const TrackDriver& track, platform::ComPtr<platform::IDispatch> item,
                   const std::string& name) {
    // The helpers below live only for the set-up; the item itself stays in the server's
    // collection. The result differs by kind: data and detection channels report a failed set-up,
    // while beam splitters and illumination channels report success in either case.
    switch (kind) {
    case TrackChildKind::DataChannel: {
        COstraDataChannel channel;
        // The defaults are written only once the helper is attached, as && stops at a failed
        // Attach.
        const bool set = channel.Attach(root, std::move(item)) && channel.SetDefaultValues();
        // Written after the defaults, so the given name is the one that stays, and written even if
        // the defaults reported a failure.
        channel.Set<ostra::IOleDataChannel::Name>(name);
        return set;
    }
    case TrackChildKind::DetectionChannel: {
        COstraDetectionChannel channel;
        // A detection channel is attached with its track as well as its item, unlike the other
        // three kinds.
        if (!channel.Attach(root, std::move(item), track))
            return false;
        // The name must be on the item before SetUpFromName runs, because that call is handed the
        // track but not the name.
        channel.Set<ostra::IOleDetectionChannel::Name>(name);
        return channel.SetUpFromName(track);
    }
    case TrackChildKind::BeamSplitter: {
        COstraBeamSplitter splitter;
        if (splitter.Attach(root, std::move(item))) {
            // The name goes in before the filter is taken from the hardware, since that call gets
            // no argument telling it which splitter this is.
            splitter.Set<ostra::IOleBeamSplitter::Name>(name);
            splitter.TakeFilterFromHardware();
        }
        return true;
    }
    case TrackChildKind::IlluminationChannel: {
        COstraIlluminationChannel channel;
        if (channel.Attach(root, std::move(item))) {
            // Same order as for a data channel: defaults first, then the name, so the defaults
            // cannot replace it.
            channel.SetDefaultValues();
            channel.Set<ostra::IOleIlluminationChannel::Name>(name);
        }
        return true;
    }
    }
    // Reached only with a value outside the four kinds.
    return false;
}

// Gives the argument list of a recorded SwitchDetectionChannel call. Channel 2 switched on with
// colour 255 and 12 bits becomes "( 2, -1, 255, 12)"; the macro language writes True as -1.
std::string SwitchLine(std::int32_t channel, bool on, std::int32_t color, std::int32_t bits) {
    // Large enough for any input: three 32-bit numbers of at most 11 characters, two for the
    // switch, nine for brackets, commas and blanks, and the closing zero make 45.
    char arguments[96];
    // The casts match %ld, as std::int32_t need not be long on the platform.
    std::snprintf(arguments, sizeof arguments, "( %ld, %d, %ld, %ld)", static_cast<long>(channel),
                  on ? -1 : 0, static_cast<long>(color), static_cast<long>(bits));
    return arguments;
}
} // namespace

ChildCollection COstraTrack::Children(TrackChildKind kind) const {
    // An unbound track gives an unbound collection, which callers such as AddChild find out
    // through IsBound().
    if (!Bound())
        return {};
    // Each kind is reached through a different member of the server's track, yet all four come
    // back behind the same collection face. This lets adding, removing and looking up be written
    // once for all kinds.
    switch (kind) {
    case TrackChildKind::DataChannel:
        return Item().Step<AcquisitionCollectionFace, TrackRows::DataChannels>();
    case TrackChildKind::DetectionChannel:
        return Item().Step<AcquisitionCollectionFace, TrackRows::DetectionChannels>();
    case TrackChildKind::BeamSplitter:
        return Item().Step<AcquisitionCollectionFace, TrackRows::BeamSplitters>();
    case TrackChildKind::IlluminationChannel:
        return Item().Step<AcquisitionCollectionFace, TrackRows::IlluminationChannels>();
    }
    return {};
}

template <const platform::MemberInfo& Row, class T>
bool COstraTrack::ApplySampling(const T& value) {
    // Tested first because Root() is dereferenced in the next step.
    if (!Bound())
        return false;
    // With the root's setting on, one assignment goes to every track of the recording. It needs a
    // recording to walk through; without one, the value goes to this track alone.
    if (Root()->GetTrackDataForAll() != 0 && Root()->GetRecording())
        return WriteToEveryTrack<Row>(Root()->GetRecording(), value);
    return Set<Row>(value);
}

void COstraTrack::ApplySampleObservationTime(double time) {
    // The event goes out only after a successful write, so listeners are not told of a value that
    // was not stored.
    if (ApplySampling<TrackRows::SampleObservationTime>(time))
        AnnounceChange(Root(), "SampleObservationTime", 1, time);
}

void COstraTrack::ApplyMultiplexType(std::int32_t type) {
    if (!Bound())
        return;
    // Stack is never written to the server here: a request for it is stored as frame. Other types
    // are written as given.
    ApplySampling<TrackRows::MultiplexType>(type == kMultiplexTypeStack ? kMultiplexTypeFrame
                                                                        : type);
    // The event carries the type that was asked for, so a request for stack is announced as stack
    // although frame was written.
    AnnounceChange(Root(), "MultiplexType", 1, type);
}

std::int32_t COstraTrack::GetMultiplexOrder() const {
    // An unbound track answers 0, which is also the order of a first track, so callers that must
    // tell them apart have to test Bound().
    return Bound() ? MultiplexOrderOf(Item()) : 0;
}

void COstraTrack::ApplyMultiplexOrder(std::int32_t order) {
    // Orders count from zero on this side and from one in the server, so order 0 is written as 1
    // and order 2 as 3. The event carries the number counted from zero.
    if (Set<TrackRows::MultiplexOrder>(order + 1))
        AnnounceChange(Root(), "MultiplexOrder", 1, order);
}

// Moves the track and also corrects the ratio channels that refer to it by its order. Unlike
// ApplyMultiplexOrder it announces nothing. Moving a track from order 2 to 0 writes 1 to the
// server and turns each ratio source that held 2 into 0.
void COstraTrack::ChangeMultiplexOrder(std::int32_t order) {
    using D = ostra::IOleDataChannel;
    if (!Bound())
        return;
    // Must be read before the new order is written, since the old number is what identifies the
    // references below.
    const std::int32_t old = GetMultiplexOrder();
    Set<TrackRows::MultiplexOrder>(order + 1);
    const TrackDriver ratio = RatioTrackOf(Root()->GetRecording());
    // Only the ratio track's data channels refer to other tracks by order here, so without such a
    // track the work is done.
    if (!ratio.IsBound())
        return;
    for (const auto& channel : ItemsOf<OleDataChannelFace>(DataChannelsOf(ratio)).items) {
        // The two sources are tested separately, because a channel may take both from the same
        // track. The sources hold orders counted from zero, so `order` goes in without the added
        // one.
        if (channel.Call<D::RatioTrack1>() == old)
            channel.Put<D::RatioTrack1>(order);
        if (channel.Call<D::RatioTrack2>() == old)
            channel.Put<D::RatioTrack2>(order);
    }
}

void COstraTrack::ApplyBleachCount(std::int32_t count) {
    // Zero and negative counts are raised to 1.
    Set<TrackRows::BleachCount>(std::max<std::int32_t>(count, 1));
}

void COstraTrack::ApplyAcquire(bool on) {
    if (!Bound())
        return;
    // The limit is tested only when a track goes from off to on. Switching off, or on again, adds
    // no channels, and the channels of an acquired track would otherwise be counted twice.
    if (on && !IsAcquired(Item())) {
        // Tested before anything is written: the hardware never sees the over-limit set-up.
        const auto own = AcquiredDetectionChannels(Item());
        // The sum already includes the channels to be added, so exactly the maximum is still
        // allowed. With a maximum of M and M-2 channels in the recording, a track with two passes
        // and one with three is refused. An unknown count is refused as well.
        if (!own || RecordingChannels(*Root()) + *own > CConstants::kMaxActiveChannels) {
            ShowInformation(Root()->GetUi(), kAcquireTrackLimitText, 0);
            return;
        }
    }
    if (SetBool<TrackRows::Acquire>(on))
        AnnounceChange(Root(), kTrackAcquireEvent, kTrackAcquirePropertyNr, ServerBool(on));
    // Runs after Acquire has been written, so the channels are brought into line with the new
    // state. Switching on does not need this step here.
    if (!on)
        SyncChannelAcquisition(*Root());
}

bool COstraTrack::AddChild(TrackChildKind kind, const std::string& name) {
    const ChildCollection children = Children(kind);
    if (!children.IsBound())
        return false;
    // A child of that name counts as added, and its settings are left as they are.
    // SwitchDetectionChannel relies on this when it asks for a data channel that may already
    // exist.
    if (ItemNamed(children, name))
        return true;
    auto item = children.Call<ostra::IOleAcquisitionCollection::AddNew>();
    if (!item)
        return false;
    // The item is handed over with its reference, and the track goes along because a detection
    // channel's set-up needs it.
    return SetUpNewChild(kind, SharedRoot(), Item(), std::move(item), name);
}

bool COstraTrack::RemoveChild(TrackChildKind kind, std::int32_t index) {
    // A detection channel has a data channel of the same name that must go too, so it cannot
    // simply be taken out of its own collection.
    if (kind == TrackChildKind::DetectionChannel)
        return RemoveDetectionChannel(index);
    return RemoveAt(Children(kind), index);
}

bool COstraTrack::RemoveDetectionChannel(std::int32_t index) {
    const ChildCollection detection = Children(TrackChildKind::DetectionChannel);
    const CDispatchDriver<OleDetectionChannelFace> channel(ItemAt(detection, index));
    // ItemAt finds nothing for an index outside the collection; the wrapper is then unbound, and
    // nothing is removed from either collection.
    if (!channel.IsBound())
        return false;
    // Read before any removal, as the name is the only link from the detection channel to its data
    // channel.
    const std::string name = channel.Call<ostra::IOleDetectionChannel::Name>();
    const ChildCollection data = Children(TrackChildKind::DataChannel);
    const auto items = ItemsOf<OleDataChannelFace>(data).items;
    // The list was taken before the removal, so the positions in it fit the collection only until
    // the first RemoveAt. Hence the loop ends with the first match. Finding no data channel of
    // that name is no failure.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Call<ostra::IOleDataChannel::Name>() == name) {
            RemoveAt(data, static_cast<std::int32_t>(i));
            break;
        }
    }
    // `index` is still right here, because only the data channels have changed so far. This
    // removal alone decides the result.
    return RemoveAt(detection, index);
}

std::optional<std::int32_t> COstraTrack::ActiveChannels() const {
    if (!Bound())
        return std::nullopt;
    // An empty optional means that there is no track to ask, which keeps it apart from a track
    // with zero active channels.
    return ActiveDetectionChannels(Item());
}

const char* COstraTrack::ChannelLimitRefusal() const {
    // Root() is dereferenced without a test, so the track must be bound; SwitchDetectionChannel
    // makes sure of that. The comparison is >= because one channel is still to come, whereas
    // ApplyAcquire adds the new channels first and compares with >.
    if (RecordingChannels(*Root()) >= CConstants::kMaxActiveChannels)
        return kAddChannelLimitText;
    const auto own = AcquiredDetectionChannels(Item());
    // The limit for a single track comes second. A count that could not be completed is refused
    // like a full track.
    if (!own || *own >= CConstants::kMaxActiveChannelsPerTrack)
        return kEnableChannelLimitText;
    // A null pointer means no objection; otherwise the text is the message to show.
    return nullptr;
}

bool COstraTrack::SwitchDetectionChannel(std::int32_t channel, bool on, std::int32_t color,
                                         std::int32_t bits) {
    if (!Bound())
        return false;
    // Applies to switching off as well as on: the channel set-up stays unchanged while a scan or
    // bleach runs.
    if (Root()->IsScanOrBleachRunning()) {
        ShowError(Root()->GetUi(), kScanRunningText, 0);
        return false;
    }
    // Switching off cannot exceed a limit, so the limits are asked for only here.
    if (on) {
        if (const char* refusal = ChannelLimitRefusal()) {
            ShowInformation(Root()->GetUi(), refusal, 0);
            return false;
        }
    }
    // One name finds both halves of the channel, the detection channel and its data channel.
    const std::string name = MakeChannelName(channel);
    COstraDetectionChannel detection;
    // The detection channel has to exist already; it is not created here, and a number without one
    // gives False before anything is changed.
    if (!detection.Attach(SharedRoot(), ItemNamed(Children(TrackChildKind::DetectionChannel), name),
                          Item()))
        return false;
    // The data channel is created if the track lacks one. An existing one is kept, so repeated
    // calls do not pile up duplicates.
    if (!AddChild(TrackChildKind::DataChannel, name))
        return false;
    COstraDataChannel data;
    // Looked up again by name, since AddChild reports only success and not the item it found or
    // made.
    if (!data.Attach(SharedRoot(), ItemNamed(Children(TrackChildKind::DataChannel), name)))
        return false;
    // Both halves get the same state, so a detection channel does not acquire without its data
    // channel, or the other way round.
    detection.SetBool<ostra::IOleDetectionChannel::Acquire>(on);
    data.SetBool<ostra::IOleDataChannel::Acquire>(on);
    // Colour and bit depth are used only when switching on; switching off leaves the stored values
    // for the next time.
    if (on) {
        data.SetColorRef(color);
        data.ApplyBitsPerSample(bits);
    }
    // Comes last, when both flags have been written, so that the alignment works from the final
    // state.
    SyncChannelAcquisition(*Root());
    return true;
}

void COstraTrack::ApplyBleachAfterScanNumber(bool on) {
    if (SetBool<TrackRows::IsBleachAfterScanNumber>(on))
        AnnounceChange(Root(), "IsBleachAfterScanNumber", 1, ServerBool(on));
}

void COstraTrack::ApplyTimeBetweenStacks(double time) {
    // While a time series is paused the new time is dropped without a message. Bound() is tested
    // here although ApplySampling tests it too, because Root() is used before that call.
    if (Bound() && !Root()->IsTimeSeriesPaused())
        ApplySampling<TrackRows::TimeBetweenStacks>(time);
}

platform::ComPtr<platform::IDispatch>
COstraTrack::ActivatedDetectionChannel(std::int32_t active) const {
    // A negative number is turned away at once, as the countdown below waits for zero.
    if (!Bound() || active < 0)
        return {};
    for (const auto& channel :
         ItemsOf<OleDetectionChannelFace>(Children(TrackChildKind::DetectionChannel)).items) {
        // The countdown moves only on acquiring channels, because && skips `active--` for the
        // others. With channels on, off, on and `active` 1, the first lowers it to 0, the second
        // is passed over and the third is returned.
        if (channel.Call<ostra::IOleDetectionChannel::Acquire>() != 0 && active-- == 0)
            return channel.GetDispatch();
    }
    return {};
}

std::int32_t COstraTrack::RatioDialog(std::int32_t index) const {
    auto channel = ItemAt(Children(TrackChildKind::DataChannel), index);
    // An index without a data channel gives the same answer as a dialog that the user cancelled,
    // and no dialog is opened.
    if (!channel)
        return kDialogCancelled;
    return Root()->GetUi().RatioDialog(Item().GetDispatch(), channel);
}

bool COstraTrack::CheckBeamSplitters(bool splitterNT1) {
    using B = ostra::IOleBeamSplitter;
    if (!Bound())
        return false;
    // Nothing is adjusted on a ratio track or when the automatic is switched off, and this counts
    // as success.
    if (IsRatioTrack(Item()) || Root()->GetNoAutoBeamSplitter() != 0)
        return true;
    const std::string nt1Name = MakeBeamSplitterName(2);
    const std::string nt3Name = MakeBeamSplitterName(4);
    CMavikFilterSets sets;
    // Both filter sets must be present in the hardware before the track's splitters are looked at;
    // otherwise the result is False with nothing changed.
    if (!sets.Attach(Root()->GetHardware()) || !sets.Exists(nt1Name) || !sets.Exists(nt3Name))
        return false;
    const ChildCollection splitters = Children(TrackChildKind::BeamSplitter);
    const CDispatchDriver<OleBeamSplitterFace> nt1(ItemNamed(splitters, nt1Name));
    const CDispatchDriver<OleBeamSplitterFace> nt3(ItemNamed(splitters, nt3Name));
    if (!nt1.IsBound() || !nt3.IsBound())
        return false;
    // Both filters are read once before any write, so the decisions below all rest on the state at
    // entry.
    const std::string filter1 = nt1.Call<B::IDPotentialFilter>();
    const std::string filter3 = nt3.Call<B::IDPotentialFilter>();
    // A mirror in the first splitter settles the matter, and both splitters stay as they are.
    if (filter1 == kMirrorFilter)
        return true;
    // Writes only when the filter really changes, which spares the server a needless assignment.
    const auto take = [](const CDispatchDriver<OleBeamSplitterFace>& splitter,
                         const std::string& current, const char* filter) {
        if (current != filter)
            splitter.Put<B::IDPotentialFilter>(std::string(filter));
    };
    const std::string none = CConstants::kNothingString;
    // The argument tells which splitter leads. If it is true, the first one keeps its filter and
    // the second is fitted to it; if false, the other way round. At most one splitter is written
    // per call.
    if (splitterNT1) {
        // With a filter in the first splitter and none in the second, the second gets the plate.
        // With none in the first, the second is set to none as well. If both hold a filter,
        // nothing changes.
        if (filter1 != none && filter3 == none)
            take(nt3, filter3, kPlateFilter);
        else if (filter1 == none)
            take(nt3, filter3, CConstants::kNothingString);
    } else {
        // With none in the second splitter, the first is set to none. If the second holds a filter
        // other than the plate and the first has none, the first gets the plate. A plate in the
        // second leaves the first alone.
        if (filter3 == none)
            take(nt1, filter1, CConstants::kNothingString);
        else if (filter3 != kPlateFilter && filter1 == none)
            take(nt1, filter1, kPlateFilter);
    }
    return true;
}

namespace {
using I = IOstraTrack;
using Self = OstraTrack;

// Gives the name of the macro variable that stands for a child of this kind in recorded lines.
std::string_view ChildVariable(TrackChildKind kind) {
    switch (kind) {
    case TrackChildKind::DataChannel:
        return kMacroDataChannelVar;
    case TrackChildKind::DetectionChannel:
        return kMacroDetectionChannelVar;
    case TrackChildKind::BeamSplitter:
        return kMacroBeamSplitterVar;
    case TrackChildKind::IlluminationChannel:
        return kMacroIlluminationChannelVar;
    }
    return {};
}

// A new object of the child's class bound to `item` (a detection channel also to its track).
template <TrackChildKind Kind, class Key>
platform::ComPtr<platform::IDispatch>
HandOutChild(Self& self, platform::ComPtr<platform::IDispatch> item,
             const platform::MemberInfo& row, const Key& key, std::int16_t& success) {
    const COstraTrack& helper = self.GetHelper();
    // What the recorder needs to write the lookup as a macro line: the child's variable, the
    // track's variable and the member that was called. The key is added separately.
    const ChildLookup lookup{ChildVariable(Kind), kMacroTrackVar, row.name};
    // Chosen at compile time, because only a detection channel is also attached to its track; the
    // other kinds share HandOutItem.
    if constexpr (Kind == TrackChildKind::DetectionChannel) {
        auto object = HandOut<OstraDetectionChannel>(
            [&](OstraDetectionChannel& child) {
                // A missing item fails here, so callers may pass an empty lookup result. The first
                // Attach takes the item over, which is why the second reads it back from the
                // child's helper instead of using `item` again. The second Attach adds the track.
                return item && child.Attach(helper.SharedRoot(), std::move(item)) &&
                       child.GetHelper().Attach(helper.SharedRoot(),
                                                child.GetHelper().Item().GetDispatch(),
                                                helper.Item());
            },
            success);
        // A lookup that found nothing is not recorded, so a replayed macro does not repeat it.
        if (success != 0)
            RecordLookup(helper.Root(), lookup, key);
        return object;
    } else if constexpr (Kind == TrackChildKind::DataChannel) {
        return HandOutItem<OstraDataChannel>(helper.SharedRoot(), std::move(item), lookup, key,
                                             success);
    } else if constexpr (Kind == TrackChildKind::BeamSplitter) {
        return HandOutItem<OstraBeamSplitter>(helper.SharedRoot(), std::move(item), lookup, key,
                                              success);
    } else {
        return HandOutItem<OstraIlluminationChannel>(helper.SharedRoot(), std::move(item), lookup,
                                                     key, success);
    }
}

template <const platform::MemberInfo& Row, TrackChildKind Kind>
platform::DispatchEntry ByIndexEntry() {
    return platform::bind<Row>([](Self& self, std::int32_t index, std::int16_t& success) {
        // A wrong index is not tested here. The empty item goes on to HandOutChild, which reports
        // it through `success`.
        auto item = ItemAt(self.GetHelper().Children(Kind), index);
        return HandOutChild<Kind>(self, std::move(item), Row, index, success);
    });
}

template <const platform::MemberInfo& Row, TrackChildKind Kind>
platform::DispatchEntry ByNameEntry() {
    return platform::bind<Row>([](Self& self, const std::string& name, std::int16_t& success) {
        auto item = ItemNamed(self.GetHelper().Children(Kind), name);
        return HandOutChild<Kind>(self, std::move(item), Row, name, success);
    });
}

// By the name the channel number gives (MakeName), recorded with the number.
template <const platform::MemberInfo& Row, TrackChildKind Kind,
          std::string (*MakeName)(std::int32_t)>
platform::DispatchEntry ByChannelEntry() {
    return platform::bind<Row>([](Self& self, std::int32_t channel, std::int16_t& success) {
        // The number is turned into a name for the search only. HandOutChild gets the number as
        // its key, so the recorded line repeats the argument the caller gave.
        auto item = ItemNamed(self.GetHelper().Children(Kind), MakeName(channel));
        return HandOutChild<Kind>(self, std::move(item), Row, channel, success);
    });
}

std::string IlluminationName(const Self& self, std::int32_t line) {
    const IKyrRoot* root = self.GetHelper().Root();
    // Needs the root to form the name, unlike the name makers that ByChannelEntry takes, which
    // work from the number alone. An unbound track has no root, hence the test.
    return root != nullptr ? MakeIlluminationChannelName(*root, line) : std::string();
}
} // namespace

const platform::DispatchMap& OstraTrack::dispatchMap() {
    using K = TrackChildKind;
    // Built once, on first use, and shared by all tracks. Members whose assignment follows further
    // rules, such as limits, events or writing to every track, name a setter of COstraTrack
    // through RecordedEntry; plain settings go directly to the server's row.
    static const platform::DispatchMap map(
        "IOstraTrack", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordedPropertyEntry<I::Name, TrackRows::Name>(),
            RecordedEntry<I::TimeBetweenStacks, &COstraTrack::Get<TrackRows::TimeBetweenStacks>,
                          &COstraTrack::ApplyTimeBetweenStacks>(),
            RecordedEntry<I::SampleObservationTime,
                          &COstraTrack::Get<TrackRows::SampleObservationTime>,
                          &COstraTrack::ApplySampleObservationTime>(),
            RecordedEntry<I::SamplingMode, &COstraTrack::Get<TrackRows::SamplingMode>,
                          &COstraTrack::ApplySampling<TrackRows::SamplingMode, std::int32_t>>(),
            RecordedEntry<I::SamplingMethod, &COstraTrack::Get<TrackRows::SamplingMethod>,
                          &COstraTrack::ApplySampling<TrackRows::SamplingMethod, std::int32_t>>(),
            RecordedEntry<I::SamplingNumber, &COstraTrack::Get<TrackRows::SamplingNumber>,
                          &COstraTrack::ApplySampling<TrackRows::SamplingNumber, std::int32_t>>(),
            RecordedEntry<I::MultiplexType, &COstraTrack::Get<TrackRows::MultiplexType>,
                          &COstraTrack::ApplyMultiplexType>(),
            RecordedEntry<I::MultiplexOrder, &COstraTrack::GetMultiplexOrder,
                          &COstraTrack::ApplyMultiplexOrder>(),
            RecordedPropertyEntry<I::Collimator1, TrackRows::IDAvailableCollimator1>(),
            RecordedPropertyEntry<I::Collimator1Position, TrackRows::CollimatorPosition1>(),
            RecordedPropertyEntry<I::Collimator2, TrackRows::IDAvailableCollimator2>(),
            RecordedPropertyEntry<I::Collimator2Position, TrackRows::CollimatorPosition2>(),
            RecordedEntry<I::Acquire, &COstraTrack::Get<TrackRows::Acquire>,
                          &COstraTrack::ApplyAcquire>(),
            RecordedEntry<I::IsBleachTrack, &COstraTrack::Get<TrackRows::IsBleachTrack>,
                          &COstraTrack::SetBool<TrackRows::IsBleachTrack>>(),
            RecordedEntry<I::IsBleachAfterScanNumber,
                          &COstraTrack::Get<TrackRows::IsBleachAfterScanNumber>,
                          &COstraTrack::ApplyBleachAfterScanNumber>(),
            RecordedPropertyEntry<I::BleachScanNumber, TrackRows::BleachScanNumber>(),
            RecordedPropertyEntry<I::TriggerIn, TrackRows::TriggerIn>(),
            RecordedPropertyEntry<I::TriggerOut, TrackRows::TriggerOut>(),
            RecordedEntry<I::IsRatioTrack, &COstraTrack::Get<TrackRows::IsRatioTrack>,
                          &COstraTrack::SetBool<TrackRows::IsRatioTrack>>(),
            RecordedEntry<I::BleachCount, &COstraTrack::Get<TrackRows::BleachCount>,
                          &COstraTrack::ApplyBleachCount>(),
            RecordedEntry<I::UseBleachParameters, &COstraTrack::Get<TrackRows::UseBleachParameters>,
                          &COstraTrack::SetBool<TrackRows::UseBleachParameters>>(),
            ChildCountEntry<Self, I::DataChannelCount, K::DataChannel>(),
            ChildRemoveEntry<Self, I::DataChannelRemove, K::DataChannel>(),
            ChildCountEntry<Self, I::IlluminationChannelCount, K::IlluminationChannel>(),
            ChildRemoveEntry<Self, I::IlluminationChannelRemove, K::IlluminationChannel>(),
            ChildCountEntry<Self, I::DetectionChannelCount, K::DetectionChannel>(),
            ChildRemoveEntry<Self, I::DetectionChannelRemove, K::DetectionChannel>(),
            ChildCountEntry<Self, I::BeamSplitterCount, K::BeamSplitter>(),
            ChildRemoveEntry<Self, I::BeamSplitterRemove, K::BeamSplitter>(),
            platform::bind<I::SwitchDetectionChannel>([](Self& self, std::int32_t channel, bool on,
                                                         std::int32_t color, std::int32_t bits) {
                // Recording comes before the checks, so the call is recorded even if it is then
                // refused.
                if (CMacro* macro = RecorderOf(self)) {
                    // The key holds the call without its arguments, while the queued line is the
                    // key followed by the arguments.
                    const std::string key =
                        "Call " + std::string(kMacroTrackVar) + ".SwitchDetectionChannel";
                    macro->QueueLine(key, key + SwitchLine(channel, on, color, bits));
                }
                // A client's bit depth is checked here; a stored configuration loads as written.
                if (on && self.GetHelper().Bound() &&
                    !AcceptBitDepth(*self.GetHelper().Root(), bits))
                    return false;
                return self.GetHelper().SwitchDetectionChannel(channel, on, color, bits);
            }),
            ChildAddEntry<Self, I::BeamSplitterAddNew, K::BeamSplitter>(),
            ChildAddEntry<Self, I::DataChannelAddNew, K::DataChannel>(),
            ChildAddEntry<Self, I::DetectionChannelAddNew, K::DetectionChannel>(),
            ChildAddEntry<Self, I::IlluminationChannelAddNew, K::IlluminationChannel>(),
            platform::bind<I::NumberOfActiveChannels>([](Self& self, std::int32_t& number) {
                // An unbound track sets the number to 0 and returns False, so the return value
                // tells it from a track with no active channel.
                const auto active = self.GetHelper().ActiveChannels();
                number = active.value_or(0);
                return active.has_value();
            }),
            platform::bind<I::CheckTrack>([](Self& self) {
                if (CMacro* macro = RecorderOf(self))
                    macro->RecordMethod(kMacroTrackVar, I::CheckTrack.name, nullptr);
                return self.GetHelper().CheckTrack();
            }),
            platform::bind<I::CheckBeamSplitters>([](Self& self, bool splitterNT1) {
                // Recorded with the argument as given, before the check runs and whatever its
                // result.
                if (CMacro* macro = RecorderOf(self))
                    macro->RecordCallBool(kMacroTrackVar, I::CheckBeamSplitters.name,
                                          splitterNT1 ? 1 : 0);
                return self.GetHelper().CheckBeamSplitters(splitterNT1);
            }),
            platform::bind<I::DetectionChannelObjectOfActivatedIndex>(
                [](Self& self, std::int32_t active, std::int16_t& success) {
                    // `active` counts only the acquiring channels. The same number serves as the
                    // recorded key, so on replay it is counted again against the channels active
                    // then.
                    auto item = self.GetHelper().ActivatedDetectionChannel(active);
                    return HandOutChild<K::DetectionChannel>(
                        self, std::move(item), I::DetectionChannelObjectOfActivatedIndex, active,
                        success);
                }),
            ByChannelEntry<I::BeamSplitterObjectByChannel, K::BeamSplitter,
                           &MakeBeamSplitterName>(),
            ByIndexEntry<I::BeamSplitterObjectByIndex, K::BeamSplitter>(),
            ByNameEntry<I::BeamSplitterObjectByName, K::BeamSplitter>(),
            ByChannelEntry<I::DataChannelObjectByChannel, K::DataChannel, &MakeChannelName>(),
            ByNameEntry<I::DataChannelObjectByName, K::DataChannel>(),
            ByIndexEntry<I::DataChannelObjectByIndex, K::DataChannel>(),
            platform::bind<I::IlluminationObjectByChannel>(
                [](Self& self, std::int32_t channel, std::int16_t& success) {
                    // Written out instead of using ByChannelEntry, because the name depends on the
                    // root as well as on the number.
                    auto item = ItemNamed(self.GetHelper().Children(K::IlluminationChannel),
                                          IlluminationName(self, channel));
                    return HandOutChild<K::IlluminationChannel>(
                        self, std::move(item), I::IlluminationObjectByChannel, channel, success);
                }),
            ByIndexEntry<I::IlluminationObjectByIndex, K::IlluminationChannel>(),
            ByNameEntry<I::IlluminationObjectByName, K::IlluminationChannel>(),
            ByChannelEntry<I::DetectionChannelObjectByChannel, K::DetectionChannel,
                           &MakeChannelName>(),
            ByIndexEntry<I::DetectionChannelObjectByIndex, K::DetectionChannel>(),
            ByNameEntry<I::DetectionChannelObjectByName, K::DetectionChannel>(),
            platform::bind<I::RatioDlg>([](Self& self, std::int32_t channel) {
                // The number is used as a position among the data channels and is not turned into
                // a channel name.
                return self.GetHelper().RatioDialog(channel);
            }),
            platform::bind<I::SetAllPinholeDiameter>([](Self& self, double diameter) {
                if (CMacro* macro = RecorderOf(self))
                    macro->RecordMethodDouble(kMacroTrackVar, I::SetAllPinholeDiameter.name,
                                              diameter);
                // The call has been recorded by now; without a track there is nothing to set, and
                // the answer is False.
                if (!self.GetHelper().Bound())
                    return false;
                SetAllPinholeDiameter(self.GetHelper().SharedRoot(), self.GetHelper().Item(),
                                      diameter);
                return true;
            }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

// The sampling settings that the stored configurations and the automatic brightness search set.
template bool COstraTrack::ApplySampling<ostra::IOleTrack::SamplingMode>(const std::int32_t&);
// The template's body stands in this source file, so other source files can link only against the
// versions instantiated here. A further sampling setting used elsewhere needs a line of its own.
template bool COstraTrack::ApplySampling<ostra::IOleTrack::SamplingMethod>(const std::int32_t&);
template bool COstraTrack::ApplySampling<ostra::IOleTrack::SamplingNumber>(const std::int32_t&);

} // namespace kyr7vba
