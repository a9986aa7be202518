// The render job's figure: a series of 100 views of 256 x 256 through RenderVolume with an
// engine that only fills its view into the result, beside the same fills in a plain loop: what
// the job adds per view (the view matrix, the stop poll, the engine calls) against the pixels.
#include <data-server/core/worker_thread.h>
#include <data-server/graphics/volume/render_job.h>
#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/graphics/volume/tests/recording_engines.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>
#include <data-server/recording/image_container.h>

#include <vector>

namespace ostra::benchmark {

namespace {

class BenchProgress final : public CProgressThread {
private:
    ~BenchProgress() override = default;
};

// Fills each view with its number and does nothing else.
class FillingEngine final : public IVoxelTransparencyEngine {
public:
    bool SetTransparency(int, float, float, float) override { return true; }
    bool SetColour(int, float, float, float) override { return true; }
    bool SetBackgroundColour(ColourWord) override { return true; }
    void SetDrawFrame(int) override {}
    bool Prepare(int, CImageContainer*, CMatrix3D, CProgressThread*) override {
        ++m_views;
        return true;
    }
    bool Render(CImageContainer* result, int stack, int plane, double, CMatrix3D) override {
        return testing::WriteMark(result, stack, plane, {std::uint8_t(m_views), 0, 0});
    }
    bool Paint(QPainter&, const QRect&, double, CMatrix3D) override { return false; }

private:
    int m_views = 0;
};

CImageContainer* NewImage(std::uint32_t channels, std::uint32_t planes, std::uint32_t side) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types(channels, SampleType::k8Bit);
    if (!image->Allocate(channels, 1, planes, side, side, types, AllocationKind::kCommitted,
                         nullptr)) {
        image->Release();
        return nullptr;
    }
    return image;
}

} // namespace

void RenderJobFigures() {
    constexpr int kViews = 100;
    constexpr std::uint32_t kSide = 256;
    CImageContainer* source = NewImage(2, 16, 64);
    CImageContainer* result = NewImage(3, kViews, kSide);
    if (source == nullptr || result == nullptr)
        return;
    RegisterVolumeEngine<IVoxelTransparencyEngine>(
        [] { return std::make_unique<FillingEngine>(); });
    CRender3dJobParameters block;
    block.Mode = TurnAroundY;
    block.NumberProjections = kViews;
    block.DifferenceAngle = 3.6;
    block.Width = int(kSide);
    block.Height = int(kSide);
    block.RenderMode = TransparencyVoxels;
    auto* progress = new BenchProgress;
    const auto seconds = alternating(
        5, [&] { (void)RenderVolume(&block, progress, nullptr, result, source); },
        [&] {
            for (int p = 0; p < kViews; ++p)
                (void)testing::WriteMark(result, 0, p, {std::uint8_t(p + 1), 0, 0});
        });
    print("Render series of 100 views / plain fills", seconds, 1.3);
    (void)progress->Release();
    RegisterVolumeEngine<IVoxelTransparencyEngine>(nullptr);
    result->Release();
    source->Release();
}

} // namespace ostra::benchmark
