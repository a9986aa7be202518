// The timer: settings table, record, database row.
#include <data-server/acquisition/timer.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using T = COleTimer;
using I = IOleTimer;
constexpr std::uint8_t kCD = kCopied | kAdopted;

constexpr std::array<AcquisitionField<T>, 7> kFields{{
    TextField<T>("Name", &I::Name, &T::m_name, kCD),
    TextField<T>("Description", &I::Description, &T::m_description, kCD),
    DoubleField<T>("TimeInterval", &I::TimeInterval, &T::m_timeInterval, kAllSets),
    TextField<T>("TriggerIn", &I::TriggerIn, &T::m_triggerIn, kAllSets),
    TextField<T>("TriggerOut", &I::TriggerOut, &T::m_triggerOut, kAllSets),
    DoubleField<T>("ActivationTime", &I::ActivationTime, &T::m_activationTime, kAllSets),
    LongField<T>("ActivationNumber", &I::ActivationNumber, &T::m_activationNumber, kAllSets),
}};
} // namespace

std::span<const AcquisitionField<T>> COleTimer::Fields() {
    return kFields;
}

const platform::DispatchMap& COleTimer::dispatchMap() {
    static const platform::DispatchMap map("IOleTimer", I::kRows, PropertyEntries<T>(kFields));
    return map;
}

bool COleTimer::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

void COleTimer::FillRecord(Record& r) const {
    r.TriggerIn = TriggerNumber(m_triggerIn);
    r.TriggerOut = TriggerNumber(m_triggerOut);
    r.TimeInterval = m_timeInterval;
    r.ActivationTime = m_activationTime;
    r.ActivationNumber = m_activationNumber;
}

bool COleTimer::TakeRecord(const Record& r) {
    // The trigger numbers stay as sent: a number never becomes a name again.
    m_timeInterval = r.TimeInterval;
    m_activationTime = r.ActivationTime;
    m_activationNumber = r.ActivationNumber;
    return true;
}

bool COleTimer::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                 std::int32_t) {
    if (!records || version <= kDatabaseVersion15)
        return false;
    CColumnReader read(*records, ok);
    read.Text(m_name, "Name");
    read.Text(m_description, "Description");
    read.Double(m_timeInterval, "TimeInterval", 1.0);
    read.Text(m_triggerIn, "TriggerIn");
    read.Text(m_triggerOut, "TriggerOut");
    read.Double(m_activationTime, "ActivationTime", -1.0);
    read.Long(m_activationNumber, "ActivationNumber", -1);
    return true;
}

bool COleTimer::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                               std::int32_t ownerKey) {
    if (version < kDatabaseVersion16 || !BeginOwnedRow(records, ownerKey, "IDRecording"))
        return false;
    CColumnWriter write(*records);
    write.Text(m_name, "Name");
    write.Text(m_description, "Description");
    write.Double(m_timeInterval, "TimeInterval");
    write.Text(m_triggerIn, "TriggerIn");
    write.Text(m_triggerOut, "TriggerOut");
    write.Double(m_activationTime, "ActivationTime");
    write.Long(m_activationNumber, "ActivationNumber");
    return records->UpdateAndMoveLast() && write.ok();
}

} // namespace ostra
