// The dye window's rows from the dye table and its layout on resizing.
#include <user-interface/configuration/dye_database_display_model.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/ostra_list_object_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using Dyes = kyr7vba::IOstraFluorescenseDatabase;
using kyr7vba::test_support::FakeServerObject;
using platform::ComPtr;
using platform::Variant;

// Checks three parts of the dye window: the text for a pair of range ends, the reading of the dye
// table into rows, and the layout on resizing. The reading runs over FakeDyeTable, where Select
// loads one record into the fake's values so that the reads after it answer for that record. A
// fake root object hands this table out and logs how it was opened. The other two parts are plain
// functions called with numbers.
TEST(DyeRangeText, ShowsTheEndsThatAreSet) {
    struct Case {
        std::int32_t from;
        std::int32_t to;
        const char* text;
    };
    // An end of 0 counts as not set, and so does one below 0 or above 100000. In "-510" the dash
    // is the one between the ends, with the first end left out, and not a minus sign.
    const Case cases[] = {
        {488, 510, "488-510"},
        {488, 0, "488"},
        {0, 510, "-510"},
        {0, 0, ""},
        // Ends no dye table means show as not set, not as wrapped numbers.
        {-5, 510, "-510"},
        {488, 100001, "488"},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), ""},
        {100000, 100000, "100000-100000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DyeRangeText(c.from, c.to), c.text) << c.from << " " << c.to;
}

// A dye table whose Select confirms only the records marked so, and whose fields are those of
// the record selected last.
class FakeDyeTable final : public FakeServerObject {
public:
    struct Record {
        std::string name;
        // From and to of the two excitation ranges, then of the two emission ranges. Invoke
        // assigns them by position.
        std::array<std::int32_t, 8> ends;
        bool confirmed;
    };
    FakeDyeTable(std::shared_ptr<Log> log, std::vector<Record> records)
        : FakeServerObject(std::move(log), "dyes"), m_records(std::move(records)) {
        // Counts the member and not the parameter, which has been moved from by now.
        values[Dyes::Count.id] = Variant(static_cast<std::int32_t>(m_records.size()));
    }
    // The record's values are set before the base answers, so Select returns the flag of the
    // record just asked for and not that of the one before.
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        if (id == Dyes::Select.id && !args.empty()) {
            // An index that is missing from the table, or is no number, makes at() throw and so
            // ends the test with an error.
            const std::size_t at = static_cast<std::size_t>(args[0].deref().toI4().valueOr(-1));
            const Record& r = m_records.at(at);
            values[Dyes::Select.id] = Variant(r.confirmed);
            values[Dyes::Name.id] = Variant(r.name);
            // The order must match that of `ends` in Record, or ranges would show under the wrong
            // heading.
            const platform::MemberInfo* ends[] = {&Dyes::Excitation1From, &Dyes::Excitation1To,
                                                  &Dyes::Excitation2From, &Dyes::Excitation2To,
                                                  &Dyes::Emission1From,   &Dyes::Emission1To,
                                                  &Dyes::Emission2From,   &Dyes::Emission2To};
            for (std::size_t i = 0; i < 8; ++i)
                values[ends[i]->id] = Variant(r.ends[i]);
        }
        return FakeServerObject::Invoke(id, kind, args, result);
    }

private:
    std::vector<Record> m_records;
};

TEST(ReadDyeRows, ListsConfirmedRecordsInTheTablesOrderWithTheOneSelection) {
    auto log = std::make_shared<FakeServerObject::Log>();
    auto root = platform::makeCom<FakeServerObject>(log, "IKyr7");
    // The unconfirmed record stands in the middle with all its ends filled, so it would show as a
    // third row if the answer of Select were ignored.
    auto table = platform::makeCom<FakeDyeTable>(
        log, std::vector<FakeDyeTable::Record>{
                 {"Invented Green", {488, 510, 0, 0, 515, 560, 0, 0}, true},
                 {"Unconfirmed", {1, 2, 3, 4, 5, 6, 7, 8}, false},
                 {"Invented Red", {0, 561, 633, 0, 0, 0, 650, 700}, true}});
    root->values[kyr7vba::IKyr7::OpenFluorescenceDatabase.id] =
        Variant(ComPtr<platform::IDispatch>(table));
    ShellState state;
    state.kyr7 = root;
    const std::vector<DyeRow> rows = ReadDyeRows(state);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Invented Green");
    EXPECT_EQ(rows[0].ranges, (std::array<std::string, 4>{"488-510", "", "515-560", ""}));
    EXPECT_EQ(rows[1].name, "Invented Red");
    EXPECT_EQ(rows[1].ranges, (std::array<std::string, 4>{"-561", "633", "", "650-700"}));
    const auto opens = root->callsTo();
    // One reading opens the table once, however many records it holds.
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].args.at(0).toString().valueOr("?"), "");
    EXPECT_EQ(opens[0].args.at(1).toString().valueOr(""), "Select * FROM [Fluorescence]");

    // A record that fails to read ends the reading quietly, with the rows read before it.
    table->raising.insert(Dyes::Emission2To.id);
    // The failing member is the last of the eight ends and already fails for the first record, so
    // a row that is only partly read is not listed.
    EXPECT_TRUE(ReadDyeRows(state).empty());
    // A state without the root object gives no rows either.
    ShellState none;
    EXPECT_TRUE(ReadDyeRows(none).empty());
}

TEST(DyeWindowResize, TheListFollowsAndTheButtonKeepsItsDistance) {
    const DyeWindowGaps gaps; // as designed: 1110, 120, 915
    DyeWindowLayout grown = DyeWindowResize(gaps, 12000, 12000, 8000, 8685, 6435);
    EXPECT_EQ(grown.listWidth, 12000 - 1110);
    // The height loses the gap of 120 twice.
    EXPECT_EQ(grown.listHeight, 8000 - 240);
    EXPECT_EQ(grown.closeLeft, 12000 - 915);
    DyeWindowLayout shrunk = DyeWindowResize(gaps, 5000, 5000, 3000, 8685, 6435);
    EXPECT_EQ(shrunk.listWidth, 3890);
    EXPECT_EQ(shrunk.listHeight, 2760);
    // Below the gaps the list stays as it was, each dimension on its own.
    DyeWindowLayout tiny = DyeWindowResize(gaps, 1000, 1000, 200, 8685, 6435);
    // 1000 - 1110 and 200 - 240 are both negative, so width and height fall back to the last two
    // arguments.
    EXPECT_EQ(tiny.listWidth, 8685);
    EXPECT_EQ(tiny.listHeight, 6435);
    // The button has no such fallback and still follows the width: 1000 - 915 = 85.
    EXPECT_EQ(tiny.closeLeft, 85);
}

} // namespace
} // namespace kyr710
