// The job's entries of the projection and stereo operations.
#include <data-server/image-operations/renderers/renderer_job_kernels.h>

#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/renderers/project_volume.h>
#include <data-server/image-operations/renderers/stereo_renderer.h>

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

// Connects the projection and stereo renderers to the image-operation job: each operation gets one
// function that computes the result's dimensions and one that renders. Both rendering functions go
// through RunViews, which walks stacks and views, grows the destination before each view and
// passes on the first result code that is not kDone. Parameters come from the job's own block and
// the voxel size from the source, for sizing and rendering alike. RegisterImageRenderers puts the
// two pairs into the job's kernel table.
VoxelSize VoxelSizeOf(const CImageContainer& image) {
    VoxelSize v;
    image.GetVoxelSize(v.x, v.y, v.z);
    return v;
}

// For each stack t and view a below `views`: the destination grown to hold plane a of stack t,
// then `render(t, a)`; ends at the first result that is not done.
template <class Render>
std::int32_t RunViews(CImageOperationJob& job, CImageContainer& destination, std::int32_t views,
                      Render&& render) {
    // Read once before the first Resize, so that the stack count, channels, lines, samples and
    // types stay fixed while the destination grows.
    const ImageDimensions d = destination.GetDimensions();
    const std::vector<std::int32_t> types(d.Types().begin(), d.Types().end());
    for (std::uint32_t t = 0; t < d.stacks; ++t) {
        job.SetCounter(KernelCounter::kStack, static_cast<std::int32_t>(t));
        for (std::int32_t a = 0; a < views; ++a) {
            const ImageDimensions now = destination.GetDimensions();
            // Resize is given last indices, not counts. Taking the larger of the wanted and the
            // present last index keeps the destination from shrinking: with 3 planes present and a
            // = 1, lastPlane stays 2. The subtraction is done in 64 bits, so a count of 0 gives -1
            // and does not wrap.
            const std::int64_t lastStack = std::max<std::int64_t>(t, std::int64_t{now.stacks} - 1);
            const std::int64_t lastPlane = std::max<std::int64_t>(a, std::int64_t{now.planes} - 1);
            if (!destination.Resize(std::int64_t{d.channels} - 1, lastStack, lastPlane, d.lines,
                                    d.samples, types, -1, nullptr))
                return KernelResult::kFailed;
            // A code other than kDone goes back unchanged, so the job can tell a stop from a
            // failure; planes grown so far stay in the destination.
            const std::int32_t done = render(t, static_cast<std::uint32_t>(a));
            if (done != KernelResult::kDone)
                return done;
        }
    }
    // Without stacks the loop body never ran and nothing was rendered, which counts as failure.
    return d.stacks != 0 ? KernelResult::kDone : KernelResult::kFailed;
}

bool ProjectionDimensions(const CImageOperationJob& job, CImageContainer& source,
                          ImageDimensions& result) {
    return ComputeProjectionGeometry(result, job.Projection, source.GetDimensions(),
                                     VoxelSizeOf(source), job.Target.Preview != 0);
}

std::int32_t RunProjection(CImageOperationJob& job, CImageContainer& destination,
                           CImageContainer& source, CImageContainer* /*secondSource*/) {
    const VoxelSize voxel = VoxelSizeOf(source);
    return RunViews(job, destination, job.Projection.NumberAngles,
                    [&](std::uint32_t t, std::uint32_t a) {
                        return RenderProjectionView(job.Projection, job, &source, &destination,
                                                    voxel, source.GetChannelDisplayTable(), t, a);
                    });
}

bool StereoDimensions(const CImageOperationJob& job, CImageContainer& source,
                      ImageDimensions& result) {
    return ComputeStereoGeometry(result, job.Stereo, source.GetDimensions(), VoxelSizeOf(source),
                                 job.Target.Preview != 0);
}

std::int32_t RunStereoImages(CImageOperationJob& job, CImageContainer& destination,
                             CImageContainer& source, CImageContainer* /*secondSource*/) {
    const VoxelSize voxel = VoxelSizeOf(source);
    // NumberAngles of 0 means one view, the same rule by which ComputeStereoGeometry sets the
    // result's planes.
    return RunViews(job, destination, std::max(job.Stereo.NumberAngles, 1),
                    [&](std::uint32_t t, std::uint32_t a) {
                        // The destination comes before the source here, the reverse of
                        // RenderProjectionView. Both parameters are CImageContainer pointers, so
                        // swapping them would still compile.
                        return RenderStereoView(job.Stereo, job, &destination, &source, voxel,
                                                source.GetChannelDisplayTable(), t, a);
                    });
}

} // namespace

ImageOperationKernel FindProjectionJobKernel() {
    ImageOperationKernel kernel;
    kernel.resultDimensions = ProjectionDimensions;
    kernel.run = RunProjection;
    return kernel;
}

ImageOperationKernel FindStereoJobKernel() {
    ImageOperationKernel kernel;
    kernel.resultDimensions = StereoDimensions;
    kernel.run = RunStereoImages;
    return kernel;
}

void RegisterImageRenderers() {
    (void)RegisterImageOperationKernel(OpProjection, FindProjectionJobKernel());
    (void)RegisterImageOperationKernel(OpStereoImages, FindStereoJobKernel());
}

} // namespace ostra
