// What the renderers' fuzz targets share: the input read byte by byte and double by double, a
// progress object, images filled with a pattern, and the check that 12-bit results keep 12 bits.
#pragma once

#include "fuzz_check.h"

#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace renderer_fuzz {

// The input as far as it goes, zeros beyond.
struct Bytes {
    std::span<const std::uint8_t> rest;
    std::uint8_t Next() {
        if (rest.empty())
            return 0;
        const std::uint8_t b = rest.front();
        rest = rest.subspan(1);
        return b;
    }
    double Double() {
        std::uint8_t raw[8] = {};
        for (std::uint8_t& b : raw)
            b = Next();
        double v = 0;
        std::memcpy(&v, raw, sizeof v);
        return v;
    }
};

class Progress : public ostra::CProgressThread {
public:
    static Progress* Make() { return new Progress; }

private:
    ~Progress() override = default;
};

// An image of `d`, every sample of stack 0 a pattern of its place when `fill` is set.
inline ostra::CImageContainer* MakeImage(const ostra::ImageDimensions& d, bool fill) {
    auto* image = new ostra::CImageContainer;
    if (!image->AllocateLike(d)) {
        image->Release();
        return nullptr;
    }
    if (!fill)
        return image;
    std::vector<std::uint16_t> line(d.samples);
    for (std::uint32_t c = 0; c < d.channels; ++c)
        for (std::uint32_t z = 0; z < d.planes; ++z)
            for (std::uint32_t y = 0; y < d.lines; ++y) {
                for (std::uint32_t x = 0; x < d.samples; ++x)
                    line[x] = static_cast<std::uint16_t>((c * 131 + z * 37 + y * 11 + x * 3) %
                                                         (d.GetSampleType(c) == 1 ? 256 : 4096));
                std::vector<std::uint8_t> bytes(line.begin(), line.end());
                const void* samples =
                    d.GetSampleType(c) == 1 ? static_cast<const void*>(bytes.data()) : line.data();
                if (!image->WriteLine(c, 0, z, y, d.samples, d.GetSampleType(c), samples))
                    std::abort();
            }
    return image;
}

// Every 12-bit sample of stack 0 within 12 bits.
inline void CheckTwelveBits(ostra::CImageContainer& result) {
    const ostra::ImageDimensions d = result.GetDimensions();
    std::vector<std::uint16_t> line(d.samples);
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        if (d.GetSampleType(c) != ostra::SampleType::k12Bit)
            continue;
        for (std::uint32_t z = 0; z < d.planes; ++z)
            for (std::uint32_t y = 0; y < d.lines; ++y) {
                FUZZ_CHECK(
                    result.ReadLine(c, 0, z, y, d.samples, ostra::SampleType::k12Bit, line.data()),
                    "line " + std::to_string(y));
                for (const std::uint16_t v : line)
                    FUZZ_CHECK(v <= 4095, "sample " + std::to_string(v));
            }
    }
}

} // namespace renderer_fuzz
