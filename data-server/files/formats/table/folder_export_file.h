// The folder export for ratio imaging: 8-bit grey TIFF files, one per time point and chosen
// channel, and the image and experiment logs.
//
// Image file (little-endian), in file order:
//   0          "II", 42 (u16), offset of the directory (u32)
//   8          the rows, width bytes each, top row first, in strips of 8192 / width rows (at
//              least 1, at most all)
//   arrays     only with several strips: StripByteCounts, then StripOffsets (u32 each)
//   res        XResolution 300/1, YResolution 300/1 (two RATIONALs)
//   software   "TVF 1.81 MAR-93" and its zero
//   1          a zero byte
//   directory  14 entries: 254, 256, 257, 258, 259, 262, 273, 277, 278, 279, 282, 283, 296, 305;
//              next directory 0
#pragma once

#include <data-server/files/formats/table/grey_tiff_writer.h>
#include <data-server/files/formats/table/tiff_file_steps.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

struct GreyTiffLayout {
    std::uint32_t width = 0;
    std::uint32_t rows = 0;
    std::uint32_t rowsPerStrip = 0;
    std::uint32_t strips = 0;
    std::uint64_t arraysAt = 0;
    std::uint64_t directoryAt = 0;
    std::uint64_t fileSize = 0;

    // None when a side is 0 or the file would not fit 32-bit offsets.
    static std::optional<GreyTiffLayout> Of(std::uint32_t width, std::uint32_t rows);
};

// The bytes from `arraysAt` to the end of the file.
GreyTiffTail MakeGreyTiffTail(const GreyTiffLayout& layout);

struct ImageLogLine {
    std::int64_t timePoint = 0; // from 1
    double seconds = 0;
    std::string path;
    std::uint32_t width = 0;
    std::uint32_t rows = 0;
};

// The first three lines of both logs; `date` is already formatted.
std::string LogHead(const char* title, const std::string& path, const std::string& date);
std::string ImageLogLineText(const ImageLogLine& line);
// The experiment log's lines: each event carries the first stack whose time is not before it,
// events after the last stack that stack's index.
std::string EventLines(const std::vector<RecordingEvent>& events,
                       const std::vector<double>& stackTimes);

} // namespace ostra
