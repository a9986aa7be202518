// The adjustment seen in the program's windows: the data server in this process with its
// recording windows, a real mavik booted in mode 1 on the simulated instrument, and
// "Tolven.Document" created by its registration. Mid-adjustment the line scan's window shows the
// diagram of the line and the procedure's progress in its title. With KYR_LOOK_DIR set the window
// is saved there as "line-scan-window.png" and, on a display, the screen as "screen.png".
// The data server's acquisition headers come first (Qt's headers make "slots" a keyword).
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tests/run_regsvr.h>
#include <pinhole/library/tests/tolven_session_fixture.h>

#include <hardware-control/testing/simulated_instrument_setup.h>

#include <platform/automation/class_registry.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tolven {
namespace {

class TolvenSimulatedWindowTest : public ostra::test_support::ScannedDocumentFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(mavik::test_support::ConfigureSimulatedInstrument(m_sandbox).empty());
        ScannedDocumentFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_root->DisconnectHardware();
        ASSERT_TRUE(m_root->ConnectHardware(false));
        ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 256, 256));
        ASSERT_NO_FATAL_FAILURE(test_support::SwitchLasersOn(m_mavik));
        platform::setNonInteractive(true);
        ASSERT_EQ(test_support::RunRegsvr({TOLVEN_LIBRARY}), 0);
    }
    void TearDown() override {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        (void)QCoreApplication::exec();
        ScannedDocumentFixture::TearDown();
    }
};

// The colours of the picture.
int Colours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST_F(TolvenSimulatedWindowTest, MidAdjustmentTheLineScansWindowShowsTheDiagramAndTheProgress) {
    const char* lookDir = std::getenv("KYR_LOOK_DIR");
    QString title;
    QImage picture;
    QWidget keys;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!picture.isNull())
            return;
        ostra::CRecordingWindowManager* windows = WindowsOf(NewestDocument());
        QWidget* frame = windows ? windows->Frame() : nullptr;
        if (!frame || !frame->windowTitle().contains("position to maximum"))
            return;
        title = frame->windowTitle();
        picture = frame->grab().toImage();
        if (lookDir) {
            const std::filesystem::path folder(lookDir);
            picture.save(QString::fromStdString((folder / "line-scan-window.png").string()));
            if (QGuiApplication::platformName() == "xcb") {
                const std::string shot =
                    "import -window root '" + (folder / "screen.png").string() + "'";
                (void)std::system(shot.c_str());
            }
        }
        // Seen: Escape ends the adjustment.
        QCoreApplication::postEvent(
            &keys, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    watch.start(20);
    auto document = platform::createObject(kTolvenDocumentProgId);
    ASSERT_TRUE(document.ok()) << document.error().message;
    EXPECT_EQ(
        platform::call<ITolven::AdjustPinhole>(*document, std::int32_t{1}, m_session).valueOr(-1),
        0);
    watch.stop();
    ASSERT_FALSE(picture.isNull()) << "no line scan window with the progress in its title";
    EXPECT_TRUE(title.startsWith("X position to maximum") ||
                title.startsWith("Y position to maximum"))
        << title.toStdString();
    EXPECT_GT(Colours(picture), 3) << "an empty window";
    EXPECT_EQ(platform::call<ITolven::ErrorStatus>(*document).valueOr(-1), 3);
    ASSERT_TRUE(WaitForScanEnd());
}

} // namespace
} // namespace tolven
