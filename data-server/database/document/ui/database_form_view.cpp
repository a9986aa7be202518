// The form view of a database window.
#include <data-server/database/document/ui/database_form_view.h>

#include <data-server/database/document/database_document.h>
#include <data-server/database/document/database_pictures.h>
#include <data-server/database/document/database_preview_thread.h>
#include <data-server/database/document/ui/database_form_field.h>
#include <data-server/database/document/ui/database_record_drag.h>
#include <data-server/database/image-database/recording_information.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>

#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSlider>

namespace ostra {

namespace {

namespace Form = FormControlId;

// The low five bits of a static control's style hold its type, so BuildForm masks with 0x1F before
// it compares with this value.
constexpr std::uint32_t SS_OWNERDRAW = 0xD;
constexpr std::uint32_t kUserColumnVersion = 0x20004; // databases above 2.3 name the user
constexpr const char* kNameColumn = "RecordingName";
constexpr const char* kDescriptionColumn = "Description";
constexpr const char* kNotesColumn = "Notes";

// Fills the form's template and registers it under kDatabaseFormTemplate, from where BuildForm
// takes a copy. Positions and sizes are in dialog units and become pixels only when the controls
// are made.
void RegisterFormTemplate() {
    using namespace platform;
    // The template is the same for every view, so the first one registers it and later calls
    // return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.style = WS_CHILD | DS_SETFONT;
    t.cx = 492;
    t.cy = 332;
    // Three styles cover nearly all items: `shown` for plain labels, `stop` for controls that the
    // Tab key reaches, and `drawn` for those that BuildForm replaces with a CDatabaseFormField.
    const std::uint32_t shown = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = shown | WS_TABSTOP;
    const std::uint32_t drawn = shown | SS_OWNERDRAW;
    // Each row gives class, text, id, x, y, width, height and style: the name edit starts at 74, 4
    // and is 196 by 12 units. Labels that no code looks up have the id -1. The preview frame has
    // WS_CHILD without WS_VISIBLE: it stays hidden and serves only to give the preview its
    // rectangle.
    t.items = {
        {kStaticClass, "Name :", -1, 6, 6, 66, 8, shown, 0, {}},
        {kEditClass, "", Form::kName, 74, 4, 196, 12, stop, 0, {}},
        {kStaticClass, "Description :", -1, 6, 22, 66, 8, shown, 0, {}},
        {kEditClass, "", Form::kDescription, 74, 20, 196, 12, stop, 0, {}},
        {kStaticClass, "Notes :", -1, 6, 38, 66, 8, shown, 0, {}},
        {kEditClass,
         "",
         Form::kNotes,
         74,
         36,
         196,
         36,
         stop | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
         0,
         {}},
        {kStaticClass, "User :", -1, 6, 78, 66, 8, shown, 0, {}},
        {kStaticClass, "", Form::kUser, 74, 76, 196, 12, drawn, 0, {}},
        {kStaticClass, "", Form::kPreviewFrame, 280, 4, 96, 87, WS_CHILD, 0, {}},
        {kStaticClass, "Z", Form::kPlaneLabel, 380, 4, 14, 8, shown, 0, {}},
        {kTrackbarClass, "", Form::kPlaneSlider, 380, 14, 14, 66, stop | TBS_VERT, 0, {}},
        {kStaticClass, "", Form::kPlaneIndex, 378, 82, 20, 8, shown, 0, {}},
        {kStaticClass, "Time", Form::kTimeLabel, 398, 4, 20, 8, shown, 0, {}},
        {kTrackbarClass, "", Form::kTimeSlider, 400, 14, 14, 66, stop | TBS_VERT, 0, {}},
        {kStaticClass, "", Form::kTimeIndex, 398, 82, 20, 8, shown, 0, {}},
        {kStaticClass, "", Form::kVolume, 422, 10, 66, 72, drawn, 0, {}},
        {kButtonClass, "Acquisition", -1, 4, 96, 484, 170, shown | BS_GROUPBOX, 0, {}},
        {kStaticClass, "Date / Time :", -1, 10, 110, 68, 8, shown, 0, {}},
        {kStaticClass, "", Form::kDateTime, 80, 108, 156, 11, drawn, 0, {}},
        {kStaticClass, "Scan Mode :", -1, 10, 124, 68, 8, shown, 0, {}},
        {kStaticClass, "", Form::kScanMode, 80, 122, 156, 11, drawn, 0, {}},
        {kStaticClass, "Stack Size :", -1, 10, 138, 68, 8, shown, 0, {}},
        {kStaticClass, "", Form::kStackSize, 80, 136, 156, 11, drawn, 0, {}},
        {kStaticClass, "Scaling :", -1, 10, 152, 68, 8, shown, 0, {}},
        {kStaticClass, "", Form::kScaling, 80, 150, 156, 11, drawn, 0, {}},
        {kStaticClass, "Position :", -1, 10, 166, 68, 8, shown, 0, {}},
        {kStaticClass, "", Form::kPosition, 80, 164, 156, 11, drawn, 0, {}},
        {kStaticClass, "Pixel Time :", -1, 10, 180, 68, 8, shown, 0, {}},
        {kStaticClass, "", Form::kPixelTime, 80, 178, 156, 11, drawn, 0, {}},
        {kStaticClass, "Objective :", -1, 10, 194, 68, 8, shown, 0, {}},
        {kStaticClass, "", Form::kObjective, 80, 192, 156, 11, drawn, 0, {}},
        {kStaticClass, "Image Size :", -1, 10, 208, 68, 8, shown, 0, {}},
        {kStaticClass, "", Form::kImageSize, 80, 206, 156, 11, drawn, 0, {}},
        {kStaticClass, "Beam Splitters :", -1, 240, 110, 72, 8, shown, 0, {}},
        {kStaticClass, "", Form::kBeamSplitters, 314, 108, 172, 36, drawn, 0, {}},
        {kStaticClass, "Wavelength : ", -1, 240, 150, 72, 8, shown, 0, {}},
        {kStaticClass, "", Form::kWavelength, 314, 148, 172, 26, drawn, 0, {}},
        {kStaticClass, "Filters :", -1, 240, 180, 72, 8, shown, 0, {}},
        {kStaticClass, "", Form::kFilters, 314, 178, 172, 36, drawn, 0, {}},
        {kStaticClass, "Pinhole :", -1, 240, 220, 72, 8, shown, 0, {}},
        {kStaticClass, "", Form::kPinhole, 314, 218, 172, 36, drawn, 0, {}},
        {kButtonClass, "Processing", -1, 4, 270, 484, 58, shown | BS_GROUPBOX, 0, {}},
        {kStaticClass, "History:", -1, 10, 284, 68, 8, shown, 0, {}},
        {kStaticClass, "", Form::kHistory, 80, 282, 402, 42, drawn, 0, {}},
    };
    registerDialogTemplate(kDatabaseFormTemplate, t);
}

// Decides how a drawn item shows its content. An id without a case becomes a one-line field, so a
// new owner-drawn item that needs wrapping, columns or the pictogram must be added here.
CDatabaseFormField::Kind FieldKindOf(int id) {
    switch (id) {
    case Form::kBeamSplitters:
    case Form::kWavelength:
    case Form::kFilters:
    case Form::kPinhole:
        return CDatabaseFormField::Kind::TrackList;
    case Form::kVolume:
        return CDatabaseFormField::Kind::Volume;
    case Form::kHistory:
        return CDatabaseFormField::Kind::Wrapped;
    default:
        return CDatabaseFormField::Kind::Line;
    }
}

// Called for every drawn item, also for those that are no track list; these get the default, as
// does the beam splitter field itself.
TrackListKind TrackListOf(int id) {
    switch (id) {
    case Form::kWavelength:
        return TrackListKind::Wavelengths;
    case Form::kFilters:
        return TrackListKind::Filters;
    case Form::kPinhole:
        return TrackListKind::Pinholes;
    default:
        return TrackListKind::BeamSplitters;
    }
}

// Puts one slider with its caption and index text into the given state. The range is set before
// the value because QSlider holds a value within its current range: going from 0..4 to 0..19 with
// index 10, the value set first would end at 4. Both calls can emit valueChanged, so the caller
// must have m_filling set.
void ShowSlider(QSlider& slider, QWidget& label, QLabel& index, const FormSlider& state) {
    slider.setRange(0, state.Maximum());
    slider.setValue(state.index);
    const bool shown = state.Shown();
    // Caption, slider and index text appear and vanish together, so a hidden slider leaves no
    // stray label. The casts give the list one element type.
    for (QWidget* widget :
         {static_cast<QWidget*>(&slider), &label, static_cast<QWidget*>(&index)}) {
        widget->setEnabled(shown);
        widget->setVisible(shown);
    }
    index.setText(QString::fromStdString(state.IndexText()));
}

} // namespace

// The preview thread object is made first but started last: LoadRecordFields already calls it
// through InvalidatePreview, while its pictures may arrive only when the controls and the preview
// rectangle exist. With m_shown still -1, the first load leaves the form blank.
CDataBaseFormView::CDataBaseFormView(CDatabaseDocument& document,
                                     std::shared_ptr<IDatabasePictureReader> reader,
                                     QWidget* parent)
    : QWidget(parent), m_document(document),
      m_thread(std::make_unique<CDatabasePreviewThread>(
          std::move(reader), [this](const PreviewRequest& request, const QImage& picture) {
              TakePreview(request, picture);
          })) {
    setAcceptDrops(true);
    // paintEvent fills the whole background itself.
    setAutoFillBackground(false);
    // Set before BuildForm, which hands font() to each drawn field.
    setFont(platform::CreateStandardFont("MS Sans Serif", 8));
    BuildForm();
    (void)LoadRecordFields();
    (void)StartPreviewThread();
}

// The thread's callback writes to this view, so the thread is stopped here, while all members
// still exist. m_thread is declared before m_preview and would otherwise be destroyed after it.
CDataBaseFormView::~CDataBaseFormView() {
    (void)StopPreviewThread(kDatabaseThreadStopMs);
}

// Makes the controls from the template, then looks up those the view works with by id and connects
// them. Owner-drawn statics become CDatabaseFormField objects kept in m_fields; the rest are made
// by the platform's dialog code. All are children of the view, which deletes them.
void CDataBaseFormView::BuildForm() {
    RegisterFormTemplate();
    const std::optional<platform::DialogTemplate> form =
        platform::LoadDialogTemplateCopy(kDatabaseFormTemplate);
    if (!form)
        return;
    for (const platform::DialogItem& item : form->items) {
        // A `drawn` item gives 0xD after the mask and a plain label 0. The class is checked too,
        // because the same low bits mean something else in the style of a button or an edit.
        if ((item.style & 0x1F) == SS_OWNERDRAW && item.windowClass == platform::kStaticClass) {
            auto* field =
                new CDatabaseFormField(this, FieldKindOf(item.id), font(), TrackListOf(item.id));
            platform::setControlId(*field, item.id);
            field->setGeometry(platform::dialogUnitsToPixels(item));
            m_fields[item.id] = field;
            continue;
        }
        QWidget* control = platform::createDialogItem(*this, item);
        if (item.id == Form::kPreviewFrame)
            m_previewRect = control->geometry();
    }
    // The template's full size in pixels, which sizeHint returns.
    m_formSize = platform::dialogUnitsToPixels(0, 0, form->cx, form->cy).size();
    m_name = qobject_cast<QLineEdit*>(platform::findControl(this, Form::kName));
    m_description = qobject_cast<QLineEdit*>(platform::findControl(this, Form::kDescription));
    m_notes = qobject_cast<QPlainTextEdit*>(platform::findControl(this, Form::kNotes));
    m_planeSlider = qobject_cast<QSlider*>(platform::findControl(this, Form::kPlaneSlider));
    m_timeSlider = qobject_cast<QSlider*>(platform::findControl(this, Form::kTimeSlider));
    m_planeIndex = qobject_cast<QLabel*>(platform::findControl(this, Form::kPlaneIndex));
    m_timeIndex = qobject_cast<QLabel*>(platform::findControl(this, Form::kTimeIndex));
    m_planeLabel = platform::findControl(this, Form::kPlaneLabel);
    m_timeLabel = platform::findControl(this, Form::kTimeLabel);
    // The limits count characters and apply to text put in with setText as well as to typing.
    m_name->setMaxLength(50);
    m_description->setMaxLength(255);
    for (QWidget* edit : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_description),
                          static_cast<QWidget*>(m_notes)})
        edit->installEventFilter(this);
    // textChanged also comes when LoadRecordFields fills the edit; m_filling tells that apart from
    // typing. The two line edits need no such handler, since QLineEdit keeps its own modified
    // flag.
    QObject::connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_notesModified = true;
    });
    for (QSlider* slider : {m_planeSlider, m_timeSlider}) {
        slider->setInvertedAppearance(true); // the first position at the top
        // Keys and wheel are turned round along with the appearance, so that moving up still leads
        // towards the top, which is now the lowest index.
        slider->setInvertedControls(true);
        // The signal comes for changes made by code as well as by the user; OnSliderMoved sorts
        // them out.
        QObject::connect(slider, &QSlider::valueChanged, this, [this] { OnSliderMoved(); });
    }
}

// Ids of ordinary controls, such as the name edit, are not in the map and give null.
CDatabaseFormField* CDataBaseFormView::Field(int id) const {
    const auto it = m_fields.find(id);
    return it == m_fields.end() ? nullptr : it->second;
}

bool CDataBaseFormView::StartPreviewThread() {
    return m_thread->Start();
}

bool CDataBaseFormView::StopPreviewThread(std::int64_t ms) {
    return m_thread->Stop(ms);
}

// Showing the same index again does nothing, which keeps unsaved text and the slider positions.
// When the record behind an unchanged index may differ, ResetRecord is the call to use.
void CDataBaseFormView::ShowRecord(std::int32_t index) {
    if (index == m_shown)
        return;
    m_shown = index;
    (void)LoadRecordFields();
}

// The write comes before the reload, because LoadRecordFields overwrites the edits and clears
// their modified flags. Any focused child may be passed: WriteBack ignores those that are not one
// of the three edits.
void CDataBaseFormView::ResetRecord() {
    if (QWidget* focused = focusWidget())
        WriteBack(focused);
    (void)LoadRecordFields();
}

// Fills every control from record m_shown and asks for its preview. All state is cleared first, so
// that with no record, or one that cannot be reached, the same path blanks the form. Returns
// whether the document could move to the record, even if its recording information is missing.
bool CDataBaseFormView::LoadRecordFields() {
    m_range = {};
    m_imagePath.clear();
    // The drawn fields hold plain pointers to this object, so each must get the new one, or null,
    // through SetInformation below before it is painted again.
    m_information.reset();
    m_preview = QImage();
    std::string name;
    std::string description;
    std::string notes;
    std::string user;
    // ReadTextColumn takes no index: it reads from the record the document stands on, so the move
    // must come first.
    const bool shown = m_shown >= 0 && m_document.MoveToRecord(m_shown);
    if (shown) {
        (void)m_document.ReadTextColumn(kNameColumn, name);
        (void)m_document.ReadTextColumn(kDescriptionColumn, description);
        (void)m_document.ReadTextColumn(kNotesColumn, notes);
        // A database at 0x20003 or lower is not asked for the column, and its user field stays
        // blank.
        if (m_document.GetDatabaseVersion() >= kUserColumnVersion)
            (void)m_document.ReadTextColumn("User", user);
        m_information = m_document.ReadRecordingInformation(m_shown);
    }
    // Without information the ranges keep their defaults and the path stays empty, so no picture
    // is requested.
    if (m_information) {
        m_range = PreviewRangeOf(*m_information);
        // Left empty in routine mode, where the picture comes from the record's thumbnail column
        // and not from an image file.
        if (!m_document.IsRoutineMode())
            m_imagePath = std::string(m_information->m_imageFilePath.View());
    }
    if (shown && m_document.IsRoutineMode())
        m_preview = PictureFromThumbnailColumn(m_document.ReadThumbnailColumn(m_shown));
    // Keeps the notes' textChanged handler from taking this filling for an edit by the user.
    m_filling = true;
    m_name->setText(QString::fromStdString(name));
    m_description->setText(QString::fromStdString(description));
    m_notes->setPlainText(QString::fromStdString(notes));
    m_filling = false;
    m_name->setModified(false);
    m_description->setModified(false);
    m_notesModified = false;
    for (const auto& [id, field] : m_fields) {
        field->SetInformation(m_information.get());
        // The user comes from its own database column; the other text fields are made from the
        // recording information by control id. Track lists and the pictogram get no text, since
        // they draw from the information itself.
        if (id == Form::kUser)
            field->SetText(QString::fromStdString(user));
        else if (field->FieldKind() == CDatabaseFormField::Kind::Line ||
                 field->FieldKind() == CDatabaseFormField::Kind::Wrapped)
            field->SetText(m_information ? QString::fromStdString(FormFieldText(*m_information, id))
                                         : QString());
    }
    // The sliders come first: they clamp the plane and time indexes that InvalidatePreview then
    // requests.
    UpdateSliders();
    InvalidatePreview();
    return shown;
}

// Clamps both indexes and brings the sliders in line with m_range. m_filling is needed because the
// time slider is set first: its signal would make OnSliderMoved read the plane slider, still at
// the previous record's position, and store that value as the new plane index.
void CDataBaseFormView::UpdateSliders() {
    m_range.planes.Clamp();
    m_range.times.Clamp();
    m_filling = true;
    ShowSlider(*m_timeSlider, *m_timeLabel, *m_timeIndex, m_range.times);
    ShowSlider(*m_planeSlider, *m_planeLabel, *m_planeIndex, m_range.planes);
    m_filling = false;
}

// Serves both sliders. It compares each with its stored index, so the sender need not be known,
// and a signal that changes neither index starts no new read.
void CDataBaseFormView::OnSliderMoved() {
    if (m_filling)
        return;
    bool changed = false;
    // The pairs hold pointers into m_range, so the assignment below changes the view's state and
    // not a copy.
    for (auto [slider, state] :
         {std::pair{m_planeSlider, &m_range.planes}, std::pair{m_timeSlider, &m_range.times}}) {
        if (slider->value() != state->index) {
            state->index = slider->value();
            changed = true;
        }
    }
    if (!changed)
        return;
    m_planeIndex->setText(QString::fromStdString(m_range.planes.IndexText()));
    m_timeIndex->setText(QString::fromStdString(m_range.times.IndexText()));
    InvalidatePreview();
}

// Called after each change of record, plane or time point. Outside routine mode the old picture is
// dropped at once, so the frame is empty until TakePreview brings the new one.
void CDataBaseFormView::InvalidatePreview() {
    // A stored thumbnail has no planes to choose: it stays.
    if (m_document.IsRoutineMode()) {
        m_thread->Cancel();
    } else {
        m_preview = QImage();
        // A record without an image file must still cancel, or a picture requested for the
        // previous record could arrive and be shown for this one.
        if (m_imagePath.empty())
            m_thread->Cancel();
        else
            (void)m_thread->Request(m_imagePath, m_range.times.index, m_range.planes.index);
    }
    update(m_previewRect);
}

// A null picture is stored like any other; paintEvent then shows an empty frame.
void CDataBaseFormView::TakePreview(const PreviewRequest&, const QImage& picture) {
    // The thread delivers only what answers the current request.
    m_preview = picture;
    update(m_previewRect);
}

// Draws the background and the preview; the other content belongs to child widgets, which paint
// themselves.
void CDataBaseFormView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    painter.fillRect(rect(), background);
    if (m_previewRect.isEmpty())
        return;
    (void)platform::Draw3dRect(painter, m_previewRect, true);
    // One pixel on each side is left to the frame: a rectangle of 100 by 60 gives the picture 98
    // by 58.
    const QRect inside = m_previewRect.adjusted(1, 1, -1, -1);
    if (m_preview.isNull())
        painter.fillRect(inside, background);
    else
        (void)platform::DrawBitmapCentered(painter, m_preview, inside, background);
}

// The preview frame is a hidden control, so clicks there reach the view itself. A double click
// opens the record even while its picture is not yet there.
void CDataBaseFormView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_shown >= 0 && m_previewRect.contains(event->position().toPoint()))
        (void)m_document.LoadRecord(m_shown, false);
}

// Writes one edit's text to the shown record if the user changed it. Without a reachable record it
// returns early and the modified flag stays set. Text goes out as UTF-8, matching the
// fromStdString used for reading. Clearing the flag afterwards keeps the next loss of focus from
// writing the same text again.
void CDataBaseFormView::WriteBack(QWidget* edit) {
    if (m_shown < 0 || !m_document.MoveToRecord(m_shown))
        return;
    if (edit == m_name && m_name->isModified()) {
        (void)m_document.WriteTextColumn(m_shown, m_name->text().toUtf8().constData(), kNameColumn);
        m_name->setModified(false);
    } else if (edit == m_description && m_description->isModified()) {
        (void)m_document.WriteTextColumn(m_shown, m_description->text().toUtf8().constData(),
                                         kDescriptionColumn);
        m_description->setModified(false);
    } else if (edit == m_notes && m_notesModified) {
        (void)m_document.WriteTextColumn(m_shown, m_notes->toPlainText().toUtf8().constData(),
                                         kNotesColumn);
        m_notesModified = false;
    }
}

// Leaving an edit is what saves it. The filter is installed only on the three edits, so the cast
// holds, and the event is passed on for the edit to handle the focus change itself.
bool CDataBaseFormView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        WriteBack(static_cast<QWidget*>(watched));
    return QWidget::eventFilter(watched, event);
}

void CDataBaseFormView::dragEnterEvent(QDragEnterEvent* event) {
    OfferRecordDrop(this, event);
}
// Qt asks again while the drag moves over the view, so the answer is worked out the same way as on
// entry. Only dropEvent hands over the document.
void CDataBaseFormView::dragMoveEvent(QDragMoveEvent* event) {
    OfferRecordDrop(this, event);
}
void CDataBaseFormView::dropEvent(QDropEvent* event) {
    TakeRecordDrop(this, m_document, event);
}

} // namespace ostra
