// The job's entry of the depth-coding operation.
#include <data-server/image-operations/renderers/text/depth_coding_job_kernel.h>

#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/renderers/depth_coding_renderer.h>
#include <data-server/image-operations/renderers/text/qt_text_rasteriser.h>

#include <data-server/recording/image_container.h>

#include <vector>

namespace ostra {

namespace {

// Connects the depth-coding renderer to the job system through two callbacks, one that sizes the
// result and one that fills it. Both read the job's DepthCoding parameters and the source's voxel
// size, and both use the shared text rasteriser, so that size and drawing agree. The fill callback
// grows the destination and renders one stack at a time.
VoxelSize VoxelSizeOf(const CImageContainer& image) {
    VoxelSize v;
    image.GetVoxelSize(v.x, v.y, v.z);
    return v;
}

bool DepthCodingDimensions(const CImageOperationJob& job, CImageContainer& source,
                           ImageDimensions& result) {
    return ComputeDepthCodingGeometry(result, job.DepthCoding, source.GetDimensions(),
                                      VoxelSizeOf(source), job.Target.Preview != 0,
                                      SharedTextRasteriser());
}

std::int32_t RunDepthCoding(CImageOperationJob& job, CImageContainer& destination,
                            CImageContainer& source, CImageContainer* /*secondSource*/) {
    const VoxelSize voxel = VoxelSizeOf(source);
    // Taken before the loop, because Resize changes the destination while these dimensions fix the
    // number of stacks to render.
    const ImageDimensions d = destination.GetDimensions();
    const std::vector<std::int32_t> types(d.Types().begin(), d.Types().end());
    for (std::uint32_t t = 0; t < d.stacks; ++t) {
        job.SetCounter(KernelCounter::kStack, static_cast<std::int32_t>(t));
        const ImageDimensions now = destination.GetDimensions();
        // Stacks already present are kept: with 5 stacks and t = 0 the last index stays 4, with 1
        // stack and t = 2 it becomes 2. The 64-bit type turns zero stacks into -1 instead of a
        // huge unsigned number.
        const std::int64_t lastStack = std::max<std::int64_t>(t, std::int64_t{now.stacks} - 1);
        if (!destination.Resize(std::int64_t{d.channels} - 1, lastStack, 0, d.lines, d.samples,
                                types, -1, nullptr))
            return KernelResult::kFailed;
        const std::int32_t done =
            RenderDepthCoding(job.DepthCoding, job, &destination, &source,
                              source.GetChannelDisplayTable(), voxel, t, SharedTextRasteriser());
        if (done != KernelResult::kDone)
            return done;
    }
    // Without any stack the loop renders nothing, which counts as a failure.
    return d.stacks != 0 ? KernelResult::kDone : KernelResult::kFailed;
}

} // namespace

ImageOperationKernel FindDepthCodingJobKernel() {
    ImageOperationKernel kernel;
    kernel.resultDimensions = DepthCodingDimensions;
    kernel.run = RunDepthCoding;
    return kernel;
}

void RegisterDepthCodingRenderer() {
    (void)RegisterImageOperationKernel(OpDepthCoding, FindDepthCodingJobKernel());
}

} // namespace ostra
