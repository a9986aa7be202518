// Resquire's texts, each written once.
#include <tools/backup/job_messages.h>

#include <platform/base/cformat.h>

namespace resquire {

namespace {

// Keeps the program's wording in tables and builds its output lines from them. Nothing is printed
// here: the functions return text and leave the output to the caller. errorMessage and
// copyStatusWord return views of string literals, which stay valid for the whole run, while the
// others build new strings. copyLine takes its last word from copyStatusWord, and diskSpaceLine
// has both of its sizes written by sizeText.
struct CodeMessage {
    std::uint32_t code;
    std::string_view text;
};

// The table is searched by code, so the order of the rows is free, but a code must appear once, as
// the first match wins. success and commandLine have no row and get the fallback text.
constexpr CodeMessage kMessages[] = {
    {job_code::installationNotFound, "Error: Kyr installation directory not found."},
    {job_code::cannotCreateBackup, "Error: Unable to create backup directory."},
    {job_code::iniFileMissing, "Error: Unable to open ini-file."},
    {job_code::noMemory, "Error: Unable to allocate memory."},
    {job_code::databaseNotFound, "Error: Kyr hardware database not found."},
    {job_code::macrosNotFound, "Error: Macro files not found."},
    {job_code::scannerFilesNotFound, "Error: Scanner files not found."},
    {job_code::pinholeFilesNotFound, "Error: Pinhole files not found."},
    {job_code::registryEntryNotFound, "Error: Registry entry not found."},
    {job_code::cannotCreateLog, "Error: Unable to create log-file."},
    {job_code::diskTooSmall, "Error: Available disk space to small."},
    {job_code::invalidBackupPath, "Error: Invalid backup path."},
    {job_code::fcsMethodsNotFound, "Error: FCS methods files not found."},
    {job_code::firmwareFilesNotFound, "Error: Firmware parameter files not found."},
};

struct UsageLine {
    std::string_view item;
    std::string_view description;
};

// Lines 4 on; an item without a description is a line of its own.
constexpr UsageLine kUsage[] = {
    {"Switches:", ""},
    {"-save [directory name]", "(save configuration)"},
    {"-restore [directory name]", "(restore configuration)"},
    {"-space [directory name]", "(check disk space for backup files)"},
    {"-?", "(show command line help)"},
    {"", ""},
    {"Flags:", ""},
    {"/d", "(Kyr database)"},
    {"/r", "(Kyr registry entries)"},
    {"/m", "(macros in default directory)"},
    {"/p", "(pinhole files)"},
    {"/s", "(scanner calibration files)"},
    {"/fcs", "(FCS methodes database)"},
    {"/f", "(firmware parameters)"},
    {"/a", "(all)"},
    {"/ip <file name>", "(set ini-file name)"},
    {"/log [filename]", "(generate log file)"},
};
// Counted from 1, so 27 characters stand before a description.
constexpr std::size_t kDescriptionColumn = 28;

} // namespace

std::string_view errorMessage(std::uint32_t code) {
    for (const CodeMessage& entry : kMessages) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return "Error: Undefined.";
}

// The status is a plain int, so a value outside CopyStatus can arrive; it reaches the default and
// gives an empty word.
std::string_view copyStatusWord(int status) {
    switch (status) {
    case static_cast<int>(CopyStatus::Ok):
        return "ok";
    case static_cast<int>(CopyStatus::FileNotExist):
        return "file not exist";
    case static_cast<int>(CopyStatus::Error):
        return "error";
    default:
        return "";
    }
}

std::string bannerLine(std::string_view version, std::string_view build) {
    return "Resquire configuration backup, version " + std::string(version) + ", build " +
           std::string(build);
}

std::vector<std::string> usageLines(std::string_view programName) {
    std::vector<std::string> lines{"", "Usage: " + std::string(programName) + " -switch /flags",
                                   ""};
    for (const UsageLine& line : kUsage) {
        std::string text(line.item);
        // Headings and the blank row have no description and stay unpadded, without trailing
        // blanks.
        if (!line.description.empty()) {
            // "/d" is filled up from 2 to 27 characters. The + 1 keeps one blank after an item too
            // long for the column: 30 characters would become 31.
            text.resize(std::max(text.size() + 1, kDescriptionColumn - 1), ' ');
            text += line.description;
        }
        lines.push_back(std::move(text));
    }
    return lines;
}

std::string copyLine(std::string_view source, std::string_view destination, int status) {
    // With an unknown status the line ends in the five blanks.
    return "Copy " + std::string(source) + " --> " + std::string(destination) + "     " +
           std::string(copyStatusWord(status));
}

std::string sizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kKilo = 1024;
    constexpr std::uint64_t kMega = 1024 * 1024;
    // The larger unit is tested first, or 2 MiB would be written as "2048.00 kB". The unit is
    // chosen before rounding, so 1048575 bytes, one below the limit, read "1024.00 kB".
    if (bytes >= kMega) {
        // Both operands become double before the division; dividing the integers would lose the
        // fraction.
        return platform::formatC("%.2f MB",
                                 static_cast<double>(bytes) / static_cast<double>(kMega));
    }
    if (bytes >= kKilo) {
        return platform::formatC("%.2f kB",
                                 static_cast<double>(bytes) / static_cast<double>(kKilo));
    }
    // The cast gives the argument the exact type that %llu expects, whatever type std::uint64_t
    // stands for on the platform.
    return platform::formatC("%llu bytes", static_cast<unsigned long long>(bytes));
}

std::string diskSpaceLine(std::uint64_t available, std::uint64_t requested) {
    // Both parameters have the same type, so swapped arguments would compile: available comes
    // first.
    return "Available disk space: " + sizeText(available) +
           " Requested disk space: " + sizeText(requested);
}

std::string errorCountLine(std::uint32_t count) {
    return "Number of errors: " + std::to_string(count);
}

} // namespace resquire
