// The signal side of the controller for device tests: a root over the offline database, the
// real signal-processor link "Dsp" in front of a recording signal processor, a CAN link
// "CANI" and the null link "NULL".
#pragma once

#include <hardware-control/testing/device_test_root.h>
#include <hardware-control/testing/fake_device_link.h>
#include <hardware-control/testing/fake_signal_processor.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/links/dsp_interface.h>

#include <gtest/gtest.h>

namespace mavik::test_support {

class SignalBench : public ::testing::Test {
protected:
    SignalBench();
    ~SignalBench() override;

    // Replaces every row of `table` by the given VALUES list of the named columns.
    void ReplaceRows(std::string_view table, std::string_view columns, std::string_view values);

    DeviceTestRoot root;
    FakeSignalProcessor dsp;
    platform::ComPtr<CiDsp> dspLink;
    platform::ComPtr<FakeDeviceLink> can =
        platform::makeCom<FakeDeviceLink>("CANI", hwtype::kCanBusMk1);
    platform::ComPtr<FakeDeviceLink> nullLink =
        platform::makeCom<FakeDeviceLink>("NULL", hwtype::kNull);
};

} // namespace mavik::test_support
