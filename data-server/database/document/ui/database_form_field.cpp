// The owner-drawn fields of the database form.
#include <data-server/database/document/ui/database_form_field.h>

#include <data-server/database/document/ui/database_volume_pictogram.h>
#include <data-server/database/image-database/recording_information.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace ostra {

// The kind decides which content is used: the text for Line and Wrapped, the information for
// TrackList and Volume. The font serves both measuring and painting, so that the placed texts fit
// when drawn.
CDatabaseFormField::CDatabaseFormField(QWidget* parent, Kind kind, const QFont& font,
                                       TrackListKind list)
    : QWidget(parent), m_kind(kind), m_list(list), m_font(font) {
    // Qt no longer clears the background, so paintEvent has to cover the whole widget, which its
    // first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDatabaseFormField::SetText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
}

// Keeps the pointer and reads through it again on later resizes and paints, so the information
// must live until another pointer or null is set. The same pointer is not skipped, so a changed
// record can be shown by setting it again.
void CDatabaseFormField::SetInformation(const CRecordingInformation* information) {
    m_information = information;
    LayOutTrackList();
    update();
}

// Places the texts in the full width first and, only if they are too tall, again in the width that
// a scroll bar leaves. Runs when the information or the size changes; painting only uses the
// result.
void CDatabaseFormField::LayOutTrackList() {
    if (m_kind != Kind::TrackList)
        return;
    m_placed.clear();
    const QRect inside = ContentRect();
    const QFontMetrics metrics(m_font);
    const auto measure = [&metrics](std::string_view text) {
        // A string_view need not end in a zero, so its length is passed along.
        const QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return TextExtent{metrics.horizontalAdvance(shown), metrics.height()};
    };
    if (m_information)
        m_placed = LayoutTrackList(*m_information, m_list, inside.width(), measure);
    std::int32_t height = TrackListHeight(m_placed);
    // A list exactly as high as the field still fits. The bar is hidden rather than deleted, and
    // painting ignores its value while it is hidden.
    if (height <= inside.height()) {
        if (m_scroll)
            m_scroll->hide();
        return;
    }
    // Made on first need and owned by the field as its child. Connecting here, once, keeps
    // repeated layouts from adding further connections.
    if (!m_scroll) {
        m_scroll = new QScrollBar(Qt::Vertical, this);
        connect(m_scroll, &QScrollBar::valueChanged, this, [this] { update(); });
    }
    const int barWidth = m_scroll->sizeHint().width();
    // The narrower width can change the places and the height, so both are worked out anew; a
    // field narrower than the bar still gets a width of 1.
    m_placed =
        LayoutTrackList(*m_information, m_list, std::max(1, inside.width() - barWidth), measure);
    height = TrackListHeight(m_placed);
    m_scroll->setGeometry(inside.right() + 1 - barWidth, inside.top(), barWidth, inside.height());
    // A list 250 high in a field of 100 scrolls from 0 to 150, where its last line stands at the
    // bottom. Qt moves a value beyond a shrunken range back into it.
    m_scroll->setRange(0, std::max(0, height - inside.height()));
    m_scroll->setPageStep(inside.height());
    m_scroll->setSingleStep(std::max(1, metrics.height()));
    m_scroll->show();
}

void CDatabaseFormField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutTrackList();
}

void CDatabaseFormField::wheelEvent(QWheelEvent* event) {
    // With nothing to scroll, the base class leaves the event to the parent, so the form around
    // the field can scroll.
    if (!m_scroll || !m_scroll->isVisible()) {
        QWidget::wheelEvent(event);
        return;
    }
    // A notch of the wheel is 120 units, positive when turned away from the user, so subtracting
    // moves towards the top. setValue keeps to the range, and its signal repaints the field.
    const int steps = event->angleDelta().y() / 120;
    m_scroll->setValue(m_scroll->value() - steps * m_scroll->singleStep());
    event->accept();
}

void CDatabaseFormField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    painter.fillRect(rect(), face);
    (void)platform::Draw3dRect(painter, rect(), true);
    const QRect inside = ContentRect();
    // Clipping comes after the border is drawn and keeps long texts and scrolled lines off it.
    painter.setClipRect(inside);
    painter.setFont(m_font);
    painter.setPen(platform::GetSysColor(platform::SysColor::BtnText));
    switch (m_kind) {
    case Kind::Line:
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_text.isEmpty() ? QStringLiteral(" ") : m_text);
        return;
    case Kind::Wrapped:
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         m_text.isEmpty() ? QStringLiteral(" ") : m_text);
        return;
    case Kind::TrackList: {
        // An item at y 30 with the bar at 20 is drawn 10 below the top; those scrolled out are cut
        // off by the clip.
        const int top = m_scroll && m_scroll->isVisible() ? m_scroll->value() : 0;
        for (const PlacedText& item : m_placed)
            painter.drawText(
                QRect(inside.x() + item.x, inside.y() + item.y - top, item.width, item.height),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                QString::fromStdString(item.text));
        return;
    }
    case Kind::Volume: {
        if (!m_information)
            return;
        // The pictogram gets the face colour to match the field around it; without information or
        // with a null image the field stays empty.
        const QImage picture = DrawVolumePictogram(*m_information, inside.size(), face.rgb());
        if (!picture.isNull())
            painter.drawImage(inside.topLeft(), picture);
        return;
    }
    }
}

} // namespace ostra
