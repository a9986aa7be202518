// A test fixture that boots the model instrument offline through the root, with the links and
// every device family registered as the program registers them. A test may change the
// instrument's database before the boot.
#pragma once

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/devices/device_families.h>
#include <hardware-control/testing/device_test_database.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace mavik::test_support {

class OfflineDeviceBootTest : public ::testing::Test {
protected:
    // Statements run on the instrument's database before the boot.
    virtual const char* ChangesBeforeBoot() const { return nullptr; }
    // Families registered after the links and the devices (those of higher libraries).
    virtual bool RegisterFurtherFamilies(CBootOrder& /*order*/) { return true; }

    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "Database");
        // The collimators read their optimisation data from the program folder.
        std::filesystem::create_directories(folder.path() / "bin");
        std::filesystem::copy_file(StagedOfflineDatabasePath().parent_path().parent_path() / "bin" /
                                       "collim.bin",
                                   folder.path() / "bin" / "collim.bin");
        {
            auto database = CopyOfflineDatabase(folder.path() / "Database");
            ASSERT_TRUE(database);
            if (const char* sql = ChangesBeforeBoot())
                ExecuteSql(*database, sql);
        }
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(RegisterLinkFamily(order));
        ASSERT_TRUE(RegisterDeviceFamilies(order).ok());
        ASSERT_TRUE(RegisterFurtherFamilies(order));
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

    TempFolder folder;
    ScopedRegistry registry;
    CBootOrder order;
    platform::ComPtr<CKyr> root;
};

} // namespace mavik::test_support
