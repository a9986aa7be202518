// A mavik process on the offline instrument with the current measurement settings attached to
// its correlation controller, for the tests that run the correlation unit for real.
#pragma once

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_device.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <memory>

namespace ostra::method_process_test {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// The session's correlation control as far as the settings need it: the device over the
// hardware program's tree and its controller; no windows.
class ProcessControl final : public IFcsMeasureControl {
public:
    explicit ProcessControl(ComPtr<IDispatch> controller)
        : m_controller(std::move(controller)), m_device(platform::makeCom<CFcsDevice>()) {}
    CFcsDevice* GetFcsDevice() override { return m_device.get(); }
    CMavikFcsControllerDriver GetFcsController() override { return m_controller; }
    IFcsHardwareUi* GetHardwareUi() override { return nullptr; }

private:
    CMavikFcsControllerDriver m_controller;
    ComPtr<CFcsDevice> m_device;
};

// A test writes through the settings with Put and reads from the controller itself with Held, so a
// value that stops at the settings and does not reach the unit shows up as a difference.
class MeasureParametersProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    // A fatal assertion in here skips the test body, but TearDown still runs, so it has to cope
    // with members that were not set yet.
    void SetUp() override {
        m_document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_document);
        const ComPtr<IDispatch> hardware =
            platform::call<mavik::IMavik::pHardwareObjects>(m_document).valueOr(nullptr);
        // A call that fails becomes a null pointer through valueOr, and the assertion after this
        // line turns that into a failed setup.
        m_controller = platform::call<mavik::IHardware::pFcsController>(hardware).valueOr(nullptr);
        ASSERT_TRUE(m_controller) << "the offline instrument has a correlation unit";
        m_control = std::make_unique<ProcessControl>(m_controller);
        m_settings = platform::makeCom<CFcsMeasureParameters>();
        ASSERT_TRUE(m_settings->AttachController(m_control.get()));
    }

    void TearDown() override {
        // The settings were given a raw pointer to m_control, so they are detached while that
        // object still exists. The pointer is null when SetUp stopped before the settings were
        // made.
        if (m_settings)
            m_settings->AttachController(nullptr);
        // Users go before what they use: the settings, the control they were attached to, the
        // controller, the document, and then the base fixture's own teardown.
        m_settings.reset();
        m_control.reset();
        m_controller.reset();
        m_document.reset();
        ServerProcessFixture::TearDown();
    }

    // A failed read is recorded against the member's name and gives an empty Variant, so the test
    // carries on and can report further members.
    Variant Held(const platform::MemberInfo& row) {
        auto value = platform::getProperty(m_controller, row.id);
        EXPECT_TRUE(value) << row.name << ": " << value.error().message;
        return value ? *value : Variant();
    }
    Variant Held(const platform::MemberInfo& row, std::int32_t index) {
        auto value = platform::getProperty(m_controller, row.id, index);
        EXPECT_TRUE(value) << row.name << "(" << index << "): " << value.error().message;
        return value ? *value : Variant();
    }
    // For an indexed member the index comes first and the value last; the arguments are passed on
    // in the order given.
    template <class... A>
    void Put(const platform::MemberInfo& row, A... indexAndValue) {
        const platform::Status put =
            platform::putProperty(ComPtr<IDispatch>(m_settings), row.id, indexAndValue...);
        EXPECT_TRUE(put) << row.name << ": " << put.message();
    }

    testing::RegisteredFakeHost m_host;
    ComPtr<IDispatch> m_document;
    ComPtr<IDispatch> m_controller;
    std::unique_ptr<ProcessControl> m_control;
    ComPtr<CFcsMeasureParameters> m_settings;
};

} // namespace ostra::method_process_test
