// The staged resquire as a person runs it: after the hardware control program registered
// itself, "-space" finds the installation and reports the disk space.
#include <tools/testing/tool_fixture.h>

#include <gtest/gtest.h>

namespace resquire {
namespace {

using tools_testing::runProgram;
using tools_testing::stagedProgram;

// Runs one program to fill a registry folder, then a second one against the same folder, and
// checks the second's exit code and the shape of its output. The folder passed in KYR_REGISTRY_DIR
// links the two runs, so the registration has to come first. A last run is given another folder
// and has to end with its own exit code and an error line.
TEST(ResquireProgramTest, SpaceAfterTheHardwareProgramRegisteredReportsTheDiskSpace) {
    tools_testing::TempFolder folder;
    const std::string registry = (folder / "registry").string();
    const auto registered =
        runProgram(stagedProgram("mavik"), {"/register"},
                   {{"KYR_REGISTRY_DIR", registry}, {"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(registered.exitCode, 0) << registered.err;
    // The section has no entry below it, which goes with the 0 requested bytes expected further
    // down.
    tools_testing::writeFile(folder / "Resquire.ini", "[Macro Files]\r\n");

    const auto space =
        runProgram(stagedProgram("resquire"), {"-space", "/ip", (folder / "Resquire.ini").string()},
                   {{"KYR_REGISTRY_DIR", registry}});
    EXPECT_EQ(space.exitCode, 0) << space.out << space.err;
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> out;
        std::size_t at = 0;
        // Text counts as a line once a newline ends it: "a\nb\n" gives "a" and "b", while "a\nb"
        // gives just "a".
        for (std::size_t end; (end = space.out.find('\n', at)) != std::string::npos; at = end + 1) {
            out.push_back(space.out.substr(at, end - at));
        }
        return out;
    }();
    // A fatal check, since the lines are indexed up to 2 below.
    ASSERT_EQ(lines.size(), 3u) << space.out;
    EXPECT_TRUE(lines[0].starts_with("Resquire configuration backup, version 1.0.0, build "))
        << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Available disk space: ")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(" Requested disk space: 0 bytes")) << lines[1];
    EXPECT_EQ(lines[2], "Number of errors: 0");
    EXPECT_EQ(space.err, "");

    // Without the registration the installation cannot be found.
    const auto unregistered =
        runProgram(stagedProgram("resquire"), {"-space", "/ip", (folder / "Resquire.ini").string()},
                   {{"KYR_REGISTRY_DIR", (folder / "empty").string()}});
    EXPECT_EQ(unregistered.exitCode, 3);
    EXPECT_NE(unregistered.out.find("\nError: Kyr installation directory not found.\n"),
              std::string::npos);
}

} // namespace
} // namespace resquire
