// The owner-drawn fields of the database form.
#include <data-server/database/document/ui/database_form_field.h>

#include <data-server/database/document/ui/database_volume_pictogram.h>
#include <data-server/database/image-database/recording_information.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QPainter>

namespace ostra {

CDatabaseFormField::CDatabaseFormField(QWidget* parent, Kind kind, const QFont& font,
                                       TrackListKind list)
    : QWidget(parent), m_kind(kind), m_list(list), m_font(font) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDatabaseFormField::SetText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void CDatabaseFormField::SetInformation(const CRecordingInformation* information) {
    m_information = information;
    update();
}

void CDatabaseFormField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    painter.fillRect(rect(), face);
    (void)platform::Draw3dRect(painter, rect(), true);
    const QRect inside = ContentRect();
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
        if (!m_information)
            return;
        const QFontMetrics metrics(m_font);
        const auto measure = [&metrics](std::string_view text) {
            const QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
            return TextExtent{metrics.horizontalAdvance(shown), metrics.height()};
        };
        for (const PlacedText& item :
             LayoutTrackList(*m_information, m_list, inside.width(), inside.height(), measure))
            painter.drawText(
                QRect(inside.x() + item.x, inside.y() + item.y, item.width, item.height),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                QString::fromStdString(item.text));
        return;
    }
    case Kind::Volume: {
        if (!m_information)
            return;
        const QImage picture = DrawVolumePictogram(*m_information, inside.size(), face.rgb());
        if (!picture.isNull())
            painter.drawImage(inside.topLeft(), picture);
        return;
    }
    }
}

} // namespace ostra
