// The Scan Control form's channel page: the twenty channel buttons, and for the selected channel
// its filters, detector gain, amplifier offset and gain, pinhole, excitation and, for a ratio
// channel, the ratio formula with its constants.
#include <user-interface/scan/ui/ch_pinhole.h>
#include <user-interface/scan/ui/scan_control.h>
#include <user-interface/scan/ui/scan_control_p.h>
#include <user-interface/scan/ui/user_mavik_aom.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_signal_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/forms/tab_pages.h>

namespace kyr710 {
namespace {

using internal::AddLabel;
using internal::kPageWidth;
using internal::Refreshing;
using internal::Silently;
using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using V = platform::Variant;

// Compared with the key code in the constants' boxes, where Enter commits the typed number.
constexpr int kChannelsPageEnter = 13;
// Vertical positions on this page are twips below the page caption. The pinhole control starts at
// 1590 and is 540 high, so the first filter row begins at 1590 + 540 = 2130. Changing the height
// of the pinhole or of the button frame means moving this value too, because the sliders, the
// excitation frame and the ratio tab are all placed from it.
constexpr int kFilterTop = internal::kPageCaption + 2130;
constexpr int kSecondFilterBelow = 400;
constexpr int kBelowFilter = 350;
// These two numbers are turned into detector names by MakePmtName, and SelectChannel compares
// those names with the channel's detector. They are not indices into a list of this form.
constexpr std::int32_t kMonitorDetector = 5;
constexpr std::int32_t kTransmissionDetector = 6;
constexpr const char* kRatioPages[] = {"  Type 1  ", "  Type 2  ", "  Type 3  "};

// A sub-object by its row, or null when the server says there is none.
template <const platform::MemberInfo& Row, class... A>
Object Found(const Object& owner, A&&... args) {
    // The server reports success through this flag, passed by reference as the last argument after
    // the caller's own. The returned object counts only when the flag comes back true; a flag that
    // cannot be read as a boolean counts as not found. Callers therefore need just one null test.
    V found(std::int16_t{0});
    Object object = Call<Row>(owner, std::forward<A>(args)..., V::byRef(found));
    return found.toBool().valueOr(false) ? object : Object();
}

// Builds a slider in the column the filter lists use (left 1400, width 3700), so that the rows
// line up. The large step is ten times the small one: a step of 0.01 gives a large step of 0.1.
platform::PackSlider* AddSlider(QWidget* parent, double min, double max, double step,
                                double resolution, int top) {
    auto* slider = new platform::PackSlider(parent);
    slider->setMin(min);
    slider->setMax(max);
    slider->setSmallStep(step);
    slider->setResolution(resolution);
    slider->setLargeStep(step * 10);
    platform::placeTwips(*slider, 1400, top, 3700, 360);
    return slider;
}

void PlaceAt(QWidget& control, int left, int top) {
    internal::Place(control, left, top);
}

// The acquiring tracks of the recording, as the channel table reads them.
std::vector<TrackSource> AcquiringTracks(const Object& recording) {
    // Tracks that do not acquire are skipped, but each entry keeps its order in the recording.
    // With tracks 0, 1 and 2 of which 1 is off, the result has two entries with orders 0 and 2.
    // Position in this vector must therefore not be used to find a track again; source.order is
    // for that.
    std::vector<TrackSource> tracks;
    const std::int32_t count = Call<IOstraRecording::TrackCount>(recording);
    for (std::int32_t order = 0; order < count; ++order) {
        const Object track = TrackOfOrder(recording, order);
        if (!track || !Call<IOstraTrack::Acquire>(track))
            continue;
        TrackSource source;
        source.order = order;
        source.ratio = Call<IOstraTrack::IsRatioTrack>(track);
        if (source.ratio) {
            // A ratio track is read through its first two data channels, and no detection channels
            // are asked for. A channel that is absent or does not acquire leaves its place unset
            // instead of moving the next one forward, so the place still equals the data channel
            // index.
            for (std::int32_t i = 0; i < 2; ++i) {
                const Object data = Found<IOstraTrack::DataChannelObjectByIndex>(track, i);
                if (data && Call<IOstraDataChannel::Acquire>(data))
                    source.ratioChannels[static_cast<std::size_t>(i)] =
                        RatioSource{Call<IOstraDataChannel::Name>(data),
                                    static_cast<ColorRef>(Call<IOstraDataChannel::ColorRef>(data))};
            }
        } else {
            for (std::int32_t i = 0; i < kChannelsPerRow; ++i) {
                const Object detection =
                    Found<IOstraTrack::DetectionChannelObjectOfActivatedIndex>(track, i);
                // The slot of a skipped channel stays unset too. Slot i thus keeps meaning
                // activated index i, the kind of index SelectChannel hands back to the server to
                // find the detection channel.
                if (!detection || !Call<IOstraDetectionChannel::Acquire>(detection))
                    continue;
                DetectionSource channel;
                channel.detectionName = Call<IOstraDetectionChannel::Name>(detection);
                // Detection and data channels are matched by name, not by index. A detection
                // channel without a data channel of its name is still listed, with only its
                // detection name filled in.
                if (const Object data =
                        Found<IOstraTrack::DataChannelObjectByName>(track, channel.detectionName)) {
                    channel.hasData = true;
                    channel.dataName = Call<IOstraDataChannel::Name>(data);
                    channel.dataAcquired = Call<IOstraDataChannel::Acquire>(data);
                    channel.dataColor =
                        static_cast<ColorRef>(Call<IOstraDataChannel::ColorRef>(data));
                }
                source.channels[static_cast<std::size_t>(i)] = channel;
            }
        }
        tracks.push_back(std::move(source));
    }
    return tracks;
}

} // namespace

// ---- layout ---------------------------------------------------------------------------------

void ScanControl::BuildChannelPage(platform::PackFrame& page) {
    // The controls are created from top to bottom, and the display methods below use them without
    // null tests. This must have run before DisplayChannels or SelectChannel is called.
    ButtonFrame = AddFrame(&page, "ButtonFrame", "", internal::kPageCaption, 1515);
    LDetectors = AddLabel(ButtonFrame, "Channels", {120, 60, 1200, 220});
    for (int b = 1; b <= kChannelButtons; ++b) {
        auto* button = new platform::PackRadio(ButtonFrame);
        button->setObjectName(QString("Channel(%1)").arg(b));
        // Buttons are numbered from 1, while rows and columns count from 0, hence the b - 1.
        // Button 1 sits at left 120, top 300; button kChannelsPerRow + 1 opens the second row at
        // left 120, top 300 + 235 = 535.
        const int row = (b - 1) / kChannelsPerRow;
        const int column = (b - 1) % kChannelsPerRow;
        platform::placeTwips(*button, 120 + column * 1240, 300 + row * 235, 1200, 225);
        button->setAutoFillBackground(true);
        // All buttons exist from the start, hidden and disabled. DisplayChannels shows the ones
        // the current layout uses, so a new track configuration creates or deletes no controls.
        button->hide();
        button->setEnabled(false);
        Channel.add(b, button);
    }
    // SelectChannel takes the zero-based channel, so button 3 passes 2. It also sets the radio's
    // value itself; the refresh test stops that change from starting a second selection inside the
    // first.
    Channel.on(&platform::PackRadio::selected, [this](int b) {
        if (m_refreshing == 0)
            SelectChannel(b - 1);
    });
    LNoActiveTrack = AddLabel(ButtonFrame, kNoChannels, {120, 360, kPageWidth - 480, 700});
    LNoActiveTrack->setWordWrap(true);
    LNoActiveTrack->setForeColor(0x0000FF);
    QFont bold = LNoActiveTrack->font();
    bold.setBold(true);
    LNoActiveTrack->setFont(bold);
    LNoActiveTrack->hide();

    ChPinhole = new kyr710::ChPinhole(&page, m_forms.Functions().State(),
                                      m_forms.Functions().ToolsModule());
    platform::placeTwips(*ChPinhole, 120, internal::kPageCaption + 1590, 4935, 540);

    LFilter = AddLabel(&page, "Filter", {120, kFilterTop + 30, 1250, 255});
    LFilter2 = AddLabel(&page, "Filter", {120, kFilterTop + kSecondFilterBelow + 30, 1250, 255});
    CbFilter = new platform::ComboBox(&page);
    CbFilter2 = new platform::ComboBox(&page);
    platform::placeTwips(*CbFilter, 1400, kFilterTop, 3700, 300);
    platform::placeTwips(*CbFilter2, 1400, kFilterTop + kSecondFilterBelow, 3700, 300);
    for (const bool second : {false, true}) {
        platform::ComboBox* list = second ? CbFilter2 : CbFilter;
        // A negative index means that no entry is selected, so there is no filter text to write.
        // The flag is captured by value because the loop variable is gone when the signal arrives.
        connect(list, &platform::ComboBox::listIndexChanged, this, [this, second](int index) {
            if (m_refreshing == 0 && index >= 0)
                OnFilterChosen(second);
        });
        list->setKeyPressHandler([this, second](int& key) { OnFilterKey(second, key); });
    }
    // Both filter rows are kept free even when the second list is hidden: 2 * 400 + 20 = 820 twips
    // below the first filter. The three slider rows follow 400 apart, each label 40 lower than its
    // slider, which gives the offsets 40, 440 and 840.
    const int sliders0 = kFilterTop + 2 * kSecondFilterBelow + 20;
    LDetectorGain = AddLabel(&page, "Detector Gain", {120, sliders0 + 40, 1250, 255});
    // These limits hold until DisplayDetectorGain finds a voltage range for the selected channel's
    // detector and replaces them.
    SlDetectorGain = AddSlider(&page, 80, 1000, 1, 1, sliders0);
    LAmplifierOffset = AddLabel(&page, "Ampl. Offset", {120, sliders0 + 440, 1250, 255});
    SlAmplifierOffset = AddSlider(&page, -2.0, 0.1, 0.01, 0.01, sliders0 + 400);
    LAmplifierGain = AddLabel(&page, "Ampl. Gain", {120, sliders0 + 840, 1250, 255});
    SlAmplifierGain = AddSlider(&page, 1, 3, 0.01, 0.01, sliders0 + 800);
    // Pairing each slider with its property row lets OnGainSlider serve all three. The rows are
    // held by address, and the handlers below keep the pointers for as long as the connections
    // last.
    const std::pair<platform::PackSlider*, const platform::MemberInfo*> sliders[] = {
        {SlDetectorGain, &IOstraDetectionChannel::DetectorGain},
        {SlAmplifierOffset, &IOstraDetectionChannel::AmplifierOffset},
        {SlAmplifierGain, &IOstraDetectionChannel::AmplifierGain}};
    for (const auto& [slider, member] : sliders) {
        // Both notifications write: the user tunes the image while it is scanned.
        for (auto signal : {&platform::PackSlider::scrolled, &platform::PackSlider::valueChanged})
            connect(slider, signal, this, [this, slider = slider, member = member] {
                if (m_refreshing == 0)
                    OnGainSlider(*member, *slider);
            });
    }

    ExcitationFrame = AddFrame(&page, "ExcitationFrame", "Excitation", sliders0 + 1250, 2000);
    User_MavikAOM1 = new kyr710::User_MavikAOM(ExcitationFrame, m_forms.Functions().State());
    platform::placeTwips(*User_MavikAOM1, 120, 260, 3900, 1650);
    connect(AddButton(ExcitationFrame, "CmdLaser", "Laser", {4200, 300, 840, 420}),
            &platform::PackButton::clicked, this, [this] {
                Silently([&] {
                    const Object& root = m_forms.Functions().State().kyr7;
                    // The laser dialog is opened only while a user is logged in; otherwise the
                    // click does nothing.
                    if (Call<kyr7vba::IKyr7::IsLoggedIn>(root))
                        (void)Call<kyr7vba::IKyr7::ShowLaserDialog>(root);
                });
            });

    BuildRatioTab(page);
    BuildBleachFrame(page);
}

void ScanControl::BuildRatioTab(platform::PackFrame& page) {
    RatioTab = new platform::TabPages(&page);
    RatioTab->setObjectName("RatioTab");
    platform::placeTwips(*RatioTab, 50, kFilterTop + kBelowFilter, kPageWidth - 140, 1650);
    RatioTab->hide();
    // Each page lays its formula out in two lines of labels and boxes; "Ch1"/"Ch2" are the source
    // labels, "C1" to "C4" the constants' boxes.
    const std::vector<std::vector<const char*>> formulas = {
        {"(", "Ch1", "+", "C1", ")", "/", "(", "Ch2", "+", "C2", ")", "\n", "\u00d7", "C3", "+",
         "C4"},
        {"(", "Ch1", "\u00d7", "C1", "\u2212", "Ch2", "\u00d7", "C3", ")", "\n", "/", "C2", "+",
         "C4"},
        {"(",   "Ch1", "\u2212", "Ch2",    "\u00d7", "C1", ")",      "/",  "\n", "(",
         "Ch1", "+",   "Ch2",    "\u00d7", "C2",     ")",  "\u00d7", "C3", "+",  "C4"}};
    // The third formula names each source twice, so source labels are numbered by running counters
    // across the pages: one each for types 1 and 2 and two for type 3, giving indices 0 to 3. A
    // constant occurs once a page, so its box can use the page's type as index.
    int ch1Copies = 0;
    int ch2Copies = 0;
    for (int type = 0; type < 3; ++type) {
        QWidget* tab = RatioTab->addPage(kRatioPages[type]);
        // The cursor moves right by the width of each part plus a gap. In type 1 the first bracket
        // is at 120, the Ch1 label at 340, the plus sign at 1280 and the C1 box at 1500. A "\n"
        // part creates nothing and moves the cursor to the next line, 500 lower.
        int left = 120;
        int top = 200;
        for (const char* part : formulas[static_cast<std::size_t>(type)]) {
            const std::string text(part);
            if (text == "\n") {
                left = 120;
                top += 500;
                continue;
            }
            // Tested before the constants, because "Ch1" also begins with 'C' and would otherwise
            // be taken for one.
            if (text == "Ch1" || text == "Ch2") {
                platform::Label* label = AddLabel(tab, "", {left, top + 30, 900, 255});
                (text == "Ch1" ? LCh1 : LCh2).add(text == "Ch1" ? ch1Copies++ : ch2Copies++, label);
                left += 940;
            } else if (text[0] == 'C') {
                // The digit gives the zero-based place in EdConst: "C3" becomes 2, the boxes of
                // constant 3.
                const int k = text[1] - '1';
                auto* box = new platform::TextBox(tab);
                platform::placeTwips(*box, left, top, 700, 300);
                EdConst[static_cast<std::size_t>(k)].add(type, box);
                box->setKeyPressHandler([this, k, box](int& key) {
                    if (key != kChannelsPageEnter)
                        return;
                    // The key is consumed once it has served as the commit; other keys go on to
                    // the box unchanged.
                    key = 0;
                    OnConstant(k, *box);
                });
                // Leaving the box commits as well, so a number need not be confirmed with Enter. A
                // focus change caused by a refresh, such as hiding the tab, is not taken as an
                // entry.
                connect(box, &platform::TextBox::lostFocus, this, [this, k, box] {
                    if (m_refreshing == 0)
                        OnConstant(k, *box);
                });
                left += 740;
            } else {
                AddLabel(tab, part, {left, top + 30, 200, 255});
                left += 220;
            }
        }
    }
    connect(RatioTab, &platform::TabPages::tabClicked, this, [this] {
        if (m_refreshing == 0)
            RatioTab_Click();
    });
}

// ---- the channel buttons --------------------------------------------------------------------

void ScanControl::DisplayChannels() {
    // Held to the end of the method, so setting the radios below does not run their handler.
    // m_refreshing is a count, and the guard SelectChannel takes for itself nests inside this one.
    const Refreshing refreshing(m_refreshing);
    // The filter and gain handlers write to this object whenever it is set. Dropping it first
    // keeps them from writing to a channel of the previous layout if no detection channel gets
    // selected below.
    m_detectionChannel.reset();
    m_channels = ChannelLayout{};
    for (int b = 1; b <= kChannelButtons; ++b) {
        Channel[b]->hide();
        Channel[b]->setEnabled(false);
    }
    Silently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        const bool none = Call<IOstraRecording::NumberOfChannels>(recording) < 1;
        LNoActiveTrack->setVisible(none);
        LDetectors->setVisible(!none);
        if (none) {
            for (QWidget* control : std::initializer_list<QWidget*>{
                     LFilter, CbFilter, LFilter2, CbFilter2, SlDetectorGain, LDetectorGain,
                     SlAmplifierOffset, LAmplifierOffset, SlAmplifierGain, LAmplifierGain})
                control->hide();
        }
        const std::vector<TrackSource> tracks = AcquiringTracks(recording);
        m_channels = LayoutChannels(Call<IOstraRecording::TrackCount>(recording), tracks);
        // Acquiring tracks that found no row have no button and cannot be selected here; the trace
        // is the only sign of them. The number is one-based, so order 4 is reported as "Track 5".
        for (const std::int32_t order : m_channels.unlisted)
            m_forms.Functions().ToolsModule().TraceText("Track " + std::to_string(order + 1) +
                                                        " acquires beyond the four channel rows");
        for (int b = 1; b <= kChannelButtons; ++b) {
            const ChannelButton& button = m_channels.buttons[static_cast<std::size_t>(b)];
            if (!button.shown)
                continue;
            platform::PackRadio* radio = Channel[b];
            radio->setCaption(QString::fromStdString(button.caption));
            platform::setBackColor(*radio, button.color);
            radio->show();
            radio->setEnabled(true);
        }
        // This return leaves only the lambda. The test after it is what keeps SelectChannel from
        // running on an empty layout.
        if (none || !m_channels.Any()) {
            ExcitationFrame->hide();
            return;
        }
        // Marks the first shown button without running its handler. The real choice follows below.
        if (const std::optional<int> first = ButtonToSelect(m_channels, 0))
            Channel[*first]->setValue(true);
    });
    // m_selectedChannel outlives the rebuild, so the user's channel stays selected as long as its
    // button is still shown.
    if (m_channels.Any())
        SelectChannel(m_selectedChannel);
}

void ScanControl::SelectChannel(int p) {
    // The selected button leads through the channel table to a track and a channel index, and the
    // track's kind then picks one of three displays: ratio, bleach or detection channel. Each
    // branch hides what the others show, so a new control on this page has to be handled in all of
    // them.
    const Refreshing refreshing(m_refreshing);
    ShellState& state = m_forms.Functions().State();
    Silently([&] {
        // The button shown may differ from the one asked for, so m_selectedChannel is taken from
        // the button and not from p. With no button to select, the previous selection stays and is
        // looked up again.
        if (const std::optional<int> button = ButtonToSelect(m_channels, p)) {
            m_selectedChannel = *button - 1;
            Channel[*button]->setValue(true);
        }
        // The table is indexed by button number, one more than the selected channel.
        const ChannelTarget target =
            TargetOf(m_channels.table[static_cast<std::size_t>(m_selectedChannel + 1)]);
        const Object track = TrackOfOrder(state.recording, target.trackOrder);
        if (!track)
            return;
        // Stored before the page test, so the current track follows the selection even while the
        // raster page is shown and the channel controls are left as they are.
        m_track = track;
        if (IsPageShown(1))
            return;
        if (Call<IOstraTrack::IsRatioTrack>(m_track)) {
            InitChannelPinhole();
            ExcitationFrame->hide();
            DisplayRatioChannel(target.channelIndex);
            return;
        }
        RatioTab->hide();
        ExcitationFrame->show();
        BleachFrame->hide();
        // On a Veltan a bleach track does not take this branch; it goes on below and is shown
        // through its detection channel like an ordinary track.
        if (Call<IOstraTrack::IsBleachTrack>(m_track) &&
            !Call<kyr7vba::IKyr7Info::IsVeltan>(state.kyr7Info)) {
            InitChannelPinhole();
            ExcitationFrame->show();
            DisplayBleachTrack(m_track);
            return;
        }
        BleachFrame->hide();
        const Object detection = Found<IOstraTrack::DetectionChannelObjectOfActivatedIndex>(
            m_track, target.channelIndex);
        if (!detection)
            return;
        // Must be set before the calls below: the pinhole, filter, gain and amplifier displays all
        // read the channel from this member, not from an argument.
        m_detectionChannel = detection;
        User_MavikAOM1->Init(m_track);
        InitChannelPinhole();
        if (Call<kyr7vba::IKyr7Info::IsVeltanLaserModule>(state.kyr7Info)) {
            Button("CmdLaser")->hide();
            Button("CmdLaser")->setEnabled(false);
        }
        DisplayExcitationCaption();
        // A detector with two filters renames this label further down, so the plain caption is
        // restored first for the ones that do not.
        LFilter->setCaption("Filter");
        const std::string detector =
            Call<IOstraDetectionChannel::PointDetector>(m_detectionChannel);
        const auto pmt = [&](std::int32_t n) {
            return Call<kyr7vba::IKyr7Tools::MakePmtName>(state.kyr7Tools, n);
        };
        // The detector is recognised by comparing its name with the names the server makes for the
        // two special numbers. Any other name counts as ordinary.
        const DetectorKind kind = detector == pmt(kTransmissionDetector)
                                      ? DetectorKind::Transmission
                                  : detector == pmt(kMonitorDetector) ? DetectorKind::Monitor
                                                                      : DetectorKind::Ordinary;
        const DetectorControls controls = ControlsForDetector(kind);
        // A permitted filter row can still end up hidden: FillFilterList hides it when the
        // channel's filter set cannot be selected.
        if (controls.filter1) {
            FillFilterList(false);
        } else {
            LFilter->hide();
            CbFilter->hide();
        }
        if (controls.filter2) {
            // The second row is placed from the first row's present position, so it follows if
            // that row has been moved.
            PlaceAt(*LFilter2, platform::twipsGeometry(*LFilter).left(),
                    platform::twipsGeometry(*LFilter).top() + kSecondFilterBelow);
            PlaceAt(*CbFilter2, platform::twipsGeometry(*CbFilter).left(),
                    platform::twipsGeometry(*CbFilter).top() + kSecondFilterBelow);
            LFilter->setCaption(QString::fromStdString(controls.filter1Caption));
            LFilter2->setCaption(QString::fromStdString(controls.filter2Caption));
            FillFilterList(true);
        } else {
            LFilter2->hide();
            CbFilter2->hide();
        }
        // The argument picks the amplifier control: false is the offset, true, further down, the
        // gain. Both run whatever the detector kind and hide themselves when the amplifier does
        // not exist.
        DisplayAmplifier(false);
        if (controls.detectorGain) {
            DisplayDetectorGain();
        } else {
            LDetectorGain->hide();
            SlDetectorGain->hide();
        }
        DisplayAmplifier(true);
    });
}

void ScanControl::InitChannelPinhole() {
    ChPinhole->Init(m_track, m_detectionChannel);
}

void ScanControl::DisplayExcitationCaption() {
    Silently([&] {
        const std::int32_t tracks =
            Call<IOstraRecording::TrackCount>(m_forms.Functions().State().recording);
        // Before any channel has been selected there is no track; the caption is then built from
        // the track count alone, with an empty name.
        const bool bleach = m_track && Call<IOstraTrack::IsBleachTrack>(m_track);
        const std::string name = m_track ? Call<IOstraTrack::Name>(m_track) : std::string();
        ExcitationFrame->setCaption(
            QString::fromStdString(ExcitationCaption(tracks, bleach, name)));
    });
}

// ---- filters and gains ----------------------------------------------------------------------

void ScanControl::FillFilterList(bool second) {
    platform::ComboBox* list = second ? CbFilter2 : CbFilter;
    platform::Label* label = second ? LFilter2 : LFilter;
    // Runs under the caller's refresh guard and takes none itself. Without one, clearing and
    // selecting would raise the list's change event, and OnFilterChosen would write a filter back
    // to the recording.
    list->clearList();
    const Object& filterSets = m_forms.Functions().State().proxy(HardwareProxy::FilterSets);
    using Sets = kyr7vba::IMavikFilterSets;
    const std::string set = second ? Call<IOstraDetectionChannel::FilterSet2>(m_detectionChannel)
                                   : Call<IOstraDetectionChannel::FilterSet1>(m_detectionChannel);
    // Selecting makes the set current in the server's object, and the count and names read below
    // belong to that current set. A refusal and an exception are treated alike: the list and its
    // label are hidden, and the page goes on without them.
    bool selected = false;
    try {
        selected = Call<Sets::Select>(filterSets, set);
    } catch (const platform::DispatchException&) {
    }
    if (!selected) {
        list->hide();
        label->hide();
        return;
    }
    list->show();
    label->show();
    const std::int32_t count = Call<Sets::FilterSetFilterCount>(filterSets);
    for (std::int32_t i = 0; i < count; ++i)
        list->addListItem(QString::fromStdString(Call<Sets::FilterName>(filterSets, i)));
    if (list->listCount() > 0)
        SelectComboText(*list, second ? Call<IOstraDetectionChannel::Filter2>(m_detectionChannel)
                                      : Call<IOstraDetectionChannel::Filter1>(m_detectionChannel));
}

void ScanControl::OnFilterChosen(bool second) {
    Silently([&] {
        if (!m_detectionChannel)
            return;
        // The filter is written by its displayed name, the same text FillFilterList uses to find
        // the entry again. The pinhole control is updated afterwards, when the recording already
        // holds the new filter.
        const std::string filter = (second ? CbFilter2 : CbFilter)->text().toStdString();
        if (second)
            Put<IOstraDetectionChannel::Filter2>(m_detectionChannel, filter);
        else
            Put<IOstraDetectionChannel::Filter1>(m_detectionChannel, filter);
        ChPinhole->Update();
    });
}

void ScanControl::OnFilterKey(bool second, int& key) {
    // A filter is chosen from its list, never typed.
    key = 0;
    m_forms.Functions().ToolsModule().BeepIfEnabled();
    // Selecting the recorded filter again raises the list's change event; the guard keeps that
    // from being written back as a choice of the user.
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        if (m_detectionChannel)
            SelectComboText(*(second ? CbFilter2 : CbFilter),
                            second ? Call<IOstraDetectionChannel::Filter2>(m_detectionChannel)
                                   : Call<IOstraDetectionChannel::Filter1>(m_detectionChannel));
    });
}

void ScanControl::DisplayDetectorGain() {
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        ShellState& state = m_forms.Functions().State();
        const std::string detector =
            Call<IOstraDetectionChannel::PointDetector>(m_detectionChannel);
        // Without the detector in the hardware, slider and label are hidden. The value set to 0 is
        // not written to the recording, because the guard above is still held.
        if (!Call<kyr7vba::IMavikPmts::Exist>(state.proxy(HardwareProxy::Pmts), detector)) {
            LDetectorGain->hide();
            SlDetectorGain->hide();
            SlDetectorGain->setValue(0);
            return;
        }
        // The photodetector's own voltage range, where the hardware tree names one; the designed
        // limits otherwise.
        try {
            // The hardware tree is walked by member name. A result that is not an object becomes
            // null, and a failing call ends the search in the catch below; the recorded gain is
            // shown either way.
            const Object detectors =
                CallByName(state.hardwareObjects, "pPhotoDetectors").toDispatch().valueOr(nullptr);
            const Object photodetector =
                CallByName(detectors, "pItem", detector).toDispatch().valueOr(nullptr);
            if (photodetector) {
                const GainRange range =
                    DetectorGainRange(CallByName(photodetector, "dMinVoltage").toR8().valueOr(0),
                                      CallByName(photodetector, "dMaxVoltage").toR8().valueOr(0));
                // An empty or reversed range is not applied and leaves the slider's limits as they
                // are.
                if (range.max > range.min) {
                    SlDetectorGain->setMin(range.min);
                    SlDetectorGain->setMax(range.max);
                }
            }
        } catch (const platform::DispatchException&) {
        }
        // Set after the limits, so the recorded gain is shown against this detector's range.
        SlDetectorGain->setValue(Call<IOstraDetectionChannel::DetectorGain>(m_detectionChannel));
        SlDetectorGain->show();
        LDetectorGain->show();
    });
}

void ScanControl::DisplayAmplifier(bool gain) {
    const Refreshing refreshing(m_refreshing);
    platform::PackSlider* slider = gain ? SlAmplifierGain : SlAmplifierOffset;
    platform::Label* label = gain ? LAmplifierGain : LAmplifierOffset;
    Silently([&] {
        // Offset and gain belong to the same amplifier, so both calls ask for the same name and
        // are shown or hidden together.
        const std::string amplifier = Call<IOstraDetectionChannel::Amplifier>(m_detectionChannel);
        if (!Call<kyr7vba::IMavikAmplifiers::Exist>(
                m_forms.Functions().State().proxy(HardwareProxy::Amplifiers), amplifier)) {
            slider->hide();
            label->hide();
            slider->setValue(0);
            return;
        }
        slider->setValue(gain ? Call<IOstraDetectionChannel::AmplifierGain>(m_detectionChannel)
                              : Call<IOstraDetectionChannel::AmplifierOffset>(m_detectionChannel));
        slider->show();
        label->show();
    });
}

void ScanControl::OnGainSlider(const platform::MemberInfo& member, platform::PackSlider& slider) {
    Silently([&] {
        if (!m_detectionChannel)
            return;
        const double value = slider.value();
        // Both slider notifications arrive here, so one movement can report the same value twice;
        // only a value that differs from the recording's is written. An unreadable property counts
        // as different: at 1.5 the fallback is 2.5, and 1.5 is written.
        if (CallMember(m_detectionChannel, member, {}).toR8().valueOr(value + 1) != value)
            PutMember(m_detectionChannel, member, V(value));
    });
}

// ---- the ratio tab --------------------------------------------------------------------------

void ScanControl::DisplayRatioChannel(int ratioIndex) {
    Silently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        // The ratio track comes from the recording, not from m_track, and is kept for the tab and
        // constant handlers. When there is none, those handlers do nothing.
        m_ratioTrack = Found<IOstraRecording::TrackObjectRatio>(recording);
        if (!m_ratioTrack)
            return;
        internal::Place(*RatioTab, 50, platform::twipsGeometry(*CbFilter).top() + kBelowFilter);
        RatioTab->show();
        RatioTab->raise();
        // Remembers which data channel of the ratio track is shown. Later page clicks and
        // constants are written to this one.
        m_ratioTag = ratioIndex;
        const Object data =
            Found<IOstraTrack::DataChannelObjectByIndex>(m_ratioTrack, std::int32_t{ratioIndex});
        if (!data)
            return;
        // Type 0 has no page, so it is changed in the recording to type 1 before a page is chosen.
        if (Call<IOstraDataChannel::RatioType>(data) == 0)
            Put<IOstraDataChannel::RatioType>(data, std::int32_t{1});
        {
            // Types count from 1 and tabs from 0, so type 2 opens tab 1. The guard keeps the tab
            // change from running the click handler, which is called once below, also when the tab
            // was already the right one.
            const Refreshing refreshing(m_refreshing);
            (void)RatioTab->setTab(RatioPageType(Call<IOstraDataChannel::RatioType>(data)) - 1);
        }
        RatioTab_Click();
    });
}

void ScanControl::RatioTab_Click() {
    // Serves both the user's click and the refresh from DisplayRatioChannel: the type is taken
    // from the open page, then labels and constants are filled from the recording.
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        if (!m_ratioTrack)
            return;
        const Object data =
            Found<IOstraTrack::DataChannelObjectByIndex>(m_ratioTrack, std::int32_t{m_ratioTag});
        if (!data)
            return;
        const std::int32_t type = RatioTab->tab() + 1;
        // Written only when it differs, so a refresh that merely shows the stored type does not
        // change the recording.
        if (Call<IOstraDataChannel::RatioType>(data) != type)
            Put<IOstraDataChannel::RatioType>(data, type);
        const QString ch1 =
            QString::fromStdString(RatioSourceLabel(Call<IOstraDataChannel::RatioChannel1>(data),
                                                    Call<IOstraDataChannel::RatioTrack1>(data)));
        const QString ch2 =
            QString::fromStdString(RatioSourceLabel(Call<IOstraDataChannel::RatioChannel2>(data),
                                                    Call<IOstraDataChannel::RatioTrack2>(data)));
        for (const int i : LCh1.indices())
            LCh1[i]->setCaption(ch1);
        for (const int i : LCh2.indices())
            LCh2[i]->setCaption(ch2);
        // In the order of EdConst: entry k is constant k + 1. OnConstant keeps the same order, and
        // the two lists must change together.
        const platform::MemberInfo* constants[] = {
            &IOstraDataChannel::RatioConstant1, &IOstraDataChannel::RatioConstant2,
            &IOstraDataChannel::RatioConstant3, &IOstraDataChannel::RatioConstant4};
        for (std::size_t k = 0; k < 4; ++k) {
            const QString text = QString::fromStdString(
                RatioConstantText(CallMember(data, *constants[k], {}).toR8().valueOr(0)));
            // The copies on the hidden pages are filled as well, so all three formulas hold the
            // same constants.
            for (const int copy : EdConst[k].indices())
                EdConst[k][copy]->setText(text);
        }
    });
}

void ScanControl::OnConstant(int k, platform::TextBox& box) {
    Silently([&] {
        if (!m_ratioTrack)
            return;
        const Object data =
            Found<IOstraTrack::DataChannelObjectByIndex>(m_ratioTrack, std::int32_t{m_ratioTag});
        const std::optional<double> constant = NumberOf(box.text().toStdString());
        // Text that is not a number is ignored: the recording keeps its constant, and the box
        // keeps the text until the next refresh of the tab.
        if (!data || !constant)
            return;
        const platform::MemberInfo* constants[] = {
            &IOstraDataChannel::RatioConstant1, &IOstraDataChannel::RatioConstant2,
            &IOstraDataChannel::RatioConstant3, &IOstraDataChannel::RatioConstant4};
        PutMember(data, *constants[static_cast<std::size_t>(k)], V(*constant));
    });
}

} // namespace kyr710
