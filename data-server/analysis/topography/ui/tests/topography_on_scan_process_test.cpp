// The topography's surface pass and diagram panes on a scanned stack, with the data server in the
// test and the offline instrument in a separate mavik: a 20-plane z-stack runs a surface pass
// (maximum, no filter) to its command 1327, the tilt correction writes the document's display
// image, and the three statistics panes draw it in a test frame; the height profile pane measures
// along a line across it with its strip, and the profile table copies its text.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_job.h>
#include <data-server/analysis/topography/topography_measure_strip.h>
#include <data-server/analysis/topography/topography_tilt.h>
#include <data-server/analysis/topography/ui/tests/profile_pane_gestures.h>
#include <data-server/analysis/topography/ui/topography_curve_of_tp_view.h>
#include <data-server/analysis/topography/ui/topography_gradient_histo_view.h>
#include <data-server/analysis/topography/ui/topography_profile_view.h>
#include <data-server/analysis/topography/ui/topography_table_view.h>
#include <data-server/analysis/topography/ui/topography_z_histo_view.h>
#include <data-server/overlay/overlay_element.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_data.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>

#include <platform/testing/command_output.h>
#include <platform/ui/queued_call.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ostra {
namespace {

using platform::testing::CommandOutput;
using platform::testing::WaitProcessingEvents;
using test_support::ClickStrip;
using test_support::Drag;
using test_support::ProfilePoint;

class TopographyOnScan : public test_support::ScannedDocumentFixture {
protected:
    // A scanned 20-plane stack, its surface pass and tilt correction: the document's display
    // image is written.
    CRecordingDocument* ScanSurface();
};

// The test for a pixel is a plain function pointer, so a lambda passed here cannot capture
// anything.
int Count(const QImage& image, bool (*wanted)(QRgb)) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += wanted(image.pixel(x, y)) ? 1 : 0;
    return n;
}

CRecordingDocument* TopographyOnScan::ScanSurface() {
    CRecordingDocument* document = nullptr;
    // The ASSERT macros return without a value, which a function returning a pointer does not
    // allow, so the steps run in a void lambda. A failed step leaves the lambda with the document
    // still null; callers must therefore check the result before they use it.
    [&] {
        platform::setNonInteractive(true);
        // A fatal failure inside SetUpScan ends just that function; this wrapper makes it end the
        // steps here as well.
        ASSERT_NO_FATAL_FAILURE(SetUpScan("Stack", 128, 128));
        test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(20));
        CRecordingDocument* scanned = ScanOnce();
        ASSERT_TRUE(scanned);
        CImageContainer* source = scanned->GetImageContainer();
        ASSERT_TRUE(source);
        ASSERT_EQ(source->GetDimensions().planes, 20u);
        // These two images come from the document: the surface pass fills the intensity and the
        // tilt correction the display image. The height maps and the job made below are the test's
        // own and are given back with Release.
        CImageContainer* display = scanned->GetFurtherImageContainer(2, true);
        CImageContainer* intensity = scanned->GetFurtherImageContainer(3, true);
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
        // The callback only posts, so the counter is changed on the test's thread and needs no
        // lock. The widget is declared after the counter and so destroyed before it: a call that
        // arrives late finds the window pointer null and does not touch the counter.
        request.owner = [window = QPointer<QWidget>(&owner), &done](std::int32_t command) {
            platform::postQueued(QCoreApplication::instance(), [window, &done, command] {
                if (window && command == TopographyCommand::kPassDone)
                    ++done;
            });
        };
        ASSERT_TRUE(job->StartSurface(std::move(request)));
        // The posted call runs when this thread handles its events, so the wait has to process
        // them; sleeping would never see the counter change.
        ASSERT_TRUE(WaitProcessingEvents([&] { return done == 1; }));
        // Twenty planes have 19 gaps between them; the integer division gives 876112.
        EXPECT_EQ(raw->m_heightsPerPlane, 0xFE0000 / 19);
        EXPECT_EQ(height->m_dataType, CImageContainer::kDataHeightMap);

        display->m_dataType = CImageContainer::kDataHeightMap;
        // The correction reads the pass's height map and writes the display image, so the height
        // map may be released only after it.
        ASSERT_TRUE(CorrectTopographyTilt(display, height, false, false, false, 0, 0));
        EXPECT_EQ(display->GetDimensions().samples, 128u);
        job->Release();
        height->Release();
        raw->Release();
        document = scanned;
    }();
    return document;
}

TEST_F(TopographyOnScan, AScannedStackBecomesASurfaceThatThePanesDraw) {
    CRecordingDocument* document = ScanSurface();
    ASSERT_TRUE(document);
    // The panes take the document's windows through this interface; a null result of the cast
    // stops the test before any pane is made.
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
    // The picture is kept only when the variable names a directory, and a failed save does not
    // fail the test.
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)shot.save(QString::fromUtf8(shots) + QStringLiteral("/topography_panes.png"));
    ASSERT_TRUE(z->Diagram() && tp->Diagram());
    // The scanned heights are not known in advance, so the pixel counts are checked against low
    // limits rather than exact numbers.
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
    // xdotool moves the pointer of an X server, so this part needs the xcb platform as well as a
    // directory for the picture.
    if (shots != nullptr && QGuiApplication::platformName() == QStringLiteral("xcb")) {
        // The menu's answer is set before the click that asks for it, as nobody is there to
        // choose.
        platform::presetAnswer("TopographyParameters", TopographyPaneCommand::kCopyParameters, 1);
        // A known text keeps an older copy of the parameters on the clipboard from passing for a
        // new one.
        QApplication::clipboard()->setText("before");
        // xdotool works in screen coordinates, so the point in the parameter line is mapped from
        // the pane to the screen.
        const QPoint at = z->mapToGlobal(QPoint(40, z->ParameterLineRect().center().y()));
        (void)CommandOutput("xdotool mousemove --sync " + std::to_string(at.x()) + " " +
                            std::to_string(at.y()) + " click 3");
        // The click comes back through the X server as an ordinary event, so the clipboard changes
        // some time after the command has returned.
        EXPECT_TRUE(WaitProcessingEvents([&] {
            return QApplication::clipboard()->text().toStdString() == *z->ParameterText();
        })) << QApplication::clipboard()->text().toStdString();
        (void)CommandOutput(std::string("import -window root '") + shots +
                            "/topography_screen.png'");
    }

    // The frame is the panes' parent and would delete them itself; deleting them first takes them
    // off its list, so they are not deleted twice.
    delete z;
    delete tp;
    delete gradient;
}

TEST_F(TopographyOnScan, TheProfileAcrossTheSurfaceIsMeasuredAndItsTableCopied) {
    platform::setNonInteractive(true);
    CRecordingDocument* document = ScanSurface();
    ASSERT_TRUE(document);
    auto* windows = dynamic_cast<IRecordingViewOwner*>(WindowsOf(document));
    ASSERT_TRUE(windows);
    QWidget frame;
    frame.resize(1300, 420);
    auto* profile = new CTopographyProfileView(&frame);
    auto* table = new CTopographyTableView(&frame);
    ASSERT_TRUE(profile->Create(windows) && table->Create(windows));
    profile->setGeometry(0, 0, 1000, 420);
    table->setGeometry(1000, 0, 300, 420);
    frame.show();
    ASSERT_TRUE(WaitProcessingEvents([&] { return profile->isVisible() && table->isVisible(); }));
    // Both panes get the same line, along row 64 from column 4 to 123 of the 128 x 128 image: 120
    // columns, which is why the copied table is later expected to have more than 100 lines.
    profile->SetProfileLine(4, 64, 123, 64);
    table->SetProfileLine(4, 64, 123, 64);
    ASSERT_TRUE(profile->Diagram() && table->Table());

    CTopographyDialogBar* bar = profile->Bar();
    ASSERT_TRUE(bar);
    // If the bar does not accept the check, its strips are filled from the test resources and the
    // check is tried once more.
    if (!bar->SetCheck(TopographyBarId::kMeasure, true)) {
        ASSERT_TRUE(bar->FillStrips(EveryBarResource()));
        ASSERT_TRUE(bar->SetCheck(TopographyBarId::kMeasure, true));
    }
    // The check must be set before this call; the strip is then expected at once, with no wait for
    // events.
    profile->OnMeasureModeChanged();
    CKyrToolbarControl* strip = profile->MeasureStrip();
    ASSERT_TRUE(strip && strip->isVisible()) << "Measure down shows the strip";

    // Marker 1 dragged with the mouse: the left marker's distance follows it.
    ClickStrip(strip, ProfileStripCommand::kMarker);
    ASSERT_TRUE(profile->AreMarkersShown());
    (void)profile->grab();
    // These are references into the pane's own diagram, not copies, so the pane must keep that
    // diagram while the test drags and redraws. ProfilePoint uses the plot as drawn last, hence
    // the grab before points are taken from it.
    const CDiagram& d = *profile->Diagram();
    const CDiagramData& x = *d.XData[0];
    const auto before = profile->GetMarkerPositions();
    ASSERT_TRUE(before);
    const double grip = x.GetValue(d.LeftMarker);
    // The marker is an index into the x data. The target lies 20 samples further on, held to the
    // last one: of 120 samples, marker 110 would go to 119.
    const double target = x.GetValue(std::min(d.LeftMarker + 20, x.Count - 1));
    // The axis minimum puts both ends of the drag on the bottom edge of the plot, so the marker is
    // gripped there and moved sideways.
    Drag(profile, ProfilePoint(*profile, grip, d.YAxis->GetDisplayMin()),
         ProfilePoint(*profile, target, d.YAxis->GetDisplayMin()));
    const auto after = profile->GetMarkerPositions();
    ASSERT_TRUE(after);
    EXPECT_GT(after->left, before->left) << "the marker table's values moved";

    // A line with the line tool along a third of the profile: its text reads its length.
    ClickStrip(strip, ProfileStripCommand::kLine);
    (void)profile->grab();
    // The line is drawn in the pane, but its element is looked up in the measurement overlay of
    // the document's image.
    CVectorOverlayModel* overlay = document->GetImageContainer()->GetMeasurementOverlay();
    ASSERT_TRUE(overlay);
    const double from = d.XAxis->GetDisplayMin(), span = d.XAxis->GetDisplayMax() - from;
    const double level = (d.YAxis->GetDisplayMin() + d.YAxis->GetDisplayMax()) / 2;
    // Both ends have the same height, so the length is the distance along x alone, a third of the
    // span.
    Drag(profile, ProfilePoint(*profile, from + span / 3, level),
         ProfilePoint(*profile, from + 2 * span / 3, level));
    ASSERT_EQ(overlay->GetNumberElements(), 1);
    // Finishing the line puts the strip back to the selection tool.
    EXPECT_TRUE(strip->IsChecked(ProfileStripCommand::kSelection));
    const std::string text = overlay->Element(0)->MeasureText().GetString();
    double length = 0;
    // The first part of the format skips everything before the first digit and is not counted, so
    // a result of 1 means that the length was read.
    ASSERT_EQ(std::sscanf(text.c_str(), "%*[^0-9]%lf", &length), 1) << text;
    // The axis is in metres and the text in µm, hence the 1e6. A span of 30 µm expects 10 µm, give
    // or take 0.3; the 3 % leaves room for ends rounded to whole pixels.
    EXPECT_NEAR(length, span / 3 * 1e6, span / 3 * 1e6 * 0.03) << text;
    const QImage shot = frame.grab().toImage();
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)shot.save(QString::fromUtf8(shots) + QStringLiteral("/topography_profile.png"));

    // Copy table: the two columns' text on the clipboard.
    QApplication::clipboard()->setText("before");
    CopyTableToClipboard(*table);
    const std::string copied = QApplication::clipboard()->text().toStdString();
    // A search that may match at position 0 only tests how the text begins; \xC2\xB5 is the micro
    // sign in UTF-8.
    EXPECT_EQ(copied.rfind("Distance  (\xC2\xB5m)\tz  (\xC2\xB5m)", 0), 0u) << copied.substr(0, 40);
    EXPECT_GT(std::count(copied.begin(), copied.end(), '\n'), 100) << "one line per sample";

    // On a real screen (a run under Xvfb): a person picks the line tool and draws a second line
    // lower down, and the screen is kept for its look.
    const char* shots = std::getenv("KYR_SHOT_DIR");
    if (shots != nullptr && QGuiApplication::platformName() == QStringLiteral("xcb")) {
        const auto xdotool = [](const QPoint& at, const char* action) {
            (void)CommandOutput("xdotool mousemove --sync " + std::to_string(at.x()) + " " +
                                std::to_string(at.y()) + " " + action);
        };
        QRect lineButton;
        ASSERT_TRUE(strip->GetButtonRectById(ProfileStripCommand::kLine, lineButton));
        xdotool(strip->mapToGlobal(lineButton.center()), "click 1");
        // The wait asks for both: the button down and its command delivered, so that the press
        // that follows meets the line tool.
        ASSERT_TRUE(WaitProcessingEvents([&] {
            return strip->IsChecked(ProfileStripCommand::kLine) && !strip->HasUndeliveredCommand();
        }));
        // The first line lies in the middle of the axis, so half of what is above it is a quarter
        // of the range: on an axis from 0 to 8 the first line is at 4 and this one at 2, clear of
        // it.
        const double low = d.YAxis->GetDisplayMin() + (d.YAxis->GetDisplayMax() - level) / 2;
        xdotool(profile->mapToGlobal(ProfilePoint(*profile, from + span / 6, low)), "mousedown 1");
        EXPECT_TRUE(WaitProcessingEvents([&] { return overlay->GetNumberElements() == 2; }))
            << "the press begins the line";
        // An empty action just moves the pointer, so the pane sees the drag pass through a middle
        // point while the button is held.
        xdotool(profile->mapToGlobal(ProfilePoint(*profile, from + span / 2, low)), "");
        xdotool(profile->mapToGlobal(ProfilePoint(*profile, from + 5 * span / 6, low)),
                "mouseup 1");
        EXPECT_TRUE(WaitProcessingEvents([&] {
            return strip->IsChecked(ProfileStripCommand::kSelection) != 0;
        })) << "the release finishes it";
        // The count is checked again after the release, which must finish the line begun by the
        // press and not add another.
        EXPECT_EQ(overlay->GetNumberElements(), 2);
        (void)CommandOutput(std::string("import -window root '") + shots +
                            "/topography_profile_screen.png'");
    }
    delete profile;
    delete table;
}

} // namespace
} // namespace ostra
