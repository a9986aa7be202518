// The favourite-list editor's controls, placed in twips, drawn from the presenter.
#include <tools/filter/ui/sales_filters_form.h>

#include <tools/filter/ui/list_drawing.h>
#include <tools/filter/ui/new_filters_form.h>

#include <platform/ui/message_box.h>
#include <platform/ui/twips.h>

#include <QWindow>

namespace filterdb {

SalesFiltersForm::SalesFiltersForm(Tool& tool, const FilterControlView& startForm,
                                   platform::FormSlot<NewFiltersForm>& newFilters, QWidget* owner)
    : platform::Form(owner), m_presenter(tool, startForm, *this),
      m_placement(*this, kSalesFiltersName), m_newFilters(newFilters) {
    setCaption(kSalesFiltersCaption);
    setObjectName(kSalesFiltersName);
    setTwipsSize(6240, 4680);

    Label1 = new platform::Label(this, "Filtername");
    platform::placeTwips(*Label1, 240, 120, 2760, 255);
    Potential = new platform::ComboBox(this);
    platform::placeTwips(*Potential, 240, 390, 2760, 315);
    Label2 = new platform::Label(this, "Summary");
    platform::placeTwips(*Label2, 3240, 120, 2760, 255);
    ObName = new platform::ComboBox(this);
    platform::placeTwips(*ObName, 3240, 390, 2760, 315);
    SalesList = new platform::ListBox(this);
    platform::placeTwips(*SalesList, 240, 960, 2760, 3480);
    CmdApply = new platform::PackButton(this);
    platform::placeTwips(*CmdApply, 3240, 960, 1500, 420);
    CmdRemove = new platform::PackButton(this);
    platform::placeTwips(*CmdRemove, 3240, 1500, 1500, 420);
    CmdAddNew = new platform::PackButton(this);
    platform::placeTwips(*CmdAddNew, 3240, 2040, 1500, 420);
    CmdClose = new platform::PackButton(this);
    platform::placeTwips(*CmdClose, 4500, 4020, 1500, 420);

    // A person's choice, also of the entry already shown.
    connect(Potential, &QComboBox::activated, this,
            [this](int index) { Forward([&] { m_presenter.PotentialChosen(index); }); });
    connect(ObName, &QComboBox::activated, this,
            [this](int index) { Forward([&] { m_presenter.ObNameChosen(index); }); });
    connect(SalesList, &platform::ListBox::listIndexChanged, this,
            [this](int index) { Forward([&] { m_presenter.SalesListChosen(index); }); });
    connect(CmdApply, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.ApplyClicked(); }); });
    connect(CmdRemove, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.RemoveClicked(); }); });
    connect(CmdAddNew, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.AddNewClicked(); }); });
    connect(CmdClose, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.CloseClicked(); }); });
    Draw();
}

template <class Event>
void SalesFiltersForm::Forward(Event&& event) {
    if (m_drawing)
        return;
    event();
    Draw();
}

void SalesFiltersForm::Draw() {
    m_drawing = true;
    const SalesFiltersView& view = m_presenter.View();
    DrawCombo(*Potential, view.potential);
    DrawCombo(*ObName, view.obName);
    DrawList(*SalesList, view.salesList);
    for (auto [button, state] :
         {std::pair{CmdApply, &view.apply}, std::pair{CmdRemove, &view.remove},
          std::pair{CmdAddNew, &view.addNew}, std::pair{CmdClose, &view.close}}) {
        button->setCaption(QString::fromStdString(state->caption));
        button->setEnabled(state->enabled);
        button->setVisible(state->visible);
    }
    if (view.potentialFocus != m_potentialFocus) {
        m_potentialFocus = view.potentialFocus;
        Potential->setFocus();
    }
    m_drawing = false;
}

void SalesFiltersForm::onLoad() {
    m_presenter.Load();
    Draw();
}

void SalesFiltersForm::ShowMessage(const std::string& text, const std::string& title) {
    (void)platform::messageBox(text, title, platform::MB_OK, isVisible() ? this : nullptr);
}

std::string SalesFiltersForm::ShowNewFilters(SalesFiltersPresenter& favourites) {
    NewFiltersForm& form = m_newFilters.get();
    // The form outlives this one, so it is not its child; it stands over it all the same.
    form.winId();
    if (QWindow* window = form.windowHandle())
        window->setTransientParent(windowHandle());
    form.Presenter().SetFavourites(&favourites);
    form.Shown();
    form.showModal();
    form.Presenter().SetFavourites(nullptr);
    if (QWindow* window = form.windowHandle())
        window->setTransientParent(nullptr);
    form.Presenter().RaiseFailure();
    // A form unloaded by its close box has an empty name field when it is read.
    if (!form.isLoaded())
        return {};
    return form.FilterName->text().toStdString();
}

void SalesFiltersForm::Unload() {
    unload();
}

} // namespace filterdb
