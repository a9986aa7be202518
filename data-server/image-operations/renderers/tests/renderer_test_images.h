// What the renderers' tests share: the small-image fixture of the kernels, a progress object
// that asks to stop after a number of rows, and the projection of one view into a fresh result.
#pragma once

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>
#include <data-server/image-operations/renderers/project_volume.h>

#include <data-server/core/worker_thread.h>

#include <cstdint>
#include <new>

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

// Runs out of memory in the stop poll after `lines` polls: an allocation failing inside a
// renderer's line loop.
class FailingAfterLines : public CProgressThread {
public:
    static FailingAfterLines* Make(std::int32_t lines) { return new FailingAfterLines(lines); }
    bool WaitForStopRequest(std::int64_t /*milliseconds*/) override {
        if (m_left-- <= 0)
            throw std::bad_alloc();
        return false;
    }

private:
    explicit FailingAfterLines(std::int32_t lines) : m_left(lines) {}
    ~FailingAfterLines() override = default;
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
