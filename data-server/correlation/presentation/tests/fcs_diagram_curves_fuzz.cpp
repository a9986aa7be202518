// Fuzz entry for the curves the diagram panes draw, as the measurement's shared buffers may hold
// them: any lags and values (NaN, infinities, zero and negative lags, huge numbers), any
// selection and any current curve, through all six panes' rebuilds. What must hold: every point
// that reaches a chart is finite, the correlation panes' lags are above 1e-20 at the start, a
// chart that is kept has finite axis ranges, and a fit range stored from the markers lies within
// the curve.
#include <data-server/correlation/presentation/fcs_correlation_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_diagram_model.h>
#include <data-server/correlation/presentation/tests/fake_fcs_windows.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ostra::fuzz {

namespace {

// Hands out the fuzz bytes from front to back and never reads past size. Once the bytes run out it
// yields zeros, so an input of any length, even an empty one, drives a complete and repeatable
// run. The order of the reads is the input format: a read added in the middle changes what every
// later byte of an existing input means.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    // With fewer than eight bytes left this returns 0 and leaves the position alone, so later Byte
    // calls still get the remainder. Copying raw bits lets any pattern through, NaN and the
    // infinities included.
    double Double() {
        double v = 0;
        if (at + sizeof v <= size) {
            std::memcpy(&v, data + at, sizeof v);
            at += sizeof v;
        }
        return v;
    }
};

void CheckChart(const CFcsDiagramModel& model, CDiagramWithText& chart) {
    if (!model.HasChart())
        return;
    for (std::size_t i = 0; i < chart.YData.size(); ++i) {
        const CDiagramData& y = *chart.YData[i];
        const CDiagramData& x = *chart.XData[i];
        // A chart keeps vectors from an earlier, larger rebuild and marks them not valid. They are
        // not drawn, so their old contents do not count.
        if (!y.Valid)
            continue;
        for (std::int32_t k = 0; k < y.Count; ++k)
            FUZZ_CHECK(std::isfinite(y.GetValue(k)), "a value that is not finite");
        for (std::int32_t k = 0; k < x.Count; ++k)
            FUZZ_CHECK(std::isfinite(x.GetValue(k)), "an X position that is not finite");
        // Only the first lag has to clear this bound; the later ones need only be finite.
        if (model.PerCorrelation() && x.Count > 0)
            FUZZ_CHECK(x.GetValue(0) > 1e-20, "a leading lag of zero reached the chart");
    }
    if (chart.XAxis && chart.YAxis)
        FUZZ_CHECK(std::isfinite(chart.XAxis->FullMin) && std::isfinite(chart.XAxis->FullMax) &&
                       std::isfinite(chart.YAxis->FullMin) && std::isfinite(chart.YAxis->FullMax),
                   "an axis range that is not finite");
}

} // namespace

int FcsDiagramCurvesOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    // The container is given up through Release, never delete, so each way out of this function
    // needs its own Release call.
    auto* container = new CFcsDataContainer;
    testing::FcsCurveFixture curves(*container);
    // One to three repeats.
    const int repeats = 1 + in.Byte() % 3;
    if (!curves.AddSet({{1, 0}, {1, 2}, {2, 0}}, repeats)) {
        container->Release();
        return 0;
    }
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < repeats; ++r) {
            // 0 to 23 points, so empty curves are stored too.
            const int n = in.Byte() % 24;
            std::vector<double> lags(static_cast<std::size_t>(n)),
                values(static_cast<std::size_t>(n));
            // Lag and value alternate in the input, so one point takes 16 bytes.
            for (int i = 0; i < n; ++i) {
                lags[std::size_t(i)] = in.Double();
                values[std::size_t(i)] = in.Double();
            }
            (void)curves.Store(c, r, lags, values);
            (void)container->SetCountRateArray(0, 0, 0, r, c % 2, lags.data(), values.data(),
                                               std::min(n, 16));
            (void)container->SetCountRateHistogramArray(0, 0, 0, r, c % 2, lags.data(),
                                                        values.data(), std::min(n, 16));
            (void)container->SetPulseDensityHistogramArray(0, 0, 0, r, c % 2, values.data(),
                                                           lags.data(), std::min(n, 16));
            // When no curve gets selected, the panes fall back to the current curve set further
            // down.
            if (in.Byte() & 1)
                (void)container->SetSelected(c, r, 1);
        }
    const std::int32_t current = std::int32_t(in.Byte() % 6) - 1; // some beyond the curves
    (void)container->SetContainerPair(current, std::int32_t(in.Byte() % 4) - 1);
    // The design goes to correlation 0, repeat 0 alone, whichever curve is current.
    container->SetDesignFitNumberComponents(0, 0, in.Byte() % 4);
    container->SetDesignFitNumberParticles(0, 0, in.Double());
    container->SetDesignFitDiffusionTime1(0, 0, in.Double());
    container->SetDesignFitFraction1(0, 0, in.Double());
    container->SetDesignFitStructureParam(0, 0, in.Double());
    // -8 to 247, so both negative skips and skips longer than the longest curve of 23 points
    // occur.
    container->SetDesignSkipStart(0, 0, std::int32_t(in.Byte()) - 8);
    container->SetDesignSkipEnd(0, 0, std::int32_t(in.Byte()) - 8);
    container->SetDesignFitState(0, 0, in.Byte() % 3);

    testing::AllBarResources resources;
    CFcsCorrelationDialogBar bar;
    (void)bar.FillStrips(resources);
    const FcsDiagramContext context{&bar, true, (in.Byte() & 1) != 0};
    for (const FcsDiagramKind kind :
         {FcsDiagramKind::CountRate, FcsDiagramKind::Correlation, FcsDiagramKind::PulseDensity,
          FcsDiagramKind::CountRateHistogram, FcsDiagramKind::Fit, FcsDiagramKind::FitDeviation}) {
        // The model writes into this chart, so the chart is declared first and outlives it.
        CDiagramWithText chart;
        CFcsDiagramModel model(kind, chart);
        // The second round rebuilds over the vectors the first one left, which covers reuse as
        // well as creation.
        for (int round = 0; round < 2; ++round) {
            (void)model.Rebuild(*container, context);
            CheckChart(model, chart);
            (void)model.BuildLegendTexts(*container, context);
        }
        if (kind == FcsDiagramKind::Fit && model.HasChart() && chart.XData[0]) {
            // The markers land anywhere from -4 to 251, mostly outside the curve.
            chart.SetLeftMarker(std::int32_t(in.Byte()) - 4);
            chart.SetRightMarker(std::int32_t(in.Byte()) - 4);
            // True only when a changed range was stored; otherwise there is nothing new to check.
            if (model.StoreFitRange(*container)) {
                std::int32_t gi = -1, repeat = 0;
                (void)container->GetContainerPair(gi, repeat);
                // XData[0] is the measured curve. With 8 points, for example, a stored start must
                // lie in 0 to 7.
                const std::int32_t k = chart.XData[0]->Count;
                const std::int32_t s = container->GetDesignSkipStart(gi, repeat);
                FUZZ_CHECK(s >= 0 && s < k, "a fit start outside the curve");
            }
        }
    }
    container->Release();
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
// The libFuzzer entry point. With KYR_FUZZ_REPLAY defined it drops out, and a test program calls
// FcsDiagramCurvesOneInput itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FcsDiagramCurvesOneInput(data, size);
}
#endif
