// The 3-D renderer as the image-operation job calls it for "3D Reconstruction".
#include <data-server/graphics/volume/render_job.h>

#include <data-server/graphics/volume/render_target_window.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/kernel_results.h>

namespace ostra {

namespace {

// Adapts the job's IRender3d calls to the free functions of render_job.h. The object holds no
// state: the render target travels through the job as an untyped pointer, filled in by
// PrepareRender3d and passed back to RenderVolume and DestroyRender3dTarget, so both casts rely on
// receiving exactly that pointer. RegisterVolumeRenderer gives the job one shared instance.
class CVolumeRender3d final : public IRender3d {
public:
    bool GetRender3dResultDimensions(const CRender3dJobParameters* block,
                                     const ImageDimensions& source,
                                     ImageDimensions& result) override {
        return GetRenderResultDimensions(&result, block, &source);
    }
    bool PrepareRender3d(CRender3dJobParameters* block, void*& renderTarget,
                         CImageContainer& destination, CImageContainer& source) override {
        CRenderTargetWindow* target = nullptr;
        const bool made = CreateRenderTarget(block, &target, &destination, &source);
        // Written on failure too; null is also a normal result for the modes that draw without a
        // target, so callers must judge by the return value.
        renderTarget = target;
        return made;
    }
    std::int32_t RenderVolume(CRender3dJobParameters* block, CImageOperationJob& job,
                              void* renderTarget, CImageContainer& destination,
                              CImageContainer& source) override {
        // The ostra:: qualifier is needed: a plain RenderVolume would find this method and hide
        // the free function.
        const std::int32_t rendered = ostra::RenderVolume(
            block, &job, static_cast<CRenderTargetWindow*>(renderTarget), &destination, &source);
        // A stopped job also returns 1 and so counts as done; every other value becomes kFailed.
        return rendered == 1 ? KernelResult::kDone : KernelResult::kFailed;
    }
    void DestroyRender3dTarget(void* renderTarget) override {
        // DestroyRenderTarget receives the address of this local copy, so the job's own pointer is
        // not cleared and must not be used afterwards.
        auto* target = static_cast<CRenderTargetWindow*>(renderTarget);
        (void)DestroyRenderTarget(&target);
    }
};

} // namespace

void RegisterVolumeRenderer() {
    static CVolumeRender3d renderer; // outlives every job: never destroyed before exit
    RegisterRender3d(&renderer);
}

} // namespace ostra
