// A 2.5-D window's copies pasted on a print page, with the data server in the test and the
// offline instrument in a separate mavik: the print window draws them through the relief renderer
// from the settings the copies carry, and its printed page shows the coloured relief in the
// rainbow and the profiles' axis titles as text.
#include <data-server/analysis/ui/tests/pseudo3d_scan_fixture.h>

#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/printing/page/print_bar_layout.h>
#include <data-server/printing/page/ui/print_frame_window.h>
#include <data-server/printing/page/ui/print_view.h>

#include <platform/testing/command_output.h>
#include <platform/ui/clipboard.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace ostra {
namespace {

using platform::testing::CommandOutput;
using platform::testing::WaitProcessingEvents;

class Pseudo3dOnPrintPage : public test_support::Pseudo3dScanFixture {};

TEST_F(Pseudo3dOnPrintPage, CopiedReliefsPastedOnAPrintPagePrintInTheirColoursWithTheirAxisTitles) {
    platform::setNonInteractive(true);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("reliefs.pdf");
    platform::presetFilePath("Print", pdf.toStdString());
    QGuiApplication::clipboard()->clear();
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 256, 256));
    CRecordingDocument* document = ScanOnce();
    ASSERT_TRUE(document);
    CRecordingWindowManager* windows = WindowsOf(document);
    ASSERT_TRUE(windows);
    CPseudo3dView* relief = ShowPseudo3d(*windows);
    ASSERT_TRUE(relief);
    relief->SetPalette(1196);

    ASSERT_TRUE(platform::call<IOstra::MultiImagePrintWindow>(m_session).ok());
    CPrintVbFrameWindow* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* print = dynamic_cast<CPrintVbFrameWindow*>(widget))
            window = print;
    ASSERT_TRUE(window);
    CPrintView& page = *window->View();
    for (const std::int32_t mode : {1077, 1074}) {
        relief->SetDisplayMode(mode);
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(relief->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
        ASSERT_TRUE(WaitProcessingEvents(
            [] { return platform::ClipboardHolds(QString::fromLatin1(kImageClipboardMimeType)); }));
        ASSERT_TRUE(page.OnCommand(PrintBarCommand::kPaste));
    }
    // Each copy brings the window's picture and its relief: the pictures are taken off the
    // page, so that what prints is the reliefs' own drawing.
    CPrintSheet& sheet = page.Sheet();
    for (std::int32_t i = sheet.Count() - 1; i >= 0; --i)
        if (sheet.Item(i).Kind() != PageItemKind::Relief) {
            if (i > 0)
                sheet.BringToFront(i);
            ASSERT_TRUE(sheet.DeleteFirstItem());
        }
    ASSERT_EQ(sheet.Count(), 2);
    ASSERT_TRUE(page.OnCommand(PrintBarCommand::kPrint));
    ASSERT_TRUE(WaitProcessingEvents([&] { return QFile(pdf).size() > 0; }));
    const std::string text =
        CommandOutput("pdftotext -raw '" + pdf.toStdString() + "' - 2>/dev/null");
    for (const char* title : {"Intensity", "x", "y"})
        EXPECT_NE(text.find(title), std::string::npos) << title << " in " << text;
    const QString shot = dir.filePath("page");
    (void)CommandOutput("pdftoppm -r 50 -png -singlefile '" + pdf.toStdString() + "' '" +
                        shot.toStdString() + "'");
    const QImage printed(shot + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());
    const std::set<QRgb> colours = test_support::PictureColours(printed);
    std::int32_t rainbow = 0;
    for (int v = 0; v < 256; ++v)
        rainbow += colours.count(relief->Renderer()->PaletteColour(static_cast<std::uint8_t>(v)));
    EXPECT_GT(rainbow, 5) << "the coloured relief, not a grey image";
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)QFile::copy(pdf, QString::fromUtf8(shots) + QStringLiteral("/relief-page.pdf"));
    delete window;
}

} // namespace
} // namespace ostra
