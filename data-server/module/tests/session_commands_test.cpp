// The session commands' modeless dialogs: one of each kind, brought to the front when asked
// again, forgotten when their user closes them, all destroyed on request.
#include <data-server/module/session_commands.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/session/session_root.h>

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

namespace ostra {
namespace {

// Shared by a test's dialogs, which hold it by reference, so what a dialog did can still be read
// after the dialog itself is gone.
struct DialogLog {
    int made = 0;
    int updates = 0;
    // Names in the order of the DestroyWindow calls, so a test can check the order of closing too.
    std::vector<std::string> destroyed;
};

// Stands in for a real window: it only records the calls it gets, and a test clears windowExists
// to make BringToTop fail as if the window were gone.
class FakeDialog : public ISessionDialog {
public:
    FakeDialog(DialogLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    bool BringToTop() override { return windowExists; }
    void DestroyWindow() override { m_log.destroyed.push_back(m_name); }
    void UpdateDocumentLists() override { ++m_log.updates; }
    bool windowExists = true;

private:
    DialogLog& m_log;
    std::string m_name;
};
// Empty tags: only their typeid matters, as the key under which OpenDialog keeps a kind apart from
// the others.
struct CameraKind {};
struct RatioKind {};

class SessionDialogsTest : public ::testing::Test {
protected:
    // The count rises when the commands run the maker, not when a test asks for a dialog, so made
    // tells new dialogs from reused ones. The name is captured by value because the maker outlives
    // this call.
    CSessionCommands::DialogMaker Maker(std::string name) {
        return [this, name](CSessionCommands&) {
            ++log.made;
            auto dialog = std::make_unique<FakeDialog>(log, name);
            // A plain pointer taken before ownership passes to the caller; the next dialog made
            // overwrites it.
            last = dialog.get();
            return dialog;
        };
    }
    testing::RegisteredFakeHost errors;
    DialogLog log; // outlives the commands, whose end destroys the dialogs left open
    platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
    // Declared after root and log, so it is destroyed before both.
    CSessionCommands commands{*root, nullptr};
    FakeDialog* last = nullptr;
};

TEST_F(SessionDialogsTest, AKindOpensOnceWhileItsWindowExists) {
    EXPECT_TRUE(commands.OpenDialog(typeid(CameraKind), Maker("camera")));
    FakeDialog* camera = last;
    EXPECT_TRUE(commands.OpenDialog(typeid(CameraKind), Maker("camera 2")));
    EXPECT_EQ(log.made, 1) << "the open one came to the front";
    EXPECT_TRUE(commands.OpenDialog(typeid(RatioKind), Maker("ratio")));
    EXPECT_EQ(commands.DialogCount(), 2u);

    // A dialog whose window is gone is not brought forward: a new one is made.
    camera->windowExists = false;
    EXPECT_TRUE(commands.OpenDialog(typeid(CameraKind), Maker("camera 3")));
    EXPECT_EQ(log.made, 3);

    commands.UpdateAllDialogs();
    // One update each for camera, ratio and camera 3: the dialog without a window was not dropped
    // when its kind was opened anew.
    EXPECT_EQ(log.updates, 3);
}

TEST_F(SessionDialogsTest, ClosedDialogsAreForgottenAndAllCloseTogether) {
    commands.CloseDialogs(); // none ever opened: nothing happens
    EXPECT_TRUE(log.destroyed.empty());

    ASSERT_TRUE(commands.OpenDialog(typeid(CameraKind), Maker("camera")));
    FakeDialog* camera = last;
    ASSERT_TRUE(commands.OpenDialog(typeid(RatioKind), Maker("ratio")));
    EXPECT_TRUE(commands.RemoveDialog(*camera));
    EXPECT_EQ(log.destroyed, std::vector<std::string>{"camera"});
    // Never handed to the commands, so RemoveDialog answers false and leaves it alone; its name is
    // missing from the final list.
    FakeDialog stranger(log, "stranger");
    EXPECT_FALSE(commands.RemoveDialog(stranger));

    EXPECT_TRUE(commands.OpenDialog(typeid(CameraKind), Maker("camera again")));
    EXPECT_EQ(log.made, 3) << "a closed kind opens anew";
    commands.CloseDialogs();
    // The first entry comes from RemoveDialog, the other two from CloseDialogs in the order they
    // were opened.
    EXPECT_EQ(log.destroyed, (std::vector<std::string>{"camera", "ratio", "camera again"}));
    EXPECT_EQ(commands.DialogCount(), 0u);
}

TEST_F(SessionDialogsTest, ADialogThatCannotBeMadeIsReported) {
    // A maker that returns null leaves no entry behind, and the failure is reported once.
    EXPECT_FALSE(commands.OpenDialog(
        typeid(CameraKind), [](CSessionCommands&) { return std::unique_ptr<ISessionDialog>(); }));
    EXPECT_EQ(commands.DialogCount(), 0u);
    ASSERT_EQ(errors.host.boxes().size(), 1u);
    EXPECT_EQ(errors.host.boxes()[0].text, "System is low on memory.");
}

TEST_F(SessionDialogsTest, CommandsWithoutSessionDocumentsFailWithTheInternalError) {
    EXPECT_FALSE(commands.StartScan(true));
    EXPECT_FALSE(commands.SetMarker(1));
    ASSERT_EQ(errors.host.boxes().size(), 2u);
    EXPECT_EQ(errors.host.boxes()[0].text, "Internal program error.\nModule: Image Operations");
}

} // namespace
} // namespace ostra
