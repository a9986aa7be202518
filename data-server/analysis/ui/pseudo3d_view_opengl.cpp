// The 2.5-D window's OpenGL mode: the progressive renderer's window over the relief, its draw
// requests, its pictures for copies and prints, the renderer choice and the mode's menu.
#include <data-server/analysis/ui/pseudo3d_view.h>

#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/volume/ui/render3d_dialog.h>
#include <data-server/panels/dialogs/render_properties_dialog.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/ui/noninteractive.h>

#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

// RunContextMenu passes this caption along when it looks up a preset answer and when it logs the
// menu in a non-interactive run, so changing the text changes what those answers and logs are
// matched by.
constexpr const char* kOpenGlMenuCaption = "Pseudo3dRelief";

// The render mode of a 2.5-D renderer choice: 4, plus 1 for the hardware.
int ReliefRenderMode(std::int32_t choice) {
    // The clamp keeps a choice outside 0 and 1 from reaching the mode: -3 is taken as 0 and 7 as
    // 1.
    return Render3dModeOf(std::clamp(choice, 0, 1));
}

} // namespace

// The window is tested as well as the pointer, because a renderer object can be held without a
// window. The display mode counts too, since the window is only hidden, not destroyed, when
// PlaceGlWindow finds another mode.
bool CPseudo3dView::ShowsGlWindow() const {
    return m_glRenderer && m_glRenderer->GetHwnd().isWindow() &&
           m_displayMode == Pseudo3dCommand::kOpenGlMode;
}

// Returns at once while a window exists, so callers may ask for it before each use. Otherwise it
// makes the missing object, or gives an existing one its window. After a false return m_glRenderer
// is null and the next call starts from a new object.
bool CPseudo3dView::EnsureGlRenderer(bool report) {
    if (m_glRenderer && m_glRenderer->GetHwnd().isWindow())
        return true;
    if (!m_glRenderer)
        m_glRenderer = new CPseudo3dProgressiveRenderer;
    (void)m_glRenderer->SetRenderMode(ReliefRenderMode(m_rendererChoice));
    // The render mode is set before the window is made, because changing it on a finished window
    // makes that window anew.
    if (!m_glRenderer->Create(this, kOpenGlWindowChildId)) {
        ReleaseGlRenderer();
        if (report)
            (void)ReportError(kOpenGlWindowFailed);
        return false;
    }
    PlaceGlWindow();
    // The window's own context fixes its pixel format before the worker draws for it.
    (void)m_glRenderer->CheckContext();
    // A new window has no picture yet. The flag makes the next OnDrawItem send a request even if
    // the window has the size that was drawn last.
    m_glDirty = true;
    return true;
}

void CPseudo3dView::ReleaseGlRenderer() {
    if (!m_glRenderer)
        return;
    // Destroying the window part stops the worker first.
    m_glRenderer->Destroy();
    // The member is already null when Release runs, so a call that comes back here meanwhile ends
    // at the first test.
    std::exchange(m_glRenderer, nullptr)->Release();
}

void CPseudo3dView::PlaceGlWindow() {
    if (!m_glRenderer || !m_glRenderer->GetHwnd().isWindow())
        return;
    // In another display mode the window keeps its place but is hidden, so returning to the OpenGL
    // mode needs no new window.
    const bool shown = m_displayMode == Pseudo3dCommand::kOpenGlMode;
    (void)m_glRenderer->SetPlacement(ReliefRect(), shown ? 1 : 0);
}

void CPseudo3dView::OnFrameClosing() {
    // The child window goes first, while the view that is its parent still has everything its draw
    // requests read.
    ReleaseGlRenderer();
    CRecordingView::OnFrameClosing();
}

// Answers the child window's repaint with a draw request. The dirty flag and the drawn size change
// only once DrawOpenGl has succeeded, so a failed request is tried again at the next repaint.
void CPseudo3dView::OnDrawItem(int controlId, const OpenGlDrawItem& item) {
    if (controlId != kOpenGlWindowChildId || !ShowsGlWindow() || !m_renderer || !item.painter)
        return;
    // A repaint that only shows the picture the worker swapped in asks for nothing new.
    if (!m_glDirty && item.rect.size() == m_glDrawnSize)
        return;
    HeightMap relief;
    if (!GetReliefData(relief)) {
        // Without relief data the area is painted white. The flag and the drawn size stay as they
        // were, so the relief is asked for again next time.
        item.painter->fillRect(item.rect, Qt::white);
        return;
    }
    // Without the dialog the renderer keeps the properties it has, and the light's symbol is not
    // shown.
    const CRenderPropertiesDialog* dialog = Links().Refs().renderProperties;
    if (dialog)
        (void)m_glRenderer->SetRenderProperties(&dialog->Properties());
    // While the light is being set, its symbol shows where it stands.
    const bool showLight = dialog && dialog->IsDefineActive();
    m_renderer->SetAspectRatio(m_aspectRatio);
    if (m_renderer->DrawOpenGl(*m_glRenderer, item.rect, GetDrawRect(relief.width, relief.height),
                               relief.pixels.data(), relief.width, relief.height, relief.width, -1,
                               -1, -1, showLight)) {
        m_glDirty = false;
        m_glDrawnSize = item.rect.size();
        ++m_screenDraws;
    }
}

bool CPseudo3dView::DrawOpenGlPicture(QPainter& painter, const QRect& rect, const HeightMap& relief,
                                      double scaleX, double scaleY, double lineScale) {
    const CRenderPropertiesDialog* dialog = Links().Refs().renderProperties;
    // This goes through m_renderer, which must exist, and not through m_glRenderer, so a copy or
    // print needs no OpenGL window and leaves the state of the screen drawing alone.
    return m_renderer->DrawOpenGlOffscreen(
        painter, nullptr, dialog ? &dialog->Properties() : nullptr, rect,
        GetDrawRect(relief.width, relief.height), relief.pixels.data(), relief.width, relief.height,
        relief.width, scaleX, scaleY, lineScale);
}

void CPseudo3dView::ShowRendererDialog() {
    CRender3dDialog dialog(this);
    dialog.SetChoice(m_rendererChoice);
    if (dialog.DoModal() != int(kIdOk))
        return;
    const std::int32_t choice = dialog.GetChoice();
    // The 2.5-D views draw with OpenGL only.
    if (choice != 0 && choice != 1)
        return;
    m_rendererChoice = choice;
    (void)WriteProfileLong(kRendererChoiceSection, kRendererChoiceKey, choice);
    if (m_glRenderer) {
        // Another mode makes the window anew; a renderer without a window gets one.
        (void)m_glRenderer->SetRenderMode(ReliefRenderMode(choice));
        if (m_glRenderer->GetHwnd().isWindow()) {
            PlaceGlWindow();
            (void)m_glRenderer->CheckContext();
        }
    }
    // Outside the OpenGL mode no window is made here; EnsureGlRenderer reads the stored choice
    // when one is needed. In the mode a failure is reported, as the user has just asked for the
    // change.
    if (m_displayMode == Pseudo3dCommand::kOpenGlMode)
        (void)EnsureGlRenderer(true);
    Rerender();
}

void CPseudo3dView::ShowRenderProperties() {
    Bars().EnableRenderPropertiesDialog(true);
    (void)Links().ShowDisplayDialog(RecordingDisplayDialog::RenderProperties, true);
}

// Returns the id of the chosen item, or 0 when nothing was chosen, so no item can use 0 as its id.
std::int32_t CPseudo3dView::RunContextMenu(const char* caption,
                                           const std::vector<Pseudo3dMenuItem>& items,
                                           const QPoint& at) {
    std::int32_t chosen = 0;
    if (platform::isNonInteractive()) {
        chosen = platform::takePresetAnswer(caption, "").value_or(0);
        // A preset answer counts only if a user could have picked it: an id that is not in the
        // menu, or whose item is disabled, becomes 0.
        const auto offered = std::find_if(items.begin(), items.end(), [&](const auto& item) {
            return item.id == chosen && item.enabled;
        });
        if (offered == items.end())
            chosen = 0;
        // The texts are joined by line breaks with none at the end: items "A" and "B" give two
        // lines, "A" and "B".
        std::string texts;
        for (const Pseudo3dMenuItem& item : items)
            texts += std::string(texts.empty() ? "" : "\n") + item.text;
        platform::logDialog({"menu", caption, texts, chosen, {}});
        return chosen;
    }
    QMenu menu(this);
    for (const Pseudo3dMenuItem& item : items) {
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
    }
    // exec returns null when the menu is dismissed, and the result then stays 0. The position is
    // in the view's coordinates, while QMenu expects screen coordinates.
    if (const QAction* picked = menu.exec(mapToGlobal(at)))
        chosen = picked->data().toInt();
    return chosen;
}

void CPseudo3dView::ShowOpenGlMenu(const QPoint& at) {
    if (const std::int32_t chosen = RunContextMenu(kOpenGlMenuCaption, Pseudo3dOpenGlMenu(), at))
        OnOpenGlMenuCommand(chosen);
}

void CPseudo3dView::OnOpenGlMenuCommand(std::int32_t id) {
    if (id == Pseudo3dCommand::kRenderProperties)
        ShowRenderProperties();
    else if (id == Pseudo3dCommand::kRenderer)
        ShowRendererDialog();
}

} // namespace ostra
