// The batch render job with the test engines: the result's size, the views of each series mode
// against SciPy, what each pass hands its engine and in which values, the work it announces, a
// stop and a failure in the middle of a series, and the marks each view leaves in the result.
#include <data-server/graphics/volume/render_job.h>

#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/graphics/volume/tests/recording_engines.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>
#include <data-server/recording/image_dimensions.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;
using testing::Log;

// Adjacent literals join at compile time, so the path starts from the source directory given by
// the build and not from the folder the test runs in.
constexpr const char* kSeriesScript =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/volume/tests/reference/series_reference.py";

// Angles are in degrees and taken as x, y, z, but the turns are made about z first, then y, then
// x. Turns about different axes do not commute, so changing the order of these calls gives another
// view and breaks each comparison built on it.
CMatrix3D Orientation(double x, double y, double z) {
    CMatrix3D m;
    m.Rotate(z, 0, 0, 1);
    m.Rotate(y, 0, 1, 0);
    m.Rotate(x, 1, 0, 0);
    return m;
}

// Compares the nine rotation elements one by one with a tolerance, since the two matrices may be
// reached through different products. EXPECT and not ASSERT, so one run names each row and column
// that differs.
void ExpectSameRotation(const CMatrix3D& a, const CMatrix3D& b, double tolerance) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a.GetElement(r, c), b.GetElement(r, c), tolerance) << r << "," << c;
}

// The source's 64 x 32 x 16 and two channels differ from each expected number, so a size taken
// from the source instead of the block shows up at once. Just the stack count of a time series
// comes from the source.
TEST(RenderResult, ThreeByteChannelsOfTheBlocksSizeOnePlanePerViewOrStackPerTimePoint) {
    ImageDimensions source;
    source.SetNumberChannels(2);
    source.samples = 64;
    source.lines = 32;
    source.planes = 16;
    source.stacks = 5;
    CRender3dJobParameters block;
    block.Width = 120;
    block.Height = 90;
    block.NumberProjections = 7;
    struct Case {
        std::int32_t mode;
        std::uint32_t stacks, planes;
    };
    // The turns and the move put their 7 views into the planes of a single stack, although the
    // source has 5. The time series ignores the 7 projections and gives 5 stacks of one plane.
    for (const Case c : {Case{TurnAroundX, 1, 7}, Case{TurnAroundY, 1, 7}, Case{StartAndEnd, 1, 7},
                         Case{TimeSeries, 5, 1}}) {
        block.Mode = c.mode;
        ImageDimensions result;
        ASSERT_TRUE(GetRenderResultDimensions(&result, &block, &source));
        EXPECT_EQ(result.channels, 3u);
        for (std::uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(result.GetSampleType(i), SampleType::k8Bit);
        EXPECT_EQ(result.samples, 120u);
        EXPECT_EQ(result.lines, 90u);
        EXPECT_EQ(result.stacks, c.stacks) << c.mode;
        EXPECT_EQ(result.planes, c.planes) << c.mode;
    }
}

// Runs the views of chosen projections first, collects them with the matching input rows, and then
// calls Python once for all of them. Results and rows are paired by index alone, so both must be
// filled in the same loop.
TEST(RenderSeries, ViewsOfEachModeAgreeWithSciPy) {
    CRender3dJobParameters b;
    b.StartAngleX = 15;
    b.StartAngleY = -25;
    b.StartAngleZ = 40;
    b.EndAngleX = -30;
    b.EndAngleY = 50;
    b.EndAngleZ = 100;
    b.StartDistance = 1.0;
    b.EndDistance = 3.0;
    b.FirstAngle = 10;
    b.DifferenceAngle = 20;
    b.NumberProjections = 5;
    struct Case {
        std::int32_t mode;
        int projection;
    };
    // The order matters below, where views 0, 3, 4 and 5 are picked by index. View 0 is a turn
    // about x by 10 + 3 * 20 = 70 degrees; views 3 to 5 are the start, the middle and the end of
    // the move.
    const std::vector<Case> cases = {{TurnAroundX, 3}, {TurnAroundY, 0}, {TurnAroundY, 4},
                                     {StartAndEnd, 0}, {StartAndEnd, 2}, {StartAndEnd, 4}};
    std::vector<double> rows;
    std::vector<CMatrix3D> views;
    std::vector<double> distances;
    for (const Case& c : cases) {
        b.Mode = c.mode;
        CMatrix3D view;
        double distance = 0;
        ComputeSeriesViewMatrix(view, distance, c.projection, b);
        views.push_back(view);
        distances.push_back(distance);
        // Five projections span four steps, so projection 2 lies at t = 2 / 4 = 0.5 and projection
        // 4 reaches the end at t = 1.
        const double t = double(c.projection) / (b.NumberProjections - 1);
        // The reference is told the mode as a number: 0 and 1 for the turns about x and y, 2 for
        // the move from start to end.
        const double axis = c.mode == TurnAroundX ? 0 : c.mode == TurnAroundY ? 1 : 2;
        // Eleven numbers for each case, matching the shape {cases, 11} given to the array below.
        // The script sees positions and no names, so a column added or moved here has to be
        // changed there too.
        rows.insert(rows.end(), {axis, b.FirstAngle, b.DifferenceAngle, b.StartAngleX,
                                 b.StartAngleY, b.StartAngleZ, b.EndAngleX, b.EndAngleY,
                                 b.EndAngleZ, t, double(c.projection)});
    }
    // Three triples of x, y, z. Each middle angle lies between -90 and 90 degrees, where a
    // rotation has one such triple; at exactly 90 the x and z turns would merge and the angles
    // could not be compared.
    const std::vector<double> angles = {10, 20, 30, -70, 45, 170, 0, 0, 0};
    const auto reference =
        RunPythonReference(kSeriesScript,
                           {{"cases", NpyArray::Of<double>(rows, {cases.size(), 11})},
                            {"angles", NpyArray::Of<double>(angles, {3, 3})}},
                           {"views", "decomposed"});
    // Ends the test when the script did not run, before its outputs are looked up by name.
    ASSERT_TRUE(reference.ok) << reference.error;
    const auto expected = reference.outputs.at("views").As<double>();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The reference is one flat array of nine numbers a view, row by row: element (1, 2) of
        // view 4 is at 4 * 9 + 1 * 3 + 2 = 41.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(views[i].GetElement(r, c), expected[i * 9 + r * 3 + c], 1e-9);
    }
    // The closed forms: Rx(70) . start; the move's ends are the start and the end view, and
    // the distance goes from one to the other.
    ExpectSameRotation(
        views[0],
        [&] {
            CMatrix3D m;
            m.Rotate(70, 1, 0, 0);
            m.Multiply(Orientation(15, -25, 40));
            return m;
        }(),
        1e-12);
    ExpectSameRotation(views[3], Orientation(15, -25, 40), 1e-9);
    ExpectSameRotation(views[5], Orientation(-30, 50, 100), 1e-9);
    EXPECT_DOUBLE_EQ(distances[3], 1.0);
    // Halfway through the move: 1 + 0.5 * (3 - 1) = 2.
    EXPECT_DOUBLE_EQ(distances[4], 2.0);
    EXPECT_DOUBLE_EQ(distances[5], 3.0);
    // One projection: the start view.
    b.Mode = StartAndEnd;
    // The step count NumberProjections - 1 is zero here, so the share of the way would be 0 / 0.
    // The series has to answer with the start view and the start distance instead of a matrix of
    // NaN.
    b.NumberProjections = 1;
    CMatrix3D single;
    double distance = 0;
    ComputeSeriesViewMatrix(single, distance, 0, b);
    ExpectSameRotation(single, Orientation(15, -25, 40), 1e-9);
    EXPECT_DOUBLE_EQ(distance, 1.0);

    const auto decomposed = reference.outputs.at("decomposed").As<double>();
    for (std::size_t i = 0; i < 3; ++i) {
        double x = 0, y = 0, z = 0;
        // Takes each matrix apart again into angles, which is the way back from Orientation.
        DecomposeRotation(Orientation(angles[i * 3], angles[i * 3 + 1], angles[i * 3 + 2]), x, y,
                          z);
        EXPECT_NEAR(x, decomposed[i * 3], 1e-9) << i;
        EXPECT_NEAR(y, decomposed[i * 3 + 1], 1e-9) << i;
        EXPECT_NEAR(z, decomposed[i * 3 + 2], 1e-9) << i;
    }
    // Holds the reference itself to the angles put in, so the code and the script cannot pass by
    // agreeing on the same wrong axis order.
    EXPECT_NEAR(decomposed[0], 10, 1e-9);
    EXPECT_NEAR(decomposed[1], 20, 1e-9);
    EXPECT_NEAR(decomposed[2], 30, 1e-9);
}

// The zoom is 0.92 / distance, so distance 2 gives 0.46. Zero and values as tiny as 1e-21 give
// 1.0, where the division would give infinity or about 9e20.
TEST(RenderSeries, ZoomIsTheDistancesShareOf092) {
    EXPECT_DOUBLE_EQ(ComputeSeriesZoom(0), 1.0);
    EXPECT_DOUBLE_EQ(ComputeSeriesZoom(1e-21), 1.0);
    EXPECT_DOUBLE_EQ(ComputeSeriesZoom(2), 0.46);
}

// ---- the passes ----

// A progress whose stop request is a flag (no thread needed).
class StopProgress final : public CProgressThread {
public:
    bool RequestStop() override {
        m_stop = true;
        return true;
    }
    // Ignores the time to wait and answers at once from the flag, so a pass that asks between
    // views is not slowed down.
    bool WaitForStopRequest(std::int64_t) override { return m_stop.load(); }

private:
    // Private, so the object can be neither a local variable nor deleted from outside;
    // StopProgressHold gives it up through Release.
    ~StopProgress() override = default;
    // Set by a stop request and not cleared again, so a job that was stopped once stops each later
    // run that uses it.
    std::atomic<bool> m_stop{false};
};

// Owns one reference to the job for the length of a scope. Copying is deleted because two holders
// would call Release twice for the one reference.
struct StopProgressHold {
    StopProgress* job = new StopProgress;
    StopProgressHold() = default;
    StopProgressHold(const StopProgressHold&) = delete;
    StopProgressHold& operator=(const StopProgressHold&) = delete;
    ~StopProgressHold() { (void)job->Release(); }
};

// Runs RenderVolume on small images with engines that write their calls into a log shared by the
// whole process. The log is emptied on both sides of each test, so counts and armed failures do
// not reach the next one.
class RenderPass : public testing::KernelImagesTest {
protected:
    void SetUp() override {
        KernelImagesTest::SetUp();
        Log().Reset();
        testing::RegisterRecordingEngines();
        // Four views at 0, 30, 60 and 90 degrees about y are the common start; the tests change
        // single values of this block before they run it.
        m_block.Width = 8;
        m_block.Height = 6;
        m_block.Mode = TurnAroundY;
        m_block.FirstAngle = 0;
        m_block.DifferenceAngle = 30;
        m_block.NumberProjections = 4;
        m_block.Parameters.useChannelColors = 0;
    }
    void TearDown() override {
        testing::UnregisterRecordingEngines();
        Log().Reset();
        KernelImagesTest::TearDown();
    }
    // 8-bit channels of 5 planes, 4 lines and 3 samples, which makes 60 voxels for each stack and
    // channel, all with the value 9.
    CImageContainer& Source(std::uint32_t channels, std::uint32_t stacks = 1) {
        return Image(std::vector<std::int32_t>(channels, testing::k8), stacks, 5, 4, 3,
                     [](auto...) { return 9; });
    }
    // Takes its size from m_block, so Mode and NumberProjections must be set before the call. It
    // starts as zeros, so a plane that no view marked reads 0.
    CImageContainer& ResultFor(CImageContainer& source) {
        ImageDimensions d;
        const ImageDimensions s = source.GetDimensions();
        // EXPECT, since ASSERT returns without a value and does not compile in a function that
        // returns one.
        EXPECT_TRUE(GetRenderResultDimensions(&d, &m_block, &s));
        const std::vector<std::int32_t> types(3, testing::k8);
        return Image(types, d.stacks, d.planes, d.lines, d.samples, [](auto...) { return 0; });
    }
    // Uses the fixture's one job for each run, so progress and a stop request carry over from one
    // call to the next within a test.
    std::int32_t Run(CImageContainer& result, CImageContainer& source) {
        return RenderVolume(&m_block, m_progress.job, nullptr, &result, &source);
    }
    static std::uint8_t At(CImageContainer& image, std::uint32_t c, std::uint32_t t,
                           std::uint32_t z) {
        std::uint8_t value = 0;
        EXPECT_TRUE(image.ReadLine(c, t, z, 0, 1, SampleType::k8Bit, &value));
        return value;
    }

    CRender3dJobParameters m_block;
    StopProgressHold m_progress;
};

TEST_F(RenderPass, VoxelSurfaceTakesPremultipliedColoursAndFourfoldShininessPerChannel) {
    // Two channels of 60 voxels seen in four views make 60 * 2 * 4 = 480 units of work, the whole
    // that the progress is measured against at the end.
    auto& source = Source(2);
    auto& result = ResultFor(source);
    CRender3dParameters& p = m_block.Parameters;
    p.lightDirectional = 0.5;
    // Colours are packed with red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue.
    p.lightDiffuseColor = 0x0000FF; // red
    p.lightAmbient = 0.25;
    p.lightAmbientColor = 0xFF0000; // blue
    p.backgroundColor = 0x123456;
    // The material values go to channel 1 and not 0, so a pass that used the first record for each
    // channel would log the defaults and fail.
    ASSERT_TRUE(p.SetMaterialAmbient(1, 0.5));
    ASSERT_TRUE(p.SetMaterialAmbientColor(1, 0x00FF00));
    ASSERT_TRUE(p.SetMaterialSpecular(1, 0.2));
    ASSERT_TRUE(p.SetMaterialSpecularColor(1, 0xFFFFFF));
    ASSERT_TRUE(p.SetMaterialShininess(1, 3.0));
    ASSERT_TRUE(p.SetSurfaceThreshold(1, 0.4));
    m_block.DrawFrame = 1;
    // Set after the result was made, which works because both turns need the same size: one plane
    // for each of four views.
    m_block.Mode = TurnAroundX;
    EXPECT_EQ(Run(result, source), 1);
    // The colour arrives already multiplied by its strength: red (1, 0, 0) times 0.5. The ambient
    // light and both material colours below follow the same rule.
    EXPECT_EQ(Log().Calls("SetLightDirectionalColor 1"),
              std::vector<std::string>{"SetLightDirectionalColor 1 0.5 0 0"});
    EXPECT_EQ(Log().Calls("SetLightAmbientColor 1"),
              std::vector<std::string>{"SetLightAmbientColor 1 0 0 0.25"});
    EXPECT_EQ(Log().Calls("SetMaterialAmbientColor 1"),
              std::vector<std::string>{"SetMaterialAmbientColor 1 0 0.5 0"});
    EXPECT_EQ(Log().Calls("SetMaterialSpecularColor 1"),
              std::vector<std::string>{"SetMaterialSpecularColor 1 0.2 0.2 0.2"});
    // The shininess of 3.0 reaches the engine as 4 * 3 = 12, while the threshold of 0.4 is passed
    // on unchanged.
    EXPECT_EQ(Log().Calls("SetMaterialShininess 1"),
              std::vector<std::string>{"SetMaterialShininess 1 12"});
    EXPECT_EQ(Log().Calls("SetChannelThreshold 1"),
              std::vector<std::string>{"SetChannelThreshold 1 0.4"});
    // The background stays one packed number and is not split into shares. Two calls with two
    // channels and four views show that it is not set again for each view.
    EXPECT_EQ(Log().Count("SetBackgroundColor " + std::to_string(0x123456)), 2u);
    EXPECT_EQ(Log().Calls("SetDrawFrame"), std::vector<std::string>{"SetDrawFrame 1"});
    // Each view prepared, rendered into its plane at the distance's zoom and let go.
    EXPECT_EQ(Log().Count("Prepare"), 4u);
    // Stack, plane and zoom. The planes must come in rising order, and 0.92 is the zoom of
    // distance 1.
    EXPECT_EQ(Log().Calls("Render"),
              (std::vector<std::string>{"Render 0 0 0.92", "Render 0 1 0.92", "Render 0 2 0.92",
                                        "Render 0 3 0.92"}));
    EXPECT_EQ(Log().Count("ReleaseView"), 4u);
    // Work: source voxels x channels x views, which the engine's advances fill exactly.
    EXPECT_NEAR(m_progress.job->GetProgress(), 1.0, 1e-12);
    EXPECT_EQ(m_progress.job->m_jobFlag3.load(), 1);
    EXPECT_EQ(m_progress.job->m_stepChosenByOwner.load(), 1) << "the engines keep the step";
}

TEST_F(RenderPass, TransparencyVoxelsTakeTheRampAndTheDisplayColoursAndMarkEveryPlane) {
    auto& source = Source(3);
    auto& result = ResultFor(source);
    CChannelColorTable colours;
    colours.Reset(3);
    colours.SetChannelColor(0, 0x0000FF);
    colours.SetChannelColor(1, 0x00FF00);
    colours.SetChannelColor(2, 0xFF0000);
    source.SetChannelColorTable(&colours);
    CRender3dParameters& p = m_block.Parameters;
    // The fixture turns this off; with it on, the colours of the source's table have to reach the
    // engine as shares from 0 to 1.
    p.useChannelColors = 1;
    ASSERT_TRUE(p.SetTransparencyAscent(0, 2.0));
    ASSERT_TRUE(p.SetTransparencyOffset(0, -0.25));
    ASSERT_TRUE(p.SetTransparencyMaximum(0, 0.5));
    m_block.RenderMode = TransparencyVoxels;
    EXPECT_EQ(Run(result, source), 1);
    // Taken out again before the table, a local of this test, goes out of scope.
    source.SetChannelColorTable(nullptr);
    // Work: source voxels x views.
    EXPECT_NEAR(m_progress.job->GetProgress(), 1.0, 1e-12);
    EXPECT_EQ(Log().Calls("SetTransparency 0"),
              std::vector<std::string>{"SetTransparency 0 2 -0.25 0.5"});
    EXPECT_EQ(
        Log().Calls("SetColour"),
        (std::vector<std::string>{"SetColour 0 1 0 0", "SetColour 1 0 1 0", "SetColour 2 0 0 1"}));
    // A source of three channels and records for one: the other two were made with defaults.
    EXPECT_EQ(p.NumberChannels(), 3);
    // The marks: view number in red, stack in green, turn about y in blue.
    for (std::uint32_t z = 0; z < 4; ++z) {
        // View numbers are stored from 1, so a first view that was marked differs from a plane
        // that was left at 0.
        EXPECT_EQ(At(result, 0, 0, z), z + 1);
        EXPECT_EQ(At(result, 1, 0, z), 0);
        // The turn of the view in degrees: DifferenceAngle * view gives 0, 30, 60 and 90 for the
        // four planes.
        EXPECT_EQ(At(result, 2, 0, z), 30 * z);
    }
}

TEST_F(RenderPass, TimeSeriesRendersEachStackFromTheStartView) {
    auto& source = Source(1, 3);
    m_block.Mode = TimeSeries;
    m_block.StartAngleY = 20;
    m_block.RenderMode = SurfaceVoxels;
    // Made after Mode is set, since the time series needs 3 stacks of one plane where a turn would
    // give one stack of 4 planes.
    auto& result = ResultFor(source);
    ASSERT_EQ(Run(result, source), 1);
    // Each entry holds the stack and the angle about y: the stack advances while the angle stays
    // at the 20 degrees of the start view, without the 30-degree step of the block.
    EXPECT_EQ(Log().Calls("Prepare"),
              (std::vector<std::string>{"Prepare 0 20", "Prepare 1 20", "Prepare 2 20"}));
    for (std::uint32_t t = 0; t < 3; ++t)
        EXPECT_EQ(At(result, 1, t, 0), t);
}

TEST_F(RenderPass, AStopKeepsTheViewsSoFarAndAFailureEndsWithZero) {
    auto& source = Source(1);
    m_block.NumberProjections = 10;
    m_block.RenderMode = SurfaceVoxels;
    {
        auto& result = ResultFor(source);
        // The stop comes from inside the series, on the same thread, so the view it takes effect
        // at is the same in each run.
        Log().onView = [](int view, CProgressThread* job) {
            if (view == 3)
                (void)job->RequestStop();
        };
        // A stop is no failure: the result is still 1, with three renders and the marks 1, 2, 3 in
        // planes 0 to 2, and zeros in the other seven.
        EXPECT_EQ(Run(result, source), 1);
        EXPECT_EQ(Log().Count("Render"), 3u);
        for (std::uint32_t z = 0; z < 10; ++z)
            EXPECT_EQ(At(result, 0, 0, z), z < 3 ? z + 1 : 0) << z;
    }
    // The fixture's job still carries the stop request, so the failing runs below need a job of
    // their own and call RenderVolume directly instead of Run.
    StopProgressHold fresh;
    for (const char* failing : {"Render", "SetChannelThreshold"}) {
        SCOPED_TRACE(failing);
        // Empties the log before the failure is armed; calls left from the round before would
        // spoil the count of Prepare.
        Log().Reset();
        Log().FailOn(failing);
        auto& result = ResultFor(source);
        EXPECT_EQ(RenderVolume(&m_block, fresh.job, nullptr, &result, &source), 0);
        // A failing view ends the series after its first attempt; a failing setter before any.
        EXPECT_EQ(Log().Count("Prepare"), std::string(failing) == "Render" ? 1u : 0u);
    }
    // A view that fails after two good ones: 0, and the two stay in the result.
    Log().Reset();
    // Lets two calls of Render succeed and fails the third, so planes 0 and 1 keep their marks 1
    // and 2 although the run returns 0.
    Log().FailOn("Render", 2);
    auto& result = ResultFor(source);
    EXPECT_EQ(RenderVolume(&m_block, fresh.job, nullptr, &result, &source), 0);
    for (std::uint32_t z = 0; z < 10; ++z)
        EXPECT_EQ(At(result, 0, 0, z), z < 2 ? z + 1 : 0) << z;
}

TEST_F(RenderPass, PassesWithoutEngineTargetOrMeshesFailAtOnce) {
    auto& source = Source(1);
    auto& result = ResultFor(source);
    // The triangle pass needs the view's meshes; the target passes a target.
    for (const std::int32_t mode :
         {std::int32_t(SurfaceTriangles), std::int32_t(SurfaceTrianglesPrecise),
          std::int32_t(TransparencyTextures), std::int32_t(7)}) {
        // The cast to one integer type in the list lets the bare 7, which is no known mode, stand
        // beside the enumerators.
        m_block.RenderMode = mode;
        EXPECT_EQ(Run(result, source), 0) << mode;
    }
    // Checked while the engines are still registered, so the failures above come from the modes
    // and not from a lack of engines.
    EXPECT_EQ(Log().Count("Render"), 0u);
    // From here on even a mode that works elsewhere has no engine to run and must fail.
    testing::UnregisterRecordingEngines();
    m_block.RenderMode = TransparencyVoxels;
    EXPECT_EQ(Run(result, source), 0);
    // A missing block or job is reported.
    EXPECT_EQ(RenderVolume(nullptr, m_progress.job, nullptr, &result, &source), 0);
    // The call without a block came last, so its message is the last text; back() needs the list
    // to hold at least one.
    const std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("Invalid parameters for render series operation."),
              std::string::npos);
    ImageDimensions d;
    EXPECT_FALSE(GetRenderResultDimensions(&d, nullptr, &d));
}

} // namespace
} // namespace ostra
