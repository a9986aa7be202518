// The table as a Qt widget: it paints the title row, the body, the read-only cells and the bar,
// keeps one child edit box or drop-down list per shown field of an editable table (real child
// widgets, reached by a dialog's focus chain), a vertical scroll bar, and passes keys, clicks and
// focus changes to the headless table. Every member of the table is reached through Table();
// its three events leave as signals, after the data store holds the new state.
#pragma once

#include "table-control/table_view.h"

#include <QFont>
#include <QWidget>

#include <vector>

class QScrollBar;

namespace tabulon {

class CTableWidget;

// Hands the table's events to the widget's signals of the same names.
class CTableEventRelay final : public ITableListener {
public:
    explicit CTableEventRelay(CTableWidget& widget) : widget_(widget) {}
    void ReturnPressed(int line) override;
    void EditKillFocus(int line, int column) override;
    void ComboSelChanged(int line, int column, int newIndex) override;

private:
    CTableWidget& widget_;
};

class CTableWidget : public QWidget, private ITableScreen {
    Q_OBJECT

public:
    explicit CTableWidget(QWidget* parent = nullptr);
    ~CTableWidget() override;

    CTableView& Table() { return view_; }
    const CTableView& Table() const { return view_; }

    // The table font; fields made from now on take it (existing ones keep theirs until they
    // are made again, as the table has always done).
    void SetTextFont(const QFont& font);
    QFont TextFont() const { return font_; }

    // The child widget of the field at (row, column) on screen, null for painted fields.
    QWidget* FieldWidget(int row, int column);
    int BeepCount() const { return beeps_; }
    QSize sizeHint() const override;

signals:
    void ReturnPressed(int line);
    void EditKillFocus(int line, int column);
    void ComboSelChanged(int line, int column, int newIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FieldSlot {
        FieldKind kind = FieldKind::Static;
        QWidget* widget = nullptr;
        bool digitsOnly = false;
    };

    // ITableScreen
    bool HasWindow() const override;
    TableRect ClientArea() const override;
    int TextHeight() const override;
    void Beep() override;
    void Invalidate(const TableRect* area) override;
    void FieldsChanged() override;
    void FocusField(int row, int column, CaretPlacement caret, const FieldCaret& saved) override;
    void FocusTable() override;
    FieldCaret CaretOf(int row, int column) const override;

    void SyncFields();
    void DropFieldWidget(QWidget* widget);
    void SyncField(int row, int column, const TableGeometry& geometry);
    QWidget* MakeFieldWidget(FieldKind kind, bool digitsOnly, int index);
    int FieldIndexOf(const QObject* object) const;
    void OnScrollAction(int action);

    CTableEventRelay relay_;
    CTableView view_;
    QFont font_;
    std::vector<FieldSlot> fields_; // [row * columns + column]
    int slotColumns_ = 0;
    QScrollBar* scrollBar_ = nullptr;
    bool fieldsDirty_ = true;
    bool syncing_ = false;
    bool focusFromOwnField_ = false;
    int beeps_ = 0;
};

} // namespace tabulon
