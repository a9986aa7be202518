// The result table as copied and saved text: the measure task line, the title line, the rows.
#include <data-server/correlation/presentation/fcs_table_text.h>

#include <data-server/core/tests/temp_folder.h>
#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace ostra {
namespace {

// Until Size is called the table has neither container nor columns, and the first test uses that
// state on purpose.
class FcsTableTextTest : public testing::DialogProfileTest {
protected:
    // Call this after the sets are added, since the rows are counted here. The five columns left
    // shown are the ones the expected title lines name, in column order.
    void Size() {
        table.SetContainer(container);
        ASSERT_TRUE(table.SetSize(FcsTableRowCount(*container), kFcsTableColumns));
        table.UpdateAllRowsShown();
        // Only a few columns, as the table bar may choose them.
        for (std::int32_t c = 0; c < kFcsTableColumns; ++c)
            table.SetColumnShown(c, c == 0 || c == 6 || c == 7 || c == 10 || c == 17);
    }
    void TearDown() override {
        container->Release();
        DialogProfileTest::TearDown();
    }

    CFcsDataContainer* container = new CFcsDataContainer;
    // Bound to the container by reference, so it has to be declared after it.
    testing::FcsCurveFixture curves{*container};
    CFcsResultTable table;
};

TEST_F(FcsTableTextTest, AnEmptyTableGivesTheTaskLineAndTheTitleLine) {
    std::string text;
    // Both lines are written even when they are empty, so a reader of the text can rely on the
    // rows starting at the third line.
    ASSERT_TRUE(MakeFcsTableText(container, table, text));
    EXPECT_EQ(text, "\r\n\r\n");             // no task, no columns
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1)); // nothing measured yet: no visible row
    Size();
    ASSERT_TRUE(container->SetMeasureTask(0, "Sample run"));
    // The string still holds the first result, so this also shows that the text is replaced and
    // not appended to.
    ASSERT_TRUE(MakeFcsTableText(container, table, text));
    EXPECT_EQ(text, "Sample run\r\nNumber\tChannel\tResult Type\tNumber Components\tNumber "
                    "Particles\r\n");
}

TEST_F(FcsTableTextTest, TwoCorrelationsWithThreeRepeatsGiveThisText) {
    ASSERT_TRUE(curves.AddSet({{1, 0}, {2, 0}}, 3));
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r) {
            // A row is exported only when its curve holds data, so each repeat is measured as well
            // as given a fit.
            ASSERT_TRUE(curves.Curve(c, r, 0.5));
            ASSERT_TRUE(container->SetFitState(c, r, 1));
            ASSERT_TRUE(container->SetFitNumberComponents(c, r, 1));
            // The value follows the curve: c 1 with r 2 gives 1.5 + 1 + 2 = 4.5, expected in row
            // 6. Rows 2 and 3 both read 2.500 and are told apart by their channel.
            ASSERT_TRUE(container->SetFitNumberParticles(c, r, 1.5 + c + r));
        }
    ASSERT_TRUE(container->SetMeasureTask(0, "Sample run"));
    Size();
    std::string text;
    // Result Type is empty for a measured repeat, and the averages leave the particle number
    // empty. The tabs around an empty cell stay, so the columns keep their places.
    ASSERT_TRUE(MakeFcsTableText(container, table, text));
    // By repeat: (c0, r0), (c1, r0), (c0, r1) … then the two averages, which have no fit.
    EXPECT_EQ(text, "Sample run\r\n"
                    "Number\tChannel\tResult Type\tNumber Components\tNumber Particles\r\n"
                    "1\tChannel 1\t\t1\t1.500\r\n"
                    "2\tChannel 2\t\t1\t2.500\r\n"
                    "3\tChannel 1\t\t1\t2.500\r\n"
                    "4\tChannel 2\t\t1\t3.500\r\n"
                    "5\tChannel 1\t\t1\t3.500\r\n"
                    "6\tChannel 2\t\t1\t4.500\r\n"
                    "7\tChannel 1\tAverage\t1\t\r\n"
                    "8\tChannel 2\tAverage\t1\t\r\n");
    // The text must end with its last line break, without a terminating zero inside the string.
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(FcsTableFileName(container), "Sample run.txt");
}

TEST_F(FcsTableTextTest, TheOfferedFileNameStaysInTheDialogsFolder) {
    // Slashes, backslashes, tabs and line breaks each become one underscore, while dots and spaces
    // stay. The last case has four such characters, and the third keeps its dots but has no
    // separator left that could lead to another folder.
    const struct {
        const char* task;
        const char* name;
    } cases[] = {
        {"", ".txt"},
        {"Cells 2", "Cells 2.txt"},
        {"../../up/here", ".._.._up_here.txt"},
        {"a\\b\tc\r\n", "a_b_c__.txt"},
    };
    ASSERT_TRUE(curves.AddSet({{1, 0}}, 1));
    for (const auto& c : cases) {
        ASSERT_TRUE(container->SetMeasureTask(0, c.task));
        EXPECT_EQ(FcsTableFileName(container), c.name) << c.task;
    }
}

TEST_F(FcsTableTextTest, SavingReplacesTheFileWholeAndAFailureSaysWhy) {
    testing::TempFolder folder;
    const auto file = folder.path() / "table.txt";
    std::string error;
    ASSERT_TRUE(SaveFcsTableText(file, "old\r\n", error));
    // The second save goes over an existing file, and the content below must hold nothing of the
    // first.
    ASSERT_TRUE(SaveFcsTableText(file, "new\r\n", error));
    // Binary mode keeps the line breaks as they were written on every platform.
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "new\r\n"); // no NUL
    // A regular file cannot serve as a folder, so this save fails without any need for special
    // access rights.
    EXPECT_FALSE(SaveFcsTableText(file / "inside", "x", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace ostra
