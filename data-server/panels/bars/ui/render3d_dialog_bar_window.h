// CRender3dDialogBarWindow: the 3-D render bar's window over its state: the surface,
// transparency and appearance strips, the two speed sliders in one place (the chosen mode's
// shown, "Precise" above and "Fast" below) and the bar's labels. Clicks and slider moves go to the
// state, which posts them on; the window copies the state after every change there.
#pragma once

#include <data-server/panels/bars/render3d_dialog_bar.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <array>
#include <string>

class QSlider;

namespace ostra {

class CKyrToolbarControl;

class CRender3dDialogBarWindow final : public CExtendedDialogBar {
public:
    explicit CRender3dDialogBarWindow(CRender3dDialogBar& state);
    ~CRender3dDialogBarWindow() override;

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    QSize CalcLayoutSize(int width, int height) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    CRender3dDialogBar& State() const { return m_state; }
    CKyrToolbarControl* StripWindow(Render3dStrip strip) const {
        return m_strips[static_cast<std::size_t>(strip)];
    }
    QSlider* Slider(std::int32_t id) const;
    // Where the bar placed the labels "Precise" and "Fast" and the slider.
    const Render3dBarLayout& Placed() const { return m_placed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Measure();
    void Sync();
    void Place();

    CRender3dDialogBar& m_state;
    std::array<CKyrToolbarControl*, 3> m_strips{};
    std::array<std::string, 5> m_labels; // title, "Surface", "Transparency", "Precise", "Fast"
    Render3dBarLayout m_placed;
    bool m_syncing = false;
};

} // namespace ostra
