// The ratio dialog's window.
#include <automation/macro-host/dialogs/ui/ratio_dialog.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/kyr7vba_app.h>

#include <platform/base/answers.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <span>

namespace kyr7vba {

namespace {

using K = ControlKind;

// The three formula rows: (c1 + K1) / (c2 + K2) * K3 + K4, (c1 * K1 _ c2 * K2) / K3 + K4 and
// (c1 _ c2 * K1) / (c1 + c2 * K1) * K3 + K4; "_" is the minus sign.
constexpr ControlSpec kRatioDialogControls[] = {
    {1049, K::KyrFrame, "", 4, 2, 384, 160},
    // Type 1.
    {1089, K::Radio, "Type 1", 10, 17, 40, 10},
    {1082, K::DropList, "", 56, 6, 56, 14},
    {0, K::Label, "+", 116, 8, 8, 10},
    {1083, K::Edit, "", 126, 6, 36, 13},
    {0, K::Line, "", 56, 22, 106, 1},
    {1084, K::DropList, "", 56, 25, 56, 14},
    {0, K::Label, "+", 116, 27, 8, 10},
    {1085, K::Edit, "", 126, 25, 36, 13},
    {0, K::Label, "*", 168, 17, 8, 10},
    {1086, K::Edit, "", 178, 15, 36, 13},
    {0, K::Label, "+", 220, 17, 8, 10},
    {1087, K::Edit, "", 230, 15, 36, 13},
    // Type 2.
    {1097, K::Radio, "Type 2", 10, 70, 40, 10},
    {1088, K::DropList, "", 56, 58, 56, 14},
    {0, K::Label, "*", 116, 60, 8, 10},
    {1090, K::Edit, "", 126, 58, 36, 13},
    {0, K::Label, "_", 166, 58, 8, 10},
    {1091, K::DropList, "", 176, 58, 56, 14},
    {0, K::Label, "*", 236, 60, 8, 10},
    {1092, K::Edit, "", 246, 58, 36, 13},
    {0, K::Line, "", 56, 74, 226, 1},
    {1093, K::Edit, "", 151, 77, 36, 13},
    {0, K::Label, "+", 290, 70, 8, 10},
    {1094, K::Edit, "", 300, 68, 36, 13},
    // Type 3.
    {1098, K::Radio, "Type 3", 10, 124, 40, 10},
    {1095, K::DropList, "", 56, 111, 56, 14},
    {0, K::Label, "_", 116, 111, 8, 10},
    {1099, K::DropList, "", 126, 111, 56, 14},
    {0, K::Label, "*", 186, 113, 8, 10},
    {1096, K::Edit, "", 196, 111, 36, 13},
    {0, K::Line, "", 56, 127, 176, 1},
    {1100, K::DropList, "", 56, 130, 56, 14},
    {0, K::Label, "+", 116, 132, 8, 10},
    {1101, K::DropList, "", 126, 130, 56, 14},
    {0, K::Label, "*", 186, 132, 8, 10},
    {1102, K::Edit, "", 196, 130, 36, 13},
    {0, K::Label, "*", 238, 122, 8, 10},
    {1103, K::Edit, "", 248, 120, 36, 13},
    {0, K::Label, "+", 290, 122, 8, 10},
    {1104, K::Edit, "", 300, 120, 36, 13},
    {kRatioOkId, K::DefaultButton, "OK", 276, 167, 50, 14},
    {kRatioCancelId, K::PushButton, "Cancel", 334, 167, 50, 14},
};

// The edits of constant k (1 to 4).
std::span<const int> EditsOf(int k) {
    // The arrays differ in length, hence the span: K1 has four edits because the third row uses it
    // twice, and K2 has two because that row has none. A k outside 1 to 3 falls through to the
    // edits of K4.
    switch (k) {
    case 1:
        return kRatioK1EditIds;
    case 2:
        return kRatioK2EditIds;
    case 3:
        return kRatioK3EditIds;
    default:
        return kRatioK4EditIds;
    }
}

// Any value other than 1 means the second source; callers here pass 1 or 2.
std::span<const int> ListsOf(int which) {
    return which == 1 ? std::span<const int>(kRatioSource1ListIds)
                      : std::span<const int>(kRatioSource2ListIds);
}

} // namespace

CRatioDialog::CRatioDialog(const IDialogServices& services, QWidget* owner,
                           platform::ComPtr<platform::IDispatch> track,
                           platform::ComPtr<platform::IDispatch> channel)
    : CKyrModalDialog(owner), m_services(services) {
    setWindowTitle(kRatioCaption);
    // The controls must exist before the connections below, which look each one up by its id.
    CreateControls(*this, 392, 186, kRatioDialogControls);
    m_model.emplace(services.ScanSetup(), std::move(track), std::move(channel));
    for (int which = 1; which <= 2; ++which) {
        for (const int id : ListsOf(which)) {
            auto* list = Control<QComboBox>(*this, id);
            // The signal activated comes from a user's choice and not from setCurrentIndex, so
            // ShowMembers can select entries without running ChooseSource again.
            connect(list, &QComboBox::activated, this, [this, which, list] {
                Guarded([&] {
                    m_model->ChooseSource(which, list->currentText().toStdString());
                    ShowMembers();
                });
            });
        }
    }
    for (int k = 1; k <= 4; ++k) {
        // Qt emits editingFinished on Return and on loss of focus, and setText does not emit it,
        // so ShowMembers can rewrite the edits without coming back here.
        for (const int id : EditsOf(k))
            connect(Control<QLineEdit>(*this, id), &QLineEdit::editingFinished, this,
                    [this, k, id] { Guarded([&] { LeaveConstant(k, id); }); });
    }
    for (int type = 1; type <= 3; ++type) {
        // Ids are indexed from 0 and types from 1: type 2 takes entry 1, which is radio 1097. The
        // signal is clicked rather than toggled, so setChecked in ShowMembers does not set the
        // type again.
        connect(Control<QRadioButton>(*this, kRatioTypeRadioIds[type - 1]), &QRadioButton::clicked,
                this, [this, type] {
                    Guarded([&] {
                        m_model->SetType(type);
                        ShowMembers();
                    });
                });
    }
    connect(Control<QPushButton>(*this, kRatioOkId), &QPushButton::clicked, this, [this] {
        // Write comes first: if it throws, EndDialog is skipped, so IDOK is answered only after a
        // write that returned.
        Guarded([this] {
            m_model->Write();
            EndDialog(platform::IDOK);
        });
    });
    connect(Control<QPushButton>(*this, kRatioCancelId), &QPushButton::clicked, this,
            [this] { EndDialog(platform::IDCANCEL); });
}

CRatioDialog::~CRatioDialog() {
    // Inside a destructor the call reaches this class's own OnDestroy, so the enrolment is closed
    // even if the dialog goes without having had that call.
    OnDestroy();
}

bool CRatioDialog::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    // Tested before the base initialisation and the enrolment, so a refusal leaves nothing to
    // undo.
    if (application == nullptr)
        return false;
    CKyrModalDialog::OnInitDialog();
    m_enrolment.Open(application);
    // The result is already set to Cancel here, and OnDestroy still closes the enrolment opened
    // above.
    if (!m_model->FillLists()) {
        EndDialog(platform::IDCANCEL);
        return true;
    }
    // All eight lists, four for each source, get the same entries in the same order.
    for (const int id : kRatioSource1ListIds) {
        for (const std::string& entry : m_model->Entries()) {
            Control<QComboBox>(*this, id)->addItem(QString::fromStdString(entry));
        }
    }
    for (const int id : kRatioSource2ListIds) {
        for (const std::string& entry : m_model->Entries())
            Control<QComboBox>(*this, id)->addItem(QString::fromStdString(entry));
    }
    // The lists must be filled by now, because ShowMembers selects an entry by searching for its
    // text.
    m_model->Refresh();
    ShowMembers();
    return true;
}

void CRatioDialog::OnDestroy() {
    m_enrolment.Close();
}

void CRatioDialog::ShowMembers() {
    for (int which = 1; which <= 2; ++which) {
        const QString entry = QString::fromStdString(m_model->SourceEntry(which));
        for (const int id : ListsOf(which)) {
            auto* list = Control<QComboBox>(*this, id);
            // An entry that is not in the list gives index -1, which leaves the list with nothing
            // selected.
            list->setCurrentIndex(list->findText(entry, Qt::MatchExactly));
        }
    }
    for (int k = 1; k <= 4; ++k) {
        const QString text = QString::fromStdString(RatioConstantText(m_model->Constant(k)));
        for (const int id : EditsOf(k))
            Control<QLineEdit>(*this, id)->setText(text);
    }
    const std::int32_t type = m_model->Type();
    // A type outside 1 to 3 would index past the radio ids; the radio buttons then stay as they
    // are.
    if (type >= 1 && type <= 3)
        Control<QRadioButton>(*this, kRatioTypeRadioIds[type - 1])->setChecked(true);
}

// Takes over the constant k when the user leaves one of its edits. The text is compared with what
// the model would show, so merely tabbing through an edit does not parse the displayed text back
// into the model.
void CRatioDialog::LeaveConstant(int k, int editId) {
    auto* edit = Control<QLineEdit>(*this, editId);
    const QString shown = QString::fromStdString(RatioConstantText(m_model->Constant(k)));
    if (edit->text() == shown)
        return; // nothing typed
    if (!m_model->SetConstant(k, edit->text().toStdString()))
        QApplication::beep();
    // Needed after both outcomes: an accepted K1 typed in edit 1083 is copied to 1090, 1096 and
    // 1102, and a refused one is replaced by the model's value.
    ShowMembers();
}

} // namespace kyr7vba
