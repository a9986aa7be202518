// The start form's controls, placed in twips, drawn from the presenter.
#include <tools/filter/ui/filter_control_form.h>

#include <tools/filter/ui/form_excel_form.h>
#include <tools/filter/ui/list_drawing.h>
#include <tools/filter/ui/sales_filters_form.h>

#include <platform/ui/dialog_static_text.h>
#include <platform/ui/file_dialog.h>
#include <platform/ui/message_box.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/twips.h>

#include <QCoreApplication>
#include <QFont>
#include <QTimer>

namespace filterdb {
namespace {

// Places inside a mode frame, twips.
constexpr int kSelectorTop = 600;
// The selector line at 600 is 405 high and ends at 1005, so the second line starts 45 twips below
// it.
constexpr int kSecondSelectorTop = 1050;
constexpr int kSelectorLeft = 1920;
constexpr int kSelectorHeight = 405;
constexpr int kHeadingTop = 1560;
constexpr int kRowTop = 1800;
constexpr int kRowPitch = 690;
constexpr int kRowLeft = 120;
constexpr int kRowWidth = 5835;
constexpr int kRowHeight = 645;
// Column places count from the left edge of a row, not of the mode frame. The headings stand
// directly on the mode frame and add kRowLeft: "Name" goes to 120 + 960 = 1080, above the filter
// boxes.
constexpr int kPositionLeft = 60;
constexpr int kPositionWidth = 840;
constexpr int kFilterLeft = 960;
constexpr int kFilterWidth = 3060;
constexpr int kCodeLeft = 4080;
constexpr int kCodeWidth = 1635;
// The eighth row ends at 1800 + 7 * 690 + 645 = 7275, which leaves 165 twips above the buttons. A
// larger pitch or one more row has to move this as well.
constexpr int kButtonTop = 7440;

// The grey of the frames' top-right labels.
constexpr platform::OleColor kLabelGrey = 0x808080;
constexpr platform::OleColor kWhite = 0xFFFFFF;

// The selectors of the second line: the correlation wheels' and MBS, DBS.
bool OnSecondLine(int s) {
    return s >= 13;
}

// Wide enough for the selector's longest caption.
int SelectorWidth(int s) {
    // The conditional binds weaker than the or: either test alone is enough for 960.
    return Selector(s).mode == 2 || s >= 15 ? 960 : 720;
}

// Sets what all widgets share. Captions and radio values stay with the caller.
void DrawControl(QWidget& widget, const ControlState& state) {
    widget.setEnabled(state.enabled);
    widget.setVisible(state.visible);
}

} // namespace

// The presenter is given this form as its host before any control exists, so its constructor must
// not call a host method that draws. Members are initialised in the header's order, which puts
// m_tool before the presenter that uses it.
FilterControlForm::FilterControlForm(std::string commandLine, WheelSetup& setup)
    : m_commandLine(std::move(commandLine)), m_presenter(m_tool, *this, setup),
      m_placement(*this, kFormName), m_newFilters([this] {
          // Runs later than this constructor, when the slot first builds the form. It captures
          // this and not a view, so the presenter is asked at that moment. The slot is declared
          // after m_tool and is therefore destroyed before it, as the form it holds was given the
          // tool by reference.
          return std::make_unique<NewFiltersForm>(m_tool, m_presenter.View());
      }) {
    setCaption(kFormCaption);
    setObjectName(kFormName);
    // The order matters: Connect and Draw both dereference the controls that Build creates.
    Build();
    Connect();
    Draw();
}

// Creates the controls without their state; buttons and radios get their captions in Draw. The Qt
// parent owns each widget, so the member pointers are never deleted here. A twip is 1/1440 inch,
// which makes 15 twips a pixel at 96 dpi.
void FilterControlForm::Build() {
    Label8 = new platform::Label(this, "System Database");
    platform::placeTwips(*Label8, 120, 120, 2400, 255);
    Database = new platform::Label(this);
    platform::placeTwips(*Database, 120, 570, 6960, 255);
    Browse = new platform::PackButton(this);
    platform::placeTwips(*Browse, 5760, 120, 1200, 420);
    // Both arrays take their size from kModeCount. If that grew without new numbers here, the
    // added entries would be 0 and their radio would have no width.
    static constexpr std::array<int, kModeCount> modeLeft{120, 2340, 4800};
    static constexpr std::array<int, kModeCount> modeWidth{2160, 2400, 2400};
    for (int m = 0; m < kModeCount; ++m) {
        auto* radio = new platform::PackRadio(this);
        platform::placeTwips(*radio, modeLeft[static_cast<std::size_t>(m)], 840,
                             modeWidth[static_cast<std::size_t>(m)], 330);
        RbMode.add(m, radio);
    }
    for (int m = 0; m < kModeCount; ++m)
        BuildModeFrame(m);
    CmdFile = new platform::PackButton(this);
    platform::placeTwips(*CmdFile, design::kFrameLeft, 9480, 1500, 420);
    CmdClose = new platform::PackButton(this);
    platform::placeTwips(*CmdClose, design::kFrameLeft + design::kFrameWidth - 1500, 9480, 1500,
                         420);
}

// Builds one mode's frame with its children. Frame, headings and buttons are filed under the mode,
// selectors under their number across all modes, so the index a signal delivers is already the one
// the presenter works with.
void FilterControlForm::BuildModeFrame(int mode) {
    auto* frame = new platform::PackFrame(this);
    frame->setCaption(QString::fromUtf8(kModeCaptions[static_cast<std::size_t>(mode)].data()));
    // The frames are all built at the same place. Draw moves them to the view's left and top and
    // shows or hides them; the size set here stays.
    platform::placeTwips(*frame, design::kFrameLeft, design::kFrameTop, design::kFrameWidth,
                         design::kFrameHeight);
    ModeFrame.add(mode, frame);

    auto* wheelLabel = new platform::Label(frame, "Filter-Wheel No. ");
    QFont font = wheelLabel->font();
    font.setPointSizeF(9.75);
    wheelLabel->setFont(font);
    platform::placeTwips(*wheelLabel, 240, kSelectorTop + 30, 1680, 330);
    Label7.add(mode, wheelLabel);

    // The selectors of a frame are its children, and so one group.
    std::array<int, 2> next{kSelectorLeft, kSelectorLeft};
    // Goes through the selectors of all modes and keeps this mode's own, so they are placed from
    // left to right in the order of their numbers.
    for (int s = 0; s < kSelectorCount; ++s) {
        if (Selector(s).mode != mode)
            continue;
        auto* selector = new platform::PackRadio(frame);
        const std::size_t line = OnSecondLine(s) ? 1 : 0;
        platform::placeTwips(*selector, next[line], line ? kSecondSelectorTop : kSelectorTop,
                             SelectorWidth(s), kSelectorHeight);
        // Each line keeps its own left edge. After a 720 wide selector the next one on that line
        // starts at 1920 + 720 = 2640, while the other line's edge stays where it was.
        next[line] += SelectorWidth(s);
        CmdNr.add(s, selector);
    }

    auto heading = [frame](const char* text, int left, int width) {
        auto* label = new platform::Label(frame, text);
        platform::placeTwips(*label, left, kHeadingTop, width, 240);
        return label;
    };
    Label1.add(mode, heading("Position", kRowLeft + kPositionLeft, kPositionWidth));
    Label2.add(mode, heading("Name", kRowLeft + kFilterLeft, 1500));
    Label4.add(mode, heading("ID", kRowLeft + kCodeLeft, 900));

    for (int p = 0; p < kRowsPerMode; ++p) {
        // Row numbers run on across the modes and match the index into the view's rows, which Draw
        // relies on. The number shown to the person starts again at 1 in each frame.
        const int r = BaseRow(mode) + p;
        auto* row = new platform::PackFrame(frame);
        platform::placeTwips(*row, kRowLeft, kRowTop + p * kRowPitch, kRowWidth, kRowHeight);
        FrmObjective.add(r, row);
        auto* position = new platform::Label(row, QString::number(p + 1));
        // The qualified name makes sure that QLabel's own setter receives the Qt flags, vertical
        // centring included.
        position->QLabel::setAlignment(Qt::AlignCenter); // beside the lists' text
        platform::placeTwips(*position, kPositionLeft, 120, kPositionWidth, 405);
        LbPosition.add(r, position);
        auto* filter = new platform::ComboBox(row);
        platform::placeTwips(*filter, kFilterLeft, 120, kFilterWidth, 405);
        CmbFilter.add(r, filter);
        auto* code = new platform::ComboBox(row);
        platform::placeTwips(*code, kCodeLeft, 120, kCodeWidth, 405);
        CmbIDPotential.add(r, code);
    }

    auto* edit = new platform::PackButton(frame);
    platform::placeTwips(*edit, 240, kButtonTop, 1800, 420);
    CmdEdit.add(mode, edit);
    auto* store = new platform::PackButton(frame);
    // Mirrors the edit button: 240 twips in from the right edge, less the button's own width of
    // 1800.
    platform::placeTwips(*store, design::kFrameWidth - 240 - 1800, kButtonTop, 1800, 420);
    CmdStore.add(mode, store);

    auto* grey = new platform::PackStaticText(frame);
    grey->setBackColor(kLabelGrey);
    grey->setForeColor(kWhite);
    grey->setAlignment(Qt::AlignCenter);
    platform::placeTwips(*grey, 2880, 210, 3000, 300);
    // Mode 1 has Stativ in place of a Config label. The two Config labels are numbered without a
    // gap, so mode 0 uses index 0 and mode 2 uses index 1, the numbering that Draw and the view's
    // config share.
    if (mode == 1)
        Stativ = grey;
    else
        Config.add(mode == 0 ? 0 : 1, grey);
}

// Connects signals that Qt sends for a person's action and not when code sets a value, so drawing
// does not answer itself. The inner lambdas may capture by reference, because Forward runs them
// before it returns.
void FilterControlForm::Connect() {
    RbMode.on(&QAbstractButton::clicked,
              [this](int n, bool) { Forward([&] { m_presenter.ModeClicked(n); }); });
    CmdNr.on(&QAbstractButton::clicked,
             [this](int s, bool) { Forward([&] { m_presenter.SelectorClicked(s); }); });
    // A person's choice, also of the entry already shown.
    CmbFilter.on(&QComboBox::activated, [this](int r, int index) {
        Forward([&] { m_presenter.FilterChosen(r, index); });
    });
    CmbIDPotential.on(&QComboBox::activated, [this](int r, int index) {
        Forward([&] { m_presenter.CodeChosen(r, index); });
    });
    CmdStore.on(&QAbstractButton::clicked,
                [this](int m, bool) { Forward([&] { m_presenter.StoreClicked(m); }); });
    CmdEdit.on(&QAbstractButton::clicked,
               [this](int m, bool) { Forward([&] { m_presenter.EditClicked(m); }); });
    connect(Browse, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.BrowseClicked(); }); });
    connect(CmdClose, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.CloseClicked(); }); });
    connect(CmdFile, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.FileClicked(); }); });
}

// An event that arrives while Draw is setting controls is dropped, not kept for later. While
// event() itself runs, m_drawing is false, so the presenter may call Repaint or open a modal
// window from inside it. The last Draw then shows whatever state the event left behind.
template <class Event>
void FilterControlForm::Forward(Event&& event) {
    if (m_drawing)
        return;
    event();
    Draw();
}

// Copies the whole view into the controls, whatever the event changed, so it can be called at any
// time after Build. It must reach the end where m_drawing is cleared: a return in between would
// leave Forward dropping every later event.
void FilterControlForm::Draw() {
    m_drawing = true;
    const FilterControlView& view = m_presenter.View();
    Database->setCaption(QString::fromStdString(view.database));
    Database->setToolTip(Database->caption());
    Browse->setCaption(QString::fromStdString(view.browse.caption));
    DrawControl(*Browse, view.browse);
    CmdClose->setCaption(QString::fromStdString(view.close.caption));
    DrawControl(*CmdClose, view.close);
    CmdFile->setCaption(QString::fromStdString(view.cmdFile.caption));
    DrawControl(*CmdFile, view.cmdFile);
    for (int m = 0; m < kModeCount; ++m) {
        const auto i = static_cast<std::size_t>(m);
        platform::PackRadio& mode = *RbMode[m];
        mode.setCaption(QString::fromStdString(view.rbMode[i].caption));
        DrawControl(mode, view.rbMode[i]);
        // Qt has already checked the clicked radio when the presenter hears of it. The presenter's
        // value is written over that, in case it kept another mode.
        mode.setValue(view.rbMode[i].value);
        platform::PackFrame& frame = *ModeFrame[m];
        frame.move(platform::twipsToPixels(view.modeFrame[i].left),
                   platform::twipsToPixels(view.modeFrame[i].top));
        frame.setVisible(view.modeFrame[i].visible);
        CmdEdit[m]->setCaption(QString::fromStdString(view.cmdEdit[i].caption));
        DrawControl(*CmdEdit[m], view.cmdEdit[i]);
        CmdStore[m]->setCaption(QString::fromStdString(view.cmdStore[i].caption));
        DrawControl(*CmdStore[m], view.cmdStore[i]);
    }
    for (int s = 0; s < kSelectorCount; ++s) {
        const RadioState& state = view.cmdNr[static_cast<std::size_t>(s)];
        platform::PackRadio& selector = *CmdNr[s];
        selector.setCaption(QString::fromStdString(state.caption));
        DrawControl(selector, state);
        selector.setValue(state.value);
    }
    for (int c = 0; c < 2; ++c) {
        // The configuration's name comes with its "&" doubled, as a label caption must.
        Config[c]->setCaption(platform::StripMnemonic(
            QString::fromStdString(view.config[static_cast<std::size_t>(c)].caption)));
        DrawControl(*Config[c], view.config[static_cast<std::size_t>(c)]);
    }
    Stativ->setCaption(QString::fromStdString(view.stativ.caption));
    DrawControl(*Stativ, view.stativ);
    for (int r = 0; r < kRowCount; ++r) {
        const PositionRow& row = view.rows[static_cast<std::size_t>(r)];
        DrawCombo(*CmbFilter[r], row.filter);
        DrawCombo(*CmbIDPotential[r], row.code);
        // The boxes of hidden rows are drawn too, so a row that appears is already up to date.
        // Hiding the frame hides the number and both boxes with it.
        FrmObjective[r]->setVisible(row.visible);
    }
    // Compared in pixels, the unit of size(), so that an unchanged view does not resize the window
    // at each event.
    if (size() != QSize(platform::twipsToPixels(view.width), platform::twipsToPixels(view.height)))
        setTwipsSize(view.width, view.height);
    m_drawing = false;
}

// The constructor drew the view as it was before loading, so it is drawn again here.
void FilterControlForm::onLoad() {
    m_presenter.Load(m_commandLine);
    Draw();
}

// Only the close box is reported from here; the Close button reaches the presenter through
// CloseClicked. Cancel is left untouched, so this method never stops an unload.
void FilterControlForm::onUnload(bool& /*cancel*/, UnloadMode mode) {
    if (mode == UnloadMode::CloseBox)
        m_presenter.CloseBoxClicked();
}

void FilterControlForm::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (m_shown)
        return;
    // Set before the timer is started, so a second show event cannot schedule another activation.
    // The timer has this form as its context and is dropped if the form is destroyed first.
    m_shown = true;
    // Form_Activate follows the first show, once the window is up.
    QTimer::singleShot(0, this, [this] { Forward([&] { m_presenter.Activate(); }); });
}

// ---- FilterControlHost --------------------------------------------------------------------

void FilterControlForm::ShowMessage(const std::string& text, const std::string& title) {
    (void)platform::messageBox(text, title, platform::MB_OK, isVisible() ? this : nullptr);
}

// Hands the dialog's result back without storing it. The path label changes when the presenter's
// view does, at the next Draw. In the filter, the text before the bar is what the person reads and
// the text after it is the pattern.
std::optional<std::string> FilterControlForm::ChooseDatabase(const std::string& current) {
    platform::FileDialogOptions options;
    options.caption = "Open";
    options.filter = "*.mdb|*.mdb";
    options.initialPath = current;
    return platform::getOpenFileName(options, this);
}

// Lets the presenter show a state in the middle of a longer event. Draw sets the controls, and
// repaint() paints at once instead of waiting for the event loop, which does not run until the
// event returns.
void FilterControlForm::Repaint() {
    Draw();
    if (isVisible())
        repaint();
}

// The sales form shares this form's slot, so both work with the same new-filter form. RaiseFailure
// is called once showModal has returned, outside the modal loop.
void FilterControlForm::ShowSalesFilters() {
    SalesFiltersForm form(m_tool, m_presenter.View(), m_newFilters, this);
    form.showModal();
    form.Presenter().RaiseFailure();
}

// Loaded before it is shown, so that a form whose load failed never appears. RaiseFailure runs in
// both cases, after the form was closed or in place of showing it.
void FilterControlForm::ShowFormExcel() {
    FormExcelForm form(m_tool, this);
    form.load();
    if (!form.Presenter().Failed())
        form.showModal();
    form.Presenter().RaiseFailure();
}

void FilterControlForm::UnloadNewFilters() {
    m_newFilters.unload();
}

// exit() only asks the event loop to end and then returns. The presenter's event still finishes
// and Forward still draws, so the controls must stay usable after this call; hiding first takes
// the window away without waiting for that.
void FilterControlForm::EndProgram(int code) {
    hide();
    QCoreApplication::exit(code);
}

} // namespace filterdb
