// Correlation data for the presentation's tests: data sets of one position and kinetics step
// whose method computes the given correlations (channel A, channel B), with curves of a few lag
// times stored in the set added last.
#pragma once

#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_entries.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ostra::testing {

class FcsCurveFixture {
public:
    explicit FcsCurveFixture(CFcsDataContainer& container) : m_container(container) {}

    bool AddSet(const std::vector<std::pair<int, int>>& correlations, int repeats,
                int channels = 2) {
        method->PutEntryCount<CFcsCorrelationEntry>(std::int32_t(correlations.size()));
        for (std::size_t i = 0; i < correlations.size(); ++i) {
            method->PutEntryInteger<CFcsCorrelationEntry>(std::int32_t(i), 0,
                                                          correlations[i].first);
            method->PutEntryInteger<CFcsCorrelationEntry>(std::int32_t(i), 1,
                                                          correlations[i].second);
        }
        if (!m_container.AddDataSet(1, 1, repeats, std::int32_t(correlations.size()), channels))
            return false;
        m_set = m_container.GetNumberDataSets() - 1;
        return m_container.SetMeasureParameters(m_set, method.get()) &&
               m_container.AllocateBuffers(m_set, 256, 16, 16, 16);
    }
    // Lags 1e-6 .. n x 1e-6, values 1 + level + 0.01 i; the curve counts as measured.
    bool Curve(int correlation, int repeat, double level, int n = 8) {
        std::vector<double> lags, values;
        for (int i = 1; i <= n; ++i) {
            lags.push_back(1e-6 * i);
            values.push_back(1.0 + level + 0.01 * i);
        }
        return Store(correlation, repeat, lags, values);
    }
    bool Store(int correlation, int repeat, const std::vector<double>& lags,
               const std::vector<double>& values) {
        const auto n = std::int32_t(lags.size());
        return m_container.SetCorrelationArray(m_set, 0, 0, repeat, correlation, lags.data(),
                                               values.data(), n) == n &&
               m_container.SetCorrelationDataState(m_set, 0, 0, repeat, correlation, 2);
    }

    // A successful fit of one diffusing species without triplet: N particles, diffusion time tau
    // (s), structure parameter 5, the fit range without `skipStart` and `skipEnd` points.
    bool Fit(int correlation, int repeat, double n, double tau, int skipStart, int skipEnd) {
        CFcsDataContainer& c = m_container;
        return c.SetFitNumberComponents(correlation, repeat, 1) &&
               c.SetUseTriplet(correlation, repeat, 0) &&
               c.SetFitNumberParticles(correlation, repeat, n) &&
               c.SetFitStructureParam(correlation, repeat, 5.0) &&
               c.SetFitFraction1(correlation, repeat, 1.0) &&
               c.SetFitDiffusionTime1(correlation, repeat, tau) &&
               c.SetSkipStart(correlation, repeat, skipStart) &&
               c.SetSkipEnd(correlation, repeat, skipEnd) && c.SetFitState(correlation, repeat, 1);
    }

    platform::ComPtr<CFcsMeasureParameters> method = platform::makeCom<CFcsMeasureParameters>();

private:
    CFcsDataContainer& m_container;
    std::int32_t m_set = -1;
};

} // namespace ostra::testing
