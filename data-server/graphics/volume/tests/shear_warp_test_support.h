// What the shear-warp tests share: a renderer of either class that records its slots' calls and
// can be made to fail an allocation, a progress object that asks for a stop at a chosen poll, and
// the stored picture copied out under the renderer's lock.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/volume/shear_warp_renderer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace ostra::testing {

template <class Base>
class RecordingShearWarp : public Base {
public:
    struct Span {
        int x0, y0, z0;
        std::int64_t offset;
    };

    bool CompositeSpan(std::uint32_t* image, int W, int x0, int x1, int y0, int y1, int z0, int z1,
                       const std::byte* const* first, const std::byte* const* second,
                       std::int64_t offset, int m) override {
        spans.push_back({x0, y0, z0, offset});
        return Base::CompositeSpan(image, W, x0, x1, y0, y1, z0, z1, first, second, offset, m);
    }
    bool LoadStripe8(void* buffer, CPlaneLineAccess& access, int d, int plane, int stack,
                     int channel) override {
        stripes.push_back(d);
        return Base::LoadStripe8(buffer, access, d, plane, stack, channel);
    }
    bool EndImage(std::uint32_t* image, int W, int H) override {
        composited.assign(image, image + static_cast<std::size_t>(W) * H);
        return Base::EndImage(image, W, H);
    }

    std::vector<Span> spans;
    std::vector<int> stripes;              // the first column of every stripe load
    std::vector<std::uint32_t> composited; // the intermediate image before the end conversion
    bool failAllocation = false;

protected:
    std::uint32_t* AllocateImage(std::size_t pixels) override {
        return failAllocation ? nullptr : Base::AllocateImage(pixels);
    }
};

// A progress object whose stop poll number `stopAt` (counted from 1) reports a stop; 0: never.
class StoppingProgress : public CProgressThread {
public:
    static StoppingProgress* Make(int stopAt) {
        auto* p = new StoppingProgress;
        p->m_stopAt = stopAt;
        return p;
    }
    bool WaitForStopRequest(std::int64_t) override { return m_stopAt > 0 && ++m_polls >= m_stopAt; }
    int Polls() const { return m_polls; }

private:
    ~StoppingProgress() override = default;
    int m_stopAt = 0;
    int m_polls = 0;
};

// The stored picture, copied under the lock.
struct StoredPicture {
    std::vector<std::uint32_t> pixels;
    ShearWarpState state;
};

inline StoredPicture Stored(const CShearWarpRenderer& r) {
    StoredPicture out;
    r.WithStoredState([&](const ShearWarpState& s) {
        out.state = s;
        if (s.image != nullptr)
            out.pixels.assign(s.image, s.image + static_cast<std::size_t>(s.width) * s.height);
    });
    return out;
}

// The pixels whose blue, green and red lie within `tolerance` of the reference's (three bytes a
// pixel, blue first), and the largest difference.
struct Agreement {
    std::size_t close = 0;
    int worst = 0;
};

inline Agreement CompareColours(const std::vector<std::uint32_t>& pixels,
                                const std::vector<std::uint8_t>& reference, int tolerance) {
    Agreement out;
    for (std::size_t i = 0; i < pixels.size() && 3 * i + 2 < reference.size(); ++i) {
        int most = 0;
        for (int b = 0; b < 3; ++b) {
            const int got = static_cast<int>((pixels[i] >> (8 * b)) & 0xFF);
            const int want = reference[3 * i + static_cast<std::size_t>(b)];
            most = std::max(most, std::abs(got - want));
        }
        out.close += most <= tolerance ? 1 : 0;
        out.worst = std::max(out.worst, most);
    }
    return out;
}

} // namespace ostra::testing
