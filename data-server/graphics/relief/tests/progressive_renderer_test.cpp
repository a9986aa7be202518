// The OpenGL relief on recorded calls, with the clock set by the test: the budget's coarse pass
// and the worker's full one, a pass past half of its rows, print mode, an empty target, a second
// paint that cancels the worker; the grid's columns and rows, the normals, the light's place and
// symbol, and where the X and Y axes go as the relief turns. Run under the thread sanitizer too.
#include <data-server/graphics/relief/pseudo3d_progressive_renderer_p.h>
#include <data-server/graphics/relief/tests/recording_renderer.h>

#include <data-server/graphics/device/render_mode.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/tests/relief_test_axes.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <platform/gl/device_context.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>

namespace ostra {
namespace {

using platform::testing::WaitUntil;
using testing::BandsOf;
using testing::CountCalls;
using testing::FakeGlLog;
using testing::LoggedPass;
using testing::PassesOf;
using testing::Renderer;

constexpr QRect kTarget(0, 0, 640, 480);

// Every sample has the same value and the rows are packed without gaps, so the width is also the
// row step that Draw passes on. The cast comes before the product, which is therefore computed as
// std::size_t and not as int.
std::vector<std::uint8_t> Plane(int width, int height, std::uint8_t value = 100) {
    return std::vector<std::uint8_t>(std::size_t(width) * height, value);
}

// A clock that reads 0 until `bands` bands are done, then `late` milliseconds: its first call
// starts the rendering, each later one follows a band.
CPseudo3dProgressiveRenderer::Clock LateAfter(int bands, std::int64_t late) {
    // Copies of the returned clock hold the same pointer and so share one count. The count is
    // atomic, so readings from the paint's thread and from another one do not race.
    auto calls = std::make_shared<std::atomic<int>>(0);
    // fetch_add gives the count before the call. With bands = 100 the calls numbered 0 to 99 read
    // 0, and call 100, the one after the hundredth band, is the first to read `late`; every call
    // after it reads `late` too.
    return [calls, bands, late] { return calls->fetch_add(1) >= bands ? late : 0; };
}

// What the tests vary of a paint. Left alone, it draws a 512 x 512 plane at every sample, with no
// axes, no light symbol and no device context. The axis pointers stand in the order X, Y and the
// third axis, and they are borrowed: whoever fills them keeps the axes alive during the Draw.
struct DrawCall {
    QRect target = kTarget;
    int width = 512;
    int height = 512;
    int columnStep = 1;
    int rowStep = 1;
    double rotation = 30;
    std::array<CDiagramAxis*, 3> axes{};
    bool showLight = false;
    HDC firstDc = nullptr;
};

// The data rectangle is the whole plane, and the width goes in again as the row step because Plane
// packs its rows. The values 20 and 0.2 are fixed here; a test that needs another one, such as the
// normals test with its 64.0, has to call the renderer itself.
GlBool Draw(testing::RecordingRenderer& renderer, const std::vector<std::uint8_t>& plane,
            const DrawCall& call) {
    return renderer.Draw(call.firstDc, nullptr, call.target, QRect(0, 0, call.width, call.height),
                         plane.data(), call.width, call.height, call.width, 20, call.rotation, 0.2,
                         call.columnStep, call.rowStep, call.axes[0], call.axes[1], call.axes[2],
                         {}, 1.0, call.showLight);
}

// The x of every surface vertex of a band (the walls' vertices left out).
std::set<double> SurfaceColumns(const testing::Primitive& band) {
    std::set<double> xs;
    // The two vertices at each end of the strip belong to the walls. The test is written as i + 2
    // < size because size() - 2 would wrap round for a band of fewer than two vertices; such a
    // band gives an empty set. A column that comes with several vertices is counted once by the
    // set.
    for (std::size_t i = 2; i + 2 < band.vertices.size(); ++i)
        xs.insert(band.vertices[i][0]);
    return xs;
}

// `to` is in the set only when whole steps reach it: from 1 to 13 by 4 gives 1, 5, 9 and 13. Whole
// numbers are exact as doubles, so the sets can be compared with ==.
std::set<double> EveryStep(int from, int to, int step) {
    std::set<double> xs;
    for (int x = from; x <= to; x += step)
        xs.insert(x);
    return xs;
}

// One deadline and what must follow from it. coarseStep is read only when `coarse` is set, which
// is why the other case can leave it at 0 although the test divides by it.
struct ScheduleCase {
    const char* name;
    int lateAfterBands;
    std::int64_t lateMs;
    bool coarse;
    int coarseStep;
};

class ProgressiveSchedule : public ::testing::TestWithParam<ScheduleCase> {};

// The gate splits the test in two: while it is shut, the log holds the paint's own passes alone,
// and once it is open the worker adds the third. Both halves read the same log, so the passes have
// to be looked at before the gate is set.
TEST_P(ProgressiveSchedule, AMissedBudgetShowsACoarsePassAndTheWorkerSwapsInTheFullOne) {
    const ScheduleCase& c = GetParam();
    // Declared before the renderer, the log is destroyed after it and is still there while the
    // renderer is taken down.
    FakeGlLog log;
    Renderer renderer;
    renderer->SetClock(LateAfter(c.lateAfterBands, c.lateMs));
    renderer->gate.reset(); // the worker draws once the paint's passes are looked at
    const std::vector<std::uint8_t> plane = Plane(512, 512);
    // Draw returns 1 whether or not its first pass was given up, so only the logged passes tell
    // the two outcomes apart.
    ASSERT_EQ(Draw(*renderer, plane, {}), 1);
    std::vector<LoggedPass> passes = PassesOf(log.Calls());
    if (!c.coarse) {
        // Past half of the rows the pass goes on: one pass of all 511 bands, no job, no worker.
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_EQ(BandsOf(passes[0]).size(), 511u);
        EXPECT_EQ(renderer->swaps.load(), 1);
        EXPECT_FALSE(renderer->HasJob());
        EXPECT_FALSE(renderer->IsRunning());
        return;
    }
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(BandsOf(passes[0]).size(), std::size_t(c.lateAfterBands)) << "abandoned";
    const auto coarse = BandsOf(passes[1]);
    ASSERT_FALSE(coarse.empty());
    // With a step of 2 the last column is 511 - 511 % 2 = 510, and 511 / 2 = 255 bands are drawn.
    // With a step of 1 the columns run to 511 in 511 bands, so a coarse pass can have the full
    // grid's columns and rows.
    EXPECT_EQ(SurfaceColumns(*coarse[0]), EveryStep(0, 511 - 511 % c.coarseStep, c.coarseStep));
    EXPECT_EQ(coarse.size(), std::size_t(511 / c.coarseStep));
    EXPECT_EQ(renderer->swaps.load(), 1) << "the coarse picture is shown";
    // The worker renders the full grid from its copies and swaps it in.
    renderer->gate.set();
    // Waiting for the swap alone would not do: HasJob is read below, and the job may still be held
    // at the moment the swap is counted. The renderer must also have stopped being busy.
    ASSERT_TRUE(
        WaitUntil([&] { return renderer->workerSwaps.load() == 1 && !renderer->IsBusy(); }));
    passes = PassesOf(log.Calls());
    ASSERT_EQ(passes.size(), 3u);
    // Each pass carries the thread that made it, which shows that the full grid did not come from
    // the painting thread.
    EXPECT_NE(passes[2].thread, passes[0].thread);
    const auto full = BandsOf(passes[2]);
    ASSERT_EQ(full.size(), 511u);
    EXPECT_EQ(SurfaceColumns(*full[0]), EveryStep(0, 511, 1));
    EXPECT_FALSE(renderer->HasJob()) << "the finished job is let go";
}

// A reading of 61 is too late after 100 of the 511 bands but not after 300, which is more than
// half of them; there it takes the later limit, which 121 exceeds. Giving up later also leaves a
// finer coarse pass, with a step of 1 where the early one has 2.
INSTANTIATE_TEST_SUITE_P(Deadlines, ProgressiveSchedule,
                         ::testing::Values(ScheduleCase{"After100Rows", 100, 61, true, 2},
                                           ScheduleCase{"After300RowsPastHalf", 300, 61, false, 0},
                                           ScheduleCase{"After300RowsAndTheLaterLimit", 300, 121,
                                                        true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressiveRenderer, AnEmptyTargetIsDoneAndDrawsNothing) {
    FakeGlLog log;
    Renderer renderer;
    const std::vector<std::uint8_t> plane = Plane(16, 16);
    DrawCall call;
    // One side of zero is enough to make the target empty; the height of 50 must not lead to a
    // pass. The paint counts as done, with no GL call and no swap.
    call.target = QRect(0, 0, 0, 50);
    call.width = call.height = 16;
    EXPECT_EQ(Draw(*renderer, plane, call), 1);
    EXPECT_TRUE(log.Calls().empty());
    EXPECT_EQ(renderer->swaps.load(), 0);
}

TEST(ProgressiveRenderer, PrintModeIsNeverAbandoned) {
    FakeGlLog log;
    Renderer renderer;
    renderer->SetClock([] { return std::int64_t{1'000'000}; });
    QImage bitmap(64, 48, QImage::Format_RGB32);
    // The device context draws into the bitmap, so the bitmap is declared first and outlives it.
    // Draw gets just the raw handle, which `dc` goes on owning until the test ends.
    const auto dc = platform::gl::DeviceContext::forImage(bitmap);
    ASSERT_TRUE(dc);
    const std::vector<std::uint8_t> plane = Plane(64, 64);
    DrawCall call;
    call.width = call.height = 64;
    call.firstDc = dc.get();
    ASSERT_EQ(Draw(*renderer, plane, call), 1);
    const std::vector<LoggedPass> passes = PassesOf(log.Calls());
    ASSERT_EQ(passes.size(), 1u);
    // 64 rows at a step of 1 make 63 bands, all of them in the one pass and none left for a
    // worker.
    EXPECT_EQ(BandsOf(passes[0]).size(), 63u);
    EXPECT_FALSE(renderer->HasJob());
}

// The worker is held at the gate with its job when the second paint comes. That paint asks for the
// cancel from inside its Draw, where this thread can no longer open the gate, so a thread of its
// own has to do it.
TEST(ProgressiveRenderer, ASecondPaintCancelsTheWorkersJobBeforeItDraws) {
    FakeGlLog log;
    Renderer renderer;
    renderer->SetClock(LateAfter(100, 61));
    renderer->gate.reset(); // the worker waits before it draws
    const std::vector<std::uint8_t> plane = Plane(512, 512);
    ASSERT_EQ(Draw(*renderer, plane, {}), 1);
    ASSERT_TRUE(renderer->HasJob());
    // Once the cancel is asked, the worker may draw: it stops after its first band.
    std::thread opener([&] {
        (void)WaitUntil([&] { return renderer->IsCancelPending(); });
        // The gate opens even if the wait runs out, so a cancel that never comes shows up in the
        // checks below and does not leave the worker waiting here.
        renderer->gate.set();
    });
    // A clock that stands still never makes the second paint late, so its 32 rows come as one pass
    // of 31 bands.
    renderer->SetClock([] { return std::int64_t{0}; });
    DrawCall small;
    small.width = small.height = 32;
    const std::vector<std::uint8_t> second = Plane(32, 32);
    ASSERT_EQ(Draw(*renderer, second, small), 1);
    opener.join();
    const std::vector<LoggedPass> passes = PassesOf(log.Calls());
    ASSERT_EQ(passes.size(), 4u); // abandoned, coarse, the worker's, the second paint's
    EXPECT_NE(passes[2].thread, passes[0].thread);
    EXPECT_EQ(BandsOf(passes[2]).size(), 1u) << "the worker's pass ended on the cancel";
    EXPECT_EQ(passes[3].thread, passes[0].thread);
    EXPECT_EQ(BandsOf(passes[3]).size(), 31u);
    // A cancelled job must not swap: its picture is of the first plane and would replace the newer
    // one on the screen.
    EXPECT_EQ(renderer->workerSwaps.load(), 0);
    EXPECT_FALSE(renderer->HasJob());
}

// ---- the scene ----

struct GridCase {
    int width;
    int step;
    // The first grid line is half of what the whole steps leave over, rounded down. A width of 16
    // has 15 intervals; three steps of 4 use 12 and leave 3, so the grid runs from 1 to 13. A
    // width of 14 leaves 1, half of which rounds down to 0.
    int first;
    int last;
};

TEST(ProgressiveScene, TheGridIsCentredInTheDataAndTheWallsStandOnItsEnds) {
    for (const GridCase& c : {GridCase{512, 10, 0, 510}, GridCase{13, 4, 0, 12},
                              GridCase{14, 4, 0, 12}, GridCase{16, 4, 1, 13}}) {
        SCOPED_TRACE(c.width);
        FakeGlLog log;
        Renderer renderer;
        const std::vector<std::uint8_t> plane = Plane(c.width, c.width);
        DrawCall call;
        call.width = call.height = c.width;
        call.columnStep = call.rowStep = c.step;
        ASSERT_EQ(Draw(*renderer, plane, call), 1);
        const std::vector<LoggedPass> passes = PassesOf(log.Calls());
        ASSERT_EQ(passes.size(), 1u);
        const auto bands = BandsOf(passes[0]);
        ASSERT_EQ(bands.size(), std::size_t((c.last - c.first) / c.step));
        EXPECT_EQ(SurfaceColumns(*bands[0]), EveryStep(c.first, c.last, c.step));
        // The first and last vertices are the wall ones that SurfaceColumns leaves out, so the
        // walls are checked here on their own.
        const auto& v = bands[0]->vertices;
        EXPECT_EQ(v.front()[0], c.first) << "the left wall";
        EXPECT_EQ(v.back()[0], c.last) << "the right wall";
        // The rows likewise: the first band from the first row, the last to the last.
        EXPECT_EQ(v[1][1], c.first);
        // Vertex 0 of a band lies on its later row and vertex 1 on its earlier one. That is why
        // the last row is read from vertex 0 here and the first row from vertex 1 above.
        EXPECT_EQ(bands.back()->vertices[0][1], c.last);
    }
}

// A height scale of 1 makes each vertex as high as its sample, so heights and differences can be
// compared without a tolerance. The sixteen samples all differ, so a normal taken from the wrong
// neighbour shows. At (1, 1) the normal is (50 - 70, 20 - 25, 2) = (-20, -5, 2); at the corner (0,
// 0) it is (0 - 20, 0 - 50, 2).
TEST(ProgressiveScene, NormalsAreCentralDifferencesWithZeroOutsideThePlane) {
    FakeGlLog log;
    Renderer renderer;
    constexpr int kSide = 4;
    // zs = ((4 + 4) / 2) x 64 / 256 = 1.
    const std::vector<std::uint8_t> plane{10, 20, 30, 40, //
                                          50, 60, 70, 80, //
                                          15, 25, 35, 45, //
                                          90, 91, 92, 93};
    ASSERT_EQ(renderer->Draw(nullptr, nullptr, kTarget, QRect(0, 0, kSide, kSide), plane.data(),
                             kSide, kSide, kSide, 20, 30, 64.0, 1, 1, nullptr, nullptr, nullptr, {},
                             1.0, false),
              1);
    const auto v = [&](int x, int y) {
        return x < 0 || y < 0 || x >= kSide || y >= kSide ? 0 : plane[std::size_t(y * kSide + x)];
    };
    int checked = 0;
    for (const LoggedPass& pass : PassesOf(log.Calls()))
        for (const testing::Primitive& p : pass.primitives)
            for (std::size_t i = 0; i < p.vertices.size(); ++i) {
                const auto& at = p.vertices[i];
                // This tells a wall's foot from the surface only because no sample of the plane is
                // 0; a zero sample would be left out unchecked.
                if (at[2] == 0)
                    continue; // a wall's foot
                const int x = int(at[0]), y = int(at[1]);
                ASSERT_EQ(at[2], v(x, y));
                EXPECT_EQ(p.normals[i][0], v(x - 1, y) - v(x + 1, y)) << x << "," << y;
                EXPECT_EQ(p.normals[i][1], v(x, y - 1) - v(x, y + 1)) << x << "," << y;
                EXPECT_EQ(p.normals[i][2], 2.0);
                ++checked;
            }
    // Each of the 16 samples is met at least once, so the loops cannot pass by having found no
    // vertices.
    EXPECT_GE(checked, kSide * kSide);
}

TEST(ProgressiveScene, TheLightStandsAtItsAnglesFromTheCentreOfTheLargerSide) {
    FakeGlLog log;
    Renderer renderer;
    CRenderProperties properties;
    properties.SetValue(CRenderProperties::kLightAzimuth, 0.5);
    properties.SetValue(CRenderProperties::kLightElongation, 0.3);
    properties.SetValue(CRenderProperties::kLightDistance, 2.0);
    ASSERT_EQ(renderer->SetRenderProperties(&properties), 1);
    const std::vector<std::uint8_t> plane = Plane(30, 20);
    DrawCall call;
    call.width = 30;
    call.height = 20;
    ASSERT_EQ(Draw(*renderer, plane, call), 1);
    // The larger side, 30, gives both the unit of distance and the centre: c0 = 31 / 2 - 1 = 14.5,
    // used for x and y alike although the plane has 20 rows. A distance of 2 puts the light 60
    // units from there, at a height of 60 x sin 0.3, about 17.7.
    const double f = 30, c0 = (f + 1) / 2 - 1;
    bool found = false;
    // In a recorded glLightfv, values[1] is the parameter's name and the four numbers of the
    // position start at values[2]. They went through GL as floats, hence the tolerance.
    for (const testing::FakeGlCall& c : log.Calls())
        if (c.Is("glLightfv") && c.values[1] == GL_POSITION) {
            found = true;
            EXPECT_NEAR(c.values[2], c0 + f * std::cos(0.5) * std::cos(0.3) * 2, 1e-4);
            EXPECT_NEAR(c.values[3], c0 + f * std::sin(0.5) * std::cos(0.3) * 2, 1e-4);
            EXPECT_NEAR(c.values[4], f * std::sin(0.3) * 2, 1e-4);
            EXPECT_EQ(c.values[5], 1.0) << "a positional light";
        }
    EXPECT_TRUE(found);
}

TEST(ProgressiveScene, TheLightSymbolIsDrawnOnlyWithItsFlag) {
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show);
        FakeGlLog log;
        Renderer renderer;
        const std::vector<std::uint8_t> plane = Plane(40, 40);
        DrawCall call;
        call.width = call.height = 40;
        call.showLight = show;
        ASSERT_EQ(Draw(*renderer, plane, call), 1);
        const std::vector<LoggedPass> passes = PassesOf(log.Calls());
        ASSERT_EQ(passes.size(), 1u);
        int sphereBands = 0;
        const testing::Primitive* lines = nullptr;
        for (const testing::Primitive& p : passes[0].primitives) {
            if (p.mode == GL_QUAD_STRIP) {
                ++sphereBands;
                // Each strip has 37 pairs of vertices for 36 steps round the sphere, the last pair
                // closing it on the first.
                EXPECT_EQ(p.vertices.size(), 2u * 37u);
            }
            // Only the first primitive of lines is kept, since the circle is expected at its
            // start. The pointer leads into `passes`, which lives to the end of this turn of the
            // loop.
            if (p.mode == GL_LINES && !lines)
                lines = &p;
        }
        EXPECT_EQ(sphereBands, show ? 18 : 0);
        ASSERT_EQ(lines != nullptr, show) << "no axes given: the lines are the symbol's";
        if (!show)
            continue;
        // The circle: 72 segments of radius 1.6 c0 around the centre of the base plane.
        const double c0 = (40 + 1) / 2.0 - 1;
        ASSERT_GE(lines->vertices.size(), 144u);
        for (std::size_t i = 0; i < 144; ++i) {
            const auto& p = lines->vertices[i];
            EXPECT_NEAR(std::hypot(p[0] - 20, p[1] - 20), 1.6 * c0, 1e-3);
            EXPECT_EQ(p[2], 0.0);
        }
    }
}

// The caller owns the axis and lends its raw pointer to the DrawCall, so the result has to be kept
// in a variable until the Draw is over.
std::unique_ptr<CDiagramAxis> RangeAxis(double to) {
    auto axis = std::make_unique<CDiagramAxis>();
    (void)axis->SetAutoTicks();
    (void)axis->SetRange(0, to);
    (void)axis->SetTitle("t");
    return axis;
}

struct AxisCase {
    double rotation;
    int axis; // 0 X, 1 Y
    std::array<double, 3> from, to;
    // The vector from a tick's start to its end. In every case it points away from the plane, at
    // right angles to the axis line.
    std::array<double, 3> tick;
};

TEST(ProgressiveScene, TheXAndYAxesTakeTheEdgesTheRotationTurnsToTheViewer) {
    constexpr int kW = 50, kH = 40;
    const double s = 0.05 * kW;
    for (const AxisCase& c : {AxisCase{100, 0, {0, kH - 1, 0}, {kW - 1, kH - 1, 0}, {0, s, 0}},
                              AxisCase{30, 0, {0, 0, 0}, {kW - 1, 0, 0}, {0, -s, 0}},
                              AxisCase{200, 1, {0, 0, 0}, {0, kH - 1, 0}, {-s, 0, 0}},
                              AxisCase{100, 1, {kW - 1, 0, 0}, {kW - 1, kH - 1, 0}, {s, 0, 0}}}) {
        SCOPED_TRACE(c.rotation);
        SCOPED_TRACE(c.axis);
        FakeGlLog log;
        Renderer renderer;
        const auto axis = RangeAxis(c.axis == 0 ? kW : kH);
        const std::vector<std::uint8_t> plane = Plane(kW, kH);
        DrawCall call;
        call.width = kW;
        call.height = kH;
        call.rotation = c.rotation;
        // The other two axes stay null and the light symbol is off, so every primitive of lines in
        // the pass is this axis's own.
        call.axes[std::size_t(c.axis)] = axis.get();
        ASSERT_EQ(Draw(*renderer, plane, call), 1);
        const std::vector<LoggedPass> passes = PassesOf(log.Calls());
        ASSERT_EQ(passes.size(), 1u);
        std::vector<const testing::Primitive*> lines;
        for (const testing::Primitive& p : passes[0].primitives)
            if (p.mode == GL_LINES)
                lines.push_back(&p);
        ASSERT_GE(lines.size(), 2u) << "the axis line and its ticks";
        EXPECT_EQ(lines[0]->vertices[0], c.from);
        EXPECT_EQ(lines[0]->vertices[1], c.to);
        // Everything after the first primitive of lines is taken for a tick, and only its
        // direction and length are checked, not its place. The length is 0.05 x 50 = 2.5 for the Y
        // axis too.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto& a = lines[i]->vertices[0];
            const auto& b = lines[i]->vertices[1];
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(b[std::size_t(k)] - a[std::size_t(k)], c.tick[std::size_t(k)], 1e-4);
        }
    }
}

TEST(ProgressiveScene, AnOffscreenTargetAboveItsLimitIsDrawnAtHalfSizeAndHalfThePrintScale) {
    FakeGlLog log;
    Renderer renderer;
    CPseudo3dRenderer relief;
    test_support::AddTitledAxes(relief);
    ASSERT_TRUE(relief.SetTilt(true, 20));
    const std::vector<std::uint8_t> plane = Plane(64, 64);
    QImage page(3000, 2000, QImage::Format_RGB32);
    // The black page makes the check of its last pixel count: white can be there only if the
    // stretched picture reached the corner.
    page.fill(Qt::black);
    QPainter painter(&page);
    ASSERT_TRUE(relief.DrawOpenGlOffscreen(painter, renderer.r, nullptr, QRect(0, 0, 3000, 2000),
                                           QRect(0, 0, 64, 64), plane.data(), 64, 64, 64, 4, 4, 1));
    painter.end();
    const auto calls = log.Calls();
    // The first viewport set gives the size the relief was really drawn at; its width and height
    // are the third and fourth values.
    const auto viewport =
        std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.Is("glViewport"); });
    ASSERT_NE(viewport, calls.end());
    EXPECT_EQ(viewport->values[2], 1500);
    EXPECT_EQ(viewport->values[3], 1000);
    EXPECT_EQ(relief.XAxis()->LabelFontSize, 20) << "10 x half the print scale";
    EXPECT_EQ(renderer->GetRenderMode(), RenderMode::kPrint);
    EXPECT_EQ(page.pixel(2999, 1999), qRgb(255, 255, 255)) << "the picture stretched over it";
    EXPECT_GT(CountCalls(calls, "glBegin"), 0);

    using relief_internal::ReliefOffscreenSizeOf;
    const auto half = ReliefOffscreenSizeOf(QSize(3000, 2000), 4, 3);
    EXPECT_EQ(half.size, QSize(1500, 1000));
    EXPECT_EQ(half.scaleX, 2);
    EXPECT_EQ(half.scaleY, 1.5);
    EXPECT_EQ(ReliefOffscreenSizeOf(QSize(2100, 2100), 1, 1).size, QSize(2100, 2100));
    // The size is halved until it is within the limit: 9000, 4500, 2250, 1125. A square of 2100
    // above is left as it is, so for squares the limit lies between 2100 and 2250.
    EXPECT_EQ(ReliefOffscreenSizeOf(QSize(9000, 9000), 8, 8).size, QSize(1125, 1125));
}

} // namespace
} // namespace ostra
