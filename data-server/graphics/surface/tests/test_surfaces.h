// A streaming iso-surface for the tests of its pools and publication: the slice operations of
// the simplification do nothing, and nothing is extracted from a recording.
#pragma once

#include <data-server/graphics/surface/streaming_surface_extractor.h>

namespace ostra::testing {

class PoolSurface final : public CStreamingSurfaceExtractor {
public:
    std::int32_t ExtractSurface(CImageContainer*, std::int32_t, std::int32_t, double,
                                CProgressThread*) override {
        return 0;
    }
    bool FinishSlab(std::int32_t, CProgressThread*) override { return true; }
    bool FinishExtraction(CProgressThread*) override { return true; }
};

} // namespace ostra::testing
