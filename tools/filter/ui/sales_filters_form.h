// SalesFiltersForm: the favourite-list editor "Edit Filter/Beam Splitter List", with the
// catalogue entries of the wheel group and their summaries in two drop-down lists, the group's
// favourites, Apply, Remove, "Add New" (the new-filter form) and Close. Loaded afresh each time
// the start form shows it; the window draws its presenter (sales_filters_presenter.h) after every
// event and passes on what a person does. User-interface thread only.
#pragma once

#include <tools/filter/sales_filters_presenter.h>
#include <tools/filter/ui/placed_form.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/forms/form_slot.h>
#include <platform/ui/pack_controls.h>

namespace filterdb {

class NewFiltersForm;

class SalesFiltersForm : public platform::Form, public SalesFiltersHost {
    Q_OBJECT
public:
    SalesFiltersForm(Tool& tool, const FilterControlView& startForm,
                     platform::FormSlot<NewFiltersForm>& newFilters, QWidget* owner = nullptr);

    SalesFiltersPresenter& Presenter() { return m_presenter; }

    // SalesFiltersHost
    void ShowMessage(const std::string& text, const std::string& title) override;
    FormPlacement& Placement() override { return m_placement; }
    std::string ShowNewFilters(SalesFiltersPresenter& favourites) override;
    void Unload() override;

    platform::Label* Label1;
    platform::Label* Label2;
    platform::ComboBox* Potential;
    platform::ComboBox* ObName;
    platform::ListBox* SalesList;
    platform::PackButton* CmdApply;
    platform::PackButton* CmdRemove;
    platform::PackButton* CmdAddNew;
    platform::PackButton* CmdClose;

protected:
    void onLoad() override;

private:
    template <class Event>
    void Forward(Event&& event);
    void Draw();

    SalesFiltersPresenter m_presenter;
    PlacedForm m_placement;
    platform::FormSlot<NewFiltersForm>& m_newFilters;
    bool m_drawing = false;
    int m_potentialFocus = 0;
};

} // namespace filterdb
