// The configurations dialog.
#include <automation/macro-host/dialogs/ui/configurations_dialog.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/kyr7vba_app.h>

#include <platform/base/answers.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>

namespace kyr7vba {

namespace {

// Drives a list of stored configurations through a model that exists only once the dialog opens.
// The constructor makes the controls from this table and wires the buttons; OnInitDialog then
// builds m_model, which the Store, Apply and Delete handlers use unchecked. Those handlers read
// the name with TakeName, pass it to the model and, on success, refill the list or end the dialog.
// m_selectedIndex carries the chosen entry from one refill to the next.
constexpr ControlSpec kConfigurationsDialogControls[] = {
    {1176, ControlKind::KyrFrame, "Store / Apply Configuration", 4, 2, 212, 56},
    {0, ControlKind::Label, "Configurations:", 12, 14, 80, 10},
    {kConfigurationsComboId, ControlKind::ComboBox, "", 12, 26, 196, 14},
    {kConfigurationsStoreId, ControlKind::PushButton, "Store", 12, 64, 46, 14},
    {kConfigurationsApplyId, ControlKind::PushButton, "Apply", 62, 64, 46, 14},
    {kConfigurationsDeleteId, ControlKind::PushButton, "Delete", 112, 64, 46, 14},
    {kConfigurationsCloseId, ControlKind::DefaultButton, "&Close", 162, 64, 46, 14},
};

// The wait cursor while the Tools object stores or loads.
struct WaitCursor {
    // Qt stacks override cursors, so this push needs exactly one restore, which the destructor
    // gives on early returns and exceptions too.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and pop a cursor that somebody else had set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CConfigurationsDialog::CConfigurationsDialog(const IDialogServices& services, QWidget* owner,
                                             platform::ComPtr<platform::IDispatch> track)
    : CKyrModalDialog(owner), m_services(services), m_track(std::move(track)) {
    CreateControls(*this, 220, 84, kConfigurationsDialogControls);
    const auto on = [this](int id, void (CConfigurationsDialog::*handler)()) {
        connect(Control<QPushButton>(*this, id), &QPushButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };
    on(kConfigurationsStoreId, &CConfigurationsDialog::OnStore);
    on(kConfigurationsApplyId, &CConfigurationsDialog::OnApply);
    on(kConfigurationsDeleteId, &CConfigurationsDialog::OnDelete);
    connect(Control<QPushButton>(*this, kConfigurationsCloseId), &QPushButton::clicked, this,
            [this] { EndDialog(platform::IDCANCEL); });
}

CConfigurationsDialog::~CConfigurationsDialog() {
    // Inside a destructor the virtual call stays with this class's own version. If the enrolment
    // is already closed, Close does nothing.
    OnDestroy();
}

bool CConfigurationsDialog::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    if (application == nullptr)
        return false;
    CKyrModalDialog::OnInitDialog();
    m_enrolment.Open(application);
    // Built here and not in the constructor because it needs the application's event object and
    // host window.
    m_model.emplace(m_services.ToolsObject(), m_track, m_services.Ui(),
                    application->EventObject().get(), application->HostWindow());
    setWindowTitle(m_model->Caption());
    FillList();
    return true;
}

void CConfigurationsDialog::OnDestroy() {
    m_enrolment.Close();
}

void CConfigurationsDialog::FillList() {
    auto* combo = Control<QComboBox>(*this, kConfigurationsComboId);
    combo->clear();
    const std::vector<std::string> names = m_model->Names();
    for (const std::string& name : names)
        combo->addItem(QString::fromStdString(name));
    const int count = static_cast<int>(names.size());
    // An index beyond a shortened list falls back to the first entry: with 3 names, 5 becomes 0.
    // An empty list keeps the index and shows no entry (-1).
    if (count > 0 && count < m_selectedIndex)
        m_selectedIndex = 0;
    combo->setCurrentIndex(m_selectedIndex < count ? m_selectedIndex : -1);
}

std::string CConfigurationsDialog::TakeName(bool select) {
    auto* combo = Control<QComboBox>(*this, kConfigurationsComboId);
    const QString text = combo->currentText();
    const int listed = combo->findText(text, Qt::MatchExactly);
    // A typed name that is not in the list leaves the index as it was.
    if (listed >= 0)
        m_selectedIndex = select ? listed : 0;
    return text.toStdString();
}

void CConfigurationsDialog::OnStore() {
    const std::string name = TakeName(true);
    {
        // The block ends the wait cursor before the list is refilled.
        WaitCursor wait;
        if (!m_model->Store(name))
            return;
    }
    FillList();
    // Refilling replaced the edit text with the selected entry; this puts the stored name back,
    // which matters for a new name that TakeName did not find.
    Control<QComboBox>(*this, kConfigurationsComboId)->setEditText(QString::fromStdString(name));
}

void CConfigurationsDialog::OnApply() {
    const std::string name = TakeName(true);
    bool applied = false;
    {
        WaitCursor wait;
        applied = m_model->Apply(name);
    }
    if (applied)
        EndDialog(platform::IDOK);
}

void CConfigurationsDialog::OnDelete() {
    // With false a listed name sets the index to 0, so after deleting B from A, B, C the refilled
    // list shows A.
    const std::string name = TakeName(false);
    if (m_model->Delete(name))
        FillList();
}

} // namespace kyr7vba
