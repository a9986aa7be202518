// Tests of the About window and the splash window, offscreen, on a fake automation server: the
// About list and header of each system kind and its closing; the splash's place and its reveal,
// which ends with the whole revealed picture.
#include <user-interface/shell/ui/about_form.h>
#include <user-interface/shell/ui/logo.h>

#include <user-interface/shell/about_list.h>
#include <user-interface/shell/tests/fake_kyr7.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/picture_box.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;
using test_support::FakeKyr7;
using test_support::RecordingUi;
using V = platform::Variant;

class AboutAndSplashTest : public testing::Test {
protected:
    AboutAndSplashTest() {
        platform::setNonInteractive(true);
        state.kyr7Info = server.info;
        server.info->values[IKyr7Info::VersionOstra.id] = V("4.1.7");
        server.info->values[IKyr7Info::FirmwareVersion.id] = V("A\r\nB");
    }
    ~AboutAndSplashTest() override {
        about.reset();
        logo.reset();
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    AboutForm& About() {
        about = std::make_unique<AboutForm>(*forms);
        about->showForm();
        return *about;
    }

    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    std::unique_ptr<ShellForms> forms = std::make_unique<ShellForms>(functions, "", [](int) {});
    std::unique_ptr<AboutForm> about;
    std::unique_ptr<Logo> logo;
};

TEST_F(AboutAndSplashTest, TheAboutListHoldsTheVersionsUnderTheScanningSystemsHeader) {
    AboutForm& form = About();
    EXPECT_EQ(form.caption(), "About KYR 710  SP2");
    EXPECT_EQ(form.twipsGeometry().size(), QSize(9225, 8550));
    const std::vector<std::string> lines = form.Lines();
    EXPECT_EQ(lines, AboutListLines(state, SuiteProgramVersion()));
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines.front(), "Data Server      \t\t4.1.7");
    EXPECT_EQ(lines[lines.size() - 2], "DSP              \t\tA");
    EXPECT_EQ(lines.back(), "\t\t\tB");
    EXPECT_FALSE(form.AboutList->isEnabled()) << "nothing to select";
    EXPECT_FALSE(form.Panel3D1->isHidden());
    EXPECT_TRUE(form.Panel3D2->isHidden());
    EXPECT_FALSE(form.LVersion->caption().isEmpty());
    form.Close->click();
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(AboutAndSplashTest, ACorrelationOnlySystemShowsItsOwnHeaderInThePlaceOfTheOther) {
    server.info->values[IKyr7Info::IsKYR.id] = V(false);
    server.info->values[IKyr7Info::IsFCS.id] = V(true);
    AboutForm& form = About();
    EXPECT_TRUE(form.Panel3D1->isHidden());
    EXPECT_FALSE(form.Panel3D2->isHidden());
    EXPECT_EQ(form.Panel3D2->geometry(), form.Panel3D1->geometry());
    EXPECT_FALSE(form.LVersion2->caption().isEmpty());
    emit form.Picture2->clicked();
    EXPECT_FALSE(form.isLoaded()) << "a click on the free area closes it";
}

TEST_F(AboutAndSplashTest, TheSplashStandsWhereItsRulesPutItAndItsRevealEndsWithTheWholePicture) {
    logo = std::make_unique<Logo>(*forms, false);
    logo->showForm();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const PixelPoint place = SplashPosition(screen.width(), screen.height(),
                                            logo->frameSize().width(), logo->frameSize().height());
    EXPECT_EQ(logo->pos(), QPoint(place.x, place.y));
    EXPECT_FALSE(logo->Picture2->isVisible()) << "only copied from";
    const QImage revealed = logo->Picture2->image();
    ASSERT_FALSE(revealed.isNull());
    EXPECT_NE(logo->Picture1->image(), revealed);

    logo->RevealPicture2(5, 50, 4000);
    const QRect area(0, 0, std::min(logo->Picture1->width(), logo->Picture2->width()),
                     std::min(logo->Picture1->height(), logo->Picture2->height()));
    const QImage shown = logo->Picture1->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, revealed.copy(area).convertToFormat(QImage::Format_RGB32));
    // The gradient's blue stands behind the pictures.
    const QImage window = logo->grab().toImage();
    const QColor corner = window.pixelColor(window.width() - 3, 3);
    EXPECT_EQ(corner.red(), 0);
    EXPECT_GT(corner.blue(), 100);
}

} // namespace
} // namespace kyr710
