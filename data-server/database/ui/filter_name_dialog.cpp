// The "Add Filter to List" dialog.
#include <data-server/database/ui/filter_name_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QLineEdit>

namespace ostra {
namespace {

// Asks for a filter name in one edit field and leaves it in m_name, which the caller reads after
// DoModal() has returned kIdOk. TakeName() copies the text both when editing ends and when OK is
// clicked. The layout is registered once per process, before the base constructor receives its
// number.
void RegisterFilterNameTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 200;
    t.cy = 50;
    t.title = "Add Filter to List";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    t.items = {
        {kStaticClass, "&Filter Name :", -1, 7, 7, 120, 8, visible, 0, {}},
        {kEditClass, "", int(kFilterNameEdit), 7, 18, 130, 12, stop, 0, {}},
        {kButtonClass, "&OK", int(kIdOk), 143, 7, 50, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 143, 26, 50, 14, stop, 0, {}},
    };
    registerDialogTemplate(kFilterNameTemplate, t);
}

} // namespace

CFilterNameDialog::CFilterNameDialog(QWidget* owner)
    : CExtendedDialog((RegisterFilterNameTemplate(), kFilterNameTemplate), owner) {}

bool CFilterNameDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    auto* edit = qobject_cast<QLineEdit*>(platform::findControl(this, int(kFilterNameEdit)));
    if (!edit)
        return false;
    connect(edit, &QLineEdit::editingFinished, this, [this] { TakeName(); });
    edit->setFocus();
    return true;
}

// If the control yields no text, the name taken earlier stays.
void CFilterNameDialog::TakeName() {
    if (auto text = GetItemText(kFilterNameEdit))
        m_name = *text;
}

bool CFilterNameDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // The name is taken before the base class handles OK, so m_name is up to date even if the edit
    // has not yet reported the end of editing.
    if (id == kIdOk && notification == BN_CLICKED)
        TakeName();
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
