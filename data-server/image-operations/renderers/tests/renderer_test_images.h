// What the renderers' tests share: the small-image fixture of the kernels, a progress object
// that asks to stop after a number of rows, and the projection of one view into a fresh result.
#pragma once

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>
#include <data-server/image-operations/renderers/project_volume.h>

#include <data-server/core/worker_thread.h>

#include <cstdint>

namespace ostra::testing {

// Answers the stop poll with true from the poll after `rows` polls on.
class StopAfterRows : public CProgressThread {
public:
    static StopAfterRows* Make(std::int32_t rows) { return new StopAfterRows(rows); }
    bool WaitForStopRequest(std::int64_t /*milliseconds*/) override { return m_left-- <= 0; }

private:
    explicit StopAfterRows(std::int32_t rows) : m_left(rows) {}
    ~StopAfterRows() override = default;
    std::int32_t m_left;
};

inline ImageDimensions StackOf(std::int32_t type, std::uint32_t channels, std::uint32_t planes,
                               std::uint32_t lines, std::uint32_t samples) {
    ImageDimensions d;
    d.SetNumberChannels(channels);
    for (std::uint32_t c = 0; c < channels; ++c)
        d.SetSampleType(c, type);
    d.stacks = 1;
    d.planes = planes;
    d.lines = lines;
    d.samples = samples;
    return d;
}

} // namespace ostra::testing
