// The correlation control's own windows on the offscreen application, used as a person would:
// the stage-and-focus warning watching the reference run, the tube-slider prompt closing by
// itself and keeping its place where the user interface keeps its info message, the collimator
// settings, and the method information with Copy All and a printout of several pages.
#include <data-server/correlation/dialogs/ui/fcs_hardware_settings_dialog.h>
#include <data-server/correlation/dialogs/ui/method_info_dialog.h>
#include <data-server/correlation/dialogs/ui/stage_init_warning_dialog.h>
#include <data-server/correlation/dialogs/ui/tube_slider_prompt_dialog.h>

#include "../../../model/tests/fake_fcs_control.h"
#include "../../tests/dialog_profile_fixture.h"

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/control_id.h>
#include <platform/ui/print_surface.h>

#include <QAbstractButton>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::Variant;
using testing::RecordingFcsController;

// Goes through the real button instead of calling a handler, so a disabled button ignores the
// click just as it would for a person. A missing control fails the test, but the assertion returns
// from this helper alone; the caller carries on.
void Click(QWidget* dialog, unsigned id) {
    auto* button = qobject_cast<QAbstractButton*>(platform::findControl(dialog, int(id)));
    ASSERT_TRUE(button) << id;
    button->click();
}

// Runs `step` as soon as the modal loop that follows has started.
void Soon(std::function<void()> step) {
    // The callback usually captures locals of the test by reference, so the modal call that runs
    // it has to follow in the same scope.
    QTimer::singleShot(0, std::move(step));
}

// Joins measure parameters to a recording fake controller. A test sets the controller's answers,
// lets a timer act inside the dialog's modal loop, then checks the dialog's result, the recorded
// calls and the texts given to the error host.
class ControlDialogs : public testing::DialogProfileTest {
protected:
    void SetUp() override {
        DialogProfileTest::SetUp();
        (void)platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(parameters->AttachController(&control));
        // Drops anything recorded while attaching, so the exact call lists compared later start
        // with the dialog's own calls.
        controller().calls.clear();
    }
    void TearDown() override {
        (void)parameters->AttachController(nullptr);
        DialogProfileTest::TearDown();
    }
    RecordingFcsController& controller() { return *control.controller; }
    // For members that answer a 16-bit yes or no. GetSystemState answers a 32-bit state, so the
    // slider tests set that one directly.
    void Answer(const char* member, std::int16_t value) {
        controller().answers[member] = Variant(value);
    }
    // The drive calls in order, the polls of the busy state left out.
    std::vector<std::string> DriveCalls() const {
        std::vector<std::string> calls;
        // How often the busy state is polled depends on timing, so an exact list containing the
        // polls would not be repeatable. Entries carry their argument list, hence the brackets in
        // the comparison.
        for (const std::string& call : control.controller->calls)
            if (call != "IsStageOrFocusBusy()")
                calls.push_back(call);
        return calls;
    }

    ::ostra::testing::FakeErrorBoxHost m_host;
    // Refers to m_host and so has to be declared after it: members are destroyed in reverse order,
    // and the registration must go first. Tests run the user interface queue before reading
    // texts(), because reports arrive through it.
    CErrorHostRegistration m_registration{m_host, platform::uiQueue()};
    // Declared before the parameters, which are given its address, so that it outlives them.
    testing::FakeControl control;
    platform::ComPtr<CFcsMeasureParameters> parameters = platform::makeCom<CFcsMeasureParameters>();
};

// ---- the stage-and-focus warning ----

TEST_F(ControlDialogs, TheFocusRunStartsOnlyAfterTheStageIsInitialisedAndEndsTheWarningWithOk) {
    Answer("IsStageOrFocusBusy", 0);
    Answer("IsStageInitialized", 0);
    Answer("IsFocusInitialized", 0);
    int busyPolls = 0;
    // Plays the drives. A start sets the busy state; the second poll after it clears that state
    // and marks one drive initialised. Which drive follows from the calls so far: with no focus
    // start recorded it is the stage, afterwards the focus.
    controller().onCall = [&](std::string_view member) {
        if (member == "StartInitializeStage" || member == "StartInitializeFocus") {
            busyPolls = 2; // each run is busy for two polls
            Answer("IsStageOrFocusBusy", 1);
        } else if (member == "IsStageOrFocusBusy" && busyPolls > 0 && --busyPolls == 0) {
            Answer("IsStageOrFocusBusy", 0);
            Answer(controller().CountOf("StartInitializeFocus") ? "IsFocusInitialized"
                                                                : "IsStageInitialized",
                   1);
        }
    };
    CStageInitWarningDialog dialog(nullptr, parameters.get(), true, true);
    Soon([&] {
        EXPECT_EQ(dialog.GetItemText(StageInitIds::kTitle).value_or(""),
                  "The stage and focus drives need to be initialized");
        Click(&dialog, kIdOk);
        EXPECT_TRUE(dialog.IsWatching());
        EXPECT_FALSE(dialog.IsItemEnabled(kIdOk));
        // A second start here would appear as an extra StartInitializeStage() in the exact list
        // below.
        Click(&dialog, kIdOk); // nothing while the run is watched
    });
    // No click follows the first OK, so the dialog must close itself once both runs are through;
    // otherwise this call would not return.
    EXPECT_EQ(dialog.DoModal(), int(kIdOk));
    EXPECT_EQ(DriveCalls(),
              (std::vector<std::string>{"StartInitializeStage()", "IsStageInitialized()",
                                        "StartInitializeFocus()", "IsFocusInitialized()"}));
    // Two runs, each busy for two polls, make at least four.
    EXPECT_GE(controller().CountOf("IsStageOrFocusBusy"), 4u) << "it waited while busy";
}

// The drives are never reported busy here, so the first look after the start finds an idle drive
// that is still not initialised. That counts as a failed run and closes the dialog with Cancel,
// with no further click.
TEST_F(ControlDialogs, ADriveIdleButNotInitialisedEndsTheWarningWithCancel) {
    struct Case {
        const char* name;
        bool stage, focus;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"stage", true, false, {"StartInitializeStage()", "IsStageInitialized()"}},
        {"focus", false, true, {"StartInitializeFocus()", "IsFocusInitialized()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the fixture's controller, so its record is emptied before the second
        // one.
        controller().calls.clear();
        Answer("IsStageOrFocusBusy", 0);
        Answer("IsStageInitialized", 0);
        Answer("IsFocusInitialized", 0);
        CStageInitWarningDialog dialog(nullptr, parameters.get(), c.stage, c.focus);
        Soon([&] { Click(&dialog, kIdOk); });
        EXPECT_EQ(dialog.DoModal(), int(kIdCancel));
        EXPECT_EQ(DriveCalls(), c.calls);
    }
}

// An answer of 0 to the start means that no run began. The dialog then stays usable instead of
// watching for an end that would never come, and the user can try again or cancel.
TEST_F(ControlDialogs, ARunThatCannotStartLeavesTheWarningOpen) {
    Answer("StartInitializeStage", 0);
    CStageInitWarningDialog dialog(nullptr, parameters.get(), true, false);
    Soon([&] {
        Click(&dialog, kIdOk);
        EXPECT_FALSE(dialog.IsWatching());
        EXPECT_TRUE(dialog.isVisible());
        // Ends the modal loop; since the failed start leaves the dialog open, DoModal would
        // otherwise not return.
        Click(&dialog, kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), int(kIdCancel));
    platform::uiQueue().runFor(0);
    ASSERT_FALSE(m_host.texts().empty());
    EXPECT_EQ(m_host.texts().back(), "Can not start the stage drives initialization");
}

// ---- the tube-slider prompt ----

TEST_F(ControlDialogs, TubeSliderPromptClosesItselfAtTheNextPollAfterTheSliderArrives) {
    controller().answers["GetSystemState"] = Variant(std::int32_t{1});
    CTubeSliderPromptDialog dialog(parameters.get());
    std::size_t pollsBefore = 0;
    // The count is noted and the answer changed in one callback, with no poll in between. The next
    // poll is therefore the first to see state 2, which makes the exact "plus one" below valid
    // however many polls ran before.
    QTimer::singleShot(300, [&] {
        pollsBefore = controller().CountOf("GetSystemState");
        controller().answers["GetSystemState"] = Variant(std::int32_t{2});
    });
    EXPECT_EQ(dialog.ShowInfo("Move the Tubus slider to position 'TCV'"), 1);
    EXPECT_GE(pollsBefore, 1u) << "it polled while the slider was elsewhere";
    EXPECT_EQ(controller().CountOf("GetSystemState"), pollsBefore + 1)
        << "one poll of 100 ms after the slider arrived";
}

TEST_F(ControlDialogs, TubeSliderPromptWithoutAControllerWaitsForOkWithoutReports) {
    control.connected = false;
    CTubeSliderPromptDialog dialog(parameters.get());
    // With polls at about 100, 200 and 300 ms, the click at 350 ms leaves room for three unwanted
    // reports.
    QTimer::singleShot(350, [&] { Click(&dialog, kIdOk); }); // past three polls
    EXPECT_EQ(dialog.ShowInfo("Move the Tubus slider to position 'TCV'"), 1);
    // Delivers any waiting reports first; without this an empty list would prove nothing.
    platform::uiQueue().runFor(0);
    EXPECT_TRUE(m_host.texts().empty()) << "no \"No connection to hardware !\" every 100 ms";
}

TEST_F(ControlDialogs, TubeSliderPromptOpensAndStoresItsPlaceInTwipsOfTheDialogUnits) {
    const std::string path = kInfoMessageFormKey;
    {
        // The dialog does not create this key itself, so it has to exist beforehand for a place to
        // be read and stored.
        auto key = platform::RegistryKey::open(m_registry, platform::Hive::CurrentUser, path, true);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->setDword("Left", 3000));
        ASSERT_TRUE(key->setDword("Top", 1500));
    }
    // Across, pixels are twips times the unit over 120; down, twips times the unit over 240. So
    // 1500 * 8 / 120 = 100 and 2400 * 16 / 240 = 160. With units taken as 1, 1500 / 120 = 12.5
    // comes out as 12 and 240 / 240 as 1.
    EXPECT_EQ(TubeSliderPixelsFromTwips(1500, 2400, 8, 16), QPoint(100, 160));
    EXPECT_EQ(TubeSliderTwipsFromPixels(QPoint(100, 160), 8, 16), QPoint(1500, 2400));
    EXPECT_EQ(TubeSliderPixelsFromTwips(1500, 240, 0, 0), QPoint(12, 1)) << "a unit of 0 is 1";

    CTubeSliderPromptDialog dialog(nullptr);
    // Fixed units keep the expected pixels independent of the font and screen of the machine.
    dialog.SetBaseUnits(8, 16);
    QPoint opened;
    Soon([&] {
        opened = dialog.pos();
        dialog.move(100, 160); // the user drags it
        Click(&dialog, kIdOk);
    });
    EXPECT_EQ(dialog.ShowInfo("Move the Tubus slider to position 'TCV'"), 1);
    // From the stored values: 3000 * 8 / 120 = 200 and 1500 * 16 / 240 = 100.
    EXPECT_EQ(opened, QPoint(200, 100));
    auto key = platform::RegistryKey::open(m_registry, platform::Hive::CurrentUser, path, false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->queryDword("Left").valueOr(0), 1500u);
    EXPECT_EQ(key->queryDword("Top").valueOr(0), 2400u);
}

// Without the key the prompt still opens and closes normally, and its place is simply not kept.
TEST_F(ControlDialogs, TubeSliderPromptNeverMakesTheKeyOfThePlace) {
    CTubeSliderPromptDialog dialog(nullptr);
    Soon([&] { Click(&dialog, kIdOk); });
    EXPECT_EQ(dialog.ShowInfo("Move the Tubus slider to position 'TCV'"), 1);
    EXPECT_FALSE(platform::RegistryKey::open(m_registry, platform::Hive::CurrentUser,
                                             kInfoMessageFormKey, false));
}

// ---- the collimator settings ----

TEST_F(ControlDialogs, HardwareSettingsShowOnlyThePresentCollimatorAndGiveItsEditedPosition) {
    namespace Id = HardwareSettingsIds;
    // The second collimator's fields are left as constructed, which is how an absent collimator is
    // presented: its four controls stay hidden.
    CFcsHardwareSettingsDialog dialog;
    dialog.Name1 = "Collimator";
    dialog.Position1 = 120;
    dialog.Minimum1 = 0;
    dialog.Maximum1 = 500;
    Soon([&] {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "TCV Hardware Settings");
        for (const unsigned id : {Id::kName1, Id::kEdit1, Id::kSlider1, Id::kSpin1})
            EXPECT_TRUE(dialog.IsItemVisible(id)) << id;
        for (const unsigned id : {Id::kName2, Id::kEdit2, Id::kSlider2, Id::kSpin2})
            EXPECT_FALSE(dialog.IsItemVisible(id)) << id;
        EXPECT_EQ(dialog.GetItemText(Id::kEdit1).value_or(""), "120");
        auto* edit = qobject_cast<QLineEdit*>(platform::findControl(&dialog, int(Id::kEdit1)));
        ASSERT_TRUE(edit);
        edit->setText("321");
        // QLineEdit::setText clears the modified flag, which real typing would have set.
        edit->setModified(true); // as typing leaves it
        Click(&dialog, kIdOk);
    });
    EXPECT_TRUE(dialog.Run());
    EXPECT_EQ(dialog.Position1, 321);
}

// ---- the method information ----

class RecordingClipboard final : public platform::CClipboard {
public:
    std::string text;

protected:
    // Takes the place of the system clipboard, so a run neither depends on it nor changes it. The
    // text is copied out because the data object is destroyed on return.
    void Publish(std::unique_ptr<QMimeData> data) override {
        text = data->data("text/plain").toStdString();
    }
};

TEST_F(ControlDialogs, MethodInformationCopiesItsWholeTextAndPrintsItOverSeveralPages) {
    std::string comment;
    for (int i = 0; i < 150; ++i)
        comment += "comment line " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(platform::putProperty(platform::ComPtr<platform::IDispatch>(parameters),
                                      IOleFcsMeasureParameters::MethodComment.id, comment));
    CMethodInfoDialog dialog;
    dialog.SetMethod(parameters.get());
    // Makes the window and its controls without a modal loop, so they can be filled and clicked
    // directly.
    ASSERT_TRUE(dialog.ensureCreated());
    const std::string text = dialog.Text();
    EXPECT_NE(text.find("comment line 149"), std::string::npos);

    RecordingClipboard clipboard;
    platform::CClipboard::SetCurrent(&clipboard);
    // Long enough to reveal a copy cut at a fixed buffer size, and different from the method's
    // text, so the copy must come from what the window shows.
    const std::string long10000(10000, 'x');
    ASSERT_TRUE(dialog.SetItemText(MethodInfoIds::kText, long10000.c_str()));
    Click(&dialog, MethodInfoIds::kCopyAll);
    // The current clipboard is a plain pointer to a local object and must be withdrawn before that
    // object goes.
    platform::CClipboard::SetCurrent(nullptr);
    EXPECT_EQ(clipboard.text.size(), 10000u);
    EXPECT_EQ(clipboard.text, long10000);

    // The whole method text over as many pages as it takes: the last line is on the last page.
    ASSERT_TRUE(dialog.BuildMethodInformationText());
    const QString pdf = QString::fromStdString((m_folder.path() / "method.pdf").string());
    auto surface = platform::createPdfSurface(pdf, QSizeF(210, 297), 300,
                                              QString::fromUtf8(MethodInfoIds::kPrintDocumentName));
    ASSERT_TRUE(surface) << surface.error().message;
    EXPECT_GE(dialog.PrintOn(**surface), 2);
    EXPECT_GE((*surface)->pageCount(), 2);
    // Finishes the document; the file size is checked after this.
    ASSERT_TRUE((*surface)->endDoc());
    EXPECT_GT(QFile(pdf).size(), 0);
}

TEST(MethodInfoPages, TextIsBrokenAtBlanksAndGroupedIntoPages) {
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    // Widths and heights below are multiples of this font's own measures, so the cases hold
    // whichever fixed-pitch font is actually found.
    font.setPixelSize(10);
    const QFontMetricsF metrics(font, nullptr);
    const double glyph = metrics.horizontalAdvance(QLatin1Char('x'));
    const double line = metrics.lineSpacing();
    struct Case {
        const char* name;
        std::string text;
        double width, height;
        std::vector<std::vector<std::string>> pages;
    };
    // The half units keep each limit clear of rounding: 5.5 glyphs hold five characters, 2.5 lines
    // hold two. "abc def" has seven characters, so it breaks at the blank, which is dropped;
    // "abcdefgh" has no blank and is cut after four. A final line break adds no empty line, and a
    // page too low for one line still takes one, so paging always advances.
    const Case cases[] = {
        {"one page", "a\r\nb\r\n", 10 * glyph, 5 * line, {{"a", "b"}}},
        {"split over pages", "a\r\nb\r\nc", 10 * glyph, 2.5 * line, {{"a", "b"}, {"c"}}},
        {"broken at the blank", "abc def", 5.5 * glyph, 5 * line, {{"abc", "def"}}},
        {"a long word inside", "abcdefgh", 4.5 * glyph, 5 * line, {{"abcd", "efgh"}}},
        {"at least a line per page", "a\nb", 10 * glyph, 0.5 * line, {{"a"}, {"b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaginateText(c.text, metrics, c.width, c.height), c.pages);
    }
}

} // namespace
} // namespace ostra
