// The new-filter form's controls, placed in twips, drawn from the presenter.
#include <tools/filter/ui/new_filters_form.h>

#include <tools/filter/ui/import_filter_form.h>
#include <tools/filter/ui/list_drawing.h>

#include <platform/ui/message_box.h>
#include <platform/ui/twips.h>

#include <QEvent>
#include <QHeaderView>

namespace filterdb {
namespace {

// Rows of the entry frame, twips from its top.
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1800;
constexpr int kBoxLeft = 2160;
constexpr int kNewRowHeight = 315;
constexpr int kValueWidth = 900;

// Compares before writing, because setText moves the cursor to the end. The form is redrawn after
// each typed character, so without the test a letter inserted in the middle of a word would throw
// the cursor behind the last one.
void DrawBox(platform::TextBox& box, const TextBoxState& state) {
    const QString text = QString::fromStdString(state.text);
    if (box.text() != text)
        box.setText(text);
    box.setEnabled(state.enabled);
    box.setVisible(state.visible);
}

void DrawButton(platform::PackButton& button, const CaptionState& state) {
    button.setCaption(QString::fromStdString(state.caption));
    button.setEnabled(state.enabled);
    button.setVisible(state.visible);
}

} // namespace

// Build, Connect and Draw must run in this order, as the later two use the controls of the first.
// The start form's view is handed to the presenter by reference.
NewFiltersForm::NewFiltersForm(Tool& tool, const FilterControlView& startForm)
    : m_presenter(tool, startForm, *this), m_placement(*this, kNewFiltersName) {
    setCaption(kNewFiltersCaption);
    setObjectName(kNewFiltersName);
    setTwipsSize(10440, 6660);
    Build();
    Connect();
    Draw();
}

void NewFiltersForm::Build() {
    Frame1 = new platform::PackFrame(this);
    platform::placeTwips(*Frame1, 120, 120, 5520, 5880);
    auto label = [this](const char* text, int top) {
        auto* made = new platform::Label(Frame1, text);
        // The 30 twips put the label level with its box: the label's middle lies at 30 + 255 / 2 =
        // 157.5, which is also half of the box's height of 315.
        platform::placeTwips(*made, kLabelLeft, top + 30, kLabelWidth, 255);
        return made;
    };
    auto box = [this](int top, int width) {
        auto* made = new platform::TextBox(Frame1);
        platform::placeTwips(*made, kBoxLeft, top, width, kNewRowHeight);
        return made;
    };
    label("Producer", 360);
    Producer = box(360, 3120);
    Check1 = new platform::CheckBox(Frame1, "Non Halmo");
    platform::placeTwips(*Check1, kBoxLeft, 750, 2400, 285);
    label("Name", 1140);
    FilterName = box(1140, 3120);
    label("Series Number", 1560);
    Code = box(1560, 3120);
    label("Summary", 1980);
    Summary = box(1980, 3120);
    Label14 = label("Type", 2400);
    // This combo also takes typed text. That is why Connect listens to both activated and typed,
    // and why Draw sets the text apart from the list.
    CmbType = new platform::ComboBox(Frame1, platform::ComboBox::Style::DropDownCombo);
    platform::placeTwips(*CmbType, kBoxLeft, 2400, 1200, kNewRowHeight);
    // Holds the addresses of the member pointers, not their values. The members are still unset at
    // this point, and the loop below fills them through the table.
    struct Value {
        platform::TextBox** box;
        platform::Label** label;
        const char* caption;
    };
    const Value values[] = {{&Lower, &Label3, "Lower Wavelength"},
                            {&Center, &Label4, "Center Wavelength"},
                            {&Upper, &Label5, "Upper Wavelength"},
                            {&Cut_Off, &Label7, "Cut Off Wavelength"},
                            {&Opaque, &Label6, "Opaque for"}};
    // Five rows 420 apart put the last one at 2880 + 4 * 420 = 4560. Its box ends at 4875, above
    // the buttons at 5280.
    int top = 2880;
    for (const Value& value : values) {
        *value.label = label(value.caption, top);
        *value.box = box(top, kValueWidth);
        (*value.box)->setAlignment(Qt::AlignRight);
        auto* unit = new platform::Label(Frame1, "nm");
        platform::placeTwips(*unit, kBoxLeft + kValueWidth + 90, top + 30, 360, 255);
        top += 420;
    }
    CmdApply = new platform::PackButton(Frame1);
    platform::placeTwips(*CmdApply, 240, 5280, 1500, 420);
    CmdReset = new platform::PackButton(Frame1);
    platform::placeTwips(*CmdReset, 1920, 5280, 1500, 420);
    CmdImport = new platform::PackButton(Frame1);
    platform::placeTwips(*CmdImport, 3600, 5280, 1500, 420);

    Frame2 = new platform::PackFrame(this);
    platform::placeTwips(*Frame2, 5760, 120, 4560, 5880);
    LVObj = new QTreeWidget(Frame2);
    LVObj->setColumnCount(2);
    LVObj->setHeaderLabels({QStringLiteral("ID Potential"), QStringLiteral("Summary")});
    LVObj->setRootIsDecorated(false);
    LVObj->setUniformRowHeights(true);
    LVObj->header()->setStretchLastSection(true);
    LVObj->setColumnWidth(0, platform::twipsToPixels(1800));
    // The list has no signal for gaining the focus, so the form watches its events in eventFilter.
    LVObj->installEventFilter(this);
    platform::placeTwips(*LVObj, 120, 360, 4320, 4800);
    CmdDel = new platform::PackButton(Frame2);
    platform::placeTwips(*CmdDel, 120, 5280, 1500, 420);

    CmdClose = new platform::PackButton(this);
    platform::placeTwips(*CmdClose, 8820, 6120, 1500, 420);
}

void NewFiltersForm::Connect() {
    struct Typed {
        platform::TextBox* widget;
        Box box;
    };
    for (const Typed& typed :
         {Typed{Producer, Box::Producer}, Typed{FilterName, Box::FilterName},
          Typed{Code, Box::Code}, Typed{Summary, Box::Summary}, Typed{Lower, Box::Lower},
          Typed{Center, Box::Center}, Typed{Upper, Box::Upper}, Typed{Cut_Off, Box::CutOff},
          Typed{Opaque, Box::Opaque}}) {
        // Copied out because the lambdas below outlive the loop and its temporary list; a
        // reference to the loop's element would dangle.
        const Box box = typed.box;
        // textEdited is sent for a person's typing and not for setText, so texts that Draw writes
        // do not come back as input.
        connect(typed.widget, &QLineEdit::textEdited, this, [this, box](const QString& text) {
            Forward([&] { m_presenter.BoxTyped(box, text.toStdString()); });
        });
        typed.widget->setKeyPressHandler([this, box](int& key) {
            // 13 is the carriage return. The key arrives by reference and is left unchanged.
            if (key == 13)
                Forward([&] { m_presenter.EnterPressed(box); });
        });
    }
    // Qt has already toggled the box, so the argument is the new state. Draw then writes the
    // presenter's value over it.
    connect(Check1, &QAbstractButton::clicked, this,
            [this](bool ticked) { Forward([&] { m_presenter.Check1Clicked(ticked); }); });
    connect(CmbType, &QComboBox::activated, this,
            [this](int index) { Forward([&] { m_presenter.TypeChosen(index); }); });
    connect(CmbType, &platform::ComboBox::typed, this, [this](const QString& text) {
        Forward([&] { m_presenter.TypeTyped(text.toStdString()); });
    });
    connect(CmdApply, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.ApplyClicked(); }); });
    connect(CmdReset, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.ClearClicked(); }); });
    connect(CmdImport, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.ImportClicked(); }); });
    connect(CmdDel, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.RemoveClicked(); }); });
    connect(CmdClose, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.CloseClicked(); }); });
    connect(LVObj, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // Taken before the event runs, because the drawing after it may clear the list and delete
        // the item. Draw adds the rows in the view's order, so this index is also the one into the
        // view's rows.
        const int row = LVObj->indexOfTopLevelItem(item);
        Forward([&] { m_presenter.RowClicked(row); });
    });
}

// Draw can give the list the focus itself, and that must not count as the person's doing, hence
// the test of m_drawing. The event is passed on to the base class in either case, so the list
// still receives its focus.
bool NewFiltersForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LVObj && event->type() == QEvent::FocusIn && !m_drawing)
        Forward([&] { m_presenter.ListFocused(); });
    return platform::Form::eventFilter(watched, event);
}

// Runs for each typed character too and redraws the whole form. The comparisons in DrawBox, in
// DrawCombo and for the rows keep that from disturbing the cursor and the scroll position.
template <class Event>
void NewFiltersForm::Forward(Event&& event) {
    if (m_drawing)
        return;
    event();
    Draw();
}

// Finds the widget for the presenter's focus target. Null means that the focus stays where it is.
// The switch has no default, so a compiler can warn when a new target is not handled.
QWidget* NewFiltersForm::FocusWidget(Focus focus) {
    switch (focus) {
    case Focus::None:
        return nullptr;
    case Focus::FilterName:
        return FilterName;
    case Focus::Code:
        return Code;
    case Focus::Summary:
        return Summary;
    case Focus::Lower:
        return Lower;
    case Focus::Center:
        return Center;
    case Focus::Upper:
        return Upper;
    case Focus::CutOff:
        return Cut_Off;
    case Focus::Opaque:
        return Opaque;
    case Focus::Apply:
        return CmdApply;
    case Focus::List:
        return LVObj;
    }
    return nullptr;
}

void NewFiltersForm::Draw() {
    m_drawing = true;
    const NewFiltersView& view = m_presenter.View();
    Frame1->setCaption(QString::fromStdString(view.frame1));
    Frame2->setCaption(QString::fromStdString(view.frame2));
    DrawBox(*Producer, view.producer);
    Check1->setChecked(view.check1);
    DrawBox(*FilterName, view.filterName);
    DrawBox(*Code, view.code);
    DrawBox(*Summary, view.summary);
    DrawCombo(*CmbType, view.cmbType);
    // Follows DrawCombo, because refilling the list or setting its index can change the text
    // shown. The view's text is written last and so prevails.
    if (CmbType->text().toStdString() != view.typeText)
        (void)CmbType->setText(QString::fromStdString(view.typeText));
    Label14->setEnabled(view.cmbType.enabled);
    const std::pair<platform::TextBox*, platform::Label*> values[] = {
        {Lower, Label3}, {Center, Label4}, {Upper, Label5}, {Cut_Off, Label7}, {Opaque, Label6}};
    // Runs parallel to the pairs above and must keep their order: index 3 is the cut-off with
    // Label7, index 4 is Opaque with Label6.
    const TextBoxState* states[] = {&view.lower, &view.center, &view.upper, &view.cutOff,
                                    &view.opaque};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        DrawBox(*values[i].first, *states[i]);
        values[i].second->setEnabled(states[i]->enabled);
    }
    DrawButton(*CmdApply, view.apply);
    DrawButton(*CmdReset, view.reset);
    DrawButton(*CmdImport, view.import);
    DrawButton(*CmdDel, view.del);
    DrawButton(*CmdClose, view.close);

    // Lists of equal length are still compared cell by cell, and one changed summary is enough for
    // a rebuild. Equal lists are left alone, since clear() deletes the items and with them the
    // current row and the scroll position.
    bool same = LVObj->topLevelItemCount() == static_cast<int>(view.rows.size());
    for (int i = 0; same && i < LVObj->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LVObj->topLevelItem(i);
        const auto& row = view.rows[static_cast<std::size_t>(i)];
        same =
            item->text(0).toStdString() == row.first && item->text(1).toStdString() == row.second;
    }
    if (!same) {
        LVObj->clear();
        for (const auto& [id, summary] : view.rows)
            LVObj->addTopLevelItem(new QTreeWidgetItem(
                QStringList{QString::fromStdString(id), QString::fromStdString(summary)}));
    }
    // Checked against the list as just drawn. With three rows, 0 to 2 select a row, while -1 or 3
    // clear the selection.
    if (view.selectedRow >= 0 && view.selectedRow < LVObj->topLevelItemCount())
        LVObj->setCurrentItem(LVObj->topLevelItem(view.selectedRow));
    else
        LVObj->clearSelection();

    // The presenter counts its requests, so each is carried out once. If the count goes from 4 to
    // 5 the focus moves, and later drawings with 5 leave it where the person has put it; asking
    // for the same widget again works because the count differs. This comes after the enabled
    // states, as Qt gives no focus to a disabled widget, and before m_drawing is cleared, so that
    // eventFilter ignores the change.
    if (view.focusRequests != m_focusRequests) {
        m_focusRequests = view.focusRequests;
        if (QWidget* widget = FocusWidget(view.focus))
            widget->setFocus();
    }
    m_drawing = false;
}

void NewFiltersForm::onLoad() {
    m_presenter.Load();
    Draw();
}

// Goes through Forward, so what the presenter changes on being shown is drawn at once.
void NewFiltersForm::Shown() {
    Forward([&] { m_presenter.Shown(); });
}

// Reported for every way of unloading, where the start form passes on the close box alone. Nothing
// is drawn afterwards, and cancel is left as it came.
void NewFiltersForm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_presenter.Unloaded();
}

void NewFiltersForm::ShowMessage(const std::string& text, const std::string& title) {
    (void)platform::messageBox(text, title, platform::MB_OK, isVisible() ? this : nullptr);
}

// The import form lives on the stack for the length of this call, so its callback can use this
// form without outliving it. Loading comes first, and a form whose load failed is not shown.
void NewFiltersForm::ShowImportFilter(NewFiltersPresenter& entryForm) {
    ImportFilterForm form(
        entryForm,
        [this] {
            // Draws directly and not through Forward: the import has already changed the
            // presenter, and there is no event left to run.
            Draw();
            raise();
        },
        this);
    form.load();
    if (!form.Presenter().Failed())
        form.showModal();
    // Reached whether the form was shown or not, and after the modal loop has ended.
    form.Presenter().RaiseFailure();
}

// Hides the window without unloading it, so the controls and the presenter keep their state.
void NewFiltersForm::Hide() {
    hide();
}

} // namespace filterdb
