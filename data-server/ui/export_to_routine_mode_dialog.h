// CExportToRoutineModeDialog: "Export to Routine Mode", where the user names a method made from
// a recording's parameters: its name (at most 50 characters), description (at most 255) and
// notes. The texts reach the dialog's fields when an edit is left and again at OK, so a text
// confirmed with Enter is kept too.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/ui/extended_dialog.h>

class QPlainTextEdit;

namespace ostra {

constexpr int kExportToRoutineModeTemplate = 4053;
constexpr unsigned kMethodNameEdit = 9491;
constexpr unsigned kMethodDescriptionEdit = 9493;
constexpr unsigned kMethodNotesEdit = 9495;
constexpr int kMethodNameLimit = 50;
constexpr int kMethodDescriptionLimit = 255;

class CExportToRoutineModeDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CExportToRoutineModeDialog(const char* name, const char* description, const char* notes,
                               QWidget* owner = nullptr);

    // Runs the dialog; true after OK, with the fields holding the texts entered.
    bool Run();

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    CSafeString m_name;
    CSafeString m_description;
    CSafeString m_notes;

private:
    void CopyBack(unsigned id);

    QPlainTextEdit* m_notesEdit = nullptr;
};

} // namespace ostra
