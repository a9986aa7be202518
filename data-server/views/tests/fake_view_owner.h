// A window manager for views in tests, without windows: a painter, every bar and display dialog
// as its state object, a region store, options and an image that tests set, and the log of what
// the views asked of it (window types, bars, dialogs, locks, the mouse mode).
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/extraction_mask.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/recording_view_state.h>
#include <data-server/views/roi_pixel_store.h>
#include <data-server/views/view_bar_set.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostra::test_support {

// The options the views read, as a test sets them.
class FakeViewOptions final : public COptionsPipe {
public:
    // Each getter reads its field afresh, so a test can flip an option between two calls and the
    // next call sees it.
    bool GetAutoSwitchToMono() override { return autoSwitchToMono; }
    bool GetAutoSwitchToColor() override { return autoSwitchToColor; }
    bool GetStatusBarImageSize() override { return statusBarImageSize; }
    bool GetStatusBarNumberChannels() override { return statusBarNumberChannels; }
    bool GetStatusBarReconstructed() override { return statusBarReconstructed; }
    bool GetStatusBarBitsPerPixel() override { return statusBarBitsPerPixel; }
    bool GetStatusBarPixelIntensity() override { return statusBarPixelIntensity; }
    bool GetStatusBarZoom() override { return statusBarZoom; }
    bool GetStatusBarPalette() override { return statusBarPalette; }
    bool GetReuseEnabled() override { return reuseEnabled; }
    bool GetCropEnabled() override { return cropEnabled; }

    bool autoSwitchToMono = true;
    bool autoSwitchToColor = true;
    bool statusBarImageSize = true;
    bool statusBarNumberChannels = true;
    bool statusBarReconstructed = false;
    bool statusBarBitsPerPixel = true;
    bool statusBarPixelIntensity = false;
    bool statusBarZoom = false;
    bool statusBarPalette = false;
    bool reuseEnabled = true;
    bool cropEnabled = true;
};

// The document's image and its colour table, as a test sets them.
class FakeViewImage final : public CImagePipe {
public:
    // Gives back one reference for each container pointer that is set. A test that stores a
    // container in one of these fields hands over a reference and must take another if it also
    // releases the container itself. The palette is left alone because the test keeps it.
    ~FakeViewImage() override {
        if (container)
            container->Release();
        if (source)
            source->Release();
        if (path)
            path->Release();
        if (third)
            third->Release();
        if (intensity)
            intensity->Release();
    }
    // The out parameter is written even when there is no image, so a caller gets null together
    // with false. No reference is added for the caller: the pointer is borrowed and can go stale
    // once MakeImage replaces the image.
    bool GetImageContainer(CImageContainer*& c) override {
        c = container;
        return container != nullptr;
    }
    // The flag is ignored here: without a container set by the test the answer is null and false,
    // whatever the caller asks for.
    bool GetFurtherImageContainer1(CImageContainer*& c, bool) override {
        c = source;
        return source != nullptr;
    }
    bool GetFurtherImageContainer4(CImageContainer*& c, bool) override {
        c = path;
        return path != nullptr;
    }
    bool GetFurtherImageContainer2(CImageContainer*& c, bool) override {
        c = third;
        return third != nullptr;
    }
    // Made on demand, as the document makes its extra images.
    bool GetFurtherImageContainer3(CImageContainer*& c, bool create) override {
        // With create false and nothing made yet, the caller gets null and false. The first call
        // with create true makes a container with no Allocate call, so it has no dimensions from
        // here; later calls return that same object.
        if (!intensity && create)
            intensity = new CImageContainer;
        c = intensity;
        return intensity != nullptr;
    }
    bool GetPaletteDisplayTable(CChannelDisplayTable*& table) override {
        table = palette;
        return palette != nullptr;
    }
    // Always succeeds, since the table is a member. The pointer handed out lives exactly as long
    // as this object.
    bool GetChannelColorTable(CChannelColorTable*& table) override {
        table = &colors;
        return true;
    }
    // A new image of `channels` 8-bit channels.
    CImageContainer* MakeImage(std::uint32_t channels, std::uint32_t stacks, std::uint32_t planes,
                               std::uint32_t lines, std::uint32_t samples) {
        // The old image goes first, so one fixture can make several images in turn without
        // leaking. Pointers kept from an earlier call need a reference of their own to outlive
        // this.
        if (container)
            container->Release();
        container = new CImageContainer;
        // One entry per channel: three channels give a list of three 8-bit types.
        const std::vector<std::int32_t> types(channels, SampleType::k8Bit);
        if (!container->Allocate(channels, stacks, planes, lines, samples, types,
                                 AllocationKind::kCommitted, nullptr)) {
            // A failed allocation leaves no half-built image behind: the result is null, and
            // GetImageContainer then returns false until another image is made.
            container->Release();
            container = nullptr;
        }
        return container;
    }

    // Raw owning pointers, released only by the destructor and, for this one, by MakeImage.
    // Assigning over a set field releases nothing, so a test must release the old container first.
    CImageContainer* container = nullptr;
    CImageContainer* source = nullptr;
    CImageContainer* path = nullptr;         // the fourth further container: a free path's points
    CImageContainer* third = nullptr;        // the second further container: extra image 10
    CImageContainer* intensity = nullptr;    // the third further container: extra image 11
    CChannelDisplayTable* palette = nullptr; // the test's
    CChannelColorTable colors;
};

// The window of a view state: what it was asked, counted and logged.
class LoggingRoiPipe final : public CRoiPipe {
public:
    // The comma operator counts the call and then yields true, so the view sees its request as
    // handled.
    bool OnRoiEditEnded() override { return ++editsEnded, true; }
    int editsEnded = 0;
};
class LoggingPositionPipe final : public CFcsPositionPipe {
public:
    bool OnPositionsChanged() override { return ++positionsChanged, true; }
    bool TakeSelectedPosition() override { return ++taken, true; }
    int positionsChanged = 0;
    int taken = 0;
};
class LoggingEventPipe final : public CEventPipe {
public:
    bool FireEventLong(std::int32_t event, std::int32_t) override {
        // Keeps the event numbers in call order, repeats included; the second argument is dropped.
        events.push_back(event);
        return true;
    }
    std::vector<std::int32_t> events;
};

// Requests are only recorded, not carried out: a posted command lands in a list and does not come
// back to the view. Tests read the public counters and lists afterwards. The three pipes are
// members, so references to them are valid while the window exists.
class FakeViewWindow final : public IRecordingViewWindow {
public:
    // The conditional picks the counter itself, not a copy, so the increment reaches the member:
    // true raises erased, false raises plain.
    void InvalidateWindow(bool erase) override { (erase ? erased : plain)++; }
    void RedrawNow() override { ++redrawsNow; }
    void PostCommandToView(std::int32_t id) override { posted.push_back(id); }
    void SetOverlayTool(std::int32_t tool) override { overlayTools.push_back(tool); }
    void ShowDisplayBars() override { ++barsShown; }
    // A null operation counts as an end, any other as progress. The pointer is only tested, not
    // followed.
    void OnScanProgress(const void* operation) override { (operation ? progress : ends)++; }
    void RecalculateLayout() override { ++layouts; }
    std::optional<double> ZoomFactor() override { return std::nullopt; }
    std::optional<std::string> IntensityText() override { return std::nullopt; }
    CRoiPipe& OverlayEditPipeA() override { return roi; }
    CFcsPositionPipe& OverlayEditPipeB() override { return position; }
    CEventPipe& MouseEventPipe() override { return event; }

    int erased = 0, plain = 0, redrawsNow = 0, barsShown = 0, progress = 0, ends = 0, layouts = 0;
    std::vector<std::int32_t> posted;
    std::vector<std::int32_t> overlayTools;
    LoggingRoiPipe roi;
    LoggingPositionPipe position;
    LoggingEventPipe event;
};

// An operation that runs until it is asked to stop.
class FakeOperation final : public CSharedObjectThread {
public:
    std::uint32_t Run() override {
        // Runs until a wait reports the stop request, so a test that starts this thread must ask
        // it to stop before waiting for it to finish.
        while (!WaitForStopRequest(5))
            ;
        return 0;
    }
    using CSharedObjectThread::Release;
};

// A channel colour control without a window.
class FakeChannelControl final : public CChannelColorSelectModel {};

class FakeViewOwner final : public IRecordingViewOwner {
public:
    // The wiring is done in the body because refs is declared before bars: in an initialiser for
    // refs, bars would not yet be constructed. Here all members exist. The bars are given
    // addresses of this object's own members, so the owner should stay where it was built and not
    // be copied.
    FakeViewOwner() {
        // The readout bar is a window; the views only hold its address.
        refs = bars.References(reinterpret_cast<CRecordingViewStatusDialogBar*>(&readoutToken));
        bars.channels.SetControl(&channelControl);
        bars.channels.ImagePipe().SetPeer(&image);
    }

    // The painter object exists throughout; clearing painterMade only hides it, which shows a view
    // the state before a painter was made.
    CImagePainter* GetPainter() override { return painterMade ? &painter : nullptr; }
    const RecordingViewReferences& GetViewReferences() override { return refs; }
    CRoiPixelStore* GetRoiPixelStore() override {
        // Counted before the refusal is checked, so refused requests are included.
        ++roiStoreRequests;
        return refuseRoiStore ? nullptr : &roiStore;
    }
    COptionsPipe& GetOptionsPipe() override { return options; }
    CImagePipe& GetImagePipe() override { return image; }
    // Nothing is really locked and nothing blocks. Locks and unlocks have separate counters, so a
    // test can check that they balance.
    void LockDocument() override { ++locks; }
    void UnlockDocument() override { ++unlocks; }
    bool SwitchToWindowType(std::int32_t type, bool resize, bool keepFocus) override {
        // The logged flag is true only for resize without keepFocus. Resize true with keepFocus
        // true is logged as false, just like no resize at all.
        switches.push_back({type, resize && !keepFocus});
        return true;
    }
    bool ShowDialogBar(RecordingDialogBar bar, bool show) override {
        // Keeps only the last request per bar. A bar missing from the map was not asked for, which
        // differs from one stored as false.
        barsShown[bar] = show;
        return true;
    }
    bool ShowDisplayDialog(RecordingDisplayDialog dialog, bool show) override {
        dialogsShown[dialog] = show;
        return true;
    }
    // Compares bare addresses, so a test must store the very pointer value the view passes. With
    // the default null no real view is active.
    bool IsActiveView(const void* view) const override { return view == activeView; }
    void UpdateAnimation() override { ++animationUpdates; }
    std::int32_t GetMouseMode() const override { return mouseMode; }
    void SetMouseMode(std::int32_t mode) override { mouseMode = mode; }
    bool IsImageWindowEventEnabled(std::int32_t event) const override {
        // The count check comes first because at() throws for a missing key, and operator[] cannot
        // be used in a const method. An event that is not listed is therefore disabled, as is one
        // stored as false.
        return events.count(event) != 0 && events.at(event);
    }
    std::int32_t GetMinimumWindowSize() const override { return minimumWindowSize; }
    std::int32_t GetLoadedFlag() const override { return loaded; }
    std::int32_t GetScanIntoAllowed() const override { return scanIntoAllowed; }
    // Borrowed from the test: no reference is taken here and none is released on destruction.
    CSharedObjectThread* GetCurrentOperation() override { return operation; }
    // No document holds pending operations here.
    bool QueueOperation(CSharedObjectThread*) override { return false; }
    void SetDocumentModified() override { ++modified; }
    bool CanExtractMaskedSubStack() const override { return canExtract; }
    bool ExtractMaskedSubStack(const CExtractionMask& mask) override {
        // The mask is copied into the log before the answer, so refused extractions are recorded
        // too and stay readable after the view's own mask is gone.
        extractions.push_back(mask);
        return canExtract;
    }

    CImagePainter painter;
    bool painterMade = true;
    RecordingViewReferences refs;
    CViewBarSet bars;
    FakeChannelControl channelControl;
    // Exists only for its address, which is distinct and not null. There is no bar object behind
    // it, so nothing may call through that pointer.
    char readoutToken = 0;
    CRoiPixelStore roiStore;
    bool refuseRoiStore = false;
    int roiStoreRequests = 0;
    FakeViewOptions options;
    FakeViewImage image;
    int locks = 0;
    int unlocks = 0;
    std::vector<std::pair<std::int32_t, bool>> switches; // type, resized without keeping focus
    std::map<RecordingDialogBar, bool> barsShown;
    std::map<RecordingDisplayDialog, bool> dialogsShown;
    const void* activeView = nullptr;
    int animationUpdates = 0;
    std::int32_t mouseMode = 0;
    std::map<std::int32_t, bool> events;
    std::int32_t minimumWindowSize = 0;
    std::int32_t loaded = 0;
    std::int32_t scanIntoAllowed = 1;
    CSharedObjectThread* operation = nullptr;
    int modified = 0;
    bool canExtract = false;
    std::vector<CExtractionMask> extractions;
};

} // namespace ostra::test_support
