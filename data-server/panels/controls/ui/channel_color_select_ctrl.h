// CChannelColorSelectCtrl: the body of the channels bar. One row per channel of the recording
// (its colour swatch and name), a "Mono" row that switches the display between colour and grey,
// and a "Colors" row that opens the editor of the predefined colours. A channel row drops down
// the predefined colours; the chosen one becomes the channel's colour in the recording's colour
// table and the image is drawn with it. Every change tells the parent bar under the control id.
#pragma once

#include <data-server/interface/pipes/pipes.h>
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

class CChannelColorSelectCtrl final : public QWidget, public CommandReceiver {
public:
    CChannelColorSelectCtrl();
    ~CChannelColorSelectCtrl() override;

    // A visible child of `bar` with control id `id` at `rect` ((0, 0, 10, 10) when none).
    bool Create(unsigned id, QWidget* bar, const QRect* rect);

    // The predefined colours (peer set by the bar) and the recording's image (peer set by the
    // bar: its image pipe).
    CChannelColorPipe& ColorListPipe() { return m_colorListPipe; }
    CImagePipe& ContainerPipe() { return m_containerPipe; }

    // The number of channel rows; no repaint.
    void SetChannelCount(int channels) { m_channels = channels < 0 ? 0 : channels; }
    int ChannelCount() const { return m_channels; }
    // The channel's colour from the colour table; 0 when the table cannot be reached.
    std::uint32_t GetChannelColor(int channel);
    // Writes the colour and has the image drawn with it; 0 when the table refuses it.
    int SetChannelColor(int channel, std::uint32_t color);
    bool GetChannelName(std::string& name, int channel);
    bool IsMono();
    void SetMono(bool mono);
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
    CChannelColorTable* Table();
    bool PaintRow(QPainter& painter, int row, const QRect& rect, CChannelColorTable& table);
    void LButtonDown(const QPoint& point);
    void LButtonUp();
    void Notify();

    CChannelColorPipe m_colorListPipe;
    CImagePipe m_containerPipe;
    int m_channels = 0;
    int m_pressedRow = -1;
    int m_colorRow = -1;
    QPointer<CColorListPopup> m_popup;
};

} // namespace ostra
