// Fuzz entry: arbitrary photon words, with settings taken from the first bytes, through the
// correlation engine; every result must stay within the lengths set.
#include <platform/correlator/fcs_fit_engine.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using platform::ComPtr;
using platform::FcsCorrelator;
using platform::FcsFitEngine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) {
        return 0;
    }
    // The first eight bytes are settings and all that follows is photon words, so a mutation of
    // one part leaves the other as it was.
    const std::uint8_t* settings = data;
    data += 8;
    size -= 8;
    ComPtr<FcsFitEngine> engine = platform::makeCom<FcsFitEngine>();
    const std::int32_t count = 1 + settings[0] % 3;
    (void)engine->SetCorrelatorCount(count);
    // Both lengths stay at 63 or below, which the 64 spare elements of the result buffers further
    // down rely on.
    const std::int32_t traceLength = settings[1] % 64;
    const std::int32_t histogramLength = settings[2] % 64;
    for (std::int32_t j = 0; j < count; ++j) {
        ComPtr<FcsCorrelator> c;
        (void)engine->GetCorrelator(j, &c);
        // Bit j picks input 1 or 2 for side a.
        const std::int32_t a = 1 + ((settings[3] >> j) & 1);
        // The shifted byte is not masked, so all its remaining bits count: a byte of 9 gives b =
        // 0, 2 and 0 for correlators 0, 1 and 2. Zero means an autocorrelation, hence the b > 0
        // passed below. The base time is 1 to 64 ticks of the 20 MHz clock.
        const std::int32_t b = (settings[4] >> (2 * j)) % 3;
        (void)c->Configure(b > 0, a, b, static_cast<float>(1 + settings[5] % 64) / 2e7f,
                           settings[6] % 24, 1e-4f);
        (void)c->SetTiming(2e7f, settings[7] & 1, 8, 8);
        (void)c->SetCountRateLengthA(traceLength);
        (void)c->SetCountRateLengthB(traceLength);
        (void)c->SetCountRateHistogramLengthA(histogramLength);
        (void)c->SetPulseDensityHistogramLengthB(histogramLength);
    }
    // Settings that the engine refuses end the run here, before any words are fed.
    if (engine->BeginRun() != platform::S_OK) {
        return 0;
    }
    // An odd last byte is dropped. The bytes are copied because the fuzzer's buffer need not be
    // aligned for 16-bit reads, and the copy is skipped when there are no words, since an empty
    // vector may hand memcpy a null pointer.
    std::vector<std::uint16_t> words(size / 2);
    if (!words.empty()) {
        std::memcpy(words.data(), data, words.size() * 2);
    }
    (void)engine->ProcessData(words.data(), static_cast<std::int32_t>(2 * words.size()));
    (void)engine->CompleteRun();
    for (std::int32_t j = 0; j < count; ++j) {
        ComPtr<FcsCorrelator> c;
        (void)engine->GetCorrelator(j, &c);
        std::int32_t length = 0;
        (void)c->GetCurveLength(&length);
        // Sized for the longer of the two uses: the curve needs `length` points, a trace or
        // histogram at most 63, which fit even when the length is 0.
        std::vector<double> x(static_cast<std::size_t>(length) + 64), y(x.size());
        // Starts at -1 so that a GetCurve that leaves the count unwritten is caught as well.
        std::int32_t n = -1;
        (void)c->GetCurve(x.data(), y.data(), &n);
        if (n < 0 || n > length) {
            std::abort();
        }
        (void)c->GetCountRateA(x.data(), y.data(), &n);
        if (n < 0 || n > traceLength) {
            std::abort();
        }
        (void)c->GetCountRateHistogramA(x.data(), y.data(), &n);
        if (n < 0 || n > histogramLength) {
            std::abort();
        }
    }
    return 0;
}
