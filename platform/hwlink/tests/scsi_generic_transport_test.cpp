// Tests of the SCSI generic transport where no board is attached: every refusal is clean.
#include <platform/hwlink/scsi_generic_transport.h>

#include <platform/hwlink/hwlink_errors.h>

#include <gtest/gtest.h>

namespace platform::hwlink {
namespace {

TEST(ScsiGenericTransport, OpenFailsCleanlyWithoutAScsiGenericDevice) {
    struct Case {
        const char* path;
        int code; // 0: any code, the message is checked
    };
    const Case cases[] = {
        {"/dev/sg97", 0},                    // missing node
        {"/dev/null", error::wrongDevice},   // a character device, but no SCSI generic one
        {"/tmp/sg0", error::badName},        // outside /dev
        {"/dev/../tmp/sg0", error::badName}, // escapes /dev
    };
    for (const Case& c : cases) {
        Expected<std::unique_ptr<ScsiGenericTransport>> transport =
            ScsiGenericTransport::open(c.path, ScsiAddress{});
        ASSERT_FALSE(transport.ok()) << c.path;
        EXPECT_NE(transport.error().message.find("SCSI"), std::string::npos)
            << transport.error().message;
        if (c.code != 0) {
            EXPECT_EQ(transport.error().code, c.code) << c.path;
        }
    }
    Expected<std::unique_ptr<ScsiGenericTransport>> missing =
        ScsiGenericTransport::open("/dev/sg97", ScsiAddress{});
    EXPECT_NE(missing.error().message.find("/dev/sg97"), std::string::npos);
}

TEST(ScsiGenericTransport, LargestTransferMustBeWholeBlocks) {
    Expected<std::unique_ptr<ScsiGenericTransport>> transport =
        ScsiGenericTransport::open("/dev/null", ScsiAddress{}, 1000);
    ASSERT_FALSE(transport.ok());
    EXPECT_EQ(transport.error().code, error::invalidArgument);
}

} // namespace
} // namespace platform::hwlink
