// The database window's tool bar.
#include <data-server/database/document/ui/database_dialog_bar.h>

#include <data-server/database/database_texts.h>
#include <data-server/database/document/database_document.h>
#include <data-server/database/document/ui/database_button_pictures.h>
#include <data-server/database/document/ui/database_strip_tips.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>

#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>

#include <QPainter>

namespace ostra {

namespace {

namespace Cmd = DatabaseCommand;
namespace Bmp = DatabaseBitmap;
namespace S = ButtonStyle;
constexpr std::uint32_t kOn = ButtonState::kEnabled;
constexpr std::uint32_t kOff = 0;

// One row of the bar. Create builds the strip from these rows and ShowStates walks them again, so
// a new button needs only a row here and a state in the document.
struct ToolButton {
    std::int32_t command;
    int bitmap;
    std::uint32_t label;
    std::uint32_t style;
    std::uint32_t state;
};

// Top to bottom; a command of 0 is a separator.
constexpr ToolButton kButtons[] = {
    {Cmd::kForm, Bmp::kForm, DatabaseStringId::kLabelForm, S::kRadio, kOn | ButtonState::kChecked},
    {Cmd::kGallery, Bmp::kGallery, DatabaseStringId::kLabelGallery, S::kRadio, kOn},
    {Cmd::kTable, Bmp::kTable, DatabaseStringId::kLabelTable, S::kRadio, kOn},
    {0, 0, 0, S::kStatic, 0},
    {Cmd::kLoad, Bmp::kLoad, DatabaseStringId::kLabelLoad, S::kPush, kOff},
    {Cmd::kSubset, Bmp::kSubset, DatabaseStringId::kLabelSubset, S::kPush, kOff},
    {Cmd::kReuse, Bmp::kReuse, DatabaseStringId::kLabelReuse, S::kPush, kOff},
    {Cmd::kRefresh, Bmp::kRefresh, DatabaseStringId::kLabelRefresh, S::kPush, kOn},
    {0, 0, 0, S::kStatic, 0},
    {Cmd::kCopy, Bmp::kCopy, DatabaseStringId::kLabelCopy, S::kPush, kOff},
    {Cmd::kPaste, Bmp::kPaste, DatabaseStringId::kLabelPaste, S::kPush, kOff},
    {0, 0, 0, S::kStatic, 0},
    {Cmd::kEditFilter, Bmp::kEditFilter, DatabaseStringId::kLabelEditFilter, S::kPush, kOn},
    {Cmd::kFilterSwitch, Bmp::kFilterSwitch, DatabaseStringId::kLabelFilterSwitch, S::kToggle,
     kOff},
    {0, 0, 0, S::kStatic, 0},
    {Cmd::kDelete, Bmp::kDelete, DatabaseStringId::kLabelDelete, S::kPush, kOff},
};

} // namespace

CDatabaseDialogBar::CDatabaseDialogBar() : m_strip(std::make_unique<CKyrToolbarControl>()) {}

// Defined here because the header only declares CKyrToolbarControl, and the unique_ptr needs the
// complete type to delete it.
CDatabaseDialogBar::~CDatabaseDialogBar() = default;

// The order matters: the pictures are registered before the strip refers to them by id, and the
// strip exists before it gets texts and is measured. The first step that fails ends the call with
// false.
bool CDatabaseDialogBar::Create(QWidget* frame) {
    EnsureDatabaseButtonPictures();
    if (!CExtendedDialogBar::Create(frame, platform::WS_VISIBLE, 0))
        return false;
    std::vector<ToolbarButtonSpec> specs;
    // Separators go in as well, with command 0, so the strip keeps the order of the table.
    for (const ToolButton& b : kButtons)
        specs.push_back({b.command, b.bitmap, 0, b.style, b.state});
    if (!m_strip->Create(this, nullptr, specs))
        return false;
    // Texts are set by command, and the separators share command 0, so rows without a label are
    // skipped.
    for (const ToolButton& b : kButtons)
        if (b.label != 0)
            m_strip->SetButtonText(b.command, DatabaseText(b.label));
    m_strip->SetLayout(0, 1, true);
    QRect natural;
    if (!m_strip->CalcLayoutSize(natural))
        return false;
    // Leaves a margin of 4 pixels at the left and top; CalcLayoutSize adds the same at the right
    // and bottom.
    m_stripRect = natural.translated(4, 4);
    m_strip->SetWindowRect(m_stripRect, true);
    // Events of the strip now pass through eventFilter below, which shows the buttons' tips.
    m_strip->installEventFilter(this);
    return true;
}

// The size is fixed by the strip, whatever room is offered. QRect::right() is the last pixel
// inside, hence the + 1: a strip 50 wide at x = 4 has right() 53 and gives 4 + 50 + 4 = 58. The
// result has meaning only after Create has set the rectangle.
QSize CDatabaseDialogBar::CalcLayoutSize(int, int) {
    return {m_stripRect.right() + 1 + 4, m_stripRect.bottom() + 1 + 4};
}

void CDatabaseDialogBar::SetViewButton(int type) {
    // The types do not follow the buttons from top to bottom, where Gallery comes before Table. A
    // type other than 0 and 1 checks Gallery.
    const std::int32_t button = type == 0 ? Cmd::kForm : type == 1 ? Cmd::kTable : Cmd::kGallery;
    m_strip->SetCheck(button, true);
}

void CDatabaseDialogBar::EnableButton(std::int32_t command, bool enable) {
    m_strip->EnableButton(command, enable);
}

void CDatabaseDialogBar::EnableFilterSwitch(bool enable) {
    m_strip->EnableButton(Cmd::kFilterSwitch, enable);
}

void CDatabaseDialogBar::CheckFilterSwitch(bool check) {
    m_strip->SetCheck(Cmd::kFilterSwitch, check);
}

bool CDatabaseDialogBar::IsFilterOn() const {
    return m_strip->IsChecked(Cmd::kFilterSwitch) != 0;
}

// Enabling is copied for each button, but checks only for the toggle and for a radio button that
// is checked. If the document has no view checked, the strip keeps the one it showed.
void CDatabaseDialogBar::ShowStates(const CDatabaseDocument& document) {
    for (const ToolButton& b : kButtons) {
        // A separator has no command under which the document could hold a state.
        if (b.command == 0)
            continue;
        const DatabaseButtonState& state = document.Button(b.command);
        m_strip->EnableButton(b.command, state.enabled);
        // Checking one radio button of the group releases the others.
        if (b.style == S::kToggle || (b.style == S::kRadio && state.checked))
            m_strip->SetCheck(b.command, state.checked);
    }
}

// A tip that was shown uses up the event; everything else goes on to the base class.
bool CDatabaseDialogBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_strip.get() && ShowStripTip(*m_strip, event))
        return true;
    return CExtendedDialogBar::eventFilter(watched, event);
}

} // namespace ostra

namespace ostra {

void CDatabaseDialogBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), platform::GetSysColor(platform::SysColor::BtnFace));
}

} // namespace ostra
