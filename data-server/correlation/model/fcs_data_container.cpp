// The correlation data of one document: its data sets and the global curve index over them.
#include <data-server/correlation/model/fcs_data_container.h>

#include <data-server/core/safe_string.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace ostra {

namespace {

std::int64_t curvesOf(const CFcsDataSet& set) {
    return std::int64_t{set.GetPositions()} * set.GetKinetics() * set.GetCorrelations();
}

// A new malloc block holding the vector, null for an empty one or without memory.
double* mallocCopy(const std::vector<double>& from) {
    if (from.empty())
        return nullptr;
    auto* block = static_cast<double*>(std::malloc(from.size() * sizeof(double)));
    if (block)
        std::memcpy(block, from.data(), from.size() * sizeof(double));
    return block;
}

} // namespace

CFcsDataContainer::CFcsDataContainer() = default;
CFcsDataContainer::~CFcsDataContainer() = default;

void CFcsDataContainer::Release() {
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

CFcsDataContainer::Located CFcsDataContainer::locate(std::int32_t gi) {
    std::lock_guard guard(m_lock);
    if (gi < 0 || m_sets.empty())
        return {};
    const auto at = static_cast<std::size_t>(gi);
    if (at < m_cache.size() && m_cache[at].set >= 0) {
        const CacheEntry& e = m_cache[at];
        return {m_sets[static_cast<std::size_t>(e.set)].get(), e.set, e.position, e.kinetics,
                e.correlation};
    }
    std::int64_t base = 0;
    for (std::size_t s = 0; s < m_sets.size(); ++s) {
        CFcsDataSet& set = *m_sets[s];
        const std::int64_t curves = curvesOf(set);
        if (gi >= base + curves) {
            base += curves;
            continue;
        }
        const std::int64_t w = gi - base;
        const std::int64_t perPosition = std::int64_t{set.GetKinetics()} * set.GetCorrelations();
        const auto position = static_cast<std::int32_t>(w / perPosition);
        const std::int64_t r = w - position * perPosition;
        const auto kinetics = static_cast<std::int32_t>(r / set.GetCorrelations());
        const auto correlation = static_cast<std::int32_t>(r % set.GetCorrelations());
        const auto index = static_cast<std::int32_t>(s);
        try {
            if (at >= m_cache.size())
                m_cache.resize(at + 1);
            m_cache[at] = {index, position, kinetics, correlation};
        } catch (const std::bad_alloc&) {
            // located all the same, only not cached
        }
        return {&set, index, position, kinetics, correlation};
    }
    return {};
}

CFcsDataSet* CFcsDataContainer::LocateCorrelation(std::int32_t gi, std::int32_t& position,
                                                  std::int32_t& kinetics,
                                                  std::int32_t& correlation) {
    const Located l = locate(gi);
    if (l) {
        position = l.position;
        kinetics = l.kinetics;
        correlation = l.correlation;
    }
    return l.set;
}

CFcsDataSet* CFcsDataContainer::setAt(std::int32_t set) const {
    std::lock_guard guard(m_lock);
    return set >= 0 && static_cast<std::size_t>(set) < m_sets.size()
               ? m_sets[static_cast<std::size_t>(set)].get()
               : nullptr;
}

// ---- counts and indices ----

std::int32_t CFcsDataContainer::GetTotalNumberCorrelations() {
    std::lock_guard guard(m_lock);
    std::int64_t total = 0;
    for (const auto& set : m_sets)
        total += curvesOf(*set);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t CFcsDataContainer::GetNumberDataSets() {
    std::lock_guard guard(m_lock);
    return static_cast<std::int32_t>(m_sets.size());
}

std::int32_t CFcsDataContainer::GetDataSetRepeatCount(std::int32_t gi) {
    const Located l = locate(gi);
    return l ? l.set->GetRepeats() : 0;
}
std::int32_t CFcsDataContainer::GetDataSetNumberChannels(std::int32_t gi) {
    const Located l = locate(gi);
    return l ? l.set->GetChannels() : 0;
}
std::int32_t CFcsDataContainer::GetDataSetNumberCorrelations(std::int32_t gi) {
    const Located l = locate(gi);
    return l ? l.set->GetCorrelations() : 0;
}
std::int32_t CFcsDataContainer::GetCountRateChannelIndex(std::int32_t set, std::int32_t correlation,
                                                         std::int32_t which) {
    CFcsDataSet* s = setAt(set);
    return s ? s->GetChannelIndex(correlation, which) : -1;
}
std::int32_t CFcsDataContainer::GetCountRateChannelIndexOfCorrelation(std::int32_t gi,
                                                                      std::int32_t which) {
    const Located l = locate(gi);
    return l ? l.set->GetChannelIndex(l.correlation, which) : -1;
}
std::int32_t CFcsDataContainer::GetDataSetIndex(std::int32_t gi) {
    return locate(gi).index;
}
std::int32_t CFcsDataContainer::GetKineticsIndex(std::int32_t gi) {
    const Located l = locate(gi);
    return l ? l.kinetics : -1;
}
std::int32_t CFcsDataContainer::GetCorrelationIndex(std::int32_t gi) {
    const Located l = locate(gi);
    return l ? l.correlation : -1;
}

bool CFcsDataContainer::GetGlobalIndex(std::int32_t& gi, std::int32_t set, std::int32_t position,
                                       std::int32_t kinetics, std::int32_t correlation) {
    if (set < 0 || position < 0 || kinetics < 0 || correlation < 0)
        return false;
    std::lock_guard guard(m_lock);
    if (static_cast<std::size_t>(set) >= m_sets.size())
        return false;
    std::int64_t base = 0;
    for (std::int32_t s = 0; s < set; ++s)
        base += curvesOf(*m_sets[static_cast<std::size_t>(s)]);
    const CFcsDataSet& target = *m_sets[static_cast<std::size_t>(set)];
    if (position >= target.GetPositions() || kinetics >= target.GetKinetics() ||
        correlation >= target.GetCorrelations())
        return false;
    const std::int64_t index =
        base +
        (std::int64_t{position} * target.GetKinetics() + kinetics) * target.GetCorrelations() +
        correlation;
    if (index > std::numeric_limits<std::int32_t>::max())
        return false;
    gi = static_cast<std::int32_t>(index);
    return true;
}

bool CFcsDataContainer::LocateCurve(std::int32_t gi, std::int32_t& set, std::int32_t& position,
                                    std::int32_t& kinetics, std::int32_t& correlation) {
    const Located l = locate(gi);
    if (!l)
        return false;
    set = l.index;
    position = l.position;
    kinetics = l.kinetics;
    correlation = l.correlation;
    return true;
}

// ---- data sets ----

bool CFcsDataContainer::AddDataSet(std::int32_t positions, std::int32_t kinetics,
                                   std::int32_t repeats, std::int32_t correlations,
                                   std::int32_t channels) {
    // Made outside the lock: readers never see a set before it is complete.
    std::unique_ptr<CFcsDataSet> set(new (std::nothrow) CFcsDataSet);
    if (!set || !set->Create(positions, kinetics, repeats, correlations, channels))
        return false;
    std::lock_guard guard(m_lock);
    std::int64_t total = 0;
    for (const auto& s : m_sets)
        total += curvesOf(*s);
    if (total + curvesOf(*set) > std::numeric_limits<std::int32_t>::max())
        return false; // its curves could not be numbered
    try {
        m_sets.push_back(std::move(set));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CFcsDataContainer::AllocateBuffers(std::int32_t set, std::int32_t correlationLength,
                                        std::int32_t countRateLength,
                                        std::int32_t countRateHistogramLength,
                                        std::int32_t pulseDensityHistogramLength) {
    CFcsDataSet* s = setAt(set);
    return s && s->AllocateBuffers(correlationLength, countRateLength, countRateHistogramLength,
                                   pulseDensityHistogramLength);
}

bool CFcsDataContainer::GetDataSetDimensions(std::int32_t set, std::int32_t& channels,
                                             std::int32_t& correlations, std::int32_t& repeats,
                                             std::int32_t& kinetics, std::int32_t& positions) {
    CFcsDataSet* s = setAt(set);
    if (!s)
        return false;
    channels = s->GetChannels();
    correlations = s->GetCorrelations();
    repeats = s->GetRepeats();
    kinetics = s->GetKinetics();
    positions = s->GetPositions();
    return true;
}

CFcsMeasureParameters* CFcsDataContainer::GetMeasureParameters(std::int32_t gi) {
    const Located l = locate(gi);
    return l ? l.set->GetMeasureParameters() : nullptr;
}
bool CFcsDataContainer::SetMeasureParameters(std::int32_t set, CFcsMeasureParameters* parameters) {
    CFcsDataSet* s = setAt(set);
    return s && s->SetMeasureParameters(parameters);
}
bool CFcsDataContainer::SetMethodName(std::int32_t set, const char* name) {
    if (set < 0)
        set = GetNumberDataSets() - 1;
    CFcsDataSet* s = setAt(set);
    return s && s->SetMethodName(name);
}
bool CFcsDataContainer::SelectSinglePosition(std::int32_t set, std::int32_t position) {
    CFcsDataSet* s = setAt(set);
    return s && s->SelectSinglePosition(position);
}
bool CFcsDataContainer::ApplyFitSettings(std::int32_t set, CFcsMeasureParameters* parameters) {
    CFcsDataSet* s = setAt(set);
    return s && s->ApplyFitSettings(parameters);
}
bool CFcsDataContainer::GetMeasureTime(std::int32_t set, double& seconds) {
    CFcsDataSet* s = setAt(set);
    return s && s->GetMeasureTime(seconds);
}

#define OSTRA_FCS_SET_TEXT(name)                                                                   \
    bool CFcsDataContainer::Get##name(std::int32_t set, CSafeString& text) {                       \
        CFcsDataSet* s = setAt(set);                                                               \
        return s && s->Get##name(text);                                                            \
    }                                                                                              \
    bool CFcsDataContainer::Set##name(std::int32_t set, const char* text) {                        \
        CFcsDataSet* s = setAt(set);                                                               \
        return s && s->Set##name(text);                                                            \
    }
OSTRA_FCS_SET_TEXT(MeasureTask)
OSTRA_FCS_SET_TEXT(MeasureSampleComment)
OSTRA_FCS_SET_TEXT(AutoSaveDirectory)
#undef OSTRA_FCS_SET_TEXT

#define OSTRA_FCS_MAPPING_NAMES(name)                                                              \
    bool CFcsDataContainer::Get##name##MappingNames(std::int32_t set, CSafeString& usage,          \
                                                    CSafeString& values, CSafeString& times) {     \
        CFcsDataSet* s = setAt(set);                                                               \
        return s && s->Get##name##MappingNames(usage, values, times);                              \
    }
OSTRA_FCS_MAPPING_NAMES(CountRate)
OSTRA_FCS_MAPPING_NAMES(Correlation)
OSTRA_FCS_MAPPING_NAMES(CountRateHistogram)
OSTRA_FCS_MAPPING_NAMES(PulseDensityHistogram)
#undef OSTRA_FCS_MAPPING_NAMES

// ---- curves ----

std::int32_t CFcsDataContainer::GetCurve(FcsCurveKind kind, std::int32_t gi, std::int32_t repeat,
                                         std::int32_t channel, std::vector<double>& values,
                                         std::vector<double>& times) {
    values.clear();
    times.clear();
    const Located l = locate(gi);
    if (!l)
        return 0;
    const std::int32_t item = kind == FcsCurveKind::Correlation ? l.correlation : channel;
    return l.set->GetCurve(kind, l.position, l.kinetics, repeat, item, values, times);
}

std::int32_t CFcsDataContainer::copyCurve(FcsCurveKind kind, std::int32_t gi, std::int32_t repeat,
                                          std::int32_t channel, double*& x, double*& y) {
    x = y = nullptr;
    std::vector<double> values, times;
    if (GetCurve(kind, gi, repeat, channel, values, times) <= 0)
        return 0;
    x = mallocCopy(times);
    y = mallocCopy(values);
    if (!x || !y) {
        std::free(x);
        std::free(y);
        x = y = nullptr;
        return 0;
    }
    return static_cast<std::int32_t>(values.size());
}

std::int32_t CFcsDataContainer::GetCountRateArray(std::int32_t gi, std::int32_t repeat,
                                                  std::int32_t channel, double*& x, double*& y) {
    return copyCurve(FcsCurveKind::CountRate, gi, repeat, channel, x, y);
}
std::int32_t CFcsDataContainer::GetCountRateHistogramArray(std::int32_t gi, std::int32_t repeat,
                                                           std::int32_t channel, double*& x,
                                                           double*& y) {
    return copyCurve(FcsCurveKind::CountRateHistogram, gi, repeat, channel, x, y);
}
std::int32_t CFcsDataContainer::GetPulseDensityHistogramArray(std::int32_t gi, std::int32_t repeat,
                                                              std::int32_t channel, double*& x,
                                                              double*& y) {
    return copyCurve(FcsCurveKind::PulseDensityHistogram, gi, repeat, channel, x, y);
}
std::int32_t CFcsDataContainer::GetCorrelationArray(std::int32_t gi, std::int32_t repeat,
                                                    double*& x, double*& y) {
    return copyCurve(FcsCurveKind::Correlation, gi, repeat, 0, x, y);
}

#define OSTRA_FCS_SET_CURVE(name, kind)                                                            \
    std::int32_t CFcsDataContainer::Set##name##Array(                                              \
        std::int32_t set, std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t item,       \
        const double* x, const double* y, std::int32_t count) {                                    \
        CFcsDataSet* s = setAt(set);                                                               \
        return s ? s->SetCurve(FcsCurveKind::kind, p, k, r, item, y, x, count) : 0;                \
    }
OSTRA_FCS_SET_CURVE(CountRate, CountRate)
OSTRA_FCS_SET_CURVE(CountRateHistogram, CountRateHistogram)
OSTRA_FCS_SET_CURVE(PulseDensityHistogram, PulseDensityHistogram)
OSTRA_FCS_SET_CURVE(Correlation, Correlation)
#undef OSTRA_FCS_SET_CURVE

// ---- per-curve values ----

std::int32_t CFcsDataContainer::GetAverageType(std::int32_t gi) {
    const Located l = locate(gi);
    return l ? l.set->GetAverageType(l.position, l.kinetics, l.correlation) : 0;
}
bool CFcsDataContainer::SetAverageType(std::int32_t gi, std::int32_t value) {
    const Located l = locate(gi);
    return l && l.set->SetAverageType(l.position, l.kinetics, l.correlation, value);
}
std::int32_t CFcsDataContainer::GetNumberOutliers(std::int32_t gi) {
    const Located l = locate(gi);
    return l ? l.set->GetNumberOutliers(l.position, l.kinetics, l.correlation) : 0;
}
bool CFcsDataContainer::SetNumberOutliers(std::int32_t gi, std::int32_t value) {
    const Located l = locate(gi);
    return l && l.set->SetNumberOutliers(l.position, l.kinetics, l.correlation, value);
}
std::int32_t CFcsDataContainer::GetCorrelationDataState(std::int32_t gi, std::int32_t repeat) {
    const Located l = locate(gi);
    return l ? l.set->GetMeasureFlags(l.position, l.kinetics, repeat, l.correlation) : 0;
}
bool CFcsDataContainer::IsCorrelationDataValid(std::int32_t gi, std::int32_t repeat) {
    return GetCorrelationDataState(gi, repeat) == 2;
}
bool CFcsDataContainer::SetCorrelationDataState(std::int32_t set, std::int32_t p, std::int32_t k,
                                                std::int32_t r, std::int32_t c,
                                                std::int32_t state) {
    CFcsDataSet* s = setAt(set);
    return s && s->SetMeasureFlags(p, k, r, c, state);
}
double CFcsDataContainer::GetCountsPerMolecule(std::int32_t gi, std::int32_t repeat) {
    const Located l = locate(gi);
    return l ? l.set->GetCountsPerMolecule(l.position, l.kinetics, repeat, l.correlation) : -1.0;
}
double CFcsDataContainer::GetMeanCountRate(std::int32_t gi, std::int32_t repeat) {
    const Located l = locate(gi);
    return l ? l.set->GetMeanCountRate(l.position, l.kinetics, repeat, l.correlation) : -1.0;
}
bool CFcsDataContainer::IsAverageCorrelation(std::int32_t gi, std::int32_t repeat) {
    const Located l = locate(gi);
    if (!l)
        return false;
    const std::int32_t repeats = l.set->GetRepeats();
    return repeat < 0 || (repeat == repeats && repeats > 1);
}

double CFcsDataContainer::GetMeasureDate(std::int32_t gi, std::int32_t repeat) {
    const Located l = locate(gi);
    return l ? l.set->GetMeasureDate(l.position, l.kinetics, repeat, l.correlation) : 0.0;
}
bool CFcsDataContainer::SetMeasureDateInSet(std::int32_t set, std::int32_t p, std::int32_t k,
                                            std::int32_t r, std::int32_t c, double date) {
    CFcsDataSet* s = setAt(set);
    if (!s)
        return false;
    (void)s->SetMeasureDate(p, k, r, c, date);
    return true;
}
bool CFcsDataContainer::SetMeasureDate(std::int32_t gi, std::int32_t repeat, double date) {
    const Located l = locate(gi);
    return l && l.set->SetMeasureDate(l.position, l.kinetics, repeat, l.correlation, date);
}

// ---- selection ----

bool CFcsDataContainer::IsSelectedInSet(std::int32_t set, std::int32_t p, std::int32_t k,
                                        std::int32_t r, std::int32_t c) {
    CFcsDataSet* s = setAt(set);
    return s && s->IsSelected(p, k, r, c);
}
bool CFcsDataContainer::IsSelected(std::int32_t gi, std::int32_t repeat) {
    if (gi < 0) {
        for (std::int32_t s = 0, n = GetNumberDataSets(); s < n; ++s)
            if (setAt(s)->IsSelected(-1, 0, 0, 0))
                return true;
        return false;
    }
    const Located l = locate(gi);
    return l && l.set->IsSelected(l.position, l.kinetics, repeat, l.correlation);
}
bool CFcsDataContainer::SetSelected(std::int32_t gi, std::int32_t repeat, std::int32_t value) {
    const Located l = locate(gi);
    if (!l)
        return false;
    const std::int32_t before =
        l.set->ExchangeSelected(l.position, l.kinetics, repeat, l.correlation, value);
    if (before < 0)
        return false; // the repeat does not resolve
    if ((before != 0) != (value != 0))
        m_selectionCount.fetch_add(value != 0 ? 1 : -1, std::memory_order_relaxed);
    return true;
}
bool CFcsDataContainer::HasSelection() {
    return m_selectionCount.load(std::memory_order_relaxed) > 0;
}
bool CFcsDataContainer::ClearSelection() {
    for (std::int32_t s = 0, n = GetNumberDataSets(); s < n; ++s)
        setAt(s)->ClearSelection();
    m_selectionCount.store(0, std::memory_order_relaxed);
    return true;
}

// ---- positions, channels, names ----

#define OSTRA_FCS_BY_POSITION(R, name, invalid)                                                    \
    R CFcsDataContainer::name(std::int32_t gi) {                                                   \
        const Located l = locate(gi);                                                              \
        return l ? l.set->name(l.position) : invalid;                                              \
    }
OSTRA_FCS_BY_POSITION(std::int32_t, GetPositionCell, -1)
OSTRA_FCS_BY_POSITION(std::int32_t, GetPositionRow, -1)
OSTRA_FCS_BY_POSITION(std::int32_t, GetPositionColumn, -1)
OSTRA_FCS_BY_POSITION(double, GetPositionX, 0.0)
OSTRA_FCS_BY_POSITION(double, GetPositionY, 0.0)
OSTRA_FCS_BY_POSITION(std::int32_t, GetPositionListIndex, -1)
#undef OSTRA_FCS_BY_POSITION

std::int32_t CFcsDataContainer::GetActiveCorrelationChannelA(std::int32_t gi, std::int32_t) {
    const Located l = locate(gi);
    return l ? l.set->GetCorrelationChannelA(l.correlation) : 0;
}
std::int32_t CFcsDataContainer::GetActiveCorrelationChannelB(std::int32_t gi, std::int32_t) {
    const Located l = locate(gi);
    return l ? l.set->GetCorrelationChannelB(l.correlation) : 0;
}
bool CFcsDataContainer::GetCorrelationName(std::int32_t gi, CSafeString& name) {
    name.Empty();
    const Located l = locate(gi);
    return l && l.set->GetCorrelationName(l.correlation, name);
}
bool CFcsDataContainer::GetChannelName(std::int32_t gi, std::int32_t channel, CSafeString& name) {
    name.Empty();
    const Located l = locate(gi);
    return l && l.set->GetChannelName(channel, name);
}

bool CFcsDataContainer::GetContainerPair(std::int32_t& first, std::int32_t& second) {
    first = m_currentFirst.load(std::memory_order_relaxed);
    second = m_currentSecond.load(std::memory_order_relaxed);
    return true;
}
bool CFcsDataContainer::SetContainerPair(std::int32_t first, std::int32_t second) {
    m_currentFirst.store(first, std::memory_order_relaxed);
    m_currentSecond.store(second, std::memory_order_relaxed);
    return true;
}

// ---- fit records ----

#define FCS_FIT_FIELD(T, member, name, pg, ps, dg, ds)                                             \
    T CFcsDataContainer::pg(std::int32_t gi, std::int32_t repeat) {                                \
        const Located l = locate(gi);                                                              \
        return l ? l.set->GetFit##name(l.position, l.kinetics, repeat, l.correlation) : T{};       \
    }                                                                                              \
    bool CFcsDataContainer::ps(std::int32_t gi, std::int32_t repeat, T value) {                    \
        const Located l = locate(gi);                                                              \
        return l && l.set->SetFit##name(l.position, l.kinetics, repeat, l.correlation, value);     \
    }                                                                                              \
    T CFcsDataContainer::dg(std::int32_t gi, std::int32_t repeat) {                                \
        const Located l = locate(gi);                                                              \
        return l ? l.set->GetDesignFit##name(l.position, l.kinetics, repeat, l.correlation) : T{}; \
    }                                                                                              \
    bool CFcsDataContainer::ds(std::int32_t gi, std::int32_t repeat, T value) {                    \
        const Located l = locate(gi);                                                              \
        return l &&                                                                                \
               l.set->SetDesignFit##name(l.position, l.kinetics, repeat, l.correlation, value);    \
    }
#include <data-server/correlation/model/fcs_fit_fields.def>
#undef FCS_FIT_FIELD

bool CFcsDataContainer::GetFitStateString(std::int32_t gi, std::int32_t repeat,
                                          CSafeString& state) {
    const Located l = locate(gi);
    return l && l.set->GetFitStateString(l.position, l.kinetics, repeat, l.correlation, state);
}
bool CFcsDataContainer::SetFitStateString(std::int32_t gi, std::int32_t repeat, const char* state) {
    const Located l = locate(gi);
    return l && l.set->SetFitStateString(l.position, l.kinetics, repeat, l.correlation, state);
}
bool CFcsDataContainer::GetDesignFitStateString(std::int32_t gi, std::int32_t repeat,
                                                CSafeString& state) {
    const Located l = locate(gi);
    return l &&
           l.set->GetDesignFitStateString(l.position, l.kinetics, repeat, l.correlation, state);
}
bool CFcsDataContainer::SetDesignFitStateString(std::int32_t gi, std::int32_t repeat,
                                                const char* state) {
    const Located l = locate(gi);
    return l &&
           l.set->SetDesignFitStateString(l.position, l.kinetics, repeat, l.correlation, state);
}

} // namespace ostra
