// The process list under /proc.
#include <pinhole/program/shell/process_list.h>

#include <platform/base/strings.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

namespace irisett {

namespace {

// What the kernel keeps of a process name.
constexpr std::size_t kCommLength = 15;

// A file that cannot be opened gives an empty string, which NamesProgram rejects and IsZombie
// takes as no zombie. A process that ends during the scan is thus simply passed over.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

bool IsZombie(const std::filesystem::path& process) {
    // "<pid> (<comm>) <state> ...": the comm may hold blanks and parentheses, so the state is
    // the first field after the last ")".
    const std::string stat = FirstLine(process / "stat");
    // With "42 (a) b) Z 1" the last ")" is the one after "b"; two characters on, past the blank,
    // stands the state "Z".
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// Expects wanted to be normalised by ProcessNameOf already. The second test serves cut names: the
// comm "pinholeadjustme" has 15 characters and matches the first 15 of "PINHOLEADJUSTMENT". An
// executable's name is not cut, so isComm is false for it.
bool NamesProgram(std::string_view candidate, const std::string& wanted, bool isComm) {
    if (candidate.empty())
        return false;
    const std::string name = ProcessNameOf(candidate);
    if (name == wanted)
        return true;
    return isComm && candidate.size() == kCommLength && wanted.size() > kCommLength &&
           wanted.compare(0, kCommLength, platform::toUpperAscii(candidate)) == 0;
}

std::int32_t ProcessId(const std::string& text) {
    // Nine digits at most keep the sum below within 32 bits. Entries such as "self" give 0, which
    // the caller skips.
    if (text.empty() || text.size() > 9)
        return 0;
    std::int32_t id = 0;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            return 0;
        id = id * 10 + (c - '0');
    }
    return id;
}

// The runtime folder a process's environment names; none when the environment cannot be read.
std::optional<std::string> RuntimeFolderOf(const std::filesystem::path& process) {
    std::ifstream in(process / "environ", std::ios::binary);
    if (!in)
        return std::nullopt;
    // The "=" belongs to the prefix, so a variable whose name merely begins the same way does not
    // match.
    constexpr std::string_view kName = "XDG_RUNTIME_DIR=";
    std::string variable;
    bool readable = false;
    // The entries of environ are separated by NUL characters, not by line ends.
    while (std::getline(in, variable, '\0')) {
        readable = true;
        if (variable.starts_with(kName))
            return variable.substr(kName.size());
    }
    // A kernel thread or a process that hides its environment reads empty: it names none.
    return readable || in.eof() ? std::optional<std::string>(std::string()) : std::nullopt;
}

} // namespace

std::string ProcessNameOf(std::string_view programFile) {
    const std::size_t separator = programFile.find_last_of("/\\");
    if (separator != std::string_view::npos)
        programFile.remove_prefix(separator + 1);
    std::string name = platform::toUpperAscii(programFile);
    // The size test leaves a file called just ".EXE" its name instead of an empty one.
    if (name.size() > 4 && name.ends_with(".EXE"))
        name.resize(name.size() - 4);
    return name;
}

std::int32_t FindRunningProcess(std::string_view programFile,
                                const std::filesystem::path& procRoot) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset variable is passed as an empty folder, which equals what RuntimeFolderOf gives for
    // a process without the variable.
    return FindRunningProcess(programFile, procRoot, runtime != nullptr ? runtime : "");
}

std::int32_t FindRunningProcess(std::string_view programFile, const std::filesystem::path& procRoot,
                                std::string_view runtimeFolder) {
    const std::string wanted = ProcessNameOf(programFile);
    // A path that ends in a separator leaves no name to look for.
    if (wanted.empty())
        return 0;
    std::error_code ec;
    // The error code overloads do not throw: a folder that cannot be opened, or a failing step,
    // ends the loop and the answer is 0.
    for (std::filesystem::directory_iterator it(procRoot, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::int32_t id = ProcessId(it->path().filename().string());
        if (id == 0)
            continue;
        std::error_code linkError;
        // Reading this link can be refused for another user's process; then the comm alone
        // decides.
        const std::filesystem::path executable =
            std::filesystem::read_symlink(it->path() / "exe", linkError);
        const bool named =
            NamesProgram(FirstLine(it->path() / "comm"), wanted, true) ||
            (!linkError && NamesProgram(executable.filename().string(), wanted, false));
        if (!named || IsZombie(it->path()))
            continue;
        const std::optional<std::string> session = RuntimeFolderOf(it->path());
        // No value means the environment could not be read, and such a process counts; otherwise
        // the folders must be equal as text, without resolving links or a trailing slash.
        if (!session || *session == runtimeFolder)
            return id;
    }
    return 0;
}

} // namespace irisett
