// The topography's surface pass and diagram panes on a scanned stack, with the data server in the
// test and the offline instrument in a separate mavik: a 20-plane z-stack runs a surface pass
// (maximum, no filter) to its command 1327, the tilt correction writes the document's display
// image, and the three statistics panes draw it in a test frame.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_job.h>
#include <data-server/analysis/topography/topography_tilt.h>
#include <data-server/analysis/topography/ui/topography_curve_of_tp_view.h>
#include <data-server/analysis/topography/ui/topography_gradient_histo_view.h>
#include <data-server/analysis/topography/ui/topography_z_histo_view.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>

#include <platform/testing/command_output.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <cstdlib>

namespace ostra {
namespace {

using platform::testing::CommandOutput;
using platform::testing::WaitProcessingEvents;

class TopographyOnScan : public test_support::ScannedDocumentFixture {};

int Count(const QImage& image, bool (*wanted)(QRgb)) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += wanted(image.pixel(x, y)) ? 1 : 0;
    return n;
}

TEST_F(TopographyOnScan, AScannedStackBecomesASurfaceThatThePanesDraw) {
    platform::setNonInteractive(true);
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Stack", 128, 128));
    test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(20));
    CRecordingDocument* document = ScanOnce();
    ASSERT_TRUE(document);
    CImageContainer* source = document->GetImageContainer();
    ASSERT_TRUE(source);
    ASSERT_EQ(source->GetDimensions().planes, 20u);
    CImageContainer* display = document->GetFurtherImageContainer(2, true);
    CImageContainer* intensity = document->GetFurtherImageContainer(3, true);
    ASSERT_TRUE(display && intensity);

    // The pass on its worker, its command posted to the test's thread as to a view.
    auto* height = new CImageContainer;
    auto* raw = new CImageContainer;
    auto* job = new CTopographyJob;
    int done = 0;
    QWidget owner;
    TopographySurfaceRequest request;
    request.source = source;
    request.heightMap = height;
    request.rawHeightMap = raw;
    request.surfaceIntensity = intensity;
    request.filterKind = TopographyCommand::kNoFilter;
    request.owner = [window = QPointer<QWidget>(&owner), &done](std::int32_t command) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, &done, command] {
                if (window && command == TopographyCommand::kPassDone)
                    ++done;
            },
            Qt::QueuedConnection);
    };
    ASSERT_TRUE(job->StartSurface(std::move(request)));
    ASSERT_TRUE(WaitProcessingEvents([&] { return done == 1; }));
    EXPECT_EQ(raw->m_heightsPerPlane, 0xFE0000 / 19);
    EXPECT_EQ(height->m_dataType, CImageContainer::kDataHeightMap);

    display->m_dataType = CImageContainer::kDataHeightMap;
    ASSERT_TRUE(CorrectTopographyTilt(display, height, false, false, false, 0, 0));
    EXPECT_EQ(display->GetDimensions().samples, 128u);

    auto* windows = dynamic_cast<IRecordingViewOwner*>(WindowsOf(document));
    ASSERT_TRUE(windows);
    QWidget frame;
    frame.resize(1200, 360);
    auto* z = new CTopographyZHistoView(&frame);
    auto* tp = new CTopographyCurveOfTpView(&frame);
    auto* gradient = new CTopographyGradientHistoView(&frame);
    ASSERT_TRUE(z->Create(windows) && tp->Create(windows) && gradient->Create(windows));
    z->setGeometry(0, 0, 400, 360);
    tp->setGeometry(400, 0, 400, 360);
    gradient->setGeometry(800, 0, 400, 360);
    frame.show();
    ASSERT_TRUE(WaitProcessingEvents([&] { return z->isVisible() && gradient->isVisible(); }));
    const QImage shot = frame.grab().toImage();
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)shot.save(QString::fromUtf8(shots) + QStringLiteral("/topography_panes.png"));
    ASSERT_TRUE(z->Diagram() && tp->Diagram());
    EXPECT_GT(Count(z->grab().toImage(),
                    [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }),
              50)
        << "red bars";
    EXPECT_DOUBLE_EQ(tp->Diagram()->YData[0]->GetValue(0), 100.0);
    EXPECT_GT(Count(tp->grab().toImage(), [](QRgb c) { return qGray(c) < 40; }), 100)
        << "the tp curve";
    EXPECT_TRUE(z->ParameterText());

    // On a real screen (a run under Xvfb): a person's right click on the parameter line copies
    // the parameters, and the screen is kept for its look.
    const char* shots = std::getenv("KYR_SHOT_DIR");
    if (shots != nullptr && QGuiApplication::platformName() == QStringLiteral("xcb")) {
        platform::presetAnswer("TopographyParameters", TopographyPaneCommand::kCopyParameters, 1);
        QApplication::clipboard()->setText("before");
        const QPoint at = z->mapToGlobal(QPoint(40, z->ParameterLineRect().center().y()));
        (void)CommandOutput("xdotool mousemove --sync " + std::to_string(at.x()) + " " +
                            std::to_string(at.y()) + " click 3");
        EXPECT_TRUE(WaitProcessingEvents([&] {
            return QApplication::clipboard()->text().toStdString() == *z->ParameterText();
        })) << QApplication::clipboard()->text().toStdString();
        (void)CommandOutput(std::string("import -window root '") + shots +
                            "/topography_screen.png'");
    }

    delete z;
    delete tp;
    delete gradient;
    job->Release();
    height->Release();
    raw->Release();
}

} // namespace
} // namespace ostra
