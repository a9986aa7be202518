// The timer: its schema and the formats that have its rows.
#include <data-server/acquisition/timer.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using T = COleTimer;
using I = IOleTimer;
// Name and description are copied and adopted but not assigned, so a timer that is assigned from
// another keeps its own.
constexpr std::uint8_t kTimerCD = kCopied | kAdopted;

// Trigger texts are sent but not read back, because the record holds them as numbers and the
// read-back would lose the name. Name and description have no place in the record and go to the
// database alone.
constexpr auto kTimerFields = std::to_array<AcquisitionField<T>>({
    OwnerKeyField<T>("IDRecording"),
    TextField<T>(I::Name, &T::m_name, kTimerCD).Stored(),
    TextField<T>(I::Description, &T::m_description, kTimerCD).Stored(),
    DoubleField<T>(I::TimeInterval, &T::m_timeInterval, kAllSets).ReadBack().Stored(1.0),
    TextField<T>(I::TriggerIn, &T::m_triggerIn, kAllSets).Sent().Stored(),
    TextField<T>(I::TriggerOut, &T::m_triggerOut, kAllSets).Sent().Stored(),
    DoubleField<T>(I::ActivationTime, &T::m_activationTime, kAllSets).ReadBack().Stored(-1.0),
    LongField<T>(I::ActivationNumber, &T::m_activationNumber, kAllSets).ReadBack().Stored(-1),
});
} // namespace

std::span<const AcquisitionField<T>> COleTimer::Fields() {
    return kTimerFields;
}

const platform::DispatchMap& COleTimer::dispatchMap() {
    static const platform::DispatchMap map("IOleTimer", I::kRows, PropertyEntries<T>(kTimerFields));
    return map;
}

bool COleTimer::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

bool COleTimer::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                 std::int32_t ownerKey) {
    // Leaves before the row is read, so ok and the records stay as they were and a missing table
    // is not reported as an error.
    if (version <= kDatabaseVersion15)
        return false; // formats up to 1.5 have no timers
    return LoadFromRow(*this, ok, records, version, ownerKey);
}

bool COleTimer::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                               std::int32_t ownerKey) {
    // The version is tested first, so the row is not begun for an older format.
    return version >= kDatabaseVersion16 && SaveAsRow(*this, records, ownerKey);
}

} // namespace ostra
