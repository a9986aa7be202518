// AnalysisTableView: the table pane of the analysis displays, the base every display's table
// pane derives from. A pane builds its columns (BuildColumns) into a new CTableRenderer whenever
// its display asks for a rebuild; this class holds the renderer and does everything else: it
// paints it into the client area beside a row scroll bar, lays it out on every size change,
// scrolls it by rows (bar, arrow keys, Page Up/Down, Home/End, wheel), shows the east-west
// cursor over a column border and drags the border with a 3-pixel line, and offers "Copy Table"
// (the text on the clipboard) and "Save Table" (a ".txt" file).
//
// A rebuild keeps the top row when the new table has the old row range and column count.
//
// User-interface thread only. Rebuilds and the export run under the document lock.
#pragma once

#include <data-server/analysis/table_renderer.h>
#include <data-server/views/ui/recording_view.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QScrollBar;

namespace ostra {

// What the analysis tables show in their save dialog.
namespace AnalysisTableFile {
inline constexpr const char* kFilter = "Text - Files (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kInitialName = ".txt";
inline constexpr const char* kDefaultSuffix = "txt";
inline constexpr const char* kCaption = "Save As";
} // namespace AnalysisTableFile

// Asks for the ".txt" file a table's text is saved in, over `owner`; none when cancelled.
std::optional<std::string> AskAnalysisTextFile(QWidget* owner);
// The text on the clipboard as plain text; false (reported) when the clipboard does not take it.
bool CopyAnalysisText(QWidget* owner, const std::string& text);

class AnalysisTableView : public CRecordingView {
public:
    AnalysisTableView(std::int32_t windowType, QWidget* parent);
    ~AnalysisTableView() override;

    // The table shown; null before the first build.
    CTableRenderer* Table() const { return m_table.get(); }
    // A new table with the columns BuildColumns adds, laid out in the client area with the row
    // bar set from it. False when BuildColumns failed; the columns it added are shown.
    bool RebuildTable(bool quiet);
    // Shows a table built elsewhere, keeping the top row as a rebuild does.
    void SetTable(std::unique_ptr<CTableRenderer> table);

    // "Copy Table": the text on the clipboard; "System is low on memory." when the clipboard
    // does not take it. Nothing without a table.
    void CopyAnalysisTable();
    // "Save Table": the text into a ".txt" file the save dialog chooses.
    void SaveAnalysisTable();
    // The table's text, taken under the document lock; false without a table.
    bool ExportTable(std::string& text);

    // The client area the table is painted into, left of the row bar.
    QRect TableRect() const;
    QScrollBar* RowBar() const { return m_rows; }
    // A scroll request in rows (ScrollCode: line and page up and down, thumb, top, bottom),
    // kept within the table's rows; the table is painted again.
    void ScrollRows(std::int32_t code, std::int32_t thumb = 0);
    // The line that follows a dragged column border.
    QWidget* DragLine() const { return m_dragLine; }

    void OnInitialUpdate() override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;

protected:
    // Adds the pane's columns to `table`; false when that fails (reported as `quiet` says). The
    // base adds none.
    virtual bool BuildColumns(CTableRenderer& table, bool quiet);

    void OnDraw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // Lays the table out in the client area and sets the row bar from it (the size handler).
    void layoutTable();
    void updateRowBar();
    void placeDragLine();
    void onBarAction(int action);

    std::unique_ptr<CTableRenderer> m_table;
    QScrollBar* m_rows;
    QWidget* m_dragLine;
};

// The copy of a table pane's text to the clipboard, as the displays' copy commands call it.
inline void CopyTableToClipboard(AnalysisTableView& pane) {
    pane.CopyAnalysisTable();
}

// The size the pane's table needs (its extent); `none` without a pane or a table.
QSize AnalysisTableExtent(const AnalysisTableView* pane, QSize none);

} // namespace ostra
