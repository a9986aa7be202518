// The session root's scan members hand their work to the session commands, and nothing a
// command throws reaches the client: it is reported and the member answers null or FALSE.
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;

// Scan members are called through IDispatch on a root whose session commands throw from every
// member that has to return something. The test parameter picks the exception, std::bad_alloc or
// std::runtime_error, and with it the text expected in the error boxes. SetUp installs the factory
// before it builds the root, and TearDown releases both references to the root before the default
// services return.
class ThrowingCommands : public ISessionCommands {
public:
    explicit ThrowingCommands(bool outOfMemory) : m_outOfMemory(outOfMemory) {}
    void ConcludeScan(const std::string&, std::int32_t, const platform::Variant&) override {}
    ComPtr<IDispatch> StartScan(bool) override { Throw(); }
    ComPtr<IDispatch> MakeNewImageDocument(const std::array<std::int32_t, 6>&, std::int32_t,
                                           bool) override {
        Throw();
    }
    bool SetMarker(std::int32_t) override { Throw(); }

private:
    // Being noreturn, it lets the overrides that return a value consist of this call alone, with
    // no return statement after it.
    [[noreturn]] void Throw() {
        if (m_outOfMemory)
            throw std::bad_alloc();
        throw std::runtime_error("broken");
    }
    bool m_outOfMemory;
};

class SessionRootScansTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Starts from empty services instead of the default ones, so the command factory is the
        // only service set here.
        SessionServices services;
        services.makeSessionCommands = [](COstraSessionRoot&) {
            return std::make_unique<ThrowingCommands>(GetParam());
        };
        COstraSessionRoot::SetServices(std::move(services));
        root = platform::makeCom<COstraSessionRoot>();
        client = ComPtr<IDispatch>(root);
    }
    void TearDown() override {
        client.reset();
        root.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
    }
    testing::RegisteredFakeHost errors;
    ComPtr<COstraSessionRoot> root;
    ComPtr<IDispatch> client;
};

TEST_P(SessionRootScansTest, AThrowingCommandIsReportedAndAnswersNullOrFalse) {
    const char* expected = GetParam() ? "System is low on memory."
                                      : "Internal program error.\nModule: Image Operations";
    auto scan = platform::call<IOstra::StartScan>(client);
    // Success of the call and the value it answers are checked apart: the exception must not turn
    // into a dispatch error, and the answer must still be null.
    ASSERT_TRUE(scan.ok()) << scan.error().message;
    EXPECT_FALSE(*scan);
    auto marker = platform::call<IOstra::SetMarker>(client, 1);
    ASSERT_TRUE(marker.ok()) << marker.error().message;
    EXPECT_EQ(*marker, 0);
    auto image =
        platform::call<IOstra::MakeNewImageDocument>(client, 8, 8, 1, 1, 1, 1, std::int16_t{-1});
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_FALSE(*image);
    // One box for each of the three calls, so no failure is reported twice or swallowed.
    ASSERT_EQ(errors.host.boxes().size(), 3u);
    for (const auto& box : errors.host.boxes())
        EXPECT_EQ(box.text, expected);
}

// Bool() runs the test with false, the runtime_error, and with true, the bad_alloc.
INSTANTIATE_TEST_SUITE_P(Failures, SessionRootScansTest, ::testing::Bool());

} // namespace
} // namespace ostra
