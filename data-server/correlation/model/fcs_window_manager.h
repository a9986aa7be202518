// IFcsWindowManager: what a correlation document asks of the presentation that shows it (its
// frames, one view per view kind, the bars and the report view). The document owns it.
//
// Threads: PostCommandToViews, PostCommandToFirstView and the notifier of ActiveViewNotifier
// may be called from any thread (they post); everything else runs on the user-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ostra {

class CFcsDocument;
class CFcsOperation;

// Tells the active view of a document's window about an operation's progress (null: the
// operation ended). Any thread may call it for as long as it holds it: it posts to the views
// while their window manager lives and does nothing once it is gone.
using FcsViewNotifier = std::function<void(CFcsOperation*)>;

// The view kinds of a correlation window.
enum FcsViewKind : std::int32_t {
    eFcsViewCorrelation = 2,
    eFcsViewFit = 3,
    eFcsViewCoincidence = 4,
    eFcsViewCut = 5,
    eFcsViewCarrier = 6,
    eFcsViewKinetics = 7,
    eFcsViewDiagrams = 8,
    eFcsViewPreview = 9,
    eFcsViewDocumentationEditor = 10,
};

inline constexpr bool IsFcsViewKind(std::int32_t kind) {
    return kind >= eFcsViewCorrelation && kind <= eFcsViewDocumentationEditor;
}

class IFcsWindowManager {
public:
    virtual ~IFcsWindowManager() = default;

    // Creates a frame of the document showing the view of `kind` (a valid kind), hosted in the
    // user-interface program's window when `hosted`; false when it cannot be created.
    virtual bool OpenWindow(CFcsDocument& document, std::int32_t kind, bool hosted,
                            bool makeVisible) = 0;
    // The views and bars of a new frame.
    virtual bool CreateViews(CFcsDocument& document, void* frame, bool flag) = 0;
    // Switches to the correlation view and has it rebuild (an operation rebuilds the document).
    virtual void ShowNewData() = 0;
    // The view of the current view kind refreshes its data.
    virtual void RefreshCurrentView() = 0;
    virtual std::int32_t GetCurrentViewKind() const = 0;
    // How high the document's highest frame stands among all frames (higher: nearer the top);
    // negative without a frame.
    virtual std::int64_t GetStackingRank() const = 0;

    // Which diagrams the correlation view shows; false without that view.
    virtual bool SetDisplayedDiagrams(bool countRate, bool correlation, bool countRateHistogram,
                                      bool pulseDensityHistogram) = 0;
    // Automatic printing through the report view; false without that view.
    virtual bool BeginReport() = 0;
    virtual bool AddReportItem(std::int32_t index, std::int32_t repeat, std::int32_t printMode) = 0;
    virtual bool EndReport(std::int32_t printMode) = 0;

    // Posts WM_COMMAND `command` to every view (or the first); the views route it to the
    // document on the user-interface thread. False when there is no view to post to.
    virtual bool PostCommandToViews(std::uint32_t command) = 0;
    virtual bool PostCommandToFirstView(std::uint32_t command) = 0;

    // Closes every frame of the document.
    virtual void CloseFrames() = 0;
    // The frames show the document's title, as it is now.
    virtual void ShowTitle(const std::string& /*title*/) {}

    // The document's first frame exists and is neither closed nor minimised.
    virtual bool HasUsableFrame() const = 0;
    // The notifier of this manager's active view; empty where there are no views.
    virtual FcsViewNotifier ActiveViewNotifier() { return {}; }
};

} // namespace ostra
