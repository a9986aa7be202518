// The worker that copies the orthogonal sections' stacks.
#include <data-server/views/ortho_section_copy_thread.h>

#include <algorithm>

namespace ostra {

namespace {

// Channel counts are compared before the loop, so b is never asked for the sample size of a
// channel it does not have.
bool sameShape(const ImageDimensions& a, const ImageDimensions& b) {
    if (a.channels != b.channels || a.stacks != b.stacks || a.planes != b.planes ||
        a.lines != b.lines || a.samples != b.samples)
        return false;
    for (std::uint32_t c = 0; c < a.channels; ++c)
        if (a.GetBytesPerSample(c) != b.GetBytesPerSample(c))
            return false;
    return true;
}

// Gives the image's lock back on every way out of a band.
class ImageLock {
public:
    explicit ImageLock(CImageContainer& container, ImageDimensions& dimensions)
        : m_container(container), m_channels(container.LockData(&dimensions)) {}
    // A null table means there is no lock to give back, so UnlockData runs only after a LockData
    // that returned a table.
    ~ImageLock() {
        if (m_channels)
            m_container.UnlockData();
    }
    ImageLock(const ImageLock&) = delete;
    ImageLock& operator=(const ImageLock&) = delete;
    ImageTable Channels() const { return m_channels; }

private:
    CImageContainer& m_container;
    ImageTable m_channels;
};

} // namespace

COrthoCopyThread::COrthoCopyThread(CImageContainer& container, std::int32_t time)
    : m_container(container), m_time(time) {
    // Balanced by the destructor's Release; the container stays alive for a worker that runs on
    // after its owner dropped it.
    m_container.AddRef();
}

COrthoCopyThread::~COrthoCopyThread() {
    m_container.Release();
}

std::vector<COrthoCopyThread::StackCopy> COrthoCopyThread::TakeCopies() {
    if (!IsDone())
        return {};
    const std::scoped_lock hold(m_lock);
    // The exchange leaves the member empty, so the copies are handed out once and a second call
    // returns none.
    return std::exchange(m_copies, {});
}

std::vector<ImageTable> COrthoCopyThread::stacksOf(ImageTable channels,
                                                   const ImageDimensions& d) const {
    if (m_time < 0 || static_cast<std::uint32_t>(m_time) >= d.stacks)
        return {};
    std::vector<ImageTable> planes(d.channels, nullptr);
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        const std::int32_t bytes = d.GetBytesPerSample(c);
        // The tables nest channel, time point, plane: the child of the channel's table at m_time
        // is the plane table that a copy is published under.
        const ImageTable stacks = ImageTables::Child(channels, c);
        if ((bytes == 1 || bytes == 2) && stacks)
            planes[c] = ImageTables::Child(stacks, static_cast<std::size_t>(m_time));
    }
    return planes;
}

// Works in three stages: choose the stacks and prepare a builder for each, copy the lines band by
// band, then finish the copies. Returns 0 with copies ready, 1 when there is nothing to copy or a
// builder fails, 2 when asked to stop and 3 when the image is no longer the one begun with.
std::uint32_t COrthoCopyThread::Run() {
    ImageDimensions begun;
    std::vector<ImageTable> planes;
    std::vector<ZRunStackBuilder> builders;
    ImageTable channels = nullptr;
    {
        ImageLock lock(m_container, begun);
        channels = lock.Channels();
        if (!channels)
            return 1;
        planes = stacksOf(channels, begun);
        // One builder for each channel, at the same index as its plane table; the builder of a
        // channel that is not copied is never begun.
        builders.resize(planes.size());
        for (std::size_t c = 0; c < planes.size(); ++c)
            if (planes[c] &&
                !builders[c].Begin(begun.GetBytesPerSample(static_cast<std::int64_t>(c)),
                                   begun.samples, begun.lines, begun.planes))
                return 1;
    }
    // Also true for an empty list, which is how a time point outside the image ends here.
    if (std::none_of(planes.begin(), planes.end(), [](ImageTable p) { return p != nullptr; }))
        return 1;
    // The image as it was begun with, or nothing: a band copies from it under its lock.
    const auto stillBegun = [&](ImageTable now, const ImageDimensions& d) {
        return now == channels && sameShape(d, begun) && stacksOf(now, d) == planes;
    };
    const std::int64_t lines = begun.lines;
    // An image of 40 lines is copied as 0 to 16, 16 to 32 and 32 to 40, each end exclusive.
    for (std::int64_t first = 0; first < lines; first += kBandLines) {
        if (WaitForStopRequest(0))
            return 2;
        ImageDimensions d;
        ImageLock lock(m_container, d);
        if (!lock.Channels() || !stillBegun(lock.Channels(), d))
            return 3;
        const std::int64_t end = std::min(first + kBandLines, lines);
        for (std::size_t c = 0; c < planes.size(); ++c)
            if (planes[c] && !builders[c].CopyLines(planes[c], first, end))
                return 1;
    }
    std::vector<StackCopy> copies;
    {
        // The lock was free after the last band, so the image is checked once more before the
        // builders finish.
        ImageDimensions d;
        ImageLock lock(m_container, d);
        if (!lock.Channels() || !stillBegun(lock.Channels(), d))
            return 3;
        for (std::size_t c = 0; c < planes.size(); ++c)
            if (planes[c])
                copies.push_back({planes[c], builders[c].Finish(planes[c])});
    }
    // One missing copy fails the whole run; m_copies is written only when every chosen channel has
    // its copy.
    if (std::any_of(copies.begin(), copies.end(), [](const StackCopy& s) { return !s.copy; }))
        return 1;
    const std::scoped_lock hold(m_lock);
    m_copies = std::move(copies);
    return 0;
}

} // namespace ostra
