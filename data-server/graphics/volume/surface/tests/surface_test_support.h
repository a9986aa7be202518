// What the surface projector's tests share: a projector whose slots run on a working state the
// test sets up, volumes made of a smooth random field or a sphere, a progress object that asks for
// a stop at a chosen poll, and the view depth a ray meets on a sphere.
#pragma once

#include <data-server/graphics/volume/surface/surface_projector.h>

#include <data-server/core/worker_thread.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace ostra::testing {

// Slots on a working state set up by the test.
template <class Base = CSurfaceProjector>
class ProjectorProbe : public Base {
public:
    using Base::Work;
    // P x Q working images of 8- or 16-bit crossings, the shear (u, v) = (x + du, y + dv).
    void SetUpWorking(int P, int Q, int threshold, bool wide, double du = 1, double dv = 1) {
        auto& w = Work();
        w = typename Base::Working();
        w.P = P;
        w.Q = Q;
        w.threshold = threshold;
        const double rows[8] = {1, 0, 0, du, 0, 1, 0, dv};
        for (int i = 0; i < 8; ++i)
            w.shearRows[i] = rows[i];
        const std::size_t n = std::size_t(P) * std::size_t(Q);
        w.hitSlices.assign(n, 0);
        w.flags.assign(n, 0);
        w.depth.assign(n, 0.0f);
        if (wide) {
            w.hit16.assign(n, 0);
            w.previous16.assign(n, 0);
        } else {
            w.hit8.assign(n, 0);
            w.previous8.assign(n, 0);
            w.hitMarkers.assign(n, 0);
        }
        this->InitTables(threshold);
    }
};

// A progress object whose stop poll number `stopAt` (counted from 1) reports a stop; 0: never.
class StopAtPoll : public CProgressThread {
public:
    static StopAtPoll* Make(int stopAt) {
        auto* p = new StopAtPoll;
        p->m_stopAt = stopAt;
        return p;
    }
    bool WaitForStopRequest(std::int64_t) override {
        ++m_polls;
        return m_stopAt > 0 && m_polls >= m_stopAt;
    }
    int Polls() const { return m_polls; }

private:
    ~StopAtPoll() override = default;
    int m_stopAt = 0;
    int m_polls = 0;
};

// A smooth random field of 0 ... top over D x H x W voxels (x fastest): a few random waves.
inline std::vector<std::uint16_t> SmoothField(int W, int H, int D, int top, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    struct Wave {
        double kx, ky, kz, phase, amplitude;
    };
    std::vector<Wave> waves;
    for (int i = 0; i < 5; ++i)
        waves.push_back(
            {0.4 * u(random), 0.4 * u(random), 0.15 * u(random), 6.3 * u(random), 0.5 + u(random)});
    double sum = 0;
    for (const Wave& w : waves)
        sum += w.amplitude;
    std::vector<std::uint16_t> out(std::size_t(W) * H * D);
    for (int z = 0; z < D; ++z)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                double v = 0;
                for (const Wave& w : waves)
                    v += w.amplitude * std::sin(w.kx * x + w.ky * y + w.kz * z + w.phase);
                out[(std::size_t(z) * H + y) * W + x] =
                    static_cast<std::uint16_t>(std::lround((v / sum + 1) / 2 * top));
            }
    return out;
}

// A ball of `radius` about the centre of an N^3 volume whose intensity falls linearly through
// `top` / 2 at the radius over `ramp` voxels.
inline double BallIntensity(double x, double y, double z, int N, double radius, double ramp,
                            int top) {
    const double c = (N - 1) / 2.0;
    const double r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
    const double v = top * (0.5 + (radius - r) / ramp);
    return v < 0 ? 0 : v > top ? top : std::floor(v);
}

} // namespace ostra::testing
