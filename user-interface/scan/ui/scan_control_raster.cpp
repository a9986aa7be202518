// The Scan Control form's raster page: frame size and line length, scan speed with the pixel and
// scan times, averaging, data depth, scan direction and scan correction, and the stack size of
// the z-stack page.
#include <user-interface/scan/ui/scan_control.h>
#include <user-interface/scan/ui/scan_control_p.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <array>
#include <cmath>

namespace kyr710 {
namespace {

using internal::AddLabel;
using internal::Refreshing;
using internal::Silently;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using Scancontrol = kyr7vba::IMavikScancontrol;
using V = platform::Variant;

// Builds the raster page and carries its settings to the recording, to the track of order 0 and to
// the scan control proxy. Several handlers ask Refused first, since some settings may not change
// during a scan; they then write the value and call a display method that reads the result back. A
// new frame size goes through AdjustPixelTime to DisplayTimeMode, the common refresh of the
// averaging, speed and time controls. Display methods that set controls raise m_refreshing, so
// their changes are not taken for the user's. Correction values pass through state.scan between
// the sliders and the DSP object.
constexpr int kRasterPageEnter = 13;
// The two name tables below run parallel to this one: BuildRasterPage indexes all three with the
// same i, so their length and order must stay in step.
constexpr std::array<std::int32_t, 5> kSizes = {128, 256, 512, 1024, 2048};
constexpr const char* kFrameSizeButtons[] = {"M128x", "M256x", "M512x", "M1024x", "M2048x"};
constexpr const char* kLineLengthButtons[] = {"M128", "M256", "M512", "M1024", "M2048"};

// Returns a slider whose range and steps are already set, so a caller's signal connections do not
// see the set-up.
platform::PackSlider* AddSlider(QWidget* parent, double min, double max, double smallStep,
                                double resolution, double largeStep, QRect twips) {
    auto* slider = new platform::PackSlider(parent);
    slider->setMin(min);
    slider->setMax(max);
    slider->setSmallStep(smallStep);
    slider->setResolution(resolution);
    slider->setLargeStep(largeStep);
    platform::placeTwips(*slider, twips.left(), twips.top(), twips.width(), twips.height());
    return slider;
}

platform::TextBox* AddTextBox(QWidget* parent, QRect twips) {
    auto* box = new platform::TextBox(parent);
    platform::placeTwips(*box, twips.left(), twips.top(), twips.width(), twips.height());
    return box;
}

QString Text(std::int32_t value) {
    return QString::number(value);
}

} // namespace

// ---- layout ---------------------------------------------------------------------------------

void ScanControl::BuildRasterPage(platform::PackFrame& page) {
    // The frame size, and the line length at the same place.
    FrameSizeFrame = AddFrame(&page, "FrameSizeFrame", "", 900, 825);
    FrameSizeLine = AddFrame(&page, "FrameSizeLine", "", 900, 825);
    // Both frames take the same place, so just one may be visible; DisplayFrameSizeMode swaps
    // them.
    FrameSizeLine->hide();
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        // Buttons are 600 wide at a pitch of 640, which leaves gaps of 40. The last one, i = 4,
        // runs from 2680 to 3280 and ends short of the caption at 3400.
        const QRect place(120 + static_cast<int>(i) * 640, 150, 600, 315);
        const std::int32_t n = kSizes[i];
        // The temporary string behind c_str() lives until the whole connect statement ends, so it
        // outlasts the AddButton call. n is captured by value because each turn of the loop has
        // its own.
        connect(AddButton(FrameSizeFrame, kFrameSizeButtons[i], std::to_string(n).c_str(), place),
                &platform::PackButton::clicked, this, [this, n] { SetFrameSize(n, n); });
        connect(AddButton(FrameSizeLine, kLineLengthButtons[i], std::to_string(n).c_str(), place),
                &platform::PackButton::clicked, this, [this, n] { SetLineLength(n); });
    }
    AddLabel(FrameSizeFrame, "Frame Size", {3400, 200, 1500, 255});
    AddLabel(FrameSizeFrame, "X", {120, 520, 200, 255});
    EdFrameXSize = AddTextBox(FrameSizeFrame, {360, 490, 900, 285});
    AddLabel(FrameSizeFrame, "Y", {1440, 520, 200, 255});
    EdFrameYSize = AddTextBox(FrameSizeFrame, {1680, 490, 900, 285});
    AddLabel(FrameSizeLine, "Line length", {120, 520, 1200, 255});
    EdLineLength = AddTextBox(FrameSizeLine, {1380, 490, 900, 285});
    // The three boxes share OnRasterKey, which tells them apart by address.
    for (platform::TextBox* box : {EdFrameXSize, EdFrameYSize, EdLineLength}) {
        box->setKeyPressHandler([this, box](int& key) { OnRasterKey(*box, key); });
        // Leaving the box acts as Enter.
        connect(box, &platform::TextBox::lostFocus, this, [this, box] {
            // OnRasterKey takes the key by reference and may zero it, so each event needs a fresh
            // variable instead of the constant.
            int enter = kRasterPageEnter;
            if (m_refreshing == 0)
                OnRasterKey(*box, enter);
        });
    }

    // The speed and the times it gives.
    platform::PackFrame* speed = AddFrame(&page, "SpeedFrame", "Speed", 1800, 1000);
    AddLabel(speed, "Scan Speed", {120, 300, 1250, 255});
    SlIntTime = AddSlider(speed, 1, 10, 1, 1, 5, {1400, 240, 2760, 360});
    connect(SlIntTime, &platform::PackSlider::valueChanged, this, [this] {
        if (m_refreshing == 0)
            OnSpeedChosen();
    });
    connect(AddButton(speed, "CmdMaxSpeed", "Max", {4260, 240, 780, 330}),
            &platform::PackButton::clicked, this, [this] {
                // Takes the slider's own upper end, so the button follows if the range is changed.
                Silently(
                    [&] { m_scanFkt.SetScanSpeed(static_cast<std::int32_t>(SlIntTime->max())); });
                // Outside Silently, so the page shows the speed in force even when setting it
                // failed.
                DisplayTimeMode();
            });
    AddLabel(speed, "Pixel Time:", {120, 680, 1000, 255});
    LIntTime = AddLabel(speed, "", {1200, 680, 1300, 255});
    LScanTimeText = AddLabel(speed, "Scan Time:", {2640, 680, 1000, 255});
    LScanTime = AddLabel(speed, "", {3700, 680, 1340, 255});

    // Depth, direction, correction and averaging.
    platform::PackFrame* depth =
        AddFrame(&page, "DepthFrame", "Pixel Depth, Scan Direction & Scan Average", 2880, 1950);
    AddLabel(depth, "Data Depth", {120, 300, 1300, 255});
    // Each pair of radios gets a container frame of its own, which keeps the choice of depth apart
    // from the choice of direction.
    auto* depths = new platform::PackFrame(depth);
    platform::placeTwips(*depths, 1440, 200, 2200, 420);
    AddLabel(depth, "Scan Direction", {120, 720, 1300, 255});
    auto* directions = new platform::PackFrame(depth);
    platform::placeTwips(*directions, 1440, 620, 2200, 420);
    const char* depthCaptions[] = {"8 Bit", "12 Bit"};
    const char* directionCaptions[] = {"Uni  ", "Bi  "};
    // The index is the meaning: OnDataDepthChosen reads 1 as 12 bits, and OnScanDirectionChosen
    // writes the index itself into the recording. The captions must therefore keep their order.
    for (int i = 0; i < 2; ++i) {
        auto* bits = new platform::PackRadio(depths);
        bits->setCaption(depthCaptions[i]);
        platform::placeTwips(*bits, 60 + i * 1060, 60, 1000, 315);
        Ob12Bit.add(i, bits);
        auto* direction = new platform::PackRadio(directions);
        direction->setCaption(directionCaptions[i]);
        platform::placeTwips(*direction, 60 + i * 1060, 60, 1000, 315);
        ScanDirection.add(i, direction);
    }
    Ob12Bit.on(&platform::PackRadio::selected, [this](int index) {
        if (m_refreshing == 0)
            OnDataDepthChosen(index);
    });
    ScanDirection.on(&platform::PackRadio::selected, [this](int index) {
        if (m_refreshing == 0)
            OnScanDirectionChosen(index);
    });
    connect(AddButton(depth, "CmdDDSAuto", "Auto", {3720, 660, 780, 330}),
            &platform::PackButton::clicked, this, [this] { OnAutoCorrection(); });
    LScanOffset = AddLabel(depth, "Scan Corr X", {120, 1110, 1000, 255});
    SlDDSKorrX = AddSlider(depth, -3, 3, 0.05, 0.01, 0.1, {1100, 1060, 1500, 360});
    LScanOffsetY = AddLabel(depth, "Scan Corr Y", {2700, 1110, 1000, 255});
    SlDDSKorrY = AddSlider(depth, -3, 3, 0.05, 0.01, 0.1, {3660, 1060, 1400, 360});
    // One loop connects both axes; x is captured by value and tells OnScanCorrectionChosen which
    // slider moved.
    for (const bool x : {true, false})
        connect(x ? SlDDSKorrX : SlDDSKorrY, &platform::PackSlider::valueChanged, this, [this, x] {
            if (m_refreshing == 0)
                OnScanCorrectionChosen(x);
        });
    AddLabel(depth, "Mode", {120, 1440, 1000, 220});
    AddLabel(depth, "Method", {1740, 1440, 1000, 220});
    AddLabel(depth, "Number", {3360, 1440, 1000, 220});
    AvMode = new platform::ComboBox(depth);
    AvMethod = new platform::ComboBox(depth);
    CbAverageNumber = new platform::ComboBox(depth, platform::ComboBox::Style::DropDownCombo);
    // The words serve as keys as well as captions. The handlers pass the chosen text to
    // SamplingModeOf and SamplingMethodOf, and DisplayTimeMode selects entries by the names it
    // gets back, so these words must match those functions.
    for (const char* mode : {"Line", "Frame"})
        AvMode->addListItem(mode);
    for (const char* method : {"Mean", "Sum"})
        AvMethod->addListItem(method);
    platform::placeTwips(*AvMode, 120, 1640, 1500, 300);
    platform::placeTwips(*AvMethod, 1740, 1640, 1500, 300);
    platform::placeTwips(*CbAverageNumber, 3360, 1640, 1680, 300);
    // Connected after the lists are filled, so filling them does not reach the handlers.
    connect(AvMode, &platform::ComboBox::listIndexChanged, this, [this] {
        if (m_refreshing == 0)
            OnAveragingModeChosen();
    });
    connect(AvMethod, &platform::ComboBox::listIndexChanged, this, [this] {
        if (m_refreshing == 0)
            OnAveragingMethodChosen();
    });
    connect(CbAverageNumber, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        // A negative index means that no entry is selected, as when the text was typed, and there
        // is then nothing to choose.
        if (m_refreshing == 0 && index >= 0)
            OnAverageNumberChosen();
    });
    connect(CbAverageNumber, &platform::ComboBox::typed, this, [this] {
        if (m_refreshing == 0)
            OnAverageNumberTyped();
    });
    connect(CbAverageNumber, &platform::ComboBox::editDone, this, [this] {
        if (m_refreshing == 0)
            OnAverageNumberTyped();
    });

    FrameXYRot =
        AddFrame(&page, "FrameXYRot", "Zoom, Rotation & Offset", internal::kZoomFrameTop, 3360);
    BuildZoomFrame(*FrameXYRot);
    // Lies exactly over FrameXYRot and is therefore hidden at the start.
    FrameXYRotVeltan = AddFrame(&page, "FrameXYRotVeltan", "Zoom, Rotation & Offset",
                                internal::kZoomFrameTop, 3360);
    FrameXYRotVeltan->hide();
}

// ---- refusals -------------------------------------------------------------------------------

bool ScanControl::Refused(RasterControl control) {
    // An idle instrument refuses nothing, so the track and the rules are consulted only during a
    // scan.
    const bool scanning = m_scanFkt.IsScanning();
    if (!scanning)
        return false;
    // Only the choice from the number list depends on the sampling mode, so the track is read for
    // that control alone. Without a track, line sampling is assumed.
    std::int32_t mode = sampling::kLine;
    if (control == RasterControl::AveragingNumberFromList)
        if (const Object track = TrackOfOrder(m_forms.Functions().State().recording, 0))
            mode = Call<IOstraTrack::SamplingMode>(track);
    // True tells the caller to leave the value unwritten; whether the user hears a beep is settled
    // here.
    switch (RefusalWhileScanning(control, scanning, RbMode[1]->value(), mode)) {
    case Refusal::None:
        return false;
    case Refusal::Silent:
        return true;
    case Refusal::Beep:
        m_forms.Functions().ToolsModule().BeepIfEnabled();
        return true;
    }
    // Reached only by a value outside the three cases, which counts as a refusal.
    return true;
}

// ---- frame size and line length -------------------------------------------------------------

void ScanControl::OnRasterKey(platform::TextBox& box, int& key) {
    Silently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        const bool height = &box == EdFrameYSize;
        // Reads the recording on each call, so after a write it gives the value the recording
        // holds, not the one typed.
        const auto shownValue = [&] {
            return height ? Call<IOstraRecording::LinesPerFrame>(recording)
                          : Call<IOstraRecording::SamplesPerLine>(recording);
        };
        const auto showRecorded = [&] {
            const Refreshing refreshing(m_refreshing);
            box.setText(Text(shownValue()));
        };
        // Tested before the key is looked at, so during a refusal even a digit is dropped and the
        // box goes back to the recorded number.
        if (Refused(RasterControl::FrameSize)) {
            key = 0;
            showRecorded();
            return;
        }
        // Other keys pass unchanged; the text is evaluated only on Enter or when the box is left.
        if (key != kRasterPageEnter)
            return;
        key = 0;
        const auto typed = platform::vb::ValChecked(box.text().toStdString());
        // Text that ValChecked cannot evaluate stays in the box, whereas a number that
        // TypedRasterValue rejects is replaced by the recorded one.
        if (!typed.ok())
            return;
        // The kind selects the rule for the typed number. Frame width and line length differ in
        // their rule but both end up in SamplesPerLine.
        const RasterBox kind = &box == EdFrameXSize ? RasterBox::FrameWidth
                               : height             ? RasterBox::FrameHeight
                                                    : RasterBox::LineLength;
        const std::optional<std::int32_t> value = TypedRasterValue(kind, *typed);
        if (!value) {
            showRecorded();
            return;
        }
        // Leaving a box counts as Enter, so an unchanged number often arrives here; it is not
        // written again.
        if (*value != shownValue()) {
            if (height)
                Put<IOstraRecording::LinesPerFrame>(recording, *value);
            else
                Put<IOstraRecording::SamplesPerLine>(recording, *value);
        }
        // Shows the recording's value in place of the typed text, which also tidies up spellings
        // such as 0512.
        showRecorded();
        AdjustPixelTime();
        CalculatePanZoomDisplay();
    });
}

void ScanControl::SetFrameSize(std::int32_t x, std::int32_t y) {
    Silently([&] {
        if (Refused(RasterControl::FrameSize))
            return;
        const Object& recording = m_forms.Functions().State().recording;
        Put<IOstraRecording::SamplesPerLine>(recording, x);
        Put<IOstraRecording::LinesPerFrame>(recording, y);
        {
            // The boxes get the numbers asked for, without a read back. The guard ends with the
            // block, before the refreshes below raise their own.
            const Refreshing refreshing(m_refreshing);
            EdFrameXSize->setText(Text(x));
            EdFrameYSize->setText(Text(y));
        }
        AdjustPixelTime();
        // Has to follow the writes, as it reads the sample and line counts from the recording.
        CalculatePanZoomDisplay();
    });
}

void ScanControl::SetLineLength(std::int32_t n) {
    Silently([&] {
        if (Refused(RasterControl::FrameSize))
            return;
        const Object& recording = m_forms.Functions().State().recording;
        Put<IOstraRecording::SamplesPerLine>(recording, n);
        // A length button sets the number of lines too: "512" gives 512 lines of 512 samples.
        // Typing 512 into the box changes SamplesPerLine alone.
        Put<IOstraRecording::LinesPerFrame>(recording, n);
        {
            const Refreshing refreshing(m_refreshing);
            EdLineLength->setText(Text(n));
        }
        AdjustPixelTime();
        CalculatePanZoomDisplay();
    });
}

void ScanControl::AdjustPixelTime() {
    Silently([&] {
        // The pixel time is kept on the track, so without one there is nothing to adjust and no
        // refresh either.
        const Object track = TrackOfOrder(m_forms.Functions().State().recording, 0);
        if (!track)
            return;
        const double time = Call<IOstraTrack::SampleObservationTime>(track);
        // Goes from time to speed and back: the proxy names the speed that belongs to the present
        // time, and the time calculated for that speed is written. The track thus ends up with a
        // time that matches a speed number.
        const std::int32_t speed = Call<Scancontrol::ScanSpeed>(
            m_forms.Functions().State().proxy(HardwareProxy::Scancontrol), time, std::int32_t{0});
        Put<IOstraTrack::SampleObservationTime>(track,
                                                m_scanFkt.CalculateSampleObservationTime(speed, 0));
        DisplayTimeMode();
    });
}

void ScanControl::DisplayFrameSizeMode() {
    const bool line = RbMode[1]->value();
    // With neither of the two modes chosen, both frames stay as they are.
    if (!line && !RbMode[2]->value())
        return;
    platform::PackFrame* shown = line ? FrameSizeLine : FrameSizeFrame;
    platform::PackFrame* hidden = line ? FrameSizeFrame : FrameSizeLine;
    const QRect place = platform::twipsGeometry(*shown);
    // Sets only top and height anew; left and width are taken from the frame's present place.
    platform::placeTwips(*shown, place.left(), 900, place.width(), 825);
    shown->show();
    hidden->hide();
}

void ScanControl::DisplayFrameSize() {
    // Failed calls are not caught here but reach the caller; the guard is lowered on that way too.
    const Refreshing refreshing(m_refreshing);
    const Object& recording = m_forms.Functions().State().recording;
    for (platform::TextBox* box : {EdFrameXSize, EdFrameYSize, EdLineLength}) {
        box->show();
        box->setEnabled(true);
    }
    // One value fills two boxes, since SamplesPerLine is both the frame's width and the line's
    // length.
    const QString samples = Text(Call<IOstraRecording::SamplesPerLine>(recording));
    EdFrameXSize->setText(samples);
    EdLineLength->setText(samples);
    EdFrameYSize->setText(Text(Call<IOstraRecording::LinesPerFrame>(recording)));
}

// ---- speed and times ------------------------------------------------------------------------

void ScanControl::OnSpeedChosen() {
    Silently([&] {
        // Halves go to the even neighbour, as in Visual Basic: 4.5 becomes 4 and 5.5 becomes 6.
        m_scanFkt.SetScanSpeed(
            static_cast<std::int32_t>(platform::vb::bankersRound(SlIntTime->value())));
        DisplayTimeMode();
    });
}

void ScanControl::DisplayTimeMode(bool checkPixelTime) {
    // Stands before Silently so that it covers every control set below, including those in
    // DisplayScanTime.
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        ShellState& state = m_forms.Functions().State();
        const Object track = TrackOfOrder(state.recording, 0);
        if (!track)
            return;
        SelectComboText(*AvMode, SamplingModeName(Call<IOstraTrack::SamplingMode>(track)));
        SelectComboText(*AvMethod, SamplingMethodName(Call<IOstraTrack::SamplingMethod>(track)));
        // Checks the pair of mode and number against the scan mode and returns which of the two
        // must be rewritten, so a pair that fits causes no write.
        const AveragingCorrection correction = CorrectAveraging(
            {Call<IOstraTrack::SamplingMode>(track), Call<IOstraTrack::SamplingNumber>(track)},
            m_scanFkt.ScanMode());
        if (correction.writeNumber)
            m_scanFkt.SetSamplingNumber(correction.averaging.number);
        if (correction.writeMode)
            Put<IOstraTrack::SamplingMode>(track, correction.averaging.mode);
        // Read again after the correction: the number box and the finish button follow what the
        // track holds, not what was asked for.
        const Averaging accepted{Call<IOstraTrack::SamplingMode>(track),
                                 Call<IOstraTrack::SamplingNumber>(track)};
        const AverageNumberDisplay number = DisplayAverageNumber(accepted);
        ShowFinishButton(number.finishShown);
        if (number.fromList) {
            SelectComboText(*CbAverageNumber, number.text);
            // Text typed over the entry goes: the box shows the entry.
            const int entry = CbAverageNumber->listIndex();
            if (entry >= 0 && CbAverageNumber->text() != CbAverageNumber->list(entry))
                (void)CbAverageNumber->setText(CbAverageNumber->list(entry));
        } else
            (void)CbAverageNumber->setText(QString::fromStdString(number.text));
        if (state.scan.onTheFlyMode && !m_scanFkt.IsScanning())
            ObOnTheFly_Click();
        double time = Call<IOstraTrack::SampleObservationTime>(track);
        if (checkPixelTime) {
            // Writing the time back unchanged and reading it again brings up whatever adjustment
            // the track makes on a write. The slider and the caption below then use that value.
            Put<IOstraTrack::SampleObservationTime>(track, time);
            time = Call<IOstraTrack::SampleObservationTime>(track);
        }
        // The slider is derived from the time, not from the last chosen speed, and set under the
        // guard so that OnSpeedChosen does not send it back.
        SlIntTime->setValue(Call<Scancontrol::ScanSpeed>(state.proxy(HardwareProxy::Scancontrol),
                                                         time, std::int32_t{0}));
        LIntTime->setCaption(QString::fromStdString(PixelTimeText(time)));
        // Must come after the number box is filled, because it decides by that box's text.
        DisplayScanTime();
    });
}

void ScanControl::DisplayScanTime() {
    Silently([&] {
        // Read before either label is touched, so a failed call leaves the old display whole.
        const double total = Call<Scancontrol::TotalTimePerFrame>(
            m_forms.Functions().State().proxy(HardwareProxy::Scancontrol));
        // Under continuous averaging no duration is shown: the value is emptied and its caption
        // hidden. The caption is shown again below as soon as another number is chosen.
        if (CbAverageNumber->text() == kContinuousAveraging) {
            LScanTime->setCaption("");
            LScanTimeText->hide();
            return;
        }
        LScanTime->setCaption(QString::fromStdString(m_scanFkt.FormatDuration(total)));
        LScanTimeText->show();
    });
}

void ScanControl::ShowFinishButton(bool show) {
    // The choice between the two buttons depends on the wish to finish and on the z mode.
    // Visibility and enabling are always set together, so neither button is hidden yet still
    // active.
    const FinishButtons buttons = ShowFinishButtons(show, ObZMode->value());
    platform::PackButton* finish = Button("CmdFinish");
    finish->setVisible(buttons.finishShown);
    finish->setEnabled(buttons.finishShown);
    platform::PackButton* run = Button("CmdRun");
    run->setVisible(buttons.runShown);
    run->setEnabled(buttons.runShown);
}

// ---- averaging ------------------------------------------------------------------------------

void ScanControl::FillAverageNumbers() {
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        const Object track = TrackOfOrder(m_forms.Functions().State().recording, 0);
        // Without a track the list for line sampling is offered.
        const std::int32_t mode = track ? Call<IOstraTrack::SamplingMode>(track) : sampling::kLine;
        // Kept because rebuilding the list may disturb the text. It is put back even when the new
        // list has no such entry, and DisplayTimeMode later settles what is shown.
        const QString text = CbAverageNumber->text();
        CbAverageNumber->clearList();
        for (const std::string& number : AverageNumbers(mode, m_scanFkt.ScanMode()))
            CbAverageNumber->addListItem(QString::fromStdString(number));
        (void)CbAverageNumber->setText(text);
    });
}

void ScanControl::OnAveragingModeChosen() {
    Silently([&] {
        if (!Refused(RasterControl::AveragingMode)) {
            if (const Object track = TrackOfOrder(m_forms.Functions().State().recording, 0)) {
                const std::int32_t mode = SamplingModeOf(AvMode->text().toStdString());
                if (mode != Call<IOstraTrack::SamplingMode>(track))
                    Put<IOstraTrack::SamplingMode>(track, mode);
            }
            // Runs after the write, since it reads the mode from the track to pick the matching
            // numbers.
            FillAverageNumbers();
        }
    });
    // Runs after a refusal or a failure as well, and so puts the list back to the recorded mode.
    DisplayTimeMode();
}

void ScanControl::OnAveragingMethodChosen() {
    Silently([&] {
        if (Refused(RasterControl::AveragingMethod))
            return;
        if (const Object track = TrackOfOrder(m_forms.Functions().State().recording, 0)) {
            const std::int32_t method = SamplingMethodOf(AvMethod->text().toStdString());
            if (method != Call<IOstraTrack::SamplingMethod>(track))
                Put<IOstraTrack::SamplingMethod>(track, method);
        }
    });
    // As with the mode, this returns the list to the recorded method when the choice was refused.
    DisplayTimeMode();
}

void ScanControl::OnAverageNumberChosen() {
    Silently([&] {
        if (Refused(RasterControl::AveragingNumberFromList))
            return;
        // Text that yields no number changes nothing; the refresh below restores the box.
        if (const auto number = ChosenAverageNumber(CbAverageNumber->text().toStdString()))
            m_scanFkt.SetSamplingNumber(*number);
    });
    DisplayTimeMode();
}

void ScanControl::OnAverageNumberTyped() {
    Silently([&] {
        const Object track = TrackOfOrder(m_forms.Functions().State().recording, 0);
        if (!track)
            return;
        const std::int32_t mode = Call<IOstraTrack::SamplingMode>(track);
        const auto number =
            TypedAverageNumber(CbAverageNumber->text().toStdString(), mode, m_scanFkt.IsScanning());
        if (number && *number != Call<IOstraTrack::SamplingNumber>(track))
            m_scanFkt.SetSamplingNumber(*number);
        // What the box shows when the user is done follows the refresh; while typing, a number
        // that was taken stays as typed.
        if (!number)
            return;
        // Without the guard, setting the text could come back through the typed signal and enter
        // this method again.
        const Refreshing refreshing(m_refreshing);
        const AverageNumberDisplay shown =
            DisplayAverageNumber({mode, Call<IOstraTrack::SamplingNumber>(track)});
        // Text that already matches is not set again, which leaves the user's typing undisturbed.
        if (shown.text != CbAverageNumber->text().toStdString())
            (void)CbAverageNumber->setText(QString::fromStdString(shown.text));
    });
    DisplayScanTime();
    DisplayTimeMode();
}

// ---- data depth, direction and correction ---------------------------------------------------

void ScanControl::OnDataDepthChosen(int index) {
    ShellState& state = m_forms.Functions().State();
    Silently([&] {
        if (Refused(RasterControl::DataDepth)) {
            // The radio has already switched when the refusal comes, so the display is read back
            // to undo it.
            DisplayDataDepth();
            return;
        }
        // The shell state takes the depth first and the recording is then set from it. Index 1
        // gives 12 bits, index 0 gives 8.
        state.scan.bitsPerSample = index == 1 ? 12 : 8;
        m_scanFkt.SetRecordingBitsPerSample(state.recording, state.scan.bitsPerSample);
    });
}

void ScanControl::DisplayDataDepth() {
    const Refreshing refreshing(m_refreshing);
    ShellState& state = m_forms.Functions().State();
    Silently([&] {
        // The call reports through this flag whether the track exists, hence the variant passed by
        // reference.
        V found(std::int16_t{0});
        const Object track = Call<IOstraRecording::TrackObjectByIndex>(
            state.recording, std::int32_t{0}, V::byRef(found));
        // The order matters: the track is asked for its channels only if it was found, and channel
        // 0 is fetched only if there is at least one.
        if (!found.toBool().valueOr(false) || Call<IOstraTrack::DataChannelCount>(track) <= 0)
            return;
        V channelFound(std::int16_t{0});
        const Object channel = Call<IOstraTrack::DataChannelObjectByIndex>(track, std::int32_t{0},
                                                                           V::byRef(channelFound));
        if (channelFound.toBool().valueOr(false))
            state.scan.bitsPerSample =
                static_cast<std::int16_t>(Call<kyr7vba::IOstraDataChannel::BitsPerSample>(channel));
    });
    // Outside Silently, so when no channel was found or a call failed, the depth last kept in the
    // state is shown. A depth other than 8 or 12 leaves the radios as they are.
    if (state.scan.bitsPerSample == 8)
        Ob12Bit[0]->setValue(true);
    else if (state.scan.bitsPerSample == 12)
        Ob12Bit[1]->setValue(true);
}

void ScanControl::OnScanDirectionChosen(int index) {
    Silently([&] {
        if (Refused(RasterControl::ScanDirection)) {
            DisplayScanDirection();
            return;
        }
        const Object& recording = m_forms.Functions().State().recording;
        // The radio's index is the recorded value itself: 0 for the first caption, 1 for the
        // second.
        if (Call<IOstraRecording::ScanDirection>(recording) != index)
            Put<IOstraRecording::ScanDirection>(recording, std::int32_t{index});
        DisplayScanTime();
        ApplyScanMode();
        // The direction is read back after ApplyScanMode, so the radios show what the recording
        // holds once the mode has been applied.
        DisplayScanDirection();
        DisplayScanCorrection();
    });
}

void ScanControl::DisplayScanDirection() {
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        const std::int32_t direction =
            Call<IOstraRecording::ScanDirection>(m_forms.Functions().State().recording);
        // A recorded direction without a radio of its own leaves the selection unchanged.
        if (platform::PackRadio* radio = ScanDirection[direction])
            radio->setValue(true);
    });
}

void ScanControl::DisplayScanCorrection() {
    Silently([&] {
        // 1 is the index of the "Bi" radio; the correction controls are shown for that direction
        // alone.
        const bool bidirectional =
            Call<IOstraRecording::ScanDirection>(m_forms.Functions().State().recording) == 1;
        for (QWidget* control : std::initializer_list<QWidget*>{
                 SlDDSKorrX, SlDDSKorrY, LScanOffset, LScanOffsetY, Button("CmdDDSAuto")}) {
            control->setVisible(bidirectional);
            control->setEnabled(bidirectional);
        }
        // The DSP is queried only when its values will be seen.
        if (bidirectional)
            ReadScanCorrection();
    });
}

Object ScanControl::FirstDsp() {
    // These objects are called late, by member name, so a misspelt name shows up only at run time.
    // A result that is not an object becomes a null Object.
    const Object dsps = CallByName(m_forms.Functions().State().hardwareObjects, "pDsps")
                            .toDispatch()
                            .valueOr(nullptr);
    return CallByName(dsps, "pItem", std::int16_t{0}).toDispatch().valueOr(nullptr);
}

void ScanControl::ReadScanCorrection() {
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        ShellState& state = m_forms.Functions().State();
        const Object dsp = FirstDsp();
        // Argument 1 asks for the X value and 2 for the Y value; a result that does not convert to
        // a number counts as 0.
        state.scan.ddsCorrectionX = CallByName(dsp, "GetPhase", std::int16_t{1}).toR8().valueOr(0);
        state.scan.ddsCorrectionY = CallByName(dsp, "GetPhase", std::int16_t{2}).toR8().valueOr(0);
        // The guard matters here: otherwise each setValue would run OnScanCorrectionChosen and
        // send the values just read back to the DSP.
        SlDDSKorrX->setValue(state.scan.ddsCorrectionX);
        SlDDSKorrY->setValue(state.scan.ddsCorrectionY);
    });
}

void ScanControl::OnScanCorrectionChosen(bool x) {
    // Only the moved axis is updated in the state, but both are sent. With X at 0.5 and Y at -0.2,
    // moving X to 0.6 sends 0.6 and -0.2, so the state must hold a current value for the other
    // axis.
    ScanState& scan = m_forms.Functions().State().scan;
    (x ? scan.ddsCorrectionX : scan.ddsCorrectionY) = (x ? SlDDSKorrX : SlDDSKorrY)->value();
    SendScanCorrection();
}

void ScanControl::SendScanCorrection() {
    Silently([&] {
        const ScanState& scan = m_forms.Functions().State().scan;
        (void)CallByName(FirstDsp(), "SetPhase", scan.ddsCorrectionX, scan.ddsCorrectionY);
    });
}

void ScanControl::OnAutoCorrection() {
    Silently([&] {
        (void)Call<Scancontrol::AutoDdsCorrection>(
            m_forms.Functions().State().proxy(HardwareProxy::Scancontrol));
    });
}

// ---- the z-stack page's size ----------------------------------------------------------------

void ScanControl::DisplayScanSize() {
    // The size is shown only in z mode with display mode 3; otherwise the recording is not read at
    // all.
    if (!ObZMode->value() || !RbDisplayMode[3]->value())
        return;
    Silently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        LScanSize->setCaption(QString::fromStdString(
            StackSizeText(Call<IOstraRecording::FrameSpacing>(recording),
                          Call<IOstraRecording::FramesPerStack>(recording))));
    });
}

} // namespace kyr710
