// Kernel files: the text read into a filter block and written from one, and the FILTER folders
// they are listed from and saved into.
#include <data-server/image-operations/kernel_file.h>

#include <data-server/image-operations/parameter_persistence.h>

#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/safe_string.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <strings.h>
#include <unistd.h>

namespace ostra {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kMostFileValue = 1000;
constexpr std::int64_t kMostCoefficient = 999;
// Beyond this a number is only ever clamped: reading stops growing it there.
constexpr std::int64_t kSaturation = std::int64_t{1} << 40;
// Name and comment: at most this many characters of the file are taken.
constexpr std::size_t kMostTextCharacters = 99;

constexpr std::string_view kLineEnds = "\r\n";

bool IsScanSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// A "%ld" number from `pos` on: white space skipped (not past the line's end when `inLine`), an
// optional sign and at least one digit. `pos` moves behind it; nothing when there is no number.
std::optional<std::int64_t> ScanNumber(std::string_view text, std::size_t& pos, bool inLine) {
    std::size_t at = pos;
    while (at < text.size() && IsScanSpace(text[at]) && !(inLine && IsLineEnd(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const std::size_t digits = at;
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), kSaturation);
    if (at == digits)
        return std::nullopt;
    pos = at;
    return negative ? -value : value;
}

// The number right behind the first occurrence of `keyword`; nothing when either is missing.
std::optional<std::int64_t> KeywordNumber(std::string_view text, std::string_view keyword) {
    std::size_t pos = text.find(keyword);
    if (pos == std::string_view::npos)
        return std::nullopt;
    pos += keyword.size();
    return ScanNumber(text, pos, false);
}

std::int32_t Clamped(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// UTF-8 text cut to fit a zero-terminated field, never inside a character.
template <std::size_t N>
void StoreText(std::array<char, N>& field, std::string_view utf8) {
    std::size_t length = std::min(utf8.size(), N - 1);
    while (length > 0 && length < utf8.size() &&
           (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
        --length;
    field.fill('\0');
    std::memcpy(field.data(), utf8.data(), length);
}

template <std::size_t N>
std::string_view FieldText(const std::array<char, N>& field) {
    return {field.data(), ::strnlen(field.data(), N)};
}

// The text behind `keyword` (blanks and tabs skipped) up to its line's end; empty when no line
// end follows it.
void ReadKeywordText(std::string_view text, std::string_view keyword, auto& field) {
    std::size_t pos = text.find(keyword);
    if (pos == std::string_view::npos)
        return;
    pos += keyword.size();
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    const std::size_t end = text.find_first_of(kLineEnds, pos);
    if (end == std::string_view::npos)
        return;
    const std::string_view line = text.substr(pos, std::min(end - pos, kMostTextCharacters));
    StoreText(field, platform::cp1252ToUtf8(line));
}

// Where and why a text is no kernel: `at` is the byte the reading stopped at (npos: the end).
struct TextFault {
    std::size_t at = std::string_view::npos;
    std::string what;
};

bool Refuse(TextFault& fault, std::size_t at, std::string what) {
    fault.at = at;
    fault.what = std::move(what);
    return false;
}

// The 1-based line of byte `at` (CR LF, CR and LF each end a line); the last line for npos.
std::size_t LineOf(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    std::size_t line = 1;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    return line;
}

// The word the reading stopped at, for a message: up to 16 printable characters.
std::string WordAt(std::string_view text, std::size_t at) {
    std::string word;
    for (; at < text.size() && word.size() < 16 && !IsScanSpace(text[at]); ++at)
        word += (static_cast<unsigned char>(text[at]) >= 0x20 &&
                 static_cast<unsigned char>(text[at]) < 0x7F)
                    ? text[at]
                    : '?';
    return word;
}

// The number behind `keyword`: refused, with where, when the keyword or the number is missing.
std::optional<std::int64_t> RequiredNumber(std::string_view text, std::string_view keyword,
                                           TextFault& fault) {
    std::size_t pos = text.find(keyword);
    if (pos == std::string_view::npos) {
        Refuse(fault, std::string_view::npos, "no \"" + std::string(keyword) + "\" line");
        return std::nullopt;
    }
    pos += keyword.size();
    const std::optional<std::int64_t> v = ScanNumber(text, pos, false);
    if (!v) {
        std::size_t at = pos;
        while (at < text.size() && IsScanSpace(text[at]))
            ++at;
        Refuse(fault, at,
               "no whole number behind \"" + std::string(keyword) + "\" but \"" + WordAt(text, at) +
                   "\"");
    }
    return v;
}

// Even or too small sizes become the next odd size from 3.
std::int32_t RaisedSize(std::int32_t size) {
    return size < 3 ? 3 : size % 2 == 0 ? size + 1 : size;
}

// Steps 3 to 7 of reading: false at the first thing that cannot be read, with where and why.
bool ParseInto(FilterParameters& block, std::string_view text, TextFault& fault) {
    const std::optional<std::int64_t> xsize = RequiredNumber(text, "xsize", fault);
    if (!xsize)
        return false;
    const std::optional<std::int64_t> ysize = RequiredNumber(text, "ysize", fault);
    if (!ysize)
        return false;
    block.KernelSizeX = Clamped(*xsize, 1, kKernelSide);
    block.KernelSizeY = Clamped(*ysize, 1, kKernelSide);
    if (block.KernelSizeX != block.KernelSizeY)
        return Refuse(fault, text.find("ysize"),
                      "\"xsize\" " + std::to_string(block.KernelSizeX) + " and \"ysize\" " +
                          std::to_string(block.KernelSizeY) + " differ");

    block.Factor = 1;
    block.Divisor = 1;
    block.Offset = 0;
    block.Subtract = 0;
    block.KernelName.fill('\0');
    block.KernelComment.fill('\0');
    block.KernelPath.fill('\0');
    ReadKeywordText(text, "name", block.KernelName);
    ReadKeywordText(text, "comment", block.KernelComment);
    if (const auto v = KeywordNumber(text, "div")) {
        // A divisor of 0 divides by nothing: said, never taken as another one.
        if (*v == 0)
            return Refuse(fault, text.find("div"), "the divisor \"div\" is 0");
        block.Divisor = Clamped(*v, -kMostFileValue, kMostFileValue);
    }
    if (const auto v = KeywordNumber(text, "norm"))
        block.Factor = Clamped(*v, -kMostFileValue, kMostFileValue);
    if (const auto v = KeywordNumber(text, "offset"))
        block.Offset = Clamped(*v, -kMostFileValue, kMostFileValue);
    if (const auto v = KeywordNumber(text, "abs"))
        block.Subtract = Clamped(*v, 0, 1) != 0 ? 1 : 0;

    for (auto& row : block.UserKernel)
        row.fill(0);
    std::size_t line = text.find("coefficients");
    if (line == std::string_view::npos)
        return Refuse(fault, std::string_view::npos, "no \"coefficients\" line");
    const std::int32_t firstRow = (kKernelSide - block.KernelSizeY) / 2;
    const std::int32_t firstColumn = (kKernelSide - block.KernelSizeX) / 2;
    for (std::int32_t row = 0; row < block.KernelSizeY; ++row) {
        // From the start of the current line to the start of the next non-empty one.
        const std::size_t end = text.find_first_of(kLineEnds, line);
        line = end == std::string_view::npos ? end : text.find_first_not_of(kLineEnds, end);
        if (line == std::string_view::npos)
            return Refuse(fault, std::string_view::npos,
                          "the file ends after " + std::to_string(row) + " of " +
                              std::to_string(block.KernelSizeY) + " rows of coefficients");
        // The numbers of a row are those of its line: a short row is refused, never completed
        // from the next one.
        std::size_t pos = line;
        auto& cells = block.UserKernel[static_cast<std::size_t>(firstRow + row)];
        for (std::int32_t column = 0; column < block.KernelSizeX; ++column) {
            const std::optional<std::int64_t> v = ScanNumber(text, pos, true);
            if (!v) {
                std::size_t at = pos;
                while (at < text.size() && IsScanSpace(text[at]) && !IsLineEnd(text[at]))
                    ++at;
                const std::string word = WordAt(text, at);
                return Refuse(fault, at,
                              "row " + std::to_string(row + 1) + " holds " +
                                  std::to_string(column) + " of " +
                                  std::to_string(block.KernelSizeX) + " whole numbers" +
                                  (word.empty() ? std::string() : ", then \"" + word + "\""));
            }
            cells[static_cast<std::size_t>(firstColumn + column)] =
                Clamped(*v, -kMostCoefficient, kMostCoefficient);
        }
    }
    block.KernelSizeX = RaisedSize(block.KernelSizeX);
    block.KernelSizeY = RaisedSize(block.KernelSizeY);
    return true;
}

// A name or comment on one line of the file: a line end in it would start a line of its own.
std::string OneLine(std::string_view utf8) {
    std::string text = platform::utf8ToCp1252(utf8);
    std::replace_if(text.begin(), text.end(), IsLineEnd, ' ');
    return text;
}

void AppendFormat(std::string& out, const char* format, long value) {
    char field[32];
    const int n = std::snprintf(field, sizeof field, format, value);
    out.append(field, static_cast<std::size_t>(std::clamp(n, 0, int(sizeof field) - 1)));
}

// The whole file, at most kMostKernelFileBytes: nothing after a report.
std::optional<std::string> ReadWhole(const char* path, bool quiet) {
    WholeFileFault fault = WholeFileFault::kNone;
    std::optional<std::string> bytes = ReadWholeRegularFile(path, kMostKernelFileBytes, fault);
    if (!bytes) {
        const ErrorCodeWord error =
            fault == WholeFileFault::kCannotOpen ? KernelFileError::kCannotOpen
            : fault == WholeFileFault::kTooLarge ? KernelFileError::kMalformed
                                                 : KernelFileError::kCannotRead;
        (void)ReportSystemResourceError(QuietIf(quiet, error), path);
    }
    return bytes;
}

bool HasKernelExtension(const fs::path& file) {
    return ::strcasecmp(file.extension().c_str(), kKernelExtension) == 0;
}

} // namespace

bool ParseKernelText(FilterParameters& block, std::string_view text, std::string* why) {
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    TextFault fault;
    if (ParseInto(block, text, fault))
        return true;
    if (why != nullptr)
        *why = "line " + std::to_string(LineOf(text, fault.at)) + ": " + fault.what;
    block.KernelSizeX = 3;
    block.KernelSizeY = 3;
    return false;
}

std::string KernelFileText(const FilterParameters& block) {
    std::string text;
    text += "name        " + OneLine(FieldText(block.KernelName)) + "\r\n";
    text += "comment     " + OneLine(FieldText(block.KernelComment)) + "\r\n";
    AppendFormat(text, "xsize       %ld\r\n", block.KernelSizeX);
    AppendFormat(text, "ysize       %ld\r\n", block.KernelSizeY);
    AppendFormat(text, "div         %ld\r\n", block.Divisor);
    AppendFormat(text, "norm        %ld\r\n", block.Factor);
    AppendFormat(text, "offset      %ld\r\n", block.Offset);
    AppendFormat(text, "abs         %ld\r\n", block.Subtract != 0 ? 1 : 0);
    text += "coefficients";
    const std::int32_t sizeX = std::clamp(block.KernelSizeX, 0, kKernelSide);
    const std::int32_t sizeY = std::clamp(block.KernelSizeY, 0, kKernelSide);
    const std::int32_t firstRow = (kKernelSide - sizeY) / 2;
    const std::int32_t firstColumn = (kKernelSide - sizeX) / 2;
    for (std::int32_t row = 0; row < sizeY; ++row) {
        text += "\r\n            ";
        for (std::int32_t column = 0; column < sizeX; ++column)
            AppendFormat(text, "%5ld ",
                         block.UserKernel[static_cast<std::size_t>(firstRow + row)]
                                         [static_cast<std::size_t>(firstColumn + column)]);
    }
    text += "\r\n";
    text += '\0';
    return text;
}

bool FilterParameters::ReadKernelFile(const char* path, bool quiet) {
    try {
        const std::optional<std::string> bytes = ReadWhole(path != nullptr ? path : "", quiet);
        if (bytes && ParseKernelText(*this, *bytes)) {
            StoreText(KernelPath, path);
            return true;
        }
        if (bytes)
            (void)ReportSystemResourceError(QuietIf(quiet, KernelFileError::kMalformed), path);
    } catch (const std::bad_alloc&) {
        (void)ReportError(QuietIf(quiet, ErrorCode::kLowMemory));
    }
    KernelSizeX = 3;
    KernelSizeY = 3;
    return false;
}

bool FilterParameters::WriteKernelFile(const char* path, bool quiet) {
    try {
        const fs::path file = platform::pathFromStored(path != nullptr ? path : "");
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        std::error_code error;
        if (file.filename().empty() || !fs::is_directory(folder, error) ||
            fs::is_directory(file, error)) {
            (void)ReportSystemResourceError(QuietIf(quiet, KernelFileError::kCannotOpen), path);
        } else if (!platform::writeFileAtomically(file, KernelFileText(*this))) {
            (void)ReportSystemResourceError(QuietIf(quiet, KernelFileError::kCannotWrite), path);
        } else {
            return true;
        }
    } catch (const std::bad_alloc&) {
        (void)ReportError(QuietIf(quiet, ErrorCode::kLowMemory));
    }
    KernelSizeX = 3;
    KernelSizeY = 3;
    return false;
}

std::vector<std::string> ListKernelFiles() {
    std::map<std::string, fs::path> files; // by file name, the user's copy first
    for (const fs::path& folder :
         {platform::userDataFolder() / kKernelFolder, platform::programFolder() / kKernelFolder}) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            if (HasKernelExtension(it->path()) && it->is_regular_file(error))
                files.emplace(it->path().filename().string(), it->path());
    }
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& entry : files)
        paths.push_back(platform::pathToStored(entry.second));
    return paths;
}

std::vector<FilterParameters> ReadKernelDirectory() {
    std::vector<FilterParameters> blocks;
    for (const std::string& path : ListKernelFiles()) {
        FilterParameters block;
        LoadParameters(block);
        block.FilterKernelKind = kKernelUser;
        std::string why;
        try {
            WholeFileFault fault = WholeFileFault::kNone;
            const std::optional<std::string> bytes =
                ReadWholeRegularFile(path.c_str(), kMostKernelFileBytes, fault);
            if (!bytes) {
                why = fault == WholeFileFault::kTooLarge
                          ? "the file is larger than " +
                                std::to_string(kMostKernelFileBytes / 1024) + " KiB"
                          : "the file cannot be read";
            } else if (ParseKernelText(block, *bytes, &why)) {
                StoreText(block.KernelPath, path);
                blocks.push_back(block);
                continue;
            }
        } catch (const std::bad_alloc&) {
            (void)ReportError(ErrorCode::kLowMemory);
            continue;
        }
        // One message per file left out: which file, where in it and why.
        (void)ReportUserInputError(KernelFileError::kLeftOutOfList, path.c_str(), why.c_str());
    }
    return blocks;
}

bool MakeKernelFileName(CSafeString& out, std::string_view name) {
    // The name becomes a file name: nothing that leaves the folder or hides in it.
    if (const platform::Status plain = platform::checkPlainName(name); !plain) {
        (void)ShowErrorText(KernelFileError::kInvalidName, plain.message() + ".");
        return false;
    }
    const std::string pattern = platform::pathToStored(
        platform::writableFileLocation(kKernelFolder) / ("*" + std::string(kKernelExtension)));
    const std::string base(name);
    if (!MakeUniqueFileName(out, pattern.c_str(), kKernelExtension, base.c_str()))
        return ReportError(KernelFileError::kCannotWriteFilterData), false;
    return true;
}

} // namespace ostra
