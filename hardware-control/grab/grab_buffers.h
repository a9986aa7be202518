// The grab buffer store: where every grabbed sample of a scan goes in the data server's shared
// image memory, what is done to it on the way, and how far the scan has come.
#pragma once

#include <hardware-control/grab/grab_channel_list.h>
#include <hardware-control/grab/grab_line_kernels.h>
#include <hardware-control/grab/grab_position.h>
#include <hardware-control/grab/mean_of_rois_list.h>
#include <hardware-control/grab/scan_event_list.h>
#include <hardware-control/interface/grab_buffer_layout.h>

#include <platform/automation/variant.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace mavik {

class CNamedMemoryMapping;
class RunListSender;

// Region of interest in scan pixels; right and bottom exclusive.
struct GrabRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const GrabRect&) const = default;
};

// Store modes, chosen by the scan controller.
enum class GrabStoreMode : std::int32_t {
    Normal = 0,
    LineSeries = 1,    // every line is a volume of its own
    LineStep = 2,      // only every n-th line is scanned and stored
    PhaseScan = 3,     // the automatic phase-correction scan; the ROI is ignored
    ReadBack = 4,      // scanner positions turned into metres
    ReadBackVector = 5 // word pairs kept for GetReadBackVector
};

// Invariants:
//   1. Nothing is written outside a buffer: every address is checked against the declared size
//      of its mapping (which the mapping layer checked against the file) or its private plane.
//   2. Buffers, ROIs and the region list change only while not scanning.
//   3. All primary buffers share one geometry; all secondary buffers share another.
//   4. The progress counter only grows during a scan and is read whole under the lock.
// States: Idle --BeginScan--> Scanning --EndScan--> Idle. GrabData works only while Scanning.
// Every member takes m_lock (the event list has its own lock); GrabData runs on the grab
// thread, everything else on the scan controller's or the automation thread.
class CGrabBuffers {
public:
    CGrabBuffers();
    ~CGrabBuffers();
    CGrabBuffers(const CGrabBuffers&) = delete;
    CGrabBuffers& operator=(const CGrabBuffers&) = delete;

    // ---- shared image memory, bound by the data server ----
    // 1 or 2 bytes per pixel for images, 4 for the floats a read-back scan writes.
    bool SetGrabBuffer(std::int32_t bytesPerPixel, std::int32_t samples, std::int32_t lines,
                       std::int32_t planes, std::int32_t volumes, std::int32_t index,
                       std::string_view name, bool disk);
    bool SetSecondaryGrabBuffer(std::int32_t bytesPerPixel, std::int32_t samples,
                                std::int32_t lines, std::int32_t planes, std::int32_t volumes,
                                std::int32_t index, std::string_view name, bool disk);
    bool SetTimeStampBuffer(std::int32_t volumes, std::string_view name);
    // The mask has rows of ((width + 31) / 8, lowered to a multiple of 4) bytes; an empty
    // rectangle with no mask clears the ROI.
    bool SetRoi(const GrabRect& rect, std::vector<std::uint8_t> mask, bool reducedScanMemory);
    bool SetBleachRoi(const GrabRect& rect, std::vector<std::uint8_t> mask);
    void UseRoi(bool use);
    void UseBleachRoi(bool use);
    bool AddRoiToMeanOfRoisList(std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height, std::span<const std::uint8_t> mask);
    bool EmptyMeanOfRoisList();
    void ReleaseGrabBuffers();

    // ---- set-up by the scan controller ----
    void ClearChannels();
    bool AddChannel(std::int32_t track, std::int32_t bufferIndex,
                    const ScanRatioDefinition* ratio = nullptr);
    bool UpdateDataChannel(std::int32_t bufferIndex, const ScanRatioDefinition& ratio);
    // The ratio record of the data channel written into `bufferIndex`; false when none.
    bool GetDataChannelRatio(std::int32_t bufferIndex, ScanRatioDefinition& ratio) const;
    void SetScanGeometry(std::int32_t samples, std::int32_t lines, std::int32_t planes,
                         std::int32_t volumes);
    // The width of the samples the next scan delivers (1 or 2 bytes); 0 takes the bound primary
    // buffers' width. A scan whose samples are not image pixels (read-back, region means) sets
    // its own; false while scanning or for another width.
    bool SetScanBytesPerPixel(std::int32_t bytesPerPixel);
    // The private line that receives a read-back vector scan's word pairs, sampled once per
    // position: the scan then needs no image memory.
    bool PrepareReadBackList();
    void SetLineRepeat(std::int32_t track, std::int32_t repeat);
    bool SetTrackMultiplex(std::int32_t multiplex);
    void SetWholeVolumeSwitching(bool on);
    // Line-step mode with every `divisor`-th line (0 or less: every line).
    void SetLineStepMode(std::int32_t divisor);
    // Choosing line-series mode sets the line toggle, so that the first line is stored.
    void SetStoreMode(GrabStoreMode mode);
    // Set while a series runs without an interval between stacks: a line series then keeps
    // every line instead of every second one.
    void SetStoreEveryLine(bool on);
    bool IsStoreEveryLine() const;
    void SetLineToggle(bool on);
    void SetMeanOfRoisMode(bool on);
    // Restarts the running region means (at scan start and at the volume boundaries).
    void ResetRegionSums();
    void SetBidirectional(bool on);
    void SetPixelRate(double samplesPerSecond);
    void SetDeadSamples(std::int32_t dead);
    void SetSampleMultiplier(std::int32_t multiplier);
    void SetRefuse(bool refuse);
    void SetTimeBase(std::uint64_t mask, std::uint64_t startCount, double periodSeconds);
    void SetReadBackScale(double metresPerUnit);
    grab::ReadBackCalibration GetReadBackCalibration() const;
    void SetReadBackCalibration(double offsetX, double offsetY, double factorX, double factorY);
    // Private planes for plain channels without a buffer of their own (negative index ~k).
    bool AllocateChannelPlanes(std::int32_t count);
    // The same planes, with memory only for those read again: the sources of the computed
    // channels added so far. The others take their lines and drop them, so that a channel the
    // data server does not keep costs no memory however large the frame.
    bool BindChannelPlanes(std::int32_t count);
    // Bytes the private planes hold (for diagnostics and tests).
    std::uint64_t GetChannelPlaneBytes() const;
    bool SetupAccumulation(std::int32_t samples, std::int32_t lines, std::int32_t planes,
                           std::int32_t averaging, std::int32_t summing, bool perVolume);
    void FreeAccumulation();
    // Passes that are averaged or summed (below 2: none).
    std::int32_t GetAccumulationPasses() const;
    void EnableHistogram(bool on);
    void EnableMean(bool on);
    bool GetHistogram(std::int32_t channel, std::array<std::uint32_t, 256>& out) const;
    // Zeroes the histogram counters of every channel, so that the next pass counts alone.
    void ResetHistograms();
    bool GetMean(std::int32_t channel, double& out) const;
    // Builds the table from the kept read-back vector for a curve scan, or frees it. Clearing
    // the channels frees it as well, so that no table outlives the scan it was made for.
    bool BuildResamplingTable(bool curve);
    double GetNoodleLength() const;
    bool EstimateLinePhase(double& phase, bool& rangeFailure);
    bool IsReady() const;

    // ---- scan bracket ----
    bool BeginScan();
    bool EndScan();
    void InvalidateData();
    bool IsScanning() const;

    // ---- the grab thread's entry ----
    // `unitCount` blocks of `unitBytes` each; `timeStamps` (optional) holds one processor
    // clock count per block. Answers the line reached, 0 when refused, -1 on failure.
    std::int32_t GrabData(std::int32_t unitCount, std::int32_t unitBytes, const std::byte* data,
                          const std::uint64_t* timeStamps);

    // ---- queries ----
    // The geometry of the bound primary buffers (all zero when none is bound).
    wire::GrabBufferGeometry GetPrimaryGeometry() const;
    // The rectangle of the bound region (or bleach region) mask; false when none is bound.
    bool GetMaskRect(bool bleach, GrabRect& rect) const;
    bool IsReducedScanMemory() const;
    GrabStoreMode GetStoreMode() const;
    bool GetPosition(GrabPosition& position) const;
    bool AtPlaneStart() const;
    bool AtVolumeStart() const;
    bool AtRecordStart() const;
    std::int32_t GetCurrentTrack() const;
    std::int32_t GetCurrentVolume() const;
    std::int32_t GetCurrentPass() const;
    // The progress counter; answers whether the data are valid.
    bool GetTotalNumberBytesGrabbed(std::uint64_t& bytes) const;
    double GetLastVolumeTime() const;
    platform::Variant GetReadBackVector(std::int32_t& count) const;
    std::uint64_t GetPlaneBytes() const { return sizeQuery(SizeQuery::PlaneBytes); }
    std::uint64_t GetLineBytes() const { return sizeQuery(SizeQuery::LineBytes); }
    std::uint64_t GetLineBytesAsWords() const { return sizeQuery(SizeQuery::LineWords); }
    std::uint64_t GetSamplesPerRawLine() const { return sizeQuery(SizeQuery::RawSamples); }
    std::int32_t GetStoredLinesPerPlane() const;

    // ---- scan events ----
    std::int32_t AddScanEvent(double time, std::int32_t code, std::int32_t value, double extra);
    std::int32_t GetNumberEvents() const;
    void ClearScanEvents();
    platform::Variant GetEvents(std::int32_t first, std::int32_t last) const;

    // ---- region runs to the signal processor ----
    bool SendRoi(RunListSender* sender, std::int32_t multiplier);
    bool SendBleachRoi(RunListSender* sender, std::int32_t multiplier);

    // ---- read-back calibration in the registry ----
    bool SaveReadBackCalibration() const;
    bool LoadReadBackCalibration();

private:
    struct Buffers {
        wire::GrabBufferGeometry geometry;
        std::vector<std::unique_ptr<CNamedMemoryMapping>> mappings;
    };
    struct Roi {
        GrabRect rect;
        std::vector<std::uint8_t> mask;
        std::size_t stride = 0;
        bool use = false;
    };
    // A line address with the room behind it; releases its window when done.
    struct LineTarget {
        std::byte* data = nullptr;
        std::uint64_t capacity = 0;
        CNamedMemoryMapping* mapping = nullptr;
        std::int32_t window = 0;
        LineTarget() = default;
        LineTarget(const LineTarget&) = delete;
        LineTarget& operator=(const LineTarget&) = delete;
        LineTarget(LineTarget&& other) noexcept;
        LineTarget& operator=(LineTarget&& other) noexcept;
        ~LineTarget();
        explicit operator bool() const { return data != nullptr; }
    };

    enum class SizeQuery { PlaneBytes, LineBytes, LineWords, RawSamples };
    std::uint64_t sizeQuery(SizeQuery query) const;
    template <class T>
    void setUnderLock(T& field, T value) {
        std::lock_guard lock(m_lock);
        field = value;
    }
    void freeAccumulationLocked();
    bool storeRoi(Roi& roi, const GrabRect& rect, std::vector<std::uint8_t> mask);
    bool allocatePlanes(std::int32_t count, bool onlySources);
    bool isChannelPlaneSource(std::int32_t plane) const;
    bool isDroppingPlane(std::int32_t index) const;
    bool setBuffer(Buffers& buffers, std::int32_t bytesPerPixel, std::int32_t samples,
                   std::int32_t lines, std::int32_t planes, std::int32_t volumes,
                   std::int32_t index, std::string_view name, bool disk);
    bool roiActive() const;
    GrabRect roiInBuffer() const;
    std::int32_t storedLinesPerPlane() const;
    std::uint64_t rawLineBytes() const;
    std::int32_t primarySamples() const;
    std::int32_t planeLineSamples() const;
    GrabPositionLayout positionLayout() const;
    std::optional<GrabPosition> positionLocked() const;
    bool isReadyLocked() const;
    std::int32_t plainChannelsOfBlock(std::int32_t track) const;
    std::int32_t plainBufferIndex(std::int32_t track, std::int32_t j) const;
    std::int32_t globalPlainIndex(std::int32_t track, std::int32_t j) const;
    LineTarget lineAddress(bool secondary, std::int32_t index, std::int32_t volume,
                           std::int32_t plane, std::int32_t line, std::int32_t lines);
    LineTarget lineAddress(bool secondary, std::int32_t index, std::int32_t volume,
                           std::int32_t plane, std::int32_t line, std::int32_t lines,
                           GrabStoreMode mode);

    bool storeBlock(std::uint64_t bytes, const std::byte* data, double time);
    bool storeLines(std::int32_t track, std::int32_t j, std::int32_t volume, std::int32_t plane,
                    std::int32_t line, std::int32_t pass, std::int32_t lines,
                    const std::byte* data);
    bool averageLines(std::int32_t channel, std::int32_t plane, std::int32_t line,
                      std::int32_t pass, std::span<std::byte> samples);
    void collectStatistics(std::int32_t j, std::int32_t line, std::int32_t lines,
                           const std::byte* data);
    bool storeRegionMeans(std::int32_t index, std::int32_t channel, std::int32_t volume,
                          std::int32_t line, std::int32_t lines, const std::byte* data);
    bool writeLines(LineTarget& target, std::int32_t line, std::int32_t pass, std::int32_t lines,
                    const std::byte* data);
    bool computeDataChannels(bool secondary, std::int32_t track, std::int32_t volume,
                             std::int32_t plane, std::int32_t line, std::int32_t lines,
                             std::int32_t& computed);
    double linePeriod() const;
    void writeVolumeTimes(std::int32_t volume, std::int32_t lines, double time);
    void addProgress(std::int32_t firstLine, std::int32_t lines, std::int32_t buffersWritten);
    bool sendRoiLocked(const Roi& roi, RunListSender* sender, std::int32_t multiplier, bool bleach);
    std::vector<std::byte> readFirstLine(std::uint64_t bytes, GrabStoreMode mode);

    mutable std::mutex m_lock;

    // Geometry and buffers (guarded by m_lock).
    std::int32_t m_bytesPerPixel = 0;
    wire::GrabBufferGeometry m_scan; // what the signal processor delivers
    Buffers m_primary;
    Buffers m_secondary;
    std::unique_ptr<CNamedMemoryMapping> m_timeStamps;
    std::int32_t m_timeStampVolumes = 0;
    std::vector<std::vector<std::byte>> m_planes; // empty: a plane that drops its lines
    std::vector<std::vector<std::byte>> m_secondaryPlanes;

    // Options.
    CGrabChannelList m_channels;
    GrabStoreMode m_storeMode = GrabStoreMode::Normal;
    std::int32_t m_lineStep = 8;
    std::int32_t m_trackMultiplex = 1;
    bool m_wholeVolume = false;
    bool m_meanOfRoisMode = false;
    bool m_bidirectional = false;
    double m_pixelRate = 51200.0;
    std::int32_t m_deadSamples = 0;
    std::int32_t m_sampleMultiplier = 1;
    std::vector<std::int32_t> m_lineRepeat;
    bool m_storeEveryLine = false;
    bool m_lineToggle = false;
    bool m_refuse = false;

    // Averaging, summing and statistics.
    std::int32_t m_passes = 0;
    bool m_perVolume = false;
    bool m_summing = false;
    std::int32_t m_accumulatorRows = 0;
    std::int32_t m_accumulatorSamples = 0;
    std::uint64_t m_accumulatorBytes = 0;
    std::vector<std::vector<std::uint16_t>> m_acc16;
    std::vector<std::vector<std::uint32_t>> m_acc32;
    std::vector<std::byte> m_scratch;
    bool m_histogramOn = false;
    bool m_meanOn = false;
    std::vector<std::array<std::uint32_t, 256>> m_histograms;
    std::vector<double> m_meanSums;
    std::vector<std::uint32_t> m_meanCounts;
    grab::ResamplingTable m_resampling;
    bool m_resamplingValid = false;
    std::vector<std::byte> m_keptReadBack;  // two floats per sample
    std::vector<std::byte> m_keptWordPairs; // two words per pair

    // Scan state.
    bool m_scanning = false;
    // The mode the running scan stores in; the controller may reset m_storeMode before the
    // grab thread ends the scan, and the kept read-back vectors follow the scan's own.
    GrabStoreMode m_scanStoreMode = GrabStoreMode::Normal;
    bool m_dataValid = false;
    std::uint64_t m_received = 0;
    std::uint64_t m_grabbed = 0;
    Roi m_roi;
    bool m_reducedScanMemory = false;
    Roi m_bleachRoi;
    CMeanOfRoisList m_roiList;
    CScanEventList m_events;
    std::uint64_t m_clockMask = ~std::uint64_t{0};
    std::uint64_t m_clockStart = 0;
    double m_clockPeriod = 0.0;
    double m_readBackScale = 1.0;
    grab::ReadBackCalibration m_calibration;
};

} // namespace mavik
