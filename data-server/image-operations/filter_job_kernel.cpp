// The filter operation as the job runs it: its block and preview flag, and the operands of its
// source and destination images.
#include <data-server/image-operations/filter_job_kernel.h>

#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/convolution_filter.h>
#include <data-server/image-operations/kernels/image_operand.h>

namespace ostra {

namespace {

std::int32_t RunFilterOfJob(CImageOperationJob& job, CImageContainer& destination,
                            CImageContainer& source, CImageContainer* /*secondSource*/) {
    return FilterImage(job.Filter, job, job.Target.Preview != 0, OperandOf(destination),
                       OperandOf(source));
}

} // namespace

ImageOperationKernel FindFilterJobKernel() {
    ImageOperationKernel kernel;
    kernel.run = RunFilterOfJob;
    return kernel;
}

} // namespace ostra
