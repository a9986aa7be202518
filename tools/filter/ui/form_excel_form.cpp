// The workbook configurations' controls, placed in twips, drawn from the presenter.
#include <tools/filter/ui/form_excel_form.h>

#include <tools/filter/ui/list_drawing.h>
#include <tools/filter/ui/workbook_dialog.h>

#include <platform/ui/message_box.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/twips.h>

namespace filterdb {
namespace {

// Builds the window of the workbook configurations and keeps it equal to its presenter's view. The
// constructor creates the controls, connects them and draws once; onLoad then lets the presenter
// load and draws the result. A person's action goes through Forward, which runs the presenter's
// event and copies the view back with Draw, while m_drawing drops events that arrive during the
// copying. The presenter calls back through the host methods for messages, the file choice and
// closing, so the form can be unloaded in the middle of an event.
constexpr platform::OleColor kRed = 0x0000FF;
constexpr platform::OleColor kSheetWhite = 0xFFFFFF;
constexpr int kSheetRowTop = 540;
// With eight positions the last row ends at 540 + 7 * 600 + 540 = 5280, inside the frame's height
// of 5400.
constexpr int kSheetRowPitch = 600;

// For texts that stay fixed: the callers drop the returned pointer, the parent owns the label and
// Draw never touches it.
platform::Label* Caption(QWidget* parent, const char* text, int left, int top, int width) {
    auto* label = new platform::Label(parent, text);
    platform::placeTwips(*label, left, top, width, 255);
    return label;
}

} // namespace

// The presenter receives the form as host before the controls exist, so it must not cause a
// drawing from its own constructor.
FormExcelForm::FormExcelForm(Tool& tool, QWidget* owner)
    : platform::Form(owner), m_presenter(tool, *this), m_placement(*this, kFormExcelName) {
    setCaption(kFormExcelCaption);
    setObjectName(kFormExcelName);
    setTwipsSize(6600, 7740);

    Caption(this, "ExcelFile", 120, 120, 2000);
    ExcelFile = new platform::TextBox(this);
    // The path cannot be typed; it changes through Browse and the presenter's view.
    ExcelFile->setEnabled(false);
    platform::placeTwips(*ExcelFile, 120, 360, 4980, 315);
    Browse = new platform::PackButton(this);
    platform::placeTwips(*Browse, 5220, 300, 1200, 420);
    Caption(this, "Name", 120, 840, 2000);
    CmbPaket = new platform::ComboBox(this);
    platform::placeTwips(*CmbPaket, 120, 1080, 3000, 315);
    Caption(this, "Wheele Name", 3300, 840, 2000);
    IDAvailable = new platform::ComboBox(this);
    platform::placeTwips(*IDAvailable, 3300, 1080, 2000, 315);
    LStore = new platform::Label(this);
    // An OLE colour keeps red in its lowest byte, so 0x0000FF is red and not blue.
    LStore->setForeColor(kRed);
    platform::placeTwips(*LStore, 5400, 1110, 1080, 255);

    ModeFrame = new platform::PackFrame(this);
    platform::placeTwips(*ModeFrame, 120, 1560, 6360, 5400);
    Caption(ModeFrame, "Position", 120, 300, 720);
    Caption(ModeFrame, "Name", 840, 300, 2000);
    Caption(ModeFrame, "ID", 3720, 300, 1000);
    for (int r = 0; r < kWorkbookPositions; ++r) {
        auto* row = new platform::PackFrame(ModeFrame);
        platform::placeTwips(*row, 60, kSheetRowTop + r * kSheetRowPitch, 6240, 540);
        FrmObjective.add(r, row);
        auto* position = new platform::Label(row, QString::number(r + 1));
        position->setAlignment(2);
        platform::placeTwips(*position, 60, 120, 600, 300);
        LbPosition.add(r, position);
        auto* name = new platform::Label(row);
        // A label dressed as a white box: the row shows the wheel's content, and no signal is
        // connected that could change it.
        name->setBackColor(kSheetWhite);
        name->setFrameShape(QFrame::Box);
        platform::placeTwips(*name, 720, 120, 2880, 300);
        FilterName.add(r, name);
        auto* code = new platform::Label(row);
        code->setBackColor(kSheetWhite);
        code->setFrameShape(QFrame::Box);
        platform::placeTwips(*code, 3660, 120, 2400, 300);
        IDPotential.add(r, code);
    }
    CmdStore = new platform::PackButton(this);
    platform::placeTwips(*CmdStore, 120, 7080, 1500, 420);
    CmdClose = new platform::PackButton(this);
    platform::placeTwips(*CmdClose, 4980, 7080, 1500, 420);

    connect(Browse, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.BrowseClicked(); }); });
    // activated also comes when the entry already shown is picked again, so the presenter has to
    // accept a repeated index.
    connect(CmbPaket, &QComboBox::activated, this,
            [this](int index) { Forward([&] { m_presenter.PackageChosen(index); }); });
    connect(IDAvailable, &QComboBox::activated, this,
            [this](int index) { Forward([&] { m_presenter.WheelChosen(index); }); });
    connect(CmdStore, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.StoreClicked(); }); });
    connect(CmdClose, &QAbstractButton::clicked, this,
            [this] { Forward([&] { m_presenter.CloseClicked(); }); });
    Draw();
}

template <class Event>
void FormExcelForm::Forward(Event&& event) {
    if (m_drawing)
        return;
    event();
    // The event may have ended in Unload. A form that is no longer loaded is left undrawn.
    if (isLoaded())
        Draw();
}

void FormExcelForm::Draw() {
    m_drawing = true;
    const FormExcelView& view = m_presenter.View();
    ExcelFile->setText(QString::fromStdString(view.excelFile));
    Browse->setCaption(QString::fromStdString(view.browse.caption));
    DrawCombo(*CmbPaket, view.cmbPaket);
    DrawCombo(*IDAvailable, view.idAvailable);
    LStore->setCaption(QString::fromStdString(view.lStore.caption));
    LStore->setVisible(view.lStore.visible);
    CmdStore->setCaption(QString::fromStdString(view.cmdStore.caption));
    CmdStore->setEnabled(view.cmdStore.enabled);
    CmdStore->setVisible(view.cmdStore.visible);
    CmdClose->setCaption(QString::fromStdString(view.close.caption));
    ModeFrame->setCaption(QString::fromStdString(view.modeFrame));
    for (int r = 0; r < kWorkbookPositions; ++r) {
        const WorkbookPosition& row = view.rows[static_cast<std::size_t>(r)];
        FilterName[r]->setCaption(QString::fromStdString(row.filterName));
        IDPotential[r]->setCaption(QString::fromStdString(row.code));
        // A position that is not visible loses its name and code boxes, while its frame and number
        // stay. The start form differs here and hides the whole row.
        FilterName[r]->setVisible(row.visible);
        IDPotential[r]->setVisible(row.visible);
    }
    m_drawing = false;
}

// Draws even after a failed load. Whoever called load() asks the presenter for the failure before
// showing the form.
void FormExcelForm::onLoad() {
    m_presenter.Load();
    Draw();
}

void FormExcelForm::ShowMessage(const std::string& text, const std::string& title) {
    (void)platform::messageBox(text, title, platform::MB_OK, isVisible() ? this : nullptr);
}

void FormExcelForm::Unload() {
    // During its load the form is not loaded yet: it is then only kept from showing.
    if (!unload())
        hide();
}

std::optional<std::string> FormExcelForm::ChooseWorkbook(const std::string& current) {
    return ChooseWorkbookFile(current, this);
}

} // namespace filterdb
