// The database window's navigation bar.
#include <data-server/database/document/ui/database_recordset_dialog_bar.h>

#include <data-server/database/database_texts.h>
#include <data-server/database/document/database_document.h>
#include <data-server/database/document/ui/database_button_pictures.h>
#include <data-server/database/document/ui/database_strip_tips.h>
#include <data-server/panels/controls/ui/command_delivery.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>

#include <platform/base/cformat.h>
#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>

#include <QHelpEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QToolTip>

#include <algorithm>
#include <initializer_list>

namespace ostra {

namespace {

namespace Cmd = DatabaseCommand;

// Places and drives the controls that step through a database's records. Create measures their
// natural sizes once; each layout pass hands these to LayOutNavigationBar and moves the controls
// to the rectangles it returns, while the two labels are painted from the same stored layout. The
// edit field and the slider share one 1-based position: a user's change in either is clamped,
// shown in both and posted to the command target. Values set from code are guarded by
// m_refreshing, so they are not taken for the user's. Create comes before the setters, and the
// count before the position that depends on it.
FrameRect SizeOf(QSize size) {
    return {0, 0, size.width(), size.height()};
}

QRect ToQRect(const FrameRect& r) {
    return platform::rectFromEdges(r.left, r.top, r.right, r.bottom);
}

std::unique_ptr<CKyrToolbarControl> MakeStrip(QWidget* bar, std::int32_t a, int pictureA,
                                              std::int32_t b, int pictureB) {
    auto strip = std::make_unique<CKyrToolbarControl>();
    const ToolbarButtonSpec buttons[] = {
        {a, pictureA, 0, ButtonStyle::kPush, ButtonState::kEnabled},
        {b, pictureB, 0, ButtonStyle::kPush, ButtonState::kEnabled},
    };
    // A strip that can't be created is returned as null, which makes the bar's Create fail.
    if (!strip->Create(bar, nullptr, buttons))
        return nullptr;
    strip->SetLayout(1, 0, false);
    return strip;
}

QSize NaturalStripSize(CKyrToolbarControl& strip) {
    QRect natural;
    // A strip that can't tell its size counts as 0 by 0.
    return strip.CalcLayoutSize(natural) ? natural.size() : QSize(0, 0);
}

} // namespace

CDatabaseRecordsetDialogBar::CDatabaseRecordsetDialogBar() = default;

CDatabaseRecordsetDialogBar::~CDatabaseRecordsetDialogBar() {
    // A strip sends events while its widget part is torn down, after it stopped being a strip:
    // the filter is taken off first, and each strip goes while the bar is whole.
    for (std::unique_ptr<CKyrToolbarControl>* strip : {&m_first, &m_second}) {
        // A strip is null when Create never ran or failed before making it.
        if (*strip)
            (*strip)->removeEventFilter(this);
        strip->reset();
    }
}

bool CDatabaseRecordsetDialogBar::Create(QWidget* frame) {
    EnsureDatabaseButtonPictures();
    if (!CExtendedDialogBar::Create(frame, platform::WS_VISIBLE, 0))
        return false;
    m_first = MakeStrip(this, Cmd::kFirst, DatabaseBitmap::kFirst, Cmd::kPrevious,
                        DatabaseBitmap::kPrevious);
    m_second =
        MakeStrip(this, Cmd::kNext, DatabaseBitmap::kNext, Cmd::kLast, DatabaseBitmap::kLast);
    if (!m_first || !m_second)
        return false;
    m_first->installEventFilter(this);
    m_second->installEventFilter(this);

    m_edit = new QLineEdit(this);
    platform::setControlId(*m_edit, int(Cmd::kPositionEdit));
    // This is only the starting range; SetRecordCount fits it to the records, for the first time
    // at the end of Create.
    m_validator = new QIntValidator(0, 100000, m_edit);
    m_edit->setValidator(m_validator);
    m_edit->setAlignment(Qt::AlignRight);
    // This signal comes with Enter or when the field loses focus, so typing 12 does not first post
    // a move to record 1.
    QObject::connect(m_edit, &QLineEdit::editingFinished, this, [this] { OnEdited(); });
    m_slider = new QSlider(Qt::Horizontal, this);
    platform::setControlId(*m_slider, int(Cmd::kPositionSlider));
    QObject::connect(m_slider, &QSlider::valueChanged, this, [this](int v) { OnSlid(v); });

    const QFontMetrics metrics(font());
    // The count label and the edit field are measured with a six-digit number, so their room stays
    // the same whether there are 3 records or 30000.
    const QString widestCount = QString::fromStdString(
        platform::formatC(DatabaseText(DatabaseStringId::kOfRecords), 100000));
    m_natural.label = SizeOf(metrics.size(Qt::TextSingleLine, RecordsetText()) + QSize(4, 2));
    m_natural.edit = SizeOf(QSize(metrics.horizontalAdvance("100000") + 12, metrics.height() + 8));
    m_natural.countLabel = SizeOf(metrics.size(Qt::TextSingleLine, widestCount) + QSize(4, 2));
    m_natural.firstStrip = SizeOf(NaturalStripSize(*m_first));
    m_natural.slider = {0, 0, 100, 27};
    m_natural.secondStrip = SizeOf(NaturalStripSize(*m_second));
    // The count is already 0, so this call just sets the ranges for an empty database and places
    // the controls.
    SetRecordCount(0);
    return true;
}

NavigationBarLayout CDatabaseRecordsetDialogBar::Layout(std::int32_t wantedWidth) const {
    const QWidget* frame =
        const_cast<CDatabaseRecordsetDialogBar*>(this)->controlManager().commandTarget();
    // Without a command target the wanted width stands in for the frame's.
    const std::int32_t frameWidth = frame ? frame->width() : wantedWidth;
    return LayOutNavigationBar(m_natural, wantedWidth, frameWidth, m_formMode && m_count > 1);
}

QSize CDatabaseRecordsetDialogBar::CalcLayoutSize(int width, int) {
    // The edit field is made after both strips, so once it exists they can be used below without a
    // check.
    if (!m_edit)
        return {0, 0};
    m_layout = Layout(width);
    const NavigationBarItems& placed = m_layout.items;
    m_edit->setGeometry(ToQRect(placed.edit));
    // A width of 0 is how the layout leaves a control out, so the strips and the slider are hidden
    // by it.
    for (auto [strip, rect] : {std::pair{m_first.get(), placed.firstStrip},
                               std::pair{m_second.get(), placed.secondStrip}})
        strip->SetWindowRect(ToQRect(rect), rect.Width() > 0);
    m_slider->setVisible(placed.slider.Width() > 0);
    m_slider->setGeometry(ToQRect(placed.slider));
    // The labels are no widgets and follow a new layout only by being painted again.
    update();
    return {m_layout.width, m_layout.height};
}

QString CDatabaseRecordsetDialogBar::RecordsetText() const {
    return QString::fromUtf8(DatabaseText(DatabaseStringId::kCurrentRecordset));
}

QString CDatabaseRecordsetDialogBar::CountText() const {
    return QString::fromStdString(
        platform::formatC(DatabaseText(DatabaseStringId::kOfRecords), int(m_count)));
}

void CDatabaseRecordsetDialogBar::SetRecordCount(std::int32_t count) {
    const bool changed = count != m_count;
    m_count = std::max(count, 0);
    // Narrowing the range can move the slider: at 8 of 10 records, a count of 5 pulls it to 5 and
    // it signals the change. The flag keeps OnSlid from posting that as the user's move.
    // m_position itself is left for SetPosition to renew.
    m_refreshing = true;
    m_slider->setRange(m_count > 0 ? 1 : 0, m_count > 0 ? m_count : 0);
    m_validator->setRange(m_count > 0 ? 1 : 0, m_count);
    m_refreshing = false;
    if (changed)
        update();
    // The count also decides what is shown: in the form view, going from 1 record to 2 brings in
    // the strips and the slider.
    CalcLayoutSize(width(), height());
}

void CDatabaseRecordsetDialogBar::SetPosition(std::int32_t index) {
    // Index 4 is shown as 5; without records the position is 0 whatever the index. Nothing is
    // posted from here.
    m_position = m_count > 0 ? index + 1 : 0;
    RefreshControls();
}

void CDatabaseRecordsetDialogBar::SetFormMode(bool formMode) {
    if (formMode == m_formMode)
        return;
    m_formMode = formMode;
    CalcLayoutSize(width(), height());
}

void CDatabaseRecordsetDialogBar::RefreshControls() {
    // setValue signals at once when the value changes, and OnSlid would run in the middle of this
    // update; the flag makes it return.
    m_refreshing = true;
    m_edit->setText(QString::number(m_position));
    m_slider->setValue(m_position);
    m_refreshing = false;
}

void CDatabaseRecordsetDialogBar::OnEdited() {
    bool ok = false;
    const int typed = m_edit->text().toInt(&ok);
    // An entry that is no number, or one made without records, is replaced by the position held
    // before, and nothing is posted.
    if (m_refreshing || !ok || m_count < 1)
        return RefreshControls();
    // With 5 records, 9 becomes 5 and 0 becomes 1. The position is stored before the command is
    // posted, so whoever handles it can read it from Position().
    m_position = std::clamp(typed, 1, int(m_count));
    RefreshControls();
    PostCommandTo(controlManager().commandTarget(), unsigned(Cmd::kPositionEdit), 0, m_edit);
}

void CDatabaseRecordsetDialogBar::OnSlid(int value) {
    // The slider signals while it is being dragged, so a command is posted for each new value; one
    // equal to the position needs none.
    if (m_refreshing || m_count < 1 || value == m_position)
        return;
    m_position = std::clamp(value, 1, int(m_count));
    RefreshControls();
    PostCommandTo(controlManager().commandTarget(), unsigned(Cmd::kPositionSlider), 0, m_slider);
}

bool CDatabaseRecordsetDialogBar::event(QEvent* event) {
    // The edit field's and the slider's tips are the database texts of their ids.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // A child without a tip of its own passes the event up with the place mapped to the bar,
        // so it can be compared with the child's geometry.
        for (QWidget* control : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_slider)}) {
            if (!control || !control->isVisible() || !control->geometry().contains(help->pos()))
                continue;
            const std::string text = DatabaseText(std::uint32_t(platform::controlId(control)));
            // Just the part after the first line break is the tip: "a\nb" shows "b". A text
            // without a break shows nothing, though the event still counts as handled.
            const std::size_t lineBreak = text.find('\n');
            if (lineBreak != std::string::npos)
                QToolTip::showText(help->globalPos(),
                                   QString::fromStdString(text.substr(lineBreak + 1)), this);
            return true;
        }
    }
    return CExtendedDialogBar::event(event);
}

bool CDatabaseRecordsetDialogBar::eventFilter(QObject* watched, QEvent* event) {
    // Only the strips this bar filters, and only while they are whole strips (a widget being
    // built or torn down is no longer one).
    if (watched == m_first.get() || watched == m_second.get()) {
        if (auto* strip = dynamic_cast<CKyrToolbarControl*>(watched);
            strip && ShowStripTip(*strip, event))
            return true;
    }
    return CExtendedDialogBar::eventFilter(watched, event);
}

void CDatabaseRecordsetDialogBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), platform::GetSysColor(platform::SysColor::BtnFace));
    // DT_NOPREFIX prints an ampersand as it is instead of underlining the next letter, and the
    // transparent mode keeps the background filled above.
    const auto draw = [&](const QString& text, const FrameRect& where, int alignment) {
        const QByteArray line = text.toUtf8();
        (void)platform::DrawTextInRect(painter, this, line.constData(), ToQRect(where), nullptr,
                                       alignment | platform::DT_VCENTER | platform::DT_SINGLELINE |
                                           platform::DT_NOPREFIX,
                                       platform::GetSysColor(platform::SysColor::BtnText),
                                       std::nullopt, platform::TRANSPARENT);
    };
    draw(RecordsetText(), m_layout.items.label, platform::DT_CENTER);
    // Aligned left, the text keeps its start in place while the number grows into the room
    // measured for six digits.
    draw(CountText(), m_layout.items.countLabel, platform::DT_LEFT);
}

} // namespace ostra
