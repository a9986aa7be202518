// The render target tests' results: 8-bit recordings of three channels, and their lines.
#pragma once

#include <data-server/recording/image_container.h>
#include <data-server/recording/image_memory_pool.h>

#include <cstdint>
#include <vector>

namespace ostra::testing {

// A new result recording of one stack and plane (one reference: Release it).
inline CImageContainer* NewResult(int width, int height, std::uint8_t fill) {
    auto* result = new CImageContainer;
    const std::int32_t types[3] = {SampleType::k8Bit, SampleType::k8Bit, SampleType::k8Bit};
    if (!result->Allocate(3, 1, 1, static_cast<std::uint32_t>(height),
                          static_cast<std::uint32_t>(width), types, AllocationKind::kCommitted,
                          nullptr)) {
        result->Release();
        return nullptr;
    }
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width), fill);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < height; ++y)
            result->WriteLine(c, 0, 0, y, width, SampleType::k8Bit, line.data());
    return result;
}

inline std::vector<std::uint8_t> Line(CImageContainer* result, int channel, int line, int width) {
    std::vector<std::uint8_t> values(static_cast<std::size_t>(width));
    result->ReadLine(channel, 0, 0, line, width, SampleType::k8Bit, values.data());
    return values;
}

} // namespace ostra::testing
