// The data server's own host services: a box is its message dialog (answered from the presets
// when nobody is at the screen), and only handles of this application's windows are windows.
#include <data-server/module/message_dialog_host.h>
#include <data-server/printing/print_property_editors.h>

#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_frame_host.h>
#include <data-server/correlation/presentation/ui/qt_fcs_window_system.h>

#include <platform/base/answers.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

namespace ostra {
namespace {

TEST(MessageDialogHost, ABoxIsTheMessageDialogWithItsAnswer) {
    platform::setNonInteractive(true);
    // The preset matches part of the box's text here, since no caption is passed. A yes/no box
    // without a preset answers IDYES, so IDNO shows that the preset was used.
    platform::presetAnswer("Overwrite", platform::IDNO, 1);
    CMessageDialogHost host;
    EXPECT_EQ(host.ShowMessageDialog("Overwrite the file?", platform::MB_YESNO, {}),
              platform::IDNO);
    // Presets and the non-interactive mode are process-wide, so both are put back for the tests
    // that run after this one.
    platform::clearPresets();
    platform::setNonInteractive(false);
}

TEST(MessageDialogHost, OnlyAHandleOfThisApplicationsWindowsIsAWindow) {
    CMessageDialogHost host;
    QWidget window;
    // Asking for winId() makes Qt create the native window, so the handle exists although the
    // widget is never shown.
    const auto handle = static_cast<std::int32_t>(window.winId());
    EXPECT_TRUE(host.IsWindow(handle));
    EXPECT_FALSE(host.IsWindow(0));
    EXPECT_FALSE(host.IsWindow(handle + 1000));
}

// The registration follows the host's lifetime: the inner block ends the host before the last
// check, and a host still alive from elsewhere would fail the first.
TEST(MessageDialogHost, ThePrintSettingsHaveTheirMenuAndEditorsWhileTheHostLives) {
    EXPECT_EQ(RegisteredPrintPropertyEditors(), nullptr);
    {
        CMessageDialogHost host;
        EXPECT_NE(RegisteredPrintPropertyEditors(), nullptr);
    }
    EXPECT_EQ(RegisteredPrintPropertyEditors(), nullptr);
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the test that needs the profile
// fixture gets a suite of its own.
class MessageDialogHostFcsTest : public testing::DialogProfileTest {};

TEST_F(MessageDialogHostFcsTest, ACorrelationDocumentShowsItsFrameOnTheScreen) {
    CMessageDialogHost host;
    // The factory holds the host by reference, so the host is declared first and outlives the
    // document.
    auto document = std::make_unique<CFcsDocument>(
        [&host](CFcsDocument& d) { return host.MakeFcsWindowManager(d); });
    auto* manager = dynamic_cast<CFcsWindowManager*>(&document->GetWindowManager());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true));
    CFcsFrameHost* frame = FcsFrameHostOf(*document);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->Outer()->isWindow()); // no MDI area of its own: a window of its own
    EXPECT_TRUE(frame->Outer()->isVisible());
    document.reset();
}

} // namespace
} // namespace ostra
