// A dummy boot of the model instrument with every family of this program registered as the
// program registers them, in a temporary program folder that holds what an installation has:
// the offline database and the collimator optimisation data.
#pragma once

#include <hardware-control/scan/scanning_families.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/devices/device_families.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace mavik::test_support {

class OfflineScanBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path staged(KYR_TEST_STAGE_DIR);
        for (const char* file : {"Database/System_Configurations_Offline.mdb", "bin/collim.bin"}) {
            std::filesystem::create_directories((folder.path() / file).parent_path());
            std::filesystem::copy_file(staged / file, folder.path() / file);
        }
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(RegisterLinkFamily(order).ok());
        ASSERT_TRUE(RegisterDeviceFamilies(order).ok());
        ASSERT_TRUE(RegisterScanningFamilies(order).ok());
        KyrOptions options;
        options.errorHandler.logFile = folder.path() / "Error.log";
        options.errorHandler.interactive = false;
        options.bootOrder = &order;
        options.programFolder = folder.path();
        root = platform::ComPtr<CKyr>(new CKyr(true, options));
        ASSERT_TRUE(root->Boot(2, ""));
    }
    void TearDown() override {
        if (root)
            root->ShutDown();
    }

    std::string errorLog() const {
        std::ifstream in(folder.path() / "Error.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The log starts with a header when it is opened; every error adds an entry with its time.
    bool logHoldsAnEntry() const { return errorLog().find("\nTime: ") != std::string::npos; }

    TempFolder folder;
    ScopedRegistry registry;
    CBootOrder order;
    platform::ComPtr<CKyr> root;
};

} // namespace mavik::test_support
