// The "Macro Control" window: its two pages of controls, drawn from its model.
#include <user-interface/shell/ui/macros_form.h>

#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/shell/ui/fcs_expert_main_frm.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/file_dialog.h>
#include <platform/ui/twips.h>

#include <vector>

namespace kyr710 {
namespace {

using platform::placeTwips;

constexpr int kWidth = 6600;
constexpr int kHeight = 6345;
constexpr int kPageLeft = 120;
constexpr int kPageTop = 780;
constexpr int kPageWidth = 6240;
constexpr int kPageHeight = 5040;
constexpr const char* kProjectFilter = "*.kvb|*.kvb|";
constexpr const char* kOpenCaption = "Open";

template <class Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

platform::PackButton* Button(QWidget* parent, const char* name, const char* caption, int left,
                             int top, int width = 1080, int height = 375,
                             const char* toolTip = nullptr) {
    auto* button = Named(new platform::PackButton(parent), name);
    button->setCaption(caption);
    if (toolTip != nullptr)
        button->setToolTip(toolTip);
    placeTwips(*button, left, top, width, height);
    return button;
}

void Caption(QWidget* parent, const char* name, const char* text, int left, int top) {
    auto* label = Named(new platform::Label(parent, text), name);
    placeTwips(*label, left, top, 1000, 255);
}

QStringList Items(const std::vector<std::string>& entries) {
    QStringList items;
    for (const std::string& entry : entries)
        items << QString::fromStdString(entry);
    return items;
}

// The list holds exactly `entries`, `index` selected; refilled only when it differs.
template <class List>
void Show(List& list, const std::vector<std::string>& entries, int index) {
    const QStringList items = Items(entries);
    bool same = list.listCount() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = list.list(i) == items[i];
    if (!same) {
        list.clearList();
        for (const QString& item : items)
            list.addListItem(item);
    }
    if (list.listIndex() != index)
        (void)list.setListIndex(index);
}

} // namespace

MacrosForm::MacrosForm(ShellForms& forms)
    : m_forms(forms), m_model(forms.Functions().State(), forms.Functions().ToolsModule(), *this) {
    setObjectName("MacrosForm");
    setCaption("Macro Control");
    setResizable(false);
    setWindowFlag(Qt::Tool, true); // not in the task bar
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setTwipsSize(kWidth, kHeight);
    BuildPageFrames();
    BuildProjectPage();
    BuildButtonPage();
    Connect();
}

void MacrosForm::BuildPageFrames() {
    Close = Button(this, "Close", "Close", 5160, 180, 1200, 420);
    auto* frame7 = Named(new platform::PackFrame(this), "Frame7");
    placeTwips(*frame7, kPageLeft, 120, 4920, 540);
    const char* const modes[] = {"Edit &Macro", "Assign Macro to &Button"};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new platform::PackRadio(frame7);
        radio->setObjectName(QStringLiteral("CmdMode(%1)").arg(i));
        radio->setCaption(modes[i]);
        placeTwips(*radio, i == 0 ? 120 : 2040, 150, i == 0 ? 1800 : 2760, 300);
        CmdMode.add(i, radio);
    }
    const char* const pages[] = {"Macro", "Define Buttons"};
    for (int i = 0; i < 2; ++i) {
        auto* frame = new platform::PackFrame(this);
        frame->setObjectName(QStringLiteral("DefineButtonFrame(%1)").arg(i));
        frame->setCaption(pages[i]);
        placeTwips(*frame, kPageLeft, kPageTop, kPageWidth, kPageHeight);
        frame->hide();
        DefineButtonFrame.at(i) = frame;
    }
}

void MacrosForm::BuildProjectPage() {
    QWidget* page = DefineButtonFrame[0];
    Caption(page, "LProject", "Project", 120, 330);
    cbLoadedTitles = Named(new platform::ComboBox(page), "cbLoadedTitles");
    placeTwips(*cbLoadedTitles, 1080, 300, 3600, 315);
    cbLoadedProjects = Named(new platform::ComboBox(page), "cbLoadedProjects");
    placeTwips(*cbLoadedProjects, 1080, 300, 3600, 315);
    cbLoadedProjects->hide();
    CmdNewFile = Button(page, "CmdNewFile", "New", 4920, 300);
    CmdLoad = Button(page, "CmdLoad", "Load", 4920, 735);
    CmdSave = Button(page, "CmdSave", "Save", 4920, 1170);
    CmdSaveAs = Button(page, "CmdSaveAs", "SaveAs", 4920, 1605);
    CmdUnload = Button(page, "CmdUnload", "Unload", 4920, 2040);

    Caption(page, "Label5", "Macros", 120, 780);
    LbMacros = Named(new platform::ListBox(page), "LbMacros");
    placeTwips(*LbMacros, 1080, 780, 2400, 2160);
    CmdMacroEdit = Button(page, "CmdMacroEdit", "Edit", 3600, 780, 1080, 375, "Edit a macro");
    CmdMacroRun = Button(page, "CmdMacroRun", "Run", 3600, 1215, 1080, 375, "Runs a macro");
    CmdMacroStep = Button(page, "CmdMacroStep", "Step", 3600, 1650, 1080, 375, "Debug by macro");
    CmdMacroDelete =
        Button(page, "CmdMacroDelete", "Delete", 3600, 2085, 1080, 375, "delete by macro");
    CmdEditor = Button(page, "CmdEditor", "Editor", 3600, 2520, 1080, 375, "Starts the editor");

    Frame1 = Named(new platform::PackFrame(page), "Frame1");
    Frame1->setCaption("Recording");
    placeTwips(*Frame1, 120, 3120, 6000, 1680);
    Label2 = Named(new platform::Label(Frame1, "Rec Name"), "Label2");
    placeTwips(*Label2, 120, 390, 1000, 255);
    EdMacroName = Named(new platform::TextBox(Frame1), "EdMacroName");
    placeTwips(*EdMacroName, 1200, 360, 2640, 315);
    CbEditOnStop = Named(new platform::CheckBox(Frame1, "Edit On Stop"), "CbEditOnStop");
    placeTwips(*CbEditOnStop, 4020, 360, 1860, 315);
    CmdStart = Button(Frame1, "CmdStart", "Start", 120, 960, 1200, 420);
    CmdCancel = Button(Frame1, "CmdCancel", "Cancel", 1440, 960, 1200, 420);
    CmdStop = Button(Frame1, "CmdStop", "Stop", 2760, 960, 1200, 420);
}

void MacrosForm::BuildButtonPage() {
    QWidget* page = DefineButtonFrame[1];
    Caption(page, "LButton", "Button", 120, 330);
    CbButtonSelect = Named(new platform::ComboBox(page), "CbButtonSelect");
    placeTwips(*CbButtonSelect, 1200, 300, 2400, 315);
    Caption(page, "Label1", "Text", 120, 870);
    EdButtonMacroText = Named(new platform::TextBox(page), "EdButtonMacroText");
    placeTwips(*EdButtonMacroText, 1200, 840, 3600, 315);
    Caption(page, "Label3", "Project", 120, 1410);
    EdButtonMacroFile = Named(new platform::TextBox(page), "EdButtonMacroFile");
    placeTwips(*EdButtonMacroFile, 1200, 1380, 3600, 315);
    EdButtonMacroFile->setEnabled(false);
    CmdButtonFileSelect = Button(page, "CmdButtonFileSelect", "...", 4920, 1380, 480, 315);
    Caption(page, "Label4", "Macros", 120, 1950);
    CbButtonMacroName =
        Named(new platform::ComboBox(page, platform::ComboBox::Style::DropDownCombo),
              "CbButtonMacroName");
    placeTwips(*CbButtonMacroName, 1200, 1920, 3600, 315);
    CmdDelete = Button(page, "CmdDelete", "Delete", 1200, 2640, 1200, 420);
    CmdApply = Button(page, "CmdApply", "Apply", 2640, 2640, 1200, 420);
}

void MacrosForm::Connect() {
    const auto click = [this](platform::PackButton* button, std::function<void()> command) {
        connect(button, &platform::PackButton::clicked, this,
                [this, command = std::move(command)] { Act(command); });
    };
    MacrosFormModel& m = m_model;
    connect(Close, &platform::PackButton::clicked, this, [this] { hide(); });
    CmdMode.on(&platform::PackRadio::selected,
               [this](int page) { OnChoice([this, page] { m_model.SelectPage(page); }); });
    connect(cbLoadedTitles, &platform::ComboBox::listIndexChanged, this,
            [this](int index) { OnChoice([this, index] { m_model.SelectTitle(index); }); });
    connect(LbMacros, &platform::ListBox::listIndexChanged, this,
            [this](int index) { OnChoice([this, index] { m_model.SelectMacro(index); }); });
    click(CmdNewFile, [&m] { m.NewProject(); });
    click(CmdLoad, [&m] { m.LoadProject(); });
    click(CmdSave, [&m] { m.SaveProject(); });
    click(CmdSaveAs, [&m] { m.SaveProjectAs(); });
    click(CmdUnload, [&m] { m.UnloadProject(); });
    click(CmdMacroEdit, [&m] { m.EditMacro(); });
    click(CmdMacroRun, [&m] { m.RunMacro(); });
    click(CmdMacroStep, [&m] { m.StepMacro(); });
    click(CmdMacroDelete, [&m] { m.DeleteMacro(); });
    click(CmdEditor, [&m] { m.ShowEditor(); });
    click(CmdStart, [this] { m_model.StartRecording(EdMacroName->text().toStdString()); });
    click(CmdStop, [this] { m_model.StopRecording(CbEditOnStop->value() == 1); });
    click(CmdCancel, [&m] { m.CancelRecording(); });

    connect(CbButtonSelect, &platform::ComboBox::listIndexChanged, this,
            [this](int index) { OnChoice([this, index] { m_model.SelectButton(index); }); });
    connect(EdButtonMacroText, &QLineEdit::textChanged, this, [this](const QString& text) {
        OnChoice([this, caption = text.toStdString()] { m_model.SetButtonCaption(caption); });
    });
    connect(CbButtonMacroName, &platform::ComboBox::listIndexChanged, this,
            [this](int index) { OnChoice([this, index] { m_model.ChooseButtonMacro(index); }); });
    click(CmdButtonFileSelect, [&m] { m.ChooseButtonFile(); });
    click(CmdDelete, [&m] { m.DeleteButton(); });
    click(CmdApply, [&m] { m.Apply(); });
}

void MacrosForm::Act(const std::function<void()>& command) {
    (void)m_forms.Guarded(command);
    Draw();
}

void MacrosForm::OnChoice(const std::function<void()>& command) {
    if (!m_drawing)
        Act(command);
}

void MacrosForm::Draw() {
    const MacrosFormView& view = m_model.View();
    const bool outer = m_drawing;
    m_drawing = true;
    for (int page = 0; page < 2; ++page)
        DefineButtonFrame.at(page)->setVisible(page == view.page);
    CmdMode[view.page]->setValue(true);
    Show(*cbLoadedTitles, view.titles, view.title);
    Show(*cbLoadedProjects, view.titles, view.title);
    Show(*LbMacros, view.macros, view.macro);
    for (QWidget* control : std::initializer_list<QWidget*>{EdMacroName, CmdStart, CmdCancel,
                                                            CmdStop, CbEditOnStop, Label2})
        control->setEnabled(view.recordingEnabled);
    Show(*CbButtonSelect, view.buttons, view.button);
    CbButtonSelect->setPlaceholderText(QString::fromStdString(view.buttonText));
    EdButtonMacroFile->setText(QString::fromStdString(view.buttonProject));
    // Set only when it differs, so that the cursor stays where the person types.
    if (EdButtonMacroText->text().toStdString() != view.buttonCaption)
        EdButtonMacroText->setText(QString::fromStdString(view.buttonCaption));
    Show(*CbButtonMacroName, view.buttonMacros, -1);
    (void)CbButtonMacroName->setText(QString::fromStdString(view.buttonMacro));
    m_drawing = outer;
}

void MacrosForm::onLoad() {
    const ShellState& state = m_forms.Functions().State();
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    RestoreFormPosition(*this, state);
    StyleControls(*this);
    setTwipsSize(kWidth, kHeight);
    setKeyPreview(true);
    Act([this] { m_model.Load(); });
}

void MacrosForm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    (void)m_forms.Guarded([this] { m_model.Unloaded(); });
    SaveFormPosition(*this, m_forms.Functions().State());
}

std::optional<std::string> MacrosForm::ChooseProjectFile(const std::string& folder) {
    platform::FileDialogOptions options;
    options.caption = kOpenCaption;
    options.filter = kProjectFilter;
    options.initialPath = folder;
    return platform::getOpenFileName(options, this);
}

bool MacrosForm::IsMainWindowVisible(EventForm window) {
    const QWidget* shown = nullptr;
    if (window == EventForm::ExpertMainFrm)
        shown = m_forms.expertMainFrm.ifLoaded();
    else if (window == EventForm::FcsExpertMainFrm)
        shown = m_forms.fcsExpertMainFrm.ifLoaded();
    return shown != nullptr && shown->isVisible();
}

void MacrosForm::FillMacroFrame(EventForm window) {
    if (window == EventForm::ExpertMainFrm) {
        if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
            expert->FillMacroFrame();
    } else if (window == EventForm::FcsExpertMainFrm) {
        if (FcsExpertMainFrm* correlation = m_forms.fcsExpertMainFrm.ifLoaded())
            correlation->FillMacroFrame();
    }
}

} // namespace kyr710
