// A test fixture for tests that drive mavik as a separate process: the server registered from a
// sandbox, activated through "Mavik.Document" and booted on the offline instrument, and at the
// end every connection closed and every server this test started ended and reaped.
#pragma once

#include <hardware-control/testing/sandbox.h>

#include <platform/automation/dispatch.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace mavik::test_support {

class ServerProcessFixture : public ::testing::Test {
protected:
    // How long a server may take to register, boot, let its connections settle or end.
    static constexpr std::int64_t kServerWaitMs = 60000;

    // Makes this process the subreaper of the servers it starts (they start detached) and lets
    // "Mavik.Document" activate a local server.
    static void SetUpTestSuite();

    // Connections settle (their reader threads end and are joined) and close; then every server
    // this test started is ended and reaped. A fixture that holds objects of a server lets them
    // go first.
    void TearDown() override;

    // Runs `executable` "/register"; true when it ended with code 0.
    static bool registerServer(const std::string& executable);

    // Registers `executable`, creates "Mavik.Document" and boots the offline instrument. Null
    // (with the failure recorded) when any step fails.
    static platform::ComPtr<platform::IDispatch> startBootedServer(const std::string& executable);

    Sandbox m_sandbox;
};

} // namespace mavik::test_support
