// The record base on a temporary method database: opening, searching by name in both spellings,
// adding with the dated name on a collision, deleting, and the cached columns of an object that
// was never opened.
#include <data-server/correlation/model/fcs_database_record.h>

#include "method_database_fixture.h"

#include <data-server/core/app_lock.h>

#include <platform/base/oledate.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// A record of "FcsBeamPath" whose ReadFields notes the name of each record it reads.
class ProbeRecord final : public CFcsDatabaseRecord {
public:
    // The clock is handed on to the base. The test of the dated name passes one that stands still,
    // so the expected text can be exact to the second.
    explicit ProbeRecord(FcsLocalClock clock = {})
        : CFcsDatabaseRecord(FcsMethodTable::BeamPath, std::move(clock)) {}

    bool ReadFields() override {
        // At the end there is no record to take a name from, so the marker "<end>" is noted
        // instead. It lets a test tell a read at the end from no read at all.
        if (GetRecordAccess().IsEOF()) {
            reads.emplace_back("<end>");
            return readSucceeds;
        }
        reads.push_back(GetStringField(name, "IDBeamPath"));
        return readSucceeds;
    }

    using CFcsDatabaseRecord::GetDateField;
    using CFcsDatabaseRecord::GetDoubleField;
    using CFcsDatabaseRecord::GetLongField;
    using CFcsDatabaseRecord::GetStringField;
    using CFcsDatabaseRecord::SetDateField;
    using CFcsDatabaseRecord::SetDoubleField;
    using CFcsDatabaseRecord::SetLongField;
    using CFcsDatabaseRecord::SetStringField;

    // Holds the value between reads: GetStringField gets it along with the column name, and it
    // still has the last name read after a search that finds nothing.
    CSafeString name;
    // One entry for each ReadFields call, in call order, whether or not the call then reports
    // success.
    std::vector<std::string> reads;
    // What ReadFields returns. A test clears it to make a read fail while the table itself is in
    // order.
    bool readSucceeds = true;

protected:
    // The map is empty because the tests call the probe's C++ methods directly. It is static, so
    // the returned reference stays valid and all probes share it.
    const platform::DispatchMap& MemberTable() const override {
        static const platform::DispatchMap map("IProbe", {});
        return map;
    }
};

class RecordBaseTest : public testing::MethodDatabaseFixture {
protected:
    // Opening already reads once, so the returned probe has one entry in reads: the first record's
    // name, or "<end>" for an empty table. A failed open is noted with the last box's text, and
    // the probe is returned all the same.
    platform::ComPtr<ProbeRecord> OpenProbe(FcsLocalClock clock = {}) {
        auto probe = platform::makeCom<ProbeRecord>(std::move(clock));
        EXPECT_TRUE(probe->Open(m_source)) << LastBox();
        return probe;
    }
};

struct SearchCase {
    const char* stored;
    const char* searched;
    bool found;
};

TEST_F(RecordBaseTest, FindByNameMatchesEitherSpellingOfTheStoredName) {
    // The superscripts are two bytes each in UTF-8, so the two spellings differ in length as well:
    // "H2O 488" has 7 bytes and its searched form 8. A plain comparison of bytes or lengths would
    // miss them.
    const SearchCase cases[] = {
        {"Ch I/FITC", "Ch |/FITC", true},      // "|" typed for "I"
        {"H2O 488", "H\xC2\xB2O 488", true},   // superscript two for "2"
        {"Cy3 633", "Cy\xC2\xB3 633", true},   // superscript three for "3"
        {"Kim's path", "Kim's path", true},    // a quote is plain text, not SQL
        {"Rh6G/514", "rh6g/514", true},        // without regard to case
        {"Plain 488", "Plain 48", false},      // no prefix match
        {"Under_score", "Under%score", false}, // no wildcards
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.searched);
        Execute("DELETE FROM [FcsBeamPath]");
        // "Other" goes in first, so the probe opens on it and a hit has to move to another record.
        AddBeamPath("Other");
        AddBeamPath(c.stored);
        auto probe = OpenProbe();
        // Drops the entry left by opening, so the counts below are of the search alone.
        probe->reads.clear();
        EXPECT_EQ(probe->FindByName(c.searched), c.found);
        if (c.found) {
            // One read only: the search must not read the records it passes over. The name read is
            // the stored spelling, not the one searched for.
            ASSERT_EQ(probe->reads.size(), 1U);
            EXPECT_EQ(probe->reads[0], c.stored);
        } else {
            EXPECT_TRUE(probe->reads.empty()) << "no record is read when none is found";
            EXPECT_EQ(probe->name.View(), "Other") << "the members keep the last record read";
        }
    }
}

TEST_F(RecordBaseTest, OpenStandsOnTheFirstRecordAndMoveToReadsEachRecord) {
    for (const char* name : {"A 458", "B 488", "C 514"})
        AddBeamPath(name);
    auto probe = OpenProbe();
    EXPECT_EQ(probe->reads, std::vector<std::string>{"A 458"});
    EXPECT_EQ(probe->GetCount(), 3);
    EXPECT_TRUE(probe->MoveTo(2));
    EXPECT_TRUE(probe->MoveTo(0));
    EXPECT_FALSE(probe->MoveTo(3));
    EXPECT_FALSE(probe->MoveTo(-1));
    // Three entries for five calls: the open, MoveTo(2) and MoveTo(0). With 3 records the valid
    // positions are 0 to 2, and the refused 3 and -1 read nothing.
    EXPECT_EQ(probe->reads, (std::vector<std::string>{"A 458", "C 514", "A 458"}));
}

TEST_F(RecordBaseTest, TwoNewEntriesOnAnEmptyTableGetThePlainAndTheDatedName) {
    // The clock stands at 13:02:03, so all the AddNew calls below fall in the same second and can
    // collide on the dated name too.
    const double clock = platform::oleDateFromCalendar({2024, 3, 4, 13, 2, 3, 0});
    auto probe = OpenProbe([clock] { return clock; });
    EXPECT_EQ(probe->reads, std::vector<std::string>{"<end>"});
    EXPECT_TRUE(probe->AddNew());
    EXPECT_TRUE(probe->AddNew());
    EXPECT_EQ(Texts("SELECT [IDBeamPath] FROM [FcsBeamPath] ORDER BY rowid"),
              (std::vector<std::string>{"New Entry", "New Entry 03/04/2024 , 01:02:03 PM"}));
    // Each new record is the current one when it is read.
    EXPECT_EQ(probe->reads, (std::vector<std::string>{"<end>", "New Entry",
                                                      "New Entry 03/04/2024 , 01:02:03 PM"}));

    // A third in the same second collides with both names: refused, and nothing is left pending
    // that would block moving on.
    EXPECT_FALSE(probe->AddNew());
    EXPECT_EQ(Rows("SELECT * FROM [FcsBeamPath]").size(), 2U);
    EXPECT_TRUE(probe->MoveTo(1));
    EXPECT_EQ(probe->reads.back(), "New Entry 03/04/2024 , 01:02:03 PM");
}

TEST_F(RecordBaseTest, TheDatedNameUsesTheTwelveHourClock) {
    // The hours where a twelve-hour clock goes wrong: 0 is 12 AM, 12 is 12 PM, 11 stays AM and 23
    // becomes 11 PM. The times ending in :59:59 also test rounding, as such a fraction of a day is
    // not exact in a double.
    const struct {
        platform::CalendarTime time;
        const char* name;
    } cases[] = {
        {{2024, 12, 31, 0, 5, 9, 0}, "New Entry 12/31/2024 , 12:05:09 AM"},
        {{1999, 8, 6, 12, 0, 0, 0}, "New Entry 08/06/1999 , 12:00:00 PM"},
        {{2001, 1, 2, 23, 59, 59, 0}, "New Entry 01/02/2001 , 11:59:59 PM"},
        {{2001, 1, 2, 11, 59, 59, 0}, "New Entry 01/02/2001 , 11:59:59 AM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatedNewEntryName(platform::oleDateFromCalendar(c.time)), c.name);
}

TEST_F(RecordBaseTest, DeleteCurrentStandsOnTheNextRecordOrOnNoneAfterTheLast) {
    for (const char* name : {"A 458", "B 488", "C 514"})
        AddBeamPath(name);
    auto probe = OpenProbe();
    ASSERT_TRUE(probe->MoveTo(1));
    EXPECT_TRUE(probe->DeleteCurrent());
    EXPECT_EQ(probe->reads.back(), "C 514");

    probe->readSucceeds = false; // TRUE whatever the read of the next record gives
    EXPECT_TRUE(probe->DeleteCurrent());
    // "C 514" was the last record, so its deletion leaves the probe at the end. "A 458" is still
    // in the table and counted, though it is not the current record.
    EXPECT_EQ(probe->reads.back(), "<end>");
    EXPECT_EQ(Texts("SELECT [IDBeamPath] FROM [FcsBeamPath]"), std::vector<std::string>{"A 458"});
    EXPECT_EQ(probe->GetCount(), 1);
}

TEST_F(RecordBaseTest, ATableThatCannotBeOpenedIsReportedWithItsNameAndLeavesTheObjectClosed) {
    Execute("DROP TABLE [FcsDetectors]");
    Execute("DROP TABLE [FcsAttenuators]");
    Execute("DROP TABLE [FcsBeamSplitters]");
    Execute("DROP TABLE [FcsCollimators]");
    Execute("DROP TABLE [FcsMethods]");
    Execute("DROP TABLE [FcsBeamPath]");
    auto probe = platform::makeCom<ProbeRecord>();
    EXPECT_FALSE(probe->Open(m_source));
    EXPECT_EQ(LastBox(), "\"FcsBeamPath\"\nUnable to open Recordset!");
    EXPECT_FALSE(probe->IsOpen());
    // With no open recordset each call must answer with 0 or false.
    EXPECT_EQ(probe->GetCount(), 0);
    EXPECT_FALSE(probe->MoveTo(0));
    EXPECT_FALSE(probe->FindByName("A"));
    EXPECT_FALSE(probe->AddNew());
    EXPECT_FALSE(probe->DeleteCurrent());

    // A first read that fails is reported the same way.
    Execute("CREATE TABLE [FcsBeamPath] ([IDBeamPath] TEXT PRIMARY KEY)");
    // The table now opens and has a record, so only the failing ReadFields can make this open
    // fail.
    Execute("INSERT INTO [FcsBeamPath] ([IDBeamPath]) VALUES ('A 458')");
    // The second failure shows the same text as the first, so LastBox() alone could not tell a new
    // box from the old one; the count can.
    const std::size_t shown = Boxes().size();
    auto failing = platform::makeCom<ProbeRecord>();
    failing->readSucceeds = false;
    EXPECT_FALSE(failing->Open(m_source));
    EXPECT_FALSE(failing->IsOpen());
    EXPECT_EQ(Boxes().size(), shown + 1);
    EXPECT_EQ(LastBox(), "\"FcsBeamPath\"\nUnable to open Recordset!");
}

TEST_F(RecordBaseTest, CloseAndReleaseGivesUpTheCallersReferenceAndTheServerLock) {
    AddBeamPath("A 458");
    const long locksBefore = AppLockCount();
    // detach() hands over the reference without releasing it, so the test owns it and
    // CloseAndRelease can give it up.
    ProbeRecord* probe = OpenProbe().detach();
    EXPECT_EQ(AppLockCount(), locksBefore + 1);
    probe->AddRef(); // a client's reference keeps it, closed
    probe->CloseAndRelease();
    EXPECT_FALSE(probe->IsOpen());
    EXPECT_EQ(probe->GetCount(), 0);
    // The server lock goes with the object's life, not with its being open: closed but still
    // referenced, it keeps the lock until the last Release.
    EXPECT_EQ(AppLockCount(), locksBefore + 1);
    probe->Release();
    EXPECT_EQ(AppLockCount(), locksBefore);
}

TEST_F(RecordBaseTest, CachedColumnsOfANeverOpenedObjectServeTheHeldValues) {
    auto probe = platform::makeCom<ProbeRecord>();
    CSafeString text;
    std::int32_t number = 0;
    double real = 0.0;
    double date = 0.0;
    EXPECT_TRUE(probe->SetStringField("Held 488", text, "IDBeamPath"));
    // "Anything" is no column of the table. Without a recordset the column name does not matter:
    // the set only fills the variable passed, and the get returns it.
    EXPECT_TRUE(probe->SetLongField(-7, number, "Anything"));
    EXPECT_TRUE(probe->SetDoubleField(4e-5, real, "Anything"));
    EXPECT_TRUE(probe->SetDateField(36378.75, date, "PinholeAdjustment"));
    EXPECT_EQ(probe->GetStringField(text, "IDBeamPath"), "Held 488");
    EXPECT_EQ(probe->GetLongField(number, "Anything"), -7);
    EXPECT_EQ(probe->GetDoubleField(real, "Anything"), 4e-5);
    EXPECT_EQ(probe->GetDateField(date, "PinholeAdjustment"), 36378.75);
}

TEST_F(RecordBaseTest, CachedColumnsOfAnOpenObjectReadAndWriteTheCurrentRecord) {
    AddBeamPath("A 458", 36378.5);
    auto probe = OpenProbe();
    // Starts at a value other than the stored 36378.5, so the answer must come from the record.
    double date = 1.0;
    EXPECT_EQ(probe->GetDateField(date, "PinholeAdjustment"), 36378.5);
    EXPECT_TRUE(probe->SetDateField(36400.25, date, "PinholeAdjustment"));
    // Read back by a query of its own, past the probe's cached value. The fallback 0 cannot pass
    // for the expected date.
    EXPECT_EQ(Rows("SELECT [PinholeAdjustment] FROM [FcsBeamPath]").at(0).at(0).toDate().valueOr(0),
              36400.25);
    // A column the table lacks keeps the member and fails the write.
    std::int32_t number = 12;
    EXPECT_EQ(probe->GetLongField(number, "NoSuchColumn"), 12);
    EXPECT_FALSE(probe->SetLongField(13, number, "NoSuchColumn"));
    // The variable takes the new value even though the write to the record failed.
    EXPECT_EQ(number, 13);
}

} // namespace
} // namespace ostra
