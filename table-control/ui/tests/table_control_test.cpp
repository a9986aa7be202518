// The table control through its automation face, by DISPID as its clients call it: the member
// table and its results with their error descriptions, hostile arrays, the events to connected
// sinks (also one that calls back while an event runs), the members the correlation module uses,
// and saving and loading the persisted properties.
#include "table-control/ui/table_control.h"

#include "table-control/interface/table_interface.h"
#include "table-control/ui/table_font.h"

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>
#include <platform/ui/ole_color.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabulon {
namespace {

using platform::ComPtr;
using platform::E_FAIL;
using platform::E_INVALIDARG;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;

// One shape for both ways a call can end: success is code 0 with the result in value, failure is
// the error's code and message with a default Variant. Tests can so compare code and description
// without unpacking the platform's result type.
struct Outcome {
    platform::HResult code = 0;
    std::string description;
    Variant value;
};

// Invokes by the id in the member row, so names play no part. Answers given through Variant::byRef
// arguments arrive in the caller's own Variant; Outcome.value holds just what the invocation
// itself returned, which is how property reads answer.
Outcome Call(const ComPtr<IDispatch>& table, const platform::MemberInfo& row,
             std::vector<Variant> args, InvokeKind kind = InvokeKind::Method) {
    auto result = platform::invokeDispatch(table.get(), row.id, kind, std::move(args));
    if (!result) {
        return {result.error().code, result.error().message, {}};
    }
    return {0, {}, *result};
}

Outcome Get(const ComPtr<IDispatch>& table, const platform::MemberInfo& row) {
    return Call(table, row, {}, InvokeKind::PropertyGet);
}

Outcome Put(const ComPtr<IDispatch>& table, const platform::MemberInfo& row, Variant value) {
    return Call(table, row, {std::move(value)}, InvokeKind::PropertyPut);
}

// Packs the texts into a one-dimensional Bstr array filled from index 0. An empty list gives an
// array without elements, which the InsertLine call with count 0 relies on.
Variant Texts(std::vector<std::string> texts) {
    auto array = platform::SafeArray::create1D(platform::VarType::Bstr,
                                               static_cast<std::uint32_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        (void)array->put(static_cast<std::int32_t>(i), Variant(texts[i]));
    }
    return Variant(std::move(*array));
}

// A value that does not convert reads as -999, a number no test here expects. The outcome's code
// is not looked at, so a test that cares about it compares it separately.
std::int32_t I4(const Outcome& outcome) {
    return outcome.value.toI4().valueOr(-999);
}

// gtest builds a new fixture for each test, so every test starts with a fresh control at its
// default sizes.
class TableControlTest : public testing::Test {
protected:
    // The same object under two faces: control serves the C++ side (Widget, Save, Load, Advise),
    // while table takes the dispatch calls as an automation client would make them.
    ComPtr<CTableControl> control = platform::makeCom<CTableControl>();
    ComPtr<IDispatch> table = control;

    void Shape(int rows, int columns, int lines, bool editable) {
        ASSERT_EQ(Put(table, ITable::Editable, std::int32_t{editable ? 1 : 0}).code, 0);
        ASSERT_EQ(Put(table, ITable::NumberOfColumns, std::int32_t{columns}).code, 0);
        // Must come before the lines are appended, because putting the row count empties the
        // table, even when the number is unchanged.
        ASSERT_EQ(Put(table, ITable::NumberOfRows, std::int32_t{rows}).code, 0);
        for (int line = 0; line < lines; ++line) {
            std::vector<std::string> texts;
            for (int column = 0; column < columns; ++column) {
                texts.push_back("l" + std::to_string(line) + "c" + std::to_string(column));
            }
            ASSERT_EQ(Call(table, ITable::AppendLine,
                           platform::makeArgs(Texts(texts), std::int32_t{columns}))
                          .code,
                      0);
        }
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. It reads the
    // count through dispatch on each call, so it can also serve as a condition to wait on; -1
    // means the answer was not a number.
    int UsedLines() {
        Variant lines;
        EXPECT_EQ(
            Call(table, ITable::GetNumberOfUsedLines, platform::makeArgs(Variant::byRef(lines)))
                .code,
            0);
        return lines.toI4().valueOr(-1);
    }
};

TEST_F(TableControlTest, SizesBeforeTheFirstPutAndWhatTheCountsDoToTheLines) {
    for (const platform::MemberInfo* row : {&ITable::NumberOfRows, &ITable::NumberOfColumns,
                                            &ITable::FieldHeight, &ITable::FieldWidth}) {
        EXPECT_EQ(I4(Get(table, *row)), 3) << row->name;
    }
    Shape(4, 3, 2, false);
    // Four is already the row count, so this shows that the put itself drops the two lines, not a
    // change of size.
    ASSERT_EQ(Put(table, ITable::NumberOfRows, std::int32_t{4}).code, 0);
    EXPECT_EQ(UsedLines(), 0) << "the same row count still empties the table";
    Shape(4, 3, 2, false);
    // The first values outside the range on either side. After both refusals the two lines must
    // still be there, so a refused put may not have touched the data.
    for (std::int32_t refused : {0, 101}) {
        const Outcome outcome = Put(table, ITable::NumberOfColumns, refused);
        EXPECT_EQ(outcome.code, E_INVALIDARG);
        EXPECT_EQ(outcome.description, "The parameter is incorrect.");
    }
    EXPECT_EQ(UsedLines(), 2);
    // Unlike the row count, an unchanged column count is no reset: three stays three and both
    // lines survive.
    ASSERT_EQ(Put(table, ITable::NumberOfColumns, std::int32_t{3}).code, 0);
    EXPECT_EQ(UsedLines(), 2) << "the same column count keeps the lines";
}

TEST_F(TableControlTest, FailingMembersAnswerTheirCodeWithTheSystemText) {
    Shape(4, 3, 2, false);
    // Preset so that the check after the loop can tell a failed GetCell that left the caller's
    // text alone from one that cleared it.
    Variant text = Variant("unchanged");
    Variant line;
    // Two texts passed with count 2 agree with each other; what is wrong is that the table has
    // three columns.
    auto short2 = Texts({"a", "b"});
    struct Case {
        const char* what;
        const platform::MemberInfo* row;
        std::vector<Variant> args;
        InvokeKind kind;
        platform::HResult code;
        const char* description;
    };
    // The table has two lines and three columns, so DeleteLine 2 and SetTitleText 3 use the first
    // index past the end. Which code a member answers is part of its contract: GetCell outside
    // gives E_FAIL, while DeleteLine outside gives E_INVALIDARG. Two cases expect an empty
    // description, so the code alone tells the client what happened.
    const std::vector<Case> cases = {
        {"GetRow of the wrong size", &ITable::GetRow,
         platform::makeArgs(std::int32_t{0}, Variant::byRef(short2), std::int32_t{2}),
         InvokeKind::Method, E_INVALIDARG, "The parameter is incorrect."},
        {"GetSelectedLine, not selectable", &ITable::GetSelectedLine,
         platform::makeArgs(Variant::byRef(line)), InvokeKind::Method, E_FAIL, "Unspecified error"},
        {"CellAsComboBox, not editable", &ITable::CellAsComboBox,
         platform::makeArgs(std::int32_t{0}, std::int32_t{0}, std::int32_t{1}), InvokeKind::Method,
         E_FAIL, "Unspecified error"},
        {"GetCell outside", &ITable::GetCell,
         platform::makeArgs(std::int32_t{5}, std::int32_t{0}, Variant::byRef(text)),
         InvokeKind::Method, E_FAIL, "Unspecified error"},
        {"DeleteLine outside", &ITable::DeleteLine, platform::makeArgs(std::int32_t{2}),
         InvokeKind::Method, E_INVALIDARG, "The parameter is incorrect."},
        {"SetTitleText outside", &ITable::SetTitleText,
         platform::makeArgs(std::int32_t{3}, Variant("t")), InvokeKind::Method, E_INVALIDARG,
         "The parameter is incorrect."},
        {"SetColumnWidth 0", &ITable::SetColumnWidth,
         platform::makeArgs(std::int32_t{0}, std::int32_t{0}), InvokeKind::Method, E_FAIL,
         "Unspecified error"},
        {"FieldHeight 0 (no description)", &ITable::FieldHeight,
         platform::makeArgs(std::int32_t{0}), InvokeKind::PropertyPut, E_INVALIDARG, ""},
        {"AppendLine without an array (no description)", &ITable::AppendLine,
         platform::makeArgs(std::int32_t{1}, std::int32_t{3}), InvokeKind::Method, E_INVALIDARG,
         ""},
        {"NumberOfRows 101", &ITable::NumberOfRows, platform::makeArgs(std::int32_t{101}),
         InvokeKind::PropertyPut, E_INVALIDARG, "The parameter is incorrect."},
    };
    for (const Case& c : cases) {
        // The arguments are copied out of the case, since Call takes its vector by value and moves
        // it on.
        const Outcome outcome = Call(table, *c.row, c.args, c.kind);
        EXPECT_EQ(outcome.code, c.code) << c.what;
        EXPECT_EQ(outcome.description, c.description) << c.what;
    }
    EXPECT_EQ(text.toString().valueOr(""), "unchanged");
    // None of the ten failures may have added, removed or emptied a line.
    EXPECT_EQ(UsedLines(), 2);
}

TEST_F(TableControlTest, MembersThatSucceedWithoutDoingAnything) {
    Shape(4, 3, 2, true);
    // Row 7 is beyond both the four rows and the two lines, yet the call answers success instead
    // of an error.
    EXPECT_EQ(
        Call(table, ITable::SetFocus, platform::makeArgs(std::int32_t{7}, std::int32_t{0})).code,
        0);
    // Any nonzero flag counts as on: after this 5, GetSelectedLine succeeds, where a table that is
    // not selectable answers E_FAIL.
    ASSERT_EQ(Put(table, ITable::LineSelectable, std::int32_t{5}).code, 0);
    EXPECT_EQ(I4(Get(table, ITable::LineSelectable)), 5) << "a flag reads back as it was put";
    EXPECT_EQ(Call(table, ITable::HighlightLine, platform::makeArgs(std::int32_t{9})).code, 0);
    Variant line;
    ASSERT_EQ(Call(table, ITable::GetSelectedLine, platform::makeArgs(Variant::byRef(line))).code,
              0);
    // The fallback is 0 and not -1, so an answer that cannot be converted does not pass for "no
    // selection".
    EXPECT_EQ(line.toI4().valueOr(0), -1);
    // Starts as "x" so that the empty answer below proves GetCell wrote to it.
    Variant text = Variant("x");
    ASSERT_EQ(Call(table, ITable::SetCellText,
                   platform::makeArgs(std::int32_t{1}, std::int32_t{1}, Variant("")))
                  .code,
              0);
    ASSERT_EQ(Call(table, ITable::GetCell,
                   platform::makeArgs(std::int32_t{1}, std::int32_t{1}, Variant::byRef(text)))
                  .code,
              0);
    // An empty cell must come back as a Bstr of length zero, not as a Variant without a value;
    // clients that expect a string depend on the type.
    EXPECT_EQ(text.type(), platform::VarType::Bstr);
    EXPECT_EQ(text.toString().valueOr("?"), "");
    // Count 0 with an empty array is accepted and inserts nothing, so the two lines stay. Other
    // counts that differ from the columns are refused, as the array test shows with 4 for three
    // columns.
    EXPECT_EQ(Call(table, ITable::InsertLine,
                   platform::makeArgs(std::int32_t{0}, Texts({}), std::int32_t{0}))
                  .code,
              0);
    EXPECT_EQ(UsedLines(), 2);
}

TEST_F(TableControlTest, ColoursAreStoredAsRgbSystemColoursIncluded) {
    // The set high bit marks an OLE system colour, with the index of the colour in the low byte,
    // instead of a plain RGB value.
    const std::uint32_t buttonFace = 0x8000000Fu;
    ASSERT_EQ(Put(table, ITable::BackColor, static_cast<std::int32_t>(buttonFace)).code, 0);
    // Computed through the platform's own conversion because a system colour depends on the
    // machine's palette. The mask keeps the 24 colour bits, so the property reads back as RGB and
    // no longer as a system index.
    const auto expected = static_cast<std::int32_t>(
        platform::oleFromColor(platform::colorFromOle(buttonFace)) & 0xFFFFFFu);
    EXPECT_EQ(I4(Get(table, ITable::BackColor)), expected);
    // OLE colours keep red in the lowest byte and blue in the third, so 0x0000FF is red and not
    // blue.
    EXPECT_EQ(I4(Get(table, ITable::TitleColor)), 0x0000FF) << "red by default";
    // With two columns, title 1 is the last valid index and title 2, tried at the end, is the
    // first one refused.
    ASSERT_EQ(Put(table, ITable::NumberOfColumns, std::int32_t{2}).code, 0);
    ASSERT_EQ(Call(table, ITable::SetTitleTextColor,
                   platform::makeArgs(std::int32_t{1}, std::int32_t{0x00123456}))
                  .code,
              0);
    Variant color;
    ASSERT_EQ(Call(table, ITable::GetTitleTextColor,
                   platform::makeArgs(std::int32_t{1}, Variant::byRef(color)))
                  .code,
              0);
    EXPECT_EQ(color.toI4().valueOr(0), 0x00123456);
    EXPECT_EQ(Call(table, ITable::GetTitleTextColor,
                   platform::makeArgs(std::int32_t{2}, Variant::byRef(color)))
                  .code,
              E_INVALIDARG);
}

// An array and a count from the caller: the array must hold that many texts.
TEST_F(TableControlTest, ArraysShorterThanTheirCountOrOfAnotherKindAreRefused) {
    Shape(4, 3, 1, true);
    // Holds Bstr elements like a proper row, so the number of dimensions is what must cause the
    // refusal.
    auto twoD = platform::SafeArray::create2D(platform::VarType::Bstr, {3, 0}, {1, 0});
    // Three elements for three columns: the length is right and just the element type is wrong.
    auto numbers = platform::SafeArray::create1D(platform::VarType::I4, 3);
    // One character past the limit, the shortest text that must be refused.
    const std::string tooLong(CTableData::kMaxTextLength + 1, 'x');
    struct Case {
        const char* what;
        Variant array;
        std::int32_t count;
    };
    // The second case has four texts and count 4, which agree with each other but not with the
    // three columns. The overlong text sits in the middle, after a good one, so a member that
    // stored texts as it read them would leave traces.
    const std::vector<Case> cases = {
        {"two texts for three columns", Texts({"a", "b"}), 3},
        {"a count other than the columns", Texts({"a", "b", "c", "d"}), 4},
        {"a two-dimensional array", Variant(std::move(*twoD)), 3},
        {"numbers", Variant(std::move(*numbers)), 3},
        {"no array", Variant("abc"), 3},
        {"a text beyond the field's limit", Texts({"a", tooLong, "c"}), 3},
    };
    // InsertLine and AppendLine both take an array with a count and must refuse the same inputs,
    // so each case runs through both.
    for (const Case& c : cases) {
        EXPECT_EQ(
            Call(table, ITable::InsertLine, platform::makeArgs(std::int32_t{0}, c.array, c.count))
                .code,
            E_INVALIDARG)
            << c.what;
        EXPECT_EQ(Call(table, ITable::AppendLine, platform::makeArgs(c.array, c.count)).code,
                  E_INVALIDARG)
            << c.what;
    }
    // Twelve refused calls later there is still the one line from Shape: no partly filled line was
    // left behind.
    EXPECT_EQ(UsedLines(), 1);
    // Here the count matches the three columns but the caller's array has room for two, so filling
    // it would write past its end.
    Variant shortRow = Texts({"", ""});
    EXPECT_EQ(Call(table, ITable::GetRow,
                   platform::makeArgs(std::int32_t{0}, Variant::byRef(shortRow), std::int32_t{3}))
                  .code,
              E_INVALIDARG);
    // The caller supplies the array and GetRow fills it in place; element 2 then holds the text of
    // the last column.
    Variant row = Texts({"", "", ""});
    ASSERT_EQ(Call(table, ITable::GetRow,
                   platform::makeArgs(std::int32_t{0}, Variant::byRef(row), std::int32_t{3}))
                  .code,
              0);
    EXPECT_EQ(row.array()->at(2).toString().valueOr(""), "l0c2");
    EXPECT_EQ(Call(table, ITable::SetCellText,
                   platform::makeArgs(std::int32_t{0}, std::int32_t{0}, Variant(tooLong)))
                  .code,
              E_INVALIDARG);
}

// The members the correlation module's table wrapper calls, each once on a 3 x 4 editable table.
TEST_F(TableControlTest, TheMembersTheCorrelationModuleUses) {
    Shape(3, 4, 2, true);
    Variant text;
    Variant selected;
    Variant used;
    struct Case {
        const char* what;
        const platform::MemberInfo* row;
        std::vector<Variant> args;
        platform::HResult code;
    };
    const std::vector<Case> cases = {
        {"SetFocus", &ITable::SetFocus, platform::makeArgs(std::int32_t{1}, std::int32_t{2}), 0},
        {"HighlightLine (not selectable: nothing)", &ITable::HighlightLine,
         platform::makeArgs(std::int32_t{1}), 0},
        {"EnableField", &ITable::EnableField,
         platform::makeArgs(std::int32_t{0}, std::int32_t{3}, std::int32_t{0}), 0},
        {"SetTitleText", &ITable::SetTitleText,
         platform::makeArgs(std::int32_t{0}, Variant("Position")), 0},
        {"InsertLine", &ITable::InsertLine,
         platform::makeArgs(std::int32_t{1}, Texts({"i0", "i1", "i2", "i3"}), std::int32_t{4}), 0},
        {"DeleteLine", &ITable::DeleteLine, platform::makeArgs(std::int32_t{0}), 0},
        {"SetCellText", &ITable::SetCellText,
         platform::makeArgs(std::int32_t{0}, std::int32_t{1}, Variant("set")), 0},
        {"GetCell", &ITable::GetCell,
         platform::makeArgs(std::int32_t{0}, std::int32_t{1}, Variant::byRef(text)), 0},
        {"GetSelectedLine (not selectable)", &ITable::GetSelectedLine,
         platform::makeArgs(Variant::byRef(selected)), E_FAIL},
        {"GetNumberOfUsedLines", &ITable::GetNumberOfUsedLines,
         platform::makeArgs(Variant::byRef(used)), 0},
        {"EnableColumn", &ITable::EnableColumn,
         platform::makeArgs(std::int32_t{2}, std::int32_t{0}), 0},
        {"CellAsComboBox", &ITable::CellAsComboBox,
         platform::makeArgs(std::int32_t{1}, std::int32_t{0}, std::int32_t{1}), 0},
        {"AddComboBoxString", &ITable::AddComboBoxString,
         platform::makeArgs(std::int32_t{1}, std::int32_t{0}, Variant("choice")), 0},
        {"SetLineReadOnly", &ITable::SetLineReadOnly,
         platform::makeArgs(std::int32_t{0}, std::int32_t{1}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(table, *c.row, c.args).code, c.code) << c.what;
    }
    // The table of cases holds copies of its arguments: the answers are read once more here.
    ASSERT_EQ(Call(table, ITable::GetCell,
                   platform::makeArgs(std::int32_t{0}, std::int32_t{1}, Variant::byRef(text)))
                  .code,
              0);
    EXPECT_EQ(text.toString().valueOr(""), "set");
    EXPECT_EQ(UsedLines(), 2);
    // Enabled, list and read-only state are read straight from the data store, so the checks do
    // not depend on what is shown on screen.
    const CTableData& data = control->Widget()->Table().Data();
    // Column 0 is checked because SetCellText has replaced the text in column 1 of this line.
    EXPECT_EQ(*data.Field(0, 0)->text, "i0") << "the insertion at 1 moved up when line 0 went";
    // EnableColumn(2, 0) must reach the fields of existing lines, not just the column as a whole.
    EXPECT_FALSE(data.Field(1, 2)->enabled);
    EXPECT_TRUE(data.Field(1, 0)->list);
    EXPECT_EQ(data.Field(1, 0)->entries, (std::vector<std::string>{"choice"}));
    // SetLineReadOnly names a line and no column, so even its last field must carry the flag.
    EXPECT_TRUE(data.Field(0, 3)->readOnly);
    EXPECT_EQ(control->Widget()->Table().TitleText(0), "Position");
    ASSERT_EQ(Call(table, ITable::DeleteAllLines, std::vector<Variant>{}).code, 0);
    EXPECT_EQ(UsedLines(), 0);
}

// Saving and loading give the same 20 properties; a damaged stream changes nothing.
TEST_F(TableControlTest, PropertiesSurviveSaveAndLoadAndADamagedStreamIsRefused) {
    // No lines are added, as this test is about properties. Six rows and five columns differ from
    // the default of three, so a Load that did nothing would fail the comparison.
    Shape(6, 5, 0, true);
    ASSERT_EQ(Put(table, ITable::FieldHeight, std::int32_t{22}).code, 0);
    ASSERT_EQ(Put(table, ITable::FieldWidth, std::int32_t{70}).code, 0);
    ASSERT_EQ(Put(table, ITable::ShowOnlyUsedLines, std::int32_t{1}).code, 0);
    ASSERT_EQ(Put(table, ITable::AutomaticHeight, std::int32_t{0}).code, 0);
    ASSERT_EQ(Put(table, ITable::TitleColor, std::int32_t{0x00102030}).code, 0);
    ASSERT_EQ(Put(table, ITable::Scrollable, std::int32_t{1}).code, 0);
    ASSERT_EQ(Put(table, ITable::TitleAsButtons, std::int32_t{0}).code, 0);
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(13);
    font.setBold(true);
    // The font travels as an automation object wrapped around the QFont, not as a plain value.
    ASSERT_EQ(
        Put(table, ITable::TextFont, ComPtr<IDispatch>(platform::makeCom<CTableFont>(font))).code,
        0);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        ASSERT_EQ(control->Save(out), 0);
    }
    // A fresh control with default properties, so whatever matches the changed values below must
    // have come from the stream.
    auto copy = platform::makeCom<CTableControl>();
    ComPtr<IDispatch> copied = copy;
    {
        QDataStream in(bytes);
        ASSERT_EQ(copy->Load(in), 0);
    }
    // Walks the control's own list of persisted properties, so a property added to that list is
    // compared here without a change to the test.
    for (const platform::MemberInfo* row : kPersistedProperties) {
        // The font reads back as an object, so its family, size and weight are compared instead of
        // a number.
        if (row == &ITable::TextFont) {
            const auto mine = FontOfObject(*Get(table, *row).value.toDispatch());
            const auto theirs = FontOfObject(*Get(copied, *row).value.toDispatch());
            ASSERT_TRUE(mine && theirs);
            EXPECT_EQ(mine->family(), theirs->family());
            EXPECT_EQ(mine->pointSizeF(), theirs->pointSizeF());
            EXPECT_EQ(mine->bold(), theirs->bold());
            continue;
        }
        EXPECT_EQ(I4(Get(table, *row)), I4(Get(copied, *row))) << row->name;
    }

    struct Damage {
        const char* what;
        QByteArray stream;
    };
    // The first three streams have the wrong length. The last keeps the right length and layout
    // but carries a row count the control refuses. The stream that is one byte short breaks off
    // only at its very end, so Load must hold back all changes until everything has been read and
    // checked.
    const std::vector<Damage> damaged = {
        {"cut in the middle", bytes.left(bytes.size() / 2)},
        {"one byte short", bytes.left(bytes.size() - 1)},
        {"bytes after the end", bytes + QByteArray("extra")},
        {"rows out of range",
         [&] {
             // Works on a copy, since the good bytes are still needed by the other cases.
             QByteArray b = bytes;
             // The first property after the 8-byte head: its DISPID (4 bytes), then the rows.
             QDataStream patch(&b, QIODevice::ReadWrite);
             // Offset 12 lies behind the head and the id. The four bytes written there replace the
             // stored 6 with 500 and leave the length as it was.
             patch.device()->seek(8 + 4);
             patch << qint32{500};
             return b;
         }()},
    };
    // One control takes all the damaged streams in turn, so a change that slipped through would
    // also show in the later cases.
    auto victim = platform::makeCom<CTableControl>();
    ComPtr<IDispatch> victimTable = victim;
    ASSERT_EQ(Put(victimTable, ITable::NumberOfColumns, std::int32_t{2}).code, 0);
    ASSERT_EQ(Put(victimTable, ITable::NumberOfRows, std::int32_t{2}).code, 0);
    ASSERT_EQ(Call(victimTable, ITable::AppendLine,
                   platform::makeArgs(Texts({"kept", "too"}), std::int32_t{2}))
                  .code,
              0);
    for (const Damage& d : damaged) {
        QDataStream in(d.stream);
        EXPECT_EQ(victim->Load(in), E_FAIL) << d.what;
        // The stream was saved with five columns, so 2 shows that nothing from it was taken over.
        EXPECT_EQ(I4(Get(victimTable, ITable::NumberOfColumns)), 2) << d.what;
        Variant lines;
        ASSERT_EQ(Call(victimTable, ITable::GetNumberOfUsedLines,
                       platform::makeArgs(Variant::byRef(lines)))
                      .code,
                  0);
        // Sensitive to the order inside Load: putting a row count empties the table, so applying
        // the rows before finding the damage would lose this line.
        EXPECT_EQ(lines.toI4().valueOr(0), 1) << d.what << ": the lines stay";
    }
}

// A sink that records what it is told and can call back into the table while an event runs.
class RecordingSink : public platform::IDispatch {
public:
    // One entry per event in order of arrival: the event's id and its arguments as numbers, with
    // -999 for an argument that does not convert.
    std::vector<std::pair<platform::DispId, std::vector<std::int32_t>>> calls;
    std::function<void(platform::DispId)> onEvent;

    // Knows no names, so the control has to raise its events by id.
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view) override {
        return platform::Status::failure(platform::DISP_E_UNKNOWNNAME, "no names");
    }
    platform::Status Invoke(platform::DispId id, InvokeKind, std::span<Variant> args,
                            Variant*) override {
        std::vector<std::int32_t> values;
        for (const Variant& arg : args) {
            values.push_back(arg.toI4().valueOr(-999));
        }
        // Recorded before the callback runs. Events raised from inside onEvent enter Invoke again,
        // and this way they are listed after the event that caused them.
        calls.emplace_back(id, values);
        if (onEvent) {
            onEvent(id);
        }
        return {};
    }
};

// Puts the control's widget into a real, active dialog, because focus changes and key presses need
// one. The dialog is destroyed before the base class's control and takes its child widget with it,
// so the control outlives its widget at the end of each test.
class TableEventsTest : public TableControlTest {
protected:
    void SetUp() override {
        Shape(4, 3, 3, true);
        dialog = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(dialog.get());
        layout->addWidget(control->Widget());
        dialog->resize(400, 200);
        dialog->show();
        dialog->activateWindow();
        // Fields get and lose focus only in an active window, and activation may take effect later
        // than the request.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // Connected last, so events from filling and showing the table are not among the recorded
        // calls.
        cookie = control->Advise(sink);
        ASSERT_NE(cookie, 0u);
    }
    // Ask again after a field changes its kind: the widget for the same row and column may by then
    // be another one.
    QWidget* Field(int row, int column) { return control->Widget()->FieldWidget(row, column); }

    std::unique_ptr<QDialog> dialog;
    ComPtr<RecordingSink> sink = platform::makeCom<RecordingSink>();
    std::uint32_t cookie = 0;
};

TEST_F(TableEventsTest, SinksHearEnterLostFocusAndListChoices) {
    QWidget* edit = Field(2, 1);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::mouseClick(Field(0, 0), Qt::LeftButton); // edit loses the focus
    ASSERT_EQ(Call(table, ITable::CellAsComboBox,
                   platform::makeArgs(std::int32_t{1}, std::int32_t{2}, std::int32_t{1}))
                  .code,
              0);
    for (const char* entry : {"one", "two"}) {
        ASSERT_EQ(Call(table, ITable::AddComboBoxString,
                       platform::makeArgs(std::int32_t{1}, std::int32_t{2}, Variant(entry)))
                      .code,
                  0);
    }
    // Fetched only after CellAsComboBox, since the field was an edit box before. The cast fails if
    // the drop-down list has not taken its place.
    auto* list = qobject_cast<QComboBox*>(Field(1, 2));
    ASSERT_NE(list, nullptr);
    list->setFocus();
    list->showPopup();
    // The keys go to the popup's view, so it has to be visible first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }, 10000));
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    // The choice may reach the sink after the key press has returned, so the test waits for the
    // event itself.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto& call : sink->calls) {
                if (call.first == ITableEvents::ComboSelChanged.id) {
                    return true;
                }
            }
            return false;
        },
        10000));
    using Calls = std::vector<std::pair<platform::DispId, std::vector<std::int32_t>>>;
    // Keeps every event except losses of focus in fields other than (2, 1). Those are side effects
    // of moving about, such as field (0, 0) losing the focus to the list, and their number is not
    // fixed here.
    Calls interesting;
    for (const auto& call : sink->calls) {
        if (call.first != ITableEvents::EditKillFocus.id ||
            call.second == std::vector<std::int32_t>{2, 1}) {
            interesting.push_back(call);
        }
    }
    // Guards the indexing below. It is a minimum and not an exact count, which is why the list
    // choice is looked for at the end.
    ASSERT_GE(interesting.size(), 3u);
    // The ids are written as the numbers 1, 2 and 3 on purpose: connected clients depend on them,
    // so renumbering an event must fail here.
    EXPECT_EQ(interesting[0], (Calls::value_type{1, {2}})) << "ReturnPressed(2)";
    EXPECT_EQ(interesting[1], (Calls::value_type{2, {2, 1}})) << "EditKillFocus(2, 1)";
    EXPECT_EQ(interesting.back(), (Calls::value_type{3, {1, 2, 1}})) << "ComboSelChanged(1, 2, 1)";
    EXPECT_TRUE(control->Unadvise(cookie));
}

TEST_F(TableEventsTest, ASinkThatDeletesLinesWhileAListChoiceRunsIsServedNested) {
    ASSERT_EQ(Call(table, ITable::CellAsComboBox,
                   platform::makeArgs(std::int32_t{1}, std::int32_t{0}, std::int32_t{1}))
                  .code,
              0);
    for (const char* entry : {"one", "two"}) {
        ASSERT_EQ(Call(table, ITable::AddComboBoxString,
                       platform::makeArgs(std::int32_t{1}, std::int32_t{0}, Variant(entry)))
                      .code,
                  0);
    }
    // The callback acts on the list choice alone; other events that its own calls raise are
    // recorded and do nothing more, so the nesting ends.
    sink->onEvent = [&](platform::DispId id) {
        if (id == ITableEvents::ComboSelChanged.id) {
            // Removes the very line whose list is still reporting its choice. The table has to
            // survive losing the field while its event is running, and must accept both calls from
            // inside it.
            EXPECT_EQ(Call(table, ITable::DeleteLine, platform::makeArgs(std::int32_t{1})).code, 0);
            EXPECT_EQ(
                Call(table, ITable::SetFocus, platform::makeArgs(std::int32_t{0}, std::int32_t{0}))
                    .code,
                0);
        }
    };
    auto* list = qobject_cast<QComboBox*>(Field(1, 0));
    ASSERT_NE(list, nullptr);
    list->setFocus();
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }, 10000));
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    // Three lines less one: reaching 2 proves that the sink was called and its DeleteLine took
    // effect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return UsedLines() == 2; }, 10000));
    // Lets events still in the queue run before the field widgets are examined.
    QApplication::processEvents();
    std::string text;
    // The data store is checked first and the widget after it, so a failure tells whether the data
    // or the display is wrong.
    ASSERT_EQ(control->Widget()->Table().GetCell(1, 0, &text), 0);
    EXPECT_EQ(text, "l2c0") << "line 2 moved up";
    auto* moved = qobject_cast<QLineEdit*>(Field(1, 0));
    ASSERT_NE(moved, nullptr) << "the row shows an edit field again";
    EXPECT_EQ(moved->text(), "l2c0");
}

TEST_F(TableControlTest, TheClassesAreRegisteredAndTheirObjectsGiveTheirWindows) {
    // A registry of its own, so the test neither needs nor changes registrations elsewhere.
    platform::ClassRegistry registry;
    ASSERT_TRUE(RegisterTableClasses(registry).ok());
    auto object = registry.createInstance(kTableClassId);
    ASSERT_TRUE(object.ok());
    EXPECT_NE(TableWidgetOf(object->get()), nullptr);
    auto byName = registry.createObject(kTableProgId);
    ASSERT_TRUE(byName.ok());
    EXPECT_EQ(I4(Get(*byName, ITable::NumberOfRows)), 3);
    auto page = registry.createInstance(kTablePageProgId);
    ASSERT_TRUE(page.ok());
    // The page object is no table, and TableWidgetOf answers that with null, so callers can use it
    // to tell the two apart.
    EXPECT_EQ(TableWidgetOf(page->get()), nullptr);
}

TEST_F(TableControlTest, TheFontIsTheOneSetOrTheContainersAndAWidgetGoneFailsTheMembers) {
    // The widget has no parent yet and no font was put, so there is nothing to answer with.
    EXPECT_EQ(Get(table, ITable::TextFont).code, E_FAIL) << "no font and no container";
    QWidget container;
    QFont containerFont(QStringLiteral("Serif"));
    containerFont.setPointSize(17);
    container.setFont(containerFont);
    // The parent widget plays the container. With no font put on the table, TextFont must follow
    // the parent's, here 17 points.
    control->Widget()->setParent(&container);
    auto ambient = FontOfObject(*Get(table, ITable::TextFont).value.toDispatch());
    ASSERT_TRUE(ambient);
    EXPECT_EQ(ambient->pointSize(), 17);
    control->Widget()->setParent(nullptr);
    // The control lives on without its widget, as it does when a dialog destroys its children
    // first. Members must then answer E_FAIL instead of reaching for the deleted widget.
    delete control->Widget();
    EXPECT_EQ(Get(table, ITable::NumberOfRows).code, E_FAIL);
}

} // namespace
} // namespace tabulon
