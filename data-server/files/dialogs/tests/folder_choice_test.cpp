// OK in the folder-choosing dialog: open a typed folder, end on the one shown, refuse others.
#include <data-server/files/dialogs/folder_choice.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra {
namespace {

using testing::pathIn;
using Step = FolderChoice::Step;

// The expected folder is compared as text, so a result that names the right folder in another
// spelling, such as with a trailing slash, would fail here.
TEST(FolderChoice, TypedFoldersOpenTheShownOneEndsAndOthersAreRefused) {
    testing::TempFolder root;
    std::filesystem::create_directories(root.path() / "a" / "b");
    const std::string a = pathIn(root, "a");
    const std::string b = pathIn(root, "a/b");
    struct Case {
        std::string typed, shown;
        Step step;
        std::string folder;
    };
    // A relative name is resolved against the folder shown: "b" in a gives a/b, and ".." in a/b
    // gives a. Typing the folder already shown ends the dialog, with or without a trailing slash.
    // A refusal carries an empty folder.
    const Case cases[] = {
        {b, a, Step::Open, b},      {"b", a, Step::Open, b},
        {"..", b, Step::Open, a},   {b, b, Step::End, b},
        {b + "/", b, Step::End, b}, {pathIn(root, "a/missing"), a, Step::Refuse, ""},
        {"", a, Step::Refuse, ""},
    };
    for (const Case& c : cases) {
        const FolderChoice choice = ChooseFolderOnOk(c.typed, c.shown);
        EXPECT_EQ(choice.step, c.step) << c.typed << " in " << c.shown;
        EXPECT_EQ(choice.folder, c.folder) << c.typed << " in " << c.shown;
    }
}

TEST(FolderChoice, ARefusedFolderIsReportedWithTheTypedText) {
    testing::RegisteredFakeHost app;
    ReportInvalidTypedFolder("/no/such");
    // The fake host's pending calls have to run before its texts are read, otherwise a queued
    // report would be counted as absent.
    app.host.queue.processPending();
    const auto texts = app.host.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "\"/no/such\" is not a valid path");
}

} // namespace
} // namespace ostra
