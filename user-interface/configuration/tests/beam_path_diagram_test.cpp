// The beam-path diagram on the fake track server: what each detector, filter and splitter shows,
// the pop-up menus of filters and what a choice writes, the detectors' colours, the excitation
// panel, and the geometry that the clicks are found by.
#include <user-interface/configuration/tests/picture_fixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using P = DiagramPart;
using platform::Variant;
using test_support::FakeTrack;
using D = kyr7vba::IOstraDetectionChannel;
using C = kyr7vba::IOstraDataChannel;
using B = kyr7vba::IOstraBeamSplitter;

// Checks the beam-path picture in three ways: what its elements show, what clicks write to the
// track, and where the elements lie. The fixture tests put channels and filters on a fake track,
// call Open() and look elements up by part and index. A click leaves a pending menu, which the
// test takes before choosing an item. A choice of an emission filter writes to the server only,
// and the picture follows with the server's event. The last test needs no server and examines the
// bare layout for one to four detectors.
constexpr std::int32_t kGreen = 0x00FF00;
// Blue is in the high byte and red in the low one, the reverse of the usual RRGGBB notation.
constexpr std::int32_t kBlue = 0xFF0000;

class DiagramTest : public test_support::PictureFixture {
protected:
    // Each filter has a name and a number that sets its line's colour: "LP 560" is drawn in
    // ColorOf(600). The order of the filters matters, because the tests choose them by menu
    // position. "Turret" is the one set with 3 as its first value, and it gets no menu. "Gone" is
    // left out on purpose: tests use that name for a set that does not exist.
    DiagramTest() {
        filterSets->sets["EF1"] = {1, {{"BP 505-530", 515}, {"LP 560", 600}, {"BP 420-480", 450}}};
        filterSets->sets["EM1"] = {1, {{"KP 700", 690}}};
        filterSets->sets["HFT"] = {1, {{"HFT 488", 488}, {"HFT 488/543", 543}}};
        filterSets->sets["NT"] = {1, {{"NFT 545", 545}, {"NFT 635", 635}, {"Plate", 0}}};
        filterSets->sets["Turret"] = {3, {{"Mirror", 0}}};
    }

    // "Track1", current and acquiring, with its splitters; channels are the test's.
    FakeTrack& Track() {
        // The recording holds the track, so the reference is good only until recording->ordinary
        // is cleared. Tests that clear it in a loop fetch a new one for each case.
        FakeTrack& track = recording->AddOrdinary("Track1");
        // The order of adding gives the splitter's index: "HFT" is 0 and the three "NT" splitters
        // are 1 to 3. The splitter test relies on this.
        track.AddSplitter("HFT", "HFT 488");
        track.AddSplitter("NT", "NFT 545");
        track.AddSplitter("NT", "NFT 635");
        track.AddSplitter("NT", "Plate");
        return track;
    }
    // Fills the first filter slot only, and writes straight into the fake without an event.
    // Callers add the channel first.
    static void SetFilter(FakeTrack& track, std::int32_t channel, const char* set,
                          const char* filter) {
        track.Detection(channel).values[D::FilterSet1.id] = Variant(set);
        track.Detection(channel).values[D::Filter1.id] = Variant(filter);
    }
};

// ---- what the detectors show ----------------------------------------------------------------

TEST_F(DiagramTest, ANormalDetectorShowsItsChannelAsItStands) {
    // When detection is false, the second channel is not added at all, and the columns that
    // describe its data, colour and filter have no effect. The columns from circle onwards are the
    // expected picture.
    const struct {
        const char* name;
        bool detection; // the channel exists
        bool withData;
        bool acquires;
        std::int32_t colorRef;
        const char* set;
        bool fails;
        // Expected:
        BgrColor circle;
        bool named;
        bool clickable;
        const char* caption;
        BgrColor line;
    } cases[] = {
        {"not acquiring", true, true, false, kGreen, "EF1", false, kDetectorGrey, true, true,
         "LP 560", test_support::FakeTrackTools::ColorOf(600)},
        {"acquiring in green", true, true, true, kGreen, "EF1", false, kGreen, true, true, "LP 560",
         test_support::FakeTrackTools::ColorOf(600)},
        {"acquiring with colour 0", true, true, true, 0, "EF1", false, kDetectorGrey, true, true,
         "LP 560", test_support::FakeTrackTools::ColorOf(600)},
        {"without data channel", true, false, true, 0, "EF1", false, kDetectorGrey, true, true,
         "LP 560", test_support::FakeTrackTools::ColorOf(600)},
        {"a filter set the proxy lacks", true, true, true, kGreen, "Gone", false, kGreen, true,
         true, "LP 560", kEmissionYellow},
        {"no such channel", false, true, false, 0, "EF1", false, kDetectorGrey, false, false, "",
         kEmissionYellow},
        {"the server fails", true, true, true, kGreen, "EF1", true, kDetectorGrey, true, true,
         kUnusedFilter, kEmissionYellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recording->ordinary.clear();
        FakeTrack& track = Track();
        track.AddChannel("Ch1", true, true);
        if (c.detection) {
            track.AddChannel("Ch2", c.acquires, c.acquires, 2, c.withData);
            SetFilter(track, 2, c.set, "LP 560");
            // Without a data channel there is no place to store a colour. That case expects the
            // grey circle although the channel acquires.
            if (c.withData)
                track.Data(2).values[C::ColorRef.id] = Variant(c.colorRef);
            // Raised before Open(), so the failure happens while the picture is first drawn. The
            // detector then keeps its name and its click areas, but shows a grey circle and the
            // caption for an unused filter.
            if (c.fails)
                track.Detection(2).raising.insert(D::Filter1.id);
        }
        Open();
        const int e = kBase + 2;
        EXPECT_EQ(Shown(P::PPmt, e).color, c.circle);
        EXPECT_EQ(Shown(P::PmtName, e).visible, c.named);
        EXPECT_EQ(Shown(P::PmtName, e).caption, "Ch 2");
        EXPECT_EQ(Shown(P::PicPmt, e).enabled, c.clickable);
        EXPECT_EQ(Shown(P::PicFilter, e).enabled, c.clickable);
        if (c.detection)
            EXPECT_EQ(Shown(P::FilterName, e).caption, c.caption);
        else
            EXPECT_FALSE(Shown(P::FilterName, e).visible);
        // These line elements are indexed by the number of detectors in the diagram, here 3, and
        // not by kBase plus the channel as the circles and captions are.
        EXPECT_EQ(Shown(P::LineF21, 3).color, c.line) << "the line of detector 2 of 3";
    }
}

TEST_F(DiagramTest, MonitorAndTransmissionShowTheStoredColourZeroAsBlack) {
    FakeTrack& track = Track();
    track.AddChannel("Ch1", true, true);
    // The channel number decides where a channel is shown: 5 is the monitor detector and 6 the
    // transmission detector.
    track.AddChannel("ChM", true, true, 5);
    track.AddChannel("ChT", true, true, 6);
    track.Detection(5).values[D::FilterSet1.id] = Variant("EM1");
    track.Detection(5).values[D::Filter1.id] = Variant("KP 700");
    track.Detection(5).values[D::FilterSet2.id] = Variant("Gone");
    Open();
    // The test sets no colour on the three channels. Zero turns grey on an ordinary detector only,
    // while monitor and transmission show it as the colour it is.
    EXPECT_EQ(Shown(P::PPmt, kBase + 1).color, kDetectorGrey);
    EXPECT_EQ(Shown(P::PPmtM, kBase).color, 0x000000U);
    EXPECT_TRUE(Shown(P::PPmtM, kBase).visible);
    EXPECT_EQ(Shown(P::PPmtTD, kBase).color, 0x000000U);
    EXPECT_TRUE(Shown(P::PicFilterM1, kBase).visible);
    EXPECT_EQ(Shown(P::FilterM1, kBase).caption, "KP 700");
    EXPECT_FALSE(Shown(P::PicFilterM2, kBase).visible) << "its second set does not exist";
    EXPECT_FALSE(Shown(P::PicFilterM2, kBase).enabled);
}

TEST_F(DiagramTest, WithoutMonitorDetectorsNoMonitorElementShowsOrTakesClicks) {
    state.monitorPmtCount = 0;
    Track().AddChannel("Ch1", true, true);
    Open();
    for (const P part :
         {P::PmtNameM, P::PPmtM, P::PicFilterM1, P::PicFilterM2, P::FilterM1, P::FilterM2})
        EXPECT_FALSE(Shown(part, kBase).visible) << static_cast<int>(part);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Shown(P::LineM, kBase + i).visible);
    // The hidden click area keeps its box in the layout. Its centre is therefore a real place in
    // the diagram, and a null result shows that hidden parts are passed over.
    const TwipsBox& area = Shown(P::PicPmtM, kBase).box;
    EXPECT_EQ(picture.Diagram().HitTest(area.left + area.width / 2, area.top + area.height / 2),
              nullptr);
    EXPECT_TRUE(Shown(P::PmtDTLine, kBase).visible) << "the transmission detector stays";
}

TEST_F(DiagramTest, ABleachOrRatioTrackLeavesThePreviousPicture) {
    FakeTrack& track = Track();
    track.AddChannel("Ch1", true, true);
    track.Data(1).values[C::ColorRef.id] = Variant(kGreen);
    Open();
    // A copy, not a reference. Compared with a reference, a redrawn picture would always equal
    // itself.
    const std::vector<DiagramElement> before = picture.Diagram().Elements();
    for (const FakeTrack* special : {recording->bleach.get(), recording->ratio.get()}) {
        SCOPED_TRACE(special->Name());
        // ShowTrack() counts from one, whereas Order() counts from zero.
        model.ShowTrack(special->Order() + 1);
        EXPECT_EQ(picture.Diagram().Elements(), before);
    }
}

// ---- splitters, filters and their menus -----------------------------------------------------

TEST_F(DiagramTest, AFilterMenuOffersTheSetsFiltersUpToEight) {
    // Ten filters, F0 to F9, for a menu that offers eight: F0 to F7 appear and the last two are
    // left out.
    filterSets->sets["Many"] = {1, {}};
    for (int i = 0; i < 10; ++i)
        filterSets->sets["Many"].filters.emplace_back("F" + std::to_string(i), 500 + i);
    const struct {
        const char* set;
        int offered; // -1: no menu
    } cases[] = {{"EF1", 3}, {"Many", 8}, {"Turret", -1}, {"Gone", -1}, {"Wheel", 2}};
    // A wheel of four positions, the last two empty.
    filterSets->sets["Wheel"] = {1, {{"BP 505-530", 515}, {"LP 560", 600}, {"", 0}, {"", 0}}};
    FakeTrack& track = Track();
    track.AddChannel("Ch1", true, true);
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Written after Open() and without an event, so the menu has to come from the set that the
        // track names at the moment of the click.
        track.Detection(1).values[D::FilterSet1.id] = Variant(c.set);
        picture.ClickFilter(kBase + 1);
        const PopupMenu menu = picture.TakePendingMenu();
        EXPECT_EQ(menu, c.offered < 0 ? PopupMenu::None : PopupMenu::FilterSet);
        if (c.offered < 0)
            continue;
        for (int x = 0; x < kMenuItems; ++x)
            EXPECT_EQ(picture.FilterItems()[x].visible, x < c.offered) << x;
        EXPECT_EQ(picture.FilterItems()[0].caption, c.offered == 8 ? "F0" : "BP 505-530");
        // The case order matters here. "Wheel" has two filters and comes after "Many", which
        // filled all eight items, so a caption "F7" left over from the earlier menu would be
        // found.
        EXPECT_EQ(picture.FilterItems()[7].caption, c.offered == 8 ? "F7" : "");
        EXPECT_EQ(picture.TakePendingMenu(), PopupMenu::None) << "a menu opens once";
    }
}

TEST_F(DiagramTest, ASplittersFilterIsWrittenChecksTheSplittersAfterNT1AndNT3AndRedraws) {
    // An empty check means that CheckBeamSplitters must not be called. Otherwise there must be
    // exactly one call with this argument: true after splitter 1 and false after splitter 3.
    const struct {
        int splitter; // 0 "HFT" to 3 "NT3"
        std::optional<bool> check;
    } cases[] = {{0, std::nullopt}, {1, true}, {2, std::nullopt}, {3, false}};
    FakeTrack& track = Track();
    track.AddChannel("Ch1", true, true);
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.splitter);
        // The track's log also holds the calls of the opening and of earlier cases. Only entries
        // from this position on belong to the current choice.
        const std::size_t before = track.callsTo().size();
        picture.ClickBeamSplitter(kBase + c.splitter);
        ASSERT_EQ(picture.TakePendingMenu(), PopupMenu::BeamSplitter);
        // The server changed another splitter meanwhile: the captions are read anew.
        const int other = (c.splitter + 1) % 4;
        // The neighbour is taken modulo 4, so for splitter 3 it is splitter 0. No filter set
        // contains "Changed", so this caption can only come from reading the track again.
        track.splitters[other]->values[B::Filter.id] = Variant("Changed");
        // Both splitter sets have at least two filters, so item 1 exists in each of the four
        // cases.
        picture.ChooseBeamItem(1);
        const std::string chosen = picture.BeamItems()[1].caption;
        EXPECT_EQ(track.splitters[c.splitter]->values[B::Filter.id].toString().valueOr(""), chosen);
        EXPECT_EQ(Shown(P::BeamSplitterTxt, kBase + c.splitter).caption, chosen);
        EXPECT_EQ(Shown(P::BeamSplitterTxt, kBase + other).caption, "Changed");
        std::vector<bool> checks;
        const auto calls = track.callsTo();
        for (std::size_t i = before; i < calls.size(); ++i)
            if (calls[i].id == kyr7vba::IOstraTrack::CheckBeamSplitters.id)
                checks.push_back(calls[i].args[0].toBool().valueOr(false));
        EXPECT_EQ(checks, c.check ? std::vector<bool>{*c.check} : std::vector<bool>{});
    }
    // A splitter without a filter set shows no caption and no picture.
    track.splitters[2]->values[B::FilterSet.id] = Variant("");
    // Writing to the fake causes no redraw, so the drawing is called directly.
    picture.DrawBeamSplitters();
    EXPECT_EQ(Shown(P::BeamSplitterTxt, kBase + 2).caption, "");
    EXPECT_FALSE(Shown(P::PicBeamSplitter, kBase + 2).visible);
}

TEST_F(DiagramTest, AnEmissionFilterChoiceWritesTheFilterAndTheServersEventRecoloursItsLine) {
    FakeTrack& track = Track();
    track.AddChannel("Ch1", true, true);
    SetFilter(track, 1, "EF1", "BP 505-530");
    Open();
    EXPECT_EQ(Shown(P::LineF11, 3).color, test_support::FakeTrackTools::ColorOf(515));
    picture.Click(P::PicFilter, kBase + 1, {});
    ASSERT_EQ(picture.TakePendingMenu(), PopupMenu::FilterSet);
    // Item 2 is "BP 420-480" with the number 450. The line keeps the colour for 515 after the
    // choice and changes to the one for 450 only with the event below.
    picture.ChooseFilterItem(2);
    EXPECT_EQ(track.Detection(1).values[D::Filter1.id].toString().valueOr(""), "BP 420-480");
    EXPECT_EQ(Shown(P::LineF11, 3).color, test_support::FakeTrackTools::ColorOf(515))
        << "the picture waits for the server's event";
    model.Update({33, "DetectionFilter", 1, Variant()});
    EXPECT_EQ(Shown(P::FilterName, kBase + 1).caption, "BP 420-480");
    EXPECT_EQ(Shown(P::LineF11, 3).color, test_support::FakeTrackTools::ColorOf(450));
}

TEST_F(DiagramTest, MonitorFilterClicksNeedChannelFiveAndSetTheirOwnSlot) {
    FakeTrack& track = Track();
    track.AddChannel("Ch1", true, true);
    Open();
    // The second argument is the filter slot, counted from zero. The track has no channel 5 yet,
    // so an error is shown and no menu is left pending.
    picture.ClickMonitorFilter(kBase, 0);
    EXPECT_EQ(std::count(ui.shown.begin(), ui.shown.end(), "error: Not exist|Monitorchannel"), 1);
    EXPECT_EQ(picture.TakePendingMenu(), PopupMenu::None);

    // The channel comes after the opening and nothing is redrawn, so the click has to look it up
    // on the track. Click() names the part directly and does not depend on a hit test.
    track.AddChannel("ChM", true, true, 5);
    track.Detection(5).values[D::FilterSet2.id] = Variant("EM1");
    picture.Click(P::PicFilterM2, kBase, {});
    ASSERT_EQ(picture.TakePendingMenu(), PopupMenu::FilterSet);
    picture.ChooseFilterItem(0);
    EXPECT_EQ(track.Detection(5).values[D::Filter2.id].toString().valueOr(""), "KP 700");
    // The monitor has two slots on one channel. A choice made from the second filter picture must
    // leave the first slot as it was.
    EXPECT_EQ(track.Detection(5).values[D::Filter1.id].toString().valueOr(""), "");
}

// ---- the detectors' colours -----------------------------------------------------------------

TEST_F(DiagramTest, APickedColourSwitchesTheDetectorAndZeroLeavesItOff) {
    // A row in switches begins with the channel, then on or off, then the colour. An acquiring
    // channel is switched off before it comes on in the new colour, which gives two rows. Colour 0
    // stops after the first, a channel that is off needs only the second, and a closed picker
    // gives none.
    const struct {
        const char* name;
        bool acquires;
        std::int32_t picked;
        bool chosen;
        std::vector<std::vector<std::int32_t>> switches;
        BgrColor circle;
    } cases[] = {
        {"colour 0 on an acquiring channel", true, 0, true, {{2, 0, 0, 0}}, kDetectorGrey},
        {"a colour on a channel that is off", false, kBlue, true, {{2, 1, kBlue, 12}}, kBlue},
        {"a new colour", true, kBlue, true, {{2, 0, 0, 0}, {2, 1, kBlue, 12}}, kBlue},
        {"the picker closed", true, kBlue, false, {}, kGreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recording->ordinary.clear();
        FakeTrack& track = Track();
        track.AddChannel("Ch1", true, true);
        track.AddChannel("Ch2", c.acquires, c.acquires);
        track.Data(2).values[C::ColorRef.id] = Variant(kGreen);
        Open();
        // A track made for a case may stand where the previous one stood: one log per case.
        log->clear();
        // Prepares the picker's answer, so it has to come before the click that opens the picker.
        tools->Pick(c.picked, c.chosen);
        picture.Click(P::PicPmt, kBase + 2, {});
        EXPECT_EQ(Switches(track), c.switches);
        EXPECT_EQ(Shown(P::PPmt, kBase + 2).color, c.circle);
        // After a choice the channel is on exactly when the colour is not 0. After a closed picker
        // it stays as the case set it.
        EXPECT_EQ(track.Detection(2).values[D::Acquire.id].toBool().valueOr(true),
                  c.chosen ? c.picked != 0 : c.acquires);
    }
}

TEST_F(DiagramTest, DuringAScanADetectorClickOpensNoPickerAndGivesNoBeep) {
    Track().AddChannel("Ch1", true, true);
    Open();
    SetScanning(true);
    // A valid colour is ready, so an opened picker would show up in PickerPlaces(). The missing
    // beep is deliberate: the window's track and mode buttons do beep during a scan, but a
    // detector click does not.
    tools->Pick(kBlue);
    picture.Click(P::PicPmt, kBase + 1, {});
    EXPECT_TRUE(tools->PickerPlaces().empty());
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(DiagramTest, ThePickerOpensBesideTheClickedDetectorInScreenPixels) {
    FakeTrack& track = Track();
    track.AddChannel("Ch1", true, true);
    track.AddChannel("ChT", true, true, 6);
    Open();
    // The picker closes without a choice, so the clicks change nothing on the track and only the
    // places are measured.
    tools->Pick(0, false);
    const WindowOrigin window{400, 300};
    const FramePlace& frame = model.Layout().beamFrame;
    // The detector's right edge, and its top less 150 twips (100 for the transmission detector).
    const struct {
        P part;
        int above;
    } cases[] = {{P::PicPmt, 150}, {P::PicPmtTD, 100}};
    for (const auto& c : cases) {
        const int index = c.part == P::PicPmt ? kBase + 1 : kBase;
        const TwipsBox& box = Shown(c.part, index).box;
        picture.Click(c.part, index, window);
        const auto places = tools->PickerPlaces();
        ASSERT_FALSE(places.empty());
        // Frame and box are in twips and the window's origin is in pixels, so only the first part
        // is divided, at 15 twips to a pixel. The 150 twips above a detector are 10 pixels. The
        // 100 above the transmission detector are about 6.7, and the tolerance of 0.5 leaves room
        // for rounding to whole pixels.
        const double x = (frame.left + box.left + box.width) / 15.0 + window.left;
        const double y = (frame.top + box.top - c.above) / 15.0 + window.top;
        EXPECT_NEAR(places.back().first, x, 0.5);
        EXPECT_NEAR(places.back().second, y, 0.5);
    }
}

// ---- the excitation panel -------------------------------------------------------------------

TEST_F(DiagramTest, TheExcitationBoxOpensThePanelOnTheTrackAndTheNextClickClosesIt) {
    FakeTrack& track = Track();
    track.AddChannel("Ch1", true, true);
    // The line that is off is added first. Row 0 must still be 488 nm, so the panel does not
    // simply keep the order of adding.
    track.AddLine(561, false);
    track.AddLine(488, true);
    info->values[kyr7vba::IKyr7Info::IsVeltan.id] = Variant(true);
    Open();
    picture.Click(P::PicLight, kBase, {});
    const LightFramePlace& light = picture.LightFrame();
    EXPECT_TRUE(light.visible);
    // The light frame is placed in the window and the box inside the beam frame, so the beam
    // frame's top is added. The 600 twips are 40 pixels.
    EXPECT_EQ(light.top, model.Layout().beamFrame.top + Shown(P::PicLight, kBase).box.top - 600);
    EXPECT_FALSE(light.laserButtonShown) << "a Veltan system has no laser button";
    EXPECT_TRUE(panel.PanelVisible());
    EXPECT_EQ(panel.Rows()[0].caption, "488 nm");
    EXPECT_TRUE(panel.Rows()[0].ticked);

    picture.Click(P::PicFilter, kBase + 1, {});
    EXPECT_FALSE(picture.LightFrame().visible);
    EXPECT_FALSE(panel.PanelVisible());
}

// ---- the geometry ---------------------------------------------------------------------------

TEST(BeamPathDiagramDesign, EachDiagramKeepsItsElementsInsideAndItsClickAreasApart) {
    for (std::int32_t k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const BeamPathDiagram diagram = BeamPathDiagram::Design(k);
        const int base = 10 * k;
        EXPECT_EQ(diagram.Base(), base);
        std::vector<const DiagramElement*> areas;
        for (const DiagramElement& e : diagram.Elements()) {
            // A diagram with k detectors uses the splitters with offsets below k and parks the
            // rest. For k = 2, offsets 0 and 1 stay and 2 and 3 are parked; for k = 4 none is.
            const bool parked = e.part == P::PicBeamSplitter || e.part == P::BeamSplitterTxt
                                    ? e.index - base > 0 && e.index - base >= k
                                    : false;
            // A line has no box to measure, and its end points may come in either order, so the
            // larger coordinate counts.
            const int right = e.kind == ElementKind::Line ? std::max(e.segment.x1, e.segment.x2)
                                                          : e.box.left + e.box.width;
            const int bottom = e.kind == ElementKind::Line ? std::max(e.segment.y1, e.segment.y2)
                                                           : e.box.top + e.box.height;
            if (parked) {
                // Parked splitters lie at or beyond the right edge. Skipping them here also keeps
                // them out of the overlap check.
                EXPECT_GE(e.box.left, diagram.Width()) << "splitter " << e.index << " is parked";
                continue;
            }
            EXPECT_LE(right, diagram.Width()) << static_cast<int>(e.part) << "(" << e.index << ")";
            EXPECT_LE(bottom, diagram.Height())
                << static_cast<int>(e.part) << "(" << e.index << ")";
            if (IsClickable(e.part))
                areas.push_back(&e);
        }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const TwipsBox& a = areas[i]->box;
                const TwipsBox& b = areas[j]->box;
                // Two boxes are apart if one ends before the other begins, in either direction.
                // Shared edges count as apart. Pairs with the same index are not checked below.
                const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                                   a.top + a.height <= b.top || b.top + b.height <= a.top;
                // A splitter's caption sits beside its picture; only these two may touch.
                if (areas[i]->index != areas[j]->index) {
                    EXPECT_TRUE(apart)
                        << static_cast<int>(areas[i]->part) << "(" << areas[i]->index << ") and "
                        << static_cast<int>(areas[j]->part) << "(" << areas[j]->index << ")";
                }
            }
        // Every detector's centre finds its click area, with its channel as the tag.
        for (int n = 1; n <= k; ++n) {
            // The circle and the click area are separate elements, so this ties them together: the
            // circle's centre must hit the PicPmt whose tag is the channel number.
            const TwipsBox& circle = diagram.At(P::PPmt, base + n).box;
            const DiagramElement* hit =
                diagram.HitTest(circle.left + circle.width / 2, circle.top + circle.height / 2);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->part, P::PicPmt);
            EXPECT_EQ(hit->tag, n);
        }
        // Find() returns null for an element the diagram lacks, while At() throws. The line of
        // detector 4 exists only for k = 4, and base + k + 1 is one past the last detector.
        EXPECT_EQ(diagram.Find(P::LineF41, k) != nullptr, k == 4);
        EXPECT_THROW((void)diagram.At(P::PPmt, base + k + 1), std::out_of_range);
    }
}

} // namespace
} // namespace kyr710
