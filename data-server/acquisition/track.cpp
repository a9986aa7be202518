// The track: settings table, record with its keep flags, collections, database row.
#include <data-server/acquisition/track.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using T = COleTrack;
using I = IOleTrack;
constexpr std::uint8_t kCA = kCopied | kAssigned;
constexpr std::uint8_t kCD = kCopied | kAdopted;

constexpr std::array<AcquisitionField<T>, 21> kFields{{
    TextField<T>("Name", &I::Name, &T::m_name, kAllSets),
    DoubleField<T>("TimeBetweenStacks", &I::TimeBetweenStacks, &T::m_timeBetweenStacks, kAllSets),
    DoubleField<T>("SampleObservationTime", &I::SampleObservationTime, &T::m_sampleObservationTime,
                   kAllSets),
    LongField<T>("SamplingMode", &I::SamplingMode, &T::m_samplingMode, kCA),
    LongField<T>("SamplingMethod", &I::SamplingMethod, &T::m_samplingMethod, kCA),
    LongField<T>("SamplingNumber", &I::SamplingNumber, &T::m_samplingNumber, kCA),
    LongField<T>("MultiplexType", &I::MultiplexType, &T::m_multiplexType, kAllSets),
    LongField<T>("MultiplexOrder", &I::MultiplexOrder, &T::m_multiplexOrder, kAllSets),
    TextField<T>("IDAvailableCollimator1", &I::IDAvailableCollimator1, &T::m_idAvailableCollimator1,
                 kAllSets),
    LongField<T>("CollimatorPosition1", &I::CollimatorPosition1, &T::m_collimatorPosition1, kCD),
    TextField<T>("IDAvailableCollimator2", &I::IDAvailableCollimator2, &T::m_idAvailableCollimator2,
                 kAllSets),
    LongField<T>("CollimatorPosition2", &I::CollimatorPosition2, &T::m_collimatorPosition2, kCD),
    BoolField<T>("Acquire", &I::Acquire, &T::m_acquire, kAllSets),
    BoolField<T>("IsBleachTrack", &I::IsBleachTrack, &T::m_isBleachTrack, kAllSets),
    BoolField<T>("IsBleachAfterScanNumber", &I::IsBleachAfterScanNumber,
                 &T::m_isBleachAfterScanNumber, kAllSets),
    BoolField<T>("UseBleachParameters", &I::UseBleachParameters, &T::m_useBleachParameters,
                 kAllSets),
    LongField<T>("BleachScanNumber", &I::BleachScanNumber, &T::m_bleachScanNumber, kAllSets),
    TextField<T>("TriggerIn", &I::TriggerIn, &T::m_triggerIn, kAllSets),
    TextField<T>("TriggerOut", &I::TriggerOut, &T::m_triggerOut, kAllSets),
    BoolField<T>("IsRatioTrack", &I::IsRatioTrack, &T::m_isRatioTrack, kAllSets),
    LongField<T>("BleachCount", &I::BleachCount, &T::m_bleachCount, kAllSets),
}};

// The database holds the sample observation time in microseconds; values of 0.1 or less are
// taken as seconds already (rows written before the unit changed).
double SecondsFromStoredObservationTime(double stored) {
    return stored > 0.1 ? stored * 0.000001 : stored;
}

platform::ComPtr<platform::IDispatch> AsDispatch(platform::IDispatch* collection) {
    return platform::ComPtr<platform::IDispatch>(collection);
}
} // namespace

std::span<const AcquisitionField<T>> COleTrack::Fields() {
    return kFields;
}

const platform::DispatchMap& COleTrack::dispatchMap() {
    static const platform::DispatchMap map("IOleTrack", I::kRows, [] {
        std::vector<platform::DispatchEntry> entries = PropertyEntries<T>(kFields);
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
    if (!slot) {
        try {
            slot = platform::makeCom<C>(this);
        } catch (const std::bad_alloc&) {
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
    COleCollectionCommandTarget* collections[] = {
        GetDetectionChannelsCollection(), GetIlluminationChannelsCollection(),
        GetBeamSplittersCollection(), GetDataChannelsCollection()};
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
    const bool channels = ForEachCollection(
        [](COleCollectionCommandTarget* c) { return c && c->SendAllToHardware(); });
    return channels && SendToHardware();
}

bool COleTrack::ReadAllFromHardware() {
    CTreeLock lock(GetTreeLockTarget());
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
    if (!CRecordElement::AddToHardware())
        return false;
    return ForEachCollection(
        [](COleCollectionCommandTarget* c) { return c && c->AddAllToHardware(); });
}

void COleTrack::Disconnect() {
    CTreeLock lock(GetTreeLockTarget());
    for (COleCollectionCommandTarget* collection :
         {static_cast<COleCollectionCommandTarget*>(m_detectionChannels.get()),
          static_cast<COleCollectionCommandTarget*>(m_illuminationChannels.get()),
          static_cast<COleCollectionCommandTarget*>(m_beamSplitters.get()),
          static_cast<COleCollectionCommandTarget*>(m_dataChannels.get())})
        if (collection)
            collection->Disconnect();
    m_detectionChannels.reset();
    m_illuminationChannels.reset();
    m_beamSplitters.reset();
    m_dataChannels.reset();
    CRecordElement::Disconnect();
}

bool COleTrack::StartRecord(const CMavikScanControllerDriver& driver,
                            const std::vector<platform::Variant>& indices, Record& record) {
    if (!m_keepSampling && !m_keepSampleObservationTime)
        return true;
    platform::Variant answer = CallScanController(driver, IScanController::TrackGet, indices);
    return UnpackScanRecord(answer, record);
}

void COleTrack::FillRecord(Record& r) const {
    r.Name = ToRecordText(m_name);
    r.MultiplexType = m_multiplexType;
    r.MultiplexOrder = m_multiplexOrder;
    if (!m_keepSampling) {
        r.SamplingMode = m_samplingMode;
        r.SamplingMethod = m_samplingMethod;
        r.SamplingNumber = m_samplingNumber;
    }
    if (!m_keepSampleObservationTime)
        r.SampleObservationTime = m_sampleObservationTime;
    r.IDAvailableCollimator1 = ToRecordText(m_idAvailableCollimator1);
    r.CollimatorPosition1 = m_collimatorPosition1;
    r.IDAvailableCollimator2 = ToRecordText(m_idAvailableCollimator2);
    r.CollimatorPosition2 = m_collimatorPosition2;
    r.Acquire = m_acquire;
    r.TriggerIn = TriggerNumber(m_triggerIn);
    r.TriggerOut = TriggerNumber(m_triggerOut);
    r.IsBleachTrack = m_isBleachTrack;
    r.IsBleachAfterScanNumber = m_isBleachAfterScanNumber;
    r.UseBleachParameters = m_useBleachParameters;
    r.BleachScanNumber = m_bleachScanNumber;
    r.BleachCount = m_bleachCount;
    r.TimeBetweenStacks = m_timeBetweenStacks;
}

bool COleTrack::TakeRecord(const Record& r) {
    bool ok = StoreRecordText(m_name, r.Name);
    m_multiplexType = r.MultiplexType;
    m_multiplexOrder = r.MultiplexOrder;
    if (!m_keepSampling) {
        m_samplingMode = r.SamplingMode;
        m_samplingMethod = r.SamplingMethod;
        m_samplingNumber = r.SamplingNumber;
    }
    if (!m_keepSampleObservationTime)
        m_sampleObservationTime = r.SampleObservationTime;
    ok = StoreRecordText(m_idAvailableCollimator1, r.IDAvailableCollimator1) && ok;
    m_collimatorPosition1 = r.CollimatorPosition1;
    ok = StoreRecordText(m_idAvailableCollimator2, r.IDAvailableCollimator2) && ok;
    m_collimatorPosition2 = r.CollimatorPosition2;
    m_acquire = r.Acquire;
    m_timeBetweenStacks = r.TimeBetweenStacks;
    return ok;
}

COleAndDatabaseCommandTarget* COleTrack::CopyFrom(const COleAndDatabaseCommandTarget& other) {
    const auto* track = dynamic_cast<const COleTrack*>(&other);
    if (!track || track == this)
        return this;
    CTreeLock lock(GetTreeLockTarget());
    (void)CopyFieldSet<T>(*this, *track, kFields, kCopied);
    auto copy = [](COleCollectionCommandTarget* mine, COleCollectionCommandTarget* theirs) {
        if (!mine)
            return;
        if (theirs)
            mine->CopyFrom(*theirs);
        else
            mine->DeleteAll();
    };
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
    if (track == this)
        return true;
    CTreeLock lock(GetTreeLockTarget());
    if (!CopyFieldSet<T>(*this, *track, kFields, kAssigned))
        return false;
    auto assign = [](COleCollectionCommandTarget* mine, COleCollectionCommandTarget* theirs) {
        if (!mine)
            return false;
        if (!theirs) {
            mine->DeleteAll();
            return true;
        }
        return mine->AssignFrom(*theirs);
    };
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
    if (!CopyFieldSet<T>(*this, *track, kFields, kAdopted))
        return false;
    auto adopt = [](COleCollectionCommandTarget* mine, COleCollectionCommandTarget* theirs) {
        return !mine || !theirs || mine->AdoptSettingsFrom(*theirs);
    };
    return adopt(m_detectionChannels.get(), track->m_detectionChannels.get()) &&
           adopt(m_illuminationChannels.get(), track->m_illuminationChannels.get()) &&
           adopt(m_beamSplitters.get(), track->m_beamSplitters.get()) &&
           adopt(m_dataChannels.get(), track->m_dataChannels.get());
}

bool COleTrack::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                 std::int32_t ownerKey) {
    if (!records)
        return false;
    CColumnReader read(*records, ok);
    read.Text(m_name, "TrackName");
    read.Long(m_idTrack, "IDTrack", 0);
    read.Long(m_idRecording, "IDRecording", 0);
    read.Long(m_multiplexType, "MultiplexType", 0);
    read.Long(m_multiplexOrder, "MultiplexOrder", 0);
    read.Long(m_samplingMode, "SamplingMode", 0);
    read.Long(m_samplingMethod, "SamplingMethod", 1);
    read.Long(m_samplingNumber, "SamplingNumber", 0);
    read.Double(m_sampleObservationTime, "SampleObservationTime", 0.0);
    m_sampleObservationTime = SecondsFromStoredObservationTime(m_sampleObservationTime);
    if (version < kDatabaseVersion14) {
        read.Double(m_timeBetweenStacks, "TimeBetweenPlanes", 0.0);
        m_idAvailableCollimator1.Empty();
        m_idAvailableCollimator2.Empty();
        m_collimatorPosition1 = -1;
        m_collimatorPosition2 = -1;
        m_acquire = 1;
    } else {
        read.Double(m_timeBetweenStacks, "TimeBetweenStacks", 0.0);
        read.Text(m_idAvailableCollimator1, "IDAvailableCollimator1");
        read.Text(m_idAvailableCollimator2, "IDAvailableCollimator2");
        read.Long(m_collimatorPosition1, "CollimatorPosition1", -1);
        read.Long(m_collimatorPosition2, "CollimatorPosition2", -1);
        if (version < kDatabaseVersion16)
            read.Bool(m_acquire, "Acquire", true);
    }
    if (version >= kDatabaseVersion16) {
        read.Bool(m_isBleachTrack, "IsBleachTrack", false);
        read.Bool(m_isBleachAfterScanNumber, "IsBleachAfterScanNumber", false);
        read.Long(m_bleachScanNumber, "BleachScanNumber", 0);
        read.Text(m_triggerIn, "TriggerIn");
        read.Text(m_triggerOut, "TriggerOut");
    } else {
        m_triggerIn.Empty();
        m_triggerOut.Empty();
    }
    if (version >= kDatabaseVersion17) {
        read.Bool(m_isRatioTrack, "IsRatioTrack", false);
        read.Long(m_bleachCount, "BleachCount", 1);
    } else {
        m_isRatioTrack = 0;
        m_bleachCount = 1;
    }
    m_idRecording = ownerKey;
    CDaoRecordAccess& database = *records;
    (void)ForEachCollection([&](COleCollectionCommandTarget* c) {
        ok = c && c->LoadFromDatabase(database, version, m_idTrack) && ok;
        return true;
    });
    return true;
}

bool COleTrack::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                               std::int32_t ownerKey) {
    if (!m_acquire)
        return true; // only the tracks that acquire are stored
    m_idRecording = ownerKey;
    if (!BeginOwnedRow(records, ownerKey, "IDRecording"))
        return false;
    CColumnWriter write(*records);
    write.Text(m_name, "TrackName");
    write.Long(m_multiplexType, "MultiplexType");
    write.Long(m_multiplexOrder, "MultiplexOrder");
    write.Long(m_samplingMode, "SamplingMode");
    write.Long(m_samplingMethod, "SamplingMethod");
    write.Long(m_samplingNumber, "SamplingNumber");
    write.Double(m_sampleObservationTime * 1000000.0, "SampleObservationTime");
    write.Double(m_timeBetweenStacks, "TimeBetweenStacks");
    write.Text(m_idAvailableCollimator1, "IDAvailableCollimator1");
    write.Long(m_collimatorPosition1, "CollimatorPosition1");
    write.Text(m_idAvailableCollimator2, "IDAvailableCollimator2");
    write.Long(m_collimatorPosition2, "CollimatorPosition2");
    write.Bool(m_acquire, "Acquire");
    write.Bool(m_isBleachTrack, "IsBleachTrack");
    write.Bool(m_isBleachAfterScanNumber, "IsBleachAfterScanNumber");
    write.Long(m_bleachScanNumber, "BleachScanNumber");
    write.Text(m_triggerIn, "TriggerIn");
    write.Text(m_triggerOut, "TriggerOut");
    write.Bool(m_isRatioTrack, "IsRatioTrack");
    write.Long(m_bleachCount, "BleachCount");
    bool ok = StoreRecordAndReadKey(*records, m_idTrack, "IDTrack") && write.ok();
    CDaoRecordAccess& database = *records;
    (void)ForEachCollection([&](COleCollectionCommandTarget* c) {
        ok = c && c->SaveToDatabase(database, version, m_idTrack) && ok;
        return true;
    });
    return ok;
}

} // namespace ostra
