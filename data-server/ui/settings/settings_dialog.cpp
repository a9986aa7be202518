// The Settings dialog: loading the panels' controls from the options store, the enable rules,
// the path edits and buttons, and storing everything back at OK.
#include <data-server/ui/settings/settings_dialog.h>

#include <data-server/ui/settings/directory_chooser.h>
#include <data-server/ui/ui_texts.h>

#include <data-server/core/directories.h>
#include <data-server/core/error_report.h>
#include <data-server/core/module_info.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/options/options_store.h>

#include <platform/base/answers.h>
#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>
#include <platform/ui/file_dialog.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace ostra {

using settings::ControlKind;
using settings::PanelControl;

namespace {

// Runs a tabbed dialog that is driven by the tables of panels, controls, number fields and enable
// rules. Show merges the requested panels and runs the dialog; OnInitDialog then fills the
// controls from the options store and binds the number edits to m_wholes and m_reals. OnCommand
// sends edits that were left to the path checks, clicks to OnClicked and OK to StoreAll.
// ReadAllBindings has to run before StoreAll, which takes the numbers from the two arrays and not
// from the edits. m_stored tells Show whether OK has stored already.
constexpr ErrorCodeWord kInitFailed =
    ErrorCode::kBoxOk | ErrorCode::kInternal | StringId::kUnableToInitializeDialog;
constexpr ErrorCodeWord kAskCreateDirectory =
    ErrorCode::kBoxYesNo | ErrorCode::kUserInput | StringId::kNotAValidDirectoryCreate;
constexpr ErrorCodeWord kInvalidPath =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | StringId::kNotAValidPath;

// The ids down to kOffsetEdits pick out controls that need handling of their own; LoadCombo and
// StoreCombo both switch on the four combo ids.
constexpr unsigned kConfigurationCombo = 9562;
constexpr unsigned kDatabaseCombo = 9389;
constexpr unsigned kVelocityCombo = 1913;
constexpr unsigned kMarkerShapeCombo = 2192;
constexpr unsigned kDatabaseStartPath = 9502;
constexpr unsigned kUseStartPathAtStart = 9501;
// In the order X, Y, Z: the position here is the index into the array that GetOffsets fills and
// SetOffsets takes.
constexpr unsigned kOffsetEdits[] = {2134, 2136, 2138};
constexpr std::size_t kMaximumConfigurationName = 1000;
// The dialog's text height in pixels: Arial's average character as wide as a dialog unit's
// base of 6 pixels allows.
constexpr int kDialogPixelSize = 10;
// Room a tab needs beside its caption.
constexpr int kTabCaptionMargins = 12;
// Pairs of caption and pattern divided by bars, with a double bar at the end.
constexpr const char* kDatabaseFilter = "Database Files (*.mdb) |*.mdb|All Files (*.*)|*.*||";

// The configurations the user interface keeps; nullopt when their key cannot be read.
std::optional<std::vector<std::string>> StoredConfigurations() {
    const std::string path = std::string("Software\\") + kProfileMakerKey + "\\UI\\Settings";
    auto key =
        platform::RegistryKey::open(GetProfileStore(), platform::Hive::CurrentUser, path, false);
    // LoadCombo tells nullopt from an empty list. Nullopt leaves the combo without entries, and
    // StoreCombo then keeps the stored name; an empty list still gets the entry for no
    // configuration.
    if (!key)
        return std::nullopt;
    auto names = key->subKeys();
    if (!names)
        return std::nullopt;
    // A name of exactly 1000 bytes is still shown, one of 1001 is left out.
    std::vector<std::string> shown;
    for (std::string& name : *names)
        if (name.size() <= kMaximumConfigurationName)
            shown.push_back(std::move(name));
    return shown;
}

std::string StoredText(const COptionsStore& store, OptionId id) {
    CSafeString text;
    (void)store.GetText(id, text);
    return std::string(text.View());
}

// Null when the control is missing, as on a panel that is not shown, and also when it is no combo
// box, so callers test the result.
QComboBox* ComboOf(QWidget* dialog, unsigned id) {
    return qobject_cast<QComboBox*>(platform::findControl(dialog, int(id)));
}

// With the error code passed in, a path that cannot be queried counts as no directory instead of
// throwing.
bool IsDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

// The comma expression registers the templates before the base class receives the template's id;
// the constructor's body would be too late for that. The store is held by reference, and the
// request is copied with its pointers, so the store, the recent list and the correlation
// controller must outlive the dialog.
CSettingsDialog::CSettingsDialog(COptionsStore& store, const Request& request, QWidget* owner)
    : CExtendedDialog((settings::RegisterSettingsTemplates(), settings::kSettingsTemplate), owner),
      m_store(store), m_request(request) {
    // A face as wide as the one its dialog units were laid out for; the desktop's wider face
    // cuts the captions.
    QFont face(QStringLiteral("Arial"));
    face.setPixelSize(kDialogPixelSize);
    setFont(face);
}

// The offsets panel needs a correlation controller as well: withOffsets alone shows nothing.
bool CSettingsDialog::IsShown(const settings::Panel& panel) const {
    switch (panel.group) {
    case settings::PanelGroup::Imaging:
        return m_request.withImaging;
    case settings::PanelGroup::Correlation:
        return m_request.correlation != nullptr;
    case settings::PanelGroup::CorrelationOffsets:
        return m_request.correlation != nullptr && m_request.withOffsets;
    }
    return false;
}

// Walks the tables and not the widgets, in panel order. A false from `visit` ends both loops,
// which the loading code uses to report a failure; visitors that only act return true throughout.
template <class F>
bool CSettingsDialog::ForEachShownControl(F&& visit) {
    for (const settings::Panel& panel : settings::Panels()) {
        if (!IsShown(panel))
            continue;
        for (const PanelControl& control : panel.controls)
            if (!visit(control))
                return false;
    }
    return true;
}

// Has to run before DoModal, because OnInitDialog looks up the controls that the panels bring in.
bool CSettingsDialog::Build() {
    for (const settings::Panel& panel : settings::Panels())
        if (IsShown(panel) && !AddTemplatePanel(settings::kTabControl, panel.templateId))
            return false;
    return true;
}

bool CSettingsDialog::Show() {
    if (!Build())
        return false;
    // After Cancel the profile is not written here, although options set at a click stay changed
    // in m_store.
    if (DoModal() != int(kIdOk))
        return false;
    if (!m_stored) { // OK given without a click (a preset answer): the controls still count
        (void)controlManager().ReadAllBindings(this);
        StoreAll();
    }
    (void)m_store.SaveToProfile();
    // True means that OK was given; the outcome of the save does not enter into it.
    return true;
}

bool CSettingsDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    CSafeString user;
    // Without a login name the window keeps the title it has.
    if (GetUserLoginName(user))
        setWindowTitle(QString::fromStdString(LoadUiText(StringId::kSettingsForUser)) +
                       QString::fromUtf8(user.GetString()));
    // The groups must exist before LoadControls checks a button, so that exclusiveness works
    // within one option. ConnectEdits must also come first, because it makes the database combo
    // editable and LoadCombo then sets its edit text.
    SetupRadioGroups();
    ConnectEdits();
    if (!LoadControls() || !LoadNumbers()) {
        // Ending with Cancel makes Show return false, so half-loaded controls are never stored.
        ReportError(kInitFailed);
        EndDialog(int(kIdCancel));
        return true;
    }
    SizeTabs();
    // The rules read the check boxes, so they can only run once LoadControls has set them.
    ApplyEnableRules();
    return true;
}

// Radio buttons of one option form one exclusive group; the dialog's other radios are no part
// of it although they share its parent.
void CSettingsDialog::SetupRadioGroups() {
    // Keyed by option, so buttons of one option share a group even across panels. The map is gone
    // after this call; the groups live on as children of the dialog.
    std::map<OptionId, QButtonGroup*> groups;
    for (const settings::Panel& panel : settings::Panels()) {
        if (!IsShown(panel))
            continue;
        for (const PanelControl& control : panel.controls) {
            if (control.kind != ControlKind::Radio)
                continue;
            auto* radio = qobject_cast<QRadioButton*>(platform::findControl(this, int(control.id)));
            if (!radio)
                continue;
            // The first button of an option finds a null entry, which the reference lets the next
            // lines fill in.
            QButtonGroup*& group = groups[*control.option];
            if (!group)
                group = new QButtonGroup(this);
            group->addButton(radio);
        }
    }
}

void CSettingsDialog::ConnectEdits() {
    ForEachShownControl([&](const PanelControl& control) {
        if (control.kind != ControlKind::Path)
            return true;
        auto* edit = qobject_cast<QLineEdit*>(platform::findControl(this, int(control.id)));
        if (!edit)
            return true;
        // The id and the edit are captured by value, since the connections outlive this visit.
        const unsigned id = control.id;
        // Qt's signal is translated into the notification that OnCommand handles. It is also sent
        // when Return is pressed, so the path check can run while the edit still has the focus.
        connect(edit, &QLineEdit::editingFinished, this,
                [this, id, edit] { routeCommand(id, EN_KILLFOCUS, edit); });
        // textEdited follows the user's typing and not text set by code, so loading the stored
        // path does not count as an edit.
        if (id == kDatabaseStartPath)
            connect(edit, &QLineEdit::textEdited, this, [this] { m_pathEdited = true; });
        return true;
    });
    if (QComboBox* combo = ComboOf(this, kDatabaseCombo)) {
        // A combo has no line edit until it is editable, so this must precede the connect.
        combo->setEditable(true);
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                [this, combo] { routeCommand(kDatabaseCombo, EN_KILLFOCUS, combo); });
    }
}

bool CSettingsDialog::LoadControls() {
    return ForEachShownControl([&](const PanelControl& control) {
        switch (control.kind) {
        case ControlKind::Check:
            return SetCheck(control.id, m_store.GetFlag(*control.option) ? 1 : 0);
        case ControlKind::Radio:
            // Only the button whose value equals the stored one is checked: with 2 stored, the
            // button of value 2 is set and the others are passed over as successes. If no button
            // matches, none is checked.
            return !m_store.Is(*control.option, control.value) || SetCheck(control.id, 1);
        case ControlKind::Text:
        case ControlKind::Path:
            return SetItemText(control.id, StoredText(m_store, *control.option).c_str());
        case ControlKind::Combo:
            LoadCombo(control);
            return true;
        // Number edits are filled by LoadNumbers through their bindings; the other kinds here have
        // no stored value to load.
        case ControlKind::Label:
        case ControlKind::Number:
        case ControlKind::Spin:
        case ControlKind::Browse:
        case ControlKind::UserDefault:
        case ControlKind::BrowseFile:
            return true;
        }
        return true;
    });
}

void CSettingsDialog::LoadCombo(const PanelControl& control) {
    QComboBox* combo = ComboOf(this, control.id);
    if (!combo)
        return;
    combo->clear();
    switch (control.id) {
    case kConfigurationCombo: {
        const auto names = StoredConfigurations();
        if (!names)
            return; // without the user interface's key the list stays empty
        // This entry is index 0, the fallback below.
        combo->addItem(QString::fromStdString(LoadUiText(StringId::kNoConfiguration)));
        for (const std::string& name : *names)
            combo->addItem(QString::fromStdString(name));
        // MatchFixedString alone would ignore case. A stored name that is no longer listed gives
        // -1 and so selects entry 0, whose text is what OK then stores.
        const int stored =
            combo->findText(QString::fromStdString(StoredText(m_store, OptionId::Configuration)),
                            Qt::MatchFixedString | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(stored >= 0 ? stored : 0);
        return;
    }
    case kDatabaseCombo:
        if (m_request.recentDatabases)
            for (const std::string& name : *m_request.recentDatabases)
                if (!name.empty())
                    combo->addItem(QString::fromStdString(name));
        // Set after the entries, because the first entry added to an empty combo becomes the
        // current one and would replace the text.
        combo->setEditText(
            QString::fromStdString(StoredText(m_store, OptionId::AutoSaveDatabasePath)));
        return;
    case kVelocityCombo: {
        if (!m_request.correlation)
            return;
        // Shown in mm/s: 0.0005 m/s becomes "0.50". The option keeps the position in this list and
        // not the speed, so entries must stay in the controller's order.
        for (double velocity : m_request.correlation->StageVelocities()) {
            if (velocity < 0.0)
                break;
            char text[64];
            std::snprintf(text, sizeof text, "%.2lf", velocity * 1000.0);
            combo->addItem(QString::fromLatin1(text));
        }
        // A stored index without an entry leaves nothing selected, and StoreCombo then keeps the
        // old value.
        combo->setCurrentIndex(m_store.GetLong(OptionId::FcsMoveVelocity));
        return;
    }
    case kMarkerShapeCombo:
        // The stored value is the position in this list, so reordering it would change the meaning
        // of saved settings.
        for (unsigned text :
             {StringId::kMarkerCircle, StringId::kMarkerCross, StringId::kMarkerCircleAndCross})
            combo->addItem(QString::fromStdString(LoadUiText(text)));
        combo->setCurrentIndex(m_store.GetLong(OptionId::MarkerShape));
        return;
    default:
        return;
    }
}

bool CSettingsDialog::LoadNumbers() {
    const auto fields = settings::NumberFields();
    // Both arrays get their full size before anything is bound, because the bindings receive the
    // addresses of their elements. Resizing either one while the dialog runs would leave those
    // addresses dangling. Each field has a slot in both arrays, and `whole` tells which one
    // counts.
    m_wholes.assign(fields.size(), 0);
    m_reals.assign(fields.size(), 0.0);
    std::array<double, 3> offsets{};
    // Cleared again, since a controller that returns false may have written part of the array.
    if (m_request.correlation && !m_request.correlation->GetOffsets(offsets))
        offsets = {};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const settings::NumberField& field = fields[i];
        if (!platform::findControl(this, int(field.editId)))
            continue; // on a panel that is not shown
        if (field.option) {
            // Each field reads its option as the kind the store keeps it.
            if (field.whole)
                m_wholes[i] = m_store.GetLong(*field.option);
            else
                m_reals[i] = m_store.GetDouble(*field.option);
        } else {
            // A field without an option gets its value from the controller's offsets, matched by
            // the edit's id.
            for (std::size_t axis = 0; axis < 3; ++axis)
                if (field.editId == kOffsetEdits[axis])
                    m_reals[i] = offsets[axis];
        }
        const bool bound =
            field.whole ? BindLongControl(&m_wholes[i], field.editId, 0, field.spinId,
                                          field.smallStep, field.displayFactor, field.minimum,
                                          field.maximum, field.smallStep, field.largeStep)
                        : BindDoubleControl(&m_reals[i], field.editId, 0, field.spinId,
                                            field.smallStep, field.displayFactor, field.minimum,
                                            field.maximum, field.smallStep, field.largeStep);
        // One failed binding fails the whole load, and OnInitDialog then closes the dialog.
        if (!bound)
            return false;
    }
    return true;
}

void CSettingsDialog::SizeTabs() {
    auto* tabs = qobject_cast<QTabBar*>(platform::findControl(this, int(settings::kTabControl)));
    if (!tabs || tabs->count() == 0)
        return;
    // Four tabs to a row's width, each as high as the first tab and 4 more; never narrower than
    // the widest caption with its margins, which would cut it.
    int widest = 0;
    for (int tab = 0; tab < tabs->count(); ++tab)
        widest = std::max(widest, tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab)));
    // With a bar 400 wide and a widest caption of 70, this is max(98, 82) = 98; a caption of 95
    // gives 107, and fewer than four tabs fit.
    const int width = std::max(tabs->width() / 4 - 2, widest + kTabCaptionMargins);
    // Read before the style sheet is set, which changes the tabs' height.
    const int height = tabs->tabRect(0).height() + 4;
    tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab { width: %1px; height: %2px; }").arg(width).arg(height));
    // The bar is its row of tabs: a bar as high as the whole tab control would put its scroll
    // buttons over the pages' controls.
    tabs->ensurePolished();
    // The style sheet has been applied by now, so the size hint includes the new tab height.
    tabs->resize(tabs->width(), tabs->sizeHint().height());
}

void CSettingsDialog::SetControlEnabled(unsigned id, bool enabled) {
    // Controls on the pages not shown take the state when their page comes up.
    if (!SetTabPageControlEnabled(settings::kTabControl, id, enabled))
        return;
    // The page in view is already up, so its control is switched at once.
    if (GetTabPageOfControl(settings::kTabControl, id) == TabGetCurSel(settings::kTabControl))
        EnableItem(id, enabled);
}

// Rules apply in table order; if two name the same control, the later one decides.
void CSettingsDialog::ApplyEnableRules() {
    for (const settings::EnableRule& rule : settings::EnableRules()) {
        // Any state other than checked disables the rule's controls.
        const bool on = GetCheck(rule.when) == 1;
        for (unsigned id : rule.controls)
            SetControlEnabled(id, on);
    }
}

bool CSettingsDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // The database combo names a file and the path edits name folders, hence two checks. Other
    // controls losing the focus are ignored, and none of these notifications reaches the base
    // class.
    if (notification == EN_KILLFOCUS) {
        if (id == kDatabaseCombo)
            OnDatabaseComboLeft();
        else if (const PanelControl* edit = settings::FindControl(id);
                 edit && edit->kind == ControlKind::Path)
            OnPathEditLeft(id);
        return true;
    }
    if (notification != BN_CLICKED)
        return CExtendedDialog::OnCommand(id, notification, control);
    if (id == kIdOk) {
        // Reads the edits into m_wholes and m_reals. Nothing has been stored by OK yet, so an
        // invalid entry leaves the options as they were.
        if (!controlManager().ReadAllBindings(this))
            return true; // the invalid entry was reported; the dialog stays
        StoreAll();
        done(int(kIdOk));
        return true;
    }
    // Cancel goes to the base class before OnClicked, and nothing is stored on the way.
    if (id == kIdCancel)
        return CExtendedDialog::OnCommand(id, notification, control);
    OnClicked(id);
    return true;
}

void CSettingsDialog::OnClicked(unsigned id) {
    // Clicks on controls that are not in the panel tables have no effect here.
    const PanelControl* control = settings::FindControl(id);
    if (!control)
        return;
    switch (control->kind) {
    // At OK each shown box writes the shared option in turn, so a box left behind could overwrite
    // the user's choice.
    case ControlKind::Check:
        // One option may show on two panels: both boxes follow the click.
        for (const settings::Panel& panel : settings::Panels())
            for (const PanelControl& twin : panel.controls)
                if (twin.kind == ControlKind::Check && twin.option == control->option &&
                    twin.id != id)
                    SetCheck(twin.id, GetCheck(id));
        break;
    case ControlKind::Browse: {
        // For the button kinds, value holds the id of the control that the button fills.
        const unsigned edit = static_cast<unsigned>(control->value);
        CSafeString start(GetItemText(edit).value_or("").c_str());
        (void)MakeFullPath(start);
        // A cancelled chooser leaves the edit as it was.
        if (auto folder = ChooseDirectory(this, "Select Directory", start.GetString()))
            SetItemText(edit, folder->c_str());
        break;
    }
    case ControlKind::UserDefault:
        // Without HOME in the environment the edit keeps its text.
        if (const char* home = std::getenv("HOME"))
            SetItemText(static_cast<unsigned>(control->value), home);
        break;
    case ControlKind::BrowseFile: {
        platform::FileDialogOptions options;
        options.caption = "Open";
        options.filter = kDatabaseFilter;
        options.initialPath = m_store.FileDialogFolder(FileDialogKind::Database);
        // Only the combo's text changes here; the option follows at OK.
        if (auto file = platform::getOpenFileName(options, this))
            if (QComboBox* combo = ComboOf(this, static_cast<unsigned>(control->value)))
                combo->setEditText(QString::fromStdString(*file));
        break;
    }
    default:
        break;
    }
    // This changes the store in memory only; Show writes the profile after OK.
    if (settings::StoresAtClick(id))
        StoreControl(*control);
    if (settings::ChangesEnableState(id))
        ApplyEnableRules();
}

void CSettingsDialog::OnPathEditLeft(unsigned id) {
    // An empty path is accepted as it is, without a question.
    const std::string typed = GetItemText(id).value_or("");
    if (typed.empty())
        return;
    CSafeString full(typed.c_str());
    // If no full path can be made, the typed text stays unchanged.
    if (!MakeFullPath(full))
        return;
    // The question appears only for a folder that does not exist, and it quotes the path as typed
    // while the full one is created.
    if (!IsDirectory(full.GetString()) &&
        ReportError(kAskCreateDirectory, typed.c_str()) == platform::IDYES)
        (void)CreateDirectoryPath((std::string(full.GetString()) + "/").c_str(), false);
    // Reached after either answer: refusing the folder still leaves the absolute path in the edit.
    SetItemText(id, full.GetString());
}

void CSettingsDialog::OnDatabaseComboLeft() {
    QComboBox* combo = ComboOf(this, kDatabaseCombo);
    if (!combo)
        return;
    const std::string name = combo->currentText().toStdString();
    if (name.empty())
        return;
    // Opening for reading tests that the file exists and is readable. On some systems a directory
    // opens too, hence the extra test. The user is only told; the text stays.
    std::ifstream file(name, std::ios::binary);
    if (!file || IsDirectory(name))
        ReportError(kInvalidPath, name.c_str());
}

void CSettingsDialog::StoreControl(const PanelControl& control) {
    switch (control.kind) {
    case ControlKind::Check:
        m_store.SetFlag(*control.option, GetCheck(control.id) == 1);
        break;
    case ControlKind::Radio:
        // Unchecked buttons write nothing, so the option gets the value of the checked one, or
        // keeps its own if none is checked.
        if (GetCheck(control.id) == 1)
            m_store.SetLong(*control.option, control.value);
        break;
    case ControlKind::Text:
    case ControlKind::Path:
        (void)m_store.SetText(*control.option, GetItemText(control.id).value_or("").c_str());
        break;
    case ControlKind::Combo:
        StoreCombo(control);
        break;
    // StoreAll writes the numbers from the bound arrays, not from here.
    case ControlKind::Label:
    case ControlKind::Number:
    case ControlKind::Spin:
    case ControlKind::Browse:
    case ControlKind::UserDefault:
    case ControlKind::BrowseFile:
        break;
    }
}

void CSettingsDialog::StoreCombo(const PanelControl& control) {
    QComboBox* combo = ComboOf(this, control.id);
    if (!combo)
        return;
    switch (control.id) {
    case kConfigurationCombo:
        if (combo->count() > 0) // an empty list keeps what was stored
            (void)m_store.SetText(OptionId::Configuration,
                                  combo->currentText().toStdString().c_str());
        return;
    case kDatabaseCombo:
        (void)m_store.SetText(OptionId::AutoSaveDatabasePath,
                              combo->currentText().toStdString().c_str());
        return;
    case kVelocityCombo:
        // The index must fit the three velocities; with nothing selected it is -1 and the stored
        // value stays.
        if (const int index = combo->currentIndex(); index >= 0 && index <= 2)
            m_store.SetLong(OptionId::FcsMoveVelocity, index);
        return;
    case kMarkerShapeCombo:
        // Nothing selected keeps the stored shape.
        if (combo->currentIndex() >= 0)
            m_store.SetLong(OptionId::MarkerShape, combo->currentIndex());
        return;
    default:
        return;
    }
}

void CSettingsDialog::StoreAll() {
    ForEachShownControl([&](const PanelControl& control) {
        StoreControl(control);
        return true;
    });
    // Set so that Show does not store a second time.
    m_stored = true;
    const auto fields = settings::NumberFields();
    std::array<double, 3> offsets{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const settings::NumberField& field = fields[i];
        // Fields of panels not shown still hold the 0 from LoadNumbers; storing them would wipe
        // the saved options.
        if (!platform::findControl(this, int(field.editId)))
            continue;
        if (field.option && field.whole)
            m_store.SetLong(*field.option, m_wholes[i]);
        else if (field.option)
            m_store.SetDouble(*field.option, m_reals[i]);
        // Collected for the controller, which takes all three axes in one call.
        for (std::size_t axis = 0; axis < 3; ++axis)
            if (field.editId == kOffsetEdits[axis])
                offsets[axis] = m_reals[i];
    }
    // Without the offsets panel the array is still all zeros and must not reach the controller.
    if (m_request.correlation && m_request.withOffsets)
        (void)m_request.correlation->SetOffsets(offsets);
    // An edited start path used at program start is the database folder from now on.
    if (m_pathEdited && GetCheck(kUseStartPathAtStart) == 1)
        m_store.SetFileDialogFolder(FileDialogKind::Database,
                                    StoredText(m_store, OptionId::DatabaseStartPath));
}

} // namespace ostra
