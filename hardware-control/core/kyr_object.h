// The base of every hardware object: its configuration row, name, status, last error, error
// reporting, simulation flag, update-list membership and automation face.
#pragma once

#include <hardware-control/core/kyr_codes.h>

#include <platform/automation/dispatch.h>
#include <platform/base/result.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Database;
class DispatchMap;
} // namespace platform

namespace mavik {

class ILinkCollection;
class ILinkOperations;
class TreeLifetime;
struct ErrorSource;

// Column names every family shares.
namespace column {
constexpr const char* kIdAvailable = "ID Available";
constexpr const char* kStatus = "Status";
constexpr const char* kKind = "Kind";
constexpr const char* kSummary = "Summary";
constexpr const char* kControl = "Control";
constexpr const char* kSubBusDelay = "SubBus Delay";
constexpr const char* kNextOpticalDevice = "Next Optical Device";
} // namespace column

// A hardware object is bound to one row of its family's table in the configuration database.
// Families derive their collection, automation and item classes from it (device_family.h);
// command sets derive from CCmdObject.
//
// Database access goes through one recordset shared by the whole process (OpenTable ...
// CloseRecordset): used on the user-interface thread only, one table open at a time.
//
// Errors are reported, never thrown: ReportError / ReportErrorId log on the user-interface
// thread and are posted to it from other threads. Operations that a class is expected to
// override but does not report "Base class should not be called!!->Class::Operation()".
//
// Automation: the object is an IDispatch whose members come from AutomationMap(); an object
// without a map answers no member. An object belongs to the tree of the root that was current
// when it was made; once that tree is shut down every automation call fails with
// CO_E_OBJNOTCONNECTED, so a client that kept the object never reaches what the tree freed.
//
// Threads: names, texts and numbers read from the row are written on the user-interface
// thread during construction, Init and Reboot. The hide-errors flag, the last error code, the
// status code and the update-list flag may be touched from any thread.
class CKyrObject : public platform::IDispatch {
public:
    explicit CKyrObject(const char* className = "CKyrObject");
    ~CKyrObject() override;

    // ---- virtual operations (families override what they implement) ----
    virtual double GetReflection(std::int32_t wavelength);
    virtual double GetTransmission(std::int32_t wavelength);
    // The root's open configuration database, or null without a root.
    virtual platform::Database* GetDatabase();
    virtual bool Init();
    virtual std::int32_t ReadNumOfObjects();
    virtual bool CreateObjects();
    virtual void DeleteCollection();
    virtual void ReadFieldsData();
    virtual void WriteFieldsToDatabase();
    virtual void ReadCalibrationFieldsDataFromDb();
    virtual void WriteCalibrationFieldsDataToDb();
    virtual void Update();
    virtual bool ReturnObject(std::int32_t index, CKyrObject*& object);
    virtual bool ReturnObject(std::string_view name, CKyrObject*& object);

    // ---- the shared recordset ----
    // "SELECT * FROM [table]" as a dynaset in row order; the record count, 0 on any failure.
    std::int32_t OpenTable();
    // The rows of the table whose "ID Available" equals `name` without regard to case.
    std::int32_t OpenObjectRecord(std::string_view name);
    bool MoveNextRecord();
    bool MoveToRecord(std::int32_t index);
    // Starts a new row; the first WriteField stores it and makes it the current row.
    bool AddNewRecord();
    bool UpdateRecord();
    bool DeleteRecord();
    static void CloseRecordset();

    // Readers leave their output at the empty value when there is no current row or the
    // column does not hold a value of the kind asked for.
    void ReadField(platform::Variant& value, std::string_view column);
    void ReadStringField(std::string& value, std::string_view column);
    // A Null column is reported as "Field: <column> is Empty" and reads as 0.
    void ReadLongField(std::int32_t& value, std::string_view column);
    void ReadDoubleField(double& value, std::string_view column);
    void ReadBoolField(bool& value, std::string_view column);
    void ReadDateField(double& value, std::string_view column);

    // Writes one column of the current row and stores the row at once.
    bool WriteField(std::string_view column, const platform::Variant& value);
    bool WriteStringField(std::string_view column, std::string_view value);
    bool WriteLongField(std::string_view column, std::int32_t value);
    bool WriteDoubleField(std::string_view column, double value);
    bool WriteBoolField(std::string_view column, bool value);
    // Writes several columns of the current row in one update: all of them are stored, or none
    // (the row keeps every old value when any write fails).
    struct ColumnValue {
        std::string_view column;
        platform::Variant value;
    };
    bool WriteFields(std::span<const ColumnValue> columns);

    // 504 for a row whose "Status" is "Do not use" (any case); else the id of the kind text in
    // `kindColumn` (exact match), 0 when it names no kind.
    std::int32_t ReadHWType(std::string_view kindColumn);
    // "<ID Available of the current row>: no HWType found".
    void ReportNoHWType();
    // "Error <code> : <text>" and "Field: <context>"; without an error only the field line.
    void ReportDaoError(const platform::Error* error, std::string_view context);

    // ---- status and simulation ----
    // Sets the status text to the string and, for the status strings, the status code.
    void SetStatus(std::uint32_t stringId);
    // A status text of the object's own (such as "Error"), from any thread.
    void SetStatusText(std::string text);
    // The dummy flag becomes whether the status text is "Dummy" (any case).
    bool CheckDummyStatus();
    // Simulated: no root, the offline boot, or the object's own row says "Dummy".
    bool IsDummy() const;

    // ---- errors ----
    void ReportError(std::string_view text);
    // Also sets the last error code for the error strings that carry one.
    void ReportErrorId(std::uint32_t stringId);
    void PostErrorText(std::string_view text);
    void PostErrorId(std::uint32_t stringId);
    void SetHideErrorMessages(bool hide) { m_hideErrors.store(hide, std::memory_order_relaxed); }
    bool GetHideErrorMessages() const { return m_hideErrors.load(std::memory_order_relaxed); }
    // "Base class should not be called!!-><className>::<operation>".
    void BaseClassCalled(std::string_view className, std::string_view operation);

    // ---- update list ----
    bool AddToUpdateList();
    bool RemoveFromUpdateList();
    bool IsInUpdateList() const { return m_inUpdateList.load(std::memory_order_acquire); }

    // ---- root access; each query is false without a root or without system information ----
    ILinkCollection* GetInterfaces() const;
    // The link named `linkName`; without one reports "<name>: Interface not found", sets the
    // last error to eErrorCodeNoInterface and answers null.
    ILinkOperations* FindLinkOrReport(const std::string& linkName);
    // Whether the tree this object belongs to was shut down.
    bool IsTreeShutDown() const;
    bool IsFcsSystem() const;
    bool IsKyrSystem() const;
    bool IsVeltanSystem() const;
    bool IsFsStand() const;
    bool IsQuinteloWithoutFs() const;
    bool IsVeltanLaserModule() const;

    // ---- automation ----
    // By index for I2, I4 and I2 by reference; by name for BSTR and BSTR by reference; null
    // for anything else (I4 by reference included) and for a failed lookup.
    platform::ComPtr<platform::IDispatch> GetItemDispatch(const platform::Variant& nameOrPosition);

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;
    const platform::DispatchMap* GetTypeInfo() const override { return AutomationMap(); }

    // ---- fields ----
    const char* GetClassName() const { return m_className; }
    const std::string& GetTableName() const { return m_tableName; }
    std::string GetName() const { return m_name; }
    std::string GetStatusText() const {
        std::lock_guard lock(m_statusTextMutex);
        return m_statusText;
    }
    std::int32_t GetStatusCode() const { return m_statusCode.load(std::memory_order_relaxed); }
    const std::string& GetLinkName() const { return m_linkName; }
    const std::string& GetSummary() const { return m_summary; }
    std::int32_t GetHardwareType() const { return m_hardwareType; }
    double GetSubBusDelay() const { return m_subBusDelay; }
    std::int32_t GetLastErrorCode() const {
        return m_lastErrorCode.load(std::memory_order_relaxed);
    }
    void SetLastErrorCode(std::int32_t code) {
        m_lastErrorCode.store(code, std::memory_order_relaxed);
    }
    const std::string& GetNextOpticalDevice() const { return m_nextOpticalDevice; }
    ErrorSource GetErrorSource() const;

protected:
    // The family's member table, or null for an object without automation.
    virtual const platform::DispatchMap* AutomationMap() const { return nullptr; }

    void SetTableName(std::string tableName) { m_tableName = std::move(tableName); }
    bool OnUserInterfaceThread() const;

    const char* m_className;
    std::string m_tableName;
    std::string m_name;
    // Written directly only while the object is made or re-reads its row; from then on
    // through SetStatus and SetStatusText, since the update thread changes it while clients
    // read it.
    std::string m_statusText;
    mutable std::mutex m_statusTextMutex;
    std::atomic<std::int32_t> m_statusCode{0};
    std::string m_linkName;
    std::string m_summary;
    std::int32_t m_familyInteger = 0;
    double m_subBusDelay = 0.0;
    std::int32_t m_hardwareType = 0;
    bool m_dummy = false;
    std::string m_nextOpticalDevice;

private:
    std::int32_t openSharedRecordset(std::string_view sql, const std::string* nameParam);

    std::shared_ptr<const TreeLifetime> m_tree;

    std::atomic<bool> m_inUpdateList{false};
    std::atomic<bool> m_hideErrors{false};
    std::atomic<std::int32_t> m_lastErrorCode{eErrorCodeOK};
};

} // namespace mavik
