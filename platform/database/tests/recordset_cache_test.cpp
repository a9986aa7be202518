// Tests of the records a dynaset keeps while it is walked: whatever changed the file since a
// record was read (this recordset, another statement or transaction of the same connection, a
// cascade, another connection) shows the next time the record is reached.
#include "test_database_fixture.h"

#include <platform/database/jet_errors.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::DatabaseFixture;

class RecordsetCacheTest : public DatabaseFixture {
protected:
    // `count` objectives "Lens 0" ... with the magnification of their number; more than one
    // batch of records read together.
    void addLenses(int count) {
        ASSERT_TRUE(db().execute("BEGIN"));
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(db().execute(
                "INSERT INTO [Objectives] ([Objective Name], [Magnification]) VALUES (?, ?)",
                {"Lens " + std::to_string(i), static_cast<double>(i)}));
        ASSERT_TRUE(db().execute("COMMIT"));
    }

    // The names at every position, walking forward and then back, as a navigator moves.
    static std::vector<std::string> walk(Recordset& rs) {
        std::vector<std::string> seen;
        for (std::int64_t i = 0; i < rs.recordCount(); ++i) {
            EXPECT_TRUE(rs.moveFirst());
            if (i > 0) {
                EXPECT_TRUE(rs.move(i));
            }
            seen.push_back(*rs.getText("Objective Name"));
        }
        for (std::int64_t i = rs.recordCount() - 1; i >= 0; --i) {
            EXPECT_TRUE(rs.moveFirst());
            if (i > 0) {
                EXPECT_TRUE(rs.move(i));
            }
            seen.push_back(*rs.getText("Objective Name"));
        }
        return seen;
    }

    static std::string nameAt(Recordset& rs, std::int64_t position) {
        EXPECT_TRUE(rs.moveFirst());
        if (position > 0) {
            EXPECT_TRUE(rs.move(position));
        }
        auto name = rs.getText("Objective Name");
        return name ? *name : "error " + std::to_string(name.error().code);
    }
};

TEST_F(RecordsetCacheTest, AWalkBackAndForthReadsEveryRecordAsStored) {
    addLenses(100);
    Recordset rs = open("Objectives");
    std::vector<std::string> expected;
    for (int i = 0; i < 100; ++i)
        expected.push_back("Lens " + std::to_string(i));
    for (int i = 99; i >= 0; --i)
        expected.push_back("Lens " + std::to_string(i));
    EXPECT_EQ(walk(rs), expected);
    EXPECT_EQ(walk(rs), expected); // the second walk from what the first one read

    // Stepping with moveNext and movePrevious reads the same.
    ASSERT_TRUE(rs.moveLast());
    for (int i = 99; i >= 0; --i) {
        EXPECT_EQ(*rs.getDouble("Magnification"), i);
        ASSERT_TRUE(rs.movePrevious());
    }
    EXPECT_TRUE(rs.bof());
}

// Each change is made after a first walk has read every record, then record 40 (and its
// neighbours) are reached again from both sides.
TEST_F(RecordsetCacheTest, ARecordReachedAgainShowsWhatChangedSinceItWasRead) {
    struct Case {
        const char* what;
        std::function<void(Recordset&)> change;
        std::string expected40;
    };
    const Case cases[] = {
        {"an edit through the recordset",
         [](Recordset& rs) {
             ASSERT_EQ(nameAt(rs, 40), "Lens 40");
             ASSERT_TRUE(rs.edit());
             ASSERT_TRUE(rs.setText("Objective Name", "Edited"));
             ASSERT_TRUE(rs.update());
         },
         "Edited"},
        {"a statement of the same connection",
         [this](Recordset&) {
             ASSERT_TRUE(db().execute(
                 "UPDATE [Objectives] SET [Objective Name] = 'Same' WHERE [Magnification] = 40"));
         },
         "Same"},
        {"another connection",
         [this](Recordset&) {
             auto other = Database::open(m_path, OpenMode::ReadWrite);
             ASSERT_TRUE(other);
             ASSERT_TRUE(other->execute(
                 "UPDATE [Objectives] SET [Objective Name] = 'Other' WHERE [Magnification] = 40"));
         },
         "Other"},
        {"a change read inside a transaction that was then rolled back",
         [this](Recordset& rs) {
             ASSERT_TRUE(db().execute("BEGIN"));
             ASSERT_TRUE(db().execute(
                 "UPDATE [Objectives] SET [Objective Name] = 'Undone' WHERE [Magnification] = 40"));
             EXPECT_EQ(nameAt(rs, 39), "Lens 39");
             EXPECT_EQ(nameAt(rs, 40), "Undone");
             EXPECT_EQ(nameAt(rs, 41), "Lens 41");
             ASSERT_TRUE(db().execute("ROLLBACK"));
         },
         "Lens 40"},
        {"another connection's delete",
         [this](Recordset&) {
             auto other = Database::open(m_path, OpenMode::ReadWrite);
             ASSERT_TRUE(other);
             ASSERT_TRUE(other->execute("DELETE FROM [Objectives] WHERE [Magnification] = 40"));
         },
         "error " + std::to_string(kJetRecordDeleted)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db().execute("DELETE FROM [Objectives]"));
        addLenses(80);
        Recordset rs = open("Objectives");
        (void)walk(rs);
        c.change(rs);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(nameAt(rs, 39), "Lens 39");
            EXPECT_EQ(nameAt(rs, 40), c.expected40);
            EXPECT_EQ(nameAt(rs, 41), "Lens 41");
        }
        for (std::int64_t i = 79; i >= 38; --i)
            (void)nameAt(rs, i); // reached walking down
        EXPECT_EQ(nameAt(rs, 40), c.expected40);
    }
}

TEST_F(RecordsetCacheTest, DeletesAndAdditionsKeepTheOtherRecordsInPlace) {
    addLenses(50);
    Recordset rs = open("Objectives");
    (void)walk(rs);
    ASSERT_EQ(nameAt(rs, 10), "Lens 10");
    ASSERT_TRUE(rs.deleteRecord());
    ASSERT_TRUE(rs.moveNext());
    EXPECT_EQ(*rs.getText("Objective Name"), "Lens 11");
    EXPECT_EQ(nameAt(rs, 10), "Lens 11");
    EXPECT_EQ(nameAt(rs, 9), "Lens 9");

    ASSERT_TRUE(rs.addNew());
    ASSERT_TRUE(rs.setText("Objective Name", "Added"));
    ASSERT_TRUE(rs.update());
    EXPECT_EQ(rs.recordCount(), 50);
    EXPECT_EQ(nameAt(rs, 49), "Added");
    EXPECT_EQ(nameAt(rs, 48), "Lens 49");

    // A cascade through the same connection removes the rows of another recordset.
    ASSERT_TRUE(db().execute("INSERT INTO [Beam Paths] VALUES ('Path A')"));
    ASSERT_TRUE(db().execute("INSERT INTO [Path Elements] VALUES ('Mirror', 'Path A')"));
    Recordset elements = open("Path Elements");
    ASSERT_EQ(*elements.getText("Element"), "Mirror");
    ASSERT_TRUE(db().execute("DELETE FROM [Beam Paths] WHERE [Path Name] = 'Path A'"));
    ASSERT_TRUE(elements.moveFirst());
    EXPECT_EQ(elements.value("Element").error().code, kJetRecordDeleted);

    // Opening the recordset again reads what is there now.
    Recordset again = open("Objectives");
    EXPECT_EQ(again.recordCount(), 50);
    EXPECT_EQ(nameAt(again, 10), "Lens 11");
}

TEST_F(RecordsetCacheTest, RecordsBeyondWhatTheCacheHoldsAreReadAgain) {
    // 40 records of 300,000 characters each are more than the cache keeps at once.
    const std::string notes(300000, 'n');
    ASSERT_TRUE(db().execute("BEGIN"));
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(db().execute("INSERT INTO [Objectives] ([Objective Name], [Notes]) VALUES "
                                 "(?, ? || ?)",
                                 {"Lens " + std::to_string(i), notes, std::to_string(i)}));
    ASSERT_TRUE(db().execute("COMMIT"));
    Recordset rs = open("Objectives");
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int64_t i : {0, 1, 2, 3, 39, 38, 37, 20, 21, 22, 0}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(nameAt(rs, i), "Lens " + std::to_string(i));
            EXPECT_EQ(*rs.getText("Notes"), notes + std::to_string(i));
        }
    }
}

TEST_F(RecordsetCacheTest, AReadPassBeginsWithItsFirstStatementAndEndsWhatItBegan) {
    addLenses(3);
    auto other = Database::open(m_path, OpenMode::ReadWrite);
    ASSERT_TRUE(other);

    // Nothing reached the file: the pass leaves no transaction behind.
    ASSERT_TRUE(db().beginReadPass());
    EXPECT_FALSE(db().beginReadPass());
    EXPECT_TRUE(db().endReadPass());
    ASSERT_TRUE(db().beginTransaction());
    ASSERT_TRUE(db().rollbackTransaction());

    // A write inside the pass joins its transaction: others see it when the pass ends.
    ASSERT_TRUE(db().beginReadPass());
    ASSERT_TRUE(db().execute("UPDATE [Objectives] SET [Objective Name] = 'In pass' WHERE "
                             "[Magnification] = 1"));
    EXPECT_EQ(*other->query("SELECT [Objective Name] FROM [Objectives] WHERE [Magnification] = 1")
                   ->front()
                   .front()
                   .toText(),
              "Lens 1");
    EXPECT_FALSE(db().beginReadPass()); // its transaction is open
    ASSERT_TRUE(db().endReadPass());
    EXPECT_EQ(*other->query("SELECT [Objective Name] FROM [Objectives] WHERE [Magnification] = 1")
                   ->front()
                   .front()
                   .toText(),
              "In pass");

    // A record read inside the pass holds its lock until the end: another connection cannot
    // commit in between.
    Recordset rs = open("Objectives");
    other->setBusyTimeout(0);
    ASSERT_TRUE(db().beginReadPass());
    EXPECT_EQ(nameAt(rs, 2), "Lens 2");
    EXPECT_FALSE(other->execute("DELETE FROM [Objectives] WHERE [Magnification] = 2"));
    ASSERT_TRUE(db().endReadPass());
    EXPECT_TRUE(other->execute("DELETE FROM [Objectives] WHERE [Magnification] = 2"));
    EXPECT_EQ(nameAt(rs, 2), "error " + std::to_string(kJetRecordDeleted));
}

} // namespace
} // namespace platform
