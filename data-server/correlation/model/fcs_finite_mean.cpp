// FiniteMean: two points at a time in SSE2 where the processor has it, else one by one.
#include <data-server/correlation/model/fcs_finite_mean.h>

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostra {

namespace {

#if defined(__SSE2__)
// x - x is 0 for a finite x and NaN for an infinite or NaN one.
__m128d finiteBoth(__m128d a, __m128d b) {
    const __m128d zero = _mm_setzero_pd();
    // A lane is all ones only where both a and b are finite, so a value and its time are kept or
    // dropped together.
    return _mm_and_pd(_mm_cmpeq_pd(_mm_sub_pd(a, a), zero), _mm_cmpeq_pd(_mm_sub_pd(b, b), zero));
}
#endif

} // namespace

// The fast path stores its sums instead of adding them to what is there, so the arrays must still
// be zero: this cannot follow AddRepeat on the same arrays.
void FiniteMean::AddWhole(const double* const* values, const double* const* times,
                          std::int32_t repeats) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    const __m128d zero = _mm_setzero_pd(), all = _mm_set1_pd(static_cast<double>(repeats));
    // With 5 points the pairs 0-1 and 2-3 are handled here and point 4 falls to the last loop.
    for (; i + 2 <= m_count; i += 2) {
        __m128d v = zero, t = zero;
        for (std::int32_t r = 0; r < repeats; ++r) {
            v = _mm_add_pd(v, _mm_loadu_pd(values[r] + i));
            t = _mm_add_pd(t, _mm_loadu_pd(times[r] + i));
        }
        // One mask bit per point: 3 means both sums are finite. Otherwise nothing has been stored
        // yet, so addOne starts both points from their zero sums.
        if (_mm_movemask_pd(finiteBoth(v, t)) == 3) {
            _mm_storeu_pd(m_values + i, v);
            _mm_storeu_pd(m_times + i, t);
            _mm_storeu_pd(m_counts + i, all);
            continue;
        }
        for (const std::int32_t j : {i, i + 1})
            for (std::int32_t r = 0; r < repeats; ++r)
                addOne(j, values[r][j], times[r][j]);
    }
#endif
    for (; i < m_count; ++i)
        for (std::int32_t r = 0; r < repeats; ++r)
            addOne(i, values[r][i], times[r][i]);
}

// Points from `count` on keep their sums and counts, so a shorter repeat simply has no weight
// there.
void FiniteMean::AddRepeat(const double* values, const double* times, std::int32_t count) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    const __m128d one = _mm_set1_pd(1.0);
    for (; i + 2 <= count; i += 2) {
        const __m128d a = _mm_loadu_pd(values + i), b = _mm_loadu_pd(times + i);
        const __m128d finite = finiteBoth(a, b);
        // The mask turns a rejected sample into +0.0, and below it turns the 1.0 added to the
        // count into 0.0, without a branch.
        _mm_storeu_pd(m_values + i, _mm_add_pd(_mm_loadu_pd(m_values + i), _mm_and_pd(finite, a)));
        _mm_storeu_pd(m_times + i, _mm_add_pd(_mm_loadu_pd(m_times + i), _mm_and_pd(finite, b)));
        _mm_storeu_pd(m_counts + i,
                      _mm_add_pd(_mm_loadu_pd(m_counts + i), _mm_and_pd(finite, one)));
    }
#endif
    for (; i < count; ++i)
        addOne(i, values[i], times[i]);
}

// Call once, after all adding: the sums are replaced by means in place while the counts stay, so a
// second call would divide again. Samples 2, NaN and 4 leave sum 6 and count 2, hence mean 3.
void FiniteMean::Finish() {
    const double none = std::nan("");
    std::int32_t i = 0;
#if defined(__SSE2__)
    const __m128d zero = _mm_setzero_pd(), nan = _mm_set1_pd(none);
    for (; i + 2 <= m_count; i += 2) {
        const __m128d n = _mm_loadu_pd(m_counts + i), empty = _mm_cmpeq_pd(n, zero);
        const __m128d v = _mm_div_pd(_mm_loadu_pd(m_values + i), n);
        const __m128d t = _mm_div_pd(_mm_loadu_pd(m_times + i), n);
        // Selects per lane: NaN where the count is 0, the quotient elsewhere.
        _mm_storeu_pd(m_values + i, _mm_or_pd(_mm_and_pd(empty, nan), _mm_andnot_pd(empty, v)));
        _mm_storeu_pd(m_times + i, _mm_or_pd(_mm_and_pd(empty, nan), _mm_andnot_pd(empty, t)));
    }
#endif
    for (; i < m_count; ++i) {
        const bool empty = m_counts[i] == 0;
        m_values[i] = empty ? none : m_values[i] / m_counts[i];
        m_times[i] = empty ? none : m_times[i] / m_counts[i];
    }
}

void FiniteMean::addOne(std::int32_t i, double value, double time) {
    // A finite value with a non-finite time is left out too, so both means rest on the same
    // samples and share one count.
    const bool finite = std::isfinite(value) && std::isfinite(time);
    m_values[i] += finite ? value : 0.0;
    m_times[i] += finite ? time : 0.0;
    m_counts[i] += finite ? 1.0 : 0.0;
}

} // namespace ostra
