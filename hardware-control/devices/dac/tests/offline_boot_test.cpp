// An offline boot of the model instrument creates every analogue channel, digital port,
// amplifier and integrator, each connected and answering its interface by DISPID.
#include <hardware-control/devices/amplifier/amplifier_ole.h>
#include <hardware-control/devices/dac/dac_ole.h>
#include <hardware-control/devices/device_families.h>
#include <hardware-control/devices/dio/dio_ole.h>
#include <hardware-control/devices/integrator/integrator_ole.h>
#include <hardware-control/testing/device_test_database.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/paths.h>
#include <platform/sync/message_queue.h>

#include <gmock/gmock.h>

#include <filesystem>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::InvokeKind;

struct OfflineFamily {
    const char* table;
    FamilyDispIds ids;
    std::vector<std::string> someNames;
    std::int32_t count;
    DispId ownMember; // a member of the family's own, read on every item
    InvokeKind ownKind;
};

class OfflineBoot : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "Database");
        std::filesystem::copy_file(test_support::StagedOfflineDatabasePath(),
                                   folder.path() / "Database" /
                                       "System_Configurations_Offline.mdb");
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(RegisterLinkFamily(order).ok());
        ASSERT_TRUE(RegisterDeviceFamilies(order).ok());

        KyrOptions options;
        options.errorHandler.logFile = folder.path() / "Error.log";
        options.errorHandler.interactive = false;
        options.bootOrder = &order;
        options.programFolder = folder.path();
        root = ComPtr<CKyr>(new CKyr(true, options));
    }
    void TearDown() override { root.reset(); }

    test_support::TempFolder folder;
    test_support::ScopedRegistry registry;
    CBootOrder order;
    ComPtr<CKyr> root;
};

TEST_F(OfflineBoot, CreatesEverySignalSideItemConnectedAndAnsweringByDispId) {
    ASSERT_TRUE(root->Boot(2, ""));
    ASSERT_EQ(root->GetBootedMode(), eBootedOffline);

    const OfflineFamily families[] = {
        {CDACsColl::kTable,
         kDACIds,
         {"DAC310", "DAC333", "DAC361", "ADC1"},
         26,
         IDAC::Voltage.id,
         InvokeKind::PropertyGet},
        {CDIOsColl::kTable,
         kDIOIds,
         {"REG360", "REG370", "DIO404", "LED Lasers"},
         7,
         IDIO::lValue.id,
         InvokeKind::PropertyGet},
        {CAmplifierColl::kTable,
         kAmplifierIds,
         {"Amplifier1", "Amplifier4"},
         4,
         IAmplifier::dGain.id,
         InvokeKind::PropertyGet},
        {CIntegratorsColl::kTable,
         kIntegratorIds,
         {"Integrator1", "Integrator4"},
         4,
         IIntegrator::dGainCorrection.id,
         InvokeKind::Method},
    };
    for (const OfflineFamily& family : families) {
        SCOPED_TRACE(family.table);
        ComPtr<platform::IDispatch> collection = root->GetCollectionDispatch(family.table);
        ASSERT_TRUE(collection);
        auto count = platform::callMethod(collection, family.ids.lCount);
        ASSERT_TRUE(count);
        EXPECT_EQ(count->toI4().value(), family.count);
        for (const std::string& name : family.someNames)
            EXPECT_NE(root->FindObject(family.table, name), nullptr) << name;

        for (std::int32_t i = 0; i < family.count; ++i) {
            auto found = platform::callMethod(collection, family.ids.pItem, i);
            ASSERT_TRUE(found);
            ComPtr<platform::IDispatch> item = found->toDispatch().value();
            ASSERT_TRUE(item) << i;
            const std::string name =
                platform::callMethod(item, family.ids.strName)->toString().value();
            EXPECT_EQ(platform::callMethod(item, family.ids.strStatus)->toString().value(),
                      "connected")
                << name;
            EXPECT_EQ(platform::callMethod(item, family.ids.lStatus)->toI4().value(),
                      eStatusCodeConnected)
                << name;
            EXPECT_TRUE(platform::invokeDispatch(item.get(), family.ownMember, family.ownKind, {}))
                << name;
        }
    }

    // None of them reported an error while booting.
    std::string log;
    if (auto text = platform::readWholeFile(folder.path() / "Error.log"))
        log = *text;
    for (const char* word : {"DAC", "ADC", "DIO", "REG3", "LED Lasers", "Amplifier", "Integrator"})
        EXPECT_EQ(log.find(word), std::string::npos) << word << " in:\n" << log;
}

} // namespace
} // namespace mavik
