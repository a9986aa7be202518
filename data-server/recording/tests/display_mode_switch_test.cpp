// Display-mode switches of a document: the state read from it, the quiet probe, the shown
// refusal and the switch to the mode's window.
#include <data-server/recording/display_mode_switch.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/recording/windowless_window_manager.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Runs the switch functions against a real recording document and checks two results: the boxes
// the fake host collected and the window type the manager holds. The document is created before
// the constructor body sets its scan type, and the destructor gives the reference back with
// Release. One test uses the document's own window manager; the other has no document and brings a
// separate one.
struct Document {
    Document() { document->GetImageContainer()->m_scanType = 2; } // a line scan
    ~Document() { document->Release(); }
    CRecordingDocument* document = new CRecordingDocument();
};

TEST(DisplayModeSwitch, ALineScanRefusesXyQuietlyWhenProbedAndVisiblyWhenSwitched) {
    testing::RegisteredFakeHost app;
    Document line;
    EXPECT_TRUE(DisplayModeStateOf(line.document).lineScan);
    EXPECT_FALSE(CanSwitchDocumentToDisplayMode(line.document, 1, true));
    EXPECT_TRUE(app.host.boxes().empty());

    EXPECT_FALSE(SwitchDocumentToDisplayMode(line.document, line.document->GetWindowManager(), 1));
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes()[0].text, "Operation is not allowed for line scans.");
    // A refused switch must leave the window type as it was.
    EXPECT_EQ(line.document->GetWindowManager().GetCurrentWindowType(), 0);

    EXPECT_TRUE(SwitchDocumentToDisplayMode(line.document, line.document->GetWindowManager(), 13));
    // Mode 13 belongs to window type 20; the two numberings differ.
    EXPECT_EQ(line.document->GetWindowManager().GetCurrentWindowType(), 20);
    EXPECT_EQ(app.host.boxes().size(), 1u);
}

TEST(DisplayModeSwitch, WithoutADocumentEveryModeIsAnInternalError) {
    testing::RegisteredFakeHost app;
    // A null document is a valid argument and yields a state that the rules refuse.
    EXPECT_FALSE(DisplayModeStateOf(nullptr).hasDocument);
    CWindowlessWindowManager windows;
    EXPECT_FALSE(SwitchDocumentToDisplayMode(nullptr, windows, 1));
    EXPECT_EQ(windows.GetCurrentWindowType(), 0);
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes()[0].text, "Internal program error!");
}

} // namespace
} // namespace ostra
