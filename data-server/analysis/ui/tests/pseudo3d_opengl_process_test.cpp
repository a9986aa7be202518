// The 2.5-D window's "Shaded" mode on a scanned document, the offline instrument in a separate
// mavik, under an X server with Mesa, as a person reaches it: the display bar's 2.5-D button, the
// 2.5-D bar's "Shaded" button, a drag that tips the relief upright, the render properties
// changed, and the mode's menu opening "3D Renderer". A scan of one value shows the colour the
// lighting model gives for the render properties; the dialog names Mesa's OpenGL.
#include <data-server/analysis/ui/tests/pseudo3d_scan_fixture.h>

#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/tests/relief_lighting.h>
#include <data-server/panels/dialogs/render_properties_dialog.h>
#include <data-server/recording/ui/tests/bar_window_access.h>

#include <platform/gl/gl_window.h>
#include <platform/gl/rendering_context.h>
#include <platform/gl/window_surface.h>
#include <platform/ui/control_id.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

constexpr std::int32_t kShadedButton = 1343;
constexpr std::uint8_t kValue = 128;

class Pseudo3dOpenGlOnScan : public test_support::Pseudo3dScanFixture {};

TEST_F(Pseudo3dOpenGlOnScan, AScanOfOneValueIsLitAsTheRenderPropertiesSayAndTheDialogNamesMesa) {
    ASSERT_TRUE(platform::gl::ContextsAvailable());
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 256, 256, {"Ch1"}));
    CRecordingDocument* document = ScanOnce();
    ASSERT_TRUE(document);
    // One value everywhere: a flat plane.
    CImageContainer& image = *document->GetImageContainer();
    const std::vector<std::uint8_t> line(256, kValue);
    for (std::uint32_t y = 0; y < 256; ++y)
        ASSERT_TRUE(image.WriteLine(0, 0, 0, y, 256, SampleType::k8Bit, line.data()));
    CRecordingWindowManager* windows = WindowsOf(document);
    ASSERT_TRUE(windows);
    CPseudo3dView* view = ShowPseudo3d(*windows);
    ASSERT_TRUE(view);

    // "Shaded" on the 2.5-D bar.
    CDialogBarWithPipesWindow* reliefBar =
        test_support::BarWindow(*windows, RecordingDialogBar::Pseudo3d);
    ASSERT_TRUE(reliefBar);
    test_support::ClickBarButton(reliefBar, kShadedButton);
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->DisplayMode() == kShadedButton; }));
    ASSERT_TRUE(view->ProgressiveRenderer());
    platform::gl::Window glWindow = view->ProgressiveRenderer()->GetHwnd();
    ASSERT_TRUE(glWindow.isVisible());

    // The render properties as a person sets them in their dialog, which tells the window.
    CRenderPropertiesDialog* properties = windows->GetViewReferences().renderProperties;
    ASSERT_TRUE(properties);
    properties->Properties() = test_support::SideLight(10.0);
    properties->NotifyOwner();

    // A drag downwards over the relief tips it upright (tilt 80): a new picture each time.
    const std::int32_t draws = view->ScreenDraws();
    QWidget* surface = glWindow.widget();
    const QPoint from = surface->rect().center();
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    for (int dy = 20; dy <= 800; dy += 20) {
        const QPoint to = from + QPoint(0, dy);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), surface->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &move);
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(0, 800));
    EXPECT_DOUBLE_EQ(view->Renderer()->Tilt(), 80);
    ASSERT_TRUE(WaitProcessingEvents(
        [&] { return view->ScreenDraws() > draws && !view->ProgressiveRenderer()->IsBusy(); }));

    // The screen under the middle of the window: the plane's top, lit from 60 degrees.
    const CRenderProperties lit = test_support::SideLight(10.0);
    const double f = 256, c0 = (f + 1) / 2 - 1, zs = 256 * view->Renderer()->Height() / 256;
    const double el = test_support::kLitElevation;
    const std::array<double, 3> expected = test_support::FlatLitColour(
        lit, {c0 + f * std::cos(el) * 10 - 128, c0 - 128, f * std::sin(el) * 10 - kValue * zs});
    const QRect onScreen = glWindow.screenRect();
    std::array<double, 3> seen{};
    QImage grab;
    const bool matched = WaitProcessingEvents([&] {
        grab = QGuiApplication::primaryScreen()
                   ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
                   .toImage();
        seen = {};
        const QPoint centre = grab.rect().center();
        for (int y = centre.y() - 3; y <= centre.y() + 3; ++y)
            for (int x = centre.x() - 3; x <= centre.x() + 3; ++x) {
                seen[0] += qRed(grab.pixel(x, y)) / 49.0;
                seen[1] += qGreen(grab.pixel(x, y)) / 49.0;
                seen[2] += qBlue(grab.pixel(x, y)) / 49.0;
            }
        for (int i = 0; i < 3; ++i)
            if (std::fabs(seen[std::size_t(i)] - expected[std::size_t(i)]) > 4)
                return false;
        return true;
    });
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)grab.save(QString::fromUtf8(shots) + QStringLiteral("/pseudo3d-shaded.png"));
    EXPECT_TRUE(matched) << seen[0] << " " << seen[1] << " " << seen[2] << " for " << expected[0]
                         << " " << expected[1] << " " << expected[2];

    // "Renderer" of the mode's menu opens "3D Renderer", which names the platform's OpenGL; a
    // person reads it and cancels.
    platform::setNonInteractive(false);
    std::string vendor;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->windowTitle() != QStringLiteral("3D Renderer"))
            return;
        if (auto* field = qobject_cast<QLabel*>(platform::findControl(dialog, 2145)))
            vendor = field->text().toStdString();
        qobject_cast<QAbstractButton*>(platform::findControl(dialog, 2))->click();
        person.stop();
    });
    person.start(20);
    EXPECT_TRUE(view->OnCommand(Pseudo3dCommand::kRenderer, 0));
    person.stop();
    platform::setNonInteractive(true);
    EXPECT_EQ(vendor, platform::gl::Renderer().vendor);
    EXPECT_EQ(view->RendererChoice(), 1) << "cancelled: the choice stays";
    EXPECT_EQ(view->CallsOffUiThread(), 0);
}

} // namespace
} // namespace ostra
