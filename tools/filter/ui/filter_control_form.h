// FilterControlForm: the filter program's start form "Emission Filter & Beam Splitter Control",
// with the database path and Browse at the top, the three mode selectors, the three mode frames
// (one shown at a time) with their wheel selectors, eight position rows each and the Store and
// "Edit Filter List" buttons, "ExcelFile" and Close. The window draws its presenter
// (filter_control_presenter.h) after every event and passes on what a person does; what it sets
// while drawing is no choice. User-interface thread only.
#pragma once

#include <tools/filter/filter_control_presenter.h>
#include <tools/filter/tool.h>
#include <tools/filter/ui/new_filters_form.h>
#include <tools/filter/ui/placed_form.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/forms/form_slot.h>
#include <platform/ui/pack_controls.h>

#include <optional>
#include <string>

namespace filterdb {

class WheelSetup;

class FilterControlForm : public platform::Form, public FilterControlHost {
    Q_OBJECT
public:
    // The program's command line as the presenter receives it at load.
    FilterControlForm(std::string commandLine, WheelSetup& setup);

    FilterControlPresenter& Presenter() { return m_presenter; }
    // Set once the program has ended.
    std::optional<int> ExitCode() const { return m_presenter.ExitCode(); }

    // FilterControlHost
    void ShowMessage(const std::string& text, const std::string& title) override;
    std::optional<std::string> ChooseDatabase(const std::string& current) override;
    void Repaint() override;
    FormPlacement& Placement() override { return m_placement; }
    void ShowSalesFilters() override;
    void ShowFormExcel() override;
    void UnloadNewFilters() override;
    void EndProgram(int code) override;

    // The new-filter form, loaded at its first showing and kept until the mode changes.
    platform::FormSlot<NewFiltersForm>& NewFilters() { return m_newFilters; }

    platform::Label* Label8;
    platform::Label* Database;
    platform::PackButton* Browse;
    platform::PackButton* CmdClose;
    platform::PackButton* CmdFile;
    platform::ControlArray<platform::PackRadio> RbMode;
    platform::ControlArray<platform::PackFrame> ModeFrame;
    platform::ControlArray<platform::Label> Label7;
    platform::ControlArray<platform::Label> Label1;
    platform::ControlArray<platform::Label> Label2;
    platform::ControlArray<platform::Label> Label4;
    platform::ControlArray<platform::PackRadio> CmdNr;
    platform::ControlArray<platform::PackButton> CmdEdit;
    platform::ControlArray<platform::PackButton> CmdStore;
    platform::ControlArray<platform::PackStaticText> Config;
    platform::PackStaticText* Stativ;
    platform::ControlArray<platform::PackFrame> FrmObjective;
    platform::ControlArray<platform::Label> LbPosition;
    platform::ControlArray<platform::ComboBox> CmbFilter;
    platform::ControlArray<platform::ComboBox> CmbIDPotential;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void BuildModeFrame(int mode);
    void Connect();
    // Runs an event of the presenter unless the window is drawing, then draws.
    template <class Event>
    void Forward(Event&& event);
    void Draw();

    std::string m_commandLine;
    Tool m_tool;
    FilterControlPresenter m_presenter;
    PlacedForm m_placement;
    platform::FormSlot<NewFiltersForm> m_newFilters;
    bool m_drawing = false;
    bool m_shown = false;
};

} // namespace filterdb
