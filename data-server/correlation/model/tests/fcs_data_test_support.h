// Shared pieces of the correlation data tests: a private mapping folder, curves of known values
// and methods with given correlations.
#pragma once

#include <data-server/correlation/model/fcs_data_set.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <platform/mapping/tests/private_runtime_folder.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

// The files in the mapping folder now.
inline std::set<std::string> MappingFiles(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

// A curve of n samples: values start, start + step, ...; times 1e-6 x (i + 1).
struct TestCurve {
    std::vector<double> values, times;
    TestCurve(std::int32_t n, double start, double step = 0.0) {
        for (std::int32_t i = 0; i < n; ++i) {
            values.push_back(start + step * i);
            times.push_back(1e-6 * (i + 1));
        }
    }
};

// Gives the set's method the correlations (channel A, channel B), in this order.
inline void SetCorrelations(CFcsDataSet& set,
                            std::initializer_list<std::pair<std::int32_t, std::int32_t>> channels) {
    CFcsMeasureParameters* method = set.GetMeasureParameters();
    ASSERT_NE(method, nullptr);
    method->PutEntryCount<CFcsCorrelationEntry>(static_cast<std::int32_t>(channels.size()));
    std::int32_t i = 0;
    for (const auto& [a, b] : channels) {
        method->PutEntryInteger<CFcsCorrelationEntry>(i, 0, a);
        method->PutEntryInteger<CFcsCorrelationEntry>(i, 1, b);
        ++i;
    }
}

} // namespace ostra::testing
