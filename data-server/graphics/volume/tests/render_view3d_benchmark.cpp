// The 3-D window's figure: one drag step in mode 2 on a volume of 128^3 (the drag rule, the turn,
// the controller's Setup, its worker's rendering and the notice back), beside the same view
// rendered by the engine called directly on this thread. The engine projects the brightest voxel
// of every ray along z into its picture, so that both sides do the same work. Wall-clock time:
// the subject's rendering runs on the controller's worker.
#include <data-server/core/worker_thread.h>
#include <data-server/graphics/volume/render3d_controller.h>
#include <data-server/graphics/volume/render_engines.h>
#include <data-server/graphics/volume/render_view3d_model.h>
#include <data-server/graphics/volume/tests/recording_engines.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>
#include <data-server/graphics/volume/volume_render_modes.h>
#include <data-server/recording/image_container.h>

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace ostra::benchmark {

namespace {

// The same length serves all three axes, so one buffer of kSide bytes can hold any row handed to
// WriteLine.
constexpr std::uint32_t kSide = 128;

// The brightest voxel along z of every ray of stack `stack` of channel 0.
class ProjectingEngine final : public IVoxelSurfaceEngine {
public:
    // The light, material and threshold settings are accepted and dropped. They cannot change the
    // projection, so the cost of a rendering depends on the volume alone.
    bool SetLightDirectionalColor(int, float, float, float) override { return true; }
    bool SetLightAmbientColor(int, float, float, float) override { return true; }
    bool SetMaterialAmbientColor(int, float, float, float) override { return true; }
    bool SetMaterialSpecularColor(int, float, float, float) override { return true; }
    bool SetMaterialShininess(int, float) override { return true; }
    bool SetChannelThreshold(int, double) override { return true; }
    bool SetBackgroundColor(ColourWord) override { return true; }
    void SetDrawFrame(int) override {}
    // All of the engine's work happens here. The view matrix and the progress object are ignored,
    // so a turned view costs as much as an unturned one. A failed read returns false and leaves
    // the picture holding only the lines folded in so far.
    bool Prepare(int stack, CImageContainer* volume, CMatrix3D, CProgressThread*) override {
        const ImageDimensions d = volume->GetDimensions();
        // Refilling with 0, the least 8-bit value, makes each call start its maximum afresh;
        // otherwise the voxels of an earlier call would survive in the picture.
        m_picture.assign(std::size_t(d.samples) * d.lines, 0);
        std::vector<std::uint8_t> line(d.samples);
        for (std::uint32_t z = 0; z < d.planes; ++z)
            for (std::uint32_t y = 0; y < d.lines; ++y) {
                if (!volume->ReadLine(0, stack, z, y, d.samples, SampleType::k8Bit, line.data()))
                    return false;
                // The row depends on y but not on z, so all planes fold onto the same picture row.
                // The cast comes before the product, which keeps it out of 32-bit arithmetic.
                std::uint8_t* out = m_picture.data() + std::size_t(y) * d.samples;
                for (std::uint32_t x = 0; x < d.samples; ++x)
                    out[x] = std::max(out[x], line[x]);
            }
        return true;
    }
    // Rendering and painting add nothing to what Prepare did, which is why the direct side of the
    // comparison calls Prepare alone.
    bool Render(CImageContainer*, int, int, double, CMatrix3D) override { return true; }
    int Paint(QPainter&, const QRect&, double, CMatrix3D) override { return 1; }
    void ReleaseView() override {}

private:
    std::vector<std::uint8_t> m_picture;
};

// The window's part of a drag: the controller turned and set up, nothing painted.
class BenchHost final : public IRenderView3dHost {
public:
    // Only references are kept, so the controller and the volume must outlive any call made
    // through the host.
    BenchHost(CRender3dController& controller, CImageContainer& volume)
        : m_controller(controller), m_volume(volume) {}
    std::optional<std::int32_t> BarMode() const override { return SurfaceVoxels; }
    bool IsFrameButtonDown() const override { return false; }
    bool UseChannelColors() const override { return false; }
    double ProjectionDistance() const override { return 1.0; }
    void SetProjectionDistance(double) override {}
    // The bar counts from 1 while the model counts from 0: this 1 becomes stack 0, the only stack
    // of the volume.
    std::optional<std::int32_t> BarStack() const override { return 1; }
    std::optional<std::int32_t> BarPlane() const override { return 1; }
    // A request marked onlyWhenIdle is refused during a running rendering, and nothing queues it
    // for later.
    bool Render(std::int32_t mode, std::int32_t stack, bool onlyWhenIdle) override {
        if (onlyWhenIdle && m_controller.IsBusy())
            return false;
        // Setup is not told the mode, so it has to be set beforehand. The callback captures this
        // host, which must therefore still exist when the last notice arrives.
        m_controller.SetVolumeRenderMode(mode);
        return m_controller.Setup(&m_volume, nullptr, stack, 1, [this](std::int32_t) { ++ready; });
    }
    bool ReconfigureVoxelSurface() override { return true; }
    // The turn lands in the controller's own view, which the direct side reads back through
    // View().
    void TurnView(double degrees, double x, double y, double z) override {
        m_controller.RotateView(degrees, x, y, z);
    }
    void SetDrawFrame(bool) override {}
    void Repaint(bool) override {}
    void InvalidateRenderWindow() override {}
    void ShowViewInSeriesDialog() override {}
    void ShowPropertiesDialog() override {}
    void ShowThresholdDialog() override {}
    void ShowSeriesDialog() override {}
    void ApplySeriesView() override {}
    void RenderSeries() override {}
    void ShowModeControls(std::int32_t) override {}

    // Atomic, so that one thread can raise the count while RenderViewFigures polls it on another.
    std::atomic<int> ready{0};

private:
    CRender3dController& m_controller;
    CImageContainer& m_volume;
};

double Seconds(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class BenchProgress final : public CProgressThread {
private:
    // With a private destructor the object cannot be a local variable; it is made with new and
    // given up through Release.
    ~BenchProgress() override = default;
};

} // namespace

void RenderViewFigures() {
    auto* volume = new CImageContainer;
    // One sample type for each of the two channels. Only channel 0 is filled below, and it is the
    // one ProjectingEngine reads.
    const std::vector<std::int32_t> types(2, SampleType::k8Bit);
    if (!volume->Allocate(2, 1, kSide, kSide, kSide, types, AllocationKind::kCommitted, nullptr)) {
        volume->Release();
        return;
    }
    std::vector<std::uint8_t> line(kSide);
    for (std::uint32_t z = 0; z < kSide; ++z)
        for (std::uint32_t y = 0; y < kSide; ++y) {
            // Neighbouring voxels differ along each axis, and the mask wraps the sum into a byte:
            // x = y = z = 100 gives 1500, stored as 220.
            for (std::uint32_t x = 0; x < kSide; ++x)
                line[x] = std::uint8_t((x * 7 + y * 3 + z * 5) & 0xFF);
            (void)volume->WriteLine(0, 0, z, y, kSide, SampleType::k8Bit, line.data());
        }
    // Setup makes every engine: the test engines, and the projecting one for mode 2.
    testing::RegisterRecordingEngines();
    RegisterVolumeEngine<IVoxelSurfaceEngine>([] { return std::make_unique<ProjectingEngine>(); });

    auto* controller = new CRender3dController;
    (void)controller->SetRenderMode(36); // no window needed
    BenchHost host(*controller, *volume);
    CRenderView3dModel model(host);
    ProjectingEngine direct;
    auto* progress = new BenchProgress;

    // The start value is larger than any real time, so the first round replaces it. Keeping the
    // least of five rounds drops those slowed by other activity.
    double best[2] = {1e300, 1e300};
    constexpr int kSteps = 20;
    for (int round = 0; round < 5; ++round) {
        auto start = std::chrono::steady_clock::now();
        model.MousePress(0, 0);
        for (int step = 1; step <= kSteps; ++step) {
            // Read before the move, because the notice may arrive before the loop below first
            // looks at the count.
            const int before = host.ready.load();
            // Each position lies 8 pixels beyond the last one, enough to pass the drag threshold,
            // so each step turns the view by 2 degrees.
            model.MouseMove(8 * step, 0, true);
            // The busy test also ends the wait when no rendering was started and no notice will
            // come.
            while (host.ready.load() == before && controller->IsBusy())
                std::this_thread::yield();
            // A notice alone is not enough: a move made while the controller is still busy would
            // have its rendering refused, and the step would cost almost nothing.
            while (controller->IsBusy())
                std::this_thread::yield();
        }
        model.MouseRelease();
        while (controller->IsBusy())
            std::this_thread::yield();
        // The release asks for one more rendering, so 20 steps make 21 renderings.
        best[0] = std::min(best[0], Seconds(start) / (kSteps + 1));
        start = std::chrono::steady_clock::now();
        // Counting from 0 through kSteps gives the same 21 projections as the drag.
        for (int step = 0; step <= kSteps; ++step)
            (void)direct.Prepare(0, volume, controller->View(), progress);
        best[1] = std::min(best[1], Seconds(start) / (kSteps + 1));
    }
    print("Drag step in mode 2 on 128^3 / direct render", {best[0], best[1]}, 1.2);
    (void)progress->Release();
    (void)controller->Release();
    // The registrations and the volume are given up only after the controller that used them.
    testing::UnregisterRecordingEngines();
    volume->Release();
}

} // namespace ostra::benchmark
