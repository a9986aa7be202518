// The gallery view of a database window.
#include <data-server/database/document/ui/database_gallery_view.h>

#include <data-server/database/document/database_document.h>
#include <data-server/database/document/database_thumbnail_thread.h>
#include <data-server/database/document/ui/database_record_drag.h>

#include <platform/ui/gdi_drawing.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace ostra {

namespace {

constexpr const char* kGalleryFontFace = "MS Sans Serif";
constexpr double kGalleryFontSize = 10;
// Turned into decimal text and set as the scroll bar's object name in the constructor.
constexpr int kScrollBarId = 1268;
constexpr int kCaptionMargin = 3;
constexpr int kCaptionShortening = 10; // the caption's room is the cell width less this

// The result is filled by position, Shift first and Control second, so the order here has to match
// that of GalleryModifiers.
GalleryModifiers GalleryModifiersOf(Qt::KeyboardModifiers keys) {
    return {(keys & Qt::ShiftModifier) != 0, (keys & Qt::ControlModifier) != 0};
}

// Keys without a case here become Other. keyPressEvent hands a key on to QWidget when the grid
// reports that it did not handle it.
GalleryKey GalleryKeyOf(int key) {
    switch (key) {
    case Qt::Key_PageUp:
        return GalleryKey::PageUp;
    case Qt::Key_PageDown:
        return GalleryKey::PageDown;
    case Qt::Key_End:
        return GalleryKey::End;
    case Qt::Key_Home:
        return GalleryKey::Home;
    case Qt::Key_Left:
        return GalleryKey::Left;
    case Qt::Key_Right:
        return GalleryKey::Right;
    case Qt::Key_Up:
        return GalleryKey::Up;
    case Qt::Key_Down:
        return GalleryKey::Down;
    default:
        return GalleryKey::Other;
    }
}

// Two lists are the same when they have equal length and agree cell by cell in order. The
// four-iterator form of std::equal returns false for lists of different length instead of reading
// past the shorter one.
bool SameJobs(const std::vector<ThumbnailJob>& a, const std::vector<ThumbnailJob>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const ThumbnailJob& x, const ThumbnailJob& y) {
            return x.cell == y.cell && x.path == y.path && x.time == y.time && x.plane == y.plane;
        });
}

// The background in 4 x 2 checks, every other check inverted: the band around the current
// cell.
void FillCheckerBand(QPainter& painter, const QRect& outer, int width, const QColor& background) {
    // Each channel is mirrored within 0 to 255: the gallery's grey of 191 gives 64.
    const QColor inverted(255 - background.red(), 255 - background.green(),
                          255 - background.blue());
    // One period of the pattern, repeated by the brush. The parity of x / 4 + y / 2 picks the
    // colour: pixel (0, 0) gives 0 and the background, (4, 0) gives 1 and the inverted colour, (4,
    // 2) gives 2 and the background again.
    QImage pattern(8, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, ((x / 4) + (y / 2)) % 2 ? inverted.rgb() : background.rgb());
    QBrush checks(pattern);
    const QRect inner = outer.adjusted(width, width, -width, -width);
    painter.save();
    // The pattern starts at the painter's origin, not at the cell's corner, so a band painted
    // again in part still meets the checks already on screen.
    painter.setBrushOrigin(0, 0);
    // Cutting the inner rectangle out of the clip leaves a ring, so the fill cannot touch the
    // cell's contents. IntersectClip keeps the clip the caller has set as well.
    QRegion band(outer);
    band -= QRegion(inner);
    painter.setClipRegion(band, Qt::IntersectClip);
    painter.fillRect(outer, checks);
    painter.restore();
}

} // namespace

// The grid gets the view itself as its IGalleryRecords and calls back through it to read and
// change the selection. The thread is made with TakeThumbnail as its callback, but is started as
// the last step, when the bar, the font and the line height are ready.
CDataBaseGalleryView::CDataBaseGalleryView(CDatabaseDocument& document,
                                           std::shared_ptr<IDatabasePictureReader> reader,
                                           QWidget* parent)
    : QWidget(parent), m_document(document), m_grid(*this),
      m_thread(std::make_unique<CDatabaseThumbnailThread>(
          std::move(reader),
          [this](const ThumbnailJob& job, const QImage& picture) { TakeThumbnail(job, picture); })),
      m_scrollBar(new QScrollBar(Qt::Vertical, this)),
      m_font(platform::CreateStandardFont(kGalleryFontFace, kGalleryFontSize)) {
    setAttribute(Qt::WA_OpaquePaintEvent); // nothing is erased: the paint covers every pixel
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    m_scrollBar->setObjectName(QString::number(kScrollBarId));
    m_scrollBar->hide();
    QObject::connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // ShowScrollBar changes the bar's range and value itself, which also emits valueChanged.
        // Without this test those changes would come back as scrolling by the user.
        if (m_updatingBar)
            return;
        m_grid.Scroll(GalleryScroll::Thumb, value);
        PublishJobs();
        update();
    });
    // The height of one caption line. ResetGallery multiplies it by the number of caption rows to
    // get the cell height, and DrawCell stacks the captions by it.
    m_lineHeight = platform::MeasureTextExtent(m_font, nullptr).height();
    (void)StartThumbnailThread();
}

// Members are destroyed in reverse order of declaration, so m_published goes before m_thread. The
// thread is therefore stopped here, while everything its callback uses still exists.
CDataBaseGalleryView::~CDataBaseGalleryView() {
    (void)StopThumbnailThread(kDatabaseThreadStopMs);
}

bool CDataBaseGalleryView::StartThumbnailThread() {
    return m_thread->Start();
}

bool CDataBaseGalleryView::StopThumbnailThread(std::int64_t ms) {
    return m_thread->Stop(ms);
}

// The thread is stopped before the entries go, because its callback writes into them. It is not
// started again here: ResetGallery does that once the new cells stand.
void CDataBaseGalleryView::ClearGallery() {
    (void)StopThumbnailThread(kDatabaseThreadStopMs);
    m_entries.clear();
    // Has to be emptied together with the thread's jobs. Otherwise PublishJobs could find its new
    // list equal to the old one and return without handing the thread anything.
    m_published.clear();
    m_thread->SetJobs({});
    m_grid.SetCells(0, CDatabaseGalleryGrid::kCellWidth);
    m_scrollBar->hide();
}

// A hidden gallery reads nothing: it is marked stale, and showEvent calls this again. Several
// requeries while it is hidden thus cost one rebuild.
void CDataBaseGalleryView::ResetGallery() {
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    // Both values are taken before ClearGallery, which sets the grid to zero cells; Restore puts
    // them back further down.
    const std::int32_t firstRow = m_grid.FirstRow();
    const std::int32_t current = m_document.GetCurrentIndex();
    ClearGallery();
    // Read anew on each rebuild, since the number of caption rows decides the cell height set
    // below.
    m_switches = ReadGalleryCaptionSwitches(m_document.GetOptions());
    // A negative record count is treated as an empty gallery; cast to size_t it would ask for a
    // huge vector.
    const std::int32_t count = std::max(m_document.GetRecordCount(), 0);
    // Blank entries, one for each record. PublishJobs or DrawCell fills an entry when its cell is
    // first needed, so a large database is not read through here.
    m_entries.assign(std::size_t(count), GalleryEntry{});
    // The captions' room is added below a square of kCellWidth: with two caption rows and a line
    // height of 13, a cell is 26 pixels higher than it is wide.
    m_grid.SetCells(count,
                    CDatabaseGalleryGrid::kCellWidth + CountCaptionRows(m_switches) * m_lineHeight);
    // The grid has to know the new count, the cell height and the client size before the old top
    // row can be restored and the bar set from it.
    Relayout();
    m_grid.Restore(firstRow, current);
    ShowScrollBar();
    (void)StartThumbnailThread();
    PublishJobs();
    update();
}

// Qt marks a widget visible before it sends the show event, so ResetGallery passes its isVisible
// test here. m_stale starts as true, which makes the first showing build the cells.
void CDataBaseGalleryView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_stale)
        ResetGallery();
}

// While the cells are stale the call is dropped without loss: ResetGallery asks the document for
// its current record when it builds them. Nothing is redrawn either when the grid returns false.
void CDataBaseGalleryView::SetCurrentCell(std::int32_t index) {
    if (m_stale || !m_grid.SetCurrentCell(index))
        return;
    ShowScrollBar();
    PublishJobs();
    update();
}

// The pointer goes straight into m_entries, so it must not be kept across ResetGallery or
// ClearGallery, which replace or empty the vector.
const GalleryEntry* CDataBaseGalleryView::Entry(std::int32_t cell) const {
    if (cell < 0 || std::size_t(cell) >= m_entries.size())
        return nullptr;
    return &m_entries[std::size_t(cell)];
}

QRect CDataBaseGalleryView::CellArea() const {
    return QRect(0, 0, width() - m_grid.ScrollBarWidth(), height());
}

// The grid is given the full width and the style's scroll bar thickness, and works out itself
// whether the bar is shown and what is left for the cells.
void CDataBaseGalleryView::Relayout() {
    m_grid.Layout(width(), height(),
                  style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

// Copies the grid's scroll state to the bar; the grid stays the owner of the position. To be
// called after anything that may move the first row or change the layout.
void CDataBaseGalleryView::ShowScrollBar() {
    m_updatingBar = true;
    if (m_grid.ScrollBarShown()) {
        m_scrollBar->setGeometry(width() - m_grid.ScrollBarWidth(), 0, m_grid.ScrollBarWidth(),
                                 height());
        // The bar's range is that of the first row; its page is the page rows.
        m_scrollBar->setRange(0, m_grid.LastFirstRow());
        m_scrollBar->setPageStep(m_grid.PageRows());
        m_scrollBar->setSingleStep(1);
        // Set after the range, because a slider clamps its value to the range it has at that
        // moment.
        m_scrollBar->setValue(m_grid.FirstRow());
        m_scrollBar->show();
    } else {
        m_scrollBar->hide();
    }
    m_updatingBar = false;
}

// A larger window can bring new rows into view, so the jobs are published again after the layout
// has changed.
void CDataBaseGalleryView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
    ShowScrollBar();
    PublishJobs();
}

void CDataBaseGalleryView::PublishJobs() {
    // The entries filled here share one read of the database.
    const CDatabaseDocument::ReadPass pass(m_document);
    // The list is built from scratch each time and replaces the thread's former one, so files of
    // cells scrolled out of view are no longer asked for.
    std::vector<ThumbnailJob> jobs;
    // The drawn cells run to the end of the last row and can pass the last record: with 3 columns
    // and 7 records the third row ends at cell 9, and the loop must stop at 7 to stay within
    // m_entries.
    const std::int32_t end = std::min<std::int32_t>(m_grid.EndDrawnCell(), m_grid.Count());
    for (std::int32_t cell = m_grid.FirstDrawnCell(); cell < end; ++cell) {
        GalleryEntry& entry = m_entries[std::size_t(cell)];
        if (!entry.filled)
            (void)FillGalleryEntry(m_document, cell, m_switches, entry);
        // A path with no thumbnail means that the cell still waits for its picture. An entry that
        // already has a picture, or has no file, gives no job.
        if (!entry.path.empty() && entry.thumbnail.isNull())
            jobs.push_back({cell, entry.path, entry.time, entry.plane});
    }
    // Each paint ends in this method, so an unchanged list must not disturb the thread at its
    // work.
    if (SameJobs(jobs, m_published))
        return;
    // Copied before the move below, which leaves jobs without its contents.
    m_published = jobs;
    m_thread->SetJobs(std::move(jobs));
}

// The answer to one published job. The cell is checked against the present entries, as the gallery
// may have been rebuilt with fewer records since the job was given out.
void CDataBaseGalleryView::TakeThumbnail(const ThumbnailJob& job, const QImage& picture) {
    if (job.cell < 0 || std::size_t(job.cell) >= m_entries.size())
        return;
    GalleryEntry& entry = m_entries[std::size_t(job.cell)];
    // Kept only while the cell still waits for that very file.
    if (entry.path.empty() || entry.path != job.path)
        return;
    entry.thumbnail = picture;
    // An empty path marks the cell as served. It takes the cell off the next job list even when
    // the picture is null, so a file that gives no picture is not asked for again and again.
    entry.path.clear();
    PublishJobs();
    // The picture is kept for cells scrolled away too, but they need no repaint.
    if (m_grid.IsCellInVisibleRow(job.cell)) {
        const GalleryCellRect r = m_grid.CellRect(job.cell);
        update(r.x, r.y, r.width, r.height);
    }
}

void CDataBaseGalleryView::DrawCell(QPainter& painter, std::int32_t cell) {
    const GalleryCellRect cr = m_grid.CellRect(cell);
    const QRect r(cr.x, cr.y, cr.width, cr.height);
    const QColor background = QColor::fromRgb(kBackground);
    // The last row may have places without a record. They are painted plainly, before m_entries is
    // indexed.
    if (cell >= m_grid.Count()) {
        painter.fillRect(r, background);
        return;
    }
    GalleryEntry& entry = m_entries[std::size_t(cell)];
    // A paint can reach a cell before PublishJobs has filled it; the captions are then read here.
    if (!entry.filled)
        (void)FillGalleryEntry(m_document, cell, m_switches, entry);
    const bool selected = m_grid.IsCellSelected(cell);
    const QColor fill = selected ? palette().color(QPalette::Highlight) : background;
    const QColor text = selected ? palette().color(QPalette::HighlightedText)
                                 : platform::GetSysColor(platform::SysColor::BtnText);
    // The cell is built from the outside in: a black line at inset 0, the checks at 1 to 3, a
    // black line at 4, 3D edges at 5 and 6, and the contents from 7 on. A cell that is not current
    // keeps the background in the outer five pixels, so its contents do not shift when it becomes
    // current.
    painter.fillRect(r, background);
    if (cell == m_grid.Current()) {
        (void)platform::FrameRectColor(painter, r, Qt::black);
        FillCheckerBand(painter, r.adjusted(1, 1, -1, -1), 3, background);
        (void)platform::FrameRectColor(painter, r.adjusted(4, 4, -4, -4), Qt::black);
    }
    (void)platform::Draw3dRect(painter, r.adjusted(5, 5, -5, -5), false);
    (void)platform::Draw3dRect(painter, r.adjusted(6, 6, -6, -6), false);
    const QRect inside = r.adjusted(7, 7, -7, -7);
    painter.fillRect(inside, fill);

    const QFontMetrics metrics(m_font);
    const auto measure = [&metrics](const QString& t) { return metrics.horizontalAdvance(t); };
    std::vector<QString> captions;
    // Empty captions take no line: the others close up, and the picture gets the room.
    for (const std::string& caption : entry.captions)
        if (!caption.empty())
            captions.push_back(ShortenCaption(QString::fromStdString(caption),
                                              cr.width - kCaptionShortening, measure));
    // The captions stand at the bottom of the cell. With the inner bottom at 200, three captions
    // and a line height of 13, the first line starts at 161 and the picture ends there.
    const int captionTop = platform::rectBottom(inside) - int(captions.size()) * m_lineHeight;
    painter.setFont(m_font);
    painter.setPen(text);
    for (std::size_t line = 0; line < captions.size(); ++line) {
        const QRect lineRect(inside.x() + kCaptionMargin, captionTop + int(line) * m_lineHeight,
                             inside.width() - 2 * kCaptionMargin, m_lineHeight);
        painter.drawText(lineRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                         captions[line]);
    }
    if (!entry.thumbnail.isNull()) {
        const QRect picture(inside.x(), inside.y(), inside.width(), captionTop - inside.y());
        painter.save();
        // Keeps a thumbnail larger than its room off the captions and the frame.
        painter.setClipRect(picture, Qt::IntersectClip);
        // Centred in both directions. In a room 100 wide a thumbnail of 80 starts 10 pixels in;
        // one of 120 starts 10 pixels before it and loses the same at both sides.
        painter.drawImage(picture.x() + (picture.width() - entry.thumbnail.width()) / 2,
                          picture.y() + (picture.height() - entry.thumbnail.height()) / 2,
                          entry.thumbnail);
        painter.restore();
    }
}

void CDataBaseGalleryView::paintEvent(QPaintEvent*) {
    // Held for the whole paint, so that the entries filled by DrawCell and PublishJobs share one
    // read of the database.
    const CDatabaseDocument::ReadPass pass(m_document);
    QPainter painter(this);
    const QRect area = CellArea();
    painter.setClipRect(area);
    for (std::int32_t cell = m_grid.FirstDrawnCell(); cell < m_grid.EndDrawnCell(); ++cell)
        DrawCell(painter, cell);
    // The strip right of the last column.
    const int right = m_grid.Columns() * CDatabaseGalleryGrid::kCellWidth;
    // No cell covers this strip, and Qt does not erase it for an opaque widget, so old pixels
    // would stay there.
    if (right < area.width())
        painter.fillRect(QRect(right, 0, area.width() - right, area.height()),
                         QColor::fromRgb(kBackground));
    // Drawing may have filled entries whose files are now due; if nothing is new, this returns
    // without touching the thread.
    PublishJobs();
}

std::int32_t CDataBaseGalleryView::CellAt(QPoint at) const {
    return m_grid.HitTest(at.x(), at.y());
}

void CDataBaseGalleryView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    // Kept as the point from which mouseMoveEvent measures the drag distance.
    m_pressAt = event->position().toPoint();
    m_grid.MousePress(CellAt(m_pressAt), GalleryModifiersOf(event->modifiers()));
    update();
}

void CDataBaseGalleryView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // A press that moves far enough drags the chosen records out: the selected ones, else the
    // current one.
    if (m_grid.Pressed() >= 0 &&
        (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        // Reached with the distance counted as the sum of both directions: with a drag distance of
        // 10, a move of 6 right and 4 down is enough.
        std::vector<std::int32_t> records;
        for (std::int32_t i = 0; i < m_grid.Count(); ++i)
            if (m_document.IsRecordSelected(i))
                records.push_back(i);
        if (records.empty())
            records.push_back(m_grid.Current());
        // The grid is told that the pointer is over no cell before the drag takes over the mouse.
        m_grid.MouseMove(-1);
        StartRecordDrag(this, m_document, records);
        return;
    }
    m_grid.MouseMove(CellAt(at));
}

void CDataBaseGalleryView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_grid.MouseRelease(CellAt(event->position().toPoint()),
                        GalleryModifiersOf(event->modifiers()));
    update();
}

void CDataBaseGalleryView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_grid.DoubleClick(CellAt(event->position().toPoint()), GalleryModifiersOf(event->modifiers()));
    update();
}

void CDataBaseGalleryView::keyPressEvent(QKeyEvent* event) {
    if (!m_grid.Key(GalleryKeyOf(event->key()), GalleryModifiersOf(event->modifiers()))) {
        QWidget::keyPressEvent(event);
        return;
    }
    ShowScrollBar();
    PublishJobs();
    update();
}

void CDataBaseGalleryView::wheelEvent(QWheelEvent* event) {
    // A wheel notch is 120 units: a delta of 240 scrolls two lines up, -120 one line down.
    const int notches = event->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(notches); ++i)
        m_grid.Scroll(notches > 0 ? GalleryScroll::LineUp : GalleryScroll::LineDown);
    ShowScrollBar();
    PublishJobs();
    update();
}

// From here on the grid's calls are passed to the document. The selection and the current record
// live there and not in the view, so the grid asks for them again instead of keeping a copy.
bool CDataBaseGalleryView::IsSelected(std::int32_t index) const {
    return m_document.IsRecordSelected(index);
}
std::int32_t CDataBaseGalleryView::SelectedCount() const {
    return m_document.GetSelectedCount();
}
void CDataBaseGalleryView::Select(std::int32_t index) {
    m_document.SelectRecord(index);
}
void CDataBaseGalleryView::Deselect(std::int32_t index) {
    m_document.DeselectRecord(index);
}
void CDataBaseGalleryView::MakeCurrent(std::int32_t index) {
    m_document.SetCurrentRecord(index);
}
void CDataBaseGalleryView::Load(std::int32_t index) {
    (void)m_document.LoadRecord(index, false);
}

void CDataBaseGalleryView::dragEnterEvent(QDragEnterEvent* event) {
    OfferRecordDrop(this, event);
}
// Qt asks again on each move over the widget, so the offer is made here as well as on entry.
void CDataBaseGalleryView::dragMoveEvent(QDragMoveEvent* event) {
    OfferRecordDrop(this, event);
}
void CDataBaseGalleryView::dropEvent(QDropEvent* event) {
    TakeRecordDrop(this, m_document, event);
}

} // namespace ostra
