// CCalculationDialog: the state and rules of an image-calculation dialog, without its window:
// the recordings offered for the two sources and the destination, the channel of each, the
// target these choices make, and the live preview of the result in a preview recording. The
// derived dialogs add their parameter block and say how the operation and its preview run.
//
// The window shows the boxes of Box() and feeds the user's choices back (Select*, Pick,
// SetPreview, Apply, Close); every stored recording is checked with the session before use, so
// a recording closed meanwhile counts as none.
//
// Invariants:
//  1. Box contents name only entries of RecordingList as it was last built.
//  2. Target.DestinationDocument is null for the "new" destination modes 1 and 2.
//  3. PreviewDocument, while set, is a recording this dialog asked the session for as a
//     preview; it is closed when the preview goes off, is replaced, fails or the dialog ends.
#pragma once

#include <data-server/image-operations/dialogs/recording_source_list.h>
#include <data-server/image-operations/image_operation_job.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostra {

class ICalculationSession;

class CCalculationDialog {
public:
    // The three recording boxes and the three channel boxes follow this order.
    enum class Box : std::int32_t { FirstSource = 0, SecondSource = 1, Destination = 2 };
    static constexpr std::int32_t kLastChannel = 7; // channels are 0 .. 7
    static constexpr std::int32_t kChannelItemLimit = 8;
    static constexpr std::int32_t kThumbnailSize = 64;

    // What a box shows: its texts and the selected item (-1 for none).
    struct BoxContent {
        std::vector<std::string> items;
        std::vector<int> entries; // recording boxes: the list entry of each item
        int selection = -1;
    };
    // Which preview controls are shown (hidden ones are disabled too) and their ranges.
    struct PreviewControls {
        bool preview = false;
        bool plane = false;
        bool time = false;
        std::int32_t planeCount = 1;
        std::int32_t timeCount = 1;
    };

    CCalculationDialog(int modelessTemplateId, int modalTemplateId);
    virtual ~CCalculationDialog();
    CCalculationDialog(const CCalculationDialog&) = delete;
    CCalculationDialog& operator=(const CCalculationDialog&) = delete;

    // ---- opening and closing (the window calls these) ----
    // Readies the state for a modeless or a modal run on `session`; false without a session.
    bool Open(ICalculationSession* session, bool modeless);
    // The first filling when the window exists: false (reported) when the lists cannot be made.
    bool Initialise();
    // The window goes: the preview recording is closed.
    void OnDestroy();
    // "&Close" of the modeless form: the parameters are saved and the session closes the dialog.
    void Close();
    // "&Apply": the operation on the current target; the result enters the lists.
    virtual CRecordingDocument* Apply();

    // ---- the user's choices ----
    void SelectRecording(Box box, int item);
    void SelectChannel(Box box, int item);
    // "New 8-bit" and "New 12-bit": the second-to-last and the last destination item.
    void SelectNewDestination(bool twelveBit);
    // "Click into window" released over `windows` (the window under the cursor and its parents):
    // the recording shown there is chosen for `box`; false (nothing changes) when none is.
    bool Pick(Box box, const std::vector<const void*>& windows);
    void SetPreview(bool on);
    // A preview plane or time point, or a bound parameter of the derived dialog, changed.
    void OnValueChanged() { UpdatePreview(); }

    // ---- what the window shows ----
    const BoxContent& RecordingBox(Box box) const { return m_recordingBoxes[Index(box)]; }
    const BoxContent& ChannelBox(Box box) const { return m_channelBoxes[Index(box)]; }
    PreviewControls GetPreviewControls() const;

    // ---- virtual operations of the dialogs ----
    // The session's set of recordings changed: the lists are built again.
    virtual void RefreshSources();
    // Whether the modeless form previews at all.
    virtual bool OffersPreview() const { return true; }
    virtual std::int32_t GetPreviewTimeCount() const { return 0; }
    virtual std::int32_t GetPreviewPlaneCount() const { return 0; }
    // The block into the profile.
    virtual void SaveParameters() {}
    // Whether a modal run saves the block when it ends, whatever its result.
    virtual bool SavesAfterModalRun() const { return true; }
    // The target as the operation writes it, before "&Apply" or a modal OK runs it.
    virtual void PrepareTarget() {}
    virtual CRecordingDocument* StartOperation() { return nullptr; }
    // The one-plane preview of `target`: its recording, or null when there is none to show.
    virtual CRecordingDocument* ComputePreview(ImageOperationTarget& target) {
        (void)target;
        return nullptr;
    }

    // Rebuilds the list and every box: false (reported) when it fails.
    bool FillLists();
    // The preview counts of the first source alone, or of both sources when `secondSource`
    // (which then must match the first): 1 when they cannot be shown.
    std::int32_t PreviewPlaneCount(bool bothSources, bool allowMeanOfRoi) const;
    std::int32_t PreviewTimeCount(bool bothSources, bool allowMeanOfRoi) const;
    // Whether both sources are recordings with images of one shape and scan kind.
    bool SourcesMatch() const;
    void UpdatePreview();

    CRecordingSourceList& List() { return *m_list; }
    ICalculationSession* Session() const { return m_session; }
    bool IsRecording(const CRecordingDocument* document) const;

    ImageOperationTarget Target;
    CRecordingDocument* PreviewDocument = nullptr; // not owned; checked before each use
    int ModelessTemplateId;
    int ModalTemplateId;
    bool Modeless = false;
    bool HasFirstSource = false;
    bool HasSecondSource = false;
    bool HasDestination = false;
    std::int32_t PreviewZ = 1;    // from 1
    std::int32_t PreviewTime = 1; // from 1
    bool PreviewOn = false;
    bool PreviewAvailable = false;
    bool PreviewBusy = false;
    // How long a new preview waits for the job still writing the preview recording.
    static constexpr std::int64_t kPreviewStopWaitMs = 5000;

protected:
    // The derived dialogs that offer only some recordings give their own list.
    explicit CCalculationDialog(int modelessTemplateId, int modalTemplateId,
                                std::unique_ptr<CRecordingSourceList> list);
    // The first source's selection taken into the target; the dialogs that follow the source
    // with controls of their own add to it.
    virtual void UpdateFirstSource();

private:
    static std::size_t Index(Box box) { return static_cast<std::size_t>(box); }
    bool HasBox(Box box) const;
    void FillRecordingBox(Box box);
    void FillChannelBox(Box box);
    void TakeSourceSelection(Box box);
    void TakeDestinationSelection();
    void OnRecordingChanged(Box box);
    // The recording's channel count, 0 for none.
    std::int32_t ChannelCount(const CRecordingDocument* document) const;
    void DropPreview();
    void StopPreviewJob();

    std::unique_ptr<CRecordingSourceList> m_list;
    ICalculationSession* m_session = nullptr; // not owned; set by Open
    BoxContent m_recordingBoxes[3];
    BoxContent m_channelBoxes[3];
};

} // namespace ostra
