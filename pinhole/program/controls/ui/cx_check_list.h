// CXCheckList: the beam-path list: one line per item with its check box, its background colour
// and its tab-separated columns at the list's tab stops, the horizontal extent the widest
// item's. A click in the check box toggles it, a click on the text selects the line, the space
// bar toggles the selected line; it scrolls as desktop lists do.
#pragma once

#include <pinhole/program/controls/check_list_model.h>

#include <QAbstractScrollArea>

#include <functional>

namespace irisett {

class CXCheckList : public QAbstractScrollArea {
public:
    explicit CXCheckList(QWidget* parent = nullptr);

    std::int32_t AddItem(const QString& text, ColorRef background);
    bool ReplaceItem(const QString& text, ColorRef background, std::int32_t index);
    void Clear();
    void SetRedraw(bool on);
    // In dialog units of the list's font (its average width, else the dialog base unit).
    bool SetTabStops(std::span<const std::int32_t> dialogUnits);
    void SetCheck(std::int32_t index, bool checked);
    bool GetCheck(std::int32_t index) const;
    void Select(std::int32_t index);
    std::int32_t Selected() const { return m_selected; }

    const CXCheckListModel& Model() const { return m_model; }
    int ItemHeight() const;
    // The check box of a line, in the viewport.
    QRect CheckBoxRect(std::int32_t index) const;
    // The text part of a line, in the viewport.
    QRect TextRect(std::int32_t index) const;
    std::function<void(std::int32_t line)> onSelectionChanged;
    std::function<void(std::int32_t line, bool checked)> onCheckChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Synchronise();
    int TextWidth(const QString& text) const;

    CXCheckListModel m_model;
    std::int32_t m_selected = -1;
    bool m_redraw = true;
};

} // namespace irisett
