// The bleach form: its controls in twips, its refreshes and its actions.
#include <user-interface/scan/ui/bleach_control_frm.h>

#include <user-interface/scan/bleach_control_model.h>
#include <user-interface/scan/stored_settings.h>
#include <user-interface/scan/trigger_names.h>
#include <user-interface/scan/ui/form_controls.h>
#include <user-interface/scan/ui/form_refresh.h>
#include <user-interface/scan/ui/trigger_lists.h>
#include <user-interface/scan/ui/user_mavik_aom.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using V = platform::Variant;
using platform::placeTwips;

// Builds the controls, then keeps them and the recording's bleach track in step in both
// directions. User edits go from the lambdas in Wire straight to m_track or to the server objects
// in ShellState. DisplayAllData goes the other way: it fetches the track again and fills the
// controls from it. While m_refreshing is above zero the edit handlers return at once, so values
// set by a refresh are not written back. Automation calls run inside EndsSilently, where a failing
// call abandons the rest of its block and the code after the block still runs.
constexpr const char* kBleachCaption = "Bleach Control";
constexpr int kBleachWidth = 6600;
constexpr int kBleachHeight = 6525;
constexpr std::int32_t kServerPropertyEvent = 33;

} // namespace

BleachControlFrm::BleachControlFrm(ShellForms& forms, ScanFkt& scanFkt)
    : m_forms(forms), m_scanFkt(scanFkt) {
    setObjectName("BleachControlFrm");
    setCaption(kBleachCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    setTwipsSize(kBleachWidth, kBleachHeight);
    // Must come before Wire, which connects through the control pointers that this call sets.
    BuildControls();
    Wire();
}

// Positions are relative to the parent, not to the form. CbSetupList at (120, 300) in
// DisplayFrame, itself at (120, 660), therefore starts 240 twips from the left and 960 from the
// top of the form. The controls belong to their Qt parents, so nothing here deletes them.
void BleachControlFrm::BuildControls() {
    CmdBleachNow = NewButton(this, "CmdBleachNow", "Bleach", 120, 120);
    CmdStop = NewButton(this, "CmdStop", "Stop", 1710, 120);
    CmdClose = NewButton(this, "CmdClose", "Close", 4890, 120);

    DisplayFrame = new platform::PackFrame(this);
    DisplayFrame->setObjectName("DisplayFrame");
    DisplayFrame->setCaption("Settings");
    placeTwips(*DisplayFrame, 120, 660, 6270, 5745);
    // The one list made as a DropDownCombo: its text can be typed as well as picked, so CmdStore
    // can save a setting under a new name. The trigger lists keep NewList's default style, which
    // offers existing entries.
    CbSetupList = NewList(DisplayFrame, 120, 300, 2700, platform::ComboBox::Style::DropDownCombo);
    CmdApply = NewButton(DisplayFrame, "CmdApply", "Apply", 2940, 285, 1000, 345);
    CmdStore = NewButton(DisplayFrame, "CmdStore", "Store", 4020, 285, 1000, 345);
    CmdDelete = NewButton(DisplayFrame, "CmdDelete", "Delete", 5100, 285, 1000, 345);
    CbIsBleachAfterScanNumber = new platform::CheckBox(DisplayFrame, "Bleach after number scans");
    CbIsBleachAfterScanNumber->setObjectName("CbIsBleachAfterScanNumber");
    placeTwips(*CbIsBleachAfterScanNumber, 120, 780, 3000, 315);
    (void)NewLabel(DisplayFrame, "Scan Number", 3240, 810, 1100);
    EdBeachScanNumber = new platform::TextBox(DisplayFrame);
    EdBeachScanNumber->setObjectName("EdBeachScanNumber");
    placeTwips(*EdBeachScanNumber, 4440, 780, 1600, 315);
    (void)NewLabel(DisplayFrame, "Trigger in", 120, 1290, 900);
    CbBleachTriggerIn = NewList(DisplayFrame, 1020, 1260, 1900);
    (void)NewLabel(DisplayFrame, "Trigger out", 3180, 1290, 1000);
    CbBleachTriggerOut = NewList(DisplayFrame, 4140, 1260, 1900);

    Frame1 = new platform::PackFrame(DisplayFrame);
    Frame1->setObjectName("Frame1");
    Frame1->setCaption("Bleach Parameter");
    placeTwips(*Frame1, 120, 1740, 6030, 840);
    (void)NewLabel(Frame1, "Iterations", 120, 390, 900);
    EdBleachScans = new platform::TextBox(Frame1);
    EdBleachScans->setObjectName("EdBleachScans");
    placeTwips(*EdBleachScans, 1020, 360, 1300, 315);
    CmdBleachRoiEdit =
        NewButton(Frame1, "CmdBleachRoiEdit", "Define Region ", 4020, 330, 1860, 375);

    ExcitationFrame = new platform::PackFrame(DisplayFrame);
    ExcitationFrame->setObjectName("ExcitationFrame");
    ExcitationFrame->setCaption("Excitation of Bleach Track");
    placeTwips(*ExcitationFrame, 120, 2700, 6030, 2925);
    // Gets the shell state now but no track; DisplayAllData hands it the track with Init before
    // making it visible.
    User_MavikAOM1 = new User_MavikAOM(ExcitationFrame, m_forms.Functions().State());
    placeTwips(*User_MavikAOM1, 120, 300, 3900, 2460);
    CmdLaser = NewButton(ExcitationFrame, "CmdLaser", "Laser", 4380, 300, 1500, 435);
}

// Two conditions recur in these handlers: a nonzero m_refreshing means that the form itself
// changed the control, and an empty m_track means that there is nothing to write to.
void BleachControlFrm::Wire() {
    const auto numberField = [this](platform::TextBox* field) {
        // Without a bleach track no key reaches the field.
        field->setKeyPressHandler([this](int& keyAscii) {
            if (!m_track) {
                Beep();
                keyAscii = 0;
            }
        });
        // Qt gives this signal on Enter and on loss of focus, so both commit the entry through
        // OnNumberField, which learns from the address of the field which value is meant.
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            if (m_refreshing == 0)
                OnNumberField(*field);
        });
    };
    numberField(EdBeachScanNumber);
    numberField(EdBleachScans);
    // DisplayBleachAfterScanNumber sets this box as well; without the test of m_refreshing,
    // showing the stored flag would write it to the track again.
    connect(CbIsBleachAfterScanNumber, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (m_refreshing != 0)
            return;
        if (!m_track) {
            Beep();
            return;
        }
        EndsSilently([&] { Put<IOstraTrack::IsBleachAfterScanNumber>(m_track, value != 0); });
    });
    // Serves both trigger lists; `input` decides whether TriggerIn or TriggerOut is written. The
    // track is given the trigger's name, not its position in the list.
    const auto trigger = [this](platform::ComboBox* list, bool input) {
        connect(list, &platform::ComboBox::listIndexChanged, this, [this, list, input] {
            if (m_refreshing != 0 || !m_track)
                return;
            const std::string name = list->text().toStdString();
            EndsSilently([&] {
                if (input)
                    Put<IOstraTrack::TriggerIn>(m_track, name);
                else
                    Put<IOstraTrack::TriggerOut>(m_track, name);
            });
        });
    };
    trigger(CbBleachTriggerIn, true);
    trigger(CbBleachTriggerOut, false);

    // The lambdas below capture this by reference and so refer to the shell's own state object.
    // They see the server objects it holds at the moment of the click, and it has to outlive the
    // form's connections.
    const ShellState& state = m_forms.Functions().State();
    // Loading changes the settings behind the form's back, hence the full refresh afterwards. It
    // runs even when the load fails, and then shows what the track holds.
    connect(CmdApply, &platform::PackButton::clicked, this, [this, &state] {
        EndsSilently([&] {
            (void)Call<IKyr7Tools::LoadBleachSetting>(state.kyr7Tools,
                                                      CbSetupList->text().toStdString());
        });
        DisplayAllData();
    });
    connect(CmdStore, &platform::PackButton::clicked, this, [this, &state] {
        // Copied before the refill, because FillSettingList empties the combo. The same copy puts
        // the name back afterwards, so the setting just stored stays on display.
        const std::string name = CbSetupList->text().toStdString();
        EndsSilently([&] { (void)Call<IKyr7Tools::SaveBleachSetting>(state.kyr7Tools, name); });
        FillSettingList();
        (void)CbSetupList->setText(QString::fromStdString(name));
    });
    connect(CmdDelete, &platform::PackButton::clicked, this, [this, &state] {
        EndsSilently([&] {
            (void)Call<IKyr7Tools::DeleteBleachSetting>(state.kyr7Tools,
                                                        CbSetupList->text().toStdString());
        });
        FillSettingList();
    });
    connect(CmdBleachNow, &platform::PackButton::clicked, this, [this, &state] {
        EndsSilently([&] {
            // The track is tested first, so without one the server is not asked. A count of 0
            // active tracks beeps and starts nothing; the return leaves just the inner lambda.
            if (!m_track || Call<IOstraRecording::GetActiveTrackCount>(state.recording) <= 0) {
                Beep();
                return;
            }
            (void)Call<IKyr7::Bleach>(state.kyr7, std::int32_t{0});
        });
    });
    connect(CmdStop, &platform::PackButton::clicked, this, [this] { (void)m_scanFkt.StopScan(); });
    connect(CmdBleachRoiEdit, &platform::PackButton::clicked, this, [&state] {
        EndsSilently([&] { (void)Call<IKyr7::DefineBleachRoisModlessDialog>(state.kyr7); });
    });
    connect(CmdLaser, &platform::PackButton::clicked, this, [&state] {
        EndsSilently([&] {
            // Without a login the click does nothing and gives no beep.
            if (Call<IKyr7::IsLoggedIn>(state.kyr7))
                (void)Call<IKyr7::ShowLaserDialog>(state.kyr7);
        });
    });
    connect(CmdClose, &platform::PackButton::clicked, this, [this] {
        // The position is saved here because onUnload does not save it.
        SaveFormPosition(*this, m_forms.Functions().State());
        hide();
        (void)unload();
    });
}

// ---- load and unload ------------------------------------------------------------------------

void BleachControlFrm::onLoad() {
    ShellState& state = m_forms.Functions().State();
    SetFormIcon(*this);
    setTwipsSize(kBleachWidth, kBleachHeight);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    RestoreFormPosition(*this, state);
    setKeyPreview(true);
    state.open.bleachControlFrm = true;
    // The order matters for the lists: they get their entries before DisplayAllData shows the
    // track's triggers in them.
    FetchBleachTrack();
    FillTriggerLists();
    FillSettingList();
    DisplayAllData();
}

void BleachControlFrm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_forms.Functions().State().open.bleachControlFrm = false;
    // Lets go of the automation object. Until the next fetch the handlers find no track and write
    // nothing.
    m_track.reset();
}

void BleachControlFrm::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void BleachControlFrm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

// ---- refreshes ------------------------------------------------------------------------------

void BleachControlFrm::Beep() {
    m_forms.Functions().ToolsModule().BeepIfEnabled();
}

void BleachControlFrm::FetchBleachTrack() {
    // Cleared first, so that a failing call leaves no track instead of the one from an earlier
    // recording.
    m_track.reset();
    EndsSilently([&] {
        // The server reports through this by-reference flag whether a bleach track exists. If it
        // stays 0, or cannot be read as a truth value, the returned object is dropped too.
        V found(std::int16_t{0});
        m_track = Call<IOstraRecording::TrackObjectBleach>(m_forms.Functions().State().recording,
                                                           V::byRef(found));
        if (!found.toBool().valueOr(false))
            m_track.reset();
    });
}

void BleachControlFrm::FillTriggerLists() {
    const FormRefresh refresh(m_refreshing);
    const ShellState& state = m_forms.Functions().State();
    // Both start empty and are filled in turn. If reading the inputs fails, both lists are
    // refilled from empty vectors; if just the outputs fail, the inputs are still shown.
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    EndsSilently([&] {
        inputs = TriggerListEntries(state, TriggerKind::Input);
        // The track's output trigger is one of the hardware's outputs.
        outputs = TriggerListEntries(state, TriggerKind::Output);
    });
    FillTriggerList(*CbBleachTriggerIn, inputs);
    FillTriggerList(*CbBleachTriggerOut, outputs);
}

// If the names cannot be read, the combo is left with the single empty entry that the final `true`
// asks for.
void BleachControlFrm::FillSettingList() {
    const FormRefresh refresh(m_refreshing);
    std::vector<std::string> names;
    EndsSilently([&] {
        names = StoredSettingNames(m_forms.Functions().State().kyr7Tools,
                                   IKyr7Tools::GetBleachConfigurationKey);
    });
    // The qualification is needed: inside the class the member of the same name hides the free
    // function. ShowTrigger below does the same.
    kyr710::FillSettingList(*CbSetupList, names, true);
}

void BleachControlFrm::ShowTrigger(platform::ComboBox& list, const std::string& name) {
    kyr710::ShowTrigger(list, name);
}

void BleachControlFrm::DisplayAllData() {
    // Without a track the method returns at the next test and the controls keep what they last
    // showed, the bleach button included.
    FetchBleachTrack();
    if (!m_track)
        return;
    // The guard nests: DisplayBleachAfterScanNumber raises the count from 1 to 2 and drops it to 1
    // again, so the handlers stay quiet until this method returns.
    const FormRefresh refresh(m_refreshing);
    User_MavikAOM1->Init(m_track);
    User_MavikAOM1->SetVisible(true);
    DisplayBleachAfterScanNumber();
    // The reads share one block, so a failure stops those after it. If BleachCount fails, the scan
    // number is already new while the iterations and both triggers keep their old display.
    EndsSilently([&] {
        EdBeachScanNumber->setText(QString::number(Call<IOstraTrack::BleachScanNumber>(m_track)));
        EdBleachScans->setText(QString::number(Call<IOstraTrack::BleachCount>(m_track)));
        ShowTrigger(*CbBleachTriggerOut, Call<IOstraTrack::TriggerOut>(m_track));
        ShowTrigger(*CbBleachTriggerIn, Call<IOstraTrack::TriggerIn>(m_track));
    });
    DisplayBleachButton();
}

void BleachControlFrm::DisplayBleachAfterScanNumber() {
    if (!m_track) {
        Beep();
        return;
    }
    const FormRefresh refresh(m_refreshing);
    EndsSilently([&] {
        (void)CbIsBleachAfterScanNumber->setValue(
            Call<IOstraTrack::IsBleachAfterScanNumber>(m_track) ? 1 : 0);
    });
}

// Takes the button's state from whether the bleach region is valid and whether the instrument has
// a Veltan laser module. If either query fails, the button stays as it was.
void BleachControlFrm::DisplayBleachButton() {
    EndsSilently([&] {
        const ShellState& state = m_forms.Functions().State();
        const bleach::BleachButton button =
            bleach::BleachButtonOf(Call<IKyr7::IsValidBleachRoi>(state.kyr7),
                                   Call<kyr7vba::IKyr7Info::IsVeltanLaserModule>(state.kyr7Info));
        CmdBleachNow->setEnabled(button.enabled);
        if (button.hidden)
            CmdBleachNow->hide();
    });
}

void BleachControlFrm::Update(const FullEvent& event) {
    // The laser-line panel gets each event before the form looks at it. Of the form's own
    // controls, just the check box follows property events; the others are read again by
    // DisplayAllData.
    User_MavikAOM1->Update(event);
    if (event.code == kServerPropertyEvent && event.objectName == "IsBleachAfterScanNumber")
        DisplayBleachAfterScanNumber();
}

// ---- the number fields ----------------------------------------------------------------------

void BleachControlFrm::OnNumberField(platform::TextBox& field) {
    if (!m_track)
        return;
    // One handler serves two fields. This flag selects the range to check against, the property to
    // write and the property to read back.
    const bool scanNumber = &field == EdBeachScanNumber;
    const std::string text = field.text().toStdString();
    switch (bleach::CheckEntry(text, scanNumber ? bleach::kScanNumber : bleach::kIterations)) {
    case bleach::Entry::Ignore:
        return;
    case bleach::Entry::Write:
        // The checked text itself is put on the track, not a converted number.
        EndsSilently([&] {
            if (scanNumber)
                Put<IOstraTrack::BleachScanNumber>(m_track, text);
            else
                Put<IOstraTrack::BleachCount>(m_track, text);
        });
        return;
    case bleach::Entry::Refuse: {
        // A refused entry gives way to the track's value: with 5 stored, the field shows 5 again.
        // If that read fails, the typed text stays.
        Beep();
        const FormRefresh refresh(m_refreshing);
        EndsSilently([&] {
            const std::int32_t stored = scanNumber ? Call<IOstraTrack::BleachScanNumber>(m_track)
                                                   : Call<IOstraTrack::BleachCount>(m_track);
            field.setText(QString::number(stored));
        });
        return;
    }
    }
}

} // namespace kyr710
