// Record filter statements: their shape, their bound values, what they refuse, and the rows
// they select from a small image database compared with a plain loop over the same rows.
#include <data-server/database/record_filter.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/text_table.h>
#include <data-server/database/dao_record_access.h>

#include <platform/base/oledate.h>
#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::Value;

// Builds condition tables from short literals, turns them into statements with
// BuildRecordFilterStatement() and checks the result in two ways. The plain tests compare the SQL
// text, the bound values and the reported errors. The fixture test runs the statements on a real
// database file and compares the record numbers with those a C++ predicate picks from the same
// rows. A condition fills one table column, its parts in rows in the order of the members here, so
// that order must match RecordFilterRow. An empty string means a missing part and is stored as a
// null cell.
struct Condition {
    const char* conjunction;
    const char* negation;
    const char* field;
    const char* op;
    const char* value;
};

// Columns are numbered from 0 in list order, which is why the error test expects its second
// condition to be reported as 1.
std::unique_ptr<CTextTable> Conditions(std::initializer_list<Condition> list) {
    auto table = std::make_unique<CTextTable>();
    std::int32_t c = 0;
    for (const Condition& k : list) {
        const char* parts[] = {k.conjunction, k.negation, k.field, k.op, k.value};
        // EXPECT_TRUE is used because the ASSERT macros do not compile in a function that returns
        // a value.
        for (std::int32_t row = 0; row < RecordFilterRow::kCount; ++row)
            EXPECT_TRUE(table->SetCell(row, c, *parts[row] ? parts[row] : nullptr));
        ++c;
    }
    return table;
}

TEST(RecordFilterStatement, ShapesAndBoundValues) {
    struct Case {
        Condition condition;
        const char* clause; // after "Select * From [Recordings] WHERE "
        Value value;
    };
    const double christmas = platform::oleDateFromCalendar({1999, 12, 24, 10, 0, 0, 0});
    // With "=", "*" and "?" turn the comparison into LIKE with "%" and "_", and a literal "%" or
    // "_" gets a backslash: "50%?" is bound as "50\%_". Without a wildcard, as in "Cell", a plain
    // "=" stays, and "<>" binds its text unchanged. The expected value also fixes the type: 10
    // planes is a whole number, a Z-Step of 0 is a double. The last case shows that the
    // conjunction of the first condition is dropped.
    const Case cases[] = {
        {{"", "", "Name", "=", "Cell*"}, " [RecordingName] LIKE ? ESCAPE '\\' ;", Value("Cell%")},
        {{"", "", "name", "=", "Cell"}, " [RecordingName]=? ;", Value("Cell")},
        {{"", "", "Description", "=", "50%?"},
         " [Description] LIKE ? ESCAPE '\\' ;",
         Value("50\\%_")},
        {{"", "", "User", "<>", "a \"quoted\" b_c"}, " [User]<>? ;", Value("a \"quoted\" b_c")},
        {{"", "NOT", "Scan Mode", ">=", "x' OR 1=1 --"},
         " NOT[ScanMode]>=? ;",
         Value("x' OR 1=1 --")},
        {{"", "", "# Planes ( z )", ">", "10"}, " [PlanesPerStack]>? ;", Value(10)},
        {{"", "", "Z-Step", "<=", "0"}, " [SpacingPlane]<=? ;", Value(0.0)},
        {{"", "", "Z-Step", "<", "1e8"}, " [SpacingPlane]<? ;", Value(1e8)},
        {{"", "", "Timeseries", "=", "y"}, " [Timeseries]=? ;", Value::yesNo(true)},
        {{"", "", "Timeseries", "=", "No"}, " [Timeseries]=? ;", Value::yesNo(false)},
        {{"", "", "Date / Time", "<", "12/24/99 10:00:00"},
         " [Sample0Time]<? ;",
         Value::date(christmas)},
        {{"", "", "Date / Time", "<", "12/24/1999 10:00:00"},
         " [Sample0Time]<? ;",
         Value::date(christmas)},
        {{"OR", "", "Name", "=", "a"}, " [RecordingName]=? ;", Value("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clause);
        const auto table = Conditions({c.condition});
        RecordFilterStatement statement;
        ASSERT_TRUE(BuildRecordFilterStatement(statement, table.get()));
        EXPECT_EQ(statement.sql, std::string("Select * From [Recordings] WHERE ") + c.clause);
        // Must be an ASSERT, since the next line reads values[0].
        ASSERT_EQ(statement.values.size(), 1u);
        EXPECT_EQ(statement.values[0], c.value);
    }
}

// A missing conjunction or negation still leaves its blank, hence the two blanks after WHERE.
// OrderedByRecordingId() puts its ORDER BY in front of the closing semicolon instead of appending
// it.
TEST(RecordFilterStatement, TwoConditionsKeepTheirBlanksAndNoConditionSelectsAll) {
    const auto table =
        Conditions({{"", "", "Name", "=", "Cell*"}, {"AND", "NOT", "# Planes ( z )", ">", "10"}});
    RecordFilterStatement statement;
    ASSERT_TRUE(BuildRecordFilterStatement(statement, table.get()));
    EXPECT_EQ(statement.sql, "Select * From [Recordings] WHERE  [RecordingName] LIKE ? ESCAPE "
                             "'\\' AND NOT[PlanesPerStack]>? ;");
    EXPECT_EQ(OrderedByRecordingId(statement.sql),
              "Select * From [Recordings] WHERE  [RecordingName] LIKE ? ESCAPE '\\' AND "
              "NOT[PlanesPerStack]>? ORDER BY [IDRecording];");
    const CTextTable empty;
    // The statement still holds the two conditions from above, so this also checks that building
    // replaces old text and old values. The cast gives both list elements one type, without which
    // the loop would not compile.
    for (const CTextTable* none : {static_cast<const CTextTable*>(nullptr), &empty}) {
        ASSERT_TRUE(BuildRecordFilterStatement(statement, none));
        EXPECT_EQ(statement.sql, "Select * From [Recordings]");
        EXPECT_TRUE(statement.values.empty());
    }
}

TEST(RecordFilterStatement, ConditionsThatCannotBeBuiltSayWhich) {
    struct Case {
        Condition condition;
        const char* reason;
    };
    // Input that merely starts well is refused, not cut short: "10 OR 1=1" does not become 10.
    // "02/30/99" has the right form but names no real day. Fields go by their displayed name, so
    // the column name "[IDRecording]" is unknown. The empty conjunction in the last case is an
    // error only because the condition is not the first.
    const Case cases[] = {
        {{"AND", "", "# Planes ( z )", "=", "0"}, "not a whole number in 1 ... 1000000"},
        {{"AND", "", "# Lines ( y )", "=", "1000001"}, "not a whole number in 1 ... 1000000"},
        {{"AND", "", "# Samples ( x )", "=", "10 OR 1=1"}, "not a whole number"},
        {{"AND", "", "Z-Step", "=", "100000001"}, "not a number in 0 ... 100000000"},
        {{"AND", "", "Timeseries", "=", "true"}, "not \"Yes\" or \"No\""},
        {{"AND", "", "Date / Time", "=", "24.12.1999"}, "not a date and time"},
        {{"AND", "", "Date / Time", "=", "02/30/99 10:00:00"}, "not a date and time"},
        {{"AND", "", "Notes", "=", "x"}, "the field \"Notes\" is unknown"},
        {{"AND", "", "[IDRecording]", "=", "x"}, "is unknown"},
        {{"AND", "", "Name", "LIKE", "x"}, "the operator"},
        {{"", "", "Name", "=", "x"}, "the conjunction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The first condition is valid, so an error index of 1 proves that the failing one was
        // found.
        const auto table = Conditions({{"", "", "Name", "=", "a"}, c.condition});
        RecordFilterStatement statement;
        RecordFilterError error;
        EXPECT_FALSE(BuildRecordFilterStatement(statement, table.get(), &error));
        EXPECT_EQ(error.condition, 1);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        // After a failure the text is a complete statement that selects every record, so a caller
        // has to look at the return value before running it.
        EXPECT_EQ(statement.sql, "Select * From [Recordings]") << "nothing half-built is kept";
    }
}

// ---- against a database ------------------------------------------------------------------

struct Row {
    std::int32_t id;
    const char* name;
    std::int32_t planes;
    double zStep;
    bool timeSeries;
    double date;
};

class RecordFilterOnDatabase : public ::testing::Test {
protected:
    // The column names must be those the filter statements use. NOCASE makes a plain "=" ignore
    // case, which the "cell a" check depends on. Columns left out of the INSERT stay null, and a
    // comparison with null selects no row.
    void SetUp() override {
        ASSERT_TRUE(platform::Database::create(
            m_path, "CREATE TABLE [Recordings] ([IDRecording] INTEGER PRIMARY KEY, "
                    "[RecordingName] TEXT COLLATE NOCASE, [Description] TEXT COLLATE NOCASE, "
                    "[User] TEXT COLLATE NOCASE, [ScanMode] TEXT COLLATE NOCASE, "
                    "[Sample0Time] DATETIME, [PlanesPerStack] INTEGER, [LinesPerPlane] INTEGER, "
                    "[SamplesPerLine] INTEGER, [SpacingPlane] DOUBLE, [Timeseries] YESNO);"));
        auto db = platform::Database::open(m_path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        for (const Row& r : m_rows)
            ASSERT_TRUE(db->execute("INSERT INTO [Recordings] ([IDRecording], [RecordingName], "
                                    "[PlanesPerStack], [SpacingPlane], [Timeseries], "
                                    "[Sample0Time]) VALUES (?, ?, ?, ?, ?, ?)",
                                    {r.id, r.name, r.planes, r.zStep, Value::yesNo(r.timeSeries),
                                     Value::date(r.date)}));
    }

    // Runs the statement in record number order and walks the rows by position until MoveTo()
    // fails. The values travel beside the text, in the order of its question marks.
    std::vector<std::int32_t> Selected(const std::unique_ptr<CTextTable>& conditions) {
        RecordFilterStatement statement;
        EXPECT_TRUE(BuildRecordFilterStatement(statement, conditions.get()));
        CDaoRecordAccess records;
        EXPECT_TRUE(records.OpenDatabase(m_path.c_str(), false));
        EXPECT_TRUE(
            records.OpenRecordset(OrderedByRecordingId(statement.sql).c_str(), statement.values));
        std::vector<std::int32_t> ids;
        for (std::int32_t i = 0; records.MoveTo(i, true); ++i) {
            std::int32_t id = 0;
            records.GetLong(id, "IDRecording", 0, 0, 1000);
            ids.push_back(id);
        }
        return ids;
    }
    // Returns the numbers in the order of m_rows, so those rows must stay sorted by id to compare
    // equal with Selected().
    std::vector<std::int32_t> Loop(const std::function<bool(const Row&)>& keep) const {
        std::vector<std::int32_t> ids;
        for (const Row& r : m_rows)
            if (keep(r))
                ids.push_back(r.id);
        return ids;
    }

    testing::RegisteredFakeHost m_app;
    testing::TempFolder m_folder;
    // Members are initialized in the order they are declared, so m_folder has to stand before
    // m_path, and m_day before m_rows.
    std::string m_path = testing::pathIn(m_folder, "Images.mdb");
    const double m_day = platform::oleDateFromCalendar({1999, 12, 24, 10, 0, 0, 0});
    // Dates count in days, so adding 0.5 means twelve hours later. The rows hold edge cases: 10
    // planes for "> 10", a date equal to m_day for ">=", and names with "%" and a quote.
    const std::vector<Row> m_rows = {
        {2, "Cell A", 1, 0.0, false, m_day - 1},         {3, "cell b", 10, 0.5, true, m_day},
        {5, "Cellar", 20, 1.0, true, m_day + 0.5},       {7, "50% cells", 5, 2.0, false, m_day + 2},
        {9, "x' OR 1=1 --x", 3, 0.25, false, m_day + 3},
    };
};

TEST_F(RecordFilterOnDatabase, EachStatementSelectsWhatAPlainLoopSelects) {
    const auto startsWithCell = [](const Row& r) {
        return std::string(r.name).substr(0, 4) == "Cell" ||
               std::string(r.name).substr(0, 4) == "cell";
    };
    EXPECT_EQ(Selected(Conditions({{"", "", "Name", "=", "Cell*"}})), Loop(startsWithCell));
    EXPECT_EQ(Selected(Conditions({{"", "", "Name", "=", "cell a"}})),
              Loop([](const Row& r) { return std::string(r.name) == "Cell A"; }));
    // "?" stands for exactly one character, so "Cell?" needs five, while the names starting with
    // "Cell" have six.
    EXPECT_EQ(Selected(Conditions({{"", "", "Name", "=", "Cell?"}})), std::vector<std::int32_t>{});
    EXPECT_EQ(Selected(Conditions({{"", "", "Name", "=", "50%*"}})), std::vector<std::int32_t>{7});
    // As a wildcard, "_" would match the "0" of "50% cells" and select record 7.
    EXPECT_EQ(Selected(Conditions({{"", "", "Name", "=", "5_%*"}})), std::vector<std::int32_t>{})
        << "\"_\" and \"%\" are literal";
    // The text is compared as one value. Record 9 has one more "x" at its end, so even that row is
    // not equal.
    EXPECT_EQ(Selected(Conditions({{"", "", "Name", "=", "x' OR 1=1 --"}})),
              std::vector<std::int32_t>{});
    // Of the three "Cell" rows, NOT removes only record 5 with 20 planes; record 3 has exactly 10
    // and stays, giving 2 and 3.
    EXPECT_EQ(Selected(Conditions(
                  {{"", "", "Name", "=", "Cell*"}, {"AND", "NOT", "# Planes ( z )", ">", "10"}})),
              Loop([&](const Row& r) { return startsWithCell(r) && !(r.planes > 10); }));
    // The leading "AND" is ignored. Records 2 and 9 have fewer than 4 planes, 3 and 5 are time
    // series, giving 2, 3, 5 and 9.
    EXPECT_EQ(Selected(Conditions(
                  {{"AND", "", "# Planes ( z )", "<", "4"}, {"OR", "", "Timeseries", "=", "yes"}})),
              Loop([](const Row& r) { return r.planes < 4 || r.timeSeries; }));
    EXPECT_EQ(Selected(Conditions({{"", "", "Z-Step", ">=", "0.5"}})),
              Loop([](const Row& r) { return r.zStep >= 0.5; }));
    // Record 3 lies exactly on the limit, so the parsed text must give the same number as
    // oleDateFromCalendar().
    EXPECT_EQ(Selected(Conditions({{"", "", "Date / Time", ">=", "12/24/99 10:00:00"}})),
              Loop([&](const Row& r) { return r.date >= m_day; }));
}

} // namespace
} // namespace ostra
