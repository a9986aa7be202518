// Tests of the error, information and question boxes, offscreen: their answers, where they open,
// closing the information box from code, what they show, and that events run while they wait.
#include <user-interface/shell/ui/shell_boxes.h>

#include <user-interface/shell/event_class.h>
#include <user-interface/shell/tests/fake_kyr7.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/picture_box.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeKyr7;

// Runs `action` once the box that is about to be shown modally waits for its person.
void WhenShown(std::function<void()> action) {
    // A zero timer fires when an event loop next runs, and here that is the loop of the modal box.
    // WhenShown must therefore be called before the call that opens the box, since that call
    // blocks until the box is closed.
    QTimer::singleShot(0, std::move(action));
}

template <class Box>
std::vector<Box*> VisibleBoxes() {
    // Boxes that exist but are hidden are left out. Qt promises no order for top-level widgets, so
    // taking the first entry is meaningful only while one box of the type is open.
    std::vector<Box*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<Box*>(window); box != nullptr && box->isVisible())
            boxes.push_back(box);
    return boxes;
}

// True when `area` of the panel holds white text.
bool HasText(const QImage& panel, const QRect& area) {
    // QRect's bottom and right are the last row and column inside the area, hence the inclusive
    // comparisons. A grey value above 200 of 255 counts as white, which leaves room for smoothed
    // letter edges.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(panel.pixel(x, y)) > 200)
                return true;
    return false;
}

class MessageFormsTest : public testing::Test {
protected:
    MessageFormsTest() {
        // The boxes reach the tools through the state, and the key set here is the one under which
        // their window positions are looked up.
        state.kyr7Tools = server.tools;
        server.tools->values[kyr7vba::IKyr7Tools::GetWindowPositionKey.id] =
            platform::Variant("UI\\WindowPositions");
        // Counts the refreshes of the slider display, so that tests can tell none, one and two
        // apart.
        boxes.SetSliderDisplayRefresh([this] { ++refreshes; });
    }
    // Boxes open for real in these tests. TearDown switches back, because in this mode a box waits
    // until something closes it.
    void SetUp() override { platform::setNonInteractive(false); }
    void TearDown() override {
        platform::setNonInteractive(true);
        platform::clearPresets();
        // Objects marked for later deletion are destroyed here, since no event loop runs between
        // tests to do it and a left-over window could turn up in the next test's list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakeKyr7 server;
    ShellState state;
    // Built on `state`, so it must be declared after it; members are destroyed in reverse order,
    // and the boxes go first.
    ShellBoxes boxes{state};
    int refreshes = 0;
};

TEST_F(MessageFormsTest, QuestionAnswersYesNoReturnAndCloseBoxAsAPersonExpects) {
    struct Case {
        const char* name;
        std::function<void(AskMsgForm&)> answer;
        bool yes;
    };
    // Only the YES button may give true. Return and the close box must both mean no, so an
    // unconsidered key press never confirms a question.
    const Case cases[] = {
        {"YES", [](AskMsgForm& box) { box.CmdYES->click(); }, true},
        {"NO", [](AskMsgForm& box) { box.CmdNO->click(); }, false},
        {"Return", [](AskMsgForm& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"close box", [](AskMsgForm& box) { box.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        // This runs inside AskBox, while the box waits. What it reads goes into `seen` and is
        // compared once AskBox has returned.
        WhenShown([&] {
            const auto shown = VisibleBoxes<AskMsgForm>();
            ASSERT_EQ(shown.size(), 1U);
            seen = {shown[0]->caption().toStdString(), shown[0]->Label1->text().toStdString(),
                    shown[0]->Label2->text().toStdString()};
            c.answer(*shown[0]);
            // If the answer under test leaves the box open, the failure is recorded and YES is
            // clicked, so that AskBox returns instead of blocking the run.
            if (!VisibleBoxes<AskMsgForm>().empty()) {
                ADD_FAILURE() << "the box did not close";
                shown[0]->CmdYES->click();
            }
        });
        EXPECT_EQ(boxes.AskBox("Delete the region?", "It cannot be undone."), c.yes);
        EXPECT_EQ(seen, (std::vector<std::string>{"Question", "Delete the region?",
                                                  "It cannot be undone."}));
        EXPECT_TRUE(VisibleBoxes<AskMsgForm>().empty());
    }
    EXPECT_FALSE(boxes.askMsgForm.isLoaded()) << "the close box unloads the question";
}

TEST_F(MessageFormsTest, QuestionOpensAtItsStoredPlaceAndTheNextWhereTheUserLeftIt) {
    // Positions are stored in twips, 15 to a pixel here: 3000 and 4500 must open the box at 200,
    // 300. The key is the position key followed by the window's name.
    server.tools->longs[{"UI\\WindowPositions\\AskMsgForm", "Left"}] = 3000;
    server.tools->longs[{"UI\\WindowPositions\\AskMsgForm", "Top"}] = 4500;
    QPoint first;
    WhenShown([&] {
        AskMsgForm* box = VisibleBoxes<AskMsgForm>().at(0);
        first = box->pos();
        // The box is moved before it is answered, because the place it has when it closes is where
        // the next question must open.
        box->move(310, 420);
        box->CmdYES->click();
    });
    EXPECT_TRUE(boxes.AskBox("First?", ""));
    EXPECT_EQ(first, QPoint(200, 300));

    QPoint second;
    WhenShown([&] {
        AskMsgForm* box = VisibleBoxes<AskMsgForm>().at(0);
        second = box->pos();
        box->CmdNO->click();
    });
    EXPECT_FALSE(boxes.AskBox("Second?", ""));
    EXPECT_EQ(second, QPoint(310, 420));
}

TEST_F(MessageFormsTest, KillMsgClosesTheInformationBoxAsOkWouldAndRefreshesTheSliderDisplay) {
    // The slider display is refreshed only while the expert main window is open, so the flag is
    // needed for the counts below.
    state.open.expertMainFrm = true;
    bool visibleWhileShown = false;
    WhenShown([&] {
        // Read before the kill, because closing the box clears the flag.
        visibleWhileShown = state.infoMsgVisible;
        boxes.KillInfoMessage();
    });
    boxes.InfoBox("Move the Tubus slider to position  'KYR'", "");
    EXPECT_TRUE(visibleWhileShown);
    EXPECT_FALSE(state.infoMsgVisible);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(VisibleBoxes<InfoMsgForm>().empty());
    EXPECT_FALSE(boxes.infoMsgForm.isLoaded());

    WhenShown([] { VisibleBoxes<InfoMsgForm>().at(0)->CmdClose->click(); });
    boxes.InfoBox("Again", "");
    EXPECT_EQ(refreshes, 2) << "OK does the same";
}

TEST_F(MessageFormsTest, KillMsgWithoutABoxShowsNothingAndRefreshesOnlyALoadedMainWindow) {
    for (bool expertOpen : {false, true}) {
        SCOPED_TRACE(expertOpen);
        // The counter belongs to the fixture and would otherwise carry over from one pass to the
        // next.
        refreshes = 0;
        state.open.expertMainFrm = expertOpen;
        boxes.KillInfoMessage();
        EXPECT_FALSE(boxes.infoMsgForm.isLoaded());
        EXPECT_TRUE(VisibleBoxes<InfoMsgForm>().empty());
        EXPECT_FALSE(state.infoMsgVisible);
        EXPECT_EQ(refreshes, expertOpen ? 1 : 0);
    }
}

TEST_F(MessageFormsTest, ErrorBoxWithAnEmptySecondLineShowsOneLine) {
    for (const std::string second : {"", "Check the cable."}) {
        SCOPED_TRACE(second);
        // Both start opposite to what the one-line case expects, so a callback that never ran
        // would fail that pass.
        bool firstShown = false;
        bool secondShown = true;
        WhenShown([&] {
            ErrorMsgForm* box = VisibleBoxes<ErrorMsgForm>().at(0);
            EXPECT_EQ(box->caption(), "ERROR");
            // The rendered panel is examined at each label's place, because a label's text alone
            // would not prove that anything was painted there.
            const QImage panel = box->Picture2->grab().toImage();
            firstShown = HasText(panel, box->Label1->geometry());
            secondShown = HasText(panel, box->Label2->geometry());
            box->CmdClose->click();
        });
        boxes.ErrorBox("The scan head does not answer.", second);
        EXPECT_TRUE(firstShown);
        EXPECT_EQ(secondShown, !second.empty());
        EXPECT_TRUE(VisibleBoxes<ErrorMsgForm>().empty());
    }
}

TEST_F(MessageFormsTest, ErrorWhileAnotherErrorBoxIsOpenOpensASecondBox) {
    std::size_t openTogether = 0;
    WhenShown([&] {
        // The calls nest. This callback runs in the first box's loop and queues the inner one,
        // then opening the second box blocks here. The inner one runs in the second box's loop,
        // where both boxes are visible.
        WhenShown([&] {
            openTogether = VisibleBoxes<ErrorMsgForm>().size();
            // The box is picked by its text, as the order of the list is not fixed. The second
            // must close first, so that its blocking call returns to the code that closes the
            // first.
            for (ErrorMsgForm* box : VisibleBoxes<ErrorMsgForm>())
                if (box->Label1->text() == "second")
                    box->CmdClose->click();
        });
        boxes.ErrorBox("second", "");
        VisibleBoxes<ErrorMsgForm>().at(0)->CmdClose->click();
    });
    boxes.ErrorBox("first", "");
    EXPECT_EQ(openTogether, 2U);
    EXPECT_TRUE(VisibleBoxes<ErrorMsgForm>().empty());
}

// Hears the events the sink hands on, noting whether a box was open then.
class EventsDuringBox : public ISystemEventTarget {
public:
    void OnSystemEvent(std::int32_t code, const platform::Variant&) override {
        // Code 2 is noted as "2 open" while an error box is visible and as "2" otherwise.
        heard.push_back(std::to_string(code) +
                        (VisibleBoxes<ErrorMsgForm>().empty() ? "" : " open"));
    }
    void OnFullSystemEvent(std::int32_t, const std::string&, std::int32_t,
                           const platform::Variant&) override {}
    std::vector<std::string> heard;
};

TEST_F(MessageFormsTest, SystemEventPostedWhileABoxWaitsIsDispatchedBeforeItCloses) {
    EventsDuringBox events;
    const platform::ComPtr<EventClass> sink = EventClass::Create(server.app, &events);
    // Creating the sink connected it to the fake application. It is the only one there, so the
    // first entry is the one to deliver to.
    const platform::ComPtr<platform::IDispatch> delivered = server.app->sinks.begin()->second;
    WhenShown([&] {
        // Posted as the automation server posts its events, then the box closed after it.
        platform::uiQueue().post([&] {
            (void)platform::callMethod(delivered, kyr7vba::EKyr7ApplicationEvents::SystemEvent.id,
                                       std::int32_t{2}, platform::Variant());
        });
        // Posted after the event and run in that order, so the box is still open when the event
        // arrives. If the waiting box did not serve this queue, ErrorBox would not return.
        platform::uiQueue().post([] { VisibleBoxes<ErrorMsgForm>().at(0)->CmdClose->click(); });
    });
    boxes.ErrorBox("Waiting", "");
    EXPECT_EQ(events.heard, std::vector<std::string>{"2 open"});
    // The sink holds a plain pointer to `events`, so it is disconnected before that object goes
    // out of scope.
    sink->Disconnect();
}

TEST_F(MessageFormsTest, WithoutAPersonBoxesTakeThePresetAnswerAndLogTheirTwoLines) {
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    state.open.expertMainFrm = true;
    // The preset serves one question only. The second, with the same first line, falls back to the
    // default button.
    platform::presetAnswer("Overwrite", platform::IDYES, 1);
    EXPECT_TRUE(boxes.AskBox("Overwrite the file?", "invented.kyr"));
    EXPECT_FALSE(boxes.AskBox("Overwrite the file?", "again")) << "the default button is NO";
    boxes.InfoBox("Move the Tubus slider to position  'TV'", "");
    boxes.ErrorBox("DDS: Contrast to low!", "");

    const auto log = platform::dialogLog();
    ASSERT_EQ(log.size(), 4U);
    EXPECT_EQ(log[0].caption, "Question");
    // The log joins the two lines with a line break, so a box with an empty second line ends in
    // one, as the information box's entry shows.
    EXPECT_EQ(log[0].text, "Overwrite the file?\ninvented.kyr");
    EXPECT_EQ(log[0].answer, platform::IDYES);
    EXPECT_EQ(log[1].answer, platform::IDNO);
    EXPECT_EQ(log[2].caption, "Info message ...");
    EXPECT_EQ(log[2].text, "Move the Tubus slider to position  'TV'\n");
    EXPECT_EQ(log[3].caption, "ERROR");
    EXPECT_EQ(log[3].answer, platform::IDOK);
    EXPECT_FALSE(state.infoMsgVisible);
    // Four boxes were answered, but the display is refreshed just once.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(VisibleBoxes<MessageForm>().empty());
}

} // namespace
} // namespace kyr710
