// Fuzz entry for the shared curve buffers as the hardware program leaves them: any usage counts
// and any sample bits, read through every curve getter, the average over the repeats and the
// derived values, without reading past a buffer, returning more samples than it holds, or
// giving a derived value that is not a number.
#include <data-server/correlation/model/fcs_data_set.h>

#include "../../../../fuzz/fuzz_check.h"

#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <platform/mapping/named_mapping.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ostra::fuzz {

namespace {

// Fills a mapping from the input, cycling through it.
void FillFrom(const CSafeString& name, const std::uint8_t* data, std::size_t size,
              std::size_t& at) {
    auto mapping = platform::NamedMapping::open(name.View());
    if (!mapping.ok() || size == 0)
        return;
    std::vector<std::byte> bytes((*mapping)->size());
    for (std::byte& b : bytes)
        b = static_cast<std::byte>(data[at++ % size]);
    (void)(*mapping)->write(0, bytes);
}

} // namespace

int FcsDataBuffersOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::int32_t repeats = 1 + data[0] % 3;
    const std::int32_t length = 1 + data[1] % 24;
    CFcsDataSet set;
    if (!set.Create(1, 1, repeats, 2, 2) || !set.AllocateBuffers(length, length, length, length))
        return 0;
    CFcsMeasureParameters* method = set.GetMeasureParameters();
    method->PutEntryCount<CFcsCorrelationEntry>(2);
    method->PutEntryInteger<CFcsCorrelationEntry>(0, 0, 1);
    method->PutEntryInteger<CFcsCorrelationEntry>(1, 0, 2);
    std::size_t at = 2;
    for (const FcsCurveKind kind :
         {FcsCurveKind::CountRate, FcsCurveKind::CountRateHistogram,
          FcsCurveKind::PulseDensityHistogram, FcsCurveKind::Correlation}) {
        CSafeString usage, values, times;
        if (!set.GetMappingNames(kind, usage, values, times))
            return 0;
        FillFrom(usage, data, size, at);
        FillFrom(values, data, size, at);
        FillFrom(times, data, size, at);
        for (std::int32_t r = -1; r < repeats; ++r)
            for (std::int32_t item = 0; item < 2; ++item) {
                std::vector<double> v, t;
                const std::int32_t n = set.GetCurve(kind, 0, 0, r, item, v, t);
                FUZZ_CHECK(n >= 0 && n <= length,
                           "n " + std::to_string(n) + " beyond length " + std::to_string(length));
                FUZZ_CHECK(v.size() == static_cast<std::size_t>(n) && t.size() == v.size(),
                           "copies of another size than the count");
            }
    }
    for (std::int32_t r = 0; r < repeats; ++r)
        for (std::int32_t c = 0; c < 2; ++c) {
            set.SetMeasureFlags(0, 0, r, c, 2);
            const double cpm = set.GetCountsPerMolecule(0, 0, r, c);
            const double rate = set.GetMeanCountRate(0, 0, r, c);
            FUZZ_CHECK(!std::isnan(cpm) && !std::isnan(rate), "a derived value is NaN");
        }
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FcsDataBuffersOneInput(data, size);
}
#endif
