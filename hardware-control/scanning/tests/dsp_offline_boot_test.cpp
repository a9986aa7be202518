// An offline boot of the model instrument creates "Dsp1", which answers IDsp by DISPID and is
// the signal processor the devices and the root's follow-ups reach.
#include <hardware-control/scanning/dsp.h>
#include <hardware-control/scanning/scanning_families.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/devices/device_families.h>
#include <hardware-control/devices/dsp_command_sink.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace mavik {
namespace {

using platform::Variant;

// Boots a root on a private copy of the offline database and checks "Dsp1" from two sides: as an
// automation object called by DISPID, and as the C++ interfaces that devices and the root use.
// SetUp registers the link, device and scanning families before Boot, because the root works from
// that boot order. The tests then find the item by table and name. They also read the error log in
// the temporary folder, since some failures show only there.
class DspOfflineBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "Database");
        // The copy keeps the "Database" subfolder because the temporary folder itself is handed to
        // the root as its program folder.
        std::filesystem::copy_file(std::filesystem::path(KYR_TEST_STAGE_DIR) / "Database" /
                                       "System_Configurations_Offline.mdb",
                                   folder.path() / "Database" /
                                       "System_Configurations_Offline.mdb");
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(RegisterLinkFamily(order).ok());
        ASSERT_TRUE(RegisterDeviceFamilies(order).ok());
        ASSERT_TRUE(RegisterScanningFamilies(order).ok());
        KyrOptions options;
        options.errorHandler.logFile = folder.path() / "Error.log";
        options.errorHandler.interactive = false;
        // The root gets a pointer, not a copy. The order is declared before the root in this
        // fixture, so it is destroyed after it.
        options.bootOrder = &order;
        options.programFolder = folder.path();
        root = platform::ComPtr<CKyr>(new CKyr(true, options));
        ASSERT_TRUE(root->Boot(2, ""));
    }
    void TearDown() override {
        // TearDown also runs when an assertion ends SetUp early, and then the root may still be
        // null.
        if (root)
            root->ShutDown();
    }

    std::string errorLog() const {
        std::ifstream in(folder.path() / "Error.log");
        // A log file that was never created reads as an empty string, so the checks for absent
        // text also hold when nothing was logged.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test_support::TempFolder folder;
    test_support::ScopedRegistry registry;
    CBootOrder order;
    platform::ComPtr<CKyr> root;
};

TEST_F(DspOfflineBootTest, Dsp1AnswersIDspByDispid) {
    CKyrObject* item = root->FindObject(CDspColl::kTable, "Dsp1");
    ASSERT_NE(item, nullptr);
    platform::ComPtr<platform::IDispatch> dsp(item);
    struct Call {
        platform::DispId id;
        std::vector<Variant> args;
        Variant expected; // empty: any result
    };
    // The order matters, since the calls share one processor. DISPID 17 first reads 0.1 for index
    // 3 (the nearest float, widened to double), 16 then writes 1.5, and the second 17 must read
    // 1.5 back. Yes-or-no answers arrive as 16-bit 1 or 0: index 9 is refused with 0, and so is
    // the value 5000 for DISPID 18, while 100 is accepted.
    const Call calls[] = {
        {6, {}, Variant("Dsp1")},
        {7, {}, Variant("connected")},
        {3, {}, Variant(std::int32_t{1})},
        {4, {Variant("Dsp1")}, Variant(std::int16_t{1})},
        {4, {Variant("Dsp9")}, Variant(std::int16_t{0})},
        {11, {}, Variant(std::int32_t{4})},
        {12, {}, Variant(std::int32_t{4})},
        {13, {Variant(std::int32_t{2}), Variant(std::int32_t{1})}, Variant("Trigger2")},
        {13, {Variant(std::int32_t{5}), Variant(std::int32_t{0})}, Variant("")},
        {17, {Variant(std::int32_t{3})}, Variant(0.10000000149011612)},
        {16, {Variant(std::int32_t{3}), Variant(1.5)}, Variant(std::int16_t{1})},
        {17, {Variant(std::int32_t{3})}, Variant(1.5)},
        {16, {Variant(std::int32_t{9}), Variant(1.5)}, Variant(std::int16_t{0})},
        {14, {Variant(90.0), Variant(0.0)}, {}},
        {18, {Variant(std::int32_t{2}), Variant(std::int32_t{5000})}, Variant(std::int16_t{0})},
        {18, {Variant(std::int32_t{2}), Variant(std::int32_t{100})}, Variant(std::int16_t{1})},
        {23, {Variant(std::int32_t{7})}, Variant(std::int16_t{1})},
        {22, {}, Variant(std::int32_t{0})},
        {19, {}, Variant(0.0)},
        {20, {}, Variant(0.0)},
        {21, {}, Variant(0.0)},
        {1, {}, Variant(0.0)},
        {2, {Variant(400000.0), Variant(std::int32_t{1})}, {}},
        {8, {}, {}},
        {9, {}, {}},
        {10, {}, Variant(std::int16_t{1})},
        {5, {Variant("Dsp1")}, {}},
    };
    for (const Call& call : calls) {
        // Names the DISPID in a failure message; for an id that occurs twice, such as 17, the
        // expected value tells the rows apart.
        SCOPED_TRACE(call.id);
        auto result =
            platform::invokeDispatch(dsp.get(), call.id, platform::InvokeKind::Method, call.args);
        // A failed call ends the test here, because later rows build on the state left by earlier
        // ones. A wrong value is only recorded and the loop goes on.
        ASSERT_TRUE(result) << result.error().message;
        if (!call.expected.isEmpty()) {
            EXPECT_EQ(*result, call.expected);
        }
    }
    // Reads back the 90.0 given to DISPID 14 in the table, which is why this call comes after the
    // loop. The tolerance allows for rounding on the way.
    auto phase = platform::callMethod(dsp, 15, std::int16_t{1});
    ASSERT_TRUE(phase);
    EXPECT_NEAR(phase->realValue(), 90.0, 1e-4);
    EXPECT_EQ(errorLog().find("Base class"), std::string::npos) << errorLog();
}

// The clock check asks for 400000 and expects 6250000 / 16 = 390625: the exact divisor would be
// 15.625, and a whole one is needed.
TEST_F(DspOfflineBootTest, DevicesAndTheRootReachDsp1ThroughTheirRoles) {
    CKyrObject* item = root->FindObject(CDspColl::kTable, "Dsp1");
    ASSERT_NE(item, nullptr);
    // The cast crosses from the item's base class to the sink interface, so both sides are
    // addresses of the same interface part and can be compared.
    EXPECT_EQ(FindSignalProcessor(), dynamic_cast<IDspCommandSink*>(item));
    auto* dsp = dynamic_cast<CDsp*>(item);
    ASSERT_NE(dsp, nullptr);
    EXPECT_NE(dynamic_cast<IScanFollowUp*>(item), nullptr);
    // The offline processor keeps its clock from the row and simulates every command.
    EXPECT_NEAR(dsp->GetPossiblePixelClock(400000.0), 6250000.0 / 16, 1e-6);
    EXPECT_TRUE(dsp->StopScan());
    // The follow-ups are called for their effect on the log: no result is checked, and the test
    // relies on "Clock" being absent from it afterwards.
    root->StopScanOnDspStop();
    root->ClearScanActiveAfterScanEnd();
    EXPECT_EQ(errorLog().find("Clock"), std::string::npos) << errorLog();
}

} // namespace
} // namespace mavik
