// CRecordingViewDocInterface: the image view bound to its recording document. At creation it
// takes the document's painter, the window manager's 34 bars and dialogs and the auxiliary
// region store (CViewDocumentLinks); a missing one fails the creation and no window remains.
// It answers the document-wide commands (display modes, changed tables, palettes), locks the
// document around layout changes, and, as a pane inside another view, makes that view its
// frame's active one when it is activated. It is never made by itself; its own drawing only
// clears the client area to white.
#pragma once

#include <data-server/views/ui/kyr_scroll_view.h>
#include <data-server/views/view_document_links.h>

#include <cstdint>

class QPainter;

namespace ostra {

class IRecordingViewOwner;

class CRecordingViewDocInterface : public CKyrScrollView, protected IViewWindow {
public:
    ~CRecordingViewDocInterface() override;

    // The view's creation: binds it to the window manager; false, reported, when anything is
    // missing (the caller then destroys the window).
    virtual bool Create(IRecordingViewOwner* owner);
    CViewDocumentLinks& Links() { return m_links; }
    const CViewDocumentLinks& Links() const { return m_links; }

    // A command from the frame (a bar's button, a dialog, the frame's own): the view's command
    // map, then its base class's; true when handled.
    virtual bool OnCommand(std::int32_t id, std::int32_t notification);

    void LockDocument() override { m_links.LockDocument(); }
    void UnlockDocument() override { m_links.UnlockDocument(); }

    // The view was activated or deactivated in its frame.
    virtual void OnActivateView(bool activate);

protected:
    explicit CRecordingViewDocInterface(QWidget* parent);

    // Draws the view; the base fills the client rectangle white.
    virtual void OnDraw(QPainter& painter);

    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void InvalidateClient(bool erase) override;

private:
    CViewDocumentLinks m_links{this};
};

} // namespace ostra
