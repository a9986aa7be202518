// CMethodListCtrl: the Method Selection dialog's list (control 1120) — a report view over the
// dialog's method rows with the columns "Method", "Category", "Beam Path", "Modified", "User"
// and "Status", single selection of whole rows. A click on a column head sorts by it (again:
// reversed); a press right of the last column selects the row at that height; a double click on
// a row asks the dialog to select it. Items keep their row number (the index into the dialog's
// table) while rows are deleted.
//
// The column widths are the process's: the next list opened in the process starts with the
// widths the last one closed with.
// User-interface thread only.
#pragma once

#include <correlation-module/method_listing.h>

#include <QAbstractTableModel>
#include <QTreeView>

#include <array>
#include <vector>

namespace fluctor {

inline constexpr int kMethodListId = 1120;

class CMethodListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CMethodListModel(const std::vector<MethodRow>& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void AddRow(int row);
    // Rows 0 ... count - 1 at the end, in one insertion.
    void AddRows(int count);
    // The list index of the item with that row number; -1 when none.
    int IndexOf(int row) const;
    int RowAt(int index) const;
    void RemoveAt(int index);
    void Sort(const MethodListSort& sort);

private:
    const std::vector<MethodRow>& m_table;
    std::vector<int> m_items; // row numbers in list order
};

class CMethodListCtrl final : public QTreeView {
    Q_OBJECT
public:
    explicit CMethodListCtrl(const std::vector<MethodRow>& table, QWidget* parent = nullptr);
    ~CMethodListCtrl() override;

    void Setup();
    // Highlighted rows are inserted selected and focused.
    void AddRow(int row, bool highlight);
    // Every row of the table in table order; the row `highlight` (-1: none) selected and focused.
    void AddAllRows(int highlight);
    void DeleteSelected();
    void ClearSelection();
    int FindRow() const;
    void Sort(int column);

    int SelectedItem() const { return m_selectedItem; }
    int SelectedRow() const { return m_selectedRow; }
    int SortColumn() const { return m_sort.Column(); }
    CMethodListModel& Model() { return m_model; }
    // The row numbers in list order.
    std::vector<int> RowsInOrder() const;

    // The process's column widths.
    static std::array<int, kMethodColumnCount>& ColumnWidths();

signals:
    void rowDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void SelectItem(int index);
    void TrackSelection();

    const std::vector<MethodRow>& m_table;
    CMethodListModel m_model;
    MethodListSort m_sort;
    int m_selectedItem = -1;
    int m_selectedRow = -1;
    bool m_notifications = true;
};

} // namespace fluctor
