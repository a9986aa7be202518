// Reading Resquire's command line.
#include <tools/backup/command_line.h>

#include <platform/base/paths.h>
#include <platform/base/strings.h>

#include <string_view>

namespace resquire {

namespace {

// Turns the argument list into a CommandLine with the help of two token tables. parseCommandLine
// goes through the arguments once from left to right: flags are or-ed together, help sets the
// mode, and a switch that takes a value looks one argument ahead. isToken decides whether that
// next argument is a value or another switch. The first wrong argument ends the parse and discards
// what was gathered.
struct FlagToken {
    std::string_view token;
    std::uint32_t bits;
};

// Whole arguments are compared, not beginnings, so "/f" cannot match "/fcs" and the order of the
// rows is free.
constexpr FlagToken kFlags[] = {
    {"/d", job_flag::database}, {"/r", job_flag::registry}, {"/m", job_flag::macros},
    {"/p", job_flag::pinhole},  {"/s", job_flag::scanner},  {"/fcs", job_flag::fcsMethods},
    {"/f", job_flag::firmware}, {"/a", job_flag::all},
};

struct ModeToken {
    std::string_view token;
    JobMode mode;
};

constexpr ModeToken kModes[] = {
    {"-save", JobMode::Save},
    {"-restore", JobMode::Restore},
    {"-space", JobMode::Space},
};

constexpr std::string_view kIniSwitch = "/ip";
constexpr std::string_view kLogSwitch = "/log";

std::optional<std::uint32_t> flagBits(std::string_view argument) {
    for (const FlagToken& flag : kFlags) {
        if (platform::equalsNoCase(argument, flag.token)) {
            return flag.bits;
        }
    }
    return std::nullopt;
}

std::optional<JobMode> modeOf(std::string_view argument) {
    for (const ModeToken& mode : kModes) {
        if (platform::equalsNoCase(argument, mode.token)) {
            return mode.mode;
        }
    }
    return std::nullopt;
}

bool isHelp(std::string_view argument) {
    return argument == "-?" || argument == "/?";
}

bool takesValue(std::string_view argument) {
    return modeOf(argument) || platform::equalsNoCase(argument, kIniSwitch) ||
           platform::equalsNoCase(argument, kLogSwitch);
}

bool isToken(std::string_view argument) {
    return flagBits(argument) || isHelp(argument) || takesValue(argument);
}

} // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const auto bits = flagBits(argument)) {
            line.flags |= *bits;
            continue;
        }
        if (isHelp(argument)) {
            // Help replaces a mode set earlier, so "-save x -?" ends as Help.
            line.mode = JobMode::Help;
            continue;
        }
        if (!takesValue(argument)) {
            return std::nullopt;
        }
        std::string value;
        // In "-save /d" the value stays empty and "/d" is read as a flag in the next round. When a
        // value is taken, the ++i steps over it so that it is not parsed again.
        if (i + 1 < arguments.size() && !isToken(arguments[i + 1])) {
            value = platform::toForwardSlashes(arguments[++i]);
        }
        if (platform::equalsNoCase(argument, kIniSwitch)) {
            line.flags |= job_flag::iniFileGiven;
            line.iniFile = std::move(value);
        } else if (platform::equalsNoCase(argument, kLogSwitch)) {
            // The bit is set without a value too, so "/log" alone asks for a log and leaves the
            // name empty.
            line.flags |= job_flag::logFile;
            line.logFile = std::move(value);
        } else {
            // Help counts as a mode here, so "-? -save" is refused just as "-save -restore" is.
            if (line.mode != JobMode::None) {
                return std::nullopt;
            }
            // takesValue held and both path switches are ruled out, so modeOf is sure to have a
            // value.
            line.mode = *modeOf(argument);
            if (!value.empty()) {
                line.flags |= job_flag::backupDirectoryGiven;
            }
            line.backupDirectory = std::move(value);
        }
    }
    return line;
}

} // namespace resquire
