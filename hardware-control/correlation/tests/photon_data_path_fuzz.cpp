// Fuzz entry: arbitrary photon words in chunks of any size through the data path's phases and
// the live display statistics, with phase targets taken from the first bytes.
#include <hardware-control/correlation/photon_data_path.h>
#include <hardware-control/correlation/photon_display_statistics.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace mavik;

// Drives the photon data path and the display statistics with arbitrary input while one stub host
// answers for both. The first eight bytes set the phase targets and the chunk length, and the rest
// is read as photon words. Chunks enter through the path, which hands words to the host, and the
// host passes them on to the statistics. The display pointer must therefore be set before the
// first chunk.
class FuzzHost : public FcsDataPathHost, public FcsDisplayHost {
public:
    FcsDisplayStatistics* display = nullptr;
    std::uint32_t FcsStatusWord() override { return 0; }
    bool TakeOverTemperature() override { return false; }
    void SetState(enumFcsState) override {}
    void ClearDetectorInputsReady() override {}
    void Signal(FcsDataPathEvent) override {}
    void ReportError(const std::string&) override {}
    void FeedDisplayStatistics(const std::uint16_t* words, std::int32_t count) override {
        display->Feed(words, count);
    }
    void WriteRawData(const std::uint16_t*, std::int32_t) override {}
    bool AppendPinholeResult(double) override { return true; }
    bool AppendZScanResult(double) override { return true; }
    bool IsMeasurementBusy() override { return false; }
    bool IsMeasurementRunning() override { return true; }
    bool IsMeasurementIdle() override { return true; }
    bool AreAllOperationsAborted() override { return false; }
    bool IsDspDummy() override { return true; }
    const FcsCorrelationList& Correlations() override { return m_correlations; }
    const FcsCorrelationList& WorkingCorrelations() override { return m_correlations; }
    bool BaseLineCorrection() override { return true; }
    std::string TempRawDataFileName() override { return {}; }
    bool UpdateAcquisitionForDisplays() override { return true; }

    // Covers input 1 alone, input 2 alone and the pair of both.
    FcsCorrelationList m_correlations{{1, 0}, {2, 0}, {1, 2}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) {
        return 0;
    }
    platform::CriticalSection lock;
    FuzzHost host;
    FcsDisplayStatistics statistics(host, lock);
    // The statistics need the host at construction, so the link back can only be set afterwards.
    host.display = &statistics;
    FcsPhotonDataPath path(host, lock);
    (void)statistics.EnableCorrelationDisplay(0, true);
    (void)statistics.EnableCrossCorrelationDisplay(0, 1, true);
    (void)statistics.EnableCountRateDetection(1, true);
    if (!path.InitCorrelators(false) || path.Engine()->BeginRun() != platform::S_OK) {
        return 0;
    }
    // A reference into the path, so the assignments below change its live counters. A byte of 255
    // gives, for example, a measuring target of 262905 ticks.
    FcsPhaseCounters& c = path.Counters();
    c.waitingTarget = data[0] * 37;
    c.bleachingTarget = data[1] * 41;
    c.measuringTarget = data[2] * 1031;
    c.pauseTarget = data[3] * 13;
    c.pinholeTarget = data[4] * 7;
    c.zScanTarget = data[5];
    c.ticksLeftFloor = data[6];
    // Ranges from 1 to 2041 words; the 1 keeps the loop below advancing when the byte is zero.
    const std::size_t chunk = 1 + data[7] * 8;
    data += 8;
    size -= 8;
    // An odd last byte is dropped.
    std::vector<std::uint16_t> words(size / 2);
    // An empty vector may return a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!words.empty()) {
        std::memcpy(words.data(), data, words.size() * 2);
    }
    for (std::size_t at = 0; at < words.size(); at += chunk) {
        const std::size_t n = std::min(chunk, words.size() - at);
        (void)path.ProcessPhotonChunk(words.data() + at, static_cast<std::int32_t>(n));
    }
    (void)path.ActualizeBuffers();
    (void)statistics.GetAverageCorrelation(0);
    return 0;
}
