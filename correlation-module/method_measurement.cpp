/*
 * Holds the working state behind the measurement dialog and moves it between the window, the
 * method database and the data server's current parameters. Handlers change a member, write it
 * through where the server needs it, and then have the window redraw from IsShown, IsEnabled and
 * the getters. RefreshCarrierSection decides whether the chamber map or the position table is in
 * use, and the mouse, marking and position handlers depend on that decision. Much of the code
 * works on whichever carrier or beam path the method database was last moved to, so the move has
 * to come before the read or write. Start runs Prepare, which checks first and then writes the
 * parameters, and starts the measurement if Prepare succeeds.
 */
#include <correlation-module/method_measurement.h>

#include <correlation-module/dialog_input.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/laser_check.h>

#include <platform/base/cformat.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>

namespace fluctor {

namespace {

using Ostra = ostra::IOstra;
using Parameters = ostra::IOleFcsMeasureParameters;
using Carrier = ostra::IOleFcsSampleCarrier;
using BeamPath = ostra::IOleFcsBeamPath;
using Database = ostra::IOleFcsMethodDatabase;
using Device = ostra::IOleFcsDevice;

// Shown when the task is longer than kTaskNameLimit. The number is spelled out in the text, so a
// changed limit needs a changed text too.
constexpr std::string_view kTooLongTask = "Please enter no more than 100 characters.";
// The module events whose text names a carrier.
constexpr std::int32_t kCarrierDeleted = 503;
constexpr std::int32_t kCarrierChanged = 504;
// Events 507 and 509 are handled without looking at their text.
constexpr std::int32_t kCarrierPositionClosed = 507;
constexpr std::int32_t kPinholeDialogClosed = 509;
// The text of this event is the name of the chosen method.
constexpr std::int32_t kMethodMeasurementMethodSelected = 511;

// Controls visible in carrier mode alone. A control missing from both lists stays visible in
// either mode, except the image mode check box, which has its own rule in IsShown.
constexpr std::initializer_list<int> kCarrierControls = {
    kMeasureMapRect,           kMeasureChamberName, kMeasureWorkDirectionLabel,
    kMeasureRowRadio,          kMeasureColumnRadio, kMeasureMeander,
    kMeasureDistributionLabel, kMeasureSelectRadio, kMeasureClearRadio,
    kMeasureSelectAll,         kMeasureClearAll};
constexpr std::initializer_list<int> kImageControls = {
    kMeasurePositionsLabel, kMeasurePositionTable, kMeasurePickButton,   kMeasureAddPosition,
    kMeasureDeletePosition, kMeasureDeleteList,    kMeasureMarkPositions};

bool MethodMeasurementOneOf(int id, std::initializer_list<int> ids) {
    for (int each : ids)
        if (each == id)
            return true;
    return false;
}

} // namespace

// The server and the window are kept as references, so both must outlive this object.
CMethodMeasurement::CMethodMeasurement(CFcsDataServer& server, IMethodMeasureWindow& window,
                                       CAutoSaveDirectories directories)
    : m_server(server), m_window(window), m_store(std::move(directories)) {}

// ---- opening and closing ------------------------------------------------------------------------

void CMethodMeasurement::Initialise(bool autoSave) {
    const auto ostra = m_server.Ostra();
    m_imageModeAvailable = ostra.Call<Ostra::IsFcsKyr>() != 0;
    m_methodName = m_server.MeasureParameters().Driver().Call<Parameters::MethodName>();
    m_window.SetCaptionSuffix(m_methodName);
    // Loading a method now would replace the parameters of the running measurement. The flag makes
    // Start load it later.
    if (ostra.Call<Ostra::FcsIsMeasureRunning>() != 0)
        m_measurementWasRunning = true;
    else
        LoadMethod();
    // The table needs its server before RefreshCarrierSection, which reads the positions into it
    // when image mode is on.
    m_positions.Setup(&m_server);
    // Read after the method is loaded, so that the mode is the one in the parameters now current.
    m_imagePositions =
        m_server.MeasureParameters().SampleCarrier().Driver().Call<Carrier::KyrPositions>();
    RefreshCarrierSection();
    FillDirectoryList();
    values.autoSave = autoSave;
    SetAutoSave(autoSave);
    (void)CheckLasers();
    // Set last, because Destroyed switches picking off only for a dialog that was fully opened. A
    // second Destroyed does nothing to the server.
    m_initialised = true;
}

void CMethodMeasurement::Destroyed() {
    if (m_initialised)
        SetPicking(false);
    m_initialised = false;
}

void CMethodMeasurement::LoadMethod() {
    (void)m_server.LoadMethod(m_methodName);
}

// ---- what the window shows ----------------------------------------------------------------------

bool CMethodMeasurement::IsShown(int controlId) const {
    if (controlId == kMeasureKyrCheck)
        return m_imageModeAvailable;
    if (MethodMeasurementOneOf(controlId, kCarrierControls))
        return m_carrierMode;
    if (MethodMeasurementOneOf(controlId, kImageControls))
        return m_imagePositions;
    return true;
}

// Row-dependent buttons follow the number of used rows, not the selection, so deleting a position
// is offered even when no row is selected.
bool CMethodMeasurement::IsEnabled(int controlId) const {
    const bool rows = m_positions.GetUsedCount() > 0;
    switch (controlId) {
    case kMeasureAddPosition:
        // The server is asked anew at each call, so the answer can change without any change in
        // this object; UpdateControls has to run for the button to follow.
        return m_picking && m_server.Ostra().Call<Ostra::FcsCanAddKyrPositions>() != 0;
    case kMeasureMarkPositions:
        return rows && m_picking;
    case kMeasureDeletePosition:
    case kMeasureDeleteList:
        return rows;
    case kMeasureDirectoryCombo:
    case kMeasureChooseDirectory:
    case kMeasureFileName:
        return values.autoSave;
    default:
        return true;
    }
}

// ---- the carrier section ------------------------------------------------------------------------

void CMethodMeasurement::RefreshCarrierSection() {
    // Reads the carrier name, settles the mode and reloads whichever of map and table belongs to
    // it. Call it after every change of m_imagePositions or of the carrier.
    m_carrierName = m_server.MeasureParameters().SampleCarrier().Driver().Call<Carrier::Name>();
    m_carrierText =
        m_imagePositions ? std::string(FcsString(IDS_DEFINE_KYR_POSITIONS)) : m_carrierName;
    // The move also makes this carrier the database's current one, which RestoreMarks and
    // StoreSampleDistribution then use. In image mode the && stops before the move, so the
    // database stays where it was.
    m_carrierMode =
        !m_imagePositions &&
        m_server.MethodDatabase().Driver().Call<Database::SampleCarrierMoveSilent>(m_carrierText);
    if (m_carrierMode) {
        // The map is loaded before the marks are restored, because RestoreMarks compares its entry
        // count with the map's chambers.
        m_map.Load(m_server);
        m_chamberName.clear();
        RestoreMarks();
    } else {
        m_map.Reset();
    }
    if (m_imagePositions) {
        m_positions.ReadFromCarrier();
        RefreshPicking();
        RefreshPositionButtons();
    }
    m_window.InvalidateMap();
    m_window.UpdateControls();
}

void CMethodMeasurement::RestoreMarks() {
    const auto stored =
        CFcsDataServer::ReadSampleDistribution(m_server.MethodDatabase().SampleCarrier());
    if (!stored) {
        m_window.ShowMessage(FcsString(IDS_LOW_MEMORY));
        return;
    }
    // The stored block holds one 4-byte integer per chamber: 384 bytes give 96 entries.
    const std::size_t count = stored->size() / 4;
    // A block made for another number of chambers is ignored without a message, and the map stays
    // as loaded.
    if (count != static_cast<std::size_t>(m_map.ChamberCount()))
        return;
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t value = 0;
        // Copied with memcpy because the bytes need not be aligned for a 32-bit integer.
        std::memcpy(&value, stored->data() + i * 4, 4);
        // Any value other than zero counts as marked, although StoreSampleDistribution writes just
        // 1 and 0.
        if (value != 0)
            m_map.SetMark(static_cast<int>(i), ChamberMark::Measure);
    }
}

bool CMethodMeasurement::StoreSampleDistribution() {
    // One entry per chamber in map order, the layout RestoreMarks reads back. With chambers 0 and
    // 2 of four marked, the entries are 1, 0, 1, 0. They go to the database's current carrier, so
    // the database must still stand on the one shown.
    std::vector<std::int32_t> chambers(static_cast<std::size_t>(m_map.ChamberCount()));
    for (int i = 0; i < m_map.ChamberCount(); ++i)
        chambers[static_cast<std::size_t>(i)] = m_map.IsMarked(i) ? 1 : 0;
    if (!CFcsDataServer::WriteSampleDistribution(m_server.MethodDatabase().SampleCarrier(),
                                                 chambers)) {
        m_window.ShowMessage(FcsString(IDS_LOW_MEMORY));
        return false;
    }
    return true;
}

void CMethodMeasurement::ToggleImagePositions() {
    m_imagePositions = !m_imagePositions;
    // The mode is written to the current parameters at once, not just at Start. Picking is
    // switched off when image mode ends, and the refresh comes last because it reads the new mode.
    m_server.MeasureParameters().SampleCarrier().Driver().Put<Carrier::KyrPositions>(
        m_imagePositions);
    if (!m_imagePositions)
        SetPicking(false);
    RefreshCarrierSection();
}

void CMethodMeasurement::MarkAll(bool on) {
    if (!m_carrierMode)
        return;
    // The marks go to the database right after the change, so a later RefreshCarrierSection
    // restores them instead of losing them.
    m_map.MarkAll(on);
    (void)StoreSampleDistribution();
}

void CMethodMeasurement::MouseMove(int x, int y) {
    // Updated before the early return, so that leaving carrier mode also clears the flag.
    // MouseDown and MouseUp rely on this value from the last move and do not test their own
    // coordinates.
    m_mouseInMap = m_carrierMode && m_map.IsInDrawing(x, y);
    if (!m_carrierMode)
        return;
    m_chamberName = m_map.NameAt(x, y);
    if (m_dragging)
        m_map.TrackBand(x, y);
    m_window.UpdateControls();
}

void CMethodMeasurement::MouseDown(int button, int x, int y) {
    // A band starts with the left button, inside the drawing as of the last MouseMove.
    if (button != 1 || !m_carrierMode || !m_mouseInMap)
        return;
    m_window.ConfineCursor(true);
    m_map.BeginBand(x, y);
    m_dragging = true;
}

void CMethodMeasurement::MouseUp(int button, int x, int y) {
    if (button != 1 || !m_carrierMode || !m_mouseInMap || !m_dragging)
        return;
    m_dragging = false;
    // Mode 0 passes true and mode 1 passes false, which selects or clears the chambers in the
    // band. The result is stored at once, as in MarkAll.
    m_map.EndBand(x, y, values.distributionMode == 0);
    (void)StoreSampleDistribution();
    m_window.ConfineCursor(false);
}

// ---- image positions ----------------------------------------------------------------------------

void CMethodMeasurement::SetPicking(bool on) {
    // -1 is the automation value for true. The state is then read back, so m_picking shows what
    // the server accepted and not what was asked for.
    m_server.Ostra().Put<Ostra::FcsSelectKyrImagePositions>(std::int16_t(on ? -1 : 0));
    RefreshPicking();
}

void CMethodMeasurement::RefreshPicking() {
    m_picking = m_server.Ostra().Call<Ostra::FcsSelectKyrImagePositions>() != 0;
    m_window.UpdateControls();
}

void CMethodMeasurement::RefreshPositionButtons() {
    m_window.UpdateControls();
}

void CMethodMeasurement::AddPosition() {
    if (m_picking) {
        platform::Variant x, y, z;
        // The server fills the three variants by reference, and they are used only when it reports
        // success.
        const bool picked = m_server.Ostra().Call<Ostra::FcsGetKyrCoordinates>(
                                platform::Variant::byRef(x), platform::Variant::byRef(y),
                                platform::Variant::byRef(z)) != 0;
        // Coordinates are scaled by a million for the table, so 0.000025 becomes 25. A value that
        // cannot be converted to a number counts as 0.
        if (picked)
            m_positions.AppendPosition(x.toR8().valueOr(0.0) * 1e6, y.toR8().valueOr(0.0) * 1e6,
                                       z.toR8().valueOr(0.0) * 1e6);
    }
    // Runs even when nothing was picked, so the carrier and the overlay are brought in line with
    // the table on every click.
    m_positions.WriteToCarrier();
    RefreshPositionButtons();
    m_server.Ostra().Call<Ostra::FcsUpdateKyrCoordinatesToOverlay>();
}

void CMethodMeasurement::DeletePositions(bool all) {
    // The carrier is rewritten only when the table reports a deletion; the buttons and the overlay
    // are refreshed either way.
    if (all ? m_positions.DeleteAll() : m_positions.DeleteSelected())
        m_positions.WriteToCarrier();
    RefreshPositionButtons();
    m_server.Ostra().Call<Ostra::FcsUpdateKyrCoordinatesToOverlay>();
}

void CMethodMeasurement::MarkPositions() {
    m_server.Ostra().Call<Ostra::FcsBurnKyrCoordinatesToOverlay>();
}

// ---- auto save
// ------------------------------------------------------------------------------------

void CMethodMeasurement::SetAutoSave(bool on) {
    values.autoSave = on;
    RecomputeFileName();
    m_window.UpdateControls();
}

void CMethodMeasurement::SetTask(std::string_view text) {
    values.task = std::string(text);
    RecomputeFileName();
}

void CMethodMeasurement::SetDirectory(std::string_view text) {
    values.directory = std::string(text);
    RecomputeFileName();
}

void CMethodMeasurement::RecomputeFileName() {
    // The name depends on both directory and task, so code that changes either one must call this
    // afterwards.
    m_fileName = AutoSaveFileName(values.directory, values.task);
}

void CMethodMeasurement::FillDirectoryList() {
    m_directories = m_store.Read();
    // The first stored entry replaces the present directory. With an empty list the present one
    // stays, and the working directory steps in if that is empty as well.
    if (!m_directories.empty())
        values.directory = m_directories.front();
    if (values.directory.empty()) {
        // The error_code form does not throw; on failure it yields an empty path and the directory
        // stays empty.
        std::error_code error;
        values.directory = std::filesystem::current_path(error).string();
    }
    RecomputeFileName();
    m_window.UpdateControls();
}

// ---- the checks of Start
// --------------------------------------------------------------------------

bool CMethodMeasurement::CheckLasers() {
    // Initialise calls this and ignores the result, so a refused laser does not keep the dialog
    // from opening. Prepare stops on false.
    const auto parameters = m_server.MeasureParameters().Driver();
    std::vector<std::string> names;
    const std::int32_t count = parameters.Call<Parameters::LaserCount>();
    for (std::int32_t i = 0; i < count; ++i)
        names.push_back(parameters.Call<Parameters::LaserName>(i));
    // The relative powers are set on every laser there is, also when the start is refused: the
    // next start relies on them.
    const auto device = m_server.Device().Driver();
    // The callback's index counts through `names`, which was filled in the order of the
    // parameters' lasers, so the same index fetches the matching relative power.
    const auto refused = CheckLaserNames(device, names, [&](std::size_t i) {
        const auto laser = static_cast<std::int32_t>(i);
        (void)device.Call<Device::SetRelativeLaserPower>(
            names[i], parameters.Call<Parameters::LaserRelativePower>(laser));
    });
    if (refused) {
        m_window.ShowMessage(*refused);
        return false;
    }
    return true;
}

bool CMethodMeasurement::CheckTaskName() {
    // The qualifier is needed because the member function of the same name hides the free one.
    const auto task = fluctor::CheckTaskName(values.task);
    if (!task) {
        m_window.ShowInputError(kMeasureTaskEdit, FcsString(IDS_INVALID_TASK_NAME));
        return false;
    }
    // The checked form replaces what was typed, so the file name and the stored parameters use the
    // same text.
    values.task = *task;
    RecomputeFileName();
    return true;
}

bool CMethodMeasurement::CheckDirectory() {
    const auto directory = NormaliseAutoSaveDirectory(values.directory);
    if (!directory) {
        m_window.ShowInputError(kMeasureDirectoryCombo, FcsString(IDS_INVALID_DIRECTORY));
        return false;
    }
    const DirectoryCheck check = EnsureAutoSaveDirectory(*directory, [this](const std::string& d) {
        return m_window.AskYesNo(FcsFormat(IDS_CREATE_DIRECTORY, d));
    });
    // No message here: the user has just answered No to the question.
    if (check.kind == DirectoryCheck::Declined)
        return false;
    if (check.kind == DirectoryCheck::CannotCreate) {
        m_window.ShowMessage(FcsFormat(IDS_CANNOT_CREATE_DIRECTORY, check.failed));
        return false;
    }
    // Taken over only once the directory check has passed, so a refusal leaves the entry as the
    // user typed it.
    values.directory = *directory;
    RecomputeFileName();
    m_window.UpdateControls();
    return true;
}

void CMethodMeasurement::CopyLightSettings() {
    // The light is disabled while the settings are written and enabled again by the last call. A
    // return added in between would leave it disabled.
    const auto ostra = m_server.Ostra();
    (void)ostra.Call<Ostra::FcsDisableLight>(std::int16_t{-1});
    const auto parameters = m_server.MeasureParameters().Driver();
    const auto methodPath = m_server.MethodDatabase().BeamPath().Driver();
    const auto currentPath = m_server.MeasureParameters().BeamPath().Driver();
    // Count and wavelengths come from the database's current beam path, which Prepare has moved to
    // the measurement's path beforehand.
    const std::int32_t attenuators = methodPath.Call<BeamPath::AttenuatorCount>();
    for (std::int32_t i = 0; i < attenuators; ++i) {
        // The two lists may be ordered differently, so entries are matched by wavelength. If
        // attenuator 0 matches entry 2 of the parameters, the power and acquire flag of entry 2 go
        // to attenuator 0.
        const std::int32_t k = CFcsDataServer::FindAttenuatorPower(
            m_server.MeasureParameters(), methodPath.Call<BeamPath::AttenuatorWavelength>(i));
        // No entry for this wavelength: the attenuator keeps its present settings.
        if (k < 0)
            continue;
        currentPath.Put<BeamPath::AttenuatorRelativePower>(
            i, parameters.Call<Parameters::AttenuatorPowersPower>(k));
        currentPath.Put<BeamPath::AttenuatorAcquire>(
            i, parameters.Call<Parameters::AttenuatorPowersAcquire>(k));
    }
    // Pinholes, unlike attenuators, are matched by index alone.
    const std::int32_t pinholes = parameters.Call<Parameters::PinholeDiametersCount>();
    for (std::int32_t j = 0; j < pinholes; ++j)
        currentPath.Put<BeamPath::DetectorPinholeDiameter>(
            j, parameters.Call<Parameters::PinholeDiametersDiameter>(j));
    (void)ostra.Call<Ostra::FcsDisableLight>(std::int16_t{0});
}

// The member pointer lets one routine offer either dialog. Callers return false whatever the
// answer, so the user has to press Start again after adjusting.
void CMethodMeasurement::OfferDialog(int question, void (IMethodMeasureWindow::*open)()) {
    if (m_window.AskOkCancel(FcsString(question)))
        (m_window.*open)();
    else
        m_window.ShowMessage(FcsString(IDS_MEASUREMENT_NOT_STARTED));
}

bool CMethodMeasurement::Prepare() {
    if (values.task.size() > kTaskNameLimit) {
        m_window.ShowInputError(kMeasureTaskEdit, kTooLongTask);
        return false;
    }
    // The order matters to the user: the first failing check shows its message and the later ones
    // are not run.
    if (!CheckLasers() || !CheckTaskName())
        return false;
    if (values.autoSave && !CheckDirectory())
        return false;
    if (m_carrierText.empty()) {
        OfferDialog(IDS_SELECT_CARRIER, &IMethodMeasureWindow::OpenAdjust);
        return false;
    }
    const auto database = m_server.MethodDatabase().Driver();
    if (m_carrierMode) {
        // Moved again because the database may have been moved elsewhere since the last refresh.
        // The orientation check and the final StoreSampleDistribution both work on its current
        // carrier.
        if (!database.Call<Database::SampleCarrierMoveSilent>(m_carrierText)) {
            m_window.ShowMessage(FcsString(IDS_CARRIER_NOT_FOUND));
            return false;
        }
        if (!CFcsDataServer::IsCarrierOrientated(m_server.MethodDatabase().SampleCarrier())) {
            OfferDialog(IDS_ORIENTATE_CARRIER, &IMethodMeasureWindow::OpenAdjust);
            return false;
        }
    }
    const std::string beamPath =
        m_server.MeasureParameters().BeamPath().Driver().Call<BeamPath::Name>();
    // Puts the database on the beam path of the current parameters, for the adjustment check and
    // for CopyLightSettings.
    if (!database.Call<Database::BeamPathMoveSilent>(beamPath)) {
        m_window.ShowMessage(FcsString(IDS_BEAM_PATH_NOT_FOUND));
        return false;
    }
    if (!m_server.IsBeamPathAdjusted(m_server.MethodDatabase().BeamPath())) {
        OfferDialog(IDS_ADJUST_BEAM_PATH, &IMethodMeasureWindow::OpenPinhole);
        return false;
    }
    if (!m_server.IsCollimatorCurrent()) {
        OfferDialog(IDS_OLD_COLLIMATOR, &IMethodMeasureWindow::OpenPinhole);
        return false;
    }
    // The checks are over, and from here the current parameters are written. Anything that can
    // refuse the start on user input belongs above this line.
    CopyLightSettings();

    const auto parameters = m_server.MeasureParameters().Driver();
    parameters.Put<Parameters::MeasureTask>(values.task);
    parameters.Put<Parameters::MeasureSampleComment>(values.comment);
    parameters.Put<Parameters::AutoSave>(values.autoSave);
    // With automatic save off an empty directory is written, so no earlier one lingers in the
    // parameters.
    parameters.Put<Parameters::AutoSaveDirectory>(values.autoSave ? values.directory
                                                                  : std::string());
    parameters.Put<Parameters::WorkingDirection>(
        WorkingDirectionOf(values.workDirection, values.meander));

    m_server.MeasureParameters().SampleCarrier().Driver().Put<Carrier::KyrPositions>(
        m_imagePositions);
    // Image mode writes the picked positions, carrier mode the chamber marks. A failure to store
    // the marks still stops the start, after its message.
    if (m_imagePositions)
        m_positions.WriteToCarrier();
    else if (m_carrierMode && !StoreSampleDistribution())
        return false;
    if (values.autoSave) {
        (void)m_store.Store(values.directory, m_directories);
        // Reads the list back after storing, so the drop-down entries include the change. This
        // also sets the directory to the first entry.
        FillDirectoryList();
    }
    return true;
}

bool CMethodMeasurement::Start() {
    // Makes up for the load that Initialise put off. It must come before Prepare, whose writes the
    // load would otherwise replace, and the flag is cleared so that the next Start does not load
    // again.
    if (m_measurementWasRunning) {
        LoadMethod();
        m_measurementWasRunning = false;
    }
    if (!Prepare())
        return false;
    // The correlation document the start returns is not kept.
    (void)m_server.Ostra().Call<Ostra::FcsStartMeasure>();
    return true;
}

void CMethodMeasurement::Stop() {
    m_server.Ostra().Call<Ostra::FcsStopMeasure>();
}

// ---- events
// -----------------------------------------------------------------------------------------

void CMethodMeasurement::OnModuleEvent(std::int32_t event, std::string_view text) {
    switch (event) {
    case kCarrierDeleted:
    case kCarrierChanged:
        // Events about other carriers are ignored, as is every carrier change in image mode.
        if (m_carrierMode && text == m_carrierText)
            RefreshCarrierSection();
        break;
    case kCarrierPositionClosed:
        // In image mode the table does not depend on the carrier's position, so nothing is
        // reloaded.
        if (!m_imagePositions)
            RefreshCarrierSection();
        break;
    case kPinholeDialogClosed:
        // Loads the same method again. Since the load is now done, the flag is cleared and Start
        // will not repeat it.
        LoadMethod();
        m_measurementWasRunning = false;
        break;
    case kMethodMeasurementMethodSelected:
        // The name is stored before LoadMethod, which takes it from the member.
        m_methodName = std::string(text);
        m_window.SetCaptionSuffix(m_methodName);
        LoadMethod();
        m_measurementWasRunning = false;
        break;
    case kFcsMouseCursorModeChangedEvent:
        // Matters only while picking is on: reading the state back notices when the server has
        // ended it.
        if (m_imagePositions && m_picking)
            RefreshPicking();
        break;
    case kImageWindowDisplaySwitchedEvent:
    case kImageWindowTopLevelWindowChangedEvent:
        // Asks for the picking state even when it was off, since a switch of image window may
        // change it in either direction.
        if (m_imagePositions)
            RefreshPicking();
        break;
    default:
        break;
    }
}

} // namespace fluctor
