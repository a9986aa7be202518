// The coincidence view offscreen over a document with count rates: its bars, the histogram image
// it keeps for the current curve (orientation, colours), the pane's painting into the square
// without smoothing, Copy Graphs' scale and a curve that gives no image.
#include <data-server/correlation/presentation/ui/fcs_coincidence_diagram_view.h>
#include <data-server/correlation/presentation/ui/fcs_coincidence_view.h>
#include <data-server/correlation/presentation/ui/fcs_frame_host.h>
#include <data-server/correlation/presentation/ui/tests/fcs_document_window_test.h>

#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_entries.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/presentation/fcs_coincidence_histogram.h>
#include <data-server/correlation/presentation/fcs_view_select_dialog_bar.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include <set>
#include <vector>

namespace ostra {
namespace {

// Tests follow one path: Measured fills the document's container, ShowCoincidence opens the
// window, switches to the view and lets queued work run, and the test then reads the pane's image
// and axes or paints the pane into a QImage and checks pixels. The data must be in place before
// the window shows, because the image is made from the curve that is current then. `data` is
// borrowed from the document of the base fixture and is not owned here.
class FcsCoincidenceViewTest : public testing::FcsDocumentWindowTest {
protected:
    void SetUp() override {
        FcsDocumentWindowTest::SetUp();
        data = m_document->GetDataContainer();
    }
    // One measured auto-correlation whose channels hold `n` count-rate samples each: channel 1
    // rises over the trace, channel 2 falls, so that the pairs lie on a diagonal.
    void Measured(int n, const char* detector1 = "Detector A") {
        // The channel pair 1, 0 is the auto-correlation. A failed ASSERT in this helper ends only
        // the helper, not the test that called it, so later failures may stem from here.
        method->PutEntryCount<CFcsCorrelationEntry>(1);
        method->PutEntryInteger<CFcsCorrelationEntry>(0, 0, 1);
        method->PutEntryInteger<CFcsCorrelationEntry>(0, 1, 0);
        // The order matters: the data set has to exist before it can take parameters, and its beam
        // path is fetched from those parameters afterwards to name the detectors.
        ASSERT_TRUE(data->AddDataSet(1, 1, 1, 1, 2));
        ASSERT_TRUE(data->SetMeasureParameters(0, method.get()));
        CFcsMeasureParameters* held = data->GetMeasureParameters(0);
        CFcsBeamPath* path = held ? held->GetBeamPathObject() : nullptr;
        ASSERT_TRUE(path && path->SetHeldEntryCount<CFcsDetectorEntry>(2));
        ASSERT_TRUE(path->Detectors().GetAt(0)->name.Assign(detector1));
        ASSERT_TRUE(path->Detectors().GetAt(1)->name.Assign("Detector B"));
        // The buffers come before the arrays: the setters below must report back as many values as
        // they were given, 20 lags and `n` samples.
        ASSERT_TRUE(data->AllocateBuffers(0, 64, n, 16, 16));
        std::vector<double> lags, values, times, a, b;
        for (int i = 1; i <= 20; ++i) {
            lags.push_back(1e-6 * i);
            values.push_back(1.2);
        }
        ASSERT_EQ(data->SetCorrelationArray(0, 0, 0, 0, 0, lags.data(), values.data(), 20), 20);
        ASSERT_TRUE(data->SetCorrelationDataState(0, 0, 0, 0, 0, 2));
        // With n = 200 channel 1 runs from 20000 to 21990 Hz and channel 2 from 90000 down to
        // 89005 Hz, so no two samples share a pair of rates.
        for (int i = 0; i < n; ++i) {
            times.push_back(1e-3 * i);
            a.push_back(20000.0 + 10.0 * i);
            b.push_back(90000.0 - 5.0 * i);
        }
        // Both channels get the same times; the last index, 0 or 1, picks the channel.
        ASSERT_EQ(data->SetCountRateArray(0, 0, 0, 0, 0, times.data(), a.data(), n), n);
        ASSERT_EQ(data->SetCountRateArray(0, 0, 0, 0, 1, times.data(), b.data(), n), n);
        // Makes this curve the current one, which is the curve the pane takes its histogram from.
        ASSERT_TRUE(data->SetContainerPair(0, 0));
    }
    // The result is dereferenced and cast without a check, so call it only after the window has
    // switched to the coincidence view.
    CFcsCoincidenceView& Coincidence() {
        return *static_cast<CFcsCoincidenceView*>(Manager().View(eFcsViewCoincidence));
    }
    // Qt events and the user-interface queue can each post work to the other, so both are drained
    // in turn. The number of rounds is fixed, so work that keeps posting itself cannot hang a
    // test.
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            (void)platform::uiQueue().processPending();
        }
    }
    void ShowCoincidence() {
        Open();
        ASSERT_TRUE(Manager().SwitchToView(eFcsViewCoincidence));
        Coincidence().UpdateContents();
        Pump();
    }

    CFcsDataContainer* data = nullptr;
    platform::ComPtr<CFcsMeasureParameters> method = platform::makeCom<CFcsMeasureParameters>();
};

TEST_F(FcsCoincidenceViewTest, EnteringShowsOnlyTheViewSelectBarWithItsButtonOn) {
    Measured(200);
    Open();
    // Columns is turned on first because it would bring up the table bar in a view that follows
    // it; only then does the hidden table bar below prove anything.
    ASSERT_TRUE(Manager().ViewSelectBar()->Click(FcsViewSelectButton::kColumns));
    Pump();
    ASSERT_TRUE(Manager().SwitchToView(eFcsViewCoincidence));
    CFcsFrameHost& host = *FcsFrameHostOf(*m_document);
    EXPECT_TRUE(host.IsBarVisible(FcsBar::ViewSelect));
    EXPECT_FALSE(host.IsBarVisible(FcsBar::Correlation));
    EXPECT_FALSE(host.IsBarVisible(FcsBar::Table)) << "whatever Columns says";
    EXPECT_FALSE(host.IsBarVisible(FcsBar::Print));
    EXPECT_NE(Manager().ViewSelectBar()->IsChecked(FcsViewSelectButton::kCoincidence), 0);
    ASSERT_NE(Coincidence().DiagramPane(), nullptr);
    EXPECT_NE(Coincidence().findChild<QWidget*>(QStringLiteral("fcsResultTable")), nullptr);
}

TEST_F(FcsCoincidenceViewTest, TheImageHasTheHighRatesOfChannelTwoAtTheTop) {
    Measured(200);
    ShowCoincidence();
    CFcsCoincidenceDiagramView& pane = *Coincidence().DiagramPane();
    ASSERT_TRUE(pane.HasImage());
    const QImage& image = pane.Image();
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.width(), 256); // 1990 Hz in classes of 50 µHz
    EXPECT_EQ(image.height(), 256);
    EXPECT_EQ(image.color(255), qRgb(254, 1, 0));
    EXPECT_EQ(image.color(1), qRgb(0, 99, 207));
    // Channel 1 low with channel 2 high: top left; channel 1 high with channel 2 low: bottom
    // right. Every pair is alone in its cell, so each shows the full 255.
    EXPECT_EQ(image.pixelIndex(0, 0), 255);
    // Row 0 of a QImage is the top one, so the last row holds the lowest rates of channel 2.
    EXPECT_EQ(image.pixelIndex(255, 255), 255);
    // The top right corner would need both channels high at once, which never happens in this
    // trace; index 0 marks an empty cell.
    EXPECT_EQ(image.pixelIndex(255, 0), 0);
    EXPECT_EQ(pane.XAxis()->Title.View(), "Count Rate Detector A");
    EXPECT_EQ(pane.YAxis()->Title.View(), "Count Rate Detector B");
    EXPECT_EQ(pane.XAxis()->GetUnitName(true).value_or(""), "kHz");
    EXPECT_EQ(pane.XAxis()->LabelFontSize, 9);
}

TEST_F(FcsCoincidenceViewTest, ADetectorNamedBlankShowsTheChannelsNumber) {
    // The name is a single space, not an empty string: a name of blanks alone must also give way
    // to the channel number.
    Measured(50, " ");
    ShowCoincidence();
    CFcsCoincidenceDiagramView& pane = *Coincidence().DiagramPane();
    ASSERT_TRUE(pane.HasImage());
    EXPECT_EQ(pane.XAxis()->Title.View(), "Count Rate Channel 1");
}

TEST_F(FcsCoincidenceViewTest, PaintingStretchesTheImageIntoTheSquareWithoutSmoothing) {
    Measured(200);
    ShowCoincidence();
    CFcsCoincidenceDiagramView& pane = *Coincidence().DiagramPane();
    QImage shot(400, 300, QImage::Format_RGB32);
    shot.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&shot);
        ASSERT_TRUE(pane.Draw(painter, shot.rect(), -1));
    }
    // Plot square (110, 60)-(290, 240): outside it white, inside only colours of the table.
    EXPECT_EQ(shot.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(350, 150), qRgb(255, 255, 255));
    const QList<QRgb> table = pane.Image().colorTable();
    const std::set<QRgb> colours(table.begin(), table.end());
    int coloured = 0;
    // The loop leaves out the edge pixels of the square. 256 cells are squeezed into 180 pixels,
    // so smoothing would mix neighbouring cells into colours the table does not hold.
    for (int y = 61; y < 239; ++y)
        for (int x = 111; x < 289; ++x) {
            // Alpha is forced to opaque so that only the colour decides whether the pixel is found
            // among the table's entries.
            const QRgb p = shot.pixel(x, y) | 0xFF000000;
            ASSERT_TRUE(colours.count(p)) << x << ", " << y;
            coloured += p != qRgb(0, 0, 0);
        }
    // An entirely black square would pass the colour check above, so a minimum of coloured pixels
    // is asked for as well.
    EXPECT_GT(coloured, 100) << "the diagonal";
    EXPECT_EQ(shot.pixel(110, 60), qRgb(254, 1, 0)) << "top left cell";
}

TEST_F(FcsCoincidenceViewTest, CopyGraphsDrawsAtEightTimesWithWideMargins) {
    Measured(200);
    ShowCoincidence();
    CFcsCoincidenceDiagramView& pane = *Coincidence().DiagramPane();
    ASSERT_TRUE(pane.CanRenderToDC());
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        ASSERT_TRUE(pane.RenderToDC(painter, picture.rect(), 10, 10));
    }
    // An enlargement of 10 was asked for, yet both axes end up at 8. The margin follows: 60 pixels
    // on the screen become 8 * 60 = 480, which leaves a square of 3000 - 960 = 2040 pixels,
    // centred at (4000 - 2040) / 2 = 980.
    EXPECT_DOUBLE_EQ(pane.XAxis()->FontScale, 8.0);
    EXPECT_DOUBLE_EQ(pane.YAxis()->LineScale, 8.0);
    // Margins of 480: the square (980, 480)-(3020, 2520).
    EXPECT_EQ(picture.pixel(970, 1500), qRgb(255, 255, 255));
    // A cell is about 2040 / 256 = 8 pixels wide here, so a point two pixels inside the corner
    // still lies in the top left cell.
    EXPECT_EQ(picture.pixel(982, 482), qRgb(254, 1, 0));
    EXPECT_TRUE(Coincidence().CopyGraphs()) << "the diagram is offered";
}

TEST_F(FcsCoincidenceViewTest, WithoutCountRatesThePaneIsWhiteAndNotCopied) {
    Measured(1); // one sample: no histogram
    ShowCoincidence();
    CFcsCoincidenceDiagramView& pane = *Coincidence().DiagramPane();
    EXPECT_FALSE(pane.HasImage());
    EXPECT_FALSE(pane.CanRenderToDC());
    // Without an image there are no axes either, so callers must test for null before using them.
    EXPECT_EQ(pane.XAxis(), nullptr);
    EXPECT_FALSE(Coincidence().CopyGraphs()) << "nothing to copy";
    const QImage shot = pane.grab().toImage();
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2) | 0xFF000000, qRgb(255, 255, 255));

    ASSERT_TRUE(data->SetContainerPair(-1, 0)); // and without a current curve
    // The command goes straight to the pane, which must cope with having no current curve to look
    // up.
    pane.OnCommand(1382);
    EXPECT_FALSE(pane.HasImage());
}

} // namespace
} // namespace ostra
