// NewFiltersForm: the new-filter form "Add New Filter/Beam Splitter", with the entry frame
// (producer and "Non Halmo", name, series number, summary, type, the five wavelength boxes,
// Apply, Clear, Import) and the frame of the customer filters (a two-column report list and
// Remove), and Close. Loaded at its first showing and hidden by Close, so that its list, boxes
// and types stay for the next showing; unloaded by its close box and when the start form changes
// the mode. The window draws its presenter (new_filters_presenter.h) after every event and passes
// on what a person does. User-interface thread only.
#pragma once

#include <tools/filter/new_filters_presenter.h>
#include <tools/filter/ui/placed_form.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <QTreeWidget>

namespace filterdb {

class NewFiltersForm : public platform::Form, public NewFiltersHost {
    Q_OBJECT
public:
    NewFiltersForm(Tool& tool, const FilterControlView& startForm);

    NewFiltersPresenter& Presenter() { return m_presenter; }
    // Form_Activate of a showing by the favourite list.
    void Shown();
    // Draws the presenter's state, after another form wrote into it.
    void Redraw() { Draw(); }

    // NewFiltersHost
    void ShowMessage(const std::string& text, const std::string& title) override;
    FormPlacement& Placement() override { return m_placement; }
    void ShowImportFilter(NewFiltersPresenter& entryForm) override;
    void Hide() override;

    platform::PackFrame* Frame1;
    platform::PackFrame* Frame2;
    platform::TextBox* Producer;
    platform::CheckBox* Check1;
    platform::TextBox* FilterName;
    platform::TextBox* Code;
    platform::TextBox* Summary;
    platform::Label* Label14;
    platform::ComboBox* CmbType;
    platform::TextBox* Lower;
    platform::TextBox* Center;
    platform::TextBox* Upper;
    platform::TextBox* Cut_Off;
    platform::TextBox* Opaque;
    platform::Label* Label3;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::Label* Label7;
    platform::Label* Label6;
    platform::PackButton* CmdApply;
    platform::PackButton* CmdReset;
    platform::PackButton* CmdImport;
    QTreeWidget* LVObj;
    platform::PackButton* CmdDel;
    platform::PackButton* CmdClose;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Connect();
    template <class Event>
    void Forward(Event&& event);
    void Draw();
    QWidget* FocusWidget(Focus focus);

    NewFiltersPresenter m_presenter;
    PlacedForm m_placement;
    bool m_drawing = false;
    int m_focusRequests = 0;
};

} // namespace filterdb
