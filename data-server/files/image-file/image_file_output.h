// A file written beside its target under a temporary name, its space reserved before the data
// go in, and renamed over the target only when complete: a failed or stopped save leaves the
// old file as it was. The data start on their way to the disk while more are written, so that
// the sync before the rename waits only for the last of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace ostra {

class ImageFileOutput {
public:
    explicit ImageFileOutput(std::filesystem::path target);
    ~ImageFileOutput();
    ImageFileOutput(const ImageFileOutput&) = delete;
    ImageFileOutput& operator=(const ImageFileOutput&) = delete;

    // Creates the temporary file in the target's folder; false with errno set.
    bool Open();
    // Makes sure the first `end` bytes have disk space, so that a full disk shows here and not
    // in the middle of the data; false with errno set.
    bool Reserve(std::uint64_t end);
    bool WriteAt(std::uint64_t offset, const void* bytes, std::size_t size);
    // Cuts the file to `size` bytes and puts it in the target's place.
    bool Commit(std::uint64_t size);
    // Whether the last failure was for want of space (for the choice of message).
    bool DiskFull() const;

private:
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    int m_fd = -1;
    int m_lastError = 0;
    // Bytes written since the disk was last asked to take what the file holds.
    std::uint64_t m_unflushed = 0;
};

} // namespace ostra
