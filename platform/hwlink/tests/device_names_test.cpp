// Tests of the mapping from configured device names to checked device nodes.
#include <platform/hwlink/device_names.h>

#include <platform/hwlink/hwlink_errors.h>
#include <platform/registry/registry.h>

#include "pty_instrument.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace platform::hwlink {
namespace {

// A registry store in a private temporary folder, and a clean device environment.
class DeviceNamesTest : public ::testing::Test {
protected:
    // Each test gets an empty registry folder. The environment variables are cleared because they
    // take precedence over the registry, so one left set in the calling shell would hide what a
    // test configures.
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so the pattern has to be a
        // modifiable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kyr-hwlink-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_store = std::make_shared<RegistryStore>(m_folder);
        ::unsetenv("KYR_DEVICE_COM3");
        ::unsetenv("KYR_DEVICE_SCSI");
    }
    // Variables set by a test live on in the process, so they are removed here, which also runs
    // after a failed or skipped test.
    void TearDown() override {
        ::unsetenv("KYR_DEVICE_COM3");
        ::unsetenv("KYR_DEVICE_SCSI");
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed cleanup does not fail the
        // test.
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Stores the device under the same key that the resolver reads. A failed ASSERT leaves just
    // this helper: the failure is recorded, but the calling test runs on.
    void configure(const std::string& name, const std::string& device) {
        Expected<RegistryKey> key =
            RegistryKey::open(m_store, Hive::LocalMachine, kDeviceKeyPath, true);
        ASSERT_TRUE(key.ok()) << key.error().message;
        ASSERT_TRUE(key->setString(name, device).ok());
    }

    std::filesystem::path m_folder;
    std::shared_ptr<RegistryStore> m_store;
};

TEST_F(DeviceNamesTest, ComPortDefaultsToTheMatchingTtyS) {
    Expected<std::filesystem::path> device = resolveSerialDevice("COM1", m_store);
    // COM numbers start at 1 and ttyS numbers at 0, so COM1 means /dev/ttyS0. Where that node is
    // missing, the error must name it, and the rest is skipped.
    if (!std::filesystem::exists("/dev/ttyS0")) {
        ASSERT_FALSE(device.ok());
        EXPECT_NE(device.error().message.find("/dev/ttyS0"), std::string::npos);
        GTEST_SKIP() << "no /dev/ttyS0 here";
    }
    ASSERT_TRUE(device.ok()) << device.error().message;
    EXPECT_EQ(*device, std::filesystem::canonical("/dev/ttyS0"));
}

TEST_F(DeviceNamesTest, EnvironmentOverridesRegistryWhichOverridesDefault) {
    // Two silent pseudo-terminals supply two real device paths, so the result shows which source
    // was used.
    testing::PtyInstrument first([](const std::string&) { return std::nullopt; });
    testing::PtyInstrument second([](const std::string&) { return std::nullopt; });
    ASSERT_TRUE(first.ready() && second.ready());

    configure("COM3", first.slavePath());
    // The lower-case name finds the value stored under COM3.
    Expected<std::filesystem::path> fromRegistry = resolveSerialDevice("com3", m_store);
    ASSERT_TRUE(fromRegistry.ok()) << fromRegistry.error().message;
    EXPECT_EQ(fromRegistry->string(), first.slavePath());

    ::setenv("KYR_DEVICE_COM3", second.slavePath().c_str(), 1);
    // The registry value is still in place, so getting the second path proves that the environment
    // wins.
    Expected<std::filesystem::path> fromEnvironment = resolveSerialDevice("COM3", m_store);
    ASSERT_TRUE(fromEnvironment.ok()) << fromEnvironment.error().message;
    EXPECT_EQ(fromEnvironment->string(), second.slavePath());
}

TEST_F(DeviceNamesTest, UnsafeOrMalformedNamesAreRefused) {
    struct Case {
        const char* name;
        int code;
    };
    // COM0 and COM257 are numbers out of range. "/dev/../etc/passwd" begins with /dev but leaves
    // it, so it counts as a bad name, while /dev/shm is inside /dev but is a directory, hence the
    // other code.
    const Case cases[] = {
        {"COM0", error::badName},
        {"COM257", error::badName},
        {"COM1x", error::badName},
        {"LPT1", error::badName},
        {"ttyS0", error::badName},
        {"/tmp/ttyS0", error::badName},
        {"/dev/../etc/passwd", error::badName},
        {"/dev/shm", error::wrongDevice},
    };
    for (const Case& c : cases) {
        Expected<std::filesystem::path> device = resolveSerialDevice(c.name, m_store);
        ASSERT_FALSE(device.ok()) << c.name;
        EXPECT_EQ(device.error().code, c.code) << c.name << ": " << device.error().message;
    }
}

TEST_F(DeviceNamesTest, ConfiguredDeviceIsCheckedLikeAGivenPath) {
    configure("COM3", "/etc/passwd");
    Expected<std::filesystem::path> device = resolveSerialDevice("COM3", m_store);
    ASSERT_FALSE(device.ok());
    EXPECT_EQ(device.error().code, error::badName);
    // The message has to name the configured entry, not just the bad path, so that a user can find
    // the setting.
    EXPECT_NE(device.error().message.find("COM3"), std::string::npos);
}

TEST_F(DeviceNamesTest, ScsiDeviceMustBeConfigured) {
    // Unlike COM ports, SCSI has no default node to fall back on.
    Expected<std::filesystem::path> none = resolveScsiDevice(m_store);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().code, error::notConfigured);

    // This step accepts any character device such as /dev/null; whether it speaks SCSI is decided
    // when ScsiGenericTransport opens it.
    configure("SCSI", "/dev/null");
    Expected<std::filesystem::path> configured = resolveScsiDevice(m_store);
    ASSERT_TRUE(configured.ok()) << configured.error().message;
    EXPECT_EQ(configured->string(), "/dev/null");
}

} // namespace
} // namespace platform::hwlink
