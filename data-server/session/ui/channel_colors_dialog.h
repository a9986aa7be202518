// CChannelColorsDialog: "Channel Colors", the modal editor of the session's predefined channel
// colours. It shows up to 23 colours as buttons, the current colour on a hue and saturation
// field, a luminosity bar and a sample, and in six numeric fields (hue, saturation, luminosity,
// red, green, blue). The user adds the current colour to the list or removes the selected user
// colour. The state and the list work are CChannelColorEditor's; this window shows them and
// turns clicks, edits and drags into its calls.
#pragma once

#include <data-server/session/channel_color_editor.h>
#include <data-server/ui/extended_dialog.h>

#include <QImage>

#include <array>

namespace platform {
class OwnerDrawButton;
}

namespace ostra {

inline constexpr int kChannelColorsTemplate = 4003;
inline constexpr unsigned kFirstColorButton = 9215; // 9215 to 9237
inline constexpr unsigned kAddColorButton = 9390;
inline constexpr unsigned kRemoveColorButton = 9391;
inline constexpr unsigned kColorField = 9626;
inline constexpr unsigned kLuminosityBar = 9619;
inline constexpr unsigned kColorSample = 9627;
// Hue, saturation, luminosity, red, green, blue: their edit fields and spin controls.
inline constexpr std::array<unsigned, 6> kColorEditIds{9620, 9621, 9622, 9623, 9624, 9625};
inline constexpr std::array<unsigned, 6> kColorSpinIds{9124, 9129, 9135, 9137, 9139, 9143};

class CChannelColorsDialog : public CExtendedDialog {
    Q_OBJECT
public:
    // Over the colour list that `colors` leads to; reads the last edited colour.
    explicit CChannelColorsDialog(CChannelColorPipe& colors, QWidget* owner = nullptr);
    // Stores the current colour as the last edited one (through the editor).
    ~CChannelColorsDialog() override;

    // Ends at once with -1 when the colours cannot be counted or a field cannot be bound.
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    // An edited field, once committed, changes the colour.
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void OnBoundVScroll(QWidget* control) override;
    void OnBoundHScroll(QWidget* control) override;

    const CChannelColorEditor& Editor() const { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The dialog's own drawing: the luminosity marker beside the bar.
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Field, Luminosity };
    enum Value { Hue, Saturation, Luminosity, Red, Green, Blue };

    // One of the six fields was changed by the user (it holds another value than `before`):
    // the other model follows.
    void TakeEditedValue(unsigned controlId, const std::array<std::int32_t, 6>& before);
    // The six fields and the previews follow the editor's colour.
    void ShowCurrentColor();
    void UpdateButtonStates();
    void RedrawColorButtons();
    void DragTo(const QPoint& position);
    QRect LuminosityStrip() const;

    void PaintColorButton(std::int32_t button, platform::OwnerDrawButton& control,
                          QPainter& painter, const QRect& rect, bool focused);
    void PaintColorField(QWidget& field);
    void PaintLuminosityBar(QWidget& bar);
    void PaintSample(QWidget& sample);

    CChannelColorEditor m_editor;
    std::array<std::int32_t, 6> m_values{};
    QImage m_fieldImage; // hue across, saturation up, at the pure luminosity; made once
    Drag m_drag = Drag::None;
};

} // namespace ostra
