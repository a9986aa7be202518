// The voxel transparency engine: the renderer a processor gets, the effective zoom and when the
// picture is warped again, painting before and after a composite, the picture written into a
// result recording, the composite of uniform blocks against NumPy's alpha compositing, and a
// composite replaced while another thread paints.
#include <data-server/graphics/volume/voxel_transparency_renderer.h>

#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/shear_warp_renderer_mmx.h>
#include <data-server/graphics/volume/software_volume_engines.h>
#include <data-server/graphics/volume/tests/shear_warp_test_support.h>

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

namespace ostra::testing {
namespace {

using platform::testing::NpyArray;

// Adjacent string literals join here, so the path points into the source tree named at build time.
// The script must exist there when the test runs.
const std::filesystem::path kCompositingScript =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/volume/tests/reference/compositing_reference.py";

// A generic renderer that counts its warps and keeps the zoom of the last one.
class CountingRenderer : public CShearWarpRendererGeneric {
public:
    // Counts the call and notes its span scale, then hands every argument on unchanged, so the
    // picture is the generic renderer's own while the tests can see whether a paint warped again
    // or reused its pixels.
    int WarpImage(std::uint32_t* output, int width, int height, double outputCentreX,
                  double outputCentreY, const std::uint32_t* image, int W, int H, double centreX,
                  double centreY, double spanScale, double rowScale, double rotation) override {
        ++warps;
        spanScaleOfLastWarp = spanScale;
        return CShearWarpRendererGeneric::WarpImage(output, width, height, outputCentreX,
                                                    outputCentreY, image, W, H, centreX, centreY,
                                                    spanScale, rowScale, rotation);
    }
    // Atomic, so the count can be read while another thread warps. The span scale below is a plain
    // double and should be read only when no warp is running.
    std::atomic<int> warps{0};
    double spanScaleOfLastWarp = 0.0;
};

// The engine owns the renderer; the raw pointer only looks into it and is good for as long as the
// engine lives.
struct CountingEngine {
    CountingRenderer* renderer = nullptr;
    std::unique_ptr<CVoxelTransparencyRenderer> engine;
};

// Builds an engine around a CountingRenderer and keeps a way to reach it. The pointer is taken
// inside the factory, before ownership leaves with the return value.
CountingEngine MakeCountingEngine() {
    CountingEngine out;
    out.engine = std::make_unique<CVoxelTransparencyRenderer>([&out] {
        auto r = std::make_unique<CountingRenderer>();
        out.renderer = r.get();
        return r;
    });
    // Forces the factory to run now. It captures `out` by reference, so it has to be called while
    // this function's local is certain to exist, not at some first need after the return.
    EXPECT_TRUE(out.engine->EnsureRenderer());
    return out;
}

// Paints once into a fresh image. The fill (1, 2, 3) is none of the backgrounds the tests set, so
// a pixel the engine failed to cover shows up in a comparison. The painter is ended before the
// image is returned, so that none is active on it by then.
QImage Painted(CVoxelTransparencyRenderer& engine, int width, int height, double zoom,
               const CMatrix3D& view, bool* result = nullptr) {
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(QColor(1, 2, 3));
    QPainter painter(&target);
    const bool painted = engine.Paint(painter, QRect(0, 0, width, height), zoom, view);
    painter.end();
    if (result != nullptr)
        *result = painted;
    return target;
}

// Helpers for volumes and results. The images come from the base fixture's Image, and the tests
// use them by reference without releasing them.
class VoxelTransparencyEngine : public KernelImagesTest {
protected:
    // X x Y x Z voxels of one 8-bit channel of `value`, voxel sizes (1, ry, rz).
    CImageContainer& Volume(std::uint32_t X, std::uint32_t Y, std::uint32_t Z, int value,
                            double ry = 1, double rz = 1) {
        // Image takes its sizes slowest first, one stack, then planes, lines and samples, so X, Y
        // and Z appear reversed here.
        CImageContainer& image =
            Image({k8}, 1, Z, Y, X, [value](auto, auto, auto, auto, auto) { return value; });
        image.SetVoxelSize(1e-6, ry * 1e-6, rz * 1e-6);
        return image;
    }
    // Three 8-bit channels filled with 9. A border byte that later reads as background must
    // therefore have been written by Render.
    CImageContainer& Result(std::uint32_t width, std::uint32_t height) {
        return Image({k8, k8, k8}, 1, 1, height, width,
                     [](auto, auto, auto, auto, auto) { return 9; });
    }
    static std::vector<std::uint8_t> Line(CImageContainer& image, int channel, int y) {
        const ImageDimensions d = image.GetDimensions();
        std::vector<std::uint8_t> line(d.samples);
        EXPECT_TRUE(image.ReadLine(channel, 0, 0, y, d.samples, k8, line.data()));
        return line;
    }
};

// Checks the renderer choice, then that the renderer is made lazily by the first setter, that a
// factory returning null makes setters and Prepare return false, and that the registry creates
// this engine class.
TEST_F(VoxelTransparencyEngine, TheProcessorPicksTheRendererAndTheRegistryMakesTheEngine) {
    EXPECT_NE(
        dynamic_cast<CShearWarpRendererMmx*>(CVoxelTransparencyRenderer::MakeRenderer(1).get()),
        nullptr);
    const auto generic = CVoxelTransparencyRenderer::MakeRenderer(0);
    EXPECT_NE(dynamic_cast<CShearWarpRendererGeneric*>(generic.get()), nullptr);
    // The cast above would also accept a class derived from the generic one, so the MMX renderer
    // is ruled out separately.
    EXPECT_EQ(dynamic_cast<CShearWarpRendererMmx*>(generic.get()), nullptr);
    CVoxelTransparencyRenderer engine;
    EXPECT_EQ(engine.Renderer(), nullptr) << "made on first need";
    ASSERT_TRUE(engine.SetColour(2, 0.5f, 0.25f, 1.0f));
    ASSERT_NE(engine.Renderer(), nullptr);
    float r = 0, g = 0, b = 0;
    ASSERT_TRUE(engine.Renderer()->TransferFunctions().GetColour(2, r, g, b));
    EXPECT_EQ(r, 0.5f);
    EXPECT_EQ(b, 1.0f);
    // This factory yields no renderer. The calls that need one must report false instead of using
    // a null pointer.
    CVoxelTransparencyRenderer failing([] { return std::unique_ptr<CShearWarpRenderer>(); });
    EXPECT_FALSE(failing.SetTransparency(0, 1, 0, 1));
    EXPECT_FALSE(failing.Prepare(0, &Volume(4, 4, 4, 1), CMatrix3D(), nullptr));

    RegisterSoftwareVolumeEngines();
    const std::unique_ptr<IVoxelTransparencyEngine> made =
        CreateVolumeEngine<IVoxelTransparencyEngine>();
    EXPECT_NE(dynamic_cast<CVoxelTransparencyRenderer*>(made.get()), nullptr);
    // Replaces the maker registered above with null for this interface, since a registration is
    // not undone when the local variables go.
    RegisterVolumeEngine<IVoxelTransparencyEngine>(nullptr);
}

// Follows one warp counter through a chain of paints. Each expected count builds on the ones
// before it, so inserting or removing a paint shifts every later number.
TEST_F(VoxelTransparencyEngine, TheDiagonalFillsTheShorterSideAndAPictureIsWarpedOnlyWhenNeeded) {
    // 144 x (12 x 16) x (4 x 80): a diagonal of sqrt(144^2 + 192^2 + 320^2) = 400 x-voxels.
    CountingEngine e = MakeCountingEngine();
    CImageContainer& volume = Volume(144, 12, 4, 200, 16, 80);
    const CMatrix3D view;
    ASSERT_TRUE(e.engine->Prepare(0, &volume, view, nullptr));
    double spanScale = 0;
    // The state is only looked at inside the callback; the one value needed afterwards is copied
    // out.
    e.renderer->WithStoredState([&](const ShearWarpState& s) {
        EXPECT_NEAR(s.diagonal, 400.0, 1e-9);
        spanScale = s.spanScale;
    });
    (void)Painted(*e.engine, 200, 300, 1.0, view);
    EXPECT_EQ(e.renderer->warps, 1);
    // The target is 200 x 300, so the shorter side 200 over the diagonal 400 gives an effective
    // zoom of 0.5, and that factor multiplies the stored span scale.
    EXPECT_NEAR(e.renderer->spanScaleOfLastWarp, 0.5 * spanScale, 1e-12) << "zoom 200 / 400";
    (void)Painted(*e.engine, 200, 300, 1.0, view);
    EXPECT_EQ(e.renderer->warps, 1) << "the same view again, no new composite, no frame";
    (void)Painted(*e.engine, 200, 300, 1.000001, view);
    // The engine compares zooms with a tolerance. These two steps only fix that it lies above a
    // change of 1e-6 and below one of 0.1.
    EXPECT_EQ(e.renderer->warps, 1) << "a zoom change of 1e-6 keeps the picture";
    (void)Painted(*e.engine, 200, 300, 1.1, view);
    EXPECT_EQ(e.renderer->warps, 2);
    // Same volume and same view, yet each Prepare counts as a new composite, so the next paint may
    // not reuse the old pixels.
    ASSERT_TRUE(e.engine->Prepare(0, &volume, view, nullptr));
    (void)Painted(*e.engine, 200, 300, 1.1, view);
    EXPECT_EQ(e.renderer->warps, 3) << "a new composite";
    // With the frame on, neither paint may reuse pixels, so two paints take the count from 3 to 5.
    e.engine->SetDrawFrame(1);
    (void)Painted(*e.engine, 200, 300, 1.1, view);
    (void)Painted(*e.engine, 200, 300, 1.1, view);
    EXPECT_EQ(e.renderer->warps, 5) << "the frame is drawn into fresh pixels on every paint";
    // The first paint without the frame must warp to get rid of it; the second finds clean pixels
    // and reuses them, hence 6 and not 7.
    e.engine->SetDrawFrame(0);
    (void)Painted(*e.engine, 200, 300, 1.1, view);
    (void)Painted(*e.engine, 200, 300, 1.1, view);
    EXPECT_EQ(e.renderer->warps, 6) << "once more to take the frame away";
}

// Without a composite Paint still fills the rectangle with the background but returns false, so
// false does not mean that the target was left untouched.
TEST_F(VoxelTransparencyEngine, PaintingBeforeACompositeShowsTheBackgroundAndAnEmptyRectIsDone) {
    CVoxelTransparencyRenderer engine;
    ASSERT_TRUE(engine.SetBackgroundColour(0x203040)); // red 0x40, green 0x30, blue 0x20
    // Starts as true so that the false checked below can only have come from Paint.
    bool painted = true;
    const QImage before = Painted(engine, 30, 20, 1.0, CMatrix3D(), &painted);
    EXPECT_FALSE(painted);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(before.pixel(x, y), qRgb(0x40, 0x30, 0x20)) << x << ", " << y;
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::red);
    QPainter painter(&target);
    // A default QRect is empty, so there is nothing to draw and the call succeeds even though no
    // composite exists.
    EXPECT_TRUE(engine.Paint(painter, QRect(), 1.0, CMatrix3D()));
    // Render differs from Paint here: it has no background-only outcome to check, just the
    // failure.
    EXPECT_FALSE(engine.Render(&Result(8, 8), 0, 0, 1.0, CMatrix3D())) << "nothing composited";
    EXPECT_FALSE(engine.Render(nullptr, 0, 0, 1.0, CMatrix3D()));
}

// Checks the layout of the written picture: centred, background around it, and lines in the
// opposite order to the rows of Pixels().
TEST_F(VoxelTransparencyEngine, AResultLargerThanThePictureHasBackgroundBordersAndStandsUpright) {
    // An opaque volume, red where y is in its upper half: the picture's top lines are red.
    CImageContainer& volume =
        Image({k8}, 1, 8, 16, 16, [](auto, auto, auto, auto y, auto) { return y >= 8 ? 255 : 60; });
    volume.SetVoxelSize(1e-6, 1e-6, 1e-6);
    CVoxelTransparencyRenderer engine;
    ASSERT_TRUE(engine.SetBackgroundColour(0x102030));
    ASSERT_TRUE(engine.SetColour(0, 1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(engine.SetTransparency(0, 4.0f, 0.0f, 1.0f));
    const CMatrix3D view;
    ASSERT_TRUE(engine.Prepare(0, &volume, view, nullptr));
    CImageContainer& result = Result(120, 90);
    // Zoom 0.5 of the shorter side: the picture is about 45 pixels square, centred.
    ASSERT_TRUE(engine.Render(&result, 0, 0, 0.5, view));
    const int w = engine.PictureWidth(), h = engine.PictureHeight();
    ASSERT_LT(w, 120);
    ASSERT_LT(h, 90);
    // Integer halves, as Render must centre it. A picture of 45 x 45 would give left = 37 and top
    // = 22.
    const int left = (120 - w) / 2, top = (90 - h) / 2;
    // The background word keeps red in its low byte, so 0x102030 is red 0x30, green 0x20, blue
    // 0x10 in channel order.
    const std::uint8_t background[3] = {0x30, 0x20, 0x10};
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < 90; ++y) {
            const std::vector<std::uint8_t> line = Line(result, c, y);
            for (int x = 0; x < 120; ++x) {
                const bool inside = x >= left && x < left + w && y >= top && y < top + h;
                if (!inside) {
                    ASSERT_EQ(line[std::size_t(x)], background[c]) << c << ": " << x << ", " << y;
                }
            }
        }
        // Inside: byte 2 - c of the bitmap row h - 1 - (y - top).
        const std::vector<std::uint8_t> line = Line(result, c, top + 3);
        // Pixels() runs bottom up, so result line top + 3 is row h - 4. Its words hold red in bits
        // 16 to 23, the reverse of the background word: channel 0 shifts by 16, channel 2 by 0.
        const std::uint32_t* row = engine.Pixels().data() + std::size_t(h - 1 - 3) * w;
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(line[std::size_t(left + x)], std::uint8_t(row[x] >> (8 * (2 - c))));
    }
    // The volume's upper half (y >= 8) lies at the picture's top: red there, dark at the bottom.
    const int middle = left + w / 2;
    // Reads the red channel in the picture's middle column. The quarter heights used below stay
    // well away from the edge between the two halves, where values mix.
    const auto red = [&](int y) { return Line(result, 0, y)[std::size_t(middle)]; };
    EXPECT_GT(red(top + h / 4), 200);
    EXPECT_LT(red(top + 3 * h / 4), 120);
    // Bitmap() is upright, unlike Pixels(), so its row h / 4 matches result line top + h / 4
    // without a flip. The mask drops the alpha byte.
    EXPECT_EQ(engine.Bitmap().pixel(w / 2, h / 4) & 0xFFFFFF,
              QColor(red(top + h / 4), Line(result, 1, top + h / 4)[std::size_t(middle)],
                     Line(result, 2, top + h / 4)[std::size_t(middle)])
                      .rgb() &
                  0xFFFFFF)
        << "the bitmap shown is the picture written";

    // A result whose lines cannot be had (no stack 1) is a failure, not a picture.
    EXPECT_FALSE(engine.Render(&result, 1, 0, 0.5, view));
    EXPECT_FALSE(
        engine.Render(&Image({k8, k8}, 1, 1, 8, 8, [](auto...) { return 0; }), 0, 0, 0.5, view))
        << "three channels are needed";
}

// Compares the engine with an independent blending of the same blocks. Only pixels well inside a
// block are compared, since near an edge interpolation mixes neighbouring blocks.
TEST_F(VoxelTransparencyEngine, UniformBlocksCompositeAsNumPysBackToFrontBlending) {
    // 64^3 voxels in 4 x 4 x 4 blocks of 16, each block one random value.
    constexpr int kBlock = 16, kBlocks = 4, kSide = kBlock * kBlocks;
    // A fixed seed gives the same blocks on every run, so a failure can be repeated.
    std::mt19937 random(41);
    std::vector<std::uint8_t> blocks(kBlocks * kBlocks * kBlocks);
    for (std::uint8_t& b : blocks)
        b = std::uint8_t(random() % 256);
    CImageContainer& volume =
        Image({k8}, 1, kSide, kSide, kSide, [&](auto, auto, auto z, auto y, auto x) {
            // Blocks are stored z slowest, x fastest, as the NumPy array's shape expects. Voxel z
            // = 17, y = 40, x = 5 lies in block (1, 2, 0), index (1 * 4 + 2) * 4 + 0 = 24.
            return blocks[(std::size_t(z / kBlock) * kBlocks + y / kBlock) * kBlocks + x / kBlock];
        });
    volume.SetVoxelSize(1e-6, 1e-6, 1e-6);
    const ColourWord background = 0x204060;
    CVoxelTransparencyRenderer engine;
    ASSERT_TRUE(engine.SetBackgroundColour(background));
    ASSERT_TRUE(engine.SetColour(0, 1, 1, 1));
    ASSERT_TRUE(engine.SetTransparency(0, 1.0f, 0.0f, 0.05f));
    const CMatrix3D view;
    ASSERT_TRUE(engine.Prepare(0, &volume, view, nullptr));
    CImageContainer& result = Result(128, 128);
    ASSERT_TRUE(engine.Render(&result, 0, 0, 1.0, view));

    // The reference gets the engine's own colour table, so a difference found below points to the
    // compositing or the warp, not to how the table was computed.
    const std::uint32_t* table = engine.Renderer()->TransferFunctions().GetColourTable(0, 256);
    ASSERT_NE(table, nullptr);
    const std::vector<std::uint32_t> colours(table, table + 256), backgrounds{background};
    const std::vector<std::int32_t> sizes{kBlock};
    const auto reference = platform::testing::RunPythonReference(
        kCompositingScript,
        {{"blocks", NpyArray::Of<std::uint8_t>(blocks, {kBlocks, kBlocks, kBlocks})},
         {"colours", NpyArray::Of<std::uint32_t>(colours, {256})},
         {"background", NpyArray::Of<std::uint32_t>(backgrounds, {1})},
         {"size", NpyArray::Of<std::int32_t>(sizes, {1})}},
        {"colour"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const std::vector<double> colour = reference.outputs.at("colour").template As<double>();

    // Result pixel to voxel: the picture's column c samples x = 31.5 + (c - w / 2) / zoom, its
    // bitmap row r the line y likewise; bitmap row r is result line top + h - 1 - r.
    ShearWarpState state;
    // Copies the whole state, because the mapping from pixels to voxels below needs several of its
    // values after the callback has returned.
    engine.Renderer()->WithStoredState([&](const ShearWarpState& s) { state = s; });
    // The mapping below treats columns as x alone and rows as y alone, which holds only for an
    // unrotated warp.
    ASSERT_EQ(state.rotation, 0.0);
    // The effective zoom at a requested zoom of 1: the result's side over the diagonal, here about
    // 128 / 110.85 = 1.155.
    const double zoom = 128.0 / state.diagonal;
    const int w = engine.PictureWidth(), h = engine.PictureHeight();
    const int left = (128 - w) / 2, top = (128 - h) / 2;
    // Gives the block of a voxel coordinate, or -1 unless everything from v - 1 to v + 1.5 lies in
    // one block inside the volume. For v = 20 both ends fall in block 1; for v = 16.5 they fall in
    // blocks 0 and 1, so the pixel is skipped.
    const auto blockOf = [](double v) {
        const int a = int(std::floor((v - 1.0) / kBlock)), b = int(std::floor((v + 1.5) / kBlock));
        return a == b && v >= 1.0 && v < kSide - 1.5 ? a : -1;
    };
    int checked = 0;
    std::vector<std::vector<std::uint8_t>> lines(3);
    for (int r = 0; r < h; ++r) {
        // At r = h / 2 the line is 31.5, on the border of blocks 1 and 2, so the middle row is
        // among those skipped.
        const int by = blockOf((kSide - 1) / 2.0 + (r - h * 0.5) / (zoom * state.rowScale));
        if (by < 0)
            continue;
        for (int c = 0; c < 3; ++c)
            lines[std::size_t(c)] = Line(result, c, top + h - 1 - r);
        for (int col = 0; col < w; ++col) {
            const int bx = blockOf((kSide - 1) / 2.0 + (col - w * 0.5) / (zoom * state.spanScale));
            if (bx < 0)
                continue;
            ++checked;
            for (int c = 0; c < 3; ++c) {
                // Result channel c is red, green, blue; the reference is blue first.
                const double want =
                    colour[(std::size_t(by) * kBlocks + bx) * 3 + std::size_t(2 - c)];
                // Three grey levels are allowed, as the engine's result is stored in 8 bits while
                // the reference is in doubles.
                ASSERT_NEAR(double(lines[std::size_t(c)][std::size_t(left + col)]), want, 3.0)
                    << "block (" << bx << ", " << by << ") channel " << c;
            }
        }
    }
    // Guards against a mapping that skips nearly everything and so compares nothing: on average
    // 100 pixels for each of the 16 blocks seen.
    EXPECT_GT(checked, 16 * 100) << "every block's interior";
}

// The two pictures painted alone serve as the only permitted outcomes. Any paint made during the
// replacing must equal one of them exactly, which also requires equal input to give equal pixels.
TEST_F(VoxelTransparencyEngine, APaintWhileACompositeIsReplacedShowsAWholeOldOrNewPicture) {
    CImageContainer& dim = Volume(24, 20, 16, 90);
    CImageContainer& bright = Volume(24, 20, 16, 250);
    CVoxelTransparencyRenderer engine;
    ASSERT_TRUE(engine.SetTransparency(0, 2.0f, 0.0f, 1.0f));
    CMatrix3D view;
    view.Rotate(20, 0, 1, 0);
    // The two pictures, each painted alone.
    ASSERT_TRUE(engine.Prepare(0, &dim, view, nullptr));
    const QImage dimPicture = Painted(engine, 80, 60, 1.0, view);
    ASSERT_TRUE(engine.Prepare(0, &bright, view, nullptr));
    const QImage brightPicture = Painted(engine, 80, 60, 1.0, view);
    // If the two pictures were equal, a mixture of them could not be noticed.
    ASSERT_NE(dimPicture, brightPicture);

    std::atomic<bool> done{false};
    std::atomic<int> composites{0};
    std::thread worker([&] {
        for (int i = 0; i < 40; ++i) {
            // Even turns load dim, odd ones bright, so the last turn, 39, leaves bright. EXPECT is
            // used because a failing ASSERT would leave the lambda before `done` is set, and the
            // painting loop would never end.
            EXPECT_TRUE(engine.Prepare(0, i % 2 == 0 ? &dim : &bright, view, nullptr));
            composites.fetch_add(1);
        }
        done.store(true);
    });
    int paints = 0, torn = 0;
    // No ASSERT belongs in this loop: returning early would destroy a thread that is still
    // joinable, which ends the program.
    while (!done.load()) {
        const QImage p = Painted(engine, 80, 60, 1.0, view);
        ++paints;
        torn += p == dimPicture || p == brightPicture ? 0 : 1;
    }
    worker.join();
    // How many paints fit in depends on timing, so the number is reported with the failure.
    EXPECT_EQ(torn, 0) << "of " << paints << " paints";
    EXPECT_EQ(composites.load(), 40);
    // The last composite (bright) is shown by the next paint, however the paints fell.
    EXPECT_EQ(Painted(engine, 80, 60, 1.0, view), brightPicture);
}

// All these zooms meet a valid composite, so the refusal is due to the zoom alone. 1e300 is finite
// and positive, so a check for those two properties would not be enough.
TEST_F(VoxelTransparencyEngine, ZoomsThatAreNotANumberOrAbsurdShowTheBackground) {
    CVoxelTransparencyRenderer engine;
    ASSERT_TRUE(engine.SetBackgroundColour(0x203040));
    ASSERT_TRUE(engine.Prepare(0, &Volume(8, 6, 4, 200), CMatrix3D(), nullptr));
    for (const double zoom : {std::nan(""), HUGE_VAL, -1.0, 0.0, 1e300}) {
        bool painted = true;
        const QImage p = Painted(engine, 30, 20, zoom, CMatrix3D(), &painted);
        EXPECT_FALSE(painted) << zoom;
        EXPECT_EQ(p.pixel(15, 10), qRgb(0x40, 0x30, 0x20)) << zoom;
    }
    // Uses the same engine without a new Prepare: a refused zoom must not spoil the composite or
    // later paints.
    bool painted = false;
    (void)Painted(engine, 30, 20, 1.0, CMatrix3D(), &painted);
    EXPECT_TRUE(painted) << "a sound zoom again";
}

// Progress grows by one step per voxel. Prepare sets the step to one over the voxel count unless
// the owner's flag is set.
TEST_F(VoxelTransparencyEngine, PrepareSetsTheStepUnlessTheOwnerChoseIt) {
    CImageContainer& volume = Volume(6, 5, 4, 100);
    CVoxelTransparencyRenderer engine;
    StoppingProgress* progress = StoppingProgress::Make(0);
    ASSERT_TRUE(engine.Prepare(0, &volume, CMatrix3D(), progress));
    EXPECT_NEAR(progress->GetProgress(), 1.0, 1e-9) << "1 / (6 x 5 x 4) per voxel";
    progress->SetStep(0.5);
    // With the flag set, Prepare must keep the step of 0.5, so 120 voxels add up to 60. The first
    // run's 1.0 is not included, so the count starts from zero again.
    progress->m_stepChosenByOwner = 1;
    ASSERT_TRUE(engine.Prepare(0, &volume, CMatrix3D(), progress));
    EXPECT_NEAR(progress->GetProgress(), 0.5 * 6 * 5 * 4, 1e-6);
    (void)progress->Release();
    // A null volume is refused, even though the engine already holds a composite from before.
    EXPECT_FALSE(engine.Prepare(0, nullptr, CMatrix3D(), nullptr));
}

} // namespace
} // namespace ostra::testing
