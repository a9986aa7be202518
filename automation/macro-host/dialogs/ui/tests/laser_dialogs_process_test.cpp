// The laser control dialog on the real servers: the automation server with these dialogs, the
// data server in this process and the hardware control program in a process of its own on the
// offline instrument. The dialog lists the instrument's lasers in its order, a state button
// reaches the hardware and the recording's entry of that laser (announced to the listeners), and
// a laser switched by another client reaches the dialog as a queued event.
#include <automation/macro-host/dialogs/ui/laser_dialog.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/qt_server_ui.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_server_process_fixture.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/dialogs/ui/tabbed_list.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/data-server-objects/recording_walk.h>
#include <automation/object-model/events/system_event_listener.h>
#include <automation/object-model/root/kyr.h>

#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/base/clock.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QApplication>

namespace kyr7vba {
namespace {

using platform::testing::WaitProcessingEvents;
using H = mavik::ILaser;

// A listener that keeps a copy of each property event, in order of arrival, for the tests to
// search afterwards.
struct PropertyEvents : CSystemEventListener {
    struct Seen {
        std::int32_t eventNr;
        std::string name;
        std::int32_t propertyNr;
        std::int32_t value;
    };
    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, platform::Variant& value) override {
        // The name is copied because a string_view does not own its text. A value that cannot be
        // read as an integer is kept as -99.
        seen.push_back({eventNr, std::string(objectName), propertyNr, value.toI4().valueOr(-99)});
    }
    std::vector<Seen> seen;
};

// The fixture adds two things to the running servers: a listener for the announced events and a
// place for a second hardware client.
class LaserProcessTest : public test_support::DialogServerProcessFixture {
protected:
    void SetUp() override {
        // The base comes first, since the root and the application used below are the server's.
        DialogServerProcessFixture::SetUp();
        ASSERT_TRUE(Root().Login(1));
        ASSERT_TRUE(m_server.Application()->Listeners().AddDialog(&m_events));
    }
    // This undoes SetUp in reverse: the listener is taken out and the second client let go before
    // the base tears the servers down.
    void TearDown() override {
        (void)m_server.Application()->Listeners().RemoveDialog(&m_events);
        m_other.Release();
        DialogServerProcessFixture::TearDown();
    }
    CLaserDialog* Open() {
        // The dialog is opened through the root object's dispatch interface, as a caller from
        // outside would do it, and not by building the window directly.
        auto shown = platform::invokeDispatch(m_server.Root().get(), IKyr7::ShowLaserDialog.id,
                                              platform::InvokeKind::Method, {});
        EXPECT_TRUE(shown);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* laser = dynamic_cast<CLaserDialog*>(window); laser && laser->isVisible())
                return laser;
        // Null means that no visible laser window was found; the tests assert on it before they go
        // on.
        return nullptr;
    }
    const CDispatchDriver<HardwareFace>* Hardware() {
        return m_server.Root()->Links()->GetHardware();
    }
    // The recording's laser entries, by the laser they name.
    CDispatchDriver<OleLaserFace> Entry(const std::string& laser) {
        const CDispatchDriver<OleRecordingFace> recording(m_server.Root()->Links()->GetRecording());
        for (const auto& entry :
             ItemsOf<OleLaserFace>(
                 recording.Step<AcquisitionCollectionFace, ostra::IOleRecording::Lasers>())
                 .items)
            if (entry.Call<ostra::IOleLaser::IdAvailableLaser>() == laser)
                return entry;
        // An unbound driver says that the recording has no entry for this laser; callers ask
        // IsBound().
        return {};
    }
    std::int32_t StateOf(const std::string& laser) {
        // A new laser set is attached for each question, so the state comes from the hardware and
        // no selection made elsewhere is moved. The answer is -1 if the hardware cannot be
        // attached or has no laser of that name.
        CMavikLasers lasers;
        return lasers.Attach(Hardware()) && lasers.SelectByName(laser) ? lasers.Item<H::lState>()
                                                                       : -1;
    }

    PropertyEvents m_events;
    CMavikLasers m_other;
};

TEST_F(LaserProcessTest, TheDialogListsTheLasersAndAStateButtonReachesHardwareAndRecording) {
    CLaserDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CMavikLasers lasers;
    ASSERT_TRUE(lasers.Attach(Hardware()));
    auto* list = Control<CTabbedList>(*dialog, kLaserListId);
    ASSERT_EQ(list->count(), lasers.GetCount());
    ASSERT_GT(list->count(), 1);
    for (int i = 0; i < list->count(); ++i) {
        // Row i of the list must be laser i of the hardware, which is how the loop checks the
        // order as well as the names.
        ASSERT_TRUE(lasers.SelectByIndex(i));
        // A row starts with a space, the name and a tab. The tab matters: without it a name would
        // also match a longer one beginning with the same letters.
        EXPECT_TRUE(list->item(i)->text().startsWith(QString::fromStdString(
            " " + lasers.Item<mavik::FamilyCommonRows<mavik::kLaserIds>::strName>() + "\t")))
            << list->item(i)->text().toStdString();
    }
    // The first laser the recording has an entry for.
    int row = -1;
    std::string name;
    // The loop condition is tested before the body runs again, so once a row is found, name still
    // holds the laser of that row.
    for (int i = 0; i < list->count() && row < 0; ++i) {
        ASSERT_TRUE(lasers.SelectByIndex(i));
        name = lasers.Item<mavik::FamilyCommonRows<mavik::kLaserIds>::strName>();
        if (Entry(name).IsBound())
            row = i;
    }
    ASSERT_GE(row, 0) << "the recording names no laser of the instrument";
    // The state buttons act on the selected laser, so the row is chosen before the click.
    list->setCurrentRow(row);
    Control<CKyrRadioCtrl>(*dialog, kLaserOnId)->click();
    // One click has two effects in two places, the state in the hardware program and the acquire
    // flag in the recording. Each is waited for on its own.
    ASSERT_TRUE(WaitProcessingEvents([&] { return StateOf(name) == eLaserOn; }));
    ASSERT_TRUE(
        WaitProcessingEvents([&] { return Entry(name).Call<ostra::IOleLaser::Acquire>() != 0; }));

    // The offline instrument's lasers have no power control, and so no standby: "&Off" ends the
    // acquisition as "&Standby" would.
    EXPECT_FALSE(Control<CKyrRadioCtrl>(*dialog, kLaserStandbyId)->isEnabled());
    // Events from switching on are dropped here; otherwise the search below could find the
    // announcement for "On" and its value instead of the one for "Off".
    m_events.seen.clear();
    Control<CKyrRadioCtrl>(*dialog, kLaserOffId)->click();
    EXPECT_TRUE(WaitProcessingEvents([&] { return StateOf(name) == eLaserOff; }));
    EXPECT_TRUE(
        WaitProcessingEvents([&] { return Entry(name).Call<ostra::IOleLaser::Acquire>() == 0; }));
    // This gives the value of the first announcement for the recording's entry, or -99 as long as
    // none has arrived.
    const auto announced = [&] {
        for (const auto& e : m_events.seen)
            if (e.eventNr == enumPropertyEvent::ePropertyEventKyr7Vba && e.name == "LaserAcquire" &&
                e.propertyNr == 3)
                return e.value;
        return -99;
    };
    EXPECT_TRUE(WaitProcessingEvents([&] { return announced() != -99; }));
    // The wait above ends with any announcement; this checks that it reports the acquisition as
    // ended.
    EXPECT_EQ(announced(), 0);
    // The hardware's own event came through the queue as well.
    EXPECT_TRUE(std::any_of(m_events.seen.begin(), m_events.seen.end(), [&](const auto& e) {
        // The two events share property number 3 and differ in source and name: the hardware's
        // carries the laser's name, the recording's the text "LaserAcquire".
        return e.eventNr == enumPropertyEvent::ePropertyEventLaser && e.name == name &&
               e.propertyNr == 3;
    }));
    dialog->close();
}

TEST_F(LaserProcessTest, ALaserSwitchedByAnotherClientMovesTheStateRadio) {
    CLaserDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    auto* list = Control<CTabbedList>(*dialog, kLaserListId);
    ASSERT_GT(list->count(), 0);
    // Row 0 is selected so that the frame caption read next names a known laser, the one the other
    // client will switch.
    list->setCurrentRow(0);
    const std::string name =
        Control<CKyrFrameCtrl>(*dialog, kLaserFrameId)->GetCaption().toStdString();

    // Another client of the hardware program: a document of its own.
    auto document = platform::createObject("Mavik.Document");
    ASSERT_TRUE(document);
    // The second client goes through its own document down to the hardware objects and does not
    // use the server's links, so the dialog can learn of the change only from the hardware's
    // event.
    const CDispatchDriver<MavikFace> mavik(*document);
    const auto hardware = mavik.Step<HardwareFace, mavik::IMavik::pHardwareObjects>();
    ASSERT_TRUE(m_other.Attach(&hardware));
    ASSERT_TRUE(m_other.SelectByName(name));
    // The radio may already show the first state, but the second and third are real changes. The
    // sequence ends with On, which the picture checks below rely on.
    for (const std::int32_t state : {eLaserOn, eLaserOff, eLaserOn}) {
        SCOPED_TRACE(state);
        m_other.PutItem<H::lState>(state);
        const int radio = state == eLaserOn ? kLaserOnId : kLaserOffId;
        // The event arrives through the queue, so the radio is polled while events are processed;
        // on failure the number of events seen is printed.
        EXPECT_TRUE(WaitProcessingEvents([&] {
            return Control<CKyrRadioCtrl>(*dialog, radio)->GetValue();
        })) << m_events.seen.size()
            << " property events";
    }
    // The window shows the list and the checked radio.
    const QImage shot = test_support::Shot(*dialog, "laser");
    EXPECT_TRUE(test_support::DrawsText(shot, *dialog, *list));
    EXPECT_TRUE(list->item(0)->text().endsWith("\tOn"));
    auto* on = Control<CKyrRadioCtrl>(*dialog, kLaserOnId);
    auto* off = Control<CKyrRadioCtrl>(*dialog, kLaserOffId);
    // Counts the dark pixels in a square at the left end of a radio, as wide as the radio is high,
    // where its mark is drawn.
    const auto dark = [&](QWidget* radio) {
        // The picture is of the whole dialog, so the radio's corner is converted to the dialog's
        // coordinates.
        const QPoint at = radio->mapTo(dialog, QPoint(0, 0));
        int n = 0;
        for (int y = 0; y < radio->height(); ++y)
            for (int x = 0; x < radio->height(); ++x)
                n += qGray(shot.pixel(at.x() + x, at.y() + y)) < 100 ? 1 : 0;
        return n;
    };
    // The dot of the checked radio must add more than four dark pixels, which leaves room for
    // small differences in how the two are drawn.
    EXPECT_GT(dark(on), dark(off) + 4);
    dialog->close();
}

} // namespace
} // namespace kyr7vba
