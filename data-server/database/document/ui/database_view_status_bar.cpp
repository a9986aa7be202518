// The database window's status line.
#include <data-server/database/document/ui/database_view_status_bar.h>

#include <data-server/database/database_texts.h>
#include <data-server/database/document/database_document.h>
#include <data-server/database/document/database_window_layout.h>

#include <platform/ui/gdi_drawing.h>

#include <QPaintEvent>
#include <QPainter>

namespace ostra {

namespace {

// Keeps four byte counts and paints each as a label and a formatted size in a sunken field.
// SetField stores a count and asks for a repaint, and paintEvent then draws what FieldRect and
// FieldText return, so callers of those two get what is on screen. The labels here and m_sizes
// share one index, so their order must stay the same.
constexpr std::uint32_t kLabels[] = {
    DatabaseStringId::kStatusTotal, DatabaseStringId::kStatusSelected,
    DatabaseStringId::kStatusCurrent, DatabaseStringId::kStatusClipboard};

QRect StatusQRect(const FrameRect& r) {
    return platform::rectFromEdges(r.left, r.top, r.right, r.bottom);
}

} // namespace

CDatabaseViewStatusBar::CDatabaseViewStatusBar(QWidget* parent) : QWidget(parent) {
    setFont(platform::CreateStandardFont("MS Sans Serif", 8));
    // Qt no longer clears the background with this set, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDatabaseViewStatusBar::SetField(int index, std::uint64_t size) {
    // An unchanged size stops here as well, so repeating a value costs no repaint.
    if (index < 0 || index > 3 || m_sizes[std::size_t(index)] == size)
        return;
    m_sizes[std::size_t(index)] = size;
    update();
}

std::uint64_t CDatabaseViewStatusBar::Field(int index) const {
    return index >= 0 && index <= 3 ? m_sizes[std::size_t(index)] : 0;
}

QString CDatabaseViewStatusBar::FieldText(int index) const {
    if (index < 0 || index > 3)
        return {};
    return QString::fromUtf8(DatabaseText(kLabels[index])) +
           QString::fromStdString(FormatStatusSize(m_sizes[std::size_t(index)]));
}

QRect CDatabaseViewStatusBar::FieldRect(int index) const {
    if (index < 0 || index > 3)
        return {};
    // Worked out from the present size on each call, so the fields follow a resize without stored
    // rectangles.
    return StatusQRect(StatusFieldRects({0, 0, width(), height()})[std::size_t(index)]);
}

QSize CDatabaseViewStatusBar::sizeHint() const {
    return {400, fontMetrics().height() + 16};
}

void CDatabaseViewStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), platform::GetSysColor(platform::SysColor::BtnFace));
    for (int i = 0; i < 4; ++i) {
        const QRect field = FieldRect(i);
        (void)platform::Draw3dRect(painter, field, true);
        const QRect text = field.adjusted(5, 1, -5, -1);
        // The bytes need a name of their own, because the drawing call gets a bare pointer into
        // them.
        const QByteArray line = FieldText(i).toUtf8();
        (void)platform::DrawTextInRect(painter, this, line.constData(), text, nullptr,
                                       platform::DT_LEFT | platform::DT_VCENTER |
                                           platform::DT_SINGLELINE | platform::DT_NOPREFIX,
                                       platform::GetSysColor(platform::SysColor::BtnText),
                                       std::nullopt, platform::TRANSPARENT);
    }
}

} // namespace ostra
