// The convolution filter: one channel of a source image filtered into the same channel of a
// destination, section by section (a plane, or the x-z slice of one line through the planes),
// with the kernel of a filter block: the separable 3 x 3 median, the lowpass and sharpness
// kernels, a user or file kernel, or a large box mean. Each section keeps a ring of source rows
// and writes a result row only once every source row it depends on has been read, so a channel
// can be filtered in place. Runs on the calling thread (the job's worker), polling the stop
// request once per source row; results as kernel_results.h says.
//
// Result alignment: destination row i receives the window centred on row i; the rows and columns
// the window does not reach (one for the median and the 3 x 3 binomial, (size - 1) / 2 for the
// others) are 0. A kernel larger than the section leaves the section as it was.
#pragma once

#include <data-server/image-operations/kernels/filter_rows.h>
#include <data-server/image-operations/kernels/image_operand.h>

#include <cstdint>

namespace ostra {

class CProgressThread;
struct FilterParameters;

// Where a section lies: orientation 0 uses the plane, orientation 1 the line.
struct SectionPlace {
    std::uint32_t stack = 0;
    std::uint32_t channel = 0;
    std::uint32_t plane = 0;
    std::uint32_t line = 0;
};

// Channel `filter.Channel` of every section of the source (the preview: the one section the
// block's preview indices name, into channel 0 of the destination's first section). Refused
// with "Invalid parameter for filter operation." (-2) for invalid images, channels, kernel
// sizes or kinds, float channels, or a preview section out of range.
std::int32_t FilterImage(const FilterParameters& filter, CProgressThread& job, bool preview,
                         const ImageOperand& destination, const ImageOperand& source);

// One section: 1 done, 0 out of memory (reported), -1 stopped (the rows above written, the
// others as they were), -2 when a line cannot be had.
std::int32_t ConvolveSection(const FilterParameters& filter, CProgressThread& job,
                             const SectionPlace& into, const ImageOperand& destination,
                             const SectionPlace& from, const ImageOperand& source);

// The tap list of ring phase `phase` (0 .. KernelSizeY - 1) of a general kernel (kinds 1 to 4,
// but not the 3 x 3 lowpass) over rows of `samples` samples.
TapList MakeTapList(const FilterParameters& filter, std::int32_t phase, std::int32_t samples);

} // namespace ostra
