// The workbook reader on workbooks written by python3-xlwt: sheet names in order, the text of
// each kind of cell, and every way a file or a cell is refused (missing, cut, foreign, empty,
// too large, claiming too many cells, damaged at a computed offset, hostile cells).
#include <tools/filter/tests/filter_fixture.h>
#include <tools/filter/tests/make_workbook.h>

#include <tools/filter/workbook.h>

#include <csignal>

namespace filterdb::testing {
namespace {

// Drives the workbook reader end to end: a test builds an .xls file in the fixture's folder from a
// JSON description, opens it with Workbook::Open and compares what comes back as plain strings.
// Make writes the file, while Text and Refusal fold a result or its error into one string, so
// success and failure are checked by the same comparison. Sheets, rows and columns count from 1.
// The last test also follows the process id of the reader, which outlives a single workbook.
class WorkbookReader : public FilterFixture {
protected:
    // The sheets argument is the inside of a JSON array: sheet objects joined by commas, without
    // the outer brackets. A failed build is a non-fatal failure, so the path is returned even then
    // and the caller's own checks still run.
    fs::path Make(const std::string& name, const std::string& sheets) {
        const fs::path path = Folder() / name;
        const std::string said = MakeWorkbook(path, "{\"sheets\": [" + sheets + "]}");
        EXPECT_EQ(said, "");
        return path;
    }
    fs::path Sample() {
        // Each entry is row, column and a JSON value, so texts carry their own escaped quotes
        // while numbers stand bare. The last sheet has no cells, which covers an empty sheet.
        return Make("sample.xls", JsonSheet("Package 1", {{1, 1, "\"EF1\""},
                                                          {2, 1, "505"},
                                                          {3, 1, "-3"},
                                                          {4, 1, "0.5"},
                                                          {5, 1, "1e20"},
                                                          {6, 1, "0.1234567890123456789"},
                                                          {7, 1, "\"Gr\\u00fcn & Co\""},
                                                          {8, 1, "\"\""},
                                                          {2, 3, "\"ab\""}}) +
                                      ", " + JsonSheet("Zwei", {{1, 1, "1"}}) + ", " +
                                      JsonSheet("Package 3", {}));
    }
    static std::string Text(Workbook& workbook, int sheet, int row, int column) {
        auto text = workbook.CellText(sheet, row, column);
        return text ? *text
                    : "error " + std::to_string(text.error().code) + ": " + text.error().message;
    }
    // An error starts with its number, so "opened" can't be mistaken for one. The workbook itself
    // is gone on return.
    static std::string Refusal(const fs::path& path) {
        auto opened = Workbook::Open(path);
        return opened ? std::string("opened")
                      : std::to_string(opened.error().code) + ": " + opened.error().message;
    }
};

TEST_F(WorkbookReader, ListsTheSheetsInOrderAndReadsEachCellAsText) {
    auto workbook = Workbook::Open(Sample());
    ASSERT_TRUE(workbook.ok()) << workbook.error().message;
    EXPECT_EQ(workbook->SheetNames(), (std::vector<std::string>{"Package 1", "Zwei", "Package 3"}));
    // Numbers come back with at most 15 significant digits, so 0.1234567890123456789 reads as
    // 0.123456789012346. A gap between cells, a place beyond the used area and row 0 all give
    // empty text, not an error.
    const std::pair<std::pair<int, int>, std::string> cells[] = {
        {{1, 1}, "EF1"},       {{2, 1}, "505"},   {{3, 1}, "-3"},
        {{4, 1}, "0.5"},       {{5, 1}, "1e+20"}, {{6, 1}, "0.123456789012346"},
        {{7, 1}, "Grün & Co"}, {{8, 1}, ""},      {{2, 3}, "ab"},
        {{2, 2}, ""},          {{100, 1}, ""},    {{1, 200}, ""},
        {{0, 1}, ""}};
    for (const auto& [at, text] : cells)
        EXPECT_EQ(Text(*workbook, 1, at.first, at.second), text) << CellName(at.first, at.second);
    EXPECT_EQ(Text(*workbook, 2, 1, 1), "1");
    // Reading sheet 2 in between shows that a change of sheet leaves the earlier one readable.
    EXPECT_EQ(Text(*workbook, 1, 2, 1), "505") << "back on the first sheet";
    EXPECT_EQ(Text(*workbook, 3, 1, 1), "");
    // The workbook has three sheets, so index 4 is an error, unlike a cell out of range. Here
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(Text(*workbook, 4, 1, 1).rfind("error 9:", 0), 0u);
    workbook->Release();
    EXPECT_EQ(workbook->SheetCount(), 0);
    EXPECT_EQ(CellName(6, 2), "B6");
    // Column letters run on after Z: 28 is 26 + 2, hence AB.
    EXPECT_EQ(CellName(1, 28), "AB1");
}

TEST_F(WorkbookReader, RefusesFilesThatAreNoReadableWorkbookSayingWhy) {
    const fs::path sample = Sample();
    const std::string bytes = ReadFile(sample);
    const std::vector<fs::path> hostile = HostileWorkbooks(Folder(), bytes);
    std::string damaged = bytes;
    damaged[0x30] = '\x7f'; // the directory's first sector, far beyond the end
    const fs::path damagedPath = Folder() / "damaged.xls";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the file is opened below.
    std::ofstream(damagedPath, std::ios::binary) << damaged;
    // Each refusal is only the beginning of the expected message; the checks after the loop look
    // at the wording further on.
    const struct {
        fs::path path;
        std::string refusal;
    } cases[] = {
        {Folder() / "missing.xls", "432: File name or class name not found"},
        {Folder(), "432: File name or class name not found"},
        {hostile[0], "1004: The workbook"},
        {hostile[1], "1004: The workbook"},
        {hostile[2], "1004: The workbook"},
        {hostile[3], "1004: The workbook"},
        {damagedPath, "1004: The workbook"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.path).rfind(c.refusal, 0), 0u) << c.path << ": " << Refusal(c.path);
    // The file text.xls must already be in the folder by now, since a missing one would give the
    // 432 message of the first case.
    EXPECT_NE(Refusal(Folder() / "text.xls").find("cannot be read: malformed workbook"),
              std::string::npos);
    EXPECT_NE(Refusal(hostile[3]).find("more than 64 MiB"), std::string::npos);
    EXPECT_NE(Refusal(Folder() / "damaged.xls").find("leaves the file at offset"),
              std::string::npos)
        << Refusal(Folder() / "damaged.xls");
}

TEST_F(WorkbookReader, RefusesAWorkbookWhoseSheetsClaimMillionsOfCellsBeforeReadingIt) {
    // One cell in the last row and column makes a sheet of 65536 x 256 cells.
    const fs::path path = Make("wide.xls", JsonSheet("Wide", {{65536, 256, "1"}}));
    // The count is rows times columns of the sheet's extent, 65536 x 256 = 16777216, although a
    // single cell is stored.
    EXPECT_NE(Refusal(path).find("its sheets claim 16777216 cells, more than 4000000"),
              std::string::npos)
        << Refusal(path);
    // A few thousand rows of a real package are read.
    EXPECT_EQ(Refusal(Make("tall.xls", JsonSheet("Tall", {{5000, 13, "1"}}))), "opened");
}

TEST_F(WorkbookReader, RefusesHostileCellsNamingThem) {
    const std::string longText = std::string(300, 'x');
    // The file opens despite its bad cells: each is refused only when its text is asked for, so
    // one odd cell doesn't block the others.
    auto workbook = Workbook::Open(
        Make("hostile.xls", JsonSheet("Odd", {{1, 2, "NaN"},
                                              {2, 2, "Infinity"},
                                              {3, 2, "{\"date\": \"2024-01-02\"}"},
                                              {4, 2, JsonText(longText)},
                                              {5, 2, JsonText(std::string(255, 'y'))}})));
    ASSERT_TRUE(workbook.ok()) << workbook.error().message;
    EXPECT_EQ(Text(*workbook, 1, 1, 2),
              "error 1004: Cell B1 of sheet 'Odd' holds a number that is not finite");
    EXPECT_EQ(Text(*workbook, 1, 2, 2),
              "error 1004: Cell B2 of sheet 'Odd' holds a number that is not finite");
    EXPECT_EQ(Text(*workbook, 1, 3, 2),
              "error 1004: Cell B3 of sheet 'Odd' holds a date or a time, not a text or a number");
    EXPECT_EQ(Text(*workbook, 1, 4, 2),
              "error 1004: Cell B4 of sheet 'Odd' holds 300 characters, more than 255");
    // The limit is inclusive: 255 characters are returned whole, while the 300 above are refused.
    EXPECT_EQ(Text(*workbook, 1, 5, 2).size(), 255u);
}

TEST_F(WorkbookReader, OneReaderServesWorkbooksInTurnAndAFreshOneFollowsItsDeath) {
    const fs::path sample = Sample();
    // This workbook is a temporary that dies at the end of the statement, so the reader has to
    // outlast it to be found again below.
    ASSERT_TRUE(Workbook::Open(sample).ok());
    const pid_t reader = WorkbookReaderPid();
    // This must stop the test: kill with 0 would signal the test's own process group, and with -1
    // every process it may signal.
    ASSERT_GT(reader, 0);
    auto second = Workbook::Open(sample);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(WorkbookReaderPid(), reader) << "the reader is kept for the next workbook";
    EXPECT_EQ(Text(*second, 2, 1, 1), "1");

    // A reader killed between two workbooks is replaced, and the workbook read whole.
    ASSERT_EQ(::kill(reader, SIGKILL), 0);
    auto afterDeath = Workbook::Open(sample);
    ASSERT_TRUE(afterDeath.ok()) << afterDeath.error().message;
    EXPECT_EQ(Text(*afterDeath, 1, 7, 1), "Grün & Co");
    EXPECT_NE(WorkbookReaderPid(), reader);
}

} // namespace
} // namespace filterdb::testing
