// The result table on small containers: its row maps in both orders, which rows are visible, the
// cell texts and colours of a row and the exported text.
#include <data-server/correlation/presentation/fcs_result_table.h>

#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/presentation/fcs_diagram_model.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ostra {
namespace {

using Curve = std::pair<std::int32_t, std::int32_t>;

// The container is held by plain pointer and given back with Release in TearDown. It is declared
// before curves, which binds to it by reference, because members are initialised in declaration
// order.
class FcsResultTableTest : public testing::DialogProfileTest {
protected:
    // Each pair gives the two channel settings of one correlation. Sets are appended, so gi keeps
    // counting across calls: after two sets of two, the second set holds gi 2 and 3. An ASSERT in
    // a helper leaves only the helper, so the test body goes on after a failure here.
    void Make(const std::vector<std::pair<int, int>>& correlations, int repeats) {
        ASSERT_TRUE(curves.AddSet(correlations, repeats));
    }
    // The correlation index counts within the set added last, unlike the gi that Fit and the table
    // use. After a set of two and a set of one, Measured(0, 0) fills gi 2.
    void Measured(int correlation, int repeat) {
        ASSERT_TRUE(curves.Curve(correlation, repeat, 0.5));
    }
    // Call this after the sets are added, because the row count is taken from the container at
    // this moment. Data measured before it is picked up by UpdateAllRowsShown; a curve measured
    // later has to be announced with RefreshCurveRow.
    void Size() {
        table.SetContainer(container);
        ASSERT_TRUE(table.SetSize(FcsTableRowCount(*container), kFcsTableColumns));
        table.UpdateAllRowsShown();
    }
    std::vector<Curve> Rows() const {
        std::vector<Curve> rows;
        for (std::int32_t row = 0; row < table.GetRowCount(); ++row)
            rows.push_back(table.GetRowCurve(row));
        return rows;
    }
    // Rows are filled on demand, so the cell is read only after a stale row was filled. A row that
    // is already filled is not filled again, which keeps the fill count meaningful.
    const std::string& Cell(std::int32_t row, std::int32_t column) {
        if (table.NeedsFill(row)) {
            EXPECT_TRUE(table.FillRow(row));
        }
        return table.GetCellText(row, column);
    }
    // The state decides what the table makes of the stored values: in these tests 0 leaves the fit
    // cells blank, 1 shows them, and 2 shows them but colours the row as a failed fit.
    void Fit(int gi, int repeat, int state, int components, double particles) {
        ASSERT_TRUE(container->SetFitState(gi, repeat, state));
        ASSERT_TRUE(container->SetFitNumberComponents(gi, repeat, components));
        ASSERT_TRUE(container->SetFitNumberParticles(gi, repeat, particles));
    }
    void TearDown() override {
        container->Release();
        DialogProfileTest::TearDown();
    }

    CFcsDataContainer* container = new CFcsDataContainer;
    testing::FcsCurveFixture curves{*container};
    CFcsResultTable table;
};

TEST_F(FcsResultTableTest, RowMapsGroupTheRepeatsOrTheCorrelations) {
    Make({{1, 0}, {2, 0}}, 3);
    Size();
    ASSERT_EQ(table.GetRowCount(), 8);
    // Two correlations with three repeats give 6 rows, and one average for each correlation makes
    // 8. Repeat -1 stands for the average, which comes after the measured repeats in both orders.
    EXPECT_EQ(Rows(), (std::vector<Curve>{
                          {0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, -1}, {1, -1}}));
    table.SetOrderByCorrelation(true);
    // The rows are read again without a new SetSize, so changing the order must remake the row map
    // by itself.
    EXPECT_EQ(Rows(), (std::vector<Curve>{
                          {0, 0}, {0, 1}, {0, 2}, {0, -1}, {1, 0}, {1, 1}, {1, 2}, {1, -1}}));
    // FindRow has to be the exact inverse of GetRowCurve, averages included.
    for (std::int32_t row = 0; row < 8; ++row) {
        const auto [gi, repeat] = table.GetRowCurve(row);
        EXPECT_EQ(table.FindRow(gi, repeat), row);
    }
}

TEST_F(FcsResultTableTest, ASingleRepeatHasNoAverageRowAndIsFoundAsTheAverage) {
    Make({{1, 0}, {2, 0}}, 3);
    Make({{1, 0}, {2, 0}}, 1);
    Size();
    // The first set gives 2 * 3 + 2 = 8 rows, the second only 2, because one repeat brings no
    // average.
    ASSERT_EQ(table.GetRowCount(), 10);
    for (const bool byCorrelation : {false, true}) {
        table.SetOrderByCorrelation(byCorrelation);
        // Sets stay one after the other in both orders, so the second set starts at row 8
        // whichever way the first is grouped.
        EXPECT_EQ(table.GetRowCurve(8), (Curve{2, 0}));
        // Asking for the average of a single repeat finds the row of that repeat, so -1 and 0 both
        // lead to row 9, while a repeat that does not exist gives -1.
        EXPECT_EQ(table.FindRow(3, -1), 9);
        EXPECT_EQ(table.FindRow(3, 0), 9);
        EXPECT_EQ(table.FindRow(3, 1), -1);
        // The diagrams' legend numbers the rows as the table does.
        for (std::int32_t row = 0; row < 10; ++row) {
            const auto [gi, repeat] = table.GetRowCurve(row);
            EXPECT_EQ(FindResultRow(*container, gi, repeat, byCorrelation), row);
        }
    }
}

TEST_F(FcsResultTableTest, ACurveWithoutDataHasNoVisibleRowAndLaterNumbersKeepCounting) {
    Make({{1, 0}, {2, 0}}, 1);
    Make({{1, 0}}, 1);
    Measured(0, 0);
    Size();
    // Only the last set's curve holds data; the first set's curves have none.
    EXPECT_EQ(table.GetShownRowCount(), 1);
    // Visible rows are counted without gaps, but the number shown comes from the full row map:
    // visible row 0 is row 2 and reads 2 + 1 = 3.
    EXPECT_EQ(table.VisibleRowToRow(0), 2);
    EXPECT_EQ(Cell(2, 0), "3");
}

TEST_F(FcsResultTableTest, ANewCurveRemakesOnlyItsOwnRow) {
    Make({{1, 0}, {2, 0}}, 3);
    Measured(0, 0);
    Measured(1, 0);
    Size();
    std::string text;
    // The first export fills the visible rows, so whatever is filled after the count is taken must
    // come from the new curve.
    ASSERT_TRUE(table.ExportText(text));
    const std::int64_t fills = table.GetFillCount();
    Measured(1, 1);
    ASSERT_TRUE(table.RefreshCurveRow(1, 1));
    // The rows are the three measured curves; no average is shown while a repeat is still missing.
    EXPECT_EQ(table.GetShownRowCount(), 3);
    ASSERT_TRUE(table.ExportText(text));
    // Had the refresh marked every row as stale, the second export would have filled three rows
    // instead of one.
    EXPECT_EQ(table.GetFillCount(), fills + 1);
    EXPECT_FALSE(table.RefreshCurveRow(1, 3)); // no such repeat: rebuild
}

TEST(FcsResultTableChamber, ChamberRowsAreLettersUpToZAndNumbersFromThen) {
    // Row and column count from 0: row 0 with column 2 gives A / 3, and row 26, the first after Z,
    // gives 27 / 1. With cell -1 the row and column are ignored and the position is used, 5 + 1 =
    // 6.
    const struct {
        std::int32_t cell, row, column, position;
        const char* text;
    } cases[] = {{0, 0, 2, 5, "A / 3"}, {1, 26, 0, 5, "27 / 1"}, {-1, 0, 0, 5, "6"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatTableChamber(c.cell, c.row, c.column, c.position), c.text);
}

TEST_F(FcsResultTableTest, FitCellsNeedAFitAndAFailedFitColoursTheRowOverOutliers) {
    Make({{1, 0}, {2, 0}}, 1);
    Measured(0, 0);
    Measured(1, 0);
    Size();
    // Three different colours, so that the colour of a cell tells which rule won.
    table.SetOutliersColor(0x00FF00);
    table.SetUnsuccessfulFitColor(0x0000FF);
    table.SetFixedParameterColor(0xFF0000);
    // Both rows get outliers, so only the failed fit can make row 1 differ from row 0.
    ASSERT_TRUE(container->SetNumberOutliers(0, 2));
    ASSERT_TRUE(container->SetNumberOutliers(1, 2));
    Fit(0, 0, 0, 1, 4.0);
    ASSERT_TRUE(container->SetFitDiffusionTime1(0, 0, 50e-6));
    Fit(1, 0, 2, 1, 4.0);
    ASSERT_TRUE(container->SetFitDiffusionTime1(1, 0, 50e-6));
    EXPECT_EQ(Cell(0, 11), "");
    EXPECT_EQ(Cell(0, 17), "");
    EXPECT_EQ(Cell(0, 18), "1.250"); // the correlation needs no fit state
    // The stored 50e-6 is shown as 50, so this column is scaled by a million.
    EXPECT_EQ(Cell(1, 11), "50");
    EXPECT_EQ(Cell(1, 12), ""); // one component only
    EXPECT_EQ(Cell(1, 17), "4.000");
    EXPECT_EQ(Cell(1, 22), "2");
    // The colour covers the whole row, including the cells that stay blank.
    for (std::int32_t p = 0; p < kFcsTableColumns; ++p) {
        EXPECT_EQ(table.GetCellColor(0, p), 0x00FF00u) << p;
        EXPECT_EQ(table.GetCellColor(1, p), 0x0000FFu) << p;
    }
}

TEST_F(FcsResultTableTest, FixedParametersAreColouredAndCrossCorrelationsCountTheirParticles) {
    // Channel B 2 is a cross-correlation here; (2, 1) is not, though its channel B is set.
    Make({{1, 0}, {2, 0}, {1, 2}, {2, 1}}, 1);
    for (int c = 0; c < 4; ++c)
        Measured(c, 0);
    Size();
    table.SetFixedParameterColor(0x123456);
    Fit(0, 0, 1, 1, 2.0);
    Fit(1, 0, 1, 1, 4.0);
    Fit(2, 0, 0, 1, 8.0); // a cross-correlation's number needs no fit of its own
    Fit(3, 0, 1, 1, 5.0);
    for (int gi = 0; gi < 4; ++gi) {
        // Type 0 is the one coloured as fixed; type 1 on the diffusion time leaves column 11 white
        // below.
        ASSERT_TRUE(container->SetFitNumberParticlesType(gi, 0, 0));
        ASSERT_TRUE(container->SetFitDiffusionTime1Type(gi, 0, 1));
    }
    // Row 2 shows 1.000 and not its stored 8.0, which agrees with 2.0 * 4.0 / 8.0 from the rows of
    // channels 1 and 2. Rows 2 and 3 keep column 17 white although their type is the same as in
    // rows 0 and 1.
    const struct {
        std::int32_t row;
        const char* particles;
        bool column17Fixed;
    } cases[] = {{0, "2.000", true}, {1, "4.000", true}, {2, "1.000", false}, {3, "5.000", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Cell(c.row, 17), c.particles) << c.row;
        EXPECT_EQ(table.GetCellColor(c.row, 17), c.column17Fixed ? 0x123456u : 0xFFFFFFu) << c.row;
        EXPECT_EQ(table.GetCellColor(c.row, 18), 0x123456u) << c.row;
        EXPECT_EQ(table.GetCellColor(c.row, 11), 0xFFFFFFu) << c.row;
    }
    // A changed colour remakes every row.
    table.SetFixedParameterColor(0x654321);
    // The loop above filled these rows through Cell, so only the changed colour can have made them
    // stale again.
    EXPECT_TRUE(table.NeedsFill(0));
    EXPECT_TRUE(table.NeedsFill(3));
}

} // namespace
} // namespace ostra
