// Fuzz target: the positions of the line and range selection windows, which clients in other
// processes set through the session's root.
//
// Input: doubles, 8 bytes each: the scan rotation and voxel size y, the range axis's origin and
// voxel size, then pairs (what, value): what selects the line setter, one of the three range
// setters or a drag. Whatever the values, the line stays a boundary 0 ... lines, the range stays
// finite with its start at most its end and nothing beyond the axis end, and a refused value
// changes nothing.
#include "fuzz_check.h"

#include <data-server/views/selection_lines.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

class SelectionInput {
public:
    SelectionInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_at + sizeof(double) <= m_size; }
    double Next() {
        double v = 0;
        if (More()) {
            std::memcpy(&v, m_data + m_at, sizeof v);
            m_at += sizeof v;
        }
        return v;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The image's own geometry comes from its file, checked where it is read.
double FiniteOr(double v, double otherwise) {
    return std::isfinite(v) ? v : otherwise;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ostra;
    SelectionInput in(data, size);
    const double rotation = std::fmod(FiniteOr(in.Next(), 0.0), 360.0);
    const double voxelY = std::fmod(FiniteOr(in.Next(), 0.2e-6), 1.0);
    const LineSelectionGeometry lines{512, voxelY, 1e-6, -2e-6, rotation};
    // An image's axis: within a metre of the stage's zero, voxels up to a metre.
    const double origin = std::fmod(FiniteOr(in.Next(), 0.0), 1.0);
    const SelectionAxis axis{origin, std::fmod(std::fabs(FiniteOr(in.Next(), 1e-6)), 1.0), 64};
    std::int32_t line = InitialSelectedLine(lines);
    SelectionRange range = InitialRange(axis);
    while (in.More()) {
        const double what = in.Next();
        const double value = in.Next();
        const auto op = static_cast<int>(std::fmod(std::fabs(FiniteOr(what, 0.0)), 8.0));
        const SelectionRange before = range;
        const std::int32_t lineBefore = line;
        bool taken = false;
        switch (op) {
        case 0:
            taken = PositionToLine(lines, {value, in.Next()}, line);
            break;
        case 1:
        case 2:
        case 3:
            taken = SetSelectionValue(range, axis, static_cast<RangeLine>(op), value);
            break;
        default:
            taken = DragRangeLine(range, axis, static_cast<RangeLine>(op - 3), value);
            break;
        }
        FUZZ_CHECK(line >= 0 && line <= 512, "line " + std::to_string(line));
        if (!taken) {
            FUZZ_CHECK(line == lineBefore, "a refused line moved");
            FUZZ_CHECK(std::memcmp(&range, &before, sizeof range) == 0, "a refused value moved");
        }
        FUZZ_CHECK(std::isfinite(range.start) && std::isfinite(range.end) &&
                       std::isfinite(range.middle),
                   "a range value is not finite");
        if (taken && op != 0 && axis.End() >= 0.0) {
            FUZZ_CHECK(range.start <= range.end, "start beyond end");
            FUZZ_CHECK(range.start <= axis.End() && range.end <= axis.End(), "beyond the axis");
        }
    }
    return 0;
}
