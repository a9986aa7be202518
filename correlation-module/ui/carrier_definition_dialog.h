// CCarrierDefinitionDlg (template 129, "Carrier Definition"): defines the sample carriers of the
// method database — a name (combo 1003), the number of columns and rows of chambers and their
// distances in millimetres (edits 1004, 1007, 1006, 1008). "Save..." (1001) checks the values,
// asks for the name (CSaveCarrierDlg) and stores the carrier, not orientated; "Delete" (1002)
// deletes the selected one after asking. Broadcasts 503, 504 and 505 with the carrier's name.
// User-interface thread only.
#pragma once

#include <correlation-module/carrier_definition.h>
#include <correlation-module/ui/fcs_module_dialog.h>

class QLineEdit;
class QComboBox;

namespace fluctor {

inline constexpr int kCarrierDefinitionTemplate = 129;

class CCarrierDefinitionDlg final : public CFcsModuleDialog {
    Q_OBJECT
public:
    explicit CCarrierDefinitionDlg(std::shared_ptr<CFluctorProfile> profile,
                                   QWidget* parent = nullptr);

    void OnSave();
    void OnDelete();
    // Shows the selected carrier's values (the combo's selection change).
    void LoadSelection();

    QComboBox* Combo() const { return m_combo; }
    QLineEdit* Edit(int id) const;
    void ShowValues(const CarrierDefinition& definition);

protected:
    // Reads what it shows from the connection.
    void OnInitDialog() override;

private:
    QComboBox* m_combo;
};

} // namespace fluctor
