// The method database file: made once where the program may write, its delivered content, and
// files found there that are not method databases.
#include <data-server/correlation/control/fcs_method_database_file.h>
#include <data-server/correlation/control/tests/fcs_method_database_fixture.h>

#include <data-server/core/module_info.h>
#include <data-server/correlation/model/fcs_method_tables.h>

#include <platform/base/paths.h>
#include <platform/database/schema_registry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using testing::MethodDatabaseObjectTest;
using testing::pathIn;

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(MethodDatabaseObjectTest, FirstMemberMakesTheFileBesideTheProgramAndLaterOnesKeepIt) {
    {
        auto db = MakeDatabase();
        EXPECT_EQ(db->GetMethodCount(), 3);
    }
    ASSERT_TRUE(fs::exists(ProgramFile()));
    EXPECT_FALSE(fs::exists(UserFile()));
    EXPECT_FALSE(fs::exists(ProgramFile() + ".new"));
    const auto written = fs::last_write_time(ProgramFile());
    const std::string bytes = Bytes(ProgramFile());
    {
        auto db = MakeDatabase();
        EXPECT_EQ(db->GetBeamPathCount(), 5);
        EXPECT_EQ(db->GetSampleCarrierCount(), 3);
    }
    EXPECT_EQ(fs::last_write_time(ProgramFile()), written);
    EXPECT_EQ(Bytes(ProgramFile()), bytes);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();

    // Every delivered method carries the login name of whoever made the database.
    CSafeString login;
    (void)GetUserLoginName(login);
    for (const std::string& user : Texts("SELECT [MethodUser] FROM [FcsMethods]"))
        EXPECT_EQ(user, login.IsEmpty() ? " " : std::string(login.View()));
}

TEST_F(MethodDatabaseObjectTest, AProgramFolderThatCannotBeWrittenPlacesTheFileForTheUser) {
    // A program folder that cannot hold files: one below a plain file, which anybody meets,
    // and one without write permission, which only others than the superuser meet.
    const std::string blocker = pathIn(m_folder, "blocker");
    std::ofstream(blocker) << "not a folder";
    const std::string readOnly = pathIn(m_folder, "read-only");
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    for (const std::string& program : {blocker + "/program", readOnly}) {
        SCOPED_TRACE(program);
        if (program == readOnly && ::geteuid() == 0)
            continue; // the superuser writes into any folder
        testing::ScopedEnv home{"KYR_HOME", program.c_str()};
        fs::remove_all(pathIn(m_folder, "user"));
        CSafeString path;
        ASSERT_TRUE(GetMethodDatabasePath(path));
        EXPECT_EQ(std::string(path.View()), UserFile());
        auto db = MakeDatabase();
        EXPECT_EQ(db->GetMethodCount(), 3);
        EXPECT_TRUE(fs::exists(UserFile()));
    }
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(MethodDatabaseObjectTest, TheUserCopyWinsOverTheOneBesideTheProgram) {
    ASSERT_TRUE(EnsureMethodDatabaseFile(ProgramFile().c_str()));
    ASSERT_TRUE(EnsureMethodDatabaseFile(UserFile().c_str()));
    CSafeString path;
    ASSERT_TRUE(GetMethodDatabasePath(path));
    EXPECT_EQ(std::string(path.View()), UserFile());
}

// Files that are not a method database of this schema: each member fails with the message
// naming the file, and the file keeps its bytes.
TEST_F(MethodDatabaseObjectTest, AFileThatIsNotAMethodDatabaseIsReportedAndLeftAsItWas) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const auto fromSchemaWithout = [](const char* statement) {
        return [statement](const std::string& path) {
            ASSERT_TRUE(platform::createDatabaseFromSchema(path, kFcsMethodDatabaseSchema));
            auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
            ASSERT_TRUE(db);
            ASSERT_TRUE(db->execute(statement)) << statement;
        };
    };
    const Case cases[] = {
        {"a text file",
         [](const std::string& path) { std::ofstream(path) << "Methods of the lab, by hand\n"; }},
        {"no correlations", fromSchemaWithout("DROP TABLE [FcsCorrelations]")},
        {"a column missing",
         fromSchemaWithout("ALTER TABLE [FcsLasers] DROP COLUMN [LaserTubeCurrent]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(pathIn(m_folder, "program"));
        fs::create_directories(pathIn(m_folder, "program/METHODS"));
        c.make(ProgramFile());
        const std::string before = Bytes(ProgramFile());
        const std::size_t shown = Boxes().size();
        auto db = MakeDatabase();
        EXPECT_EQ(db->GetMethodCount(), 0);
        EXPECT_FALSE(db->MethodMove("Autocorr Cy5"));
        EXPECT_EQ(db->MethodDateTime().value, 0.0);
        ASSERT_GT(Boxes().size(), shown);
        EXPECT_EQ(Boxes()[shown], "Unable to open database. \n" + ProgramFile());
        EXPECT_EQ(Bytes(ProgramFile()), before);
        EXPECT_FALSE(db->IsOpen());
    }
}

} // namespace
} // namespace ostra

namespace ostra::fuzz {
int FcsMethodDatabaseFileOneInput(const std::uint8_t* data, std::size_t size);
}

namespace ostra {
namespace {

// The fuzz entry's recorded inputs: nothing, text, a whole method database, and the same cut
// short and with bytes of its pages overwritten.
TEST_F(MethodDatabaseObjectTest, TheFileCheckReplaysItsRecordedInputs) {
    const std::string made = pathIn(m_folder, "made.mdb");
    ASSERT_TRUE(EnsureMethodDatabaseFile(made.c_str()));
    EXPECT_TRUE(IsMethodDatabaseFile(made.c_str()));
    const std::string whole = Bytes(made);
    std::string damaged = whole;
    for (std::size_t at = 100; at < damaged.size(); at += 997)
        damaged[at] = '\x5a';
    for (const std::string& input :
         {std::string(), std::string("SQLite format 3"), std::string(4096, '\0'), whole,
          whole.substr(0, whole.size() / 2), damaged})
        EXPECT_EQ(fuzz::FcsMethodDatabaseFileOneInput(
                      reinterpret_cast<const std::uint8_t*>(input.data()), input.size()),
                  0);
}

} // namespace
} // namespace ostra
