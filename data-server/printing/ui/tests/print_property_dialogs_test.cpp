// The print settings' windows: the logarithmic enlargement sliders, the font dialog's lists, and
// the context menu with each real editor, cancelled and accepted, with and without a person.
#include <data-server/printing/print_property_presets.h>
#include <data-server/printing/ui/enlarge_dialog.h>
#include <data-server/printing/ui/print_font_dialog.h>
#include <data-server/printing/ui/print_property_dialogs.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

namespace ostra {
namespace {

// These tests drive the real menu and dialogs from inside the event loops those windows run. A
// Script is created first and its timer then performs the steps while ShowContextMenu blocks;
// ChooseMenuItem and InDialog build those steps. The fixture gives every test an empty profile
// store in a temporary folder and switches to interactive mode, which the last test turns off
// again to use preset answers. Results are checked in the property set, in the stored profile and
// in the dialog log.
template <class T>
T* Control(const QWidget* dialog, unsigned id) {
    return qobject_cast<T*>(platform::findControl(dialog, int(id)));
}

// Steps run in order from a timer, each until it says it is done: so a test can act inside
// the menus and modal dialogs that the code under test opens. Steps that never find their
// window leave `pending` above zero.
class Script {
public:
    // The timer needs a running event loop, so steps begin only once the code under test opens a
    // window. Create the script before that call, because the call does not return until the
    // window has ended.
    explicit Script(std::deque<std::function<bool()>> steps) : m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Finished steps are removed at once and the next is tried in the same tick. A step
            // returning false stays at the front and is tried again 10 ms later, which covers the
            // time between a menu closing and its dialog opening.
            while (!m_steps.empty() && m_steps.front()())
                m_steps.pop_front();
            // After the deadline the timer stops with the unfinished steps still queued, which is
            // what pending() reports.
            if (m_steps.empty() || std::chrono::steady_clock::now() > m_deadline)
                m_timer.stop();
        });
        m_timer.start(10);
    }
    std::size_t pending() const { return m_steps.size(); }

private:
    std::deque<std::function<bool()>> m_steps;
    QTimer m_timer;
    // Counted from construction, not from the first step.
    std::chrono::steady_clock::time_point m_deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);
};

// Picks the menu item with the text.
std::function<bool()> ChooseMenuItem(const QString& text) {
    return [text] {
        // Null until the popup is on screen, and also when another kind of popup is active; either
        // way the step is retried.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return false;
        for (QAction* action : menu->actions())
            if (action->text() == text) {
                // Return triggers the active action, so the item is chosen through the menu's own
                // key handling and exec returns it.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return true;
            }
        // Without a matching item the menu is closed so that exec can return. The step still
        // counts as done, but a dialog step after it finds no window and stays pending, which
        // fails the test's check.
        menu->close();
        return true;
    };
}

// Works on the modal dialog of type T, then ends it with OK or Cancel.
template <class T>
std::function<bool()> InDialog(std::function<void(T&)> work, bool ok) {
    return [work, ok] {
        // The cast also keeps the step waiting while a modal window of another type is active.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return false;
        work(*dialog);
        // The program's own dialogs are ended by a command, because CPrintFontDialog takes the
        // chosen face and style when OnCommand receives OK. QColorDialog has no such command and
        // is ended through QDialog.
        if (auto* extended = qobject_cast<CExtendedDialog*>(dialog))
            extended->OnCmdMsg(ok ? kIdOk : kIdCancel, 0, nullptr);
        else if (ok)
            dialog->accept();
        else
            dialog->reject();
        return true;
    };
}

class PrintPropertyDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(m_store);
        platform::clearPresets();
        platform::clearDialogLog();
        // Real windows are needed here; in non-interactive mode TrackMenu would answer from the
        // presets without showing a menu.
        platform::setNonInteractive(false);
    }
    void TearDown() override {
        platform::setNonInteractive(true);
        platform::clearPresets();
        // Detaches the store before the fixture's members, among them the folder it lies in, are
        // destroyed.
        SetProfileStore(nullptr);
    }
    // A key that does not exist counts as 0, so 0 means that nothing was saved in the section.
    std::size_t KeyCount(const char* section) const {
        auto key =
            platform::RegistryKey::open(m_store, platform::Hive::CurrentUser,
                                        std::string(ProfileRootKey()) + "\\" + section, false);
        return key.ok() ? key.value().valueNames().value().size() : 0;
    }

    // The order of these members matters: the store is built on the folder's path, and the
    // registration refers to m_dialogs. Destruction runs the other way round.
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    testing::RegisteredFakeHost m_app;
    CPrintPropertyDialogs m_dialogs;
    CPrintPropertyEditorsRegistration m_registration{m_dialogs};
};

TEST_F(PrintPropertyDialogsTest, TheSliderStandsForPowersOfFive) {
    struct Case {
        int position;
        double factor;
        const char* text;
    };
    // Position 5 stands for 2.236, which the edit field shows as 2.2.
    const Case cases[] = {{-10, 0.2, "0.2"}, {0, 1.0, "1.0"}, {10, 5.0, "5.0"}, {5, 2.2, "2.2"}};
    for (const bool line : {false, true}) {
        std::unique_ptr<CEnlargeDialog> dialog;
        if (line)
            dialog = std::make_unique<CLineEnlargeDialog>(nullptr);
        else
            dialog = std::make_unique<CFontEnlargeDialog>(nullptr);
        // Set before the controls exist, so the binding picks it up. It also starts the slider at
        // 4, away from every case, so that each setValue below really changes the position.
        dialog->SetFactor(2.0);
        ASSERT_TRUE(dialog->ensureCreated());
        EXPECT_EQ(dialog->windowTitle(), line ? "Linewidth Enlargment" : "Font Enlargment");
        auto* slider =
            Control<QSlider>(dialog.get(), line ? kLineEnlargeSlider : kFontEnlargeSlider);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->minimum(), -10);
        EXPECT_EQ(slider->maximum(), 10);
        EXPECT_EQ(slider->value(), 4) << "10 x log5(2) = 4.3";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.position);
            slider->setValue(c.position);
            // The wide tolerance accepts both 2.236 and the rounded 2.2, which differ by 0.036;
            // the other positions must match almost exactly.
            EXPECT_NEAR(dialog->Factor(), c.factor, c.position == 5 ? 0.04 : 1e-12);
            EXPECT_EQ(dialog->GetItemText(line ? kLineEnlargeEdit : kFontEnlargeEdit), c.text);
        }
        slider->setValue(0);
        EXPECT_EQ(dialog->Factor(), 1.0) << "the middle is exactly 1";
    }
}

TEST_F(PrintPropertyDialogsTest, TheFontDialogOffersScalableFacesAndTakesFaceAndStyle) {
    QStringList faces = CPrintFontDialog::OfferedFaces("No Such Face");
    ASSERT_FALSE(faces.isEmpty());
    EXPECT_EQ(faces.front(), "No Such Face");
    // Needs the DejaVu fonts installed, as does the choice of DejaVu Serif further down.
    EXPECT_TRUE(faces.contains("DejaVu Sans"));
    // removeDuplicates returns how many entries it removed, so 0 means that each face was offered
    // once.
    EXPECT_EQ(faces.removeDuplicates(), 0);

    LOGFONT font;
    // Height and width get recognisable values because the dialog must hand them back unchanged.
    font.lfHeight = -16;
    font.lfWidth = 7;
    font.lfWeight = 400;
    SetFaceName(font, "Arial");
    CPrintFontDialog dialog(font, nullptr);
    ASSERT_TRUE(dialog.ensureCreated());
    EXPECT_FALSE(dialog.IsItemVisible(kFontSizeList));
    EXPECT_FALSE(dialog.IsItemVisible(kFontSample));
    auto* faceList = Control<QListWidget>(&dialog, kFontFaceList);
    auto* styleList = Control<QListWidget>(&dialog, kFontStyleList);
    ASSERT_TRUE(faceList && styleList);
    ASSERT_NE(faceList->currentItem(), nullptr);
    // Holds whether or not Arial is installed, since OfferedFaces puts a missing current face at
    // the front.
    EXPECT_EQ(faceList->currentItem()->text(), "Arial") << "the font's own face stays chosen";
    // Changing the row refills the style list straight away, so the style has to be looked up
    // after this line.
    faceList->setCurrentItem(faceList->findItems("DejaVu Serif", Qt::MatchExactly).value(0));
    const auto bold = styleList->findItems("Bold Italic", Qt::MatchExactly);
    ASSERT_FALSE(bold.isEmpty());
    styleList->setCurrentItem(bold.front());
    dialog.OnCmdMsg(kIdOk, 0, nullptr);
    EXPECT_EQ(FaceNameOf(dialog.Font()), "DejaVu Serif");
    // The weight started at 400, so 700 can only come from the chosen style.
    EXPECT_EQ(dialog.Font().lfWeight, 700);
    EXPECT_EQ(dialog.Font().lfItalic, 1);
    EXPECT_EQ(dialog.Font().lfHeight, -16);
    EXPECT_EQ(dialog.Font().lfWidth, 7);
}

TEST_F(PrintPropertyDialogsTest, EveryEditorCancelledLeavesSetAndProfileAsTheyWere) {
    struct Case {
        QString item;
        std::function<bool()> cancel;
    };
    // Every case changes something before it cancels; a dialog that wrote its value back
    // regardless would show up in the comparisons.
    const Case cases[] = {
        {"Color",
         InDialog<QColorDialog>([](QColorDialog& d) { d.setCurrentColor(Qt::red); }, false)},
        {"Font",
         InDialog<CPrintFontDialog>(
             [](CPrintFontDialog& d) { Control<QListWidget>(&d, kFontFaceList)->setCurrentRow(3); },
             false)},
        {"Font enlargment",
         InDialog<CFontEnlargeDialog>(
             [](CFontEnlargeDialog& d) { Control<QSlider>(&d, kFontEnlargeSlider)->setValue(10); },
             false)},
        {"Line width enlargment",
         InDialog<CLineEnlargeDialog>(
             [](CLineEnlargeDialog& d) { Control<QSlider>(&d, kLineEnlargeSlider)->setValue(10); },
             false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        CInfoPrintProperties set;
        // The last two cases look for both enlargement items in this set's menu, and slots 1 and 2
        // get labels for them.
        set.FontScaleLabels[1] = 741;
        set.LineScaleLabels[2] = 742;
        // Taken after the labels are set and before the menu runs, so only the editor could cause
        // a difference.
        const CPrintProperties before = set;
        Script script({ChooseMenuItem(c.item), c.cancel});
        EXPECT_FALSE(set.ShowContextMenu(nullptr, 50, 50));
        EXPECT_EQ(script.pending(), 0u);
        EXPECT_EQ(set.Colors, before.Colors);
        EXPECT_EQ(set.Fonts, before.Fonts);
        EXPECT_EQ(set.FontScales, before.FontScales);
        EXPECT_EQ(set.LineScales, before.LineScales);
        // Cancelling must not save even unchanged values.
        EXPECT_EQ(KeyCount("InfoPrintProperties"), 0u);
    }
}

TEST_F(PrintPropertyDialogsTest, AnAcceptedEditorChangesTheSlotAndSavesTheSet) {
    CPseudo3dPrintProperties set;
    Script script(
        {ChooseMenuItem("Line width enlargment"),
         InDialog<CLineEnlargeDialog>(
             [](CLineEnlargeDialog& d) { Control<QSlider>(&d, kLineEnlargeSlider)->setValue(10); },
             true)});
    EXPECT_TRUE(set.ShowContextMenu(nullptr, 50, 50));
    EXPECT_EQ(script.pending(), 0u);
    // Slider position 10 is the top of the range, 5^(10/10) = 5.
    EXPECT_EQ(set.GetLineScale(0), 5.0);
    CSafeString stored;
    EXPECT_TRUE(GetProfileStringValue(stored, "Pseudo3DPrintProperties", "Line width enlargment"));
    // The factor is stored as text with five decimals.
    EXPECT_EQ(stored.View(), "5.00000");

    CInfoPrintProperties info;
    Script colour(
        {ChooseMenuItem("Color"),
         InDialog<QColorDialog>(
             [](QColorDialog& d) { d.setCurrentColor(QColor(0x10, 0x20, 0x30)); }, true)});
    EXPECT_TRUE(info.ShowContextMenu(nullptr, 50, 50));
    // The channels arrive in reverse order: red 0x10 ends up in the lowest byte, blue 0x30 in the
    // highest.
    EXPECT_EQ(info.GetColor(0), 0x302010u);
    EXPECT_EQ(GetProfileLong("InfoPrintProperties", "Color", -1, -1, 0xFFFFFF), 0x302010);
}

TEST_F(PrintPropertyDialogsTest, WithoutAPersonMenuAndEditorTakeTheirPresetsAndAreLogged) {
    platform::setNonInteractive(true);
    CHistoDiagramPrintProperties set;
    set.FontScales[0] = 10; // the dialog's range holds it to 5
    EXPECT_FALSE(set.ShowContextMenu(nullptr, 0, 0)) << "no preset: nothing chosen";

    // The menu's preset is filed under the set's name and answers with a label id; the dialog's is
    // filed under its caption.
    platform::presetAnswer("HistoDiagramPrintProperties", 741, 1);
    // EditFactor accepts only kIdOk from DoModal, so the answer 1 stands for OK here.
    platform::presetAnswer("Font Enlargment", 1, 1);
    EXPECT_TRUE(set.ShowContextMenu(nullptr, 0, 0));
    EXPECT_EQ(set.GetFontScale(0), 5.0);
    const auto log = platform::dialogLog();
    // The first call logs only its menu, as answer 0 opens no editor. The second logs its menu and
    // then the dialog.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, "menu");
    EXPECT_EQ(log[0].text, "Font enlargment");
    EXPECT_EQ(log[0].answer, 0);
    EXPECT_EQ(log[1].answer, 741);
    EXPECT_EQ(log[2].kind, "dialog");
    EXPECT_EQ(log[2].caption, "Font Enlargment");
    EXPECT_EQ(log[2].answer, 1);
}

} // namespace
} // namespace ostra
