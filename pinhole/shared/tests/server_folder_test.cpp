// A server's folder from its registration in a registry of the test's own, and where the files
// beside the hardware control program are read from.
#include <pinhole/shared/server_folder.h>

#include <hardware-control/testing/sandbox.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <fstream>

namespace pinhole {
namespace {

void SetDefault(const std::string& path, const std::string& value) {
    auto key = platform::RegistryKey::open(platform::Hive::LocalMachine,
                                           "Software\\Classes\\" + path, true);
    ASSERT_TRUE(key.ok() && key->setString("", value).ok()) << path;
}

TEST(ServerFolder, TheRegisteredFileGivesItsFolderByTheExtensionsKey) {
    mavik::test_support::Sandbox sandbox;
    std::vector<std::string> problems;
    const auto told = [&](const std::string& text) { problems.push_back(text); };
    EXPECT_EQ(GetServerPath("Mavik.Document", "exe", told), "");
    EXPECT_EQ(problems, std::vector<std::string>{"Server Mavik.Document not found in registry"});

    SetDefault("Mavik.Document\\CLSID", "{A}");
    SetDefault("CLSID\\{A}\\LocalServer32", "C:\\Programs\\Kyr\\Mavik.exe");
    SetDefault("CLSID\\{A}\\InprocServer32", "/opt/kyr/lib/libmavik.so");
    SetDefault("Bare.Document\\CLSID", "{B}");
    SetDefault("CLSID\\{B}\\LocalServer32", "mavik");
    struct Row {
        const char* progId;
        const char* extension;
        const char* folder;
    };
    const Row rows[] = {
        {"Mavik.Document", "exe", "/Programs/Kyr/"}, // the drive letter names nothing here
        {"Mavik.Document", "EXE", "/Programs/Kyr/"},
        {"Mavik.Document", "dll", "/opt/kyr/lib/"}, // InProcServer32 finds InprocServer32
        {"Bare.Document", "exe", ""},               // no separator
        {"Bare.Document", "dll", ""},               // no in-process server
    };
    problems.clear();
    for (const Row& row : rows)
        EXPECT_EQ(GetServerPath(row.progId, row.extension, told), row.folder)
            << row.progId << " " << row.extension;
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(GetHardwareServerFolder(), "/Programs/Kyr/");
}

TEST(ServerFolder, AFileBesideTheHardwareProgramIsReadFromTheUsersCopyFirst) {
    mavik::test_support::Sandbox sandbox;
    const std::filesystem::path user = sandbox.root() / "data" / "kyr710" / "bin" / "PH1.pos";
    const std::filesystem::path own = sandbox.home() / "bin" / "PH1.pos";
    const std::string folder = sandbox.home().string() + "/";
    EXPECT_EQ(HardwareFileReadPaths(folder, "bin\\PH1.pos"),
              (std::vector<std::filesystem::path>{user, own}));
    EXPECT_EQ(HardwareFileReadPaths("", "bin/PH1.pos"), std::vector<std::filesystem::path>{user});
    EXPECT_EQ(FindHardwareFile(folder, "bin/PH1.pos"), std::filesystem::path());
    std::filesystem::create_directories(own.parent_path());
    std::ofstream(own) << "1 120 118 95\n";
    EXPECT_EQ(FindHardwareFile(folder, "bin/PH1.pos"), own);
    std::filesystem::create_directories(user.parent_path());
    std::ofstream(user) << "1 121 118 95\n";
    EXPECT_EQ(FindHardwareFile(folder, "bin/PH1.pos"), user);
}

} // namespace
} // namespace pinhole
