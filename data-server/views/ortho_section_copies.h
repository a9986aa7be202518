// When the orthogonal-sections view keeps z-run copies of the shown stack, apart from its
// window. The yz section at one column reads one sample from each line of every plane; a drag
// across x draws it at a new column each step, so once such a drag shows (two yz draws at one
// time point and the same samples, at different columns) a worker copies the channels' stacks
// of that time point with their z runs together. The copies are published for the renderer
// only while the view draws its yz section, so that no other drawing takes a copy the view has
// not checked against its notices. A copy is made only within a memory limit and not while
// samples keep arriving; copies made or being made are dropped when the samples change, the
// time point changes, or the owner goes.
//
// User-interface thread only.
#pragma once

#include <data-server/recording/image_container.h>
#include <data-server/views/ortho_section_copy_thread.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace ostra {

class OrthoZRunCopies {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint64_t kDefaultLimit = std::uint64_t{1} << 30;
    // Samples that changed this recently (a running scan) leave the copies unmade.
    static constexpr Clock::duration kDefaultQuiet = std::chrono::seconds(1);

    OrthoZRunCopies() = default;
    OrthoZRunCopies(const OrthoZRunCopies&) = delete;
    OrthoZRunCopies& operator=(const OrthoZRunCopies&) = delete;
    ~OrthoZRunCopies();

    void SetLimit(std::uint64_t bytes) { m_limit = bytes; }
    void SetQuietTime(Clock::duration quiet) { m_quiet = quiet; }

    // Before the yz section of the image is drawn at column x and time point t: takes the
    // copies of a finished worker, or starts one when the drag shows and the copies fit, and
    // publishes the copies there are until AfterYzDraw.
    void BeforeYzDraw(CImageContainer& container, std::int32_t x, std::int32_t t,
                      Clock::time_point now = Clock::now());
    void AfterYzDraw();
    // Takes the copies of a worker that has finished; true when there were any.
    bool TakeFinished();
    // The samples changed (lines arrived, another image): the copies go, and a copy waits for
    // the next drag.
    void OnSamplesChanged(Clock::time_point now = Clock::now());
    bool HasCopies() const { return !m_copies.empty(); }
    bool IsCopying() const { return m_worker != nullptr; }

private:
    void Withdraw();
    void StartCopying(CImageContainer& container, std::int32_t t);

    std::uint64_t m_limit = kDefaultLimit;
    Clock::duration m_quiet = kDefaultQuiet;
    std::vector<COrthoCopyThread::StackCopy> m_copies;
    bool m_published = false; // the copies are in the register
    COrthoCopyThread* m_worker = nullptr;
    ImageTable m_channels = nullptr; // of the last yz draw
    std::int32_t m_lastX = -1;
    std::int32_t m_lastT = -1;
    bool m_tried = false; // a copy was begun or refused for these samples
    Clock::time_point m_changed{};
};

} // namespace ostra
