// The method database file: its place, its making and the check of its tables.
#include <data-server/correlation/control/fcs_method_database_file.h>

#include <data-server/core/directories.h>
#include <data-server/core/error_report.h>
#include <data-server/core/module_info.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_method_tables.h>

#include <platform/base/paths.h>
#include <platform/database/database.h>
#include <platform/database/schema_registry.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ostra {

namespace fs = std::filesystem;

namespace {

// The folder can take a new file: it exists and may be written, or it is missing and its
// nearest existing parent may be.
bool CanWriteInto(fs::path folder) {
    // Climbs to the nearest existing ancestor: with /opt/app present and /opt/app/METHODS missing,
    // the test is made on /opt/app. The root is its own parent, which would loop forever without
    // the comparison below. A relative path with no existing part ends up empty and gives false.
    std::error_code ec;
    while (!folder.empty() && !fs::exists(folder, ec)) {
        const fs::path parent = folder.parent_path();
        if (parent == folder)
            return false;
        folder = parent;
    }
    // Making an entry in a POSIX folder takes both write and search permission, hence the two
    // flags.
    return !folder.empty() && fs::is_directory(folder, ec) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool ReportCannotMake() {
    return ReportInternalError(ErrorCode::kBoxOk | StringId::kErrorLoadingDatabaseResource);
}

// The tables of the schema text, each with its columns in order: every "CREATE TABLE [name]"
// and the bracketed names that open its column lines.
std::vector<std::pair<std::string, std::vector<std::string>>> TablesOf(std::string_view schema) {
    // This is a line scanner, not an SQL parser. It relies on CREATE TABLE standing at the start
    // of a line in exactly this spelling, and on the closing parenthesis being the first character
    // of its line.
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    bool inTable = false;
    std::size_t start = 0;
    while (start < schema.size()) {
        std::size_t end = schema.find('\n', start);
        if (end == std::string_view::npos)
            end = schema.size();
        const std::string_view line = schema.substr(start, end - start);
        // For a last line without a line break this lands one past the end, which ends the loop.
        start = end + 1;
        constexpr std::string_view kCreate = "CREATE TABLE [";
        if (line.starts_with(kCreate)) {
            const std::size_t close = line.find(']', kCreate.size());
            tables.emplace_back(std::string(line.substr(kCreate.size(), close - kCreate.size())),
                                std::vector<std::string>{});
            inTable = true;
        } else if (inTable && line.starts_with(")")) {
            inTable = false;
        } else if (inTable) {
            // Lines inside a table that do not open with a bracket, such as a key clause, name no
            // column and are skipped.
            const std::size_t open = line.find_first_not_of(' ');
            if (open == std::string_view::npos || line[open] != '[')
                continue;
            const std::size_t close = line.find(']', open);
            if (close != std::string_view::npos)
                tables.back().second.emplace_back(line.substr(open + 1, close - open - 1));
        }
    }
    return tables;
}

// The casts are needed because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// Only chooses a path and creates nothing. A file that cannot be examined counts as absent, since
// the error code is not looked at.
bool GetMethodDatabasePath(CSafeString& out) {
    const fs::path relative(kFcsMethodDatabaseFile);
    std::error_code ec;
    const fs::path userCopy = platform::userDataFolder() / relative;
    const fs::path besideProgram = platform::programFolder() / relative;
    fs::path chosen;
    if (fs::exists(userCopy, ec))
        chosen = userCopy;
    else if (fs::exists(besideProgram, ec) || CanWriteInto(besideProgram.parent_path()))
        chosen = besideProgram;
    else
        chosen = userCopy;
    return out.Assign(chosen.string());
}

bool EnsureMethodDatabaseFile(const char* path) {
    std::error_code ec;
    if (!path || !*path)
        return ReportCannotMake();
    // A symbolic link whose target is missing fails the exists test, so links are tested
    // separately; such a link counts as present and is left alone.
    if (fs::exists(path, ec) || fs::is_symlink(path, ec))
        return true;
    if (!CreateDirectoryPath(path, false))
        return false;
    const auto schema = platform::embeddedSchema(kFcsMethodDatabaseSchema);
    const auto content = platform::embeddedSchema(kFcsMethodDatabaseContent);
    if (!schema || !content)
        return ReportCannotMake();
    std::string text(*schema);
    // Ends the last schema statement before the content's first one begins.
    text += ";\n";
    text += *content;
    const fs::path target(path);
    // Built in the target's own folder because a hard link cannot cross file systems.
    const fs::path made = target.string() + ".new";
    CSafeString user;
    (void)GetUserLoginName(user);
    // Replacing is allowed for the temporary name only, so a leftover from an interrupted run does
    // no harm.
    bool done = platform::Database::create(made, text, platform::ReplaceExisting::Yes).ok();
    if (done) {
        auto db = platform::Database::open(made, platform::OpenMode::ReadWrite);
        // There is no WHERE clause, so every delivered method gets the user; an empty login name
        // is stored as one space.
        done = db && db->execute("UPDATE [FcsMethods] SET [MethodUser] = ?",
                                 {platform::Value(user.IsEmpty() ? " " : user.GetString())});
        if (db)
            db->close();
    }
    // Moved into place without replacing a file another program made meanwhile.
    if (done)
        done = ::link(made.c_str(), target.c_str()) == 0 || fs::exists(target, ec);
    // Removing the temporary name is right in each case: after a successful link the data lives on
    // under the target name, and after a lost race the other program's file is used instead.
    fs::remove(made, ec);
    if (!done)
        return ReportCannotMake();
    platform::syncFolder(target.parent_path());
    return true;
}

// Extra tables and columns are accepted, and column types are not compared. A missing embedded
// schema gives false, as there is nothing to check against.
bool IsMethodDatabaseFile(const char* path) {
    const auto schema = platform::embeddedSchema(kFcsMethodDatabaseSchema);
    if (!path || !schema)
        return false;
    auto db = platform::Database::open(path, platform::OpenMode::ReadOnly);
    if (!db)
        return false;
    for (const auto& [table, columns] : TablesOf(*schema)) {
        const auto fields = db->fields(table);
        if (!fields)
            return false;
        for (const std::string& column : columns) {
            const bool present = std::ranges::any_of(
                *fields, [&](const platform::FieldInfo& f) { return SameName(f.name, column); });
            if (!present)
                return false;
        }
    }
    return true;
}

} // namespace ostra
