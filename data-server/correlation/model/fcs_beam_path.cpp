// The beam path: its detail tables, its lists, their sends to the correlation controller, its
// copy and its block.
#include <data-server/correlation/model/fcs_beam_path.h>

#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/property_archive.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_controller_put.h>
#include <data-server/database/field_values.h>

#include <platform/automation/dispatch_client.h>

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <type_traits>

namespace ostra {

using platform::Variant;

namespace {

constexpr ErrorCodeWord kDatabaseAccess = ErrorCode::kBoxOk | StringId::kDatabaseAccessError;

bool ReportInvalidIndex() {
    return ReportInternalError(ErrorCode::kBoxOk | StringId::kInvalidScanParameterIndex);
}

template <class Entry>
constexpr std::size_t ListIndex() {
    return static_cast<std::size_t>(FcsEntrySchema<Entry>::kTable) -
           static_cast<std::size_t>(FcsMethodTable::Detectors);
}

// The field of an entry as the controller takes it (a flag as -1 or 0).
template <class Entry>
Variant ControllerValue(const Entry& entry, const FcsEntryField<Entry>& field) {
    switch (field.kind) {
    case FcsFieldKind::Text:
        return Variant(std::string((entry.*field.text).View()));
    case FcsFieldKind::Real:
        return Variant(entry.*field.real);
    case FcsFieldKind::Long:
        return Variant(entry.*field.integer);
    case FcsFieldKind::Bool:
        return Variant(static_cast<std::int16_t>(entry.*field.integer != 0 ? -1 : 0));
    }
    return Variant();
}

template <class Entry>
void SendField(const CMavikFcsControllerDriver& controller, std::int32_t index, const Entry& entry,
               const FcsEntryField<Entry>& field) {
    if (controller && field.controller)
        PutToController(controller, *field.controller,
                        platform::makeArgs(index, ControllerValue(entry, field)));
}

// One column of a row read into the entry; a value that cannot be read ends the load without a
// message of its own.
template <class Entry>
void ReadColumn(const platform::Value& value, Entry& entry, const FcsEntryField<Entry>& field) {
    bool read = false;
    switch (field.kind) {
    case FcsFieldKind::Text:
        if (const auto text = TextFromValue(value))
            read = (entry.*field.text).Assign(std::string_view(*text));
        break;
    case FcsFieldKind::Real:
        if (const auto real = DoubleFromValue(value)) {
            entry.*field.real = ClampDouble(*real, -std::numeric_limits<double>::max(),
                                            std::numeric_limits<double>::max());
            read = true;
        }
        break;
    case FcsFieldKind::Long:
        if (const auto number = LongFromValue(value)) {
            entry.*field.integer = *number;
            read = true;
        }
        break;
    case FcsFieldKind::Bool:
        // A compound query knows no column kinds: a yes/no comes as the number it is stored as.
        if (const auto flag = value.type() == platform::ValueType::YesNo ? BoolFromValue(value)
                                                                         : LongFromValue(value)) {
            entry.*field.integer = *flag != 0 ? 1 : 0;
            read = true;
        }
        break;
    }
    if (!read)
        throw COstraException();
}

// The detail tables in list order.
constexpr std::array<FcsMethodTableInfo, 4> kFcsBeamPathDetailTables{
    InfoOf(FcsMethodTable::Detectors), InfoOf(FcsMethodTable::Attenuators),
    InfoOf(FcsMethodTable::BeamSplitters), InfoOf(FcsMethodTable::Collimators)};

// The list of a detail table; nothing for another table.
std::optional<std::size_t> ListOf(FcsMethodTable table) {
    const auto index =
        static_cast<std::size_t>(table) - static_cast<std::size_t>(FcsMethodTable::Detectors);
    if (index >= kFcsBeamPathDetailTables.size())
        return std::nullopt;
    return index;
}

// The rows of one beam path in a detail table, in the order of their automatic key; the name
// is bound.
std::string OwnedRowsQuery(const FcsMethodTableInfo& table, std::string_view columns) {
    std::string sql = "SELECT ";
    sql += columns;
    sql += " FROM [";
    sql += table.name;
    sql += "] WHERE [";
    sql += table.keyColumn;
    sql += "] = ?1 ORDER BY [";
    sql += table.rowKey;
    sql += "]";
    return sql;
}

// The widest entry: every list's rows are read in one query of this many value columns.
constexpr std::size_t kDetailValueColumns = FcsEntrySchema<CFcsDetectorEntry>::kFields.size();

// One list's part of the compound query: the list, the automatic key, then the fields'
// columns, padded with Null.
template <class Entry>
std::string ListRowsSelect(std::size_t list) {
    const FcsMethodTableInfo& table = kFcsBeamPathDetailTables[list];
    std::string sql = "SELECT " + std::to_string(list) + ", [" + table.rowKey + "]";
    for (const FcsEntryField<Entry>& field : FcsEntrySchema<Entry>::kFields)
        sql += std::string(", [") + field.column + "]";
    for (std::size_t c = FcsEntrySchema<Entry>::kFields.size(); c < kDetailValueColumns; ++c)
        sql += ", NULL";
    sql += std::string(" FROM [") + table.name + "] WHERE [" + table.keyColumn + "] = ?1";
    return sql;
}

// The rows of the lists in `lists` (bit i: list i) of one beam path, list after list, each in
// the order of its automatic key: one statement, so that loading a beam path reads once.
const std::string& DetailRowsQuery(unsigned lists) {
    static const std::array<std::string, 16> queries = [] {
        std::array<std::string, 16> built;
        const std::array<std::string, 4> selects{
            ListRowsSelect<CFcsDetectorEntry>(0), ListRowsSelect<CFcsAttenuatorEntry>(1),
            ListRowsSelect<CFcsBeamSplitterEntry>(2), ListRowsSelect<CFcsCollimatorEntry>(3)};
        for (unsigned mask = 1; mask < built.size(); ++mask) {
            for (std::size_t list = 0; list < selects.size(); ++list)
                if (mask & (1U << list))
                    built[mask] += (built[mask].empty() ? "" : " UNION ALL ") + selects[list];
            built[mask] += " ORDER BY 1, 2";
        }
        return built;
    }();
    return queries[lists & 15U];
}

} // namespace

CFcsBeamPath::CFcsBeamPath(FcsLocalClock clock)
    : CFcsDatabaseRecord(FcsMethodTable::BeamPath, std::move(clock)),
      m_pinholeAdjustment(LocalNow()) {}

CFcsBeamPath::~CFcsBeamPath() = default;

// ---- lists and tables ------------------------------------------------------------------------

template <class Entry>
CFcsElementArray<Entry>& CFcsBeamPath::EntriesOf() {
    if constexpr (std::is_same_v<Entry, CFcsDetectorEntry>)
        return m_detectors;
    else if constexpr (std::is_same_v<Entry, CFcsAttenuatorEntry>)
        return m_attenuators;
    else if constexpr (std::is_same_v<Entry, CFcsBeamSplitterEntry>)
        return m_beamSplitters;
    else
        return m_collimators;
}

template <class Entry>
const CFcsElementArray<Entry>& CFcsBeamPath::EntriesOf() const {
    return const_cast<CFcsBeamPath*>(this)->EntriesOf<Entry>();
}

bool CFcsBeamPath::IsDetailTableLoaded(FcsMethodTable table) const {
    const auto list = ListOf(table);
    return list && m_detailLoaded[*list];
}

bool CFcsBeamPath::AllDetailTablesLoaded() const {
    return std::all_of(m_detailLoaded.begin(), m_detailLoaded.end(), [](bool b) { return b; });
}

void CFcsBeamPath::CloseDetailTables() {
    m_detailLoaded.fill(false);
    for (CDaoRecordAccess& table : m_detailTables)
        table.Close();
}

CDaoRecordAccess& CFcsBeamPath::WritableRows(std::size_t list) {
    CDaoRecordAccess& table = m_detailTables[list];
    if (!m_detailLoaded[list] || table.IsRecordsetOpen())
        return table;
    const FcsMethodTableInfo& info = kFcsBeamPathDetailTables[list];
    table.AttachDatabase(GetRecordAccess());
    const std::string sql = OwnedRowsQuery(info, "*");
    if (!table.OpenRecordset(sql.c_str(), {platform::Value(m_name.View())}))
        (void)ReportSystemResourceError(ErrorCode::kBoxOk | StringId::kUnableToOpenRecordset,
                                        info.name);
    return table;
}

void CFcsBeamPath::EmptyLists() {
    m_detectors.RemoveAll();
    m_attenuators.RemoveAll();
    m_beamSplitters.RemoveAll();
    m_collimators.RemoveAll();
}

// ---- reading ---------------------------------------------------------------------------------

bool CFcsBeamPath::ReadFields() {
    if (!IsOpen())
        return false;
    CloseDetailTables();
    if (GetController())
        return true; // the details load, and go to the controller, on the next access
    return LoadDetails();
}

template <class Entry>
void CFcsBeamPath::AppendDetailRow(const std::vector<platform::Value>& row,
                                   const CMavikFcsControllerDriver& controller) {
    using Schema = FcsEntrySchema<Entry>;
    CFcsElementArray<Entry>& entries = EntriesOf<Entry>();
    const std::int32_t index = entries.GetCount();
    if (!entries.Append())
        throw CLowOnMemoryError();
    if (controller)
        PutToController(controller, Schema::kControllerCount,
                        platform::makeArgs(std::int32_t{index + 1}));
    Entry& entry = *entries.GetAt(index);
    for (std::size_t f = 0; f < Schema::kFields.size(); ++f) {
        ReadColumn(row[2 + f], entry, Schema::kFields[f]);
        SendField(controller, index, entry, Schema::kFields[f]);
    }
}

void CFcsBeamPath::LoadDetailRows(const CMavikFcsControllerDriver& controller) {
    unsigned lists = 0;
    for (std::size_t list = 0; list < m_detailLoaded.size(); ++list)
        if (!m_detailLoaded[list]) {
            lists |= 1U << list;
            m_detailTables[list].Close();
        }
    if (!m_detailLoaded[0])
        m_detectors.RemoveAll();
    if (!m_detailLoaded[1])
        m_attenuators.RemoveAll();
    if (!m_detailLoaded[2])
        m_beamSplitters.RemoveAll();
    if (!m_detailLoaded[3])
        m_collimators.RemoveAll();

    std::vector<std::vector<platform::Value>> rows;
    const platform::Value name(m_name.View());
    if (!GetRecordAccess().QueryRows(rows, DetailRowsQuery(lists).c_str(), std::span(&name, 1))) {
        for (std::size_t list = 0; list < kFcsBeamPathDetailTables.size(); ++list)
            if ((lists & (1U << list)) &&
                !GetRecordAccess().HasTable(kFcsBeamPathDetailTables[list].name))
                throw CSystemResourcesError(ErrorCode::kBoxOk | StringId::kUnableToOpenRecordset,
                                            kFcsBeamPathDetailTables[list].name);
        throw COstraException(); // a column it lacks
    }
    m_detailLoaded.fill(true);
    for (const std::vector<platform::Value>& row : rows) {
        if (row.size() != 2 + kDetailValueColumns)
            throw COstraException();
        switch (LongFromValue(row[0]).value_or(-1)) {
        case 0:
            AppendDetailRow<CFcsDetectorEntry>(row, controller);
            break;
        case 1:
            AppendDetailRow<CFcsAttenuatorEntry>(row, controller);
            break;
        case 2:
            AppendDetailRow<CFcsBeamSplitterEntry>(row, controller);
            break;
        case 3:
            AppendDetailRow<CFcsCollimatorEntry>(row, controller);
            break;
        default:
            throw COstraException();
        }
    }
}

bool CFcsBeamPath::LoadDetails() {
    if (!IsOpen())
        return false;
    CDaoRecordAccess& current = GetRecordAccess();
    if (current.IsEOF()) {
        EmptyLists();
        return true;
    }
    if (AllDetailTablesLoaded())
        return true;
    bool loaded = false;
    const CFcsReadPass pass(current);
    try {
        const CSafeString held(m_name);
        (void)current.GetString(m_name, kNameColumn, held.GetString());
        const CMavikFcsControllerDriver controller = GetController();
        const CFcsLightingPause pause(controller);
        LoadDetailRows(controller);
        loaded = true;
    } catch (...) {
        (void)ReportCaughtException();
    }
    if (!loaded)
        EmptyLists();
    return loaded;
}

bool CFcsBeamPath::ResizeDetailTable(FcsMethodTable table, std::int32_t n) {
    const auto list = ListOf(table);
    if (!list)
        return false;
    CDaoRecordAccess* records = nullptr;
    try {
        if (n < 0 || n > kFcsMaxElementCount)
            throw CSystemResourcesError(kDatabaseAccess);
        records = &WritableRows(*list);
        while (records->GetRecordCount() > n)
            if (!records->MoveTo(n, true) || !records->DeleteCurrentRecord())
                throw CSystemResourcesError(kDatabaseAccess);
        while (records->GetRecordCount() < n)
            if (!records->AddNew() || !records->SetString(m_name, kNameColumn, false) ||
                !records->UpdateAndMoveLast())
                throw CSystemResourcesError(kDatabaseAccess);
        return true;
    } catch (...) {
        // What the table holds now is read afresh, and a pending row is dropped with it.
        if (records && records->IsRecordsetOpen()) {
            records->Close();
            m_detailLoaded[*list] = false;
        }
        return ReportCaughtException();
    }
}

// ---- the controller --------------------------------------------------------------------------

CMavikFcsControllerDriver CFcsBeamPath::GetController() {
    return m_owner ? m_owner->GetController() : CMavikFcsControllerDriver();
}

bool CFcsBeamPath::CheckWritable() {
    if (m_navigator || GetController())
        return true;
    return ReportInternalError(ErrorCode::kBoxOk | StringId::kBeamPathWriteNotAllowed);
}

void CFcsBeamPath::TouchOwner() {
    if (m_owner)
        (void)m_owner->StampMethodDateTime();
}

template <class Entry>
bool CFcsBeamPath::SendList(const CMavikFcsControllerDriver& controller) {
    using Schema = FcsEntrySchema<Entry>;
    const CFcsElementArray<Entry>& entries = EntriesOf<Entry>();
    PutToController(controller, Schema::kControllerCount, platform::makeArgs(entries.GetCount()));
    for (std::int32_t i = 0; i < entries.GetCount(); ++i) {
        const Entry* entry = entries.GetAt(i);
        if (!entry)
            return false;
        for (const std::size_t field : Schema::kSendOrder)
            SendField(controller, i, *entry, Schema::kFields[field]);
    }
    return true;
}

bool CFcsBeamPath::SendToController() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return false;
    const CFcsLightingPause pause(controller);
    try {
        return SendList<CFcsDetectorEntry>(controller) &&
               SendList<CFcsAttenuatorEntry>(controller) &&
               SendList<CFcsBeamSplitterEntry>(controller) &&
               SendList<CFcsCollimatorEntry>(controller);
    } catch (const std::bad_alloc&) {
        return false; // a text that could not be copied
    }
}

// ---- copies and blocks -----------------------------------------------------------------------

template <class Entry>
bool CFcsBeamPath::CopyList(const CFcsElementArray<Entry>& from) {
    CFcsElementArray<Entry>& to = EntriesOf<Entry>();
    if (!to.SetSize(from.GetCount()))
        return false;
    for (std::int32_t i = 0; i < from.GetCount(); ++i)
        if (!to.GetAt(i)->CopyFrom(from.GetAt(i)))
            return false;
    return true;
}

bool CFcsBeamPath::CopyFrom(const CFcsBeamPath* other) {
    if (!other)
        return false;
    if (other == this)
        return true;
    if (!m_name.AssignShared(other->m_name))
        return false;
    m_pinholeAdjustment = other->m_pinholeAdjustment;
    const CMavikFcsControllerDriver controller = GetController();
    const CFcsLightingPause pause(controller);
    return CopyList(other->m_detectors) && CopyList(other->m_beamSplitters) &&
           CopyList(other->m_collimators) && CopyList(other->m_attenuators);
}

bool CFcsBeamPath::Exchange(CPropertyArchive& archive) {
    std::uint32_t version = kFcsBlockVersion;
    return archive.BeginBlock("BeamPath", version) &&
           archive.ExchangeString("BeamPathName", m_name) &&
           archive.ExchangeDate("PinholeAdjustment", m_pinholeAdjustment) &&
           ExchangeReservedKeys(archive) &&
           m_detectors.Serialize(archive, FcsEntrySchema<CFcsDetectorEntry>::kListBlock) &&
           m_attenuators.Serialize(archive, FcsEntrySchema<CFcsAttenuatorEntry>::kListBlock) &&
           m_beamSplitters.Serialize(archive, FcsEntrySchema<CFcsBeamSplitterEntry>::kListBlock) &&
           m_collimators.Serialize(archive, FcsEntrySchema<CFcsCollimatorEntry>::kListBlock) &&
           archive.EndBlock();
}

// ---- members ---------------------------------------------------------------------------------

template <class Entry>
std::int32_t CFcsBeamPath::GetEntryCount() {
    (void)LoadDetails();
    return EntriesOf<Entry>().GetCount();
}

// 1. The write check. 2. The attenuators of a method that has them already stay as they are.
// 3. The detail table, when loaded, is resized first; its failure ends the put. 4. The list
// (a refused count is reported as low memory), then the controller's count. 5. The method's
// time stamp.
template <class Entry>
void CFcsBeamPath::PutEntryCount(std::int32_t count) {
    if (!CheckWritable())
        return;
    if constexpr (std::is_same_v<Entry, CFcsAttenuatorEntry>)
        if (m_owner && !m_attenuators.IsEmpty())
            return;
    if (LoadDetails() && !ResizeDetailTable(FcsEntrySchema<Entry>::kTable, count))
        return;
    if (!EntriesOf<Entry>().SetSize(count))
        (void)ReportLowMemory();
    else if (const CMavikFcsControllerDriver controller = GetController())
        PutToController(controller, FcsEntrySchema<Entry>::kControllerCount,
                        platform::makeArgs(count));
    TouchOwner();
}

template <class Entry>
const Entry* CFcsBeamPath::LoadedEntry(std::int32_t index) {
    (void)LoadDetails();
    const Entry* entry = EntriesOf<Entry>().GetAt(index);
    if (!entry)
        (void)ReportInvalidIndex();
    return entry;
}

template <class Entry>
std::string CFcsBeamPath::GetEntryText(std::int32_t index, std::size_t field) {
    return EntryFieldText(LoadedEntry<Entry>(index), field);
}

template <class Entry>
double CFcsBeamPath::GetEntryReal(std::int32_t index, std::size_t field) {
    return EntryFieldReal(LoadedEntry<Entry>(index), field);
}

template <class Entry>
std::int32_t CFcsBeamPath::GetEntryInteger(std::int32_t index, std::size_t field) {
    return EntryFieldInteger(LoadedEntry<Entry>(index), field);
}

// 1. The write check. 2. The row of the entry, when its table is loaded and has it, is written
// at once. 3. An entry inside the list takes the value and the controller its property;
// otherwise 32809. 4. The method's time stamp, unless the field is the detector's own.
template <class Entry>
void CFcsBeamPath::PutEntryField(std::int32_t index, std::size_t field, const FieldValue& value) {
    if (!CheckWritable())
        return;
    const FcsEntryField<Entry>& column = FcsEntrySchema<Entry>::kFields[field];
    if (CDaoRecordAccess* table = LoadDetails() ? &WritableRows(ListIndex<Entry>()) : nullptr;
        table && table->MoveTo(index, false)) {
        switch (column.kind) {
        case FcsFieldKind::Text:
            (void)table->SetString(std::string(value.text).c_str(), column.column, true);
            break;
        case FcsFieldKind::Real:
            (void)table->SetDouble(value.real, column.column, true);
            break;
        case FcsFieldKind::Long:
            (void)table->SetLong(value.integer, column.column, true);
            break;
        case FcsFieldKind::Bool:
            (void)table->SetBool(value.integer != 0, column.column, true);
            break;
        }
    }
    if (Entry* entry = EntriesOf<Entry>().GetAt(index)) {
        bool held = true;
        switch (column.kind) {
        case FcsFieldKind::Text:
            held = (entry->*column.text).Assign(value.text);
            break;
        case FcsFieldKind::Real:
            entry->*column.real = value.real;
            break;
        case FcsFieldKind::Long:
            entry->*column.integer = value.integer;
            break;
        case FcsFieldKind::Bool:
            entry->*column.integer = value.integer != 0 ? 1 : 0;
            break;
        }
        if (!held)
            (void)ReportLowMemory();
        else
            SendField(GetController(), index, *entry, column);
    } else {
        (void)ReportInvalidIndex();
    }
    if (column.stampsMethod)
        TouchOwner();
}

template <class Entry>
void CFcsBeamPath::PutEntryText(std::int32_t index, std::size_t field, std::string_view value) {
    if (RefuseZeroByte(value))
        return;
    PutEntryField<Entry>(index, field, FieldValue{value, 0.0, 0});
}

template <class Entry>
void CFcsBeamPath::PutEntryReal(std::int32_t index, std::size_t field, double value) {
    if (RefuseNonFinite(value))
        return;
    PutEntryField<Entry>(index, field, FieldValue{{}, value, 0});
}

template <class Entry>
void CFcsBeamPath::PutEntryInteger(std::int32_t index, std::size_t field, std::int32_t value) {
    PutEntryField<Entry>(index, field, FieldValue{{}, 0.0, value});
}

template <class Entry>
bool CFcsBeamPath::CopyEntryText(std::int32_t index, std::size_t field, CSafeString& out,
                                 bool report) {
    (void)LoadDetails();
    const Entry* entry = EntriesOf<Entry>().GetAt(index);
    if (!entry)
        return report ? ReportInvalidIndex() : false;
    if (!out.AssignShared(entry->*FcsEntrySchema<Entry>::kFields[field].text))
        return report ? ReportLowMemory() : false;
    return true;
}

bool CFcsBeamPath::GetDetectorName(std::int32_t index, CSafeString& out) {
    return CopyEntryText<CFcsDetectorEntry>(index, 0, out, true);
}
bool CFcsBeamPath::GetDetectorPinholeName(std::int32_t index, CSafeString& out) {
    return CopyEntryText<CFcsDetectorEntry>(index, 1, out, false);
}
bool CFcsBeamPath::GetDetectorFilterSet(std::int32_t index, CSafeString& out) {
    return CopyEntryText<CFcsDetectorEntry>(index, 6, out, true);
}
bool CFcsBeamPath::GetDetectorFilterName(std::int32_t index, CSafeString& out) {
    return CopyEntryText<CFcsDetectorEntry>(index, 7, out, true);
}
bool CFcsBeamPath::GetBeamSplitterFilter(std::int32_t index, CSafeString& out) {
    return CopyEntryText<CFcsBeamSplitterEntry>(index, 1, out, true);
}

std::string CFcsBeamPath::GetName() {
    return GetStringField(m_name, kNameColumn);
}

// The stored name is normalised, so that a search in either spelling finds it; the database
// carries a new name into the detail rows and the methods.
void CFcsBeamPath::PutName(std::string_view name) {
    if (RefuseZeroByte(name))
        return;
    CSafeString normalised;
    if (!normalised.Assign(name) || !NormaliseRecordName(normalised)) {
        (void)ReportLowMemory();
        return;
    }
    if (!CheckWritable())
        return;
    (void)SetStringField(normalised.GetString(), m_name, kNameColumn);
}

platform::OleDate CFcsBeamPath::GetPinholeAdjustment() {
    return platform::OleDate{GetDateField(m_pinholeAdjustment, kPinholeAdjustmentColumn)};
}

void CFcsBeamPath::PutPinholeAdjustment(platform::OleDate date) {
    if (!CheckWritable())
        return;
    (void)SetDateField(date.value, m_pinholeAdjustment, kPinholeAdjustmentColumn);
}

template <class Entry>
bool CFcsBeamPath::SetHeldEntryCount(std::int32_t count) {
    if (IsOpen() || GetController() || count < 0 || count > kFcsMaxElementCount)
        return false;
    return EntriesOf<Entry>().SetSize(count);
}

#define OSTRA_BEAM_PATH_LIST(Entry)                                                                \
    template bool CFcsBeamPath::SetHeldEntryCount<Entry>(std::int32_t);                            \
    template std::int32_t CFcsBeamPath::GetEntryCount<Entry>();                                    \
    template void CFcsBeamPath::PutEntryCount<Entry>(std::int32_t);                                \
    template std::string CFcsBeamPath::GetEntryText<Entry>(std::int32_t, std::size_t);             \
    template double CFcsBeamPath::GetEntryReal<Entry>(std::int32_t, std::size_t);                  \
    template std::int32_t CFcsBeamPath::GetEntryInteger<Entry>(std::int32_t, std::size_t);         \
    template void CFcsBeamPath::PutEntryText<Entry>(std::int32_t, std::size_t, std::string_view);  \
    template void CFcsBeamPath::PutEntryReal<Entry>(std::int32_t, std::size_t, double);            \
    template void CFcsBeamPath::PutEntryInteger<Entry>(std::int32_t, std::size_t, std::int32_t);
OSTRA_BEAM_PATH_LIST(CFcsDetectorEntry)
OSTRA_BEAM_PATH_LIST(CFcsAttenuatorEntry)
OSTRA_BEAM_PATH_LIST(CFcsBeamSplitterEntry)
OSTRA_BEAM_PATH_LIST(CFcsCollimatorEntry)
#undef OSTRA_BEAM_PATH_LIST

} // namespace ostra
