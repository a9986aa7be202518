// The module's dialog base on real windows: placement from the profile, the modal protocol's
// restore of disabled windows, broadcasts reaching the sender, the caption suffix and the name
// combos over a scripted method database; the directory chooser's check of a typed directory.
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/tests/fake_fcs_objects.h>
#include <correlation-module/ui/fcs_directory_dialog.h>
#include <correlation-module/ui/fcs_module_dialog.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/modal.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <set>

namespace fluctor {
namespace {

using platform::ComPtr;
using platform::Variant;
using test_support::Dispatch;
using test_support::MakeFake;
using Database = ostra::IOleFcsMethodDatabase;
using Ostra = ostra::IOstra;

// Stores each broadcast in order of arrival as an event number and a text, so that the lists of
// several dialogs can be compared with one expected list.
class Recorder : public CFcsModuleDialog {
public:
    using CFcsModuleDialog::CFcsModuleDialog;
    void OnModuleEvent(std::int32_t event, const Variant* value) override {
        // A null pointer is kept as "<null>" and a value that has no text as "?", so neither can
        // pass for an empty string in a comparison.
        events.emplace_back(event, value ? value->toString().valueOr("?") : "<null>");
    }
    std::vector<std::pair<std::int32_t, std::string>> events;
};

class ModuleDialogTest : public testing::Test {
protected:
    // The fake database serves carriers as an indexed cursor. The handler reads m_carriers at the
    // time of the call, so a test may fill the list after construction.
    ModuleDialogTest() {
        m_ostra->SetObject(Ostra::FcsMethodDatabase.id, Dispatch(m_database));
        m_database->methods[Database::SampleCarrierMoveIndex.id] = [this](std::span<Variant> args) {
            // An index that cannot be read becomes -1, which as std::size_t is the largest value
            // and fails the range check. With three carriers the indexes 0 to 2 succeed and 3
            // returns false; with none, 0 already does.
            const auto i = static_cast<std::size_t>(args[0].deref().toI4().valueOr(-1));
            if (i >= m_carriers.size())
                return Variant(false);
            // A successful move leaves the carrier's name in a property, to be read by a separate
            // call after it.
            m_database->Set(Database::SampleCarrierName.id, Variant(m_carriers[i]));
            return Variant(true);
        };
    }
    // m_ostra holds the database, and the database holds a handler that captured this fixture.
    // Both links are cut here, while the members still exist.
    ~ModuleDialogTest() override {
        m_ostra->values.clear();
        m_database->methods.clear();
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed but runs on.
    void Store(const std::string& section, const char* key, const std::string& value) {
        ASSERT_TRUE(m_profile->WriteString(section, key, value).ok());
    }
    std::string Stored(const std::string& section, const char* key) {
        auto value = m_profile->ReadString(section, key);
        return value ? *value : "<none>";
    }
    // A shown dialog of 300 x 200 with the caption; its frame's top-left as Qt placed it.
    std::unique_ptr<Recorder> Open(const QString& caption) {
        auto dialog = std::make_unique<Recorder>(100, m_profile);
        dialog->setWindowTitle(caption);
        dialog->resize(300, 200);
        dialog->AttachDataServer(&server);
        // The move comes before show(), where a stored placement takes effect. A dialog still at
        // (40, 50) afterwards therefore had nothing applied from the profile.
        dialog->move(40, 50);
        dialog->show();
        return dialog;
    }

    // Declared first and so destroyed last: the registry store behind m_profile lives in this
    // folder.
    platform::testing::TempFolder m_folder;
    std::shared_ptr<CFluctorProfile> m_profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(m_folder.path()));
    ComPtr<test_support::FakeObject> m_ostra = MakeFake("Ostra");
    ComPtr<test_support::FakeObject> m_database = MakeFake("MethodDatabase");
    std::vector<std::string> m_carriers;
    // Built from m_ostra, so it must be declared after it; members are initialised in the order of
    // their declaration.
    CFcsDataServer server{Dispatch(m_ostra), Dispatch(MakeFake("Kyr7"))};
};

// Three dialogs with one caption share one profile section, named by that caption. They find it
// empty, then with an X far off the screen, then with an X that is no number.
TEST_F(ModuleDialogTest, PlacementRestoredClampedAndStored) {
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    {
        auto dialog = Open("Carrier Position");
        EXPECT_EQ(dialog->ProfileSection(), "Carrier Position");
        EXPECT_EQ(dialog->pos(), QPoint(40, 50)); // nothing stored: not moved
        dialog->move(200, 100);
        const QRect frame = dialog->frameGeometry();
        dialog->close();
        // QRect::right() is left + width - 1, hence the + 1. A frame from 200 with a width of 300
        // has its right at 499, and (200 + 499 + 1) / 2 gives the centre 350.
        EXPECT_EQ(Stored("Carrier Position", "WindowCenterX"),
                  std::to_string((frame.left() + frame.right() + 1) / 2));
        EXPECT_EQ(Stored("Carrier Position", "WindowCenterY"),
                  std::to_string((frame.top() + frame.bottom() + 1) / 2));
    }
    {
        // Only X is out of range, so the frame is expected to be pushed back until its right edge
        // meets that of the available desktop.
        Store("Carrier Position", "WindowCenterX", "200000");
        Store("Carrier Position", "WindowCenterY", "300");
        auto dialog = Open("Carrier Position");
        EXPECT_EQ(dialog->frameGeometry().right() + 1, desktop.right() + 1);
    }
    {
        // One unreadable coordinate discards the whole placement: WindowCenterY still holds a
        // number, yet the dialog stays at (40, 50).
        Store("Carrier Position", "WindowCenterX", "centre");
        auto dialog = Open("Carrier Position");
        EXPECT_EQ(dialog->pos(), QPoint(40, 50));
    }
}

// AttachDataServer is left out here. DoModal answers -1 at once instead of entering its loop,
// which would have nobody to end it.
TEST_F(ModuleDialogTest, WithoutConnectionNothingIsShown) {
    CFcsModuleDialog dialog(100, m_profile);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.CreateModeless());
    EXPECT_FALSE(dialog.BroadcastModuleEvent(eFcsCarrierAdded, "Plate"));
}

TEST_F(ModuleDialogTest, ModalRunLeavesAnAlreadyDisabledWindowDisabled) {
    QMainWindow main;
    main.show();
    QWidget other;
    other.show();
    QWidget disabled;
    disabled.setWindowTitle("already off");
    disabled.show();
    disabled.setEnabled(false);
    EXPECT_EQ(CFcsModuleDialog::FindUserInterfaceWindow(), &main);

    CFcsModuleDialog dialog(100, m_profile);
    dialog.setWindowTitle("Method Selection");
    dialog.AttachDataServer(&server);
    bool otherWasDisabled = false;
    bool ownTaskBarButton = false;
    // Queued before DoModal blocks, so it fires inside the dialog's own event loop, the one moment
    // when the modal state can be observed.
    QTimer::singleShot(0, &dialog, [&] {
        otherWasDisabled = !other.isEnabled();
        // A window of the normal type and no transient of its owner.
        ownTaskBarButton = dialog.windowType() == Qt::Window && dialog.windowHandle() &&
                           dialog.windowHandle()->transientParent() == nullptr;
        disabled.setEnabled(true); // something enables it while the dialog runs
        dialog.accept();
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(otherWasDisabled);
    EXPECT_TRUE(ownTaskBarButton);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_TRUE(main.isEnabled());
    // The window was enabled during the run, so being disabled now shows that its state from
    // before the run was put back, not merely left alone.
    EXPECT_FALSE(disabled.isEnabled());
    // The dialog was built without a parent; the run itself gave it the main window as owner.
    EXPECT_EQ(dialog.parentWidget(), &main);
}

TEST_F(ModuleDialogTest, ModelessDialogStaysItsOwnersTransientAndWearsTheModulesLook) {
    QMainWindow main;
    main.show();
    CFcsModuleDialog dialog(100, m_profile);
    dialog.setWindowTitle("Carrier Position");
    dialog.resize(120, 80);
    dialog.AttachDataServer(&server);
    EXPECT_FALSE(dialog.windowIcon().isNull());
    ASSERT_TRUE(dialog.CreateModeless());
    // The native handle exists only once the window was created, so it is checked before its
    // transient parent is read.
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), main.windowHandle());
    // The background is a pattern, not one colour.
    const QImage picture = dialog.grab().toImage();
    // Collects the distinct colours of 16 neighbouring pixels from (10, 10) on. A plain fill would
    // give one; two are enough to show a pattern.
    std::set<QRgb> colours;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            colours.insert(picture.pixel(10 + x, 10 + y));
    EXPECT_GE(colours.size(), 2u);
    dialog.close();
}

TEST_F(ModuleDialogTest, BroadcastReachesEveryOpenDialogTheSenderIncluded) {
    auto sender = Open("Carrier Definition");
    auto other = Open("Carrier Position");
    Recorder closed(100, m_profile);
    closed.AttachDataServer(&server); // registered, but its window does not exist
    EXPECT_TRUE(sender->BroadcastModuleEvent(eFcsCarrierChanged, "Plate 96"));
    // The literal 504 pins the number of eFcsCarrierChanged, so renumbering the enumeration fails
    // here.
    const std::vector<std::pair<std::int32_t, std::string>> expected{{504, "Plate 96"}};
    EXPECT_EQ(sender->events, expected);
    EXPECT_EQ(other->events, expected);
    EXPECT_TRUE(closed.events.empty());
    other.reset(); // unregisters
    // Three dialogs were attached and one is gone. The count takes in the dialog that was never
    // shown, though broadcasts pass it by.
    EXPECT_EQ(server.DialogCount(), 2u);
}

// The suffix is what follows " - ". An empty one removes the separator too, and a new one replaces
// the old instead of being added behind it.
TEST_F(ModuleDialogTest, CaptionSuffix) {
    CFcsModuleDialog dialog(100, m_profile);
    dialog.setWindowTitle("Method Optimization - M1");
    dialog.SetCaptionSuffix("");
    EXPECT_EQ(dialog.windowTitle(), "Method Optimization");
    dialog.SetCaptionSuffix("M2");
    EXPECT_EQ(dialog.windowTitle(), "Method Optimization - M2");
}

TEST_F(ModuleDialogTest, CarrierComboSelection) {
    CFcsModuleDialog dialog(100, m_profile);
    dialog.AttachDataServer(&server);
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    CFcsModuleDialog::SetControlId(combo, kCarrierComboId);
    std::string text;

    // The list is empty, so the true flag's " (new)" is the only entry and is chosen, although
    // "Plate" was asked for. Its leading space is part of the text.
    dialog.FillCarrierCombo(true, "Plate");
    EXPECT_EQ(combo->count(), 1);
    ASSERT_TRUE(dialog.GetComboText(kCarrierComboId, text));
    EXPECT_EQ(text, " (new)");

    m_carriers = {"Slide", "Plate 96", "Dish"};
    // Filling again replaces the entries: three carriers and, with false, no " (new)". The name is
    // matched without regard to case, so "plate 96" selects index 1.
    dialog.FillCarrierCombo(false, "plate 96");
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 1);
    // A name that is not in the list falls back to the first entry.
    dialog.FillCarrierCombo(false, "Chamber X");
    ASSERT_TRUE(dialog.GetComboText(kCarrierComboId, text));
    EXPECT_EQ(text, "Slide");
    // No control of this dialog has that id, which is reported as false.
    EXPECT_FALSE(dialog.GetComboText(kBeamPathComboId, text));
}

TEST(DirectoryChooser, TypedMissingDirectoryKeepsItOpen) {
    platform::testing::TempFolder folder;
    // Cleaned to Qt's form with forward slashes, so that the result can be compared as text.
    const QString dir = QDir::cleanPath(QString::fromStdString(folder.path().string()));
    const QString cwd = QDir::currentPath();
    CFcsDirectoryDialog chooser(dir.toStdString());
    bool stayedOpen = false;
    QString boxText;
    // Runs in the chooser's loop. The first accept() blocks in the message box, so the timer that
    // closes the box has to be queued before it.
    QTimer::singleShot(0, &chooser, [&] {
        chooser.NameEdit()->setText(dir + "/missing");
        // Runs inside the message box: reads it and closes it as a person would.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    boxText = box->text();
            platform::endActiveModal(1);
        });
        // Returns once the inner timer ended the box. Visibility is read next, before the second
        // accept() with an existing directory closes the chooser.
        chooser.accept();
        stayedOpen = chooser.isVisible();
        chooser.NameEdit()->setText(dir);
        chooser.accept();
    });
    const std::string chosen = chooser.ChooseDirectory();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(chosen, dir.toStdString());
    EXPECT_EQ(boxText, "\"" + dir + "/missing\" is not a valid path.");
    EXPECT_EQ(QDir::currentPath(), cwd);

    CFcsDirectoryDialog cancelled(dir.toStdString());
    // Cancelling yields an empty string even though the start directory exists.
    QTimer::singleShot(0, &cancelled, [&] { cancelled.reject(); });
    EXPECT_EQ(cancelled.ChooseDirectory(), "");
}

} // namespace
} // namespace fluctor
