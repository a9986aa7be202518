// Stereo pairs through the projection core: both eyes about 'Y', split or as an anaglyph.
#include <data-server/image-operations/renderers/stereo_renderer.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/renderers/project_volume.h>
#include <data-server/image-operations/renderers/renderer_errors.h>
#include <data-server/image-operations/renderers/view_guard.h>

#include <data-server/core/error_report.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostra {

namespace {

// Sizes and renders stereo views as two projections of one volume about 'Y', at angles half of
// RightLeftAngle to either side of the view's angle. ComputeStereoGeometry fixes the result's
// channels and width, and RenderStereoView relies on that layout: split results hold the left eye
// in the left half and the right eye in the right half of each channel, while anaglyphs use three
// channels of one sample type. Parameters are validated in both functions, and a refusal is
// reported before it is returned.
bool LiesWithin(double v, double low, double high) {
    // NaN fails both comparisons, so a NaN angle is refused like one out of range.
    return v >= low && v <= high;
}

// Green into blue, line for line, for the anaglyph.
bool CopyGreenIntoBlue(CImageContainer& result, std::uint32_t stack, std::uint32_t plane) {
    const ImageDimensions d = result.GetDimensions();
    const std::int32_t type = d.GetSampleType(2);
    // The buffer has at least one byte per sample, even for a type whose size comes back as 0 or
    // less.
    std::vector<std::byte> line(std::size_t(d.samples) *
                                static_cast<std::size_t>(std::max(SampleTypeToBytes(type), 1)));
    for (std::uint32_t y = 0; y < d.lines; ++y)
        if (!result.ReadLine(1, stack, plane, y, d.samples, type, line.data()) ||
            !result.WriteLine(2, stack, plane, y, d.samples, type, line.data()))
            return false;
    return true;
}

} // namespace

bool ValidateStereoParameters(const StereoParameters& p) {
    return ValidateTransparencyParameters(p.Transparency) &&
           LiesWithin(p.BasicAngle, -100000.0, 100000.0) && p.NumberAngles >= 0 &&
           p.NumberAngles <= 1000 && LiesWithin(p.RightLeftAngle, -360.0, 360.0) &&
           LiesWithin(p.DifferenceAngle, -360.0, 360.0);
}

double LeftEyeAngle(const StereoParameters& p, std::uint32_t view) {
    // With DifferenceAngle 10, RightLeftAngle 6 and BasicAngle 0, view 2 has its left eye at 23
    // and its right eye at 17 degrees. The eyes stay RightLeftAngle apart in every view.
    return p.DifferenceAngle * view + p.RightLeftAngle / 2.0 + p.BasicAngle;
}

double RightEyeAngle(const StereoParameters& p, std::uint32_t view) {
    return p.DifferenceAngle * view + p.BasicAngle - p.RightLeftAngle / 2.0;
}

bool ComputeStereoGeometry(ImageDimensions& result, const StereoParameters& p,
                           const ImageDimensions& source, const VoxelSize& voxel, bool preview) {
    const auto refuse = [] {
        (void)ReportError(RendererError::kInvalidProjection);
        return false;
    };
    // StereoChannel must exist in the source even for a split result, which does not use it to
    // pick a channel. The checks come first because the voxel size is a divisor below.
    if (!ValidateStereoParameters(p) || !ValidateVoxelSize(voxel) ||
        !ValidateImageDimensions(source) || p.StereoChannel < 0 ||
        static_cast<std::uint32_t>(p.StereoChannel) >= source.channels)
        return refuse();
    const std::int32_t views = std::max(p.NumberAngles, 1);
    const double zOverX = voxel.z / voxel.x;
    std::int64_t samples = 0;
    if (preview) {
        const double wide = views * zOverX + 1.0;
        // The bound is tested before the cast, since a double beyond the integer's range may not
        // be converted. 36 views with z/x = 4 give 145, so a source 512 wide keeps 512 samples.
        samples = std::max<std::int64_t>(wide < 16384.0 ? static_cast<std::int64_t>(wide) : 16384,
                                         source.samples);
    } else {
        // The stack's depth in units of the sample spacing: 41 planes with z/x = 2.5 are 101 deep.
        // Subtracting 1.0 makes this double arithmetic.
        const double depth = std::min((source.planes - 1.0) * zOverX + 1.0, 16384.0);
        const double d = std::floor(depth);
        // The larger of the two widths is taken, so both eyes share one image size.
        samples = std::max(RotatedWidth(source.samples, d, p.BasicAngle + p.RightLeftAngle,
                                        p.DifferenceAngle, views),
                           RotatedWidth(source.samples, d, p.BasicAngle - p.RightLeftAngle,
                                        p.DifferenceAngle, views));
    }
    if (p.Splitted != 0)
        samples *= 2;
    // Tested after the doubling, so each eye of a split result may be at most 4096 wide.
    if (samples > 8192)
        return refuse();
    // Written only once all checks have passed; a refused call leaves the caller's dimensions as
    // they were.
    result = ImageDimensions{};
    if (p.Splitted != 0) {
        result.SetNumberChannels(source.channels);
        for (std::uint32_t c = 0; c < source.channels; ++c)
            result.SetSampleType(c, source.GetSampleType(c));
    } else {
        result.SetNumberChannels(3);
        // All three channels take the stereo channel's type, so CopyGreenIntoBlue can read and
        // write with one type.
        for (std::uint32_t c = 0; c < 3; ++c)
            result.SetSampleType(c, source.GetSampleType(p.StereoChannel));
    }
    result.stacks = preview || p.SingleTimeIndex != 0 ? 1 : source.stacks;
    result.planes = static_cast<std::uint32_t>(views);
    result.lines = source.lines;
    result.samples = static_cast<std::uint32_t>(samples);
    return true;
}

std::int32_t RenderStereoView(const StereoParameters& p, CProgressThread& job,
                              CImageContainer* result, CImageContainer* source,
                              const VoxelSize& voxel, CChannelDisplayTable* display,
                              std::uint32_t stack, std::uint32_t view) {
    const auto refuse = [] {
        (void)ReportError(RendererError::kInvalidStereo);
        return KernelResult::kInvalid;
    };
    return GuardedView(RendererError::kStereoMemoryFault, [&] {
        if (!ValidateStereoParameters(p) || !ValidateVoxelSize(voxel) || source == nullptr ||
            result == nullptr)
            return refuse();
        const ImageDimensions from = source->GetDimensions();
        const ImageDimensions into = result->GetDimensions();
        if (!ValidateImageDimensions(from) || !ValidateImageDimensions(into))
            return refuse();
        if (p.Splitted == 0 && into.channels < 3)
            return refuse();
        if (p.StereoChannel < 0 || static_cast<std::uint32_t>(p.StereoChannel) >= from.channels)
            return refuse();
        if (p.Splitted != 0 && into.channels < from.channels)
            return refuse();
        if (view >= into.planes)
            return refuse();
        // Held in 64 bits and checked against both ends before it is narrowed to the unsigned
        // index that ViewOf receives.
        const std::int64_t sourceStack = SourceStackOf(p.SingleTimeIndex, p.TimeIndex, stack);
        if (sourceStack < 0 || sourceStack >= std::int64_t{from.stacks} || stack >= into.stacks)
            return refuse();

        // One projection description serves every call; `render` replaces only channels, column
        // offset and angle, and the remaining fields carry over.
        VolumeProjection eye = ViewOf(*result, *source, stack, view,
                                      static_cast<std::uint32_t>(sourceStack), voxel, display);
        eye.transparency = p.Transparency;
        eye.axis = 'Y';
        const auto render = [&](std::uint32_t fromChannel, std::uint32_t intoChannel,
                                std::uint32_t offset, double angle) {
            eye.sourceChannel = fromChannel;
            eye.resultChannel = intoChannel;
            eye.columnOffset = offset;
            eye.angle = angle;
            return ProjectVolume(eye, job);
        };
        if (p.Splitted != 0) {
            // Narrowing the result's width confines each eye to its half: of 1024 samples the left
            // eye fills 0 to 511, and the offset moves the right eye to 512 to 1023.
            const std::uint32_t half = into.samples >> 1;
            eye.resultDimensions.samples = half;
            for (std::uint32_t c = 0; c < from.channels; ++c) {
                std::int32_t done = render(c, c, 0, LeftEyeAngle(p, view));
                // The right eye starts only after the left one is done, so a stop or failure ends
                // the view with its own code.
                if (done == KernelResult::kDone)
                    done = render(c, c, half, RightEyeAngle(p, view));
                if (done != KernelResult::kDone)
                    return done;
            }
            return KernelResult::kDone;
        }
        const auto channel = static_cast<std::uint32_t>(p.StereoChannel);
        // Left goes into channel 0 and right into channel 1. Blue is then copied from the finished
        // green, which saves a third projection and must come after it.
        std::int32_t done = render(channel, 0, 0, LeftEyeAngle(p, view));
        if (done == KernelResult::kDone)
            done = render(channel, 1, 0, RightEyeAngle(p, view));
        if (done != KernelResult::kDone)
            return done;
        return CopyGreenIntoBlue(*result, stack, view) ? KernelResult::kDone
                                                       : KernelResult::kFailed;
    });
}

} // namespace ostra
