// CColorSelectCtrl: a single colour swatch button with an optional label (threshold and mask
// colours). A click drops down the predefined colours; the chosen one becomes the colour, and the
// parent bar hears of it under the control id.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/ui/binding_host.h>

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <string>

namespace ostra {

class CColorListPopup;

class CColorSelectCtrl final : public QWidget, public CommandReceiver {
public:
    static constexpr int kSwatchHeight = 20;

    CColorSelectCtrl();
    ~CColorSelectCtrl() override;

    bool Create(unsigned id, QWidget* bar, const QRect* rect);
    CChannelColorPipe& ColorListPipe() { return m_colorListPipe; }

    // The owner reads and sets the colour (0x00BBGGRR); setting repaints.
    std::int32_t Color() const { return m_color; }
    void SetColor(std::int32_t color);
    void SetLabel(std::string label);
    // (max(label width, 25) + 8, swatch height + label height + 8).
    bool CalcSize(QRect& size) const;
    QWidget* GetOpenPopupWindow() const;
    // The swatch's rectangle in the current client area.
    QRect SwatchRect() const;

    int onCommand(unsigned id, int notification, QWidget* sender) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize LabelSize() const;
    void Notify();

    CChannelColorPipe m_colorListPipe;
    std::int32_t m_color = 0;
    bool m_pressed = false;
    std::string m_label;
    QPointer<CColorListPopup> m_popup;
};

} // namespace ostra
