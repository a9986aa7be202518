// Column reads and writes of the acquisition objects' database rows: each read takes its
// default when the column is missing or unreadable and ANDs its success into one ok flag;
// each write ANDs its success into the writer's result. Numbers use their full range.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/database/dao_record_access.h>

#include <cstdint>
#include <limits>

namespace ostra {

class CColumnReader {
public:
    CColumnReader(CDaoRecordAccess& records, bool& ok) : m_records(records), m_ok(ok) {}

    void Long(std::int32_t& into, const char* column, std::int32_t fallback) {
        note(m_records.GetLong(into, column, fallback, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
    }
    void Double(double& into, const char* column, double fallback) {
        note(m_records.GetDouble(into, column, fallback, std::numeric_limits<double>::lowest(),
                                 std::numeric_limits<double>::max()));
    }
    // A yes/no column keeps its stored form (-1 for yes); a missing one gives 1 or 0.
    void Bool(std::int32_t& into, const char* column, bool fallback) {
        note(m_records.GetBool(into, column, fallback ? 1 : 0));
    }
    void Text(CSafeString& into, const char* column, const char* fallback = "") {
        note(m_records.GetString(into, column, fallback));
    }

private:
    void note(bool read) { m_ok = read && m_ok; }
    CDaoRecordAccess& m_records;
    bool& m_ok;
};

class CColumnWriter {
public:
    explicit CColumnWriter(CDaoRecordAccess& records) : m_records(records) {}

    void Long(std::int32_t value, const char* column) {
        note(m_records.SetLong(value, column, false));
    }
    void Double(double value, const char* column) {
        note(m_records.SetDouble(value, column, false));
    }
    void Bool(std::int32_t value, const char* column) {
        note(m_records.SetBool(value != 0, column, false));
    }
    void Text(const CSafeString& value, const char* column) {
        note(m_records.SetString(value.GetString(), column, false));
    }
    bool ok() const { return m_ok; }

private:
    void note(bool written) { m_ok = written && m_ok; }
    CDaoRecordAccess& m_records;
    bool m_ok = true;
};

// Starts a new row carrying the owner's key; false when either step fails.
inline bool BeginOwnedRow(CDaoRecordAccess* records, std::int32_t ownerKey,
                          const char* ownerColumn) {
    return records && records->AddNew() && records->SetLong(ownerKey, ownerColumn, false);
}

// Stores the record the caller filled after AddNew and reads its own key column back; the key
// is known once the record is stored. True when both worked.
inline bool StoreRecordAndReadKey(CDaoRecordAccess& records, std::int32_t& key,
                                  const char* keyColumn) {
    if (!records.UpdateAndMoveLast())
        return false;
    return records.GetLong(key, keyColumn, key, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
}

} // namespace ostra
