// Selections typed by a user or a macro: only one statement that reads runs, and a statement
// that runs past the query time-out is stopped; a refused or stopped statement changes nothing.
#include "test_database_fixture.h"

#include <platform/database/jet_errors.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace platform {
namespace {

using SelectionTest = testing::DatabaseFixture;

// Runs selection texts through openSelection and checks both the answer and what the database
// holds afterwards. The fixture gives each test a fresh database, so the expected counts are the
// rows that the test itself inserted. Counting goes through query, a different call from the one
// under test, and a failed count gives -1, which matches none of the expected numbers.
std::int64_t countNames(Database& db) {
    auto rows = db.query("SELECT count(*) FROM [Names]");
    return rows ? (*rows)[0][0].rawInteger() : -1;
}

TEST_F(SelectionTest, OnlyOneReadingSelectionRunsAndAnythingElseIsRefusedUntouched) {
    ASSERT_TRUE(db().execute("INSERT INTO [Names] VALUES ('alpha', 1), ('beta', 2)"));
    auto rows = db().openSelection("  select [Name] from [Names] order by [Rank];  ");
    ASSERT_TRUE(rows) << rows.error().message;
    EXPECT_EQ(rows->recordCount(), 2);
    auto with = db().openSelection("WITH t AS (SELECT 1 AS n) SELECT n FROM t");
    EXPECT_TRUE(with) << with.error().message;

    // Looking at the first word would not be enough here: one text starts with WITH but deletes,
    // and two start with a harmless select before a second statement. The trailing semicolon and
    // blanks accepted above show that a semicolon alone is no reason to refuse.
    for (const char* refused : {
             "delete from [Names]",
             "select 1; drop table [Names]",
             "select 1; delete from [Names]",
             "WITH t AS (SELECT 1) DELETE FROM [Names]",
             "ATTACH DATABASE '/tmp/kyr-selection-attached' AS other",
             "PRAGMA writable_schema = 1",
             "insert into [Names] select 'gamma', 3",
             "",
         }) {
        SCOPED_TRACE(refused);
        auto result = db().openSelection(refused);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, kJetInvalidOperation) << result.error().message;
    }
    // Still alpha and beta: a delete that ran would leave 0 rows, the insert of gamma 3.
    EXPECT_EQ(countNames(db()), 2);
    EXPECT_TRUE(db().hasTable("Names").valueOr(false));
    EXPECT_FALSE(std::filesystem::exists("/tmp/kyr-selection-attached"));
    // A single reading statement with an unknown column passes the refusal and fails with a
    // different code.
    EXPECT_EQ(db().openSelection("select [Nope] from [Names]").error().code, kJetItemNotFound);
}

TEST_F(SelectionTest, AStatementRunningPastTheQueryTimeoutIsStoppedWith3234) {
    // The recursion has no end condition, so it cannot finish by itself.
    constexpr const char* kEndless =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n";
    db().setQueryTimeout(200);
    const auto begin = std::chrono::steady_clock::now();
    auto result = db().openSelection(kEndless);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, kJetQueryTimeout) << result.error().message;
    EXPECT_EQ(jetErrorText(kJetQueryTimeout), "Query timeout expired.");
    // The wide margin proves that the statement was stopped, not how promptly, so a slow machine
    // does not fail the test.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20));
    // The connection goes on; quick statements are not stopped, and without a limit none is.
    ASSERT_TRUE(db().execute("INSERT INTO [Names] VALUES ('gamma', 3)"));
    EXPECT_EQ(countNames(db()), 1);
    db().setQueryTimeout(0);
    // Ends by itself: the step from 299999 yields 300000, which no longer satisfies i < 300000.
    auto bounded = db().openSelection(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
        "SELECT count(*) FROM n");
    ASSERT_TRUE(bounded) << bounded.error().message;
}

} // namespace
} // namespace platform
