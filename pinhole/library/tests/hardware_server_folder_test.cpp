// The hardware control program's folder from its registration: the registered commands of the
// table, and the registration mavik writes itself.
#include <pinhole/library/hardware_server_folder.h>

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tolven {
namespace {

void RegisterCommand(const std::string& command) {
    const std::string classes = "Software\\Classes\\";
    auto progId = platform::RegistryKey::open(
        platform::Hive::LocalMachine, classes + mavik::kMavikDocumentProgId + "\\CLSID", true);
    ASSERT_TRUE(progId.ok());
    ASSERT_TRUE(progId->setString("", mavik::kMavikDocumentClassId).ok());
    auto server = platform::RegistryKey::open(
        platform::Hive::LocalMachine,
        classes + "CLSID\\" + mavik::kMavikDocumentClassId + "\\LocalServer32", true);
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(server->setString("", command).ok());
}

TEST(HardwareServerFolder, IsTheRegisteredCommandUpToItsLastSeparator) {
    struct Row {
        const char* command;
        const char* folder;
    };
    const Row rows[] = {
        {"/opt/k/stage/mavik", "/opt/k/stage/"},
        // Switches without a separator leave the program's folder.
        {"C:\\Programme\\Mavik\\Mavik.exe -Automation", "C:\\Programme\\Mavik\\"},
        // A separator inside the switches ("/" as well as "\") moves the end into them.
        {"C:\\Programme\\Mavik\\Mavik.exe -Log=D:\\Logs",
         "C:\\Programme\\Mavik\\Mavik.exe -Log=D:\\"},
        {"/opt/k/stage/mavik -Log=/tmp", "/opt/k/stage/mavik -Log=/"},
        {"mavik -Embedding", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        mavik::test_support::ScopedRegistry registry;
        RegisterCommand(row.command);
        EXPECT_EQ(GetHardwareServerFolder(), row.folder);
    }
}

TEST(HardwareServerFolder, IsEmptyWithoutTheRegistrationOfMavik) {
    mavik::test_support::ScopedRegistry registry;
    EXPECT_EQ(GetHardwareServerFolder(), "");
    // The class alone, without its local server.
    auto progId = platform::RegistryKey::open(
        platform::Hive::LocalMachine,
        std::string("Software\\Classes\\") + mavik::kMavikDocumentProgId + "\\CLSID", true);
    ASSERT_TRUE(progId.ok());
    ASSERT_TRUE(progId->setString("", mavik::kMavikDocumentClassId).ok());
    EXPECT_EQ(GetHardwareServerFolder(), "");
}

class HardwareServerFolderOfMavik : public mavik::test_support::ServerProcessFixture {};

TEST_F(HardwareServerFolderOfMavik, IsTheFolderOfTheProgramThatRegisteredItself) {
    ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
    const std::filesystem::path program = std::filesystem::canonical(MAVIK_PROGRAM);
    EXPECT_EQ(std::filesystem::canonical(GetHardwareServerFolder()), program.parent_path());
    EXPECT_TRUE(GetHardwareServerFolder().ends_with("/"));
}

} // namespace
} // namespace tolven
