// When the orthogonal-sections view keeps z-run copies of the shown stack, apart from its
// window. The yz section at one column reads one sample from each line of every plane; a drag
// across x draws it at a new column each step, so once such a drag shows (two yz draws at one
// time point and the same samples, at different columns) the channels' stacks of that time
// point are copied with their z runs together and published for the renderer. A copy is built
// only within a memory limit and not while samples keep arriving; it is withdrawn when the
// samples change, the time point changes, or the owner goes.
//
// User-interface thread, under the document lock (the image is locked while drawing).
#pragma once

#include <data-server/recording/image_container.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace ostra {

class OrthoZRunCopies {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint64_t kDefaultLimit = std::uint64_t{1} << 30;
    // Samples that changed this recently (a running scan) leave the copies unbuilt.
    static constexpr Clock::duration kDefaultQuiet = std::chrono::seconds(1);

    OrthoZRunCopies() = default;
    OrthoZRunCopies(const OrthoZRunCopies&) = delete;
    OrthoZRunCopies& operator=(const OrthoZRunCopies&) = delete;
    ~OrthoZRunCopies() { Withdraw(); }

    void SetLimit(std::uint64_t bytes) { m_limit = bytes; }
    void SetQuietTime(Clock::duration quiet) { m_quiet = quiet; }

    // Before the yz section of the locked image (`channels`, `dimensions`) is drawn at column x
    // and time point t; publishes the copies when the drag shows and they fit.
    void BeforeYzDraw(ImageTable channels, const ImageDimensions& dimensions, std::int32_t x,
                      std::int32_t t, Clock::time_point now = Clock::now());
    // The samples changed (lines arrived, another image): the copies go, and a copy waits for
    // the next drag.
    void OnSamplesChanged(Clock::time_point now = Clock::now());
    bool IsPublished() const { return !m_published.empty(); }

private:
    void Withdraw();
    bool Publish(ImageTable channels, const ImageDimensions& dimensions, std::int32_t t);

    std::uint64_t m_limit = kDefaultLimit;
    Clock::duration m_quiet = kDefaultQuiet;
    std::vector<ImageTable> m_published; // plane tables with a copy
    ImageTable m_channels = nullptr;     // of the last yz draw
    std::int32_t m_lastX = -1;
    std::int32_t m_lastT = -1;
    bool m_tried = false; // a copy was built or refused for these samples
    Clock::time_point m_changed{};
};

} // namespace ostra
