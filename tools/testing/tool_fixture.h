// What the installation tools' tests share: a folder of their own, a registry store pointed at
// one, and their programs run as a person runs them, with arguments and environment, their
// output and exit code collected.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Helpers for tests that touch the file system, the environment and other programs. The scope
// classes make their change in the constructor and undo it in the destructor, and they cannot be
// copied, so that a change is undone once. runProgram starts from this process's environment,
// applies the caller's changes, collects the child's two output streams through pipes and returns
// them with the exit code.
extern char** environ;

namespace tools_testing {

// Owns a new folder and deletes it with everything in it, even where a test has taken permissions
// away.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kyr-tools-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so afterwards the string holds the folder's
        // real name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder";
        }
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The owner's rights come back first, since a folder that cannot be listed or written
        // could be neither walked nor emptied.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        // The error_code forms, increment included, keep exceptions out of the destructor; an
        // error ends the walk and removal is still tried.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Sets an environment variable for the object's lifetime and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value) : m_name(std::move(name)) {
        // The old value is copied because setenv may invalidate the pointer. A variable that was
        // set but empty stays distinct from one that was not set, which the destructor removes.
        if (const char* old = std::getenv(m_name.c_str())) {
            m_old = old;
        }
        ::setenv(m_name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (m_old) {
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Makes a folder unwritable while it lives, for root too (as the immutable attribute), and
// writable again afterwards. `made()` tells whether that worked here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
        std::error_code ignored;
        std::filesystem::permissions(
            m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
            ignored);
        // Root is not held back by permission bits, so it needs the immutable attribute. The
        // result is remembered so that the destructor clears only what was set here.
        if (::geteuid() == 0) {
            m_immutable = setImmutable(true);
        }
        const std::filesystem::path probe = m_folder / ".probe";
        // Tries to create a file, as that is the only sure test of the outcome; if it succeeds,
        // the folder is still writable and the probe is removed.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        m_made = fd < 0;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
        }
    }
    ~ReadOnlyFolder() {
        // The attribute has to go first, because an immutable folder refuses a change of
        // permissions.
        if (m_immutable) {
            setImmutable(false);
        }
        std::error_code ignored;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool made() const { return m_made; }

private:
    bool setImmutable(bool on) const {
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        // Reads the present flags so that only the immutable bit changes. A file system without
        // such flags fails here and the result is false.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    std::filesystem::path m_folder;
    bool m_immutable = false;
    bool m_made = false;
};

// Reads bytes unchanged, CR LF included. A file that cannot be opened gives an empty string, the
// same as an empty file.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    // Creates the parent folders as needed; an existing file is then replaced.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct ProgramRun {
    int exitCode = -1; // -1: did not end by itself within the deadline, or could not start
    std::string out;
    std::string err;
};

// Runs `program` with `arguments`, the process's environment changed by `environment` (a value
// of std::nullopt removes the variable), and waits for it up to `deadline`.
inline ProgramRun
runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
           const std::map<std::string, std::optional<std::string>>& environment = {},
           std::chrono::seconds deadline = std::chrono::seconds(60)) {
    ProgramRun run;
    // Keyed by name, so that a caller's value replaces the inherited one and no name appears
    // twice.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Splits at the first equals sign: "A=b=c" becomes A with the value "b=c".
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : environment) {
        if (value) {
            variables[name] = *value;
        } else {
            variables.erase(name);
        }
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : variables) {
        envText.push_back(name + "=" + value);
    }
    // The pointers refer into envText, which must be complete by now: further growth would move
    // the strings and leave them dangling. The same holds for argText and argv.
    std::vector<char*> envp;
    for (std::string& text : envText) {
        envp.push_back(text.data());
    }
    // The exec family finds the end of the array by this null, as it does for argv.
    envp.push_back(nullptr);
    // By convention the first argument is the program itself.
    std::vector<std::string> argText{program.string()};
    argText.insert(argText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argText) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    // Close-on-exec keeps the pipes' own descriptors out of the child; the copies made as 1 and 2
    // do not carry the flag and stay open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // A program that reads its input meets the end at once and does not wait for a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // A bare name is looked for along PATH, as a shell does.
    const bool bare = program.string().find('/') == std::string::npos;
    const int spawned =
        bare ? ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data())
             : ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The write ends are closed next in this process, because while it held them the reads below
    // would never see the end of a stream.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // posix_spawn returns the error number itself; there is no child to wait for in this case.
    if (spawned != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return run;
    }
    const auto end = std::chrono::steady_clock::now() + deadline;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < end) {
        // Wakes at least every 200 ms so that the deadline is checked even when the program prints
        // nothing.
        if (::poll(fds, 2, 200) <= 0) {
            continue;
        }
        for (pollfd& fd : fds) {
            // poll ignores a negative descriptor, which is how a finished stream drops out. Any
            // event counts, since a hang-up arrives without POLLIN and still needs the read that
            // returns 0.
            if (fd.fd < 0 || fd.revents == 0) {
                continue;
            }
            char buffer[4096];
            // One read per stream and round keeps both pipes draining, so a child filling one
            // cannot block while the other is awaited. 10000 bytes take at least three rounds.
            const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
            if (n > 0) {
                (fd.fd == outPipe[0] ? run.out : run.err)
                    .append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fd.fd);
                fd.fd = -1;
                --open;
            }
        }
    }
    for (pollfd& fd : fds) {
        if (fd.fd >= 0) {
            ::close(fd.fd);
        }
    }
    int status = 0;
    // A stream still open means that the deadline passed. The child is killed and reaped, the exit
    // code stays -1, and the output gathered so far is returned.
    if (open > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return run;
    }
    // A child ended by a signal has no exit code, so -1 remains for it.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

inline std::filesystem::path stagedProgram(const std::string& name) {
    return std::filesystem::path(KYR_TEST_STAGE_DIR) / name;
}

} // namespace tools_testing
