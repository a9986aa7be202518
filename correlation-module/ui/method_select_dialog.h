// CMethodSelectDlg (template 194, "Method Selection"): lists every method of the method database
// with its category, beam path, modification, user and the readiness of its beam path. "Select"
// (1121, or a double click) makes the chosen method the current one and tells every open module
// dialog (511); "Delete" (1002) deletes it after asking — not the method the measurement dialog
// shows, and a refusal of the data server is shown with the row kept; "Info" (1122) opens the
// Method Details report.
// User-interface thread only.
#pragma once

#include <correlation-module/method_listing.h>
#include <correlation-module/ui/fcs_module_dialog.h>

#include <vector>

namespace fluctor {

class CMethodListCtrl;

inline constexpr int kMethodSelectTemplate = 194;
inline constexpr int kSelectButtonId = 1121;
inline constexpr int kDeleteMethodButtonId = 1002;
inline constexpr int kInfoButtonId = 1122;

class CMethodSelectDlg final : public CFcsModuleDialog {
    Q_OBJECT
public:
    explicit CMethodSelectDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent = nullptr);

    void OnSelect();
    void OnDelete();
    void OnInfo();

    CMethodListCtrl* List() const { return m_list; }
    const std::vector<MethodRow>& Rows() const { return m_rows; }
    const std::string& SelectedMethodName() const { return m_selectedName; }

protected:
    // Reads what it shows from the connection.
    void OnInitDialog() override;

private:
    // The selected row's entry; null (after message 1038) when none is selected.
    const MethodRow* SelectedRowOrMessage();

    std::vector<MethodRow> m_rows;
    std::string m_selectedName;
    CMethodListCtrl* m_list;
};

} // namespace fluctor
