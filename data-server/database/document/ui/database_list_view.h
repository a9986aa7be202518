// CDataBaseListView: the table view of a database window: the record table painted with its
// header, grid, current row and selection, its own scroll bars shown as the rows and columns
// need them, the mouse, keys and scroll bars fed to the table, records dragged in and out, and
// the columns' order and widths kept in the options for every database window.
#pragma once

#include <data-server/database/document/database_list_input.h>
#include <data-server/database/document/database_list_table.h>

#include <QCursor>
#include <QFont>
#include <QWidget>

class QScrollBar;

namespace ostra {

class CDatabaseDocument;

class CDataBaseListView final : public QWidget {
public:
    CDataBaseListView(CDatabaseDocument& document, QWidget* parent);
    ~CDataBaseListView() override;

    // After a requery: the rows read again, shown from the row that was first before. A hidden
    // view reads them when it is shown.
    void RebuildList();
    // The columns from the options again (their layout changed in some database window).
    void BuildColumns();
    // The document's current record became `row`.
    void SetCurrentRow(std::int32_t row);
    // Stores the display order and the widths, and every database window rebuilds its views.
    void SaveColumnLayout();

    CDatabaseListTable& Table() { return m_table; }
    QScrollBar* HorizontalBar() const { return m_horizontal; }
    QScrollBar* VerticalBar() const { return m_vertical; }
    // The client the table uses (the widget without the scroll bars shown).
    QRect ClientRect() const { return m_client; }
    // The cursor of a header being dragged.
    static QCursor HeaderDragCursor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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
    void RecalcLayout();
    void DrawHeader(QPainter& painter);
    void DrawRows(QPainter& painter);
    bool AutoArrange() const;
    // Measures headers in several lines with the header font, cells in one with the body font.
    CDatabaseRecordTable::MeasureText Measure() const;

    CDatabaseDocument& m_document;
    CDatabaseListTable m_table;
    CDatabaseListInput m_input;
    QScrollBar* m_horizontal;
    QScrollBar* m_vertical;
    QFont m_headerFont;
    QFont m_bodyFont;
    QRect m_client;
    QPoint m_pressAt;
    bool m_inResize = false;
    bool m_stale = true; // the rows are to be read when the view is shown
    bool m_updatingBars = false;
};

} // namespace ostra
