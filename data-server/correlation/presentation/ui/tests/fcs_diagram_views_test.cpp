// The correlation and fit views offscreen over a document with curves: the view select bar by
// result rows, the bars on a switch, the splitter shares kept by the correlation view alone,
// commands that stay with the container, keys for the table, the diagrams' zoom and fit markers
// with the mouse, Copy Graphs and the printed legend's size.
#include <data-server/correlation/presentation/fcs_pane_layouts.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>
#include <data-server/correlation/presentation/ui/fcs_correlation_view.h>
#include <data-server/correlation/presentation/ui/fcs_diagram_view.h>
#include <data-server/correlation/presentation/ui/fcs_fit_view.h>
#include <data-server/correlation/presentation/ui/fcs_frame_host.h>
#include <data-server/correlation/presentation/ui/fcs_pending_pane.h>
#include <data-server/correlation/presentation/ui/fcs_table_view.h>
#include <data-server/correlation/presentation/ui/qt_fcs_window_system.h>
#include <data-server/correlation/presentation/ui/tests/fcs_document_window_test.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMimeData>
#include <QPainter>
#include <QTest>

#include <cstdlib>

namespace ostra {
namespace {

using namespace FcsViewSelectButton;

// Reads a splitter share back from the profile. A missing key and a null result both give an empty
// string, so empty means that nothing was stored. The text is allocated for the caller and has to
// be freed after it was copied.
std::string StoredShare(const char* key) {
    char* text = GetProfileStringAlloc(kFcsDiagramFlagsSection, key, "");
    std::string stored = text ? text : "";
    std::free(text);
    return stored;
}

// Tests put curves into the document's container, open the window and drive the views as a user
// would, with button clicks, commands, keys and the mouse; they then read the chart models, the
// pane geometry, the bars or the profile. Curves are usually added before Open(); a test that adds
// them later has to make the view refresh itself. Work that is only queued becomes visible after
// Pump().
class FcsDiagramViews : public testing::FcsDocumentWindowTest {
protected:
    void SetUp() override {
        FcsDocumentWindowTest::SetUp();
        data = m_document->GetDataContainer();
        curves = std::make_unique<testing::FcsCurveFixture>(*data);
    }
    void TearDown() override {
        // The curve fixture was made over the document's container, so it goes before the base
        // class tears the document down.
        curves.reset();
        FcsDocumentWindowTest::TearDown();
    }
    // Three auto-correlations of channel 1 and a cross-correlation, all selected.
    void FourCurves() {
        // A second channel of 0 means an auto-correlation, so {1, 2} is the cross-correlation and
        // gets index 3.
        ASSERT_TRUE(curves->AddSet({{1, 0}, {1, 0}, {1, 0}, {1, 2}}, 1));
        for (int c = 0; c < 4; ++c) {
            // The factor gives the curves the values 0, 0.2, 0.4 and 0.6, so they differ from one
            // another; each has 40 points, which the fit marker test's counts also start from.
            ASSERT_TRUE(curves->Curve(c, 0, 0.2 * c, 40));
            ASSERT_TRUE(data->SetSelected(c, 0, 1));
        }
    }
    // The casts here and in Fit() are unchecked and the result is dereferenced, so the view must
    // have been made: the correlation view by Open(), the fit view by a switch to it.
    CFcsCorrelationView& Correlation() {
        return *static_cast<CFcsCorrelationView*>(Manager().View(eFcsViewCorrelation));
    }
    CFcsFitView& Fit() { return *static_cast<CFcsFitView*>(Manager().View(eFcsViewFit)); }
    // Alternates between Qt's events and the user-interface queue because handling one can fill
    // the other; five rounds bound the wait.
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            (void)platform::uiQueue().processPending();
        }
    }

    CFcsDataContainer* data = nullptr;
    std::unique_ptr<testing::FcsCurveFixture> curves;
};

TEST_F(FcsDiagramViews, WithoutResultsOnlyCorrelationAndCloseAreOffered) {
    Open();
    CFcsViewSelectDialogBar& bar = *Manager().ViewSelectBar();
    EXPECT_TRUE(bar.IsEnabled(kCorrelation));
    EXPECT_TRUE(bar.IsEnabled(kClose));
    for (const std::int32_t id : {kFit, kCoincidence, kPreview, kCopyGraphs, kSaveData, kExport,
                                  kColumns, kCopyTable, kSaveTable, kMethodInfo})
        EXPECT_FALSE(bar.IsEnabled(id)) << id;
    // These four are hidden altogether, whereas the buttons above stay in place and are only
    // disabled.
    for (const std::int32_t id : {kCut, kCarrier, kKinetics, kDiagrams})
        EXPECT_FALSE(bar.IsButtonShown(id)) << id;

    FourCurves();
    // The window was already open when the rows came, so entering the view again is what brings
    // the buttons up to date.
    Correlation().OnEnter();
    for (const std::int32_t id : {kFit, kPreview, kCopyGraphs, kColumns, kMethodInfo})
        EXPECT_TRUE(bar.IsEnabled(id)) << id;
}

TEST_F(FcsDiagramViews, TheCorrelationViewDrawsTheSelectedCurvesInTheirColours) {
    FourCurves();
    Open();
    Correlation().UpdateContents();
    Pump();
    CFcsDiagramView& pane = *Correlation().CorrelationPane();
    ASSERT_TRUE(pane.Model().HasChart());
    ASSERT_EQ(pane.Model().Curves().size(), 4u);
    // Index 3 is the {1, 2} pair of FourCurves, and colour 0 is black.
    EXPECT_EQ(pane.Model().Curves()[3].color, 0u) << "the cross-correlation starts black";
    EXPECT_EQ(pane.LegendTexts().size(), 4u);
    EXPECT_FALSE(pane.Legend().band.IsEmpty());
    // QRect::bottom() is the last row inside the plot, so one more gives the row where the legend
    // band must start, without a gap or an overlap.
    EXPECT_EQ(pane.Plot().geometry().bottom() + 1, pane.Legend().band.top);

    // The plot shows the first curve's red somewhere in its area.
    const QImage shot = pane.grab().toImage();
    // One pixel of exactly this red is enough; both loops stop as soon as it is found.
    bool red = false;
    for (int y = 0; y < shot.height() && !red; ++y)
        for (int x = 0; x < shot.width() && !red; ++x)
            red = shot.pixel(x, y) == qRgb(192, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(FcsDiagramViews, OneCurveHasNoLegendAndAPrintedLegendScalesWithTheLines) {
    ASSERT_TRUE(curves->AddSet({{1, 0}}, 1));
    ASSERT_TRUE(curves->Curve(0, 0, 0.0, 30));
    // Nothing is selected here, so the pane falls back to the current curve and draws just that
    // one.
    ASSERT_TRUE(data->SetContainerPair(0, 0));
    Open();
    Correlation().UpdateContents();
    CFcsDiagramView& pane = *Correlation().CorrelationPane();
    EXPECT_TRUE(pane.Legend().band.IsEmpty());
    EXPECT_EQ(pane.Plot().height(), pane.height()) << "the plot takes the whole pane";

    // Two curves, rendered with line enlargement 2 and font enlargement 1.
    ASSERT_TRUE(curves->Curve(0, 0, 0.0, 30));
    // From here curves are selected, and with two of them the pane has a legend to draw.
    ASSERT_TRUE(data->SetSelected(0, 0, 1));
    ASSERT_TRUE(curves->AddSet({{1, 0}}, 1));
    ASSERT_TRUE(curves->Curve(0, 0, 0.5, 30));
    ASSERT_TRUE(data->SetSelected(1, 0, 1));
    pane.UpdateContents();
    QImage page(800, 600, QImage::Format_RGB32);
    // The painter stays active to the end of the test; the image is declared before it and so
    // outlives it.
    QPainter painter(&page);
    ASSERT_TRUE(pane.RenderToDC(painter, QRect(0, 0, 800, 600), 1.0, 2.0));
    // 8 * 1.8 = 14.4 with a font enlargement of only 1: the size of the legend's text follows the
    // line enlargement passed as the last argument.
    EXPECT_DOUBLE_EQ(pane.Model().LastLegend().fontSize, 8 * 1.8);
    EXPECT_EQ(pane.Model().LastLegend().font.family(), QStringLiteral("ARIAL"));
}

// As a file read after its window opened: the rows come once the window shows.
TEST_F(FcsDiagramViews, RowsThatComeAfterTheWindowOpenedDrawTheFirstCurveUnderWholeTitles) {
    // The window opens over an empty container, and the rows added next are neither selected nor
    // made current by the test.
    Open();
    ASSERT_TRUE(curves->AddSet({{1, 0}, {1, 0}}, 1));
    for (int c = 0; c < 2; ++c)
        ASSERT_TRUE(curves->Curve(c, 0, 0.2 * c, 40));
    Manager().RefreshActiveView(); // the document's operations are done
    Pump();
    // Starting from -1 makes sure that the 0 checked below was really delivered by the container:
    // the view made the first row current by itself.
    std::int32_t current = -1, repeat = -1;
    ASSERT_TRUE(data->GetContainerPair(current, repeat));
    EXPECT_EQ(current, 0);
    CFcsDiagramView& pane = *Correlation().CorrelationPane();
    ASSERT_TRUE(pane.Model().HasChart());
    // Two rows exist, but none is selected, so only the current curve is drawn.
    EXPECT_EQ(pane.Model().Curves().size(), 1u);

    const CFcsResultTable& table = static_cast<CFcsTableView*>(Correlation().TablePane())->Table();
    for (std::int32_t c = 0; c < table.GetColumnCount(); ++c) {
        const FcsGridColumn& column = *table.Column(c);
        // Each column must be at least 8 wider than its title, or the title would be cut off; a
        // title of width 60 needs a column of 68.
        EXPECT_GE(column.width, column.titleWidth + 8) << column.title;
    }
}

TEST_F(FcsDiagramViews, AHostedFrameGivesEveryDiagramTheRoomItAsksForBesideTheBars) {
    // As in the program: a top-level frame owned by the host's window.
    QWidget host;
    host.resize(400, 300);
    host.show();
    // With a host window at hand CreateFrame does not ask for an MDI area. The manager factory
    // keeps a pointer to this window system, so it is declared before the document and outlives
    // it.
    CQtFcsWindowSystem hosted{[&host] { return &host; }, [] { return nullptr; }};
    CFcsDocument document(hosted.ManagerFactory());
    // The members are turned to the local document so that FourCurves() fills that one instead of
    // the base fixture's.
    curves = std::make_unique<testing::FcsCurveFixture>(*document.GetDataContainer());
    data = document.GetDataContainer();
    auto& manager = static_cast<CFcsWindowManager&>(document.GetWindowManager());
    ASSERT_TRUE(manager.CreateWindowOfType(eFcsViewCorrelation, &document, true, true));
    // Starting with one diagram makes the later call for all four ask an open frame for more room,
    // instead of sizing it once when it is made.
    ASSERT_TRUE(manager.SetDisplayedDiagrams(true, false, false, false));
    FourCurves();
    // A measurement's start shows the method's diagrams once its frame is open.
    ASSERT_TRUE(manager.SetDisplayedDiagrams(true, true, true, true));
    Pump();
    CFcsFrameHost& frame = *FcsFrameHostOf(document);
    auto& view = *static_cast<CFcsCorrelationView*>(manager.View(eFcsViewCorrelation));
    const QWidget& outer = *frame.Outer();
    const int barsLeft = frame.BarDock(FcsBar::ViewSelect)->mapTo(&outer, QPoint(0, 0)).x();
    // The frame grows as far as the screen lets it.
    const bool wholeWidth =
        outer.frameGeometry().width() >= outer.screen()->availableSize().width();
    // Positions are compared in the coordinates of the outer frame, since the panes and the bar
    // dock have different parents. Each diagram must end left of the view select bar's dock.
    for (CFcsDiagramView* pane : {view.CountRatePane(), view.CorrelationPane(),
                                  view.PulseDensityPane(), view.CountRateHistogramPane()}) {
        SCOPED_TRACE(pane->objectName().toStdString());
        ASSERT_TRUE(pane->isVisible());
        const QRect inFrame(pane->mapTo(&outer, QPoint(0, 0)), pane->size());
        EXPECT_LE(inFrame.right(), barsLeft);
        const ControlSize wanted = pane->GetPreferredSize().value_or(ControlSize{});
        // The layout rounds its shares to whole pixels.
        if (!wholeWidth) {
            // The width is demanded only while the frame is narrower than the screen: once it
            // fills the screen it cannot grow to meet the panes' wishes.
            EXPECT_GE(inFrame.width() + 2, wanted.width);
        }
        EXPECT_GE(inFrame.height() + 2, wanted.height);
    }
    // The curve fixture refers to the local document's container, so it must go before that
    // document is destroyed at the end of this scope, not as late as TearDown.
    curves.reset();
}

TEST_F(FcsDiagramViews, SwitchingToTheFitViewHidesTheCorrelationBarAndKeepsTheTableBar) {
    FourCurves();
    Open();
    // A click toggles Columns: this one turns it on, and the one made in the fit view turns it
    // off. The correlation view must follow the new state although the button was changed
    // elsewhere.
    ASSERT_TRUE(Manager().ViewSelectBar()->Click(kColumns));
    Pump();
    CFcsFrameHost& host = *FcsFrameHostOf(*m_document);
    ASSERT_TRUE(host.IsBarVisible(FcsBar::Table));
    ASSERT_TRUE(host.IsBarVisible(FcsBar::Correlation));
    ASSERT_TRUE(Manager().SwitchToView(eFcsViewFit));
    EXPECT_FALSE(host.IsBarVisible(FcsBar::Correlation));
    EXPECT_TRUE(host.IsBarVisible(FcsBar::Table)) << "Columns is on";
    ASSERT_TRUE(Manager().ViewSelectBar()->Click(kColumns));
    ASSERT_TRUE(Manager().SwitchToView(eFcsViewCorrelation));
    EXPECT_TRUE(host.IsBarVisible(FcsBar::Correlation));
    EXPECT_FALSE(host.IsBarVisible(FcsBar::Table)) << "Columns is off";
}

TEST_F(FcsDiagramViews, ASplitterDragIsKeptByTheCorrelationViewOnly) {
    FourCurves();
    Open();
    CFcsCorrelationView& view = Correlation();
    // The splitter bar lies just above the table, so four pixels above the table's top edge hits
    // it.
    const int barY = view.TablePane()->geometry().top() - 4;
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, barY));
    EXPECT_TRUE(view.IsDraggingSplitter());
    // Moving the bar up to half the height enlarges the table at the diagrams' expense.
    QTest::mouseMove(&view, QPoint(200, view.height() / 2));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(200, view.height() / 2));
    // Releasing the button stores the share of each splitter, not only of the one that was
    // dragged.
    for (const FcsPaneShare& node : CorrelationPaneShares())
        EXPECT_FALSE(StoredShare(node.key).empty()) << node.key;
    const double diagrams = std::stod(StoredShare("Ratio10"));
    EXPECT_LT(diagrams, 3.0) << "the table got more room";

    ASSERT_TRUE(Manager().SwitchToView(eFcsViewFit));
    Pump();
    // The 9 is a marker: it must neither change the fit view's share of 3 nor be overwritten by
    // the drag that follows.
    WriteProfileStringValue(kFcsDiagramFlagsSection, "Ratio10", "9");
    CFcsFitView& fit = Fit();
    double share = 0;
    ASSERT_TRUE(GetShare(fit.Layout(), FitPaneShares()[0], share));
    EXPECT_DOUBLE_EQ(share, 3.0);
    // With a share of 3 the bar sits about three quarters of the way down, so the press is aimed
    // there, four pixels higher; the release at a third of the height would have changed a stored
    // share.
    QTest::mousePress(&fit, Qt::LeftButton, {}, QPoint(100, fit.height() * 3 / 4 - 4));
    QTest::mouseRelease(&fit, Qt::LeftButton, {}, QPoint(100, fit.height() / 3));
    EXPECT_EQ(StoredShare("Ratio10"), "9") << "the fit view stores nothing";
}

TEST_F(FcsDiagramViews, SaveRunsOnceAndTheSelectionReachesEveryPane) {
    FourCurves();
    Open();
    CFcsCorrelationView& view = Correlation();
    std::vector<std::uint32_t> container, panes;
    view.SetCommandObserver([&](std::uint32_t c) { container.push_back(c); });
    // Observers on the container and on its panes are kept apart to tell a command the container
    // keeps to itself from one it passes on.
    for (CFcsView* pane : view.Panes())
        pane->SetCommandObserver([&](std::uint32_t c) { panes.push_back(c); });
    view.OnCommand(kSaveData);
    EXPECT_EQ(container, (std::vector<std::uint32_t>{kSaveData}));
    EXPECT_TRUE(panes.empty()) << "one save dialog, not one per pane";
    view.OnCommand(FcsPaneCommand::kSelectionChanged);
    // Five is the four diagrams plus the table, and hidden panes count too. No Pump() is needed,
    // so the command is passed on directly and not queued.
    EXPECT_EQ(panes.size(), 5u);
}

TEST_F(FcsDiagramViews, KeyPressesOfTheViewGoToTheResultTable) {
    FourCurves();
    Open();
    CFcsCorrelationView& view = Correlation();
    view.setFocus();
    auto& table = static_cast<CFcsTableView&>(*view.TablePane());
    // At least two rows are needed, or Key_Down would have nowhere to go.
    ASSERT_GT(table.Table().GetShownRowCount(), 1);
    table.Selection().SetCurrentRow(0);
    // The key is sent to the container, not to the table; the container hands it on to its table
    // pane.
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(table.Table().GetCurrentRow(), 1);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table.Table().GetCurrentRow(), table.Table().GetShownRowCount() - 1);
}

TEST_F(FcsDiagramViews, ARubberBandNarrowsTheLagAxisAndTheRightButtonResetsIt) {
    FourCurves();
    Open();
    Correlation().UpdateContents();
    Pump();
    CFcsDiagramView& pane = *Correlation().CorrelationPane();
    CDiagramPane& plot = pane.Plot();
    // The plot rectangle is known only after the contents were updated and the queued work ran,
    // hence the check that it is not empty.
    const ChartRect area = plot.Diagram().PlotRect;
    ASSERT_FALSE(area.IsEmpty());
    const double before = plot.Diagram().XAxis->DisplayMax;
    // The band runs from a quarter to half of the width, so its right end lies well below the old
    // maximum and the axis has to shrink.
    const QPoint from(area.left + area.Width() / 4, area.top + 5);
    const QPoint to(area.left + area.Width() / 2, area.bottom - 5);
    QTest::mousePress(&plot, Qt::LeftButton, {}, from);
    QTest::mouseMove(&plot, to);
    QTest::mouseRelease(&plot, Qt::LeftButton, {}, to);
    EXPECT_LT(plot.Diagram().XAxis->DisplayMax, before);
    // The press alone resets the axis; the release is not needed for it.
    QTest::mousePress(&plot, Qt::RightButton, {}, to);
    EXPECT_DOUBLE_EQ(plot.Diagram().XAxis->DisplayMax, before);
    // A button left down would ride along with the later tests' clicks.
    QTest::mouseRelease(&plot, Qt::RightButton, {}, to);
}

TEST_F(FcsDiagramViews, DraggingAFitMarkerStoresTheDesignRangeAndRedrawsTheModel) {
    ASSERT_TRUE(curves->AddSet({{1, 0}}, 1));
    ASSERT_TRUE(curves->Curve(0, 0, 0.3, 40));
    ASSERT_TRUE(data->SetContainerPair(0, 0));
    // The design values are set before the fit view is entered, so that it has a complete model to
    // draw from the start: one component, no triplet.
    data->SetDesignFitNumberComponents(0, 0, 1);
    data->SetDesignUseTriplet(0, 0, 0);
    data->SetDesignFitNumberParticles(0, 0, 3.0);
    data->SetDesignFitStructureParam(0, 0, 5.0);
    data->SetDesignFitFraction1(0, 0, 1.0);
    data->SetDesignFitDiffusionTime1(0, 0, 1e-5);
    // Five points are skipped at either end of the curve's 40, which leaves 40 - 5 - 5 = 30 points
    // for the model.
    data->SetDesignSkipStart(0, 0, 5);
    data->SetDesignSkipEnd(0, 0, 5);
    data->SetDesignFitState(0, 0, 1);
    Open();
    ASSERT_TRUE(Manager().SwitchToView(eFcsViewFit));
    Fit().UpdateContents();
    Pump();
    CFcsDiagramView& pane = *Fit().FitPane();
    CDiagramPane& plot = pane.Plot();
    // Curve 0 holds the measured points and curve 1 the model, which covers only the range between
    // the two markers.
    ASSERT_EQ(pane.Model().Curves().size(), 2u);
    ASSERT_EQ(plot.Diagram().XData[1]->Count, 30);
    const ChartRect area = plot.Diagram().PlotRect;
    // The left marker, at index 5, dragged to the plot's left edge: the first point.
    const CDiagramData& lags = *plot.Diagram().XData[0];
    // The lag axis is logarithmic, so the marker's place is worked out from logarithms: a value a
    // quarter of the way from `lo` to `hi` on a plot 400 pixels wide lies 100 pixels from its left
    // edge.
    const double x5 = std::log10(lags.GetValue(5));
    const CDiagramAxis& axis = *plot.Diagram().XAxis;
    const double lo = std::log10(axis.GetDisplayMin()), hi = std::log10(axis.GetDisplayMax());
    const int markerX = area.left + int((x5 - lo) / (hi - lo) * area.Width());
    QTest::mousePress(&plot, Qt::LeftButton, {}, QPoint(markerX, area.top + area.Height() / 2));
    QTest::mouseMove(&plot, QPoint(area.left, area.top + area.Height() / 2));
    QTest::mouseRelease(&plot, Qt::LeftButton, {}, QPoint(area.left, area.top + area.Height() / 2));
    // The new start is stored when the button is released, before any queued work runs; the right
    // marker must not have moved.
    EXPECT_EQ(data->GetDesignSkipStart(0, 0), 0);
    EXPECT_EQ(data->GetDesignSkipEnd(0, 0), 5);
    Pump(); // 1469 reaches the fit view and its panes: the model and the residuals follow
    // 40 - 0 - 5 = 35 points, and the residuals below must cover the same range.
    EXPECT_EQ(plot.Diagram().XData[1]->Count, 35) << "the model over the new range";
    CDiagramWithText& residuals = Fit().DeviationPane()->Plot().Diagram();
    ASSERT_TRUE(residuals.XData[0]);
    EXPECT_EQ(residuals.XData[0]->Count, 35);
}

TEST_F(FcsDiagramViews, CopyGraphsPutsAPictureAndABitmapOfTheVisiblePanes) {
    FourCurves();
    Open();
    Correlation().UpdateContents();
    Pump();
    // Set up before copying, because it catches what CopyGraphs publishes.
    test_support::PanesClipboard clipboard;
    ASSERT_TRUE(Correlation().CopyGraphs());
    ASSERT_TRUE(clipboard.published);
    const QByteArray svg = clipboard.published->data(QString::fromLatin1(kSvgMimeType));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(clipboard.published->hasImage());

    ASSERT_TRUE(Correlation().SetDiagrams(false, false, false, false));
    // The first picture is dropped so that it cannot be taken for the result of the second call.
    clipboard.published.reset();
    EXPECT_FALSE(Correlation().CopyGraphs()) << "only the table shows: nothing to copy";
    EXPECT_FALSE(clipboard.published);
    EXPECT_TRUE(Correlation().TablePane()->isVisible());
    // With no diagrams left above it the table moves up to the top of the view.
    EXPECT_EQ(Correlation().TablePane()->geometry().top(), 0);
}

} // namespace
} // namespace ostra
