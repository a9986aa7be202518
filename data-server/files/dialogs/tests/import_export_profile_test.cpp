// The import and export dialogs' stored choices and the extension added to typed export names.
#include <data-server/files/dialogs/import_export_profile.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// The registry file lives in a temporary folder, so stored choices do not leak between tests.
// m_folder is declared before m_registry because the store's path is built from it, and it is
// therefore also destroyed after it. TearDown takes the store out of use again before the fixture
// goes away.
class ImportExportProfile : public ::testing::Test {
protected:
    void SetUp() override { SetProfileStore(m_registry); }
    void TearDown() override { SetProfileStore(nullptr); }
    static std::int32_t Stored(const char* section, const char* key) {
        // An entry that was not written reads as -1, so it cannot be mistaken for a stored 0.
        return GetProfileLong(section, key, -1, -1, 1000);
    }

    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
};

TEST_F(ImportExportProfile, ExportKeepsTheFilterOnlyAfterOkAndStoresRawSingleAsZero) {
    const ExportDialogChoices defaults = ReadExportDialogChoices(5);
    EXPECT_FALSE(defaults.mono);
    EXPECT_EQ(defaults.content, ExportContent::kSeries);
    EXPECT_EQ(defaults.filterIndex, 0);

    // The second argument tells whether the dialog ended with OK. With false the type and the mono
    // flag are still written.
    SaveExportDialogChoices({true, ExportContent::kGalleryBitmap, 3}, false);
    EXPECT_EQ(Stored("Export", "Series"), 2);
    EXPECT_EQ(Stored("Export", "Mono"), 1);
    EXPECT_EQ(Stored("Export", "FilterIndex"), -1) << "Cancel keeps the filter";

    SaveExportDialogChoices({false, ExportContent::kCurrentImage, 9}, true);
    EXPECT_EQ(Stored("Export", "Series"), 0);
    // Index 9 was saved, but with five filters the last valid index is 4.
    const ExportDialogChoices read = ReadExportDialogChoices(5);
    EXPECT_EQ(read.filterIndex, 4) << "limited to the filters there are";
    EXPECT_EQ(read.content, ExportContent::kCurrentImage);
}

TEST_F(ImportExportProfile, ImportStoresSeriesAndFilter) {
    EXPECT_TRUE(ReadImportDialogChoices().series);
    SaveImportDialogChoices({false, 2});
    const ImportDialogChoices read = ReadImportDialogChoices();
    EXPECT_FALSE(read.series);
    EXPECT_EQ(read.filterIndex, 2);
}

TEST_F(ImportExportProfile, TheStoredFilterNumberCountsFromOne) {
    struct Case {
        std::int32_t stored;
        int filter;
    };
    // Stored 0 and stored 1 both mean the first filter, index 0; stored 3 means index 2.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}}) {
        ASSERT_TRUE(WriteProfileLong("Export", "FilterIndex", c.stored));
        ASSERT_TRUE(WriteProfileLong("Import", "FilterIndex", c.stored));
        EXPECT_EQ(ReadExportDialogChoices(5).filterIndex, c.filter) << c.stored;
        EXPECT_EQ(ReadImportDialogChoices().filterIndex, c.filter) << c.stored;
    }
    // Saving adds the one that reading takes off: index 0 is stored as 1 and index 2 as 3.
    SaveExportDialogChoices({false, ExportContent::kSeries, 0}, true);
    SaveImportDialogChoices({true, 2});
    EXPECT_EQ(Stored("Export", "FilterIndex"), 1);
    EXPECT_EQ(Stored("Import", "FilterIndex"), 3);
}

TEST(ExportPathWithExtension, AddsThePatternsExtensionOnlyWhenNoneWasTyped) {
    EXPECT_EQ(ExportPathWithExtension("/a/b", "*.tif"), "/a/b.tif");
    EXPECT_EQ(ExportPathWithExtension("/a/b.jpg", "*.tif"), "/a/b.jpg");
    // The dot in the folder name "a.d" does not count as a typed extension.
    EXPECT_EQ(ExportPathWithExtension("/a.d/b", "*.jpeg"), "/a.d/b.jpeg") << "not cut to .jpe";
    // The pattern "*.*" has no extension to offer, so the name stays as typed.
    EXPECT_EQ(ExportPathWithExtension("/a/b", "*.*"), "/a/b");
}

} // namespace
} // namespace ostra
