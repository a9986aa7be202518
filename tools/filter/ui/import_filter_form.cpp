// The filter sheet import's controls, placed in twips, drawn from the presenter.
#include <tools/filter/ui/import_filter_form.h>

#include <tools/filter/ui/list_drawing.h>
#include <tools/filter/ui/workbook_dialog.h>

#include <platform/ui/message_box.h>
#include <platform/ui/twips.h>

namespace filterdb {

// Builds the window that picks a workbook and one of its sheets, and draws it from its presenter.
// That presenter works on the new-filter form's presenter, passed in by reference, which has to
// outlive this window. After an event Forward draws this window and then calls the callback, which
// draws the entry form underneath. m_drawing drops events that arrive during a drawing, and onLoad
// follows the same order of work, drawing and callback.
ImportFilterForm::ImportFilterForm(NewFiltersPresenter& entryForm,
                                   std::function<void()> entryChanged, QWidget* owner)
    : platform::Form(owner), m_presenter(entryForm, *this), m_placement(*this, kImportFilterName),
      m_entryChanged(std::move(entryChanged)) {
    setCaption(kImportFilterCaption);
    setObjectName(kImportFilterName);
    setTwipsSize(5400, 2400);
    auto* fileLabel = new platform::Label(this, "ImportFile");
    platform::placeTwips(*fileLabel, 120, 120, 2000, 255);
    ImportFile = new platform::TextBox(this);
    ImportFile->setEnabled(false);
    platform::placeTwips(*ImportFile, 120, 360, 3840, 315);
    Browse = new platform::PackButton(this);
    platform::placeTwips(*Browse, 4080, 300, 1200, 420);
    auto* nameLabel = new platform::Label(this, "Name");
    platform::placeTwips(*nameLabel, 120, 840, 2000, 255);
    CmbFilter = new platform::ComboBox(this);
    platform::placeTwips(*CmbFilter, 120, 1080, 3000, 315);
    CmdClose = new platform::PackButton(this);
    platform::placeTwips(*CmdClose, 4080, 1800, 1200, 420);

    connect(Browse, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.BrowseClicked(); }); });
    connect(CmbFilter, &QComboBox::activated, this,
            [this](int index) { Forward([&] { m_presenter.SheetChosen(index); }); });
    connect(CmdClose, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.CloseClicked(); }); });
    Draw();
}

template <class Event>
void ImportFilterForm::Forward(Event&& event) {
    if (m_drawing)
        return;
    event();
    // Drawn even if the event unloaded the form: ShowImportFilter keeps the object on its stack
    // until showModal returns, so the controls still exist.
    Draw();
    // An empty function would throw when called, hence the test. The callback raises the entry
    // form, so it has to run before this window raises itself.
    if (m_entryChanged)
        m_entryChanged();
    // The open dialog gives the focus back through the program's other windows: this form and
    // the entry form it writes into come to the top again.
    if (isVisible())
        raise();
}

void ImportFilterForm::Draw() {
    m_drawing = true;
    const ImportFilterView& view = m_presenter.View();
    ImportFile->setText(QString::fromStdString(view.importFile));
    Browse->setCaption(QString::fromStdString(view.browse.caption));
    DrawCombo(*CmbFilter, view.cmbFilter);
    CmdClose->setCaption(QString::fromStdString(view.close.caption));
    m_drawing = false;
}

void ImportFilterForm::onLoad() {
    m_presenter.Load();
    Draw();
    if (m_entryChanged)
        m_entryChanged();
}

void ImportFilterForm::ShowMessage(const std::string& text, const std::string& title) {
    (void)platform::messageBox(text, title, platform::MB_OK, isVisible() ? this : nullptr);
}

// If unload() refuses because the form is still loading, hiding it keeps it from showing.
void ImportFilterForm::Unload() {
    if (!unload())
        hide();
}

std::optional<std::string> ImportFilterForm::ChooseWorkbook(const std::string& current) {
    return ChooseWorkbookFile(current, this);
}

} // namespace filterdb
