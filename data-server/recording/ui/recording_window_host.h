// IRecordingWindowHost: what the recording windows need of the program that shows them: where
// frames go, who hears that a frame was activated, and where the options of a document's
// session are.
#pragma once

class QMdiArea;
class QWidget;

namespace ostra {

class COptionsPipe;
class CRecordingDocument;

class IRecordingWindowHost {
public:
    virtual ~IRecordingWindowHost() = default;
    // The host program's window that owns hosted frames; null when the data server shows its
    // own main frame.
    virtual QWidget* HostWindow() = 0;
    // The main frame's MDI area that takes the frames when there is no host window.
    virtual QMdiArea* MdiArea() = 0;
    // Whether other recording documents are open (a new first window cascades from the last).
    virtual bool OtherRecordingDocumentsOpen(const CRecordingDocument& document) = 0;
    // The document's frame became active.
    virtual void OnFrameActivated(CRecordingDocument& document) = 0;
    // The activation notice of the document's frame: the document updates its display dialogs.
    virtual void OnActivationNotice(CRecordingDocument& document) = 0;
    // The options of the session the document belongs to now; null when it belongs to none.
    virtual COptionsPipe* SessionOptions(const CRecordingDocument& /*document*/) { return nullptr; }
};

} // namespace ostra
