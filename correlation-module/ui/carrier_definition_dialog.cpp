/*
 * Edits carrier definitions through one combo for the name and four number edits for the values.
 * Data runs in two directions: a selected name is loaded from the data server and shown as texts,
 * and on saving the texts are read back into a definition, which is stored under a name asked for
 * separately. Both storing and deleting bring the combo up to date first and then broadcast the
 * change to the rest of the module. The handlers do nothing without a data server.
 */
#include <correlation-module/ui/carrier_definition_dialog.h>

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/ui/fcs_save_name_dialog.h>

#include <platform/ui/pack_controls.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fluctor {
namespace {

constexpr int kCarrierDefinitionDialogSaveButtonId = 1001;
constexpr int kCarrierDefinitionDialogDeleteButtonId = 1002;
constexpr int kCarrierDefinitionDialogCloseButtonId = 1;

// The control id set here is what Edit() later finds the field by. No validator is installed, so a
// text is checked only when OnSave reads it.
QLineEdit* NumberEdit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    CFcsModuleDialog::SetControlId(edit, id);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(90);
    return edit;
}

} // namespace

CCarrierDefinitionDlg::CCarrierDefinitionDlg(std::shared_ptr<CFluctorProfile> profile,
                                             QWidget* parent)
    : CFcsModuleDialog(kCarrierDefinitionTemplate, std::move(profile), parent),
      m_combo(new QComboBox(this)) {
    setWindowTitle(tr("Carrier Definition"));
    SetControlId(m_combo, kCarrierComboId);
    m_combo->setMinimumWidth(220);

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(tr("Sample &Carrier"), this);
    nameLabel->setBuddy(m_combo);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_combo, 1);
    layout->addLayout(nameRow);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Number"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Distance [mm]"), this), 0, 2);
    grid->addWidget(new QLabel(tr("Columns"), this), 1, 0);
    grid->addWidget(NumberEdit(this, kCarrierColumnsId), 1, 1);
    grid->addWidget(NumberEdit(this, kCarrierColumnDistanceId), 1, 2);
    grid->addWidget(new QLabel(tr("Rows"), this), 2, 0);
    grid->addWidget(NumberEdit(this, kCarrierRowsId), 2, 1);
    grid->addWidget(NumberEdit(this, kCarrierRowDistanceId), 2, 2);
    layout->addLayout(grid);

    layout->addLayout(MakeButtonRow(
        {{tr("&Save..."), kCarrierDefinitionDialogSaveButtonId, [this] { OnSave(); }},
         {tr("&Delete"), kCarrierDefinitionDialogDeleteButtonId, [this] { OnDelete(); }}},
        {tr("Close"), kCarrierDefinitionDialogCloseButtonId, [this] { accept(); }}));
    // Qt emits activated only for a choice made by the user, not when code changes the selection.
    // That is why code that refills the combo calls LoadSelection itself.
    connect(m_combo, &QComboBox::activated, this, [this](int) { LoadSelection(); });
}

// Gives null if the id belongs to no control or to one that is not a line edit. ShowValues and
// OnSave use the result unchecked, so they must pass only ids given out in the constructor.
QLineEdit* CCarrierDefinitionDlg::Edit(int id) const {
    return qobject_cast<QLineEdit*>(Control(id));
}

void CCarrierDefinitionDlg::OnInitDialog() {
    // The combo has to be filled first, because LoadSelection takes the carrier's name from it.
    FillCarrierCombo(true, {});
    LoadSelection();
}

void CCarrierDefinitionDlg::ShowValues(const CarrierDefinition& definition) {
    const CarrierDefinitionTexts texts = TextsOf(definition);
    Edit(kCarrierColumnsId)->setText(QString::fromStdString(texts.columns));
    Edit(kCarrierColumnDistanceId)->setText(QString::fromStdString(texts.columnDistance));
    Edit(kCarrierRowsId)->setText(QString::fromStdString(texts.rows));
    Edit(kCarrierRowDistanceId)->setText(QString::fromStdString(texts.rowDistance));
}

void CCarrierDefinitionDlg::LoadSelection() {
    std::string name;
    // With no connection or no name to read, the edits keep the values they show.
    if (!DataServer() || !GetComboText(kCarrierComboId, name))
        return;
    ShowValues(LoadCarrierDefinition(*DataServer(), name));
}

void CCarrierDefinitionDlg::OnSave() {
    if (!DataServer())
        return;
    const auto text = [this](int id) { return Edit(id)->text().toStdString(); };
    CarrierDefinition definition;
    // The texts go in as columns, column distance, rows, row distance. All are read before the
    // name is asked for, so a bad value ends the save early, and the error's control id tells
    // which edit the message belongs to.
    if (const auto error =
            ReadCarrierDefinition({text(kCarrierColumnsId), text(kCarrierColumnDistanceId),
                                   text(kCarrierRowsId), text(kCarrierRowDistanceId)},
                                  definition)) {
        ShowInputError(Control(error->controlId), QString::fromStdString(error->message));
        return;
    }
    setFocus(Qt::OtherFocusReason);
    CSaveCarrierDlg save(*DataServer(), Profile(), this);
    const auto name = AskSaveName(*this, save, kCarrierComboId);
    // No name means the save was given up; nothing has been stored or broadcast at this point.
    if (!name)
        return;
    const StoreOutcome outcome = StoreCarrierDefinition(*DataServer(), *name, definition);
    if (outcome == StoreOutcome::Failed)
        return;
    // The outcome decides twice: how the combo takes up the name, and whether the others hear of
    // an added or a changed carrier. A failed store has already returned, so it leaves the combo
    // alone and broadcasts nothing.
    SelectStored(*m_combo, *name, outcome);
    BroadcastModuleEvent(outcome == StoreOutcome::Added ? eFcsCarrierAdded : eFcsCarrierChanged,
                         *name);
}

void CCarrierDefinitionDlg::OnDelete() {
    if (!DataServer())
        return;
    std::string name;
    GetComboText(kCarrierComboId, name);
    setFocus(Qt::OtherFocusReason);
    // Looked up before the question, so that a name the database does not hold brings a message
    // and not a request to confirm.
    if (!FindCarrier(*DataServer(), name)) {
        ShowMessage(FcsString(IDS_CARRIER_NOT_FOUND));
        return;
    }
    if (!AskYesNo(FcsFormat(IDS_DELETE_CARRIER, name)))
        return;
    if (!DeleteFoundCarrier(*DataServer(), name))
        return;
    // The refill changes the combo's selection, so the edits are loaded anew. The broadcast still
    // names the deleted carrier because `name` is a local copy taken before.
    FillCarrierCombo(true, {});
    LoadSelection();
    BroadcastModuleEvent(eFcsCarrierDeleted, name);
}

} // namespace fluctor
