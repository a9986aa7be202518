// The scan mean-of-regions window's rebuild (one 1275: every diagram and the table anew) beside
// the reads of the regions' means alone, on the same data: 8 regions, 4 channels, 10,000 time
// points, one diagram per channel.
#pragma once

#include <data-server/analysis/scan_mean_of_roi_diagram.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/analysis/tests/best_of.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>

#include <cstdint>
#include <vector>

namespace ostra::test_support {

struct ScanMeanOfRoiRebuildTimes {
    double rebuild = 0; // microseconds
    double reads = 0;
};

namespace scan_mean_of_roi_benchmark {

constexpr std::int32_t kRegions = 8, kChannels = 4, kTimePoints = 10000;

// Per channel and time point one single-sample plane per region, as a scan writes them.
inline bool FillData(CImageContainer& data) {
    std::int32_t types[kChannels];
    for (std::int32_t& type : types)
        type = SampleType::kFloat;
    if (!data.Allocate(kChannels, kTimePoints, kRegions, 1, 1, types, AllocationKind::kCommitted,
                       nullptr))
        return false;
    for (std::int32_t c = 0; c < kChannels; ++c)
        for (std::int32_t t = 0; t < kTimePoints; ++t)
            for (std::int32_t z = 0; z < kRegions; ++z) {
                const float v = float((c * 37 + z * 11 + t) % 251);
                if (!data.WriteLine(c, t, z, 0, 1, SampleType::kFloat, &v))
                    return false;
            }
    return true;
}

inline ScanMeanOfRoiData Document() {
    ScanMeanOfRoiData doc;
    doc.rois = {true, std::vector<bool>(kRegions, true), true, std::vector<bool>(kRegions, true)};
    doc.arrangement = ScanMeanOfRoiArrangement::PerChannel;
    doc.channelColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    doc.channelNames = {"Ch1", "Ch2", "Ch3", "Ch4"};
    for (std::int32_t t = 0; t < kTimePoints; ++t)
        doc.times.push_back(0.1 * t);
    return doc;
}

} // namespace scan_mean_of_roi_benchmark

// The best of `rounds` rebuilds and of as many passes of the reads alone; zeros when the data
// cannot be made.
inline ScanMeanOfRoiRebuildTimes MeasureScanMeanOfRoiRebuild(int rounds) {
    namespace b = scan_mean_of_roi_benchmark;
    ScanMeanOfRoiRebuildTimes times;
    auto* data = new CImageContainer;
    if (!b::FillData(*data)) {
        data->Release();
        return times;
    }
    const ScanMeanOfRoiData doc = b::Document();
    std::vector<CDiagramWithText> diagrams(b::kChannels);
    bool built = true;
    times.rebuild = BestOfMicroseconds(rounds, [&] {
        for (std::int32_t pane = 0; pane < b::kChannels; ++pane)
            built = BuildScanMeanOfRoiDiagram(diagrams[std::size_t(pane)], doc, pane, data,
                                              std::nullopt, true) &&
                    built;
        CTableRenderer table;
        built = AddScanMeanOfRoiColumns(table, doc, data, true) && built;
    });
    std::size_t values = 0;
    times.reads = BestOfMicroseconds(rounds, [&] {
        for (std::int32_t c = 0; c < b::kChannels; ++c)
            for (std::int32_t z = 0; z < b::kRegions; ++z)
                if (const auto means = ReadScanRoiMeans(data, c, z, b::kTimePoints, true))
                    values += means->size();
    });
    data->Release();
    if (!built || values == 0)
        times = {};
    return times;
}

} // namespace ostra::test_support
