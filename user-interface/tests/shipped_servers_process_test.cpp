// The servers kyr710 ships, registered at its start as their own registration does it: missing
// ones and ones whose registered file is gone get the staged files, another copy's registration
// that is still there stays, and a folder without them says which could not be registered.
#include <user-interface/shipped_servers.h>

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>
#include <pinhole/library/interface/tolven_interface.h>
#include <support-library/interface/calivox_classes.h>

#include <platform/automation/remote/server_registration.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

namespace fs = std::filesystem;
using platform::remote::findInprocServer;
using platform::remote::findLocalServer;

// Sets registrations up by hand, runs RegisterShippedServers on a folder and reads back which file
// each server is registered with. mavik is a local server, a program of its own, while tolven and
// the calivox classes are in-process servers, libraries loaded into their caller. The lookups turn
// a missing entry into an empty path, so that registered and unregistered states compare alike.
// Registrations outlast a table row, so each row first removes what the one before left.
class ShippedServersTest : public mavik::test_support::ServerProcessFixture {
protected:
    // The folder that holds the built mavik program; the first test asserts that the tolven
    // library lies there too.
    const fs::path stage = fs::path(MAVIK_PROGRAM).parent_path();

    static fs::path Program() {
        const auto entry = findLocalServer(mavik::kMavikDocumentProgId);
        return entry ? entry->executable : fs::path();
    }
    static fs::path Library() {
        const auto entry = findInprocServer(tolven::kTolvenDocumentProgId);
        return entry ? entry->library : fs::path();
    }
    // Where every class of the support library is registered; empty when one is not.
    static fs::path SupportLibrary() {
        // The first class sets the path and each later one must match it: with one class in
        // a/lib.so and the next in b/lib.so the result is empty, just as when a class has no
        // entry.
        fs::path where;
        for (const calivox::ClassIdentity* served : calivox::kServedClasses) {
            const auto entry = findInprocServer(served->progId);
            if (!entry || (!where.empty() && entry->library != where))
                return {};
            where = entry->library;
        }
        return where;
    }
    // The results are dropped because a class may well have no registration to remove.
    static void ForgetSupportLibrary() {
        for (const calivox::ClassIdentity* served : calivox::kServedClasses)
            (void)platform::remote::unregisterInprocServer(served->progId, served->classId);
    }
    // Every class, or all but the last one served (a registration of an older library).
    static void RegisterSupportLibrary(const fs::path& library, bool allClasses) {
        for (const calivox::ClassIdentity* served : calivox::kServedClasses) {
            // kServedClasses holds pointers, so the last class is recognised by its address. When
            // it is left out, SupportLibrary() answers empty until something registers that class.
            if (allClasses || served != calivox::kServedClasses.back()) {
                ASSERT_TRUE(platform::remote::registerInprocServer(served->progId, served->classId,
                                                                   served->name, library));
            }
        }
    }
    // The files need not exist: the "files gone" row registers paths under a folder that is never
    // created.
    static void RegisterBoth(const fs::path& program, const fs::path& library) {
        ASSERT_TRUE(platform::remote::registerLocalServer(mavik::kMavikDocumentProgId,
                                                          mavik::kMavikDocumentClassId, program));
        ASSERT_TRUE(platform::remote::registerInprocServer(tolven::kTolvenDocumentProgId,
                                                           tolven::kTolvenDocumentClassId,
                                                           tolven::kTolvenDocumentName, library));
    }
};

TEST_F(ShippedServersTest, MissingAndStaleRegistrationsGetTheStagedFilesAndAnotherCopyStays) {
    // The rows expect the staged files under these names, which holds only if both were built into
    // one folder.
    ASSERT_EQ(fs::path(TOLVEN_LIBRARY).parent_path(), stage);
    const struct {
        const char* name;
        fs::path program; // registered before; empty: nothing registered
        fs::path library;
        fs::path expectedProgram;
        fs::path expectedLibrary;
        fs::path supportLibrary; // registered before for every class, or all but the last
        fs::path expectedSupportLibrary;
        // Rows that leave this out register every class; only "a class missing" sets it to false.
        bool allClasses = true;
    } cases[] = {
        {"fresh settings", {}, {}, MAVIK_PROGRAM, TOLVEN_LIBRARY, {}, CALIVOX_LIBRARY},
        {"files gone", m_sandbox.root() / "old" / "mavik", m_sandbox.root() / "old" / "lib.so",
         MAVIK_PROGRAM, TOLVEN_LIBRARY, m_sandbox.root() / "old" / "libc.so", CALIVOX_LIBRARY},
        {"another copy", "/bin/true", TOLVEN_LIBRARY, "/bin/true", TOLVEN_LIBRARY, CALIVOX_LIBRARY,
         CALIVOX_LIBRARY},
        {"a class missing", "/bin/true", TOLVEN_LIBRARY, "/bin/true", TOLVEN_LIBRARY,
         CALIVOX_LIBRARY, CALIVOX_LIBRARY, false},
    };
    // In "another copy" the program is /bin/true, a file that exists outside the stage, so its
    // entry must stay. In "files gone" the registered paths lead nowhere, so all three are
    // replaced. In "a class missing" one absent class is enough to have the support library
    // registered again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (void)platform::remote::unregisterLocalServer(mavik::kMavikDocumentProgId,
                                                      mavik::kMavikDocumentClassId);
        (void)platform::remote::unregisterInprocServer(tolven::kTolvenDocumentProgId,
                                                       tolven::kTolvenDocumentClassId);
        ForgetSupportLibrary();
        // The program's path decides for the tolven library as well, so a row fills in both or
        // neither.
        if (!c.program.empty())
            RegisterBoth(c.program, c.library);
        if (!c.supportLibrary.empty())
            RegisterSupportLibrary(c.supportLibrary, c.allClasses);
        // An empty list means that nothing failed; a registration that was left as it stood is not
        // reported either.
        EXPECT_EQ(RegisterShippedServers(stage), std::vector<std::string>{});
        EXPECT_EQ(Program(), c.expectedProgram);
        EXPECT_EQ(Library(), c.expectedLibrary);
        EXPECT_EQ(SupportLibrary(), c.expectedSupportLibrary);
    }
}

TEST_F(ShippedServersTest, AFolderWithoutTheServersSaysWhichCouldNotBeRegistered) {
    // The folder exists but holds no files, and the test registers nothing beforehand, so no
    // server has an earlier entry to fall back on.
    const fs::path empty = m_sandbox.root() / "empty";
    fs::create_directories(empty);
    const std::vector<std::string> problems = RegisterShippedServers(empty);
    // One message for each file, not for each class: the support library serves several classes
    // but is reported once. The order is mavik, tolven, calivox, and the count is asserted first
    // because the lines below index the list.
    ASSERT_EQ(problems.size(), 3U);
    EXPECT_NE(problems[0].find((empty / "mavik").string()), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find((empty / "libtolven.so").string()), std::string::npos)
        << problems[1];
    EXPECT_NE(problems[2].find((empty / "libcalivox.so").string()), std::string::npos)
        << problems[2];
    // A failed registration must leave no entry behind that points to the absent program.
    EXPECT_EQ(Program(), fs::path());
}

} // namespace
} // namespace kyr710
