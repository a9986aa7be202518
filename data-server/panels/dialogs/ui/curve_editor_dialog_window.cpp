// The plot and the curve buttons of the curve editors' windows.
#include <data-server/panels/dialogs/ui/curve_editor_dialog_window.h>

#include <data-server/panels/dialogs/ui/display_dialog_pictures.h>

#include <platform/ui/button_painters.h>
#include <platform/ui/control_id.h>
#include <platform/ui/owner_draw_button.h>

#include <QMouseEvent>
#include <QPainter>

namespace ostra {

// ---- the plot ----------------------------------------------------------------------------------

CCurvePlotWidget::CCurvePlotWidget(CCurveEditorDialogWindow& window, QWidget* parent)
    : QWidget(parent), m_window(window) {
    // The size is fixed, and mouse positions count from the plot's own corner, hence the origin
    // (0, 0) given to PlotPointToTable.
    setFixedSize(kLutPlotWidth, kLutPlotHeight);
}

void CCurvePlotWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture is drawn beforehand through Picture(); painting just copies it, and a picture
    // still empty draws nothing.
    painter.drawImage(0, 0, m_picture);
}

void CCurvePlotWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // The mouse is grabbed when the window says a knot was taken, so a drag goes on outside the
    // plot. m_grabbed remembers it for the release.
    if (m_window.OnPlotPress(PlotPointToTable({0, 0}, {p.x(), p.y()}))) {
        grabMouse();
        m_grabbed = true;
    }
}

void CCurvePlotWidget::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no button of its own, so the held buttons are asked.
    if (!(event->buttons() & Qt::LeftButton) || !m_window.IsDraggingKnot())
        return;
    const QPoint p = event->position().toPoint();
    m_window.OnPlotDrag(PlotPointToTable({0, 0}, {p.x(), p.y()}));
}

void CCurvePlotWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The window is told even when the press took no knot, so OnPlotRelease must cope with no
    // drag.
    m_window.OnPlotRelease();
    if (m_grabbed) {
        releaseMouse();
        m_grabbed = false;
    }
}

// ---- the window --------------------------------------------------------------------------------

CCurveEditorDialogWindow::CCurveEditorDialogWindow(int templateId, CDisplayDialog& state,
                                                   QWidget* owner)
    : CDisplayDialogWindow(templateId, state, owner) {
    EnsureDisplayDialogPictures();
}

void CCurveEditorDialogWindow::CreatePlot() {
    // The window is the parent and deletes the plot. Until this has run Plot() is null, and
    // ShowPlotAt must not be called.
    m_plot = new CCurvePlotWidget(*this, this);
}

void CCurveEditorDialogWindow::ShowCurveButtonPictures(
    std::span<const std::pair<unsigned, int>> buttons, unsigned reset) {
    using platform::OwnerDrawButton;
    for (auto [id, bitmap] : buttons) {
        auto* b = qobject_cast<OwnerDrawButton*>(platform::findControl(this, int(id)));
        if (!b)
            continue;
        b->setCheckable(id != reset);
        // The bitmap id is copied into the painter, which runs long after `buttons` may have gone.
        b->setPainter(
            [picture = bitmap](OwnerDrawButton& self, const OwnerDrawButton::DrawItem& item) {
                (void)platform::DrawButtonFace(&self, item.painter, item.rect, nullptr,
                                               std::nullopt, nullptr, picture, 0, item.focused,
                                               item.pressed, platform::kButtonBorderEdge);
            });
    }
}

void CCurveEditorDialogWindow::ShowPlotAt(unsigned corner) {
    // The corner is read on each call, because a new layout may have moved that control.
    m_plot->move(GetItemRect(corner).topLeft());
    m_plot->show();
    m_plot->update();
}

bool CCurveEditorDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // Cancel is tested first, so RunDialogCommand is not asked about it. A command it carries out
    // is not passed on to the base window.
    if (id == kIdCancel || !RunDialogCommand(id))
        return CDisplayDialogWindow::OnCommand(id, notification, control);
    RefreshDialogValues();
    AfterDialogCommand(id);
    return true;
}

} // namespace ostra
