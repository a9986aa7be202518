// Steps shared by the TIFF-family entries: reading a header file with the reports of its
// failures, the numbered export of a recording's images, a file written from its frame and
// rows through a temporary file.
#pragma once

#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/tiff_directory.h>

#include <data-server/core/error_code.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostra {

class CImageContainer;
class CProgressThread;
class ImageFileOutput;
class InputFile;

// Opens `path` and runs `read` on it: true when it reads; otherwise false with the failure
// reported (unless quiet): not of this format with `notValid` (and `notThisFormat` set),
// unreadable, or not openable.
bool ReadHeaderFile(const char* path, bool quiet, bool* notThisFormat, ErrorCodeWord notValid,
                    const std::function<TiffRead(InputFile&)>& read);

// `found` set when `readQuietly` accepts the file; false only when it cannot be read at all.
bool ProbeHeaderFile(const char* path, bool* found,
                     const std::function<bool(bool* notThisFormat)>& readQuietly);

// Writes image n of the recording into each file; several images get numbered names. `write`
// gets the container, image, file name and whether the image is one of a set.
using ImageWriter =
    std::function<int(CImageContainer&, std::uint32_t image, const char* path, bool inSet)>;
int ExportNumberedImages(CImageContainer* container, const char* path,
                         const ExportSettings& settings, CProgressThread* progress,
                         const ImageWriter& write);
int ExportCurrentImageOf(CImageContainer* container, const char* path,
                         const ExportSettings& settings, CProgressThread* progress,
                         const ImageWriter& write);

// Counts the further files of a numbered set after `path` whose image `matches` (given the
// file, it reads and compares it): -1 when one exists but cannot be opened (reported).
std::int64_t CountFurtherFiles(const char* path, const std::function<bool(InputFile&)>& matches);

// Imports up to `files` files of a numbered set from `path` on: each is handed to `importOne`
// with its index, which reads and checks it; the first result but 1 ends the set.
int ImportNumberedFiles(const char* path, std::uint64_t files,
                        const std::function<int(const char* file, std::uint64_t index)>& importOne);

// A file (an image or a text) made at its final size beside the target and put in its place
// when complete; every failure is reported with the path, and nothing is left behind unless
// Finish succeeds.
class TiffFileWriter {
public:
    explicit TiffFileWriter(const char* path);
    ~TiffFileWriter();
    TiffFileWriter(const TiffFileWriter&) = delete;
    TiffFileWriter& operator=(const TiffFileWriter&) = delete;

    // Creates the file, reserves `size` bytes and writes the bytes that start it.
    bool Begin(std::uint64_t size, const void* head, std::size_t headBytes);
    bool Put(std::uint64_t at, const void* bytes, std::size_t size);
    // Writes the closing bytes and puts the file in place.
    bool Finish(std::uint64_t at, const void* tail, std::size_t tailBytes);

private:
    const char* m_path;
    std::unique_ptr<ImageFileOutput> m_out;
    std::uint64_t m_size = 0;
};

// "II", 42 and the directory offset.
std::array<std::uint8_t, 8> ClassicTiffHeader(std::uint64_t directoryAt);

// An event of a recording: its time in seconds from the first time stamp and its text.
struct RecordingEvent {
    double seconds = 0;
    std::string description;
};
std::vector<RecordingEvent> EventsOf(CImageContainer& container);

} // namespace ostra
