// The base of every hardware object: its configuration row, name, status, last error, error
// reporting, simulation flag, update-list membership and automation face.
#include <hardware-control/core/kyr_object.h>

#include <hardware-control/core/error_handler.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/shared_recordset_p.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/safe_array.h>
#include <platform/base/strings.h>

#include <new>

namespace mavik {

namespace {

constexpr const char* kBaseClass = "CKyrObject";
constexpr const char* kNotOverridden = "Base class should not be called!!->";
constexpr const char* kLowOnMemory = "Low on memory";
constexpr const char* kWriteBackFailed =
    ", Data: COleVariant, Couldn't write data back to database!";

namespace rs = internal::shared_recordset;
using internal::FieldValue;

std::string daoErrorLine(const platform::Error& error) {
    return "Error " + std::to_string(error.code) + " : " + error.message;
}

std::string loadString(std::uint32_t id) {
    const char* text = LoadResourceString(id);
    return text ? text : "";
}

platform::Variant variantOf(const FieldValue& value) {
    switch (value.kind) {
    case FieldValue::Kind::Null:
        return platform::Variant::null();
    case FieldValue::Kind::YesNo:
        return platform::Variant(value.integer != 0);
    case FieldValue::Kind::Long:
        return platform::Variant(static_cast<std::int32_t>(value.integer));
    case FieldValue::Kind::Double:
        return platform::Variant(value.real);
    case FieldValue::Kind::Date:
        return platform::Variant::fromDate(value.real);
    case FieldValue::Kind::Text:
        return platform::Variant(value.text);
    case FieldValue::Kind::Binary: {
        auto array = platform::SafeArray::create1D(platform::VarType::UI1,
                                                   static_cast<std::uint32_t>(value.bytes.size()));
        if (!array)
            return platform::Variant();
        for (std::size_t i = 0; i < value.bytes.size(); ++i)
            (void)array->put(static_cast<std::int32_t>(i), platform::Variant(value.bytes[i]));
        return platform::Variant(std::move(*array));
    }
    }
    return platform::Variant();
}

// The column value a written Variant becomes: text, 4-byte integer, 8-byte float, yes/no.
platform::Expected<FieldValue> fieldValueOf(const platform::Variant& variant) {
    using platform::VarType;
    FieldValue out;
    switch (variant.type()) {
    case VarType::Empty:
    case VarType::Null:
        return out;
    case VarType::Bool:
        out.kind = FieldValue::Kind::YesNo;
        out.integer = variant.integerValue() != 0 ? -1 : 0;
        return out;
    case VarType::Bstr:
        out.kind = FieldValue::Kind::Text;
        out.text = variant.stringValue();
        return out;
    case VarType::Date:
        out.kind = FieldValue::Kind::Date;
        out.real = variant.realValue();
        return out;
    case VarType::R4:
    case VarType::R8:
    case VarType::Cy:
        if (auto d = variant.toR8()) {
            out.kind = FieldValue::Kind::Double;
            out.real = *d;
            return out;
        }
        break;
    default:
        if (auto l = variant.toI4()) {
            out.kind = FieldValue::Kind::Long;
            out.integer = *l;
            return out;
        }
        break;
    }
    return platform::automationError(platform::DISP_E_TYPEMISMATCH, "Type mismatch");
}

} // namespace

CKyrObject::CKyrObject(const char* className) : m_className(className) {
    if (IKyrRoot* root = CurrentRoot())
        m_tree = root->GetTreeLifetime();
}

bool CKyrObject::IsTreeShutDown() const {
    return m_tree && m_tree->IsShutDown();
}

CKyrObject::~CKyrObject() {
    // The update thread must never reach an object that is gone.
    if (IsInUpdateList()) {
        if (IKyrRoot* root = CurrentRoot())
            root->RemoveFromUpdateList(*this);
    }
}

// ---- virtual operations --------------------------------------------------------------------

double CKyrObject::GetReflection(std::int32_t) {
    return 1.0;
}

double CKyrObject::GetTransmission(std::int32_t) {
    return 1.0;
}

platform::Database* CKyrObject::GetDatabase() {
    IKyrRoot* root = CurrentRoot();
    return root ? root->GetDatabase() : nullptr;
}

bool CKyrObject::Init() {
    BaseClassCalled(kBaseClass, "Init()");
    return false;
}

std::int32_t CKyrObject::ReadNumOfObjects() {
    BaseClassCalled(kBaseClass, "ReadNumOfObjects()");
    return 0;
}

bool CKyrObject::CreateObjects() {
    BaseClassCalled(kBaseClass, "CreateObjects()");
    return false;
}

void CKyrObject::DeleteCollection() {
    BaseClassCalled(kBaseClass, "DeleteCollection()");
}

void CKyrObject::ReadFieldsData() {
    BaseClassCalled(kBaseClass, "ReadFieldsData()");
}

void CKyrObject::WriteFieldsToDatabase() {
    BaseClassCalled(kBaseClass, "WriteFieldsToDatabase()");
}

void CKyrObject::ReadCalibrationFieldsDataFromDb() {
    BaseClassCalled(kBaseClass, "ReadCalibrationFieldsDataFromDb()");
}

void CKyrObject::WriteCalibrationFieldsDataToDb() {
    BaseClassCalled(kBaseClass, "WriteCalibrationFieldsDataToDb()");
}

void CKyrObject::Update() {
    BaseClassCalled(kBaseClass, "Update()");
}

bool CKyrObject::ReturnObject(std::int32_t, CKyrObject*&) {
    BaseClassCalled(kBaseClass, "ReturnObject()");
    return false;
}

bool CKyrObject::ReturnObject(std::string_view, CKyrObject*&) {
    BaseClassCalled(kBaseClass, "ReturnObject()");
    return false;
}

// ---- the shared recordset ------------------------------------------------------------------

std::int32_t CKyrObject::openSharedRecordset(std::string_view sql, const std::string* nameParam) {
    platform::Database* database = GetDatabase();
    if (!database)
        return 0;
    CloseRecordset();
    try {
        if (auto opened = rs::Open(*database, sql, nameParam); !opened) {
            ReportDaoError(&opened.error(), m_tableName);
            return 0;
        }
    } catch (const std::bad_alloc&) {
        ReportError(kLowOnMemory);
        return 0;
    }
    const std::int64_t count = rs::RecordCount();
    if (count > 0) {
        if (auto moved = rs::MoveFirst(); !moved) {
            ReportDaoError(&moved.error(), m_tableName);
            CloseRecordset();
            return 0;
        }
    }
    return count < 0 ? 0 : static_cast<std::int32_t>(count);
}

std::int32_t CKyrObject::OpenTable() {
    // Table names come from the program, never from outside; the layer still checks that the
    // table exists before the text reaches the engine.
    const std::string sql = "SELECT * FROM [" + m_tableName + "];";
    return openSharedRecordset(sql, nullptr);
}

std::int32_t CKyrObject::OpenObjectRecord(std::string_view name) {
    // The name is bound, never pasted into the statement, and compared without case as the
    // configuration database always compared names.
    const std::string sql = "SELECT * FROM [" + m_tableName + "] WHERE [" + column::kIdAvailable +
                            "] = ? COLLATE NOCASE;";
    const std::string param(name);
    return openSharedRecordset(sql, &param);
}

bool CKyrObject::MoveNextRecord() {
    if (!rs::HasCurrentRecord())
        return false;
    if (auto s = rs::MoveNext(); !s) {
        ReportDaoError(&s.error(), m_tableName);
        return false;
    }
    return true;
}

bool CKyrObject::MoveToRecord(std::int32_t index) {
    if (!rs::HasCurrentRecord() || index < 0 || index >= rs::RecordCount())
        return false;
    platform::Status s = rs::MoveFirst();
    if (s)
        s = rs::Move(index);
    if (!s) {
        ReportDaoError(&s.error(), m_tableName);
        return false;
    }
    return true;
}

bool CKyrObject::AddNewRecord() {
    if (!rs::IsUpdatable())
        return false;
    if (auto s = rs::AddNew(); !s) {
        ReportDaoError(&s.error(), m_tableName);
        return false;
    }
    return true;
}

bool CKyrObject::UpdateRecord() {
    if (!rs::IsOpen())
        return false;
    if (auto s = rs::Update(); !s) {
        ReportDaoError(&s.error(), m_tableName);
        return false;
    }
    return true;
}

bool CKyrObject::DeleteRecord() {
    if (!rs::HasCurrentRecord() || !rs::IsUpdatable())
        return false;
    platform::Status s = rs::DeleteRecord();
    if (s && rs::RecordCount() > 0)
        s = rs::MoveFirst();
    if (!s) {
        ReportDaoError(&s.error(), m_tableName);
        return false;
    }
    return true;
}

void CKyrObject::CloseRecordset() {
    rs::Close();
}

// ---- reading columns -----------------------------------------------------------------------

void CKyrObject::ReadField(platform::Variant& value, std::string_view column) {
    if (!rs::HasCurrentRecord())
        return;
    auto read = rs::Read(column);
    if (!read) {
        ReportDaoError(&read.error(), column);
        return;
    }
    value = variantOf(*read);
}

void CKyrObject::ReadStringField(std::string& value, std::string_view column) {
    value.clear();
    platform::Variant v;
    ReadField(v, column);
    if (v.type() == platform::VarType::Bstr)
        value = v.stringValue();
}

void CKyrObject::ReadLongField(std::int32_t& value, std::string_view column) {
    value = 0;
    platform::Variant v;
    ReadField(v, column);
    if (v.isNull()) {
        ReportDaoError(nullptr, std::string(column) + " is Empty");
        return;
    }
    if (auto converted = v.toI4())
        value = *converted;
}

void CKyrObject::ReadDoubleField(double& value, std::string_view column) {
    value = 0.0;
    platform::Variant v;
    ReadField(v, column);
    if (v.isNull()) {
        ReportDaoError(nullptr, std::string(column) + " is Empty");
        return;
    }
    if (auto converted = v.toR8())
        value = *converted;
}

void CKyrObject::ReadBoolField(bool& value, std::string_view column) {
    value = false;
    platform::Variant v;
    ReadField(v, column);
    if (v.type() == platform::VarType::Bool)
        value = v.integerValue() != 0;
}

void CKyrObject::ReadDateField(double& value, std::string_view column) {
    platform::Variant v;
    ReadField(v, column);
    if (v.type() == platform::VarType::Date)
        value = v.realValue();
}

// ---- writing columns -----------------------------------------------------------------------

bool CKyrObject::WriteField(std::string_view column, const platform::Variant& value) {
    const internal::EditMode mode = rs::CurrentEditMode();
    if (!rs::HasCurrentRecord() && mode != internal::EditMode::AddNew)
        return false;
    if (!rs::IsUpdatable())
        return false;
    const auto fail = [&](const platform::Error* error) {
        std::string text;
        if (error)
            text = daoErrorLine(*error) + "\n";
        ReportError(text + "Field Name: " + std::string(column) + kWriteBackFailed);
        return false;
    };
    if (mode == internal::EditMode::Edit)
        return fail(nullptr);
    auto converted = fieldValueOf(value);
    if (!converted)
        return fail(&converted.error());
    if (mode == internal::EditMode::None) {
        if (auto s = rs::Edit(); !s)
            return fail(&s.error());
    }
    if (auto s = rs::Write(column, *converted); !s) {
        rs::CancelUpdate();
        return fail(&s.error());
    }
    if (auto s = rs::Update(); !s) {
        rs::CancelUpdate();
        return fail(&s.error());
    }
    // A row just added becomes current, so that the next columns land in it.
    if (mode == internal::EditMode::AddNew) {
        if (auto s = rs::MoveToLastModified(); !s)
            return fail(&s.error());
    }
    return true;
}

bool CKyrObject::WriteFields(std::span<const ColumnValue> columns) {
    if (!rs::HasCurrentRecord() || !rs::IsUpdatable())
        return false;
    const auto fail = [&](std::string_view column, const platform::Error* error) {
        rs::CancelUpdate();
        std::string text;
        if (error)
            text = daoErrorLine(*error) + "\n";
        ReportError(text + "Field Name: " + std::string(column) + kWriteBackFailed);
        return false;
    };
    if (rs::CurrentEditMode() != internal::EditMode::None)
        return fail(columns.empty() ? std::string_view() : columns.front().column, nullptr);
    if (auto s = rs::Edit(); !s)
        return fail(columns.empty() ? std::string_view() : columns.front().column, &s.error());
    for (const ColumnValue& c : columns) {
        auto converted = fieldValueOf(c.value);
        if (!converted)
            return fail(c.column, &converted.error());
        if (auto s = rs::Write(c.column, *converted); !s)
            return fail(c.column, &s.error());
    }
    // One statement: the engine stores the columns together or not at all.
    if (auto s = rs::Update(); !s)
        return fail(columns.empty() ? std::string_view() : columns.back().column, &s.error());
    return true;
}

bool CKyrObject::WriteStringField(std::string_view column, std::string_view value) {
    return WriteField(column, platform::Variant(value));
}

bool CKyrObject::WriteLongField(std::string_view column, std::int32_t value) {
    return WriteField(column, platform::Variant(value));
}

bool CKyrObject::WriteDoubleField(std::string_view column, double value) {
    return WriteField(column, platform::Variant(value));
}

bool CKyrObject::WriteBoolField(std::string_view column, bool value) {
    return WriteField(column, platform::Variant(value));
}

// ---- kinds and database errors -------------------------------------------------------------

std::int32_t CKyrObject::ReadHWType(std::string_view kindColumn) {
    std::string status;
    ReadStringField(status, column::kStatus);
    if (platform::equalsNoCase(status, loadString(hwtype::kDoNotUse)))
        return hwtype::kDoNotUse;
    std::string kind;
    ReadStringField(kind, kindColumn);
    return HardwareTypeOfKindText(kind);
}

void CKyrObject::ReportNoHWType() {
    std::string name;
    ReadStringField(name, column::kIdAvailable);
    ReportError(name + ": " + loadString(ids::kNoHwTypeFound));
}

void CKyrObject::ReportDaoError(const platform::Error* error, std::string_view context) {
    std::string text;
    if (error)
        text = daoErrorLine(*error) + "\n";
    text += "Field: ";
    text += context;
    ReportError(text);
}

// ---- status and simulation -----------------------------------------------------------------

void CKyrObject::SetStatus(std::uint32_t stringId) {
    SetStatusText(loadString(stringId));
    if (auto code = StatusCodeOfStringId(stringId))
        m_statusCode.store(*code, std::memory_order_relaxed);
}

void CKyrObject::SetStatusText(std::string text) {
    std::lock_guard lock(m_statusTextMutex);
    m_statusText = std::move(text);
}

bool CKyrObject::CheckDummyStatus() {
    m_dummy = platform::equalsNoCase(GetStatusText(), loadString(ids::kStatusDummy));
    return m_dummy;
}

bool CKyrObject::IsDummy() const {
    IKyrRoot* root = CurrentRoot();
    return !root || root->IsOffline() || m_dummy;
}

// ---- errors --------------------------------------------------------------------------------

bool CKyrObject::OnUserInterfaceThread() const {
    IKyrRoot* root = CurrentRoot();
    return !root || root->IsUserInterfaceThread();
}

ErrorSource CKyrObject::GetErrorSource() const {
    return ErrorSource{m_name, m_className};
}

void CKyrObject::ReportError(std::string_view text) {
    if (GetHideErrorMessages())
        return;
    if (!OnUserInterfaceThread()) {
        PostErrorText(text);
        return;
    }
    if (IKyrRoot* root = CurrentRoot())
        root->ReportError(text, this);
}

void CKyrObject::ReportErrorId(std::uint32_t stringId) {
    if (!OnUserInterfaceThread()) {
        PostErrorId(stringId);
        return;
    }
    // Set even for hidden objects: callers ask for the code after a failed operation.
    if (auto code = ErrorCodeOfStringId(stringId))
        SetLastErrorCode(*code);
    ReportError(loadString(stringId));
}

void CKyrObject::PostErrorText(std::string_view text) {
    if (IKyrRoot* root = CurrentRoot())
        root->PostError(this, 0, text);
}

void CKyrObject::PostErrorId(std::uint32_t stringId) {
    if (IKyrRoot* root = CurrentRoot())
        root->PostError(this, stringId, {});
}

void CKyrObject::BaseClassCalled(std::string_view className, std::string_view operation) {
    std::string text = kNotOverridden;
    text += className;
    text += "::";
    text += operation;
    ReportError(text);
}

// ---- update list ---------------------------------------------------------------------------

bool CKyrObject::AddToUpdateList() {
    IKyrRoot* root = CurrentRoot();
    if (!root)
        return false;
    m_inUpdateList.store(true, std::memory_order_release);
    return root->AddToUpdateList(*this);
}

bool CKyrObject::RemoveFromUpdateList() {
    IKyrRoot* root = CurrentRoot();
    if (!root)
        return false;
    const bool removed = root->RemoveFromUpdateList(*this);
    m_inUpdateList.store(false, std::memory_order_release);
    return removed;
}

// ---- root access ---------------------------------------------------------------------------

ILinkCollection* CKyrObject::GetInterfaces() const {
    IKyrRoot* root = CurrentRoot();
    return root ? root->GetInterfaces() : nullptr;
}

ILinkOperations* CKyrObject::FindLinkOrReport(const std::string& linkName) {
    ILinkCollection* links = GetInterfaces();
    ILinkOperations* link = links ? links->FindInterface(linkName) : nullptr;
    if (!link) {
        ReportError(linkName + ": Interface not found");
        SetLastErrorCode(eErrorCodeNoInterface);
    }
    return link;
}

namespace {
const ISystemInformation* systemInformation() {
    IKyrRoot* root = CurrentRoot();
    return root ? root->GetSystemInformation() : nullptr;
}
} // namespace

bool CKyrObject::IsFcsSystem() const {
    const ISystemInformation* info = systemInformation();
    return info && info->IsFcs();
}

bool CKyrObject::IsKyrSystem() const {
    const ISystemInformation* info = systemInformation();
    return info && info->IsKyr();
}

bool CKyrObject::IsVeltanSystem() const {
    const ISystemInformation* info = systemInformation();
    return info && info->IsVeltan();
}

bool CKyrObject::IsFsStand() const {
    const ISystemInformation* info = systemInformation();
    return info && info->IsFs();
}

bool CKyrObject::IsQuinteloWithoutFs() const {
    const ISystemInformation* info = systemInformation();
    return info && info->IsQuintelo() && !info->IsFs();
}

bool CKyrObject::IsVeltanLaserModule() const {
    const ISystemInformation* info = systemInformation();
    return info && info->IsVeltanLaserModule();
}

// ---- automation ----------------------------------------------------------------------------

platform::ComPtr<platform::IDispatch>
CKyrObject::GetItemDispatch(const platform::Variant& nameOrPosition) {
    using platform::VarType;
    const std::uint16_t vt = nameOrPosition.vt();
    const auto is = [vt](VarType type, bool byRef) {
        return vt == (static_cast<std::uint16_t>(type) | (byRef ? platform::VT_BYREF : 0));
    };
    CKyrObject* item = nullptr;
    bool found = false;
    if (is(VarType::I2, false) || is(VarType::I4, false) || is(VarType::I2, true)) {
        found = ReturnObject(static_cast<std::int32_t>(nameOrPosition.integerValue()), item);
    } else if (is(VarType::Bstr, false) || is(VarType::Bstr, true)) {
        found = ReturnObject(std::string_view(nameOrPosition.stringValue()), item);
    }
    return found && item ? platform::ComPtr<platform::IDispatch>(item) : nullptr;
}

platform::Expected<platform::DispId> CKyrObject::GetIDsOfNames(std::string_view name) {
    const platform::DispatchMap* map = AutomationMap();
    if (!map)
        return platform::automationError(platform::DISP_E_UNKNOWNNAME,
                                         "Unknown name: " + std::string(name));
    return map->idOfName(name);
}

platform::Status CKyrObject::Invoke(platform::DispId id, platform::InvokeKind kind,
                                    std::span<platform::Variant> args, platform::Variant* result) {
    const platform::DispatchMap* map = AutomationMap();
    if (!map)
        return platform::automationError(platform::DISP_E_MEMBERNOTFOUND, "Member not found");
    if (IsTreeShutDown())
        return platform::automationError(platform::CO_E_OBJNOTCONNECTED,
                                         "Object is not connected to server: " + m_name +
                                             " belongs to a hardware tree that was shut down");
    return map->invoke(*this, id, kind, args, result);
}

} // namespace mavik
