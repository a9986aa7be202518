// "Configuration Control" on the real servers, offscreen: the data server and the automation
// server in this process, mavik in its own on the offline instrument, the window opened from the
// expert window and used by mouse clicks. The automation server's objects decide what the tracks
// become: their orders after a move or a removal, the ratio sources, the track limit and the
// question before the fast switch.
#include <user-interface/configuration/ui/beam_path_control.h>

#include <user-interface/configuration/track_row.h>
#include <user-interface/program_shell.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/tests/program_process_fixture.h>

#include <user-interface/scan/ui/user_mavik_aom.h>

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/macro-host/dialogs/channel_color_palette.h>
#include <automation/macro-host/dialogs/ui/channel_color_popup_dialog.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/render.h>
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;
using kyr7vba::IMavikFilterSets;
using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraIlluminationChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using platform::testing::WaitProcessingEvents;
using Names = std::vector<std::string>;

class BeamPathControlProcessTest : public test_support::ProgramProcessFixture {
protected:
    void SetUp() override {
        m_useProgramServerUi = true;
        m_useServerDialogs = true;
        platform::clearPresets();
        platform::clearDialogLog();
        ProgramProcessFixture::SetUp();
    }
    void TearDown() override {
        ProgramProcessFixture::TearDown();
        platform::clearPresets();
    }

    // Expert mode from the switchboard, offline, and the window from its button.
    BeamPathControl* OpenConfiguration() {
        ExpertMainFrm* expert = OpenExpertWindow();
        if (expert == nullptr)
            return nullptr;
        QTest::mouseClick(expert->Control("SSTracks"), Qt::LeftButton);
        return m_shell->programForms.beamPathControl.ifLoaded();
    }
    // Into multitrack mode by its radio.
    static void ChooseMultiTrack(BeamPathControl& form) {
        QTest::mouseClick(form.RbMultitrack[kMultiTrackRadio], Qt::LeftButton,
                          Qt::KeyboardModifiers(), QPoint(8, 8));
    }
    static void ClickRow(BeamPathControl& form, int row, bool twice = false) {
        QTreeWidget& list = *form.TrackList;
        const QRect place = list.visualItemRect(list.topLevelItem(row));
        if (twice)
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, place.center());
        else
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
    }
    static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    const Object& Recording() const { return m_shell->state.recording; }
    std::int32_t TrackCount() const { return Call<IOstraRecording::TrackCount>(Recording()); }
    Object Track(std::int32_t order) const { return TrackOfOrder(Recording(), order); }
    Names TrackNames() const {
        Names names;
        for (std::int32_t order = 0; order < TrackCount() - 2; ++order)
            names.push_back(Call<IOstraTrack::Name>(Track(order)));
        return names;
    }
    static Names ListNames(const BeamPathControl& form) {
        Names names;
        for (int i = 0; i < form.TrackList->topLevelItemCount(); ++i)
            names.push_back(form.TrackList->topLevelItem(i)->text(0).toStdString());
        return names;
    }
    // The row's icon is the green one of an acquiring track.
    static bool ShowsIcon(const BeamPathControl& form, int row) {
        const QImage icon = form.TrackList->topLevelItem(row)->icon(0).pixmap(16).toImage();
        const QColor centre = icon.pixelColor(icon.width() / 2, icon.height() / 2);
        return centre.green() > 150 && centre.red() < 100;
    }
    bool Logged(const char* kind, const std::string& caption) const {
        const auto log = platform::dialogLog();
        return std::any_of(log.begin(), log.end(), [&](const platform::DialogLogEntry& entry) {
            return entry.kind == kind &&
                   (entry.caption == caption || entry.text.find(caption) != std::string::npos);
        });
    }
    // Three ordinary tracks "A", "B", "C", all acquiring, in multitrack mode.
    void ThreeTracks(BeamPathControl& form) {
        ChooseMultiTrack(form);
        Click(form.CmdAddNew);
        Click(form.CmdAddNew);
        ASSERT_EQ(TrackCount(), 5);
        const char* names[] = {"A", "B", "C"};
        for (std::int32_t order = 0; order < 3; ++order) {
            Put<IOstraTrack::Name>(Track(order), std::string(names[order]));
            if (!Call<IOstraTrack::Acquire>(Track(order)))
                Put<IOstraTrack::Acquire>(Track(order), true);
        }
        ASSERT_TRUE(WaitProcessingEvents([&] { return ListNames(form) == Names{"A", "B", "C"}; }));
    }
    // "R1", computed from the first detection channel of the tracks of orders 1 and 0.
    Object RatioFromOrders(std::int32_t first, std::int32_t second) {
        const Object detection =
            FoundObject<IOstraTrack::DetectionChannelObjectByIndex>(Track(0), std::int32_t{0});
        const std::string channel = Call<IOstraDetectionChannel::Name>(detection);
        platform::Variant found(std::int16_t{0});
        const Object ratioTrack =
            Call<IOstraRecording::TrackObjectRatio>(Recording(), platform::Variant::byRef(found));
        const Object r1 =
            FoundObject<IOstraTrack::DataChannelObjectByIndex>(ratioTrack, std::int32_t{0});
        Put<IOstraDataChannel::RatioChannel1>(r1, channel);
        Put<IOstraDataChannel::RatioTrack1>(r1, first);
        Put<IOstraDataChannel::RatioChannel2>(r1, channel);
        Put<IOstraDataChannel::RatioTrack2>(r1, second);
        Put<IOstraDataChannel::Acquire>(r1, true);
        return r1;
    }
    // The property events the automation server announced, as the dispatch traces them.
    void TraceEvents() {
        m_shell->functions.ToolsModule().SetTraceSink(
            [this](const std::string& text) { m_traced.push_back(text); });
    }
    bool Announced(const std::string& property) const {
        const std::string prefix = "Full system event 33 " + property + " ";
        return std::any_of(m_traced.begin(), m_traced.end(),
                           [&](const std::string& text) { return text.rfind(prefix, 0) == 0; });
    }
    Names m_traced;

    // Acts once on the window `find` gives from the event loop (a modal dialog, a pop-up menu);
    // one that does not come within the deadline is never acted on.
    static void OnceShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act) {
        auto* timer = new QTimer(qApp);
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        QObject::connect(timer, &QTimer::timeout, timer, [=] {
            QWidget* window = find();
            if (window == nullptr && clock->elapsed() < 30000)
                return;
            timer->stop();
            timer->deleteLater();
            if (window != nullptr)
                act(*window);
        });
        timer->start(5);
    }
    // A person's click on diagram element (part, index): on its frame, at the element's centre.
    static void ClickElement(BeamPathControl& form, DiagramPart part, int index) {
        QWidget& frame = *form.BeamFrame[form.Model().Layout().diagramIndex];
        const TwipsBox& box = form.Picture().Diagram().At(part, index).box;
        const QPoint centre(platform::twipsToPixels(box.left + box.width / 2),
                            platform::twipsToPixels(box.top + box.height / 2));
        QTest::mouseClick(&frame, Qt::LeftButton, {}, centre);
    }
    // The colour the window shows at the centre of diagram element (part, index).
    static QColor ShownColour(BeamPathControl& form, DiagramPart part, int index) {
        QWidget* widget = form.DiagramWidget(part, index);
        const QImage shot = platform::renderWidget(form);
        return shot.pixelColor(widget->mapTo(&form, widget->rect().center()));
    }
    Object Detection(std::int32_t channel) const {
        return FoundObject<IOstraTrack::DetectionChannelObjectByChannel>(Track(0), channel);
    }
    Object Data(std::int32_t channel) const {
        return FoundObject<IOstraTrack::DataChannelObjectByChannel>(Track(0), channel);
    }
};

QColor FromOle(std::int32_t color) {
    return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

TEST_F(BeamPathControlProcessTest, TheExpertButtonOpensTheWindowWhereAnAddedTrackIsASecondRow) {
    BeamPathControl* form = OpenConfiguration();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->caption(), "Configuration Control");
    ASSERT_EQ(TrackCount(), 3) << "one ordinary track beside the bleach and ratio tracks";
    ASSERT_EQ(form->TrackList->topLevelItemCount(), 1);
    EXPECT_TRUE(ShowsIcon(*form, 0));
    // One acquiring track: the window opens in single-track mode, without the list.
    EXPECT_TRUE(form->RbMultitrack[kSingleTrackRadio]->value());
    EXPECT_FALSE(form->TrackFrame->isVisible());

    ChooseMultiTrack(*form);
    ASSERT_TRUE(form->TrackFrame->isVisible());
    Click(form->CmdAddNew);
    EXPECT_EQ(TrackCount(), 4);
    ASSERT_EQ(form->TrackList->topLevelItemCount(), 2);
    EXPECT_EQ(form->TrackList->topLevelItem(1)->text(0), "Track");
    EXPECT_EQ(form->TrackList->currentItem(), form->TrackList->topLevelItem(1));
    EXPECT_EQ(form->Model().CurrentIndex(), 1);

    // A double click switches the new track; its icon follows the server's event.
    const bool acquired = Call<IOstraTrack::Acquire>(Track(1));
    ClickRow(*form, 1);
    ClickRow(*form, 1, true);
    EXPECT_NE(Call<IOstraTrack::Acquire>(Track(1)), acquired);
    EXPECT_TRUE(WaitProcessingEvents([&] { return ShowsIcon(*form, 1) != acquired; }));

    // "Close" hides the window; the server's request shows it again.
    Click(form->Close);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(m_shell->programForms.beamPathControl.ifLoaded(), form);
    m_shell->events.OnSystemEvent(1013, platform::Variant());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(BeamPathControlProcessTest, StoreApplyOpensTheConfigurationsAndAnAppliedOneRefillsTheRows) {
    BeamPathControl* form = OpenConfiguration();
    ASSERT_NE(form, nullptr);
    ChooseMultiTrack(*form);
    Click(form->CmdConfigTracks);
    EXPECT_TRUE(Logged("dialog", "Track Configurations"));
    Click(form->CmdConfigRecording);
    EXPECT_TRUE(Logged("dialog", "Recording Configurations"));

    // Stored under a name, renamed, and the stored one applied as a macro would.
    const Object track = Track(0);
    const Object& tools = m_shell->state.kyr7Tools;
    ASSERT_NE(Call<IKyr7Tools::SaveConfigurationSetting>(tools, track, std::string("Stored")), 0);
    Put<IOstraTrack::Name>(track, std::string("Renamed"));
    ASSERT_TRUE(WaitProcessingEvents([&] { return ListNames(*form) == Names{"Renamed"}; }));
    ASSERT_NE(Call<IKyr7Tools::LoadConfigurationSetting>(tools, track, std::string("Stored")), 0);
    EXPECT_TRUE(WaitProcessingEvents([&] { return ListNames(*form) == Names{"Stored"}; }));
}

TEST_F(BeamPathControlProcessTest, TracksMoveWithTheirRatioSourcesAndTheServerKeepsItsLimits) {
    BeamPathControl* form = OpenConfiguration();
    ASSERT_NE(form, nullptr);
    ThreeTracks(*form);
    const Object r1 = RatioFromOrders(1, 0);
    ASSERT_TRUE(Call<IOstraDataChannel::Acquire>(r1));
    platform::testing::ProcessPostedEvents();
    TraceEvents();

    ClickRow(*form, 1);
    Click(form->CmdUp);
    EXPECT_EQ(TrackNames(), (Names{"B", "A", "C"}));
    EXPECT_EQ(ListNames(*form), (Names{"B", "A", "C"}));
    EXPECT_EQ(Call<IOstraDataChannel::RatioTrack1>(r1), 0);
    EXPECT_EQ(Call<IOstraDataChannel::RatioTrack2>(r1), 1);
    EXPECT_EQ(form->TrackList->currentItem(), form->TrackList->topLevelItem(0));
    platform::testing::ProcessPostedEvents();
    EXPECT_TRUE(Announced("RatioTrack1") && Announced("RatioTrack2")) << "the window's writes";

    // The removal is the server's: it closes the gap in the orders and checks the sources, which
    // now name the track that took the removed one's order; the window writes none.
    m_traced.clear();
    ClickRow(*form, 1);
    Click(form->CmdDelete);
    EXPECT_EQ(TrackCount(), 4);
    EXPECT_EQ(TrackNames(), (Names{"B", "C"}));
    EXPECT_EQ(ListNames(*form), (Names{"B", "C"}));
    platform::testing::ProcessPostedEvents();
    EXPECT_FALSE(Announced("RatioTrack1"));
    EXPECT_FALSE(Announced("RatioTrack2"));
    EXPECT_EQ(Call<IOstraDataChannel::RatioTrack1>(r1), 0);
    EXPECT_EQ(Call<IOstraDataChannel::RatioTrack2>(r1), 1);
    EXPECT_TRUE(Call<IOstraDataChannel::Acquire>(r1));

    // Up to four tracks; the fifth is refused with the server's message.
    Click(form->CmdAddNew);
    Click(form->CmdAddNew);
    ASSERT_EQ(form->TrackList->topLevelItemCount(), 4);
    ClickRow(*form, 0);
    Click(form->CmdAddNew);
    EXPECT_TRUE(Logged("box", "Can't add more tracks."));
    EXPECT_EQ(TrackCount(), 6);
    EXPECT_EQ(form->TrackList->topLevelItemCount(), 4);
    EXPECT_EQ(form->TrackList->currentItem(), form->TrackList->topLevelItem(3));
}

TEST_F(BeamPathControlProcessTest, LineSwitchingDeclinedAtTheServersQuestionKeepsFrames) {
    BeamPathControl* form = OpenConfiguration();
    ASSERT_NE(form, nullptr);
    ChooseMultiTrack(*form);
    Click(form->CmdAddNew);
    const Object& tools = m_shell->state.kyr7Tools;
    Put<IKyr7Tools::FastTrackSwitch>(tools, std::int16_t{0});
    Put<IOstraTrack::MultiplexType>(Track(0), std::int32_t{1});
    ASSERT_TRUE(WaitProcessingEvents([&] { return form->RbType[kFrameTypeRadio]->value(); }));

    platform::presetAnswer("Several settings will be overwritten.", platform::IDNO);
    QTest::mouseClick(form->RbType[kLineTypeRadio], Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(Logged("box", "Several settings will be overwritten."));
    EXPECT_EQ(Call<IKyr7Tools::FastTrackSwitch>(tools), 0);
    EXPECT_EQ(Call<IOstraTrack::MultiplexType>(Track(0)), 1);
    EXPECT_TRUE(form->RbType[kFrameTypeRadio]->value());
    EXPECT_FALSE(form->RbType[kLineTypeRadio]->value());
    EXPECT_FALSE(form->ObFastTrack->value());
}

// The window's frames stand where the layout puts them, inside the window and one below the
// other, and each draws its caption; the acquiring track's row carries the green icon.
TEST_F(BeamPathControlProcessTest, TheWindowShowsItsFramesOneBelowTheOther) {
    BeamPathControl* form = OpenConfiguration();
    ASSERT_NE(form, nullptr);
    ChooseMultiTrack(*form);
    const QImage shot = platform::renderWidget(*form);
    if (const char* folder = std::getenv("KYR_DIALOG_SHOTS"))
        shot.save(QString("%1/configuration.png").arg(folder));
    const int diagram = form->Model().Layout().diagramIndex;
    const std::vector<QWidget*> frames = {form->ConfigurationFrame, form->RecordingFrame,
                                          form->TrackFrame, form->BeamFrame[diagram]};
    int bottom = 0;
    for (QWidget* frame : frames) {
        SCOPED_TRACE(frame->objectName().toStdString());
        ASSERT_TRUE(frame->isVisible());
        const QRect place = frame->geometry();
        EXPECT_TRUE(shot.rect().contains(place));
        EXPECT_GT(place.top(), bottom);
        bottom = place.bottom();
    }
    EXPECT_LT(bottom, shot.height());
    // Captions: dark pixels along the top edge of the captioned frames.
    for (QWidget* frame :
         {static_cast<QWidget*>(form->RecordingFrame), static_cast<QWidget*>(form->TrackFrame)}) {
        const QRect place = frame->geometry();
        int dark = 0;
        for (int y = place.top(); y < place.top() + 12; ++y)
            for (int x = place.left(); x < place.left() + 120; ++x)
                dark += qGray(shot.pixel(x, y)) < 80 ? 1 : 0;
        EXPECT_GT(dark, 10) << frame->objectName().toStdString();
    }
    // The icon of the acquiring row: green in the first cell.
    const QRect cell = form->TrackList->visualItemRect(form->TrackList->topLevelItem(0));
    const QPoint origin = form->TrackList->viewport()->mapTo(form, cell.topLeft());
    int green = 0;
    for (int y = origin.y(); y < origin.y() + cell.height(); ++y)
        for (int x = origin.x(); x < origin.x() + 24; ++x) {
            const QColor c = shot.pixelColor(x, y);
            green += c.green() > 150 && c.red() < 100 && c.blue() < 100 ? 1 : 0;
        }
    EXPECT_GT(green, 10);
    // No parked frame reaches into the window.
    for (const int i : form->BeamFrame.indices())
        EXPECT_EQ(form->BeamFrame[i]->isVisible(), i == diagram) << i;
    EXPECT_FALSE(form->LightFrame->isVisible());
}

// A person clicks a detector that is off and picks a colour in the server's palette: the channel
// is switched on in that colour, and the circle shows it.
TEST_F(BeamPathControlProcessTest, APickedColourSwitchesTheClickedDetectorOnInThatColour) {
    BeamPathControl* form = OpenConfiguration();
    ASSERT_NE(form, nullptr);
    const int base = form->Picture().Diagram().Base();
    ASSERT_TRUE(Detection(1));
    (void)Call<IOstraTrack::SwitchDetectionChannel>(Track(0), std::int32_t{1}, false,
                                                    std::int32_t{0}, std::int32_t{0});
    form->DisplayAllData();
    ASSERT_FALSE(Call<IOstraDetectionChannel::Acquire>(Detection(1)));

    // The palette is a real window here: a person presses its second disc.
    platform::setNonInteractive(false);
    std::int32_t offered = -1;
    OnceShown(
        [] {
            return dynamic_cast<kyr7vba::CChannelColorPopupDialog*>(
                QApplication::activeModalWidget());
        },
        [&](QWidget& palette) {
            auto& dialog = static_cast<kyr7vba::CChannelColorPopupDialog&>(palette);
            offered = dialog.Palette().Choose(1).value_or(-1);
            QTest::mouseClick(platform::findControl(&palette, kyr7vba::kPaletteFirstButtonId + 1),
                              Qt::LeftButton);
        });
    ClickElement(*form, DiagramPart::PicPmt, base + 1);
    platform::setNonInteractive(true);

    ASSERT_GT(offered, 0);
    EXPECT_TRUE(Call<IOstraDetectionChannel::Acquire>(Detection(1)));
    EXPECT_TRUE(Call<IOstraDataChannel::Acquire>(Data(1)));
    EXPECT_EQ(Call<IOstraDataChannel::ColorRef>(Data(1)), offered);
    EXPECT_EQ(ShownColour(*form, DiagramPart::PPmt, base + 1), FromOle(offered));
}

// A person picks another emission filter from the pop-up menu: the channel's Filter1 changes and
// the line takes the new filter's colour once the server reports "DetectionFilter".
TEST_F(BeamPathControlProcessTest, AFilterPickedFromThePopUpMenuRecoloursTheEmissionLine) {
    BeamPathControl* form = OpenConfiguration();
    ASSERT_NE(form, nullptr);
    const int base = form->Picture().Diagram().Base();
    const int detectors = form->Picture().Diagram().DetectorCount();
    const Object detection = Detection(1);
    ASSERT_TRUE(detection);
    const std::string before = Call<IOstraDetectionChannel::Filter1>(detection);
    TraceEvents();

    std::string chosen;
    OnceShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [&](QWidget& popup) {
                  auto& menu = static_cast<QMenu&>(popup);
                  for (QAction* action : menu.actions())
                      if (action->data().isValid() &&
                          action->text() != QString::fromStdString(before)) {
                          chosen = action->text().toStdString();
                          QTest::mouseClick(&menu, Qt::LeftButton, {},
                                            menu.actionGeometry(action).center());
                          return;
                      }
                  menu.close();
              });
    ClickElement(*form, DiagramPart::PicFilter, base + 1);
    ASSERT_FALSE(chosen.empty()) << "the set offers another filter than " << before;
    EXPECT_EQ(Call<IOstraDetectionChannel::Filter1>(detection), chosen);

    const Object& filterSets = m_shell->state.proxy(HardwareProxy::FilterSets);
    ASSERT_TRUE(Call<IMavikFilterSets::Select>(
        filterSets, platform::Variant(Call<IOstraDetectionChannel::FilterSet1>(detection))));
    const std::int32_t colour = Call<IKyr7Tools::ColorFromWavelength>(
        m_shell->state.kyr7Tools,
        Call<IMavikFilterSets::FilterWaveLengthFromName>(filterSets, chosen));
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return form->Picture().Diagram().At(DiagramPart::LineF11, detectors).color ==
               static_cast<platform::OleColor>(colour);
    }));
    EXPECT_TRUE(Announced("DetectionFilter"));
    EXPECT_EQ(form->Picture().Diagram().At(DiagramPart::FilterName, base + 1).caption, chosen);
    EXPECT_EQ(ShownColour(*form, DiagramPart::LineF11, detectors), FromOle(colour));
}

// The excitation box opens the laser-line panel on the track; a person unticks a line and the
// track's illumination channel is switched off.
TEST_F(BeamPathControlProcessTest, TheExcitationBoxOpensThePanelWhereUntickingALineSwitchesItOff) {
    BeamPathControl* form = OpenConfiguration();
    ASSERT_NE(form, nullptr);
    const int base = form->Picture().Diagram().Base();
    const Object line =
        FoundObject<IOstraTrack::IlluminationObjectByIndex>(Track(0), std::int32_t{0});
    ASSERT_TRUE(line) << "the offline track has a laser line";
    Put<IOstraIlluminationChannel::Acquire>(line, true);
    const std::string caption =
        std::to_string(Call<IOstraIlluminationChannel::Wavelength>(line)) + " nm";

    // The server's refresh after the switch closes an open panel: it comes first.
    platform::testing::ProcessPostedEvents();
    ClickElement(*form, DiagramPart::PicLight, base);
    ASSERT_TRUE(form->Picture().LightFrame().visible);
    ASSERT_TRUE(form->LightFrame->isVisible());
    User_MavikAOM& panel = *form->User_MavikAOM1;
    int row = -1;
    for (int i = 0; i < kLaserLineRows; ++i)
        if (panel.CbWaveLength[i]->isVisible() &&
            panel.CbWaveLength[i]->caption().toStdString() == caption)
            row = i;
    ASSERT_GE(row, 0) << caption;
    EXPECT_EQ(panel.CbWaveLength[row]->value(), 1);
    QTest::mouseClick(panel.CbWaveLength[row], Qt::LeftButton, {},
                      QPoint(6, panel.CbWaveLength[row]->height() / 2));
    EXPECT_FALSE(Call<IOstraIlluminationChannel::Acquire>(line));
    EXPECT_TRUE(WaitProcessingEvents([&] { return panel.CbWaveLength[row]->value() == 0; }));

    // A click on the slider's groove right of the thumb steps the transmission up by 10 %.
    Put<IOstraIlluminationChannel::Power>(line, 20.0);
    EXPECT_TRUE(WaitProcessingEvents([&] { return panel.SlAomPower[row]->value() == 20; }));
    auto* groove = panel.SlAomPower[row]->findChild<QSlider*>();
    ASSERT_NE(groove, nullptr);
    QTest::mouseClick(groove, Qt::LeftButton, {},
                      QPoint(groove->width() - 4, groove->height() / 2));
    EXPECT_DOUBLE_EQ(Call<IOstraIlluminationChannel::Power>(line), 30);
    EXPECT_TRUE(WaitProcessingEvents([&] { return panel.SlAomPower[row]->value() == 30; }));
    // The slider's number beside it says where it stands.
    EXPECT_TRUE(panel.LbAomPower[row]->isVisible());
    EXPECT_EQ(panel.LbAomPower[row]->caption().toStdString(), "30.0");

    // Any click on the diagram closes the panel; the menu it opens is closed unused.
    OnceShown([] { return QApplication::activePopupWidget(); },
              [](QWidget& popup) { popup.close(); });
    ClickElement(*form, DiagramPart::PicFilter, base + 1);
    EXPECT_FALSE(form->LightFrame->isVisible());
}

} // namespace
} // namespace kyr710
