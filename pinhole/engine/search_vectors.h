// SearchVectors: the three vectors of a search over the 250 servo positions (or focus points):
// the measured values, their weights (1.0 where measured) and the smoothed curve. Made on
// construction, freed on every exit.
#pragma once

#include <pinhole/shared/numerical.h>

#include <cstdint>

namespace pinhole {

struct SearchVectors {
    static constexpr std::int32_t kLength = 250;

    SearchVectors()
        : values(CreateVector(1, kLength)), weights(CreateVector(1, kLength)),
          smoothed(CreateVector(1, kLength)) {
        if (IsValid())
            Clear();
    }
    ~SearchVectors() {
        for (NumVector* v : {&values, &weights, &smoothed})
            if (v->IsValid())
                FreeVector(*v, 1, kLength);
    }
    SearchVectors(const SearchVectors&) = delete;
    SearchVectors& operator=(const SearchVectors&) = delete;

    bool IsValid() const { return values.IsValid() && weights.IsValid() && smoothed.IsValid(); }
    // Nothing measured: every value and weight 0.
    void Clear() {
        ClearVector(values, 1, kLength);
        ClearVector(weights, 1, kLength);
    }
    // Positions outside 1 .. kLength are not kept.
    void Measured(std::int32_t position, double value) {
        if (position < 1 || position > kLength)
            return;
        values[position] = value;
        weights[position] = 1.0;
    }
    void Smooth(double factor) { SmoothData(values, weights, smoothed, kLength, factor); }

    NumVector values, weights, smoothed;
};

} // namespace pinhole
