// The numerical module's vectors from and to plain lists, for the tests.
#pragma once

#include <pinhole/shared/numerical.h>

#include <vector>

namespace pinhole::test_support {

inline NumVector VectorOf(const std::vector<double>& values) {
    NumVector v = CreateVector(1, static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        v[static_cast<std::int32_t>(i + 1)] = values[i];
    return v;
}

inline std::vector<double> ValuesOf(const NumVector& v, std::int32_t n) {
    std::vector<double> out;
    for (std::int32_t i = 1; i <= n; ++i)
        out.push_back(v[i]);
    return out;
}

} // namespace pinhole::test_support
