// The surface projector's projection: the factorisation of the view, failures and stops that keep
// the previous projection, progress, the depths of straight views against NumPy's first crossing,
// a ball's depth against the ray's analytic one from every principal axis, and projections and a
// warp on three threads.
#include <data-server/graphics/volume/surface/tests/surface_test_support.h>

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace ostra::testing {
namespace {

using platform::testing::NpyArray;

// The straight-view test hands this script a volume and settings and reads back the depth image to
// compare with. The path starts at the source directory fixed at build time, so the test doesn't
// depend on the working directory.
const std::filesystem::path kReference = KYR_TEST_SOURCE_DIR
    "/data-server/graphics/volume/surface/tests/reference/first_crossing_reference.py";

CMatrix3D ProjectorTurned(double degrees, double x, double y, double z) {
    CMatrix3D m;
    m.SetRotation(degrees, x, y, z);
    return m;
}

// The matrix of rows r (3 x 3, no translation).
CMatrix3D Rows(const double r[3][3]) {
    // Only the upper 3 x 3 elements are set. The rest keep the values of a default matrix, which
    // is why the result has no translation.
    CMatrix3D m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.SetElement(i, j, r[i][j]);
    return m;
}

// Builds the volumes for these tests. Both builders return a reference to an image that the base
// fixture's Image() hands out, so a test can change the voxel size afterwards and project again.
class SurfaceProjection : public KernelImagesTest {
protected:
    // A one-channel volume of a field (x fastest), 8- or 12-bit.
    CImageContainer& Volume(std::int32_t type, int W, int H, int D,
                            const std::vector<std::uint16_t>& field) {
        // The lambda reads the field by reference, and Step passes a local vector, so the samples
        // have to be taken before Image() returns. The index puts x fastest, then y, then z, the
        // layout SmoothField writes too.
        CImageContainer& image = Image({type}, 1, D, H, W, [&](auto, auto, auto z, auto y, auto x) {
            return field[(std::size_t(z) * H + y) * W + x];
        });
        // Cubic voxels are the default here. Tests that need another shape overwrite the size
        // before they call Project.
        image.SetVoxelSize(1e-6, 1e-6, 1e-6);
        return image;
    }
    // The step: 0 in front of plane `plane` (along z, the front at high z), `value` from it on.
    CImageContainer& Step(int W, int H, int D, int plane, std::uint16_t value) {
        // With D = 5 and plane = 2, planes 0 to 2 hold the value and planes 3 and 4 stay 0. A ray
        // entering at z = 4 therefore passes two empty planes before it meets the step.
        std::vector<std::uint16_t> field(std::size_t(W) * H * D, 0);
        for (int z = 0; z <= plane; ++z)
            std::fill_n(field.begin() + std::ptrdiff_t(z) * W * H, W * H, value);
        return Volume(SampleType::k8Bit, W, H, D, field);
    }
};

// The principal axis is the volume axis with the largest component along the viewing direction,
// which is the third column of the view's inverse. The ties matter because either axis would be
// valid there, and the expected values pin the choice: z wins over x and y, and y wins over x.
TEST_F(SurfaceProjection, TheViewPicksThePrincipalAxisAndTheIntermediateImage) {
    CImageContainer& image = Step(9, 7, 5, 2, 200);
    struct Row {
        const char* what;
        CMatrix3D view;
        int principal;
    };
    // Views whose inverse has the third column (1, 1, 1) and (1, 1, 1/2): the ties.
    const double allEqual[3][3] = {{1, 0, -1}, {0, 1, -1}, {0, 0, 1}};
    // Solving view * c = (0, 0, 1) gives 2z = 1, so z = 1/2, and then x - 2z = 0 and y - 2z = 0,
    // so x = y = 1.
    const double xyEqual[3][3] = {{1, 0, -2}, {0, 1, -2}, {0, 0, 2}};
    // The numbers 0, 1 and 2 stand for x, y and z. At 70 degrees the turned-in axis has a share of
    // sin 70 = 0.94 against cos 70 = 0.34 for z, far from a tie.
    const Row rows[] = {{"identity", CMatrix3D(), 2},
                        {"|x| = |y| = |z| goes to z", Rows(allEqual), 2},
                        {"|x| = |y| > |z| goes to y", Rows(xyEqual), 1},
                        {"70 degrees about x", ProjectorTurned(70, 1, 0, 0), 1},
                        {"70 degrees about y", ProjectorTurned(70, 0, 1, 0), 0}};
    for (const Row& row : rows) {
        // A new projector for each row, so the principal axis read back can't be left over from
        // the row before.
        CSurfaceProjector p;
        ASSERT_TRUE(p.Project(row.view, 0, 0, &image, 0.5, nullptr)) << row.what;
        EXPECT_EQ(p.CopyStored().principal, row.principal) << row.what;
    }
    CSurfaceProjector p;
    ASSERT_TRUE(p.Project(CMatrix3D(), 0, 0, &image, 0.5, nullptr));
    // Without shear or rotation the intermediate image is the 9 x 7 slice with a border of one
    // pixel on each side. The volume's centre (4, 3) therefore lands on (5, 4), the values
    // expected of uc and vc.
    const CSurfaceProjector::StoredProjection s = p.CopyStored();
    EXPECT_EQ(s.theta, 0.0);
    EXPECT_EQ(s.width, 9 + 2);
    EXPECT_EQ(s.height, 7 + 2);
    EXPECT_EQ(s.xScale, 1.0);
    EXPECT_EQ(s.yScale, 1.0);
    EXPECT_EQ(s.uc, 5.0);
    EXPECT_EQ(s.vc, 4.0);
}

// Lengths are measured in voxel widths, so a voxel twice as deep as wide counts as 2 along z. The
// diagonal is that of the whole box and ignores the view: the squeezed row expects the same
// sqrt(25 + 256 + 36) as the row before it.
TEST_F(SurfaceProjection, VoxelSizesScaleTheDiagonalAndTheDepthStep) {
    const int W = 6, H = 5, D = 8;
    struct Row {
        CMatrix3D view;
        double vz; // the voxel depth, x and y being 1
        double step;
    };
    CMatrix3D squeezed;
    // One plane is 2 units deep in the last row and this view doubles z, so moving the step back
    // by one plane changes the depth by 2 * 2 = 4.
    squeezed.Scale(1, 1, 2); // s(2, 2) = 1 / 2
    const Row rows[] = {{CMatrix3D(), 1, -1}, {CMatrix3D(), 2, -2}, {squeezed, 2, -4}};
    for (const Row& row : rows) {
        double depth[2] = {};
        for (int k = 0; k < 2; ++k) {
            // The step ends at plane 4 first and at plane 3 next. Taking the difference of the two
            // depths cancels the centre and the position between planes, leaving just the size of
            // one depth step.
            CImageContainer& image = Step(W, H, D, 4 - k, 255);
            image.SetVoxelSize(1e-6, 1e-6, row.vz * 1e-6);
            CSurfaceProjector p;
            ASSERT_TRUE(p.Project(row.view, 0, 0, &image, 0.5, nullptr));
            EXPECT_DOUBLE_EQ(p.GetDiagonal(),
                             std::sqrt(H * H + (row.vz * D) * (row.vz * D) + W * W));
            // Pixel (3, 3) of an image W + 2 wide, well inside the one-pixel border, so its ray
            // passes through the volume.
            depth[k] = p.CopyStored().depth[3 * (W + 2) + 3];
        }
        EXPECT_NEAR(depth[1] - depth[0], row.step, 1e-5) << "one plane further back";
    }
    // The crossing of plane 4 (the front at z = 7): half way from plane 5, at z = 5 - 127/255, in
    // view depth against the centre z 3.5.
    CImageContainer& image = Step(W, H, D, 4, 255);
    CSurfaceProjector p;
    ASSERT_TRUE(p.Project(CMatrix3D(), 0, 0, &image, 0.5, nullptr));
    // The threshold is int(0.5 * 255) = 127. Going back from plane 5 (0) to plane 4 (255), the
    // value reaches 127 after 127/255 = 0.498 of a plane, at z = 4.502, which is 1.002 in front of
    // the centre.
    EXPECT_NEAR(p.CopyStored().depth[3 * (W + 2) + 3], 5 - 127.0 / 255 - 3.5, 1e-5);
}

// Both results are rebuilt here from the view and the stored projection, so the box drawn around
// the volume and the frame size have to agree with the image that Warp draws.
TEST_F(SurfaceProjection, TheBoxAndTheFrameFollowTheStoredView) {
    const int W = 10, H = 7, D = 4;
    CImageContainer& image = Step(W, H, D, 2, 255);
    image.SetVoxelSize(1e-6, 1e-6, 2e-6);
    const CMatrix3D view = ProjectorTurned(30, 0.3, 1, 0.2);
    CSurfaceProjector p;
    ASSERT_TRUE(p.Project(view, 0, 0, &image, 0.5, nullptr));
    const double k = 1.5;
    CMatrix3D box = view;
    p.GetBoxMatrix(box, k);
    for (int corner = 0; corner < 8; ++corner) {
        const Point3D cube{(corner & 1) ? 1.0 : -1.0, (corner & 2) ? 1.0 : -1.0,
                           (corner & 4) ? 1.0 : -1.0};
        // The cube's corners stand for the centres of the outermost voxels, not their outer faces:
        // x reaches (10 - 1) / 2 = 4.5 and z reaches 2 * (4 - 1) / 2 = 3, the factor 2 being the
        // voxel depth.
        const Point3D voxel{cube.x * (W - 1) / 2, cube.y * (H - 1) / 2, cube.z * 2 * (D - 1) / 2};
        const Point3D want = view.TransformPoint(voxel);
        const Point3D got = box.TransformPoint(cube);
        // The zoom k applies to x and y alone. Depth stays unscaled, so the z check has no k.
        EXPECT_NEAR(got.x, k * want.x, 1e-9) << corner;
        EXPECT_NEAR(got.y, k * want.y, 1e-9) << corner;
        EXPECT_NEAR(got.z, want.z, 1e-9) << corner;
    }
    // The frame: the stored image's corners turned into the frame, plus 4, times k.
    const CSurfaceProjector::StoredProjection s = p.CopyStored();
    const double c = std::cos(s.theta), sn = std::sin(s.theta);
    const double P = s.width * s.xScale, Q = s.height * s.yScale;
    // The corners (0, 0), (P, 0), (P, Q) and (0, Q) turned by theta, in that order.
    const double xs[4] = {0, P * c, P * c - Q * sn, -Q * sn};
    const double ys[4] = {0, P * sn, P * sn + Q * c, Q * c};
    int w = 0, h = 0;
    ASSERT_TRUE(p.GetFrameExtent(w, h, k));
    // The cast to int comes after the zoom. A span of 10.7 gives 14.7 * 1.5 = 22.05 and so 22,
    // while truncating before the zoom would give 21.
    EXPECT_EQ(w, int((*std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4) + 4) * k));
    EXPECT_EQ(h, int((*std::max_element(ys, ys + 4) - *std::min_element(ys, ys + 4) + 4) * k));
}

// One projector goes through all the cases, so each refused or stopped call has a valid projection
// to damage. A caller may therefore keep painting the old picture after a call that didn't finish.
TEST_F(SurfaceProjection, FailuresAndStopsKeepThePreviousProjection) {
    CImageContainer& image = Step(12, 14, 6, 3, 180);
    CSurfaceProjector p;
    std::vector<float> warped(20 * 20);
    EXPECT_FALSE(p.Warp(warped.data(), 20, 20, 1.0, nullptr)) << "nothing stored yet";
    EXPECT_EQ(p.GetDiagonal(), 1.0);
    const CMatrix3D view = ProjectorTurned(20, 1, 0.5, 0);
    ASSERT_TRUE(p.Project(view, 0, 0, &image, 0.5, nullptr));
    const CSurfaceProjector::StoredProjection before = p.CopyStored();
    // Compares exactly, without a tolerance: the old images have to be untouched, not just
    // similar.
    const auto expectKept = [&](const char* what) {
        const CSurfaceProjector::StoredProjection now = p.CopyStored();
        EXPECT_EQ(now.depth, before.depth) << what;
        EXPECT_EQ(now.flags, before.flags) << what;
        EXPECT_EQ(now.view, before.view) << what;
    };
    const CMatrix3D other = ProjectorTurned(35, 1, 0, 0); // 13 line pairs a plane: 3 polls each
    CMatrix3D singular;
    singular.Scale(1, 0, 1);
    EXPECT_FALSE(p.Project(singular, 0, 0, &image, 0.5, nullptr));
    expectKept("a singular view");
    // The image has one channel and one stack, so index 1 is the first invalid one for both.
    EXPECT_FALSE(p.Project(other, 1, 0, &image, 0.5, nullptr));
    EXPECT_FALSE(p.Project(other, 0, 1, &image, 0.5, nullptr));
    EXPECT_FALSE(p.Project(other, 0, 0, nullptr, 0.5, nullptr));
    expectKept("no such channel, stack or container");
    CImageContainer& floats =
        Image({SampleType::kFloat}, 1, 3, 3, 3, [](auto, auto, auto, auto, auto) { return 1; });
    EXPECT_FALSE(p.Project(other, 0, 0, &floats, 0.5, nullptr));
    expectKept("4-byte samples");
    // With 3 polls a slice, poll 1 belongs to the first slice and poll 4 to the second, so the
    // second stop comes when working data has already been written.
    for (const int stopAt : {1, 4}) {
        StopAtPoll* stop = StopAtPoll::Make(stopAt);
        // A stop returns true, unlike a failure. The return value alone doesn't tell a caller that
        // a new projection was stored.
        EXPECT_TRUE(p.Project(other, 0, 0, &image, 0.5, stop));
        // Once a stop is reported, the projector must not poll again.
        EXPECT_EQ(stop->Polls(), stopAt);
        (void)stop->Release();
        expectKept("a stop");
    }
    image.SetVoxelSize(1e-6, 0.0, 1e-6);
    EXPECT_FALSE(p.Project(other, 0, 0, &image, 0.5, nullptr));
    expectKept("a voxel height of 0");
    image.SetVoxelSize(1e-6, 1e-6, 1e-6);

    // A threshold never passed: a projection without any surface.
    ASSERT_TRUE(p.Project(other, 0, 0, &image, 181.0 / 255, nullptr));
    // The volume holds 180 at most, below the threshold of 181. Finding nothing is still a
    // success: this projection replaces the previous one, and Warp returns true and fills the
    // frame with kNoSurface, whereas it returned false when nothing had been stored.
    for (const float d : p.CopyStored().depth)
        ASSERT_EQ(d, CSurfaceProjector::kNoSurface);
    ASSERT_TRUE(p.Warp(warped.data(), 20, 20, 1.0, nullptr));
    for (const float d : warped)
        ASSERT_EQ(d, CSurfaceProjector::kNoSurface);
}

TEST_F(SurfaceProjection, AProjectionAdvancesItsProgressByEveryVoxelPollingEveryFivePairs) {
    const int W = 40, H = 12, D = 7;
    CImageContainer& image = Step(W, H, D, 3, 200);
    struct Row {
        CMatrix3D view;
        int polls;
    };
    // A poll covers up to five pairs of neighbouring lines or planes, and a shorter last run has a
    // poll of its own. That gives 7 * 3 = 21, 12 * 2 = 24 and 2 * 2 = 4 polls.
    const Row rows[] = {
        {CMatrix3D(), D * 3},                  // 11 pairs a slice: runs of 5, 5 and 1
        {ProjectorTurned(80, 1, 0, 0), H * 2}, // principal y: 6 pairs of planes a slice
        {ProjectorTurned(80, 0, 1, 0), 2 * 2}, // principal x: 2 blocks of columns, 6 plane pairs
    };
    for (const Row& row : rows) {
        // With 0 the object never asks for a stop and just counts the polls.
        StopAtPoll* progress = StopAtPoll::Make(0);
        // The volume has 40 * 12 * 7 = 3360 voxels, so steps of 1/3360 add up to 1 if each voxel
        // is counted once, whichever axis is principal.
        progress->SetStep(1.0 / (W * H * D));
        CSurfaceProjector p;
        ASSERT_TRUE(p.Project(row.view, 0, 0, &image, 0.5, progress));
        EXPECT_NEAR(progress->GetProgress(), 1.0, 1e-9);
        EXPECT_EQ(progress->Polls(), row.polls);
        (void)progress->Release();
    }
}

// Straight views, each intermediate pixel on one voxel: the depths against NumPy's first
// crossings, 8-bit markers rolling over their groups (300 planes along z, 200 columns along x).
TEST_F(SurfaceProjection, StraightViewsStoreNumPysFirstCrossings) {
    // The view along x: rays x = 0 ... W - 1 (view depth -x), intermediate u = y, v = -z.
    const double alongX[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
    struct Row {
        std::int32_t type;
        int W, H, D;
        int top;
        double threshold;
        int axis;
        double vz;
    };
    const Row rows[] = {{SampleType::k8Bit, 9, 7, 300, 255, 0.55, 0, 1.0},
                        {SampleType::k12Bit, 10, 8, 40, 4095, 0.6, 0, 1.5},
                        {SampleType::k8Bit, 200, 6, 5, 255, 0.5, 1, 1.0}};
    unsigned seed = 11;
    for (const Row& row : rows) {
        std::vector<std::uint16_t> field = SmoothField(row.W, row.H, row.D, row.top, seed++);
        if (row.type == SampleType::k12Bit)
            for (std::size_t i = 0; i < field.size(); i += 37)
                field[i] = 5000; // counts as 4095, reading no table past its end
        CImageContainer& image = Volume(row.type, row.W, row.H, row.D, field);
        image.SetVoxelSize(1e-6, 1e-6, row.vz * 1e-6);
        CSurfaceProjector p;
        const CMatrix3D view = row.axis == 0 ? CMatrix3D() : Rows(alongX);
        ASSERT_TRUE(p.Project(view, 0, 0, &image, row.threshold, nullptr));
        const CSurfaceProjector::StoredProjection s = p.CopyStored();
        // The threshold as a sample value, cut down to a whole number: 0.55 * 255 = 140.25 becomes
        // 140.
        const int T = int(row.threshold * row.top);
        // The change in view depth for one voxel further along the ray. It is negative because
        // depth falls away from the viewer.
        const double c = row.axis == 0 ? -row.vz : -1.0;
        const auto reference = platform::testing::RunPythonReference(
            kReference,
            {{"volume", NpyArray::Of<std::uint16_t>(
                            field, {std::size_t(row.D), std::size_t(row.H), std::size_t(row.W)})},
             {"settings",
              NpyArray::Of<double>(std::vector<double>{double(T), double(row.axis), c}, {3})}},
            {"depth"});
        ASSERT_TRUE(reference.ok) << reference.error;
        const std::vector<double> want = reference.outputs.at("depth").As<double>();
        // Checked before the loop, which uses one index for both images.
        ASSERT_EQ(want.size(), s.depth.size());
        int surfaces = 0, none = 0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (want[i] == double(CSurfaceProjector::kNoSurface)) {
                ASSERT_EQ(s.depth[i], CSurfaceProjector::kNoSurface) << i;
                ++none;
            } else {
                ASSERT_NEAR(s.depth[i], want[i], 1e-4) << "pixel " << i << " width " << s.width;
                ++surfaces;
            }
        }
        // Both kinds of pixel have to occur, or one branch of the comparison would have tested
        // nothing.
        EXPECT_GT(surfaces, 0);
        EXPECT_GT(none, 0);
    }
}

// A ball of radius 40 in 128^3 seen along z, y and x: its warped depth against the depth at which
// the ray meets the sphere, away from the rim.
TEST_F(SurfaceProjection, ABallsDepthIsTheRaysAnalyticDepthFromEveryPrincipalAxis) {
    const int N = 128;
    const double radius = 40;
    for (const std::int32_t type : {SampleType::k8Bit, SampleType::k12Bit}) {
        const int top = type == SampleType::k8Bit ? 255 : 4095;
        CImageContainer& ball = Image({type}, 1, N, N, N, [&](auto, auto, auto z, auto y, auto x) {
            return BallIntensity(x, y, z, N, radius, 4, top);
        });
        ball.SetVoxelSize(1e-6, 1e-6, 1e-6);
        struct Row {
            CMatrix3D view;
            int principal;
        };
        const Row rows[] = {{ProjectorTurned(30, 0, 1, 0), 2},
                            {ProjectorTurned(70, 1, 0, 0), 1},
                            {ProjectorTurned(70, 0, 1, 0), 0},
                            {ProjectorTurned(-40, 1, 1, 0), 2}};
        for (const Row& row : rows) {
            CSurfaceProjector p;
            // Half of the full range, where BallIntensity crosses at exactly the radius, so the
            // surface found should be the sphere of radius 40.
            ASSERT_TRUE(p.Project(row.view, 0, 0, &ball, 127.5 / 255, nullptr));
            ASSERT_EQ(p.CopyStored().principal, row.principal);
            int w = 0, h = 0;
            ASSERT_TRUE(p.GetFrameExtent(w, h, 1.0));
            std::vector<float> depth(std::size_t(w) * h);
            ASSERT_TRUE(p.Warp(depth.data(), w, h, 1.0, nullptr));
            double worst = 0;
            int checked = 0;
            for (int Y = 0; Y < h; ++Y)
                for (int X = 0; X < w; ++X) {
                    // The volume's centre projects to the middle of the frame, and at zoom 1 a
                    // pixel is one voxel wide, so dx and dy are distances from the ball's axis.
                    const double dx = X - w / 2.0, dy = Y - h / 2.0;
                    const double r2 = dx * dx + dy * dy;
                    // Near the rim the sphere turns steep and a small sideways error becomes a
                    // large depth error. At 36 from the axis the depth is sqrt(1600 - 1296) = 17.4
                    // and already falls by about 2 per pixel.
                    if (r2 > 36.0 * 36.0)
                        continue;
                    const double want = std::sqrt(radius * radius - r2);
                    worst = std::max(worst, std::fabs(depth[std::size_t(Y) * w + X] - want));
                    ++checked;
                }
            // A disc of radius 36 covers about 4070 pixels, so this fails if the frame cuts off
            // much of the ball.
            EXPECT_GT(checked, 3000);
            EXPECT_LT(worst, 0.5) << "principal " << row.principal << " type " << type;
        }
    }
}

// Two projectors project on two threads while a third thread warps one of them: each warp sees a
// whole projection, the first or the second view's.
TEST_F(SurfaceProjection, ProjectionsAndAWarpRunOnThreeThreads) {
    const int N = 48;
    CImageContainer& ball =
        Image({SampleType::k8Bit}, 1, N, N, N, [&](auto, auto, auto z, auto y, auto x) {
            return BallIntensity(x, y, z, N, 15, 4, 255);
        });
    ball.SetVoxelSize(1e-6, 1e-6, 1e-6);
    const CMatrix3D views[2] = {ProjectorTurned(25, 0, 1, 0), ProjectorTurned(-35, 1, 0, 0)};
    CSurfaceProjector first, second;
    // Stored before the threads start, so the painter has a projection to warp from its first
    // round.
    ASSERT_TRUE(first.Project(views[0], 0, 0, &ball, 0.5, nullptr));
    const int w = 64, h = 64;
    std::vector<float> expected[2];
    for (int k = 0; k < 2; ++k) {
        CSurfaceProjector p;
        ASSERT_TRUE(p.Project(views[k], 0, 0, &ball, 0.5, nullptr));
        expected[k].resize(std::size_t(w) * h);
        ASSERT_TRUE(p.Warp(expected[k].data(), w, h, 1.0, nullptr));
    }
    std::atomic<bool> done{false};
    std::atomic<int> projections[2] = {0, 0};
    // The two threads start on different views and alternate, so they work on opposite views in
    // step while sharing the same volume.
    const auto project = [&](CSurfaceProjector& p, int which) {
        for (int i = 0; i < 6; ++i)
            if (p.Project(views[(i + which) % 2], 0, 0, &ball, 0.5, nullptr))
                ++projections[which];
    };
    std::thread a([&] { project(first, 0); });
    std::thread b([&] { project(second, 1); });
    // Plain integers are enough: the painter alone writes them, and they are read after it has
    // been joined.
    int torn = 0, warps = 0;
    std::thread painter([&] {
        std::vector<float> out(std::size_t(w) * h);
        while (!done.load()) {
            if (!first.Warp(out.data(), w, h, 1.0, nullptr))
                continue;
            ++warps;
            // The whole frame has to equal one of the two expected frames exactly. A mix of both
            // views matches neither and counts as torn.
            torn += out == expected[0] || out == expected[1] ? 0 : 1;
        }
    });
    a.join();
    b.join();
    // Set after both projecting threads have ended and before the painter is joined, since the
    // painter loops until it sees the flag.
    done = true;
    painter.join();
    EXPECT_EQ(projections[0].load(), 6);
    EXPECT_EQ(projections[1].load(), 6);
    EXPECT_GT(warps, 0);
    EXPECT_EQ(torn, 0);
}

} // namespace
} // namespace ostra::testing
