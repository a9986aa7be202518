// CRenderDefineDialogWindow: the "3D Rendering" dialog beside a 3-D window, over
// CRenderDefineDialog: the list of shading models and, while "&Define" is down, the light,
// material (channel by channel), transparency and projection rows its view's render mode needs,
// with the ramp graph under the transparency rows, whose two handles the mouse drags. The two
// distance sliders are logarithmic. The window measures its controls and places them where
// ArrangeRenderDefineControls says.
#pragma once

#include <data-server/graphics/volume/render_define_dialog.h>
#include <data-server/panels/dialogs/ui/display_dialog_window.h>
#include <data-server/ui/numeric_binding.h>

#include <QImage>

#include <array>

class QListWidget;

namespace ostra {

class CRenderDefineDialogWindow final : public CDisplayDialogWindow, public PositionMapping {
public:
    CRenderDefineDialogWindow(CRenderDefineDialog& state, QWidget* owner);

    void RefreshDialogValues() override;
    QListWidget* List() const;
    const RenderDefineArrangement& Arrangement() const { return m_arrangement; }
    // The ramp graph as it is drawn (empty while the ramp is not shown).
    QImage GraphImage() const;

    double PositionToValue(unsigned controlId, double position) const override;
    double ValueToPosition(unsigned controlId, double value) const override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    void OnBoundValuesEdited() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Arrange();
    void FillListControl();
    void PaintChannelButton(unsigned id, std::int32_t channel, QPainter& painter, const QRect& rect,
                            bool pressed, bool focused);

    CRenderDefineDialog& m_state;
    // The bound values as last shown, so that an edit tells which one the user changed.
    std::array<double, kRenderDefineBoundValues> m_shown{};
    RenderDefineArrangement m_arrangement;
};

} // namespace ostra
