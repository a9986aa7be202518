// The options pipe carried out on a program options store.
#include <data-server/options/options_store_pipe.h>

#include <data-server/core/safe_string.h>

namespace ostra {

// Answers the options pipe by passing each operation to the IProgramOptions it was built with,
// keeping no values of its own. The macros turn each row of the .def file into a method body, and
// the class declaration is generated from the same rows, so the two stay in step. They must be
// defined before the include. Operations that fill a parameter or take an argument are written out
// by hand below.
#define OSTRA_ANSWER_FLAG(operation, option)                                                       \
    bool CProgramOptionsPipe::operation() {                                                        \
        return m_options.GetFlag(OptionId::option);                                                \
    }
// Compares one option with a fixed value, so several yes-or-no operations can share a single
// whole-number option.
#define OSTRA_ANSWER_IS(operation, option, value)                                                  \
    bool CProgramOptionsPipe::operation() {                                                        \
        return m_options.Is(OptionId::option, value);                                              \
    }
// The value is fixed by the row, and the store's SetLong still applies the option's range to it.
// The result is always true.
#define OSTRA_ANSWER_SET(operation, option, value)                                                 \
    bool CProgramOptionsPipe::operation() {                                                        \
        m_options.SetLong(OptionId::option, value);                                                \
        return true;                                                                               \
    }
#define OSTRA_ANSWER_LONG(operation, option)                                                       \
    std::int32_t CProgramOptionsPipe::operation() {                                                \
        return m_options.GetLong(OptionId::option);                                                \
    }
#define OSTRA_ANSWER_DOUBLE(operation, option)                                                     \
    double CProgramOptionsPipe::operation() {                                                      \
        return m_options.GetDouble(OptionId::option);                                              \
    }
#include <data-server/options/options_pipe_answers.def>

bool CProgramOptionsPipe::GetTemporaryFilesPath(CSafeString& path) {
    return m_options.GetTemporaryFilesPath(path);
}

// Changes the store despite its name: with MetaFluor export selected, each successful call moves
// the sub-directory count on by one.
bool CProgramOptionsPipe::GetAutoSaveExportPath(CSafeString& path) {
    return m_options.GetExperimentExportPath(path);
}

bool CProgramOptionsPipe::SetUseDiskForImageMemory(bool useDisk) {
    m_options.SetFlag(OptionId::UseDiskForImageMemory, useDisk);
    return true;
}

bool CProgramOptionsPipe::GetAutoSaveFormatName(CSafeString& name) {
    return m_options.GetExperimentExportFormat(name);
}

// The value travels through the parameter; the result only says that the operation was answered.
bool CProgramOptionsPipe::GetCycleRange(std::int32_t& cycles) {
    cycles = m_options.GetLong(OptionId::CycleRange);
    return true;
}

// True even when the store clamps the number, so a caller that needs the effective value must ask
// GetCycleRange afterwards.
bool CProgramOptionsPipe::SetCycleRange(std::int32_t cycles) {
    m_options.SetLong(OptionId::CycleRange, cycles);
    return true;
}

bool CProgramOptionsPipe::GetSecondsRange(double& seconds) {
    seconds = m_options.GetDouble(OptionId::SecondsRange);
    return true;
}

// Clamped by the store like the cycle range; a NaN ends up as the option's minimum.
bool CProgramOptionsPipe::SetSecondsRange(double seconds) {
    m_options.SetDouble(OptionId::SecondsRange, seconds);
    return true;
}

bool CProgramOptionsPipe::GetFcsRawFilesBaseName(CSafeString& name) {
    return m_options.GetText(OptionId::FcsRawBaseName, name);
}

bool CProgramOptionsPipe::GetFcsRawFilesDirectory(CSafeString& directory) {
    return m_options.GetText(OptionId::FcsRawDirectory, directory);
}

// False means that the table was null or not a permutation, and the former order stays. A count of
// 0 goes back to the default order.
bool CProgramOptionsPipe::SetDatabaseListColumnOrder(const std::int32_t* order,
                                                     std::int32_t count) {
    return m_options.SetColumnOrder(order, count);
}

// The index counts from 0, although the profile keys count from 1.
bool CProgramOptionsPipe::GetDatabaseListColumnOrder(std::int32_t& column, std::int32_t index) {
    return m_options.GetColumnOrder(column, index);
}

bool CProgramOptionsPipe::SetDatabaseListColumnWidths(const std::int32_t* widths,
                                                      std::int32_t count) {
    return m_options.SetColumnWidths(widths, count);
}

// Gives the default width for a column outside the table, so callers need no bounds check of their
// own.
bool CProgramOptionsPipe::GetDatabaseListColumnWidth(std::int32_t& width, std::int32_t index) {
    return m_options.GetColumnWidth(width, index);
}

} // namespace ostra
