// The correlation engine through the call sequence the photon data path makes: Poisson
// streams correlate flat at 1, a stream of known correlation gives its analytic curve, traces
// and histograms come per bin, and bad calls fail without writing.
#include <platform/correlator/fcs_fit_engine.h>
#include <platform/correlator/photon_word_encoder.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace platform {
namespace {

constexpr double kClock = 2e7;
// 32 ticks of the 20 MHz clock, 1.6 microseconds: the bin width of the first level, from which the
// expected lags and errors below are worked out.
constexpr double kBaseTime = 32 / kClock;

// The inputs of one correlator; b = 0 asks for the autocorrelation of a.
struct Channels {
    std::int32_t a;
    std::int32_t b;
};

// Gives an engine that is configured but not begun. Trace and histogram lengths are left unset, so
// a test that reads them sets its own first.
ComPtr<FcsFitEngine> makeEngine(std::initializer_list<Channels> correlations, int range = 20,
                                bool baseLine = true) {
    ComPtr<FcsFitEngine> engine = makeCom<FcsFitEngine>();
    // No file is named here; the recording test names one afterwards.
    EXPECT_EQ(engine->SetRawDataFile(nullptr, 1), S_OK);
    EXPECT_EQ(engine->SetCorrelatorCount(static_cast<std::int32_t>(correlations.size())), S_OK);
    std::int32_t index = 0;
    for (const Channels& c : correlations) {
        ComPtr<FcsCorrelator> correlator;
        EXPECT_EQ(engine->GetCorrelator(index++, &correlator), S_OK);
        EXPECT_EQ(correlator->Configure(c.b > 0, c.a, c.b, static_cast<float>(kBaseTime), range,
                                        1e-4f + 1e-10f),
                  S_OK);
        EXPECT_EQ(correlator->SetTiming(2e7f, 0, 8, 8), S_OK);
        EXPECT_EQ(correlator->SetBaseLineCorrection(baseLine), S_OK);
        EXPECT_EQ(correlator->SetOptionA(0), S_OK);
        EXPECT_EQ(correlator->SetOptionB(1), S_OK);
        EXPECT_EQ(correlator->SetPulseDensityBinTime(2e-4f), S_OK);
    }
    return engine;
}

// Feeds the words in chunks of 2048 within a run that the caller has begun. A failed ASSERT leaves
// only this helper, so the calling test carries on after it.
void feed(FcsFitEngine& engine, const std::vector<std::uint16_t>& words) {
    for (std::size_t at = 0; at < words.size(); at += 2048) {
        // The last chunk may be short: 100000 words make 48 full chunks and one of 1696.
        // ProcessData counts bytes, hence 2 * n.
        const std::size_t n = std::min<std::size_t>(2048, words.size() - at);
        ASSERT_EQ(engine.ProcessData(words.data() + at, static_cast<std::int32_t>(2 * n)), S_OK);
    }
}

struct Curve {
    std::vector<double> lags;
    std::vector<double> values;
};

// Sizes the buffers from GetCurveLength, then trims them to the points really written, so callers
// can take lags.size() as the number of valid points. It uses EXPECT because ASSERT does not
// compile in a function that returns a value.
Curve readCurve(FcsFitEngine& engine, std::int32_t index) {
    ComPtr<FcsCorrelator> correlator;
    EXPECT_EQ(engine.GetCorrelator(index, &correlator), S_OK);
    std::int32_t length = 0;
    EXPECT_EQ(correlator->GetCurveLength(&length), S_OK);
    Curve curve{std::vector<double>(static_cast<std::size_t>(length)),
                std::vector<double>(static_cast<std::size_t>(length))};
    std::int32_t count = -1;
    EXPECT_EQ(correlator->GetCurve(curve.lags.data(), curve.values.data(), &count), S_OK);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, length);
    curve.lags.resize(static_cast<std::size_t>(count));
    curve.values.resize(static_cast<std::size_t>(count));
    return curve;
}

// Photons of two inputs, merged into words. `rate` gives the photon rate of an input at a time.
template <class RateAt>
std::vector<std::uint16_t> generate(double seconds, double maxRate, RateAt rateAt,
                                    std::uint64_t seed) {
    // A fixed seed repeats the same stream on each run, so the statistical tolerances of the tests
    // do not fail now and then.
    std::mt19937_64 random(seed);
    std::exponential_distribution<double> gap(maxRate);
    std::uniform_real_distribution<double> accept(0.0, 1.0);
    std::vector<std::pair<std::uint64_t, unsigned>> photons;
    for (unsigned input = 1; input <= 2; ++input) {
        // Candidates come at maxRate and are kept with probability rateAt(t) / maxRate, so rateAt
        // must never exceed maxRate or the peaks would be cut off. With a maximum of 400 kHz, half
        // of the candidates survive where the rate is 200 kHz.
        for (double t = gap(random); t < seconds; t += gap(random)) {
            // Thinning gives an inhomogeneous Poisson stream of rate rateAt(t).
            if (accept(random) * maxRate < rateAt(t)) {
                photons.emplace_back(static_cast<std::uint64_t>(t * kClock), input);
            }
        }
    }
    // The loop above makes all photons of input 1 before those of input 2; sorting by tick puts
    // them into the time order in which the encoder is fed.
    std::sort(photons.begin(), photons.end());
    std::vector<std::uint16_t> words;
    PhotonWordEncoder encoder;
    for (const auto& [tick, input] : photons) {
        encoder.add(tick, input, words);
    }
    encoder.finish(words);
    return words;
}

// The statistical error of one point for independent Poisson bins: lag point i of the
// standard shape, over `seconds`, at `rate` per input.
double poissonSigma(std::size_t i, double seconds, double rateA, double rateB) {
    // The first 16 points belong to level 0 and each further 8 to the next level, whose bins are
    // twice as wide: points 16 to 23 are level 1 with 3.2 microseconds, point 24 starts level 2.
    const int level = i < 16 ? 0 : static_cast<int>((i - 16) / 8 + 1);
    const double width = kBaseTime * std::ldexp(1.0, level);
    // The number of bins in the run stands for the number of products averaged.
    const double pairs = seconds / width;
    const double muA = rateA * width;
    const double muB = rateB * width;
    // For 4 s at 150 kHz per input, level 0 has 2.5 million bins of 0.24 photons each: (17.4 + 4.2
    // + 4.2) / 2.5e6 under the root gives an error of about 0.0032.
    return std::sqrt((1.0 / (muA * muB) + 1.0 / muA + 1.0 / muB) / pairs);
}

TEST(FcsFitEngine, PoissonStreamsCorrelateFlatAtOneWithinTheirError) {
    const double seconds = 4.0;
    const double rate = 150e3;
    ComPtr<FcsFitEngine> engine = makeEngine({{1, 0}, {2, 0}, {1, 2}});
    ASSERT_EQ(engine->BeginRun(), S_OK);
    feed(*engine, generate(
                      seconds, rate, [&](double) { return rate; }, 11));
    // Asked before CompleteRun: once the feeding calls have returned, the engine is expected to
    // have nothing left to work off.
    std::int32_t finished = 0;
    ASSERT_EQ(engine->IsFinished(&finished), S_OK);
    EXPECT_EQ(finished, 1);
    for (std::int32_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const Curve curve = readCurve(*engine, j);
        ASSERT_GT(curve.lags.size(), 120u);
        // The curve starts at a lag of one bin, not at zero.
        EXPECT_NEAR(curve.lags[0], kBaseTime, 1e-12);
        std::size_t checked = 0;
        // Stops at 20 ms, where at least 200 lags fit into the run; longer lags average too few
        // bins for the error estimate to hold. The count after the loop makes sure that a short
        // curve cannot pass by checking next to nothing.
        for (std::size_t i = 0; i < curve.lags.size() && curve.lags[i] < seconds / 200; ++i) {
            // Overlapping products of an autocorrelation share factors: allow twice the error.
            const double sigma = 2.0 * poissonSigma(i, seconds, rate, rate);
            EXPECT_NEAR(curve.values[i], 1.0, 5 * sigma) << "lag " << curve.lags[i];
            ++checked;
        }
        EXPECT_GT(checked, 80u);
    }
    EXPECT_EQ(engine->CompleteRun(), S_OK);
    EXPECT_EQ(readCurve(*engine, 0).lags.size(), readCurve(*engine, 1).lags.size());
}

TEST(FcsFitEngine, ModulatedStreamMatchesItsAnalyticCurve) {
    // Both inputs see one light source whose intensity follows 1 + cos(2 pi f t):
    // G(tau) = 1 + cos(2 pi f tau) / 2, seen through bins of width w as
    // 1 + cos(2 pi f tau) / 2 x sinc^2(pi f w).
    const double seconds = 5.0;
    const double meanRate = 200e3;
    const double f = 1000.0;
    const double pi = std::acos(-1.0);
    // The rate peaks at twice the mean, which is why generate gets 2 * meanRate as its maximum.
    auto rateAt = [&](double t) { return meanRate * (1.0 + std::cos(2 * pi * f * t)); };
    const std::vector<std::uint16_t> words = generate(seconds, 2 * meanRate, rateAt, 21);
    // The same words go through both normalisations, and both must meet the same analytic curve.
    for (const bool baseLine : {true, false}) {
        SCOPED_TRACE(baseLine);
        ComPtr<FcsFitEngine> engine = makeEngine({{1, 0}, {1, 2}}, 20, baseLine);
        ASSERT_EQ(engine->BeginRun(), S_OK);
        feed(*engine, words);
        ASSERT_EQ(engine->CompleteRun(), S_OK);
        for (std::int32_t j = 0; j < 2; ++j) {
            SCOPED_TRACE(j);
            const Curve curve = readCurve(*engine, j);
            std::size_t checked = 0;
            for (std::size_t i = 0; i < curve.lags.size() && curve.lags[i] < 5e-3; ++i) {
                const int level = i < 16 ? 0 : static_cast<int>((i - 16) / 8 + 1);
                // Wide bins smooth the cosine: at level 0 x is about 0.005 and the factor
                // practically 1, while a level 8 bin of 409.6 microseconds gives x of about 1.29
                // and a squared sinc of about 0.56.
                const double x = pi * f * kBaseTime * std::ldexp(1.0, level);
                const double sinc = std::sin(x) / x;
                const double expected =
                    1.0 + 0.5 * std::cos(2 * pi * f * curve.lags[i]) * sinc * sinc;
                // The error grows with the height of the curve, so it is scaled by the expected
                // value; the added 0.002 keeps some tolerance where the statistical error becomes
                // very small.
                const double sigma = 2.0 * expected * poissonSigma(i, seconds, meanRate, meanRate);
                EXPECT_NEAR(curve.values[i], expected, 5 * sigma + 0.002)
                    << "lag " << curve.lags[i];
                ++checked;
            }
            EXPECT_GT(checked, 60u);
        }
    }
}

// A word's tick field holds three less than the ticks it spans, so 97 stands for 100 ticks, and
// 100000 words cover 1e7 ticks or 0.5 s.
TEST(FcsFitEngine, TracesAndHistogramsArePerBinOfARegularStream) {
    // One photon of input 1 every 100 ticks (200000 /s) for 0.5 s.
    std::vector<std::uint16_t> words(100000, makePhotonWord(97, 1));
    ComPtr<FcsFitEngine> engine = makeEngine({{1, 0}});
    ComPtr<FcsCorrelator> correlator;
    ASSERT_EQ(engine->GetCorrelator(0, &correlator), S_OK);
    ASSERT_EQ(correlator->SetCountRateLengthA(10), S_OK);
    ASSERT_EQ(correlator->SetCountRateHistogramLengthA(8), S_OK);
    ASSERT_EQ(correlator->SetPulseDensityHistogramLengthA(64), S_OK);
    ASSERT_EQ(engine->BeginRun(), S_OK);
    feed(*engine, words);
    ASSERT_EQ(engine->CompleteRun(), S_OK);

    // No result is negative, so -1 marks the elements that a getter has not touched.
    std::vector<double> x(64, -1), y(64, -1);
    std::int32_t count = 0;
    // The trace has room for 10 bins. Merged to 256 the 5000 bins would still make 19, too many;
    // merged to 512 they make 9 full ones and a remainder that is not reported.
    ASSERT_EQ(correlator->GetCountRateA(x.data(), y.data(), &count), S_OK);
    // 5000 bins of 1e-4 s merge down to bins of 512 x 1e-4 s, of which 9 are complete.
    ASSERT_EQ(count, 9);
    // The values stay scaled to the unmerged bin time: 200000 photons per second are 20 per 1e-4
    // s, however many bins were merged.
    for (int i = 0; i < count; ++i) {
        EXPECT_DOUBLE_EQ(y[i] / 1e-4, 200000.0);
    }
    EXPECT_EQ(x[9], -1); // nothing beyond the points written

    ASSERT_EQ(correlator->GetCountRateHistogramA(x.data(), y.data(), &count), S_OK);
    ASSERT_EQ(count, 8);
    // 100000 photons have 99999 gaps between them. The lag reported for bin 3 is its lower edge, 3
    // x 32 = 96 ticks.
    EXPECT_EQ(y[3], 99999.0); // every gap is 100 ticks: bin 100 / 32
    EXPECT_DOUBLE_EQ(x[3], 96 / kClock);

    ASSERT_EQ(correlator->GetPulseDensityHistogramA(x.data(), y.data(), &count), S_OK);
    ASSERT_EQ(count, 64);
    // The 0.5 s hold 2500 bins of 2e-4 s, and all of them fall on the same count. The x value is
    // that count itself, so dividing it by the bin time gives the rate.
    EXPECT_EQ(y[40], 2500.0); // 40 photons in each 2e-4 s bin
    EXPECT_DOUBLE_EQ(x[40] / 2e-4, 200000.0);

    // Side B of an autocorrelation has nothing.
    ASSERT_EQ(correlator->GetCountRateB(x.data(), y.data(), &count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST(FcsFitEngine, CurveLengthFollowsTheRangeAndGetCurveNeverWritesBeyondIt) {
    ComPtr<FcsFitEngine> engine = makeEngine({{1, 0}, {1, 2}}, 20);
    ComPtr<FcsCorrelator> correlator;
    ASSERT_EQ(engine->GetCorrelator(0, &correlator), S_OK);
    std::int32_t length = 0;
    ASSERT_EQ(correlator->GetCurveLength(&length), S_OK);
    // Range 20 means 20 levels: 16 points from the first and 8 from each of the other 19, 168 in
    // all.
    EXPECT_EQ(length, 16 + 19 * 8);
    // A new configuration changes the reported length at once, before any run begins, so buffers
    // must be sized after Configure.
    ASSERT_EQ(correlator->Configure(0, 1, 0, 3.2e-6f, 0, 1e-4f), S_OK);
    ASSERT_EQ(correlator->GetCurveLength(&length), S_OK);
    EXPECT_EQ(length, 16); // range 0: one level, as the live display uses it

    ASSERT_EQ(engine->BeginRun(), S_OK);
    // Each word carries a photon of both inputs and spans 23 ticks, so the stream lasts 0.46 s,
    // ample to fill all 16 lags.
    feed(*engine, std::vector<std::uint16_t>(400000, makePhotonWord(20, 3)));
    // One element more than the curve length, preset to -7, shows a write past the end.
    std::vector<double> lags(17, -7), values(17, -7);
    std::int32_t count = 0;
    ASSERT_EQ(correlator->GetCurve(lags.data(), values.data(), &count), S_OK);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(lags[16], -7);
    EXPECT_EQ(values[16], -7);
}

TEST(FcsFitEngine, BadCallsFailAndWordsOutsideARunAreDropped) {
    ComPtr<FcsFitEngine> engine = makeEngine({{1, 0}});
    const std::uint16_t words[] = {0x0105, 0xFF00};
    // Before BeginRun the words are dropped with S_FALSE, which is a success code: a caller that
    // only tests for failure does not notice.
    EXPECT_EQ(engine->ProcessData(words, 4), S_FALSE);
    ASSERT_EQ(engine->BeginRun(), S_OK);
    // The length is in bytes, and three bytes would cut a word in half.
    EXPECT_EQ(engine->ProcessData(words, 3), E_INVALIDARG);
    EXPECT_EQ(engine->ProcessData(nullptr, 4), E_POINTER);
    // A null pointer is accepted when there is nothing to read.
    EXPECT_EQ(engine->ProcessData(nullptr, 0), S_OK);
    EXPECT_EQ(engine->IsFinished(nullptr), E_POINTER);
    ComPtr<FcsCorrelator> correlator;
    EXPECT_EQ(engine->GetCorrelator(1, &correlator), E_INVALIDARG);
    EXPECT_EQ(engine->GetCorrelator(-1, &correlator), E_INVALIDARG);
    EXPECT_EQ(engine->GetCorrelator(0, nullptr), E_POINTER);
    EXPECT_EQ(engine->SetCorrelatorCount(-1), E_INVALIDARG);
    EXPECT_EQ(engine->SetConfigA(0), E_INVALIDARG);
    ASSERT_EQ(engine->GetCorrelator(0, &correlator), S_OK);
    // In turn: an input that does not exist, a cross-correlation without a second input, a base
    // time of zero and a negative range.
    EXPECT_EQ(correlator->Configure(0, 3, 0, 1e-6f, 20, 1e-4f), E_INVALIDARG);
    EXPECT_EQ(correlator->Configure(1, 1, 0, 1e-6f, 20, 1e-4f), E_INVALIDARG);
    EXPECT_EQ(correlator->Configure(0, 1, 0, 0.0f, 20, 1e-4f), E_INVALIDARG);
    EXPECT_EQ(correlator->Configure(0, 1, 0, 1e-6f, -1, 1e-4f), E_INVALIDARG);
    EXPECT_EQ(correlator->SetTiming(2e7f, 2, 8, 8), E_INVALIDARG);
    EXPECT_EQ(correlator->SetCountRateLengthA(65537), E_INVALIDARG);
    // The value set here becomes the upper limit for trace lengths, so 101 now fails although it
    // is far below the 65537 refused before.
    EXPECT_EQ(engine->SetConfigA(100), S_OK);
    EXPECT_EQ(correlator->SetCountRateLengthA(101), E_INVALIDARG);
    EXPECT_EQ(correlator->GetCurve(nullptr, nullptr, nullptr), E_POINTER);
    // A base time below one clock tick cannot be run.
    EXPECT_EQ(correlator->Configure(0, 1, 0, 1e-9f, 20, 1e-4f), S_OK);
    // 1e-9 s is 0.02 ticks. Configure takes the value without complaint and the refusal comes only
    // here, so the result of BeginRun has to be checked too.
    EXPECT_EQ(engine->BeginRun(), E_INVALIDARG);
}

TEST(FcsFitEngine, AbandonedRunDropsItsResults) {
    ComPtr<FcsFitEngine> engine = makeEngine({{1, 0}});
    ASSERT_EQ(engine->BeginRun(), S_OK);
    feed(*engine, std::vector<std::uint16_t>(10000, makePhotonWord(20, 1)));
    // The curve can be read while the run is still open; this also proves that there was something
    // for AbandonRun to drop.
    EXPECT_GT(readCurve(*engine, 0).lags.size(), 0u);
    ASSERT_EQ(engine->AbandonRun(), S_OK);
    EXPECT_EQ(readCurve(*engine, 0).lags.size(), 0u);
    // Abandoning also ends the run, so later words are dropped as they are before a first
    // BeginRun.
    EXPECT_EQ(engine->ProcessData(std::vector<std::uint16_t>(4).data(), 8), S_FALSE);
}

TEST(FcsFitEngine, ResultsCanBeReadOnAnotherThreadWhileWordsAreFed) {
    ComPtr<FcsFitEngine> engine = makeEngine({{1, 0}, {1, 2}});
    ComPtr<FcsCorrelator> correlator;
    ASSERT_EQ(engine->GetCorrelator(1, &correlator), S_OK);
    ASSERT_EQ(correlator->SetCountRateLengthA(100), S_OK);
    ASSERT_EQ(engine->BeginRun(), S_OK);
    const std::vector<std::uint16_t> words = generate(
        0.2, 300e3, [](double) { return 300e3; }, 3);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        // 200 elements hold both the 168 points of the curve at range 20 and the 100 of the trace.
        std::vector<double> x(200), y(200);
        while (!done.load()) {
            std::int32_t finished = 0, count = 0;
            EXPECT_EQ(engine->IsFinished(&finished), S_OK);
            EXPECT_EQ(correlator->GetCurve(x.data(), y.data(), &count), S_OK);
            EXPECT_EQ(correlator->GetCountRateA(x.data(), y.data(), &count), S_OK);
            EXPECT_LE(count, 100);
        }
    });
    // A failure inside feed returns here instead of ending the test, so the reader is still told
    // to stop and joined. An ASSERT placed directly between the thread's start and its join could
    // return early and destroy a joinable thread, which terminates the program.
    feed(*engine, words);
    done = true;
    reader.join();
    EXPECT_EQ(engine->CompleteRun(), S_OK);
    // Reading alongside must not disturb the run: the finished curve still has most of its 168
    // points.
    EXPECT_GT(readCurve(*engine, 1).lags.size(), 100u);
}

TEST(FcsFitEngine, RecordsTheWordsOfEachRunWhenAFileIsNamed) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "fcs_engine_record.raw";
    // Clears what an earlier, interrupted run may have left, so that the bytes compared below come
    // from this run.
    std::filesystem::remove(path);
    ComPtr<FcsFitEngine> engine = makeEngine({{1, 0}});
    ASSERT_EQ(engine->SetRawDataFile(path.c_str(), 1), S_OK);
    ASSERT_EQ(engine->BeginRun(), S_OK);
    EXPECT_EQ(engine->recordingFile(), path.string());
    const std::uint16_t words[] = {0x0105, 0xFF00};
    ASSERT_EQ(engine->ProcessData(words, 4), S_OK);
    // The run is completed before the file is opened for reading, so the comparison sees the whole
    // recording.
    ASSERT_EQ(engine->CompleteRun(), S_OK);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The file id comes first, then each word with its low byte first: 0x0105 as 05 01 and 0xFF00
    // as 00 FF. The explicit length of 4 is needed because the third byte is zero and would
    // otherwise end the string.
    EXPECT_EQ(bytes, std::string(kRawPhotonFileId) + std::string("\x05\x01\x00\xFF", 4));
    std::filesystem::remove(path);
}

} // namespace
} // namespace platform
