// The method loading dialog's rules: the marks of the database's methods, the options of the
// method shown, moving methods between the standard slots and the pool, and the copy "Cancel"
// puts back.
#include <user-interface/guided/method_pool_editor.h>
#include <user-interface/guided/tests/table_method_database.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

using test_support::TableMethodDatabase;
using M = MethodMark;

// Drives the editor of the method loading dialog on three methods: one in no list, one in a
// standard slot and one in the pool. Load lists the database's methods, keeps a copy of the
// selection and shows the first entry; Show changes the entry that Options, MarkStandard and
// MarkUser refer to. The editor changes the fixture's own selection, so tests prepare it before
// Load and read the outcome straight from it.
class MethodPoolEditorTest : public testing::Test {
protected:
    std::vector<M> Marks() const {
        std::vector<M> marks;
        for (std::size_t entry = 0; entry < editor.Entries().size(); ++entry)
            marks.push_back(editor.Mark(entry));
        return marks;
    }

    TableMethodDatabase database{
        {{3, "Cells", "", ""}, {5, "Tissue", "", ""}, {8, "Beads", "", ""}}};
    MethodSelection selection{{5, 0, 0, 0, 0}, {8}};
    // Declared after selection, which it is built on, since members are initialised in the order
    // of their declaration.
    MethodPoolEditor editor{selection};
};

TEST_F(MethodPoolEditorTest, EveryMethodIsListedWithItsMarkAndTheFirstIsShown) {
    editor.Load(database);
    ASSERT_EQ(editor.Entries().size(), 3u);
    EXPECT_EQ(editor.Entries()[1].name, "Tissue");
    EXPECT_EQ(Marks(), (std::vector<M>{M::None, M::Standard, M::User}));
    EXPECT_EQ(editor.Current(), 0u);
    // The options are, in order, standard checked, standard enabled and user checked. An unmarked
    // method can become a standard here because four slots are free.
    EXPECT_EQ(editor.Options(), (MarkOptions{false, true, false}));
    editor.Show(1);
    EXPECT_EQ(editor.Options(), (MarkOptions{true, true, false}));
    editor.Show(2);
    EXPECT_EQ(editor.Options(), (MarkOptions{false, true, true}));
}

TEST_F(MethodPoolEditorTest, MarkingAPoolMethodStandardMovesItToTheFirstFreeSlot) {
    // The 4 is not in the database but still occupies the third slot, so the free slot lies
    // between two taken ones.
    selection.standard = {5, 0, 4, 0, 0};
    editor.Load(database);
    editor.Show(2);
    editor.MarkStandard(true);
    // 8 fills the gap in the second slot instead of following the last taken one, and it leaves
    // the pool, since a method is in one of the two places at a time.
    EXPECT_EQ(selection.standard, (std::array<std::int32_t, 5>{5, 8, 4, 0, 0}));
    EXPECT_TRUE(selection.pool.empty());
    EXPECT_EQ(editor.Options(), (MarkOptions{true, true, false}));
    EXPECT_EQ(Marks(), (std::vector<M>{M::None, M::Standard, M::Standard}));

    // Back to the pool: its slot is emptied.
    editor.MarkUser(true);
    // The emptied slot becomes 0 and the 4 behind it does not move up, so the other buttons keep
    // their methods.
    EXPECT_EQ(selection.standard, (std::array<std::int32_t, 5>{5, 0, 4, 0, 0}));
    EXPECT_EQ(selection.pool, (std::vector<std::int32_t>{8}));
    EXPECT_EQ(editor.Options(), (MarkOptions{false, true, true}));
    // And out of both.
    editor.MarkUser(false);
    EXPECT_TRUE(selection.pool.empty());
    EXPECT_EQ(Marks(), (std::vector<M>{M::None, M::Standard, M::None}));
    editor.Show(1);
    editor.MarkStandard(false);
    EXPECT_EQ(selection.standard, (std::array<std::int32_t, 5>{0, 0, 4, 0, 0}));
}

TEST_F(MethodPoolEditorTest, WithEverySlotTakenTheStandardOptionStaysOffUntilAStandardIsShown) {
    selection.standard = {5, 11, 12, 13, 14};
    editor.Load(database);
    EXPECT_FALSE(editor.Options().standardEnabled) << "method 3 cannot become a standard";
    editor.MarkStandard(true); // as an option that could be clicked all the same
    EXPECT_EQ(selection.standard, (std::array<std::int32_t, 5>{5, 11, 12, 13, 14}));
    EXPECT_EQ(editor.Mark(0), M::None);
    editor.Show(2);
    EXPECT_FALSE(editor.Options().standardEnabled);
    editor.Show(1);
    // The method shown already owns a slot, so its option stays enabled even with all five taken;
    // otherwise no slot could be freed.
    EXPECT_EQ(editor.Options(), (MarkOptions{true, true, false}));
    // A slot freed: another method can take it.
    editor.MarkStandard(false);
    editor.Show(0);
    EXPECT_TRUE(editor.Options().standardEnabled);
    editor.MarkStandard(true);
    // 3 takes the first slot, the one that 5 has just left.
    EXPECT_EQ(selection.standard, (std::array<std::int32_t, 5>{3, 11, 12, 13, 14}));
}

TEST_F(MethodPoolEditorTest, ADoubleClickAddsAMethodToThePoolOnce) {
    editor.Load(database);
    // The argument is the entry's position in the list and not the method's ID: entry 0 is method
    // 3. The repeated call and the one for 8, already in the pool, add nothing and keep the order.
    editor.MakeUserMethod(0);
    editor.MakeUserMethod(0);
    editor.MakeUserMethod(2);
    EXPECT_EQ(selection.pool, (std::vector<std::int32_t>{8, 3}));
    // Method 5 is a standard, so its slot is emptied before it joins the end of the pool.
    editor.MakeUserMethod(1);
    EXPECT_EQ(selection.standard, (std::array<std::int32_t, 5>{}));
    EXPECT_EQ(selection.pool, (std::vector<std::int32_t>{8, 3, 5}));
}

TEST_F(MethodPoolEditorTest, RestoringPutsBackTheSlotsAndThePoolOfTheLoad) {
    editor.Load(database);
    const MethodSelection loaded = selection;
    editor.Show(0);
    // The steps up to the restore change both parts: 3 goes to the second slot, 5 moves to the
    // pool and 8 leaves it, which gives {0, 3, 0, 0, 0} and {5}.
    editor.MarkStandard(true);
    editor.MakeUserMethod(1);
    editor.Show(2);
    editor.MarkUser(false);
    ASSERT_NE(selection, loaded);
    editor.RestoreLoaded();
    EXPECT_EQ(selection, loaded);
}

TEST_F(MethodPoolEditorTest, AnEmptyOrUnreachableDatabaseListsNothingAndTakesNoCopy) {
    TableMethodDatabase empty;
    editor.Load(empty);
    EXPECT_TRUE(editor.Entries().empty());
    EXPECT_FALSE(editor.Current().has_value());
    // Without a current entry there is no method to move, so the call has to leave the selection
    // alone.
    editor.MarkStandard(true);
    EXPECT_EQ(selection, (MethodSelection{{5, 0, 0, 0, 0}, {8}}));

    database.failing = true;
    // The failure reaches the caller instead of looking like an empty database, and the list stays
    // empty.
    EXPECT_THROW(editor.Load(database), platform::DispatchException);
    EXPECT_TRUE(editor.Entries().empty());
}

} // namespace
} // namespace kyr710
