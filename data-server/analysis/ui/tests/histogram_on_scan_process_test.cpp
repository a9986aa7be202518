// The histogram window of scanned documents, with the data server in the test and the offline
// instrument in a separate mavik: a two-channel 512 x 512 scan switched to the histogram by the
// display bar shows a bar diagram per channel in the channel's colour with its footer, Show Table
// shows the table, Copy puts one picture and the image block on the clipboard, the print preview
// prints both diagrams, Area measures a dragged rectangle, Scatter counts the pairs of a rectangle
// on the scatter diagram and marks the matching pixels, and a continuous scan is followed on the
// user-interface thread to its end.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/analysis/ui/histogram_area_measure_view.h>
#include <data-server/analysis/ui/histogram_diagram_view.h>
#include <data-server/analysis/ui/histogram_scatter_view.h>
#include <data-server/analysis/ui/histogram_table_view.h>
#include <data-server/analysis/ui/histogram_view.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>
#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/panels/bars/ui/histogram_dialog_bar_window.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/panels/controls/ui/color_select_ctrl.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/printing/preview/ui/recording_view_print_preview.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/command_output.h>

#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <string>

namespace ostra {
namespace {

using platform::testing::CommandOutput;
using platform::testing::WaitProcessingEvents;

// The tests click real buttons on the bars and then read the views' state. The first two ids are
// buttons of the Display bar, the third one of the Select bar. A click may take effect only after
// queued events have run, so a step that depends on one polls with WaitProcessingEvents for the
// state it needs. An assertion placed straight after a click could still see the old state.
constexpr std::int32_t kHistogramButton = 1102;
constexpr std::int32_t kPrintPreviewButton = 1104;
constexpr std::int32_t kCopyButton = 1011;

// How many pixels of the picture have exactly the colour.
int PixelsOf(const QImage& picture, const QColor& colour) {
    // The comparison is exact, so pixels blended at an edge or under text do not count. The result
    // is a lower bound of the area painted in the colour, which is why callers compare it with a
    // threshold or a tolerance.
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += picture.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// Red is in the lowest byte: 0x0000FF becomes (255, 0, 0) and 0x00FF00 becomes (0, 255, 0). Bits
// above the third byte are ignored.
QColor FromColorRef(std::uint32_t c) {
    return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
}

// Takes a scanned document to its histogram window. SwitchToHistogram works on any window manager
// and reports failure as null; ScanIntoHistogram runs the whole path for a plane and leaves the
// results in the three members.
class HistogramOnScan : public test_support::ScannedDocumentFixture {
protected:
    // The document's window switched to the histogram with the display bar, made large enough
    // for bars of several pixels.
    CHistogramView* SwitchToHistogram(CRecordingWindowManager& windows) {
        // The bar has to be shown before its window is looked up and clicked. Each step that fails
        // returns null, so a caller must assert the result before using it.
        if (!windows.ShowDialogBar(RecordingDialogBar::Display, true))
            return nullptr;
        CDialogBarWithPipesWindow* display =
            test_support::BarWindow(windows, RecordingDialogBar::Display);
        if (!display)
            return nullptr;
        test_support::ClickBarButton(display, kHistogramButton);
        // Window type 14 is the state the histogram button leads to. The active window is fetched
        // after this wait, because before it the cast below could meet the view that was active
        // until then.
        if (!WaitProcessingEvents([&] { return windows.GetCurrentWindowType() == 14; }))
            return nullptr;
        windows.Frame()->Outer()->resize(1700, 950);
        auto* view = dynamic_cast<CHistogramView*>(windows.GetActiveWindow());
        // The pane is asked for again at every poll, as it may be missing or not yet laid out
        // after the resize. If the cast gave null, the wait is skipped and null is returned.
        if (view && !WaitProcessingEvents([&] {
                CHistogramDiagramView* first = view->GetDiagramPane(0);
                return first && first->isVisible() && first->width() > 1200;
            }))
            return nullptr;
        return view;
    }
    // A two-channel 512 x 512 plane scanned and switched to the histogram, whose bar is shown.
    void ScanIntoHistogram() {
        // A fatal assertion leaves just the function it stands in. The wrapper passes a failure in
        // SetUpScan on to this helper, and the tests wrap their call of this helper for the same
        // reason; without it they would go on with null members.
        ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 512, 512));
        CRecordingDocument* document = ScanOnce();
        ASSERT_TRUE(document);
        m_windows = WindowsOf(document);
        ASSERT_TRUE(m_windows);
        // The histogram button is not clicked until the window manager accepts the display mode.
        ASSERT_TRUE(WaitProcessingEvents([&] { return m_windows->CanSwitchToDisplayMode(7); }));
        m_view = SwitchToHistogram(*m_windows);
        ASSERT_TRUE(m_view);
        QDockWidget* dock = m_windows->Bar(RecordingDialogBar::Histogram);
        // A missing dock and a dock with another kind of widget both end as null here, so the one
        // assertion below covers both.
        m_bar = dock ? dynamic_cast<CHistogramDialogBarWindow*>(dock->widget()) : nullptr;
        ASSERT_TRUE(m_bar);
        ASSERT_TRUE(WaitProcessingEvents([&] { return m_bar->isVisible(); }));
    }

    // Null until ScanIntoHistogram has succeeded. The class does not delete these objects; it just
    // points to them.
    CRecordingWindowManager* m_windows = nullptr;
    CHistogramView* m_view = nullptr;
    CHistogramDialogBarWindow* m_bar = nullptr;
};

TEST_F(HistogramOnScan, AScannedPlaneShowsItsChannelsAndPrintsAndCopiesThem) {
    // The path for "Print" is set before anything is clicked, since nobody is there to choose a
    // file. The test later waits for the output at exactly this path.
    platform::setNonInteractive(true);
    // The directory is removed with this object at the end of the test, so a printout worth
    // keeping has to be copied out before that.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("histogram.pdf");
    platform::presetFilePath("Print", pdf.toStdString());
    // The steps of ScanIntoHistogram are spelled out here because the test also needs the
    // document, whose colour table it reads below.
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 512, 512));
    CRecordingDocument* document = ScanOnce();
    ASSERT_TRUE(document);
    CRecordingWindowManager* windows = WindowsOf(document);
    ASSERT_TRUE(windows);
    ASSERT_TRUE(WaitProcessingEvents([&] { return windows->CanSwitchToDisplayMode(7); }));
    CHistogramView* view = SwitchToHistogram(*windows);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->PaneChannelCount(), 2);

    // The channels red and green, chosen in the channels bar.
    CChannelsDialogBar* channels = windows->GetViewReferences().channelsBar;
    ASSERT_TRUE(channels && channels->Control());
    // The colours are set on the control and then announced once for both channels. The wait looks
    // at channel 1, the second one set, before any pane is grabbed.
    ASSERT_TRUE(channels->Control()->SetChannelColor(0, 0x0000FF));
    ASSERT_TRUE(channels->Control()->SetChannelColor(1, 0x00FF00));
    channels->OnChannelColorsChanged();
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->ChannelColours()[1] == 0x00FF00; }));
    CChannelColorTable* colours = document->GetImageContainer()->GetChannelColorTable();
    ASSERT_TRUE(colours);
    for (std::int32_t c = 0; c < 2; ++c) {
        CHistogramDiagramView* pane = view->GetDiagramPane(c);
        ASSERT_TRUE(pane && pane->isVisible()) << c;
        ASSERT_TRUE(pane->Diagram());
        EXPECT_EQ(pane->Diagram()->Footers().size(), 2u);
        // rfind with position 0 can match at the very start only, so this is a prefix test: 0
        // means the footer begins with the text, npos that it does not. The same form is used for
        // the other texts below.
        EXPECT_EQ(pane->Diagram()->Footers()[0]->Text.rfind("Maximum frequency is ", 0), 0u);
        const QImage shot = pane->DiagramWindow().grab().toImage();
        // The expected colour comes from the document's own table instead of the values set above,
        // so the check ties the painted bars to what the document holds.
        const QColor colour = FromColorRef(colours->GetChannelColor(c));
        EXPECT_GT(PixelsOf(shot, colour), 200) << "bars filled in the channel's colour " << c;
        // Pictures are saved only when KYR_SHOT_DIR is set. The result of saving is dropped, so a
        // directory that cannot be written does not fail the test.
        if (const char* shots = std::getenv("KYR_SHOT_DIR"))
            (void)shot.save(QString::fromUtf8(shots) + QStringLiteral("/histogram-%1.png").arg(c));
    }
    EXPECT_EQ(view->CallsOffUiThread(), 0);

    QDockWidget* dock = windows->Bar(RecordingDialogBar::Histogram);
    auto* bar = dock ? dynamic_cast<CHistogramDialogBarWindow*>(dock->widget()) : nullptr;
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->isVisible(); }));
    CKyrToolbarControl* options = bar->StripWindow(HistogramStrip::Options);
    QRect button;
    ASSERT_TRUE(options->GetButtonRectById(HistogramBarId::kShowTable, button));
    QTest::mouseClick(options, Qt::LeftButton, {}, button.center());
    // Being visible is not enough: the pane can be shown before the layout has given it room,
    // hence the minimum height.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        CHistogramTableView* table = view->GetTablePane();
        return table && table->isVisible() && table->height() > 20;
    })) << "Show Table";
    std::string text;
    ASSERT_TRUE(view->GetTablePane()->ExportTable(text));
    EXPECT_EQ(text.rfind("Intensity \tAbsolute Frequency ", 0), 0u) << text.substr(0, 80);

    // This must exist before Copy is clicked, so that it receives what is published. Its published
    // data stays null until then, which is what the wait below relies on.
    test_support::PanesClipboard clipboard;
    CDialogBarWithPipesWindow* select =
        test_support::BarWindow(*windows, RecordingDialogBar::Select);
    ASSERT_TRUE(select);
    test_support::ClickBarButton(select, kCopyButton);
    ASSERT_TRUE(WaitProcessingEvents([&] { return clipboard.published != nullptr; }));
    EXPECT_TRUE(clipboard.published->data(QString::fromLatin1(kSvgMimeType)).contains("<svg"));
    EXPECT_FALSE(clipboard.published->data(QString::fromLatin1(kImageClipboardMimeType)).isEmpty());

    CDialogBarWithPipesWindow* display =
        test_support::BarWindow(*windows, RecordingDialogBar::Display);
    test_support::ClickBarButton(display, kPrintPreviewButton);
    // Window type 22 is the print preview. The active window is read after the change, and the
    // preview must still refer to the same histogram view it was opened from.
    ASSERT_TRUE(WaitProcessingEvents([&] { return windows->GetCurrentWindowType() == 22; }));
    auto* preview = dynamic_cast<CRecordingViewPrintPreview*>(windows->GetActiveWindow());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->PreviewedView(), view);
    EXPECT_GE(preview->Layout().Count(), 3) << "the block and two diagrams";
    CDialogBarWithPipesWindow* printBar =
        test_support::BarWindow(*windows, RecordingDialogBar::Print);
    ASSERT_TRUE(printBar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return printBar->isVisible(); }));
    test_support::ClickBarButton(printBar, PrintBarControl::kPrint);
    // The size is 0 for a missing file as well as for an empty one, so one condition covers both.
    // A new QFile is made at each poll to read the current size.
    ASSERT_TRUE(WaitProcessingEvents([&] { return QFile(pdf).size() > 0; }));
    // QFile::copy does not overwrite, so a histogram.pdf already in that directory stays as it is.
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)QFile::copy(pdf, QString::fromUtf8(shots) + QStringLiteral("/histogram.pdf"));
    // The final dash sends the extracted text to standard output, where CommandOutput picks it up.
    // The pdftotext program has to be installed on the machine running the test.
    const std::string printed = CommandOutput("pdftotext -raw '" + pdf.toStdString() + "' -");
    std::size_t titles = 0;
    // Counts the occurrences of the axis title, resuming one character after each hit. The
    // footer's "Maximum frequency is" does not match it, so two diagrams with one title each give
    // 2.
    for (std::size_t at = printed.find("Absolute Frequency"); at != std::string::npos;
         at = printed.find("Absolute Frequency", at + 1))
        ++titles;
    EXPECT_EQ(titles, 2u) << "both diagrams: " << printed;
    EXPECT_NE(printed.find("Maximum frequency is"), std::string::npos);
}

TEST_F(HistogramOnScan, AreaOnAndARectangleDraggedMeasureTheRegionAndRecountTheDiagrams) {
    ASSERT_NO_FATAL_FAILURE(ScanIntoHistogram());
    CRecordingWindowManager* windows = m_windows;
    CHistogramView* view = m_view;
    CHistogramDialogBarWindow* bar = m_bar;
    // The assertion inside returns from the lambda alone. After a button that was not found the
    // test continues, and the wait that follows the click is what stops it.
    const auto click = [&](HistogramStrip strip, std::int32_t id) {
        CKyrToolbarControl* window = bar->StripWindow(strip);
        QRect button;
        ASSERT_TRUE(window && window->GetButtonRectById(id, button)) << id;
        QTest::mouseClick(window, Qt::LeftButton, {}, button.center());
    };
    click(HistogramStrip::Options, HistogramBarId::kArea);
    CHistogramAreaMeasureView* area = view->AreaMeasurePane();
    ASSERT_TRUE(area);
    CHistogramDialogBar& state = bar->State();
    ASSERT_TRUE(WaitProcessingEvents([&] { return area->isVisible() && area->width() > 100; }))
        << "Area " << state.IsAreaMode() << ", shown " << area->isVisible() << ", " << area->width()
        << " x " << area->height();
    // The button toggles, so it is clicked only while mask mode is on; an unconditional click
    // would switch the mode on when it was already off.
    if (state.IsMaskMode())
        click(HistogramStrip::Tools, HistogramBarId::kMaskMode);
    ASSERT_TRUE(WaitProcessingEvents([&] { return !state.IsMaskMode(); }));
    // The tools strip is laid out anew once the mask mode is off: click until it takes.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        // Tested before the click, so that a poll made after the tool has taken sends no further
        // click.
        if (state.IsRectangleTool() != 0)
            return true;
        CKyrToolbarControl* tools = bar->StripWindow(HistogramStrip::Tools);
        QRect button;
        if (tools && tools->isVisible() &&
            tools->GetButtonRectById(HistogramBarId::kRectangle, button))
            QTest::mouseClick(tools, Qt::LeftButton, {}, button.center());
        return state.IsRectangleTool() != 0;
    }));

    // A rectangle over the middle quarter of the image's tile.
    const QRect tile = ToQRect(area->Tiles().at(0));
    ASSERT_FALSE(tile.isEmpty());
    // From one quarter to three quarters in both directions is half the width times half the
    // height: 256 x 256 = 65536 pixels of the 512 x 512 plane.
    const QPoint from = tile.topLeft() + QPoint(tile.width() / 4, tile.height() / 4);
    const QPoint to = tile.topLeft() + QPoint(tile.width() * 3 / 4, tile.height() * 3 / 4);
    // The bar holds the tool at once, the panes once the frame has its queued command.
    platform::testing::ProcessPostedEvents();
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    // A move is caused by no button, so the first button argument is NoButton; the left button
    // held during the drag goes into the second.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), area->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    ASSERT_TRUE(WaitProcessingEvents([&] { return state.ResultLines().size() == 3; }));
    const std::vector<std::string> lines = state.ResultLines();
    EXPECT_EQ(lines[0].rfind("Mean = ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("Standard deviation = ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("Area = ", 0), 0u);
    // The order of the arguments is area, deviation, mean, which differs from the order of the
    // result lines.
    double measured = 0, deviation = 0, mean = 0;
    state.GetAreaResults(measured, deviation, mean);
    EXPECT_GT(measured, 0);
    // The diagrams count the measured pixels only: at most the rectangle's quarter of the plane.
    const auto counted = [&](std::int32_t c) {
        // A pane, diagram or data series that is not there gives a sum of 0, so the wait below
        // keeps polling instead of using a null pointer.
        CHistogramDiagramView* pane = view->GetDiagramPane(c);
        const CDiagramData* y = pane && pane->Diagram() ? pane->Diagram()->GetYData(0) : nullptr;
        double sum = 0;
        for (std::int32_t i = 0; y && i < y->Count; ++i)
            sum += y->GetValue(i);
        return sum;
    };
    ASSERT_TRUE(WaitProcessingEvents([&] {
        // The limit is 65536 + 2048 = 67584. It leaves room for rounding between window and image
        // pixels: one extra pixel on each side gives 258 x 258 = 66564 and passes, while the full
        // plane of 262144 does not.
        return counted(0) > 0 && counted(0) <= 512 * 512 / 4 + 2048;
    })) << counted(0);
    EXPECT_EQ(view->CallsOffUiThread(), 0);
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)windows->Frame()->Outer()->grab().save(QString::fromUtf8(shots) +
                                                     QStringLiteral("/histogram-area.png"));
}

TEST_F(HistogramOnScan, ScatterOnAndARectangleOnTheDiagramCountMatchesAndMarkThePixels) {
    ASSERT_NO_FATAL_FAILURE(ScanIntoHistogram());
    CRecordingWindowManager* windows = m_windows;
    CHistogramView* view = m_view;
    CHistogramDialogBarWindow* bar = m_bar;
    CHistogramDialogBar& state = bar->State();
    // A button is clicked once its strip is shown and laid out.
    const auto clickUntil = [&](HistogramStrip strip, std::int32_t id, auto&& done) {
        // Each poll tests the state, clicks at most once and tests again. Clicking stops as soon
        // as the state is reached, which matters for buttons that toggle. False means the state
        // was not reached in time.
        return WaitProcessingEvents([&] {
            if (done())
                return true;
            CKyrToolbarControl* window = bar->StripWindow(strip);
            QRect button;
            if (window && window->isVisible() && window->GetButtonRectById(id, button))
                QTest::mouseClick(window, Qt::LeftButton, {}, button.center());
            return done();
        });
    };
    ASSERT_TRUE(clickUntil(HistogramStrip::Options, HistogramBarId::kArea,
                           [&] { return state.IsAreaMode() != 0; }));
    ASSERT_TRUE(clickUntil(HistogramStrip::Options, HistogramBarId::kScatter,
                           [&] { return state.IsScatterMode() != 0; }));
    CHistogramScatterView* scatter = view->ScatterPane();
    CHistogramAreaMeasureView* area = view->AreaMeasurePane();
    ASSERT_TRUE(scatter && area);
    // The switch fits the frame to the panes on the (small) offscreen screen: room again.
    ASSERT_TRUE(WaitProcessingEvents([&] { return !view->GetDiagramPane(0)->isVisible(); }));
    windows->Frame()->Outer()->resize(1700, 950);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return scatter->isVisible() && scatter->width() > 200 && area->isVisible() &&
               !view->GetDiagramPane(0)->isVisible();
    })) << "scatter "
        << scatter->isVisible() << " " << scatter->width() << ", area " << area->isVisible()
        << ", diagram " << view->GetDiagramPane(0)->isVisible();
    ASSERT_TRUE(bar->List(HistogramBarId::kSource1List)->isVisible());
    ASSERT_TRUE(clickUntil(HistogramStrip::Tools, HistogramBarId::kMaskMode,
                           [&] { return state.IsMaskMode() == 0; }));
    ASSERT_TRUE(clickUntil(HistogramStrip::Tools, HistogramBarId::kRectangle,
                           [&] { return state.IsRectangleTool() != 0; }));

    // The mask as a magenta layer over the picture, chosen on the bar as a user chooses.
    QComboBox* display = bar->List(HistogramBarId::kMaskDisplayList);
    // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so the signal
    // is emitted by hand. The colour swatch likewise gets its colour first and then has its
    // command routed.
    display->setCurrentIndex(1);
    emit display->activated(1);
    CColorSelectCtrl* swatch = bar->Swatch(HistogramBarId::kMaskColor);
    swatch->SetColor(0xFF00FF);
    bar->routeCommand(unsigned(HistogramBarId::kMaskColor), 0, swatch);
    ASSERT_TRUE(WaitProcessingEvents(
        [&] { return state.MaskDisplay() == 1 && state.GetMaskColor() == 0xFF00FFu; }));
    const auto maskedShare = [&] {
        // The grab is limited to the image's tile and the count is divided by the grabbed
        // picture's own size, so the share does not depend on the zoom. Magenta has equal red and
        // blue, so 0xFF00FF reads the same in either byte order.
        const QImage shown = area->grab(ToQRect(area->Tiles().at(0))).toImage();
        return double(PixelsOf(shown, QColor(255, 0, 255))) / (shown.width() * shown.height());
    };
    // Without a region every pair counts: nothing is masked.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return state.GetScatterResults().matching == 512 * 512 && maskedShare() < 0.02;
    })) << state.GetScatterResults().matching
        << ", masked " << maskedShare();

    // A rectangle over the pairs of the first source's lower half: the pixels above it differ
    // and the image pane masks them, as many as the bar counts.
    const QRect tile = ToQRect(scatter->Tiles().at(0));
    ASSERT_FALSE(tile.isEmpty());
    EXPECT_GT(tile.left(), 10) << "the Y axis left of the diagram";
    const QPoint from = tile.topLeft() + QPoint(1, 1);
    // The first source runs along the X axis, so half the tile's width covers its lower half. The
    // end lies two pixels below the tile to take in the bottom row: for a tile with left 40 and
    // width 256 the drag ends at x = 168.
    const QPoint to(tile.left() + tile.width() / 2, tile.bottom() + 2);
    // The bar holds the tool at once, the panes once the frame has its queued command.
    platform::testing::ProcessPostedEvents();
    QTest::mousePress(scatter, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), scatter->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(scatter, &move);
    QTest::mouseRelease(scatter, Qt::LeftButton, {}, to);
    // Every pixel matched before the drag, so a count above 0 shows that the statistics for the
    // new rectangle have arrived.
    ASSERT_TRUE(WaitProcessingEvents([&] { return state.GetScatterResults().differing > 0; }));
    const CHistogramDialogBar::ScatterResults& r = state.GetScatterResults();
    EXPECT_EQ(r.matching + r.differing, 512 * 512);
    const double differ = double(r.differing) / (512 * 512);
    // The bounds demand a real split of the pixels. With a share near 0 or 1, the comparison with
    // the masked area further down would say little.
    EXPECT_GT(differ, 0.2);
    EXPECT_LT(differ, 0.8);
    const std::vector<std::string> lines = state.ResultLines();
    // Fatal, because the lines are indexed right after it.
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_NE(lines[0].find("Pixels match"), std::string::npos);
    EXPECT_NE(lines[1].find("Pixels differ"), std::string::npos);
    // The image pane is repainted separately from the bar's count, so the two are polled until
    // they agree. With half of the pixels differing, a masked share between 0.4 and 0.6 passes.
    ASSERT_TRUE(WaitProcessingEvents([&] { return std::abs(maskedShare() - differ) < 0.1; }))
        << "masked " << maskedShare() << ", differing " << differ;
    EXPECT_EQ(view->CallsOffUiThread(), 0);
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)windows->Frame()->Outer()->grab().save(QString::fromUtf8(shots) +
                                                     QStringLiteral("/histogram-scatter.png"));
    // A person may look at the window on a display of their own before it closes.
    if (const char* hold = std::getenv("KYR_HOLD_SECONDS"))
        QTest::qWait(std::atoi(hold) * 1000);
}

TEST_F(HistogramOnScan, AContinuousScanIsFollowedOnTheUserInterfaceThread) {
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 256, 256));
    ASSERT_TRUE(platform::callMethod(m_session, kStartContinuousScan).ok());
    CRecordingWindowManager* windows = nullptr;
    ASSERT_TRUE(WaitProcessingEvents(
        [&] {
            // The document and its window appear some time after the start, so the lookup is
            // repeated until there is a frame with an active window. The variable is captured by
            // reference and holds the last result.
            windows = WindowsOf(NewestDocument());
            return windows && windows->Frame() && windows->GetActiveWindow();
        },
        std::chrono::milliseconds(kServerWaitMs)));
    CHistogramView* view = SwitchToHistogram(*windows);
    ASSERT_TRUE(view);
    // The scan must still be running after the switch, otherwise the wait for further passes below
    // could not succeed.
    ASSERT_TRUE(m_recording->IsHardwareScanning());
    // Frames keep coming: each completed pass is a new report, followed by the window.
    const std::int32_t shown = view->ScanFollower().Remembered().passes;
    ASSERT_TRUE(
        WaitProcessingEvents([&] { return view->ScanFollower().Remembered().passes > shown; },
                             std::chrono::milliseconds(kServerWaitMs)))
        << "passes seen: " << view->ScanFollower().Remembered().passes;
    ASSERT_TRUE(m_recording->HaltAndWait(10000));
    ASSERT_TRUE(WaitProcessingEvents([&] {
        // A default position is what the follower holds once no scan is being followed.
        // HaltAndWait returning does not mean the window has already handled the end, so this is
        // polled separately.
        return view->ScanFollower().Remembered() == HistogramScanPosition{};
    })) << "the end was taken in";
    EXPECT_EQ(view->CallsOffUiThread(), 0);
    // Every pane keeps a counter of its own, so the view's zero does not cover them. They are read
    // after the end has been handled, so that the calls made by it are included.
    for (std::int32_t c = 0; c < view->PaneChannelCount(); ++c) {
        CHistogramDiagramView* pane = view->GetDiagramPane(c);
        ASSERT_TRUE(pane);
        EXPECT_EQ(pane->CallsOffUiThread(), 0);
        EXPECT_TRUE(pane->Diagram());
    }
    EXPECT_EQ(view->GetAreaMeasurePane()->CallsOffUiThread(), 0);
}

} // namespace
} // namespace ostra
