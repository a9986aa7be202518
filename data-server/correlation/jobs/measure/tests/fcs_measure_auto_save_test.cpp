// The auto-save checks of a measurement start: refused tasks, the questions about an existing
// file and a missing directory with each answer, and that nothing is left behind.
#include <data-server/correlation/jobs/measure/fcs_measure_auto_save.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace fs = std::filesystem;

// Gives each test its own fresh directory below the system's temporary one, together with a
// registered fake host that records the message boxes and supplies the answers. Checks therefore
// run on real folders and files, and a test can list what is left in the directory afterwards.
class FcsAutoSave : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the six X characters in place, so the pattern has
        // to be a writable string and root is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "autosave-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // Walks subfolders too, so an empty result proves that neither a file nor a folder was left at
    // any depth.
    std::vector<fs::path> entries() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            found.push_back(entry.path());
        return found;
    }

    testing::RegisteredFakeHost app;
    fs::path root;
};

TEST_F(FcsAutoSave, RefusesTasksThatAreNoFileNameOfTheirOwn) {
    for (const char* task : {"", "../x", "a/b", "a\\b", "..", "a\x01", "tab\there", "del\x7f"}) {
        SCOPED_TRACE(task);
        const FcsAutoSaveSettings settings{true, task, root.string()};
        EXPECT_FALSE(CheckAutoSave(&settings));
        // The host collects texts over the whole loop, so the newest one belongs to this task.
        EXPECT_EQ(app.host.texts().back(),
                  "\"" + std::string(task) + "\" is not a valid file name.");
    }
    EXPECT_TRUE(entries().empty());
    // Joined to root, "../x" would land beside root, where entries() does not look.
    EXPECT_FALSE(fs::exists(root.parent_path() / "x.fcs"));
}

TEST_F(FcsAutoSave, AnswersAndWhatRemains) {
    struct Case {
        const char* name;
        bool fileExists;
        bool directoryExists;
        int answer; // to the one question asked, 0: none asked
        bool result;
        std::vector<std::string> boxes; // "{}" stands for the path
        bool directoryAfter;
    };
    const Case cases[] = {
        {"new file in an existing folder", false, true, 0, true, {}, true},
        {"existing file, overwrite",
         true,
         true,
         platform::IDYES,
         true,
         {"Auto save\n{}/Task 1.fcs already exists\nDo you want to overwrite it?"},
         true},
        {"existing file, keep it",
         true,
         true,
         platform::IDNO,
         false,
         {"Auto save\n{}/Task 1.fcs already exists\nDo you want to overwrite it?"},
         true},
        {"missing folder, create it",
         false,
         false,
         platform::IDYES,
         true,
         {"Auto save\n\"{}\"\nis not a valid directory.\nCreate?"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host per case keeps texts() to the boxes of this case alone.
        testing::RegisteredFakeHost host;
        // The case name doubles as the folder name, so no case meets the files of an earlier one.
        const fs::path folder = root / c.name;
        if (c.directoryExists)
            fs::create_directories(folder);
        if (c.fileExists)
            std::ofstream(folder / "Task 1.fcs") << "kept";
        if (c.answer)
            host.host.answerNext(c.answer);
        const FcsAutoSaveSettings settings{true, "Task 1", folder.string()};
        std::string path;
        EXPECT_EQ(CheckAutoSave(&settings, &path), c.result);
        std::vector<std::string> expected;
        // Taken by copy because the case is const and replace changes the text. Each box text
        // needs a "{}", as replace throws when find returns npos.
        for (std::string text : c.boxes)
            expected.push_back(text.replace(text.find("{}"), 2, folder.string()));
        EXPECT_EQ(host.host.texts(), expected);
        EXPECT_EQ(fs::is_directory(folder), c.directoryAfter);
        if (c.result) {
            EXPECT_EQ(path, (folder / "Task 1.fcs").string());
        }
        // The test file never remains; an existing file keeps its content.
        if (c.fileExists) {
            // This also holds after the answer to overwrite: the check merely asks, and must not
            // truncate the file.
            std::ifstream in(folder / "Task 1.fcs");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
        } else {
            EXPECT_FALSE(fs::exists(folder / "Task 1.fcs"));
        }
    }
}

TEST_F(FcsAutoSave, AMissingFolderLeftUncreatedReportsTheFileName) {
    app.host.answerNext(platform::IDNO);
    const fs::path folder = root / "missing";
    const FcsAutoSaveSettings settings{true, "Task", folder.string()};
    EXPECT_FALSE(CheckAutoSave(&settings));
    const auto texts = app.host.texts();
    ASSERT_EQ(texts.size(), 2U);
    // rfind with start position 0 can match only at the beginning, so this tests the prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(
        texts[1].rfind("\"" + (folder / "Task.fcs").string() + "\" is not a valid file name.\n", 0),
        0U)
        << texts[1];
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(FcsAutoSave, WithoutAutoSaveOrSettings) {
    // The name and the empty directory would both be refused, but with the flag off neither is
    // looked at.
    const FcsAutoSaveSettings off{false, "../x", ""};
    EXPECT_TRUE(CheckAutoSave(&off));
    EXPECT_TRUE(app.host.boxes().empty());
    EXPECT_FALSE(CheckAutoSave(nullptr));
    EXPECT_EQ(app.host.texts(),
              std::vector<std::string>{"Internal program error\nInvalid parameter for auto save."});
    std::string empty;
    EXPECT_FALSE(EnsureAutoSaveDirectory(empty));
}

TEST_F(FcsAutoSave, ADirectoryBecomesItsNormalisedAbsoluteForm) {
    fs::create_directories(root / "a" / "b");
    std::string directory = (root / "a" / "." / "b" / ".." / "b" / "").string();
    EXPECT_TRUE(EnsureAutoSaveDirectory(directory));
    // Both sides are normalised, so spelling does not matter, but the result must still end in a
    // separator: "a/b" and "a/b/" compare as different paths.
    EXPECT_EQ(fs::path(directory).lexically_normal(), (root / "a" / "b" / "").lexically_normal());
}

} // namespace
} // namespace ostra
