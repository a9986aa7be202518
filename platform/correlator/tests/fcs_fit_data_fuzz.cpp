// Fuzz entry: a fit of arbitrary curves (shared memory from another process may hold anything)
// with arbitrary bounds, starts and modes taken from the first bytes. The fit must end, and a
// fit that succeeds leaves every used parameter within its bounds and every fixed one where it
// was put (clamped into its bounds).
#include <platform/correlator/fcs_fit_engine.h>
#include <platform/correlator/fcs_fit_object.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Takes the next eight bytes as they are, so NaN, infinities and denormals all turn up, and moves
// both references on. With fewer than eight bytes left it consumes nothing and gives 0.0, so a
// short input still sets every bound and start.
double TakeDouble(const std::uint8_t*& data, std::size_t& size) {
    double value = 0.0;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    return value;
}

// Aborts rather than returns, because the fuzzer only counts a crash as a finding; the value
// printed first shows what broke the rule.
void Check(bool holds, const char* what, double value) {
    if (!holds) {
        std::fprintf(stderr, "check failed: %s (%g)\n", what, value);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    if (size < 2)
        return 0;
    // Maps the first byte onto model codes 1 to 6: a byte of 13 gives 1 + 13 % 6 = 2.
    const std::int32_t code = 1 + data[0] % 6;
    const std::uint8_t modes = data[1];
    data += 2;
    size -= 2;
    FcsFitEngine engine;
    ComPtr<FcsFitObject> fit;
    if (engine.GetFitObject(&fit) < 0 || fit->SetModel(code) < 0)
        return 0;
    ComPtr<FcsFitParameter> p[kFcsParameterCount];
    (void)fit->GetGlobalParameters(&p[0], &p[1], &p[2], &p[3]);
    // Component c fills slots 4 + 2c and 5 + 2c behind the four global parameters, so component 2
    // lands in 8 and 9. The results below are read back in the same layout, which lets one index
    // serve bounds, starts and results.
    for (std::int32_t c = 0; c < 3; ++c)
        (void)fit->GetComponentParameters(c, &p[4 + 2 * c], &p[5 + 2 * c]);
    double lower[kFcsParameterCount], upper[kFcsParameterCount], start[kFcsParameterCount];
    // Every parameter is set, even those the model does not use. The mode byte has eight bits, so
    // parameters 8 and 9 share the bits of 0 and 1.
    for (std::size_t i = 0; i < kFcsParameterCount; ++i) {
        lower[i] = TakeDouble(data, size);
        upper[i] = TakeDouble(data, size);
        start[i] = TakeDouble(data, size);
        (void)p[i]->SetLowerBound(lower[i]);
        (void)p[i]->SetUpperBound(upper[i]);
        (void)p[i]->SetValue(start[i]);
        (void)p[i]->SetMode((modes >> (i % 8)) & 1 ? 1 : 0);
    }
    std::vector<double> x, y;
    // Asks for 16 bytes so that a point is never half real and half the 0.0 of an exhausted input;
    // the cap of 64 points keeps a single run short.
    while (size >= 16 && x.size() < 64) {
        x.push_back(TakeDouble(data, size));
        y.push_back(TakeDouble(data, size));
    }
    (void)fit->SetData(x.data(), y.data(), y.data(), static_cast<std::int32_t>(x.size()));
    // A refused or failed fit is a valid outcome for such data; only a fit that reports success
    // has promises to check.
    if (fit->Fit() < 0)
        return 0;
    double results[kFcsParameterCount]{};
    (void)fit->GetGlobalResults(&results[0], &results[1], &results[2], &results[3]);
    for (std::int32_t c = 0; c < 3; ++c)
        (void)fit->GetComponentResults(c, &results[4 + 2 * c], &results[5 + 2 * c]);
    const FcsFitModel model = *FcsFitModel::OfCode(code);
    for (std::size_t i = 0; i < kFcsParameterCount; ++i) {
        // A NaN bound compares false with everything, so there is no interval to hold the result
        // against.
        if (!model.Uses(i) || std::isnan(lower[i]) || std::isnan(upper[i]))
            continue;
        // The bounds may arrive in reverse order, so the interval is taken from the smaller to the
        // larger.
        const double lo = std::min(lower[i], upper[i]);
        const double hi = std::max(lower[i], upper[i]);
        Check(results[i] >= lo && results[i] <= hi, "a result within its bounds", results[i]);
        // With bounds 5 and 1 and a fixed start of 9, the interval is 1 to 5 and the result must
        // be exactly 5. A start that is not finite has no such expected value and is passed over.
        if ((modes >> (i % 8)) & 1 && std::isfinite(start[i]))
            Check(results[i] == std::clamp(start[i], lo, hi), "a fixed parameter kept", results[i]);
    }
    return 0;
}
