// Tests of recordsets: moving, finding, seeking, editing, typed fields and bookmarks.
#include "test_database_fixture.h"

#include <platform/database/jet_errors.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::DatabaseFixture;

// Exercises Recordset objects opened on the fixture's database: moving, finding, seeking, editing
// and bookmarks, with rows put in beforehand by plain SQL. Many tests share the five rows from
// addObjectives and rely on their insertion order, which is also the order an unindexed table is
// read in. Changes follow a fixed sequence of edit or addNew, then setters, then update or
// cancelUpdate, and the tests check that steps out of turn are refused. A successful find or seek
// call does not mean a record was found; noMatch has to be asked afterwards. Results are
// cross-checked with db().query, which bypasses the recordset.
class RecordsetTest : public DatabaseFixture {
protected:
    // Five objectives, inserted in an order that differs from every field's sort order.
    void addObjectives() {
        // The values are chosen to catch mistakes: "Oil" and "oil" differ only in case, Plan 20x
        // has no immersion at all, and yes/no is written as -1 and 0. The rows get the IDs 1 to 5
        // in this order, so ID 1 is Plan 40x.
        struct Row {
            const char* name;
            double magnification;
            const char* immersion;
            int corrected;
        } rows[] = {
            {"Plan 40x", 40, "Oil", -1},  {"Fluar 10x", 10, "Air", 0}, {"Apo 63x", 63, "oil", -1},
            {"Plan 20x", 20, nullptr, 0}, {"Neo 5x", 5, "Water", -1},
        };
        // An ASSERT that fails in here leaves only this helper; the calling test goes on.
        for (const auto& r : rows) {
            ASSERT_TRUE(db().execute("INSERT INTO [Objectives] ([Objective Name], "
                                     "[Magnification], [Immersion], [Corrected]) "
                                     "VALUES (?, ?, ?, ?)",
                                     {r.name, r.magnification,
                                      r.immersion ? Value(r.immersion) : Value(), r.corrected}));
        }
    }

    static std::vector<std::string> names(Recordset& rs, const char* field) {
        std::vector<std::string> result;
        // On an empty recordset moveFirst is an error, so the empty case returns before it.
        if (rs.recordCount() == 0)
            return result;
        EXPECT_TRUE(rs.moveFirst());
        // Moving on from the last record succeeds and sets eof, which ends the loop; one more
        // moveNext would fail. The recordset is left at eof, so a caller has to move before it
        // reads again.
        while (!rs.eof()) {
            result.push_back(*rs.getText(field));
            EXPECT_TRUE(rs.moveNext());
        }
        return result;
    }
};

TEST_F(RecordsetTest, TablesReadInInsertionOrderWhateverTheKind) {
    addObjectives();
    const std::vector<std::string> inserted{"Plan 40x", "Fluar 10x", "Apo 63x", "Plan 20x",
                                            "Neo 5x"};
    for (auto type : {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        Recordset rs = open("Objectives", type);
        EXPECT_EQ(rs.recordCount(), 5);
        EXPECT_EQ(names(rs, "Objective Name"), inserted);
    }
    // Neo 5x has exactly 5 and drops out of the strict comparison. A query that filters a single
    // table still counts as updatable.
    Recordset query = open("SELECT [Objective Name] FROM [Objectives] WHERE [Magnification] > 5");
    EXPECT_TRUE(query.isUpdatable());
    EXPECT_EQ(names(query, "objective name"),
              (std::vector<std::string>{"Plan 40x", "Fluar 10x", "Apo 63x", "Plan 20x"}));
}

TEST_F(RecordsetTest, AViewOverOneTableReadsItsRowsAfterDeletes) {
    addObjectives();
    // Deleting the first row makes positions and row ids differ: the first row left, Fluar 10x,
    // was the second one inserted. A recordset that took a position for a row id would read the
    // wrong record.
    ASSERT_TRUE(db().execute("DELETE FROM [Objectives] WHERE [Magnification] = 40"));
    ASSERT_TRUE(db().execute(
        "CREATE VIEW [Mounted] AS SELECT * FROM [Objectives] WHERE [Magnification] > 5"));
    // The view's rows have no rowid of their own: read, never keyed to the wrong rows.
    Recordset rs = open("SELECT * FROM [Mounted];");
    EXPECT_EQ(names(rs, "Objective Name"),
              (std::vector<std::string>{"Fluar 10x", "Apo 63x", "Plan 20x"}));
}

TEST_F(RecordsetTest, MovingReportsBofEofAndNoCurrentRecord) {
    // An empty recordset is at both ends at once, so bof and eof are true together.
    Recordset empty = open("Objectives");
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.moveFirst().code(), kJetNoCurrentRecord);
    EXPECT_EQ(empty.value("Objective Name").error().code, kJetNoCurrentRecord);

    addObjectives();
    Recordset rs = open("Objectives");
    EXPECT_FALSE(rs.bof());
    ASSERT_TRUE(rs.moveLast());
    EXPECT_EQ(*rs.getText("Objective Name"), "Neo 5x");
    // With five records at positions 0 to 4, this goes from 4 to 5, which is eof. A further
    // moveNext fails without moving, so movePrevious comes back to 4, move(-4) reaches 0, and one
    // more movePrevious steps to bof.
    ASSERT_TRUE(rs.moveNext());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.getText("Objective Name").error().code, kJetNoCurrentRecord);
    EXPECT_EQ(rs.moveNext().code(), kJetNoCurrentRecord);
    ASSERT_TRUE(rs.movePrevious());
    // A number picks a field by its place; 1 is the same column as "Objective Name".
    EXPECT_EQ(*rs.getText(1), "Neo 5x");
    ASSERT_TRUE(rs.move(-4));
    EXPECT_EQ(*rs.getText(1), "Plan 40x");
    ASSERT_TRUE(rs.movePrevious());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.movePrevious().code(), kJetNoCurrentRecord);
}

TEST_F(RecordsetTest, FieldsAreTypedAndNullIsExplicit) {
    // The fraction .75 is exact in binary, so the value read back can be compared for equality.
    const double calibrated = 45123.75; // 2023-07-17 18:00
    Recordset rs = open("Objectives", RecordsetType::Table);
    ASSERT_TRUE(rs.addNew());
    ASSERT_TRUE(rs.setText("[Objective Name]", "Plan 10x"));
    ASSERT_TRUE(rs.setDouble("Magnification", 10));
    ASSERT_TRUE(rs.setYesNo("Corrected", true));
    ASSERT_TRUE(rs.setDate("Calibrated On", calibrated));
    ASSERT_TRUE(rs.update());
    // Adding a record does not make it the current one, so the test moves to it before reading.
    ASSERT_TRUE(rs.moveFirst());

    EXPECT_EQ(*rs.getText("objective name"), "Plan 10x");
    // The field holds a floating point number, and getLong converts it since 10 is whole. A yes/no
    // read the same way gives -1 for true.
    EXPECT_EQ(*rs.getLong("Magnification"), 10);
    EXPECT_EQ(*rs.getYesNo("Corrected"), true);
    EXPECT_EQ(*rs.getLong("Corrected"), -1);
    EXPECT_EQ(rs.value("Corrected")->type(), ValueType::YesNo);
    EXPECT_EQ(*rs.getDate("Calibrated On"), calibrated);
    EXPECT_EQ(rs.value("Calibrated On")->type(), ValueType::Date);

    // A null is not turned into 0 or an empty text: isNull reports it, and the typed getters fail
    // with kJetInvalidUseOfNull. A value that is present but does not fit, such as "Plan 10x" read
    // as a number, gives kJetTypeMismatch.
    EXPECT_TRUE(*rs.isNull("Immersion"));
    auto nullAsLong = rs.getLong("Immersion");
    ASSERT_FALSE(nullAsLong);
    EXPECT_EQ(nullAsLong.error().code, kJetInvalidUseOfNull);
    EXPECT_NE(nullAsLong.error().message.find("Immersion"), std::string::npos);
    EXPECT_EQ(rs.getText("Immersion").error().code, kJetInvalidUseOfNull);
    EXPECT_EQ(rs.getLong("Objective Name").error().code, kJetTypeMismatch);

    auto missing = rs.value("Customer Added");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, kJetItemNotFound);
    EXPECT_NE(missing.error().message.find("Customer Added"), std::string::npos);
    EXPECT_EQ(rs.value(99).error().code, kJetItemNotFound);

    // Yes/no is stored as -1 and 0.
    auto raw = db().query("SELECT [Corrected], typeof([Calibrated On]) FROM [Objectives]");
    ASSERT_TRUE(raw);
    EXPECT_EQ((*raw)[0][0].rawInteger(), -1);
    EXPECT_EQ((*raw)[0][1].rawText(), "real");
}

TEST_F(RecordsetTest, FindEvaluatesEachCriteriaForm) {
    addObjectives();
    // Each criterion comes with the names that findFirst and findLast must stop at, in insertion
    // order. For "[Magnification] > 10 AND [Magnification] <= 40" only 40 and 20 qualify, giving
    // Plan 40x and Plan 20x. In the NOT case Plan 20x stands before Neo 5x but has a null
    // immersion, so the condition is not true for it and Neo 5x comes first. In LIKE patterns *
    // stands for any run of characters, ? for one character, # for one digit and [AF] for one of
    // the letters.
    struct Case {
        const char* criteria;
        const char* first; // nullptr: no match
        const char* last;
    } cases[] = {
        {"[Objective Name] = 'PLAN 20X'", "Plan 20x", "Plan 20x"},
        {"[Immersion] = \"OIL\"", "Plan 40x", "Apo 63x"},
        {"[Magnification] = 63", "Apo 63x", "Apo 63x"},
        {"[Magnification] > 10 AND [Magnification] <= 40", "Plan 40x", "Plan 20x"},
        {"[Magnification] < 10 OR [Immersion] = 'Air'", "Fluar 10x", "Neo 5x"},
        {"[Immersion] <> 'oil'", "Fluar 10x", "Neo 5x"},
        {"NOT ([Immersion] = 'Oil' OR [Immersion] = 'Air')", "Neo 5x", "Neo 5x"},
        {"[Objective Name] LIKE 'plan*'", "Plan 40x", "Plan 20x"},
        {"[Objective Name] LIKE '?eo #x'", "Neo 5x", "Neo 5x"},
        {"[Objective Name] LIKE '[AF]*'", "Fluar 10x", "Apo 63x"},
        {"[Immersion] IS NULL", "Plan 20x", "Plan 20x"},
        {"[Immersion] IS NOT NULL AND [Corrected] = True", "Plan 40x", "Neo 5x"},
        {"Corrected = False", "Fluar 10x", "Plan 20x"},
        {"[Magnification] BETWEEN 10 AND 20", "Fluar 10x", "Plan 20x"},
        {"[Magnification] IN (5, 63)", "Apo 63x", "Neo 5x"},
        {"[Objective Name] = 'Plan 100x'", nullptr, nullptr},
    };
    for (auto type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        Recordset rs = open("Objectives", type);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.criteria);
            // Starting from the first record gives the criterion without a match a known place to
            // stay at, Plan 40x.
            ASSERT_TRUE(rs.moveFirst());
            ASSERT_TRUE(rs.findFirst(c.criteria));
            EXPECT_EQ(rs.noMatch(), c.first == nullptr);
            if (c.first) {
                EXPECT_EQ(*rs.getText("Objective Name"), c.first);
            } else {
                EXPECT_EQ(*rs.getText("Objective Name"), "Plan 40x"); // stays where it was
            }
            ASSERT_TRUE(rs.findLast(c.criteria));
            if (c.last) {
                EXPECT_EQ(*rs.getText("Objective Name"), c.last);
            }
        }
    }
}

TEST_F(RecordsetTest, FindNextAndPreviousWalkTheMatches) {
    addObjectives();
    Recordset rs = open("Objectives");
    ASSERT_TRUE(rs.findFirst("[Corrected] = -1"));
    std::vector<std::string> found{*rs.getText("Objective Name")};
    // findNext returns success even when nothing is left, so noMatch is what ends this loop. The
    // failed search leaves the recordset on Neo 5x, and findPrevious therefore goes back to Apo
    // 63x.
    while (rs.findNext("[Corrected] = -1") && !rs.noMatch())
        found.push_back(*rs.getText("Objective Name"));
    EXPECT_EQ(found, (std::vector<std::string>{"Plan 40x", "Apo 63x", "Neo 5x"}));
    ASSERT_TRUE(rs.findPrevious("[Corrected] = -1"));
    EXPECT_EQ(*rs.getText("Objective Name"), "Apo 63x");
}

TEST_F(RecordsetTest, BadCriteriaAreErrorsNotQueries) {
    addObjectives();
    Recordset rs = open("Objectives");
    // The literal is never closed, so the criterion must fail as a whole instead of matching a
    // part of it. The next one closes its literal and appends a second statement, which is refused
    // with the same code.
    EXPECT_EQ(rs.findFirst("[Objective Name] = 'x").code(), kJetSyntaxError);
    EXPECT_EQ(rs.findFirst("[Objective Name] = 'x'; DROP TABLE [Objectives]").code(),
              kJetSyntaxError);
    Status unknown = rs.findFirst("[Customer Added] IS NULL");
    EXPECT_EQ(unknown.code(), kJetItemNotFound);
    EXPECT_NE(unknown.message().find("Customer Added"), std::string::npos);
    EXPECT_TRUE(*db().hasTable("Objectives"));
}

TEST_F(RecordsetTest, SeekFindsOnOneAndTwoColumnKeysAndReportsNoMatch) {
    // The rows go in out of key order, from (7,2) to (5,1), so a result in key order has to come
    // from the index. Labels spell the key: OID 5 with version 2 gives 5 * 10 + 2, or "o52".
    for (int oid : {7, 3, 5})
        for (int version : {2, 1})
            ASSERT_TRUE(db().execute("INSERT INTO [Objects] ([OID], [Version], [Label]) VALUES "
                                     "(?, ?, ?)",
                                     {oid, version, "o" + std::to_string(oid * 10 + version)}));
    Recordset rs = open("Objects", RecordsetType::Table);
    // seek works on the index that is set, so without one it is an invalid operation and not a
    // search without a match.
    EXPECT_EQ(rs.seek("=", {5, 1}).code(), kJetInvalidOperation); // no index yet
    EXPECT_EQ(rs.setIndex("ByLabel").code(), kJetNoSuchIndex);
    ASSERT_TRUE(rs.setIndex("PrimaryKey"));

    // A key list shorter than the index compares only the columns it gives. So "=" with {5} stops
    // at (5,1), the first of its group, "<=" with {7} at (7,2), the last of its group, and "<"
    // with {3} finds nothing because both rows of OID 3 count as equal. With both columns, "<"
    // {5,1} goes back to (3,2). The text "5" in the last case is converted to match the numeric
    // column.
    struct Case {
        const char* op;
        std::vector<Value> keys;
        const char* label; // nullptr: no match
    } cases[] = {
        {"=", {5, 2}, "o52"},   {"=", {5}, "o51"},      {"=", {4, 1}, nullptr}, {">=", {4}, "o51"},
        {">", {5, 2}, "o71"},   {"<", {5, 1}, "o32"},   {"<=", {7}, "o72"},     {"<", {3}, nullptr},
        {">", {7, 2}, nullptr}, {"=", {"5", 2}, "o52"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.keys.size()));
        ASSERT_TRUE(rs.seek(c.op, c.keys));
        EXPECT_EQ(rs.noMatch(), c.label == nullptr);
        if (c.label) {
            EXPECT_EQ(*rs.getText("Label"), c.label);
        } else {
            // Unlike a find, which stays where it was, a seek without a match leaves no current
            // record.
            EXPECT_EQ(rs.getText("content").error().code, kJetNoCurrentRecord);
        }
    }
    // The index orders the recordset.
    ASSERT_TRUE(rs.moveFirst());
    EXPECT_EQ(*rs.getText("Label"), "o31");
    EXPECT_EQ(rs.seek("==", {5}).code(), kJetInvalidOperation);
    // The index has two columns, so three keys are refused; too many keys are an error while too
    // few are allowed.
    EXPECT_EQ(rs.seek("=", {5, 1, 0}).code(), kJetInvalidOperation);
}

TEST_F(RecordsetTest, SeekUpsertsTheWayTheObjectStoreDoes) {
    Recordset rs = open("Objects", RecordsetType::Table);
    ASSERT_TRUE(rs.setIndex("primarykey"));
    // The zero byte would cut the content short if it were handled as a C string, and 255 is not
    // valid text.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(rs.seek("=", {9, 1}));
        // The first round finds nothing and adds the record, the second finds it and edits it. The
        // key fields are set only when adding, and the count of 1 afterwards shows that the second
        // round made no duplicate.
        if (rs.noMatch()) {
            ASSERT_TRUE(rs.addNew());
            ASSERT_TRUE(rs.setLong("OID", 9));
            ASSERT_TRUE(rs.setLong("Version", 1));
        } else {
            ASSERT_TRUE(rs.edit());
        }
        ASSERT_TRUE(rs.setBinary("content", bytes));
        ASSERT_TRUE(rs.update());
    }
    EXPECT_EQ(rs.recordCount(), 1);
    ASSERT_TRUE(rs.seek("=", {9, 1}));
    EXPECT_EQ(*rs.getBinary("content"), bytes);
}

TEST_F(RecordsetTest, HostileTextIsStoredAndFoundLiterally) {
    const std::string hostile = "O'Neil [x]]; DROP TABLE x; -- \"q\"";
    Recordset names = open("Names", RecordsetType::Table);
    for (const std::string& n : {std::string("plain"), hostile}) {
        ASSERT_TRUE(names.addNew());
        ASSERT_TRUE(names.setText("Name", n));
        ASSERT_TRUE(names.update());
    }
    // Ordering by rowid gives insertion order, so the hostile text is the second row.
    auto stored = db().query("SELECT [Name] FROM [Names] ORDER BY rowid");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    EXPECT_EQ((*stored)[1][0].rawText(), hostile);

    ASSERT_TRUE(names.setIndex("PrimaryKey"));
    ASSERT_TRUE(names.seek("=", {hostile}));
    ASSERT_FALSE(names.noMatch());
    EXPECT_EQ(*names.getText("Name"), hostile);

    // In criteria the value is a quoted literal with its quotes doubled.
    std::string literal = "'";
    for (char c : hostile) {
        literal += c;
        if (c == '\'')
            literal += '\'';
    }
    literal += "'";
    Recordset rs = open("Names");
    ASSERT_TRUE(rs.findFirst("[Name] = " + literal));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(*rs.getText("Name"), hostile);

    // The same text passed as a bound value needs no doubling of quotes.
    Recordset param = db().openRecordset("SELECT * FROM [Names] WHERE [Name] = ?",
                                         RecordsetType::Dynaset, {hostile})
                          .value();
    EXPECT_EQ(param.recordCount(), 1);
    EXPECT_TRUE(*db().hasTable("Names"));
}

TEST_F(RecordsetTest, TextLongerThanItsFieldIsRefused) {
    Recordset rs = open("Objectives");
    ASSERT_TRUE(rs.addNew());
    ASSERT_TRUE(rs.setText("Objective Name", "twenty characters ok"));
    // The field takes 10 characters. This text just fits and would be refused if bytes were
    // counted, while "Glycerine 80%" has 13 characters.
    ASSERT_TRUE(rs.setText("Immersion", "Glycérine!")); // 10 characters, 11 bytes
    Status tooLong = rs.setText("Immersion", "Glycerine 80%");
    ASSERT_FALSE(tooLong);
    EXPECT_EQ(tooLong.code(), kJetFieldTooSmall);
    EXPECT_NE(tooLong.message().find("Immersion"), std::string::npos);
    EXPECT_TRUE(rs.setDouble("Magnification", 1.5)); // still editing
    // Writing text that is no number fails with kJetConversionError, where reading such text as a
    // number fails with kJetTypeMismatch.
    EXPECT_EQ(rs.setText("Magnification", "ten").code(), kJetConversionError);
    ASSERT_TRUE(rs.update());
    auto stored = db().query("SELECT [Immersion] FROM [Objectives]");
    // The refused setText did not disturb the value accepted before it, so that earlier one is
    // what update stored.
    EXPECT_EQ((*stored)[0][0].rawText(), "Glycérine!");
}

TEST_F(RecordsetTest, EditAddDeleteAndBookmarks) {
    addObjectives();
    Recordset rs = open("Objectives");
    // The snapshot is opened before the first change, so it can be held against the dynaset at the
    // end.
    Recordset snapshot = open("Objectives", RecordsetType::Snapshot);

    EXPECT_EQ(rs.setText("Immersion", "Air").code(), kJetUpdateWithoutEdit);
    EXPECT_EQ(rs.update().code(), kJetUpdateWithoutEdit);

    ASSERT_TRUE(rs.findFirst("[Objective Name] = 'Apo 63x'"));
    // The bookmark is taken while the record exists. It is used later to come back after other
    // moves, and once more after the delete, when it must be refused.
    auto apo = rs.bookmark();
    ASSERT_TRUE(apo);
    ASSERT_TRUE(rs.edit());
    ASSERT_TRUE(rs.setText("Immersion", "Glycerine"));
    EXPECT_EQ(*rs.getText("Immersion"), "Glycerine");      // the pending value
    EXPECT_EQ(rs.moveNext().code(), kJetInvalidOperation); // an edit is never dropped by moving
    ASSERT_TRUE(rs.update());
    EXPECT_EQ(*rs.getText("Immersion"), "Glycerine");

    ASSERT_TRUE(rs.moveFirst());
    ASSERT_TRUE(rs.edit());
    ASSERT_TRUE(rs.setText("Immersion", "Lost"));
    // cancelUpdate drops the pending value, and the field reads "Oil" from the file again.
    rs.cancelUpdate();
    EXPECT_EQ(*rs.getText("Immersion"), "Oil");

    ASSERT_TRUE(rs.addNew());
    ASSERT_TRUE(rs.setText("Objective Name", "Plan 100x"));
    ASSERT_TRUE(rs.update());
    EXPECT_EQ(*rs.getText("Objective Name"), "Plan 40x"); // the current record stays
    // After an addNew, lastModified is the way to the new record, because update leaves the
    // current one in place.
    ASSERT_TRUE(rs.setBookmark(*rs.lastModified()));
    EXPECT_EQ(*rs.getText("Objective Name"), "Plan 100x");
    EXPECT_EQ(rs.recordCount(), 6);

    ASSERT_TRUE(rs.setBookmark(*apo));
    // The position stays on the deleted record, whose values can no longer be read. moveNext then
    // goes to the one that followed it, Plan 20x, and the count falls from 6 back to 5.
    ASSERT_TRUE(rs.deleteRecord());
    EXPECT_EQ(rs.value("Objective Name").error().code, kJetRecordDeleted);
    EXPECT_EQ(rs.setBookmark(*apo).code(), kJetInvalidBookmark);
    ASSERT_TRUE(rs.moveNext());
    EXPECT_EQ(*rs.getText("Objective Name"), "Plan 20x");
    EXPECT_EQ(rs.recordCount(), 5);

    // The snapshot is a copy taken when it was opened.
    EXPECT_EQ(snapshot.recordCount(), 5);
    ASSERT_TRUE(snapshot.findFirst("[Objective Name] = 'Apo 63x'"));
    EXPECT_FALSE(snapshot.noMatch());
    EXPECT_EQ(*snapshot.getText("Immersion"), "oil");
    EXPECT_FALSE(snapshot.isUpdatable());
    EXPECT_EQ(snapshot.edit().code(), kJetReadOnly);
}

TEST_F(RecordsetTest, ADynasetSeesChangesByOtherConnections) {
    addObjectives();
    Recordset rs = open("Objectives");
    auto other = Database::open(m_path, OpenMode::ReadWrite);
    ASSERT_TRUE(other);
    ASSERT_TRUE(
        other->execute("UPDATE [Objectives] SET [Immersion] = ? WHERE [ID] = ?", {"Silicone", 1}));
    // The recordset has not moved since it was opened, yet it shows the other connection's value,
    // so the current record must be checked against the file when it is read.
    EXPECT_EQ(*rs.getText("Immersion"), "Silicone");
    ASSERT_TRUE(other->execute("DELETE FROM [Objectives] WHERE [ID] = ?", {1}));
    // The deleted record keeps its place in the recordset: moveFirst still succeeds and only
    // reading the value reports the delete.
    ASSERT_TRUE(rs.moveFirst());
    EXPECT_EQ(rs.value("Immersion").error().code, kJetRecordDeleted);
    ASSERT_TRUE(rs.findFirst("[Immersion] = 'Air'")); // skips the vanished record
    EXPECT_EQ(*rs.getText("Objective Name"), "Fluar 10x");
}

TEST_F(RecordsetTest, QueriesThatJoinOrGroupAreReadOnly) {
    addObjectives();
    // "Oil" and "oil" fall into one group because the field compares without regard to case, which
    // makes its count 2. The other groups have one row each, so the descending order puts it
    // first.
    Recordset grouped = open("SELECT [Immersion], COUNT(*) AS [N] FROM [Objectives] GROUP BY "
                             "[Immersion] ORDER BY [N] DESC, [Immersion]");
    EXPECT_FALSE(grouped.isUpdatable());
    EXPECT_EQ(*grouped.getLong("N"), 2);
    EXPECT_EQ(grouped.addNew().code(), kJetReadOnly);

    // The Table kind takes the name of a table, not a SELECT, even one that reads a whole table.
    EXPECT_EQ(db().openRecordset("SELECT * FROM [Objectives]", RecordsetType::Table).error().code,
              kJetInvalidOperation);
}

TEST_F(RecordsetTest, ARecordsetNeverRunsAStatementThatWrites) {
    addObjectives();
    // Each of these reads like a query to a quick look at its first word, yet changes the file.
    const char* writers[] = {
        "WITH [Old] AS (SELECT 1) DELETE FROM [Objectives]",
        "WITH [New] AS (SELECT 'Plan 100x') INSERT INTO [Objectives] ([Objective Name]) "
        "SELECT * FROM [New]",
        "WITH [Any] AS (SELECT 1) UPDATE [Objectives] SET [Magnification] = 0",
    };
    for (const char* sql : writers) {
        for (auto type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
            auto rs = db().openRecordset(sql, type);
            ASSERT_FALSE(rs) << sql;
            EXPECT_EQ(rs.error().code, kJetInvalidOperation) << sql;
        }
    }
    // Two numbers cover all three statements: the DELETE would bring the count to 0, the INSERT
    // would raise it to 6, and the UPDATE would turn the lowest magnification from 5 into 0.
    auto rows = db().query("SELECT COUNT(*), MIN([Magnification]) FROM [Objectives]");
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0][0], Value(5));
    EXPECT_EQ((*rows)[0][1], Value(5.0));
}

} // namespace
} // namespace platform
