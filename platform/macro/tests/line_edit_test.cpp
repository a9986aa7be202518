// Lines followed through edits: what stays above and below, and the lines an edit touches.
#include <platform/macro/line_edit.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::macro {
namespace {

// One edit and the lines followed through it. `position` and `removed` count characters of
// `before`, while `lines` and `expected` are line numbers from 1; a line missing from `expected`
// went with the edit.
struct EditCase {
    const char* name;
    const char* before;
    std::size_t position;
    std::size_t removed;
    const char* inserted;
    std::vector<int> lines;
    std::vector<int> expected;
};

class FollowEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(FollowEdit, MovesLinesWithTheirText) {
    const EditCase& c = GetParam();
    const std::string before = c.before;
    // The edit is worked out from the text as it was before the change, because the removed breaks
    // can be counted only there.
    const LineEdit at = lineEditAt(before, c.position, c.removed, c.inserted);
    EXPECT_EQ(followEdit(c.lines, at), c.expected);
    // The edit found between the texts moves the lines the same way.
    const std::string after =
        before.substr(0, c.position) + c.inserted + before.substr(c.position + c.removed);
    EXPECT_EQ(followEdit(c.lines, lineEditBetween(before, after)), c.expected);
}

// Lines 1 "a", 2 "bb", 3 "cc", 4 "d" (offsets 0, 2, 5, 8).
constexpr const char* kFour = "a\nbb\ncc\nd\n";

INSTANTIATE_TEST_SUITE_P(
    Edits, FollowEdit,
    ::testing::Values(
        EditCase{"LinesInsertedAboveShiftDown", kFour, 2, 0, "new\nnew\n", {2, 4}, {4, 6}},
        EditCase{"ABreakAtALinesStartTakesItDown", kFour, 5, 0, "\n", {3}, {4}},
        EditCase{"ABreakAtALinesEndLeavesIt", kFour, 7, 0, "\n", {3}, {3}},
        EditCase{"TypingInALineKeepsIt", kFour, 6, 0, "xyz", {3}, {3}},
        EditCase{"ARemovedLineGoesAndTheRestShiftUp", kFour, 2, 3, "", {2, 3, 4}, {2, 3}},
        EditCase{"JoiningTwoLinesKeepsOne", kFour, 4, 1, "", {2, 3}, {2}},
        EditCase{"RemovingALinesTextWithItsBreakDropsIt", kFour, 4, 3, "", {3}, {}},
        EditCase{"ReplacingLinesKeepsTheLastOnesTail", kFour, 2, 4, "x\ny", {2, 3, 4}, {3, 4}},
        EditCase{"WindowsBreaksCountOnce", "a\r\nbb\r\ncc\r\n", 0, 0, "new\r\n", {2, 3}, {3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineCount, CountsEveryKindOfBreakOnceAndTheLastLine) {
    EXPECT_EQ(lineCount(""), 1);
    // The pair of CR and LF, the lone CR and the lone LF make three breaks, and the empty text
    // after the last one counts as the fourth line.
    EXPECT_EQ(lineCount("a\r\nb\rc\n"), 4);
}

} // namespace
} // namespace platform::macro
