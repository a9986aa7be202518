// An owner-drawn field of the database form: a sunken frame on the button face with its text
// inside (one line, or word-wrapped), the per-track items of a beam-splitter, wavelength,
// filter or pinhole list in columns, or the pictogram of the scanned volume.
#pragma once

#include <data-server/database/document/database_form_record.h>

#include <QFont>
#include <QWidget>

#include <optional>

namespace ostra {

class CRecordingInformation;

class CDatabaseFormField final : public QWidget {
public:
    enum class Kind { Line, Wrapped, TrackList, Volume };

    CDatabaseFormField(QWidget* parent, Kind kind, const QFont& font,
                       TrackListKind list = TrackListKind::BeamSplitters);

    // The text of a Line or Wrapped field ("" draws a blank).
    void SetText(const QString& text);
    QString Text() const { return m_text; }
    // The record shown, for the track lists and the pictogram; null: none (drawn blank).
    void SetInformation(const CRecordingInformation* information);
    Kind FieldKind() const { return m_kind; }
    // The inside of the frame, where the content is drawn.
    QRect ContentRect() const { return rect().adjusted(2, 1, -2, -1); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    TrackListKind m_list;
    QFont m_font;
    QString m_text;
    const CRecordingInformation* m_information = nullptr;
};

} // namespace ostra
