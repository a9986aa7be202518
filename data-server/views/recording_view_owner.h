// IRecordingViewOwner: what an image view asks of the window manager of its document: the
// shared painter, the tool bars and display dialogs, the auxiliary region store, the document's
// pipes and lock, the switching of window types and the showing of bars and dialogs, the mouse
// mode, the image-window event subscriptions, the document's flags and current operation. The
// program's window manager implements it; tests implement it without windows.
#pragma once

#include <data-server/views/view_references.h>

#include <cstdint>

namespace ostra {

class CImagePainter;
class CImagePipe;
class COptionsPipe;
class CExtractionMask;
class CRender3dJobParameters;
class CRoiPixelStore;
class CSharedObjectThread;

class IRecordingViewOwner {
public:
    virtual ~IRecordingViewOwner() = default;

    // Made on first use; none when it cannot be made.
    virtual CImagePainter* GetPainter() = 0;
    virtual const RecordingViewReferences& GetViewReferences() = 0;
    // Made on first request; none when it cannot be made.
    virtual CRoiPixelStore* GetRoiPixelStore() = 0;
    // The targets of the view's forwarding pipes.
    virtual COptionsPipe& GetOptionsPipe() = 0;
    virtual CImagePipe& GetImagePipe() = 0;

    // The lock of the document's image and display state (re-entrant).
    virtual void LockDocument() = 0;
    virtual void UnlockDocument() = 0;

    virtual bool SwitchToWindowType(std::int32_t type, bool resizeFrame, bool keepFocus) = 0;
    virtual bool ShowDialogBar(RecordingDialogBar bar, bool show) = 0;
    virtual bool ShowDisplayDialog(RecordingDisplayDialog dialog, bool show) = 0;
    // Whether `view` is the view of the current window type.
    virtual bool IsActiveView(const void* view) const = 0;
    // Starts or stops the animation as the animation dialog says.
    virtual void UpdateAnimation() = 0;

    virtual std::int32_t GetMouseMode() const = 0;
    virtual void SetMouseMode(std::int32_t mode) = 0;
    // The client's subscription to image-window event 201 ... 204.
    virtual bool IsImageWindowEventEnabled(std::int32_t event) const = 0;
    virtual std::int32_t GetMinimumWindowSize() const = 0;

    // The document's flags: an image filled by loading, and whether scans may still go into it.
    virtual std::int32_t GetLoadedFlag() const = 0;
    virtual std::int32_t GetScanIntoAllowed() const = 0;
    // The document's first pending operation, or none (no reference added).
    virtual CSharedObjectThread* GetCurrentOperation() = 0;
    // Hands an operation to the document's pending operations (the list keeps a reference);
    // false when there is no document or its list cannot take it.
    virtual bool QueueOperation(CSharedObjectThread* operation) = 0;

    // The document is marked modified (its drawing or its pixels changed by a view).
    virtual void SetDocumentModified() {}
    // Whether the document can extract a sub-stack bounded by a mask, and the extraction into a
    // new recording; neither without an extraction job.
    virtual bool CanExtractMaskedSubStack() const { return false; }
    virtual bool ExtractMaskedSubStack(const CExtractionMask& /*mask*/) { return false; }
    // The document's render series ("3D Reconstruction") into a new recording; true once it
    // started.
    virtual bool StartRenderSeries(const CRender3dJobParameters& /*order*/) { return false; }
};

} // namespace ostra
