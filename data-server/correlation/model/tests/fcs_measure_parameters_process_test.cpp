// The current measurement settings attached to the correlation controller of a separate mavik
// process on the offline instrument: what a client puts through IID_IOleFcsMeasureParameters
// reads back from the controller's own members, and a measurement at one position runs and
// stops through the hardware operations.
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include "fake_fcs_method.h"
#include "fcs_process_fixture.h"

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_device.h>
#include <data-server/interface/ole_fcs_beam_path_interface.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <hardware-control/interface/fcs_controller_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ostra::method_process_test {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using C = mavik::IFcsController;
using I = IOleFcsMeasureParameters;
using B = IOleFcsBeamPath;

TEST_F(MeasureParametersProcessTest, TheCurrentSettingsReachTheControllerAndMeasureOnePosition) {
    // Attaching seeded the unit's attenuators from the device and sent the beam path.
    EXPECT_GT(platform::getProperty(ComPtr<IDispatch>(m_settings), I::AttenuatorPowersCount.id)
                  ->toI4()
                  .valueOr(0),
              0);

    Put(I::MeasureTime, 2.5);
    Put(I::MeasureRepeatCount, std::int32_t{1});
    Put(I::CorrelationCount, std::int32_t{2});
    Put(I::CorrelationChannelA, std::int32_t{0}, std::int32_t{1});
    Put(I::CorrelationChannelA, std::int32_t{1}, std::int32_t{2});
    Put(I::CorrelationChannelB, std::int32_t{1}, std::int32_t{1});

    // A beam path of another method (bound to a recording controller, so that only the copy
    // below reaches the hardware program).
    testing::FakeMethod other;
    const auto path = platform::makeCom<CFcsBeamPath>();
    path->SetOwner(&other);
    const ComPtr<IDispatch> source(path);
    ASSERT_TRUE(platform::putProperty(source, B::DetectorCount.id, std::int32_t{2}));
    ASSERT_TRUE(platform::putProperty(source, B::DetectorPinholeName.id, std::int32_t{0},
                                      std::string("FCS_PH1")));
    ASSERT_TRUE(platform::putProperty(source, B::DetectorPinholeName.id, std::int32_t{1},
                                      std::string("FCS_PH2")));
    ASSERT_TRUE(
        platform::putProperty(source, B::DetectorPinholeDiameter.id, std::int32_t{1}, 70e-6));
    ASSERT_TRUE(platform::putProperty(source, B::CollimatorCount.id, std::int32_t{1}));
    ASSERT_TRUE(platform::putProperty(source, B::CollimatorName.id, std::int32_t{0},
                                      std::string("FCS_COLL_VIS")));
    EXPECT_EQ(
        platform::callMethod(ComPtr<IDispatch>(m_settings), I::SetBeamPath.id, Variant(source))
            ->toI4()
            .valueOr(0),
        -1);
    path->SetOwner(nullptr);

    EXPECT_EQ(Held(C::MeasureTime), Variant(2.5));
    EXPECT_EQ(Held(C::CorrelationCount), Variant(std::int32_t{2}));
    EXPECT_EQ(Held(C::CorrelationChannelA, 0), Variant(std::int32_t{1}));
    EXPECT_EQ(Held(C::CorrelationChannelA, 1), Variant(std::int32_t{2}));
    EXPECT_EQ(Held(C::CorrelationChannelB, 1), Variant(std::int32_t{1}));
    EXPECT_EQ(Held(C::DetectorCount), Variant(std::int32_t{2}));
    EXPECT_EQ(Held(C::DetectorPinholeName, 1), Variant("FCS_PH2"));
    EXPECT_EQ(Held(C::DetectorPinholeDiameter, 1), Variant(70e-6));
    EXPECT_EQ(Held(C::CollimatorName, 0), Variant("FCS_COLL_VIS"));

    // A NaN time from a client never reaches the controller.
    Put(I::MeasureTime, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Held(C::MeasureTime), Variant(2.5));

    // One position of the method's carrier: the drives are initialised first when needed.
    ASSERT_NE(m_settings->GetSampleCarrierObject(), nullptr);
    ASSERT_TRUE(m_settings->StartMeasureOnePosition(0)) << m_host.host.texts().back();
    EXPECT_NE(m_settings->IsMeasureRunning(), 0);
    EXPECT_TRUE(m_settings->StopMeasureAndWait(5000));
    EXPECT_EQ(m_settings->IsMeasureRunning(), 0);
    EXPECT_EQ(platform::call<C::GetMeasureState>(m_controller).valueOr(-1), 0);
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = x;
    EXPECT_NE(m_settings->GetCurrentStagePosition(x, y), 0); // the stage was initialised
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    EXPECT_EQ(m_host.host.texts(),
              std::vector<std::string>{"Invalid parameter at ole call."}); // the NaN alone
}

} // namespace
} // namespace ostra::method_process_test
