// The histogram display's area-measure and scatter panes offscreen on documents without windows:
// the measurement of a bright square inside a drawn rectangle or inked mask (counts and
// statistics against NumPy), the histograms recounted over the measured pixels, the pane's
// colours and pen, the notices to the display, Delete and Space, the scatter statistics of a
// rectangle drawn on the diagram, the scatter mode switched on the bar (the diagram between its
// axes, the matching pixels marked in the image pane), and the panes' print parts and pictures.
#include <data-server/analysis/ui/tests/histogram_view_fixture.h>
#include <data-server/analysis/ui/tests/numpy_reference.h>

#include <data-server/analysis/histogram_area_measure.h>
#include <data-server/analysis/histogram_scatter_statistics.h>
#include <data-server/analysis/ui/histogram_area_measure_view.h>
#include <data-server/analysis/ui/histogram_diagram_view.h>
#include <data-server/analysis/ui/histogram_scatter_view.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/row_buffer.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/print_property_editors.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace ostra::histogram_area_test {
namespace {

using namespace HistogramBarId;

constexpr std::int32_t kSide = 64;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr double kVoxel = 0.1e-6;

// Channel 0: a 10 x 10 square of 200 at columns and lines 20 ... 29 on 20; channel 1: the
// column's value.
std::uint16_t Square(std::int32_t c, std::int32_t, std::int32_t y, std::int32_t x) {
    if (c == 1)
        return static_cast<std::uint16_t>(x * 4);
    return x >= 20 && x < 30 && y >= 20 && y < 30 ? 200 : 20;
}

// Records the print settings' menus opened; nothing is chosen.
class MenuRecorder final : public IPrintPropertyEditors {
public:
    std::int32_t TrackMenu(QWidget*, std::int32_t, std::int32_t, std::string_view setName,
                           std::span<const PrintPropertyMenuItem>) override {
        menus.emplace_back(setName);
        return 0;
    }
    bool EditFactor(QWidget*, PrintFactorKind, double&) override { return false; }
    bool EditColor(QWidget*, std::uint32_t&) override { return false; }
    bool EditFont(QWidget*, LOGFONT&) override { return false; }
    std::vector<std::string> menus;
};

std::int64_t CountedBars(CHistogramDiagramView& pane) {
    const CDiagramData* y = pane.Diagram() ? pane.Diagram()->GetYData(0) : nullptr;
    double sum = 0;
    for (std::int32_t i = 0; y && i < y->Count; ++i)
        sum += y->GetValue(i);
    return static_cast<std::int64_t>(sum);
}

class HistogramAreaMeasure : public ::testing::Test,
                             protected test_support::HistogramDisplayFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeImage(2, 1, kSide, SampleType::k8Bit, Square, {kRed, kGreen}));
        owner.image.container->SetVoxelSize(kVoxel, kVoxel, kVoxel);
        ASSERT_TRUE(ShowView());
        ClickBar(kArea);
        *Bar().ThresholdLowVariable() = 100;
        *Bar().ThresholdHighVariable() = 255;
        (void)View()->OnCommand(kLowEdit, 0);
    }
    CHistogramAreaMeasureView& Area() {
        CHistogramAreaMeasureView* pane = View()->AreaMeasurePane();
        EXPECT_TRUE(pane);
        return *pane;
    }
    CHistogramScatterView& Scatter() {
        CHistogramScatterView* pane = View()->ScatterPane();
        EXPECT_TRUE(pane);
        return *pane;
    }
    // The window point of the area pane over image pixel (x, y).
    QPoint AtPixel(double x, double y) {
        const QRect tile = ToQRect(Area().Tiles().at(0));
        return {tile.left() + int(x * tile.width() / kSide),
                tile.top() + int(y * tile.height() / kSide)};
    }
    void Drag(QWidget* pane, QPoint from, QPoint to) {
        QTest::mousePress(pane, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), pane->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pane, &move);
        QTest::mouseRelease(pane, Qt::LeftButton, {}, to);
    }
    void SetMaskMode(bool on) {
        if ((Bar().IsMaskMode() != 0) != on)
            ClickBar(kMaskMode);
        ASSERT_EQ(Bar().IsMaskMode() != 0, on);
    }
    struct Results {
        double area = 0;
        double deviation = 0;
        double mean = 0;
    };
    Results Measured() {
        Results r;
        Bar().GetAreaResults(r.area, r.deviation, r.mean);
        return r;
    }
};

TEST_F(HistogramAreaMeasure,
       ARectangleOverTheSquareMeasuresItsHundredPixelsAndTheHistogramsCountThem) {
    SetMaskMode(false);
    // No region: every pixel of the plane between the thresholds counts.
    (void)View()->OnCommand(kDelete, 0);
    EXPECT_NEAR(Measured().area, 100 * kVoxel * kVoxel, 1e-20);

    ClickBar(kRectangle);
    ASSERT_EQ(Area().GetMouseMode(), MouseMode::kTools);
    // A rectangle over the left half of the square: 5 x 10 pixels.
    Drag(&Area(), AtPixel(10.5, 10.5), AtPixel(24.5, 40.5));
    CVectorOverlayModel* model =
        Area().Links().Painter()->GetOverlayModel(owner.image.container, false);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetNumberElements(), 1);
    EXPECT_TRUE(Bar().IsSelectionTool()) << "back to selection once the element is finished";
    const Results half = Measured();
    EXPECT_NEAR(half.area, 50 * kVoxel * kVoxel, 1e-20);
    EXPECT_EQ(half.mean, 200);
    EXPECT_EQ(half.deviation, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CountedBars(*View()->GetDiagramPane(0)) == 50; }))
        << "the display counts the histograms over the measured pixels";
    EXPECT_EQ(CountedBars(*View()->GetDiagramPane(1)), 50);

    // Delete removes the rectangle; a new one over the whole square takes all 100 pixels.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(View(), &del);
    EXPECT_EQ(model->GetNumberElements(), 0);
    ClickBar(kRectangle);
    Drag(&Area(), AtPixel(15.5, 15.5), AtPixel(35.5, 35.5));
    const Results whole = Measured();
    EXPECT_NEAR(whole.area, 100 * kVoxel * kVoxel, 1e-20);
    EXPECT_EQ(whole.mean, 200);
    EXPECT_EQ(whole.deviation, 0);
    EXPECT_EQ(Bar().ResultLines(), (std::vector<std::string>{"Mean = 200", "Standard deviation = 0",
                                                             "Area = 1.00 µm x µm"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CountedBars(*View()->GetDiagramPane(0)) == 100; }));
    std::string text;
    ASSERT_TRUE(View()->GetClipboardText(text, 0));
    EXPECT_EQ(text, "Mean = 200\r\nStandard deviation = 0\r\nArea = 1.00 µm x µm\r\n");
}

TEST_F(HistogramAreaMeasure, InMaskModeOnlyTheInkedPixelsCountAgainstNumPy) {
    SetMaskMode(true);
    // Thresholds over channel 1's columns 10 ... 50 (values 40 ... 200).
    ASSERT_TRUE(Bar().ClickChannel(1));
    *Bar().ThresholdLowVariable() = 40;
    *Bar().ThresholdHighVariable() = 200;
    (void)View()->OnCommand(kLowEdit, 0);
    // Nothing inked yet: every pixel between the thresholds, 41 columns of 64 lines.
    EXPECT_NEAR(Measured().area, 41 * 64 * kVoxel * kVoxel, 1e-22);

    // A rectangle around lines 25 ... 34 of columns 2 ... 61, then flood fill inside it.
    ClickBar(kRectangle);
    Drag(&Area(), AtPixel(1.5, 24.5), AtPixel(62.5, 35.5));
    ClickBar(kFloodFill);
    ASSERT_TRUE(Bar().IsFloodFill());
    QTest::mouseClick(&Area(), Qt::RightButton, {}, AtPixel(31.5, 30.5));
    const CRowBuffer* ink = Area().Links().Painter()->GetWorkBufferForKind(kHistogramInkKind);
    ASSERT_TRUE(ink && ink->m_rows && ink->m_width == kSide && ink->m_height == kSide);
    std::string inked;
    for (std::int32_t y = 0; y < kSide; ++y)
        for (std::int32_t x = 0; x < kSide; ++x)
            inked += ink->m_rows[y][x] != 0 ? '1' : '0';
    EXPECT_EQ(inked[30 * kSide + 31], '1') << "the fill inks the rectangle";
    EXPECT_EQ(inked[10 * kSide + 31], '0') << "and nothing outside it";
    EXPECT_EQ(inked[30 * kSide], '0');
    const std::string printed = test_support::RunNumPy(
        "y, x = np.mgrid[0:64, 0:64]\n"
        "v = x * 4\n"
        "ink = np.array([c == '1' for c in '" +
        inked +
        "']).reshape(64, 64)\n"
        "m = ink & (v >= 40) & (v <= 200)\n"
        "print(int(m.sum()), repr(float(v[m].mean())), int(np.trunc(np.std(v[m], ddof=1))))\n");
    std::istringstream in(printed);
    std::int64_t n = 0;
    double mean = 0;
    std::int64_t deviation = 0;
    in >> n >> mean >> deviation;
    ASSERT_FALSE(in.fail()) << printed;
    EXPECT_GE(n, 10 * 41);
    const Results r = Measured();
    EXPECT_NEAR(r.area, double(n) * kVoxel * kVoxel, 1e-22);
    EXPECT_NEAR(r.mean, mean, 1e-9);
    EXPECT_EQ(r.deviation, double(deviation));

    // Clear Mask: no ink, the whole plane again.
    ClickBar(kClearMask);
    EXPECT_NEAR(Measured().area, 41 * 64 * kVoxel * kVoxel, 1e-22);
}

TEST_F(HistogramAreaMeasure, RefreshSetsThePenAndColoursFollowTheBar) {
    IPainterOverlay& overlay = Area().Links().Overlay();
    EXPECT_EQ(overlay.GetLineWidth(), kHistogramRefreshLineWidth);
    // The bar's colours: the mask colour for the overlay, nine tenths of it for the area.
    Bar().OnColorChosen(0xFFFFFF, 0x0000FF, 0x00FF00);
    (void)View()->OnCommand(kColor, 0);
    const CDisplayFormat& format = Area().Links().Painter()->GetFormat();
    EXPECT_EQ(format.m_histogramMarker255, 0xE5E5E5u);
    EXPECT_EQ(format.m_histogramMarker253, 0x0000FFu);
    EXPECT_EQ(format.m_histogramMarker254, 0x00FF00u);
    EXPECT_EQ(format.GetDisplayKind(), kHistogramMeasureKind) << "the measure format";
    // A first source's colour chosen on the bar goes to its channel; both sources on one channel
    // share it.
    Bar().OnSource1Channel(0);
    Bar().OnSource2Channel(0);
    Bar().OnSource1Color(0x00FFFF);
    (void)View()->OnCommand(kSource1Color, 0);
    EXPECT_EQ(Bar().GetSource2Color(), 0x00FFFFu);
    EXPECT_EQ(owner.channelControl.GetChannelColor(0), 0x00FFFFu);
    EXPECT_EQ(format.m_secondColor, 0x00FFFFu);
}

TEST_F(HistogramAreaMeasure, SpaceSwitchesSelectionAndFloodFillInMaskMode) {
    SetMaskMode(true);
    ClickBar(kSelection);
    ASSERT_TRUE(Bar().IsSelectionTool());
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&Area(), &space);
    EXPECT_TRUE(Bar().IsFloodFill()) << "the pane leaves Space to the display";
    QCoreApplication::sendEvent(View(), &space);
    EXPECT_TRUE(Bar().IsSelectionTool());
    SetMaskMode(false);
    QCoreApplication::sendEvent(View(), &space);
    EXPECT_TRUE(Bar().IsSelectionTool()) << "outside mask mode Space changes nothing";
}

TEST_F(HistogramAreaMeasure, ARectangleOnTheScatterDiagramCountsTheMatchingPixels) {
    SetMaskMode(false);
    Bar().OnSource1Channel(0);
    Bar().OnSource2Channel(1);
    (void)View()->OnCommand(1239, 0);
    CHistogramScatterView& scatter = Scatter();
    ASSERT_NE(scatter.OwnPainter(), nullptr);
    // The diagram is hidden without the scatter mode: give it room as the layout would.
    scatter.setGeometry(0, 0, 600, 600);
    scatter.show();
    scatter.Relayout();
    ClickBar(kRectangle);
    const QRect tile = ToQRect(scatter.Tiles().at(0));
    ASSERT_FALSE(tile.isEmpty());
    const auto atPair = [&](int a, int b) {
        return QPoint(tile.left() + a * tile.width() / 256,
                      tile.top() + (255 - b) * tile.height() / 256);
    };
    // Channel 0 is 200 only in the square, whose channel 1 values (x * 4) are 80 ... 116: a
    // rectangle over A 150 ... 250 and B 82 ... 126 (edges between the values) takes its columns
    // 21 ... 29, one over B 40 ... 160 all of it.
    Drag(&scatter, atPair(150, 126), atPair(250, 82));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar().GetScatterResults().matching == 90; }))
        << Bar().GetScatterResults().matching;
    (void)View()->OnCommand(kDelete, 0);
    ClickBar(kRectangle);
    Drag(&scatter, atPair(150, 160), atPair(250, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar().GetScatterResults().matching == 100; }))
        << Bar().GetScatterResults().matching;
    const CHistogramDialogBar::ScatterResults& r = Bar().GetScatterResults();
    EXPECT_EQ(r.differing, kSide * kSide - 100);
    EXPECT_EQ(r.mean1, 200);
}

TEST_F(HistogramAreaMeasure, TheScatterSwitchShowsTheDiagramBetweenItsAxesAndMarksMatchingPixels) {
    SetMaskMode(false);
    ASSERT_EQ(Bar().IsEnabled(kScatter), 1) << "two channels";
    const std::int32_t zoom = Area().Links().DisplayKind().GetZoomExponent();
    ClickBar(kScatter);
    EXPECT_EQ(Area().Links().DisplayKind().GetZoomExponent(), zoom) << "the image keeps its zoom";
    ASSERT_EQ(Bar().IsScatterMode(), 1);
    CHistogramScatterView& scatter = Scatter();
    EXPECT_TRUE(scatter.isVisible());
    EXPECT_TRUE(Area().isVisible());
    EXPECT_FALSE(View()->GetDiagramPane(0)->isVisible()) << "the diagrams give way";
    EXPECT_EQ(scatter.Axes().XTitle(), "Intensity Ch1");
    EXPECT_EQ(scatter.Axes().YTitle(), "Intensity Ch2");
    EXPECT_EQ(scatter.Axes().XMaximum(), 256) << "8-bit sources";
    // The image stands inside the pane, the axes' room left of it and below it.
    const QRect tile = ToQRect(scatter.Tiles().at(0));
    ASSERT_FALSE(tile.isEmpty());
    EXPECT_GT(tile.left(), 10);
    EXPECT_GT(scatter.height() - tile.bottom(), 20);
    const QImage shown = scatter.grab().toImage();
    EXPECT_EQ(shown.pixelColor(tile.left() / 2, tile.top() / 2), QColor(Qt::white));

    const auto atPair = [&](int a, int b) {
        return QPoint(tile.left() + a * tile.width() / 256,
                      tile.top() + (255 - b) * tile.height() / 256);
    };
    ClickBar(kRectangle);
    Drag(&scatter, atPair(150, 126), atPair(250, 82));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar().GetScatterResults().matching == 90; }))
        << Bar().GetScatterResults().matching;
    EXPECT_EQ(Bar().ResultLines().at(0), "90 Pixels match (2 %)");
    // The image pane masks the pixels that do not match in the mask colour (white) and shows
    // the matching ones (the square's columns 21 ... 29) in their channels' colours.
    const QColor matching(200, 100, 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Area().grab().toImage().pixelColor(AtPixel(25.5, 25.5)) == matching; }));
    const QImage image = Area().grab().toImage();
    EXPECT_EQ(image.pixelColor(AtPixel(20.5, 25.5)), QColor(Qt::white)) << "column 20 differs";
    EXPECT_EQ(image.pixelColor(AtPixel(5.5, 5.5)), QColor(Qt::white));
    // Invert Mask: the complement is masked.
    ClickBar(kInverseMask);
    ASSERT_EQ(Bar().IsInverseMask(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Area().grab().toImage().pixelColor(AtPixel(25.5, 25.5)) == QColor(Qt::white);
    }));
    ClickBar(kInverseMask);
    std::string statistics;
    test_support::PanesClipboard clipboard;
    ClickBar(kCopyValues);
    ASSERT_TRUE(clipboard.published);
    statistics = clipboard.published->text().toStdString();
    EXPECT_EQ(statistics.rfind("Pixels match :\t90 (2 %)\r\n", 0), 0U) << statistics;

    // Back: the diagrams again, the image pane measures.
    ClickBar(kScatter);
    EXPECT_FALSE(scatter.isVisible());
    EXPECT_TRUE(View()->GetDiagramPane(0)->isVisible());
}

TEST_F(HistogramAreaMeasure, InMaskModeTheInkedPairsOfTheDiagramAreMaskedAndInvertMaskCountsThem) {
    SetMaskMode(true);
    ClickBar(kScatter);
    ASSERT_EQ(Bar().IsScatterMode(), 1);
    CHistogramScatterView& scatter = Scatter();
    const QRect tile = ToQRect(scatter.Tiles().at(0));
    const auto atPair = [&](double a, double b) {
        return QPoint(tile.left() + int(a * tile.width() / 256),
                      tile.top() + int((255 - b) * tile.height() / 256));
    };
    // Nothing inked: every pixel counts.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Bar().GetScatterResults().matching == kSide * kSide; }));
    // A rectangle around the square's pairs, then flood fill inside it inks them.
    ClickBar(kRectangle);
    Drag(&scatter, atPair(150, 126), atPair(250, 82));
    ASSERT_TRUE(Bar().IsSelectionTool()) << "back to selection once the element is finished";
    // Space on the display switches the diagram's tool to flood fill.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(View(), &space);
    ASSERT_TRUE(Bar().IsFloodFill());
    QTest::mouseClick(&scatter, Qt::RightButton, {}, atPair(200, 104));
    const CRowBuffer* ink = scatter.OwnPainter()->GetWorkBufferForKind(0x90);
    ASSERT_TRUE(ink && ink->m_rows && ink->m_width == 256);
    EXPECT_NE(ink->m_rows[255 - 104][200], 0) << "the pair under the click is inked";
    EXPECT_EQ(ink->m_rows[255 - 20][20], 0);
    // The inked pairs are masked: the square's columns 21 ... 29 differ, the rest match.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Bar().GetScatterResults().matching == kSide * kSide - 90;
    })) << Bar().GetScatterResults().matching;
    ClickBar(kInverseMask);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar().GetScatterResults().matching == 90; }))
        << Bar().GetScatterResults().matching;
    ClickBar(kClearMask);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar().GetScatterResults().matching == 0; }))
        << "inverted, an empty mask selects nothing: " << Bar().GetScatterResults().matching;
    // Delete on the display removes the diagram's shape (nothing is selected: all, once asked).
    CVectorOverlayModel* model =
        scatter.OwnPainter()->GetOverlayModel(owner.image.container, false);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->GetNumberElements(), 1);
    app.host.answerNext(platform::IDYES);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(View(), &del);
    EXPECT_EQ(model->GetNumberElements(), 0);
}

TEST_F(HistogramAreaMeasure, TheScatterDiagramPrintsWithItsAxesAtTheScaleThatFits) {
    CHistogramScatterView& scatter = Scatter();
    const QSize preferred = scatter.PreferredSize();
    EXPECT_GT(preferred.width(), 256) << "the axes' room";
    EXPECT_GT(preferred.height(), 256);
    // Whole scales while it fits the page, the listed shrinks below.
    const std::optional<PrintTileInfo> page = scatter.GetPrintTile(0, {0, 0, 1000, 700});
    ASSERT_TRUE(page);
    const double scale = HistogramScatterPrintScale(preferred, QSize(1000, 700));
    EXPECT_EQ(page->scaleX, scale);
    EXPECT_EQ(scale, std::floor(std::min(1000.0 / preferred.width(), 700.0 / preferred.height())));
    EXPECT_EQ(ToQRect(page->tile).size(), preferred) << "the tile at its size, the page scales";
    EXPECT_NEAR(page->tile.left + preferred.width() * scale / 2, 500, 1) << "centred";
    // The printed part: axes on white, the diagram's pairs inside.
    QImage sheet(preferred * 2, QImage::Format_RGB32);
    sheet.fill(QColor(0, 0, 128));
    {
        QPainter painter(&sheet);
        painter.scale(2, 2);
        ASSERT_TRUE(scatter.PrintTile(painter, 0, QPoint(), 2, 2));
    }
    int white = 0;
    int dark = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QColor c = sheet.pixelColor(x, y);
            white += c == QColor(Qt::white) ? 1 : 0;
            dark += qGray(c.rgb()) < 40 && c != QColor(0, 0, 128) ? 1 : 0;
        }
    EXPECT_GT(white, sheet.width() * 10) << "the margin of the axes";
    EXPECT_GT(dark, 100) << "ticks, labels and titles, and the diagram's black";
    EXPECT_FALSE(scatter.GetPrintTile(1, {0, 0, 1000, 700}));
    // The display's parts open the settings menu of the pane that prints them.
    ClickBar(kScatter);
    MenuRecorder recorder;
    const CPrintPropertyEditorsRegistration registration(recorder);
    EXPECT_FALSE(View()->ShowPrintPropertiesMenu(0, View(), 0, 0)) << "nothing chosen";
    (void)View()->ShowPrintPropertiesMenu(5, View(), 0, 0);
    EXPECT_EQ(recorder.menus, std::vector<std::string>{"HistoScatterPrintProperties"})
        << "part 0 is the scatter diagram in the scatter mode; part 5 is none";
    ClickBar(kScatter);
    // Drawn into another device: the square of the shorter side.
    QImage wide(600, 300, QImage::Format_RGB32);
    wide.fill(QColor(0, 0, 128));
    {
        QPainter painter(&wide);
        ASSERT_TRUE(scatter.DrawIntoDC(painter, wide.rect()));
    }
    EXPECT_EQ(wide.pixelColor(10, 150), QColor(0, 0, 128)) << "left of the square";
    EXPECT_EQ(wide.pixelColor(160, 5), QColor(Qt::white));
}

TEST_F(HistogramAreaMeasure, TheImagePanePrintsItsImageAboveItsResultsAndCopiesBothAsAPicture) {
    SetMaskMode(false);
    ClickBar(kRectangle);
    Drag(&Area(), AtPixel(15.5, 15.5), AtPixel(35.5, 35.5));
    ASSERT_EQ(Measured().mean, 200);
    const ClipRect page{0, 0, 1000, 1000};
    const std::optional<PrintTileInfo> image = Area().GetPrintTile(0, page);
    const std::optional<PrintTileInfo> table = Area().GetPrintTile(1, page);
    ASSERT_TRUE(image && table);
    EXPECT_LE(image->tile.top + (image->tile.bottom - image->tile.top) * image->scaleY, 801);
    EXPECT_EQ(table->tile.top, 800) << "the table at the top of the last fifth";
    EXPECT_NEAR(table->tile.left + table->tile.right, 1000, 1) << "centred";
    EXPECT_TRUE(table->fixed);
    EXPECT_FALSE(Area().GetPrintTile(2, page));
    // The display's parts: the two diagrams, then the image and its table.
    EXPECT_TRUE(View()->GetPrintTile(3, page));
    EXPECT_FALSE(View()->GetPrintTile(4, page));
    QImage sheet(ToQRect(table->tile).size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        ASSERT_TRUE(Area().PrintTile(painter, 1, QPoint(), 1, 1));
    }
    int dark = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            dark += qGray(sheet.pixel(x, y)) < 64 ? 1 : 0;
    EXPECT_GT(dark, 200) << "the three result lines";

    // 1011 at the pane: the picture of both on the clipboard, with the view's data.
    test_support::PanesClipboard clipboard;
    ASSERT_TRUE(Area().OnCommand(1011, 0));
    ASSERT_TRUE(clipboard.published);
    const QByteArray svg = clipboard.published->data(QString::fromLatin1(kSvgMimeType));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("<image")) << "the image's bitmap";
    EXPECT_TRUE(svg.contains("Mean = 200")) << "the result table";
    clipboard.published.reset();
    clipboard.refuse = true;
    const std::size_t shown = app.host.texts().size();
    (void)Area().OnCommand(1011, 0);
    EXPECT_FALSE(clipboard.published);
    ASSERT_EQ(app.host.texts().size(), shown + 1) << "a refused clipboard is reported";
    EXPECT_EQ(app.host.texts().back(), "System is low on memory.");
}

} // namespace
} // namespace ostra::histogram_area_test
