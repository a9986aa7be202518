// The curves of a fixed set of photon streams, recorded from the correlator once and held
// here as a checksum per stream: changes made for speed must leave every lag time and every
// curve value bit for bit as they were. The streams cover low and high count rates, silences
// longer than the reach of every level, curves read in the middle of a run and at stream ends
// that cut a bin, and every pairing of the two inputs.
#include <platform/correlator/fcs_fit_engine.h>
#include <platform/correlator/photon_word_encoder.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <vector>

namespace platform {
namespace {

struct ChannelPair {
    std::int32_t a;
    std::int32_t b;
};

// A reproducible generator of its own, so the streams do not hang on a library's
// distributions.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

struct Stream {
    std::uint64_t meanGap;   // ticks between photons, on average
    std::uint64_t photons;   // per burst
    std::uint64_t bursts;    // separated by `silence` ticks without photons
    std::uint64_t silence;   // 0: one burst
    std::uint64_t tailTicks; // photon-less ticks after the last photon
    std::uint64_t seed;
};

// Photons of both inputs (sometimes both in one tick), in words.
std::vector<std::uint16_t> makeWords(const Stream& stream) {
    SplitMix random(stream.seed);
    PhotonWordEncoder encoder;
    std::vector<std::uint16_t> words;
    std::uint64_t tick = 0;
    for (std::uint64_t burst = 0; burst < stream.bursts; ++burst) {
        if (burst > 0) {
            tick += stream.silence;
        }
        for (std::uint64_t i = 0; i < stream.photons; ++i) {
            const std::uint64_t r = random.next();
            tick += r % (2 * stream.meanGap);
            const unsigned inputs = (r >> 32) % 5 == 0 ? 3u : 1u + ((r >> 40) & 1u);
            encoder.add(tick, inputs, words);
        }
    }
    encoder.finish(words);
    // Words with no photon carry the tail: 255 + 3 ticks each, then one shorter one.
    for (std::uint64_t left = stream.tailTicks; left > 0;) {
        const std::uint64_t ticks = std::min<std::uint64_t>(left, 258);
        if (ticks < 3) {
            break;
        }
        words.push_back(static_cast<std::uint16_t>(ticks - 3));
        left -= ticks;
    }
    return words;
}

ComPtr<FcsFitEngine> makeEngineFor(const std::vector<ChannelPair>& correlations, int range,
                                   bool baseLine) {
    ComPtr<FcsFitEngine> engine = makeCom<FcsFitEngine>();
    EXPECT_EQ(engine->SetCorrelatorCount(static_cast<std::int32_t>(correlations.size())), S_OK);
    std::int32_t index = 0;
    for (const ChannelPair& c : correlations) {
        ComPtr<FcsCorrelator> correlator;
        EXPECT_EQ(engine->GetCorrelator(index++, &correlator), S_OK);
        EXPECT_EQ(correlator->Configure(c.b > 0, c.a, c.b, 1.6e-6f, range, 1e-4f + 1e-10f), S_OK);
        EXPECT_EQ(correlator->SetTiming(2e7f, 0, 8, 8), S_OK);
        EXPECT_EQ(correlator->SetBaseLineCorrection(baseLine), S_OK);
        EXPECT_EQ(correlator->SetOptionA(0), S_OK);
        EXPECT_EQ(correlator->SetOptionB(1), S_OK);
        EXPECT_EQ(correlator->SetPulseDensityBinTime(2e-4f), S_OK);
        // Every trace and histogram of both sides on, with room for a few merges.
        for (auto length :
             {&FcsCorrelator::SetCountRateLengthA, &FcsCorrelator::SetCountRateLengthB}) {
            EXPECT_EQ(((*correlator).*length)(300), S_OK);
        }
        for (auto length : {&FcsCorrelator::SetCountRateHistogramLengthA,
                            &FcsCorrelator::SetCountRateHistogramLengthB}) {
            EXPECT_EQ(((*correlator).*length)(200), S_OK);
        }
        for (auto length : {&FcsCorrelator::SetPulseDensityHistogramLengthA,
                            &FcsCorrelator::SetPulseDensityHistogramLengthB}) {
            EXPECT_EQ(((*correlator).*length)(40), S_OK);
        }
    }
    return engine;
}

// FNV-1a over the point count and the bit patterns of every lag time and curve value.
void mix(std::uint64_t& hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFFu;
        hash *= 0x100000001B3ull;
    }
}

void mixCurves(std::uint64_t& hash, FcsFitEngine& engine, std::size_t correlators) {
    for (std::size_t j = 0; j < correlators; ++j) {
        ComPtr<FcsCorrelator> correlator;
        ASSERT_EQ(engine.GetCorrelator(static_cast<std::int32_t>(j), &correlator), S_OK);
        std::int32_t length = 0;
        ASSERT_EQ(correlator->GetCurveLength(&length), S_OK);
        std::vector<double> lags(static_cast<std::size_t>(length));
        std::vector<double> values(static_cast<std::size_t>(length));
        std::int32_t count = 0;
        ASSERT_EQ(correlator->GetCurve(lags.data(), values.data(), &count), S_OK);
        mix(hash, static_cast<std::uint64_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            mix(hash, std::bit_cast<std::uint64_t>(lags[static_cast<std::size_t>(i)]));
            mix(hash, std::bit_cast<std::uint64_t>(values[static_cast<std::size_t>(i)]));
        }
    }
}

// The same over the count-rate traces and both histograms of both sides of every correlator.
void mixTraces(std::uint64_t& hash, FcsFitEngine& engine, std::size_t correlators) {
    using Getter = HResult (FcsCorrelator::*)(double*, double*, std::int32_t*);
    const Getter getters[] = {&FcsCorrelator::GetCountRateA,
                              &FcsCorrelator::GetCountRateB,
                              &FcsCorrelator::GetCountRateHistogramA,
                              &FcsCorrelator::GetCountRateHistogramB,
                              &FcsCorrelator::GetPulseDensityHistogramA,
                              &FcsCorrelator::GetPulseDensityHistogramB};
    for (std::size_t j = 0; j < correlators; ++j) {
        ComPtr<FcsCorrelator> correlator;
        ASSERT_EQ(engine.GetCorrelator(static_cast<std::int32_t>(j), &correlator), S_OK);
        for (const Getter get : getters) {
            std::vector<double> x(300);
            std::vector<double> y(300);
            std::int32_t count = 0;
            ASSERT_EQ(((*correlator).*get)(x.data(), y.data(), &count), S_OK);
            mix(hash, static_cast<std::uint64_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                mix(hash, std::bit_cast<std::uint64_t>(x[static_cast<std::size_t>(i)]));
                mix(hash, std::bit_cast<std::uint64_t>(y[static_cast<std::size_t>(i)]));
            }
        }
    }
}

struct GoldenCase {
    const char* name;
    Stream stream;
    std::vector<ChannelPair> correlations;
    int range;
    bool baseLine;
    std::size_t chunkWords; // words per ProcessData call
    std::size_t readEvery;  // also read the curves after every this many chunks (0: never)
    std::uint64_t checksum; // of all curves read, in order
    std::uint64_t tracesChecksum = 0; // of the traces and histograms at the end
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

class CorrelationGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(CorrelationGolden, CurvesStayBitForBit) {
    const GoldenCase& c = GetParam();
    const std::vector<std::uint16_t> words = makeWords(c.stream);
    ComPtr<FcsFitEngine> engine = makeEngineFor(c.correlations, c.range, c.baseLine);
    ASSERT_EQ(engine->BeginRun(), S_OK);
    std::uint64_t hash = 0xCBF29CE484222325ull;
    std::size_t chunks = 0;
    for (std::size_t at = 0; at < words.size(); at += c.chunkWords) {
        const std::size_t n = std::min(c.chunkWords, words.size() - at);
        ASSERT_EQ(engine->ProcessData(words.data() + at, static_cast<std::int32_t>(2 * n)), S_OK);
        if (c.readEvery != 0 && ++chunks % c.readEvery == 0) {
            mixCurves(hash, *engine, c.correlations.size());
        }
    }
    ASSERT_EQ(engine->CompleteRun(), S_OK);
    mixCurves(hash, *engine, c.correlations.size());
    EXPECT_EQ(hash, c.checksum) << "0x" << std::hex << hash;
    std::uint64_t traces = 0xCBF29CE484222325ull;
    mixTraces(traces, *engine, c.correlations.size());
    EXPECT_EQ(traces, c.tracesChecksum) << "traces 0x" << std::hex << traces;
}

const std::vector<ChannelPair> kAllThree = {{1, 0}, {2, 0}, {1, 2}};

// Mean gaps of 200, 20 and 3 ticks are about 100 kHz, 1 MHz and 6 MHz over both inputs. At
// range 6 the last level's reach is 16 bins of 1024 ticks, so silences of 40000 ticks pass it.
INSTANTIATE_TEST_SUITE_P(
    Streams, CorrelationGolden,
    ::testing::Values(GoldenCase{"low_rate",
                                 {200, 60000, 1, 0, 0, 1},
                                 kAllThree,
                                 20,
                                 true,
                                 2048,
                                 0,
                                 0xF57083F0C2CF1BC5,
                                 0xF1C1F7F7B361FB55},
                      GoldenCase{"low_rate_plain_norm",
                                 {200, 60000, 1, 0, 0, 2},
                                 kAllThree,
                                 20,
                                 false,
                                 2048,
                                 0,
                                 0x5035D617E2EDB838,
                                 0xAA5AAACE674FCFD9},
                      GoldenCase{"mid_rate",
                                 {20, 200000, 1, 0, 0, 3},
                                 kAllThree,
                                 20,
                                 true,
                                 2048,
                                 0,
                                 0x0B2626BEF7134CA8,
                                 0xB2D77EFFAEDC9D35},
                      GoldenCase{"high_rate",
                                 {3, 300000, 1, 0, 0, 4},
                                 kAllThree,
                                 20,
                                 true,
                                 2048,
                                 0,
                                 0x0530135AF7ED4EF3,
                                 0x87ABDC9E83257909},
                      GoldenCase{"silences_past_every_level",
                                 {40, 3000, 5, 40000, 0, 5},
                                 kAllThree,
                                 6,
                                 true,
                                 2048,
                                 0,
                                 0x73FCD01EA8FD85EB,
                                 0x0C61772D2416A4BD},
                      GoldenCase{"silences_plain_norm",
                                 {40, 3000, 5, 40000, 0, 6},
                                 kAllThree,
                                 6,
                                 false,
                                 2048,
                                 0,
                                 0x4E1B41797D498EBA,
                                 0x682D2CF45926995D},
                      GoldenCase{"read_mid_run_odd_chunks",
                                 {60, 50000, 3, 5000, 0, 7},
                                 kAllThree,
                                 20,
                                 true,
                                 777,
                                 7,
                                 0x5711A7DD6F5F9D31,
                                 0x73ACDC8D294E26C5},
                      GoldenCase{"silent_tail_cuts_a_bin",
                                 {30, 20000, 1, 0, 100001, 8},
                                 kAllThree,
                                 8,
                                 true,
                                 2048,
                                 0,
                                 0xF1038AE53F6B4930,
                                 0x30AE8CCD5B4E82B1},
                      GoldenCase{"pairs_reversed_and_second_input",
                                 {25, 40000, 2, 70000, 50, 9},
                                 std::vector<ChannelPair>{{2, 1}, {2, 0}, {2, 2}, {1, 1}},
                                 10,
                                 true,
                                 1000,
                                 11,
                                 0xAE8CB34A5A501717,
                                 0x3C247ACCA8284828},
                      GoldenCase{"range_zero_one_level",
                                 {10, 20000, 1, 0, 0, 10},
                                 kAllThree,
                                 0,
                                 true,
                                 2048,
                                 0,
                                 0x1C73EECB4839060D,
                                 0xE2700A369E882269}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

} // namespace
} // namespace platform
