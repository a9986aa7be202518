// A fixture for tests that drive the scan controller of mavik as a separate process: the offline
// server booted, its "pScanController" fetched, and members called by name with set-up records
// carried in byte arrays, as the data server calls them.
#pragma once

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mavik::test_support {

class ScanControllerProcessFixture : public ServerProcessFixture {
protected:
    // Starts and boots `executable`; the controller is null (with the failure recorded) when
    // that fails.
    void startController(const std::string& executable) {
        m_document = startBootedServer(executable);
        ASSERT_TRUE(m_document);
        platform::ComPtr<platform::IDispatch> hardware =
            platform::call<IMavik::pHardwareObjects>(m_document).valueOr(nullptr);
        auto controller = platform::callByName(hardware, "pScanController");
        ASSERT_TRUE(controller.ok());
        m_controller = controller->toDispatch().valueOr(nullptr);
        ASSERT_TRUE(m_controller);
    }

    void TearDown() override {
        m_controller.reset();
        m_document.reset();
        ServerProcessFixture::TearDown();
    }

    template <const platform::MemberInfo& M, class... A>
    platform::Variant call(A&&... args) {
        auto result = platform::callByName(m_controller, M.name, platform::Variant(args)...);
        EXPECT_TRUE(result.ok()) << M.name << ": " << (result ? "" : result.error().message);
        return result ? *result : platform::Variant();
    }

    // A set-up record's bytes as a client sends them.
    static platform::Variant recordVariant(const std::vector<std::byte>& bytes) {
        return platform::Variant(platform::SafeArray::fromBytes(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    }

    platform::ComPtr<platform::IDispatch> m_document;
    platform::ComPtr<platform::IDispatch> m_controller;
};

} // namespace mavik::test_support
