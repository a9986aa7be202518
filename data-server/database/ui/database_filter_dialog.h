// CDatabaseFilterDialog: the "Filter" dialog of an image database window, in which the user
// builds the list of filter conditions, and saves, loads and removes named filters. Its rules
// are those of CRecordFilterEditor; the dialog shows them and feeds it the controls' changes.
#pragma once

#include <data-server/database/record_filter_editor.h>
#include <data-server/ui/extended_dialog.h>

#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace ostra {

constexpr int kDatabaseFilterTemplate = 4067;
namespace FilterDialogId {
inline constexpr unsigned kModify = 9271;
inline constexpr unsigned kDelete = 9272;
inline constexpr unsigned kAddToList = 9273;
inline constexpr unsigned kRemoveFromList = 9274;
inline constexpr unsigned kNot = 9275;
inline constexpr unsigned kAnd = 9276;
inline constexpr unsigned kOr = 9277;
inline constexpr unsigned kValue = 9278;
inline constexpr unsigned kConditions = 9279;
inline constexpr unsigned kSavedFilters = 9280;
inline constexpr unsigned kField = 9281;
inline constexpr unsigned kOperator = 9282;
inline constexpr unsigned kAdd = 9283;
inline constexpr unsigned kValueLabel = 9284;
} // namespace FilterDialogId

class CDatabaseFilterDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CDatabaseFilterDialog(QWidget* owner = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    // The conditions, copied in before the run and read back after OK.
    CRecordFilterEditor m_editor;

protected:
    // The name of a filter to save (the "Add Filter to List" dialog); nothing when cancelled.
    virtual std::optional<std::string> AskFilterName();

private:
    void UpdateButtons();
    void RefillConditionList();
    void RefillSavedList();
    void OnAddToList();

    QComboBox* m_fields = nullptr;
    QComboBox* m_operators = nullptr;
    QLineEdit* m_value = nullptr;
    QListWidget* m_conditions = nullptr;
    QListWidget* m_saved = nullptr;
};

} // namespace ostra
