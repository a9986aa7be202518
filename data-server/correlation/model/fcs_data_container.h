// CFcsDataContainer: all correlation data of one correlation document, an ordered list of data
// sets with one numbering of their correlation curves (the global index, gi), carrying out every
// operation of CFcsDataPipe as the end of the pipe chain.
//
// Global index: data set s contributes positions x kinetics x correlations numbers after those
// of the sets before it; inside a set, (position x kinetics count + kinetics) x correlation count
// + correlation. Repeats are a separate argument (negative: the average).
//
// Invariants:
//  1. Data sets are only appended, never removed or resized, so a gi once valid stays valid and
//     a located data set lives as long as the container.
//  2. A locate-cache entry with a set index >= 0 holds the true location of its gi.
//  3. The selection count is the number of curves SetSelected marked and did not clear since.
//
// Threads: the user-interface, measurement polling, evaluation and file threads call it at
// once. m_lock guards the data-set list and the locate cache; it is held only to read or grow
// them, never while a data set works. The reference count is atomic; whoever releases the last
// reference destroys the container.
#pragma once

#include <data-server/correlation/model/fcs_data_set.h>
#include <data-server/interface/pipes/pipes.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ostra {

class CFcsDataContainer final : public CFcsDataPipe {
public:
    // One reference, the creator's.
    CFcsDataContainer();
    CFcsDataContainer(const CFcsDataContainer&) = delete;
    CFcsDataContainer& operator=(const CFcsDataContainer&) = delete;

    void AddRef() { m_references.fetch_add(1, std::memory_order_relaxed); }
    std::int32_t GetReferenceCount() const { return m_references.load(); }
    // Destroys the container when this was the last reference.
    void Release();

    // The data set that gi lies in, with the curve's position, kinetics step and correlation;
    // null when gi does not locate. The one locked operation.
    CFcsDataSet* LocateCorrelation(std::int32_t gi, std::int32_t& position, std::int32_t& kinetics,
                                   std::int32_t& correlation);
    // The data set of a set index (it lives as long as the container), null when invalid.
    CFcsDataSet* GetDataSet(std::int32_t set) const { return setAt(set); }
    // Curve copies for callers inside the data server (the pipe hands out malloc'd copies).
    std::int32_t GetCurve(FcsCurveKind kind, std::int32_t gi, std::int32_t repeat,
                          std::int32_t channel, std::vector<double>& values,
                          std::vector<double>& times);

    // ---- CFcsDataPipe ----
    std::int32_t GetTotalNumberCorrelations() override;
    std::int32_t GetDataSetRepeatCount(std::int32_t gi) override;
    std::int32_t GetDataSetNumberChannels(std::int32_t gi) override;
    std::int32_t GetCountRateChannelIndex(std::int32_t set, std::int32_t correlation,
                                          std::int32_t which) override;
    std::int32_t GetCountRateChannelIndexOfCorrelation(std::int32_t gi,
                                                       std::int32_t which) override;
    std::int32_t GetCorrelationDataState(std::int32_t gi, std::int32_t repeat) override;
    bool IsCorrelationDataValid(std::int32_t gi, std::int32_t repeat) override;
    double GetCountsPerMolecule(std::int32_t gi, std::int32_t repeat) override;
    double GetMeanCountRate(std::int32_t gi, std::int32_t repeat) override;
    std::int32_t GetDataSetNumberCorrelations(std::int32_t gi) override;
    // x: the times (the curve's x axis), y: the values; new malloc blocks the caller frees.
    std::int32_t GetCountRateArray(std::int32_t gi, std::int32_t repeat, std::int32_t channel,
                                   double*& x, double*& y) override;
    std::int32_t GetCountRateHistogramArray(std::int32_t gi, std::int32_t repeat,
                                            std::int32_t channel, double*& x, double*& y) override;
    std::int32_t GetPulseDensityHistogramArray(std::int32_t gi, std::int32_t repeat,
                                               std::int32_t channel, double*& x,
                                               double*& y) override;
    std::int32_t GetCorrelationArray(std::int32_t gi, std::int32_t repeat, double*& x,
                                     double*& y) override;
    std::int32_t SetCountRateArray(std::int32_t set, std::int32_t p, std::int32_t k, std::int32_t r,
                                   std::int32_t channel, const double* x, const double* y,
                                   std::int32_t count) override;
    std::int32_t SetCountRateHistogramArray(std::int32_t set, std::int32_t p, std::int32_t k,
                                            std::int32_t r, std::int32_t channel, const double* x,
                                            const double* y, std::int32_t count) override;
    std::int32_t SetPulseDensityHistogramArray(std::int32_t set, std::int32_t p, std::int32_t k,
                                               std::int32_t r, std::int32_t channel,
                                               const double* x, const double* y,
                                               std::int32_t count) override;
    std::int32_t SetCorrelationArray(std::int32_t set, std::int32_t p, std::int32_t k,
                                     std::int32_t r, std::int32_t correlation, const double* x,
                                     const double* y, std::int32_t count) override;
    std::int32_t GetAverageType(std::int32_t gi) override;
    bool SetAverageType(std::int32_t gi, std::int32_t value) override;
    std::int32_t GetNumberOutliers(std::int32_t gi) override;
    bool SetNumberOutliers(std::int32_t gi, std::int32_t value) override;
    bool IsAverageCorrelation(std::int32_t gi, std::int32_t repeat) override;
#define FCS_FIT_FIELD(T, member, name, pg, ps, dg, ds)                                             \
    T pg(std::int32_t gi, std::int32_t repeat) override;                                           \
    bool ps(std::int32_t gi, std::int32_t repeat, T value) override;                               \
    T dg(std::int32_t gi, std::int32_t repeat) override;                                           \
    bool ds(std::int32_t gi, std::int32_t repeat, T value) override;
#include <data-server/correlation/model/fcs_fit_fields.def>
#undef FCS_FIT_FIELD
    bool GetFitStateString(std::int32_t gi, std::int32_t repeat, CSafeString& state) override;
    bool SetFitStateString(std::int32_t gi, std::int32_t repeat, const char* state) override;
    bool GetDesignFitStateString(std::int32_t gi, std::int32_t repeat, CSafeString& state) override;
    bool SetDesignFitStateString(std::int32_t gi, std::int32_t repeat, const char* state) override;
    std::int32_t GetActiveCorrelationChannelA(std::int32_t gi, std::int32_t unused) override;
    std::int32_t GetActiveCorrelationChannelB(std::int32_t gi, std::int32_t unused) override;
    double GetMeasureDate(std::int32_t gi, std::int32_t repeat) override;
    bool SetMeasureDateInSet(std::int32_t set, std::int32_t p, std::int32_t k, std::int32_t r,
                             std::int32_t c, double date) override;
    bool SetMeasureDate(std::int32_t gi, std::int32_t repeat, double date) override;
    bool IsSelectedInSet(std::int32_t set, std::int32_t p, std::int32_t k, std::int32_t r,
                         std::int32_t c) override;
    bool IsSelected(std::int32_t gi, std::int32_t repeat) override;
    bool SetSelected(std::int32_t gi, std::int32_t repeat, std::int32_t value) override;
    std::int32_t GetDataSetIndex(std::int32_t gi) override;
    std::int32_t GetPositionCell(std::int32_t gi) override;
    std::int32_t GetPositionRow(std::int32_t gi) override;
    std::int32_t GetPositionColumn(std::int32_t gi) override;
    double GetPositionX(std::int32_t gi) override;
    double GetPositionY(std::int32_t gi) override;
    std::int32_t GetPositionListIndex(std::int32_t gi) override;
    std::int32_t GetKineticsIndex(std::int32_t gi) override;
    std::int32_t GetCorrelationIndex(std::int32_t gi) override;
    bool GetCorrelationName(std::int32_t gi, CSafeString& name) override;
    bool GetChannelName(std::int32_t gi, std::int32_t channel, CSafeString& name) override;
    bool GetContainerPair(std::int32_t& first, std::int32_t& second) override;
    bool SetContainerPair(std::int32_t first, std::int32_t second) override;
    CFcsMeasureParameters* GetMeasureParameters(std::int32_t gi) override;
    bool AddDataSet(std::int32_t positions, std::int32_t kinetics, std::int32_t repeats,
                    std::int32_t correlations, std::int32_t channels) override;
    bool AllocateBuffers(std::int32_t set, std::int32_t correlationLength,
                         std::int32_t countRateLength, std::int32_t countRateHistogramLength,
                         std::int32_t pulseDensityHistogramLength) override;
    bool SetCorrelationDataState(std::int32_t set, std::int32_t p, std::int32_t k, std::int32_t r,
                                 std::int32_t c, std::int32_t state) override;
    bool SetMeasureParameters(std::int32_t set, CFcsMeasureParameters* parameters) override;
    bool SetMethodName(std::int32_t set, const char* name) override;
    bool SelectSinglePosition(std::int32_t set, std::int32_t position) override;
    bool ApplyFitSettings(std::int32_t set, CFcsMeasureParameters* parameters) override;
    std::int32_t GetNumberDataSets() override;
    bool GetCountRateMappingNames(std::int32_t set, CSafeString& usage, CSafeString& values,
                                  CSafeString& times) override;
    bool GetCorrelationMappingNames(std::int32_t set, CSafeString& usage, CSafeString& values,
                                    CSafeString& times) override;
    bool GetCountRateHistogramMappingNames(std::int32_t set, CSafeString& usage,
                                           CSafeString& values, CSafeString& times) override;
    bool GetPulseDensityHistogramMappingNames(std::int32_t set, CSafeString& usage,
                                              CSafeString& values, CSafeString& times) override;
    bool GetDataSetDimensions(std::int32_t set, std::int32_t& channels, std::int32_t& correlations,
                              std::int32_t& repeats, std::int32_t& kinetics,
                              std::int32_t& positions) override;
    bool GetMeasureTime(std::int32_t set, double& seconds) override;
    bool GetGlobalIndex(std::int32_t& gi, std::int32_t set, std::int32_t position,
                        std::int32_t kinetics, std::int32_t correlation) override;
    bool LocateCurve(std::int32_t gi, std::int32_t& set, std::int32_t& position,
                     std::int32_t& kinetics, std::int32_t& correlation) override;
    bool HasSelection() override;
    bool ClearSelection() override;
    CFcsDataContainer* GetContainer() override {
        return this;
    }
    bool GetMeasureTask(std::int32_t set, CSafeString& text) override;
    bool SetMeasureTask(std::int32_t set, const char* text) override;
    bool GetMeasureSampleComment(std::int32_t set, CSafeString& text) override;
    bool SetMeasureSampleComment(std::int32_t set, const char* text) override;
    bool GetAutoSaveDirectory(std::int32_t set, CSafeString& text) override;
    bool SetAutoSaveDirectory(std::int32_t set, const char* text) override;

private:
    ~CFcsDataContainer() override;

    struct Located {
        CFcsDataSet* set = nullptr;
        std::int32_t index = -1; // set index
        std::int32_t position = 0, kinetics = 0, correlation = 0;
        explicit operator bool() const { return set != nullptr; }
    };
    struct CacheEntry {
        std::int32_t set = -1, position = 0, kinetics = 0, correlation = 0;
    };

    Located locate(std::int32_t gi);
    // The data set of a set index, null when invalid.
    CFcsDataSet* setAt(std::int32_t set) const;
    std::int32_t copyCurve(FcsCurveKind kind, std::int32_t gi, std::int32_t repeat,
                           std::int32_t channel, double*& x, double*& y);

    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<CFcsDataSet>> m_sets; // guarded by m_lock
    std::vector<CacheEntry> m_cache;                  // guarded by m_lock
    std::atomic<std::int32_t> m_references{1};
    std::atomic<std::int32_t> m_currentFirst{-1};
    std::atomic<std::int32_t> m_currentSecond{-1};
    std::atomic<std::int32_t> m_selectionCount{0};
};

} // namespace ostra
