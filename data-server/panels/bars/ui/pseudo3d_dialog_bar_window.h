// CPseudo3dDialogBarWindow: the 2.5-D bar's window: mode and palette strips, the channel list,
// the distance field and slider bound to the bar's distance, the blank panel at the foot, and
// the labels; the lower half follows the checked mode.
#pragma once

#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

class QComboBox;
class QLineEdit;
class QSlider;

namespace ostra {

class CToolbarZoomWindow;

class CPseudo3dDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CPseudo3dDialogBarWindow(CPseudo3dDialogBar& bar);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QComboBox* ChannelList() const { return m_list; }
    QLineEdit* DistanceField() const { return m_field; }
    QSlider* DistanceSlider() const { return m_slider; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    CPseudo3dDialogBar& m_bar;
    QComboBox* m_list = nullptr;
    QLineEdit* m_field = nullptr;
    QSlider* m_slider = nullptr;
    CToolbarZoomWindow* m_panel = nullptr;
    std::string m_labels[4]; // channel, palette, grid distance, profile distance
};

} // namespace ostra
