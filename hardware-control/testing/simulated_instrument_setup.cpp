// The simulated instrument in a sandbox.
#include <hardware-control/testing/simulated_instrument_setup.h>

#include <platform/hwlink/device_names.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

namespace mavik::test_support {

// Copies the simulated configuration database and the processor's download into the sandbox, then
// writes two registry values: the device name and the path of the copied database. The files come
// first, so the registry is left untouched when a copy fails. A separate function sets the focus
// drive's behaviour through a further registry value. Both work on the registry the environment
// selects, so the sandbox has to be alive when they are called.
std::filesystem::path ConfigureSimulatedInstrument(const Sandbox& sandbox) {
    namespace fs = std::filesystem;
    const fs::path database = sandbox.home() / "Database" / "System_Configurations_Simulated.mdb";
    // The processor's download, where the database names it.
    fs::create_directories(sandbox.home() / "bin");
    std::error_code ec;
    // Overwriting lets a test call this again on the same sandbox and start from an unchanged
    // database.
    fs::copy_file(fs::path(KYR_TEST_STAGE_DIR) / "Database" / "System_Configurations_Simulated.mdb",
                  database, fs::copy_options::overwrite_existing, ec);
    // Both copies share ec, so the second runs only after a good first one and cannot clear its
    // error.
    if (!ec)
        fs::copy_file(fs::path(KYR_TEST_STAGE_DIR) / "bin" / "Dsp1Simulated.out",
                      sandbox.home() / "bin" / "Dsp1Simulated.out",
                      fs::copy_options::overwrite_existing, ec);
    if (ec) {
        ADD_FAILURE() << "cannot copy the simulated instrument: " << ec.message();
        return {};
    }
    auto devices = platform::RegistryKey::open(platform::Hive::LocalMachine,
                                               platform::hwlink::kDeviceKeyPath, true);
    auto path = platform::RegistryKey::open(
        platform::Hive::LocalMachine, "Software\\Vebo Halmo Moru GmbH\\Mavik\\Database", true);
    // The order matters: both keys are tested before either is used, and the path is written only
    // once the device name has been.
    if (!devices || !path || !devices->setString(platform::hwlink::kScsiDeviceName, "simulated") ||
        !path->setString("Path", database.string())) {
        ADD_FAILURE() << "cannot write the simulated instrument's settings";
        return {};
    }
    return database;
}

bool SetSimulatedFocus(SimulatedFocus behaviour) {
    // The value the simulated instrument reads (simulated_instrument.h).
    auto key = platform::RegistryKey::open(
        platform::Hive::LocalMachine, "Software\\Vebo Halmo Moru GmbH\\Mavik\\Simulated Instrument",
        true);
    // Answers is written like the other two, so that it replaces a Busy or Stuck left by an
    // earlier call.
    const char* fault = behaviour == SimulatedFocus::Busy    ? "Busy"
                        : behaviour == SimulatedFocus::Stuck ? "Stuck"
                                                             : "";
    if (!key || !key->setString("Focus Fault", fault)) {
        ADD_FAILURE() << "cannot write the simulated focus drive's fault";
        return false;
    }
    return true;
}

} // namespace mavik::test_support
