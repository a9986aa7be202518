// The measured curves, bookkeeping and fit records of one correlation measurement.
#include <data-server/correlation/model/fcs_data_set.h>

#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_entries.h>
#include <data-server/correlation/model/fcs_finite_mean.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace ostra {

namespace {

template <class T>
T loadShared(const T* at) {
    return std::atomic_ref(*const_cast<T*>(at)).load(std::memory_order_relaxed);
}
template <class T>
void storeShared(T* at, T value) {
    std::atomic_ref(*at).store(value, std::memory_order_relaxed);
}

constexpr std::int32_t kFinished = 2;

// Samples 4 to 15 of a correlation curve give the amplitude that the counts per molecule use.
constexpr std::int32_t kAmplitudeFirst = 4;
constexpr std::int32_t kAmplitudeEnd = 16;

// The mean of the finite values, or nothing when there is none.
std::optional<double> finiteMean(const double* values, std::int32_t n) {
    double sum = 0;
    std::int32_t used = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (std::isfinite(values[i])) {
            sum += values[i];
            ++used;
        }
    }
    if (used == 0)
        return std::nullopt;
    const double mean = sum / used;
    return std::isfinite(mean) ? std::optional(mean) : std::nullopt;
}

using MethodSettings = IOleFcsMeasureParameters;

} // namespace

CFcsDataSet::CFcsDataSet() = default;

CFcsDataSet::~CFcsDataSet() {
    freeAll();
    if (m_method)
        m_method->Close();
}

void CFcsDataSet::freeAll() {
    for (CurveGroup& g : m_groups) {
        g.FreeCurves();
        g.usage.Free();
    }
    m_averageType.Free();
    m_numberOutliers.Free();
    m_fit.Free();
    m_designFit.Free();
    m_measureFlags.Free();
    m_measureDate.Free();
    m_selected.Free();
    m_channels = m_correlations = m_positions = m_repeats = m_kinetics = 0;
}

bool CFcsDataSet::Create(std::int32_t positions, std::int32_t kinetics, std::int32_t repeats,
                         std::int32_t correlations, std::int32_t channels) {
    std::unique_lock guard(m_buffersLock);
    freeAll();
    const std::int32_t P = positions, K = kinetics, R = repeats, Co = correlations, Ch = channels;
    // repeats + 1 must not overflow; every other bound is the shape's.
    const bool made =
        R < INT32_MAX && group(FcsCurveKind::CountRate).usage.CreateShared(false, {P, K, R, Ch}) &&
        group(FcsCurveKind::CountRateHistogram).usage.CreateShared(false, {P, K, R, Ch}) &&
        group(FcsCurveKind::PulseDensityHistogram).usage.CreateShared(false, {P, K, R, Ch}) &&
        group(FcsCurveKind::Correlation).usage.CreateShared(false, {P, K, R, Co}) &&
        m_selected.Create({P, K, R + 1, Co}) && m_averageType.Create({P, K, Co}) &&
        m_numberOutliers.Create({P, K, Co}) && m_measureFlags.Create({P, K, R, Co}) &&
        m_measureDate.Create({P, K, R + 1, Co}) && m_fit.CreateRecords({P, K, R + 1, Co}) &&
        m_designFit.CreateRecords({P, K, R + 1, Co});
    if (!made) {
        freeAll();
        return false;
    }
    m_positions = P;
    m_kinetics = K;
    m_repeats = R;
    m_correlations = Co;
    m_channels = Ch;
    return true;
}

bool CFcsDataSet::AllocateBuffers(std::int32_t correlationLength, std::int32_t countRateLength,
                                  std::int32_t countRateHistogramLength,
                                  std::int32_t pulseDensityHistogramLength) {
    const std::pair<FcsCurveKind, std::int32_t> requests[] = {
        {FcsCurveKind::CountRate, countRateLength},
        {FcsCurveKind::CountRateHistogram, countRateHistogramLength},
        {FcsCurveKind::PulseDensityHistogram, pulseDensityHistogramLength},
        {FcsCurveKind::Correlation, correlationLength},
    };
    std::unique_lock guard(m_buffersLock);
    for (const auto& [kind, length] : requests)
        if (length >= 0)
            group(kind).FreeCurves();
    if (m_positions == 0) // not created: nothing may be allocated
        return std::none_of(std::begin(requests), std::end(requests),
                            [](const auto& r) { return r.second > 0; });
    for (const auto& [kind, length] : requests) {
        if (length <= 0)
            continue;
        CurveGroup& g = group(kind);
        const std::int32_t items = itemCount(kind);
        if (!g.values.CreateShared(false, {m_positions, m_kinetics, m_repeats, items, length}) ||
            !g.times.CreateShared(false, {m_positions, m_kinetics, m_repeats, items, length})) {
            for (const auto& [undo, undoLength] : requests)
                if (undoLength >= 0)
                    group(undo).FreeCurves();
            return false;
        }
        g.length = length;
    }
    return true;
}

// ---- method ----

CFcsMeasureParameters* CFcsDataSet::GetMeasureParameters() {
    try {
        std::call_once(m_methodMade,
                       [this] { m_method = platform::makeCom<CFcsMeasureParameters>(); });
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return m_method.get();
}

bool CFcsDataSet::SetMeasureParameters(CFcsMeasureParameters* source) {
    CFcsMeasureParameters* method = GetMeasureParameters();
    return method && source && method->CopyFrom(source);
}

bool CFcsDataSet::ApplyFitSettings(CFcsMeasureParameters* method) {
    if (!method)
        return false;
    const auto& correlations = method->Correlations();
    std::int32_t k = 0;
    for (std::int32_t b = 0; b < correlations.GetCount() && k < m_correlations; ++b) {
        const CFcsCorrelationEntry& e = *correlations.GetAt(b);
        if (e.channelA <= 0 && e.channelB <= 0)
            continue;
        const std::int32_t firstRepeat = m_repeats >= 2 ? -1 : 0;
        for (std::int32_t kin = 0; kin < m_kinetics; ++kin)
            for (std::int32_t r = firstRepeat; r < m_repeats; ++r)
                for (std::int32_t p = 0; p < m_positions; ++p) {
                    const bool ok = setFitValue(p, kin, r, k, true, [&e](FcsFitParameters& f) {
                        f.FitNumberComponents = e.numberComponents;
                        f.UseTriplet = 1;
                        f.FitStartDiffusionTime1 = f.FitDiffusionTime1 = e.diffusionTime1;
                        f.FitDiffusionTime1Type = e.diffusionTime1Type;
                        f.FitStartDiffusionTime2 = f.FitDiffusionTime2 = e.diffusionTime2;
                        f.FitDiffusionTime2Type = e.diffusionTime2Type;
                        f.FitStartDiffusionTime3 = f.FitDiffusionTime3 = e.diffusionTime3;
                        f.FitDiffusionTime3Type = e.diffusionTime3Type;
                        f.FitStartFraction1 = f.FitFraction1 = e.fraction1;
                        f.FitFraction1Type = e.fraction1Type;
                        f.FitStartFraction2 = f.FitFraction2 = e.fraction2;
                        f.FitFraction2Type = e.fraction2Type;
                        f.FitStartFraction3 = f.FitFraction3 = e.fraction3;
                        f.FitFraction3Type = e.fraction3Type;
                        f.FitStartNumberParticles = f.FitNumberParticles = e.numberParticles;
                        f.FitNumberParticlesType = e.numberParticlesType;
                        f.FitStartStructureParam = f.FitStructureParam = e.structureParam;
                        f.FitStructureParamType = e.structureParamType;
                        f.FitStartTripletFraction = f.FitTripletFraction = e.tripletFraction;
                        f.FitTripletFractionType = e.tripletFractionType;
                        f.FitStartTripletLifetime = f.FitTripletLifetime = e.tripletLifetime;
                        f.FitTripletLifetimeType = e.tripletLifetimeType;
                        f.SkipStart = e.skipStartChannels;
                        f.SkipEnd = e.skipEndChannels;
                    });
                    if (!ok)
                        return false;
                }
        ++k;
    }
    return true;
}

bool CFcsDataSet::SelectSinglePosition(std::int32_t index) {
    CFcsMeasureParameters* method = GetMeasureParameters();
    CFcsSampleCarrier* carrier = method ? method->GetSampleCarrierObject() : nullptr;
    if (!carrier)
        return false;
    if (carrier->GetKyrPositions()) {
        for (std::int32_t i = 0; i < carrier->GetNumberSamplePositions(); ++i)
            carrier->SetPositionUsage(i, i == index ? 1 : 0);
        return true;
    }
    const std::int64_t cells = std::int64_t{carrier->GetRows()} * carrier->GetColumns();
    if (index < 0 || index >= cells)
        return false;
    for (std::int32_t cell = 0; cell < cells; ++cell)
        carrier->PutSampleInChamber(cell, cell == index);
    return true;
}

namespace {
bool getText(CFcsMeasureParameters* method, const platform::MemberInfo& row, CSafeString& text) {
    return method && text.Assign(method->GetText(SettingIndex(row)));
}
bool putText(CFcsMeasureParameters* method, const platform::MemberInfo& row, const char* text) {
    if (!method)
        return false;
    method->PutText(SettingIndex(row), text ? text : "");
    return true;
}
} // namespace

bool CFcsDataSet::GetMeasureTask(CSafeString& text) {
    return getText(GetMeasureParameters(), MethodSettings::MeasureTask, text);
}
bool CFcsDataSet::SetMeasureTask(const char* text) {
    return putText(GetMeasureParameters(), MethodSettings::MeasureTask, text);
}
bool CFcsDataSet::GetMeasureSampleComment(CSafeString& text) {
    return getText(GetMeasureParameters(), MethodSettings::MeasureSampleComment, text);
}
bool CFcsDataSet::SetMeasureSampleComment(const char* text) {
    return putText(GetMeasureParameters(), MethodSettings::MeasureSampleComment, text);
}
bool CFcsDataSet::GetAutoSaveDirectory(CSafeString& text) {
    return getText(GetMeasureParameters(), MethodSettings::AutoSaveDirectory, text);
}
bool CFcsDataSet::SetAutoSaveDirectory(const char* text) {
    return putText(GetMeasureParameters(), MethodSettings::AutoSaveDirectory, text);
}
bool CFcsDataSet::SetMethodName(const char* name) {
    return putText(GetMeasureParameters(), MethodSettings::MethodName, name);
}
bool CFcsDataSet::GetMeasureTime(double& seconds) {
    CFcsMeasureParameters* method = GetMeasureParameters();
    if (!method)
        return false;
    seconds = method->GetReal(SettingIndex(MethodSettings::MeasureTime));
    return true;
}

// ---- buffer names ----

std::int32_t CFcsDataSet::GetBufferLength(FcsCurveKind kind) const {
    std::shared_lock guard(m_buffersLock);
    return group(kind).length;
}

bool CFcsDataSet::GetMappingNames(FcsCurveKind kind, CSafeString& usage, CSafeString& values,
                                  CSafeString& times) {
    std::unique_lock guard(m_buffersLock);
    CurveGroup& g = group(kind);
    // The group's blocks go into named mappings now, when another process is to write them.
    return g.length > 0 && g.usage.Share() && g.values.Share() && g.times.Share() &&
           g.usage.GetMappingName(usage) && g.values.GetMappingName(values) &&
           g.times.GetMappingName(times);
}
bool CFcsDataSet::GetCountRateMappingNames(CSafeString& usage, CSafeString& countRate,
                                           CSafeString& time) {
    return GetMappingNames(FcsCurveKind::CountRate, usage, countRate, time);
}
bool CFcsDataSet::GetCountRateHistogramMappingNames(CSafeString& usage, CSafeString& frequency,
                                                    CSafeString& timeDifference) {
    return GetMappingNames(FcsCurveKind::CountRateHistogram, usage, frequency, timeDifference);
}
bool CFcsDataSet::GetPulseDensityHistogramMappingNames(CSafeString& usage, CSafeString& frequency,
                                                       CSafeString& pulseCount) {
    return GetMappingNames(FcsCurveKind::PulseDensityHistogram, usage, frequency, pulseCount);
}
bool CFcsDataSet::GetCorrelationMappingNames(CSafeString& usage, CSafeString& curve,
                                             CSafeString& time) {
    return GetMappingNames(FcsCurveKind::Correlation, usage, curve, time);
}

// ---- curves ----

std::int32_t CFcsDataSet::validSamples(const CurveGroup& g, std::int32_t p, std::int32_t k,
                                       std::int32_t r, std::int32_t item) const {
    const std::int32_t* usage = g.usage.At({p, k, r, item});
    return usage ? std::min(CFcsUsageArray::Load(usage), g.length) : 0;
}

std::int32_t CFcsDataSet::storedCurve(FcsCurveKind kind, std::int32_t p, std::int32_t k,
                                      std::int32_t r, std::int32_t item, const double*& values,
                                      const double*& times) const {
    const CurveGroup& g = group(kind);
    if (g.length <= 0 || item < 0 || item >= itemCount(kind) || r < 0)
        return 0;
    const std::int32_t n = validSamples(g, p, k, r, item);
    values = g.values.At({p, k, r, item, 0});
    times = g.times.At({p, k, r, item, 0});
    return n > 0 && values && times ? n : 0;
}

std::int32_t CFcsDataSet::GetCurve(FcsCurveKind kind, std::int32_t p, std::int32_t k,
                                   std::int32_t r, std::int32_t item, std::vector<double>& values,
                                   std::vector<double>& times) const {
    values.clear();
    times.clear();
    std::shared_lock guard(m_buffersLock);
    const CurveGroup& g = group(kind);
    if (g.length <= 0 || item < 0 || item >= itemCount(kind))
        return 0;
    if (r < 0) {
        if (m_repeats != 1)
            return averageCurve(g, p, k, item, values, times);
        r = 0;
    }
    const double* v = nullptr;
    const double* t = nullptr;
    const std::int32_t n = storedCurve(kind, p, k, r, item, v, t);
    if (n <= 0)
        return 0;
    try {
        values.assign(v, v + n);
        times.assign(t, t + n);
    } catch (const std::bad_alloc&) {
        values = {};
        times = {};
        return 0;
    }
    return n;
}

namespace {

// Scratch of `n` zeros on the stack when it is small, else on the heap.
template <class T, std::size_t Small>
class Scratch {
public:
    explicit Scratch(std::size_t n) {
        if (n <= Small) {
            std::fill_n(m_small, n, T{});
            m_data = m_small;
        } else {
            m_large.assign(n, T{});
            m_data = m_large.data();
        }
    }
    T* data() { return m_data; }
    T& operator[](std::size_t i) { return m_data[i]; }

private:
    T m_small[Small];
    std::vector<T> m_large;
    T* m_data = nullptr;
};

} // namespace

std::int32_t CFcsDataSet::averageCurve(const CurveGroup& g, std::int32_t p, std::int32_t k,
                                       std::int32_t item, std::vector<double>& values,
                                       std::vector<double>& times) const {
    if (!g.values.At({p, k, 0, item, 0}))
        return 0;
    try {
        // Each usage is read once, so that a count the hardware raises meanwhile cannot take a
        // repeat past what was sized here.
        const auto repeats = static_cast<std::size_t>(m_repeats);
        Scratch<std::int32_t, 64> usages(repeats);
        Scratch<const double*, 64> curves(repeats), curveTimes(repeats);
        std::int32_t n = 0;
        bool whole = true;
        for (std::size_t r = 0; r < repeats; ++r) {
            const auto repeat = static_cast<std::int32_t>(r);
            usages[r] = validSamples(g, p, k, repeat, item);
            curves[r] = g.values.At({p, k, repeat, item, 0});
            curveTimes[r] = g.times.At({p, k, repeat, item, 0});
            whole = whole && usages[r] == usages[0];
            n = std::max(n, usages[r]);
        }
        if (n <= 0)
            return 0;
        values.assign(static_cast<std::size_t>(n), 0.0);
        times.assign(static_cast<std::size_t>(n), 0.0);
        Scratch<double, 1024> counts(static_cast<std::size_t>(n));
        FiniteMean mean(values.data(), times.data(), counts.data(), n);
        if (whole) {
            mean.AddWhole(curves.data(), curveTimes.data(), m_repeats);
        } else {
            for (std::size_t r = 0; r < repeats; ++r)
                mean.AddRepeat(curves[r], curveTimes[r], usages[r]);
        }
        mean.Finish();
        return n;
    } catch (const std::bad_alloc&) {
        values = {};
        times = {};
        return 0;
    }
}

std::int32_t CFcsDataSet::SetCurve(FcsCurveKind kind, std::int32_t p, std::int32_t k,
                                   std::int32_t r, std::int32_t item, const double* values,
                                   const double* times, std::int32_t count) {
    std::shared_lock guard(m_buffersLock); // the buffers stay; their samples are the caller's
    CurveGroup& g = group(kind);
    if (!values || !times || g.length <= 0 || item < 0 || item >= itemCount(kind))
        return 0;
    std::int32_t* usage = g.usage.At({p, k, r, item});
    double* v = g.values.At({p, k, r, item, 0});
    double* t = g.times.At({p, k, r, item, 0});
    if (!usage || !v || !t)
        return 0;
    const std::int32_t n = std::clamp(count, 0, g.length);
    std::memcpy(v, values, static_cast<std::size_t>(n) * sizeof(double));
    std::memcpy(t, times, static_cast<std::size_t>(n) * sizeof(double));
    CFcsUsageArray::Store(usage, n);
    return n;
}

// ---- per-curve values ----

std::int32_t CFcsDataSet::averageSlot(std::int32_t repeat) const {
    if (repeat < 0)
        return m_repeats >= 2 ? m_repeats : (m_repeats == 1 ? 0 : -1);
    return repeat < m_repeats ? repeat : -1;
}

std::int32_t CFcsDataSet::GetAverageType(std::int32_t p, std::int32_t k, std::int32_t c) const {
    const std::int32_t* at = m_averageType.At({p, k, c});
    return at ? loadShared(at) : 0;
}
bool CFcsDataSet::SetAverageType(std::int32_t p, std::int32_t k, std::int32_t c,
                                 std::int32_t value) {
    std::int32_t* at = m_averageType.At({p, k, c});
    return at && (storeShared(at, value), true);
}
std::int32_t CFcsDataSet::GetNumberOutliers(std::int32_t p, std::int32_t k, std::int32_t c) const {
    const std::int32_t* at = m_numberOutliers.At({p, k, c});
    return at ? loadShared(at) : 0;
}
bool CFcsDataSet::SetNumberOutliers(std::int32_t p, std::int32_t k, std::int32_t c,
                                    std::int32_t value) {
    std::int32_t* at = m_numberOutliers.At({p, k, c});
    return at && (storeShared(at, value), true);
}

std::int32_t CFcsDataSet::GetMeasureFlags(std::int32_t p, std::int32_t k, std::int32_t r,
                                          std::int32_t c) const {
    const std::int32_t* at = m_measureFlags.At({p, k, r < 0 ? m_repeats - 1 : r, c});
    return at ? loadShared(at) : 0;
}
bool CFcsDataSet::SetMeasureFlags(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                                  std::int32_t value) {
    std::int32_t* at = m_measureFlags.At({p, k, r, c});
    return at && (storeShared(at, value), true);
}

double CFcsDataSet::GetMeasureDate(std::int32_t p, std::int32_t k, std::int32_t r,
                                   std::int32_t c) const {
    const double* at = m_measureDate.At({p, k, averageSlot(r), c});
    return at ? loadShared(at) : 0.0;
}
bool CFcsDataSet::SetMeasureDate(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                                 double date) {
    double* at = m_measureDate.At({p, k, averageSlot(r), c});
    return at && (storeShared(at, date), true);
}

bool CFcsDataSet::IsSelected(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c) const {
    if (p < 0) {
        const auto all = const_cast<CFcsPlainArray<std::int32_t>&>(m_selected).Elements();
        return std::any_of(all.begin(), all.end(),
                           [](const std::int32_t& flag) { return loadShared(&flag) != 0; });
    }
    const std::int32_t* at = m_selected.At({p, k, averageSlot(r), c});
    return at && loadShared(at) != 0;
}
bool CFcsDataSet::SetSelected(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                              std::int32_t value) {
    std::int32_t* at = m_selected.At({p, k, averageSlot(r), c});
    return at && (storeShared(at, value), true);
}
std::int32_t CFcsDataSet::ExchangeSelected(std::int32_t p, std::int32_t k, std::int32_t r,
                                           std::int32_t c, std::int32_t value) {
    std::int32_t* at = m_selected.At({p, k, averageSlot(r), c});
    return at ? std::atomic_ref(*at).exchange(value, std::memory_order_relaxed) : -1;
}

bool CFcsDataSet::ClearSelection() {
    for (std::int32_t& flag : m_selected.Elements())
        storeShared(&flag, 0);
    return true;
}

template <class Compute>
double CFcsDataSet::derivedValue(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                                 double FcsFitParameters::*field, Compute compute) {
    if (r < 0 || r >= m_repeats)
        return -1; // there is no count-rate data for the average
    FcsFitParameters* record = fitRecord(m_fit, p, k, r, c);
    if (!record || GetMeasureFlags(p, k, r, c) != kFinished || GetCorrelationChannelB(c) > 0)
        return -1;
    double* cache = &(record->*field);
    const double cached = loadShared(cache);
    if (cached >= 0)
        return cached;
    const double result = compute();
    storeShared(cache, result);
    return result;
}

double CFcsDataSet::GetMeanCountRate(std::int32_t p, std::int32_t k, std::int32_t r,
                                     std::int32_t c) {
    return derivedValue(p, k, r, c, &FcsFitParameters::MeanCountRate, [&] {
        std::vector<double> values, times;
        const std::int32_t n = GetCountRate(p, k, r, GetChannelIndex(c, 0), values, times);
        return finiteMean(values.data(), n).value_or(-1.0);
    });
}

double CFcsDataSet::GetCountsPerMolecule(std::int32_t p, std::int32_t k, std::int32_t r,
                                         std::int32_t c) {
    return derivedValue(p, k, r, c, &FcsFitParameters::CountsPerMolecule, [&] {
        std::vector<double> rate, rateTimes, curve, curveTimes;
        const std::int32_t nc = GetCountRate(p, k, r, GetChannelIndex(c, 0), rate, rateTimes);
        const std::int32_t ng = GetCorrelation(p, k, r, c, curve, curveTimes);
        if (nc <= 0 || ng <= kAmplitudeFirst)
            return -1.0;
        const auto m = finiteMean(rate.data(), nc);
        const auto g = finiteMean(curve.data() + kAmplitudeFirst,
                                  std::min(ng, kAmplitudeEnd) - kAmplitudeFirst);
        if (!m || !g)
            return -1.0;
        const double result = *m * (*g - 1.0);
        return std::isfinite(result) ? result : -1.0;
    });
}

// ---- fit records ----

FcsFitParameters* CFcsDataSet::fitRecord(CFcsFitRecordArray& records, std::int32_t p,
                                         std::int32_t k, std::int32_t r, std::int32_t c) {
    return records.At({p, k, averageSlot(r), c});
}

bool CFcsDataSet::GetFitStateString(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                                    CSafeString& text) {
    const FcsFitParameters* f = fitRecord(m_fit, p, k, r, c);
    return f && text.Assign(f->FitStateString.GetString());
}
bool CFcsDataSet::SetFitStateString(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                                    const char* text) {
    bool assigned = true;
    const bool found = setFitValue(p, k, r, c, true, [&](FcsFitParameters& f) {
        assigned = f.FitStateString.Assign(text ? text : "") && assigned;
    });
    return found && assigned;
}
bool CFcsDataSet::GetDesignFitStateString(std::int32_t p, std::int32_t k, std::int32_t r,
                                          std::int32_t c, CSafeString& text) {
    const FcsFitParameters* f = fitRecord(m_designFit, p, k, r, c);
    return f && text.Assign(f->FitStateString.GetString());
}
bool CFcsDataSet::SetDesignFitStateString(std::int32_t p, std::int32_t k, std::int32_t r,
                                          std::int32_t c, const char* text) {
    bool assigned = true;
    const bool found = setFitValue(p, k, r, c, false, [&](FcsFitParameters& f) {
        assigned = f.FitStateString.Assign(text ? text : "") && assigned;
    });
    return found && assigned;
}

// ---- sample positions ----

bool CFcsDataSet::FindMeasuredPosition(std::int32_t n, std::int32_t& row, std::int32_t& column,
                                       std::int32_t& visited, std::int32_t& cell) {
    CFcsMeasureParameters* method = GetMeasureParameters();
    CFcsSampleCarrier* carrier = method ? method->GetSampleCarrierObject() : nullptr;
    if (!carrier || carrier->GetKyrPositions() || n < 0)
        return false;
    const std::int32_t rows = carrier->GetRows(), columns = carrier->GetColumns();
    const std::int32_t direction =
        method->GetInteger(SettingIndex(MethodSettings::WorkingDirection));
    if (direction < 0 || direction > 3 || rows <= 0 || columns <= 0)
        return false;
    const bool byRows = direction == 0 || direction == 2;
    const bool meander = direction >= 2;
    const std::int32_t outer = byRows ? rows : columns, inner = byRows ? columns : rows;
    visited = 0;
    std::int32_t counted = 0;
    for (std::int32_t o = 0; o < outer; ++o) {
        for (std::int32_t step = 0; step < inner; ++step) {
            const std::int32_t i = meander && (o % 2 == 1) ? inner - 1 - step : step;
            const std::int32_t r = byRows ? o : i, c = byRows ? i : o;
            const std::int32_t index = c + columns * r;
            if (carrier->GetSampleInChamber(index) && counted++ == n) {
                row = r;
                column = c;
                cell = index;
                return true;
            }
            ++visited;
        }
    }
    return false;
}

std::int32_t CFcsDataSet::GetPositionCell(std::int32_t n) {
    std::int32_t row, column, visited, cell;
    return FindMeasuredPosition(n, row, column, visited, cell) ? cell : -1;
}
std::int32_t CFcsDataSet::GetPositionRow(std::int32_t n) {
    std::int32_t row, column, visited, cell;
    return FindMeasuredPosition(n, row, column, visited, cell) ? row : -1;
}
std::int32_t CFcsDataSet::GetPositionColumn(std::int32_t n) {
    std::int32_t row, column, visited, cell;
    return FindMeasuredPosition(n, row, column, visited, cell) ? column : -1;
}

namespace {
CFcsSampleCarrier* positionList(CFcsMeasureParameters* method) {
    CFcsSampleCarrier* carrier = method ? method->GetSampleCarrierObject() : nullptr;
    return carrier && carrier->GetKyrPositions() ? carrier : nullptr;
}
} // namespace

double CFcsDataSet::GetPositionX(std::int32_t n) {
    CFcsSampleCarrier* carrier = positionList(GetMeasureParameters());
    return carrier ? carrier->GetSamplePosition(n, CFcsSampleCarrier::Axis::X) : 0.0;
}
double CFcsDataSet::GetPositionY(std::int32_t n) {
    CFcsSampleCarrier* carrier = positionList(GetMeasureParameters());
    return carrier ? carrier->GetSamplePosition(n, CFcsSampleCarrier::Axis::Y) : 0.0;
}
std::int32_t CFcsDataSet::GetPositionListIndex(std::int32_t n) {
    CFcsSampleCarrier* carrier = positionList(GetMeasureParameters());
    if (!carrier || n < 0)
        return -1;
    std::int32_t used = 0;
    for (std::int32_t i = 0; i < carrier->GetNumberSamplePositions(); ++i)
        if (carrier->GetPositionUsage(i) && used++ == n)
            return i;
    return -1;
}

// ---- channels and names ----

std::vector<std::pair<std::int32_t, std::int32_t>> CFcsDataSet::activeChannels() {
    std::vector<std::pair<std::int32_t, std::int32_t>> active;
    CFcsMeasureParameters* method = GetMeasureParameters();
    if (!method)
        return active;
    const auto& correlations = method->Correlations();
    for (std::int32_t i = 0; i < correlations.GetCount(); ++i) {
        const CFcsCorrelationEntry& e = *correlations.GetAt(i);
        if (e.channelA > 0)
            active.emplace_back(e.channelA, e.channelB);
    }
    return active;
}

std::pair<std::int32_t, std::int32_t> CFcsDataSet::activeChannel(std::int32_t k) {
    CFcsMeasureParameters* method = GetMeasureParameters();
    if (!method || k < 0)
        return {0, 0};
    // Asked for every curve drawn: counted through, without a list.
    const auto& correlations = method->Correlations();
    for (std::int32_t i = 0; i < correlations.GetCount(); ++i) {
        const CFcsCorrelationEntry& e = *correlations.GetAt(i);
        if (e.channelA > 0 && k-- == 0)
            return {e.channelA, e.channelB};
    }
    return {0, 0};
}

std::int32_t CFcsDataSet::GetCorrelationChannelA(std::int32_t k) {
    return activeChannel(k).first;
}
std::int32_t CFcsDataSet::GetCorrelationChannelB(std::int32_t k) {
    return activeChannel(k).second;
}

std::int32_t CFcsDataSet::GetChannelIndex(std::int32_t k, std::int32_t which) {
    if (which != 0 && which != 1)
        return -1;
    const auto active = activeChannels();
    if (k < 0 || k >= static_cast<std::int32_t>(active.size()))
        return -1;
    const std::int32_t channel = which == 0 ? active[k].first : active[k].second;
    if (channel <= 0)
        return -1;
    std::int32_t index = -1;
    for (std::int32_t j = 1; j <= channel; ++j)
        if (std::any_of(active.begin(), active.end(),
                        [j](const auto& ab) { return ab.first == j || ab.second == j; }))
            ++index;
    return index;
}

bool CFcsDataSet::channelDisplayName(std::int32_t channel, CSafeString& name) {
    CFcsMeasureParameters* method = GetMeasureParameters();
    CFcsBeamPath* beamPath = method ? method->GetBeamPathObject() : nullptr;
    // A beam path without a detector for the channel (an imported curve's) names none: it is
    // not asked, since asking for a missing one is reported as an error.
    if (beamPath && channel >= 1 && channel <= beamPath->GetEntryCount<CFcsDetectorEntry>() &&
        beamPath->GetDetectorName(channel - 1, name) && !name.IsEmpty() && name.View() != " ")
        return true;
    name.Empty();
    if (channel == 1)
        return name.Assign(kFcsChannel1Name);
    if (channel == 2)
        return name.Assign(kFcsChannel2Name);
    return false;
}

bool CFcsDataSet::GetChannelName(std::int32_t n, CSafeString& name) {
    name.Empty();
    CFcsMeasureParameters* method = GetMeasureParameters();
    if (!method || !method->GetBeamPathObject() || n < 0)
        return false;
    const auto active = activeChannels();
    std::int32_t highest = 0;
    for (const auto& [a, b] : active)
        highest = std::max({highest, a, b});
    std::int32_t used = 0;
    for (std::int32_t j = 1; j <= highest; ++j) {
        const bool isUsed = std::any_of(active.begin(), active.end(), [j](const auto& ab) {
            return ab.first == j || ab.second == j;
        });
        if (isUsed && used++ == n)
            return channelDisplayName(j, name);
    }
    return false;
}

bool CFcsDataSet::GetCorrelationName(std::int32_t k, CSafeString& name) {
    name.Empty();
    if (!GetMeasureParameters() || k < 0 || k >= m_correlations)
        return false;
    const auto active = activeChannels();
    if (k >= static_cast<std::int32_t>(active.size()))
        return false;
    if (active[k].second > 0)
        return name.Assign(kFcsCrossCorrelationName);
    return channelDisplayName(active[k].first, name);
}

} // namespace ostra
