// Fuzz target: the crop tool's area from the scan parameters, which clients in other processes
// set, and the drags that follow it.
//
// Input: doubles, 8 bytes each: the area's angle, centre x and y, width and height, the scan
// rotation, then image points (x, y) of a press and drag steps. Whatever the area, a refused one
// leaves the rectangle as it was and an accepted one is drawn with finite lines, and every drag
// keeps the rectangle's corners finite.
#include "fuzz_check.h"

#include <data-server/views/crop_tool.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

class DoubleReader {
public:
    DoubleReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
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

bool Finite(ostra::CropPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

std::string Describe(ostra::CropPoint p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DoubleReader in(data, size);
    const double angle = in.Next();
    const double x = in.Next();
    const double y = in.Next();
    const double width = in.Next();
    const double height = in.Next();
    double rotation = in.Next();
    if (!std::isfinite(rotation))
        rotation = 0; // the image's own rotation comes from its file, checked where it is read
    const ostra::CropImageGeometry image{512, 512, 0.2e-6, 0.2e-6, std::fmod(rotation, 360.0),
                                         0,   0};
    ostra::CCropTool tool;
    tool.SwitchOn(image);
    const ostra::CropPoint a = tool.CornerA();
    const bool taken = tool.SetCropArea(image, angle, x, y, width, height);
    if (!taken) {
        FUZZ_CHECK(tool.CornerA() == a, "a refused area moved the rectangle");
        return 0;
    }
    FUZZ_CHECK(std::isfinite(angle) && std::isfinite(width) && std::isfinite(height),
               "a non-finite area was taken");
    FUZZ_CHECK(Finite(tool.CornerA()) && Finite(tool.CornerB()),
               "taken with corners " + Describe(tool.CornerA()) + " " + Describe(tool.CornerB()));
    // Far below the range of a double, drawing and dragging stay finite too.
    const auto moderate = [](double v) { return std::abs(v) < 1e100; };
    if (!(moderate(x) && moderate(y) && moderate(width) && moderate(height)))
        return 0;
    for (const ostra::CropLine& line : tool.Lines(image))
        FUZZ_CHECK(Finite(line.from) && Finite(line.to), Describe(line.from));
    const ostra::CropPoint press{in.Next(), in.Next()};
    if (!Finite(press) || !moderate(press.x) || !moderate(press.y))
        return 0;
    tool.Press(image, press, ostra::CropHitTolerance(image.voxelX, 512, 512));
    while (in.More()) {
        const ostra::CropPoint step{in.Next(), in.Next()};
        if (!Finite(step) || !moderate(step.x) || !moderate(step.y))
            break;
        tool.Drag(image, step);
        FUZZ_CHECK(Finite(tool.CornerA()) && Finite(tool.CornerB()),
                   "dragged to " + Describe(step));
    }
    tool.Release();
    return 0;
}
