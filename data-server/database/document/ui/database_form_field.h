// An owner-drawn field of the database form: a sunken frame on the button face with its text
// inside (one line, or word-wrapped), the per-track items of a beam-splitter, wavelength,
// filter or pinhole list in columns (with a scroll bar when the tracks need more room than the
// field has), or the pictogram of the scanned volume.
#pragma once

#include <data-server/database/document/database_form_record.h>

#include <QFont>
#include <QWidget>

#include <optional>
#include <vector>

class QScrollBar;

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
    // A track list's items as drawn, before scrolling; the scroll bar when they need one.
    const std::vector<PlacedText>& PlacedItems() const { return m_placed; }
    QScrollBar* ScrollBar() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The track list laid out for the field's size, and the scroll bar shown when it is taller.
    void LayOutTrackList();

    std::vector<PlacedText> m_placed;
    QScrollBar* m_scroll = nullptr;
    Kind m_kind;
    TrackListKind m_list;
    QFont m_font;
    QString m_text;
    const CRecordingInformation* m_information = nullptr;
};

} // namespace ostra
