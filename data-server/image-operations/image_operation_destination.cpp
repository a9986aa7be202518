// The destination of an image operation made to fit it: the operands checked, the result's size
// worked out, the source's geometry taken over, channels allocated or grown and zero-filled.
// Everything is checked first and changed afterwards, so that a refused operation leaves an
// existing destination as it was.
#include <data-server/image-operations/image_operation_job.h>

#include <data-server/image-operations/destination_plan_p.h>

#include <data-server/core/error_report.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>
#include <new>

namespace ostra {

namespace {

// PlanDestination sorts the operation by type, settles the working channels and the result's
// dimensions, and notes in a DestinationPlan whether memory is left alone, allocated anew or grown
// by channels. ApplyDestination carries the plan out: geometry, time stamps, memory, then the
// kernel's own adjustment. The plan holds sizes and flags but no images, so both calls must get
// the same source and destination, with the destination's channels unchanged in between.
// PrepareDestination runs the two back to back.
constexpr std::int32_t kMeanOfRois = 6;
// Images hold at most eight channels.
constexpr std::int32_t kLastChannel = 7;

// Channel counts and sample types are left out on purpose: operands may differ in those and still
// match sample for sample.
bool SameVolume(const ImageDimensions& a, const ImageDimensions& b) {
    return a.stacks == b.stacks && a.planes == b.planes && a.lines == b.lines &&
           a.samples == b.samples;
}

bool IsBlank(const ImageDimensions& d) {
    return d.channels == 0 && d.stacks == 0 && d.planes == 0 && d.lines == 0 && d.samples == 0;
}

bool IsMeanOfRois(const CImageContainer& image) {
    return image.m_scanType == kMeanOfRois;
}

// The types whose result has the source's volume and whose working channels name channels.
bool HasSourceVolume(std::int32_t type) {
    // A range test that rests on the order of the operation constants; a type inserted between
    // these two joins the group.
    return type >= OpRatio && type <= OpInterpolateContrastBrightness;
}

bool IsRendererType(std::int32_t type) {
    return type <= OpStereoImages;
}

// The three locals are reused for voxel size, origin and scan angles, so each getter must be
// followed by its setter before the next getter runs.
void TakeGeometry(CImageContainer& destination, const CImageContainer& source) {
    double x = 0;
    double y = 0;
    double z = 0;
    source.GetVoxelSize(x, y, z);
    destination.SetVoxelSize(x, y, z);
    source.GetOrigin(x, y, z);
    destination.SetOrigin(x, y, z);
    source.GetScanAngles(x, y, z);
    destination.SetScanAngles(x, y, z);
    const std::array<double, 4> factors = source.GetDisplayFactors();
    destination.SetDisplayFactors(factors);
    destination.SetTimeInterval(source.GetTimeInterval());
}

} // namespace

// Each refusal returns false, and the plan may then be half filled, so it is usable only after
// true. The quiet flag is passed on to the error codes through QuietIf. The order matters: working
// channels come first, since the allocation further down derives its channel count from them.
bool CImageOperationJob::PlanDestination(DestinationPlan& plan, CImageContainer& destination,
                                         CImageContainer& source, CImageContainer* secondSource,
                                         bool quiet) {
    const std::int32_t type = OperationType;
    const bool preview = Target.Preview != 0;
    const auto refuse = [&] { return RefuseParameters(quiet); };
    const auto report = [&](ErrorCodeWord code) {
        (void)ReportError(QuietIf(quiet, code));
        return false;
    };
    if (source.IsEmpty(!preview && !quiet))
        return false;
    const ImageDimensions sd = source.GetDimensions();
    const ImageDimensions dd = destination.GetDimensions();
    plan.channelsAtEntry = dd.channels;

    // The result's size and the working channels.
    if (HasSourceVolume(type)) {
        // These types write all the source's channels, so the working destination is the last one:
        // a source of three channels gives 2, and later an allocation of three.
        const bool allChannels = type == OpDuplicate || type == OpContrastBrightness ||
                                 type == OpChannelShift || type == OpInterpolateContrastBrightness;
        // Interpolation ignores Target.SourceChannel. A source without channels gives -1 here,
        // which the range check below refuses.
        plan.workingSource = type == OpInterpolateContrastBrightness ? std::int32_t(sd.channels) - 1
                                                                     : Target.SourceChannel;
        plan.workingDestination =
            allChannels ? std::int32_t(sd.channels) - 1 : Target.DestinationChannel;
        if (plan.workingSource < 0 || plan.workingSource >= std::int32_t(sd.channels) ||
            plan.workingDestination < 0 || plan.workingDestination > kLastChannel)
            return refuse();
    } else if (type == OpSubregionCopy) {
        plan.workingSource = Target.SourceChannel;
        plan.workingDestination = Target.DestinationChannel;
    } else if (type == OpReconstruction3d) {
        IRender3d* renderer = FindRender3d();
        if (renderer == nullptr)
            return refuse();
        if (!renderer->GetRender3dResultDimensions(Render3d.get(), sd, plan.result))
            return false;
    } else {
        // A type without the source's volume can't have its size derived here, so its kernel must
        // supply resultDimensions.
        const ImageOperationKernel kernel = FindImageOperationKernel(type);
        if (kernel.resultDimensions == nullptr)
            return refuse();
        if (!kernel.resultDimensions(*this, source, plan.result))
            return false;
    }
    // Only a renderer or a kernel has filled plan.result by now. For the other types it is still
    // to be set or not used, so testing it would refuse valid operations.
    const bool hasResult = !HasSourceVolume(type) && type != OpSubregionCopy;
    if (hasResult && (plan.result.samples == 0 || plan.result.lines == 0))
        return report(ImageOperationError::kResultTooSmall);

    if (type >= OpRatio && type <= OpDivide && secondSource != nullptr) {
        const ImageDimensions second = secondSource->GetDimensions();
        if (!SameVolume(second, sd))
            return report(ImageOperationError::kNotSameSize);
        if (Target.SecondSourceChannel < 0 ||
            Target.SecondSourceChannel >= std::int32_t(second.channels))
            return refuse();
        // Mean-of-ROIs data combines only with its own kind, even when the volumes agree.
        if (IsMeanOfRois(*secondSource) != IsMeanOfRois(source))
            return report(ImageOperationError::kNotSameSize);
    }

    // What the destination takes of the source's geometry.
    const bool newDestination = Target.DestinationMode != 0;
    const bool takesStamps =
        (HasSourceVolume(type) && type != OpSubregionCopy) || type == OpReconstruction3d;
    // Renderer types and extractions take the geometry whatever the destination mode; the others
    // only for a new destination, so that an existing one keeps its own voxel size and origin.
    plan.copiesGeometry = IsRendererType(type) || type == OpExtractSlices ||
                          type == OpExtractRegions || (takesStamps && newDestination);
    plan.copiesTimeStamps = takesStamps && newDestination;

    // How it is allocated.
    if (IsRendererType(type)) {
        // Set ahead of the memory check, so that the check sees the size that will be allocated.
        plan.result.planes = 1;
        if (!destination.CheckMemoryFor(plan.result, plan.result.channels))
            return false;
        plan.allocation = DestinationPlan::Allocation::kResult;
        return true;
    }
    if (!HasSourceVolume(type)) {
        if (type == OpSubregionCopy)
            return true;
        if (!destination.CheckMemoryFor(plan.result, plan.result.channels))
            return false;
        plan.allocation = DestinationPlan::Allocation::kResult;
        return true;
    }
    const std::int32_t workingType = sd.GetSampleType(plan.workingSource);
    // A preview is cut down to what is shown. From 3 channels, 4 stacks and 10 planes, a channel
    // shift plans 3 channels with one stack and one plane, a ratio one channel of the same, and
    // mean-of-ROIs data one channel with all 4 stacks and 10 planes.
    if (preview) {
        plan.result = sd;
        if (type == OpChannelShift || type == OpInterpolateContrastBrightness) {
            plan.result.stacks = 1;
            plan.result.planes = 1;
        } else {
            // The scan type was taken over from the source already.
            const bool meanOfRois = IsMeanOfRois(destination);
            if (meanOfRois && !destination.CheckMemoryFor(plan.result, plan.result.channels))
                return false;
            plan.result.SetNumberChannels(1);
            plan.result.sampleTypes = {workingType};
            if (!meanOfRois) {
                plan.result.stacks = 1;
                plan.result.planes = 1;
            }
        }
        if (!destination.CheckMemoryFor(plan.result, plan.result.channels))
            return false;
        plan.allocation = DestinationPlan::Allocation::kResult;
        return true;
    }
    // From an index to a count: destination channel 2 needs three channels. The range check above
    // keeps this between 1 and 8.
    const std::uint32_t channels = static_cast<std::uint32_t>(plan.workingDestination) + 1;
    if (newDestination) {
        const std::int32_t mode = Target.DestinationMode;
        // A new destination must hold no dimensions yet, and the mode also selects the sample type
        // below, so modes other than 1 and 2 have no result type here.
        if (!IsBlank(dd) || (mode != 1 && mode != 2))
            return refuse();
        plan.result = sd;
        plan.result.channels = channels;
        // Mean-of-ROIs results are float in either mode; otherwise mode 1 gives 8 bit and mode 2
        // gives 12 bit.
        const std::int32_t resultType = IsMeanOfRois(source) ? SampleType::kFloat
                                        : mode == 1          ? SampleType::k8Bit
                                                             : SampleType::k12Bit;
        try {
            plan.result.sampleTypes.assign(channels, resultType);
        } catch (const std::bad_alloc&) {
            return report(ImageOperationError::kLowMemory);
        }
        // A shifted float channel stays float: there is no conversion into an integer one.
        if (type == OpChannelShift)
            for (std::uint32_t c = 0; c < channels; ++c)
                if (sd.GetSampleType(c) == SampleType::kFloat)
                    plan.result.sampleTypes[c] = SampleType::kFloat;
        if (!destination.CheckMemoryFor(plan.result, plan.result.channels))
            return false;
        plan.allocation = DestinationPlan::Allocation::kResult;
        return true;
    }
    if (destination.IsEmpty(false))
        return refuse();
    // From here the destination already holds data that must line up with the source sample for
    // sample.
    if (!SameVolume(dd, sd) || IsMeanOfRois(destination) != IsMeanOfRois(source))
        return report(ImageOperationError::kNotSameSize);
    // The channel to write exists already, so no allocation is chosen and the old samples stay.
    if (dd.channels > static_cast<std::uint32_t>(plan.workingDestination))
        return true;
    // Growing starts from the destination's own dimensions, so the old channels keep their types.
    // With two channels and destination channel 3, the count becomes 4 and channels 2 and 3 take
    // the source's working type.
    plan.result = dd;
    try {
        plan.result.sampleTypes.resize(channels, workingType);
        // resize() leaves entries it finds in place, so the new channels are set explicitly in
        // case the list was longer than the channel count.
        for (std::uint32_t c = dd.channels; c < channels; ++c)
            plan.result.sampleTypes[c] = workingType;
    } catch (const std::bad_alloc&) {
        return report(ImageOperationError::kLowMemory);
    }
    plan.result.channels = channels;
    plan.allocation = DestinationPlan::Allocation::kGrow;
    return true;
}

// From here on the destination changes, and a false return may come after the geometry was already
// taken over.
bool CImageOperationJob::ApplyDestination(const DestinationPlan& plan, CImageContainer& destination,
                                          CImageContainer& source) {
    if (plan.copiesGeometry)
        TakeGeometry(destination, source);
    if (plan.copiesTimeStamps)
        (void)CopyTimeStamps(&destination, &source);
    const ImageDimensions& r = plan.result;
    switch (plan.allocation) {
    case DestinationPlan::Allocation::kNone:
        break;
    case DestinationPlan::Allocation::kResult:
        // Fresh image memory comes zero-filled.
        if (!destination.AllocateLike(r))
            return false;
        break;
    case DestinationPlan::Allocation::kGrow:
        // Resize takes the last index for channels, stacks and planes but counts for lines and
        // samples: four channels are passed as 3. Widening before the subtraction turns a zero
        // into -1 instead of a wrapped large number.
        if (!destination.Resize(std::int64_t(r.channels) - 1, std::int64_t(r.stacks) - 1,
                                std::int64_t(r.planes) - 1, r.lines, r.samples, r.Types(), -1,
                                nullptr))
            return false;
        // Starts at the count noted before Resize, so only added channels are cleared; the
        // destination's present count would already include them.
        for (std::uint32_t c = plan.channelsAtEntry; c < r.channels; ++c)
            for (std::uint32_t t = 0; t < r.stacks; ++t)
                for (std::uint32_t z = 0; z < r.planes; ++z)
                    if (!destination.ClearPlane(c, t, z))
                        return false;
        break;
    }
    // Runs last, so that the kernel can correct the copied geometry and sees the destination in
    // its final size.
    if (const ImageOperationKernel kernel = FindImageOperationKernel(OperationType);
        kernel.adjustGeometry != nullptr)
        kernel.adjustGeometry(*this, destination, source);
    return true;
}

bool CImageOperationJob::PrepareDestination(CImageContainer* destination, CImageContainer* source,
                                            CImageContainer* secondSource, bool quiet) {
    if (destination == nullptr || source == nullptr)
        return false;
    DestinationPlan plan;
    // The && keeps ApplyDestination from running on a plan that was refused.
    return PlanDestination(plan, *destination, *source, secondSource, quiet) &&
           ApplyDestination(plan, *destination, *source);
}

} // namespace ostra
