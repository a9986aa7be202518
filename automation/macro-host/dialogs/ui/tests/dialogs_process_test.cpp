// The server's dialogs on the real servers: the automation server as the program starts it with
// these dialogs, the data server in this process and the hardware control program in a process of
// its own on the offline instrument. The boot dialog logs in on the offline instrument (or not at
// all), the Tools object's colour choice opens the palette on the data server's predefined
// colours, the configurations dialog stores, applies and deletes through the Tools object, and
// the ratio dialog edits a data channel of the current recording's ratio track.
#include <automation/macro-host/dialogs/ui/boot_dialog.h>
#include <automation/macro-host/dialogs/ui/channel_color_popup_dialog.h>
#include <automation/macro-host/dialogs/ui/configurations_dialog.h>
#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/qt_server_ui.h>
#include <automation/macro-host/dialogs/ui/ratio_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_server_process_fixture.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/data-server-objects/recording_walk.h>
#include <automation/object-model/events/system_event_listener.h>
#include <automation/object-model/root/kyr.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/clock.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/owner_draw_button.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace kyr7vba {
namespace {

using test_support::OnceOpen;

using DialogsProcessTest = test_support::DialogServerProcessFixture;

// Cancel is tried before the login button, so the check that nobody is logged in runs on a server
// no test step has logged in yet. The closing Logout ends the session here, and TearDown then
// finds nobody logged in and skips its own.
TEST_F(DialogsProcessTest, BootDummyLogsInOnTheOfflineInstrumentAndCancelLogsNothingIn) {
    CBootDialog cancelled(m_services, nullptr);
    // The press has to be arranged before DoModal. DoModal comes back only after the window
    // closes, and the timer inside OnceOpen fires from the event loop that runs meanwhile. The
    // same order holds wherever OnceOpen is used below.
    OnceOpen<CBootDialog>(
        [](CBootDialog& open) { Control<CKyrButtonCtrl>(open, kBootCancelId)->click(); });
    EXPECT_EQ(cancelled.DoModal(), platform::IDCANCEL);
    EXPECT_FALSE(Root().IsLoggedIn());

    CBootDialog dummy(m_services, nullptr);
    OnceOpen<CBootDialog>(
        [](CBootDialog& open) { Control<CKyrButtonCtrl>(open, kBootDummyId)->click(); });
    EXPECT_EQ(dummy.DoModal(), platform::IDOK);
    EXPECT_TRUE(Root().IsLoggedIn());
    EXPECT_TRUE(Root().GetIsDummyBooted());
    EXPECT_TRUE(Root().Logout());
}

// What a maintenance command of the user interface asks before it runs.
TEST_F(DialogsProcessTest, ThePasswordCheckOfTheRootOpensOnlyForTheRightWord) {
    ASSERT_TRUE(Root().Login(1));
    // Goes through the root's dispatch entry, as a client would, instead of building the dialog
    // here. A call that fails, or an answer that does not convert to a bool, counts as not
    // granted; the later expectation of true is what shows that the entry really answers.
    const auto check = [&] {
        auto granted =
            platform::invokeDispatch(m_server.Root().get(), IKyr7::DoPasswordCheckDialog.id,
                                     platform::InvokeKind::Method, {});
        return granted && granted->toBool().valueOr(false);
    };
    OnceOpen<CPasswordDialog>(
        [](CPasswordDialog& open) { Control<QPushButton>(open, kPasswordCancelId)->click(); });
    EXPECT_FALSE(check());
    OnceOpen<CPasswordDialog>([](CPasswordDialog& open) {
        Control<QLineEdit>(open, kPasswordEditId)->setText("thimble");
        Control<QPushButton>(open, kPasswordOkId)->click();
    });
    EXPECT_TRUE(check());
    EXPECT_TRUE(Root().Logout());
}

// The number of colours and the second colour are read straight from the data server's table
// first. They are then compared with the buttons the palette enables and with the value
// SelectChannelColor returns, so the two routes check each other.
TEST_F(DialogsProcessTest, TheToolsColourChoiceShowsTheDataServersColoursAndAnswersThePress) {
    ASSERT_TRUE(Root().Login(1));
    const platform::ComPtr<platform::IDispatch> tools = Root().NewToolsObject();
    ASSERT_TRUE(tools);
    const platform::ComPtr<platform::IDispatch> table = m_services.ChannelColorTable();
    ASSERT_TRUE(table);
    // A failed call becomes -1, which the lower bound below turns into a test failure.
    const std::int32_t count =
        platform::call<ostra::IOlePredefinedChannelColors::Count>(table).valueOr(-1);
    // The test presses the second button, so at least two colours are needed. The upper bound
    // matters because the enabled buttons are compared with the count: a table larger than the
    // palette could never match.
    ASSERT_GT(count, 1);
    ASSERT_LE(count, kPaletteButtonCount);
    // Index 1 is the second entry, counted from zero. It belongs to the button
    // kPaletteFirstButtonId + 1 that is pressed below.
    const std::int32_t second =
        platform::call<ostra::IOlePredefinedChannelColors::Value>(table, 1).valueOr(-1);

    int enabled = 0;
    // The enabled buttons are counted before the press, while the palette is still open. Capturing
    // the local counter by reference works because the dispatch call below returns only after the
    // window has closed.
    OnceOpen<CChannelColorPopupDialog>([&](CChannelColorPopupDialog& open) {
        for (int i = 0; i < kPaletteButtonCount; ++i)
            enabled += Control<QWidget>(open, kPaletteFirstButtonId + i)->isEnabled() ? 1 : 0;
        Control<platform::OwnerDrawButton>(open, kPaletteFirstButtonId + 1)->click();
    });
    // Starts at 0 and is passed by reference, so a value other than 0 afterwards can only have
    // been written by the call.
    platform::Variant success(std::int16_t{0});
    auto chosen = platform::invokeDispatch(
        tools.get(), IKyr7Tools::SelectChannelColor.id, platform::InvokeKind::Method,
        platform::makeArgs(platform::Variant(100), platform::Variant(100),
                           platform::Variant::byRef(success)));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(enabled, count);
    EXPECT_EQ(chosen->toI4().valueOr(-1), second);
    EXPECT_NE(success.toI4().valueOr(0), 0);
    EXPECT_TRUE(Root().Logout());
}

// The events the queue delivers to the server's listeners.
struct EventLog : CSystemEventListener {
    // Numbers are kept in order of delivery, duplicates included. The event number arrives by
    // reference but is left as it came, and the event's value is ignored.
    void OnSystemEvent(std::int32_t& eventNr, platform::Variant&) override {
        seen.push_back(eventNr);
    }
    // Searches everything logged since the list was last cleared. A test that waits twice for the
    // same number must clear `seen` in between, or the first event satisfies the second wait.
    bool Saw(std::int32_t eventNr) const {
        return std::find(seen.begin(), seen.end(), eventNr) != seen.end();
    }
    std::vector<std::int32_t> seen;
};

using Track = CDispatchDriver<OleTrackFace>;

// A logged-in server with a Tools object and an event log listening. Tests drive the dialog
// through Run and then check the result elsewhere: in the registry with Stored, on the data
// server, or in the events.
class ConfigurationsProcessTest : public DialogsProcessTest {
protected:
    // The server must be up before Login, and the Tools object is taken from the logged-in root.
    void SetUp() override {
        DialogsProcessTest::SetUp();
        ASSERT_TRUE(Root().Login(1));
        m_tools = Root().NewToolsObject();
        ASSERT_TRUE(m_server.Application()->Listeners().AddDialog(&m_events));
    }
    // The listener is removed while the application object is still there, because the base
    // TearDown logs out and ends the server. Only the address of m_events was registered, so it
    // must not stay listed beyond this fixture. The result is ignored since googletest calls
    // TearDown even when SetUp stopped before registering.
    void TearDown() override {
        (void)m_server.Application()->Listeners().RemoveDialog(&m_events);
        DialogsProcessTest::TearDown();
    }
    // A track of the recording as the object model hands it out (IOstraTrack).
    platform::ComPtr<platform::IDispatch> TrackAt(std::int32_t index) {
        // Filled in by the call but not read; callers test the returned pointer, which is null
        // when the call fails or gives no object.
        platform::Variant found(std::int16_t{0});
        auto track = platform::invokeDispatch(
            Root().NewRecordingObject().get(), IOstraRecording::TrackObjectByIndex.id,
            platform::InvokeKind::Method,
            platform::makeArgs(platform::Variant(index), platform::Variant::byRef(found)));
        return track ? track->toDispatch().valueOr(nullptr) : nullptr;
    }
    // Opens the dialog through the Tools object and runs `act` on it.
    void Run(bool trackMode, const platform::ComPtr<platform::IDispatch>& track,
             std::function<void(CConfigurationsDialog&)> act) {
        // LoadSaveConfiguration does not return while its modal dialog is open, so `act` must
        // finish by closing it, with Close or with Apply. The expected answer is 1 for both ways
        // out. Recording mode is run with a null track.
        OnceOpen<CConfigurationsDialog>(std::move(act));
        auto done = platform::invokeDispatch(
            m_tools.get(), IKyr7Tools::LoadSaveConfiguration.id, platform::InvokeKind::Method,
            platform::makeArgs(platform::Variant(static_cast<std::int16_t>(trackMode ? 1 : 0)),
                               platform::Variant(track)));
        ASSERT_TRUE(done);
        EXPECT_EQ(done->toI4().valueOr(0), 1);
    }
    static QComboBox& Names(CConfigurationsDialog& open) {
        return *Control<QComboBox>(open, kConfigurationsComboId);
    }
    static void Press(CConfigurationsDialog& open, int id) {
        Control<QPushButton>(open, id)->click();
    }
    // Reads the names from the registry through CTools, independently of the dialog's own list.
    // Only direct subkeys are listed: with "a\b" below the key, the result holds "a" alone.
    std::vector<std::string> Stored(std::string_view key) const {
        std::vector<std::string> names;
        const CTools& tools = *m_server.Application()->Tools();
        for (std::int32_t i = 0; i < tools.CountSubKeys(key); ++i)
            names.push_back(tools.SubKeyName(i, key));
        return names;
    }
    // Events reach the log through the queue and not within the call that causes them, so the wait
    // has to keep processing events while it looks.
    bool WaitForEvent(std::int32_t eventNr) {
        return platform::testing::WaitProcessingEvents([&] { return m_events.Saw(eventNr); });
    }

    platform::ComPtr<platform::IDispatch> m_tools;
    EventLog m_events;
};

// The registry lies in a fresh temporary folder, which is why the list starts empty.
TEST_F(ConfigurationsProcessTest, AFirstRecordingConfigurationIsStoredUnderATypedName) {
    Run(false, nullptr, [](CConfigurationsDialog& open) {
        EXPECT_EQ(open.windowTitle(), "Recording Configurations");
        EXPECT_EQ(Names(open).count(), 0);
        // Setting the edit text adds no entry to a combo box, so the rise from 0 to 1 entries
        // below comes from Store.
        Names(open).setEditText("Dual GFP");
        Press(open, kConfigurationsStoreId);
        EXPECT_TRUE(open.isVisible()); // Store keeps the dialog open
        ASSERT_EQ(Names(open).count(), 1);
        EXPECT_EQ(Names(open).itemText(0), "Dual GFP");
        Press(open, kConfigurationsCloseId);
    });
    // The dialog's list could show a name that was never saved; this looks at the key itself.
    EXPECT_EQ(Stored("UI\\RecordSettings"), std::vector<std::string>{"Dual GFP"});
    EXPECT_TRUE(WaitForEvent(enumEvent::eEventRecordingNameChanged));
}

// Three different colours tell the steps apart. 0x0000FF goes into the first store, 0x00FF00 into
// the second, and 0xFF0000 is set on the live channel before Apply. Reading 0x00FF00 at the end
// therefore means the second store replaced the first and Apply loaded it over the live value.
TEST_F(ConfigurationsProcessTest, ATrackConfigurationStoredAgainOverwritesAndRenamesTheTrack) {
    const platform::ComPtr<platform::IDispatch> track = TrackAt(0);
    ASSERT_TRUE(track);
    const auto name = [&] { return platform::call<IOstraTrack::Name>(track).valueOr(""); };
    // The colour of the track's active channel is part of its configuration.
    const CDispatchDriver<OleDataChannelFace> channel(
        ItemNamed(DataChannelsOf(TrackByMultiplexOrder(Root().Links()->GetRecording(), 0)), "Ch1"));
    ASSERT_TRUE(channel.IsBound());
    // Asks the data server anew on each call, so it shows the colour at that moment and not the
    // one last written here.
    const auto colour = [&] { return channel.Call<ostra::IOleDataChannel::ColorRef>(); };
    channel.Put<ostra::IOleDataChannel::ColorRef>(std::int32_t{0x0000FF});
    Run(true, track, [](CConfigurationsDialog& open) {
        EXPECT_EQ(open.windowTitle(), "Track Configurations");
        Names(open).setEditText("Alpha");
        Press(open, kConfigurationsStoreId);
        Press(open, kConfigurationsCloseId);
    });
    // The track was never named "Alpha" by the test, so storing a track configuration also gives
    // the track the typed name.
    EXPECT_EQ(name(), "Alpha");
    EXPECT_TRUE(WaitForEvent(enumEvent::eEventTrackNameChanged));

    // Without this, the name event of the first store would already satisfy the wait after the
    // second one.
    m_events.seen.clear();
    m_ui.answer = platform::IDYES; // the Tools object asks before it overwrites
    // The track gets another name first, so finding "Alpha" afterwards shows that the second store
    // renamed it and that the name is not left over from the first.
    ASSERT_TRUE(platform::put<IOstraTrack::Name>(track, "Renamed").ok());
    channel.Put<ostra::IOleDataChannel::ColorRef>(std::int32_t{0x00FF00});
    Run(true, track, [](CConfigurationsDialog& open) {
        ASSERT_EQ(Names(open).count(), 1);
        EXPECT_EQ(Names(open).currentText(), "Alpha"); // the first entry is selected
        Press(open, kConfigurationsStoreId);
        // Overwriting replaces the stored configuration under its name and adds no second entry to
        // the list.
        EXPECT_EQ(Names(open).count(), 1);
        Press(open, kConfigurationsCloseId);
    });
    EXPECT_EQ(name(), "Alpha");
    EXPECT_TRUE(WaitForEvent(enumEvent::eEventTrackNameChanged));

    // Apply loads what the second store kept and closes the dialog.
    channel.Put<ostra::IOleDataChannel::ColorRef>(std::int32_t{0xFF0000});
    // Taken inside the action, straight after the press, because by the time Run returns the
    // dialog is gone in any case. No Close is pressed here; Apply alone has to end the dialog.
    bool closed = false;
    Run(true, track, [&](CConfigurationsDialog& open) {
        Press(open, kConfigurationsApplyId);
        closed = !open.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(colour(), 0x00FF00);
}

TEST_F(ConfigurationsProcessTest, TheWindowShowsItsCaptionListAndButtons) {
    Run(false, nullptr, [](CConfigurationsDialog& open) {
        const QImage shot = test_support::Shot(open, "configurations");
        EXPECT_EQ(open.windowTitle(), "Recording Configurations");
        // QPushButton::text() keeps the ampersand that marks the shortcut letter, hence "&Close".
        // The picture must come from the same open window, since each button is looked up in it by
        // its position.
        test_support::ExpectButtons(shot, open,
                                    {{kConfigurationsStoreId, "Store"},
                                     {kConfigurationsApplyId, "Apply"},
                                     {kConfigurationsDeleteId, "Delete"},
                                     {kConfigurationsCloseId, "&Close"}});
        Press(open, kConfigurationsCloseId);
    });
}

// Three rounds on the same two keys: a good name answered No, unacceptable names with the answer
// set to Yes, and the good name answered Yes. Only the last may remove anything.
TEST_F(ConfigurationsProcessTest, DeleteAnsweredNoAndNamesThatLeaveTheKeyDeleteNothing) {
    const CTools& tools = *m_server.Application()->Tools();
    // Creates "a" with a subkey "b", so a name containing a separator has something real to hit if
    // it were joined to the key unchecked.
    ASSERT_TRUE(tools.CreateKey("UI\\RecordSettings\\a\\b"));
    ASSERT_TRUE(tools.CreateKey("UI\\RecordSettings\\Kept"));
    m_ui.answer = platform::IDNO;
    Run(false, nullptr, [](CConfigurationsDialog& open) {
        Names(open).setCurrentIndex(Names(open).findText("Kept"));
        Press(open, kConfigurationsDeleteId);
        Press(open, kConfigurationsCloseId);
    });
    EXPECT_EQ(Stored("UI\\RecordSettings"), (std::vector<std::string>{"a", "Kept"}));
    // RecordingUi keeps a box as caption, colon and text. Finding the question shows that Delete
    // got as far as asking and that the answer No kept the key.
    EXPECT_NE(std::find(m_ui.boxes.begin(), m_ui.boxes.end(),
                        "Question: Delete this Configuration:\nKept"),
              m_ui.boxes.end());

    // With Yes as the answer, a question would no longer protect the keys, so only the refusal of
    // the name can. The boxes are cleared so that the count below covers this round alone.
    m_ui.answer = platform::IDYES;
    m_ui.boxes.clear();
    Run(false, nullptr, [](CConfigurationsDialog& open) {
        // The dialog stays open after a refusal, so all the names are tried in one run. Among them
        // are both kinds of slash and "..", which would lead out of the key or below one of its
        // entries.
        for (const char* name : {"", "a\\b", "..", "a/b"}) {
            Names(open).setEditText(name);
            Press(open, kConfigurationsDeleteId);
        }
        Press(open, kConfigurationsCloseId);
    });
    EXPECT_EQ(Stored("UI\\RecordSettings"), (std::vector<std::string>{"a", "Kept"}));
    // Checked separately because Stored lists direct subkeys only and would still show "a" if
    // "a\b" had been deleted.
    EXPECT_TRUE(tools.ExistKey("UI\\RecordSettings\\a\\b"));
    // Each was refused with a message and never asked about.
    ASSERT_EQ(m_ui.boxes.size(), 4u);
    // Four names give four boxes, and each must be the refusal. A question in place of any of them
    // would fail here.
    for (const std::string& box : m_ui.boxes)
        EXPECT_EQ(box, std::string("Error: ") + kConfigurationNameRefusal);

    // Answered Yes, a good name goes.
    Run(false, nullptr, [](CConfigurationsDialog& open) {
        // The answer is still Yes from the round before. After the deletion only "a" is left,
        // hence the count of 1.
        Names(open).setEditText("Kept");
        Press(open, kConfigurationsDeleteId);
        EXPECT_EQ(Names(open).count(), 1);
        Press(open, kConfigurationsCloseId);
    });
    EXPECT_EQ(Stored("UI\\RecordSettings"), std::vector<std::string>{"a"});
}

// Adds the objects the ratio dialog works on. Tests prepare and read the channel "R1" directly on
// the data server, while the dialog is opened through the automation objects, so a value found on
// the channel after OK has gone the whole way.
class RatioProcessTest : public ConfigurationsProcessTest {
protected:
    using D = ostra::IOleDataChannel;
    void SetUp() override {
        ConfigurationsProcessTest::SetUp();
        const auto recording = Root().Links()->GetRecording();
        // The ratio test comes first, so a ratio track is never taken for the second track,
        // whatever its name. Either driver stays unbound if no track matches, which the assertion
        // after the loop catches.
        for (const Track& track : ItemsOf<OleTrackFace>(TracksOf(recording)).items) {
            if (IsRatioTrack(track))
                m_ratioTrack = track;
            else if (track.Call<ostra::IOleTrack::Name>() == "Bleach1")
                m_second = track;
        }
        ASSERT_TRUE(m_ratioTrack.IsBound() && m_second.IsBound());
        m_channel =
            CDispatchDriver<OleDataChannelFace>(ItemNamed(DataChannelsOf(m_ratioTrack), "R1"));
        ASSERT_TRUE(m_channel.IsBound());
        // A renamed channel on the track at the second place.
        auto added = CDispatchDriver<OleDetectionChannelFace>(
            DetectionChannelsOf(m_second).Call<ostra::IOleAcquisitionCollection::AddNew>());
        ASSERT_TRUE(added.IsBound());
        // The dialog lists a source as channel name and track place counted from one, while the
        // data server counts tracks from zero. This channel, on track 1, therefore appears as
        // "ChS1-2".
        added.Put<ostra::IOleDetectionChannel::Name>(std::string("ChS1"));
    }
    // The ratio dialog of "R1" (data channel 0) as the ratio track object's RatioDlg opens it,
    // with `act` run on it; RatioDlg's answer.
    int Open(std::function<void(CRatioDialog&)> act) {
        // The call reports success twice, by the returned track and by this flag, and both are
        // expected.
        platform::Variant found(std::int16_t{0});
        auto track = platform::invokeDispatch(
            Root().NewRecordingObject().get(), IOstraRecording::TrackObjectRatio.id,
            platform::InvokeKind::Method, platform::makeArgs(platform::Variant::byRef(found)));
        EXPECT_TRUE(track && found.toI4().valueOr(0) != 0);
        if (!track)
            return -1;
        // Arranged only after the track is known, so the early return leaves no timer behind
        // waiting for a window. The -1 given on failure equals neither IDOK nor IDCANCEL, so it
        // cannot pass for a button's answer.
        OnceOpen<CRatioDialog>(std::move(act));
        auto answer = platform::invokeDispatch(
            track->toDispatch().valueOr(nullptr).get(), IOstraTrack::RatioDlg.id,
            platform::InvokeKind::Method, platform::makeArgs(platform::Variant(0)));
        return answer ? answer->toI4().valueOr(-1) : -1;
    }
    static void Choose(CRatioDialog& open, int listId, const char* entry) {
        auto* list = Control<QComboBox>(open, listId);
        // An entry that is not offered gives index -1 and stops at the assertion, with its name in
        // the message. Qt emits activated() only for a choice made by the user, so a choice made
        // in code has to be followed by the signal.
        list->setCurrentIndex(list->findText(entry));
        ASSERT_GE(list->currentIndex(), 0) << entry;
        emit list->activated(list->currentIndex());
    }
    static void Type(CRatioDialog& open, int editId, const char* text) {
        auto* edit = Control<QLineEdit>(open, editId);
        // setText() does not emit editingFinished(); the signal sent after it stands for the user
        // leaving the field, which is when the dialog takes the value over.
        edit->setText(text);
        emit edit->editingFinished();
    }
    static QString Shown(CRatioDialog& open, int editId) {
        return Control<QLineEdit>(open, editId)->text();
    }
    // The channel's settings as the data server keeps them.
    std::string Settings() const {
        // One string of type, first source, second source, K1 and K3, for comparing before and
        // after. Tracks are counted from zero here, so a source listed as "Ch2-1" reads "Ch2-0". A
        // further setting the dialog can edit has to be added here, or the Cancel test will not
        // notice it being written.
        return std::to_string(m_channel.Call<D::RatioType>()) + "|" +
               m_channel.Call<D::RatioChannel1>() + "-" +
               std::to_string(m_channel.Call<D::RatioTrack1>()) + "|" +
               m_channel.Call<D::RatioChannel2>() + "-" +
               std::to_string(m_channel.Call<D::RatioTrack2>()) + "|" +
               std::to_string(m_channel.Call<D::RatioConstant1>()) + "|" +
               std::to_string(m_channel.Call<D::RatioConstant3>());
    }

    Track m_ratioTrack;
    Track m_second;
    CDispatchDriver<OleDataChannelFace> m_channel;
};

TEST_F(RatioProcessTest, TypeZeroOpensAsTypeOneAndOkWritesTheSettingsAsShown) {
    // Type 0 has no radio button of its own: the buttons at index 0, 1 and 2 stand for types 1, 2
    // and 3. The dialog checks the first, and OK then stores type 1.
    m_channel.Put<D::RatioType>(std::int32_t{0});
    m_channel.Put<D::RatioChannel1>(std::string("Ch1"));
    m_channel.Put<D::RatioTrack1>(std::int32_t{0});
    m_channel.Put<D::RatioChannel2>(std::string("Ch2"));
    m_channel.Put<D::RatioTrack2>(std::int32_t{0});
    const int result = Open([](CRatioDialog& open) {
        EXPECT_EQ(open.windowTitle(), "Ratio calculation");
        EXPECT_TRUE(Control<QRadioButton>(open, kRatioTypeRadioIds[0])->isChecked());
        // The offered sources: the first track's channels and the renamed one of the second.
        auto* list = Control<QComboBox>(open, kRatioSource2ListIds[1]);
        QStringList offered;
        for (int i = 0; i < list->count(); ++i)
            offered << list->itemText(i);
        EXPECT_EQ(offered, (QStringList{"Ch1-1", "Ch2-1", "Ch3-1", "Ch4-1", "ChS1-2"}));
        // K1 typed in the type 2 row shows in the other rows.
        Type(open, kRatioK1EditIds[1], "2.5");
        // The text is formatted again with two decimals, in the field that was typed in as well:
        // "2.5" becomes "2.50".
        for (const int id : kRatioK1EditIds)
            EXPECT_EQ(Shown(open, id), "2.50") << id;
        // A source chosen in one list shows in every list of that source.
        Choose(open, kRatioSource2ListIds[1], "ChS1-2");
        for (const int id : kRatioSource2ListIds)
            EXPECT_EQ(Control<QComboBox>(open, id)->currentText(), "ChS1-2") << id;
        // A constant that is no number is refused and shows its value again.
        Type(open, kRatioK3EditIds[2], "lots");
        // The first row serves as reference: had the refused text been kept in the third row, the
        // two would differ.
        EXPECT_EQ(Shown(open, kRatioK3EditIds[0]), Shown(open, kRatioK3EditIds[2]));
        EXPECT_NE(Shown(open, kRatioK3EditIds[2]), "lots");
        Control<QPushButton>(open, kRatioOkId)->click();
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(m_channel.Call<D::RatioType>(), 1);
    // The chosen "ChS1-2" is taken apart again: the name "ChS1", and place 2 stored as track 1.
    EXPECT_EQ(m_channel.Call<D::RatioChannel2>(), "ChS1");
    EXPECT_EQ(m_channel.Call<D::RatioTrack2>(), 1);
    EXPECT_DOUBLE_EQ(m_channel.Call<D::RatioConstant1>(), 2.5);
    // Refusing the constant that is no number happened without a message box.
    EXPECT_TRUE(m_ui.boxes.empty());
}

TEST_F(RatioProcessTest, ASourceBehindTheRatioTrackIsResetToTheFirstEntry) {
    // The ratio track moves to the second place; the source stays on the third.
    const std::int32_t ratioOrder = m_ratioTrack.Call<ostra::IOleTrack::MultiplexOrder>();
    m_second.Put<ostra::IOleTrack::MultiplexOrder>(ratioOrder);
    m_ratioTrack.Put<ostra::IOleTrack::MultiplexOrder>(std::int32_t{2});
    // Reads the order back, so the test goes on only if the data server accepted the move; the
    // expected reset depends on it.
    ASSERT_EQ(m_ratioTrack.Call<ostra::IOleTrack::MultiplexOrder>(), 2);
    // Together with track 2 this is the source the dialog names "Ch3-3" in its message.
    m_channel.Put<D::RatioChannel1>(std::string("Ch3"));
    m_channel.Put<D::RatioTrack1>(std::int32_t{2});
    const int result = Open([](CRatioDialog& open) {
        // The message box is answered at once by RecordingUi, so the dialog is already showing the
        // replacement when it is looked at.
        EXPECT_EQ(Control<QComboBox>(open, kRatioSource1ListIds[0])->currentText(), "Ch1-1");
        Control<QPushButton>(open, kRatioOkId)->click();
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_NE(std::find(m_ui.boxes.begin(), m_ui.boxes.end(),
                        "Information: Value 'Ch3-3' not possible.\n\nReset to 'Ch1-1'."),
              m_ui.boxes.end());
    // The replacement is also what OK writes: "Ch1-1" becomes "Ch1" on track 0.
    EXPECT_EQ(m_channel.Call<D::RatioChannel1>(), "Ch1");
    EXPECT_EQ(m_channel.Call<D::RatioTrack1>(), 0);
}

TEST_F(RatioProcessTest, TheWindowShowsThreeFormulaRowsWithTheTypeChecked) {
    m_channel.Put<D::RatioType>(std::int32_t{2});
    (void)Open([](CRatioDialog& open) {
        EXPECT_EQ(open.windowTitle(), "Ratio calculation");
        const QImage shot = test_support::Shot(open, "ratio");
        // Each row's lists and edits lie in a band of their own, below the row before.
        const int rows[][6] = {{1082, 1083, 1084, 1085, 1086, 1087},
                               {1088, 1090, 1091, 1092, 1093, 1094},
                               {1095, 1096, 1099, 1100, 1101, 1104}};
        int bottomOfRowBefore = 0;
        for (const auto& row : rows) {
            // The top starts far below any real position and the bottom at 0, so the row's first
            // control replaces the top and the extremes come from the controls alone.
            int top = 1 << 20, bottom = 0;
            for (const int id : row) {
                const QRect place = Control<QWidget>(open, id)->geometry();
                top = std::min(top, place.top());
                bottom = std::max(bottom, place.bottom());
                EXPECT_TRUE(open.rect().contains(place)) << id;
            }
            // Strictly greater, so two rows may not share even one line of pixels.
            EXPECT_GT(top, bottomOfRowBefore);
            bottomOfRowBefore = bottom;
        }
        // The edits show their constants as drawn text; the type 2 radio alone is checked and
        // its indicator looks unlike the others'.
        for (const int id : {1083, 1093, 1104})
            EXPECT_TRUE(test_support::DrawsText(shot, open, *Control<QWidget>(open, id))) << id;
        int dark[3] = {};
        for (int type = 0; type < 3; ++type) {
            auto* radio = Control<QRadioButton>(open, kRatioTypeRadioIds[type]);
            // Type 2 was stored, which is the button at index 1.
            EXPECT_EQ(radio->isChecked(), type == 1);
            // The indicator's square at the radio's left edge: the check mark is dark.
            const QPoint at = radio->mapTo(&open, QPoint(0, 0));
            // Counts dark pixels in a square as wide as the button is high. Positions are mapped
            // to the window because the picture shows the whole window.
            for (int y = 0; y < radio->height(); ++y)
                for (int x = 0; x < radio->height(); ++x)
                    dark[type] += qGray(shot.pixel(at.x() + x, at.y() + y)) < 100 ? 1 : 0;
        }
        // The checked indicator needs at least five dark pixels more than each of the others, so a
        // small difference in drawing does not count as a check mark.
        EXPECT_GT(dark[1], dark[0] + 4);
        EXPECT_GT(dark[1], dark[2] + 4);
        test_support::ExpectButtons(shot, open, {{kRatioOkId, "OK"}, {kRatioCancelId, "Cancel"}});
        Control<QPushButton>(open, kRatioCancelId)->click();
    });
}

TEST_F(RatioProcessTest, CancelAfterChangesWritesNothing) {
    m_channel.Put<D::RatioType>(std::int32_t{2});
    // Taken after the type is set, so the string holds type 2 and a written type 3 would show as a
    // difference.
    const std::string before = Settings();
    const int result = Open([](CRatioDialog& open) {
        // The changes are spread over different rows and kinds of control: the type, both
        // constants and a source. Each of them is part of the compared string, so any one being
        // written before Cancel would show.
        Control<QRadioButton>(open, kRatioTypeRadioIds[2])->click();
        Type(open, kRatioK1EditIds[0], "9");
        Type(open, kRatioK3EditIds[1], "4");
        Choose(open, kRatioSource1ListIds[2], "ChS1-2");
        Control<QPushButton>(open, kRatioCancelId)->click();
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(Settings(), before);
}

} // namespace
} // namespace kyr7vba
