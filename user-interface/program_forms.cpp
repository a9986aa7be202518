// What the system-event dispatch and the main windows tell the program's forms.
#include <user-interface/program_forms.h>

#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/screen.h>

#include <memory>
#include <optional>
#include <random>

namespace kyr710 {

// Loads the program's form windows on demand and passes the shell's calls on to them. Each slot
// holds a factory that runs when the form is first needed: get() and -> load the form, while
// ifLoaded() gives null for one that is not loaded. Which of the two a method uses therefore
// decides whether a call creates a hidden window or is dropped. ShowFormNormal and ShowFormModal
// open windows, and CloseChildForm hides or unloads them. m_scanFkt is handed this object while
// the slots are still unbuilt, so its constructor must not call back into them.
ProgramForms::ProgramForms(ShellForms& forms)
    : m_forms(forms), m_scanFkt(forms.Functions().State(), forms.Functions().ToolsModule(),
                                forms.Functions().SystemState(), *this),
      m_blende(forms.Functions().State(), forms.Functions().ToolsModule(), m_scanFkt),
      m_adminShared(forms.Functions().ToolsModule()), m_guided(forms, m_scanFkt),
      scanControl([this] { return std::make_unique<ScanControl>(m_forms, m_scanFkt, m_blende); },
                  &forms.Functions().State().open.scanControl),
      beamPathControl([this] { return std::make_unique<BeamPathControl>(m_forms, m_scanFkt); },
                      &forms.Functions().State().open.beamPathControl),
      timeControlFrm(
          [this] {
              // Passing a callback instead of the form keeps Scan Control unloaded until the
              // callback runs.
              return std::make_unique<TimeControlFrm>(m_forms, m_scanFkt, m_blende, [this] {
                  // The Scan Control form is loaded hidden for it when it was never opened.
                  scanControl->PrepareForMarkFirstLastScan();
              });
          },
          &forms.Functions().State().open.timeControlFrm),
      bleachControlFrm([this] { return std::make_unique<BleachControlFrm>(m_forms, m_scanFkt); },
                       &forms.Functions().State().open.bleachControlFrm),
      autoBC(
          [this] {
              // "Find" is the Scan Control form's, loaded hidden when it was never opened.
              return std::make_unique<AutoBC>(m_forms, [this] { scanControl->CmdAutoBC_Click(); });
          },
          &forms.Functions().State().open.autoBC),
      noodleCalib([this] { return std::make_unique<NoodleCalib>(m_forms); },
                  &forms.Functions().State().open.noodleCalib),
      zIntervalDisplay(
          [this] {
              // The slice form asks for the current Z mode through this callback each time, so it
              // holds no pointer to a Scan Control form that might be unloaded.
              return std::make_unique<ZIntervalDisplay>(m_forms, [this] {
                  // Asking must not load Scan Control; while it is not loaded the answer is false.
                  const ScanControl* scan = scanControl.ifLoaded();
                  return scan != nullptr && scan->ObZMode->value();
              });
          },
          &forms.Functions().State().open.zIntervalDisplay),
      hardwareAdminForm(
          [this] { return std::make_unique<HardwareAdminForm>(m_forms, m_adminShared); },
          &forms.Functions().State().open.hardwareAdminForm),
      bootCom([this] { return std::make_unique<BootCom>(m_forms, m_adminShared); },
              &forms.Functions().State().open.bootCom),
      dyeDBDisplay([this] { return std::make_unique<DyeDBDisplay>(m_forms); },
                   &forms.Functions().State().open.dyeDBDisplay),
      brevantoFrm([this] { return std::make_unique<BrevantoFrm>(m_forms, std::random_device{}()); },
                  &forms.Functions().State().open.brevantoFrm),
      pinholeCollimatorForm(
          [this] { return std::make_unique<PinholeCollimatorForm>(m_forms, m_adminShared); },
          &forms.Functions().State().open.pinholeCollimatorForm),
      tallorinFrm([this] { return std::make_unique<TallorinFrm>(m_forms, std::random_device{}()); },
                  &forms.Functions().State().open.tallorinFrm),
      quinteloFrm([this] { return std::make_unique<QuinteloFrm>(m_forms, std::random_device{}()); },
                  &forms.Functions().State().open.quinteloFrm),
      objectiveControlForm(
          [this] {
              // The records are a member of this object and not of the form, so positions survive
              // an unload and are there again at the next load. The callback opens the favourites
              // window, whose own callback opens NewObjective in turn.
              return std::make_unique<ObjectiveControlForm>(m_forms, m_parfocalRecords, [this] {
                  ShowFormNormal(EventForm::FavouriteObjectives);
              });
          },
          &forms.Functions().State().open.objectiveControlForm),
      favouriteObjectives(
          [this] {
              // Both callbacks go through ShowFormNormal, so a window opened from another form
              // gets the same load and window state as one opened by the dispatch.
              return std::make_unique<FavouriteObjectives>(
                  m_forms, [this] { ShowFormNormal(EventForm::NewObjective); });
          },
          &forms.Functions().State().open.favouriteObjectives),
      newObjective([this] { return std::make_unique<NewObjective>(m_forms); },
                   &forms.Functions().State().open.newObjective) {
    // Set here because the constructor of m_adminShared takes only the tools module. It has to be
    // in place before an administration, reboot or pinhole form is loaded, since their factories
    // hand m_adminShared on. The pointer stays valid as long as this object lives.
    m_adminShared.scans = &m_scanFkt;
}

namespace {

// The form of the slot while it is loaded and shown.
template <class T>
bool Shown(const platform::FormSlot<T>& slot) {
    // A query must not create a window, so an unloaded form counts as not shown, and so does one
    // that was loaded hidden by an earlier call.
    const T* form = slot.ifLoaded();
    return form != nullptr && form->isVisible();
}

} // namespace

// Answers without loading a form. A kind with no case, such as AutoBC or NoodleCalib, gives false
// whatever its window does, so a form whose visibility the dispatch has to know needs a case here.
bool ProgramForms::IsVisible(EventForm form) {
    switch (form) {
    case EventForm::ExpertMainFrm: {
        const ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded();
        return expert != nullptr && expert->isVisible();
    }
    case EventForm::ScanControl:
        return Shown(scanControl);
    case EventForm::BeamPathControl:
        return Shown(beamPathControl);
    case EventForm::ZIntervalDisplay:
        return Shown(zIntervalDisplay);
    case EventForm::TimeControlFrm:
        return Shown(timeControlFrm);
    case EventForm::BleachControlFrm:
        return Shown(bleachControlFrm);
    case EventForm::FcsExpertMainFrm:
        return Shown(m_forms.fcsExpertMainFrm);
    case EventForm::MacrosForm:
        return Shown(m_forms.macrosForm);
    case EventForm::HardwareAdminForm:
        return Shown(hardwareAdminForm);
    case EventForm::BootCom:
        return Shown(bootCom);
    case EventForm::DyeDBDisplay:
        return Shown(dyeDBDisplay);
    case EventForm::BrevantoFrm:
        return Shown(brevantoFrm);
    case EventForm::PinholeCollimatorForm:
        return Shown(pinholeCollimatorForm);
    case EventForm::TallorinFrm:
        return Shown(tallorinFrm);
    case EventForm::QuinteloFrm:
        return Shown(quinteloFrm);
    case EventForm::ObjectiveControlForm:
        return Shown(objectiveControlForm);
    case EventForm::FavouriteObjectives:
        return Shown(favouriteObjectives);
    case EventForm::NewObjective:
        return Shown(newObjective);
    // The recording viewer belongs to the guided mode and has no slot here, so m_guided is asked
    // for it.
    case EventForm::TestDataFrm: {
        const TestDataFrm* viewer = m_guided.LoadedRecordingViewer();
        return viewer != nullptr && viewer->isVisible();
    }
    default:
        return false;
    }
}

// Reaches the four forms through ->, so one that is not loaded is loaded hidden first. Other kinds
// are ignored; the Optical Slice form, for one, gets its data from ShowFormNormal when it is
// shown.
void ProgramForms::DisplayAllData(EventForm form) {
    if (form == EventForm::ScanControl)
        scanControl->DisplayAllData();
    else if (form == EventForm::BeamPathControl)
        beamPathControl->DisplayAllData();
    else if (form == EventForm::TimeControlFrm)
        timeControlFrm->DisplayAllData();
    else if (form == EventForm::BleachControlFrm)
        bleachControlFrm->DisplayAllData();
}

// Loads the named form hidden if need be. One call refreshes one form, so a caller that wants the
// button right in both the time series and the bleach window has to call twice.
void ProgramForms::DisplayBleachButton(EventForm form) {
    if (form == EventForm::TimeControlFrm)
        timeControlFrm->DisplayBleachButton();
    else if (form == EventForm::BleachControlFrm)
        bleachControlFrm->DisplayBleachButton();
}

// Unlike DisplayBleachButton this leaves an unloaded time series form alone.
void ProgramForms::DisplayCycleDelay() {
    if (TimeControlFrm* time = timeControlFrm.ifLoaded())
        time->DisplayCycleDelay();
}

// Hands an event to one form. Scan Control, configuration, time series, bleach and the FCS main
// window are loaded for it, so their state follows the instrument before they are first opened.
// The remaining kinds get it only while loaded; otherwise the event is dropped and not kept for a
// later load.
void ProgramForms::Update(EventForm form, const FullEvent& event) {
    if (form == EventForm::ScanControl) {
        // Also for a form never opened: the call loads it hidden.
        scanControl->Update(event);
        return;
    }
    if (form == EventForm::BeamPathControl) {
        // Also for a form never opened: the call loads it hidden.
        beamPathControl->Update(event);
        return;
    }
    if (form == EventForm::ZIntervalDisplay) {
        if (ZIntervalDisplay* slice = zIntervalDisplay.ifLoaded())
            slice->Update(event);
        return;
    }
    if (form == EventForm::TimeControlFrm) {
        // Loads the form hidden as well when it was never opened.
        timeControlFrm->Update(event);
        return;
    }
    if (form == EventForm::BleachControlFrm) {
        // Also for a form never opened: the call loads it hidden.
        bleachControlFrm->Update(event);
        return;
    }
    // The administration form takes the object name, property code and value singly, not the whole
    // event, so other fields of FullEvent do not reach it.
    if (form == EventForm::HardwareAdminForm) {
        if (HardwareAdminForm* admin = hardwareAdminForm.ifLoaded())
            admin->Update(event.objectName, event.propertyCode, event.value);
        return;
    }
    if (form == EventForm::BrevantoFrm) {
        if (BrevantoFrm* stand = brevantoFrm.ifLoaded())
            stand->Update(event);
        return;
    }
    if (form == EventForm::PinholeCollimatorForm) {
        if (PinholeCollimatorForm* pinholes = pinholeCollimatorForm.ifLoaded())
            pinholes->Update(event);
        return;
    }
    if (form == EventForm::TallorinFrm) {
        if (TallorinFrm* stand = tallorinFrm.ifLoaded())
            stand->Update(event);
        return;
    }
    if (form == EventForm::QuinteloFrm) {
        if (QuinteloFrm* stand = quinteloFrm.ifLoaded())
            stand->Update(event);
        return;
    }
    if (form == EventForm::ObjectiveControlForm) {
        if (ObjectiveControlForm* objectives = objectiveControlForm.ifLoaded())
            objectives->Update(event);
        return;
    }
    if (form == EventForm::FavouriteObjectives) {
        if (FavouriteObjectives* favourites = favouriteObjectives.ifLoaded())
            favourites->Update(event);
        return;
    }
    if (form == EventForm::NewObjective) {
        if (NewObjective* entries = newObjective.ifLoaded())
            entries->Update(event);
        return;
    }
    if (form == EventForm::FcsExpertMainFrm) {
        // Loaded hidden on a system with both instruments: its radios follow the slider unseen.
        m_forms.fcsExpertMainFrm->Update(event);
        return;
    }
    // Kinds without a branch above, such as BootCom or DyeDBDisplay, end here and their event is
    // dropped.
    if (form != EventForm::ExpertMainFrm)
        return;
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        expert->Update(event);
}

// This and the forwards down to DisplayNoodle use ->, so each of them loads Scan Control hidden
// when it is not loaded yet. Calling one is therefore never free of side effects on the slot.
void ProgramForms::CalculatePanZoomDisplay() {
    scanControl->CalculatePanZoomDisplay();
}

void ProgramForms::CalculateNewLineScan() {
    scanControl->CalculateNewLineScan();
}

void ProgramForms::CalculateNewCutLine() {
    scanControl->CalculateNewCutLine();
}

void ProgramForms::CalculateNewZRange() {
    scanControl->CalculateNewZRange();
}

void ProgramForms::CropSelect() {
    scanControl->CropSelect();
}

void ProgramForms::DisplayRoiState(std::int16_t state) {
    scanControl->DisplayRoiState(state);
}

void ProgramForms::DisplayTimeMode() {
    scanControl->DisplayTimeMode();
}

void ProgramForms::DisplayNoodle() {
    scanControl->DisplayNoodle();
}

// The expert main window is never loaded for a status, macro or menu refresh; without it the three
// calls from here to FillMruDatabaseMenu do nothing.
void ProgramForms::DisplayStatus(bool show) {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        expert->DisplayStatus(show);
}

void ProgramForms::FillMacroFrame() {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        expert->FillMacroFrame();
}

// The list comes from the shell's functions, which fill the menu of the window passed in, so this
// only has to find a loaded window.
void ProgramForms::FillMruDatabaseMenu() {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        m_forms.Functions().FillMruDatabaseMenu(*expert);
}

namespace {

// The state is set before the form is shown, so that a window left minimised or maximised comes up
// at its normal size.
void ShowNormal(platform::Form& form) {
    form.setFormWindowState(platform::Form::WindowState::Normal);
    form.showForm();
}

template <class T>
void HideShown(const platform::FormSlot<T>& slot) {
    // Hiding keeps the form loaded with what it holds, ready for the next show. An unloaded form
    // is not loaded just to be hidden.
    if (T* form = slot.ifLoaded(); form != nullptr && form->isVisible())
        form->hide();
}

} // namespace

void ProgramForms::ShowStandForm() {
    // An empty optional compares unequal to each of the three kinds, so without a stand form
    // nothing is loaded or shown.
    const std::optional<EventForm> stand = m_scanFkt.StandForm();
    if (stand == EventForm::BrevantoFrm)
        ShowNormal(brevantoFrm.get());
    else if (stand == EventForm::TallorinFrm)
        ShowNormal(tallorinFrm.get());
    else if (stand == EventForm::QuinteloFrm)
        ShowNormal(quinteloFrm.get());
}

// The password check sits here and not in ShowAdminForm, which ShowFormNormal also calls after the
// command's own check. A new caller of ShowAdminForm has to bring its own access check.
void ProgramForms::ShowHardwareAdminForm() {
    if (m_scanFkt.PasswordAccepted())
        ShowAdminForm();
}

void ProgramForms::ShowAdminForm() {
    HardwareAdminForm& admin = hardwareAdminForm.get();
    // Only the loaded form can tell whether there is hardware, so it is loaded first and dropped
    // again if there is none. The reference admin must not be used after the unload, hence the
    // return.
    if (!admin.HasHardware()) {
        (void)hardwareAdminForm.unload();
        return;
    }
    ShowNormal(admin);
}

// Loads the form if needed and shows it non-modal. The stand forms are left to ShowStandForm and
// the pinhole window to ShowFormModal; naming them here does nothing.
void ProgramForms::ShowFormNormal(EventForm form) {
    switch (form) {
    case EventForm::ZIntervalDisplay: {
        ZIntervalDisplay& slice = zIntervalDisplay.get();
        ShowNormal(slice);
        // Filled on each showing, not only at the first load, because Update drops events while
        // this form is unloaded.
        slice.DisplayAllData();
        return;
    }
    case EventForm::ScanControl:
        ShowNormal(scanControl.get());
        return;
    case EventForm::BeamPathControl:
        ShowNormal(beamPathControl.get());
        return;
    case EventForm::TimeControlFrm:
        ShowNormal(timeControlFrm.get());
        return;
    case EventForm::BleachControlFrm:
        ShowNormal(bleachControlFrm.get());
        return;
    case EventForm::AutoBC:
        ShowNormal(autoBC.get());
        return;
    case EventForm::NoodleCalib:
        ShowNormal(noodleCalib.get());
        return;
    case EventForm::DyeDBDisplay:
        ShowNormal(dyeDBDisplay.get());
        return;
    case EventForm::ObjectiveControlForm:
        ShowNormal(objectiveControlForm.get());
        return;
    case EventForm::FavouriteObjectives:
        ShowNormal(favouriteObjectives.get());
        return;
    case EventForm::NewObjective:
        ShowNormal(newObjective.get());
        return;
    case EventForm::TestDataFrm:
        m_guided.ShowRecordingViewer();
        return;
    case EventForm::AboutForm:
        m_forms.ShowAboutForm();
        return;
    case EventForm::MacrosForm:
        m_forms.ShowMacrosForm();
        return;
    case EventForm::HardwareAdminForm:
        // The command's access check has been passed.
        ShowAdminForm();
        return;
    case EventForm::BootCom:
        // The command's access check has been passed.
        ShowNormal(bootCom.get());
        return;
    default:
        return;
    }
}

// The pinhole window is the one form shown this way; other kinds are ignored.
void ProgramForms::ShowFormModal(EventForm form) {
    if (form != EventForm::PinholeCollimatorForm)
        return;
    PinholeCollimatorForm& pinholes = pinholeCollimatorForm.get();
    // ShowNormal cannot be used here, since it would show the form non-modal before showModal is
    // reached.
    pinholes.setFormWindowState(platform::Form::WindowState::Normal);
    (void)pinholes.showModal();
}

// Closing means one of two things. Forms that are hidden keep their content and go on receiving
// events through Update; forms that are unloaded are built anew by their factory at the next use.
// Moving a kind from one group to the other changes both.
void ProgramForms::CloseChildForm(EventForm form) {
    switch (form) {
    case EventForm::ZIntervalDisplay:
        (void)zIntervalDisplay.unload();
        return;
    case EventForm::ScanControl:
        HideShown(scanControl);
        return;
    case EventForm::BeamPathControl:
        HideShown(beamPathControl);
        return;
    case EventForm::TimeControlFrm:
        HideShown(timeControlFrm);
        return;
    case EventForm::BleachControlFrm:
        HideShown(bleachControlFrm);
        return;
    case EventForm::AutoBC:
        HideShown(autoBC);
        return;
    case EventForm::NoodleCalib:
        HideShown(noodleCalib);
        return;
    case EventForm::HardwareAdminForm:
        HideShown(hardwareAdminForm);
        return;
    case EventForm::BootCom:
        HideShown(bootCom);
        return;
    case EventForm::BrevantoFrm:
        HideShown(brevantoFrm);
        return;
    case EventForm::PinholeCollimatorForm:
        // Leaving expert mode hides the window and lets it go.
        HideShown(pinholeCollimatorForm);
        (void)pinholeCollimatorForm.unload();
        return;
    case EventForm::TallorinFrm:
        HideShown(tallorinFrm);
        return;
    case EventForm::QuinteloFrm:
        HideShown(quinteloFrm);
        return;
    case EventForm::DyeDBDisplay:
        // Leaving expert mode drops the dye window.
        (void)dyeDBDisplay.unload();
        return;
    // The three objective windows go together, in the reverse of the order in which they open one
    // another, so no window outlives the one it was opened from. Favourites and NewObjective have
    // no case of their own.
    case EventForm::ObjectiveControlForm:
        // The expert window hides and releases it when it closes itself.
        (void)newObjective.unload();
        (void)favouriteObjectives.unload();
        (void)objectiveControlForm.unload();
        return;
    case EventForm::TestDataFrm:
        m_guided.HideRecordingViewer();
        return;
    case EventForm::MacrosForm:
        // The Macros form goes with the main window that leaves expert mode.
        (void)m_forms.macrosForm.unload();
        return;
    default:
        return;
    }
}

// Goes straight to the scan procedures, so positions are kept up to date with no form loaded.
void ProgramForms::UpdatePositionsFromEvent(const FullEvent& event) {
    m_scanFkt.UpdatePositionsFromEvent(event);
}

void ProgramForms::OnStopScanEvent() {
    m_scanFkt.OnStopScanEvent();
}

// Guided events bypass the slots: the code and value go to the guided mode's own handler, and
// GuidedFullSystemEvent does the same for a whole event.
void ProgramForms::GuidedSystemEvent(std::int32_t code, const platform::Variant& value) {
    m_guided.Glob().OnSystemEvent(code, value);
}

void ProgramForms::GuidedFullSystemEvent(const FullEvent& event) {
    m_guided.Glob().OnFullSystemEvent(event);
}

// Pending events are handled inside this call, so a caller must expect forms and state to have
// changed when it returns.
void ProgramForms::DoEvents() {
    platform::doEvents();
}

// Loads Scan Control hidden if needed, as the forwards above do.
void ProgramForms::UpdataDisplayMode() {
    scanControl->UpdataDisplayMode();
}

} // namespace kyr710
