// Benchmark, run by hand: photon words per second on one core through the correlation engine
// with three correlators (both autocorrelations and the cross-correlation) and every trace and
// histogram on, beside a plain loop that only decodes the words (the ceiling).
//   correlator_benchmark [rate of input 1[:rate of input 2] in Hz ...]
// Without arguments it runs equal rates of 100 kHz to 2 MHz per input and 750 kHz : 250 kHz,
// the offline instrument's simulated stream.
#include <platform/correlator/fcs_fit_engine.h>
#include <platform/correlator/photon_word_encoder.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using platform::ComPtr;
using platform::FcsCorrelator;
using platform::FcsFitEngine;

constexpr double kClock = 2e7;
constexpr std::size_t kWords = 8'000'000;

struct Rates {
    double input1;
    double input2;
};

std::vector<std::uint16_t> poissonStream(Rates rates, std::size_t wordCount) {
    std::mt19937_64 random(1);
    const double total = rates.input1 + rates.input2;
    std::exponential_distribution<double> gap(total / kClock);
    std::uniform_real_distribution<double> pick(0.0, total);
    std::vector<std::uint16_t> words;
    words.reserve(wordCount + 8);
    platform::PhotonWordEncoder encoder;
    double tick = 0;
    while (words.size() < wordCount) {
        tick += gap(random);
        encoder.add(static_cast<std::uint64_t>(tick), pick(random) < rates.input1 ? 1u : 2u, words);
    }
    words.resize(wordCount);
    return words;
}

template <class Work>
double wordsPerSecond(std::size_t words, Work work) {
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::max(best, static_cast<double>(words) / took.count());
    }
    return best;
}

ComPtr<FcsFitEngine> fullEngine() {
    ComPtr<FcsFitEngine> engine = platform::makeCom<FcsFitEngine>();
    const int pairs[3][2] = {{1, 0}, {2, 0}, {1, 2}};
    if (engine->SetCorrelatorCount(3) != platform::S_OK) {
        std::abort();
    }
    for (int j = 0; j < 3; ++j) {
        ComPtr<FcsCorrelator> c;
        (void)engine->GetCorrelator(j, &c);
        (void)c->Configure(pairs[j][1] > 0, pairs[j][0], pairs[j][1], 1.6e-6f, 20, 1e-4f + 1e-10f);
        (void)c->SetTiming(2e7f, 0, 8, 8);
        (void)c->SetBaseLineCorrection(1);
        (void)c->SetPulseDensityBinTime(2e-4f);
        // Traces and histograms of both inputs on (correlators 0 and 1 carry them).
        if (j < 2) {
            (void)c->SetCountRateLengthA(1000);
            (void)c->SetCountRateHistogramLengthA(1000);
            (void)c->SetPulseDensityHistogramLengthA(200);
        }
    }
    return engine;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Rates> cases;
    for (int i = 1; i < argc; ++i) {
        char* rest = nullptr;
        const double first = std::strtod(argv[i], &rest);
        cases.push_back({first, *rest == ':' ? std::strtod(rest + 1, nullptr) : first});
    }
    if (cases.empty()) {
        cases = {{100e3, 100e3}, {500e3, 500e3}, {1e6, 1e6}, {2e6, 2e6}, {750e3, 250e3}};
    }
    for (const Rates& rate : cases) {
        const std::vector<std::uint16_t> words = poissonStream(rate, kWords);

        volatile std::uint64_t sink = 0;
        const double ceiling = wordsPerSecond(words.size(), [&] {
            std::uint64_t ticks = 0, photons = 0;
            for (const std::uint16_t w : words) {
                ticks += platform::photonWordTicks(w);
                const platform::PhotonPair p = platform::photonWordCounts(w);
                photons += p.input1 + p.input2;
            }
            sink = sink + ticks + photons;
        });

        ComPtr<FcsFitEngine> engine = fullEngine();
        const double full = wordsPerSecond(words.size(), [&] {
            (void)engine->BeginRun();
            for (std::size_t at = 0; at < words.size(); at += 2048) {
                const std::size_t n = std::min<std::size_t>(2048, words.size() - at);
                (void)engine->ProcessData(words.data() + at, static_cast<std::int32_t>(2 * n));
            }
            (void)engine->CompleteRun();
        });
        // How much faster than the stream arrives: the stream's own words per second.
        std::uint64_t ticks = 0;
        for (const std::uint16_t w : words) {
            ticks += platform::photonWordTicks(w);
        }
        const double arriving =
            static_cast<double>(words.size()) / (static_cast<double>(ticks) / kClock);
        std::printf(
            "inputs %.0f : %.0f Hz: correlator %.1f M words/s (%.2f ns/word, %.0fx real time); "
            "decode-only ceiling %.1f M words/s (%.2f ns/word); goal 20 M words/s\n",
            rate.input1, rate.input2, full / 1e6, 1e9 / full, full / arriving, ceiling / 1e6,
            1e9 / ceiling);
    }
    return 0;
}
