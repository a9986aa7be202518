// The colour fields that sit in a bar: CColorSelectWindow (21 colours and a preview of the
// selected one) and CProfileColorSelectWindow (the 20 profile colours). A click on a colour
// selects it and tells the parent bar, under the field's control id; the bar reads the colour.
#pragma once

#include <data-server/panels/controls/color_field_layout.h>

#include <QRect>
#include <QWidget>

#include <cstdint>

namespace ostra {

class CColorFieldWindow : public QWidget {
public:
    // The natural size.
    bool CalcSize(QRect& size) const;
    // Selects the cell of the colour and repaints at once; nothing when no cell has it.
    void SelectColor(std::uint32_t color);
    int SelectedIndex() const { return m_selected; }
    // The colour of the selected cell.
    std::uint32_t SelectedColor() const;
    ColorFieldKind Kind() const { return m_kind; }

protected:
    explicit CColorFieldWindow(ColorFieldKind kind);
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ColorFieldKind m_kind;
    int m_selected = kColorFieldInitialIndex;
};

class CColorSelectWindow final : public CColorFieldWindow {
public:
    CColorSelectWindow() : CColorFieldWindow(ColorFieldKind::Select) {}
};

class CProfileColorSelectWindow final : public CColorFieldWindow {
public:
    CProfileColorSelectWindow() : CColorFieldWindow(ColorFieldKind::Profile) {}
};

// The blank window of the 2.5-D bar: face colour, 80 x 80, no input.
class CToolbarZoomWindow final : public QWidget {
public:
    bool CalcSize(QRect& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ostra
