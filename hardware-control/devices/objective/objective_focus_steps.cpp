// The focus step factor and parfocal correction of each turret position, kept by the stand as
// firmware parameters and cached by the revolver.
#include <hardware-control/devices/objective/objective_revolver.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/firmware_parameter/firmware_parameters_coll.h>
#include <hardware-control/devices/objective/revolver_focus.h>
#include <hardware-control/devices/objective/table_rows.h>

#include <platform/automation/variant.h>
#include <platform/base/cformat.h>
#include <platform/database/database.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace mavik {

namespace {
// Reads and writes the step factor and parfocal correction of a turret position through firmware
// parameters, with a small cache in front. The factor cache holds the value as the stand keeps it,
// so mirroring is applied on the way in and out, while the parfocal cache holds the signed
// correction that callers see. For a simulated parameter a written factor also goes to the
// database, and restoreStoredFocusSteps puts it back into the parameter before Init binds the
// revolver. Parfocal activation goes through the focus or a flag parameter, depending on the
// stand.
constexpr const char* kWheelFactor = "Wheel Factor %d";
constexpr const char* kParfocalValue = "Parfocal Value %d";
constexpr const char* kParfocalSign = "Parfocal Sign %d";
constexpr const char* kParfocalEnable = "Parfocal Enable Flag";
// Written for "on"; reading accepts a value above 0 as on, so the two sides need not agree on this
// exact number.
constexpr std::int32_t kEnabledFlag = 255;
constexpr const char* kPositionRowsTable = "Available Objective Lenses";
constexpr const char* kPositionRowColumn = "Revolver Position";
constexpr const char* kPositionFocusSpeed = "Focus Speed";

// The step factor as the stand holds it: mirrored inside the parameter's range on the variant.
std::int32_t deviceFactor(CFirmwareParametersColl& parameter, bool mirrored, std::int32_t factor) {
    // With a range of 1 to 8, factor 3 becomes 8 + 1 - 3 = 6, and the same sum turns 6 back into
    // 3. One formula therefore serves both directions.
    return mirrored ? parameter.ReadMaxValue() + parameter.ReadMinValue() - factor : factor;
}
} // namespace

// The Quintelo stand without fixed stage mirrors the step factor inside its range, keeps the
// parfocal value signed and switches parfocality through a focus mode.

CFirmwareParametersColl* CObjectivRevolver::findParameter(const char* format,
                                                          std::int32_t position) {
    // A format takes the position, so "Wheel Factor %d" with 2 gives "Wheel Factor 2". A null
    // format selects the enable flag, which has no position in its name.
    const std::string name = format ? platform::formatC(format, position) : kParfocalEnable;
    auto* parameter =
        dynamic_cast<CFirmwareParametersColl*>(FindDevice(CFirmwareParametersColl::kTable, name));
    // The member holds the parameter found last; the next lookup replaces it. The result is null
    // if the device is missing or of another class, so callers test it before use.
    m_parameter = platform::ComPtr<CKyrObject>(parameter);
    return parameter;
}

// Positions outside the cache are not cached: every read asks the stand.
std::int32_t* CObjectivRevolver::focusStepEntry(std::int32_t position) {
    return position >= 0 && position < kCachedPositions ? &m_focusSteps[position] : nullptr;
}

std::int32_t* CObjectivRevolver::parfocalEntry(std::int32_t position) {
    return position >= 0 && position < kCachedPositions ? &m_parfocal[position] : nullptr;
}

bool CObjectivRevolver::ReadFocusStepByPosition(std::int32_t position, std::int32_t& factor) {
    factor = 0;
    // Looked up even when the value is cached, because a mirrored stand needs the parameter's
    // range to convert it.
    CFirmwareParametersColl* parameter = findParameter(kWheelFactor, position);
    std::int32_t* entry = focusStepEntry(position);
    std::int32_t device = entry ? *entry : kUnset;
    // kUnset means the stand has not been asked yet or the last write failed. The value read is
    // cached unconverted.
    if (device == kUnset) {
        if (!parameter || !parameter->ReadValue(device))
            return false;
        if (entry)
            *entry = device;
    }
    if (IsQuinteloWithoutFs()) {
        // Without the range the cached value cannot be turned into the caller's factor. An
        // unmirrored stand can still answer from the cache when the parameter is missing.
        if (!parameter)
            return false;
        factor = parameter->ReadMaxValue() + parameter->ReadMinValue() - device;
    } else {
        factor = device;
    }
    return true;
}

bool CObjectivRevolver::WriteFocusStepByPosition(std::int32_t position, std::int32_t factor) {
    CFirmwareParametersColl* parameter = findParameter(kWheelFactor, position);
    const bool mirrored = IsQuinteloWithoutFs();
    // The device value cannot be computed without the range, so this ends before the cache is
    // compared.
    if (mirrored && !parameter)
        return false;
    const std::int32_t device = parameter ? deviceFactor(*parameter, mirrored, factor) : factor;
    std::int32_t* entry = focusStepEntry(position);
    // Compared in the stand's form, as cached. Repeating the same factor succeeds without another
    // write to the stand.
    if (entry && *entry == device)
        return true;
    if (!parameter)
        return false;
    const bool written = parameter->WriteValue(device);
    // After a failed write the stand's value is uncertain, so the entry is cleared and the next
    // read asks the stand again.
    if (entry)
        *entry = written ? device : kUnset;
    // A simulated parameter gets its factor back from the database at the next start. The caller's
    // factor is stored, not the mirrored one, because the restore applies the mirroring itself.
    if (written && parameter->IsDummy())
        storeFocusStep(position, factor);
    return written;
}

void CObjectivRevolver::storeFocusStep(std::int32_t position, std::int32_t factor) {
    ScopedTableRows rows(kPositionRowsTable);
    if (!rows.FindLong(kPositionRowColumn, position)) {
        ReportError(platform::formatC("No row of \"%s\" has position %d: its focus speed is "
                                      "not kept for the next start",
                                      kPositionRowsTable, position));
        return;
    }
    // One column of one row: stored whole or not at all (a failed write reports itself).
    (void)rows.WriteLongField(kPositionFocusSpeed, factor);
}

bool CObjectivRevolver::positionRowsHoldFocusSpeed() {
    platform::Database* database = GetDatabase();
    if (!database)
        return false;
    // Brackets: a name in double quotes that names no column would be read as a text.
    const std::string table = std::string("[") + kPositionRowsTable + "]";
    const std::string column = std::string("[") + kPositionFocusSpeed + "]";
    // LIMIT 0 fetches no rows: the query just tests whether the column can be named. If it fails,
    // the column is added, and the answer is then whether that succeeded.
    if (database->query("SELECT " + column + " FROM " + table + " LIMIT 0"))
        return true;
    return database->execute("ALTER TABLE " + table + " ADD COLUMN " + column + " INTEGER").ok();
}

void CObjectivRevolver::restoreStoredFocusSteps() {
    // Simulated parameters are collected first, so that with none of them the database is neither
    // read nor given a new column.
    std::vector<std::pair<std::int32_t, CFirmwareParametersColl*>> simulated;
    for (std::int32_t position = 1; position <= m_positions; ++position)
        if (CFirmwareParametersColl* parameter = findParameter(kWheelFactor, position);
            parameter && parameter->IsDummy())
            simulated.emplace_back(position, parameter);
    if (simulated.empty() || !positionRowsHoldFocusSpeed())
        return;
    const bool mirrored = IsQuinteloWithoutFs();
    ScopedTableRows rows(kPositionRowsTable);
    for (const auto& [position, parameter] : simulated) {
        if (!rows.FindLong(kPositionRowColumn, position))
            continue;
        platform::Variant stored;
        rows.ReadField(stored, kPositionFocusSpeed);
        // A newly added column is NULL in existing rows. Such a position keeps the parameter's
        // present value instead of being set to 0.
        if (stored.isEmpty() || stored.isNull())
            continue;
        if (const auto factor = stored.toI4())
            (void)parameter->WriteValue(deviceFactor(*parameter, mirrored, *factor));
    }
}

bool CObjectivRevolver::ReadFocusStepRange(std::int32_t& lowest, std::int32_t& highest) {
    // Both limits are 0 when the revolver has no positions and the call answers false.
    lowest = 0;
    highest = 0;
    if (m_positions < 1)
        return false;
    for (std::int32_t position = 1; position <= m_positions; ++position) {
        CFirmwareParametersColl* parameter = findParameter(kWheelFactor, position);
        if (!parameter)
            continue;
        const std::int32_t minimum = parameter->ReadMinValue();
        const std::int32_t maximum = parameter->ReadMaxValue();
        if (position == 1) {
            lowest = minimum;
            highest = maximum;
            continue;
        }
        lowest = std::max(lowest, minimum);
        highest = std::max(highest, maximum);
    }
    return true;
}

bool CObjectivRevolver::ReadParfocalByPosition(std::int32_t position, std::int32_t& correction) {
    correction = 0;
    std::int32_t* entry = parfocalEntry(position);
    // The cached correction already carries its sign, so neither parameter has to be read.
    if (entry && *entry != kUnset) {
        correction = *entry;
        return true;
    }
    std::int32_t magnitude = 0;
    CFirmwareParametersColl* value = findParameter(kParfocalValue, position);
    const bool valueRead = value && value->ReadValue(magnitude);
    std::int32_t sign = 0;
    bool signRead = true;
    // A stand with separate sign needs both parameters: value 12 with sign 1 gives -12. On the
    // other stand sign stays 0 and a value of -12 passes through unchanged.
    if (!IsQuinteloWithoutFs()) {
        CFirmwareParametersColl* signParameter = findParameter(kParfocalSign, position);
        signRead = signParameter && signParameter->ReadValue(sign);
    }
    // Both halves must have been read before anything is cached; otherwise a correction with the
    // wrong sign could be served from then on.
    if (!valueRead || !signRead)
        return false;
    correction = sign != 0 ? -magnitude : magnitude;
    if (entry)
        *entry = correction;
    return true;
}

bool CObjectivRevolver::WriteParfocalByPosition(std::int32_t position, std::int32_t correction) {
    std::int32_t* entry = parfocalEntry(position);
    if (entry && *entry == correction)
        return true;
    const bool signed_ = IsQuinteloWithoutFs();
    // Tested before the split into magnitude and sign, so a rejected correction changes neither
    // the cache nor the stand.
    if (!StandHoldsParfocal(signed_, correction))
        return false;
    // On a stand with separate sign, -12 is written as value 12 and sign 1; on the signed stand it
    // goes out as -12.
    const std::int32_t magnitude = signed_ ? correction : std::abs(correction);
    CFirmwareParametersColl* value = findParameter(kParfocalValue, position);
    const bool valueWritten = value && value->WriteValue(magnitude);
    if (entry)
        *entry = valueWritten ? correction : kUnset;
    bool signWritten = true;
    if (!signed_) {
        CFirmwareParametersColl* sign = findParameter(kParfocalSign, position);
        signWritten = sign && sign->WriteValue(correction < 0 ? 1 : 0);
    }
    return valueWritten && signWritten;
}

bool CObjectivRevolver::ReadParfocalActivation(bool& on) {
    on = false;
    if (IsQuinteloWithoutFs()) {
        // The focus may not have been found by an earlier call, so the lookup is tried again
        // before the handle is taken.
        findFocus();
        FocusHandle handle = focusHandle();
        if (!handle.focus)
            return false;
        std::int16_t mode = 0;
        const bool read = handle.focus->GetFocusMode(mode, IRevolverFocus::kParfocalMode);
        on = mode == 1;
        return read;
    }
    // The null format selects the enable flag; the position is ignored.
    CFirmwareParametersColl* flag = findParameter(nullptr, 0);
    std::int32_t value = 0;
    if (!flag || !flag->ReadValue(value))
        return false;
    on = value > 0;
    return true;
}

bool CObjectivRevolver::WriteParfocalActivation(bool on) {
    if (IsQuinteloWithoutFs()) {
        // This path must use the same focus mode as the read above, or a client would not read
        // back what it set.
        findFocus();
        FocusHandle handle = focusHandle();
        return handle.focus &&
               handle.focus->SetFocusMode(on ? 1 : 0, IRevolverFocus::kParfocalMode);
    }
    CFirmwareParametersColl* flag = findParameter(nullptr, 0);
    return flag && flag->WriteValue(on ? kEnabledFlag : 0);
}

} // namespace mavik
