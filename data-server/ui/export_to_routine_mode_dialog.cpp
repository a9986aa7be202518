// The "Export to Routine Mode" dialog.
#include <data-server/ui/export_to_routine_mode_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ostra {
namespace {

// Shows a modal form with name, description and notes edits and carries their texts in and out
// through three string fields. The constructor registers the form's template once per process and
// stores the starting texts; Run then creates and shows the form, and OnInitDialog fills the edits
// and connects them. From then on CopyBack moves text from an edit to its field, as the user works
// and once more on OK.
void registerExportTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 260;
    t.cy = 150;
    t.title = "Export to Routine Mode";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    t.items = {
        {kStaticClass, "", int(kBackgroundPanelIds[0]), 0, 0, 260, 150, WS_CHILD, 0, {}},
        {kStaticClass, "&Method Name :", -1, 7, 9, 60, 8, visible, 0, {}},
        {kEditClass, "", int(kMethodNameEdit), 70, 7, 125, 12, stop, 0, {}},
        {kStaticClass, "&Description :", -1, 7, 26, 60, 8, visible, 0, {}},
        {kEditClass, "", int(kMethodDescriptionEdit), 70, 24, 125, 12, stop, 0, {}},
        {kStaticClass, "&Notes :", -1, 7, 43, 60, 8, visible, 0, {}},
        // A plain item that marks where the several-line notes edit goes.
        {"", "", int(kMethodNotesEdit), 70, 41, 125, 100, visible, 0, {}},
        {kButtonClass, "&OK", int(kIdOk), 203, 7, 50, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 203, 24, 50, 14, stop, 0, {}},
    };
    registerDialogTemplate(kExportToRoutineModeTemplate, t);
}

} // namespace

// The comma expression registers the template before the base constructor receives its id, so the
// description is in place when Run creates the controls. Null texts become empty strings.
CExportToRoutineModeDialog::CExportToRoutineModeDialog(const char* name, const char* description,
                                                       const char* notes, QWidget* owner)
    : CExtendedDialog((registerExportTemplate(), kExportToRoutineModeTemplate), owner) {
    (void)m_name.Assign(name ? name : "");
    (void)m_description.Assign(description ? description : "");
    (void)m_notes.Assign(notes ? notes : "");
}

// False also covers a dialog that could not be created, since DoModal then returns -1. After
// Cancel the fields may still hold edited text, because leaving an edit has already copied it.
bool CExportToRoutineModeDialog::Run() {
    return DoModal() == int(kIdOk);
}

bool CExportToRoutineModeDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    QWidget* place = platform::findControl(this, int(kMethodNotesEdit));
    m_notesEdit = new QPlainTextEdit(this);
    if (place) {
        m_notesEdit->setGeometry(place->geometry());
        // The placeholder gives up its id once its position is taken, so lookups of
        // kMethodNotesEdit find the new edit and not the hidden item.
        platform::setControlId(*place, 0);
        place->hide();
    }
    platform::setControlId(*m_notesEdit, int(kMethodNotesEdit));
    // The text goes in before textChanged is connected, so filling the edit does not call
    // CopyBack.
    m_notesEdit->setPlainText(QString::fromUtf8(m_notes.GetString()));
    connect(m_notesEdit, &QPlainTextEdit::textChanged, this,
            [this] { CopyBack(kMethodNotesEdit); });

    const std::pair<unsigned, int> limited[] = {{kMethodNameEdit, kMethodNameLimit},
                                                {kMethodDescriptionEdit, kMethodDescriptionLimit}};
    for (const auto& [id, limit] : limited) {
        auto* edit = qobject_cast<QLineEdit*>(platform::findControl(this, int(id)));
        if (!edit)
            continue;
        // The limit is set before the starting text: a name of 60 characters shows as its first
        // 50, and OK writes that shorter text back to m_name.
        edit->setMaxLength(limit);
        const unsigned control = id;
        connect(edit, &QLineEdit::editingFinished, this, [this, control] { CopyBack(control); });
    }
    SetItemText(kMethodNameEdit, m_name.GetString());
    SetItemText(kMethodDescriptionEdit, m_description.GetString());
    return true;
}

void CExportToRoutineModeDialog::CopyBack(unsigned id) {
    if (id == kMethodNotesEdit) {
        if (m_notesEdit)
            (void)m_notes.Assign(m_notesEdit->toPlainText().toStdString().c_str());
        return;
    }
    // Any id other than the notes and name edits selects the description. If no text can be read,
    // the field keeps its value.
    CSafeString& field = id == kMethodNameEdit ? m_name : m_description;
    if (auto text = GetItemText(id))
        (void)field.Assign(text->c_str());
}

bool CExportToRoutineModeDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // The copy must come before the base call, which ends the dialog on OK.
    if (id == kIdOk && notification == BN_CLICKED)
        for (unsigned edit : {kMethodNameEdit, kMethodDescriptionEdit, kMethodNotesEdit})
            CopyBack(edit);
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
