// The track: its schema and keep flags, its four collections, its row with its channels' rows.
#include <data-server/acquisition/track.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using T = COleTrack;
using I = IOleTrack;
// For the sampling mode, method and number: copied and assigned, but left alone when a track
// adopts the settings of another.
constexpr std::uint8_t kTrackCA = kCopied | kAssigned;
// For the two collimator positions: copied and adopted, but left alone by an assignment, which
// still takes the collimators' identifiers.
constexpr std::uint8_t kTrackCD = kCopied | kAdopted;
constexpr auto kTrack14 = kDatabaseVersion14;
constexpr auto k16 = kDatabaseVersion16;
constexpr auto kTrack17 = kDatabaseVersion17;

// Record fields that a keep flag holds as the hardware has them.
enum : std::uint8_t { kSampling = 1, kObservationTime = 2 };

// The database holds the sample observation time in microseconds; values of 0.1 or less are
// taken as seconds already (rows written before the unit changed).
double SecondsFromStoredObservationTime(double stored) {
    // A stored 2.5 becomes 0.0000025 seconds, while 0.1 or 0.05 is returned unchanged.
    return stored > 0.1 ? stored * 0.000001 : stored;
}
double MicrosecondsFromSeconds(double seconds) {
    // The opposite direction, used for writing: the default of 0.000001 seconds is stored as 1.0.
    return seconds * 1000000.0;
}

// This one table drives the automation properties, the copying between tracks and the database
// row, so a change to an entry reaches all of them. UseBleachParameters is sent but not stored;
// IsRatioTrack is stored but not sent.
constexpr auto kTrackFields = std::to_array<AcquisitionField<T>>({
    OwnKeyField<T>(&T::m_idTrack, "IDTrack"),
    OwnerKeyField<T>(&T::m_idRecording, "IDRecording"),
    TextField<T>(I::Name, &T::m_name, kAllSets).ReadBack().StoredAs("TrackName"),
    DoubleField<T>(I::TimeBetweenStacks, &T::m_timeBetweenStacks, kAllSets)
        .ReadBack()
        .Stored()
        .Since(kTrack14, "TimeBetweenPlanes"),
    DoubleField<T>(I::SampleObservationTime, &T::m_sampleObservationTime, kAllSets)
        .ReadBack()
        .InGroup(kObservationTime)
        .Stored()
        .Converted(SecondsFromStoredObservationTime, MicrosecondsFromSeconds),
    LongField<T>(I::SamplingMode, &T::m_samplingMode, kTrackCA)
        .ReadBack()
        .InGroup(kSampling)
        .Stored(),
    LongField<T>(I::SamplingMethod, &T::m_samplingMethod, kTrackCA)
        .ReadBack()
        .InGroup(kSampling)
        .Stored(1),
    LongField<T>(I::SamplingNumber, &T::m_samplingNumber, kTrackCA)
        .ReadBack()
        .InGroup(kSampling)
        .Stored(),
    LongField<T>(I::MultiplexType, &T::m_multiplexType, kAllSets).ReadBack().Stored(),
    LongField<T>(I::MultiplexOrder, &T::m_multiplexOrder, kAllSets).ReadBack().Stored(),
    TextField<T>(I::IDAvailableCollimator1, &T::m_idAvailableCollimator1, kAllSets)
        .ReadBack()
        .Stored()
        .Since(kTrack14),
    LongField<T>(I::CollimatorPosition1, &T::m_collimatorPosition1, kTrackCD)
        .ReadBack()
        .Stored(-1)
        .Since(kTrack14),
    TextField<T>(I::IDAvailableCollimator2, &T::m_idAvailableCollimator2, kAllSets)
        .ReadBack()
        .Stored()
        .Since(kTrack14),
    LongField<T>(I::CollimatorPosition2, &T::m_collimatorPosition2, kTrackCD)
        .ReadBack()
        .Stored(-1)
        .Since(kTrack14),
    // Read from formats 1.4 and 1.5 only; a track loaded from any other format acquires.
    BoolField<T>(I::Acquire, &T::m_acquire, kAllSets)
        .ReadBack()
        .Stored(true)
        .Since(kTrack14)
        .ReadUntil(k16),
    BoolField<T>(I::IsBleachTrack, &T::m_isBleachTrack, kAllSets).Sent().Stored().Since(k16),
    BoolField<T>(I::IsBleachAfterScanNumber, &T::m_isBleachAfterScanNumber, kAllSets)
        .Sent()
        .Stored()
        .Since(k16),
    BoolField<T>(I::UseBleachParameters, &T::m_useBleachParameters, kAllSets).Sent(),
    LongField<T>(I::BleachScanNumber, &T::m_bleachScanNumber, kAllSets).Sent().Stored().Since(k16),
    TextField<T>(I::TriggerIn, &T::m_triggerIn, kAllSets).Sent().Stored().Since(k16),
    TextField<T>(I::TriggerOut, &T::m_triggerOut, kAllSets).Sent().Stored().Since(k16),
    BoolField<T>(I::IsRatioTrack, &T::m_isRatioTrack, kAllSets).Stored().Since(kTrack17),
    LongField<T>(I::BleachCount, &T::m_bleachCount, kAllSets).Sent().Stored(1).Since(kTrack17),
});

// Gives the four differently typed collections one common return type for the dispatch entries. A
// collection that could not be made passes through as null.
platform::ComPtr<platform::IDispatch> AsDispatch(platform::IDispatch* collection) {
    return platform::ComPtr<platform::IDispatch>(collection);
}
} // namespace

std::span<const AcquisitionField<T>> COleTrack::Fields() {
    return kTrackFields;
}

const platform::DispatchMap& COleTrack::dispatchMap() {
    // The entries are assembled once, on the first call. The collections are added by hand because
    // they are objects made on demand and not fields of the table, so a client reading one of
    // these properties creates the collection if it does not exist yet.
    static const platform::DispatchMap map("IOleTrack", I::kRows, [] {
        std::vector<platform::DispatchEntry> entries = PropertyEntries<T>(kTrackFields);
        entries.push_back(
            platform::bind<I::DetectionChannels>([](T& t) -> platform::ComPtr<platform::IDispatch> {
                return AsDispatch(t.GetDetectionChannelsCollection());
            }));
        entries.push_back(platform::bind<I::IlluminationChannels>(
            [](T& t) -> platform::ComPtr<platform::IDispatch> {
                return AsDispatch(t.GetIlluminationChannelsCollection());
            }));
        entries.push_back(
            platform::bind<I::BeamSplitters>([](T& t) -> platform::ComPtr<platform::IDispatch> {
                return AsDispatch(t.GetBeamSplittersCollection());
            }));
        entries.push_back(
            platform::bind<I::DataChannels>([](T& t) -> platform::ComPtr<platform::IDispatch> {
                return AsDispatch(t.GetDataChannelsCollection());
            }));
        return entries;
    }());
    return map;
}

// Each collection was made with this track as its owner, a plain pointer that must not be used
// after the track is gone. The slots are tested directly, as the getters would create the missing
// collections during destruction.
COleTrack::~COleTrack() {
    // Collections that clients still hold outlive the track detached.
    if (m_detectionChannels)
        m_detectionChannels->DetachFromOwner();
    if (m_illuminationChannels)
        m_illuminationChannels->DetachFromOwner();
    if (m_beamSplitters)
        m_beamSplitters->DetachFromOwner();
    if (m_dataChannels)
        m_dataChannels->DetachFromOwner();
}

template <class C>
C* COleTrack::Collection(platform::ComPtr<C>& slot) {
    // Creates the collection on first use and afterwards returns the same one. The slot keeps the
    // ownership, so the returned pointer is borrowed and is valid until the slot is reset.
    if (!slot) {
        try {
            slot = platform::makeCom<C>(this);
        } catch (const std::bad_alloc&) {
            // Running out of memory is reported as null, which callers have to test for, instead
            // of an exception that would leave the method.
            return nullptr;
        }
    }
    return slot.get();
}

COleDetectionChannels* COleTrack::GetDetectionChannelsCollection() {
    return Collection(m_detectionChannels);
}
COleIlluminationChannels* COleTrack::GetIlluminationChannelsCollection() {
    return Collection(m_illuminationChannels);
}
COleBeamSplitters* COleTrack::GetBeamSplittersCollection() {
    return Collection(m_beamSplitters);
}
COleDataChannels* COleTrack::GetDataChannelsCollection() {
    return Collection(m_dataChannels);
}

template <class F>
bool COleTrack::ForEachCollection(F&& f) {
    // The getters run while the array is filled, so all four collections are created before the
    // first call of f. An entry is null if its collection could not be made, and f has to deal
    // with that.
    COleCollectionCommandTarget* collections[] = {
        GetDetectionChannelsCollection(), GetIlluminationChannelsCollection(),
        GetBeamSplittersCollection(), GetDataChannelsCollection()};
    // Stops at the first false. Callers that must reach every collection return true from f and
    // gather the result in a captured variable.
    for (COleCollectionCommandTarget* collection : collections)
        if (!f(collection))
            return false;
    return true;
}

bool COleTrack::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

bool COleTrack::SendAllToHardware() {
    CTreeLock lock(GetTreeLockTarget());
    // The collections go first and the track's own record last. A missing collection or a failed
    // send ends the walk, and the track's record is then not sent.
    const bool channels = ForEachCollection(
        [](COleCollectionCommandTarget* c) { return c && c->SendAllToHardware(); });
    return channels && SendToHardware();
}

bool COleTrack::ReadAllFromHardware() {
    CTreeLock lock(GetTreeLockTarget());
    // The track's own record is read first, and the collections are read even if that fails; the
    // result is true only if everything succeeded.
    bool all = ReadFromHardware();
    (void)ForEachCollection([&all](COleCollectionCommandTarget* c) {
        if (c) // a collection that cannot be made is skipped
            all = c->ReadAllFromHardware() && all;
        return true;
    });
    return all;
}

bool COleTrack::AddToHardware() {
    CTreeLock lock(GetTreeLockTarget());
    // The track has to exist in the hardware before its channels can be added, since they are
    // addressed through it. The base class is named to reach the version that adds the track
    // alone.
    if (!CRecordElement::AddToHardware())
        return false;
    return ForEachCollection(
        [](COleCollectionCommandTarget* c) { return c && c->AddAllToHardware(); });
}

void COleTrack::Disconnect() {
    CTreeLock lock(GetTreeLockTarget());
    // Walks the slots and not the getters, so that disconnecting does not create collections. The
    // casts give the list a single element type.
    for (COleCollectionCommandTarget* collection :
         {static_cast<COleCollectionCommandTarget*>(m_detectionChannels.get()),
          static_cast<COleCollectionCommandTarget*>(m_illuminationChannels.get()),
          static_cast<COleCollectionCommandTarget*>(m_beamSplitters.get()),
          static_cast<COleCollectionCommandTarget*>(m_dataChannels.get())})
        if (collection)
            collection->Disconnect();
    // Released only after they were disconnected. A getter called later makes a new, empty
    // collection.
    m_detectionChannels.reset();
    m_illuminationChannels.reset();
    m_beamSplitters.reset();
    m_dataChannels.reset();
    // The track itself goes last, after everything below it.
    CRecordElement::Disconnect();
}

std::uint8_t COleTrack::KeptRecordGroups() const {
    // Gives one bit for each group whose keep flag is set, 3 when both are. The bits must be those
    // named by InGroup in the field table. The cast is needed because the or yields an int.
    return static_cast<std::uint8_t>((m_keepSampling ? kSampling : 0) |
                                     (m_keepSampleObservationTime ? kObservationTime : 0));
}

// Returns this object in every case: a source that is not a track, or is this very track, changes
// nothing and is not reported.
COleAndDatabaseCommandTarget* COleTrack::CopyFrom(const COleAndDatabaseCommandTarget& other) {
    const auto* track = dynamic_cast<const COleTrack*>(&other);
    if (!track || track == this)
        return this;
    CTreeLock lock(GetTreeLockTarget());
    (void)CopyFieldSet<T>(*this, *track, kTrackFields, kCopied);
    // A collection the source never made counts as empty, so the one here is emptied to match. If
    // the collection here cannot be made, it is skipped.
    auto copy = [](COleCollectionCommandTarget* mine, COleCollectionCommandTarget* theirs) {
        if (!mine)
            return;
        if (theirs)
            mine->CopyFrom(*theirs);
        else
            mine->DeleteAll();
    };
    // The source is const and is read through its slots, so copying from a track does not create
    // collections in it. On this side the getter is used, to have a target to copy into.
    copy(GetDetectionChannelsCollection(), track->m_detectionChannels.get());
    copy(GetIlluminationChannelsCollection(), track->m_illuminationChannels.get());
    copy(GetBeamSplittersCollection(), track->m_beamSplitters.get());
    copy(GetDataChannelsCollection(), track->m_dataChannels.get());
    return this;
}

bool COleTrack::AssignFrom(const COleAndDatabaseCommandTarget& other) {
    const auto* track = dynamic_cast<const COleTrack*>(&other);
    if (!track)
        return false;
    // Assigning a track to itself succeeds without doing anything; a source of another type fails.
    if (track == this)
        return true;
    CTreeLock lock(GetTreeLockTarget());
    // Unlike a copy, an assignment reports failure and goes no further: the collections are left
    // as they are when the fields cannot be taken.
    if (!CopyFieldSet<T>(*this, *track, kTrackFields, kAssigned))
        return false;
    auto assign = [](COleCollectionCommandTarget* mine, COleCollectionCommandTarget* theirs) {
        if (!mine)
            return false;
        // As in a copy, a collection missing in the source empties the one here, and this counts
        // as success.
        if (!theirs) {
            mine->DeleteAll();
            return true;
        }
        return mine->AssignFrom(*theirs);
    };
    // The chain stops at the first failure, so collections further down may still hold their old
    // contents.
    return assign(GetDetectionChannelsCollection(), track->m_detectionChannels.get()) &&
           assign(GetIlluminationChannelsCollection(), track->m_illuminationChannels.get()) &&
           assign(GetBeamSplittersCollection(), track->m_beamSplitters.get()) &&
           assign(GetDataChannelsCollection(), track->m_dataChannels.get());
}

bool COleTrack::AdoptSettingsFrom(const COleAndDatabaseCommandTarget& other) {
    const auto* track = dynamic_cast<const COleTrack*>(&other);
    if (!track)
        return false;
    if (track == this)
        return true;
    CTreeLock lock(GetTreeLockTarget());
    if (!CopyFieldSet<T>(*this, *track, kTrackFields, kAdopted))
        return false;
    auto adopt = [](COleCollectionCommandTarget* mine, COleCollectionCommandTarget* theirs) {
        // Adopting neither creates nor deletes: if either side has no collection, there is nothing
        // to take and the step succeeds. That is why both sides are read through their slots.
        return !mine || !theirs || mine->AdoptSettingsFrom(*theirs);
    };
    return adopt(m_detectionChannels.get(), track->m_detectionChannels.get()) &&
           adopt(m_illuminationChannels.get(), track->m_illuminationChannels.get()) &&
           adopt(m_beamSplitters.get(), track->m_beamSplitters.get()) &&
           adopt(m_dataChannels.get(), track->m_dataChannels.get());
}

bool COleTrack::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                 std::int32_t ownerKey) {
    // The row comes first because it supplies m_idTrack, the key by which the channels' rows are
    // found. Without a row no channels are loaded.
    if (!LoadFromRow(*this, ok, records, version, ownerKey))
        return false;
    CDaoRecordAccess& database = *records;
    (void)ForEachCollection([&](COleCollectionCommandTarget* c) {
        // Each collection is tried even after a failure, which is recorded in ok. The return value
        // tells only whether the track's row was loaded, so a caller has to look at both.
        ok = c && c->LoadFromDatabase(database, version, m_idTrack) && ok;
        return true;
    });
    return true;
}

bool COleTrack::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                               std::int32_t ownerKey) {
    // Counts as success, and the channels of such a track are not written either.
    if (!m_acquire)
        return true; // only the tracks that acquire are stored
    if (!BeginRowOf(*this, records, ownerKey))
        return false;
    // The track's row is finished before its channels' rows are begun. They go through the same
    // record access object and carry m_idTrack as their owner key.
    bool ok = FinishRowOf(*this, *records);
    CDaoRecordAccess& database = *records;
    (void)ForEachCollection([&](COleCollectionCommandTarget* c) {
        // A failure makes the result false, but the remaining collections are still written.
        ok = c && c->SaveToDatabase(database, version, m_idTrack) && ok;
        return true;
    });
    return ok;
}

} // namespace ostra
