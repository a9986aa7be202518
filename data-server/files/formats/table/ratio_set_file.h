// The ratio-imaging file set: single-channel TIFF files named in the 8.3 style, one per image
// and channel, and a text information file listing the images with their times and the events.
//
// Image file (little-endian), in file order:
//   0          "II", 42 (u16), offset of the directory (u32)
//   8          the rows in strips of 8192 / width rows (at least 1, at most all), 8 or 16 bits
//   arrays     only with several strips: StripByteCounts, then StripOffsets (u32 each)
//   [text]     ImageDescription and its zero, when they take 4 bytes or more
//   res        XResolution 72/1, YResolution 72/1 (two RATIONALs)
//   software   "TVF 1.81 MAR-93" and its zero, one zero byte
//   date       DateTime "YYYY:MM:DD HH:MM:SS" and its zero, one zero byte
//   directory  15 entries: 254, 256, 257, 258, 259, 262, 270, 273, 278, 279, 282, 283, 296, 305,
//              306; next directory 0
#pragma once

#include <data-server/files/formats/table/grey_tiff_writer.h>
#include <data-server/files/formats/table/tiff_file_steps.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

// The three-character number of image j (from 0): "001" ... "999", then a digit and two
// capitals ("0AA" ... "9ZZ"); none beyond.
std::optional<std::string> FormatImageNumber(std::int64_t image);

// Names of the set from the chosen path: `base` is the chosen name without its extension and
// without a last 'd' or 'D'.
struct RatioSetNames {
    std::string folder; // with its trailing "/" when not empty
    std::string base;
    std::string extension; // with its dot
    bool endedInD = false;

    static RatioSetNames Of(const std::string& path);
    std::string RatioFile(const std::string& number) const;
    std::string WavelengthFile(int wavelength, const std::string& number) const;
    std::string InfoFile() const;
};

struct RatioSetLayout {
    std::uint32_t width = 0;
    std::uint32_t rows = 0;
    std::uint32_t bytesPerSample = 1;
    std::uint32_t rowsPerStrip = 0;
    std::uint32_t strips = 0;
    std::uint64_t arraysAt = 0;
    std::uint64_t directoryAt = 0;
    std::uint64_t fileSize = 0;

    // None when a side is 0 or the file would not fit 32-bit offsets.
    static std::optional<RatioSetLayout> Of(std::uint32_t width, std::uint32_t rows,
                                            std::uint32_t bytesPerSample,
                                            const std::string& description);
    std::uint64_t RowBytes() const { return std::uint64_t{width} * bytesPerSample; }
};

// The bytes from `arraysAt` to the end of the file; `date` is the 19-character DateTime text.
GreyTiffTail MakeRatioSetTail(const RatioSetLayout& layout, const std::string& description,
                              const std::string& date);

// The information file's text: "*V3", the images with their stack times (seconds) and letter,
// each after the events up to its time, then the remaining events.
std::string MakeRatioSetInfo(const std::vector<double>& imageTimes, char letter,
                             const std::vector<RecordingEvent>& events);

} // namespace ostra
