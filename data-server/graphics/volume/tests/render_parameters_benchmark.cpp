// The render parameters' figure: per-channel getters, each under the set's lock, beside reading
// the same doubles from a plain array.
#include <data-server/graphics/volume/render_parameters.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>

#include <vector>

namespace ostra::benchmark {

namespace {
volatile double g_parameterSink;

// One read per call, as a caller that asks value by value does: kept out of line so that the
// baseline's loop is not turned into one vector sum.
[[gnu::noinline]] double plainRead(const double* values, int channel) {
    return values[channel];
}
} // namespace

void RenderParameterFigures() {
    constexpr int n = 1000000;
    CRender3dParameters p;
    std::vector<double> plain(8);
    for (int channel = 0; channel < 8; ++channel) {
        (void)p.SetTransparencyOffset(channel, -0.1 * channel);
        plain[channel] = -0.1 * channel;
    }
    const auto seconds = alternating(
        7,
        [&] {
            double sum = 0;
            for (int i = 0; i < n; ++i)
                sum += p.GetTransparencyOffset(i & 7);
            g_parameterSink = sum;
        },
        [&] {
            double sum = 0;
            for (int i = 0; i < n; ++i)
                sum += plainRead(plain.data(), i & 7);
            g_parameterSink = sum;
        });
    print("Render parameter getters, 10^6 locked calls", seconds, 3.0);
}

} // namespace ostra::benchmark
