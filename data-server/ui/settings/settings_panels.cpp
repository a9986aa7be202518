// The Settings dialog's frame, panels, number fields and enable rules, and the descriptions
// made from them.
#include <data-server/ui/settings/settings_panels.h>

#include <data-server/ui/binding_host.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <algorithm>
#include <array>

namespace ostra::settings {

namespace {

using K = ControlKind;
using O = OptionId;

// Describes the Settings dialog as constant tables and turns them into dialog templates. Small
// builder functions fill one PanelControl array per tab, and kPanels gathers the arrays in tab
// order; kNumbers, kRules and the two click lists refer back to the same controls by id.
// RegisterSettingsTemplates runs each panel through PanelTemplate, which places the controls row
// by row, and registers the result beside the frame. The remaining functions hand out the tables
// or look ids up in them. Since ids link the tables, a changed id has to change in each table that
// names it.
constexpr PanelControl Check(unsigned id, const char* text, O option) {
    return {K::Check, id, text, option};
}
// `value` is what the option holds while this button is the chosen one, so the buttons of a group
// repeat the option and differ in the value: 9384 with DatabaseStartView and 2 stands for a stored
// 2.
constexpr PanelControl Radio(unsigned id, const char* text, O option, std::int32_t value) {
    return {K::Radio, id, text, option, value};
}
// The option is passed even when there is none: a spin works on the number of its edit, and the
// three offset edits are kept by the correlation controller.
constexpr PanelControl Edit(K kind, unsigned id, std::optional<O> option) {
    return {kind, id, "", option};
}
// Puts the id of the edit or combo it serves into `value`, the field in which radios keep their
// option value, so `value` can be read only together with `kind`. The cast is needed because
// braces refuse the narrowing from unsigned to std::int32_t.
constexpr PanelControl Button(K kind, unsigned id, const char* text, unsigned target) {
    return {kind, id, text, std::nullopt, static_cast<std::int32_t>(target)};
}
// Labels share the id 0, so no enable rule can single one out and FindControl has to pass over
// them.
constexpr PanelControl Label(const char* text) {
    return {K::Label, 0, text, std::nullopt};
}

// An edit has no caption of its own, so its Label stands just before it; PanelTemplate gives each
// of them a row, which puts the caption above the edit.
constexpr auto kProgramStart = std::to_array<PanelControl>({
    Label("Start with configuration :"),
    Edit(K::Combo, 9562, O::Configuration),
    Check(9561, "Don't show logo :", O::DontShowLogo),
});

constexpr auto kShutdown = std::to_array<PanelControl>({
    Check(9558, "Lasers off on Exit", O::LasersOff),
});

constexpr auto kToolbars = std::to_array<PanelControl>({
    Check(9437, "Channels", O::ShowChannelsToolbar),
    Check(1254, "Zoom", O::ShowZoomToolbar),
    Check(9438, "Slice", O::ShowSliceToolbar),
    Check(9440, "Overlay", O::ShowOverlayToolbar),
    Check(9564, "Switch to mono display automatically", O::AutoSwitchToMono),
    Check(9563, "Switch to colour display automatically", O::AutoSwitchToColor),
});

// The values follow the stored option, not the ids: 9386 stands for 0 and 9385 for 1. Moving a
// line moves the button on the screen, while changing its last argument changes what an already
// saved profile means.
constexpr auto kSave = std::to_array<PanelControl>({
    Radio(9386, "Save into a sub-directory", O::SaveModel, 0),
    Radio(9385, "Save into the same directory", O::SaveModel, 1),
    Radio(9387, "Create a sub-directory", O::SaveModel, 2),
    Check(9388, "Ask to save modified images on close", O::SaveModifiedBoxOnClose),
    Check(9446, "Warn before overwriting a database entry", O::DatabaseWarnOverwrite),
    Check(1991, "Remember dialog entries", O::RememberDialogEntries),
});

// Through kRules the radio buttons choose which fields below can be used: 1852 the naming fields,
// 1853 the Attofluor folder, 1854 the MetaFluor fields and 1864 none of them. The panel takes 18
// rows, so the label of the sub-directory counter, the fifteenth, opens the second column.
constexpr auto kAutosave = std::to_array<PanelControl>({
    Radio(1864, "No autosave", O::UseAutoSave, 0),
    Radio(1852, "Use Kyr image database and auto increment image name", O::UseAutoSave, 1),
    Radio(1853, "Export to Attofluor format", O::UseAutoSave, 2),
    Radio(1854, "Export to MetaFluor format", O::UseAutoSave, 3),
    Label("Base name :"),
    Edit(K::Text, 9518, O::AutoSaveBaseName),
    Label("Counter :"),
    Edit(K::Number, 9523, O::AutoSaveCount),
    Edit(K::Spin, 9522, std::nullopt),
    Label("Database :"),
    Edit(K::Combo, 9389, O::AutoSaveDatabasePath),
    Button(K::BrowseFile, 9550, "...", 9389),
    Label("MetaFluor base directory :"),
    Edit(K::Path, 1860, O::MetaBaseDirectory),
    Button(K::Browse, 1861, "...", 1860),
    Label("Sub-directory name :"),
    Edit(K::Text, 1862, O::MetaSubDirectoryBase),
    Label("Sub-directory counter :"),
    Edit(K::Number, 1863, O::MetaSubDirectoryCount),
    Edit(K::Spin, 9118, std::nullopt),
    Label("Attofluor experimental directory :"),
    Edit(K::Path, 1855, O::AttoExperimentalDirectory),
    Button(K::Browse, 1856, "...", 1855),
});

// The reuse option runs against the screen order: the upper button 9500 stores 1 and the lower
// one, 9501, stores 0. Both buttons at the end serve the edit 9502.
constexpr auto kDatabaseGeneral = std::to_array<PanelControl>({
    Radio(9381, "Start with the form view", O::DatabaseStartView, 0),
    Radio(9382, "Start with the table view", O::DatabaseStartView, 1),
    Radio(9384, "Start with the gallery view", O::DatabaseStartView, 2),
    Radio(9468, "Show the first record", O::DatabaseFormInitalRecord, 0),
    Radio(9469, "Show the middle record", O::DatabaseFormInitalRecord, 1),
    Radio(9470, "Show the last record", O::DatabaseFormInitalRecord, 2),
    Check(9504, "Use separate path for \"Create\" and \"Open\"", O::DatabaseSeparatePath),
    Radio(9500, "Reuse the path of the last session", O::DatabaseReusePath, 1),
    Radio(9501, "Use the following path at program start :", O::DatabaseReusePath, 0),
    Edit(K::Path, 9502, O::DatabaseStartPath),
    Button(K::Browse, 9548, "...", 9502),
    Button(K::UserDefault, 9503, "User default path", 9502),
});

// In the caption of 9488 the two escapes are the micro sign in UTF-8. A hex escape goes on for as
// long as hex digits follow; `m` is not one and ends it, but a letter from a to f in its place
// would be drawn into the escape.
constexpr auto kTableViewer = std::to_array<PanelControl>({
    Check(9471, "Name", O::StatusDatabaseListName),
    Check(9472, "Description", O::StatusDatabaseListDescription),
    Check(9473, "Notes", O::StatusDatabaseListNotes),
    Check(9474, "Date", O::StatusDatabaseListDate),
    Check(9475, "Type", O::StatusDatabaseListType),
    Check(9476, "Format", O::StatusDatabaseListFormat),
    Check(9477, "Stack size", O::StatusDatabaseListStackSize),
    Check(9488, "Stack size (\xC2\xB5m)", O::StatusDatabaseListStackSizeMicrons),
    Check(9478, "Position", O::StatusDatabaseListPosition),
    Check(9479, "Pixel distance", O::StatusDatabaseListPixelDistance),
    Check(9480, "Objective", O::StatusDatabaseListObjective),
    Check(9481, "Beam splitters", O::StatusDatabaseListBeamSplitters),
    Check(9482, "Laser lines", O::StatusDatabaseListLaserLines),
    Check(9483, "Filters", O::StatusDatabaseListFilters),
    Check(9484, "Pinhole", O::StatusDatabaseListPinhole),
    Check(9485, "Processing summary", O::StatusDatabaseListProcessingSummary),
    Check(9486, "Processed size", O::StatusDatabaseListProcessedSize),
    Check(9487, "Image path name", O::StatusDatabaseListImagePathname),
    Check(9491, "User", O::StatusDatabaseListUser),
    Radio(9489, "Arrange columns automatically", O::DatabaseListAutoArrange, 1),
    Radio(9490, "Keep the column widths", O::DatabaseListAutoArrange, 0),
});

constexpr auto kGalleryViewer = std::to_array<PanelControl>({
    Check(9492, "Name", O::StatusDatabaseGalleryName),
    Check(9494, "Date", O::StatusDatabaseGalleryDate),
    Check(9496, "Type", O::StatusDatabaseGalleryType),
    Check(9497, "Format", O::StatusDatabaseGalleryFormat),
    Check(9498, "Stack size", O::StatusDatabaseGalleryStackSize),
    Check(9499, "Processed size", O::StatusDatabaseGalleryProcessedSize),
});

// Two blocks of the same make, each switched by its own check box, 9505 for import and 9510 for
// export. A control added to a block also needs its id in that block's list for kRules, or it
// stays enabled when the box is cleared.
constexpr auto kImportExport = std::to_array<PanelControl>({
    Check(9505, "Use separate path for \"Import\"", O::ImportSeparatePath),
    Radio(9506, "Reuse the path of the last session", O::ImportReusePath, 1),
    Radio(9507, "Use the following path at program start :", O::ImportReusePath, 0),
    Edit(K::Path, 9508, O::ImportStartPath),
    Button(K::Browse, 9107, "...", 9508),
    Button(K::UserDefault, 9509, "User default path", 9508),
    Check(9510, "Use separate path for \"Export\"", O::ExportSeparatePath),
    Radio(9511, "Reuse the path of the last session", O::ExportReusePath, 1),
    Radio(9512, "Use the following path at program start :", O::ExportReusePath, 0),
    Edit(K::Path, 9513, O::ExportStartPath),
    Button(K::Browse, 9549, "...", 9513),
    Button(K::UserDefault, 9514, "User default path", 9513),
});

constexpr auto kScanInformation = std::to_array<PanelControl>({
    Check(9559, "Objective", O::ScanInformationObjective),
    Check(9551, "Pixel depth", O::ScanInformationPixelDepth),
    Check(9552, "Stack size", O::ScanInformationStackSize),
    Check(9553, "Scaling", O::ScanInformationScaling),
    Check(9554, "Scan time", O::ScanInformationScanTime),
    Check(9555, "Laser", O::ScanInformationLaser),
    Check(9556, "Wavelength", O::ScanInformationWavelength),
    Check(9557, "Position", O::ScanInformationPosition),
    Check(9641, "Average", O::ScanInformationAverage),
    Check(1845, "Free RAM", O::ScanInformationFreeRam),
    Check(1846, "Free page file", O::ScanInformationFreePageFile),
    Check(1848, "Free hard disk", O::ScanInformationFreeHarddisk),
    Check(1847, "Memory type", O::ScanInformationMemoryType),
    Check(1945, "Memory for the next scan", O::ScanInformationMemoryNextScan),
});

// Two sets of options share this panel, eighteen for the status display and then seven for the
// status bar. "Zoom" therefore occurs twice, 9412 for StatusDisplayZoom and 9466 for
// StatusBarZoom, so a control has to be found by id and not by caption. The fifteenth control,
// 9422, starts the right column.
constexpr auto kImageStatus = std::to_array<PanelControl>({
    Check(9449, "Status display in the image window", O::StatusDisplayInImageWindow),
    Check(9412, "Zoom", O::StatusDisplayZoom),
    Check(9413, "Scaling", O::StatusDisplayVoxelSize),
    Check(9414, "Stack Size (\xC2\xB5m)", O::StatusDisplayScanField),
    Check(9416, "Pinhole", O::StatusDisplayPinhole),
    Check(9411, "Objective", O::StatusDisplayObjective),
    Check(9417, "Wavelength", O::StatusDisplayLasers),
    Check(9418, "Pixel Time", O::StatusDisplayScanSpeed),
    Check(9419, "Detector Gain", O::StatusDisplayDetectorGain),
    Check(9443, "Amplifier Gain", O::StatusDisplayAmplifierGain),
    Check(9450, "Amplifier Offset", O::StatusDisplayAmplifierOffset),
    Check(9415, "Scan Mode", O::StatusDisplayScanMode),
    Check(9420, "Beam Splitters", O::StatusDisplayBeamSplitters),
    Check(9421, "Filters", O::StatusDisplayFilters),
    Check(9422, "Processing Summary", O::StatusDisplayProcessingSummary),
    Check(9640, "User", O::StatusDisplayUser),
    Check(9638, "Average", O::StatusDisplayAverage),
    Check(9425, "Position", O::StatusDisplayPosition),
    Check(9461, "Image size", O::StatusBarImageSize),
    Check(9462, "Number of channels", O::StatusBarNumberChannels),
    Check(9463, "Reconstructed", O::StatusBarReconstructed),
    Check(9464, "Bits per pixel", O::StatusBarBitsPerPixel),
    Check(9465, "Pixel intensity", O::StatusBarPixelIntensity),
    Check(9466, "Zoom", O::StatusBarZoom),
    Check(9467, "Palette", O::StatusBarPalette),
});

// Repeats the display fields of kImageStatus with options of their own, so that the printout can
// differ from the screen. A StatusDisplay option slipped in here would tie two boxes to one
// setting, and the captions would not show it. No enable rule names 9423, so the other boxes stay
// enabled whatever its state.
constexpr auto kPrintStatus = std::to_array<PanelControl>({
    Check(9423, "Print the status display", O::PrintStatusDisplay),
    Check(9428, "Zoom", O::StatusPrintZoom),
    Check(9426, "Scaling", O::StatusPrintVoxelSize),
    Check(9427, "Stack Size (\xC2\xB5m)", O::StatusPrintScanField),
    Check(9432, "Pinhole", O::StatusPrintPinhole),
    Check(9441, "Objective", O::StatusPrintObjective),
    Check(9434, "Wavelength", O::StatusPrintLasers),
    Check(9429, "Pixel Time", O::StatusPrintScanSpeed),
    Check(9639, "Average", O::StatusPrintAverage),
    Check(9431, "Detector Gain", O::StatusPrintDetectorGain),
    Check(9451, "Amplifier Gain", O::StatusPrintAmplifierGain),
    Check(9452, "Amplifier Offset", O::StatusPrintAmplifierOffset),
    Check(9424, "Scan Mode", O::StatusPrintScanMode),
    Check(9435, "Beam Splitters", O::StatusPrintBeamSplitters),
    Check(9433, "Filters", O::StatusPrintFilters),
    Check(9436, "Processing Summary", O::StatusPrintProcessingSummary),
    Check(9642, "User", O::StatusPrintUser),
    Check(9430, "Position", O::StatusPrintPosition),
});

constexpr auto kRecordingReuse = std::to_array<PanelControl>({
    Check(1977, "Objective", O::LoadObjective),
    Check(1978, "Frame size", O::LoadFrameSize),
    Check(1979, "Speed", O::LoadSpeed),
    Check(1980, "Data depth", O::LoadDataDepth),
    Check(1981, "Scan direction", O::LoadScanDirection),
    Check(1982, "Average", O::LoadAverage),
    Check(1983, "Pinhole diameter", O::LoadPinholeDiameter),
    Check(1984, "Detector gain and offset", O::LoadDetectorGainAndOffset),
    Check(1985, "Zoom", O::LoadZoom),
    Check(1986, "Rotation and offset", O::LoadRotationAndOffset),
    Check(1987, "Set Objective for Reuse", O::ReuseObjective),
});

// Two radio groups lie in one panel, and in the table only the option tells them apart. Both have
// a button with the value 0, so a value means nothing without its option.
constexpr auto kTimeseries = std::to_array<PanelControl>({
    Radio(1989, "Time Delay", O::TimeInterval, 0),
    Radio(1990, "Time Interval", O::TimeInterval, 1),
    Radio(1995, "Seconds", O::MeanOfRoisUnit, 0),
    Radio(1992, "Minutes", O::MeanOfRoisUnit, 1),
    Radio(1993, "Hours", O::MeanOfRoisUnit, 2),
});

// 1869 enables the seconds, 1870 the cycles and 1868 neither. The panel fills exactly 14 rows; one
// more control with a row of its own would open a second column.
constexpr auto kMeanOfRois = std::to_array<PanelControl>({
    Radio(1868, "Automatic diagram scaling", O::ScalingType, 0),
    Radio(1869, "Fixed time range for diagram time scale", O::ScalingType, 1),
    Radio(1870, "Fixed number of cycles for diagram time scale", O::ScalingType, 2),
    Label("Seconds :"),
    Edit(K::Number, 1871, O::SecondsRange),
    Edit(K::Spin, 9635, std::nullopt),
    Label("Cycles :"),
    Edit(K::Number, 1872, O::CycleRange),
    Edit(K::Spin, 1873, std::nullopt),
    Radio(1878, "One diagram", O::DiagramType, 0),
    Radio(1880, "Channels diagrams", O::DiagramType, 1),
    Radio(1879, "ROIs diagrams", O::DiagramType, 2),
    Check(1882, "Black graphs", O::MonoDiagram),
    Check(2070, "Also display the live image", O::LiveImage),
    Check(2069, "Scan the whole image", O::WholeImage),
    Check(2071, "Save the whole time series", O::TimeSlices),
});

// Here a radio button instead of a check box enables the path: kRules hangs 1842 and 1843 on 1841.
// The choice between RAM and disk has no effect on them.
constexpr auto kTemporaryFiles = std::to_array<PanelControl>({
    Radio(1849, "Keep image memory in RAM", O::UseDiskForImageMemory, 0),
    Radio(1850, "Keep image memory on disk", O::UseDiskForImageMemory, 1),
    Radio(1840, "Use the system's temporary folder", O::TempSeparatePath, 0),
    Radio(1841, "Use the following path", O::TempSeparatePath, 1),
    Edit(K::Path, 1842, O::TemporaryFilesPath),
    Button(K::Browse, 1843, "...", 1842),
});

// Shows the same option as 9388 on the imaging Save panel. The ids have to differ, because
// FindControl returns the first match and a shared id would hide this control behind the imaging
// one.
constexpr auto kCorrelationSave = std::to_array<PanelControl>({
    Check(2117, "Ask to save modified measurements on close", O::SaveModifiedBoxOnClose),
});

constexpr auto kRawData = std::to_array<PanelControl>({
    Check(2107, "Save raw data", O::FcsRawSave),
    Label("Directory :"),
    Edit(K::Path, 2109, O::FcsRawDirectory),
    Button(K::Browse, 2110, "...", 2109),
    Label("Base name :"),
    Edit(K::Text, 2113, O::FcsRawBaseName),
    Label("Number of files :"),
    Edit(K::Number, 2114, O::FcsRawCount),
    Edit(K::Spin, 2115, std::nullopt),
});

// The distance is kept in metres and shown in millimetres, so a stored 0.05 appears as 50. The
// velocity option is a position in the combo's list, not a speed.
constexpr auto kMeasure = std::to_array<PanelControl>({
    Check(2105, "Move the stage during the measurement", O::FcsMove),
    Label("Distance (mm) :"),
    Edit(K::Number, 2100, O::FcsMoveDistance),
    Edit(K::Spin, 2101, std::nullopt),
    Label("Velocity (mm/s) :"),
    Edit(K::Combo, 1913, O::FcsMoveVelocity),
    Radio(1919, "X", O::FcsMoveY, 0),
    Radio(1920, "Y", O::FcsMoveY, 1),
});

// The offset edits have no option, because their numbers go to and come from the correlation
// controller. The marker's shape and size are ordinary options; the size is the one number without
// a spin.
constexpr auto kOffsets = std::to_array<PanelControl>({
    Label("Offset X (\xC2\xB5m) :"),
    Edit(K::Number, 2134, std::nullopt),
    Edit(K::Spin, 2135, std::nullopt),
    Label("Offset Y (\xC2\xB5m) :"),
    Edit(K::Number, 2136, std::nullopt),
    Edit(K::Spin, 2137, std::nullopt),
    Label("Offset Z (\xC2\xB5m) :"),
    Edit(K::Number, 2138, std::nullopt),
    Edit(K::Spin, 2139, std::nullopt),
    Label("Marker :"),
    Edit(K::Combo, 2192, O::MarkerShape),
    Label("Marker size (\xC2\xB5m) :"),
    Edit(K::Number, 2140, O::MarkerSize),
});

using G = PanelGroup;
// The sixteen imaging panels, the three correlation panels and the offsets panel stand in blocks,
// so leaving a group out keeps the other tabs in order. Titles are not unique, as "Save" occurs
// twice; templateId is what identifies a panel. The spans only point at the arrays above, which
// must therefore keep static storage.
const auto kPanels = std::to_array<Panel>({
    {4047, "Program Start", G::Imaging, kProgramStart},
    {4044, "Shutdown", G::Imaging, kShutdown},
    {4038, "Image Display Toolbars", G::Imaging, kToolbars},
    {4040, "Save", G::Imaging, kSave},
    {4075, "Autosave", G::Imaging, kAutosave},
    {4039, "Database General", G::Imaging, kDatabaseGeneral},
    {4041, "Database Table Viewer", G::Imaging, kTableViewer},
    {4042, "Database Gallery Viewer", G::Imaging, kGalleryViewer},
    {4043, "Import / Export", G::Imaging, kImportExport},
    {4045, "Scan Information", G::Imaging, kScanInformation},
    {4036, "Image Status Display", G::Imaging, kImageStatus},
    {4037, "Print Status Display", G::Imaging, kPrintStatus},
    {4046, "Recording / Reuse", G::Imaging, kRecordingReuse},
    {4071, "Timeseries", G::Imaging, kTimeseries},
    {4076, "Scan Mean of ROIs", G::Imaging, kMeanOfRois},
    {4073, "Temporary Files", G::Imaging, kTemporaryFiles},
    {4104, "Save", G::Correlation, kCorrelationSave},
    {4103, "Raw Data", G::Correlation, kRawData},
    {4102, "Measure", G::Correlation, kMeasure},
    {4116, "Kyr + Mirovane", G::CorrelationOffsets, kOffsets},
});

// The number shown is the stored number times one of these factors. With kMicrometres a stored
// 1e-6 appears as 1.00, and a typed 0.5 is stored as 5e-7. Counts and seconds use kMetres simply
// as a factor of 1.
constexpr double kMetres = 1.0;
constexpr double kMillimetres = 1000.0;
constexpr double kMicrometres = 1000000.0;
// Ranges and steps are in the stored unit, before the display factor: ±0.001 lets 2134 run from
// -1000 to 1000 micrometres, and its small step of 1e-7 moves the shown number by 0.1. Each
// K::Number control in the panels needs an entry here, with the id of the spin that stands next to
// it.
constexpr auto kNumbers = std::to_array<NumberField>({
    {9523, 9522, true, 0, 32767, 1, 10, kMetres, O::AutoSaveCount},
    {1863, 9118, true, 0, 32767, 1, 10, kMetres, O::MetaSubDirectoryCount},
    {1872, 1873, true, 0, 32767, 1, 10, kMetres, O::CycleRange},
    {1871, 9635, false, 0.001, 100000, 1, 10, kMetres, O::SecondsRange},
    {2100, 2101, false, 0, 0.05, 0.0001, 0.001, kMillimetres, O::FcsMoveDistance},
    {2114, 2115, true, 1, 100, 1, 10, kMetres, O::FcsRawCount},
    {2134, 2135, false, -0.001, 0.001, 1e-7, 1e-6, kMicrometres, std::nullopt},
    {2136, 2137, false, -0.001, 0.001, 1e-7, 1e-6, kMicrometres, std::nullopt},
    {2138, 2139, false, -0.001, 0.001, 1e-7, 1e-6, kMicrometres, std::nullopt},
    {2140, 0, false, 1e-7, 0.001, 1e-7, 1e-6, kMicrometres, O::MarkerSize},
});

// A rule reaches only the ids it lists, so the "..." and default buttons are named along with
// their edit. The path follows the check box 9504 alone; choosing between 9500 and 9501 does not
// disable it.
constexpr auto kDatabasePathControls = std::to_array<unsigned>({9500, 9501, 9502, 9548, 9503});
constexpr auto kImportPathControls = std::to_array<unsigned>({9506, 9507, 9508, 9107, 9509});
constexpr auto kExportPathControls = std::to_array<unsigned>({9511, 9512, 9513, 9549, 9514});
constexpr auto kTemporaryPathControls = std::to_array<unsigned>({1842, 1843});
constexpr auto kAutoNamingControls = std::to_array<unsigned>({9518, 9523, 9522, 9389, 9550});
constexpr auto kAttofluorControls = std::to_array<unsigned>({1855, 1856});
constexpr auto kMetaFluorControls = std::to_array<unsigned>({1860, 1861, 1862, 1863, 9118});
constexpr auto kSecondsControls = std::to_array<unsigned>({1871, 9635});
constexpr auto kCyclesControls = std::to_array<unsigned>({1872, 1873});
constexpr auto kLiveImageControls = std::to_array<unsigned>({2069, 2071});
constexpr auto kMoveControls = std::to_array<unsigned>({2100, 2101, 1913, 1919, 1920});
constexpr auto kRawDataControls = std::to_array<unsigned>({2109, 2110, 2113, 2114, 2115});
// No id stands in two of these lists. A control is enabled exactly while its rule's `when` is
// checked, so a second rule for the same control could contradict the first.
const auto kRules = std::to_array<EnableRule>({
    {9504, kDatabasePathControls},
    {9505, kImportPathControls},
    {9510, kExportPathControls},
    {1841, kTemporaryPathControls},
    {1852, kAutoNamingControls},
    {1853, kAttofluorControls},
    {1854, kMetaFluorControls},
    {1869, kSecondsControls},
    {1870, kCyclesControls},
    {2070, kLiveImageControls},
    {2105, kMoveControls},
    {2107, kRawDataControls},
});

// A radio button that unchecks the head of a rule has to be here even if it heads none itself: a
// click on 1840 unchecks 1841, and without the entry the path edit 1842 would stay enabled. 1864
// and 1868 are listed for the same reason. The other twelve are the `when` ids of kRules, so a new
// rule needs its id here too.
constexpr auto kRuleTriggers = std::to_array<unsigned>(
    {9504, 9505, 9510, 1840, 1841, 1864, 1852, 1853, 1854, 1868, 1869, 1870, 2070, 2105, 2107});
// A subset of kRuleTriggers: the separate path choices and the autosave choice. Cancel does not
// take these back, as their options have already changed in the store. The other six triggers
// re-apply the rules but leave their options until OK.
constexpr auto kStoredAtClick =
    std::to_array<unsigned>({9504, 9505, 9510, 1840, 1841, 1864, 1852, 1853, 1854});

// ---- descriptions ----

constexpr int kPanelWidth = 410;
// Fourteen rows of 13 units plus 8 make a panel 190 high. Two columns fit into the width of 410:
// the second starts at 206 and its 190-wide boxes end at 396. A panel with more than 28 rows would
// start a third column at 406, where its controls run past the edge.
constexpr int kRowHeight = 13;
constexpr int kRowsPerColumn = 14;
constexpr int kColumnWidth = 200;

// x and y are the start of the control's row. Kinds that sit beside an edit receive the same x and
// y as that edit and add their own shift.
platform::DialogItem ItemFor(const PanelControl& control, int x, int y) {
    using namespace platform;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    switch (control.kind) {
    case K::Label:
        // Without WS_TABSTOP the Tab key passes over captions and goes from one control to the
        // next.
        return {kStaticClass, control.text, 0, x, y + 2, 120, 10, WS_CHILD | WS_VISIBLE, 0, {}};
    case K::Check:
        return {kButtonClass, control.text, int(control.id),           x, y,
                190,          10,           visible | BS_AUTOCHECKBOX, 0, {}};
    case K::Radio:
        return {kButtonClass,
                control.text,
                int(control.id),
                x,
                y,
                190,
                10,
                visible | BS_AUTORADIOBUTTON,
                0,
                {}};
    case K::Text:
    case K::Path:
        return {kEditClass, "", int(control.id), x, y, 150, 12, visible, 0, {}};
    case K::Number:
        return {kEditClass, "", int(control.id), x, y, 60, 12, visible, 0, {}};
    case K::Spin:
        // The number edit is 60 wide, so 62 puts the arrows two units to the right of it.
        return {kUpDownClass, "", int(control.id), x + 62, y, 10, 12, visible, 0, {}};
    case K::Combo:
        // The 60 is far more than a row of 13, because a dialog template gives a combo box's
        // height with its list dropped down.
        return {kComboBoxClass, "", int(control.id), x, y, 150, 60, visible, 0, {}};
    case K::Browse:
    case K::BrowseFile:
        // Leaves two units after an edit or combo of 150. Changing that width means changing this
        // shift as well.
        return {kButtonClass, control.text, int(control.id), x + 152, y, 16, 12, visible, 0, {}};
    case K::UserDefault:
        return {kButtonClass, control.text, int(control.id), x, y, 80, 12, visible, 0, {}};
    }
    // The switch has no default, so a new kind without a case of its own ends here as an empty
    // item.
    return {};
}

// Controls flow down in columns; a spin or a "..." button stays on its edit's row.
platform::DialogTemplate PanelTemplate(const Panel& panel) {
    platform::DialogTemplate t;
    t.style = platform::WS_CHILD;
    t.cx = kPanelWidth;
    t.cy = kRowsPerColumn * kRowHeight + 8;
    t.title = panel.title;
    // Starts at -1 so that the first control moves it to 0. A panel must not begin with a spin or
    // a "..." button: still on row -1, it would land at y = 4 - 13 = -9.
    int row = -1;
    for (const PanelControl& control : panel.controls) {
        // These kinds take over the row of the control before them, so each must follow its edit
        // directly in the table. UserDefault is not among them and gets a row of its own.
        const bool besideEdit =
            control.kind == K::Spin || control.kind == K::Browse || control.kind == K::BrowseFile;
        if (!besideEdit)
            ++row;
        // The division picks the column and the remainder the row within it. On the Autosave panel
        // the edit 1863 is on row 15, which gives x = 6 + 200 = 206 and y = 4 + 13 = 17; its spin
        // 9118 gets the same pair and ends up at x = 268.
        const int x = 6 + (row / kRowsPerColumn) * kColumnWidth;
        const int y = 4 + (row % kRowsPerColumn) * kRowHeight;
        t.items.push_back(ItemFor(control, x, y));
    }
    return t;
}

// Holds only what stays put while the tabs change. The tab control ends at 7 + 362 = 369 and the
// buttons begin at 375, so the two do not touch.
platform::DialogTemplate FrameTemplate() {
    using namespace platform;
    DialogTemplate t;
    t.cx = 432;
    t.cy = 226;
    t.title = "Settings";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    t.items = {
        {kTabControlClass, "", int(kTabControl), 7, 7, 362, 212, visible, 0, {}},
        {kButtonClass, "OK", int(kIdOk), 375, 7, 50, 14, visible | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "Cancel", int(kIdCancel), 375, 24, 50, 14, visible, 0, {}},
    };
    return t;
}

// A template over N because the id lists have different lengths.
template <std::size_t N>
bool Contains(const std::array<unsigned, N>& ids, unsigned id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

std::span<const Panel> Panels() {
    return kPanels;
}

// Searches the panels in tab order and returns the first match, so an id must be unique over all
// twenty panels, including those a given dialog leaves out. Skipping labels makes the id 0 give
// null instead of the first caption. The pointer leads into the static tables and stays valid for
// the whole run.
const PanelControl* FindControl(unsigned id) {
    for (const Panel& panel : kPanels)
        for (const PanelControl& control : panel.controls)
            if (control.id == id && control.kind != K::Label)
                return &control;
    return nullptr;
}

std::span<const NumberField> NumberFields() {
    return kNumbers;
}

std::span<const EnableRule> EnableRules() {
    return kRules;
}

bool ChangesEnableState(unsigned id) {
    return Contains(kRuleTriggers, id);
}

bool StoresAtClick(unsigned id) {
    return Contains(kStoredAtClick, id);
}

void RegisterSettingsTemplates() {
    // Later calls return at once. The flag is a plain bool without a lock, so the calls have to
    // come from one thread.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Frame and panels are registered under their ids in the same way, so a panel's templateId
    // must differ from kSettingsTemplate and from those of the other panels.
    platform::registerDialogTemplate(kSettingsTemplate, FrameTemplate());
    for (const Panel& panel : kPanels)
        platform::registerDialogTemplate(panel.templateId, PanelTemplate(panel));
}

} // namespace ostra::settings
