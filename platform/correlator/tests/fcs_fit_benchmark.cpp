// `fcs_fit_benchmark [rounds]`: the evaluations of model and Jacobian that a fit of 200 points with
// three components and the triplet term takes (goal: at most 300), and the time of drawing a model
// curve at those lags beside a plain loop of 1 / (1 + tau / tauD) over them (goal: at most 3x),
// and how long a running fit of a long curve takes to end after it is aborted (goal: 200 ms).
#include <platform/correlator/fcs_fit_engine.h>
#include <platform/correlator/fcs_fit_object.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    using namespace platform;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    std::vector<double> lags(200);
    for (std::size_t i = 0; i < lags.size(); ++i)
        lags[i] = 1e-4 * std::pow(10.0, 7.0 * static_cast<double>(i) / (lags.size() - 1));
    FcsFitModel truth = *FcsFitModel::OfCode(6);
    truth.values = {0.8, 7.0, 0.15, 0.001, 0.2, 0.02, 0.3, 0.4, 0.5, 10.0};
    std::vector<double> curve;
    for (const double tau : lags)
        curve.push_back(*FcsModelValue(truth, tau));

    // The fit, from starts a little off, as the data server sets it up (F3 fixed).
    FcsFitEngine engine;
    ComPtr<FcsFitObject> fit;
    if (engine.GetFitObject(&fit) < 0 || fit->SetModel(6) < 0)
        return 1;
    ComPtr<FcsFitParameter> p[kFcsParameterCount];
    fit->GetGlobalParameters(&p[0], &p[1], &p[2], &p[3]);
    for (std::int32_t c = 0; c < 3; ++c)
        fit->GetComponentParameters(c, &p[4 + 2 * c], &p[5 + 2 * c]);
    const double lower[] = {0.001, 0.1, 0.0, 0.000001, 0.0, 0.001, 0.0, 0.001, 0.0, 0.001};
    const double upper[] = {2000, 1000, 1.0, 0.1, 1.0, 10000, 1.0, 10000, 1.0, 10000};
    for (std::size_t i = 0; i < kFcsParameterCount; ++i) {
        p[i]->SetLowerBound(lower[i]);
        p[i]->SetUpperBound(upper[i]);
        p[i]->SetValue(truth.values[i] * (i % 2 == 0 ? 1.3 : 0.75));
        p[i]->SetMode(i == kFcsFraction3 ? 1 : 0);
    }
    p[kFcsFraction3]->SetValue(truth.values[kFcsFraction3]);
    fit->SetData(lags.data(), curve.data(), curve.data(), static_cast<std::int32_t>(lags.size()));
    const auto fitStart = Clock::now();
    const HResult fitted = fit->Fit();
    const double fitTime = Seconds(Clock::now() - fitStart);
    std::printf("fit of 200 points, 3 components with triplet: %s, %d evaluations of model and "
                "Jacobian (goal <= 300), %.2f ms\n",
                fitted >= 0 ? "converged" : fit->ErrorDescription().c_str(), fit->Evaluations(),
                fitTime * 1e3);

    // Drawing: the model at every lag, beside the plain loop over the same lags.
    volatile double sink = 0.0;
    std::vector<double> drawn(lags.size());
    const auto drawing = [&](const FcsFitModel& model) {
        const auto start = Clock::now();
        for (int r = 0; r < rounds; ++r) {
            if (!FcsModelCurve(model, lags, drawn))
                return -1.0;
            sink = sink + drawn[r % drawn.size()];
        }
        return Seconds(Clock::now() - start);
    };
    FcsFitModel single = *FcsFitModel::OfCode(1);
    single.values = {2.5, 6.0, 0.0, 0.0, 1.0, 0.05, 0.0, 0.0, 0.0, 0.0};
    const double draw = drawing(truth);
    const double drawSingle = drawing(single);
    const auto plainStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        const double tauD = truth.values[kFcsDiffusionTime1] + r * 1e-300;
        for (std::size_t i = 0; i < lags.size(); ++i)
            drawn[i] = 1.0 / (1.0 + lags[i] / tauD);
        sink = sink + drawn[r % drawn.size()];
    }
    const double plain = Seconds(Clock::now() - plainStart);
    std::printf("plain loop of 1/(1 + tau/tauD) over 200 lags: %.3f us\n", plain / rounds * 1e6);
    std::printf("model curve, one component: %.3f us, ratio %.2f (goal <= 3)\n",
                drawSingle / rounds * 1e6, drawSingle / plain);
    std::printf("model curve, three components with triplet: %.3f us, ratio %.2f\n",
                draw / rounds * 1e6, draw / plain);

    // A stop: a fit of a long curve from far-off starts, aborted once it runs; the time from the
    // abort to the fit's return.
    std::vector<double> longLags(400000), longCurve;
    for (std::size_t i = 0; i < longLags.size(); ++i)
        longLags[i] = 1e-4 * std::pow(10.0, 7.0 * static_cast<double>(i) / (longLags.size() - 1));
    for (const double tau : longLags)
        longCurve.push_back(*FcsModelValue(truth, tau) * (1.0 + 1e-3 * std::sin(tau * 1e3)));
    for (std::size_t i = 0; i < kFcsParameterCount; ++i)
        p[i]->SetValue(truth.values[i] * (i % 2 == 0 ? 3.0 : 0.2));
    fit->SetData(longLags.data(), longCurve.data(), longCurve.data(),
                 static_cast<std::int32_t>(longLags.size()));
    std::atomic<bool> running{false};
    Clock::time_point returned;
    std::thread fitting([&] {
        running.store(true);
        (void)fit->Fit();
        returned = Clock::now();
    });
    while (!running.load())
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // well into the fit
    const auto aborted = Clock::now();
    fit->Abort();
    fitting.join();
    std::printf("a fit of %zu points ended %.2f ms after its abort (goal <= 200), after %d "
                "evaluations\n",
                longLags.size(), Seconds(returned - aborted) * 1e3, fit->Evaluations());
    return fitted >= 0 ? 0 : 1;
}
