// The colours regions get one after the other: six pure colours, then the same six darker for
// every further round.
#include <data-server/overlay/vector_overlay_model.h>

namespace ostra {

OverlayColor GetRoiDefaultColor(std::int32_t n) {
    if (n < 0)
        return 0;
    constexpr OverlayColor kBase[6] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF};
    const OverlayColor base = kBase[n % 6];
    const std::int32_t rounds = n / 6;
    if (rounds == 0)
        return base;
    // Brightness 1/2, 3/4, 1/4, 7/8, 5/8, 3/8, 1/8, 15/16 … for the rounds 1, 2, 3 …: each
    // round steps down by the current step, and halves the step when it runs below zero.
    double x = 1.0, step = 2.0;
    for (std::int32_t k = 0; k < rounds; ++k) {
        x -= step;
        if (x < 0) {
            step /= 2;
            x = 1 - step / 2;
        }
    }
    const double factor = 0.65 * x + 0.35;
    const auto scaled = [&](unsigned shift) {
        return OverlayColor(double((base >> shift) & 0xFF) * factor) << shift;
    };
    return scaled(0) | scaled(8) | scaled(16);
}

} // namespace ostra
