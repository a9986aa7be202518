// The members of OstraRecording: recording settings forwarded to the data server's recording,
// its tracks with their kinds, limits and multiplex orders, and its lasers, timers and markers.
#include <automation/object-model/data-server-objects/ostra_recording.h>

#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/object-model/common/constants.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/channel_consistency.h>
#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/ostra_detection_channel.h>
#include <automation/object-model/data-server-objects/ostra_laser.h>
#include <automation/object-model/data-server-objects/ostra_markers.h>
#include <automation/object-model/data-server-objects/ostra_timers.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/track_harmonisation.h>
#include <automation/object-model/events/local_events.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kyr7vba {

namespace {
using S = ostra::IOleRecording;
using T = ostra::IOleTrack;
using Collection = ostra::IOleAcquisitionCollection;

// This is both the rounding step and the smallest result of SamplesPerLineOf, so changing it moves
// the lower limit of the line length as well.
inline constexpr std::int32_t kLineGranule = 4;
// The names under which changed settings are announced.
constexpr char kLinesPerPlaneEvent[] = "LinesPerPlane";
// These are named arrays because AnnouncedEntry takes the event name as a template argument, and a
// string literal can't be one. ApplyFramesPerStack and the FramesPerStack property share this
// array, so both announce the same name.
constexpr char kFramesPerStackEvent[] = "FramesPerStack";
constexpr char kStacksPerRecordEvent[] = "StacksPerRecord";
constexpr char kSpecialScanModeEvent[] = "SpecialScanMode";
constexpr char kScanDirectionEvent[] = "ScanDirection";
// Passed to Set by ApplyFrameSpacing as the tolerance for comparing the requested spacing with the
// one the server holds.
inline constexpr double kFrameSpacingTolerance = 0.001;
} // namespace

// Integer division cuts towards zero, so lengths round down: 1023 / 4 gives 255 and the result is
// 1020. For 3 the product is 0 and std::max raises it to 4; zero and negative requests end at 4 in
// the same way.
std::int32_t SamplesPerLineOf(std::int32_t samples) {
    return std::max(samples / kLineGranule * kLineGranule, kLineGranule);
}

// An unbound recording gives an unbound collection instead of calling the server. Callers that
// need to tell this from an empty collection test IsBound on the result.
ChildCollection COstraRecording::Tracks() const {
    return Bound() ? Item().Step<AcquisitionCollectionFace, S::Tracks>() : ChildCollection();
}

// Tracks are not among the kinds because they have their own rules for limits and orders; they are
// reached through Tracks().
ChildCollection COstraRecording::Children(RecordingChildKind kind) const {
    if (!Bound())
        return {};
    switch (kind) {
    case RecordingChildKind::Laser:
        return Item().Step<AcquisitionCollectionFace, S::Lasers>();
    case RecordingChildKind::Timer:
        return Item().Step<AcquisitionCollectionFace, S::Timers>();
    case RecordingChildKind::Marker:
        return Item().Step<AcquisitionCollectionFace, S::Markers>();
    }
    // Reached only with a value that is none of the enumerators; it gives the same unbound
    // collection as an unbound recording.
    return {};
}

// Zero stands for an unbound recording as well as for one without tracks, so loops that run up to
// this count simply do nothing.
std::int32_t COstraRecording::TrackCount() const {
    const ChildCollection tracks = Tracks();
    return tracks.IsBound() ? CountOf(tracks) : 0;
}

// The server does this count. AddTrack compares it with the channel limit, and
// DetectionChannelOfActiveOrder uses it as the upper bound of a valid order.
std::int32_t COstraRecording::NumberOfChannels() const {
    return Get<S::GetNumberOfChannels>();
}

// Set reports whether it wrote the value, and without a write nothing is announced. V is the
// header's T, a name that means the track interface in this file. The body is here and not in the
// header, so other source files can't instantiate the template from the header alone.
template <const platform::MemberInfo& Row, class V>
void COstraRecording::SetAnnounced(const V& value, const char* event) {
    if (Set<Row>(value))
        AnnounceChange(Root(), event, 1, value);
}

// The rounded length is what gets compared, written and announced. A request for 514 becomes 512,
// so it changes nothing when the recording already has 512.
void COstraRecording::ApplySamplesPerLine(std::int32_t samples) {
    SetAnnounced<S::SamplesPerLine>(SamplesPerLineOf(samples), "SamplesPerLine");
}

void COstraRecording::ApplyFrameSpacing(double spacing) {
    // The server keeps its own resolution: announce what it kept.
    if (Set<S::PlaneSpacing>(spacing, kFrameSpacingTolerance))
        AnnounceChange(Root(), "FrameSpacing", 1, Get<S::PlaneSpacing>());
}

// When Set writes nothing, the tracks are left alone and no event goes out.
void COstraRecording::ApplyScanMode(const std::string& mode) {
    if (!Set<S::ScanMode>(mode))
        return;
    // The tracks are brought in line with the new mode before the announcement, so a listener that
    // reads them on "ScanMode" finds them already updated.
    ApplyTrackDataForAll(*Root());
    AnnounceChange(Root(), "ScanMode", 1, mode);
}

// The event carries the server's form of the truth value, from ServerBool, and not the C++ bool.
void COstraRecording::ApplyTimeSeries(bool on) {
    if (SetBool<S::TimeSeries>(on))
        AnnounceChange(Root(), "TimeSeries", 1, ServerBool(on));
}

// Writes and announces just as the SpecialScanMode property does, but records nothing in a macro;
// recording is done by the property's entry. The same holds for the scan direction and the frames
// per stack below.
void COstraRecording::ApplySpecialScanMode(const std::string& mode) {
    SetAnnounced<S::SpecialScanMode>(mode, kSpecialScanModeEvent);
}

void COstraRecording::ApplyScanDirection(std::int32_t direction) {
    SetAnnounced<S::ScanDirection>(direction, kScanDirectionEvent);
}

// A frame is a plane and a stack is a volume in the server's naming, so FramesPerStack is kept
// there as PlanesPerVolume. The event uses the automation name.
void COstraRecording::ApplyFramesPerStack(std::int32_t frames) {
    SetAnnounced<S::PlanesPerVolume>(frames, kFramesPerStackEvent);
}

// With the default argument, tracks that are switched off count too. AddTrack relies on this, so
// switching a track off makes no room for another one; GetActiveTrackCount passes true.
std::int32_t COstraRecording::NormalTrackCount(bool acquiredOnly) const {
    const auto tracks = ItemsOf<OleTrackFace>(Tracks()).items;
    return static_cast<std::int32_t>(
        std::count_if(tracks.begin(), tracks.end(), [acquiredOnly](const TrackDriver& track) {
            return IsNormalTrack(track) && (!acquiredOnly || IsAcquired(track));
        }));
}

std::int32_t COstraRecording::BleachTrackCount() const {
    const auto tracks = ItemsOf<OleTrackFace>(Tracks()).items;
    return static_cast<std::int32_t>(std::count_if(tracks.begin(), tracks.end(), IsBleachTrack));
}

std::int32_t COstraRecording::RatioTrackCount() const {
    const auto tracks = ItemsOf<OleTrackFace>(Tracks()).items;
    return static_cast<std::int32_t>(std::count_if(tracks.begin(), tracks.end(), IsRatioTrack));
}

namespace {
// The last track (by index) for which `is` holds.
TrackDriver LastTrack(const ChildCollection& tracks, bool (*is)(const TrackDriver&)) {
    const auto walk = ItemsOf<OleTrackFace>(tracks).items;
    // Searching from the back makes the highest index win when several tracks match. The driver is
    // returned by value because the walk ends with this function, and a default, unbound driver
    // means that none was found.
    const auto found = std::find_if(walk.rbegin(), walk.rend(), is);
    return found != walk.rend() ? *found : TrackDriver();
}
} // namespace

TrackDriver COstraRecording::BleachTrack() const {
    return LastTrack(Tracks(), IsBleachTrack);
}

TrackDriver COstraRecording::RatioTrack() const {
    return LastTrack(Tracks(), IsRatioTrack);
}

// The order counts from 0, whereas the server counts from 1; MultiplexOrderOf converts. If two
// tracks shared an order, the one with the lower index would be returned. An order that no track
// has gives an unbound driver.
TrackDriver COstraRecording::TrackWithOrder(std::int32_t order) const {
    for (auto& track : ItemsOf<OleTrackFace>(Tracks()).items)
        if (MultiplexOrderOf(track) == order)
            return track;
    return {};
}

// The format must hold exactly one %ld, as the limit texts in the header do. The cast to long
// matches it, since std::int32_t need not be a long. Text beyond 159 characters would be cut off,
// not overflow the buffer.
void COstraRecording::ShowLimit(const char* format, std::int32_t limit) const {
    char text[160];
    std::snprintf(text, sizeof text, format, static_cast<long>(limit));
    ShowError(Root()->GetUi(), text, 0);
}

// Both orders are raw server values, so no conversion from 0-based orders is needed for the
// comparison or the exchange. With the special track at 3 and the new one at 4, they end at 4 and
// 3. Either driver may be unbound, which is normal when the recording has no such special track.
void COstraRecording::KeepLast(const TrackDriver& special, const TrackDriver& added) const {
    if (!special.IsBound() || !added.IsBound())
        return;
    const std::int32_t specialOrder = special.Call<T::MultiplexOrder>();
    const std::int32_t addedOrder = added.Call<T::MultiplexOrder>();
    if (specialOrder >= addedOrder)
        return;
    // Both orders were read before the first write. Between the two writes both tracks have the
    // same order, so nothing should look up a track by order here.
    special.Put<T::MultiplexOrder>(addedOrder);
    added.Put<T::MultiplexOrder>(specialOrder);
}

// The kind decides the initialisation and which special tracks must move behind the new one. The
// limits are not checked here: AddTrack, AddBleachTrack and AddRatioTrack do that first, and they
// also make sure that the recording is bound.
bool COstraRecording::AddTrackOfKind(NewTrack kind, const std::string& name) {
    TrackDriver added;
    {
        // Restored on every path, a failing server call included.
        const CLocalEventsOff quiet;
        auto item = Tracks().Call<Collection::AddNew>();
        COstraTrack track;
        if (item && track.Attach(SharedRoot(), std::move(item))) {
            // Kept outside the block because the COstraTrack helper ends with it. Whether this
            // driver is bound is also the method's result.
            added = track.Item();
            // Taken after AddNew, so the count includes the new track. With three tracks now in
            // the collection, the new one gets order 2, the last when counting from 0.
            const std::int32_t order = TrackCount() - 1;
            if (kind == NewTrack::Ratio) {
                track.InitialiseRatioTrack(order);
                track.Set<T::Name>(name);
            } else {
                // Setting the name on both sides of InitialiseNewTrack means it is in place while
                // that call runs and stands afterwards, whatever the call does to it. A ratio
                // track gets its name only after its initialisation.
                track.Set<T::Name>(name);
                track.InitialiseNewTrack(kind == NewTrack::Bleach, order);
                track.Set<T::Name>(name);
                // KeepLast reads the orders afresh, so the two calls build on each other. With
                // bleach 3, ratio 4 and the new track 5, the first call gives the new track 3 and
                // bleach 5; the second finds ratio 4 already behind it. With ratio 3 and bleach 4,
                // both calls exchange and the new track again ends at 3. A new bleach track skips
                // the first call, as it is the bleach track itself.
                if (kind == NewTrack::Normal)
                    KeepLast(BleachTrack(), added);
                KeepLast(RatioTrack(), added);
            }
        }
        if (kind != NewTrack::Ratio)
            ApplyFastTrackSwitch(*Root());
        // Still inside the quiet block, so the changes made while synchronising the tracks raise
        // no local events of their own.
        ApplyTrackDataForAll(*Root());
    }
    // The block above has ended and local events are restored, so this one event stands for the
    // whole addition.
    AnnounceChange(Root(), kTrackAddNewEvent, 1, name);
    return added.IsBound();
}

bool COstraRecording::AddTrack(const std::string& name) {
    if (!Bound())
        return false;
    // The track limit is tested before the channel limit, so when both are reached the user sees
    // only the message about tracks.
    if (NormalTrackCount() >= kMaxNormalTracks) {
        ShowLimit(kTrackLimitText, kMaxNormalTracks);
        return false;
    }
    // Only ordinary tracks are held to the channel limit at this point; the bleach and ratio
    // variants check nothing but the number of their own kind.
    if (NumberOfChannels() >= CConstants::kMaxActiveChannels) {
        ShowLimit(kRecordingChannelLimitText, CConstants::kMaxActiveChannels);
        return false;
    }
    return AddTrackOfKind(NewTrack::Normal, name);
}

bool COstraRecording::AddBleachTrack(const std::string& name) {
    if (!Bound())
        return false;
    if (BleachTrackCount() >= kMaxBleachTracks) {
        ShowLimit(kBleachTrackLimitText, kMaxBleachTracks);
        return false;
    }
    return AddTrackOfKind(NewTrack::Bleach, name);
}

bool COstraRecording::AddRatioTrack(const std::string& name) {
    if (!Bound())
        return false;
    if (RatioTrackCount() >= kMaxRatioTracks) {
        ShowLimit(kRatioTrackLimitText, kMaxRatioTracks);
        return false;
    }
    return AddTrackOfKind(NewTrack::Ratio, name);
}

bool COstraRecording::RemoveTrack(std::int32_t index) {
    const ChildCollection tracks = Tracks();
    const TrackDriver track(ItemAt(tracks, index));
    if (!track.IsBound())
        return false;
    // Both values must be read before the removal: the order belongs to the track that is about to
    // go, and the old count is the upper bound for the orders that have to move up.
    const std::int32_t removedOrder = MultiplexOrderOf(track);
    const std::int32_t count = CountOf(tracks);
    if (tracks.Call<Collection::Remove>(index) == 0)
        return false;
    AnnounceChange(Root(), kTrackRemoveEvent, 1, index);
    // Going upwards keeps the orders distinct, because each track moves into the place just freed.
    // With four tracks and order 1 removed, order 2 is found and becomes 1, then order 3 becomes
    // 2.
    for (std::int32_t order = removedOrder + 1; order < count; ++order) {
        const TrackDriver later = TrackWithOrder(order);
        // The removal has already taken place and been announced here. False at this point means
        // that the remaining orders had a gap, not that the track is still there.
        if (!later.IsBound())
            return false;
        later.Put<T::MultiplexOrder>(order); // from 1 on the server: order - 1 here
    }
    SyncChannelAcquisition(*Root());
    return true;
}

// The position in the walk serves as the collection index that RemoveTrack expects. The method
// returns straight after the removal, since the drivers in the walk no longer match the
// collection.
bool COstraRecording::RemoveTrackByMultiplexOrder(std::int32_t order) {
    const auto walk = ItemsOf<OleTrackFace>(Tracks());
    for (std::size_t index = 0; index < walk.items.size(); ++index)
        if (MultiplexOrderOf(walk.items[index]) == order)
            return RemoveTrack(static_cast<std::int32_t>(index));
    return false;
}

bool COstraRecording::RemoveAllTracks() {
    // Going from the last index down keeps the indices still to be visited valid, because a
    // removal shifts only the items behind it. With no tracks the loop doesn't run and the result
    // is true.
    for (std::int32_t index = TrackCount() - 1; index >= 0; --index)
        if (!RemoveTrack(index))
            return false;
    return true;
}

std::string COstraRecording::MakeNewTrackName() const {
    const ChildCollection tracks = Tracks();
    if (!tracks.IsBound())
        return {};
    // Starting after the count usually finds a free name at once. With two tracks called "Track1"
    // and "Track3", "Track3" is tried first and is taken, so the result is "Track4". The loop ends
    // because the collection has a finite number of names. An unbound recording gives an empty
    // name.
    for (std::int32_t number = CountOf(tracks) + 1;; ++number) {
        std::string name = "Track" + std::to_string(number);
        if (!ItemNamed(tracks, name))
            return name;
    }
}

bool COstraRecording::RemoveChild(RecordingChildKind kind, std::int32_t index) {
    return RemoveAt(Children(kind), index);
}

bool COstraRecording::AddChild(RecordingChildKind kind, const std::string& name) {
    const ChildCollection children = Children(kind);
    if (!children.IsBound())
        return false;
    auto item = children.Call<Collection::AddNew>();
    if (!item)
        return false;
    // The helpers created in the cases serve only to set up the new item; the item itself stays in
    // the server's collection when they go out of scope.
    switch (kind) {
    case RecordingChildKind::Laser: {
        COstraLaser laser;
        if (laser.Attach(SharedRoot(), std::move(item))) {
            // A laser is identified by IdAvailableLaser and not by a Name as timers and markers
            // are. The identity is written before the state is taken from the hardware.
            laser.Set<ostra::IOleLaser::IdAvailableLaser>(name);
            laser.TakeStateFromHardware();
        }
        break;
    }
    case RecordingChildKind::Timer: {
        COstraTimers timer;
        if (timer.Attach(SharedRoot(), std::move(item))) {
            timer.Set<ostra::IOleTimer::Name>(name);
            timer.SetDefaultValues();
        }
        break;
    }
    case RecordingChildKind::Marker: {
        COstraMarkers marker;
        if (marker.Attach(SharedRoot(), std::move(item))) {
            marker.Set<ostra::IOleMarker::Name>(name);
            marker.SetDefaultValues();
        }
        break;
    }
    }
    return true;
}

std::pair<platform::ComPtr<platform::IDispatch>, TrackDriver>
COstraRecording::DetectionChannelOfActiveOrder(std::int32_t order) const {
    const std::int32_t count = TrackCount();
    // An order outside the server's channel count is refused before any track is walked. For eight
    // channels the valid orders are 0 to 7.
    if (count < 1 || order < 0 || order > NumberOfChannels() - 1)
        return {};
    std::int32_t seen = 0;
    for (std::int32_t trackOrder = 0; trackOrder < count; ++trackOrder) {
        const TrackDriver track = TrackWithOrder(trackOrder);
        // A missing multiplex order is skipped and does not end the search, so channels of later
        // tracks can still be found.
        if (!track.IsBound())
            continue;
        const auto channels = ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(track));
        for (const auto& channel : channels.items) {
            if (channel.Call<ostra::IOleDetectionChannel::Acquire>() == 0)
                continue;
            // The counter is compared before it is raised, and it runs on across tracks. If the
            // first track has channels on, off, on and the second has one that is on, order 2
            // passes the first track with counts 0 and 1 and returns the second track's channel.
            if (seen++ == order)
                return {channel.GetDispatch(), track};
        }
        // If a track's channels could not all be read, the count can no longer be trusted, and a
        // later match might be the wrong channel. Returning none avoids that.
        if (!channels.complete)
            return {};
    }
    return {};
}

// The name is compared with the laser's IdAvailableLaser, the member that AddChild fills, and must
// match exactly.
bool COstraRecording::LaserExists(const std::string& name) const {
    for (const auto& laser : ItemsOf<OleLaserFace>(Children(RecordingChildKind::Laser)).items)
        if (laser.Call<ostra::IOleLaser::IdAvailableLaser>() == name)
            return true;
    return false;
}

namespace {
using I = IOstraRecording;
using Self = OstraRecording;

// A read-only value of the server, by its own member.
template <const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow>
platform::DispatchEntry ForwardedEntry() {
    return platform::bind<Row>([](Self& self) {
        using Value = platform::ResultOf<Row>;
        // The cast goes to the type that the automation member declares, which may differ from the
        // type the server returns.
        return static_cast<Value>(self.GetHelper().Get<ServerRow>());
    });
}

// A trigger name: "None" while unbound.
template <const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow>
platform::DispatchEntry TriggerEntry() {
    return platform::bindProperty<Row>(
        [](Self& self) {
            return self.GetHelper().Bound() ? self.GetHelper().Get<ServerRow>()
                                            : std::string(CConstants::kNothingString);
        },
        [](Self& self, const std::string& value) {
            // Recording comes before the write and does not depend on its result, so the macro
            // also gets assignments that leave the server's value as it was.
            self.Record(Row.name, value);
            self.GetHelper().Set<ServerRow>(value);
        });
}

// A date, recorded as its number of days.
template <const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow>
platform::DispatchEntry DateEntry() {
    return platform::bindProperty<Row>([](Self& self) { return self.GetHelper().Get<ServerRow>(); },
                                       [](Self& self, platform::OleDate value) {
                                           self.Record(Row.name, value.value);
                                           self.GetHelper().Set<ServerRow>(value);
                                       });
}

// A truth value of the server (-1, 0) that is neither recorded nor compared before it is
// written.
template <const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow>
platform::DispatchEntry UnrecordedFlagEntry() {
    return platform::bindProperty<Row>(
        [](Self& self) { return self.GetHelper().Get<ServerRow>() != 0; },
        [](Self& self, bool on) {
            // Put goes straight to the driver, so the setter has to check the binding itself. On
            // an unbound recording the assignment is dropped without a message.
            if (self.GetHelper().Bound())
                self.GetHelper().Item().Put<ServerRow>(ServerBool(on));
        });
}

// Unlike UnrecordedFlagEntry, this one records the assignment and writes through SetBool. Neither
// of the two announces a change.
template <const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow>
platform::DispatchEntry FlagEntry() {
    return platform::bindProperty<Row>(
        [](Self& self) { return self.GetHelper().Get<ServerRow>() != 0; },
        [](Self& self, bool on) {
            self.Record(Row.name, on);
            self.GetHelper().SetBool<ServerRow>(on);
        });
}

// A property whose change is announced under `Event`.
template <const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow, const char* Event>
platform::DispatchEntry AnnouncedEntry() {
    using Value = platform::ResultOf<Row>;
    return platform::bindProperty<Row>([](Self& self) { return self.GetHelper().Get<ServerRow>(); },
                                       [](Self& self, Value value) {
                                           // The assignment is recorded every time, whereas
                                           // SetAnnounced raises the event only when the value was
                                           // really written.
                                           self.Record(Row.name, value);
                                           self.GetHelper().SetAnnounced<ServerRow>(value, Event);
                                       });
}

// Kind selects the collection and Child the class of the object handed out, so the two must belong
// together, as Laser and OstraLaser do. The braces give the names for the macro line: the child's
// variable, the recording's variable and the member called.
template <const platform::MemberInfo& Row, RecordingChildKind Kind, class Child>
platform::DispatchEntry ChildByIndexEntry() {
    return platform::bind<Row>([](Self& self, std::int32_t index, std::int16_t& success) {
        auto item = ItemAt(self.GetHelper().Children(Kind), index);
        return HandOutItem<Child>(self.GetHelper().SharedRoot(), std::move(item),
                                  {Child::kVariable, kMacroRecordingVar, Row.name}, index, success);
    });
}

template <const platform::MemberInfo& Row, RecordingChildKind Kind, class Child>
platform::DispatchEntry ChildByNameEntry() {
    return platform::bind<Row>([](Self& self, const std::string& name, std::int16_t& success) {
        auto item = ItemNamed(self.GetHelper().Children(Kind), name);
        return HandOutItem<Child>(self.GetHelper().SharedRoot(), std::move(item),
                                  {Child::kVariable, kMacroRecordingVar, Row.name}, name, success);
    });
}

// Adds a track by `add`, recorded first.
template <const platform::MemberInfo& Row, bool (COstraRecording::*Add)(const std::string&)>
platform::DispatchEntry TrackAddEntry() {
    return platform::bind<Row>([](Self& self, const std::string& name) {
        // RecorderOf gives null when nothing is to be recorded. Because the call is recorded
        // before it runs, an addition refused by a limit is recorded too.
        if (CMacro* macro = RecorderOf(self))
            macro->RecordMethodString(kMacroRecordingVar, Row.name, name.c_str());
        return (self.GetHelper().*Add)(name);
    });
}

// Removes a track by `Remove` (by index or by multiplex order), recorded first.
template <const platform::MemberInfo& Row, bool (COstraRecording::*Remove)(std::int32_t)>
platform::DispatchEntry TrackRemoveEntry() {
    return platform::bind<Row>([](Self& self, std::int32_t key) {
        if (CMacro* macro = RecorderOf(self))
            macro->RecordMethodLong(kMacroRecordingVar, Row.name, key);
        return (self.GetHelper().*Remove)(key);
    });
}

// A track handed out as a new OstraTrack; recorded only for `lookup`.
platform::ComPtr<platform::IDispatch> HandOutTrack(Self& self, TrackDriver track,
                                                   std::int16_t& success) {
    // An unbound driver makes the lambda return false, and the caller learns of it through
    // `success`. No macro line is written here; the lookup by multiplex order adds its own, while
    // the bleach and ratio lookups leave none.
    return HandOut<OstraTrack>(
        [&](OstraTrack& child) {
            return track.IsBound() &&
                   child.Attach(self.GetHelper().SharedRoot(), track.GetDispatch());
        },
        success);
}
} // namespace

const platform::DispatchMap& OstraRecording::dispatchMap() {
    using K = RecordingChildKind;
    // Built once, on the first call, and shared by all OstraRecording objects; the handlers bound
    // here receive the object as `self` and capture nothing.
    static const platform::DispatchMap map(
        "IOstraRecording", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordedPropertyEntry<I::Name, S::Name>(),
            RecordedPropertyEntry<I::Description, S::Description>(),
            RecordedPropertyEntry<I::Notes, S::Notes>(),
            RecordedEntry<I::SamplesPerLine, &COstraRecording::Get<S::SamplesPerLine>,
                          &COstraRecording::ApplySamplesPerLine>(),
            AnnouncedEntry<I::LinesPerFrame, S::LinesPerPlane, kLinesPerPlaneEvent>(),
            AnnouncedEntry<I::FramesPerStack, S::PlanesPerVolume, kFramesPerStackEvent>(),
            AnnouncedEntry<I::StacksPerRecord, S::StacksPerRecord, kStacksPerRecordEvent>(),
            RecordedEntry<I::FrameSpacing, &COstraRecording::Get<S::PlaneSpacing>,
                          &COstraRecording::ApplyFrameSpacing>(),
            RecordedPropertyEntry<I::Rotation, S::Rotation>(),
            RecordedPropertyEntry<I::Nutation, S::Nutation>(),
            RecordedPropertyEntry<I::Precession, S::Precession>(),
            RecordedPropertyEntry<I::Sample0X, S::Sample0X>(),
            RecordedPropertyEntry<I::Sample0Y, S::Sample0Y>(),
            RecordedPropertyEntry<I::Sample0Z, S::Sample0Z>(),
            RecordedPropertyEntry<I::Objective, S::AvailableObjective>(),
            RecordedPropertyEntry<I::ZoomX, S::ZoomX>(),
            RecordedPropertyEntry<I::ZoomY, S::ZoomY>(),
            RecordedPropertyEntry<I::ZoomZ, S::ZoomZ>(),
            RecordedPropertyEntry<I::ScanType, S::ScanType>(),
            RecordedEntry<I::ScanMode, &COstraRecording::Get<S::ScanMode>,
                          &COstraRecording::ApplyScanMode>(),
            RecordedEntry<I::TimeSeries, &COstraRecording::Get<S::TimeSeries>,
                          &COstraRecording::ApplyTimeSeries>(),
            AnnouncedEntry<I::SpecialScanMode, S::SpecialScanMode, kSpecialScanModeEvent>(),
            AnnouncedEntry<I::ScanDirection, S::ScanDirection, kScanDirectionEvent>(),
            TriggerEntry<I::StartScanTriggerIn, S::StartScanTriggerIn>(),
            TriggerEntry<I::StopScanTriggerIn, S::StopScanTriggerIn>(),
            TriggerEntry<I::StartScanTriggerOut, S::StartScanTriggerOut>(),
            TriggerEntry<I::StopScanTriggerOut, S::StopScanTriggerOut>(),
            RecordedPropertyEntry<I::StartScanEvent, S::StartScanEvent>(),
            RecordedPropertyEntry<I::StopScanEvent, S::StopScanEvent>(),
            DateEntry<I::StartScanTime, S::StartScanTime>(),
            DateEntry<I::StopScanTime, S::StopScanTime>(),
            FlagEntry<I::UseROIs, S::UseROIs>(),
            UnrecordedFlagEntry<I::FitFramesizeToROIs, S::FitFramesizeToROIs>(),
            UnrecordedFlagEntry<I::NoodleMode, S::NoodleMode>(),
            ForwardedEntry<I::SampleData, S::GetSampleData>(),
            ForwardedEntry<I::LineSpacing, S::GetLineSpacing>(),
            ForwardedEntry<I::Sample0Time, S::GetSample0Time>(),
            platform::bind<I::IsOrginalScanData>(
                [](Self& self) { return self.GetHelper().Get<S::IsOriginalScanData>() != 0; }),
            ForwardedEntry<I::ProcessingSummary, S::GetProcessingSummary>(),
            ForwardedEntry<I::FrameWidth, S::GetPlaneWidth>(),
            ForwardedEntry<I::FrameHeight, S::GetPlaneHeight>(),
            platform::bind<I::Copy>([](Self& self, platform::ComPtr<platform::IDispatch> source) {
                // The source must be an OstraRecording of this library. A null pointer or an
                // object of another class makes the cast give null, and the result is false, as it
                // is when either recording is unbound.
                const auto* recording = dynamic_cast<const OstraRecording*>(source.get());
                if (recording == nullptr || !recording->GetHelper().Bound() ||
                    !self.GetHelper().Bound())
                    return false;
                // The server is handed its own recording object from inside the source, not the
                // automation object that wraps it.
                return self.GetHelper().Item().Call<S::Copy>(
                           recording->GetHelper().Item().GetDispatch()) != 0;
            }),
            ForwardedEntry<I::StackDepth, S::GetVolumeDepth>(),
            ForwardedEntry<I::SampleSpacing, S::GetSampleSpacing>(),
            platform::bind<I::NumberOfChannels>(
                [](Self& self) { return self.GetHelper().NumberOfChannels(); }),
            platform::bind<I::TrackCount>([](Self& self) { return self.GetHelper().TrackCount(); }),
            TrackRemoveEntry<I::TrackRemove, &COstraRecording::RemoveTrack>(),
            ChildCountEntry<Self, I::LaserCount, K::Laser>(),
            ChildRemoveEntry<Self, I::LaserRemove, K::Laser>(),
            TrackAddEntry<I::TrackAddNew, &COstraRecording::AddTrack>(),
            ChildAddEntry<Self, I::LaserAddNew, K::Laser>(),
            ChildByIndexEntry<I::LaserObjectByIndex, K::Laser, OstraLaser>(),
            ChildByNameEntry<I::LaserObjectByName, K::Laser, OstraLaser>(),
            platform::bind<I::TrackObjectByIndex>(
                [](Self& self, std::int32_t index, std::int16_t& success) {
                    // Tracks have no RecordingChildKind, so ChildByIndexEntry and ChildByNameEntry
                    // can't serve them; the two track lookups repeat the same steps on Tracks().
                    auto item = ItemAt(self.GetHelper().Tracks(), index);
                    return HandOutItem<OstraTrack>(
                        self.GetHelper().SharedRoot(), std::move(item),
                        {kMacroTrackVar, kMacroRecordingVar, I::TrackObjectByIndex.name}, index,
                        success);
                }),
            platform::bind<I::TrackObjectByName>([](Self& self, const std::string& name,
                                                    std::int16_t& success) {
                auto item = ItemNamed(self.GetHelper().Tracks(), name);
                return HandOutItem<OstraTrack>(
                    self.GetHelper().SharedRoot(), std::move(item),
                    {kMacroTrackVar, kMacroRecordingVar, I::TrackObjectByName.name}, name, success);
            }),
            platform::bind<I::TrackObjectByMultiplexOrder>([](Self& self, std::int32_t order,
                                                              std::int16_t& success) {
                auto object = HandOutTrack(self, self.GetHelper().TrackWithOrder(order), success);
                // Recorded after the fact and only on success, so a lookup with an unknown order
                // adds nothing to the macro.
                if (success != 0)
                    RecordLookup(
                        self.GetHelper().Root(),
                        {kMacroTrackVar, kMacroRecordingVar, I::TrackObjectByMultiplexOrder.name},
                        order);
                return object;
            }),
            ChildCountEntry<Self, I::MarkersCount, K::Marker>(),
            ChildByIndexEntry<I::MarkersObjectByIndex, K::Marker, OstraMarkers>(),
            ChildRemoveEntry<Self, I::MarkersRemove, K::Marker>(),
            ChildAddEntry<Self, I::MarkersAddNew, K::Marker>(),
            ChildCountEntry<Self, I::TimersCount, K::Timer>(),
            ChildByIndexEntry<I::TimersObjectByIndex, K::Timer, OstraTimers>(),
            ChildRemoveEntry<Self, I::TimersRemove, K::Timer>(),
            ChildAddEntry<Self, I::TimersAddNew, K::Timer>(),
            ChildByNameEntry<I::MarkersObjectByName, K::Marker, OstraMarkers>(),
            ChildByNameEntry<I::TimersObjectByName, K::Timer, OstraTimers>(),
            platform::bind<I::DetectionChannelOfActiveOrder>([](Self& self, std::int32_t order,
                                                                std::int16_t& success) {
                const auto found = self.GetHelper().DetectionChannelOfActiveOrder(order);
                // These references point into `found`, which must therefore stay alive until
                // HandOut has run the lambda below.
                const auto& channel = found.first;
                const TrackDriver& track = found.second;
                auto object = HandOut<OstraDetectionChannel>(
                    [&](OstraDetectionChannel& child) {
                        // The second Attach goes to the helper and gives it the track as well,
                        // which the first does not pass on. The null check comes first, so an
                        // order without a channel stops before either call.
                        return channel && child.Attach(self.GetHelper().SharedRoot(), channel) &&
                               child.GetHelper().Attach(self.GetHelper().SharedRoot(), channel,
                                                        track);
                    },
                    success);
                if (success != 0)
                    RecordLookup(self.GetHelper().Root(),
                                 {kMacroDetectionChannelVar, kMacroRecordingVar,
                                  I::DetectionChannelOfActiveOrder.name},
                                 order);
                return object;
            }),
            TrackAddEntry<I::TrackAddNewBleach, &COstraRecording::AddBleachTrack>(),
            platform::bind<I::TrackObjectRatio>([](Self& self, std::int16_t& success) {
                return HandOutTrack(self, self.GetHelper().RatioTrack(), success);
            }),
            platform::bind<I::TrackRatioCount>(
                [](Self& self) { return self.GetHelper().RatioTrackCount(); }),
            TrackRemoveEntry<I::TrackRemoveByMultiplexOrder,
                             &COstraRecording::RemoveTrackByMultiplexOrder>(),
            platform::bind<I::GetActiveTrackCount>(
                [](Self& self) { return self.GetHelper().NormalTrackCount(true); }),
            platform::bind<I::MakeNewTrackName>(
                [](Self& self) { return self.GetHelper().MakeNewTrackName(); }),
            platform::bind<I::TrackObjectBleach>([](Self& self, std::int16_t& success) {
                return HandOutTrack(self, self.GetHelper().BleachTrack(), success);
            }),
            platform::bind<I::TimeIntervalActivated>([](Self& self, std::int32_t timer) {
                const ChildCollection timers = self.GetHelper().Children(K::Timer);
                // An unbound recording gives an unbound collection, so this test also protects the
                // call on Item(). A timer index outside 0 to count - 1 is ignored without a
                // message.
                if (timers.IsBound() && timer >= 0 && timer < CountOf(timers))
                    self.GetHelper().Item().Call<S::TimeIntervalActivated>(timer);
            }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
