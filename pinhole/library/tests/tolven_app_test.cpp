// The application object's start and end with a shell of the test: what it registers in the
// class registry and the registry store, and what a failed start leaves.
#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tolven_app.h>
#include <pinhole/library/tolven_doc.h>
#include <pinhole/library/tolven_registration.h>
#include <pinhole/library/tolven_shell.h>
#include <pinhole/shared/numerical.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/base/version.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolven {
namespace {

class RecordingShell : public ITolvenShell {
public:
    bool frameCreatable = true;
    bool frameExists = false;
    std::vector<std::string> messages;
    std::function<void()> onQuit;

    bool CreateMainFrame() override { return frameExists = frameCreatable; }
    void DestroyMainFrame() override { frameExists = false; }
    void ShowMathMessage(std::string_view text) override { messages.emplace_back(text); }
    void CallOnQuit(std::function<void()> callback) override { onQuit = std::move(callback); }
};

std::string InprocServer() {
    auto key = platform::RegistryKey::open(platform::Hive::LocalMachine,
                                           std::string("Software\\Classes\\CLSID\\") +
                                               kTolvenDocumentClassId + "\\InprocServer32",
                                           false);
    if (!key)
        return {};
    return key->queryString("").valueOr("");
}

TEST(TolvenApp, AStartWithoutAMainFrameLeavesNothingRegistered) {
    mavik::test_support::ScopedRegistry registry;
    RecordingShell shell;
    shell.frameCreatable = false;
    EXPECT_FALSE(CTolvenApp::Instance().InitInstance(shell));
    EXPECT_FALSE(CTolvenApp::Instance().IsInitialised());
    EXPECT_FALSE(platform::classRegistry().isAvailable(kTolvenDocumentProgId));
    EXPECT_EQ(InprocServer(), "");

    // It can be tried again.
    shell.frameCreatable = true;
    EXPECT_TRUE(CTolvenApp::Instance().InitInstance(shell));
    EXPECT_TRUE(shell.frameExists);
    (void)CTolvenApp::Instance().ExitInstance();
}

TEST(TolvenApp, AStartServesAFreshDocumentPerRequestUntilTheProgramQuits) {
    mavik::test_support::ScopedRegistry registry;
    RecordingShell shell;
    ASSERT_TRUE(CTolvenApp::Instance().InitInstance(shell));
    EXPECT_EQ(CTolvenApp::Instance().RegistryKey(), "Vebo Halmo Moru GmbH");
    // The registration names the file the library is in.
    EXPECT_EQ(InprocServer(), LibraryPath());

    auto first = platform::classRegistry().createObject(kTolvenDocumentProgId);
    auto second = platform::classRegistry().createObject(kTolvenDocumentClassId);
    ASSERT_TRUE(first.ok()) << first.error().message;
    ASSERT_TRUE(second.ok()) << second.error().message;
    EXPECT_NE(first->get(), second->get());
    EXPECT_EQ(CTolvenDoc::LiveCount(), 2);
    EXPECT_EQ((*first)->GetIDsOfNames("adjustpinholefast").valueOr(0), 5);
    EXPECT_EQ(platform::call<ITolven::GetVersion>(*first).valueOr(""), platform::suiteVersion());
    EXPECT_EQ(platform::call<ITolven::ErrorStatus>(*first).valueOr(-1), 0);
    first = platform::Expected<platform::ComPtr<platform::IDispatch>>(nullptr);
    EXPECT_EQ(CTolvenDoc::LiveCount(), 1);

    // The numerical module's messages go to the shell's box.
    pinhole::MathMessageHandler installed = pinhole::SetMathMessageHandler({});
    ASSERT_TRUE(installed);
    installed(pinhole::kAllocationFailureText);
    EXPECT_EQ(shell.messages, std::vector<std::string>{pinhole::kAllocationFailureText});
    (void)pinhole::SetMathMessageHandler(installed);

    ASSERT_TRUE(shell.onQuit);
    shell.onQuit();
    EXPECT_FALSE(shell.frameExists);
    EXPECT_FALSE(CTolvenApp::Instance().IsInitialised());
    EXPECT_FALSE(platform::classRegistry().isAvailable(kTolvenDocumentProgId));
}

TEST(TolvenApp, TheDocumentServesEachRowOfITolvenOnce) {
    const platform::Status valid = CTolvenDoc::dispatchMap().validate();
    EXPECT_TRUE(valid.ok()) << valid.message();
}

} // namespace
} // namespace tolven
