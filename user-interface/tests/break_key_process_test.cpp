// kyr710 on a display of its own (Xvfb), used with real key presses (xdotool), mavik on the
// offline instrument: a macro that loops without a pause, started from the Macro menu of the
// expert window, ends at Ctrl+Pause or Ctrl+Break, whether the expert window or the macro editor
// has the focus. Under X11's usual keyboard map Ctrl+Pause arrives as the key symbol Break.
#include <automation/macro-host/project_file.h>

#include <data-server/core/profile.h>

#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/registry/registry.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kyr710::break_key_test {

using mavik::test_support::exitsWithin;

// Loops that never end by themselves (a Double does not overflow by counting).
constexpr const char* kLoops = R"(Sub Spin()
    Dim x As Double
    Do
        x = x + 1
    Loop
End Sub
Sub SpinInEditor()
    VBE.Visible = True
    Dim x As Double
    Do
        x = x + 1
    Loop
End Sub
)";

// The macro buttons: caption (its "&" letter picks the item in the open Macro menu) and macro.
struct Button {
    const char* caption;
    const char* macro;
};
constexpr Button kButtons[] = {{"&Spin", "Spin"}, {"Spin in &Editor", "SpinInEditor"}};

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts a program found on the path; its standard output goes to `out` when given (else with
// its standard error to /dev/null). -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& args, int out = -1) {
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (out >= 0)
        ::posix_spawn_file_actions_adddup2(&actions, out, 1);
    else
        ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs xdotool to its end; its output, or nothing when it failed.
std::optional<std::string> XdoTool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t pid = Spawn(args, pipe[1]);
    ::close(pipe[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int code = -1;
    if (pid < 0 || !exitsWithin(pid, 30000, &code) || code != 0)
        return std::nullopt;
    return out;
}

class BreakKeyProgramTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartDisplay()) << "Xvfb and xdotool are needed (scripts/setup.sh)";
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(ostra::WriteProfileLong("StartupFlags", "DontShowLogo", 1));
        // Boxes answer by themselves; the windows are real.
        ::setenv("KYR_NONINTERACTIVE", "1", 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ASSERT_NO_FATAL_FAILURE(AssignButtons());
    }
    void TearDown() override {
        if (m_program > 0) {
            (void)::kill(m_program, SIGTERM);
            EXPECT_TRUE(exitsWithin(m_program, kServerWaitMs)) << Slurp(Log());
        }
        if (m_server > 0) {
            (void)::kill(m_server, SIGTERM);
            (void)exitsWithin(m_server, kServerWaitMs);
        }
        for (const char* name : {"KYR_NONINTERACTIVE", "QT_QPA_PLATFORM", "DISPLAY"})
            ::unsetenv(name);
        ServerProcessFixture::TearDown();
    }

    // An X server of its own, on the first free display.
    bool StartDisplay() {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return false;
        m_server = Spawn({"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                          "1280x1024x24", "-nolisten", "tcp"});
        ::close(pipe[1]);
        std::string number;
        char c = 0;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipe[0]);
        if (m_server < 0 || number.empty())
            return false;
        m_display = ":" + number;
        ::setenv("DISPLAY", m_display.c_str(), 1);
        return XdoTool({"getdisplaygeometry"}).has_value();
    }
    // The project file and the buttons that run its macros, as the Macros form stores them.
    void AssignButtons() {
        platform::macro::ProjectImage image;
        image.name = "Loops";
        image.modules.push_back({platform::macro::ModuleKind::Standard, "Module1", kLoops});
        const auto file = m_sandbox.root() / "Loops.kvb";
        ASSERT_TRUE(kyr7vba::WriteProjectFile(file, kyr7vba::ProjectFileHeader::Fresh(7), image));
        auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                               "Software\\Vebo Halmo Moru GmbH\\UI\\Macros", true);
        ASSERT_TRUE(key);
        for (std::size_t i = 0; i < std::size(kButtons); ++i) {
            const std::string n = "Macro" + std::to_string(i);
            ASSERT_TRUE(key->setString(n, kButtons[i].caption));
            ASSERT_TRUE(key->setString(n + "File", file.generic_string()));
            ASSERT_TRUE(key->setString(n + "Name", kButtons[i].macro));
        }
    }
    std::filesystem::path Log() const { return m_sandbox.root() / "kyr710.log"; }
    void StartProgram() {
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 2, Log().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                           0600);
        std::string program = KYR710_PROGRAM;
        char* argv[] = {program.data(), nullptr};
        if (::posix_spawn(&m_program, argv[0], &actions, nullptr, argv, environ) != 0)
            m_program = -1;
        ::posix_spawn_file_actions_destroy(&actions);
    }

    // The first shown window whose title matches, once there is one; empty after the wait.
    static std::string ShownWindow(const std::string& title) {
        std::string found;
        (void)WaitFor([&] {
            const auto ids = XdoTool({"search", "--onlyvisible", "--name", title});
            found = ids ? ids->substr(0, ids->find('\n')) : std::string();
            return !found.empty();
        });
        return found;
    }
    // Every shown window, the unnamed ones (menus) too.
    static std::string ShownWindows() {
        return XdoTool({"search", "--onlyvisible", "--classname", ""}).value_or("");
    }
    static bool Shown(const std::string& title) {
        const auto ids = XdoTool({"search", "--onlyvisible", "--name", title});
        return ids && !ids->empty();
    }
    // Each poll starts xdotool: a few a second do.
    static bool WaitFor(const std::function<bool()>& done, std::int64_t ms = kServerWaitMs) {
        return platform::testing::WaitUntil(
            done, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); },
            std::chrono::milliseconds(ms));
    }
    // The expert window, opened from the switchboard with a click on its expert button.
    std::string OpenExpertWindow() {
        const std::string switchboard = ShownWindow("Switchboard$");
        if (switchboard.empty())
            return {};
        // The button's middle: 360 + 375 and 4680 + 375 twips, 15 to a pixel.
        (void)XdoTool({"mousemove", "--sync", "--window", switchboard, "49", "337"});
        (void)XdoTool({"click", "1"});
        return ShownWindow("Expert Mode");
    }

    // Alt+M opens the Macro menu (its window carries the program's name), and the letter picks
    // the item. A menu bar that took the Alt for itself lets the next Alt+M open the menu.
    static bool ChooseMacroMenuItem(char letter) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string before = ShownWindows();
            if (!XdoTool({"key", "alt+m"}))
                return false;
            if (WaitFor([&] { return ShownWindows() != before; }, 5000))
                return XdoTool({"key", std::string(1, letter)}).has_value();
            Shot("menu-not-open-" + std::to_string(attempt));
            (void)XdoTool({"key", "Escape"});
        }
        return false;
    }
    // The screen as a person sees it, into $KYR_SHOT_DIR/<name>.png when that is set.
    static void Shot(const std::string& name) {
        if (const char* folder = std::getenv("KYR_SHOT_DIR")) {
            const pid_t pid =
                Spawn({"import", "-window", "root", std::string(folder) + "/" + name + ".png"});
            (void)(pid > 0 && exitsWithin(pid, 30000));
        }
    }

    std::string m_display;
    pid_t m_server = -1;
    pid_t m_program = -1;
};

TEST_F(BreakKeyProgramTest, CtrlPauseOrCtrlBreakEndsALoopingMacroInTheExpertWindowOrTheEditor) {
    StartProgram();
    ASSERT_GT(m_program, 0);
    const std::string expert = OpenExpertWindow();
    ASSERT_FALSE(expert.empty()) << Slurp(Log());
    const struct {
        const char* keys;
        char item;         // the button's letter in the Macro menu
        const char* focus; // the title of the window that has the focus while the macro runs
        const char* where;
    } presses[] = {
        {"ctrl+Pause", 's', "Expert Mode", "the expert window"},
        {"ctrl+Break", 's', "Expert Mode", "the expert window"},
        {"ctrl+Pause", 'e', "^Macro Editor", "the editor"},
        {"ctrl+Break", 'e', "^Macro Editor", "the editor"},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(std::string(press.keys) + " in " + press.where);
        ASSERT_TRUE(XdoTool({"windowfocus", "--sync", expert}));
        ASSERT_TRUE(ChooseMacroMenuItem(press.item));
        const bool running = !ShownWindow("^Stop Macros$").empty();
        Shot(std::string("running-") + press.item);
        ASSERT_TRUE(running) << "the macro runs";
        const std::string focus = ShownWindow(press.focus);
        ASSERT_FALSE(focus.empty());
        ASSERT_TRUE(XdoTool({"windowfocus", "--sync", focus}));
        const auto pressed = std::chrono::steady_clock::now();
        ASSERT_TRUE(XdoTool({"key", press.keys}));
        ASSERT_TRUE(WaitFor([] { return !Shown("^Stop Macros$"); })) << "the macro still runs";
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - pressed)
                            .count();
        std::printf("%s in %s: the macro ended %lld ms after the key\n", press.keys, press.where,
                    static_cast<long long>(ms));
    }
}

} // namespace kyr710::break_key_test
