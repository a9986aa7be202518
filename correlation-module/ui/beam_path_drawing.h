// The light-path drawing of the Beam Path Definition dialog (frame 1015): the laser light
// through the main beam splitter to the dichroic splitter, which sends it through emission
// filter 1 to channel 1 and through filter 2 to channel 2. The four parts are clickable icons
// that show the hand cursor; a press on one with the left button opens the menu of its choices
// ("Cancel", a separator, then at most 8 names), and a chosen name becomes the part's text.
// With one channel the dichroic, filter 2 and channel 2 are not drawn. The dichroic's kind hides
// the light to the channel it sends nothing to.
// User-interface thread only.
#pragma once

#include <correlation-module/beam_path_definition.h>

#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace fluctor {

inline constexpr int kBeamPathFrameId = 1015;
// Menu commands of the choices, first to eighth.
inline constexpr int kFirstPartCommand = 32772;

class CBeamPathDrawing final : public QWidget {
    Q_OBJECT
public:
    // `choices` gives the device's names for a part.
    using Choices = std::function<std::vector<std::string>(BeamPathPart part)>;
    CBeamPathDrawing(Choices choices, QWidget* parent = nullptr);

    void SetChannels(int channels);
    int Channels() const { return m_channels; }
    // The part's text (the selection's name of it).
    void SetPartText(BeamPathPart part, const std::string& text);
    const std::string& PartText(BeamPathPart part) const;
    // The icon's area in the drawing's pixels; empty for a part not drawn.
    QRect PartRect(BeamPathPart part) const;
    BeamPathPart PartAt(QPoint point) const;
    BeamPathPart PartUnderMouse() const { return m_underMouse; }
    // The menu a press on the part opens; its actions after the separator carry the commands
    // 32772 ... in their data.
    std::unique_ptr<QMenu> PartMenu(BeamPathPart part);
    // Menu command 32772 + j for the part: writes choice j into it.
    void Choose(BeamPathPart part, int command);

    QSize sizeHint() const override;

signals:
    void partChosen(BeamPathPart part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void UpdateCursor();

    Choices m_choices;
    int m_channels = 2;
    std::array<std::string, 5> m_texts;
    std::array<std::vector<std::string>, 5> m_offered;
    BeamPathPart m_underMouse = BeamPathPart::None;
};

} // namespace fluctor
