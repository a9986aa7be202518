// A program for the recording windows in tests: an MDI area or a host window as set, the
// session's options as set, and counts of the frames' activations and notices per document.
#pragma once

#include <data-server/recording/ui/recording_window_host.h>

#include <map>

namespace ostra::test_support {

class FakeRecordingWindowHost final : public IRecordingWindowHost {
public:
    QWidget* HostWindow() override { return hostWindow; }
    QMdiArea* MdiArea() override { return mdiArea; }
    bool OtherRecordingDocumentsOpen(const CRecordingDocument&) override { return othersOpen; }
    void OnFrameActivated(CRecordingDocument& d) override { ++activated[&d]; }
    void OnActivationNotice(CRecordingDocument& d) override { ++notices[&d]; }
    COptionsPipe* SessionOptions(const CRecordingDocument&) override { return sessionOptions; }

    QWidget* hostWindow = nullptr;
    QMdiArea* mdiArea = nullptr;
    bool othersOpen = false;
    COptionsPipe* sessionOptions = nullptr;
    std::map<const CRecordingDocument*, int> activated;
    std::map<const CRecordingDocument*, int> notices;
};

} // namespace ostra::test_support
