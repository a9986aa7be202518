// FormExcelForm: the workbook configurations "Other Filter Configurations", with the workbook's
// path and Browse, the packages, the wheel list and its stored mark, the eight position rows of
// the chosen wheel (name and code number) in a frame captioned by the wheel's kind, Store and
// Close. Loaded afresh each time the start form shows it; the window draws its presenter
// (form_excel_presenter.h) after every event and passes on what a person does. User-interface
// thread only.
#pragma once

#include <tools/filter/form_excel_presenter.h>
#include <tools/filter/ui/placed_form.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

namespace filterdb {

class FormExcelForm : public platform::Form, public FormExcelHost {
    Q_OBJECT
public:
    explicit FormExcelForm(Tool& tool, QWidget* owner = nullptr);

    FormExcelPresenter& Presenter() { return m_presenter; }

    // FormExcelHost
    void ShowMessage(const std::string& text, const std::string& title) override;
    FormPlacement& Placement() override { return m_placement; }
    void Unload() override;
    std::optional<std::string> ChooseWorkbook(const std::string& current) override;

    platform::TextBox* ExcelFile;
    platform::PackButton* Browse;
    platform::ComboBox* CmbPaket;
    platform::ComboBox* IDAvailable;
    platform::Label* LStore;
    platform::PackButton* CmdStore;
    platform::PackButton* CmdClose;
    platform::PackFrame* ModeFrame;
    platform::ControlArray<platform::PackFrame> FrmObjective;
    platform::ControlArray<platform::Label> LbPosition;
    platform::ControlArray<platform::Label> FilterName;
    platform::ControlArray<platform::Label> IDPotential;

protected:
    void onLoad() override;

private:
    template <class Event>
    void Forward(Event&& event);
    void Draw();

    FormExcelPresenter m_presenter;
    PlacedForm m_placement;
    bool m_drawing = false;
};

} // namespace filterdb
