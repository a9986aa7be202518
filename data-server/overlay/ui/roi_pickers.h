// The drop-down pickers of the region editor and the overlay tool panels: the colour picker
// (automatic, yellow and the standard colours) and the line-width picker (1 to 6), on a small
// selection popup of cells; and MakeColorSwatchBitmap, the colour sample they and the colour
// buttons show.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace ostra {

// A sample of the colour (0x00BBGGRR) the size of the rectangle: framed in black and filled;
// for -1 (automatic) every row ramps through blue, light blue, cyan, green, yellow-green,
// yellow, orange, red and dark red, with "Auto" written across.
QImage MakeColorSwatchBitmap(const QRect& rect, std::int32_t color);

// A popup of cells below a button. Picking a cell stores its value, sends the command to the
// owner (through the owner's command routing) and closes the popup.
class CSelectionPopup : public QWidget {
public:
    CSelectionPopup(QWidget* owner, unsigned commandId, std::int32_t current, int columns, int rows,
                    QSize cell);

    // Opens below the button's screen rectangle.
    void Create(const QRect& buttonScreenRect);
    void Pick(int cell);
    std::int32_t Value() const { return m_value; }
    int CellCount() const { return m_columns * m_rows; }

protected:
    // The value of cell i and how it is drawn.
    virtual std::int32_t CellValue(int cell) const = 0;
    virtual void DrawCell(QPainter& painter, int cell, const QRect& rect) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect CellRect(int cell) const;

    QPointer<QWidget> m_owner;
    unsigned m_commandId;
    std::int32_t m_value;
    int m_columns;
    int m_rows;
    QSize m_cell;
};

// Twenty colours in 4 rows of 5: automatic first, then yellow, then the standard colours.
class CRoiColorPicker : public CSelectionPopup {
public:
    CRoiColorPicker(QWidget* owner, unsigned commandId, std::int32_t current);
    static const std::vector<std::int32_t>& Colors();

protected:
    std::int32_t CellValue(int cell) const override;
    void DrawCell(QPainter& painter, int cell, const QRect& rect) const override;
};

// Six cells, the line widths 1 to 6.
class CLineWidthPicker : public CSelectionPopup {
public:
    CLineWidthPicker(QWidget* owner, unsigned commandId, std::int32_t current);

protected:
    std::int32_t CellValue(int cell) const override;
    void DrawCell(QPainter& painter, int cell, const QRect& rect) const override;
};

} // namespace ostra
