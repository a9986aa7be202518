// The configuration list of the configuration dialog over a folder of its own: scanning (bad
// and foreign files left out, an empty or missing folder), "Apply" by exact name, "Store" new
// and over an existing configuration, and "Delete", which removes only files the scan found.
#include <data-server/image-operations/camera/camera_configuration_list.h>
#include <data-server/image-operations/camera/cooled_camera_parameters.h>

#include "camera_folder_fixture.h"

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

using testing::FileText;
using testing::PutFile;
using Names = std::vector<std::string>;

// Tests pass a different binning for each configuration, so that one value tells which of them
// Apply delivered.
CCameraConfiguration Settings(std::int32_t binning) {
    CCameraConfiguration c;
    c.Binning = binning;
    (void)c.ConfigurationCamera.Assign("Cam A");
    return c;
}

class CameraConfigurationListTest : public testing::CameraFolderTest {
protected:
    // Writes straight to the folder without going through m_list, so a test has to call ScanFolder
    // before the list knows the file. The ASSERT needs a void function and leaves only this helper
    // when it fails, not the calling test.
    void Stored(const char* name, std::int32_t binning) {
        CCameraConfiguration c = Settings(binning);
        (void)c.ConfigurationName.Assign(name);
        ASSERT_TRUE(c.Write(name, true, true));
    }
    CCameraConfigurationList m_list;
};

TEST_F(CameraConfigurationListTest, EmptyOrMissingFolderListsNothingAndApplyReportsMissing) {
    // The second pass creates the folder first. A folder that is absent is no error for the scan:
    // both passes must succeed and give an empty list.
    for (bool made : {false, true}) {
        if (made)
            std::filesystem::create_directories(CameraFolder());
        ASSERT_TRUE(m_list.ScanFolder());
        EXPECT_TRUE(m_list.Names().empty());
        CCameraConfiguration settings;
        EXPECT_FALSE(m_list.Apply("Any", settings));
        EXPECT_EQ(Texts().back(), "Configuration to load must exist :\n\"Any\"");
    }
}

TEST_F(CameraConfigurationListTest, ScanLeavesOutFilesThatAreNoConfiguration) {
    Stored("Alpha", 2);
    // The right extension with contents that do not parse.
    PutFile(CameraFolder() / "junk.ccf", "not a configuration");
    CCooledCameraParameters set;
    (void)set.ParameterSetName.Assign("Cooled");
    // A well-formed file of the other kind under the same extension: only its contents can rule it
    // out.
    PutFile(CameraFolder() / "cooled.ccf", set.FileBytes());
    // The reverse case: the bytes of a valid configuration under an extension the scan does not
    // take.
    PutFile(CameraFolder() / "other.txt", FileText(CameraFolder() / "Alpha.ccf"));
    // Counted after the set-up, so the comparison at the end shows that the scan skips these files
    // without a message.
    const std::size_t shown = Texts().size();
    ASSERT_TRUE(m_list.ScanFolder());
    EXPECT_EQ(m_list.Names(), Names{"Alpha"});
    EXPECT_EQ(Texts().size(), shown);
}

TEST_F(CameraConfigurationListTest, ApplyNeedsTheExactName) {
    Stored("Alpha", 3);
    ASSERT_TRUE(m_list.ScanFolder());
    CCameraConfiguration settings;
    // Differs from the stored name only in case, which is enough to be refused.
    EXPECT_FALSE(m_list.Apply("alpha", settings));
    EXPECT_EQ(Texts().back(), "Configuration to load must exist :\n\"alpha\"");
    EXPECT_FALSE(m_list.Apply("", settings));
    EXPECT_EQ(Texts().back(), "No name specified.");
    // Still the default of 1 and not the stored 3, so neither refused Apply touched the caller's
    // settings.
    EXPECT_EQ(settings.Binning, 1);
    ASSERT_TRUE(m_list.Apply("Alpha", settings));
    EXPECT_EQ(settings.Binning, 3);
    EXPECT_STREQ(settings.ConfigurationCamera.GetString(), "Cam A");
}

TEST_F(CameraConfigurationListTest, StoreUnderANewNameListsItAtOnce) {
    ASSERT_TRUE(m_list.ScanFolder());
    ASSERT_TRUE(m_list.Store("Fresh", Settings(4)));
    // No second scan happens here: Store itself has to enter the new name in the list.
    EXPECT_EQ(m_list.Names(), Names{"Fresh"});
    EXPECT_TRUE(std::filesystem::exists(CameraFolder() / "Fresh.ccf"));
    CCameraConfiguration settings;
    ASSERT_TRUE(m_list.Apply("Fresh", settings));
    EXPECT_EQ(settings.Binning, 4);
}

TEST_F(CameraConfigurationListTest, StoreOverAnExistingNameAsksAndWritesItsOwnFile) {
    Stored("Alpha", 2);
    ASSERT_TRUE(m_list.ScanFolder());
    const auto path = CameraFolder() / "Alpha.ccf";
    const std::string before = FileText(path);
    // Settings that came from another file still go over Alpha's own.
    CCameraConfiguration settings = Settings(6);
    (void)settings.ConfigurationFile.Assign((CameraFolder() / "Elsewhere.ccf").c_str());

    // The answer has to be queued before the call that asks. A No leaves the file's bytes as they
    // were, yet Store returns true: declining is not a failure.
    AnswerNext(platform::IDNO);
    EXPECT_TRUE(m_list.Store("Alpha", settings));
    EXPECT_EQ(Texts().back(), "Overwrite this configuration :\n\"Alpha\"");
    EXPECT_EQ(FileText(path), before);

    AnswerNext(platform::IDYES);
    EXPECT_TRUE(m_list.Store("Alpha", settings));
    EXPECT_NE(FileText(path), before);
    EXPECT_EQ(m_list.Names(), Names{"Alpha"});
    // Neither the path carried in the settings nor a numbered second file may appear; the write
    // goes to the file the scan found for this name.
    EXPECT_FALSE(std::filesystem::exists(CameraFolder() / "Elsewhere.ccf"));
    EXPECT_FALSE(std::filesystem::exists(CameraFolder() / "Alpha1.ccf"));
    CCameraConfiguration applied;
    ASSERT_TRUE(m_list.Apply("Alpha", applied));
    // 6 instead of the first 2 shows that the list hands out the new values without another scan.
    EXPECT_EQ(applied.Binning, 6);
}

TEST_F(CameraConfigurationListTest, DeleteOfTheOnlyConfigurationEmptiesTheList) {
    Stored("Only", 2);
    ASSERT_TRUE(m_list.ScanFolder());
    EXPECT_TRUE(m_list.Delete("Only"));
    EXPECT_TRUE(m_list.Names().empty());
    EXPECT_FALSE(std::filesystem::exists(CameraFolder() / "Only.ccf"));
    // The first Delete also took the name off the list, so the second finds nothing and reports
    // it.
    EXPECT_FALSE(m_list.Delete("Only"));
    EXPECT_EQ(Texts().back(), "Configuration to delete must exist :\n\"Only\"");
}

TEST_F(CameraConfigurationListTest, DeleteRemovesTheScannedFileNotTheOneItsContentsName) {
    const auto victim = m_folder.path() / "precious.dat";
    PutFile(victim, "keep me");
    CCameraConfiguration crafted = Settings(2);
    (void)crafted.ConfigurationName.Assign("Crafted");
    (void)crafted.ConfigurationFile.Assign(victim.c_str());
    std::string bytes;
    ASSERT_TRUE(crafted.FileBytes(bytes));
    // Put down as raw bytes, because Write would replace ConfigurationFile with the path it writes
    // to and the foreign path would be lost.
    PutFile(CameraFolder() / "crafted.ccf", bytes);

    ASSERT_TRUE(m_list.ScanFolder());
    // The list goes by the path where the scan found the file; the path stored inside is ignored,
    // so the other file keeps its contents.
    ASSERT_TRUE(m_list.Delete("Crafted"));
    EXPECT_FALSE(std::filesystem::exists(CameraFolder() / "crafted.ccf"));
    EXPECT_EQ(FileText(victim), "keep me");
}

} // namespace
} // namespace ostra
