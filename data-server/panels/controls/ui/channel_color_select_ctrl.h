// CChannelColorSelectCtrl: the body of the channels bar. One row per channel of the recording
// (its colour swatch and name), a "Mono" row that switches the display between colour and grey,
// and a "Colors" row that opens the editor of the predefined colours. A channel row drops down
// the predefined colours; the chosen one becomes the channel's colour in the recording's colour
// table and the image is drawn with it. Every change tells the parent bar under the control id.
#pragma once

#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/panels/controls/channel_rows.h>
#include <data-server/ui/binding_host.h>

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <string>

namespace ostra {

class CColorListPopup;

// The control id the channels bar gives its channel control.
inline constexpr unsigned kChannelColorControlId = 1231;

class CChannelColorSelectCtrl final : public QWidget,
                                      public CommandReceiver,
                                      public CChannelColorSelectModel {
public:
    CChannelColorSelectCtrl();
    ~CChannelColorSelectCtrl() override;

    // A visible child of `bar` with control id `id` at `rect` ((0, 0, 10, 10) when none).
    bool Create(unsigned id, QWidget* bar, const QRect* rect);

    // The natural size; false when the table cannot be reached.
    bool CalcSize(QRect& size);
    // The open drop-down; null when none.
    QWidget* GetOpenPopupWindow() const;
    // The rows in the current client area.
    ChannelRows Rows() const;
    // The tool tip of the row under the point; empty outside the rows.
    std::string ToolTipAt(const QPoint& point) const;

    // Command 1231 of the closing drop-down.
    int onCommand(unsigned id, int notification, QWidget* sender) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnMonoChanged() override { update(); }
    bool PaintRow(QPainter& painter, int row, const QRect& rect, CChannelColorTable& table);
    void LButtonDown(const QPoint& point);
    void LButtonUp();
    void Notify();

    int m_pressedRow = -1;
    int m_colorRow = -1;
    QPointer<CColorListPopup> m_popup;
};

} // namespace ostra
