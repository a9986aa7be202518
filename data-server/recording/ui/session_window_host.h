// CSessionWindowHost: the program side of the recording windows of a session's documents: frames
// go into the host program's window when it gave one, else they are top-level windows of their
// own, and an activated frame makes its document the session's active one.
#pragma once

#include <data-server/recording/ui/recording_window_host.h>

#include <functional>

namespace ostra {

class CSessionWindowHost final : public IRecordingWindowHost {
public:
    using HostWindowLookup = std::function<QWidget*()>;
    using OthersOpenCheck = std::function<bool(const CRecordingDocument&)>;
    using SessionOptionsLookup = std::function<COptionsPipe*(const CRecordingDocument&)>;

    // `hostWindow` names the host program's window now (null: none); `othersOpen` tells whether
    // the document's session holds other recording documents; `options` finds the options of
    // the document's session.
    CSessionWindowHost(HostWindowLookup hostWindow, OthersOpenCheck othersOpen,
                       SessionOptionsLookup options = {});

    QWidget* HostWindow() override;
    // The data server shows no main window of its own, so there is no MDI area.
    QMdiArea* MdiArea() override { return nullptr; }
    bool OtherRecordingDocumentsOpen(const CRecordingDocument& document) override;
    void OnFrameActivated(CRecordingDocument& document) override;
    void OnActivationNotice(CRecordingDocument&) override {}
    COptionsPipe* SessionOptions(const CRecordingDocument& document) override;

private:
    HostWindowLookup m_hostWindow;
    OthersOpenCheck m_othersOpen;
    SessionOptionsLookup m_options;
};

} // namespace ostra
