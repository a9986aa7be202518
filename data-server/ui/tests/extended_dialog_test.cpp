// Modal runs that disable the program's other windows and restore them on every way out,
// modeless creation, and saved window centres in the registry store.
#include <data-server/ui/extended_dialog.h>
#include <data-server/ui/window_position.h>

#include "toolkit_fixture.h"

#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/modal.h>
#include <platform/ui/owner_draw_button.h>
#include <platform/ui/render.h>
#include <platform/ui/top_level_windows.h>
#include <platform/ui/ui_resources.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>

namespace ostra {
namespace {

class ModalRuns : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        platform::setNonInteractive(false); // a real modal loop, ended from a timer
    }
};

TEST_F(ModalRuns, OtherWindowsAreDisabledForTheRunAndOnlyThoseAreEnabledAgain) {
    QWidget mainWindow;
    mainWindow.show();
    CExtendedDialog modeless(testing::kFieldDialog, nullptr);
    ASSERT_TRUE(modeless.CreateModeless());
    EXPECT_TRUE(modeless.isModeless());
    modeless.show();
    QWidget alreadyDisabled;
    alreadyDisabled.show();
    alreadyDisabled.setEnabled(false);

    CExtendedDialog modal(testing::kFieldDialog, nullptr);
    bool mainDuring = true, modelessDuring = true, modalDuring = false;
    // The others are disabled once the box has painted itself: it is looked at then.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &modal, [&] {
        if (mainWindow.isEnabled() && modeless.isEnabled())
            return;
        watch.stop();
        mainDuring = mainWindow.isEnabled();
        modelessDuring = modeless.isEnabled();
        modalDuring = modal.isEnabled();
        // Something enabled the disabled window meanwhile: it is disabled again afterwards.
        alreadyDisabled.setEnabled(true);
        modal.done(int(kIdOk));
    });
    watch.start(10);
    QTimer::singleShot(20000, &modal, [&] { modal.done(int(kIdCancel)); });
    EXPECT_EQ(modal.DoModal(), int(kIdOk)) << "the other windows were never disabled";
    EXPECT_FALSE(modal.isModeless());
    EXPECT_FALSE(mainDuring);
    EXPECT_FALSE(modelessDuring);
    EXPECT_TRUE(modalDuring);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_TRUE(modeless.isEnabled());
    EXPECT_FALSE(alreadyDisabled.isEnabled());
}

TEST_F(ModalRuns, WindowsComeBackWhenTheRunEndsByAnException) {
    QWidget mainWindow;
    mainWindow.show();
    CExtendedDialog modal(testing::kFieldDialog, nullptr);
    bool thrown = false;
    try {
        platform::TopLevelWindowsDisabled disabled(&modal);
        ASSERT_TRUE(disabled.ok());
        EXPECT_FALSE(mainWindow.isEnabled());
        throw std::runtime_error("run failed");
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(ModalRuns, EscapeAndTheCloseCommandEndTheRun) {
    CExtendedDialog escape(testing::kFieldDialog, nullptr);
    QTimer::singleShot(0, &escape, [&] { escape.routeCommand(kIdCancel, BN_CLICKED, nullptr); });
    EXPECT_EQ(escape.DoModal(), int(kIdCancel));

    CExtendedDialog closed(testing::kFieldDialog, nullptr);
    QTimer::singleShot(0, &closed, [&] { closed.routeCommand(kIdClose, BN_CLICKED, nullptr); });
    EXPECT_EQ(closed.DoModal(), int(kIdCancel));
    EXPECT_FALSE(closed.controlManager().reportInvalidInput());
}

TEST_F(ModalRuns, AMissingDescriptionCannotBeRun) {
    CExtendedDialog dialog(424242, nullptr);
    EXPECT_EQ(dialog.DoModal(), -1);
}

class PanelBackground : public testing::ToolkitTest {};

TEST_F(PanelBackground, PanelsAreSunkenFacesOnThePatternAndAMissingPatternFallsBack) {
    using namespace platform;
    DialogTemplate t;
    t.cx = 160; // 240 x 130 pixels
    t.cy = 80;
    t.items = {{kStaticClass, "", int(kBackgroundPanelIds[0]), 8, 8, 80, 40, WS_CHILD, 0, {}}};
    registerDialogTemplate(7300, t);
    const QRect panel = dialogUnitsToPixels(t.items[0]);

    registerBitmapResource(kDialogBackgroundBitmap, QImage());
    CExtendedDialog plain(7300, nullptr);
    ASSERT_TRUE(plain.ensureCreated());
    const QImage fallback = renderWidget(plain);
    EXPECT_NE(fallback.pixel(1, 1), qRgb(255, 0, 0));

    QImage pattern(2, 2, QImage::Format_RGB32);
    pattern.fill(Qt::red);
    registerBitmapResource(kDialogBackgroundBitmap, pattern);
    CExtendedDialog dialog(7300, nullptr);
    ASSERT_TRUE(dialog.ensureCreated());
    const QImage image = renderWidget(dialog);
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(1, 1), red);                                  // free area
    EXPECT_EQ(image.pixel(panel.x() - 1, panel.center().y()), red);     // left of the panel
    EXPECT_EQ(image.pixel(panel.center().x(), panel.y() - 1), red);     // above it
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), red); // below: the rest
    EXPECT_EQ(image.pixel(panel.x(), panel.y()), GetSysColor(SysColor::BtnShadow).rgb());
    EXPECT_EQ(image.pixel(panel.center().x(), panel.center().y()),
              GetSysColor(SysColor::BtnFace).rgb());
    registerBitmapResource(kDialogBackgroundBitmap, QImage());
}

TEST_F(PanelBackground, AnOwnerDrawnButtonIsPaintedOutsidePainting) {
    using namespace platform;
    DialogTemplate t;
    t.cx = 100;
    t.cy = 40;
    t.items = {{kButtonClass, "Go", 50, 5, 5, 40, 14, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, {}}};
    registerDialogTemplate(7301, t);
    CExtendedDialog dialog(7301, nullptr);
    ASSERT_TRUE(dialog.ensureCreated());
    auto* button = qobject_cast<OwnerDrawButton*>(findControl(&dialog, 50));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(dialog.DrawButton(50, 0, nullptr, 0, true));
    EXPECT_EQ(button->face().pixel(0, 0), GetSysColor(SysColor::BtnShadow).rgb()); // sunken
    ASSERT_TRUE(dialog.DrawButton(50, 0, nullptr, 0, false));
    EXPECT_EQ(button->face().pixel(0, 0), GetSysColor(SysColor::Light3d).rgb()); // raised
    EXPECT_FALSE(dialog.DrawButton(51, 0, nullptr, 0, false));
}

// Saved centres in a registry store of the test's own.
class WindowPositions : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        previous = std::getenv("KYR_REGISTRY_DIR") ? std::getenv("KYR_REGISTRY_DIR") : "";
        setenv("KYR_REGISTRY_DIR", folder.path().toUtf8().constData(), 1);
    }
    void TearDown() override {
        if (previous.empty())
            unsetenv("KYR_REGISTRY_DIR");
        else
            setenv("KYR_REGISTRY_DIR", previous.c_str(), 1);
        ToolkitTest::TearDown();
    }
    QTemporaryDir folder;
    std::string previous;
};

TEST_F(WindowPositions, NothingSavedLeavesTheWindowWhereItIs) {
    QWidget window;
    window.setGeometry(10, 20, 100, 50);
    EXPECT_FALSE(RestoreWindowPosition(&window, "Histogram"));
    EXPECT_EQ(window.pos(), QPoint(10, 20));
    window.setWindowTitle("");
    EXPECT_FALSE(RestoreWindowPosition(&window, nullptr)); // no section
}

TEST_F(WindowPositions, ACentreIsSavedAsTextAndRestoredInsideTheDesktop) {
    QWidget window;
    window.resize(100, 60);
    window.move(200, 100);
    SaveWindowPosition(&window, "Histogram");
    auto key = platform::RegistryKey::open(
        platform::Hive::CurrentUser, "Software\\Vebo Halmo Moru GmbH\\Ostra\\Histogram", false);
    ASSERT_TRUE(key);
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(key->queryString("WindowCenterX").valueOr(""),
              std::to_string(frame.x() + frame.width() / 2));

    QWidget other;
    other.resize(100, 60);
    ASSERT_TRUE(RestoreWindowPosition(&other, "Histogram"));
    EXPECT_EQ(other.frameGeometry().center().x() / 2, frame.center().x() / 2);

    // A centre far outside the desktop brings the window fully inside.
    ASSERT_TRUE(key->setString("WindowCenterX", "99999").ok());
    ASSERT_TRUE(key->setString("WindowCenterY", "-9000").ok());
    ASSERT_TRUE(RestoreWindowPosition(&other, "Histogram"));
    const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
    EXPECT_EQ(other.frameGeometry().right(), desk.right());
    EXPECT_EQ(other.frameGeometry().top(), desk.top());

    // Below -9999 counts as never saved; a text that is no number too.
    ASSERT_TRUE(key->setString("WindowCenterY", "-10000").ok());
    EXPECT_FALSE(RestoreWindowPosition(&other, "Histogram"));
    ASSERT_TRUE(key->setString("WindowCenterY", "abc").ok());
    EXPECT_FALSE(RestoreWindowPosition(&other, "Histogram"));
}

TEST_F(WindowPositions, SectionsFromTitlesNeverLeaveTheProfileKey) {
    QWidget window;
    window.setWindowTitle("..\\..\\Elsewhere");
    window.resize(50, 50);
    SaveWindowPosition(&window, nullptr);
    EXPECT_FALSE(platform::RegistryKey::open(platform::Hive::CurrentUser,
                                             "Software\\Vebo Halmo Moru GmbH\\Elsewhere", false));
    EXPECT_FALSE(RestoreWindowPosition(&window, nullptr));
}

} // namespace
} // namespace ostra
