// Frames per second of the image painter's full draw beside memcpy of its output.
#include <data-server/display/render/tests/painter_benchmark_figures.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/tests/benchmark_rate.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/recording/image_container.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace ostra {
namespace {

// The output side is four times the image side, matching zoom exponent 2 (2^2 = 4).
constexpr std::int32_t kSide = 512;
constexpr std::int32_t kOutput = 2048;
constexpr int kFrames = 40;

// Both figures go through here with the same number of runs, so their ratio compares like with
// like.
template <class Run>
double perSecond(Run run) {
    return benchmark::PerSecond(kFrames, run);
}

} // namespace

void PrintPainterFigures() {
    // Owned by this function until the Release at its end; the error paths leave the process
    // instead.
    auto* image = new CImageContainer;
    const std::int32_t types[4] = {SampleType::k8Bit, SampleType::k8Bit, SampleType::k8Bit,
                                   SampleType::k8Bit};
    if (!image->Allocate(4, 1, 1, kSide, kSide, std::span(types), AllocationKind::kCommitted,
                         nullptr)) {
        std::fprintf(stderr, "cannot allocate the painter's image\n");
        std::exit(1);
    }
    std::vector<std::uint8_t> line(kSide);
    for (std::int32_t c = 0; c < 4; ++c)
        for (std::int32_t y = 0; y < kSide; ++y) {
            // The mask wraps the sum to a byte: x = 40, y = 0, c = 0 gives 280, stored as 24. The
            // c * 50 term keeps the channels different from each other.
            for (std::int32_t x = 0; x < kSide; ++x)
                line[static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>((x * 7 + y * 13 + c * 50) & 0xFF);
            image->WriteLine(c, 0, 0, y, kSide, SampleType::k8Bit, line.data());
        }

    CImagePainter painter;
    constexpr std::uint32_t kColours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
    for (std::int32_t c = 0; c < 4; ++c)
        painter.GetFormat().SetChannelValue(c, static_cast<std::int32_t>(kColours[c]));
    painter.GetFormat().SetZoomExponent(2);
    QImage output(kOutput, kOutput, QImage::Format_RGB32);
    const ClipRect whole{0, 0, kOutput, kOutput};
    bool failed = false;
    const double frames = perSecond([&] {
        // Marks the cached picture stale before each draw; without it, later frames could reuse
        // the first one's work and the figure would no longer be that of a full draw.
        painter.OnFormatChanged(true);
        // Opened and closed within each timed frame, so the cost of both is part of the figure.
        // The device is declared after it and so is destroyed first.
        QPainter qp(&output);
        QtPainterDevice device(qp);
        // The compound assignment calls Draw on every frame and remembers any failure, which is
        // reported once the timing is over.
        failed |= !painter.Draw(image, &device, false, whole, whole, true);
    });
    if (failed) {
        std::fprintf(stderr, "painter draw failed\n");
        std::exit(1);
    }

    // As many bytes as the 32-bit output holds: 2048 * 2048 * 4 = 16,777,216. Both vectors are
    // written on construction, so first-touch page faults fall outside the timing.
    std::vector<std::uint8_t> from(static_cast<std::size_t>(kOutput) * kOutput * 4, 1);
    std::vector<std::uint8_t> to(from.size());
    const double copies = perSecond([&] {
        std::memcpy(to.data(), from.data(), to.size());
        // Tells the compiler that the copied bytes may be read, so that it cannot drop the memcpy.
        asm volatile("" : : "r"(to.data()) : "memory");
    });
    // The ratio is draws over copies: 0.25 means that one draw takes as long as four copies.
    std::printf("%-48s %-8s %9.1f /s   %-22s %9.1f /s   ratio %.2f\n",
                "Draw 512^2 x 4 x 8-bit at 4x into 2048^2", benchmark::VectorTarget(), frames,
                "memcpy of its output", copies, frames / copies);
    image->Release();
}

} // namespace ostra
