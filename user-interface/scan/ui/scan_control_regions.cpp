// The Scan Control form's ties to what is drawn in image windows: the "Use ROI " option that
// follows the data server's regions, the bleach frame of a bleach track with its region editor,
// and the line scan that follows a line selection.
#include <user-interface/scan/ui/scan_control.h>
#include <user-interface/scan/ui/scan_control_p.h>
#include <user-interface/scan/ui/user_mavik_aom.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_trigger_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <QTimer>

namespace kyr710 {
namespace {

using internal::AddLabel;
using internal::Refreshing;
using internal::Silently;
using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;

// Key code of Enter. The lost-focus handler passes the same code, so leaving a number box commits
// it just as Enter does.
constexpr int kRegionsPageEnter = 13;
constexpr int kLineScanDelayMs = 500;
// In twips, measured from the top edge of the filter list, not from its bottom.
constexpr int kBelowFilter = 350;

} // namespace

// ---- "Use ROI " -----------------------------------------------------------------------------

void ScanControl::SetUseRois(bool state) {
    // Held for the whole method, so handlers that test m_refreshing ignore the option being set
    // from here.
    const Refreshing refreshing(m_refreshing);
    ShellState& shell = m_forms.Functions().State();
    Silently([&] {
        // A running scan keeps its setting: the request is dropped and the option goes back to
        // what the recording holds.
        if (m_scanFkt.IsScanning()) {
            m_forms.Functions().ToolsModule().BeepIfEnabled();
            ObUseRois->setValue(Call<IOstraRecording::UseROIs>(shell.recording));
            return;
        }
        // The rule sits in the free function, which must be qualified because this member hides
        // its name. It weighs the wanted state against whether the server has a valid region. An
        // empty write means the recording is left as it is.
        const UseRoisChange change = kyr710::SetUseRois(state, Call<IKyr7::IsValidRoi>(shell.kyr7));
        ObUseRois->setEnabled(change.enabled);
        if (change.write && *change.write != Call<IOstraRecording::UseROIs>(shell.recording))
            Put<IOstraRecording::UseROIs>(shell.recording, *change.write);
        // Read back from the recording instead of using state, so the option shows what is stored
        // even if the request was turned down.
        ObUseRois->setValue(Call<IOstraRecording::UseROIs>(shell.recording));
        // Both follow the write, so the scan mode and the time display are worked out with the new
        // setting.
        ApplyScanMode();
        DisplayTimeMode();
    });
}

// Sends the recording's own value through SetUseRois, so a stored choice is checked again against
// the regions that exist now.
void ScanControl::DisplayUseRois() {
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        SetUseRois(Call<IOstraRecording::UseROIs>(recording));
        // Read a second time because SetUseRois may have changed the recording.
        ObUseRois->setValue(Call<IOstraRecording::UseROIs>(recording));
    });
}

void ScanControl::DisplayRoiState(std::int16_t state) {
    const Refreshing refreshing(m_refreshing);
    ShellState& shell = m_forms.Functions().State();
    Silently([&] {
        // A state of 0 counts as no valid region, and the server is not asked.
        const bool valid = state != 0 && Call<IKyr7::IsValidRoi>(shell.kyr7);
        const RoiStateChange change = kyr710::DisplayRoiState(state, valid);
        // Both parts of the answer are optional; an empty one leaves the button or the recording
        // untouched.
        if (change.enabled)
            ObUseRois->setEnabled(*change.enabled);
        if (change.write) {
            if (Call<IOstraRecording::UseROIs>(shell.recording) != *change.write)
                Put<IOstraRecording::UseROIs>(shell.recording, *change.write);
            ObUseRois->setValue(*change.write);
        }
        // State 0 changes at most the option and the recording; the scan mode is not applied for
        // it.
        if (state != 0)
            ApplyScanMode();
    });
}

// ---- the bleach frame -----------------------------------------------------------------------

void ScanControl::BuildBleachFrame(platform::PackFrame& page) {
    BleachFrame = AddFrame(&page, "BleachFrame", "Bleach Track",
                           internal::kPageCaption + 2130 + kBelowFilter, 1950);
    // Stays hidden until DisplayBleachTrack gets a bleach track, which also places the frame anew
    // below the filter list.
    BleachFrame->hide();
    CbIsBleachAfterScanNumber = new platform::CheckBox(BleachFrame, "Bleach after number scans");
    platform::placeTwips(*CbIsBleachAfterScanNumber, 120, 280, 3200, 300);
    // The test lets DisplayBleachTrack fill the box without the value being written straight back
    // to the track.
    connect(CbIsBleachAfterScanNumber, &platform::CheckBox::valueChanged, this, [this] {
        if (m_refreshing == 0)
            OnBleachAfterScanNumber();
    });
    AddLabel(BleachFrame, "After Scan Number", {120, 720, 1900, 255});
    EdBeachScanNumber = new platform::TextBox(BleachFrame);
    platform::placeTwips(*EdBeachScanNumber, 2100, 690, 900, 300);
    AddLabel(BleachFrame, "Scans", {120, 1120, 1900, 255});
    EdBleachScans = new platform::TextBox(BleachFrame);
    platform::placeTwips(*EdBleachScans, 2100, 1090, 900, 300);
    for (platform::TextBox* box : {EdBeachScanNumber, EdBleachScans}) {
        // The two boxes share one handler, which tells them apart by address. It takes the key by
        // reference and sets it to 0 to swallow it.
        box->setKeyPressHandler([this, box](int& key) { OnBleachNumberKey(*box, key); });
        connect(box, &platform::TextBox::lostFocus, this, [this, box] {
            // A local copy is needed, as the handler takes a reference and clears it.
            int enter = kRegionsPageEnter;
            if (m_refreshing == 0)
                OnBleachNumberKey(*box, enter);
        });
    }
    connect(AddButton(BleachFrame, "CmdBleachRoiEdit", "Define Region ", {3300, 680, 1750, 420}),
            &platform::PackButton::clicked, this, [this] {
                Silently([&] {
                    (void)Call<IKyr7::DefineBleachRoisModlessDialog>(
                        m_forms.Functions().State().kyr7);
                });
            });
    AddLabel(BleachFrame, "Trigger in", {120, 1560, 900, 255});
    CbBleachTriggerIn = new platform::ComboBox(BleachFrame);
    platform::placeTwips(*CbBleachTriggerIn, 1050, 1530, 1500, 300);
    AddLabel(BleachFrame, "Trigger out", {2650, 1560, 900, 255});
    CbBleachTriggerOut = new platform::ComboBox(BleachFrame);
    platform::placeTwips(*CbBleachTriggerOut, 3580, 1530, 1500, 300);
    // The flag is captured by value, so each list keeps its own direction after the loop ends. A
    // negative index means that no row is selected, and nothing is written then.
    for (const bool out : {false, true})
        connect(out ? CbBleachTriggerOut : CbBleachTriggerIn, &platform::ComboBox::listIndexChanged,
                this, [this, out](int index) {
                    if (m_refreshing == 0 && index >= 0)
                        OnBleachTrigger(out);
                });
}

void ScanControl::DisplayBleachTrack(const Object& track) {
    const Refreshing refreshing(m_refreshing);
    Silently([&] {
        // For another kind of track only a trace line is written; the frame and its fields stay as
        // they were.
        if (!Call<IOstraTrack::IsBleachTrack>(track)) {
            m_forms.Functions().ToolsModule().TraceText("False TRACK !!!");
            return;
        }
        // With the filter list's top at 2000 twips the frame lands at 2350. It is raised
        // afterwards so that it lies over its neighbours.
        internal::Place(*BleachFrame, 50, platform::twipsGeometry(*CbFilter).top() + kBelowFilter);
        BleachFrame->show();
        BleachFrame->raise();
        (void)CbIsBleachAfterScanNumber->setValue(
            Call<IOstraTrack::IsBleachAfterScanNumber>(track) ? 1 : 0);
        EdBeachScanNumber->setText(QString::number(Call<IOstraTrack::BleachScanNumber>(track)));
        EdBleachScans->setText(QString::number(Call<IOstraTrack::BleachCount>(track)));
        // The lists must be filled before the stored names are selected, since filling clears
        // them.
        FillBleachTriggerLists();
        SelectComboText(*CbBleachTriggerOut, Call<IOstraTrack::TriggerOut>(track));
        SelectComboText(*CbBleachTriggerIn, Call<IOstraTrack::TriggerIn>(track));
        User_MavikAOM1->Init(m_track);
        DisplayExcitationCaption();
    });
}

// Rebuilds both lists with the "nothing" entry first, so two inputs give three rows and input 0 is
// the second row. Call it with the refreshing guard held: otherwise a change of selection while
// filling could write a trigger to the track.
void ScanControl::FillBleachTriggerLists() {
    const ShellState& state = m_forms.Functions().State();
    using Triggers = kyr7vba::IMavikTriggers;
    const Object& triggers = state.proxy(HardwareProxy::Triggers);
    CbBleachTriggerIn->clearList();
    CbBleachTriggerOut->clearList();
    const QString nothing = QString::fromStdString(
        Call<kyr7vba::IKyr7Constants::GetNothingString>(state.kyr7Constants));
    CbBleachTriggerIn->addListItem(nothing);
    CbBleachTriggerOut->addListItem(nothing);
    const std::int32_t inputs = Call<Triggers::GetTriggerInCount>(triggers);
    for (std::int32_t i = 0; i < inputs; ++i)
        CbBleachTriggerIn->addListItem(
            QString::fromStdString(Call<Triggers::GetTriggerInName>(triggers, i)));
    // The output trigger is one of the hardware's outputs, as the time series offers them.
    const std::int32_t outputs = Call<Triggers::GetTriggerOutCount>(triggers);
    for (std::int32_t i = 0; i < outputs; ++i)
        CbBleachTriggerOut->addListItem(
            QString::fromStdString(Call<Triggers::GetTriggerOutName>(triggers, i)));
}

void ScanControl::OnBleachAfterScanNumber() {
    Silently([&] {
        if (!m_track)
            return;
        if (m_scanFkt.IsScanning()) {
            m_forms.Functions().ToolsModule().BeepIfEnabled();
            // Without the guard, putting the old value back would run this handler again and beep
            // once more.
            const Refreshing refreshing(m_refreshing);
            (void)CbIsBleachAfterScanNumber->setValue(
                Call<IOstraTrack::IsBleachAfterScanNumber>(m_track) ? 1 : 0);
            return;
        }
        const bool after = CbIsBleachAfterScanNumber->value() == 1;
        // Written only when it differs, so that an unchanged choice causes no write to the track.
        if (Call<IOstraTrack::IsBleachAfterScanNumber>(m_track) != after)
            Put<IOstraTrack::IsBleachAfterScanNumber>(m_track, after);
    });
}

// Runs for each key press in either number box, and once with Enter when a box loses the focus.
// Only Enter stores anything.
void ScanControl::OnBleachNumberKey(platform::TextBox& box, int& key) {
    Silently([&] {
        if (!m_track)
            return;
        const bool count = &box == EdBleachScans;
        // Replaces the text with the track's value, which undoes a refused entry. The guard keeps
        // handlers that test m_refreshing quiet meanwhile.
        const auto showStored = [&] {
            const Refreshing refreshing(m_refreshing);
            box.setText(QString::number(count ? Call<IOstraTrack::BleachCount>(m_track)
                                              : Call<IOstraTrack::BleachScanNumber>(m_track)));
        };
        if (m_scanFkt.IsScanning()) {
            // Swallows the key, whichever it is, so nothing can be typed while a scan runs.
            key = 0;
            m_forms.Functions().ToolsModule().BeepIfEnabled();
            showStored();
            return;
        }
        // Other keys go on to the box unchanged.
        if (key != kRegionsPageEnter)
            return;
        key = 0;
        // Text that gives no number ends here without a beep and stays in the box, unlike a number
        // that BleachNumber refuses, which is replaced by the stored one.
        const auto typed = platform::vb::ValChecked(box.text().toStdString());
        if (!typed.ok())
            return;
        const std::optional<std::int32_t> number = BleachNumber(*typed);
        if (!number) {
            m_forms.Functions().ToolsModule().BeepIfEnabled();
            showStored();
            return;
        }
        if (count)
            Put<IOstraTrack::BleachCount>(m_track, *number);
        else
            Put<IOstraTrack::BleachScanNumber>(m_track, *number);
        // Shows the value the track now holds, which replaces spellings such as leading zeros.
        showStored();
    });
}

void ScanControl::OnBleachTrigger(bool out) {
    Silently([&] {
        if (!m_track)
            return;
        // The name itself is stored, not the row number, so the first row writes the "nothing"
        // string.
        const std::string trigger =
            (out ? CbBleachTriggerOut : CbBleachTriggerIn)->text().toStdString();
        if (out)
            Put<IOstraTrack::TriggerOut>(m_track, trigger);
        else
            Put<IOstraTrack::TriggerIn>(m_track, trigger);
    });
}

// ---- the line selection ---------------------------------------------------------------------

void ScanControl::CalculateNewLineScan() {
    // The current page is selected again before pan and zoom are worked out for the new selection.
    int page = m_displayMode;
    SelectDisplayMode(page);
    CalculatePanZoomDisplay();
    if (m_forms.Functions().State().scan.continuousScan)
        return;
    // The line scan starts once the selection has settled; the event loop runs meanwhile.
    QTimer::singleShot(kLineScanDelayMs, this, [this] {
        // Checked again because a continuous scan may have begun during the half second of
        // waiting. The form is the timer's context, so the call is dropped if the form is
        // destroyed first.
        if (m_forms.Functions().State().scan.continuousScan)
            return;
        DisplayTimeMode();
        Silently([&] { (void)m_blende.StartSingleLineScan(); });
    });
}

} // namespace kyr710
