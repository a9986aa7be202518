// CDataBaseGalleryView: the gallery of a database window: the records as a grid of cells, each
// with a thumbnail of its image file and up to six caption lines, selected with mouse and
// keys, scrolled with its own scroll bar. Captions come from the database at once; thumbnails
// are made by the view's thumbnail thread, only for the cells in visible rows, or in routine
// mode taken from the records.
#pragma once

#include <data-server/database/document/database_gallery_entries.h>
#include <data-server/database/document/database_gallery_grid.h>

#include <QFont>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QScrollBar;

namespace ostra {

class CDatabaseDocument;
class CDatabaseThumbnailThread;
class IDatabasePictureReader;
struct ThumbnailJob;

class CDataBaseGalleryView final : public QWidget, private IGalleryRecords {
public:
    static constexpr QRgb kBackground = 0xFFBFBFBF; // RGB 191, 191, 191

    CDataBaseGalleryView(CDatabaseDocument& document,
                         std::shared_ptr<IDatabasePictureReader> reader, QWidget* parent);
    ~CDataBaseGalleryView() override;

    // After a requery: the cells built anew for the records, keeping the top row and the
    // current cell; the thread restarts.
    void ResetGallery();
    // Stops the thread and forgets every cell.
    void ClearGallery();
    // The document's current record.
    void SetCurrentCell(std::int32_t index);
    bool StartThumbnailThread();
    bool StopThumbnailThread(std::int64_t ms);

    const CDatabaseGalleryGrid& Grid() const { return m_grid; }
    // The cell's contents; null beyond the records.
    const GalleryEntry* Entry(std::int32_t cell) const;
    QScrollBar* ScrollBar() const { return m_scrollBar; }
    std::int32_t LineHeight() const { return m_lineHeight; }
    // The client the cells use (without the shown scroll bar).
    QRect CellArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // IGalleryRecords: the document's records.
    bool IsSelected(std::int32_t index) const override;
    std::int32_t SelectedCount() const override;
    void Select(std::int32_t index) override;
    void Deselect(std::int32_t index) override;
    void MakeCurrent(std::int32_t index) override;
    void Load(std::int32_t index) override;

    void Relayout();
    void ShowScrollBar();
    // Fills the entries of the visible rows not yet read and hands the thread their files.
    void PublishJobs();
    void TakeThumbnail(const ThumbnailJob& job, const QImage& picture);
    void DrawCell(QPainter& painter, std::int32_t cell);
    std::int32_t CellAt(QPoint at) const;

    CDatabaseDocument& m_document;
    CDatabaseGalleryGrid m_grid;
    std::vector<GalleryEntry> m_entries;
    std::unique_ptr<CDatabaseThumbnailThread> m_thread;
    std::vector<ThumbnailJob> m_published; // what the thread was given last
    QScrollBar* m_scrollBar;
    QFont m_font;
    std::int32_t m_lineHeight = 0;
    GalleryCaptionSwitches m_switches{};
    QPoint m_pressAt;
    bool m_updatingBar = false;
    bool m_stale = true; // the cells are to be built when the view is shown
};

} // namespace ostra
