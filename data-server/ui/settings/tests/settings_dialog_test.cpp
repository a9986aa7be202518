// The Settings dialog offscreen: the tabs of each group, the enable rules, the choices stored at
// the click, the configuration list, path edits and what OK stores and saves.
#include <data-server/ui/settings/settings_dialog.h>
#include <data-server/ui/settings/settings_sheet.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/working_folder.h>
#include <data-server/options/options_store.h>

#include <platform/base/answers.h>
#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/tests/cut_texts.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include <filesystem>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using settings::CUnconnectedCorrelation;
using testing::ScopedEnv;
using testing::TempFolder;

// A controller that keeps offsets, to see them shown and sent back.
class FakeCorrelation final : public settings::ISettingsCorrelation {
public:
    // The negative third entry ends the list, so the velocity combo should offer two choices. The
    // first, 0.0002 m/s, is shown in mm/s as "0.20".
    std::array<double, 3> StageVelocities() const override { return {0.0002, 0.0015, -1.0}; }
    bool GetOffsets(std::array<double, 3>& xyz) const override {
        xyz = offsets;
        return true;
    }
    // Counts the calls so that a test can tell one transfer of all three offsets from one per
    // edit.
    bool SetOffsets(const std::array<double, 3>& xyz) override {
        offsets = xyz;
        ++sent;
        return true;
    }
    // In metres, while the edits show micrometres: the first value appears as "1.00".
    std::array<double, 3> offsets{1e-6, -2e-6, 0.0};
    int sent = 0;
};

// Gives each test a registry of its own in a temporary folder, a fake host for message boxes and a
// fixed user name. A test either inspects a dialog that Make has built without showing it, or lets
// RunAndEnd drive one through Show to OK or Cancel.
class SettingsDialog : public ::testing::Test {
protected:
    // The store reads the test's registry and saves into it when it goes, before the profile
    // returns to the default registry.
    void SetUp() override {
        SetProfileStore(m_registry);
        m_options.emplace();
        // Non-interactive is the normal state of these tests; RunAndEnd leaves it only while its
        // dialog is up.
        platform::setNonInteractive(true);
        // Preset answers belong to the platform and not to the fixture, so they are cleared before
        // and after each test; one left unused would answer a later test's dialog.
        platform::clearPresets();
    }
    void TearDown() override {
        m_options.reset();
        SetProfileStore(nullptr);
        platform::clearPresets();
        (void)SetWorkingFolder(m_workingFolder);
    }

    COptionsStore& Store() { return *m_options; }

    // Uses EXPECT because an ASSERT returns without a value and so cannot stand in a function that
    // returns the dialog.
    std::unique_ptr<CSettingsDialog> Make(CSettingsDialog::Request request) {
        auto dialog = std::make_unique<CSettingsDialog>(Store(), request);
        EXPECT_TRUE(dialog->Build());
        EXPECT_TRUE(dialog->ensureCreated());
        return dialog;
    }
    // No recent databases, the imaging panels, no correlation controller and no offsets panel.
    static CSettingsDialog::Request Imaging() { return {nullptr, true, nullptr, false}; }

    static QTabBar* Tabs(CSettingsDialog& dialog) {
        return qobject_cast<QTabBar*>(platform::findControl(&dialog, int(settings::kTabControl)));
    }
    // Finds the page through the control's id, so the tests do not depend on tab positions.
    static void ShowPageOf(CSettingsDialog& dialog, unsigned id) {
        Tabs(dialog)->setCurrentIndex(dialog.GetTabPageOfControl(settings::kTabControl, id));
    }
    // Clicks as a user does: on the button's page.
    static void Click(CSettingsDialog& dialog, unsigned id) {
        ShowPageOf(dialog, id);
        auto* button = qobject_cast<QAbstractButton*>(platform::findControl(&dialog, int(id)));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    // Types into an edit as a user does: on its page, the edit marked as changed.
    static void Type(CSettingsDialog& dialog, unsigned id, const char* text) {
        ShowPageOf(dialog, id);
        auto* edit = qobject_cast<QLineEdit*>(platform::findControl(&dialog, int(id)));
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(QString::fromUtf8(text));
        // QLineEdit::setText clears the modified mark, so it has to be set after the text and not
        // before.
        edit->setModified(true);
    }
    static QComboBox* Combo(CSettingsDialog& dialog, unsigned id) {
        return qobject_cast<QComboBox*>(platform::findControl(&dialog, int(id)));
    }
    // Reads the registry past the store, to see what was really saved. The result is empty both
    // when the section is missing and when only the value is; the `false` keeps the lookup from
    // creating the section.
    std::optional<std::string> Profile(const char* section, const char* key) {
        auto opened =
            platform::RegistryKey::open(m_registry, platform::Hive::CurrentUser,
                                        std::string(ProfileRootKey()) + "\\" + section, false);
        if (!opened)
            return std::nullopt;
        auto value = opened->queryString(key);
        return value ? std::optional<std::string>(*value) : std::nullopt;
    }
    // A configuration counts as present once its key exists, so empty keys are enough here.
    void StoreConfigurations(std::initializer_list<const char*> names) {
        for (const char* name : names)
            ASSERT_TRUE(platform::RegistryKey::open(
                            m_registry, platform::Hive::CurrentUser,
                            std::string("Software\\Vebo Halmo Moru GmbH\\UI\\Settings\\") + name,
                            true)
                            .ok());
    }
    // Runs the dialog and has `during` act in it before OK (or Cancel) ends it.
    bool RunAndEnd(CSettingsDialog& dialog, unsigned ending, const std::function<void()>& during) {
        platform::setNonInteractive(false);
        // The timer has to be set before Show, which returns only when the dialog ends. It fires
        // once the dialog's event loop runs. A failed ASSERT in `during` leaves only that
        // function, so the ending command is still sent and Show still returns.
        QTimer::singleShot(0, &dialog, [&] {
            during();
            dialog.routeCommand(ending, BN_CLICKED, nullptr);
        });
        const bool result = dialog.Show();
        platform::setNonInteractive(true);
        return result;
    }
    static std::string Text(const COptionsStore& store, OptionId id) {
        CSafeString text;
        EXPECT_TRUE(store.GetText(id, text));
        return std::string(text.View());
    }

    // Initialised before a test body can change the working folder, so TearDown has the original
    // to go back to.
    std::string m_workingFolder = GetWorkingFolder();
    TempFolder m_folder;
    // Declared after m_folder because its path lies inside it; members go in reverse order, so the
    // fixture lets go of the registry before the folder is destroyed.
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    testing::RegisteredFakeHost m_app;
    ScopedEnv m_user{"USERNAME", "alice"};
    // An optional, so that SetUp can create the store after the profile has been pointed at
    // m_registry, and TearDown can end it before the profile is pointed back.
    std::optional<COptionsStore> m_options;
};

TEST_F(SettingsDialog, EachGroupBringsItsTabs) {
    FakeCorrelation correlation;
    struct Case {
        CSettingsDialog::Request request;
        int tabs;
        const char* first;
        const char* last;
    };
    // The counts follow from kPanels: sixteen imaging panels, three correlation panels and the
    // offsets panel, so correlation with offsets gives 3 + 1 = 4 and everything together 20.
    const Case cases[] = {
        {{nullptr, true, nullptr, false}, 16, "Program Start", "Temporary Files"},
        {{nullptr, false, &correlation, true}, 4, "Save", "Kyr + Mirovane"},
        {{nullptr, false, &correlation, false}, 3, "Save", "Measure"},
        {{nullptr, true, &correlation, true}, 20, "Program Start", "Kyr + Mirovane"},
    };
    for (const Case& c : cases) {
        auto dialog = Make(c.request);
        QTabBar* tabs = Tabs(*dialog);
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), c.tabs);
        EXPECT_EQ(tabs->tabText(0).toStdString(), c.first);
        EXPECT_EQ(tabs->tabText(c.tabs - 1).toStdString(), c.last);
        // The name comes from the USERNAME that the fixture sets, not from the account that runs
        // the tests.
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Settings for user : alice");
    }
}

// What a person sees on each page: every caption whole, and no control lying over another or
// under the tabs.
TEST_F(SettingsDialog, EveryCaptionFitsAndNoControlOfAPageCoversAnother) {
    FakeCorrelation correlation;
    auto dialog = Make({nullptr, true, &correlation, true});
    EXPECT_EQ(platform::testing::CutTexts(*dialog), std::vector<std::string>{});
    QTabBar* tabs = Tabs(*dialog);
    ASSERT_NE(tabs, nullptr);
    // Polishing applies the style's font; measured earlier, the captions could have other widths
    // than on the screen.
    tabs->ensurePolished();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const QString caption = tabs->tabText(tab);
        EXPECT_GE(tabs->tabRect(tab).width(), tabs->fontMetrics().horizontalAdvance(caption))
            << caption.toStdString();
        tabs->setCurrentIndex(tab);
        std::vector<QWidget*> shown;
        // Direct children only, because geometry() is relative to the parent and can be compared
        // only between siblings. isVisibleTo tells what would show if the dialog did; isVisible
        // would be false for each control, as the dialog itself is never shown. The tab bar stays
        // in the list, so a control under the tabs is found too.
        for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (platform::controlId(control) != int(kIdOk) &&
                platform::controlId(control) != int(kIdCancel) &&
                control->isVisibleTo(dialog.get()))
                shown.push_back(control);
        // b starts after a, so each pair is compared once and no control with itself.
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                    << caption.toStdString() << ": " << platform::controlId(shown[a]) << " and "
                    << platform::controlId(shown[b]);
    }
}

TEST_F(SettingsDialog, ControlsAreEnabledByWhatTheyDependOn) {
    struct Case {
        unsigned click;
        unsigned enabled;
        unsigned disabled; // 0: none
    };
    const Case cases[] = {
        {1841, 1842, 0},    // the temporary files path with "Use the following path"
        {1853, 1855, 9518}, // Attofluor export: its folder, not the naming controls
        {1854, 1863, 1855}, // MetaFluor export
        {1869, 1871, 1872}, // fixed time range: seconds, not cycles
        {2070, 2071, 0},    // live image: the whole time series may be saved
    };
    for (const Case& c : cases) {
        // The dialog is new for each case but the store is not. The click on 1853 is stored at
        // once, so the case of 1854 begins with the Attofluor folder enabled and shows that it
        // gets disabled.
        auto dialog = Make(Imaging());
        ShowPageOf(*dialog, c.click);
        // Checked before the click as well, or a control that is enabled all the time would pass.
        EXPECT_FALSE(dialog->IsItemEnabled(c.enabled)) << c.click;
        Click(*dialog, c.click);
        EXPECT_TRUE(dialog->IsItemEnabled(c.enabled)) << c.click;
        if (c.disabled) {
            EXPECT_FALSE(dialog->IsItemEnabled(c.disabled)) << c.click;
        }
    }

    // A check box switches its controls both ways; the state holds across page changes.
    auto dialog = Make(Imaging());
    ShowPageOf(*dialog, 9504);
    EXPECT_TRUE(dialog->IsItemEnabled(9502)); // separate path is on by default
    Click(*dialog, 9504);
    EXPECT_FALSE(dialog->IsItemEnabled(9502));
    EXPECT_FALSE(dialog->IsItemEnabled(9548));
    // Goes to the image status page and back, so that the state checked next has been through two
    // page changes.
    ShowPageOf(*dialog, 9449);
    ShowPageOf(*dialog, 9504);
    EXPECT_FALSE(dialog->IsItemEnabled(9503));
    Click(*dialog, 9504);
    EXPECT_TRUE(dialog->IsItemEnabled(9503));
}

TEST_F(SettingsDialog, ChoicesStoredAtTheClickOutliveCancelButReachNoProfile) {
    // The click below turns the box off, so the test means something only if the option starts at
    // 1.
    ASSERT_EQ(Store().GetLong(OptionId::DatabaseSeparatePath), 1);
    CSettingsDialog dialog(Store(), Imaging());
    const bool shown = RunAndEnd(dialog, kIdCancel, [&] {
        Click(dialog, 9504);
        // The second autosave export has the value 2, which is what the store must hold after
        // Cancel.
        Click(dialog, 1853);
        Click(dialog, 9446); // stored only at OK
    });
    EXPECT_FALSE(shown);
    EXPECT_EQ(Store().GetLong(OptionId::DatabaseSeparatePath), 0);
    EXPECT_EQ(Store().GetLong(OptionId::UseAutoSave), 2);
    EXPECT_EQ(Store().GetLong(OptionId::DatabaseWarnOverwrite), 0);
    // This has to be checked while m_options lives, because the store saves when it goes and would
    // then write both values.
    EXPECT_EQ(Profile("DatabaseDocumentFlags", "DatabaseSeparatePath"), std::nullopt);
    EXPECT_EQ(Profile("SaveFlags", "UseAutoSave"), std::nullopt);
}

TEST_F(SettingsDialog, OkStoresEveryShownControlAndSavesTheProfile) {
    CSettingsDialog dialog(Store(), Imaging());
    const bool shown = RunAndEnd(dialog, kIdOk, [&] {
        Click(dialog, 9446);         // a check box
        Click(dialog, 9384);         // a radio button: gallery view
        // Has to come before the typing: the base name and the counter are enabled only while 1852
        // is checked. In the same way 1869 goes before the seconds.
        Click(dialog, 1852);         // autosave with naming
        Type(dialog, 9518, "Cells"); // a text
        Type(dialog, 9523, "17");    // a bound number
        Click(dialog, 1869);         // fixed time range
        Type(dialog, 1871, "2.5");   // a bound decimal
        Combo(dialog, 9389)->setEditText("/data/a.mdb");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Store().GetLong(OptionId::DatabaseWarnOverwrite), 1);
    EXPECT_EQ(Store().GetLong(OptionId::DatabaseStartView), 2);
    EXPECT_EQ(Text(Store(), OptionId::AutoSaveBaseName), "Cells");
    EXPECT_EQ(Store().GetLong(OptionId::AutoSaveCount), 17);
    EXPECT_DOUBLE_EQ(Store().GetDouble(OptionId::SecondsRange), 2.5);
    EXPECT_EQ(Text(Store(), OptionId::AutoSaveDatabasePath), "/data/a.mdb");
    // The profile keeps numbers as text, hence "1" and not 1.
    EXPECT_EQ(Profile("DatabaseDocumentFlags", "DatabaseWarnOverwrite"), "1");
    EXPECT_EQ(Profile("DatabaseDocumentFlags", "DatabaseStartView"), "2");
    EXPECT_EQ(Profile("SaveFlags", "AutoSaveBaseName"), "Cells");
    EXPECT_EQ(Profile("SaveFlags", "AutoSaveCount"), "17");

    // A fresh store reads back what the dialog saved.
    COptionsStore reread;
    // Reads from the registry, as the first store's values live only in that object; a value that
    // the dialog had put into the store but not saved would be missing here.
    EXPECT_EQ(reread.GetLong(OptionId::DatabaseStartView), 2);
    EXPECT_EQ(Text(reread, OptionId::AutoSaveDatabasePath), "/data/a.mdb");
}

TEST_F(SettingsDialog, CorrelationPanelsLeaveTheImagingOptionsAlone) {
    // The view's radio buttons are not in this dialog. If OK stored controls that are not shown,
    // this 1 would be lost.
    Store().SetLong(OptionId::DatabaseStartView, 1);
    // A position in the velocity list: 1 selects the second entry, 0.0015 m/s.
    Store().SetLong(OptionId::FcsMoveVelocity, 1);
    FakeCorrelation correlation;
    CSettingsDialog dialog(Store(), {nullptr, false, &correlation, true});
    const bool shown = RunAndEnd(dialog, kIdOk, [&] {
        QComboBox* velocity = Combo(dialog, 1913);
        ASSERT_EQ(velocity->count(), 2); // the list ends at the negative velocity
        EXPECT_EQ(velocity->itemText(0).toStdString(), "0.20");
        EXPECT_EQ(velocity->currentIndex(), 1);
        EXPECT_EQ(dialog.GetItemText(2134), "1.00"); // micrometres
        Combo(dialog, 2192)->setCurrentIndex(2);
        // Typed in micrometres and sent back in metres: 0.5 / 1000000 = 0.5e-6.
        Type(dialog, 2138, "0.5");
        // Clears the box that shares its option with 9388 of the absent imaging panel; the option
        // must become 0 all the same.
        Click(dialog, 2117);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Store().GetLong(OptionId::DatabaseStartView), 1);
    EXPECT_EQ(Store().GetLong(OptionId::MarkerShape), 2);
    EXPECT_EQ(Store().GetLong(OptionId::SaveModifiedBoxOnClose), 0);
    // One call carries all three offsets. The first was not touched and must survive the way from
    // 1e-6 to "1.00" and back.
    EXPECT_EQ(correlation.sent, 1);
    EXPECT_DOUBLE_EQ(correlation.offsets[0], 1e-6);
    EXPECT_DOUBLE_EQ(correlation.offsets[2], 0.5e-6);
}

TEST_F(SettingsDialog, AVanishedConfigurationShowsNoneAndOkStoresIt) {
    StoreConfigurations({"Live", "Overview"});
    ASSERT_TRUE(Store().SetText(OptionId::Configuration, "Overview"));
    {
        auto dialog = Make(Imaging());
        EXPECT_EQ(Combo(*dialog, 9562)->currentText().toStdString(), "Overview");
        // The two stored names and "None".
        EXPECT_EQ(Combo(*dialog, 9562)->count(), 3);
    }
    // No key has this name, so the combo cannot select it and has to fall back.
    ASSERT_TRUE(Store().SetText(OptionId::Configuration, "Gone"));
    CSettingsDialog dialog(Store(), Imaging());
    EXPECT_TRUE(RunAndEnd(dialog, kIdOk, [&] {
        EXPECT_EQ(Combo(dialog, 9562)->currentText().toStdString(), "None");
    }));
    // OK stores what the combo shows, which replaces the name that was no longer there.
    EXPECT_EQ(Text(Store(), OptionId::Configuration), "None");
}

TEST_F(SettingsDialog, ALeftPathEditHoldsTheAbsolutePathAndTheProcessStaysWhereItWas) {
    // The working folder is the program's own setting and the base for relative paths. The process
    // folder is noted separately, and the check further down shows that resolving paths has not
    // moved it.
    ASSERT_TRUE(SetWorkingFolder(m_folder.path().string()));
    const fs::path processFolder = fs::current_path();
    fs::create_directories(m_folder.path() / "images");
    auto dialog = Make(Imaging());
    const std::string wanted = (m_folder.path() / "images").string();

    dialog->SetItemText(9502, "images");
    // Sends the command that losing the focus would cause, so the path check runs without a real
    // focus change.
    dialog->routeCommand(9502, EN_KILLFOCUS, nullptr);
    EXPECT_EQ(dialog->GetItemText(9502), wanted);
    EXPECT_TRUE(m_app.host.boxes().empty());

    // A folder that is missing: asked, and created on Yes.
    m_app.host.answerNext(platform::IDYES);
    dialog->SetItemText(1842, "new/temp");
    dialog->routeCommand(1842, EN_KILLFOCUS, nullptr);
    EXPECT_EQ(dialog->GetItemText(1842), (m_folder.path() / "new/temp").string());
    EXPECT_TRUE(fs::is_directory(m_folder.path() / "new/temp"));
    ASSERT_EQ(m_app.host.boxes().size(), 1u);
    // The question quotes the path as typed, while the edit ends up with the absolute one.
    EXPECT_EQ(m_app.host.boxes()[0].text, "\"new/temp\"\nis not a valid directory.\nCreate?");

    // No: the text is kept, made absolute, and nothing is created.
    m_app.host.answerNext(platform::IDNO);
    dialog->SetItemText(2109, "later");
    // This edit is not in the dialog, so no box comes up and the queued No is left for 9508 below.
    dialog->routeCommand(2109, EN_KILLFOCUS, nullptr);
    EXPECT_EQ(dialog->GetItemText(2109), std::nullopt); // not shown without correlation
    dialog->SetItemText(9508, "later");
    dialog->routeCommand(9508, EN_KILLFOCUS, nullptr);
    EXPECT_EQ(dialog->GetItemText(9508), (m_folder.path() / "later").string());
    EXPECT_FALSE(fs::exists(m_folder.path() / "later"));
    EXPECT_EQ(fs::current_path(), processFolder);

    // "User default path" is the home folder.
    ScopedEnv home("HOME", "/home/alice");
    ShowPageOf(*dialog, 9503);
    // The button fills the edit its table entry names as target, 9502. It can be clicked because
    // the separate path is on by default.
    Click(*dialog, 9503);
    EXPECT_EQ(dialog->GetItemText(9502), "/home/alice");
}

TEST_F(SettingsDialog, AnUnreadableAutosaveDatabaseIsReported) {
    auto dialog = Make(Imaging());
    Combo(*dialog, 9389)->setEditText("/no/such/db.mdb");
    // Reaches the dialog directly, so the test need not first choose the autosave mode that
    // enables this combo.
    dialog->routeCommand(9389, EN_KILLFOCUS, nullptr);
    ASSERT_EQ(m_app.host.boxes().size(), 1u);
    EXPECT_EQ(m_app.host.boxes()[0].text, "\"/no/such/db.mdb\" is not a valid path.");
}

TEST_F(SettingsDialog, AnUnconnectedControllerOffersVelocitiesButNoOffsets) {
    CUnconnectedCorrelation unconnected;
    auto dialog = Make({nullptr, false, &unconnected, true});
    EXPECT_EQ(Combo(*dialog, 1913)->count(), 3);
    // With no offsets to be had, the edits show zero in the usual two decimals instead of staying
    // empty.
    EXPECT_EQ(dialog->GetItemText(2136), "0.00");
}

TEST_F(SettingsDialog, IsTheOptionsStoresDialogAndSavesOnlyAfterOk) {
    RegisterSettingsSheet();
    const std::vector<std::string> recent{"/data/a.mdb", "", "/data/b.mdb"};
    // Changes the store only. The profile gets the value when the store is saved, which makes it a
    // good mark for whether OptionsDialog has saved.
    Store().SetFlag(OptionId::LasersOff, true);

    // The answer is set before the call, since the fixture is non-interactive and nothing else
    // would end the dialog.
    platform::presetAnswer("Settings", platform::IDCANCEL, 1);
    EXPECT_EQ(Store().OptionsDialog({&recent, true, nullptr, false}), int(kIdCancel));
    EXPECT_EQ(Profile("ShootdownFlags", "LasersOff"), std::nullopt);

    // Without a person at the screen OK stands for the controls as they were loaded.
    platform::presetAnswer("Settings", platform::IDOK, 1);
    EXPECT_EQ(Store().OptionsDialog({&recent, true, nullptr, true}), int(kIdOk));
    EXPECT_EQ(Profile("ShootdownFlags", "LasersOff"), "1");
    EXPECT_EQ(Store().GetLong(OptionId::LasersOff), 1);
    // The factory is not part of the fixture and would otherwise stay in place for the tests that
    // follow.
    SetOptionsSheetFactory(nullptr);
}

} // namespace
} // namespace ostra
