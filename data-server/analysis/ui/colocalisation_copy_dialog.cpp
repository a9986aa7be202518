// The colocalisation display's copy question.
#include <data-server/analysis/ui/colocalisation_copy_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/noninteractive.h>

#include <QPushButton>

namespace ostra {

namespace {

constexpr unsigned kIconStatic = 9395;
constexpr unsigned kQuestionStatic = 9396;

void RegisterCopyTemplate() {
    using namespace platform;
    // A plain flag without a lock: the registration relies on the dialog being created on one
    // thread.
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 204;
    t.cy = 58;
    t.title = CColocalisationCopyDialog::kCaption;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    // The three buttons stand 5 apart from 7 to 197, which leaves the same 7 at the right edge of
    // the 204 wide dialog.
    t.items = {
        {kStaticClass, "", int(kIconStatic), 7, 7, 21, 20, visible, 0, {}},
        {kStaticClass,
         CColocalisationCopyDialog::kQuestion,
         int(kQuestionStatic),
         35,
         12,
         160,
         10,
         visible,
         0,
         {}},
        {kButtonClass,
         "&Masked Image",
         int(kCopyMaskedImageButton),
         7,
         37,
         60,
         14,
         stop | BS_DEFPUSHBUTTON,
         0,
         {}},
        {kButtonClass, "&Scatter Diagram", int(kCopyScatterButton), 72, 37, 70, 14, stop, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 147, 37, 50, 14, stop, 0, {}},
    };
    registerDialogTemplate(kColocalisationCopyTemplate, t);
}

bool IsAnswer(int id) {
    return id == int(kCopyMaskedImageButton) || id == int(kCopyScatterButton) ||
           id == int(kIdCancel);
}

} // namespace

// The comma expression registers the template before the base constructor receives its id; the
// constructor body would be too late.
CColocalisationCopyDialog::CColocalisationCopyDialog(QWidget* owner)
    : CExtendedDialog((RegisterCopyTemplate(), kColocalisationCopyTemplate), owner) {}

int CColocalisationCopyDialog::Ask() {
    if (!platform::isNonInteractive()) {
        const int answer = DoModal();
        // A result that is none of the three answers counts as Cancel, so callers need handle no
        // other value.
        return IsAnswer(answer) ? answer : int(kIdCancel);
    }
    int answer =
        platform::takePresetAnswer(kCaption, kQuestion).value_or(platform::defaultAnswer());
    // Unlike the interactive path, an answer that does not fit becomes the masked image here, and
    // it is this corrected answer that is logged.
    if (!IsAnswer(answer))
        answer = int(kCopyMaskedImageButton);
    platform::logDialog({"dialog", kCaption, kQuestion, answer, {}});
    return answer;
}

bool CColocalisationCopyDialog::OnInitDialog() {
    (void)controlManager().SetItemIcon(this, kIconStatic, kDataServerIconId);
    // When the button is not found, the default and the focus are simply left unset.
    if (auto* masked =
            qobject_cast<QPushButton*>(platform::findControl(this, int(kCopyMaskedImageButton)))) {
        masked->setDefault(true);
        masked->setFocus(Qt::OtherFocusReason);
    }
    return CExtendedDialog::OnInitDialog();
}

bool CColocalisationCopyDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if ((id == kCopyMaskedImageButton || id == kCopyScatterButton) && notification == BN_CLICKED) {
        // The button's id becomes the result of DoModal, which Ask passes on. Cancel and other
        // notifications go to the base class.
        EndDialog(int(id));
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
