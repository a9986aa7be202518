// CFcsTableView: the pane that shows a correlation window's result table. It rebuilds the table
// when the document changes, draws the grid (header, rows, the selection, the focus frame, grid
// lines), lets the user resize and move columns, choose the current curve and the selection with
// mouse and keys, and copies or saves the table as text. Several panes of a window share the one
// table of the window manager.
//
// User-interface thread only.
#pragma once

#include <data-server/correlation/jobs/fcs_item_queue.h>
#include <data-server/correlation/presentation/fcs_table_selection.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>

#include <QFont>
#include <QRect>
#include <QRegion>

#include <filesystem>
#include <optional>
#include <string>

class QScrollBar;

namespace ostra {

class CFcsResultTable;
struct FcsGridScrollBars;

class CFcsTableView final : public CFcsView {
public:
    static constexpr std::int32_t kCopyTable = 1372;
    static constexpr std::int32_t kSaveTable = 1373;
    static constexpr std::int32_t kColorsChosen = 1379;
    static constexpr std::int32_t kColumnsFirstGroup = 1380;
    static constexpr std::int32_t kColumnsSecondGroup = 1381;
    static constexpr std::int32_t kSelectionChanged = 1382;
    static constexpr std::int32_t kFitChanged = 1450;
    static constexpr std::int32_t kOrderChanged = 1454;

    explicit CFcsTableView(CFcsView& parent);

    bool IsTablePane() const override { return true; }
    void OnInitialUpdate() override;
    void UpdateContents() override;
    void EnterAndUpdate() override;
    void OnNewData() override;
    std::int32_t OnOperationUpdate(CFcsOperation* operation) override;
    void OnCommand(std::uint32_t command) override;
    bool HandleKeyDown(QKeyEvent& event) override;

    CFcsResultTable& Table() const;
    CFcsTableSelection& Selection() { return m_selection; }
    bool RebuildTable();
    // Without a current curve the first shown row's curve becomes current.
    void ChooseFirstCurveWhenNone();
    void RefreshCurveRow(std::int32_t index, std::int32_t repeat);
    // The table's text (task line, titles, rows) on the clipboard; false when nothing was copied.
    bool CopyTable();
    // Command 1373: asks for the file in the save dialog (proposing the measure task's ".txt")
    // and saves there; false after Cancel, which writes nothing.
    bool SaveTable();
    // Into `file`, replacing it only when the whole text was written; a failure is shown.
    bool SaveTableTo(const std::filesystem::path& file);
    // Header and row heights, natural widths from the titles and the cell texts.
    void Measure();
    // Lays the grid out beside the scroll bars it needs and sets the bars.
    void UpdateLayout();
    // Vertical over the visible rows, horizontal over the columns' pixels.
    QScrollBar* VerticalScrollBar() const { return m_vertical; }
    QScrollBar* HorizontalScrollBar() const { return m_horizontal; }
    const QFont& CellFont() const { return m_cellFont; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // The parts of the grid that `region` reaches.
    void Draw(QPainter& painter, const QRegion& region);
    // The rows (cells, grid lines, the focus frame) that `dirty`, below the header, reaches; the
    // rectangle they cover.
    QRect DrawRows(QPainter& painter, const QRect& dirty);
    void ApplyColors();
    void ApplyRowOrder();
    void MeasureRowTexts(std::int32_t row);
    void React(const FcsTableReaction& reaction);
    bool WriteTableText(const std::filesystem::path& file, const std::string& text);
    void PlaceScrollBars(const FcsGridScrollBars& bars, int extent);
    // The bars' ranges and positions from the grid, without scrolling back.
    void SyncScrollBars();
    void OnScrolled(bool vertical, int value);

    QFont m_headerFont;
    QFont m_cellFont;
    CFcsTableSelection m_selection;
    // The running operation's item the rows were last selected for: a tick that brings no new
    // curve and no other item leaves the selection, the table and the diagrams as they are.
    std::optional<FcsItem> m_selectedFor;
    QScrollBar* m_vertical = nullptr; // children of the pane
    QScrollBar* m_horizontal = nullptr;
    QRect m_gridArea; // the pane without its scroll bars
};

} // namespace ostra
