// Tests of the program options store: defaults, clamping and round trips through the profile,
// the column tables, the experiment export paths, the file dialog folders, and sessions that
// share one profile without overwriting each other's changes.
#include <data-server/options/options_store.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/working_folder.h>

#include <platform/base/cformat.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace ostra {
namespace {

// Runs the options store against a real registry kept in a temporary folder, so that a test can
// compare what the store holds with the raw text in the profile. The helpers put() and stored()
// reach the registry directly, without the store under test. The usual path is to put texts,
// create a store, which reads them, change it, and let it go out of scope, which writes the
// changes. For this reason many tests close an inner block before they look at the profile. The
// profile and the working folder belong to the whole process, so the fixture sets the first for
// each test and restores both afterwards.
class OptionsStore : public ::testing::Test {
protected:
    void SetUp() override { SetProfileStore(m_store); }
    void TearDown() override {
        // Stores local to a test body are gone by now, so their closing writes still went to this
        // test's registry.
        SetProfileStore(nullptr);
        (void)SetWorkingFolder(m_workingFolder);
    }

    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the text
    // unwritten.
    void put(const char* section, const char* key, const char* text) {
        auto opened =
            platform::RegistryKey::open(m_store, platform::Hive::CurrentUser,
                                        std::string(ProfileRootKey()) + "\\" + section, true);
        ASSERT_TRUE(opened.ok());
        ASSERT_TRUE(opened->setString(key, text).ok());
    }
    // The result is nullopt both when the section cannot be opened and when it lacks the key, so a
    // test cannot tell the two apart.
    std::optional<std::string> stored(const char* section, const char* key) {
        auto opened =
            platform::RegistryKey::open(m_store, platform::Hive::CurrentUser,
                                        std::string(ProfileRootKey()) + "\\" + section, false);
        if (!opened)
            return std::nullopt;
        auto value = opened->queryString(key);
        return value ? std::optional<std::string>(*value) : std::nullopt;
    }
    // Copies the text out, because the view would refer to a local string. A refused read is
    // reported without ending the test, and the text is then whatever GetText left.
    static std::string text(const COptionsStore& store, OptionId id) {
        CSafeString out;
        EXPECT_TRUE(store.GetText(id, out));
        return std::string(out.View());
    }

    // Taken when the fixture is built, before a test can move the working folder. TearDown returns
    // to it, and the default paths are checked against it.
    std::string m_workingFolder = GetWorkingFolder();
    // Must stay declared before m_store, whose initializer uses its path; members are initialized
    // in order of declaration.
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
};

TEST_F(OptionsStore, AnEmptyProfileGivesTheDefaultsAndIsLeftEmpty) {
    {
        // The block ends the store before the raw checks below, so that a write made on
        // destruction would be seen.
        COptionsStore store;
        EXPECT_EQ(store.GetLong(OptionId::DatabaseListAutoArrange), 1);
        EXPECT_EQ(store.GetLong(OptionId::DatabaseWarnOverwrite), 0);
        EXPECT_EQ(store.GetLong(OptionId::StatusBarBitsPerPixel), 1);
        EXPECT_EQ(store.GetLong(OptionId::AutoSaveCount), 1);
        EXPECT_EQ(store.GetLong(OptionId::CycleRange), 1000);
        EXPECT_TRUE(store.Is(OptionId::DiagramType, 2));
        EXPECT_TRUE(store.Is(OptionId::MarkerShape, 1));
        EXPECT_EQ(store.GetDouble(OptionId::SecondsRange), 10.0);
        EXPECT_EQ(store.GetDouble(OptionId::FcsMoveDistance), 0.001);
        EXPECT_EQ(store.GetDouble(OptionId::MarkerSize), 6e-07);
        EXPECT_EQ(text(store, OptionId::MetaSubDirectoryBase), "KYR");
        EXPECT_EQ(text(store, OptionId::FcsRawBaseName), "FcsRaw");
        EXPECT_EQ(text(store, OptionId::Configuration), "");
        // Default folders follow the working folder: started in /work, this one is /work/IMAGES,
        // while FcsRawDirectory is /work itself.
        EXPECT_EQ(text(store, OptionId::DatabaseStartPath), m_workingFolder + "/IMAGES");
        EXPECT_EQ(text(store, OptionId::MetaBaseDirectory), m_workingFolder + "/IMAGES");
        EXPECT_EQ(text(store, OptionId::FcsRawDirectory), m_workingFolder);
        EXPECT_EQ(store.FileDialogFolder(FileDialogKind::Import), m_workingFolder + "/IMAGES");
        EXPECT_EQ(store.ReuseEnabled(), 1);
        EXPECT_EQ(store.CropEnabled(), 1);
    }
    // Nothing changed, so nothing was written: the defaults of a later version still apply.
    EXPECT_EQ(stored("DatabaseDocumentFlags", "DatabaseListAutoArrange"), std::nullopt);
    EXPECT_EQ(stored("DatabaseDocumentFlags", "DatabaseColumnsWidth1"), std::nullopt);
}

// Walks the option table instead of naming options, so an option added there is covered here as
// well. The first part tests clamping on reading, the second a save followed by a read in a new
// store.
TEST_F(OptionsStore, EveryOptionRoundTripsThroughTheProfileWithinItsRange) {
    // Out of range below and above: numbers are clamped to their option's bounds.
    for (const bool above : {false, true}) {
        for (const OptionSpec& spec : OptionTable()) {
            if (spec.kind == OptionKind::Text)
                continue;
            // One step beyond the bound. AutoSaveCount ends at 1000000, so its text becomes
            // "1000001.000000000"; whole-number options must therefore also accept a text with
            // decimals.
            const double outside = above ? spec.maximum + 1 : spec.minimum - 1;
            put(spec.section, spec.key, platform::formatC("%.9f", outside).c_str());
        }
        // Created after all the texts are in place, because the profile is read at construction.
        // The second pass overwrites each of these texts again.
        COptionsStore store;
        for (const OptionSpec& spec : OptionTable()) {
            const double expected = above ? spec.maximum : spec.minimum;
            if (spec.kind == OptionKind::Double) {
                EXPECT_DOUBLE_EQ(store.GetDouble(spec.id), expected)
                    << spec.section << "\\" << spec.key;
            } else if (spec.kind != OptionKind::Text) {
                EXPECT_EQ(store.GetLong(spec.id), expected) << spec.section << "\\" << spec.key;
            }
        }
    }

    // A value of its own for every option, saved and read back by a new store.
    auto valueFor = [](const OptionSpec& spec, std::size_t i) {
        // Flags alternate between 0 and 1 by position, and numbers lie a third of the way up their
        // range. For AutoSaveCount, 0 to 1000000, that is 333333.33, which the cast to an integer
        // cuts to 333333.
        return spec.kind == OptionKind::Flag ? double(i % 2)
                                             : spec.minimum + (spec.maximum - spec.minimum) / 3;
    };
    {
        COptionsStore store;
        std::size_t i = 0;
        for (const OptionSpec& spec : OptionTable()) {
            // Counted before use, so the first option has number 1. The reading loop below must
            // count the same way, or the expected flags would be reversed.
            ++i;
            switch (spec.kind) {
            case OptionKind::Flag:
            case OptionKind::Long:
                store.SetLong(spec.id, static_cast<std::int32_t>(valueFor(spec, i)));
                break;
            case OptionKind::Double:
                store.SetDouble(spec.id, valueFor(spec, i));
                break;
            case OptionKind::Text:
                // Backslashes and a letter outside ASCII show whether the text survives the
                // registry's encoding and escaping.
                EXPECT_TRUE(
                    store.SetText(spec.id, (std::string("C:\\Data\\") + spec.key + "é").c_str()));
                break;
            }
        }
        // Saved explicitly because only this call reports success; a write by the destructor has
        // no result to check.
        EXPECT_TRUE(store.SaveToProfile());
    }
    COptionsStore reread;
    std::size_t i = 0;
    for (const OptionSpec& spec : OptionTable()) {
        ++i;
        const std::string where = std::string(spec.section) + "\\" + spec.key;
        switch (spec.kind) {
        case OptionKind::Flag:
        case OptionKind::Long:
            EXPECT_EQ(reread.GetLong(spec.id), static_cast<std::int32_t>(valueFor(spec, i)))
                << where;
            break;
        case OptionKind::Double:
            // Saving rounds to the option's decimals. With 3 decimals the error is at most 0.0005,
            // which is within the tolerance of 0.001.
            EXPECT_NEAR(reread.GetDouble(spec.id), valueFor(spec, i),
                        std::pow(10.0, -spec.decimals))
                << where;
            break;
        case OptionKind::Text:
            EXPECT_EQ(text(reread, spec.id), std::string("C:\\Data\\") + spec.key + "é") << where;
            break;
        }
    }
    // Spelled out here because the loops take the key from the table on both sides and would pass
    // even if the blank were lost.
    EXPECT_TRUE(stored("SaveFlags", "MetaBaseDirectory ").has_value())
        << "the key keeps its trailing blank";
}

TEST_F(OptionsStore, StoredTextsReadAsNumbersOrTheirDefaults) {
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        OptionId id;
        // A double holds each 32-bit integer exactly, so one field serves both kinds of option.
        double expected;
    };
    // Texts without a usable number ("abc", empty, "nan") give the default. Others are clamped, so
    // "-inf" becomes the minimum 0.001. Leading blanks and trailing words are ignored: "2.5
    // seconds" reads as 2.5.
    const Case cases[] = {
        {"SaveFlags", "AutoSaveCount", "abc", OptionId::AutoSaveCount, 1},
        {"SaveFlags", "AutoSaveCount", "2000000", OptionId::AutoSaveCount, 1000000},
        {"SaveFlags", "AutoSaveCount", "  -5", OptionId::AutoSaveCount, 0},
        {"MeanOfRoi", "CycleRange", "", OptionId::CycleRange, 1000},
        {"MeanOfRoi", "SecondsRange", "nan", OptionId::SecondsRange, 10.0},
        {"MeanOfRoi", "SecondsRange", "-inf", OptionId::SecondsRange, 0.001},
        {"MeanOfRoi", "SecondsRange", "2.5 seconds", OptionId::SecondsRange, 2.5},
        {"FcsKyr", "MarkerSize", "1e-9", OptionId::MarkerSize, 1e-9},
        {"BeepFlags", "Beep", "-1", OptionId::Beep, 0},
    };
    for (const Case& c : cases) {
        put(c.section, c.key, c.text);
        // A new store for each case, since several cases reuse one key and the text is read at
        // construction.
        COptionsStore store;
        const double read =
            SpecOf(c.id).kind == OptionKind::Double ? store.GetDouble(c.id) : store.GetLong(c.id);
        EXPECT_EQ(read, c.expected) << c.key << " = \"" << c.text << "\"";
    }
}

// No save is called: leaving the block writes the values. 12.34567 is rounded to three decimals as
// 12.346, and 0.0123456789 to nine as 0.012345679.
TEST_F(OptionsStore, DecimalsAreWrittenWithTheirOptionsPrecision) {
    {
        COptionsStore store;
        store.SetDouble(OptionId::SecondsRange, 12.34567);
        store.SetDouble(OptionId::FcsMoveDistance, 0.0123456789);
        store.SetDouble(OptionId::MarkerSize, 1.0 / 3.0);
    }
    EXPECT_EQ(stored("MeanOfRoi", "SecondsRange"), "12.346");
    EXPECT_EQ(stored("FcsMoveDuringMeasure", "Distance"), "0.012345679");
    EXPECT_EQ(stored("FcsKyr", "MarkerSize"), "0.33333333");
}

TEST_F(OptionsStore, SettersKeepEveryValueInItsRange) {
    COptionsStore store;
    // A flag set to -1 becomes 1 and is not clamped to 0, unlike the text "-1" in the profile,
    // which reads as 0.
    store.SetLong(OptionId::Beep, -1); // a macro's True
    EXPECT_EQ(store.GetLong(OptionId::Beep), 1);
    store.SetLong(OptionId::UseAutoSave, 9);
    EXPECT_EQ(store.GetLong(OptionId::UseAutoSave), 3);
    store.SetLong(OptionId::FcsRawCount, -4);
    EXPECT_EQ(store.GetLong(OptionId::FcsRawCount), 0);
    // NaN compares false with every number, so a plain comparison with the bounds would let it
    // through. The setter gives the minimum, while the text "nan" in the profile gives the default
    // 10.0.
    store.SetDouble(OptionId::SecondsRange, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(store.GetDouble(OptionId::SecondsRange), 0.001);
    store.SetDouble(OptionId::FcsMoveDistance, 7);
    EXPECT_EQ(store.GetDouble(OptionId::FcsMoveDistance), 0.05);
    // A null text is accepted and stored as an empty one.
    EXPECT_TRUE(store.SetText(OptionId::AutoSaveBaseName, nullptr));
    EXPECT_EQ(text(store, OptionId::AutoSaveBaseName), "");
}

TEST_F(OptionsStore, ANothingConfigurationIsReadAndWrittenBackAsNone) {
    put("StartupFlags", "Configuration", "Nothing");
    {
        // The replacement happens on reading, and the new word reaches the profile when the store
        // ends, although no setter was called.
        COptionsStore store;
        EXPECT_EQ(text(store, OptionId::Configuration), "None");
    }
    EXPECT_EQ(stored("StartupFlags", "Configuration"), "None");

    // Only the whole text "Nothing" is replaced; a longer text that begins with it is kept.
    put("StartupFlags", "Configuration", "Nothing at all");
    COptionsStore store;
    EXPECT_EQ(text(store, OptionId::Configuration), "Nothing at all");
}

TEST_F(OptionsStore, SessionsSharingAProfileKeepEachOthersChanges) {
    put("MeanOfRoi", "CycleRange", "500");
    // Held by pointer so that the test decides when each session ends and in which order they
    // write.
    auto first = std::make_unique<COptionsStore>();
    auto second = std::make_unique<COptionsStore>();

    // Another process changes two options after both sessions have read the profile.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child owns copies of both sessions and of the fixture. It leaves through _exit, which
    // runs no destructors, so those copies write nothing and the test framework does not continue
    // in a second process.
    if (child == 0) {
        // Opens the same folder through a registry object of its own, as a separate program would,
        // instead of using the inherited one.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        {
            // The inner block is needed: _exit would skip this destructor, and the two changes
            // would never reach the profile.
            COptionsStore other;
            other.SetLong(OptionId::AutoSaveCount, 42);
            other.SetLong(OptionId::CycleRange, 700);
        }
        ::_exit(0);
    }
    int status = 0;
    // Waiting ensures that the child's writes are finished before either session here writes its
    // own.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    first->SetLong(OptionId::Beep, 1);
    second->SetLong(OptionId::LasersOff, 1);
    second->SetDouble(OptionId::SecondsRange, 2.5);
    // Both sessions still remember CycleRange as 500 and the old AutoSaveCount. Each must write
    // just what it changed itself; writing all it holds would undo the child's 700 and 42, and the
    // second would also undo the first one's Beep.
    first.reset();
    second.reset();

    COptionsStore after;
    EXPECT_EQ(after.GetLong(OptionId::Beep), 1);
    EXPECT_EQ(after.GetLong(OptionId::LasersOff), 1);
    EXPECT_EQ(after.GetDouble(OptionId::SecondsRange), 2.5);
    EXPECT_EQ(after.GetLong(OptionId::AutoSaveCount), 42) << "the other process's change survives";
    EXPECT_EQ(after.GetLong(OptionId::CycleRange), 700);
}

TEST_F(OptionsStore, AColumnOrderThatIsNotAPermutationIsDropped) {
    for (int n = 1; n <= 20; ++n) {
        // Gives 0 to 6, then 5 again for n = 8, then 8 to 19. Each number is in range, so only a
        // check for duplicates can refuse the order.
        const int value = n - 1 == 7 ? 5 : n - 1; // 5 twice, 7 missing
        put("DatabaseDocumentFlags", platform::formatC("DatabaseColumnsDisplayOrder%d", n).c_str(),
            std::to_string(value).c_str());
    }
    // Keys count from 1 and the getters from 0, so this is the width of column 2 below. It is
    // still read, clamped to 1000, although the order is dropped.
    put("DatabaseDocumentFlags", "DatabaseColumnsWidth3", "5000");
    COptionsStore store;
    EXPECT_FALSE(store.ReadColumnOrder());
    std::int32_t value = -1;
    // Goes past the 20 stored entries: a position without an entry gives its own index.
    for (std::int32_t i = 0; i < 25; ++i) {
        EXPECT_TRUE(store.GetColumnOrder(value, i));
        EXPECT_EQ(value, i);
    }
    EXPECT_TRUE(store.GetColumnWidth(value, 2));
    EXPECT_EQ(value, 1000);
    // A column without a stored width has the default of 100.
    EXPECT_TRUE(store.GetColumnWidth(value, 25));
    EXPECT_EQ(value, 100);
}

TEST_F(OptionsStore, ColumnTablesAreCheckedSavedAndReadBack) {
    {
        COptionsStore store;
        const std::int32_t repeated[] = {0, 1, 1};
        // With a count of 3 the valid entries are 0 to 2, so the 3 is refused although no entry
        // repeats.
        const std::int32_t outOfRange[] = {0, 3, 1};
        const std::int32_t order[] = {2, 0, 1};
        EXPECT_FALSE(store.SetColumnOrder(repeated, 3));
        EXPECT_FALSE(store.SetColumnOrder(outOfRange, 3));
        std::int32_t value = -1;
        EXPECT_TRUE(store.GetColumnOrder(value, 1));
        EXPECT_EQ(value, 1) << "a refused order changes nothing";
        EXPECT_TRUE(store.SetColumnOrder(order, 3));
        EXPECT_TRUE(store.GetColumnOrder(value, 0));
        EXPECT_EQ(value, 2);
        // Positions after the three given ones keep their own index.
        EXPECT_TRUE(store.GetColumnOrder(value, 3));
        EXPECT_EQ(value, 3);
        const std::int32_t widths[] = {50, 60};
        EXPECT_TRUE(store.SetColumnWidths(widths, 2));
    }
    // Key 1 holds order[0], which is 2, and key 3 holds order[2], which is 1. Only the three given
    // entries are written, so key 4 does not exist.
    EXPECT_EQ(stored("DatabaseDocumentFlags", "DatabaseColumnsDisplayOrder1"), "2");
    EXPECT_EQ(stored("DatabaseDocumentFlags", "DatabaseColumnsDisplayOrder3"), "1");
    EXPECT_EQ(stored("DatabaseDocumentFlags", "DatabaseColumnsDisplayOrder4"), std::nullopt);
    EXPECT_EQ(stored("DatabaseDocumentFlags", "DatabaseColumnsWidth2"), "60");

    COptionsStore reread;
    std::int32_t value = -1;
    EXPECT_TRUE(reread.GetColumnOrder(value, 0));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(reread.GetColumnOrder(value, 19));
    EXPECT_EQ(value, 19);
    EXPECT_TRUE(reread.GetColumnWidth(value, 1));
    EXPECT_EQ(value, 60);
    // With a count of 0 the null pointer is accepted, and position 0, which held 2, gives 0 again.
    EXPECT_TRUE(reread.SetColumnOrder(nullptr, 0));
    EXPECT_TRUE(reread.GetColumnOrder(value, 0));
    EXPECT_EQ(value, 0) << "a count of 0 drops the table";
}

TEST_F(OptionsStore, ExperimentExportsNameTheirFolderFileAndFormat) {
    COptionsStore store;
    CSafeString out;
    // Modes 0 and 1 export no experiment, so both getters refuse and leave the text empty.
    for (std::int32_t mode : {0, 1}) {
        store.SetLong(OptionId::UseAutoSave, mode);
        EXPECT_FALSE(store.GetExperimentExportPath(out));
        EXPECT_FALSE(store.GetExperimentExportFormat(out));
        EXPECT_STREQ(out, "");
    }

    store.SetLong(OptionId::UseAutoSave, 3);
    ASSERT_TRUE(store.SetText(OptionId::MetaBaseDirectory, "/data/exp"));
    store.SetLong(OptionId::MetaSubDirectoryCount, 4);
    // Asking for the path has a side effect: it uses the current number, here KYR4, and then moves
    // the counter to 5. A second call would therefore name another folder.
    EXPECT_TRUE(store.GetExperimentExportPath(out));
    EXPECT_STREQ(out, "/data/exp/KYR4/Kyr.inf");
    EXPECT_EQ(store.GetLong(OptionId::MetaSubDirectoryCount), 5);
    ASSERT_TRUE(store.SetText(OptionId::MetaBaseDirectory, "D:\\exp\\"));
    ASSERT_TRUE(store.SetText(OptionId::MetaSubDirectoryBase, ""));
    EXPECT_TRUE(store.GetExperimentExportPath(out));
    // The folder already ends in a backslash, so no separator is added. With an empty base name
    // the subfolder is the bare number 5.
    EXPECT_STREQ(out, "D:\\exp\\5/Kyr.inf");
    EXPECT_TRUE(store.GetExperimentExportFormat(out));
    EXPECT_STREQ(out, "MetaFluor 3.0 (*.inf)");
    ASSERT_TRUE(store.SetText(OptionId::MetaBaseDirectory, ""));
    EXPECT_FALSE(store.GetExperimentExportPath(out));
    // Two successful calls took the counter from 4 to 6. Neither the format query nor the call
    // refused for an empty folder advanced it.
    EXPECT_EQ(store.GetLong(OptionId::MetaSubDirectoryCount), 6);

    store.SetLong(OptionId::UseAutoSave, 2);
    ASSERT_TRUE(store.SetText(OptionId::AttoExperimentalDirectory, "/data/atto"));
    EXPECT_TRUE(store.GetExperimentExportPath(out));
    // This mode gives only a folder, closed with a slash, and no file name.
    EXPECT_STREQ(out, "/data/atto/");
    EXPECT_TRUE(store.GetExperimentExportFormat(out));
    EXPECT_STREQ(out, "Attofluor 6.0");
    ASSERT_TRUE(store.SetText(OptionId::AttoExperimentalDirectory, ""));
    EXPECT_FALSE(store.GetExperimentExportPath(out));

    EXPECT_TRUE(store.SaveToProfile());
    EXPECT_EQ(stored("SaveFlags", "MetaSubDirectoryCount"), "6") << "the counter is kept";
}

TEST_F(OptionsStore, TheTemporaryFilesPathNeedsItsSwitch) {
    put("TemporaryFilesFlags", "TemporaryFilesPath", "/scratch/kyr");
    COptionsStore store;
    // Starts with a text so that the check below proves it is cleared. A switch that is off counts
    // as success with an empty path, not as a failure.
    CSafeString out("old");
    EXPECT_TRUE(store.GetTemporaryFilesPath(out));
    EXPECT_STREQ(out, "");
    store.SetFlag(OptionId::TempSeparatePath, true);
    EXPECT_TRUE(store.GetTemporaryFilesPath(out));
    EXPECT_STREQ(out, "/scratch/kyr");
}

TEST_F(OptionsStore, FileDialogsOfAKindKeepTheirOwnFolder) {
    const std::filesystem::path images = m_folder.path() / "images";
    const std::filesystem::path chosen = m_folder.path() / "chosen";
    std::filesystem::create_directories(images);
    std::filesystem::create_directories(chosen);
    put("ImportFlags", "ImportStartPath", images.c_str());
    put("ExportFlags", "ExportSeparatePath", "0");
    // This folder is never created, so that Begin has a target it cannot enter.
    put("FcsFileFlags", "FcsStartPath", (m_folder.path() / "missing").c_str());
    COptionsStore store;
    const std::string before = GetWorkingFolder();

    ASSERT_TRUE(store.BeginFileDialog(FileDialogKind::Import));
    EXPECT_EQ(GetWorkingFolder(), images.string());
    ASSERT_TRUE(SetWorkingFolder(chosen.string())); // the user goes elsewhere in the dialog
    // End first records the folder the user finished in as this kind's start folder, then returns
    // to the one that was current before Begin.
    ASSERT_TRUE(store.EndFileDialog(FileDialogKind::Import));
    EXPECT_EQ(GetWorkingFolder(), before);
    EXPECT_EQ(store.FileDialogFolder(FileDialogKind::Import), chosen.string());
    ASSERT_TRUE(store.BeginFileDialog(FileDialogKind::Import));
    EXPECT_EQ(GetWorkingFolder(), chosen.string()) << "the next dialog starts where the last ended";
    ASSERT_TRUE(store.EndFileDialog(FileDialogKind::Import));

    EXPECT_TRUE(store.BeginFileDialog(FileDialogKind::Export));
    EXPECT_EQ(GetWorkingFolder(), before) << "without a separate path nothing moves";
    EXPECT_TRUE(store.EndFileDialog(FileDialogKind::Export));

    // A failed Begin leaves the working folder alone, and the End that follows still succeeds
    // without moving it, so callers may pair the two calls regardless of the result.
    EXPECT_FALSE(store.BeginFileDialog(FileDialogKind::Fcs));
    EXPECT_EQ(GetWorkingFolder(), before);
    EXPECT_TRUE(store.EndFileDialog(FileDialogKind::Fcs));
    EXPECT_EQ(GetWorkingFolder(), before);
}

TEST_F(OptionsStore, TheOptionsDialogIsMadeByTheProgram) {
    testing::RegisteredFakeHost host;
    COptionsStore store;
    const OptionsSheetRequest request{nullptr, false, nullptr, true};
    // No factory is set yet. This case also shows no error box, as the count of exactly one after
    // the next call proves.
    EXPECT_EQ(store.OptionsDialog(request), 0) << "a program without windows has no dialog";

    SetOptionsSheetFactory([] { return std::unique_ptr<IOptionsSheet>(); });
    EXPECT_EQ(store.OptionsDialog(request), 0);
    // Fatal on failure, because the next line reads the first box.
    ASSERT_EQ(host.host.boxes().size(), 1u);
    EXPECT_EQ(host.host.boxes()[0].text, "System is low on memory.");

    // Checks that the request arrives with its page choices intact and changes an option through
    // the reference, which the caller's store must then show. The result of Run becomes that of
    // OptionsDialog.
    struct Sheet : IOptionsSheet {
        int Run(COptionsStore& options, const OptionsSheetRequest& shown) override {
            EXPECT_FALSE(shown.showImagePages);
            EXPECT_TRUE(shown.showCorrelationPages);
            options.SetFlag(OptionId::Beep, true);
            return 1;
        }
    };
    SetOptionsSheetFactory([] { return std::unique_ptr<IOptionsSheet>(new Sheet); });
    EXPECT_EQ(store.OptionsDialog(request), 1);
    EXPECT_EQ(store.GetLong(OptionId::Beep), 1);
    // The factory is not tied to this store, so it is removed before another test can meet it.
    SetOptionsSheetFactory(nullptr);
}

} // namespace
} // namespace ostra
