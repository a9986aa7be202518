// CFcsDatabaseRecord: the common base of the correlation method objects (beam path, sample
// carrier, measure parameters). Each is bound to one table of the correlation method database
// and stands for that table's current record: the base opens the table on a database another
// object holds open, moves, finds by name, adds and deletes records, and after every
// repositioning lets the derived class read its members (ReadFields). Its cached column helpers
// let a member mirror one column of the current record; an object that is not open serves the
// members it holds.
//
// States (member that makes the transition):
//   closed --Open--> open (on the first record, or at the end of an empty table)
//   open --MoveTo/FindByName/AddNew/DeleteCurrent--> open (members re-read)
//   open --CloseAndRelease / Close--> closed
// Invariants:
//  1. The bound table comes from the fixed table list, never from a caller.
//  2. Values a statement needs are bound, never pasted into its text.
//  3. No exception leaves a member: failures are reported where they happen and give FALSE.
//
// Lifetime: an automation object with a counted reference; it keeps the data server loaded
// while it lives. The database is shared with the object that opened it, never owned.
// User-interface thread only.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/fcs_method_tables.h>
#include <data-server/database/dao_record_access.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ostra {

// The current local date and time as an OLE date.
using FcsLocalClock = std::function<double()>;

// One read transaction of a record access's database for the length of a scope, so that a run
// of reads takes the file's lock once; nothing when one is open already.
class CFcsReadPass {
public:
    explicit CFcsReadPass(CDaoRecordAccess& records)
        : m_records(records), m_begun(records.BeginReadPass()) {}
    ~CFcsReadPass() {
        if (m_begun)
            m_records.EndReadPass();
    }
    CFcsReadPass(const CFcsReadPass&) = delete;
    CFcsReadPass& operator=(const CFcsReadPass&) = delete;

private:
    CDaoRecordAccess& m_records;
    bool m_begun;
};

// A record name as the method objects store it: every "|" becomes "I", every superscript two
// and three (U+00B2, U+00B3) a plain "2" and "3". False when memory runs out.
bool NormaliseRecordName(CSafeString& name);

// The key that AddNew gives a record when "New Entry" is taken: "New Entry %m/%d/%Y ,
// %I:%M:%S %p" of the local time `oleDate` (12-hour clock, AM/PM).
std::string DatedNewEntryName(double oleDate);

class CFcsDatabaseRecord : public platform::IDispatch {
public:
    static constexpr const char* kNewEntryName = "New Entry";

    CFcsDatabaseRecord(const CFcsDatabaseRecord&) = delete;
    CFcsDatabaseRecord& operator=(const CFcsDatabaseRecord&) = delete;

    // Reads the derived class's members from the current record; the base reads nothing.
    virtual bool ReadFields() { return true; }

    // Attaches to the database `source` holds open and opens every record of the bound table,
    // standing on the first; then ReadFields. A failure is reported (32806 with the table name
    // when the table cannot be opened or the first read fails), closes the record access and
    // gives FALSE.
    bool Open(const CDaoRecordAccess& source);
    // FALSE when not open or there is no record `index` (0-based); else ReadFields' result.
    bool MoveTo(std::int32_t index);
    // Searches the key column for the normalised name, without regard to case: the records
    // after the current one first, then from the first one. Found: that record is current and
    // ReadFields' result is returned. Not found: FALSE, and the members keep what they held.
    bool FindByName(const char* name);
    // 0 when not open; else the number of records. Counting walks the table once and leaves it
    // after its last record; the number is kept until records are added or deleted.
    std::int32_t GetCount();
    // A new record named "New Entry", or "New Entry <date> , <time>" when that name is taken;
    // every other column takes the table's default. Then ReadFields. FALSE when not open, when
    // the table takes no new record or when neither name can be stored.
    bool AddNew();
    // Deletes the current record and stands on the next one (none when it was the last);
    // TRUE whatever ReadFields then gives. FALSE when not open or the delete fails.
    bool DeleteCurrent();
    // Closes the record access and gives up one counted reference that the caller held: the
    // object destroys itself when that was the last.
    void CloseAndRelease();
    // Closes the record access only.
    void Close();

    // An open recordset: the object stands for a record of its table (or at its end).
    bool IsOpen() const { return m_records.IsRecordsetOpen(); }
    const FcsMethodTableInfo& GetTable() const { return m_table; }
    CDaoRecordAccess& GetRecordAccess() { return m_records; }
    const CDaoRecordAccess& GetRecordAccess() const { return m_records; }

    void SetLocalClock(FcsLocalClock clock);
    // The clock set, empty for the system's local time: a record hands it to the records it is
    // made of, so that all of them stamp the same time.
    const FcsLocalClock& LocalClock() const { return m_clock; }
    double LocalNow() const;

    // IDispatch through the derived class's member table.
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;
    const platform::DispatchMap* GetTypeInfo() const override { return &MemberTable(); }

protected:
    // Binds the object to `table`; the clock defaults to the system's local time.
    explicit CFcsDatabaseRecord(FcsMethodTable table, FcsLocalClock clock = {});
    ~CFcsDatabaseRecord() override;

    virtual const platform::DispatchMap& MemberTable() const = 0;

    // Cached columns. A getter reads the column of the current record into the member, with
    // the member's value as the default, and returns the member; not open, it returns the member
    // unchanged. A setter stores the value into the member and, when open, writes the column at
    // once; TRUE when not open, else the write's result.
    std::string GetStringField(CSafeString& member, const char* column);
    bool SetStringField(const char* value, CSafeString& member, const char* column);
    // As read: -1 (yes) or 0.
    std::int32_t GetBoolField(std::int32_t& member, const char* column);
    bool SetBoolField(bool value, std::int32_t& member, const char* column);
    std::int32_t GetLongField(std::int32_t& member, const char* column);
    bool SetLongField(std::int32_t value, std::int32_t& member, const char* column);
    double GetDoubleField(double& member, const char* column);
    bool SetDoubleField(double value, double& member, const char* column);
    double GetDateField(double& member, const char* column);
    bool SetDateField(double value, double& member, const char* column);

private:
    bool OpenTable(const CDaoRecordAccess& source);
    bool StoreNewRecord(const char* name);

    const FcsMethodTableInfo& m_table;
    CDaoRecordAccess m_records;
    FcsLocalClock m_clock;
    CAppLock m_appLock; // a client holding a method object keeps the data server loaded
};

} // namespace ostra
