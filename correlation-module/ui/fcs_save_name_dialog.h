// The module's save dialogs: one name in edit 1022 (at most 50 characters, all of it selected on
// opening), checked on OK by the definition it saves. A refused name shows its message, a name
// that must not be overwritten keeps the dialog open, an existing one asks first.
// CSaveCarrierDlg (template 154, "Save Sample Carrier") and CSaveBeamPathDlg (template 155,
// "Save Beam Path") differ only in their check.
// User-interface thread only.
#pragma once

#include <correlation-module/dialog_input.h>
#include <correlation-module/ui/fcs_module_dialog.h>

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;

namespace fluctor {

inline constexpr int kSaveNameEditId = 1022;
inline constexpr int kSaveNameMaxLength = 50;

class CSaveNameDlg : public CFcsModuleDialog {
    Q_OBJECT
public:
    using Check = std::function<SaveNameCheck(const std::string& typed)>;
    CSaveNameDlg(int templateId, const QString& caption, Check check,
                 std::shared_ptr<CFluctorProfile> profile, QWidget* parent = nullptr);

    // The name shown on opening; after OK the accepted (trimmed) name.
    void SetName(const std::string& name);
    const std::string& Name() const { return m_name; }
    QLineEdit* Edit() const { return m_edit; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Check m_check;
    std::string m_name;
    QLineEdit* m_edit;
};

// Runs the save dialog over `owner` with the text of the owner's combo `comboId`; the accepted
// name, nothing when cancelled.
std::optional<std::string> AskSaveName(CFcsModuleDialog& owner, CSaveNameDlg& save, int comboId);
// After a save: the added name joins the combo, and the stored name is selected.
void SelectStored(QComboBox& combo, const std::string& name, StoreOutcome outcome);

class CSaveCarrierDlg final : public CSaveNameDlg {
public:
    explicit CSaveCarrierDlg(CFcsDataServer& server, std::shared_ptr<CFluctorProfile> profile,
                             QWidget* parent = nullptr);
};

class CSaveBeamPathDlg final : public CSaveNameDlg {
public:
    explicit CSaveBeamPathDlg(CFcsDataServer& server, std::shared_ptr<CFluctorProfile> profile,
                              QWidget* parent = nullptr);
};

} // namespace fluctor
