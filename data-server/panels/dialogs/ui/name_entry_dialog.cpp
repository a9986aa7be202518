// The name dialogs.
#include <data-server/panels/dialogs/ui/name_entry_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>

#include <platform/base/paths.h>
#include <platform/ui/dialog_template.h>

namespace ostra {

namespace {

// Builds two modal name dialogs from one shared layout and checks the typed name before accepting
// it. Each concrete constructor obtains its template id through a function that registers the
// template first, so the base class is handed an id that already exists. OK runs the name check in
// OnCommand; the name is kept and the dialog closed only when the check passes.
struct NameTemplate {
    int id;
    const char* title;
    const char* label;
    int labelWidth;
    unsigned edit;
};

bool RegisterNameTemplate(const NameTemplate& n) {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.cx = 235;
    t.cy = 82;
    t.title = n.title;
    auto add = [&](const char* cls, const char* title, int id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, id, x, y, cx, cy, style, 0, {}});
    };
    // Lacking WS_VISIBLE, this item starts hidden, unlike the others.
    add(kStaticClass, "", 9540, 6, 5, 179, 72, WS_CHILD);
    add(kStaticClass, n.label, -1, 16, 21, n.labelWidth, 8, visible);
    add(kEditClass, "", int(n.edit), 14, 37, 159, 15, tab);
    add(kButtonClass, "&OK", 1, 193, 4, 35, 33, tab | BS_DEFPUSHBUTTON);
    add(kButtonClass, "&Cancel", 2, 193, 43, 35, 33, tab);
    registerDialogTemplate(n.id, std::move(t));
    return true;
}

int PaletteNameTemplate() {
    // The static initializer registers the template on the first call only; later dialogs just get
    // the id back.
    static const bool registered =
        RegisterNameTemplate({CPaletteNameDialog::kTemplate, "Add Palette to List",
                              "&Palette Name :", 49, CPaletteNameDialog::kNameEdit});
    (void)registered;
    return CPaletteNameDialog::kTemplate;
}

int ShadingModelNameTemplate() {
    static const bool registered =
        RegisterNameTemplate({CShadingModelNameDialog::kTemplate, "Add Shading Model to List",
                              "&Shading Model Name :", 83, CShadingModelNameDialog::kNameEdit});
    (void)registered;
    return CShadingModelNameDialog::kTemplate;
}

} // namespace

CNameEntryDialog::CNameEntryDialog(int templateId, unsigned editId, QWidget* parent)
    : CExtendedDialog(templateId, parent), m_editId(editId) {}

bool CNameEntryDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // Cancel and the remaining commands take the base class's route and leave m_name untouched, so
    // Name() is meaningful only after DoModal returned kIdOk.
    if (id != kIdOk)
        return CExtendedDialog::OnCommand(id, notification, control);
    // A missing edit control counts as an empty name and goes through the same check.
    const std::string name = GetItemText(m_editId).value_or("");
    // Refused here, the user can mend the name without starting again.
    if (const platform::Status plain = platform::checkPlainName(name); !plain) {
        ShowErrorText(DisplayDialogError::kInvalidName, plain.message() + ".");
        // The command counts as handled, but without EndDialog the dialog stays up with the typed
        // text.
        return true;
    }
    // Stored before the dialog ends, so the caller can read it once DoModal returns.
    m_name = name;
    EndDialog(int(kIdOk));
    return true;
}

CPaletteNameDialog::CPaletteNameDialog(QWidget* parent)
    : CNameEntryDialog(PaletteNameTemplate(), kNameEdit, parent) {}

CShadingModelNameDialog::CShadingModelNameDialog(QWidget* parent)
    : CNameEntryDialog(ShadingModelNameTemplate(), kNameEdit, parent) {}

} // namespace ostra
