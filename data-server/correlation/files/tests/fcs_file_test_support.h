// Containers the correlation file tests fill with small, known curves and fit values.
#pragma once

#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_data_set.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ostra::testing {

struct ContainerRelease {
    void operator()(CFcsDataContainer* container) const { container->Release(); }
};
using ContainerPtr = std::unique_ptr<CFcsDataContainer, ContainerRelease>;

inline ContainerPtr NewContainer() {
    return ContainerPtr(new CFcsDataContainer());
}

struct Shape {
    std::int32_t positions = 1, kinetics = 1, repeats = 1, correlations = 1, channels = 1;
};

// One data set of the shape; every curve gets the same small samples, every correlation the
// fit values the golden file shows (tD1 1e-4 s, fractions 0.5 and 0.25), every curve is
// finished (flag 2).
inline ContainerPtr FilledContainer(const Shape& shape) {
    ContainerPtr container = NewContainer();
    container->AddDataSet(shape.positions, shape.kinetics, shape.repeats, shape.correlations,
                          shape.channels);
    container->AllocateBuffers(0, 2, 3, 2, 2);
    CFcsDataSet& data = *container->GetDataSet(0);
    const double crTimes[] = {0.5, 1.0}, crValues[] = {1000, 2000};
    const double crhTimes[] = {1e-6}, crhValues[] = {5};
    const double pdhTimes[] = {3}, pdhValues[] = {0.25};
    const double lags[] = {1e-6, 2e-6}, g[] = {1.5, 1.25};
    for (std::int32_t p = 0; p < shape.positions; ++p)
        for (std::int32_t k = 0; k < shape.kinetics; ++k)
            for (std::int32_t r = 0; r < shape.repeats; ++r) {
                for (std::int32_t c = 0; c < shape.channels; ++c) {
                    data.SetCountRate(p, k, r, c, crValues, crTimes, 2);
                    data.SetCountRateHistogram(p, k, r, c, crhValues, crhTimes, 1);
                    data.SetPulseDensityHistogram(p, k, r, c, pdhValues, pdhTimes, 1);
                }
                for (std::int32_t j = 0; j < shape.correlations; ++j) {
                    data.SetCorrelation(p, k, r, j, g, lags, 2);
                    data.SetMeasureFlags(p, k, r, j, 2);
                    for (const std::int32_t repeat : {r, -1}) {
                        for (const bool design : {false, true}) {
                            FcsFitParameters& fit = *data.FitRecord(design, p, k, repeat, j);
                            fit.CorrelationChannelA = 1;
                            fit.FitNumberComponents = 2;
                            fit.FitDiffusionTime1 = 1e-4;
                            fit.FitFraction1 = 0.5;
                            fit.FitFraction2 = 0.25;
                        }
                    }
                }
            }
    return container;
}

// Data set 0 of `repeats` measured repeats of one auto-correlation of two points (lags 1 and
// 2 us), the container's first data set of one position, one kinetics step and one channel.
inline void AddMeasuredRepeats(CFcsDataContainer& container, std::int32_t repeats) {
    container.AddDataSet(1, 1, repeats, 1, 1);
    container.AllocateBuffers(0, 2, 2, 0, 0);
    const double lags[] = {1e-6, 2e-6}, g[] = {1.5, 1.25};
    for (std::int32_t r = 0; r < repeats; ++r) {
        container.SetCorrelationArray(0, 0, 0, r, 0, lags, g, 2);
        container.SetCorrelationDataState(0, 0, 0, r, 0, 2);
    }
}

#ifdef FCS_FILES_FIXTURES
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(FCS_FILES_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
#endif

inline std::size_t CountOf(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

} // namespace ostra::testing
