// An offline boot of the model instrument brings up every shutter, servo and switch connected,
// and the root drives its system state through the tube slider.
#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/devices/device_families.h>
#include <hardware-control/devices/servo/servo.h>
#include <hardware-control/devices/shutter/shutter.h>
#include <hardware-control/devices/switch/servo_switch.h>
#include <hardware-control/testing/device_test_database.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace mavik {
namespace {

// Boots the root on a temporary copy of the offline database and checks the optical devices it
// brings up. SetUp registers the link family and then the device families in one boot order, hands
// that order to the root through its options, and boots. The tests then reach devices by table and
// item name, or walk a whole table through Items. TearDown shuts the root down only if SetUp got
// far enough to create it.
class OpticalFamiliesBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "Database");
        ASSERT_TRUE(test_support::CopyOfflineDatabase(folder.path() / "Database"));
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(RegisterLinkFamily(order));
        ASSERT_TRUE(RegisterDeviceFamilies(order).ok());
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

    // A missing collection is recorded as a failure and gives an empty list, because a fatal
    // assertion cannot be used in a function that returns a value. Entries that ReturnObject
    // refuses are left out, so the list may be shorter than the count.
    std::vector<CKyrObject*> Items(const char* table) {
        std::vector<CKyrObject*> items;
        auto collection = root->GetCollectionDispatch(table);
        auto* family = dynamic_cast<CKyrObject*>(collection.get());
        EXPECT_NE(family, nullptr) << table;
        if (!family)
            return items;
        for (std::int32_t i = 0; i < family->ReadNumOfObjects(); ++i) {
            CKyrObject* item = nullptr;
            if (family->ReturnObject(i, item))
                items.push_back(item);
        }
        return items;
    }

    // Members are destroyed in reverse order: the root is released first, then the boot order its
    // options point to, and the folder with the database and log last.
    test_support::TempFolder folder;
    test_support::ScopedRegistry registry;
    CBootOrder order;
    platform::ComPtr<CKyr> root;
};

TEST_F(OpticalFamiliesBootTest, EveryItemIsConnectedAndEveryServoSettles) {
    for (const char* table : {"Mavik Shutters", "Mavik Servos", "Mavik Switches"}) {
        SCOPED_TRACE(table);
        const auto items = Items(table);
        // Without this check an empty table would pass, since the loop below would have nothing to
        // test.
        EXPECT_FALSE(items.empty());
        for (CKyrObject* item : items)
            EXPECT_EQ(item->GetStatusText(), "connected") << item->GetName();
    }
    auto* analyser =
        dynamic_cast<CServoSwitch*>(root->FindObject("Mavik Switches", "Analyser"));
    ASSERT_NE(analyser, nullptr);
    EXPECT_EQ(analyser->GetServo(),
              dynamic_cast<CServoColl*>(root->FindObject("Mavik Servos", "POL1")));
    // Every servo's move to its default value completes at once offline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop ends when the root is idle or after ten seconds. The check after it tells the two
    // apart, so a hanging servo fails the test instead of blocking it.
    while (root->IsAnyHardwareBusy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(root->IsAnyHardwareBusy());
    auto* pinhole = dynamic_cast<CServo*>(root->FindObject("Mavik Servos", "PH1X"));
    ASSERT_NE(pinhole, nullptr);
    std::int32_t value = 0;
    ASSERT_TRUE(pinhole->ReadValue(value));
    EXPECT_EQ(value, 2048);
}

TEST_F(OpticalFamiliesBootTest, TheSystemStateFollowsTheTubeSlider) {
    auto* tube = dynamic_cast<CShutter*>(root->FindObject("Mavik Shutters", "Tubus Slider"));
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->ReadKind(), CShutter::eMotorized);
    std::int32_t state = 0;
    std::int32_t kind = 0;
    ASSERT_TRUE(root->GetSystemState(state, kind));
    EXPECT_EQ(state, 3); // logical position 1
    ASSERT_TRUE(root->SetSystemState(4));
    std::int32_t position = 0;
    ASSERT_TRUE(tube->ReadPosition(position));
    // The two states seen here lie two above the slider's logical position: state 3 is position 1,
    // and state 4 moves it to position 2.
    EXPECT_EQ(position, 2);
    ASSERT_TRUE(root->GetSystemState(state, kind));
    EXPECT_EQ(state, 4);
    EXPECT_EQ(kind, 2);
}

} // namespace
} // namespace mavik
