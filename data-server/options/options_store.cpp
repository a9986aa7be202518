// The program options store over the data server's per-user profile.
#include <data-server/options/options_store.h>

#include <data-server/options/options_store_pipe.h>

#include <data-server/core/error_report.h>
#include <data-server/core/heap_strings.h>
#include <data-server/core/path_functions.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/core/working_folder.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cassert>
#include <mutex>
#include <string_view>

namespace ostra {

namespace {

// Holds one session's program options in memory between a load in the constructor and a save on
// request or in the destructor. ReadOption fills m_values and keeps the profile text of each value
// in m_written; SaveToProfile formats the values again and writes only those whose text differs.
// The two column tables follow the same pattern with vectors of their own. Setters change memory
// alone, so a new value reaches the profile at the next save. Dialog folders start from the
// start-path options and then live apart from them, and the options sheet comes from one factory
// shared by the stores.
constexpr ErrorCodeWord kOptionsLowMemory =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kLowOnMemory;

constexpr const char* kStoredNoConfiguration = "Nothing";
constexpr const char* kNoConfiguration = "None";
constexpr const char* kAttofluorFormat = "Attofluor 6.0";
constexpr const char* kMetaFluorFormat = "MetaFluor 3.0 (*.inf)";
constexpr const char* kMetaFluorInfoFile = "Kyr.inf";
// Values of the UseAutoSave option that select an export; with any other value there is neither an
// export path nor a format name.
constexpr std::int32_t kExportAttofluor = 2;
constexpr std::int32_t kExportMetaFluor = 3;

struct FileDialogOptions {
    OptionId separatePath;
    OptionId startPath;
};
// Indexed by FileDialogKind, as m_dialogFolders is, so the rows must stay in the order of that
// enum: Database, Import, Export, Fcs.
constexpr FileDialogOptions kFileDialogOptions[] = {
    {OptionId::DatabaseSeparatePath, OptionId::DatabaseStartPath},
    {OptionId::ImportSeparatePath, OptionId::ImportStartPath},
    {OptionId::ExportSeparatePath, OptionId::ExportStartPath},
    {OptionId::FcsSeparatePath, OptionId::FcsStartPath},
};

struct SheetFactory {
    std::mutex lock;
    OptionsSheetFactory factory;
};
// A function-local static is built at the first call, so a factory can be registered even while
// other static objects are still being constructed.
SheetFactory& sheetFactory() {
    static SheetFactory state;
    return state;
}

// Takes over a heap string: copies it, then releases the block, which the caller must not use
// again. Null gives an empty string.
std::string TakeAlloc(char* block) {
    std::string text = block ? block : "";
    FreeString(block);
    return text;
}

// n counts from 1, unlike the table index: the width of table entry 2 is stored under
// "DatabaseColumnsWidth3". The cast to long matches the %ld of the key formats.
std::string ColumnKey(const char* format, std::int32_t n) {
    return platform::formatC(format, static_cast<long>(n));
}

// With count entries, all in 0 to count-1 and none repeated, each number must occur exactly once.
// {2, 0, 1} passes; {0, 0, 2} fails at the second 0, and {0, 1, 3} fails because 3 is out of
// range. The range test comes first, as it guards the index into seen.
bool IsPermutation(const std::int32_t* table, std::int32_t count) {
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t entry = table[i];
        if (entry < 0 || entry >= count || seen[static_cast<std::size_t>(entry)])
            return false;
        seen[static_cast<std::size_t>(entry)] = true;
    }
    return true;
}

bool EndsWithSeparator(std::string_view path) {
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// Adds a separator only if the text lacks one: "C:/Data" becomes "C:/Data/", while a path ending
// in a backslash stays as it is.
void AppendFolder(std::string& path, std::string_view folder) {
    path += folder;
    if (!EndsWithSeparator(path))
        path += '/';
}

double ClampToRange(double value, const OptionSpec& spec) {
    // Written as a negated >= so that a NaN, for which every comparison is false, also becomes the
    // minimum. A plain value < minimum would let it through to the store.
    if (!(value >= spec.minimum))
        return spec.minimum;
    return std::min(value, spec.maximum);
}

} // namespace

void SetOptionsSheetFactory(OptionsSheetFactory factory) {
    SheetFactory& state = sheetFactory();
    std::lock_guard guard(state.lock);
    state.factory = std::move(factory);
}

// The pipe gets a reference to a store whose options are not read yet, so its constructor may only
// keep that reference. The folders are fetched once, before the loop, so that all options
// defaulting to them get the same text.
COptionsStore::COptionsStore() : m_pipe(std::make_unique<CProgramOptionsPipe>(*this)) {
    const std::string startDirectory = TakeAlloc(GetImagesDirectory());
    const std::string currentDirectory = TakeAlloc(GetCurrentDirectoryAlloc());
    for (const OptionSpec& spec : OptionTable())
        ReadOption(spec, startDirectory, currentDirectory);

    Value& configuration = m_values[static_cast<std::size_t>(OptionId::Configuration)];
    if (configuration.text == kStoredNoConfiguration)
        configuration.text = kNoConfiguration; // differs from what was read, so it is written back

    // Copies, not links: later changes to a start-path option leave the dialog folder alone unless
    // SetFileDialogFolder is called too.
    for (std::size_t kind = 0; kind < m_dialogFolders.size(); ++kind)
        m_dialogFolders[kind].current =
            m_values[static_cast<std::size_t>(kFileDialogOptions[kind].startPath)].text;

    (void)ReadColumnOrder();
    (void)ReadColumnWidths();
}

// The save runs in the destructor's body, while the values and the written texts still exist.
COptionsStore::~COptionsStore() {
    try {
        (void)SaveToProfile();
    } catch (...) {
        // A destructor lets nothing out; the options then keep their stored values.
    }
}

void COptionsStore::ReadOption(const OptionSpec& spec, const std::string& startDirectory,
                               const std::string& currentDirectory) {
    const auto index = static_cast<std::size_t>(spec.id);
    Value& value = m_values[index];
    switch (spec.kind) {
    case OptionKind::Flag:
    case OptionKind::Long:
        value.number = GetProfileLong(
            spec.section, spec.key, static_cast<std::int32_t>(spec.defaultValue),
            static_cast<std::int32_t>(spec.minimum), static_cast<std::int32_t>(spec.maximum));
        // Records the value as the store holds it, formatted the way a save will format it.
        // Without this, a value nobody touched would look changed at the first save.
        m_written[index] = ProfileText(spec);
        break;
    case OptionKind::Double:
        value.real =
            GetProfileDouble(spec.section, spec.key, spec.defaultValue, spec.minimum, spec.maximum);
        m_written[index] = ProfileText(spec);
        break;
    case OptionKind::Text: {
        const char* fallback = spec.defaultText;
        switch (spec.textDefault) {
        case TextDefault::Literal:
            break;
        case TextDefault::StartDirectory:
            fallback = startDirectory.c_str();
            break;
        case TextDefault::CurrentDirectory:
            fallback = currentDirectory.c_str();
            break;
        }
        // The fallback points into the table or into the constructor's strings, so the text is
        // copied into the value here.
        CSafeString text;
        (void)GetProfileStringValue(text, spec.section, spec.key, fallback);
        value.text = std::string(text.View());
        m_written[index] = value.text;
        break;
    }
    }
}

// The form in which changes are detected. Doubles are cut to the option's decimals, so with 2
// decimals a change from 1.501 to 1.502 gives "1.50" both times and is not written.
std::string COptionsStore::ProfileText(const OptionSpec& spec) const {
    const Value& value = m_values[static_cast<std::size_t>(spec.id)];
    switch (spec.kind) {
    case OptionKind::Flag:
    case OptionKind::Long:
        return platform::formatC("%ld", static_cast<long>(value.number));
    case OptionKind::Double:
        return platform::formatC("%.*lf", static_cast<int>(spec.decimals), value.real.load());
    case OptionKind::Text:
        return value.text;
    }
    return {};
}

// Only text options use the text argument; numbers are written from the value itself. Both agree
// because the thread that saves is also the only one that changes values.
bool COptionsStore::WriteOption(const OptionSpec& spec, const std::string& text) {
    const Value& value = m_values[static_cast<std::size_t>(spec.id)];
    switch (spec.kind) {
    case OptionKind::Flag:
    case OptionKind::Long:
        return WriteProfileLong(spec.section, spec.key, value.number);
    case OptionKind::Double:
        return WriteProfileDouble(spec.section, spec.key, value.real.load(), spec.decimals);
    case OptionKind::Text:
        return WriteProfileStringValue(spec.section, spec.key, text.c_str());
    }
    return false;
}

bool COptionsStore::SaveToProfile() {
    bool allWritten = true;
    for (const OptionSpec& spec : OptionTable()) {
        const auto index = static_cast<std::size_t>(spec.id);
        std::string text = ProfileText(spec);
        if (text == m_written[index])
            continue; // unchanged here: another session's value in the profile stays
        // The record moves on only after a successful write, so a failed option still differs and
        // is tried again at the next save.
        if (WriteOption(spec, text))
            m_written[index] = std::move(text);
        else
            allWritten = false;
    }
    // SaveColumnTables stands first so that it runs even when an option failed; with the operands
    // swapped, && would skip it.
    return SaveColumnTables() && allWritten;
}

bool COptionsStore::SaveColumnTables() {
    bool allWritten = true;
    // Fills new entries with -1, which no column order contains, so entries beyond the recorded
    // ones count as changed. It also makes the recorded table long enough for the comparisons
    // below.
    auto grow = [](std::vector<std::int32_t>& written, std::size_t size) {
        if (written.size() < size)
            written.resize(size, -1);
    };
    // The order is one value: written whole, so that two sessions' orders never mix into one
    // that is not a permutation.
    grow(m_writtenColumnOrder, m_columnOrder.size());
    // Compares only as many entries as the current order has, so an empty order equals anything
    // and writes nothing. One moved column is enough to write all the keys: {0, 1, 2} changed to
    // {0, 2, 1} writes three values, including the unchanged first.
    if (!std::equal(m_columnOrder.begin(), m_columnOrder.end(), m_writtenColumnOrder.begin())) {
        for (std::size_t i = 0; i < m_columnOrder.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i + 1);
            if (WriteProfileLong(kColumnTableSection, ColumnKey(kColumnOrderKeyFormat, n).c_str(),
                                 m_columnOrder[i]))
                m_writtenColumnOrder[i] = m_columnOrder[i];
            else
                allWritten = false;
        }
    }
    grow(m_writtenColumnWidths, m_columnWidths.size());
    // Widths do not depend on one another, so each is compared and written alone, and another
    // session's change to a different column survives.
    for (std::size_t i = 0; i < m_columnWidths.size(); ++i) {
        if (m_columnWidths[i] == m_writtenColumnWidths[i])
            continue;
        const auto n = static_cast<std::int32_t>(i + 1);
        if (WriteProfileLong(kColumnTableSection, ColumnKey(kColumnWidthKeyFormat, n).c_str(),
                             m_columnWidths[i]))
            m_writtenColumnWidths[i] = m_columnWidths[i];
        else
            allWritten = false;
    }
    return allWritten;
}

// The default for each key is its own index, so a profile without these keys gives the identity
// order, 0 to 19.
bool COptionsStore::ReadColumnOrder() {
    std::vector<std::int32_t> table(kColumnCount);
    for (std::int32_t i = 0; i < kColumnCount; ++i)
        table[static_cast<std::size_t>(i)] =
            GetProfileLong(kColumnTableSection, ColumnKey(kColumnOrderKeyFormat, i + 1).c_str(), i,
                           0, kColumnCount - 1);
    // Recorded before the check, so that even a rejected table is remembered as the profile's
    // content and a valid order set later is compared with it.
    m_writtenColumnOrder = table;
    if (!IsPermutation(table.data(), kColumnCount)) {
        m_columnOrder.clear();
        return false;
    }
    m_columnOrder = std::move(table);
    return true;
}

bool COptionsStore::ReadColumnWidths() {
    std::vector<std::int32_t> table(kColumnCount);
    for (std::int32_t i = 0; i < kColumnCount; ++i)
        table[static_cast<std::size_t>(i)] =
            GetProfileLong(kColumnTableSection, ColumnKey(kColumnWidthKeyFormat, i + 1).c_str(),
                           kDefaultColumnWidth, kMinimumColumnWidth, kMaximumColumnWidth);
    m_writtenColumnWidths = table;
    m_columnWidths = std::move(table);
    return true;
}

int COptionsStore::OptionsDialog(const OptionsSheetRequest& request) {
    // The factory is copied under the lock and called after it is released. Run can last as long
    // as the user keeps the dialog open, and a factory that registered another one under the lock
    // would deadlock.
    OptionsSheetFactory factory;
    {
        SheetFactory& state = sheetFactory();
        std::lock_guard guard(state.lock);
        factory = state.factory;
    }
    if (!factory)
        return 0;
    std::unique_ptr<IOptionsSheet> sheet;
    try {
        sheet = factory();
    } catch (const std::bad_alloc&) {
    }
    // Reached both when the factory runs out of memory and when it returns null. Other exceptions
    // pass on to the caller.
    if (!sheet) {
        ReportError(kOptionsLowMemory);
        return 0;
    }
    return sheet->Run(*this, request);
}

bool COptionsStore::BeginFileDialog(FileDialogKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (!GetFlag(kFileDialogOptions[index].separatePath))
        return true;
    DialogFolder& folder = m_dialogFolders[index];
    // There is one saved folder per kind, so Begin and End must come in pairs; a second Begin of
    // the same kind would overwrite the folder to return to.
    folder.saved = GetWorkingFolder();
    return SetWorkingFolder(folder.current);
}

bool COptionsStore::EndFileDialog(FileDialogKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (!GetFlag(kFileDialogOptions[index].separatePath))
        return true;
    DialogFolder& folder = m_dialogFolders[index];
    // Must come before the restore below, which replaces the working folder and with it the one
    // the user chose. An empty saved folder means there is nothing to put back, and that counts as
    // success.
    folder.current = GetWorkingFolder();
    return folder.saved.empty() || SetWorkingFolder(folder.saved);
}

COptionsPipe& COptionsStore::GetOptionsPipe() {
    return *m_pipe;
}

const std::string& COptionsStore::FileDialogFolder(FileDialogKind kind) const {
    return m_dialogFolders[static_cast<std::size_t>(kind)].current;
}

void COptionsStore::SetFileDialogFolder(FileDialogKind kind, const std::string& folder) {
    m_dialogFolders[static_cast<std::size_t>(kind)].current = folder;
}

std::int32_t COptionsStore::GetLong(OptionId id) const {
    assert((SpecOf(id).kind == OptionKind::Flag || SpecOf(id).kind == OptionKind::Long) &&
           "not a whole-number option");
    return m_values[static_cast<std::size_t>(id)].number;
}

double COptionsStore::GetDouble(OptionId id) const {
    assert(SpecOf(id).kind == OptionKind::Double && "not a decimal option");
    return m_values[static_cast<std::size_t>(id)].real;
}

bool COptionsStore::GetText(OptionId id, CSafeString& into) const {
    assert(SpecOf(id).kind == OptionKind::Text && "not a text option");
    return into.Assign(std::string_view(m_values[static_cast<std::size_t>(id)].text));
}

// Keeps the stored number in range whatever the caller passes: for a range of 1 to 50, 0 is stored
// as 1 and 99 as 50. Callers are not told of the change and must read the value back to see it.
void COptionsStore::SetLong(OptionId id, std::int32_t value) {
    const OptionSpec& spec = SpecOf(id);
    assert((spec.kind == OptionKind::Flag || spec.kind == OptionKind::Long) &&
           "not a whole-number option");
    if (spec.kind == OptionKind::Flag)
        value = value != 0 ? 1 : 0; // a macro's True (-1) means on
    else
        value = std::clamp(value, static_cast<std::int32_t>(spec.minimum),
                           static_cast<std::int32_t>(spec.maximum));
    m_values[static_cast<std::size_t>(id)].number = value;
}

void COptionsStore::SetDouble(OptionId id, double value) {
    const OptionSpec& spec = SpecOf(id);
    assert(spec.kind == OptionKind::Double && "not a decimal option");
    m_values[static_cast<std::size_t>(id)].real = ClampToRange(value, spec);
}

// Null is stored as an empty text. When memory runs out the option is left empty and the result is
// false.
bool COptionsStore::SetText(OptionId id, const char* text) {
    assert(SpecOf(id).kind == OptionKind::Text && "not a text option");
    try {
        m_values[static_cast<std::size_t>(id)].text = text ? text : "";
        return true;
    } catch (const std::bad_alloc&) {
        m_values[static_cast<std::size_t>(id)].text.clear();
        return false;
    }
}

// An empty path with a true result means that no separate path is set; it is not a failure.
bool COptionsStore::GetTemporaryFilesPath(CSafeString& into) const {
    if (!GetFlag(OptionId::TempSeparatePath)) {
        into.Empty();
        return true;
    }
    return GetText(OptionId::TemporaryFilesPath, into);
}

// Not a pure query: each MetaFluor path uses up a number. With base "C:/Data", sub-directory "Run"
// and count 3 it gives "C:/Data/Run3/Kyr.inf" and sets the count to 4, so call it once per export.
// The Attofluor case gives a folder ending in a separator, not a file. On the false returns for a
// missing directory or another option value, the result is already emptied.
bool COptionsStore::GetExperimentExportPath(CSafeString& into) {
    into.Empty();
    const auto& text = [this](OptionId id) -> const std::string& {
        return m_values[static_cast<std::size_t>(id)].text;
    };
    std::string path;
    switch (GetLong(OptionId::UseAutoSave)) {
    case kExportAttofluor:
        if (text(OptionId::AttoExperimentalDirectory).empty())
            return false;
        AppendFolder(path, text(OptionId::AttoExperimentalDirectory));
        return into.Assign(std::string_view(path));
    case kExportMetaFluor: {
        if (text(OptionId::MetaBaseDirectory).empty())
            return false;
        AppendFolder(path, text(OptionId::MetaBaseDirectory));
        path += text(OptionId::MetaSubDirectoryBase);
        const std::int32_t count = GetLong(OptionId::MetaSubDirectoryCount);
        path += platform::formatC("%ld/", static_cast<long>(count));
        path += kMetaFluorInfoFile;
        SetLong(OptionId::MetaSubDirectoryCount, count + 1);
        return into.Assign(std::string_view(path));
    }
    default:
        return false;
    }
}

bool COptionsStore::GetExperimentExportFormat(CSafeString& into) const {
    switch (GetLong(OptionId::UseAutoSave)) {
    case kExportAttofluor:
        return into.Assign(kAttofluorFormat);
    case kExportMetaFluor:
        return into.Assign(kMetaFluorFormat);
    default:
        into.Empty();
        return false;
    }
}

bool COptionsStore::SetColumnOrder(const std::int32_t* table, std::int32_t count) {
    // Tested before the pointer, so a null table with count 0 is a valid way to drop the order. A
    // rejected table leaves the present order in place.
    if (count <= 0) {
        m_columnOrder.clear();
        return true;
    }
    if (!table || !IsPermutation(table, count))
        return false;
    m_columnOrder.assign(table, table + count);
    return true;
}

// Columns outside the table map to themselves: with the order {2, 0, 1}, index 1 gives 0 and index
// 5 gives 5.
bool COptionsStore::GetColumnOrder(std::int32_t& into, std::int32_t index) const {
    const bool inTable = index >= 0 && static_cast<std::size_t>(index) < m_columnOrder.size();
    into = inTable ? m_columnOrder[static_cast<std::size_t>(index)] : index;
    return true;
}

bool COptionsStore::SetColumnWidths(const std::int32_t* table, std::int32_t count) {
    if (count <= 0) {
        m_columnWidths.clear();
        return true;
    }
    if (!table)
        return false;
    m_columnWidths.assign(table, table + count);
    return true;
}

// Without a table, or for an index outside it, the width is 100, and the result is still true.
bool COptionsStore::GetColumnWidth(std::int32_t& into, std::int32_t index) const {
    const bool inTable = index >= 0 && static_cast<std::size_t>(index) < m_columnWidths.size();
    into = inTable ? m_columnWidths[static_cast<std::size_t>(index)] : kDefaultColumnWidth;
    return true;
}

} // namespace ostra
