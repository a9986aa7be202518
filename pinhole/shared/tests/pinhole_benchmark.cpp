// pinhole_benchmark [rounds]: SmoothData on a 512-point focus curve (every 30th point weighted,
// lambda 1e4, as the adjustment smooths it) beside Eigen's sparse LDLT factor-and-solve of the
// same band system, built once beforehand, in the same run. Prints both times per call and their
// ratio; the goal is a ratio of at most 1.5. Then the engine's figures (engine_benchmark.cpp) and
// the numerical module's elimination (numerical_benchmark.cpp), and the program's database Select
// (pinhole/program/database/tests/database_benchmark.cpp), and ScanLine through its face
// (faces_benchmark.cpp), and the program's WriteHistory
// (pinhole/program/shell/tests/history_benchmark.cpp), and the program engine's AttachObjects
// (pinhole/program/engine/tests/adjuster_benchmark.cpp).
#include <pinhole/shared/numerical.h>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pinhole::benchmark {
bool RunEngineBenchmarks(int rounds);
bool RunGaussJordanBenchmark(int rounds);
bool RunSelectBenchmark(int rounds);
bool RunScanLineFaceBenchmark();
bool RunWriteHistoryBenchmark(int rounds);
bool RunAttachObjectsBenchmark(int rounds);
} // namespace pinhole::benchmark

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPoints = 512;
constexpr double kLambda = 1e4;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const int n = kPoints;

    pinhole::NumVector y = pinhole::CreateVector(1, n);
    pinhole::NumVector w = pinhole::CreateVector(1, n);
    pinhole::NumVector z = pinhole::CreateVector(1, n);
    Eigen::VectorXd wy(n);
    std::vector<Eigen::Triplet<double>> entries;
    for (int i = 1; i <= n; ++i) {
        y[i] = 200.0 * std::exp(-std::pow((i - 300.0) / 60.0, 2)) + (i * 37 % 11);
        w[i] = (i - 1) % 30 == 0 || i == n ? 1.0 : 0.0;
        wy[i - 1] = w[i] * y[i];
        entries.emplace_back(i - 1, i - 1, w[i]);
    }
    // lambda DᵀD, one second difference (1, -2, 1) at a time.
    for (int k = 0; k + 2 < n; ++k) {
        const double d[3] = {1.0, -2.0, 1.0};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                entries.emplace_back(k + a, k + b, kLambda * d[a] * d[b]);
    }
    Eigen::SparseMatrix<double> system(n, n);
    system.setFromTriplets(entries.begin(), entries.end());

    // Both once before timing, and their results compared.
    pinhole::SmoothData(y, w, z, n, kLambda);
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt;
    ldlt.compute(system);
    Eigen::VectorXd reference = ldlt.solve(wy);
    double largestDifference = 0.0;
    for (int i = 1; i <= n; ++i)
        largestDifference = std::max(largestDifference, std::fabs(z[i] - reference[i - 1]));

    double sink = 0.0;
    const Clock::time_point smoothStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        pinhole::SmoothData(y, w, z, n, kLambda);
        sink += z[n / 2];
    }
    const double smoothSeconds = Seconds(Clock::now() - smoothStart);

    const Clock::time_point eigenStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> factor;
        factor.compute(system);
        reference = factor.solve(wy);
        sink += reference[n / 2];
    }
    const double eigenSeconds = Seconds(Clock::now() - eigenStart);

    const double smoothMicros = 1e6 * smoothSeconds / rounds;
    const double eigenMicros = 1e6 * eigenSeconds / rounds;
    std::printf("SmoothData, %d points:                 %9.3f us per call\n", n, smoothMicros);
    std::printf("Eigen SimplicialLDLT factor and solve: %9.3f us per call\n", eigenMicros);
    std::printf("ratio SmoothData / Eigen:              %9.3f (goal <= 1.5)\n",
                smoothMicros / eigenMicros);
    std::printf("largest difference of the results:     %9.3g (checksum %g)\n", largestDifference,
                sink);
    const bool engineMet = pinhole::benchmark::RunEngineBenchmarks(rounds);
    const bool eliminationMet = pinhole::benchmark::RunGaussJordanBenchmark(rounds);
    const bool selectMet = pinhole::benchmark::RunSelectBenchmark(rounds);
    const bool faceMet = pinhole::benchmark::RunScanLineFaceBenchmark();
    const bool historyMet = pinhole::benchmark::RunWriteHistoryBenchmark(rounds);
    const bool attachMet = pinhole::benchmark::RunAttachObjectsBenchmark(rounds);
    const bool met = smoothMicros <= 1.5 * eigenMicros && engineMet && eliminationMet &&
                     selectMet && faceMet && historyMet && attachMet;
    return met ? 0 : 1;
}
