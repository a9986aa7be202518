// Fuzz entry for the overlay element records: read, written, read again, measured and
// rasterised.
#include <data-server/overlay/tests/overlay_records_fuzz.h>

#include <data-server/overlay/overlay_element_factory.h>
#include <data-server/overlay/overlay_transform.h>
#include <data-server/overlay/tests/null_painter.h>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace ostra::fuzzing {
namespace {

// Turns a byte string into an element type, two scales and a record, and aborts the process when a
// record that was accepted does not behave consistently. An accepted record is written, read into
// a second element at scale 1 and written again, and the two outputs must be equal. Only then is
// the first element drawn, measured and rasterised, so those calls cannot influence the bytes
// compared. Input that is too short or refused by the reader just returns.
[[noreturn]] void failRecordCheck(const char* what) {
    std::fprintf(stderr, "overlay record check failed: %s\n", what);
    std::abort();
}

std::vector<std::byte> written(COverlayElement& e) {
    // The element states its own size, and the buffer is made exactly that long, so a size that is
    // too small shows up as a refused write.
    std::vector<std::byte> bytes(e.GetRecordSize());
    if (!e.WriteRecord(bytes))
        failRecordCheck("an element read from a record cannot write one");
    return bytes;
}

void exercise(COverlayElement& e) {
    NullPainter painter;
    COverlayTransform transform;
    // Drawing is tried with this mapping and then with none, since elements accept a null
    // transform.
    transform.Set({0, 0, 640, 480}, {0, 0, 512, 512}, 2, 2);
    (void)e.Draw(painter, &transform, true);
    (void)e.Draw(painter, nullptr, false);
    OverlayRect r;
    (void)e.GetBoundingRect(r, true);
    (void)e.GetBoundingRect(r, false);
    (void)e.GetDistance({10, 10});
    (void)e.HitPart({10, 10}, nullptr);
    (void)e.SetMeasureFlags(0x7F);
    double cx = 0, cy = 0, w = 0, h = 0;
    (void)e.GetCenterAndSize(cx, cy, w, h);
    double area = 0;
    (void)e.ComputeArea(area);
    // Full-resolution masks of huge regions are allowed up to the raster limit; the fuzzer
    // keeps to regions it can fill quickly.
    if (e.GetMaskRect(r) && double(r.right) - r.left < 1024 && double(r.bottom) - r.top < 1024) {
        std::vector<std::uint8_t> mask;
        OverlayRect maskRect;
        if (e.MakeMask(&mask, maskRect, {0, 0, 512, 512}, 1.0, true) && !maskRect.IsEmpty()) {
            // Rows are padded to whole 32-bit words: a width of 32 gives 4 bytes and a width of 33
            // gives 8. The 64-bit operand keeps the sum from overflowing.
            const std::size_t rowBytes =
                std::size_t(((std::int64_t{maskRect.right} - maskRect.left + 31) >> 3) & ~3);
            if (mask.size() != rowBytes * std::size_t(maskRect.bottom - maskRect.top))
                failRecordCheck("mask size does not match its rectangle");
            if (maskRect.left < 0 || maskRect.top < 0 || maskRect.right > 512 ||
                maskRect.bottom > 512)
                failRecordCheck("mask rectangle leaves the frame");
        }
    }
}

} // namespace

void ReadOverlayRecordInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return;
    // The result runs from 2 to 18, whatever the byte is.
    const std::int32_t type = 2 + data[0] % 17;
    const double scales[] = {1.0, 2.0, 0.5, -1.0, 1e300, 0.0};
    // One byte picks both scales, as two base-6 digits with the x scale in the low one: 7 gives
    // 2.0 for both, 35 gives 0.0 for both and 6 gives 1.0 and 2.0.
    const double sx = scales[data[1] % 6], sy = scales[(data[1] / 6) % 6];
    const std::span record(reinterpret_cast<const std::byte*>(data + 2), size - 2);
    const auto e = CreateOverlayElement(type);
    if (!e || !e->ReadRecord(record, sx, sy))
        return;
    const std::vector<std::byte> first = written(*e);
    const auto again = CreateOverlayElement(type);
    // The scales are already applied to the points in the first output, so this read uses 1.0; any
    // other scale would move them again and the bytes would differ.
    if (!again->ReadRecord(first, 1.0, 1.0))
        failRecordCheck("a written record does not read back");
    if (written(*again) != first)
        failRecordCheck("a record read back writes other bytes");
    exercise(*e);
}

} // namespace ostra::fuzzing
