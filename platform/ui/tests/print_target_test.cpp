// Tests of the print targets: page geometry, orientation, the chooser's preset and the jobs.
#include <platform/ui/noninteractive.h>
#include <platform/ui/print_target.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace platform {
namespace {

// pdfinfo's value of `key` for the file, or empty when poppler is not installed.
std::string pdfInfoValue(const QString& path, const std::string& key) {
    // The shell's complaint about a missing pdfinfo is discarded; the pipe then yields no lines
    // and the value stays empty.
    const QByteArray command = "pdfinfo '" + path.toLocal8Bit() + "' 2>/dev/null";
    std::string value;
    if (std::FILE* pipe = popen(command.constData(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string text(line);
            // True only if the line starts with the key and its colon, so "Pages" does not pick up
            // the line "Page size:".
            if (text.rfind(key + ":", 0) == 0) {
                value = text.substr(key.size() + 1);
                value.erase(0, value.find_first_not_of(' '));
                // Cuts the line end: "Pages:   1" followed by a line break becomes "1". If nothing
                // but blanks is left, the position wraps round to 0 and the value becomes empty.
                value.erase(value.find_last_not_of("\r\n ") + 1);
            }
        }
        pclose(pipe);
    }
    return value;
}

// Qt rounds A4 to whole points: sizes and offsets are within 2 pixels of the millimetre values.
void expectNear(QSize got, QSize want) {
    EXPECT_NEAR(got.width(), want.width(), 2) << "width";
    EXPECT_NEAR(got.height(), want.height(), 2) << "height";
}
void expectNear(QPoint got, QPoint want) {
    // Passes x and y off as width and height to reuse the tolerance above, so a failure in x is
    // reported as "width".
    expectNear(QSize(got.x(), got.y()), QSize(want.x(), want.y()));
}

class PrintTargets : public ::testing::Test {
protected:
    void SetUp() override {
        // The mode is shared with other tests in the program, so its earlier value is kept and put
        // back in TearDown.
        m_wasNonInteractive = isNonInteractive();
        setNonInteractive(true);
        clearPresets();
        clearDialogLog();
    }
    void TearDown() override {
        clearPresets();
        setNonInteractive(m_wasNonInteractive);
    }
    // Each test gets a fresh fixture object and so its own folder, which is deleted with it.
    QTemporaryDir m_dir;
    bool m_wasNonInteractive = false;
};

TEST_F(PrintTargets, GeometryGivesTheSheetAndThePrintableAreaInDevicePixels) {
    struct Case {
        QPageLayout::Orientation orientation;
        QSize page;
    };
    // A4 at 300 dpi is 2480 x 3508 pixels; 5 mm margins are 59 pixels.
    for (const Case& c :
         {Case{QPageLayout::Portrait, {2480, 3508}}, Case{QPageLayout::Landscape, {3508, 2480}}}) {
        auto target = PrintTarget::pdf(m_dir.filePath("a.pdf"), QPageSize(QPageSize::A4),
                                       c.orientation, 300, QMarginsF(5, 5, 5, 5));
        const std::optional<PageGeometry> g = target->geometry();
        ASSERT_TRUE(g);
        EXPECT_EQ(g->fullPage.topLeft(), QPoint(0, 0));
        expectNear(g->fullPage.size(), c.page);
        expectNear(g->printable.topLeft(), QPoint(59, 59));
        // QRect's right edge is the last pixel inside, left + width - 1. For portrait that is 59 +
        // 2362 - 1 = 2420, which is 2480 - 60.
        EXPECT_NEAR(g->printable.right(), c.page.width() - 60, 2);
        EXPECT_EQ(g->resolutionX, 300);
        EXPECT_EQ(g->resolutionY, 300);
        EXPECT_EQ(target->orientation(), c.orientation);
    }
}

TEST_F(PrintTargets, TurningTheSheetSwapsItsSides) {
    auto target =
        PrintTarget::pdf(m_dir.filePath("a.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait);
    ASSERT_TRUE(target->setOrientation(QPageLayout::Landscape));
    // The geometry is asked for again after turning, as it describes the sheet at the time of the
    // call.
    expectNear(target->geometry()->fullPage.size(), QSize(3508, 2480));
}

TEST_F(PrintTargets, AJobWritesOneNamedPageWithItsGeometry) {
    const QString path = m_dir.filePath("sheet.pdf");
    auto target = PrintTarget::pdf(path, QPageSize(QPageSize::A4), QPageLayout::Portrait, 300,
                                   QMarginsF(5, 5, 5, 5));
    auto job = target->startJob("Invented Sample 7");
    ASSERT_TRUE(job.ok()) << job.error().message;
    PrintSurface& surface = **job;
    EXPECT_EQ(surface.documentName(), "Invented Sample 7");
    expectNear(surface.fullPageRect().size(), QSize(2480, 3508));
    expectNear(surface.printableRect().topLeft(), QPoint(59, 59));
    // Page size here means the printable area, not the whole sheet, so drawing code has to work
    // within the margins.
    EXPECT_EQ(surface.pageSize(), surface.printableRect().size());
    surface.painter().drawText(100, 100, "Plane");
    // The job must be ended before the file is examined.
    ASSERT_TRUE(surface.endDoc().ok());
    ASSERT_TRUE(QFile::exists(path));
    const std::string pages = pdfInfoValue(path, "Pages");
    // Without poppler the value is empty and these checks are skipped rather than failed.
    if (!pages.empty()) {
        EXPECT_EQ(pages, "1");
        EXPECT_EQ(pdfInfoValue(path, "Title"), "Invented Sample 7");
        EXPECT_NE(pdfInfoValue(path, "Page size").find("(A4)"), std::string::npos);
    }
}

TEST_F(PrintTargets, AnAbortedJobLeavesNoFileAndRefusesToEnd) {
    const QString path = m_dir.filePath("dropped.pdf");
    auto target = PrintTarget::pdf(path, QPageSize(QPageSize::A4), QPageLayout::Portrait);
    auto job = target->startJob("x");
    ASSERT_TRUE(job.ok());
    (*job)->painter().drawLine(0, 0, 10, 10);
    // Dropping the job also closes it: neither endDoc nor a second abort is accepted afterwards,
    // and no file remains.
    ASSERT_TRUE((*job)->abort().ok());
    EXPECT_TRUE((*job)->isAborted());
    EXPECT_FALSE((*job)->endDoc().ok());
    EXPECT_FALSE((*job)->abort().ok());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrintTargets, AJobIntoAFolderThatCannotBeWrittenFailsNamingThePath) {
    auto target = PrintTarget::pdf("/nonexistent-folder/sheet.pdf", QPageSize(QPageSize::A4),
                                   QPageLayout::Portrait);
    // Creating the target does not touch the folder; the failure shows only when a job starts.
    auto job = target->startJob("x");
    ASSERT_FALSE(job.ok());
    EXPECT_NE(job.error().message.find("/nonexistent-folder/sheet.pdf"), std::string::npos);
}

TEST_F(PrintTargets, WithoutAPersonEachJobPrintsToThePresetPdfOrIsCancelled) {
    auto target = defaultPrintTarget();
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isPdf());
    // The default without a person is an upright A4 sheet at 300 dpi.
    expectNear(target->geometry()->fullPage.size(), QSize(2480, 3508));
    const QString path = m_dir.filePath("preset.pdf");
    // The rule is good for one use, which lets the same target show both outcomes: the first job
    // writes this file, the second is cancelled.
    presetFilePath("Print", path.toStdString(), 1);
    auto job = target->startJob("Invented Sample 7");
    ASSERT_TRUE(job.ok()) << job.error().message;
    ASSERT_TRUE((*job)->endDoc().ok());
    EXPECT_TRUE(QFile::exists(path));
    const auto log = dialogLog();
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].caption, "Print");
    // The rule was used once: the next job has no file and is cancelled.
    auto cancelled = target->startJob("Invented Sample 7");
    ASSERT_FALSE(cancelled.ok());
    // Cancelling has its own code, so callers can tell it from a real printing failure.
    EXPECT_EQ(cancelled.error().code, kPrintCancelled);
}

TEST_F(PrintTargets, SetUpDialogsWithoutAPersonAreLoggedAndAnswerTheirPreset) {
    auto target =
        PrintTarget::pdf(m_dir.filePath("a.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait);
    // No rule matches yet, so the dialog counts as cancelled and returns false.
    EXPECT_FALSE(runPrintSetupDialog(*target));
    // The answer 1 is IDOK, valid for one dialog.
    presetAnswer("Page Setup", 1, 1);
    EXPECT_TRUE(runPageSetupDialog(*target));
    const auto log = dialogLog();
    // Both dialogs are logged in the order they ran, including the cancelled one.
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0].caption, "Print Setup");
    EXPECT_EQ(log[1].caption, "Page Setup");
}

} // namespace
} // namespace platform
