// ImportFilterForm: the filter sheet import "Import new filter", with the workbook's path and
// Browse, the sheets, and Close. Shown modally over the new-filter form, whose boxes each pick
// of a sheet fills; the window draws its presenter (import_filter_presenter.h) after every event,
// asks the new-filter form to draw too, and passes on what a person does. User-interface thread
// only.
#pragma once

#include <tools/filter/import_filter_presenter.h>
#include <tools/filter/ui/placed_form.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <functional>

namespace filterdb {

class ImportFilterForm : public platform::Form, public ImportFilterHost {
    Q_OBJECT
public:
    // `entryChanged` draws the new-filter form after the import wrote into it.
    ImportFilterForm(NewFiltersPresenter& entryForm, std::function<void()> entryChanged,
                     QWidget* owner = nullptr);

    ImportFilterPresenter& Presenter() { return m_presenter; }

    // ImportFilterHost
    void ShowMessage(const std::string& text, const std::string& title) override;
    FormPlacement& Placement() override { return m_placement; }
    void Unload() override;
    std::optional<std::string> ChooseWorkbook(const std::string& current) override;

    platform::TextBox* ImportFile;
    platform::PackButton* Browse;
    platform::ComboBox* CmbFilter;
    platform::PackButton* CmdClose;

protected:
    void onLoad() override;

private:
    template <class Event>
    void Forward(Event&& event);
    void Draw();

    ImportFilterPresenter m_presenter;
    PlacedForm m_placement;
    std::function<void()> m_entryChanged;
    bool m_drawing = false;
};

} // namespace filterdb
