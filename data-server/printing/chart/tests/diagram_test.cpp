// The diagram drawn into images and a PDF: what it draws without data, where curves are
// clipped, which symbols show at the plot's edges, bars, the layout's room for labels and equal
// scales, the line factor, grids and symbols at the mapped pixels, and the legend sample.
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/tests/diagram_fixture.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/print_surface.h>

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPicture>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <tuple>
#include <vector>

namespace ostra {
namespace {

using namespace ostra::testing;

// The plot rectangle of a diagram drawn on a white image of the size.
ChartRect PlotOf(CDiagram& diagram, int width, int height) {
    QImage image = WhiteImage(width, height);
    EXPECT_TRUE(DrawInto(diagram, image));
    return diagram.PlotRect;
}

int TickRow(const CDiagram& d, double t) {
    const ChartRect& p = d.PlotRect;
    const CDiagramAxis& y = *d.YAxis;
    return static_cast<int>(p.bottom -
                            (t - y.ScaledMin) * p.Height() / (y.ScaledMax - y.ScaledMin));
}

int TickColumn(const CDiagram& d, double t) {
    const ChartRect& p = d.PlotRect;
    const CDiagramAxis& x = *d.XAxis;
    return static_cast<int>(p.left + (t - x.ScaledMin) * p.Width() / (x.ScaledMax - x.ScaledMin));
}

TEST(DiagramDrawing, WithoutValidVectorsOnlyTheBackgroundIsDrawn) {
    CDiagram diagram;
    SetAxes(diagram, 0, 100, 0, 100);
    diagram.BackgroundColor = kGreen;
    std::unique_ptr<CDiagramData> invalid = std::make_unique<CDiagramData>();
    invalid->SetImplicitValues(0, 1, 10);
    diagram.AddYData(invalid, true);
    EXPECT_EQ(invalid, nullptr);
    QImage image = WhiteImage(200, 150);
    EXPECT_TRUE(DrawInto(diagram, image));
    EXPECT_EQ(CountOther(image, image.rect(), kGreen), 0);

    CDiagram noAxes;
    EXPECT_FALSE(DrawInto(noAxes, image));
}

struct ClipDrawCase {
    const char* name;
    std::vector<double> xs, ys;
    bool drawn;
};

class DiagramClipping : public ::testing::TestWithParam<ClipDrawCase> {};

TEST_P(DiagramClipping, CurvesStopAtThePlotEdges) {
    const ClipDrawCase& c = GetParam();
    CDiagram diagram;
    SetAxes(diagram, 0, 100, 0, 100);
    diagram.ShowGrid = 0;
    AddCurve(diagram, c.xs, c.ys, kSymbolNone, kRed, true);
    QImage image = WhiteImage(760, 300);
    ASSERT_TRUE(DrawInto(diagram, image));
    const ChartRect p = diagram.PlotRect;
    const QRect outside[] = {QRect(0, 0, p.left, image.height()),
                             QRect(p.right + 1, 0, image.width() - p.right - 1, image.height()),
                             QRect(0, 0, image.width(), p.top),
                             QRect(0, p.bottom + 1, image.width(), image.height() - p.bottom - 1)};
    for (const QRect& r : outside)
        EXPECT_EQ(CountColor(image, r, kRed), 0) << r.x() << "," << r.y();
    const int row = TickRow(diagram, 50);
    if (c.drawn) {
        EXPECT_TRUE(Is(image, p.right - 1, row, kRed));
        EXPECT_EQ(Is(image, p.left, row, kRed), c.xs[0] < 0);
    } else {
        EXPECT_EQ(CountColor(image, image.rect(), kRed), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramClipping,
    ::testing::Values(ClipDrawCase{"InsideToFarOutside", {50, 5000}, {50, 50}, true},
                      ClipDrawCase{"OutsideToOutside", {-400, 5000}, {50, 50}, true},
                      ClipDrawCase{"WhollyOutside", {10, 90}, {500, 900}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiagramSymbols, ASymbolOnThePlotEdgeShowsAndOnePixelOutsideDoesNot) {
    CDiagram diagram;
    SetAxes(diagram, 0, 100, 0, 100);
    diagram.ShowGrid = 0;
    const ChartRect p = PlotOf(diagram, 760, 300);
    const double pixel = 100.0 / p.Width();
    for (const auto& [x, shown] : {std::pair{0.0, true}, std::pair{-pixel, false}}) {
        diagram.XData.clear();
        diagram.YData.clear();
        AddCurve(diagram, {x}, {50}, kSymbolUprightCross, kRed, false);
        QImage image = WhiteImage(760, 300);
        ASSERT_TRUE(DrawInto(diagram, image));
        EXPECT_EQ(CountColor(image, image.rect(), kRed) > 0, shown) << x;
        if (shown) {
            EXPECT_TRUE(Is(image, p.left + 2, TickRow(diagram, 50), kRed));
        }
    }
}

TEST(DiagramSymbols, BarsSpanFromOneXValueToTheNext) {
    const std::vector<double> ys = {10, 20, 30, 40, 50};
    const auto draw = [&](std::unique_ptr<CDiagramData> x, QImage& image) {
        CDiagram diagram;
        SetAxes(diagram, 0, 50, 0, 60);
        diagram.ShowGrid = 0;
        x->SetValid(1);
        auto y = std::make_unique<CDiagramData>();
        y->CopyDoubles(ys.data(), 5, true);
        y->SetSymbolStyle(kBlue, kGreen, 1, false);
        y->SetValid(1);
        diagram.AddXData(x, true);
        diagram.AddYData(y, true);
        EXPECT_TRUE(DrawInto(diagram, image));
        return diagram.PlotRect;
    };
    // The middle of bar i, half way up.
    const auto middle = [](const ChartRect& p, int i) {
        return QPoint(p.left + (10 * i + 5) * p.Width() / 50,
                      p.bottom - (5 * (i + 1)) * p.Height() / 60);
    };

    auto implicit = std::make_unique<CDiagramData>();
    implicit->SetImplicitValues(0, 10, 5);
    QImage image = WhiteImage(760, 300);
    ChartRect p = draw(std::move(implicit), image);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Is(image, middle(p, i).x(), middle(p, i).y(), kGreen)) << i;
    // Bars stand on the value 0.
    EXPECT_TRUE(Is(image, middle(p, 2).x(), p.bottom - 2, kGreen));

    // A stored X vector holds the right edge of the last bar, or that bar is left out.
    for (const auto& [count, lastShown] : {std::pair{6, true}, std::pair{5, false}}) {
        const double xs[] = {0, 10, 20, 30, 40, 50};
        auto stored = std::make_unique<CDiagramData>();
        stored->CopyDoubles(xs, count, true);
        QImage picture = WhiteImage(760, 300);
        p = draw(std::move(stored), picture);
        EXPECT_TRUE(Is(picture, middle(p, 3).x(), middle(p, 3).y(), kGreen));
        EXPECT_EQ(Is(picture, middle(p, 4).x(), middle(p, 4).y(), kGreen), lastShown) << count;
    }
}

// Bars are filled in batches on an image and one by one into a recorded picture: the picture
// played back onto an image gives the same pixels, with bars wider and narrower than a pixel,
// below zero and cut off by the plot on every side.
TEST(DiagramSymbols, BarsDrawnOntoAnImageEqualTheirRecordedPicture) {
    std::vector<double> ys;
    for (int i = 0; i < 300; ++i)
        ys.push_back(((i * 37) % 101) - 20.0 + (i % 7 == 0 ? 200 : 0));
    const auto draw = [&](QPaintDevice& device, double x0, double x1, int width) {
        CDiagram diagram;
        SetAxes(diagram, x0, x1, -30, 100);
        diagram.ShowGrid = 0;
        auto x = std::make_unique<CDiagramData>();
        x->SetImplicitValues(-10, 1, static_cast<std::int32_t>(ys.size()));
        x->SetValid(1);
        auto y = std::make_unique<CDiagramData>();
        y->CopyDoubles(ys.data(), static_cast<std::int32_t>(ys.size()), true);
        y->SetSymbolStyle(kBlue, kGreen, 1, false);
        y->SetValid(1);
        diagram.AddXData(x, true);
        diagram.AddYData(y, true);
        ChartRect r{0, 0, width, 300};
        QPainter painter(&device);
        EXPECT_TRUE(diagram.Draw(painter, r, true));
    };
    // Ranges that show a few wide bars, every bar in less than a pixel each, and a part.
    for (const auto& [x0, x1, width] : {std::tuple{0.0, 40.0, 700}, std::tuple{-10.0, 290.0, 200},
                                        std::tuple{50.0, 120.5, 640}}) {
        QImage direct = WhiteImage(width, 300);
        draw(direct, x0, x1, width);
        QPicture picture;
        draw(picture, x0, x1, width);
        QImage played = WhiteImage(width, 300);
        {
            QPainter painter(&played);
            picture.play(&painter);
        }
        EXPECT_EQ(direct, played) << x0 << " .. " << x1;
        // Bars narrower than a pixel show their outline only.
        if (width >= x1 - x0) {
            EXPECT_GT(CountColor(direct, direct.rect(), kGreen), 0) << x0;
        }
    }
}

TEST(DiagramLayout, EqualScaleGivesOneLabelUnitTheSameLengthOnBothAxes) {
    CDiagram diagram;
    SetAxes(diagram, 0, 10, 0, 5);
    diagram.XAxis->Visible = 0;
    diagram.YAxis->Visible = 0;
    diagram.EqualScale = 1;
    QImage image = WhiteImage(406, 406);
    ASSERT_TRUE(DrawInto(diagram, image));
    EXPECT_EQ(diagram.PlotRect, (ChartRect{3, 103, 403, 303}));
}

// A drawing keeps its rectangle: labels that do not fit are thinned to fewer ticks. Only the
// all-zero rectangle (the measure of the smallest one) grows to what the wanted ticks' labels
// need, and a drawing grows only where even one tick's label does not fit.
TEST(DiagramLayout, ARectangleTooSmallForTheLabelsThinsTheTicksAndGrowsOnlyForASingleOne) {
    CDiagram diagram;
    SetAxes(diagram, 0, 100, 0, 100);
    const QFont font = diagram.XAxis->CreateLabelFont();
    double xRatio = 0, yRatio = 0;
    const QSize x = diagram.XAxis->MeasureTickLabels(font, &xRatio);
    const QSize y = diagram.YAxis->MeasureTickLabels(font, &yRatio);
    const auto labels = [](CDiagramAxis& axis) {
        int n = 0;
        while (axis.GetTickLabel(n))
            ++n;
        return n;
    };
    const int wanted = labels(*diagram.XAxis);

    QImage image = WhiteImage(800, 300);
    QPainter painter(&image);
    ChartRect narrow{0, 0, 300, 300};
    ASSERT_TRUE(diagram.Draw(painter, narrow, true));
    EXPECT_EQ(narrow.right, 300) << "the rectangle is kept";
    EXPECT_LE(diagram.PlotRect.right, 300);
    EXPECT_LT(labels(*diagram.XAxis), wanted);
    EXPECT_GE(labels(*diagram.XAxis), 2);

    // Wide again: every wanted tick is back.
    ChartRect wide{0, 0, 800, 300};
    ASSERT_TRUE(diagram.Draw(painter, wide, true));
    EXPECT_EQ(labels(*diagram.XAxis), wanted);

    ChartRect smallest;
    ChartRect plot;
    ASSERT_TRUE(diagram.Layout(painter, smallest, plot, true));
    EXPECT_EQ(plot.Width(), static_cast<int>(1.5 * (x.width() * xRatio)));
    EXPECT_EQ(plot.Height(), static_cast<int>(y.height() * yRatio));

    ChartRect sliver{0, 0, 800, 4};
    ASSERT_TRUE(diagram.Draw(painter, sliver, true));
    EXPECT_GT(sliver.bottom, 4) << "not even one label fits";
    EXPECT_EQ(sliver.right, 800);
}

// The length of the run of the colour along a row or a column through a point, in pixels.
int RunLength(const QImage& image, QPoint at, bool lying, std::uint32_t color) {
    const QPoint step = lying ? QPoint(1, 0) : QPoint(0, 1);
    if (!Is(image, at.x(), at.y(), color))
        return 0;
    int n = 1;
    for (QPoint p = at + step; Is(image, p.x(), p.y(), color); p += step)
        ++n;
    for (QPoint p = at - step; Is(image, p.x(), p.y(), color); p -= step)
        ++n;
    return n;
}

TEST(DiagramLineFactor, WidensAxisAndCurvePensAndSymbolsButNotTheGrid) {
    struct Widths {
        int curve, axis, grid, symbol;
    };
    const auto measure = [](double factor) {
        CDiagram diagram;
        SetAxes(diagram, 0, 100, 0, 100);
        diagram.GridColor = kBlue;
        AddCurve(diagram, {0, 100}, {55, 55}, kSymbolNone, kRed, true);
        AddCurve(diagram, {50}, {25}, kSymbolUprightCross, kGreen, false);
        diagram.SetLineScale(factor);
        QImage image = WhiteImage(760, 300);
        EXPECT_TRUE(DrawInto(diagram, image));
        const ChartRect& p = diagram.PlotRect;
        const int between = TickColumn(diagram, 15); // off every tick and grid column
        Widths w{};
        w.curve = RunLength(image, {between, TickRow(diagram, 55)}, false, kRed);
        w.axis = RunLength(image, {between, p.bottom}, false, 0);
        w.grid = RunLength(image, {between, TickRow(diagram, 40)}, false, kBlue);
        w.symbol = RunLength(image, {TickColumn(diagram, 50), TickRow(diagram, 25)}, true, kGreen);
        return w;
    };
    const Widths one = measure(-1);
    const Widths two = measure(2);
    EXPECT_EQ(one.curve, 1);
    EXPECT_EQ(two.curve, 2);
    EXPECT_EQ(one.axis, 1);
    EXPECT_EQ(two.axis, 2);
    EXPECT_EQ(one.grid, 1);
    EXPECT_EQ(two.grid, 1);
    EXPECT_EQ(one.symbol, 7);
    EXPECT_EQ(two.symbol, 13);
}

// Each symbol kind leaves its own pixels around its centre (half-size 3 at line width 1).
struct SymbolMark {
    int dx, dy;
    bool colored;
};

const std::vector<std::vector<SymbolMark>> kSymbolMarks = {
    /* 0 dot */ {{0, 0, true}, {1, 0, false}, {0, 1, false}},
    /* 1 diagonal */ {{-2, -2, true}, {2, 2, true}, {0, -2, false}},
    /* 2 upright */ {{0, -2, true}, {2, 0, true}, {-2, -2, false}},
    /* 3 square */ {{-3, -3, true}, {3, 0, true}, {-4, 0, false}},
    /* 4 bars */ {},
    /* 5 star */ {{0, -4, true}, {-3, -3, true}, {-2, -1, false}},
    /* 6 up */ {{0, -3, true}, {-3, 3, true}, {0, -5, false}},
    /* 7 down */ {{0, 3, true}, {-3, -3, true}, {0, 5, false}},
    /* 8 I-beam */ {{-3, -3, true}, {0, 0, true}, {-3, 0, false}},
    /* 9 H */ {{-3, 0, true}, {0, 0, true}, {0, -3, false}},
    /* 10 none */ {{0, 0, false}, {-3, 0, false}},
};

void ExpectGridAtTicks(const CDiagram& diagram, const QImage& image) {
    const ChartRect& p = diagram.PlotRect;
    for (std::int32_t i = 0; diagram.YAxis->IsTickVisible(i); ++i) {
        const int row = TickRow(diagram, diagram.YAxis->GetTickValue(i));
        if (row < p.bottom) {
            EXPECT_TRUE(Is(image, p.left + 2, row, 0x7F7F7F)) << "row of tick " << i;
        }
        EXPECT_FALSE(Is(image, p.left + 2, row + 1, 0x7F7F7F)) << "below tick " << i;
    }
    for (std::int32_t i = 0; diagram.XAxis->IsTickVisible(i); ++i) {
        const int column = TickColumn(diagram, diagram.XAxis->GetTickValue(i));
        if (column > p.left) {
            EXPECT_TRUE(Is(image, column, p.top + 2, 0x7F7F7F)) << "column of tick " << i;
        }
    }
}

// Dark pixels (text) in a region.
int Ink(const QImage& image, const QRect& region) {
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

TEST(DiagramGolden, ALinearDiagramDrawsGridAxesTitlesAndEverySymbol) {
    CDiagram diagram;
    auto x = std::make_unique<CDiagramAxisSeconds>();
    x->SetTitle("Time");
    x->SetRange(0, 110);
    auto y = std::make_unique<CDiagramAxis>();
    y->SetTitle("Counts");
    y->SetRange(0, 100);
    diagram.SetXAxis(std::move(x));
    diagram.SetYAxis(std::move(y));
    std::vector<QPoint> centres;
    for (std::int32_t kind = 0; kind <= kSymbolNone; ++kind) {
        const double vx = 5 + 10 * kind, vy = 35 + 5 * (kind % 2);
        const std::uint32_t color = 0x000080 + 0x10 * static_cast<std::uint32_t>(kind);
        AddCurve(diagram, {vx}, {vy}, kind == kSymbolBars ? kSymbolNone : kind, color, false,
                 0x008000);
    }
    QImage image = WhiteImage(800, 400);
    ASSERT_TRUE(DrawInto(diagram, image));
    const ChartRect& p = diagram.PlotRect;
    ExpectGridAtTicks(diagram, image);
    EXPECT_TRUE(Is(image, p.left, p.top + 5, 0));    // the Y axis line
    EXPECT_TRUE(Is(image, p.left + 5, p.bottom, 0)); // the X axis line
    for (std::int32_t kind = 0; kind <= kSymbolNone; ++kind) {
        const QPoint c(TickColumn(diagram, 5 + 10 * kind), TickRow(diagram, 35 + 5 * (kind % 2)));
        const std::uint32_t color = 0x000080 + 0x10 * static_cast<std::uint32_t>(kind);
        for (const SymbolMark& m : kSymbolMarks[static_cast<std::size_t>(kind)]) {
            const QColor at = image.pixelColor(c.x() + m.dx, c.y() + m.dy);
            const bool colored = at == ColorFromRef(color);
            EXPECT_EQ(colored, m.colored) << "kind " << kind << " at " << m.dx << "," << m.dy;
        }
    }
    EXPECT_TRUE(Is(image, TickColumn(diagram, 35), TickRow(diagram, 40), 0x008000)); // filled
    // The X title below the labels, the Y title above the plot.
    EXPECT_GT(Ink(image, QRect(p.left, p.bottom + 2 * diagram.XLabelSize.height(), p.Width(),
                               image.height() - p.bottom - 2 * diagram.XLabelSize.height())),
              20);
    EXPECT_GT(Ink(image, QRect(0, 0, p.left + 60, p.top - 4)), 20);
    EXPECT_EQ(diagram.XAxis->GetTitleWithUnit(false), "Time (seconds)");

    // The legend sample: a line 21 pixels wide through the centre, nothing beside it.
    CDiagram legend;
    SetAxes(legend, 0, 1, 0, 1);
    AddCurve(legend, {0}, {0}, kSymbolNone, kRed, true);
    QImage sample = WhiteImage(40, 20);
    {
        QPainter painter(&sample);
        ASSERT_TRUE(legend.DrawCurveSymbol(painter, 1.0, {0, 0, 40, 20}, 0, true));
        EXPECT_FALSE(legend.DrawCurveSymbol(painter, 1.0, {0, 0, 40, 20}, 1, true));
    }
    EXPECT_EQ(RunLength(sample, {20, 10}, true, kRed), 21);
    EXPECT_FALSE(Is(sample, 9, 10, kRed));
}

TEST(DiagramGolden, ALogarithmicAxisPlacesGridAndCurveByDecades) {
    CDiagram diagram;
    SetAxes(diagram, 0, 100, 1, 1000);
    diagram.YAxis->SetLogarithmic(true);
    AddCurve(diagram, {0, 100}, {30, 30}, kSymbolNone, kRed, true);
    AddCurve(diagram, {50}, {100}, kSymbolUprightCross, kBlue, false);
    QImage image = WhiteImage(760, 400);
    ASSERT_TRUE(DrawInto(diagram, image));
    ExpectGridAtTicks(diagram, image);
    // Decades lie a third of the plot apart; 10 and 100 at one and two thirds.
    const ChartRect& p = diagram.PlotRect;
    EXPECT_NEAR(TickRow(diagram, 1), TickRow(diagram, 0) - p.Height() / 3, 1);
    const int between = TickColumn(diagram, 25);
    EXPECT_TRUE(Is(image, between, TickRow(diagram, std::log10(30.0)), kRed));
    EXPECT_TRUE(Is(image, TickColumn(diagram, 50), TickRow(diagram, 2) - 2, kBlue));
    EXPECT_EQ(diagram.YAxis->LogMode, kLogDecadesWith25);
}

TEST(DiagramPrint, AtAFontFactorTheLabelsAndTitlesAreWrittenInThePrintFace) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("diagram.pdf");
    {
        auto surface = platform::createPdfSurface(path, QSizeF(210, 297), 300);
        ASSERT_TRUE(surface);
        CDiagram diagram;
        auto x = std::make_unique<CDiagramAxisSeconds>();
        x->SetTitle("Elapsed");
        x->SetRange(0, 50);
        diagram.SetXAxis(std::move(x));
        auto y = std::make_unique<CDiagramAxis>();
        y->SetTitle("Intensity");
        y->SetRange(0, 4000);
        diagram.SetYAxis(std::move(y));
        AddCurve(diagram, {0, 25, 50}, {100, 3000, 2000}, kSymbolFilledSquare, kRed, true);
        diagram.SetFontScale(2);
        ChartRect rect{200, 200, 2200, 1600};
        ASSERT_TRUE(diagram.Draw((*surface)->painter(), rect, true));
        ASSERT_TRUE((*surface)->endDoc());
    }
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString written = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Elapsed (seconds)", "Intensity", "4000", "3500", "50", "25"})
        EXPECT_TRUE(written.contains(expected)) << expected << " in\n" << written.toStdString();
    QProcess fonts;
    fonts.start("pdffonts", {path});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString faces = QString::fromUtf8(fonts.readAllStandardOutput());
    const QString printFace = QFontInfo(platform::CreateStandardFont("Arial", 20)).family();
    EXPECT_TRUE(faces.contains(QString(printFace).remove(' '))) << faces.toStdString();
    const QString screenFace =
        QFontInfo(platform::CreateStandardFont("MS Sans Serif", 10)).family();
    if (screenFace != printFace) {
        EXPECT_FALSE(faces.contains(QString(screenFace).remove(' '))) << faces.toStdString();
    }
}

// Curves of whole numbers (an 8- or 12-bit line of thousands of samples, several curves over one
// implicit X series) take their pixels from values mapped once: they draw exactly what the same
// values stored as doubles draw, on a linear and on a logarithmic Y axis.
TEST(DiagramCurves, WholeNumberSamplesDrawWhatTheSameDoublesDraw) {
    constexpr int kCount = 3000;
    std::vector<std::uint8_t> bytes(kCount);
    std::vector<std::int32_t> ints(kCount);
    for (int i = 0; i < kCount; ++i) {
        bytes[std::size_t(i)] = static_cast<std::uint8_t>((i * 7) & 0xFF);
        ints[std::size_t(i)] = 1 + (i * 13) % 4096;
    }
    const auto draw = [&](bool doubles, bool logarithmic) {
        CDiagram diagram;
        SetAxes(diagram, 0, kCount, 1, 4096);
        (void)diagram.YAxis->SetLogarithmic(logarithmic);
        auto x = std::make_unique<CDiagramData>();
        (void)x->SetImplicitValues(0.0, 1.0, kCount);
        x->SetValid(1);
        diagram.AddXData(x, true);
        const std::uint32_t colours[2] = {kRed, kBlue};
        for (int c = 0; c < 2; ++c) {
            auto y = std::make_unique<CDiagramData>();
            std::vector<double> values(kCount);
            for (int i = 0; i < kCount; ++i)
                values[std::size_t(i)] = c == 0 ? bytes[std::size_t(i)] : ints[std::size_t(i)];
            if (doubles)
                (void)y->CopyDoubles(values.data(), kCount, true);
            else if (c == 0)
                (void)y->CopyBytes(bytes.data(), kCount, true);
            else
                (void)y->CopyInts(ints.data(), kCount, true);
            y->SetLineStyle(colours[c], 1, 0);
            y->SetValid(1);
            diagram.AddYData(y, true);
        }
        QImage image = WhiteImage(700, 400);
        EXPECT_TRUE(DrawInto(diagram, image));
        return image;
    };
    for (const bool logarithmic : {false, true}) {
        const QImage wholeNumbers = draw(false, logarithmic);
        EXPECT_EQ(wholeNumbers, draw(true, logarithmic)) << (logarithmic ? "log" : "linear");
        EXPECT_GT(CountColor(wholeNumbers, wholeNumbers.rect(), kBlue), 0);
    }
}

// The rows and columns of whole numbers are kept from one drawing to the next: a diagram drawn
// again after its values, its axes' ranges, its X series or its size changed draws what a
// diagram of the same values as doubles draws at once, with every value on the plot and with
// some beyond its edges.
TEST(DiagramCurves, KeptPixelsOfWholeNumbersFollowEveryChange) {
    constexpr int kCount = 2500;
    struct Step {
        const char* what;
        int shift;         // added to every value
        double yMin, yMax; // Y axis range
        double xMin, xMax; // X axis range
        double start;      // the X series' first value
        int width;         // the image's width
    };
    const Step steps[] = {
        {"all on the plot", 0, 0, 256, 0, kCount - 1, 0, 700},
        {"new values", 37, 0, 256, 0, kCount - 1, 0, 700},
        {"values above the top", 80, 0, 256, 0, kCount - 1, 0, 700},
        {"a narrower Y range", 0, 20, 200, 0, kCount - 1, 0, 700},
        {"a zoom into X", 0, 0, 256, 300, 1200, 0, 700},
        {"the X series moved", 0, 0, 256, 0, kCount - 1, 40, 700},
        {"another size", 5, 0, 300, 0, kCount - 1, 0, 520},
    };
    CDiagram kept;
    for (const Step& step : steps) {
        std::vector<std::int32_t> ints(kCount);
        std::vector<double> doubles(kCount);
        for (int i = 0; i < kCount; ++i) {
            ints[std::size_t(i)] = step.shift + ((i * 7) & 0xFF);
            doubles[std::size_t(i)] = ints[std::size_t(i)];
        }
        const auto fill = [&](CDiagram& diagram, bool asDoubles) {
            diagram.Clear();
            SetAxes(diagram, step.xMin, step.xMax, step.yMin, step.yMax);
            auto x = std::make_unique<CDiagramData>();
            (void)x->SetImplicitValues(step.start, 1.0, kCount);
            x->SetValid(1);
            diagram.AddXData(x, true);
            for (const std::uint32_t colour : {kRed, kBlue}) {
                auto y = std::make_unique<CDiagramData>();
                if (asDoubles)
                    (void)y->CopyDoubles(doubles.data(), kCount, true);
                else
                    (void)y->CopyInts(ints.data(), kCount, true);
                y->SetLineStyle(colour, 1, 0);
                y->SetValid(1);
                diagram.AddYData(y, true);
            }
        };
        // The kept diagram keeps its vectors' objects: their values change in place.
        if (kept.YData.empty() || step.start != kept.XData[0]->Start)
            fill(kept, false);
        for (const auto& y : kept.YData)
            (void)y->CopyInts(ints.data(), kCount, true);
        kept.XAxis->SetRange(step.xMin, step.xMax);
        kept.YAxis->SetRange(step.yMin, step.yMax);
        QImage again = WhiteImage(step.width, 400);
        EXPECT_TRUE(DrawInto(kept, again));
        CDiagram fresh;
        fill(fresh, true);
        QImage byDoubles = WhiteImage(step.width, 400);
        EXPECT_TRUE(DrawInto(fresh, byDoubles));
        EXPECT_EQ(again, byDoubles) << step.what;
        EXPECT_GT(CountColor(again, again.rect(), kBlue), 0) << step.what;
    }
}

} // namespace
} // namespace ostra
