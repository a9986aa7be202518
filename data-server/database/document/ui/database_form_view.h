// CDataBaseFormView: the form of a database window (template 4054): one record's name,
// description and notes, editable in place, its user and acquisition data as owner-drawn
// fields, a pictogram of the scanned volume and a preview of one plane and time point of its
// image file, chosen with two sliders. The preview is read by the view's preview thread, so
// that moving through records never waits for image files; in routine mode it is the
// thumbnail stored with the record.
#pragma once

#include <data-server/database/document/database_form_record.h>

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;

namespace ostra {

class CDatabaseDocument;
class CDatabaseFormField;
class CDatabasePreviewThread;
class CRecordingInformation;
class IDatabasePictureReader;
struct PreviewRequest;

inline constexpr int kDatabaseFormTemplate = 4054;

class CDataBaseFormView final : public QWidget {
public:
    // Starts the preview thread, which reads with `reader`.
    CDataBaseFormView(CDatabaseDocument& document, std::shared_ptr<IDatabasePictureReader> reader,
                      QWidget* parent);
    // Stops the preview thread (5000 ms at most).
    ~CDataBaseFormView() override;

    // Shows record `index` (-1: none); nothing when it is the one shown.
    void ShowRecord(std::int32_t index);
    // Reads the shown record again after a requery; an edit being changed is written first.
    void ResetRecord();
    // The preview is made anew for the sliders' plane and time point.
    void InvalidatePreview();
    bool StartPreviewThread();
    bool StopPreviewThread(std::int64_t ms);

    std::int32_t ShownRecord() const { return m_shown; }
    const FormPreviewRange& PreviewRange() const { return m_range; }
    const QImage& Preview() const { return m_preview; }
    // Where the preview is drawn (the hidden frame's rectangle).
    QRect PreviewRect() const { return m_previewRect; }
    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* DescriptionEdit() const { return m_description; }
    QPlainTextEdit* NotesEdit() const { return m_notes; }
    QSlider* PlaneSlider() const { return m_planeSlider; }
    QSlider* TimeSlider() const { return m_timeSlider; }
    // An owner-drawn field by its control id; null for others.
    CDatabaseFormField* Field(int id) const;

protected:
    QSize sizeHint() const override { return m_formSize; }
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildForm();
    bool LoadRecordFields();
    void UpdateSliders();
    void OnSliderMoved();
    void WriteBack(QWidget* edit);
    void TakePreview(const PreviewRequest& request, const QImage& picture);

    CDatabaseDocument& m_document;
    std::unique_ptr<CDatabasePreviewThread> m_thread;
    std::unique_ptr<CRecordingInformation> m_information; // of the shown record
    std::int32_t m_shown = -1;
    FormPreviewRange m_range;
    QImage m_preview;
    std::string m_imagePath;
    QSize m_formSize;
    QRect m_previewRect;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_description = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QSlider* m_planeSlider = nullptr;
    QSlider* m_timeSlider = nullptr;
    QLabel* m_planeIndex = nullptr;
    QLabel* m_timeIndex = nullptr;
    QWidget* m_planeLabel = nullptr;
    QWidget* m_timeLabel = nullptr;
    std::map<int, CDatabaseFormField*> m_fields;
    bool m_notesModified = false;
    bool m_filling = false;
};

} // namespace ostra
