// Tests of the print surfaces: page counts, sizes and failures.
#include <platform/ui/print_surface.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace platform {
namespace {

// Draws short documents on PDF and image surfaces and checks what comes out: page counts, pixel
// sizes, page contents and refusals. A surface is created, drawn on through its painter, moved on
// with newPage and closed with endDoc, after which the results are read. PDF pages are counted by
// searching the raw file for page objects, so no PDF library is needed; -1 means the file could
// not be opened. Sizes are given in millimetres for PDF and in pixels for images.
int countPdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    // "/Type /Pages" (the page tree) also starts with "/Type /Page": count only whole words.
    int pages = 0;
    for (qsizetype at = data.indexOf("/Type /Page"); at >= 0;
         at = data.indexOf("/Type /Page", at + 1)) {
        const qsizetype next = at + qsizetype(sizeof("/Type /Page") - 1);
        if (next >= data.size() || data[next] != 's')
            ++pages;
    }
    return pages;
}

TEST(PrintSurface, TwoPagesToPdfGiveATwoPagePdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    auto surface = createPdfSurface(path, QSizeF(210, 297), 300);
    ASSERT_TRUE(surface.ok()) << surface.error().message;
    // The first star opens the result, the second the pointer that owns the surface.
    PrintSurface& s = **surface;
    EXPECT_NEAR(s.pageSize().width(), 2480, 2); // 210 mm at 300 dpi
    s.painter().drawText(100, 100, "Page 1");
    ASSERT_TRUE(s.newPage().ok());
    s.painter().drawText(100, 100, "Page 2");
    // The file is complete only after this call, so the pages are counted afterwards.
    const Status ended = s.endDoc();
    ASSERT_TRUE(ended.ok()) << ended.message();
    EXPECT_EQ(s.pageCount(), 2);
    EXPECT_EQ(countPdfPages(path), 2);

    // Cross-check with poppler where it is installed.
    const QByteArray command = "pdfinfo '" + path.toLocal8Bit() + "' 2>/dev/null";
    if (std::FILE* pipe = popen(command.constData(), "r")) {
        char line[256];
        int pages = -1;
        while (std::fgets(line, sizeof line, pipe))
            std::sscanf(line, "Pages: %d", &pages);
        // A missing pdfinfo makes the shell return a nonzero status, and the cross-check is
        // skipped.
        if (pclose(pipe) == 0) {
            EXPECT_EQ(pages, 2);
        }
    }
}

TEST(PrintSurface, SurfaceDestroyedWhileOpenStillWritesAValidPdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("unfinished.pdf");
    {
        auto surface = createPdfSurface(path, QSizeF(100, 100));
        ASSERT_TRUE(surface.ok());
        (*surface)->painter().drawLine(0, 0, 100, 100);
    }
    EXPECT_EQ(countPdfPages(path), 1);
}

TEST(PrintSurface, PdfInUnwritableFolderFailsAtCreation) {
    auto surface = createPdfSurface("/nonexistent-folder/report.pdf", QSizeF(210, 297));
    ASSERT_FALSE(surface.ok());
    // The message must name the path, so that a user can tell which file failed.
    EXPECT_NE(surface.error().message.find("/nonexistent-folder/report.pdf"), std::string::npos);
}

TEST(PrintSurface, ImagePagesKeepWhatWasDrawnOnEach) {
    auto surface = createImageSurface(QSize(40, 30), 96);
    ASSERT_TRUE(surface.ok());
    ImageSurface& s = **surface;
    EXPECT_EQ(s.pageSize(), QSize(40, 30));
    s.painter().fillRect(0, 0, 10, 10, Qt::black);
    ASSERT_TRUE(s.newPage().ok());
    s.painter().fillRect(30, 20, 10, 10, Qt::red);
    ASSERT_TRUE(s.endDoc().ok());
    ASSERT_EQ(s.pages().size(), 2u);
    EXPECT_EQ(s.pages()[0].pixelColor(5, 5), QColor(Qt::black));
    // Pages start out white, and the black square at the top left must not reach the second page,
    // nor the red one the first.
    EXPECT_EQ(s.pages()[0].pixelColor(35, 25), QColor(Qt::white));
    EXPECT_EQ(s.pages()[1].pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(s.pages()[1].pixelColor(35, 25), QColor(Qt::red));
}

TEST(PrintSurface, EndedDocumentRefusesMorePages) {
    auto surface = createImageSurface(QSize(10, 10));
    ASSERT_TRUE(surface.ok());
    ASSERT_TRUE((*surface)->endDoc().ok());
    // Once ended, the document refuses a further page and also a second end.
    EXPECT_FALSE((*surface)->newPage().ok());
    EXPECT_FALSE((*surface)->endDoc().ok());
    EXPECT_FALSE((*surface)->isOpen());
}

TEST(PrintSurface, InvalidSizesAreRefused) {
    EXPECT_FALSE(createImageSurface(QSize(0, 10)).ok());
    EXPECT_FALSE(createPdfSurface("x.pdf", QSizeF(0, 10)).ok());
}

} // namespace
} // namespace platform
