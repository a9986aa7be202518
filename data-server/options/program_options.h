// IProgramOptions: how image windows, database views, dialogs and commands read and change the
// program options. The options store implements it; objects that stand in front of the store
// (the session's commands) implement it by passing each call on.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/options/option_table.h>

#include <cstdint>

namespace ostra {

class CSafeString;

class OSTRA_EXPORT IProgramOptions {
public:
    virtual ~IProgramOptions() = default;

    // Flags and whole numbers. Asking a flag gives 0 or 1.
    virtual std::int32_t GetLong(OptionId id) const = 0;
    bool GetFlag(OptionId id) const { return GetLong(id) != 0; }
    // True when the option holds n ("DatabaseStartView is 2").
    bool Is(OptionId id, std::int32_t n) const { return GetLong(id) == n; }
    virtual double GetDouble(OptionId id) const = 0;
    virtual bool GetText(OptionId id, CSafeString& into) const = 0;

    // Changes take effect at once for every reader and reach the profile when the store saves.
    // Flags take any non-zero value as 1; numbers are clamped to their option's range.
    virtual void SetLong(OptionId id, std::int32_t value) = 0;
    void SetFlag(OptionId id, bool value) { SetLong(id, value ? 1 : 0); }
    virtual void SetDouble(OptionId id, double value) = 0;
    virtual bool SetText(OptionId id, const char* text) = 0;

    // The two session switches, 1 in every new session and never stored.
    virtual std::int32_t ReuseEnabled() const = 0;
    virtual std::int32_t CropEnabled() const = 0;
    virtual void SetReuseEnabled(std::int32_t value) = 0;
    virtual void SetCropEnabled(std::int32_t value) = 0;

    // TemporaryFilesPath when TempSeparatePath is set, else ""; true either way.
    virtual bool GetTemporaryFilesPath(CSafeString& into) const = 0;
    // The folder (UseAutoSave 2) or the information file (UseAutoSave 3, which counts
    // MetaSubDirectoryCount up by one) of the next experiment export; false when UseAutoSave
    // names no export or the base folder is empty.
    virtual bool GetExperimentExportPath(CSafeString& into) = 0;
    // "Attofluor 6.0" or "MetaFluor 3.0 (*.inf)"; false and "" when UseAutoSave names no export.
    virtual bool GetExperimentExportFormat(CSafeString& into) const = 0;

    // The image database list's column order: a permutation of 0 .. count-1, else refused and
    // nothing changes; a count of 0 or less drops the table (the identity order).
    virtual bool SetColumnOrder(const std::int32_t* table, std::int32_t count) = 0;
    // The column shown at `index`: the table's entry, else `index` itself.
    virtual bool GetColumnOrder(std::int32_t& into, std::int32_t index) const = 0;
    // Column widths, copied as they are; a count of 0 or less drops the table.
    virtual bool SetColumnWidths(const std::int32_t* table, std::int32_t count) = 0;
    // The table's entry, else 100.
    virtual bool GetColumnWidth(std::int32_t& into, std::int32_t index) const = 0;
};

} // namespace ostra
