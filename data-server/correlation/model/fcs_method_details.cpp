// A correlation method between the method tables and memory: the detail lists of the current
// method loaded from their tables and kept in step with them, the whole method read, and a
// method saved in one transaction.
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_controller_put.h>

#include <platform/base/strings.h>

#include <array>
#include <cmath>
#include <limits>

namespace ostra {

namespace {

// Moves correlation methods between the database and memory. LoadDetails fills the lists that are
// not loaded yet, one LoadDetailList per entry kind, and WriteEntryColumn and ResizeDetailTable
// then change the tables through the same open recordsets. These methods share m_detailRows and
// m_detailLoaded, both indexed by kList; a cleared flag makes the next LoadDetails read that list
// again. SaveMethod writes the method row first and the details after it through WriteDetailRows,
// then closes the detail tables. Failures inside the loads and the save travel as exceptions up to
// LoadDetails or SaveMethod, which report them and return false.
constexpr ErrorCodeWord kDetailAccessError = ErrorCode::kBoxOk | StringId::kDatabaseAccessError;
constexpr int kAnswerYes = 6;

// The detail table of each list, in load order.
constexpr std::array<FcsMethodTable, kFcsMethodDetailLists> kFcsMethodDetailsDetailTables{
    FcsMethodDetail<CFcsLaserEntry>::kTable, FcsMethodDetail<CFcsCorrelationEntry>::kTable,
    FcsMethodDetail<CFcsPinholeDiameterEntry>::kTable,
    FcsMethodDetail<CFcsAttenuatorPowerEntry>::kTable};
// ResizeDetailTable turns a position in this array into an index of m_detailRows and
// m_detailLoaded, so position and kList have to agree. The assertion compares the kList numbers
// only; the order of the initializers above has to be kept by hand.
static_assert(FcsMethodDetail<CFcsLaserEntry>::kList == 0 &&
                  FcsMethodDetail<CFcsCorrelationEntry>::kList == 1 &&
                  FcsMethodDetail<CFcsPinholeDiameterEntry>::kList == 2 &&
                  FcsMethodDetail<CFcsAttenuatorPowerEntry>::kList == 3,
              "kDetailTables is indexed by the list");

// The table name goes into the error as its argument. LoadDetails and SaveMethod catch the
// exception and turn it into a false result.
[[noreturn]] void ThrowUnableToOpen(const char* table) {
    throw CSystemResourcesError(ErrorCode::kBoxOk | StringId::kUnableToOpenRecordset, table);
}

[[noreturn]] void ThrowUnableToWrite(const char* table) {
    throw CSystemResourcesError(ErrorCode::kBoxOk | StringId::kUnableToWriteRecordset, table);
}

// One column of the current row into the entry's field; FALSE when it cannot be read (a Null
// number included).
template <class Entry>
bool ReadEntryColumn(CDaoRecordAccess& rows, Entry& entry, const FcsEntryField<Entry>& field) {
    // The lower limit for a real is -max, because numeric_limits<double>::min() is the smallest
    // positive normal number and would shut out zero and negative values.
    constexpr double kLargest = std::numeric_limits<double>::max();
    constexpr std::int32_t kLongest = std::numeric_limits<std::int32_t>::max();
    switch (field.kind) {
    case FcsFieldKind::Text:
        return rows.GetString(entry.*field.text, field.column, "");
    case FcsFieldKind::Real:
        return rows.GetDouble(entry.*field.real, field.column, 0.0, -kLargest, kLargest);
    case FcsFieldKind::Long:
        // -kLongest - 1 is -2147483647 - 1 = -2147483648, the smallest 32-bit value reached
        // without overflow, so the limits span the whole std::int32_t range.
        return rows.GetLong(entry.*field.integer, field.column, 0, -kLongest - 1, kLongest);
    case FcsFieldKind::Bool: {
        // The flag is reduced to 1 or 0 whatever non-zero number stands for true, so -1 ends up as
        // 1. The field is set even when the read fails; LoadDetailList throws on the false result.
        std::int32_t flag = 0;
        const bool read = rows.GetBool(flag, field.column, 0);
        entry.*field.integer = flag != 0 ? 1 : 0;
        return read;
    }
    }
    // Reached only by a kind outside the enumeration; the false makes LoadDetailList throw.
    return false;
}

// The entry's field into the column of the row being added or edited.
template <class Entry>
bool WriteColumn(CDaoRecordAccess& rows, const Entry& entry, const FcsEntryField<Entry>& field,
                 bool edit) {
    // The edit argument is handed on unchanged: WriteEntryColumn passes true for a row it merely
    // moved to, while WriteDetailRows passes false between its own AddNew and UpdateAndMoveLast.
    switch (field.kind) {
    case FcsFieldKind::Text:
        return rows.SetString((entry.*field.text).GetString(), field.column, edit);
    case FcsFieldKind::Real:
        return rows.SetDouble(entry.*field.real, field.column, edit);
    case FcsFieldKind::Long:
        return rows.SetLong(entry.*field.integer, field.column, edit);
    case FcsFieldKind::Bool:
        return rows.SetBool(entry.*field.integer != 0, field.column, edit);
    }
    return false;
}

} // namespace

// Clears the flags and closes the recordsets but leaves the entries in memory; LoadDetailList
// empties a list when it fills it again.
void CFcsMeasureParameters::CloseDetailTables() {
    m_detailLoaded.fill(false);
    for (CDaoRecordAccess& rows : m_detailRows)
        rows.Close();
}

// ---- loading ---------------------------------------------------------------------------------

template <class Entry>
void CFcsMeasureParameters::LoadDetailList(const CMavikFcsControllerDriver& controller) {
    using Detail = FcsMethodDetail<Entry>;
    CFcsElementArray<Entry>& entries = EntriesOf<Entry>();
    // Emptying comes first so that a second load replaces the entries, and so that Append below
    // places entry i at index i.
    entries.RemoveAll();
    CDaoRecordAccess& rows = m_detailRows[Detail::kList];
    rows.AttachDatabase(GetRecordAccess());
    const char* table = InfoOf(Detail::kTable).name;
    // The name is bound as a parameter, so a quote in a method name cannot break the statement.
    // The ORDER BY in kRows fixes the row order, which lets WriteEntryColumn use a list index as a
    // row position.
    if (!rows.OpenRecordset(Detail::kRows, {platform::Value(m_values.methodName.View())}))
        ThrowUnableToOpen(table);
    m_detailLoaded[Detail::kList] = true;
    const std::int32_t count = rows.GetRecordCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (!rows.MoveTo(i, true))
            throw COstraException();
        // The controller's count grows with the rows: three correlations send 1, 2 and 3. The
        // count goes out before the channels of entry i, so index i is already below it when they
        // arrive.
        if constexpr (std::is_same_v<Entry, CFcsCorrelationEntry>) {
            if (controller)
                PutToController(controller, IFcsController::CorrelationCount,
                                {platform::Variant(i + 1)});
        }
        if (!entries.Append())
            throw CLowOnMemoryError();
        Entry& entry = *entries.GetAt(i);
        // One unreadable column abandons the load; LoadDetails then empties the lists, so a
        // half-read one is not left in memory.
        for (const FcsEntryField<Entry>& field : FcsEntrySchema<Entry>::kFields)
            if (!ReadEntryColumn(rows, entry, field))
                throw COstraException();
        if constexpr (std::is_same_v<Entry, CFcsCorrelationEntry>) {
            if (controller) {
                // The channels are addressed by the zero-based index i, whereas the count sent
                // above was i + 1.
                PutToController(controller, IFcsController::CorrelationChannelA,
                                {platform::Variant(i), platform::Variant(entry.channelA)});
                PutToController(controller, IFcsController::CorrelationChannelB,
                                {platform::Variant(i), platform::Variant(entry.channelB)});
            }
        }
    }
}

bool CFcsMeasureParameters::LoadDetails() {
    if (!IsOpen())
        return false;
    const bool allLoaded =
        m_detailLoaded[0] && m_detailLoaded[1] && m_detailLoaded[2] && m_detailLoaded[3];
    if (allLoaded)
        return true;
    try {
        // The pass object lives to the end of the try block and so spans all the loads. The method
        // name is fetched before them because LoadDetailList binds m_values.methodName in its
        // query.
        const CFcsReadPass pass(GetRecordAccess());
        (void)GetText(SettingIndex(IOleFcsMeasureParameters::MethodName));
        const CMavikFcsControllerDriver controller = GetController();
        // Taken before the loads, which set these flags; tested afterwards, it would be false
        // every time and the beam path would not be sent.
        const bool devicePartsLoaded =
            !m_detailLoaded[FcsMethodDetail<CFcsPinholeDiameterEntry>::kList] ||
            !m_detailLoaded[FcsMethodDetail<CFcsAttenuatorPowerEntry>::kList];
        if (!m_detailLoaded[FcsMethodDetail<CFcsLaserEntry>::kList])
            LoadDetailList<CFcsLaserEntry>(controller);
        if (!m_detailLoaded[FcsMethodDetail<CFcsCorrelationEntry>::kList])
            LoadDetailList<CFcsCorrelationEntry>(controller);
        if (!m_detailLoaded[FcsMethodDetail<CFcsPinholeDiameterEntry>::kList])
            LoadDetailList<CFcsPinholeDiameterEntry>(controller);
        if (!m_detailLoaded[FcsMethodDetail<CFcsAttenuatorPowerEntry>::kList])
            LoadDetailList<CFcsAttenuatorPowerEntry>(controller);
        // Without a controller, or when EnsureBeamPath gives false, the send is skipped and the
        // load still succeeds; a failed send throws.
        if (devicePartsLoaded && controller && EnsureBeamPath() && !m_beamPath->SendToController())
            throw COstraException();
        return true;
    } catch (...) {
        (void)ReportCaughtException();
        // All four lists are emptied, including those that an earlier call had filled.
        m_lasers.RemoveAll();
        m_correlations.RemoveAll();
        m_pinholeDiameters.RemoveAll();
        m_attenuatorPowers.RemoveAll();
        return false;
    }
}

// Changes the number of rows in the table, not the entries in memory. A list that is not loaded,
// or a table that is none of the four, gives false and nothing is touched.
bool CFcsMeasureParameters::ResizeDetailTable(FcsMethodTable table, std::int32_t n) {
    std::size_t list = 0;
    while (list < kFcsMethodDetailsDetailTables.size() &&
           kFcsMethodDetailsDetailTables[list] != table)
        ++list;
    if (list == kFcsMethodDetailsDetailTables.size() || !m_detailLoaded[list])
        return false;
    CDaoRecordAccess& rows = m_detailRows[list];
    bool done = false;
    try {
        if (n < 0 || n > kFcsMaxElementCount)
            throw CSystemResourcesError(kDetailAccessError);
        // Surplus rows are deleted at position n until n remain: going from 5 rows to 3 deletes at
        // index 3 twice, since the row behind moves up. With n = 0 every row goes.
        while (rows.GetRecordCount() > n)
            if (!rows.MoveTo(n, true) || !rows.DeleteCurrentRecord())
                throw CSystemResourcesError(kDetailAccessError);
        // A new row gets just the method name here; kRows selects by that name, so it is what ties
        // the row to the method.
        while (rows.GetRecordCount() < n)
            if (!rows.AddNew() ||
                !rows.SetString(m_values.methodName.GetString(), InfoOf(table).keyColumn, false) ||
                !rows.UpdateAndMoveLast())
                throw CSystemResourcesError(kDetailAccessError);
        done = true;
    } catch (...) {
        (void)ReportCaughtException();
    }
    // The list reads what the table holds now on its next access; a pending row is dropped.
    rows.Close();
    m_detailLoaded[list] = false;
    return done;
}

template <class Entry>
void CFcsMeasureParameters::WriteEntryColumn(std::int32_t index,
                                             const FcsEntryField<Entry>& field) {
    const std::size_t list = FcsMethodDetail<Entry>::kList;
    // A closed method, an unloaded list or a field without a column is no error: there is no open
    // row to keep in step.
    if (!IsOpen() || !m_detailLoaded[list] || !field.column)
        return;
    CDaoRecordAccess& rows = m_detailRows[list];
    const Entry* entry = EntriesOf<Entry>().GetAt(index);
    if (!entry || !rows.MoveTo(index, true) || !WriteColumn(rows, *entry, field, true)) {
        (void)ReportSystemResourceError(kDetailAccessError);
        // After a failed write the flag is cleared, so the next LoadDetails replaces the entry in
        // memory with what the table holds.
        rows.Close();
        m_detailLoaded[list] = false;
    }
}

// ---- the whole method ------------------------------------------------------------------------

bool CFcsMeasureParameters::ReadMethodRecord() {
    if (!IsOpen())
        return false;
    // The correlations are made to load again even when they were loaded, which also sends their
    // count and channels to the controller if there is one. The other lists load only if their
    // flag is clear.
    m_detailRows[FcsMethodDetail<CFcsCorrelationEntry>::kList].Close();
    m_detailLoaded[FcsMethodDetail<CFcsCorrelationEntry>::kList] = false;
    CSafeString beamPathName;
    {
        // The enclosing block ends this pass before LoadDetails creates its own.
        const CFcsReadPass pass(GetRecordAccess());
        for (std::size_t i = 0; i < kFcsMethodSettings.size(); ++i) {
            if (!kFcsMethodSettings[i].column)
                continue;
            switch (kFcsMethodSettings[i].kind) {
            case FcsSettingKind::Text:
                (void)GetText(i);
                break;
            case FcsSettingKind::Date:
            case FcsSettingKind::Real:
                (void)GetReal(i);
                break;
            case FcsSettingKind::Long:
            case FcsSettingKind::Bool:
                (void)GetInteger(i);
                break;
            }
        }
        if (!GetBeamPathName(beamPathName))
            return ReportLowMemory();
    }
    // The beam path is dereferenced below on the strength of EnsureBeamPath, so this check has to
    // stay ahead of the search.
    if (!LoadDetails() || !EnsureBeamPath() || !EnsureSampleCarrier())
        return false;
    // A method without a beam path keeps the empty one it was given.
    return beamPathName.IsEmpty() || !m_beamPath->IsOpen() ||
           m_beamPath->FindByName(beamPathName.GetString());
}

// Expects the row to be in Edit or AddNew already, as SaveMethod leaves it, and finishes it with
// UpdateAndMoveLast. A failure throws, and SaveMethod's handler then deals with the write pass.
void CFcsMeasureParameters::WriteMethodRow(const char* beamPathName) {
    CDaoRecordAccess& row = GetRecordAccess();
    for (const FcsMethodSetting& s : kFcsMethodSettings) {
        // The name is skipped because SaveMethod has set it on a new row, or has found the
        // existing row by it.
        if (!s.column || s.row == &IOleFcsMeasureParameters::MethodName)
            continue;
        // Starts as false so that a kind without a case counts as a failed write.
        bool written = false;
        switch (s.kind) {
        case FcsSettingKind::Text:
            written = row.SetString((m_values.*s.text).GetString(), s.column, false);
            break;
        case FcsSettingKind::Date:
            written = row.SetDate(m_values.*s.real, s.column, false);
            break;
        case FcsSettingKind::Real:
            written = row.SetDouble(m_values.*s.real, s.column, false);
            break;
        case FcsSettingKind::Long:
            written = row.SetLong(m_values.*s.integer, s.column, false);
            break;
        case FcsSettingKind::Bool:
            written = row.SetBool(m_values.*s.integer != 0, s.column, false);
            break;
        }
        if (!written)
            ThrowUnableToWrite(GetTable().name);
    }
    // No beam path is Null, which the link to the beam paths accepts; a blank would not be.
    const bool named = beamPathName && *beamPathName;
    if (!row.SetFieldVariant(named ? platform::Value(beamPathName) : platform::Value(),
                             kBeamPathColumn, false, true) ||
        !row.UpdateAndMoveLast())
        ThrowUnableToWrite(GetTable().name);
}

// Replaces the method's rows instead of comparing them: the old ones are deleted, then the entries
// that keep accepts are added in list order. With three entries of which two are accepted, the
// table ends with two rows. An empty keep accepts every entry, and the list in memory is not
// changed here.
template <class Entry>
void CFcsMeasureParameters::WriteDetailRows(bool existed,
                                            const std::function<bool(const Entry&)>& keep) {
    using Detail = FcsMethodDetail<Entry>;
    CDaoRecordAccess& rows = m_detailRows[Detail::kList];
    const char* table = InfoOf(Detail::kTable).name;
    rows.AttachDatabase(GetRecordAccess());
    if (!rows.OpenRecordset(Detail::kRows, {platform::Value(m_values.methodName.View())}))
        ThrowUnableToOpen(table);
    // An empty recordset is not asked to delete, so having no old rows cannot be taken for a
    // failure.
    if (existed && rows.GetRecordCount() > 0 && !rows.DeleteAllRecords())
        throw CSystemResourcesError(kDetailAccessError);
    const CFcsElementArray<Entry>& entries = EntriesOf<Entry>();
    for (std::int32_t i = 0; i < entries.GetCount(); ++i) {
        const Entry& entry = *entries.GetAt(i);
        if (keep && !keep(entry))
            continue;
        if (!rows.AddNew())
            ThrowUnableToWrite(table);
        if (!rows.SetString(m_values.methodName.GetString(), InfoOf(Detail::kTable).keyColumn,
                            false))
            ThrowUnableToWrite(table);
        for (const FcsEntryField<Entry>& field : FcsEntrySchema<Entry>::kFields)
            if (!WriteColumn(rows, entry, field, false))
                ThrowUnableToWrite(table);
        if (!rows.UpdateAndMoveLast())
            ThrowUnableToWrite(table);
    }
}

bool CFcsMeasureParameters::SaveMethod() {
    if (!IsOpen())
        return false;
    StampMethodUser();
    CSafeString beamPathName;
    // The name stays empty when there is no beam path, and WriteMethodRow then stores Null.
    if (m_beamPath && !beamPathName.AssignShared(m_beamPath->HeldName()))
        return ReportLowMemory();
    CDaoRecordAccess& records = GetRecordAccess();
    const char* methods = GetTable().name;
    const char* nameColumn = GetTable().keyColumn;
    bool begun = false;
    try {
        // This query only tells whether the name is taken. The recordset is then opened again over
        // the whole table, where a row can be edited or added and later searched for.
        if (!records.OpenRecordset("SELECT * FROM [FcsMethods] WHERE [IDMethodName] = ?",
                                   {platform::Value(m_values.methodName.View())}))
            ThrowUnableToOpen(methods);
        const bool existed = records.GetRecordCount() > 0;
        if (!records.OpenRecordset(GetTable().selectAll))
            ThrowUnableToOpen(methods);
        if (existed) {
            CSafeString stored;
            if (!stored.AssignShared(m_values.methodName))
                throw CLowOnMemoryError();
            if (!records.FindStringValue(nameColumn, stored))
                ThrowUnableToOpen(methods);
            // The question comes before BeginWritePass, so no write pass is open while the user
            // decides. Any answer but kAnswerYes ends the save with nothing written to the tables
            // by the code below.
            if (ReportError(ErrorCode::kBoxYesNo | ErrorCode::kUserInput |
                                StringId::kFcsMethodExists,
                            m_values.methodName.GetString()) != kAnswerYes)
                return false;
        }
        // Records whether there is a pass for this method to commit or cancel.
        begun = records.BeginWritePass();
        if (existed) {
            if (records.IsReadOnly())
                ThrowUnableToWrite(methods);
            if (!records.Edit())
                throw CLowOnMemoryError();
        } else if (records.IsReadOnly() || !records.AddNew() ||
                   !records.SetString(m_values.methodName.GetString(), nameColumn, false)) {
            ThrowUnableToWrite(methods);
        }
        // Set once the user has agreed, so a refused overwrite keeps the old time, and before
        // WriteMethodRow, which stores it.
        m_values.methodDateTime = LocalNow();
        WriteMethodRow(beamPathName.GetString());
        WriteDetailRows<CFcsCorrelationEntry>(existed, {});
        WriteDetailRows<CFcsLaserEntry>(existed, {});
        // Only what the beam path can use is kept: the pinholes of its detectors, the
        // wavelengths of its attenuators. A method without a beam path keeps neither.
        const CFcsBeamPath* path = m_beamPath.get();
        WriteDetailRows<CFcsPinholeDiameterEntry>(
            existed, [path](const CFcsPinholeDiameterEntry& entry) {
                for (std::int32_t d = 0; path && d < path->Detectors().GetCount(); ++d)
                    if (path->Detectors().GetAt(d)->pinholeName.View() == entry.name.View())
                        return true;
                return false;
            });
        WriteDetailRows<CFcsAttenuatorPowerEntry>(
            existed, [path](const CFcsAttenuatorPowerEntry& entry) {
                // Wavelengths are doubles that may differ in their last digits, so they match
                // within kWavelengthMatch; a difference equal to it no longer counts.
                for (std::int32_t a = 0; path && a < path->Attenuators().GetCount(); ++a)
                    if (std::fabs(path->Attenuators().GetAt(a)->wavelength - entry.wavelength) <
                        kWavelengthMatch)
                        return true;
                return false;
            });
        // A failed commit throws while begun is still true, so the handler cancels the pass.
        if (begun && !records.CommitWritePass())
            throw CSystemResourcesError(kDetailAccessError);
        // Cleared at once, so that an exception in the lines below cannot cancel a pass that is
        // already committed.
        begun = false;
        // The details load from the saved rows on their next access; the record access stands
        // on the saved method.
        CloseDetailTables();
        // A new method is the last row already; an edited one is searched for.
        CSafeString current;
        if (!records.GetString(current, nameColumn, "") ||
            !platform::equalsNoCase(current.View(), m_values.methodName.View())) {
            CSafeString saved;
            // The method is saved by now, so a failed search does not change the result.
            if (saved.AssignShared(m_values.methodName))
                (void)records.FindStringValue(nameColumn, saved);
        }
        return true;
    } catch (...) {
        // The pass is cancelled first, before the method table is opened again.
        if (begun)
            records.CancelWritePass();
        (void)ReportCaughtException();
        CloseDetailTables();
        // Puts the record access back on the whole table, and on the method's row if one is found;
        // the result is false either way.
        if (records.OpenRecordset(GetTable().selectAll)) {
            CSafeString name;
            if (name.AssignShared(m_values.methodName))
                (void)records.FindStringValue(nameColumn, name);
        }
        return false;
    }
}

// The template is defined in this source file, so callers in other source files need these
// explicit instantiations to link. A new entry kind needs its own line below. LoadDetailList and
// WriteDetailRows are instantiated by their calls above.
#define OSTRA_FCS_METHOD_DETAIL(Entry)                                                             \
    template void CFcsMeasureParameters::WriteEntryColumn<Entry>(std::int32_t,                     \
                                                                 const FcsEntryField<Entry>&);
OSTRA_FCS_METHOD_DETAIL(CFcsCorrelationEntry)
OSTRA_FCS_METHOD_DETAIL(CFcsLaserEntry)
OSTRA_FCS_METHOD_DETAIL(CFcsPinholeDiameterEntry)
OSTRA_FCS_METHOD_DETAIL(CFcsAttenuatorPowerEntry)
#undef OSTRA_FCS_METHOD_DETAIL

} // namespace ostra
