// The Scan Control form's z-stack page: slices, interval and current slice on three tabs (focus
// steps, first and last marks, the fine z drive), the focus moves, refraction correction, the
// on-the-fly option, the Optical Slice form's button and the range scan. ZStack does the
// arithmetic; the page shows its sliders and hands it the user's changes.
#include <user-interface/scan/ui/scan_control.h>
#include <user-interface/scan/ui/scan_control_p.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>
#include <platform/ui/forms/tab_pages.h>

#include <cstdio>

namespace kyr710 {
namespace {

using internal::AddLabel;
using internal::kPageWidth;
using internal::Refreshing;
using internal::Silently;
using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using Focus = kyr7vba::IMavikFocus;
using Zdr = kyr7vba::IMavikZdr;
using Revolver = kyr7vba::IMavikObjectiveRevolver;

// The order fixes the page numbers used throughout: 0, 1 and 2 are also the indexes of the slice
// sliders and the values compared with ZPage.
constexpr const char* kZPages[] = {"  Z Sectioning  ", "  Mark First/Last  ",
                                   "  Hyperfine Z Sectioning  "};

// The pattern sets the decimals: 1.5 with "0.000" reads as 1.500 followed by the unit.
QString Micrometres(double value, const char* pattern) {
    return QString::fromStdString(platform::vb::Format(value, pattern) + " \u00b5m");
}

// How a slider's readout shows its value.
enum class Readout { Count, Micrometres, Number };

QString ReadoutText(Readout kind, double value) {
    switch (kind) {
    case Readout::Count:
        return QString::fromStdString(platform::vb::Format(value, "0"));
    case Readout::Micrometres:
        return Micrometres(value, "0.000");
    case Readout::Number:
        return QString::fromStdString(platform::vb::Format(value, "0.00"));
    }
    // Reached only by a value outside the enumeration; the three kinds have all returned by then.
    return {};
}

// A slider of the page with its value shown to its right, while it is dragged too.
platform::PackSlider* AddSlider(QWidget* parent, int top, Readout kind) {
    // The slider ends at 3500 twips and its readout starts at 3560, 40 lower to line up with the
    // text.
    auto* slider = new platform::PackSlider(parent);
    platform::placeTwips(*slider, 1500, top, 2000, 360);
    platform::Label* value = AddLabel(parent, "", {3560, top + 40, 700, 255});
    value->setObjectName("Readout");
    const auto show = [value, kind](double now) { value->setCaption(ReadoutText(kind, now)); };
    // The label is the context of both connections, so they end with it and the captured pointer
    // is not used after that.
    QObject::connect(slider, &platform::PackSlider::valueChanged, value, show);
    QObject::connect(slider, &platform::PackSlider::scrolled, value, show);
    // No signal has come yet, so the starting value is written by hand.
    show(slider->value());
    return slider;
}

// Copies a model's range, step and value to a slider. From 1..10 to 20..30 the maximum must move
// first, as setting the minimum first would give 20..10. From 20..30 to 1..10 the minimum goes
// first, for the same reason.
void Show(platform::PackSlider& slider, const ZSlider& model) {
    // The new range never passes through a swapped one.
    if (model.min > slider.max()) {
        slider.setMax(model.max);
        slider.setMin(model.min);
    } else {
        slider.setMin(model.min);
        slider.setMax(model.max);
    }
    // A model without a step leaves the slider's earlier step in place.
    if (model.step > 0)
        slider.setSmallStep(model.step);
    // Without a resolution of its own, the model's step is used but capped at 0.001: a step of 1
    // gives 0.001, a step of 0.0005 gives 0.0005.
    slider.setResolution(model.resolution > 0 ? model.resolution
                         : model.step > 0     ? std::min(model.step, 0.001)
                                              : 0.001);
    // Set last, so that the new value meets the new limits and not the old ones.
    slider.setValue(model.value);
}

} // namespace

// ---- layout ---------------------------------------------------------------------------------

void ScanControl::BuildZPage(platform::PackFrame& page) {
    platform::PackFrame* frameZ = AddFrame(&page, "FrameZ", "", 240, 1500);
    AddLabel(frameZ, "Stack Z Size :", {120, 300, 1500, 255});
    LScanSize = AddLabel(frameZ, "", {1700, 300, 2000, 255});
    AddLabel(frameZ, "Focus Position :", {120, 600, 1500, 255});
    LPosZInfo = AddLabel(frameZ, "", {1700, 600, 2000, 255});
    // The form is looked up when the button is clicked, not when the page is built.
    connect(AddButton(frameZ, "CmdZPinhole", "Z Slice ", {3800, 260, 1240, 420}),
            &platform::PackButton::clicked, this, [this] {
                // Shown without blocking; it recomputes as it shows.
                m_forms.ChildForms().ShowFormNormal(EventForm::ZIntervalDisplay);
            });

    ZTab = new platform::TabPages(&page);
    ZTab->setObjectName("ZTab");
    platform::placeTwips(*ZTab, 120, 1900, kPageWidth - 240, 3000);
    QWidget* pages[3];
    for (int i = 0; i < 3; ++i)
        pages[i] = ZTab->addPage(kZPages[i]);
    const auto labelled = [&](QWidget* tab, const char* caption, int top, Readout kind) {
        AddLabel(tab, caption, {120, top + 40, 1350, 255});
        return AddSlider(tab, top, kind);
    };
    // Tab 0: slices, interval and current slice.
    SlNumberZ.add(0, labelled(pages[0], "Num Slices", 160, Readout::Count));
    // Only pages 0 and 2 have an interval slider. Index 1 is left out, and the marks page shows
    // the interval in a label instead.
    SlIntervallZ.add(0, labelled(pages[0], "Interval [\u00b5m]", 580, Readout::Micrometres));
    SlCurrentZ = labelled(pages[0], "Current Slice", 1000, Readout::Count);
    connect(AddButton(pages[0], "CmdCenterCurrentSlice", "C", {4300, 1000, 420, 330}),
            &platform::PackButton::clicked, this, [this] {
                // The model moves the slice first and the display follows, so the slider shows the
                // position that was really taken.
                Silently([&] { m_z.CenterCurrentSlice(); });
                DisplayZStack();
            });
    ObOnTheFly = new platform::PackOptionButton(pages[0]);
    auto* keep0 = new platform::PackFrame(pages[0]);
    platform::placeTwips(*keep0, 1800, 1440, 3000, 420);
    // Tab 1: the marks.
    connect(AddButton(pages[1], "CmdMarkFirst", "Mark First ", {120, 160, 1400, 400}),
            &platform::PackButton::clicked, this, [this] {
                // The mark is set before the two refreshes, which read the new positions and the
                // slice values that follow from them.
                Silently([&] { m_z.MarkFirst(); });
                DisplayMarks();
                ShowZSliders();
            });
    LMArkFirstPos = AddLabel(pages[1], "", {1650, 230, 1800, 255});
    connect(AddButton(pages[1], "CmdMarkLast", "Mark Last ", {120, 640, 1400, 400}),
            &platform::PackButton::clicked, this, [this] {
                Silently([&] { m_z.MarkLast(); });
                DisplayMarks();
                ShowZSliders();
            });
    LMArkLastPos = AddLabel(pages[1], "", {1650, 710, 1800, 255});
    SlNumberZ.add(1, labelled(pages[1], "Num Slices", 1140, Readout::Count));
    AddLabel(pages[1], "Interval :", {120, 1580, 1350, 255});
    LIntervalZ1 = AddLabel(pages[1], "", {1500, 1580, 1800, 255});
    ObOnTheFly2 = new platform::PackOptionButton(pages[1]);
    // Tab 2: the fine z drive.
    SlNumberZ.add(2, labelled(pages[2], "Num Slices", 160, Readout::Count));
    SlIntervallZ.add(2, labelled(pages[2], "Interval [\u00b5m]", 580, Readout::Micrometres));
    SlZdrStageCorr = labelled(pages[2], "Calibration", 1000, Readout::Number);
    connect(AddButton(pages[2], "CmdLeveling", "Leveling", {120, 1460, 1400, 400}),
            &platform::PackButton::clicked, this, [this] { Silently([&] { m_z.Leveling(); }); });
    auto* keep2 = new platform::PackFrame(pages[2]);
    platform::placeTwips(*keep2, 1800, 1440, 3000, 420);
    const char* keepCaptions[] = {"Keep Interval", "Keep Slices"};
    // Radios 0 and 1 belong to page 0, 2 and 3 to page 2; even ones keep the interval, odd ones
    // the slices. Radio 3, for example, sits in keep2 at 60 + 1450 = 1510 twips.
    for (int i = 0; i < 4; ++i) {
        auto* radio = new platform::PackRadio(i < 2 ? keep0 : keep2);
        radio->setCaption(keepCaptions[i % 2]);
        platform::placeTwips(*radio, 60 + (i % 2) * 1450, 60, 1400, 300);
        RbKeepInterval.add(i, radio);
    }
    // Only the stored choice changes here; DisplayKeepInterval is what sets one radio in each pair
    // from it.
    RbKeepInterval.on(&platform::PackRadio::selected, [this](int i) {
        if (m_refreshing == 0)
            m_forms.Functions().State().scan.keepInterval = i == 0 || i == 2;
    });
    for (platform::PackOptionButton* onTheFly : {ObOnTheFly, ObOnTheFly2}) {
        onTheFly->setCaption("Fast Z Line");
        onTheFly->setCheckable(true);
        platform::placeTwips(*onTheFly, 120, onTheFly == ObOnTheFly ? 1460 : 1980, 1550, 380);
    }
    connect(ObOnTheFly, &platform::PackOptionButton::valueChanged, this, [this] {
        if (m_refreshing == 0)
            ObOnTheFly_Click();
    });
    // The second button has no logic of its own. It hands its value to the first, since
    // ObOnTheFly_Click reads the choice from ObOnTheFly alone.
    connect(ObOnTheFly2, &platform::PackOptionButton::valueChanged, this, [this](bool on) {
        if (m_refreshing != 0)
            return;
        {
            // Without the guard the first button's handler would run too, and the click would be
            // handled twice.
            const Refreshing refreshing(m_refreshing);
            ObOnTheFly->setValue(on);
        }
        ObOnTheFly_Click();
    });
    for (const int i : {0, 1, 2}) {
        // ZStack may correct the number or turn it down, so the sliders are redrawn from the
        // models afterwards. All three slice sliders are set, not just the one that was moved.
        connect(SlNumberZ[i], &platform::PackSlider::valueChanged, this, [this, i](double v) {
            if (m_refreshing != 0)
                return;
            Silently([&] { m_z.OnSliceCount(i, v, m_scanFkt.IsScanning()); });
            // On the marks page the interval and stack size are labels, which ShowZSliders does
            // not touch.
            if (m_z.Page() == static_cast<int>(ZPage::MarkFirstLast))
                DisplayMarks();
            ShowZSliders();
        });
    }
    for (const int i : {0, 2}) {
        connect(SlIntervallZ[i], &platform::PackSlider::valueChanged, this, [this, i](double v) {
            if (m_refreshing != 0)
                return;
            // The page index goes along so that ZStack knows which of the two interval sliders was
            // moved.
            Silently([&] { m_z.OnInterval(i, v, m_scanFkt.IsScanning()); });
            DisplayZStack();
        });
    }
    connect(SlCurrentZ, &platform::PackSlider::valueChanged, this, [this](double v) {
        if (m_refreshing != 0)
            return;
        Silently([&] { m_z.OnCurrentSlice(v); });
        DisplayZStack();
    });
    connect(SlZdrStageCorr, &platform::PackSlider::valueChanged, this, [this](double v) {
        if (m_refreshing != 0)
            return;
        Silently([&] { m_z.OnZdrCalibration(v, m_scanFkt.IsScanning()); });
        ShowZSliders();
    });
    // The signal carries the page that was left, which OnZTab needs when the change is refused.
    connect(ZTab, &platform::TabPages::tabClicked, this, [this](int previous) {
        if (m_refreshing == 0)
            OnZTab(previous);
    });

    AddLabel(&page, "Move to", {120, 5090, 1100, 255});
    const std::pair<const char*, ZMove> moves[] = {
        {"CmdMoveFirst", ZMove::First}, {"CmdMoveMid", ZMove::Mid}, {"CmdMoveLast", ZMove::Last}};
    const char* moveCaptions[] = {"First ", "Mid ", "Last "};
    for (int i = 0; i < 3; ++i) {
        // Copied for the lambda, because the array is gone by the time a button is clicked. The
        // buttons start at 1300, 2450 and 3600 twips, leaving gaps of 100.
        const ZMove move = moves[i].second;
        connect(
            AddButton(&page, moves[i].first, moveCaptions[i], {1300 + i * 1150, 5000, 1050, 420}),
            &platform::PackButton::clicked, this, [this, move] { OnZMove(move); });
    }
    // This slider is not among those ShowZSliders sets; DisplayRefractionCorrection fills it.
    SlRefractionCorrection = AddSlider(&page, 5600, Readout::Number);
    AddLabel(&page, "Refr. Corr.", {120, 5640, 1350, 255});
    connect(SlRefractionCorrection, &platform::PackSlider::valueChanged, this, [this](double v) {
        if (m_refreshing == 0)
            Silently([&] { m_z.OnRefraction(v); });
    });
    connect(AddButton(&page, "CmdSameRatio", "X:Y:Z = 1:1:1", {120, 6150, 2400, 420}),
            &platform::PackButton::clicked, this, [this] {
                Silently([&] { m_z.SameRatio(); });
                DisplayZStack();
            });
    // Must come after all the sliders exist, since it reaches each slider on the three tabs.
    ShowZSliders();
}

// Copies the models to the sliders on the three tabs and works nothing out, so the models must be
// up to date before it is called.
void ScanControl::ShowZSliders() {
    // Setting a range or value can raise valueChanged; without the guard the handlers would take
    // that for user input and change the models again.
    const Refreshing refreshing(m_refreshing);
    for (const int i : {0, 1, 2})
        Show(*SlNumberZ[i], m_z.numberZ[static_cast<std::size_t>(i)]);
    Show(*SlIntervallZ[0], m_z.interval0);
    Show(*SlIntervallZ[2], m_z.interval2);
    Show(*SlCurrentZ, m_z.current);
    Show(*SlZdrStageCorr, m_z.zdrCalibration);
}

// ---- refreshes ------------------------------------------------------------------------------

void ScanControl::DisplayZStack() {
    // Outside z mode neither the models nor the sliders are refreshed, so callers cannot count on
    // a redraw.
    if (!ObZMode->value())
        return;
    // ZStack works out the numbers first; the size display and the sliders then show the result.
    Silently([&] { m_z.DisplayZStack(); });
    DisplayScanSize();
    ShowZSliders();
}

void ScanControl::DisplayMarks() {
    if (!ObZMode->value())
        return;
    // Done before the page test, so the marks are kept apart in z mode even while another page is
    // showing.
    m_z.SeparateMarks();
    if (!RbDisplayMode[3]->value())
        return;
    const ScanState& scan = m_forms.Functions().State().scan;
    LMArkFirstPos->setCaption(Micrometres(scan.zFirstPosition, "0.00"));
    LMArkLastPos->setCaption(Micrometres(scan.zLastPosition, "0.00"));
    LIntervalZ1->setCaption(Micrometres(m_z.interval0.value, "0.00"));
    // The size counts the gaps, not the slices: 11 slices at 0.5 span 10 gaps and read 5.000.
    LScanSize->setCaption(Micrometres((m_z.GetZSliceCount() - 1) * m_z.GetZInterval(), "0.000"));
}

void ScanControl::DisplayZTabs() {
    const Refreshing refreshing(m_refreshing);
    ShellState& state = m_forms.Functions().State();
    Silently([&] {
        // The height of DisplayFrame[2] becomes the lower edge of the excitation frame plus 125
        // twips: top 4000 and height 1000 give 5125.
        const QRect excitation = platform::twipsGeometry(*ExcitationFrame);
        const QRect channels = platform::twipsGeometry(*DisplayFrame[2]);
        platform::placeTwips(*DisplayFrame[2], channels.left(), channels.top(), channels.width(),
                             excitation.top() + excitation.height() + 125);
        const bool fineZ = m_z.ZdrSelected();
        ZTab->setTabEnabled(2, fineZ);
        if (fineZ) {
            SlZdrStageCorr->setEnabled(
                Call<Zdr::GetIsManuellCalibratable>(state.proxy(HardwareProxy::Zdr)));
        } else if (state.scan.zTabIndex == 2) {
            // The fine z page cannot stay chosen once that drive is no longer selected, so the
            // stack falls back to the first page.
            state.scan.zTabIndex = 0;
        }
        const bool focus = m_z.FocusSelected();
        // This has the last word on the tabs: without a focus drive all three are off, and with
        // one the third is on only if the fine drive is selected too.
        for (int i = 0; i < 3; ++i)
            ZTab->setTabEnabled(i, focus && (i != 2 || fineZ));
        if (!focus)
            state.scan.zTabIndex = 0;
        (void)ZTab->setTab(state.scan.zTabIndex);
        // Set only after the page has settled, and only ever switched on here.
        if (state.scan.zTabIndex == 2)
            state.scan.zStackWithFineZ = true;
    });
}

void ScanControl::DisplayOnTheFly() {
    {
        // Covers just the two buttons, whose handlers would otherwise treat the refresh as a
        // click. SetIntervalLimits comes after it and takes its own guard while it redraws the
        // sliders.
        const Refreshing refreshing(m_refreshing);
        const bool on = m_forms.Functions().State().scan.onTheFlyMode;
        ObOnTheFly->setValue(on);
        ObOnTheFly2->setValue(on);
    }
    SetIntervalLimits();
}

void ScanControl::DisplayRefractionCorrection() {
    const Refreshing refreshing(m_refreshing);
    // The slider shows 0 when no focus drive is selected.
    double correction = 0;
    Silently([&] {
        if (m_z.FocusSelected())
            correction = Call<Focus::RefractionCorrection>(
                m_forms.Functions().State().proxy(HardwareProxy::Focus));
    });
    m_z.refraction.Set(correction);
    // Goes through the model, so the slider also gets the range and step kept there.
    Show(*SlRefractionCorrection, m_z.refraction);
}

void ScanControl::DisplayKeepInterval() {
    const Refreshing refreshing(m_refreshing);
    const bool keep = m_forms.Functions().State().scan.keepInterval;
    // One radio is set in each pair, so both pages agree: keeping the interval selects 0 and 2,
    // keeping the slices 1 and 3.
    RbKeepInterval[keep ? 0 : 1]->setValue(true);
    RbKeepInterval[keep ? 2 : 3]->setValue(true);
}

void ScanControl::SetIntervalLimits() {
    Silently([&] { m_z.SetIntervalLimits(); });
    ShowZSliders();
}

void ScanControl::SetCurrentSliceOffset(double offset) {
    // Changes the model only; a caller that wants the sliders to follow has to redraw them.
    m_z.SetCurrentSliceOffset(offset);
}

void ScanControl::SliceCountFromMarks() {
    // ZStack derives the count from the marks, and the redraw then brings it to the sliders.
    Silently([&] { m_z.SliceCountFromMarks(); });
    ShowZSliders();
}

void ScanControl::CalculateNewZRange() {
    // ZStack is told whether a scan is running and decides what to do with that. The refresh
    // afterwards has no effect outside z mode.
    Silently([&] { m_z.CalculateNewZRange(m_scanFkt.IsScanning()); });
    DisplayZStack();
}

// ---- the user's changes ---------------------------------------------------------------------

void ScanControl::OnZTab(int previous) {
    ShellState& state = m_forms.Functions().State();
    const int page = ZTab->tab();
    // Starts as a refusal, so if ChangePage does not get to return an answer the tab goes back as
    // well.
    bool taken = false;
    Silently([&] { taken = m_z.ChangePage(page, m_scanFkt.IsScanning()); });
    // The stored page is normally the one to return to: with page 0 stored, a refused click on 1
    // goes back to 0. If the stored page already equals the clicked one, that would change
    // nothing, so the page that was left is used.
    if (!taken) {
        // Back to the page the stack was set up on.
        const Refreshing refreshing(m_refreshing);
        (void)ZTab->setTab(state.scan.zTabIndex == page ? previous : state.scan.zTabIndex);
        return;
    }
    // The move buttons are off on the fine z page and come back on the other two.
    const bool fineZ = page == static_cast<int>(ZPage::FineZ);
    for (const char* move : {"CmdMoveFirst", "CmdMoveMid", "CmdMoveLast"})
        Button(move)->setEnabled(!fineZ);
    // The scan mode is applied only after ZStack has taken the page, and before the numbers are
    // shown.
    ApplyScanMode();
    DisplayZStack();
    if (page == static_cast<int>(ZPage::MarkFirstLast))
        DisplayMarks();
    DisplayScanMode();
}

void ScanControl::OnZMove(ZMove move) {
    bool moved = false;
    Silently([&] { moved = m_z.Move(move); });
    // The sliders are redrawn even if the focus did not move; only the position readout and the
    // test scan depend on success.
    ShowZSliders();
    if (!moved)
        return;
    ZInfoPosUpdate();
    // A look at the slice the focus went to.
    if (!m_scanFkt.IsScanning())
        (void)m_blende.StartSingleXYScan();
}

// Common handler of both on-the-fly buttons. It reads ObOnTheFly, copies it to the second button,
// and hands the choice to ZStack.
void ScanControl::ObOnTheFly_Click() {
    ShellState& state = m_forms.Functions().State();
    if (m_scanFkt.IsScanning()) {
        {
            const Refreshing refreshing(m_refreshing);
            ObOnTheFly->setValue(state.scan.onTheFlyMode);
        }
        m_forms.Functions().ToolsModule().BeepIfEnabled();
        return;
    }
    // The steps below can change the buttons again. Such a nested call ends here instead of
    // starting the sequence over.
    if (m_onTheFlyBusy)
        return;
    m_onTheFlyBusy = true;
    {
        // Keeps the second button's handler from calling back into this method.
        const Refreshing refreshing(m_refreshing);
        ObOnTheFly2->setValue(ObOnTheFly->value());
    }
    // The order matters: ZStack gets the choice, the scan mode is applied, and only then does
    // ApplyOnTheFly run, so it finds the new mode in place.
    Silently([&] { m_z.OnTheFly(ObOnTheFly->value()); });
    ApplyScanMode();
    Silently([&] { m_z.ApplyOnTheFly(); });
    DisplayZStack();
    m_onTheFlyBusy = false;
}

// Takes a vertical section in which the user selects the range. It switches the recording to a z
// scan for that one call and then puts the saved parameters back.
void ScanControl::OnRangeScan() {
    ShellState& state = m_forms.Functions().State();
    Tools& tools = m_forms.Functions().ToolsModule();
    Silently([&] {
        (void)m_scanFkt.StopScan();
        const Object& recording = state.recording;
        Put<IOstraRecording::TimeSeries>(recording, false);
        PrepareForMarkFirstLastScan();
        m_forms.Functions().SystemState().SelectSystemStateKyr();
        // Interval and count are read after the preparation and the change of system state, so
        // they are the values those steps leave behind.
        const double interval = m_z.GetZInterval();
        const std::int32_t slices = m_z.GetZSliceCount();
        // 21 slices at 0.5 give a size of 10, as there are 20 gaps between them.
        const double size = (slices - 1) * interval;
        if (m_z.Page() == static_cast<int>(ZPage::FineZ)) {
            const double max = m_z.GetZdrMaxScanSize();
            // Twice the stack must fit the fine drive: with a maximum of 100, a size of 50 passes
            // and 50.5 is refused with 50 named as the limit. No restore is needed on this way
            // out, because the scan modes have not been switched yet.
            if (size * 2 > max) {
                tools.ShowInfoMessage("Range exceed !", "Stack size must be less than " +
                                                            platform::vb::Format(max / 2, "0.00") +
                                                            " \u00b5m.");
                return;
            }
        }
        // Slices count from 1, so the first has offset 0 and slice 3 at 0.5 has offset 1. The
        // value is also left in ZStack.
        const double offset = interval * (m_z.current.value - 1);
        m_z.rangeCurrentOffset = offset;
        const std::string special = Call<IOstraRecording::SpecialScanMode>(recording);
        const std::string mode = Call<IOstraRecording::ScanMode>(recording);
        const double x = Call<IOstraRecording::Sample0X>(recording);
        const double y = Call<IOstraRecording::Sample0Y>(recording);
        const double zoom = Call<IOstraRecording::ZoomX>(recording);
        const double rotation = Call<IOstraRecording::Rotation>(recording);
        // The section is taken with the stack's own parameters; they all come back afterwards.
        const auto restore = [&] {
            Silently([&] {
                Put<IOstraRecording::ScanMode>(recording, mode);
                Put<IOstraRecording::SpecialScanMode>(recording, special);
                Put<IOstraRecording::Sample0X>(recording, x);
                Put<IOstraRecording::Sample0Y>(recording, y);
                Put<IOstraRecording::ZoomX>(recording, zoom);
                Put<IOstraRecording::ZoomY>(recording, zoom);
                Put<IOstraRecording::Rotation>(recording, rotation);
            });
            DisplayScanMode();
        };
        try {
            Put<IOstraRecording::ScanMode>(recording, m_scanFkt.ModeName(scan_mode::kZScan));
            // Fine z mode comes first: if it is on, the on-the-fly choice is not looked at. Focus
            // steps are used when neither applies.
            Put<IOstraRecording::SpecialScanMode>(
                recording,
                m_scanFkt.SpecialModeName(m_z.FineZMode()           ? scan_mode::kZScanner
                                          : state.scan.onTheFlyMode ? scan_mode::kOnTheFly
                                                                    : scan_mode::kFocusStep));
            const Object& revolver = state.proxy(HardwareProxy::ObjectiveRevolver);
            const std::int32_t position = Call<Revolver::RevolverPosition>(revolver);
            // The factor turns millimetres into micrometres, the unit in the message: 0.2 becomes
            // 200. A stack exactly as deep as the limit is accepted.
            const double limit = Call<Revolver::FreeWorkingDistance>(revolver, position) * 1000;
            if (Call<IOstraRecording::StackDepth>(recording) > limit) {
                const std::string w = platform::vb::Str(limit);
                tools.ShowErrorMessage("Range exceeds the limit of " + w + " \u00b5m\r\nfor " +
                                           Call<Revolver::RevolverPositionName>(revolver) +
                                           " objective\r\nReduce number of slices and interval "
                                           "to the half of " +
                                           w + " \u00b5m",
                                       "");
            } else {
                // Continuous scanning is switched off and the scan parameters are read before the
                // server starts the section.
                state.scan.continuousScan = false;
                m_scanFkt.ReadScanParameters();
                (void)Call<IKyr7::ScanVerticalFrameAndSelectRange>(state.kyr7, size, 0.0, offset);
            }
        } catch (const platform::DispatchException&) {
            // The parameters are put back before the error travels on to the enclosing Silently.
            restore();
            throw;
        }
        // Reached after a section and also after the working distance message, as the modes were
        // already switched in both cases.
        restore();
    });
}

} // namespace kyr710
