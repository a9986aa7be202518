// CMethodMeasureDlg (template 156, "Method Measurement"): the modeless dialog in which the user
// runs correlation measurements with the current method. Its rules are CMethodMeasurement's; the
// window shows them: task and comment, the sample carrier's map (chambers marked by a band) or
// the table of positions picked in a scanning image, the work direction, the automatic save
// with its recent directories, and Start, Stop and Laser.
//
// The document owns one instance for its life; each opening re-reads what it shows from the data
// server, and Close takes the values and hides the window (the object stays).
// User-interface thread only.
#pragma once

#include <correlation-module/method_measurement.h>
#include <correlation-module/ui/fcs_module_dialog.h>

#include <platform/automation/unknown.h>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace platform {
class PackOptionButton;
}
namespace tabulon {
class CTableControl;
}

namespace fluctor {

class CMeasureMapArea;

class CMethodMeasureDlg final : public CFcsModuleDialog, public IMethodMeasureWindow {
    Q_OBJECT
public:
    explicit CMethodMeasureDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent = nullptr);
    ~CMethodMeasureDlg() override;

    // Null while the window is closed.
    CMethodMeasurement* Model() const { return m_model.get(); }
    QWidget* MapArea() const;
    QWidget* PositionTableWidget() const;

    // ---- IFcsModuleDialog ----
    void OnModuleEvent(std::int32_t event, const platform::Variant* value) override;

    // ---- IMethodMeasureWindow ----
    void ShowMessage(std::string_view text) override { CFcsModuleDialog::ShowMessage(text); }
    bool AskOkCancel(std::string_view question) override;
    bool AskYesNo(std::string_view question) override {
        return CFcsModuleDialog::AskYesNo(question);
    }
    void ShowInputError(int controlId, std::string_view message) override;
    void UpdateControls() override;
    void SetCaptionSuffix(const std::string& name) override {
        CFcsModuleDialog::SetCaptionSuffix(name);
    }
    void StoreAutoSaveChoice(bool autoSave) override;
    void OpenAdjust() override;
    void OpenPinhole() override;
    void InvalidateMap() override;
    void ConfineCursor(bool confine) override;

    // The handlers of the buttons, as the window's clicks run them.
    void OnStart();
    void OnChooseDirectory();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void TakeValues() override;

private:
    void Open();
    void Close();
    // Runs a handler of the model, reporting a failing data server as the dialog's message.
    template <class F>
    void Guarded(F&& handler);

    std::unique_ptr<CMethodMeasurement> m_model;
    platform::ComPtr<tabulon::CTableControl> m_table;
    CMeasureMapArea* m_map;
    QLineEdit* m_task;
    QPlainTextEdit* m_comment;
    QLabel* m_carrierText;
    QCheckBox* m_kyr;
    QRadioButton* m_select;
    QRadioButton* m_clear;
    QRadioButton* m_row;
    QRadioButton* m_column;
    QCheckBox* m_meander;
    QLabel* m_chamberName;
    platform::PackOptionButton* m_pick;
    QCheckBox* m_autoSave;
    QComboBox* m_directory;
    QLabel* m_fileName;
    bool m_updating = false;
};

} // namespace fluctor
