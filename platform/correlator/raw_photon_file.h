// Raw photon files: the photon words of one run behind a fixed identification text.
//
// | offset | size  | content                                                        |
// |--------|-------|----------------------------------------------------------------|
// | 0      | 30    | ASCII "Mirovane 2 - Raw data file 1.0", no terminating zero    |
// | 30     | 2 x n | the n photon words, 16-bit little-endian, in arrival order      |
//
// No length field and no trailer: n = (file size - 30) / 2.
#pragma once

#include <platform/base/result.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace platform {

inline constexpr std::string_view kRawPhotonFileId = "Mirovane 2 - Raw data file 1.0";
static_assert(kRawPhotonFileId.size() == 30);

// Why opening a raw photon file failed (the code of the Status).
enum class RawPhotonFileError {
    CannotOpen = 1,  // cannot create, open, lock or truncate the file
    WrongId = 2,     // a file of that name exists and is not a raw photon file: left unchanged
    CannotWrite = 3, // the identification text could not be written: the new file was removed
};

// One open raw photon file, held exclusively. Move-only; closes on destruction.
class RawPhotonFile {
public:
    RawPhotonFile() = default;
    RawPhotonFile(RawPhotonFile&& other) noexcept;
    RawPhotonFile& operator=(RawPhotonFile&& other) noexcept;
    RawPhotonFile(const RawPhotonFile&) = delete;
    RawPhotonFile& operator=(const RawPhotonFile&) = delete;
    ~RawPhotonFile();

    // Creates the file, or reuses an existing raw photon file of that name (its words are
    // dropped), and writes the identification text. A file of that name with other content
    // is never changed. Symbolic links are not followed.
    Status open(const std::filesystem::path& path);
    bool isOpen() const { return m_fd >= 0; }

    // Appends at the end of the file; a short or failed write is an error.
    Status append(std::span<const std::byte> bytes);
    void close() noexcept;

private:
    int m_fd = -1;
};

} // namespace platform
