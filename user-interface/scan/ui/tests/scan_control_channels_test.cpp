// Tests of the Scan Control form's channel page and its neighbours, offscreen, on a fake recording
// of tracks with detection and data channels: the channel buttons and what a selection shows
// for each kind of detector and track, the gain sliders, the ratio tab, "Use ROI ", the bleach
// frame, and the line scan after a line selection.
#include <user-interface/scan/ui/ch_pinhole.h>
#include <user-interface/scan/ui/tests/scan_control_fixture.h>
#include <user-interface/scan/ui/user_mavik_aom.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/interface/mavik_signal_object_rows.h>
#include <automation/interface/mavik_trigger_object_rows.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/forms/tab_pages.h>

#include <QTest>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using platform::ComPtr;
using test_support::FakeServerObject;
using test_support::FakeTrack;
using test_support::FakeTracks;
using test_support::ScanControlTest;
using test_support::V;

// Filter sets whose filters are named after the set.
class FakeFilterSets final : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    // The name passed to the last Select that asked for a result. FilterName builds its answer
    // from it, so a set has to be selected before its filters are named.
    std::string selected;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        using Sets = kyr7vba::IMavikFilterSets;
        // The base class runs first, and the answers below then replace what it put into the
        // result. The status returned stays that of the base class.
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        // A call without a result pointer ends here, so a Select made that way leaves `selected`
        // unchanged.
        if (result == nullptr)
            return status;
        // rfind with position 0 tests for a prefix: "FS Invented 1" answers true, "None" answers
        // false. The name is remembered in both cases, so a refused set still shows up in later
        // filter names.
        if (id == Sets::Select.id) {
            selected = args[0].deref().toString().valueOr("");
            *result = V(selected.rfind("FS", 0) == 0);
        } else if (id == Sets::FilterSetFilterCount.id) {
            *result = V(std::int32_t{3});
        } else if (id == Sets::FilterName.id) {
            *result = V(selected + " filter " + std::to_string(args[0].deref().toI4().valueOr(-1)));
        }
        return status;
    }
};

// Tools whose MakePmtName spells the detectors by their number.
class FakePmtTools final : public test_support::FakeTools {
public:
    using FakeTools::FakeTools;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<V> args,
                            V* result) override {
        platform::Status status = FakeTools::Invoke(id, kind, args, result);
        // Detectors 1 to 4 become "Pmt1" to "Pmt4", 5 becomes "PmtM" and 6 "PmtD". These are the
        // spellings that the detector test writes into PointDetector.
        if (id == kyr7vba::IKyr7Tools::MakePmtName.id && result != nullptr) {
            // An argument that can't be read as a number counts as 0 and, like 7 or more, gets an
            // empty name.
            const std::int32_t n = args[0].deref().toI4().valueOr(0);
            *result = V(n >= 1 && n <= 4 ? "Pmt" + std::to_string(n)
                        : n == 5         ? std::string("PmtM")
                        : n == 6         ? std::string("PmtD")
                                         : std::string());
        }
        return status;
    }
};

// Puts fakes that know about tracks, filter sets and detector names in place of the plain ones in
// the shell state, and starts with two ordinary tracks. A test changes the values of a fake and
// then has the form read them again, through DisplayChannels for the buttons or SelectChannel for
// the controls of one channel.
class ChannelPageTest : public ScanControlTest {
protected:
    ChannelPageTest() {
        // The base fixture has already filled the server's recording when this body runs, so the
        // copy starts complete. It is made once: a later write to server.recording, such as the
        // one in Mode(), does not reach `tracks`.
        tracks->values = server.recording->values;
        state.recording = tracks;
        pmtTools->values = server.tools->values;
        // This replaces the tools for the form, while the values copied above keep the answers
        // that the server's own tools object had.
        state.kyr7Tools = pmtTools;
        state.proxy(HardwareProxy::FilterSets) = filterSets;
        using H = kyr7vba::IKyr7Hardware;
        state.proxy(HardwareProxy::Pmts) = server.proxies.at(H::MavikPmts.id);
        state.proxy(HardwareProxy::Amplifiers) = server.proxies.at(H::MavikAmplifiers.id);
        state.proxy(HardwareProxy::Triggers) = server.proxies.at(H::MavikTriggers.id);
        state.proxy(HardwareProxy::Pinholes) = server.proxies.at(H::MavikPinholes.id);
        auto& pinholes = server.Proxy(H::MavikPinholes);
        pinholes.values[kyr7vba::IMavikPinholes::Select.id] = V(true);
        // These limits are the range that the pinhole test relies on: 3.5 is accepted, 12 is
        // refused and "Max" writes 10.
        pinholes.values[kyr7vba::IMavikPinholes::MinDiameter.id] = V(0.5);
        pinholes.values[kyr7vba::IMavikPinholes::MaxDiameter.id] = V(10.0);
        // The answer is stored per member and not per name, so whichever detector or amplifier the
        // form asks for counts as present.
        server.Proxy(H::MavikPmts).values[kyr7vba::IMavikPmts::Exist.id] = V(true);
        server.Proxy(H::MavikAmplifiers).values[kyr7vba::IMavikAmplifiers::Exist.id] = V(true);
        auto& triggers = server.Proxy(H::MavikTriggers);
        using Triggers = kyr7vba::IMavikTriggers;
        // One trigger in each direction, with different names, so that a list filled from the
        // wrong direction shows in the bleach test.
        triggers.values[Triggers::GetTriggerInCount.id] = V(std::int32_t{1});
        triggers.values[Triggers::GetTriggerInName.id] = V("In Invented");
        triggers.values[Triggers::GetTriggerOutCount.id] = V(std::int32_t{1});
        triggers.values[Triggers::GetTriggerOutName.id] = V("Out Invented");
        state.kyr7Constants = server.constants;
        // This text is the entry at index 0 of the trigger lists, and a track stores it when it
        // uses no trigger.
        server.constants->values[kyr7vba::IKyr7Constants::GetNothingString.id] = V("None");
        TrackCount(2);
    }
    // `count` ordinary tracks with two acquiring channels each, "Ch1" green and "Ch2" red.
    void TrackCount(std::size_t count) {
        // The old tracks are dropped first, so references taken through Detection() before this
        // call must not be used afterwards. A form that is already loaded shows the new tracks
        // after DisplayChannels.
        tracks->tracks.clear();
        for (std::size_t t = 0; t < count; ++t)
            AddTrack({"Ch1", "Ch2"});
    }
    // Appends one track. An ordinary one gets a data channel and a detection channel of the same
    // name for each entry, a ratio track gets data channels alone. The track is returned so that a
    // test can set further values, for instance to turn it into a bleach track.
    ComPtr<FakeTrack> AddTrack(std::vector<std::string> channels, bool ratio = false) {
        auto track = platform::makeCom<FakeTrack>(server.log, "Track");
        track->values[IOstraTrack::Acquire.id] = V(true);
        track->values[IOstraTrack::IsRatioTrack.id] = V(ratio);
        track->values[IOstraTrack::IsBleachTrack.id] = V(false);
        track->values[IOstraTrack::Name.id] = V("Track");
        // The order is the number of tracks before this one is appended, so the first gets 0. It
        // has to be taken before the push_back below to agree with the position by which
        // FakeTracks looks tracks up.
        track->values[IOstraTrack::MultiplexOrder.id] =
            V(static_cast<std::int32_t>(tracks->tracks.size()));
        for (const std::string& name : channels) {
            auto data = platform::makeCom<FakeServerObject>(server.log, "Data " + name);
            data->values[IOstraDataChannel::Name.id] = V(name);
            data->values[IOstraDataChannel::Acquire.id] = V(true);
            // The colour keeps red in its lowest byte, so 0x0000FF is red. Names other than "Ch1",
            // including those of ratio channels, are red too.
            data->values[IOstraDataChannel::ColorRef.id] =
                V(std::int32_t{name == "Ch1" ? 0x00FF00 : 0x0000FF});
            track->data.push_back(data);
            // A ratio channel is calculated from other data channels and has no detector, so its
            // track is left without detection channels.
            if (ratio)
                continue;
            auto detection = platform::makeCom<FakeServerObject>(server.log, "Detection " + name);
            auto& v = detection->values;
            v[IOstraDetectionChannel::Name.id] = V(name);
            v[IOstraDetectionChannel::Acquire.id] = V(true);
            v[IOstraDetectionChannel::PointDetector.id] = V("Pmt1");
            v[IOstraDetectionChannel::Amplifier.id] = V("Amp1");
            v[IOstraDetectionChannel::FilterSet1.id] = V("FS Invented 1");
            // The filter names must be spelled as FakeFilterSets composes them, set name plus "
            // filter " plus number, or the stored filter would match no entry of the list. The set
            // has three filters, numbered 0 to 2.
            v[IOstraDetectionChannel::Filter1.id] = V("FS Invented 1 filter 1");
            v[IOstraDetectionChannel::FilterSet2.id] = V("FS Invented 2");
            v[IOstraDetectionChannel::Filter2.id] = V("FS Invented 2 filter 2");
            v[IOstraDetectionChannel::DetectorGain.id] = V(650.0);
            v[IOstraDetectionChannel::AmplifierOffset.id] = V(-0.1);
            v[IOstraDetectionChannel::AmplifierGain.id] = V(1.5);
            v[IOstraDetectionChannel::PinholeDiameter.id] = V(1.25);
            v[IOstraDetectionChannel::Pinhole.id] = V("PH1");
            track->detection.push_back(detection);
        }
        tracks->tracks.push_back(track);
        return track;
    }
    // The form on its channel page.
    ScanControl& ChannelPage() {
        // The form is created by the first call of Form(), so a test that needs special tracks or
        // hardware answers from the start sets them before it calls ChannelPage().
        ScanControl& form = Form();
        form.RbDisplayMode[2]->click();
        return form;
    }
    // Gives the numbers, counted from 1, of the buttons that are neither hidden nor disabled. The
    // test is isHidden and not isVisible because the form itself is not on screen: its children
    // are then not visible, while isHidden still tells which ones were hidden themselves.
    std::vector<int> ShownButtons(ScanControl& form) {
        std::vector<int> shown;
        for (int b = 1; b <= kChannelButtons; ++b)
            if (!form.Channel[b]->isHidden() && form.Channel[b]->isEnabled())
                shown.push_back(b);
        return shown;
    }
    // Both indices count from 0. An index out of range throws from at(), which fails the test at
    // once.
    FakeServerObject& Detection(std::size_t track, std::size_t channel) {
        return *tracks->tracks.at(track)->detection.at(channel);
    }
    ComPtr<FakeTracks> tracks = platform::makeCom<FakeTracks>(server.log, "IOstraRecording");
    ComPtr<FakeFilterSets> filterSets = platform::makeCom<FakeFilterSets>(server.log, "FilterSets");
    ComPtr<FakePmtTools> pmtTools = platform::makeCom<FakePmtTools>(server.log, "IKyr7Tools");
    // The photodetector objects are hooked into the hardware tree by the gain slider test alone.
    // The other tests run with a tree that has no answer for them.
    ComPtr<test_support::FakeByName> photodetectors =
        platform::makeCom<test_support::FakeByName>(server.log, "pPhotoDetectors");
    ComPtr<test_support::FakeByName> photodetector =
        platform::makeCom<test_support::FakeByName>(server.log, "IPhotoDetector");
};

TEST_F(ChannelPageTest, TwoTracksOfTwoChannelsShowFourButtonsInTheirColours) {
    ScanControl& form = ChannelPage();
    // A track owns four buttons. With track t and channel c counted from 0 the button is 4t + c +
    // 1, so the second channel of the second track is 4 + 1 + 1 = 6, and 3, 4, 7 and 8 stay
    // unused.
    EXPECT_EQ(ShownButtons(form), (std::vector<int>{1, 2, 5, 6}));
    EXPECT_EQ(form.Channel[5]->caption(), "Ch1") << "no track number with two tracks";
    EXPECT_EQ(platform::backColor(*form.Channel[2]), 0x0000FFU);
    // The table is indexed by button number and its names carry the track number even when the
    // caption leaves it out.
    EXPECT_EQ(form.Channels().table[5].name, "Ch1-T2");
    EXPECT_TRUE(form.Channel[1]->value());
    EXPECT_TRUE(form.LNoActiveTrack->isHidden());

    // Just the data channel stops acquiring and its detection channel goes on, so the button turns
    // grey but can still be selected.
    tracks->tracks[1]->data[1]->values[IOstraDataChannel::Acquire.id] = V(false);
    form.Channel[6]->click();
    // SelectedChannel counts from 0 and the buttons from 1, so button 6 is channel 5.
    EXPECT_EQ(form.SelectedChannel(), 5);
    form.DisplayChannels();
    EXPECT_EQ(platform::backColor(*form.Channel[6]), kChannelGrey);
    EXPECT_TRUE(form.Channel[6]->value()) << "the selection survives the rebuild";
}

TEST_F(ChannelPageTest, ASelectionOfAButtonNoLongerShownTakesTheFirst) {
    ScanControl& form = ChannelPage();
    // Button 6 lies in the row of the second track, which the next line removes. The selection
    // therefore points at nothing when the buttons are rebuilt.
    form.Channel[6]->click();
    TrackCount(1);
    form.DisplayChannels();
    EXPECT_EQ(ShownButtons(form), (std::vector<int>{1, 2}));
    EXPECT_EQ(form.SelectedChannel(), 0);
    EXPECT_TRUE(form.Channel[1]->value());
}

TEST_F(ChannelPageTest, AFifthOrdinaryTrackIsNotListedAndTheRatioRowStaysItsOwn) {
    std::vector<std::string> traced;
    // The sink is set before the form is created, so that the message written while the channels
    // are first listed is caught.
    functions.ToolsModule().SetTraceSink([&](const std::string& text) { traced.push_back(text); });
    TrackCount(5);
    ScanControl& form = ChannelPage();
    // Four rows of four buttons end at 16. A fifth row would start at 17, which is the first
    // button of the ratio row, so the fifth track gets no button and is reported in the trace
    // instead.
    EXPECT_EQ(ShownButtons(form), (std::vector<int>{1, 2, 5, 6, 9, 10, 13, 14}));
    EXPECT_EQ(form.Channel[13]->caption(), "Ch1-T4");
    EXPECT_NE(
        std::find(traced.begin(), traced.end(), "Track 5 acquires beyond the four channel rows"),
        traced.end());
}

TEST_F(ChannelPageTest, WithoutChannelsThePageSaysSo) {
    // The tracks go before the form is loaded, so this checks the very first display and not a
    // change from a filled page.
    tracks->tracks.clear();
    ScanControl& form = ChannelPage();
    EXPECT_FALSE(form.LNoActiveTrack->isHidden());
    EXPECT_EQ(form.LNoActiveTrack->text(),
              "No channels active, Please add Track or load a Configuration.");
    EXPECT_TRUE(form.SlDetectorGain->isHidden() && form.CbFilter->isHidden());
    EXPECT_TRUE(ShownButtons(form).empty());
    EXPECT_TRUE(form.ExcitationFrame->isHidden());
}

TEST_F(ChannelPageTest, EachDetectorShowsItsFiltersAndGains) {
    struct Case {
        const char* detector;
        bool filter;
        bool filter2;
        const char* caption;
        bool gain;
    };
    ScanControl& form = ChannelPage();
    // "Pmt1" comes last on purpose of the checks after the loop: they read the filter list as it
    // stands for a detector with a single filter.
    for (const Case& c :
         {Case{"PmtM", true, true, "Min Filter", false}, Case{"PmtD", false, false, "Filter", true},
          Case{"Pmt1", true, false, "Filter", true}}) {
        // The detector is changed behind the form's back. SelectChannel then reads the channel
        // again, even though channel 0 is already the selected one.
        Detection(0, 0).values[IOstraDetectionChannel::PointDetector.id] = V(c.detector);
        form.SelectChannel(0);
        EXPECT_EQ(!form.CbFilter->isHidden(), c.filter) << c.detector;
        EXPECT_EQ(!form.CbFilter2->isHidden(), c.filter2) << c.detector;
        EXPECT_EQ(form.LFilter->text(), c.caption) << c.detector;
        EXPECT_EQ(!form.SlDetectorGain->isHidden(), c.gain) << c.detector;
        EXPECT_FALSE(form.SlAmplifierGain->isHidden()) << c.detector;
    }
    EXPECT_EQ(form.CbFilter->listCount(), 3);
    // The text is the stored Filter1, not the first entry of the list, which would be "FS Invented
    // 1 filter 0".
    EXPECT_EQ(form.CbFilter->text(), "FS Invented 1 filter 1");
}

TEST_F(ChannelPageTest, AFilterIsChosenNotTypedAndReachesThePinhole) {
    state.beepEnabled = true;
    ScanControl& form = ChannelPage();
    // Loading the page already calls the pinhole panel, so the count is taken here and the choice
    // below must add exactly one call.
    const std::size_t pinholeCalls = form.ChPinhole->Calls().size();
    (void)form.CbFilter->setListIndex(2);
    // The list index counts from 0 like the fake's filter numbers, so index 2 is "filter 2".
    EXPECT_EQ(Detection(0, 0).values[IOstraDetectionChannel::Filter1.id].toString().valueOr(""),
              "FS Invented 1 filter 2");
    EXPECT_EQ(form.ChPinhole->Calls().size(), pinholeCalls + 1);
    EXPECT_EQ(form.ChPinhole->Calls().back(), "Update");
    // Earlier messages are cleared so that the single beep can only come from the typed key.
    ui.shown.clear();
    QTest::keyClicks(form.CbFilter, "F");
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});
    EXPECT_EQ(form.CbFilter->text(), "FS Invented 1 filter 2");
    EXPECT_EQ(form.ChPinhole->EdPinhole->text(), "1.25");
    EXPECT_FALSE(form.ChPinhole->EdPinhole->isHidden());
}

TEST_F(ChannelPageTest, TheTypedPinholeDiameterGoesToTheChannelOnEnterAndIsRefusedOutsideItsRange) {
    ScanControl& form = ChannelPage();
    kyr710::ChPinhole& pinhole = *form.ChPinhole;
    // The fallback of -1 lies outside the pinhole range, so a missing or unreadable value can't
    // pass for a diameter.
    const auto diameter = [&] {
        return Detection(0, 0).values[IOstraDetectionChannel::PinholeDiameter.id].toR8().valueOr(
            -1);
    };
    // Selecting the old text makes the typed digits replace it. Without this they would be added
    // to "1.25".
    pinhole.EdPinhole->selectAll();
    QTest::keyClicks(pinhole.EdPinhole, "3.5");
    QTest::keyClick(pinhole.EdPinhole, Qt::Key_Return);
    EXPECT_EQ(diameter(), 3.5);
    EXPECT_EQ(pinhole.SlPinhole->value(), 3.5);
    ui.shown.clear();
    pinhole.EdPinhole->selectAll();
    QTest::keyClicks(pinhole.EdPinhole, "12");
    // This uses the Enter key of the number pad, the accepted entry above used Return, so both
    // keys are covered.
    QTest::keyClick(pinhole.EdPinhole, Qt::Key_Enter);
    EXPECT_EQ(diameter(), 3.5);
    EXPECT_EQ(ui.shown, std::vector<std::string>{
                            "info: Pinhole diameter|Enter a value from 0.5 to 10 \u00b5m."});
    // After a refusal the box goes back to the last accepted diameter, so display and channel
    // agree again.
    EXPECT_EQ(pinhole.EdPinhole->text(), "3.5");
    // "Max" writes the largest diameter.
    QTest::mouseClick(pinhole.CmdMax, Qt::LeftButton);
    EXPECT_EQ(diameter(), 10.0);
    EXPECT_EQ(pinhole.EdPinhole->text(), "10");
}

TEST_F(ChannelPageTest, TheGainSlidersWriteOnBothNotificationsAndARefreshWritesNothing) {
    // The limits are reached by name along a chain: hardware tree, pPhotoDetectors, pItem, then
    // the two voltages. The links must be in place before the form is loaded, because the slider
    // range is checked straight after that.
    AnswerByName(*hardwareTree, "pPhotoDetectors",
                 V(platform::ComPtr<platform::IDispatch>(photodetectors)));
    AnswerByName(*photodetectors, "pItem", V(platform::ComPtr<platform::IDispatch>(photodetector)));
    AnswerByName(*photodetector, "dMinVoltage", V(200.0));
    AnswerByName(*photodetector, "dMaxVoltage", V(1249.0));
    ScanControl& form = ChannelPage();
    EXPECT_EQ(form.SlDetectorGain->min(), 200);
    // The detector reports 1249 as its largest voltage, yet the slider ends at 1248. The lower
    // limit is taken over as it is.
    EXPECT_EQ(form.SlDetectorGain->max(), 1248);
    EXPECT_EQ(form.SlDetectorGain->value(), 650);
    const auto writes = [&](const platform::MemberInfo& member) {
        return Writes(Detection(0, 0), member);
    };
    // The slider already stands at 650, so setting it from the channel must not have been echoed
    // back as a write.
    EXPECT_TRUE(writes(IOstraDetectionChannel::DetectorGain).empty());
    form.SlDetectorGain->simulateDrag({700, 720});
    EXPECT_EQ(writes(IOstraDetectionChannel::DetectorGain),
              (std::vector<std::string>{"700", "720"}))
        << "while dragged, and not again at the end at the same value";
    form.SlAmplifierOffset->simulateDrag({-0.5});
    EXPECT_EQ(Detection(0, 0).values[IOstraDetectionChannel::AmplifierOffset.id].toR8().valueOr(0),
              -0.5);
    // From here on the scan control reports a running scan. The amplifier gain must still be
    // written in that state.
    Scanning(true);
    form.SlAmplifierGain->simulateDrag({2});
    EXPECT_EQ(Detection(0, 0).values[IOstraDetectionChannel::AmplifierGain.id].toR8().valueOr(0), 2)
        << "tuned on a live image";
    // Selecting the channel again sets the sliders from the stored values. The count stays at the
    // two writes of the drag.
    form.SelectChannel(0);
    EXPECT_EQ(writes(IOstraDetectionChannel::DetectorGain).size(), 2U);
}

TEST_F(ChannelPageTest, ARatioChannelShowsItsTypesPageWithSourcesAndConstants) {
    // This is the third track of the recording, yet its buttons are 17 and 18 and not 9 and 10,
    // because ratio channels have a row of their own.
    auto ratio = AddTrack({"R1", "R2"}, true);
    auto& r2 = *ratio->data[1];
    r2.values[IOstraDataChannel::RatioType.id] = V(std::int32_t{0});
    r2.values[IOstraDataChannel::RatioChannel1.id] = V("Ch2");
    // The stored track numbers count from 0 and the labels from 1: "Ch2" with track 0 is shown as
    // "Ch2-T1", "Ch1" with track 1 as "Ch1-T2".
    r2.values[IOstraDataChannel::RatioTrack1.id] = V(std::int32_t{0});
    r2.values[IOstraDataChannel::RatioChannel2.id] = V("Ch1");
    r2.values[IOstraDataChannel::RatioTrack2.id] = V(std::int32_t{1});
    for (const auto* row : {&IOstraDataChannel::RatioConstant1, &IOstraDataChannel::RatioConstant2,
                            &IOstraDataChannel::RatioConstant3})
        r2.values[row->id] = V(0.0);
    // The fourth constant differs from the other three, so a box that shows the wrong constant is
    // noticed.
    r2.values[IOstraDataChannel::RatioConstant4.id] = V(2.5);
    ScanControl& form = ChannelPage();
    EXPECT_EQ(ShownButtons(form), (std::vector<int>{1, 2, 5, 6, 17, 18}));
    form.Channel[18]->click();
    EXPECT_FALSE(form.RatioTab->isHidden());
    EXPECT_TRUE(form.ExcitationFrame->isHidden());
    EXPECT_EQ(form.RatioTab->tab(), 0);
    // The stored type is the tab index plus 1: type 0 is turned into 1 for tab 0, and choosing tab
    // 2 below stores 3.
    EXPECT_EQ(r2.values[IOstraDataChannel::RatioType.id].toI4().valueOr(-1), 1)
        << "an unset type becomes the first";
    EXPECT_EQ(form.LCh1[0]->text(), "Ch2-T1");
    EXPECT_EQ(form.LCh2[3]->text(), "Ch1-T2");
    EXPECT_EQ(form.EdConst[0][0]->text(), "0.00");
    // The first index is the constant, the second the tab. Tab 2 is not the current one at this
    // point, so its boxes are filled in advance.
    EXPECT_EQ(form.EdConst[3][2]->text(), "2.50");

    (void)form.RatioTab->setTab(2);
    EXPECT_EQ(r2.values[IOstraDataChannel::RatioType.id].toI4().valueOr(-1), 3);
    platform::TextBox& c1 = *form.EdConst[0][2];
    c1.selectAll();
    QTest::keyClicks(&c1, "abc");
    QTest::keyClick(&c1, Qt::Key_Return);
    // The stored constant must still be 0. A result of -1 would mean that the text had replaced
    // the number.
    EXPECT_EQ(r2.values[IOstraDataChannel::RatioConstant1.id].toR8().valueOr(-1), 0)
        << "no number, nothing stored";
    c1.selectAll();
    QTest::keyClicks(&c1, "1.5");
    QTest::keyClick(&c1, Qt::Key_Return);
    EXPECT_EQ(r2.values[IOstraDataChannel::RatioConstant1.id].toR8().valueOr(-1), 1.5);
}

TEST_F(ChannelPageTest, TheExcitationCaptionNamesTheTrackAndThePanelsAreInitialised) {
    ScanControl& form = ChannelPage();
    // The last word is the track's own name, which AddTrack sets to "Track". With a single track,
    // further down, the name is left out.
    EXPECT_EQ(form.ExcitationFrame->caption(), "Excitation of Track : Track");
    EXPECT_EQ(form.User_MavikAOM1->Calls().front(), "Init");
    EXPECT_EQ(form.ChPinhole->Calls().front(), "Init");
    TrackCount(1);
    form.DisplayChannels();
    EXPECT_EQ(form.ExcitationFrame->caption(), "Excitation");
    // The number 7 at the front of the notice is what the panel receives, as the recorded
    // "Update(7)" shows.
    form.Update({7, "Laser", 3, V()});
    EXPECT_EQ(form.User_MavikAOM1->Calls().back(), "Update(7)") << "while the page is shown";
}

TEST_F(ChannelPageTest, UseRoiNeedsARegionAndFollowsTheRegionNotice) {
    ScanControl& form = Form();
    // The region is made invalid before the click, so the click must be undone: the recording is
    // told not to use regions and the button ends up off and disabled.
    server.root->values[IKyr7::IsValidRoi.id] = V(false);
    form.ObUseRois->click();
    // The fallback is the opposite of the expected value, so a flag that was not written at all
    // fails the check. The later checks of UseROIs work the same way.
    EXPECT_FALSE(tracks->values[IOstraRecording::UseROIs.id].toBool().valueOr(true));
    EXPECT_FALSE(form.ObUseRois->isEnabled());
    EXPECT_FALSE(form.ObUseRois->value());

    server.root->values[IKyr7::IsValidRoi.id] = V(true);
    // State 1 both enables the button and switches it on, and the recording follows without a
    // click. State 0 below takes all of this back.
    form.DisplayRoiState(1);
    EXPECT_TRUE(form.ObUseRois->isEnabled());
    EXPECT_TRUE(form.ObUseRois->value());
    EXPECT_TRUE(tracks->values[IOstraRecording::UseROIs.id].toBool().valueOr(false));
    form.DisplayRoiState(0);
    EXPECT_FALSE(form.ObUseRois->value());
    EXPECT_FALSE(form.ObUseRois->isEnabled());
    EXPECT_FALSE(tracks->values[IOstraRecording::UseROIs.id].toBool().valueOr(true));
}

TEST_F(ChannelPageTest, TheBleachFrameTakesNumbersFromOneToTenThousandAndListsTriggers) {
    state.beepEnabled = true;
    // The two ordinary tracks of the fixture come first, so the bleach track is the third and its
    // only channel has button 4 * 2 + 0 + 1 = 9.
    auto bleach = AddTrack({"Ch1"});
    bleach->values[IOstraTrack::IsBleachTrack.id] = V(true);
    bleach->values[IOstraTrack::BleachScanNumber.id] = V(std::int32_t{5});
    bleach->values[IOstraTrack::BleachCount.id] = V(std::int32_t{2});
    bleach->values[IOstraTrack::IsBleachAfterScanNumber.id] = V(false);
    bleach->values[IOstraTrack::TriggerIn.id] = V("None");
    bleach->values[IOstraTrack::TriggerOut.id] = V("Out Invented");
    ScanControl& form = ChannelPage();
    form.Channel[9]->click();
    // The rest of the test works on the controls of this frame, so it stops here if the frame is
    // not shown.
    ASSERT_FALSE(form.BleachFrame->isHidden());
    EXPECT_EQ(form.ExcitationFrame->caption(), "Excitation of Bleach Track ");
    EXPECT_EQ(form.EdBeachScanNumber->text(), "5");
    EXPECT_EQ(form.CbBleachTriggerIn->list(0), "None");
    EXPECT_EQ(form.CbBleachTriggerIn->list(1), "In Invented");
    EXPECT_EQ(form.CbBleachTriggerOut->list(1), "Out Invented") << "output triggers";
    EXPECT_EQ(form.CbBleachTriggerOut->text(), "Out Invented");

    struct Case {
        const char* typed;
        std::int32_t stored;
        bool beep;
    };
    // The order of the cases matters: "0" and "10001" are refused and must leave the 10000 stored
    // by the case before them.
    for (const Case& c : {Case{"1", 1, false}, Case{"10000", 10000, false}, Case{"0", 10000, true},
                          Case{"10001", 10000, true}}) {
        ui.shown.clear();
        form.EdBeachScanNumber->selectAll();
        QTest::keyClicks(form.EdBeachScanNumber, c.typed);
        QTest::keyClick(form.EdBeachScanNumber, Qt::Key_Return);
        EXPECT_EQ(bleach->values[IOstraTrack::BleachScanNumber.id].toI4().valueOr(-1), c.stored)
            << c.typed;
        // The box shows the stored number after a refusal too, not the text that was typed.
        EXPECT_EQ(form.EdBeachScanNumber->text().toStdString(), std::to_string(c.stored));
        EXPECT_EQ(ui.shown.size(), c.beep ? 1U : 0U) << c.typed;
    }
    (void)form.CbBleachTriggerIn->setListIndex(1);
    EXPECT_EQ(bleach->values[IOstraTrack::TriggerIn.id].toString().valueOr(""), "In Invented");
    form.CbIsBleachAfterScanNumber->click();
    EXPECT_TRUE(bleach->values[IOstraTrack::IsBleachAfterScanNumber.id].toBool().valueOr(false));
    // While a scan runs, the check box refuses the click with a beep and keeps the 1 it got from
    // the click above.
    Scanning(true);
    ui.shown.clear();
    form.CbIsBleachAfterScanNumber->click();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});
    EXPECT_EQ(form.CbIsBleachAfterScanNumber->value(), 1);
    Button("CmdBleachRoiEdit").click();
    EXPECT_TRUE(server.root->wasCalled(IKyr7::DefineBleachRoisModlessDialog.id));
}

// The first call falls into a continuous scan and the second does not. Both are made before events
// are processed, so a start left over from the first would show up as a second StartScan.
TEST_F(ChannelPageTest, ALineSelectionScansOneLineLaterUnlessAContinuousScanRuns) {
    ScanControl& form = Form();
    const auto starts = [&] { return server.CallsTo(*server.root, IKyr7::StartScan.id).size(); };
    state.scan.continuousScan = true;
    form.CalculateNewLineScan();
    state.scan.continuousScan = false;
    form.CalculateNewLineScan();
    // The scan is started from the event loop, so nothing may have been called before the wait
    // below.
    EXPECT_EQ(starts(), 0U) << "not at once";
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return starts() > 0; }));
    EXPECT_EQ(starts(), 1U) << "the call during the continuous scan started nothing";
    // "Plane" is the mode that the base fixture set and that was copied into `tracks`, so finding
    // it here means the line scan did not leave its own mode behind.
    EXPECT_EQ(tracks->values[IOstraRecording::ScanMode.id].toString().valueOr(""), "Plane")
        << "the line scan's mode written back";
}

} // namespace
} // namespace kyr710
