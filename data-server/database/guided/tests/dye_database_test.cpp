// The dye list: opening the default or a given dye database with a query of the caller's, the
// read-only rules, and what happens to the previous list.
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/guided/flurescence.h>
#include <data-server/database/guided/guided_mode_support.h>
#include <data-server/database/image-database/empty_databases.h>

#include <platform/base/paths.h>
#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using platform::ComPtr;
using platform::Value;
using platform::Variant;
using test_support::Get;
using test_support::Put;
using testing::pathIn;
using testing::ScopedEnv;
using testing::TempFolder;

// Each test opens a dye database through CGuidedModeSupport and then looks at the list, the file
// or the error boxes. The fixture points the program folder and the user's data folder into a
// temporary folder, so the default locations stay inside it. Tests that need rows call MakeDyes
// first. This query sorts by name, so DAPI is item 0 and FITC item 1, although FITC is inserted
// first.
constexpr const char* kAllDyes = "SELECT * FROM [Dyes] ORDER BY [Name]";

class DyeDatabase : public ::testing::Test {
protected:
    DyeDatabase()
        : m_path(pathIn(m_folder, "dyes/Fluor.mdb")),
          m_home("KYR_HOME", pathIn(m_folder, "program").c_str()),
          m_userData("XDG_DATA_HOME", pathIn(m_folder, "user").c_str()) {}

    // A dye database with two dyes.
    void MakeDyes() {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(EnsureDatabaseFile(m_path.c_str(), kFluorescenceDatabase));
        // The second excitation range is left out on purpose of the tests: they expect 0 for it.
        Execute("INSERT INTO [Dyes] ([Name], [Excitation 1 from], [Excitation 1 to], "
                "[Emission 1 from], [Emission 2 to]) VALUES ('FITC', 450, 490, 500, 560), "
                "('DAPI', 340, 380, 420, 470)");
    }
    // Uses a connection of its own that is closed on return, before the support object opens the
    // file.
    void Execute(const char* sql) {
        auto db = platform::Database::open(m_path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->execute(sql).ok()) << sql;
    }
    std::int32_t Count(COleCollectionCommandTarget& dyes) { return dyes.GetCount(); }
    // The position is zero-based and follows the order of the query's rows.
    ComPtr<COleFlurescence> Dye(COleCollectionCommandTarget& dyes, std::int32_t at) {
        return platform::comCast<COleFlurescence>(dyes.GetItemAt(at));
    }

    // Members are initialised in this order: m_folder must exist before the path and the two
    // environment values made from it. Destruction runs the other way, so m_support drops its list
    // before the environment is restored and the folder goes.
    testing::RegisteredFakeHost m_app;
    TempFolder m_folder;
    std::string m_path;
    ScopedEnv m_home;
    ScopedEnv m_userData;
    CGuidedModeSupport m_support;
};

TEST_F(DyeDatabase, TheDefaultDatabaseIsCreatedWhenMissing) {
    // The program folder cannot be written here (it does not exist and its parent is a file),
    // so the default database is made below the user's data folder.
    ASSERT_TRUE(platform::writeFileAtomically(pathIn(m_folder, "program"), "").ok());
    // The empty path asks for the default location.
    auto dyes = m_support.OpenFluorescenceDatabase("", kAllDyes);
    ASSERT_TRUE(dyes);
    EXPECT_EQ(Count(*dyes), 0);
    EXPECT_TRUE(fs::exists(pathIn(m_folder, "user/kyr710/GUIDED/Fluor.mdb")));
    // Making a missing dye database is normal work and shows no message.
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(DyeDatabase, RowsLoadInQueryOrderWithEveryRange) {
    MakeDyes();
    auto dyes = m_support.OpenFluorescenceDatabase(m_path.c_str(), kAllDyes);
    ASSERT_TRUE(dyes);
    ASSERT_EQ(Count(*dyes), 2);
    auto dapi = Dye(*dyes, 0);
    EXPECT_EQ(Get(dapi.get(), "Name").stringValue(), "DAPI");
    // The property is spelled "Exitation1From" while the column is "Excitation 1 from"; each name
    // has to be kept as it is on its own side.
    EXPECT_EQ(Get(dapi.get(), "Exitation1From").integerValue(), 340);
    EXPECT_EQ(Get(dapi.get(), "Exitation1To").integerValue(), 380);
    // MakeDyes gives no value for this range, so it reads 0.
    EXPECT_EQ(Get(dapi.get(), "Exitation2From").integerValue(), 0);
    EXPECT_EQ(Get(dapi.get(), "Emission1From").integerValue(), 420);
    EXPECT_EQ(Get(dapi.get(), "Emission2To").integerValue(), 470);
    // Found by name without regard to case.
    EXPECT_EQ(dyes->GetItem(Variant(std::string("fitc"))).get(), Dye(*dyes, 1).get());
}

TEST_F(DyeDatabase, AMissingRangeColumnReadsZero) {
    MakeDyes();
    // Only two columns are selected. A range the query leaves out reads 0, while the name is
    // required.
    auto dyes = m_support.OpenFluorescenceDatabase(
        m_path.c_str(), "SELECT [Name], [Excitation 1 from] FROM [Dyes] WHERE [Name] = 'FITC'");
    ASSERT_TRUE(dyes);
    ASSERT_EQ(Count(*dyes), 1);
    EXPECT_EQ(Dye(*dyes, 0)->m_exitation1From, 450);
    EXPECT_EQ(Dye(*dyes, 0)->m_emission2To, 0);
    // Without the name no dye can be made: nothing is returned.
    EXPECT_FALSE(m_support.OpenFluorescenceDatabase(m_path.c_str(),
                                                    "SELECT [Excitation 1 from] FROM [Dyes]"));
}

TEST_F(DyeDatabase, ChangesStayInTheObjects) {
    MakeDyes();
    auto dyes = m_support.OpenFluorescenceDatabase(m_path.c_str(), kAllDyes);
    ASSERT_TRUE(dyes);
    // Changes the dye object held by the list; the reopening below shows that the row in the file
    // keeps 340.
    Put(Dye(*dyes, 0).get(), "Exitation1From", Variant(std::int32_t{999}));
    EXPECT_EQ(Dye(*dyes, 0)->m_exitation1From, 999);
    ASSERT_TRUE(dyes->AddNew());
    EXPECT_TRUE(dyes->Remove(1));
    // Two dyes, plus the one AddNew made, minus the one removed.
    EXPECT_EQ(Count(*dyes), 2);

    // A second open reads the file again. Finding two rows, 340 and FITC shows that neither the
    // new value nor the added or removed dye reached the database.
    auto again = m_support.OpenFluorescenceDatabase(m_path.c_str(), kAllDyes);
    ASSERT_TRUE(again);
    ASSERT_EQ(Count(*again), 2);
    EXPECT_EQ(Dye(*again, 0)->m_exitation1From, 340);
    EXPECT_EQ(Get(Dye(*again, 1).get(), "Name").stringValue(), "FITC");
}

TEST_F(DyeDatabase, ASecondOpenDisconnectsTheFirstList) {
    MakeDyes();
    auto first = m_support.OpenFluorescenceDatabase(m_path.c_str(), kAllDyes);
    ASSERT_TRUE(first);
    // Holds its own reference to one dye, which must outlive the list it came from.
    auto held = Dye(*first, 1);
    auto second = m_support.OpenFluorescenceDatabase(m_path.c_str(), kAllDyes);
    ASSERT_TRUE(second);
    // The client's pointer to the first list stays valid, but the list is empty after the
    // disconnect.
    EXPECT_EQ(Count(*first), 0);
    EXPECT_EQ(Count(*second), 2);
    EXPECT_EQ(Get(held.get(), "Name").stringValue(), "FITC");
    // The second list made its own objects from the same rows; nothing is shared with the first.
    EXPECT_NE(held.get(), Dye(*second, 1).get());
}

TEST_F(DyeDatabase, QueriesThatWriteOrFailGiveNothingAndChangeNothing) {
    MakeDyes();
    // ATTACH and VACUUM INTO would create this file if they were allowed to run; its absence is
    // checked below.
    const std::string elsewhere = pathIn(m_folder, "dyes/elsewhere.mdb");
    const std::string attach = "ATTACH DATABASE '" + elsewhere + "' AS [other]";
    const std::string vacuumInto = "VACUUM INTO '" + elsewhere + "'";
    // Writes hidden behind a query's shape: a common table expression, a second statement,
    // statements that write the schema, the file's header or another file.
    for (const std::string& sql : std::initializer_list<std::string>{
             "DELETE FROM [Dyes]", "UPDATE [Dyes] SET [Name] = 'x'", "SELECT * FROM [NoSuchTable]",
             "not sql at all", "WITH [gone] AS (SELECT 1) DELETE FROM [Dyes]",
             "INSERT INTO [Dyes] ([Name]) SELECT [Name] FROM [Dyes] RETURNING [Name]",
             "DELETE FROM [Dyes] RETURNING *", "DROP TABLE [Dyes]",
             "CREATE TABLE [More] ([Name] TEXT)", "PRAGMA user_version = 7", "VACUUM", vacuumInto,
             attach})
        EXPECT_FALSE(m_support.OpenFluorescenceDatabase(m_path.c_str(), sql.c_str())) << sql;
    // A null query is refused like one that cannot run.
    EXPECT_FALSE(m_support.OpenFluorescenceDatabase(m_path.c_str(), nullptr));
    EXPECT_FALSE(fs::exists(elsewhere));
    // Only the first statement of a text runs: the DELETE after it never does.
    auto first = m_support.OpenFluorescenceDatabase(m_path.c_str(),
                                                    "SELECT * FROM [Dyes]; DELETE FROM [Dyes]");
    // Both outcomes pass, refusing the whole text or running its first statement alone, as long as
    // the rows survive. The count of 2 below confirms that for the file.
    EXPECT_TRUE(!first || Count(*first) == 2);
    auto dyes = m_support.OpenFluorescenceDatabase(m_path.c_str(), kAllDyes);
    ASSERT_TRUE(dyes);
    EXPECT_EQ(Count(*dyes), 2);
    // Opens the file directly, so the checks below do not depend on the dye list.
    auto db = platform::Database::open(m_path, platform::OpenMode::ReadOnly);
    ASSERT_TRUE(db.ok());
    // The user version is the big-endian word at offset 60 of the file's header.
    std::ifstream file(m_path, std::ios::binary);
    char header[64] = {};
    ASSERT_TRUE(file.read(header, sizeof header));
    EXPECT_NE(header[63], 7);
    // sqlite_master lists the tables of the file, so a count of 0 shows that the CREATE TABLE did
    // not run. A result that cannot be converted becomes -1 and fails the test.
    auto tables = db->query("SELECT count(*) FROM sqlite_master WHERE name = 'More'");
    ASSERT_TRUE(tables.ok());
    EXPECT_EQ(tables->at(0).at(0).toLong().valueOr(-1), 0);
    EXPECT_EQ(Get(Dye(*dyes, 1).get(), "Name").stringValue(), "FITC");
    // Refused queries show no error box; the caller only gets null.
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(DyeDatabase, AFileThatCannotBeOpenedIsKept) {
    // Puts a folder where the database file should be, which cannot be opened as a database. The
    // folder inside it shows afterwards that nothing was removed or replaced.
    fs::create_directories(fs::path(m_path) / "inside");
    EXPECT_FALSE(m_support.OpenFluorescenceDatabase(m_path.c_str(), kAllDyes));
    EXPECT_TRUE(fs::is_directory(fs::path(m_path) / "inside"));
    // Unlike a refused query, a file that cannot be opened is reported, and once only.
    EXPECT_EQ(m_app.host.boxes().size(), 1u);
}

} // namespace
} // namespace ostra
