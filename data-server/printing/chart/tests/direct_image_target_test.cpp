// Direct pixel writes: which painters take them, that they stay inside the clip, and that thin
// curves written directly lie where the paint engine draws them while other pens still go through
// the engine.
#include <data-server/printing/chart/direct_image_target.h>
#include <data-server/printing/chart/tests/diagram_fixture.h>

#include <gtest/gtest.h>

#include <QPicture>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ostra {
namespace {

using namespace ostra::testing;

TEST(DirectImageTarget, OnlyPaintersOnPlain32BitImagesTakeDirectWrites) {
    struct Case {
        std::string what;
        QImage::Format format;
        std::function<void(QPainter&)> setUp;
        bool direct;
    };
    const std::vector<Case> cases{
        {"plain RGB32", QImage::Format_RGB32, [](QPainter&) {}, true},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, true},
        {"whole-pixel shift", QImage::Format_RGB32, [](QPainter& p) { p.translate(3, 4); }, true},
        {"24-bit pixels", QImage::Format_BGR888, [](QPainter&) {}, false},
        {"half-pixel shift", QImage::Format_RGB32, [](QPainter& p) { p.translate(0.5, 0); }, false},
        {"scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }, false},
        {"half opacity", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"xor", QImage::Format_RGB32,
         [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }, false},
        {"two clip rectangles", QImage::Format_RGB32,
         [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 4, 4).united(QRegion(10, 10, 4, 4))); },
         false},
    };
    for (const Case& c : cases) {
        QImage image(20, 20, c.format);
        QPainter painter(&image);
        c.setUp(painter);
        EXPECT_EQ(DirectImageTarget::Of(painter).has_value(), c.direct) << c.what;
    }
    QPicture picture;
    QPainter recording(&picture);
    EXPECT_FALSE(DirectImageTarget::Of(recording).has_value());
}

// A shifted, clipped painter: the writes land shifted and stop at the clip and the image.
TEST(DirectImageTarget, WritesFollowTheShiftAndStayInsideTheClip) {
    QImage image = WhiteImage(30, 20);
    {
        QPainter painter(&image);
        painter.translate(5, 2);
        painter.setClipRect(QRect(0, 0, 10, 10)); // image pixels 5 ... 14, 2 ... 11
        std::optional<DirectImageTarget> target = DirectImageTarget::Of(painter);
        ASSERT_TRUE(target);
        target->FillRect(QRect(-3, -3, 40, 40), qRgb(255, 0, 0));
        const QPoint line[] = {{-20, 5}, {40, 5}};
        target->Polyline(line, 2, qRgb(0, 0, 255));
    }
    EXPECT_EQ(CountColor(image, image.rect(), kRed), 100 - 10);
    EXPECT_EQ(CountColor(image, image.rect(), kBlue), 10);
    EXPECT_TRUE(Is(image, 5, 7, kBlue));
    EXPECT_TRUE(Is(image, 14, 11, kRed));
    EXPECT_FALSE(Is(image, 15, 7, kBlue));
}

// A curve of every slope and of steps shorter than a pixel, drawn with the pen given.
void DrawCurve(QPaintDevice& device, std::int32_t lineWidth, std::int32_t penStyle) {
    CDiagram diagram;
    SetAxes(diagram, 0, 1000, -1.2, 1.2);
    diagram.ShowGrid = 0;
    std::vector<double> xs, ys;
    for (int i = 0; i <= 1000; ++i) {
        xs.push_back(i);
        ys.push_back(std::sin(i * 0.031) * std::cos(i * 0.0047) + ((i * 7919) % 13) * 0.01);
    }
    AddCurve(diagram, xs, ys, kSymbolNone, kRed, true);
    diagram.GetYData(0)->SetStyle(kSymbolNone, kRed, kRed, lineWidth, penStyle, true);
    ChartRect r{0, 0, 400, 300};
    QPainter painter(&device);
    EXPECT_TRUE(diagram.Draw(painter, r, true));
}

QImage DrawnDirectly(std::int32_t lineWidth, std::int32_t penStyle) {
    QImage image = WhiteImage(400, 300);
    DrawCurve(image, lineWidth, penStyle);
    return image;
}

// The same curve through the paint engine: recorded, then played back onto an image.
QImage DrawnByTheEngine(std::int32_t lineWidth, std::int32_t penStyle) {
    QPicture picture;
    DrawCurve(picture, lineWidth, penStyle);
    QImage image = WhiteImage(400, 300);
    QPainter painter(&image);
    picture.play(&painter);
    return image;
}

bool NearColour(const QImage& image, int x, int y, std::uint32_t color) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Is(image, x + dx, y + dy, color))
                return true;
    return false;
}

// The engine and the direct writes step the same pixels along each segment's longer axis; they
// may round the shorter coordinate differently at a tie, and set or leave a segment's far end
// otherwise, each a pixel aside at most. So every curve pixel of either drawing has one of the
// other within a pixel, and the two cover about as many pixels.
TEST(DirectImageTarget, AThinCurveWrittenDirectlyLiesWithinAPixelOfTheEnginesCurve) {
    const QImage direct = DrawnDirectly(0, 0);
    const QImage engine = DrawnByTheEngine(0, 0);
    const int directCount = CountColor(direct, direct.rect(), kRed);
    const int engineCount = CountColor(engine, engine.rect(), kRed);
    ASSERT_GT(engineCount, 1000);
    EXPECT_NEAR(directCount, engineCount, engineCount / 20);
    int same = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            const bool inDirect = Is(direct, x, y, kRed), inEngine = Is(engine, x, y, kRed);
            same += inDirect && inEngine ? 1 : 0;
            if (inDirect) {
                EXPECT_TRUE(NearColour(engine, x, y, kRed)) << x << "," << y;
            }
            if (inEngine) {
                EXPECT_TRUE(NearColour(direct, x, y, kRed)) << x << "," << y;
            }
        }
    // Nearly all pixels are the very same (1415 of 1434 when this was written, the rest ends of
    // segments the engine sets), but not all: the image took the direct writes.
    EXPECT_GT(same, engineCount * 19 / 20);
    EXPECT_NE(direct, engine);
    // Nothing else differs: the axes and the background are the engine's in both.
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x)
            if (!Is(direct, x, y, kRed) && !Is(engine, x, y, kRed)) {
                ASSERT_EQ(direct.pixel(x, y), engine.pixel(x, y)) << x << "," << y;
            }
}

// Each segment steps one pixel a unit along its longer axis from its left (steep: upper) end,
// the far end left out, the shorter coordinate floor(i * d / n) after i steps: checked against
// that closed form for every slope of short segments, long ones of awkward slopes (where a
// rounded fixed-point step would drift by a pixel), both directions, inside and across the clip.
TEST(DirectImageTarget, ASegmentSetsThePixelsOfTheSteppingRule) {
    const auto floorDiv = [](std::int64_t a, std::int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
    };
    struct Case {
        int n, d;
    };
    std::vector<Case> cases;
    for (int n = 1; n <= 9; ++n)
        for (int d = -n; d <= n; ++d)
            cases.push_back({n, d});
    for (const int n : {255, 256, 997, 1500})
        for (const int d : {1, -1, n / 3, -n / 3, n - 1, 1 - n, 2 * n / 7, n})
            cases.push_back({n, d});
    for (const bool clipped : {false, true})
        for (const Case& c : cases)
            for (const bool lying : {true, false})
                for (const bool reversed : {false, true}) {
                    // A diagonal counts as lying: it steps from its left end.
                    if (!lying && std::abs(c.d) == c.n)
                        continue;
                    // Images just larger than the segment, which starts 20 pixels in.
                    const int across = std::abs(c.d) + 40, along = c.n + 40;
                    const int room = 20 + std::max(0, -c.d);
                    const QPoint a = lying ? QPoint(20, room) : QPoint(room, 20);
                    const QPoint b = a + (lying ? QPoint(c.n, c.d) : QPoint(c.d, c.n));
                    const QSize size = lying ? QSize(along, across) : QSize(across, along);
                    QImage image = WhiteImage(size.width(), size.height());
                    // The clip cuts the segment halfway along.
                    const int cut = 20 + c.n / 2;
                    const QRect clip = !clipped ? image.rect()
                                       : lying  ? QRect(0, 0, cut, size.height())
                                                : QRect(0, 0, size.width(), cut);
                    {
                        QPainter painter(&image);
                        painter.setClipRect(clip);
                        std::optional<DirectImageTarget> target = DirectImageTarget::Of(painter);
                        ASSERT_TRUE(target);
                        target->Segment(reversed ? b : a, reversed ? a : b, qRgb(255, 0, 0));
                    }
                    QImage expected = WhiteImage(size.width(), size.height());
                    for (int i = 0; i < c.n; ++i) {
                        const int m = static_cast<int>(floorDiv(std::int64_t(i) * c.d, c.n));
                        const QPoint p = a + (lying ? QPoint(i, m) : QPoint(m, i));
                        if (clip.contains(p))
                            expected.setPixel(p, qRgb(255, 0, 0));
                    }
                    ASSERT_EQ(image, expected)
                        << "n " << c.n << " d " << c.d << (lying ? " lying" : " steep")
                        << (reversed ? " reversed" : "") << (clipped ? " clipped" : "");
                }
}

// The image, shift and clip of the polylines' cases.
constexpr QSize kPlotSize(230, 130);
constexpr QPoint kShift(4, 3);
constexpr QRect kClip(20, 15, 120, 60);

// What `write` writes on the direct target of a white image `size` large, through a painter
// shifted by `shift` and clipped to `clip` when `clipped`.
template <class Write>
QImage WrittenDirectly(QSize size, bool clipped, QPoint shift, QRect clip, Write&& write) {
    QImage image = WhiteImage(size.width(), size.height());
    QPainter painter(&image);
    if (clipped) {
        painter.translate(shift);
        painter.setClipRect(clip);
    }
    std::optional<DirectImageTarget> target = DirectImageTarget::Of(painter);
    EXPECT_TRUE(target);
    if (target)
        write(*target);
    return image;
}

// A polyline that never steps left written a column at a time sets the very pixels its
// segments set one by one, for many points to a column, repeated points, jumps over the whole
// height either way, steep and lying segments and a shifted painter whose clip cuts it.
TEST(DirectImageTarget, ARightwardPolylineWrittenByColumnsSetsThePixelsOfItsSegments) {
    std::uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    struct Case {
        std::string what;
        std::vector<QPoint> points;
    };
    std::vector<Case> cases;
    {
        Case noise{"noise, about three points to a column", {}};
        for (int i = 0; i < 600; ++i)
            noise.points.emplace_back(5 + i * 100 / 300, next(100));
        cases.push_back(noise);
        Case saw{"sawtooth with full-height drops", {}};
        for (int i = 0; i < 400; ++i)
            saw.points.emplace_back(i / 3, 99 - (i * 4) % 100);
        cases.push_back(saw);
        Case rise{"sawtooth with full-height rises", {}};
        for (int i = 0; i < 400; ++i)
            rise.points.emplace_back(i / 2, (i * 5) % 100);
        cases.push_back(rise);
        Case sparse{"crowded columns a few apart: steep and lying segments between", {}};
        for (int x = 0; x < 190; x += 1 + next(6))
            for (int k = 3 + next(4); k > 0; --k)
                sparse.points.emplace_back(x, next(100));
        cases.push_back(sparse);
        Case repeats{"repeated points and vertical runs", {}};
        for (int i = 0; i < 300; ++i) {
            const QPoint p(i / 4, next(3) == 0 ? 50 : next(100));
            repeats.points.push_back(p);
            if (next(4) == 0)
                repeats.points.push_back(p);
        }
        cases.push_back(repeats);
    }
    cases.push_back({"one vertical segment", {{10, 80}, {10, 20}}});
    cases.push_back(
        {"two points in one column and a last point below", {{3, 40}, {3, 10}, {4, 90}}});
    cases.push_back({"a start at the column's lowest point", {{7, 90}, {7, 30}, {8, 10}}});
    cases.push_back({"a steep rise a column right", {{8, 60}, {9, 20}}});
    cases.push_back({"a steep fall a column right", {{8, 20}, {9, 60}}});
    cases.push_back({"a repeated first point, then a rise into the last column",
                     {{5, 50}, {5, 50}, {5, 40}, {6, 10}}});
    cases.push_back({"a repeated last point", {{5, 50}, {6, 52}, {6, 52}}});
    // Every way a short crowded polyline starts and ends: steps of no column or one, rows that
    // stay, move by one or jump either way.
    for (int k = 0; k < 200; ++k) {
        Case shortOne{"short crowded polyline " + std::to_string(k), {}};
        QPoint p(30 + next(10), 10 + next(80));
        const int count = 2 + next(6);
        for (int i = 0; i < count; ++i) {
            shortOne.points.push_back(p);
            const int move = next(4);
            p += QPoint(next(2), move == 0 ? 0 : move == 1 ? next(3) - 1 : next(60) - 30);
            p.setY(std::clamp(p.y(), 0, 120));
        }
        cases.push_back(shortOne);
    }
    for (const bool clipped : {false, true})
        for (const Case& c : cases) {
            const auto draw = [&](bool bySegments) {
                return WrittenDirectly(
                    kPlotSize, clipped, kShift, kClip, [&](DirectImageTarget& target) {
                        if (bySegments)
                            target.PolylineBySegments(c.points.data(), c.points.size(),
                                                      qRgb(255, 0, 0));
                        else
                            target.PolylineByColumns(c.points.data(), c.points.size(),
                                                     qRgb(255, 0, 0));
                    });
            };
            const QImage columns = draw(false);
            EXPECT_EQ(columns, draw(true)) << c.what << (clipped ? ", clipped" : "");
            // (A short one may repeat one point only.)
            if (!clipped && c.what.rfind("short", 0) != 0) {
                EXPECT_GT(CountColor(columns, columns.rect(), kRed), 0) << c.what;
            }
        }
}

// A curve of whole-number samples written through a table of its values' rows sets what the
// polyline through the points it stands for sets: crowded columns (written as runs straight from
// the samples), columns apart, short curves, bytes and integers, on a shifted and clipped painter.
TEST(DirectImageTarget, ATableCurveSetsThePixelsOfItsPoints) {
    std::uint32_t seed = 777;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    // Row of value v: a few values share a row, the table runs downward.
    std::vector<int> rows(256);
    for (int v = 0; v < 256; ++v)
        rows[std::size_t(v)] = 115 - v * 100 / 255;
    struct Case {
        std::string what;
        std::vector<int> columns;
        std::vector<std::uint8_t> values;
    };
    std::vector<Case> cases;
    const auto add = [&](std::string what, int count, const auto& column, const auto& value) {
        Case c{std::move(what), {}, {}};
        for (int i = 0; i < count; ++i) {
            c.columns.push_back(column(i));
            c.values.push_back(static_cast<std::uint8_t>(value(i)));
        }
        cases.push_back(std::move(c));
    };
    add(
        "noise, three samples to a column", 600, [](int i) { return 5 + i / 3; },
        [&](int) { return next(256); });
    add(
        "a sawtooth", 500, [](int i) { return i * 2 / 5; }, [](int i) { return (i * 9) & 0xFF; });
    add(
        "columns apart", 60, [](int i) { return 3 * i; }, [&](int) { return next(256); });
    add(
        "a column at a time, then a jump back", 40, [](int i) { return i < 30 ? i : i - 20; },
        [&](int) { return next(256); });
    add(
        "fewer points than a run takes", 9, [](int i) { return 40 + i / 2; },
        [&](int) { return next(256); });
    add(
        "two points", 2, [](int i) { return 40 + i; }, [](int i) { return i * 200; });
    for (const bool clipped : {false, true})
        for (const Case& c : cases) {
            std::vector<QPoint> points;
            std::vector<std::int32_t> ints;
            for (std::size_t i = 0; i < c.columns.size(); ++i) {
                points.emplace_back(c.columns[i], rows[c.values[i]]);
                ints.push_back(c.values[i] + 1000);
            }
            const auto draw = [&](int way) {
                return WrittenDirectly(
                    kPlotSize, clipped, kShift, kClip, [&](DirectImageTarget& target) {
                        if (way == 0)
                            target.Polyline(points.data(), points.size(), qRgb(255, 0, 0));
                        else if (way == 1)
                            target.TablePolyline(c.columns.data(), c.values.data(), 0, rows.data(),
                                                 c.values.size(), qRgb(255, 0, 0));
                        else
                            target.TablePolyline(c.columns.data(), ints.data(), 1000, rows.data(),
                                                 ints.size(), qRgb(255, 0, 0));
                    });
            };
            const QImage byPoints = draw(0);
            const std::string what = c.what + (clipped ? ", clipped" : "");
            EXPECT_GT(CountColor(byPoints, byPoints.rect(), kRed), 0) << what;
            EXPECT_EQ(draw(1), byPoints) << what << ", bytes";
            EXPECT_EQ(draw(2), byPoints) << what << ", integers";
        }
}

// What the writes list covers every pixel they changed.
TEST(DirectImageTarget, TheListedRectanglesCoverEveryPixelWritten) {
    std::vector<QPoint> points;
    for (int i = 0; i < 300; ++i)
        points.emplace_back(i / 2, (i * 37) % 90);
    const std::vector<QPoint> leftward{{100, 10}, {20, 80}, {60, 5}};
    QImage image = WhiteImage(200, 100);
    WrittenRects written;
    {
        QPainter painter(&image);
        painter.translate(2, 1);
        std::optional<DirectImageTarget> target = DirectImageTarget::Of(painter);
        ASSERT_TRUE(target);
        target->RecordWritesInto(&written);
        target->Polyline(points.data(), points.size(), qRgb(0, 0, 255));
        target->Polyline(leftward.data(), leftward.size(), qRgb(0, 0, 255));
        target->FillRect(QRect(150, 40, 5, 7), qRgb(0, 0, 255));
    }
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!Is(image, x, y, 0xFFFFFF) &&
                std::none_of(written.Rects().begin(), written.Rects().end(),
                             [&](const QRect& r) { return r.contains(x, y); }))
                ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_GT(CountColor(image, image.rect(), kBlue), 300);
}

// A plot's background copied through its shared rows gives the very pixels of a plain copy:
// grid rows, rows like none before once the distinct ones run out, a shifted painter whose clip
// cuts the copy.
TEST(DirectImageTarget, ACopyThroughSharedRowsEqualsThePlainCopy) {
    QImage under = WhiteImage(90, 70);
    for (int y = 0; y < under.height(); ++y) {
        for (int x = 0; x < under.width(); x += 15)
            under.setPixel(x, y, 0x808080);
        if (y % 10 == 0)
            for (int x = 0; x < under.width(); ++x)
                under.setPixel(x, y, 0x404040);
        if (y > 40)
            under.setPixel(y, y, 0xFF0000 + static_cast<QRgb>(y)); // each row its own
    }
    const std::vector<int> rows = SameRows(under, 4);
    ASSERT_EQ(rows.size(), 70u);
    EXPECT_EQ(rows[20], 0);  // a grid row like the first
    EXPECT_EQ(rows[21], 1);  // a plain row like the second
    EXPECT_EQ(rows[40], 0);  // the grid rows stay shared
    EXPECT_EQ(rows[55], 55); // beyond the distinct rows kept: itself
    for (const bool clipped : {false, true}) {
        const auto copy = [&](bool shared) {
            return WrittenDirectly(QSize(120, 100), clipped, QPoint(3, 2), QRect(10, 12, 60, 50),
                                   [&](DirectImageTarget& target) {
                                       if (shared)
                                           target.CopyImage(under, QPoint(5, 7), rows);
                                       else
                                           target.CopyImage(under, QPoint(5, 7));
                                   });
        };
        EXPECT_EQ(copy(true), copy(false)) << (clipped ? "clipped" : "whole");
    }
    // Rows that do not fit the image are not used.
    QImage image = WhiteImage(120, 100), plain = WhiteImage(120, 100);
    {
        QPainter a(&image), b(&plain);
        DirectImageTarget::Of(a)->CopyImage(under, QPoint(5, 7), std::vector<int>(3, 0));
        DirectImageTarget::Of(b)->CopyImage(under, QPoint(5, 7));
    }
    EXPECT_EQ(image, plain);
}

TEST(DirectImageTarget, WideAndDashedPensStayWithTheEngine) {
    for (const auto& [width, style] : {std::pair{2, 0}, std::pair{0, 1}, std::pair{3, 2}})
        EXPECT_EQ(DrawnDirectly(width, style), DrawnByTheEngine(width, style))
            << "width " << width << " style " << style;
}

} // namespace
} // namespace ostra
