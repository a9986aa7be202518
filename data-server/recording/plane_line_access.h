// CPlaneLineAccess: line pointers of one plane at a time, with the container kept locked from
// the first request until Release, for drawing and analysis code that walks many lines.
#pragma once

#include <data-server/recording/image_container.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

// Holds at most one paged window at a time; every request first gives back the window of the
// request before, so a pointer is valid until the next request or Release.
class CPlaneLineAccess {
public:
    explicit CPlaneLineAccess(CImageContainer* container = nullptr) : m_container(container) {}
    CPlaneLineAccess(const CPlaneLineAccess&) = delete;
    CPlaneLineAccess& operator=(const CPlaneLineAccess&) = delete;
    ~CPlaneLineAccess() { Release(); }

    void SetContainer(CImageContainer* container);
    CImageContainer* GetContainer() const { return m_container; }

    // Null for a bad index, without an image, or when a paged window cannot be had.
    std::byte* GetLinePointer(std::int64_t channel, std::int64_t stack, std::int64_t plane,
                              std::int64_t line, bool writable);
    // The addresses of every line of the plane (lines of the image entries).
    const TableWord* GetPlaneLines(std::int64_t channel, std::int64_t stack, std::int64_t plane,
                                   bool writable);
    // Gives back the window and the container's lock.
    void Release();

    std::int32_t GetSampleType(std::int64_t channel) const {
        return m_dimensions.GetSampleType(channel);
    }
    std::int32_t GetBytesPerSample(std::int64_t channel) const {
        return m_dimensions.GetBytesPerSample(channel);
    }
    // Takes over the window the other access holds (it then holds none).
    void TakeWindowFrom(CPlaneLineAccess& other);

private:
    bool lock();
    void releaseWindow();

    CImageContainer* m_container = nullptr;
    std::int32_t m_window = 0;
    CPagedFileMapping* m_paged = nullptr;
    ImageTable m_table = nullptr; // non-null while the container is locked by this object
    ImageDimensions m_dimensions;
    std::vector<TableWord> m_lines;
};

} // namespace ostra
