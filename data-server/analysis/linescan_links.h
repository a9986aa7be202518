// What the line-scan display's panes read of their document through a view's links: the line's
// length, the voxel size and bit depth, and the scanned line of every shown channel at a time
// point.
#pragma once

#include <data-server/analysis/profile_diagram.h>

#include <cstdint>
#include <vector>

namespace ostra {

class CViewDocumentLinks;

struct LinescanImage {
    std::int32_t samples = 0; // n, the samples per line
    std::int32_t timePoints = 0;
    std::int32_t channels = 0;
    double vx = 0;          // metres
    bool twelveBit = false; // the widest sample type
};
LinescanImage ReadLinescanImage(CViewDocumentLinks& links);

// The time index in 0..time points - 1 nearest to `time`.
std::int32_t ClampLinescanTime(const LinescanImage& image, std::int32_t time);

// The line (stack `time`, plane 0, line 0) of every shown channel in order, 8-bit channels as
// bytes and the others as 16-bit values, with the channels' colours and names.
struct ShownLines {
    std::vector<ProfileCurve> curves;
    bool complete = true;            // false: a line could not be read; the channels before it stay
    std::vector<std::uint8_t> bytes; // a line as read, 8-bit
    std::vector<std::uint16_t> words; // a line as read, wider
};
ShownLines ReadShownLines(CViewDocumentLinks& links, std::int32_t time);
// The same into `shown`, whose vectors are used again: a running scan reads a line at every
// report.
void ReadShownLines(CViewDocumentLinks& links, std::int32_t time, ShownLines& shown);

} // namespace ostra
