// Fuzz entry for JCAMP-DX files: any text, imported as a data set. Every point taken is a pair
// of finite numbers from a line of its own, the curves never hold more points than the text
// has lines, and a date is a date or 0.
#include <data-server/correlation/files/jcamp_file.h>

#include "../../../../fuzz/fuzz_check.h"

#include <data-server/correlation/model/fcs_data_container.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ostra::fuzz {

int JcampFileOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = std::size_t(std::count(text.begin(), text.end(), '\n') +
                                   std::count(text.begin(), text.end(), '\r')) +
                       1;
    const double date = ReadJcampDate(text);
    FUZZ_CHECK(std::isfinite(date), "a date that is not a number");
    JcampPoints points;
    if (ReadXYBlock(text, 0, 0.001, 1000.0, points)) {
        FUZZ_CHECK(points.x.size() == points.y.size() && points.x.size() <= lines,
                   "more points than lines");
        for (std::size_t i = 0; i < points.x.size(); ++i)
            FUZZ_CHECK(std::isfinite(points.x[i]) && std::isfinite(points.y[i]),
                       "a point that is not a number");
    }
    auto* container = new CFcsDataContainer();
    if (container->AddDataSet(1, 1, 1, 1, 1)) {
        (void)ImportJcamp(*container, 0, "fuzz.txt", text);
        std::vector<double> values, times;
        CFcsDataSet& set = *container->GetDataSet(0);
        FUZZ_CHECK(std::size_t(set.GetCorrelation(0, 0, 0, 0, values, times)) <= lines,
                   "a correlogram longer than the text");
        FUZZ_CHECK(std::size_t(set.GetCountRate(0, 0, 0, 0, values, times)) <= lines,
                   "a count-rate trace longer than the text");
    }
    container->Release();
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::JcampFileOneInput(data, size);
}
#endif
