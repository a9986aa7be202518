/*
 * Lists the stored methods and applies Select, Delete and Info to the selected one. OnInitDialog
 * fills m_rows, and the list refers to its entries by row number, so entries are not removed while
 * the dialog is open; a deletion takes away just the list item. Each action gets its entry from
 * SelectedRowOrMessage and looks the method up again by name, because the listing is a snapshot.
 */
#include <correlation-module/ui/method_select_dialog.h>

#include <correlation-module/beam_path_definition.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_doc.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/method_details_report.h>
#include <correlation-module/ui/fcs_date_text.h>
#include <correlation-module/ui/method_details_dialog.h>
#include <correlation-module/ui/method_list_ctrl.h>

#include <platform/ui/pack_controls.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace fluctor {
namespace {

using Parameters = ostra::IOleFcsMeasureParameters;

} // namespace

// The list gets a reference to m_rows while it is still empty, and sees the rows once OnInitDialog
// assigns them. A double click takes the same path as the Select button.
CMethodSelectDlg::CMethodSelectDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent)
    : CFcsModuleDialog(kMethodSelectTemplate, std::move(profile), parent),
      m_list(new CMethodListCtrl(m_rows, this)) {
    setWindowTitle(tr("Method Selection"));
    SetControlId(m_list, kMethodListId);
    m_list->setMinimumSize(720, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(MakeButtonRow({{tr("&Select"), kSelectButtonId, [this] { OnSelect(); }},
                                     {tr("&Delete"), kDeleteMethodButtonId, [this] { OnDelete(); }},
                                     {tr("&Info"), kInfoButtonId, [this] { OnInfo(); }}},
                                    {tr("Close"), 2, [this] { reject(); }}));
    connect(m_list, &CMethodListCtrl::rowDoubleClicked, this, &CMethodSelectDlg::OnSelect);
}

void CMethodSelectDlg::OnInitDialog() {
    if (!DataServer())
        return;
    m_rows = LoadMethodListing(*DataServer());
    m_list->Setup();
    m_selectedName = DataServer()->MeasureParameters().Driver().Call<Parameters::MethodName>();
    // The first row of the current method's name is highlighted.
    int highlight = -1;
    // The first match ends the loop. With the names B, a, A and the current method "A", highlight
    // becomes 1. It is a row number in m_rows, not a list position, so the sort below does not
    // change its meaning.
    for (std::size_t i = 0; i < m_rows.size() && highlight < 0; ++i)
        if (EqualsIgnoringCase(m_rows[i].name, m_selectedName))
            highlight = static_cast<int>(i);
    m_list->AddAllRows(highlight);
    SetCaptionSuffix(m_selectedName);
    m_list->Sort(kMethodColumnName);
}

// A number within the table is not enough, since m_rows keeps the entries of deleted methods; the
// list must find its row as well. The pointer stays valid until m_rows is filled again.
const MethodRow* CMethodSelectDlg::SelectedRowOrMessage() {
    const int row = m_list->SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_list->FindRow() < 0) {
        ShowMessage(FcsString(IDS_NO_METHOD_SELECTED));
        return nullptr;
    }
    return &m_rows[static_cast<std::size_t>(row)];
}

void CMethodSelectDlg::OnSelect() {
    const MethodRow* row = SelectedRowOrMessage();
    if (!row || !DataServer())
        return;
    const std::string name = row->name;
    if (!FindMethod(*DataServer(), name)) {
        ShowMessage(FcsString(IDS_METHOD_NOT_FOUND));
        return;
    }
    // The name is stored before the broadcast, so a dialog that reacts by reading the current
    // method gets the new one.
    DataServer()->MeasureParameters().Driver().Put<Parameters::MethodName>(name);
    BroadcastModuleEvent(eFcsMethodSelected, name);
    accept();
}

void CMethodSelectDlg::OnDelete() {
    const MethodRow* row = SelectedRowOrMessage();
    if (!row || !DataServer())
        return;
    const std::string name = row->name;
    setFocus(Qt::OtherFocusReason);
    if (!FindMethod(*DataServer(), name)) {
        ShowMessage(FcsString(IDS_METHOD_NOT_FOUND));
        return;
    }
    // Tested before the question, so the user is not asked to confirm a deletion that would be
    // refused.
    if (Document() && Document()->GetMeasuringMethodName() == name) {
        ShowMessage(FcsString(IDS_METHOD_IN_MEASUREMENT));
        return;
    }
    if (!AskYesNo(FcsFormat(IDS_DELETE_METHOD, name)))
        return;
    const MethodDeletion deletion = DeleteFoundMethod(*DataServer(), name);
    if (!deletion.deleted) {
        ShowMessage(deletion.message); // the row stays: the method is still stored
        return;
    }
    // Deletes the selected item, so it must come before ClearSelection. The entry stays in m_rows:
    // erasing entry 2 of 5 would shift 3 and 4, and their items would show the wrong methods.
    m_list->DeleteSelected();
    m_list->ClearSelection();
    if (deletion.currentCleared)
        SetCaptionSuffix({});
}

void CMethodSelectDlg::OnInfo() {
    const MethodRow* row = SelectedRowOrMessage();
    if (!row || !DataServer())
        return;
    if (!FindMethod(*DataServer(), row->name)) {
        ShowMessage(FcsString(IDS_METHOD_NOT_FOUND));
        return;
    }
    // The report covers the beam path too, so both must still exist.
    if (!FindBeamPath(*DataServer(), row->beamPath)) {
        ShowMessage(FcsString(IDS_BEAM_PATH_NOT_FOUND));
        return;
    }
    const std::string report = BuildMethodDetailsReport(*DataServer(), *row, LocalDateTimeText);
    // Connection, document and report are set before DoModal, which returns only when the details
    // are closed.
    CMethodDetailsDlg details(Profile(), this);
    details.AttachDataServer(DataServer());
    details.SetDocument(Document());
    details.SetReport(report, row->name);
    details.DoModal();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

} // namespace fluctor
