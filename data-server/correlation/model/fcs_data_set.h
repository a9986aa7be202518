// CFcsDataSet: everything one correlation measurement produced and what its evaluation derived:
// the four kinds of measured curves for every position, kinetics step, repeat and channel or
// correlation, the per-curve bookkeeping, two fit records per curve and the data set's own copy
// of the method it was measured with.
//
// The twelve curve buffers (usage, values and times of each kind) lie in process memory until
// their mapping names are asked for (a measurement is to write them): then each group moves into
// temporary files behind named mappings, which the hardware control program writes from its own
// process. A set read from a file and only shown so makes no file. Their layout is the contract of
// hardware-control/interface/ fcs_shared_buffer_layout.h: usage [position][kinetics][repeat][item]
// int32, values and times [position][kinetics][repeat][item][sample] doubles, one contiguous block
// from the start of each mapping (the hardware sees [position][kinetics x repeats][item][length]).
//
// Invariants:
//  1. After a successful Create every dimension is at least 1 and the usage buffers and the
//     per-curve tables exist; after a failed one all dimensions are 0 and nothing is held.
//  2. A group's length is 0 exactly when its value and time buffers are not allocated.
//  3. A curve's valid samples are min(max(usage, 0), length): a usage written by another
//     process is never trusted beyond the buffer.
//  4. Tables with an average slot have repeats + 1 entries on the repeat axis.
//
// Threads: m_buffersLock guards the curve buffers and their lengths: Create and AllocateBuffers
// take it exclusively (a file reader may reallocate a set that the views already read), every
// curve copy shares it, so no reader ever copies from a buffer being freed. It is never held
// while the method is used. Readers copy a curve before they use it. Flags, dates, usages and
// the cached derived values are read and written atomically; the fit records belong to the
// evaluation.
#pragma once

#include <data-server/correlation/model/fcs_data_array.h>

#include <platform/automation/unknown.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace ostra {

class CFcsMeasureParameters;
class CSafeString;

enum class FcsCurveKind : std::uint8_t {
    CountRate,
    CountRateHistogram,
    PulseDensityHistogram,
    Correlation
};
inline constexpr std::size_t kFcsCurveKindCount = 4;

// Texts of the channel and correlation names when the beam path names no detector.
inline constexpr const char* kFcsChannel1Name = "Channel 1";
inline constexpr const char* kFcsChannel2Name = "Channel 2";
inline constexpr const char* kFcsCrossCorrelationName = "Cross correlation";

class CFcsDataSet {
public:
    CFcsDataSet();
    CFcsDataSet(const CFcsDataSet&) = delete;
    CFcsDataSet& operator=(const CFcsDataSet&) = delete;
    ~CFcsDataSet();

    // ---- set-up and method ----
    bool Create(std::int32_t positions, std::int32_t kinetics, std::int32_t repeats,
                std::int32_t correlations, std::int32_t channels);
    // Per group: < 0 leaves it, 0 frees it, > 0 (re)allocates it with that many samples.
    bool AllocateBuffers(std::int32_t correlationLength, std::int32_t countRateLength,
                         std::int32_t countRateHistogramLength,
                         std::int32_t pulseDensityHistogramLength);
    // The own method, made empty on first use; null when it cannot be made.
    CFcsMeasureParameters* GetMeasureParameters();
    bool SetMeasureParameters(CFcsMeasureParameters* source);
    bool ApplyFitSettings(CFcsMeasureParameters* method);
    bool SelectSinglePosition(std::int32_t index);
    bool GetMeasureTask(CSafeString& text);
    bool SetMeasureTask(const char* text);
    bool GetMeasureSampleComment(CSafeString& text);
    bool SetMeasureSampleComment(const char* text);
    bool GetAutoSaveDirectory(CSafeString& text);
    bool SetAutoSaveDirectory(const char* text);
    bool GetMeasureTime(double& seconds);
    bool SetMethodName(const char* name);

    // ---- dimensions ----
    std::int32_t GetPositions() const { return m_positions; }
    std::int32_t GetKinetics() const { return m_kinetics; }
    std::int32_t GetRepeats() const { return m_repeats; }
    std::int32_t GetCorrelations() const { return m_correlations; }
    std::int32_t GetChannels() const { return m_channels; }
    std::int32_t GetBufferLength(FcsCurveKind kind) const;

    // ---- buffer names for the hardware control program: usage, values, times (the group
    // moves into named mappings on the first ask) ----
    bool GetCountRateMappingNames(CSafeString& usage, CSafeString& countRate, CSafeString& time);
    bool GetCountRateHistogramMappingNames(CSafeString& usage, CSafeString& frequency,
                                           CSafeString& timeDifference);
    bool GetPulseDensityHistogramMappingNames(CSafeString& usage, CSafeString& frequency,
                                              CSafeString& pulseCount);
    bool GetCorrelationMappingNames(CSafeString& usage, CSafeString& curve, CSafeString& time);
    bool GetMappingNames(FcsCurveKind kind, CSafeString& usage, CSafeString& values,
                         CSafeString& times);

    // ---- curves: private copies; repeat < 0 is the average over the repeats ----
    std::int32_t GetCurve(FcsCurveKind kind, std::int32_t position, std::int32_t kinetics,
                          std::int32_t repeat, std::int32_t item, std::vector<double>& values,
                          std::vector<double>& times) const;
    // The samples of one stored curve (repeat >= 0) handed in place to use(values, times, n),
    // under the lock that keeps the buffers from being freed: what GetCurve copies, without the
    // copy. The count; 0 and no call when there are none.
    template <class Use>
    std::int32_t UseCurve(FcsCurveKind kind, std::int32_t position, std::int32_t kinetics,
                          std::int32_t repeat, std::int32_t item, Use&& use) const {
        std::shared_lock guard(m_buffersLock);
        const double* values = nullptr;
        const double* times = nullptr;
        const std::int32_t n = storedCurve(kind, position, kinetics, repeat, item, values, times);
        if (n > 0)
            use(values, times, n);
        return n;
    }
    // The number of samples stored (count cut to the buffer length); 0 when nothing was.
    std::int32_t SetCurve(FcsCurveKind kind, std::int32_t position, std::int32_t kinetics,
                          std::int32_t repeat, std::int32_t item, const double* values,
                          const double* times, std::int32_t count);
#define OSTRA_FCS_CURVE(name, kind)                                                                \
    std::int32_t Get##name(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t item,      \
                           std::vector<double>& values, std::vector<double>& times) const {        \
        return GetCurve(FcsCurveKind::kind, p, k, r, item, values, times);                         \
    }                                                                                              \
    std::int32_t Set##name(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t item,      \
                           const double* values, const double* times, std::int32_t count) {        \
        return SetCurve(FcsCurveKind::kind, p, k, r, item, values, times, count);                  \
    }
    OSTRA_FCS_CURVE(CountRate, CountRate)
    OSTRA_FCS_CURVE(CountRateHistogram, CountRateHistogram)
    OSTRA_FCS_CURVE(PulseDensityHistogram, PulseDensityHistogram)
    OSTRA_FCS_CURVE(Correlation, Correlation)
#undef OSTRA_FCS_CURVE

    // ---- per-curve values ----
    std::int32_t GetAverageType(std::int32_t p, std::int32_t k, std::int32_t c) const;
    bool SetAverageType(std::int32_t p, std::int32_t k, std::int32_t c, std::int32_t value);
    std::int32_t GetNumberOutliers(std::int32_t p, std::int32_t k, std::int32_t c) const;
    bool SetNumberOutliers(std::int32_t p, std::int32_t k, std::int32_t c, std::int32_t value);
    // 0 not measured, 1 started, 2 finished; repeat < 0 is the last repeat.
    std::int32_t GetMeasureFlags(std::int32_t p, std::int32_t k, std::int32_t r,
                                 std::int32_t c) const;
    bool SetMeasureFlags(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                         std::int32_t value);
    double GetMeasureDate(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c) const;
    bool SetMeasureDate(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                        double date);
    // position < 0: whether any curve of the set is selected.
    bool IsSelected(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c) const;
    bool SetSelected(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                     std::int32_t value);
    // Stores the flag and gives the one it replaced, in one step; -1 when the curve does not
    // resolve.
    std::int32_t ExchangeSelected(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                                  std::int32_t value);
    bool ClearSelection();
    // -1 when it cannot be computed: the average, a cross-correlation, a curve not finished, no
    // finite sample.
    double GetCountsPerMolecule(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c);
    double GetMeanCountRate(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c);

    // ---- fit records: Set writes both records, SetDesign the design record only ----
#define FCS_FIT_FIELD(T, member, name, pg, ps, dg, ds)                                             \
    T GetFit##name(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c) {               \
        const FcsFitParameters* f = fitRecord(m_fit, p, k, r, c);                                  \
        return f ? static_cast<T>(f->member) : T{};                                                \
    }                                                                                              \
    bool SetFit##name(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c, T value) {   \
        return setFitValue(p, k, r, c, true, [value](FcsFitParameters& f) {                        \
            f.member = static_cast<decltype(f.member)>(value);                                     \
        });                                                                                        \
    }                                                                                              \
    T GetDesignFit##name(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c) {         \
        const FcsFitParameters* f = fitRecord(m_designFit, p, k, r, c);                            \
        return f ? static_cast<T>(f->member) : T{};                                                \
    }                                                                                              \
    bool SetDesignFit##name(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,        \
                            T value) {                                                             \
        return setFitValue(p, k, r, c, false, [value](FcsFitParameters& f) {                       \
            f.member = static_cast<decltype(f.member)>(value);                                     \
        });                                                                                        \
    }
#include <data-server/correlation/model/fcs_fit_fields.def>
#undef FCS_FIT_FIELD
    bool GetFitStateString(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                           CSafeString& text);
    bool SetFitStateString(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                           const char* text);
    bool GetDesignFitStateString(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                                 CSafeString& text);
    bool SetDesignFitStateString(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                                 const char* text);
    // The fit record (design: the design record) of a curve, for the file exchange.
    FcsFitParameters* FitRecord(bool design, std::int32_t p, std::int32_t k, std::int32_t r,
                                std::int32_t c) {
        return fitRecord(design ? m_designFit : m_fit, p, k, r, c);
    }

    // ---- sample positions (n = the n-th measured position) ----
    bool FindMeasuredPosition(std::int32_t n, std::int32_t& row, std::int32_t& column,
                              std::int32_t& visited, std::int32_t& cell);
    std::int32_t GetPositionCell(std::int32_t n);
    std::int32_t GetPositionRow(std::int32_t n);
    std::int32_t GetPositionColumn(std::int32_t n);
    double GetPositionX(std::int32_t n);
    double GetPositionY(std::int32_t n);
    std::int32_t GetPositionListIndex(std::int32_t n);

    // ---- channels and names (channels numbered as the method does: from 1, 0 = none) ----
    std::int32_t GetCorrelationChannelA(std::int32_t k);
    std::int32_t GetCorrelationChannelB(std::int32_t k);
    // which 0: channel A, 1: channel B of the k-th active correlation, as this set's channel
    // index (the used channel numbers in ascending order); -1 for none.
    std::int32_t GetChannelIndex(std::int32_t k, std::int32_t which);
    bool GetChannelName(std::int32_t n, CSafeString& name);
    bool GetCorrelationName(std::int32_t k, CSafeString& name);

private:
    struct CurveGroup {
        CFcsUsageArray usage;
        CFcsDataArray values;
        CFcsDataArray times;
        std::int32_t length = 0;
        void FreeCurves() {
            values.Free();
            times.Free();
            length = 0;
        }
    };

    const CurveGroup& group(FcsCurveKind kind) const {
        return m_groups[static_cast<std::size_t>(kind)];
    }
    CurveGroup& group(FcsCurveKind kind) {
        return m_groups[static_cast<std::size_t>(kind)];
    }
    std::int32_t itemCount(FcsCurveKind kind) const {
        return kind == FcsCurveKind::Correlation ? m_correlations : m_channels;
    }
    // The repeat slot of a table with an average slot, -1 when it does not resolve.
    std::int32_t averageSlot(std::int32_t repeat) const;
    std::int32_t validSamples(const CurveGroup& g, std::int32_t p, std::int32_t k, std::int32_t r,
                              std::int32_t item) const;
    // With the lock held: the samples of a stored curve in place (repeat >= 0), and their count.
    std::int32_t storedCurve(FcsCurveKind kind, std::int32_t p, std::int32_t k, std::int32_t r,
                             std::int32_t item, const double*& values, const double*& times) const;
    std::int32_t averageCurve(const CurveGroup& g, std::int32_t p, std::int32_t k,
                              std::int32_t item, std::vector<double>& values,
                              std::vector<double>& times) const;
    FcsFitParameters* fitRecord(CFcsFitRecordArray& records, std::int32_t p, std::int32_t k,
                                std::int32_t r, std::int32_t c);
    template <class Write>
    bool setFitValue(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c, bool both,
                     Write write) {
        FcsFitParameters* design = fitRecord(m_designFit, p, k, r, c);
        FcsFitParameters* fit = both ? fitRecord(m_fit, p, k, r, c) : nullptr;
        if (!design || (both && !fit))
            return false;
        write(*design);
        if (fit)
            write(*fit);
        return true;
    }
    // The cached value of `field` of a finished auto-correlation curve, else computed by
    // `compute` and stored.
    template <class Compute>
    double derivedValue(std::int32_t p, std::int32_t k, std::int32_t r, std::int32_t c,
                        double FcsFitParameters::*field, Compute compute);
    // The method's active correlations (channel A above 0), in its order.
    std::vector<std::pair<std::int32_t, std::int32_t>> activeChannels();
    // Entry k of that list; (0, 0) beyond it.
    std::pair<std::int32_t, std::int32_t> activeChannel(std::int32_t k);
    bool channelDisplayName(std::int32_t channel, CSafeString& name);
    void freeAll();

    mutable std::shared_mutex m_buffersLock;
    platform::ComPtr<CFcsMeasureParameters> m_method;
    std::once_flag m_methodMade;
    std::array<CurveGroup, kFcsCurveKindCount> m_groups;
    CFcsPlainArray<std::int32_t> m_averageType;
    CFcsPlainArray<std::int32_t> m_numberOutliers;
    CFcsFitRecordArray m_fit;
    CFcsFitRecordArray m_designFit;
    CFcsPlainArray<std::int32_t> m_measureFlags;
    CFcsPlainArray<double> m_measureDate;
    CFcsPlainArray<std::int32_t> m_selected;
    std::int32_t m_channels = 0;
    std::int32_t m_correlations = 0;
    std::int32_t m_positions = 0;
    std::int32_t m_repeats = 0;
    std::int32_t m_kinetics = 0;
};

} // namespace ostra
