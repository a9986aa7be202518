// Reading, writing and finding database filter files.
#include <data-server/database/filter_file.h>

#include <data-server/core/error_code.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>
#include <data-server/database/database_texts.h>
#include <data-server/database/record_filter.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <strings.h>

namespace ostra {

namespace {

namespace fs = std::filesystem;
namespace Id = DatabaseStringId;
using namespace RecordFilterRow;

constexpr ErrorCodeWord kInvalidWrite =
    ErrorCode::kBoxOk | ErrorCode::kInternal | Id::kInvalidFilterWriteParameters;
constexpr ErrorCodeWord kInvalidRead =
    ErrorCode::kBoxOk | ErrorCode::kInternal | Id::kInvalidFilterReadParameters;
constexpr ErrorCodeWord kCannotOpen =
    ErrorCode::kBoxOk | ErrorCode::kSystemText | ErrorCode::kSystemResources | Id::kCannotOpenFile;
constexpr ErrorCodeWord kCannotWrite = ErrorCode::kBoxOk | ErrorCode::kSystemText |
                                       ErrorCode::kSystemResources | Id::kCannotWriteFilterFile;
constexpr ErrorCodeWord kCannotRead = ErrorCode::kBoxOk | ErrorCode::kSystemText |
                                      ErrorCode::kSystemResources | Id::kCannotReadFilterFile;
constexpr ErrorCodeWord kNotAFilter =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | Id::kNotAFilterFile;
constexpr ErrorCodeWord kCannotMakeName =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | Id::kCannotWriteFilterData;
constexpr ErrorCodeWord kBadName =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | Id::kInvalidFilterName;
constexpr ErrorCodeWord kTooLargeToSave =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | Id::kFilterTooLargeToSave;

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The operator as stored; nothing when the reading ends at it.
std::optional<std::string> NormalisedOperator(const std::string& field) {
    if (field.empty())
        return std::string();
    const char first = field[0];
    const char second = field.size() > 1 ? field[1] : '\0';
    if (first == '=')
        return std::string("=");
    if (first == '>') {
        if (second == '\0')
            return std::string(">");
        if (second == '=')
            return std::string(">=");
        return std::nullopt;
    }
    if (first == '<') {
        if (second == '\0')
            return std::string("<");
        if (second == '=' || second == '>')
            return std::string(1, '<') + second;
        return std::nullopt;
    }
    return std::string();
}

} // namespace

std::string FilterFileBytes(const char* name, const CTextTable& conditions) {
    std::string text = platform::utf8ToCp1252(name ? name : "");
    for (std::int32_t c = 0; c < conditions.GetColumnCount(); ++c) {
        text += "\r\n";
        for (std::int32_t row = 0; row < kCount; ++row) {
            if (row > 0)
                text += '\t';
            const char* part = conditions.GetCell(row, c);
            text += platform::utf8ToCp1252(part ? part : "");
        }
    }
    text += '\0';
    return text;
}

std::unique_ptr<CTextTable> ParseFilterFile(std::string_view bytes, std::string& name) {
    if (bytes.size() > kLargestFilterFile)
        return nullptr;
    // The data end at the first zero byte (the file's own terminator).
    const std::string_view data = bytes.substr(0, bytes.find('\0'));
    const std::size_t nameEnd = data.find_first_of("\r\n");
    if (nameEnd == std::string_view::npos)
        return nullptr;
    name = platform::cp1252ToUtf8(data.substr(0, nameEnd));
    auto table = std::make_unique<CTextTable>();
    std::int32_t rows = 0;
    std::size_t at = nameEnd;
    const auto result = [&]() -> std::unique_ptr<CTextTable> {
        return rows > 0 ? std::move(table) : nullptr;
    };
    for (;;) {
        while (at < data.size() && IsLineEnd(data[at]))
            ++at;
        if (at >= data.size())
            return result();
        if (rows == kMostFilterConditions)
            return nullptr;
        std::string fields[kCount];
        bool atEnd = false;
        for (std::int32_t f = 0; f < kCount; ++f) {
            while (at < data.size() && data[at] == ' ')
                ++at;
            const std::size_t start = at;
            while (at < data.size() && data[at] != '\t' && !IsLineEnd(data[at]))
                ++at;
            fields[f] = platform::cp1252ToUtf8(data.substr(start, at - start));
            atEnd = at >= data.size();
            const bool tab = !atEnd && data[at] == '\t';
            if (f < kCount - 1) {
                if (!tab)
                    return result();
                ++at;
            } else if (tab) {
                // Anything after the fifth field belongs to no part.
                while (at < data.size() && !IsLineEnd(data[at]))
                    ++at;
                atEnd = at >= data.size();
            }
        }
        const std::optional<std::string> op = NormalisedOperator(fields[kOperator]);
        if (!op)
            return result();
        const char c0 = fields[kConjunction].empty() ? '\0' : fields[kConjunction][0];
        const char c1 = fields[kNegation].empty() ? '\0' : fields[kNegation][0];
        const char* conjunction = (c0 == 'A' || c0 == 'a')   ? "AND"
                                  : (c0 == 'O' || c0 == 'o') ? "OR"
                                                             : nullptr;
        const bool ok =
            table->SetCell(kConjunction, rows, conjunction) &&
            table->SetCell(kNegation, rows, (c1 == 'N' || c1 == 'n') ? "NOT" : nullptr) &&
            table->SetCell(kField, rows,
                           fields[kField].empty() ? nullptr : fields[kField].c_str()) &&
            table->SetCell(kOperator, rows, op->empty() ? nullptr : op->c_str()) &&
            table->SetCell(kValue, rows,
                           fields[kValue].empty() ? nullptr : fields[kValue].c_str()) &&
            table->Resize(kCount, rows + 1);
        if (!ok)
            return nullptr;
        ++rows;
        if (atEnd)
            return result();
    }
}

bool WriteFilterFile(const char* path, const char* name, const CTextTable* conditions) {
    if (!path || !*path || !name || !conditions)
        return ReportDatabaseError(kInvalidWrite);
    const fs::path file = platform::pathFromStored(path);
    std::error_code ec;
    if (!fs::is_directory(file.parent_path(), ec))
        return ReportDatabaseError(kCannotOpen, path);
    // A file the reader would refuse is never written: the list would skip it unseen.
    const std::string bytes = FilterFileBytes(name, *conditions);
    std::string readName;
    if (conditions->GetColumnCount() > kMostFilterConditions || bytes.size() > kLargestFilterFile ||
        !ParseFilterFile(bytes, readName))
        return ReportDatabaseError(kTooLargeToSave, static_cast<long>(kMostFilterConditions),
                                   static_cast<long>(kLargestFilterFile));
    const platform::Status written = platform::writeFileAtomically(file, bytes);
    if (!written.ok())
        return ReportDatabaseError(kCannotWrite, path);
    return true;
}

std::unique_ptr<CTextTable> ReadFilterFile(const char* path, CSafeString& name, bool quiet) {
    if (!path || !*path)
        return ReportDatabaseError(QuietIf(quiet, kInvalidRead)), nullptr;
    switch (CheckReadableFile(path)) {
    case ReadableFile::kRegular:
    case ReadableFile::kEmpty:
        break;
    case ReadableFile::kMissing:
    case ReadableFile::kNotRegular:
        return ReportDatabaseError(QuietIf(quiet, kCannotOpen), path), nullptr;
    }
    std::error_code ec;
    const auto size = fs::file_size(platform::pathFromStored(path), ec);
    if (ec)
        return ReportDatabaseError(QuietIf(quiet, kCannotRead), path), nullptr;
    if (size > kLargestFilterFile)
        return ReportDatabaseError(QuietIf(quiet, kNotAFilter), path), nullptr;
    const auto bytes = platform::readWholeFile(platform::pathFromStored(path));
    if (!bytes)
        return ReportDatabaseError(QuietIf(quiet, kCannotRead), path), nullptr;
    std::string filterName;
    std::unique_ptr<CTextTable> table;
    try {
        table = ParseFilterFile(*bytes, filterName);
    } catch (const std::bad_alloc&) {
        return ReportDatabaseError(QuietIf(quiet, ErrorCode::kLowMemory)), nullptr;
    }
    if (!table)
        return ReportDatabaseError(QuietIf(quiet, kNotAFilter), path), nullptr;
    if (!name.Assign(std::string_view(filterName)))
        return ReportDatabaseError(QuietIf(quiet, ErrorCode::kLowMemory)), nullptr;
    return table;
}

std::vector<SavedFilter> ListSavedFilters() {
    // By file name, the user's copy first.
    std::map<std::string, fs::path> files;
    for (const fs::path& folder :
         {platform::userDataFolder() / kFilterFolder, platform::programFolder() / kFilterFolder}) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            if (::strcasecmp(file.extension().c_str(), kFilterExtension) != 0)
                continue;
            files.emplace(file.filename().string(), file);
        }
    }
    std::vector<SavedFilter> saved;
    for (const auto& [fileName, file] : files) {
        CSafeString name;
        if (ReadFilterFile(file.c_str(), name, true))
            saved.push_back({name.GetString(), platform::pathToStored(file)});
    }
    return saved;
}

bool MakeFilterFileName(CSafeString& out, const char* name) {
    const platform::Status plain = platform::checkPlainName(name ? name : "");
    if (!plain.ok())
        return ReportDatabaseError(kBadName, plain.error().message.c_str());
    const fs::path folder = platform::writableFileLocation(kFilterFolder);
    const std::string pattern =
        platform::pathToStored(folder / (std::string("*") + kFilterExtension));
    if (!MakeUniqueFileName(out, pattern.c_str(), kFilterExtension, name))
        return ReportDatabaseError(kCannotMakeName);
    return true;
}

} // namespace ostra
