// The program's message boxes carry the caption they are asked for, so that a question such as
// an export's overwrite question is told apart by its caption; without one they bear the
// program's name.
#include <data-server/module/message_dialog_host.h>

#include <platform/base/answers.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

TEST(MessageBoxCaption, TheBoxBearsTheCaptionAskedForElseTheProgramsName) {
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    platform::presetAnswer("Export", platform::IDNO, 1); // matches the caption, not the text
    CMessageDialogHost host;
    EXPECT_EQ(host.ShowMessageDialog("/d/b.tif already exists", platform::MB_YESNO, "Export"),
              platform::IDNO);
    EXPECT_EQ(host.ShowMessageDialog("/d/b.tif already exists", platform::MB_YESNO, {}),
              platform::IDYES);
    const auto log = platform::dialogLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].caption, "Export");
    EXPECT_EQ(log[1].caption, "KYR 710");
    platform::clearPresets();
    platform::setNonInteractive(false);
}

} // namespace
} // namespace ostra
