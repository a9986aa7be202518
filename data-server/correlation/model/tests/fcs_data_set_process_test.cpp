// A correlation data set measured by a separate mavik process on the offline instrument: the
// data set's mapping names go to the correlation controller, the hardware writes the curves
// into the shared buffers while it measures, and the data set reads them back.
#include <data-server/correlation/model/fcs_data_set.h>

#include "fcs_process_fixture.h"

#include <data-server/core/safe_string.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <hardware-control/interface/fcs_controller_interface.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace ostra::method_process_test {
namespace {

using I = IOleFcsMeasureParameters;

TEST_F(MeasureParametersProcessTest, TheHardwareFillsTheDataSetsBuffersWhileItMeasures) {
    m_settings->PutReal(SettingIndex(I::MeasureTime), 3.0);
    m_settings->PutInteger(SettingIndex(I::MeasureRepeatCount), 2);
    m_settings->PutEntryCount<CFcsCorrelationEntry>(1);
    m_settings->PutEntryInteger<CFcsCorrelationEntry>(0, 0, 1); // auto-correlation of channel 1
    ASSERT_NE(m_settings->GetSampleCarrierObject(), nullptr);

    CFcsDataSet set;
    ASSERT_TRUE(set.Create(1, 1, 2, 1, 1));
    ASSERT_TRUE(set.SetMeasureParameters(m_settings.get()));
    const std::int32_t length = m_settings->GetCorrelationBufferSize();
    ASSERT_GT(length, 0);
    ASSERT_TRUE(set.AllocateBuffers(length, m_settings->GetSizeCountRate(),
                                    m_settings->GetSizeCrHistogram(),
                                    m_settings->GetSizePdHistogram()));

    // Each group's names in the order usage, values, times; the controller takes time, values,
    // usage, with repeats = kinetics x repeats.
    CSafeString usage, values, times;
    ASSERT_TRUE(set.GetCorrelationMappingNames(usage, values, times));
    EXPECT_NE(m_settings->SetCorrelationBuffer(1, 1, 2, length, times.View(), values.View(),
                                               usage.View()),
              0);
    ASSERT_TRUE(set.GetCountRateMappingNames(usage, values, times));
    EXPECT_NE(m_settings->SetCountRateBuffer(1, 1, 2, set.GetBufferLength(FcsCurveKind::CountRate),
                                             times.View(), values.View(), usage.View()),
              0);
    ASSERT_TRUE(set.GetCountRateHistogramMappingNames(usage, values, times));
    EXPECT_NE(m_settings->SetCountRateHistogramBuffer(
                  1, 1, 2, set.GetBufferLength(FcsCurveKind::CountRateHistogram), times.View(),
                  values.View(), usage.View()),
              0);
    ASSERT_TRUE(set.GetPulseDensityHistogramMappingNames(usage, values, times));
    EXPECT_NE(m_settings->SetPulseDensityHistogramBuffer(
                  1, 1, 2, set.GetBufferLength(FcsCurveKind::PulseDensityHistogram), times.View(),
                  values.View(), usage.View()),
              0);

    ASSERT_TRUE(m_settings->StartMeasureOnePosition(0)) << m_host.host.texts().back();
    // The hardware measures repeat 0, then repeat 1, each into its own slot.
    std::vector<double> curve, lags;
    bool seenWhileRunning = false;
    std::int32_t secondWhenFirstSeen = -1;
    bool bothSeen = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        const bool running = m_settings->IsMeasureRunning() != 0;
        // What the measurement's polling thread does: the hardware copies its results into
        // the shared buffers on request.
        (void)platform::call<mavik::IFcsController::ActualizeBuffers>(m_controller);
        const std::int32_t first = set.GetCorrelation(0, 0, 0, 0, curve, lags);
        const std::int32_t second = set.GetCorrelation(0, 0, 1, 0, curve, lags);
        if (first > 0 && secondWhenFirstSeen < 0) {
            seenWhileRunning = running;
            secondWhenFirstSeen = second;
        }
        if (first > 0 && second > 0) {
            bothSeen = true;
            break;
        }
        if (!running)
            break;
        std::this_thread::yield();
    }
    EXPECT_TRUE(seenWhileRunning) << "a curve appears in the buffers during the measurement";
    EXPECT_EQ(secondWhenFirstSeen, 0) << "repeat 1 was still empty when repeat 0 was written";
    EXPECT_TRUE(bothSeen) << "each repeat lands in its own slot";
    EXPECT_TRUE(m_settings->StopMeasureAndWait(10000));
    std::vector<double> average, averageLags;
    EXPECT_GT(set.GetCorrelation(0, 0, -1, 0, average, averageLags), 0);

    const std::int32_t n = set.GetCorrelation(0, 0, 0, 0, curve, lags);
    ASSERT_GT(n, 0);
    EXPECT_LE(n, length);
    for (std::int32_t i = 0; i < n; ++i) {
        EXPECT_TRUE(std::isfinite(curve[i])) << i;
        EXPECT_GT(lags[i], 0.0) << i;
        if (i > 0) {
            EXPECT_GT(lags[i], lags[i - 1]) << "lag times ascend";
        }
    }
    std::vector<double> rate, rateTimes;
    EXPECT_GT(set.GetCountRate(0, 0, 0, 0, rate, rateTimes), 0) << "the count-rate trace too";
}

} // namespace
} // namespace ostra::method_process_test
