// The record base of the correlation method objects.
#include <data-server/correlation/model/fcs_database_record.h>

#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/string_table.h>

#include <platform/base/cformat.h>
#include <platform/base/oledate.h>

#include <cstdint>
#include <limits>

namespace ostra {

namespace {

// The two bytes are the UTF-8 form of U+00B2, so the replacement matches the pair as a unit and
// depends on record names being UTF-8 text.
constexpr const char* kSuperscriptTwo = "\xC2\xB2";
constexpr const char* kSuperscriptThree = "\xC2\xB3";

} // namespace

// The replacements run left to right and stop at the first that fails, so after FALSE the name may
// be partly changed and must not be used. Example: "10|20 m²" becomes "10I20 m2".
bool NormaliseRecordName(CSafeString& name) {
    return name.Replace("|", "I") && name.Replace(kSuperscriptTwo, "2") &&
           name.Replace(kSuperscriptThree, "3");
}

std::string DatedNewEntryName(double oleDate) {
    const platform::CalendarTime time = platform::calendarFromOleDate(oleDate);
    // Hours 0 and 12 both have remainder 0 and must show as 12, while 13 gives 1. The AM/PM mark
    // is taken from the 24-hour value, so 00:05 reads 12:05 AM and 12:05 reads 12:05 PM.
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    return platform::formatC("%s %02d/%02d/%04d , %02d:%02d:%02d %s",
                             CFcsDatabaseRecord::kNewEntryName, time.month, time.day, time.year,
                             hour12, time.minute, time.second, time.hour < 12 ? "AM" : "PM");
}

// The table entry is held by reference, so what InfoOf returns must outlive the object.
CFcsDatabaseRecord::CFcsDatabaseRecord(FcsMethodTable table, FcsLocalClock clock)
    : m_table(InfoOf(table)), m_clock(std::move(clock)) {}

CFcsDatabaseRecord::~CFcsDatabaseRecord() = default;

void CFcsDatabaseRecord::SetLocalClock(FcsLocalClock clock) {
    m_clock = std::move(clock);
}

// An empty clock has to be tested first, because calling an empty std::function throws.
double CFcsDatabaseRecord::LocalNow() const {
    return m_clock ? m_clock() : platform::oleDateNowLocal();
}

platform::Expected<platform::DispId> CFcsDatabaseRecord::GetIDsOfNames(std::string_view name) {
    return MemberTable().idOfName(name);
}

platform::Status CFcsDatabaseRecord::Invoke(platform::DispId id, platform::InvokeKind kind,
                                            std::span<platform::Variant> args,
                                            platform::Variant* result) {
    return MemberTable().invoke(*this, id, kind, args, result);
}

// Failures leave here as exceptions and Open turns them into a report, so this must not be called
// from anywhere that lacks such a handler.
bool CFcsDatabaseRecord::OpenTable(const CDaoRecordAccess& source) {
    m_records.AttachDatabase(source);
    if (!m_records.OpenRecordset(m_table.selectAll))
        throw CSystemResourcesError(ErrorCode::kBoxOk | StringId::kUnableToOpenRecordset,
                                    m_table.name);
    if (!ReadFields())
        throw CSystemResourcesError(ErrorCode::kBoxOk | StringId::kUnableToOpenRecordset,
                                    m_table.name);
    return true;
}

bool CFcsDatabaseRecord::Open(const CDaoRecordAccess& source) {
    try {
        return OpenTable(source);
    } catch (...) {
        // Closing first makes IsOpen false, so the column helpers fall back to the held members
        // instead of reading a half-opened table.
        m_records.Close();
        return ReportCaughtException();
    }
}

bool CFcsDatabaseRecord::MoveTo(std::int32_t index) {
    if (!IsOpen())
        return false;
    // The pass spans both the move and the derived class's reads. It ends after the return
    // expression has been evaluated, also when ReadFields throws.
    const CFcsReadPass pass(m_records);
    return m_records.MoveTo(index, false) && ReadFields();
}

bool CFcsDatabaseRecord::FindByName(const char* name) {
    CSafeString wanted;
    // A null name is searched as an empty one. Normalising first is what lets a caller's "a|b"
    // match the stored "aIb".
    if (!wanted.Assign(name ? name : "") || !NormaliseRecordName(wanted))
        return ReportLowMemory();
    if (!IsOpen())
        return false;
    // A search that finds nothing leaves the record access where it was, so that a following
    // read or delete acts on the record the members show.
    CSafeString current;
    // The end test comes first so that no key is read where there is no record. An empty or
    // unreadable key cannot serve as a way back, so the position is then not restored.
    const bool onRecord = !m_records.IsEOF() &&
                          m_records.GetString(current, m_table.keyColumn, "") && !current.IsEmpty();
    if (!m_records.FindStringValue(m_table.keyColumn, wanted)) {
        if (onRecord)
            (void)m_records.FindStringValue(m_table.keyColumn, current);
        return false;
    }
    return ReadFields();
}

std::int32_t CFcsDatabaseRecord::GetCount() {
    return IsOpen() ? m_records.GetRecordCount() : 0;
}

bool CFcsDatabaseRecord::StoreNewRecord(const char* name) {
    return m_records.SetString(name, m_table.keyColumn, false) && m_records.UpdateAndMoveLast();
}

bool CFcsDatabaseRecord::AddNew() {
    // The order matters: AddNew begins a pending record, so it is tried last, once the table is
    // known to be open and updatable.
    if (!IsOpen() || !m_records.CanUpdate() || !m_records.AddNew())
        return false;
    bool stored = StoreNewRecord(kNewEntryName);
    if (!stored) {
        // The key is the primary key: a second "New Entry" collides and stays pending.
        try {
            // This retries on the same pending record, replacing just the key. The clock and the
            // formatting may throw, and swallowing that here lets control reach the clean-up
            // below.
            stored = StoreNewRecord(DatedNewEntryName(LocalNow()).c_str());
        } catch (...) {
            stored = false;
        }
    }
    if (!stored) {
        // Opening the table afresh drops the pending record, which would block every later move.
        (void)m_records.OpenRecordset(m_table.selectAll);
        (void)ReadFields();
        return false;
    }
    // The record is already stored here, so FALSE from ReadFields does not mean that nothing was
    // added.
    return ReadFields();
}

bool CFcsDatabaseRecord::DeleteCurrent() {
    if (!IsOpen() || !m_records.DeleteCurrentRecord())
        return false;
    (void)ReadFields();
    return true;
}

void CFcsDatabaseRecord::Close() {
    m_records.Close();
}

void CFcsDatabaseRecord::CloseAndRelease() {
    Close();
    // Release may destroy the object, so it comes last and no member may be touched after it.
    Release();
}

std::string CFcsDatabaseRecord::GetStringField(CSafeString& member, const char* column) {
    if (IsOpen()) {
        // The default is a copy because GetString writes into the member, whose own buffer must
        // not be the source at the same time.
        const CSafeString held(member);
        (void)m_records.GetString(member, column, held.GetString());
    }
    return std::string(member.View());
}

bool CFcsDatabaseRecord::SetStringField(const char* value, CSafeString& member,
                                        const char* column) {
    if (!member.Assign(value ? value : ""))
        return ReportLowMemory();
    // The text written is the member's, so a null value is stored as an empty string. If the write
    // fails, the member still holds the new text.
    return !IsOpen() || m_records.SetString(member.GetString(), column, true);
}

std::int32_t CFcsDatabaseRecord::GetBoolField(std::int32_t& member, const char* column) {
    if (IsOpen())
        (void)m_records.GetBool(member, column, member);
    return member;
}

bool CFcsDatabaseRecord::SetBoolField(bool value, std::int32_t& member, const char* column) {
    // The member holds 1 for true until the column is read back as -1, so callers should test for
    // non-zero and not compare with 1.
    member = value ? 1 : 0;
    return !IsOpen() || m_records.SetBool(value, column, true);
}

std::int32_t CFcsDatabaseRecord::GetLongField(std::int32_t& member, const char* column) {
    // The full 32-bit range is given as limits, so no stored value counts as out of range.
    if (IsOpen())
        (void)m_records.GetLong(member, column, member, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max());
    return member;
}

bool CFcsDatabaseRecord::SetLongField(std::int32_t value, std::int32_t& member,
                                      const char* column) {
    member = value;
    return !IsOpen() || m_records.SetLong(value, column, true);
}

double CFcsDatabaseRecord::GetDoubleField(double& member, const char* column) {
    // The lower limit is the negated maximum, because min() of a double is the smallest positive
    // normal value and would shut out zero and negatives.
    if (IsOpen())
        (void)m_records.GetDouble(member, column, member, -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::max());
    return member;
}

bool CFcsDatabaseRecord::SetDoubleField(double value, double& member, const char* column) {
    member = value;
    return !IsOpen() || m_records.SetDouble(value, column, true);
}

double CFcsDatabaseRecord::GetDateField(double& member, const char* column) {
    if (IsOpen())
        (void)m_records.GetDate(member, column, member);
    return member;
}

bool CFcsDatabaseRecord::SetDateField(double value, double& member, const char* column) {
    member = value;
    return !IsOpen() || m_records.SetDate(value, column, true);
}

} // namespace ostra
