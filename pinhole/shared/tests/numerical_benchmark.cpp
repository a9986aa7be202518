// The numerical module's part of pinhole_benchmark: GaussJordan of a 50 x 50 system with two
// right-hand sides beside Eigen's FullPivLU inverse of the same matrix, in the same run.
#include <pinhole/shared/numerical.h>

#include <Eigen/LU>

#include <chrono>
#include <cstdio>
#include <random>

namespace pinhole::benchmark {

bool RunGaussJordanBenchmark(int rounds) {
    using Clock = std::chrono::steady_clock;
    constexpr std::int32_t n = 50;
    rounds = std::max(1, rounds / 20);
    std::mt19937 random(50);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    Eigen::MatrixXd matrix(n, n);
    for (std::int32_t r = 0; r < n; ++r)
        for (std::int32_t c = 0; c < n; ++c)
            matrix(r, c) = entry(random) + (r == c ? 4.0 : 0.0);
    NumMatrix a = CreateMatrix(1, n, 1, n);
    NumMatrix b = CreateMatrix(1, n, 1, 2);
    const auto load = [&] {
        for (std::int32_t r = 1; r <= n; ++r) {
            for (std::int32_t c = 1; c <= n; ++c)
                a(r, c) = matrix(r - 1, c - 1);
            b(r, 1) = 1.0;
            b(r, 2) = r;
        }
    };

    double sink = 0.0;
    double ours = 0.0;
    for (int r = 0; r < rounds; ++r) {
        load(); // outside the time: the elimination works in place
        const Clock::time_point start = Clock::now();
        GaussJordan(a, n, b, 2);
        ours += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        sink += a(n / 2, n / 2);
    }
    const Eigen::MatrixXd inverse = matrix.fullPivLu().inverse();
    double largest = 0.0;
    for (std::int32_t r = 1; r <= n; ++r)
        for (std::int32_t c = 1; c <= n; ++c)
            largest = std::max(largest, std::abs(a(r, c) - inverse(r - 1, c - 1)));

    double eigen = 0.0;
    for (int r = 0; r < rounds; ++r) {
        const Clock::time_point start = Clock::now();
        const Eigen::MatrixXd inv = matrix.fullPivLu().inverse();
        eigen += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        sink += inv(n / 2, n / 2);
    }
    ours /= rounds;
    eigen /= rounds;
    std::printf("GaussJordan, 50 x 50 and 2 right sides:  %9.3f us per call\n", ours);
    std::printf("Eigen FullPivLU inverse, 50 x 50:        %9.3f us per call\n", eigen);
    std::printf("ratio GaussJordan / Eigen:               %9.3f (goal <= 3)\n", ours / eigen);
    std::printf("largest difference of the inverses:      %9.3g (checksum %g)\n", largest, sink);
    return ours <= 3.0 * eigen;
}

} // namespace pinhole::benchmark
