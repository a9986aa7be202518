/*
 * Asks for a name to save under and lets a check passed in at construction decide whether OK may
 * close the dialog. AskSaveName seeds the dialog from the owner's combo box, runs it modally and
 * returns the checked name; storing under that name is left to the caller. SelectStored then
 * brings the combo box in line with the outcome.
 */
#include <correlation-module/ui/fcs_save_name_dialog.h>

#include <correlation-module/beam_path_definition.h>
#include <correlation-module/carrier_definition.h>

#include <platform/ui/message_box.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fluctor {

CSaveNameDlg::CSaveNameDlg(int templateId, const QString& caption, Check check,
                           std::shared_ptr<CFluctorProfile> profile, QWidget* parent)
    : CFcsModuleDialog(templateId, std::move(profile), parent), m_check(std::move(check)),
      m_edit(new QLineEdit(this)) {
    // The caption has to be set before the first showing, when the base class takes it as the
    // profile section.
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Name:"), this);
    label->setBuddy(m_edit);
    layout->addWidget(label);
    m_edit->setMaxLength(kSaveNameMaxLength);
    m_edit->setMinimumWidth(280);
    SetControlId(m_edit, kSaveNameEditId);
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSaveNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSaveNameDlg::reject);
    layout->addWidget(buttons);
}

void CSaveNameDlg::SetName(const std::string& name) {
    m_name = name;
    m_edit->setText(QString::fromStdString(name));
}

void CSaveNameDlg::showEvent(QShowEvent* event) {
    // The base goes first because it may run OnInitDialog; focus and selection set here then have
    // the last word.
    CFcsModuleDialog::showEvent(event);
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
}

void CSaveNameDlg::accept() {
    // m_check is called without a test, so the constructor must be given a real function.
    const SaveNameCheck check = m_check(m_edit->text().toStdString());
    switch (check.kind) {
    case SaveNameCheck::Refused:
        ShowInputError(m_edit, QString::fromStdString(check.message));
        return;
    case SaveNameCheck::StayOpen:
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    case SaveNameCheck::AskOverwrite:
        if (!AskYesNo(check.message)) {
            m_edit->setFocus(Qt::OtherFocusReason);
            return;
        }
        break;
    case SaveNameCheck::Accepted:
        break;
    }
    // Keeps the name the check returned, not the typed text, and does so before the base closes
    // the dialog.
    m_name = check.name;
    CFcsModuleDialog::accept();
}

std::optional<std::string> AskSaveName(CFcsModuleDialog& owner, CSaveNameDlg& save, int comboId) {
    std::string typed;
    owner.GetComboText(comboId, typed);
    // DoModal answers -1 without a server, so this must precede it; -1 and Cancel both end as
    // nullopt. If the combo box is missing, `typed` stays empty.
    save.AttachDataServer(owner.DataServer());
    save.SetDocument(owner.Document());
    save.SetName(typed);
    if (save.DoModal() != QDialog::Accepted)
        return std::nullopt;
    return save.Name();
}

void SelectStored(QComboBox& combo, const std::string& name, StoreOutcome outcome) {
    if (outcome == StoreOutcome::Added)
        combo.addItem(QString::fromStdString(name));
    // MatchFixedString ignores case, so "plate a" finds "Plate A". If nothing matches, the
    // selection stays.
    if (const int index = combo.findText(QString::fromStdString(name), Qt::MatchFixedString);
        index >= 0)
        combo.setCurrentIndex(index);
}

// The check captures the server by reference, so the server must outlive the dialog.
CSaveCarrierDlg::CSaveCarrierDlg(CFcsDataServer& server, std::shared_ptr<CFluctorProfile> profile,
                                 QWidget* parent)
    : CSaveNameDlg(
          154, tr("Save Sample Carrier"),
          [&server](const std::string& typed) { return CheckCarrierSaveName(server, typed); },
          std::move(profile), parent) {}

CSaveBeamPathDlg::CSaveBeamPathDlg(CFcsDataServer& server, std::shared_ptr<CFluctorProfile> profile,
                                   QWidget* parent)
    : CSaveNameDlg(
          155, tr("Save Beam Path"),
          [&server](const std::string& typed) { return CheckBeamPathSaveName(server, typed); },
          std::move(profile), parent) {}

} // namespace fluctor
