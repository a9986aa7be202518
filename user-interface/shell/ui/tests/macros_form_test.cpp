// The macro buttons of the expert main window and the "Macro Control" window, offscreen, on a
// fake macro host: what the buttons and the "&Macro" menu show and run, what the window shows
// and writes as a person uses it, and how the expert window's unload closes the projects.
#include <user-interface/shell/ui/macros_form.h>

#include <user-interface/shell/tests/fake_macro_host.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/shell/ui/shell_forms.h>
#include <user-interface/shell/ui/tests/expert_mode_fixture.h>

#include <automation/interface/kyr7vba_application_rows.h>

#include <platform/automation/class_registry.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeMacroHost;
using Strings = std::vector<std::string>;

// The macro host's objects go into the shared state only after the expert window is open, so the
// buttons, the menu and the macro window all talk to one fake. The tests then compare what the
// windows show with what that fake recorded.
class MacroWindowsTest : public test_support::ExpertModeTest {
protected:
    void SetUp() override {
        ExpertModeTest::SetUp();
        // The presets live outside the fixture, so a file path left over from another test could
        // answer a dialog here. They are cleared before and after each test.
        platform::clearPresets();
    }
    void TearDown() override {
        // A test may end without any forms. Where there are some, both windows are unloaded, the
        // macro window first, while the macro objects and the base fixture's state still exist.
        if (forms) {
            (void)forms->macrosForm.unload();
            (void)forms->expertMainFrm.unload();
        }
        ExpertModeTest::TearDown();
        platform::clearPresets();
    }
    // Expert mode, then the macro host's objects in place of the fake server's.
    ExpertMainFrm& OpenExpertMode() {
        // Opening comes first and the four objects are replaced afterwards, so what the window
        // read while opening did not come from the macro host. A test that needs the buttons
        // filled from it calls FillMacroFrame itself.
        ExpertMainFrm& expert = Open();
        state.kyr7App = Object(macros.app);
        state.kyr7Tools = Object(macros.tools);
        state.kyr7Info = Object(macros.info);
        state.kyr7Constants = Object(macros.constants);
        return expert;
    }
    MacrosForm& OpenMacrosForm() {
        (void)OpenExpertMode();
        forms->ShowMacrosForm();
        // The dereference relies on ShowMacrosForm having loaded the window just before.
        return *forms->macrosForm.ifLoaded();
    }
    // The visible entries of the "&Macro" menu, a separator as "-".
    static Strings MacroMenu(const ExpertMainFrm& window) {
        // Hidden actions are skipped and menu order is kept, so a slot whose entry is hidden
        // leaves no gap in the result.
        Strings shown;
        auto* menu = window.findChild<QMenu*>("MnuMacros");
        for (QAction* action : menu->actions())
            if (action->isVisible())
                shown.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return shown;
    }
    static platform::PackButton* MacroButton(const ExpertMainFrm& window, int index) {
        // A button is found by its indexed name, such as "CmdMacro(15)". The cast gives null for a
        // control of another type and callers use the result directly, so the index must name an
        // existing macro button.
        return qobject_cast<platform::PackButton*>(
            window.Control("CmdMacro(" + std::to_string(index) + ")"));
    }

    FakeMacroHost macros;
};

TEST_F(MacroWindowsTest, TheExpertWindowsButtonsAndMenuShowTheAssignmentsAndRunThem) {
    ExpertMainFrm& window = OpenExpertMode();
    window.FillMacroFrame();
    EXPECT_EQ(MacroMenu(window), (Strings{"&Macro", "-"})) << "all sixteen empty";
    for (int i = 0; i < kExpertMacroButtons; ++i) {
        EXPECT_EQ(MacroButton(window, i)->caption(), "n.n");
        EXPECT_FALSE(MacroButton(window, i)->isEnabled());
        EXPECT_FALSE(MacroButton(window, i)->isHidden()) << "an empty slot stays visible";
    }

    // Slots 2 and 15 get a caption, a macro and a file known to both the application and the
    // tools. Slot 4 has a caption and a macro but an empty file, so it must count as unassigned.
    const auto project = macros.app->AddFile("/macros/scans.kvb", "scans", {"Main", "Tile"});
    macros.tools->existing.insert("/macros/scans.kvb");
    macros.tools->Assign(2, "Tiles", "/macros/scans.kvb", "Tile");
    macros.tools->Assign(15, "Last", "/macros/scans.kvb", "Main");
    macros.tools->Assign(4, "No file", "", "Main");
    window.FillMacroFrame();
    // Entries follow the slot numbers, 2 before 15, and slot 4 is left out although it has a
    // caption.
    EXPECT_EQ(MacroMenu(window), (Strings{"&Macro", "-", "Tiles", "Last"}));
    EXPECT_TRUE(MacroButton(window, 15)->isEnabled());
    EXPECT_EQ(MacroButton(window, 15)->caption(), "Last");
    EXPECT_FALSE(MacroButton(window, 4)->isEnabled());

    // Slot 15 stores "Main" and slot 2 stores "Tile", so the recorded runs show that the button
    // and the menu entry each start the macro of their own slot, in the order used.
    MacroButton(window, 15)->click();
    window.MenuItem("MnuMacroItem(2)")->trigger();
    EXPECT_EQ(project->runs, (Strings{"Main", "Tile"}));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MacroWindowsTest, TheExpertWindowsUnloadStopsTheMacrosAndClosesTheProjectsFirst) {
    using kyr7vba::IApplication;
    // The macro entry object, as "Kyr7Vba.Root" serves it.
    auto entry = platform::makeCom<test_support::FakeObject>(macros.log, "IApplication");
    // An answer of 0 from ProjectCloseAll means the projects were not closed, which must keep the
    // window loaded. The test later changes it to 1 to let the unload through.
    entry->values[IApplication::ProjectCloseAll.id] = platform::Variant(std::int32_t{0});
    // The factory captures the entry object by value and hands out the same one on each
    // activation, so answers changed later in the test take effect. The registry outlives the
    // fixture, which is why the class is revoked at the end.
    ASSERT_TRUE(
        platform::classRegistry()
            .registerClass(kyr7vba::kKyr7VbaRootProgId, kyr7vba::kApplicationClassId,
                           platform::Instancing::MultipleUse,
                           [entry]() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
                               return platform::ComPtr<platform::IUnknown>(entry);
                           })
            .ok());
    OpenExpertMode();
    EXPECT_FALSE(forms->expertMainFrm.unload()) << "the host kept its projects: the window stays";
    // Macros must be cancelled before the projects are closed. The calls are compared after the
    // first unload only, so exactly one pair is expected.
    EXPECT_EQ(macros.CallsTo(*entry),
              (std::vector<platform::DispId>{IApplication::CancelMacros.id,
                                             IApplication::ProjectCloseAll.id}));
    entry->values[IApplication::ProjectCloseAll.id] = platform::Variant(std::int32_t{1});
    EXPECT_TRUE(forms->expertMainFrm.unload());
    EXPECT_FALSE(state.open.expertMainFrm);
    (void)platform::classRegistry().revokeClass(kyr7vba::kKyr7VbaRootProgId);
}

TEST_F(MacroWindowsTest, TheMacrosWindowIsAFixedToolWindowWhosePagesTheRadiosChoose) {
    MacrosForm& form = OpenMacrosForm();
    EXPECT_EQ(form.windowTitle(), "Macro Control");
    EXPECT_EQ(form.twipsGeometry().width(), 6600);
    EXPECT_EQ(form.twipsGeometry().height(), 6345);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool)) << "not in the task bar";
    EXPECT_TRUE(state.open.macrosForm);
    EXPECT_FALSE(form.DefineButtonFrame[0]->isHidden());
    EXPECT_TRUE(form.DefineButtonFrame[1]->isHidden());
    // Choosing the second radio must swap the frames, so one page is hidden whenever the other
    // shows.
    form.CmdMode[1]->setValue(true);
    EXPECT_TRUE(form.DefineButtonFrame[0]->isHidden());
    EXPECT_FALSE(form.DefineButtonFrame[1]->isHidden());
    EXPECT_EQ(form.CbButtonSelect->listCount(), 16);
    // An index of -1 means no button is chosen when the page first appears.
    EXPECT_EQ(form.CbButtonSelect->listIndex(), -1);
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        form.grab().toImage().save(QString::fromUtf8(keep) + "/macros_form_page1.png");

    // A look at the page as a person sees it (kept with KYR_UI_KEEP_PNG).
    form.CmdMode[0]->setValue(true);
    const QImage page = form.grab().toImage();
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        page.save(QString::fromUtf8(keep) + "/macros_form_page0.png");
    EXPECT_EQ(page.width(), platform::twipsToPixels(6600));

    // "Close" hides; the close-down of the main window unloads.
    form.Close->click();
    EXPECT_FALSE(form.isVisible());
    // A hidden window is still loaded, so the open flag in the state falls only with the unload
    // that follows.
    EXPECT_TRUE(forms->macrosForm.isLoaded());
    (void)forms->macrosForm.unload();
    EXPECT_FALSE(state.open.macrosForm);
}

TEST_F(MacroWindowsTest, TypingACaptionWritesEveryKeystrokeAndShowingAButtonWritesNothing) {
    // Slot 0 names a project the application does not have and slot 1 one that it has. Selecting
    // slot 0 must therefore show empty fields, although its assignment is stored.
    macros.tools->Assign(0, "Gone", "/macros/gone.kvb", "Main");
    macros.app->AddFile("/macros/b.kvb", "Beta", {"Two"});
    macros.tools->Assign(1, "Focus", "/macros/b.kvb", "Two");
    MacrosForm& form = OpenMacrosForm();
    form.CmdMode[1]->setValue(true);
    form.CbButtonSelect->setListIndex(1);
    EXPECT_EQ(form.EdButtonMacroText->text(), "Focus");
    EXPECT_EQ(form.CbButtonMacroName->text(), "Two");
    form.CbButtonSelect->setListIndex(0);
    EXPECT_EQ(form.EdButtonMacroText->text(), "");
    EXPECT_EQ(form.EdButtonMacroFile->text(), "");
    // Two assigned slots with three values each (caption, file and macro) make six entries.
    EXPECT_EQ(macros.tools->registry.size(), 6u) << "the emptied fields wrote nothing";

    macros.app->AddFile("/macros/a.kvb", "Alpha", {"One"});
    // The path must be preset before the click, because the click asks for the file at once.
    platform::presetFilePath("*.kvb", std::string("/macros/a.kvb"), 1);
    form.CmdButtonFileSelect->click();
    // The field shows the project's title, while the registry keeps the path.
    EXPECT_EQ(form.EdButtonMacroFile->text(), "Alpha");
    EXPECT_EQ(macros.tools->registry.at("Macro0File"), "/macros/a.kvb");

    form.EdButtonMacroText->clear();
    // The log is emptied after the field is cleared, so that only the writes caused by the key
    // presses are counted.
    macros.log->clear();
    QTest::keyClicks(form.EdButtonMacroText, "Ab");
    Strings written;
    for (const auto& call : *macros.log)
        if (call.kind == platform::InvokeKind::PropertyPut)
            written.push_back(call.args.at(1).toString().valueOr(""));
    // One write per key press is expected, each with the whole text so far: "A" after the first
    // key, "Ab" after the second.
    EXPECT_EQ(written, (Strings{"A", "Ab"}));
    EXPECT_EQ(macros.tools->registry.at("Macro0"), "Ab");
}

TEST_F(MacroWindowsTest, AFailedLoadSaysSoAndTheRecordingNeedsAProject) {
    MacrosForm& form = OpenMacrosForm();
    // This path was never added to the macro host, so loading it fails. In the recorded text "|"
    // separates the box's first line from its second.
    platform::presetFilePath("*.kvb", std::string("/macros/broken.kvb"), 1);
    form.CmdLoad->click();
    EXPECT_EQ(ui.shown, Strings{"error: Can't load Macro Project|/macros/broken.kvb"});
    // Emptied so that the next check sees only the box raised by CmdStart.
    ui.shown.clear();
    form.CmdStart->click();
    EXPECT_EQ(ui.shown, Strings{"info: No loaded macro projects.|"});

    form.CmdNewFile->click();
    EXPECT_EQ(form.cbLoadedTitles->listCount(), 1);
    EXPECT_EQ(form.cbLoadedTitles->text(), "Kyr102030");
    form.CmdUnload->click();
    // Unloading the only project must empty the list of titles and the list of its macros
    // together.
    EXPECT_EQ(form.cbLoadedTitles->listCount(), 0);
    EXPECT_EQ(form.LbMacros->listCount(), 0);
}

} // namespace
} // namespace kyr710
