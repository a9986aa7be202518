// The correlation report on small containers: which curves it takes and in which order, where
// its pages break, how the compressed table is cut to the page, what its pictures show, and which
// pages automatic printing sends to a recording printer when.
#include <data-server/correlation/presentation/fcs_report.h>

#include <data-server/core/safe_string.h>
#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/presentation/fcs_print_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_report_pictures.h>
#include <data-server/correlation/presentation/fcs_report_table.h>
#include <data-server/correlation/presentation/fcs_result_grid.h>
#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>
#include <data-server/correlation/presentation/tests/fake_fcs_windows.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/docu_stream.h>
#include <data-server/printing/documentation/tests/docu_test_printers.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <utility>
#include <vector>

namespace ostra {
namespace {

using P = IOleFcsMeasureParameters;
using Item = std::pair<std::int32_t, std::int32_t>;

// How often `word` starts a line of `text`.
int LinesStartingWith(const std::string& text, const std::string& word) {
    // The first line has no line break before it, so it is checked by itself. The loop then looks
    // behind each CRLF. If the text ends with one, at + 2 equals its length, a position that
    // compare still accepts.
    int count = text.compare(0, word.size(), word) == 0 ? 1 : 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        if (text.compare(at + 2, word.size(), word) == 0)
            ++count;
    return count;
}

// Splits the text at the page breaks, so n breaks give n + 1 entries. A break at the very end
// therefore adds a last entry with nothing in it.
std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages(1);
    for (char c : text) {
        // The cast makes the comparison independent of whether char is signed.
        if (static_cast<std::uint8_t>(c) == kPageBreakByte)
            pages.emplace_back();
        else
            pages.back() += c;
    }
    return pages;
}

// Rows of text "r<row>c<column>" under headings "Column <c>", every row filled.
void FillGrid(CFcsResultGrid& grid, std::int32_t rows, std::int32_t columns) {
    // The texts name their own row and column, so a test can tell from one exported cell which
    // grid cell it came from. The headings are wider than the cells of the small grids and thus
    // set the column widths in the cutting test.
    ASSERT_TRUE(grid.SetSize(rows, columns));
    for (std::int32_t c = 0; c < columns; ++c) {
        grid.SetColumnTitle(c, "Column " + std::to_string(c));
        grid.SetColumnAlignment(c, c % 2 ? FcsGridAlignment::Right : FcsGridAlignment::Left);
    }
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c)
            grid.SetCellText(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
        grid.SetRowFilled(r, true);
    }
}

int InkPixels(const QPicture& picture) {
    QImage image(500, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The report's pictures measure 5000 x 1200 units, so a tenth of that fills the 500 x 120
    // image. Every pixel that is not pure white counts, the softened edges of lines and text
    // included.
    painter.scale(0.1, 0.1);
    painter.drawPicture(0, 0, picture);
    // The painter has to finish before the image's pixels are read.
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

// Connects a report to a real editor, the two bars, a grid and a container that starts without
// curves. Tests add curves with Measured and Fitted, choose a range or type on the print bar,
// build the report and read the result from the editor's text and items.
class FcsReportTest : public testing::DialogProfileTest {
protected:
    void SetUp() override {
        DialogProfileTest::SetUp();
        ASSERT_TRUE(tableBar.FillStrips(resources));
        ASSERT_TRUE(printBar.FillStrips(resources));
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(12);
        editor.Attach(nullptr, font);
        // 60 lines of 80 cells. The page counts and the cuts of the compressed table below follow
        // from this size.
        editor.SetPageSize(60, 80);
        container->GetContainerPair(index, repeat);
        // The report is given the address of the grid while that is still empty. Tests fill it
        // later, and the report must read it when it builds.
        report.SetSources({container, &tableBar, &printBar, &grid, true});
        curves.method->PutText(SettingIndex(P::MeasureTask), "Series 4");
    }
    void TearDown() override {
        // The container was made with new and is given up through Release, before the profile
        // fixture is taken down.
        container->Release();
        DialogProfileTest::TearDown();
    }
    // `correlations` auto-correlations of `repeats` repeats, every curve measured.
    void Measured(int correlations, int repeats) {
        // The set has to exist before its curves can be filled. Each curve gets 40 points, and 0.1
        // x c makes the correlations differ from one another.
        ASSERT_TRUE(curves.AddSet(
            std::vector<std::pair<int, int>>(std::size_t(correlations), {1, 0}), repeats));
        for (int c = 0; c < correlations; ++c)
            for (int r = 0; r < repeats; ++r)
                ASSERT_TRUE(curves.Curve(c, r, 0.1 * c, 40));
    }
    void Fitted(std::int32_t gi, std::int32_t r) {
        ASSERT_TRUE(curves.Fit(gi, r, 2.5, 150e-6, 2, 2));
    }
    // Asks for items 0, 1, 2 and so on until NextItem returns false, and collects the pairs of
    // correlation and repeat. A repeat of -1 stands for the average.
    std::vector<Item> Items(bool automatic = false) {
        std::vector<Item> items;
        std::int32_t gi = -1, r = 0;
        for (std::int32_t n = 0; report.NextItem(n, automatic, gi, r); ++n)
            items.emplace_back(gi, r);
        return items;
    }

    CFcsDataContainer* container = new CFcsDataContainer;
    testing::FcsCurveFixture curves{*container};
    testing::AllBarResources resources;
    CFcsTableDialogBar tableBar;
    CFcsPrintDialogBar printBar;
    CFcsResultGrid grid;
    CDocuEditor editor;
    CFcsReport report{&editor};
    std::int32_t index = 0, repeat = 0;
};

TEST_F(FcsReportTest, CurvesAreTakenInOrderWithTheAverageAfterTheRepeats) {
    Measured(2, 2);
    EXPECT_EQ(Items(), (std::vector<Item>{{0, 0}, {0, 1}, {0, -1}, {1, 0}, {1, 1}, {1, -1}}));
    ASSERT_TRUE(container->SetSelected(1, 1, 1));
    ASSERT_TRUE(printBar.Click(FcsPrintButton::kSelection));
    // One selected curve out of six: the average of its correlation does not come along.
    EXPECT_EQ(Items(), (std::vector<Item>{{1, 1}}));
    EXPECT_EQ(Items(true).size(), 6u) << "an automatic report takes every curve";
    // The current curve may be an average, and it is then reported by itself.
    ASSERT_TRUE(container->SetContainerPair(0, -1));
    ASSERT_TRUE(printBar.Click(FcsPrintButton::kCurrent));
    EXPECT_EQ(Items(), (std::vector<Item>{{0, -1}}));
}

// Curve 0 has a place in the set but no data and is left out. Curve 1 is followed by no average,
// as there is one repeat.
TEST_F(FcsReportTest, OneRepeatHasNoAverageAndCurvesWithoutDataAreLeftOut) {
    ASSERT_TRUE(curves.AddSet({{1, 0}, {1, 0}}, 1));
    ASSERT_TRUE(curves.Curve(1, 0, 0.0));
    EXPECT_EQ(Items(), (std::vector<Item>{{1, 0}}));
}

TEST_F(FcsReportTest, NoSelectionOrNoCurrentCurveReportsNothing) {
    Measured(2, 1);
    for (const std::int32_t button : {FcsPrintButton::kSelection, FcsPrintButton::kCurrent}) {
        SCOPED_TRACE(button);
        // A correlation of -1 means that there is no current curve. Build still returns true: an
        // empty report is a valid result and not an error.
        ASSERT_TRUE(container->SetContainerPair(-1, 0));
        ASSERT_TRUE(printBar.Click(button));
        for (const std::int32_t type : {FcsReportType::kFull, FcsReportType::kStandard}) {
            ASSERT_TRUE(report.Build(-1, -1, type, false));
            EXPECT_EQ(LinesStartingWith(editor.GetText(), "Task"), 0);
            EXPECT_EQ(editor.GetItemCount(), 0);
        }
    }
}

// Five curves with a break after the second and the fourth give pages of 2, 2 and 1.
TEST_F(FcsReportTest, TheStandardReportPutsTwoCurvesOnAPage) {
    Measured(5, 1);
    ASSERT_TRUE(printBar.Click(FcsPrintButton::kStandard));
    ASSERT_TRUE(report.Rebuild());
    EXPECT_EQ(report.ReportItems(), 5);
    EXPECT_EQ(editor.GetItemCount(), 5) << "one correlation picture per curve";
    const std::vector<std::string> pages = Pages(editor.GetText());
    ASSERT_EQ(pages.size(), 3u) << "page breaks after the second and the fourth curve";
    const std::vector<int> perPage{2, 2, 1};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(LinesStartingWith(pages[p], "Task"), perPage[p]);
        // The first (and third, and fifth) curve ends with three blank lines.
        const std::size_t second = pages[p].find("\r\nTask", 1);
        if (perPage[p] == 2) {
            // second is the line break before the second "Task". The 6 characters before it are
            // three more CRLF: one ends the last text line and, with this one, they leave three
            // blank lines. The search starts at 1 to pass over a break at the very start of the
            // page.
            EXPECT_EQ(pages[p].substr(second - 6, 10), "\r\n\r\n\r\n\r\nTa");
        }
    }
    // The fifth curve ends with its blank lines as well, although no curve follows it.
    EXPECT_NE(pages[2].find("\r\n\r\n\r\n\r\n"), std::string::npos);
}

TEST_F(FcsReportTest, TheFullReportGivesEveryCurveItsPageWithBothPictures) {
    Measured(2, 1);
    Fitted(0, 0);
    Fitted(1, 0);
    ASSERT_TRUE(printBar.Click(FcsPrintButton::kFull));
    ASSERT_TRUE(report.Rebuild());
    // Two fitted curves with a correlation and a deviation picture each. Both curves are followed
    // by a page break, so the text has three parts, the last without a curve.
    EXPECT_EQ(editor.GetItemCount(), 4);
    const std::vector<std::string> pages = Pages(editor.GetText());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(LinesStartingWith(pages[0], "Task"), 1);
    EXPECT_EQ(LinesStartingWith(pages[1], "Task"), 1);
    EXPECT_EQ(pages[2], "\r\n") << "nothing after the last break";
    // The micro sign is the single byte B5 here and not a UTF-8 pair. The escape ends before the
    // s, which is not a hexadecimal digit.
    EXPECT_NE(pages[0].find("150 \xB5s"), std::string::npos) << "in the editor's code page";
    // A rebuild replaces the report.
    ASSERT_TRUE(report.Rebuild());
    // Had the second Rebuild appended its blocks, there would be 8 pictures and 4 curves.
    EXPECT_EQ(editor.GetItemCount(), 4);
    EXPECT_EQ(report.ReportItems(), 2);
}

TEST_F(FcsReportTest, AnAppendedCurveContinuesThePageRhythmAndKeepsThePageShown) {
    Measured(6, 1);
    ASSERT_TRUE(printBar.Click(FcsPrintButton::kStandard));
    ASSERT_TRUE(report.Rebuild());
    ASSERT_GE(editor.GetPageCount(), 3);
    // The preview is moved off the first page beforehand, so that a build which resets it would be
    // noticed.
    ASSERT_EQ(editor.SetPreviewPage(1), kEditorOk);
    // The last argument appends the block to the report. Six curves with a break after every
    // second one fill three pages, so the count of curves has to go on from 6 for the seventh to
    // open page 4.
    ASSERT_TRUE(report.Build(5, 0, FcsReportType::kStandard, true));
    EXPECT_EQ(report.ReportItems(), 7);
    EXPECT_EQ(editor.GetPreviewPage(), 1);
    EXPECT_EQ(Pages(editor.GetText()).size(), 4u) << "the seventh curve starts page 4";
}

TEST_F(FcsReportTest, ChangedDataIsDrawnAfreshOnceForgottenAndAlwaysWhenAutomatic) {
    Measured(1, 1);
    ASSERT_TRUE(report.Build(-1, -1, FcsReportType::kFull, false));
    ASSERT_EQ(editor.GetItemCount(), 1) << "no fit: no deviation picture";
    // The fit arrives after the pictures of this curve were drawn, so pictures kept from the first
    // build are now out of date.
    Fitted(0, 0);
    ASSERT_TRUE(report.AutoPrintStart());
    ASSERT_TRUE(report.Build(0, 0, FcsReportType::kFull, true));
    // The count is 2 and not 3, so the series started by AutoPrintStart does not keep the picture
    // of the earlier report.
    EXPECT_EQ(editor.GetItemCount(), 2) << "an automatic block draws what the data holds now";
    // An ordinary build may use kept pictures again. After a change of data they have to be
    // dropped first, or the new deviation picture would be missing.
    report.ForgetPictures();
    ASSERT_TRUE(report.Build(-1, -1, FcsReportType::kFull, false));
    EXPECT_EQ(editor.GetItemCount(), 2);
}

// The first report has no editor. The second has one but no printer, and printing a measurement
// needs both.
TEST_F(FcsReportTest, WithoutAnEditorNothingIsBuiltOrPrinted) {
    CFcsReport none(nullptr);
    EXPECT_FALSE(none.Build(-1, -1, FcsReportType::kFull, false));
    EXPECT_FALSE(none.AutoPrintStart());
    EXPECT_FALSE(none.AutoPrintFinish());
    EXPECT_FALSE(report.AutoPrintMeasurement(0, 0, FcsReportType::kFull)) << "no printer";
}

TEST(FcsReportTable, AWideTableIsCutIntoColumnBandsWithinRowBands) {
    CFcsResultGrid grid;
    FillGrid(grid, 7, 12);
    CDocuTable table;
    ASSERT_TRUE(ExportGridToDocuTable(grid, table, false, false));
    ASSERT_EQ(table.GetColumns(), 12);
    EXPECT_EQ(table.GetAlignment(0), CDocuTable::kLeft);
    EXPECT_EQ(table.GetAlignment(1), CDocuTable::kRight);
    // "Column 10" and "Column 11" are 11 wide with their margin, the others 10.
    const std::vector<DocuTablePiece> pieces = CutDocuTable(table, 45, 4);
    const std::vector<DocuTablePiece> expected{{0, 4, 0, 4}, {4, 8, 0, 4}, {8, 12, 0, 4},
                                               {0, 4, 4, 7}, {4, 8, 4, 7}, {8, 12, 4, 7}};
    EXPECT_EQ(pieces, expected);
    // No column fits into 5, so each of the 12 stands in a piece of its own. All 7 rows fit into
    // one band, which makes 12 pieces.
    EXPECT_EQ(CutDocuTable(table, 5, 7).size(), 12u) << "a column wider than the page alone";
    // No room for rows gives no pieces at all, instead of a cut that makes no progress.
    EXPECT_TRUE(CutDocuTable(table, 45, 0).empty());
}

TEST(FcsReportTable, HiddenColumnsAndTheCurrentOrSelectedRowsChooseWhatIsExported) {
    CFcsResultGrid grid;
    FillGrid(grid, 3, 4);
    // The exported table closes the gap: its column 1 is the grid's column 2, hence "r2c2" below.
    grid.SetColumnShown(1, false);
    grid.SetCurrentRow(2);
    struct Case {
        bool currentOnly, selectedOnly;
        std::int32_t rows;
    } cases[] = {{false, false, 3}, {true, false, 1}, {false, true, 1}};
    // No row is selected, so the third case falls back to the current row 2. In all three cases
    // the last exported row is thus grid row 2.
    for (const Case& c : cases) {
        CDocuTable table;
        ASSERT_TRUE(ExportGridToDocuTable(grid, table, c.currentOnly, c.selectedOnly));
        EXPECT_EQ(table.GetColumns(), 3);
        ASSERT_EQ(table.GetRows(), c.rows);
        CSafeString text;
        ASSERT_TRUE(table.GetCell(text, c.rows - 1, 1));
        EXPECT_EQ(std::string(text.GetString()), "r2c2");
    }
    CFcsResultGrid empty;
    CDocuTable table;
    // A grid without a size has nothing to export, and the call says so by returning false.
    EXPECT_FALSE(ExportGridToDocuTable(empty, table, false, false));
}

TEST_F(FcsReportTest, TheCompressedReportBreaksAfterEveryFullBandOfTheTable) {
    Measured(1, 1);
    // Eight columns of 10 fill the width of 80 and the other four take 42, which gives two column
    // bands. 70 rows make bands of 54 and 16, so there are 2 x 2 = 4 tables. The two with 16 rows
    // share the third page, since they are not full.
    FillGrid(grid, 70, 12);
    ASSERT_TRUE(printBar.Click(FcsPrintButton::kCompressed));
    ASSERT_TRUE(report.Rebuild());
    const std::vector<std::string> pages = Pages(editor.GetText());
    // Header of 4 lines and a blank one, then 60 - 5 - 1 = 54 rows a band: two row bands of
    // two column bands each, the first two full.
    EXPECT_EQ(LinesStartingWith(editor.GetText(), "Task"), 1);
    EXPECT_EQ(editor.GetItemCount(), 4);
    EXPECT_EQ(pages.size(), 3u);
}

// The range on the print bar is set to the selection, but no row is selected. The table then holds
// the current row 3 instead of being empty.
TEST_F(FcsReportTest, CompressedSelectedOnlyWithoutSelectionKeepsTheCurrentRow) {
    Measured(1, 1);
    FillGrid(grid, 5, 3);
    grid.SetCurrentRow(3);
    ASSERT_TRUE(printBar.Click(FcsPrintButton::kSelection));
    ASSERT_TRUE(report.Build(-1, -1, FcsReportType::kCompressed, false));
    ASSERT_EQ(editor.GetItemCount(), 1);
    // The editor holds pictures as well as tables. The cast gives null for anything else, which
    // the next check catches before the pointer is used.
    const auto* table = dynamic_cast<const CDocuTable*>(editor.GetItem(0));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRows(), 1);
    CSafeString text;
    ASSERT_TRUE(table->GetCell(text, 0, 0));
    EXPECT_EQ(std::string(text.GetString()), "r3c0");
}

TEST_F(FcsReportTest, PicturesShowTheCurvesAndTheDeviationNeedsAFit) {
    Measured(1, 1);
    const std::optional<QPicture> measured = CreateFcsCorrelationPicture(*container, 0, 0, true);
    ASSERT_TRUE(measured);
    // InkPixels scales by exactly this size, so labels beyond the edges would be missing from its
    // count.
    EXPECT_EQ(measured->boundingRect(), QRect(0, 0, 5000, 1200)) << "the labels lie inside";
    EXPECT_GT(InkPixels(*measured), 500);
    EXPECT_FALSE(CreateFcsDeviationPicture(*container, 0, 0, true)) << "no fit";
    Fitted(0, 0);
    const std::optional<QPicture> deviation = CreateFcsDeviationPicture(*container, 0, 0, true);
    ASSERT_TRUE(deviation);
    EXPECT_GT(InkPixels(*deviation), 500);
    auto chart = CreateFcsCorrelationDiagram(*container, 0, 0, true);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->YData.size(), 2u) << "measured curve and model";
    // The markers are the first and last fitted points, counted from 0. With 40 points and 2 left
    // out at each end these are 2 and 37.
    EXPECT_EQ(chart->LeftMarker, 2);
    EXPECT_EQ(chart->RightMarker, 40 - 2 - 1);
    EXPECT_FALSE(CreateFcsCorrelationPicture(*container, 5, 0, true)) << "no such curve";
}

TEST(FcsReportColors, CurveNumbersCycleThroughEightColoursAndAreBlackWithoutABar) {
    // The number counts modulo eight: 9 leaves 1 and so has the colour of curve 1. Without the bar
    // every number gives 0, which is black.
    const std::pair<std::int32_t, std::uint32_t> cases[] = {
        {0, 0x000000}, {1, 0x0000C0}, {7, 0x7FFF00}, {9, 0x0000C0}};
    for (const auto& [n, color] : cases) {
        EXPECT_EQ(FcsReportCurveColor(n, true), color) << n;
        EXPECT_EQ(FcsReportCurveColor(n, false), 0u) << n;
    }
}

// ---- automatic printing on a recording printer ----

class FcsAutoPrintTest : public FcsReportTest {
protected:
    void SetUp() override {
        FcsReportTest::SetUp();
        report.SetPrinter(&printer);
    }
    // A printer of 80 cells across (8 + 80 + 5 with the margins) whose pages grow with `lines`:
    // 14 gives 28 lines a page, so that a full block with two pictures takes three.
    static PrinterMetrics Page(int lines) {
        // A cell is 10 x 20 units. The width of 930 is 93 cells. With lines = 14 the height is 40
        // x 15 + 120 = 720, or 36 rows, 8 more than the 28 lines of text. Raising lines by one
        // adds two lines of text.
        return {{10, 20}, {930, 40 * (lines + 1) + 120}, std::nullopt, {}};
    }
    testing::FixedPrinter printer{Page(14)};
};

// The last page can still take further text, so a measurement prints the pages before it and
// leaves it to AutoPrintFinish. Each step is a print job of its own, and m_job shows the pages of
// the latest one.
TEST_F(FcsAutoPrintTest, ABlockOfThreePagesPrintsTwoAndTheFinishTheThird) {
    Measured(2, 1);
    Fitted(0, 0);
    ASSERT_TRUE(report.AutoPrintStart());
    ASSERT_TRUE(report.AutoPrintMeasurement(0, 0, FcsReportType::kFull));
    ASSERT_EQ(editor.GetPageCount(), 3)
        << editor.GetLineCount() << " lines, " << editor.GetLinesPerPage() << " a page";
    EXPECT_EQ(printer.m_jobs, 1);
    EXPECT_EQ(printer.m_job.pages.size(), 2u);
    EXPECT_EQ(printer.m_documentName, "Mirovane 2 Report");
    EXPECT_EQ(report.PagesPrinted(), 2);
    ASSERT_TRUE(report.AutoPrintFinish());
    EXPECT_EQ(printer.m_jobs, 2);
    EXPECT_EQ(printer.m_job.pages.size(), 1u);
    EXPECT_EQ(report.PagesPrinted(), 3);
}

TEST_F(FcsAutoPrintTest, ABlockWithoutANewFullPagePrintsNothing) {
    // Hides the fixture's printer of the same name. Page(58) has 116 lines, enough for a first
    // block to leave its page open. The report keeps the address, so this printer must live as
    // long as the report prints.
    testing::FixedPrinter printer(Page(58));
    report.SetPrinter(&printer);
    Measured(3, 1);
    ASSERT_TRUE(report.AutoPrintStart());
    ASSERT_TRUE(report.AutoPrintMeasurement(0, 0, FcsReportType::kStandard));
    ASSERT_EQ(editor.GetPageCount(), 1);
    EXPECT_EQ(printer.m_jobs, 0);
    ASSERT_TRUE(report.AutoPrintMeasurement(1, 0, FcsReportType::kStandard));
    // The page break after the second curve begins page 2: page 1 is final.
    ASSERT_TRUE(report.AutoPrintMeasurement(2, 0, FcsReportType::kStandard));
    EXPECT_EQ(printer.m_jobs, 1);
    // After each step the last page is the one that may still grow, so one page is left unprinted.
    EXPECT_EQ(report.PagesPrinted(), editor.GetPageCount() - 1);
    ASSERT_TRUE(report.AutoPrintFinish());
    EXPECT_EQ(printer.m_jobs, 2);
    EXPECT_EQ(report.PagesPrinted(), editor.GetPageCount());
    // A second finish is no error: it returns true without starting a job.
    ASSERT_TRUE(report.AutoPrintFinish());
    EXPECT_EQ(printer.m_jobs, 2) << "nothing left to print";
}

// A compressed report is one table over the whole grid, so single measurements add nothing to the
// editor and print nothing. AutoPrintFinish builds the table and prints it in one job.
TEST_F(FcsAutoPrintTest, TheCompressedReportPrintsOnlyAtTheFinishWithEveryCurve) {
    Measured(2, 1);
    FillGrid(grid, 2, 3);
    ASSERT_TRUE(report.AutoPrintStart());
    ASSERT_TRUE(report.AutoPrintMeasurement(0, 0, FcsReportType::kCompressed));
    ASSERT_TRUE(report.AutoPrintMeasurement(1, 0, FcsReportType::kCompressed));
    EXPECT_EQ(printer.m_jobs, 0);
    EXPECT_EQ(editor.GetItemCount(), 0);
    ASSERT_TRUE(report.AutoPrintFinish());
    EXPECT_EQ(printer.m_jobs, 1);
    EXPECT_EQ(editor.GetItemCount(), 1);
    const auto* table = dynamic_cast<const CDocuTable*>(editor.GetItem(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRows(), 2);
}

TEST_F(FcsAutoPrintTest, ACompressedSeriesWithoutCurvesStillPrintsItsTableAtTheFinish) {
    Measured(1, 1);
    FillGrid(grid, 2, 3);
    ASSERT_TRUE(report.AutoPrintStart());
    // No measurement has told the report its type, so the finish is given it. Without that
    // argument it would have nothing to go by.
    ASSERT_TRUE(report.AutoPrintFinish(FcsReportType::kCompressed));
    EXPECT_EQ(printer.m_jobs, 1);
    EXPECT_EQ(editor.GetItemCount(), 1);
}

TEST_F(FcsAutoPrintTest, AFailedJobFailsTheStep) {
    Measured(1, 1);
    Fitted(0, 0);
    // The printer refuses the job itself. AutoPrintStart still succeeds, as it does not open a
    // job; the first measurement with full pages does.
    printer.m_refuseStart = true;
    ASSERT_TRUE(report.AutoPrintStart());
    EXPECT_FALSE(report.AutoPrintMeasurement(0, 0, FcsReportType::kFull));
    EXPECT_EQ(report.LastPrintError(), kEditorPrinterInit);
    EXPECT_EQ(report.PagesPrinted(), 0) << "the pages are still to be printed";
    // The failed pages were not counted as printed, so the finish tries them again and meets the
    // same refusal.
    EXPECT_FALSE(report.AutoPrintFinish());
    // This printer accepts the job and fails while printing. That gives a different error code
    // than a refused start, and the open job has to be aborted.
    testing::FixedPrinter losing(Page(12), /*failAt=*/1);
    report.SetPrinter(&losing);
    EXPECT_FALSE(report.AutoPrintFinish());
    EXPECT_EQ(report.LastPrintError(), kEditorPrinter);
    EXPECT_TRUE(losing.m_job.aborted);
}

} // namespace
} // namespace ostra
