// The rules of the calculation dialogs: lists, selections, channels and the preview.
#include <data-server/image-operations/dialogs/calculation_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>
#include <string>

namespace ostra {

namespace {

// "Unable to initialize the dialog box."
constexpr ErrorCodeWord kCalculationDialogInitFailed = 0x1200701F;
constexpr std::int32_t kScanTypeMeanOfRois = 6;
constexpr std::int32_t kCalculationDialogTwelveBitSampleType = 2;

bool IsLineScanType(std::int32_t type) {
    return type == 1 || type == 4 || type == 8 || type == 9;
}

// Clears the flag on each way out of the scope, early returns and exceptions included; a flag left
// set would block later previews.
struct BusyGuard {
    bool& flag;
    explicit BusyGuard(bool& f) : flag(f) { flag = true; }
    ~BusyGuard() { flag = false; }
};

// Without a colour table or a name, the channel is shown by its number counted from 1, so channel
// 0 reads "1".
std::string ChannelName(CImageContainer& image, std::int32_t channel) {
    CSafeString name;
    if (CChannelColorTable* colors = image.GetChannelColorTable();
        colors && colors->GetChannelName(name, channel) && name.GetString())
        return name.GetString();
    return std::to_string(channel + 1);
}

} // namespace

CCalculationDialog::CCalculationDialog(int modelessTemplateId, int modalTemplateId)
    : CCalculationDialog(modelessTemplateId, modalTemplateId,
                         std::make_unique<CRecordingSourceList>()) {}

CCalculationDialog::CCalculationDialog(int modelessTemplateId, int modalTemplateId,
                                       std::unique_ptr<CRecordingSourceList> list)
    : ModelessTemplateId(modelessTemplateId), ModalTemplateId(modalTemplateId),
      m_list(std::move(list)) {}

CCalculationDialog::~CCalculationDialog() = default;

// Must come before Initialise, since FillLists fails without a session. The session is kept as a
// plain pointer and has to outlive its use by the dialog. The channels start at 0 and 1, so two
// sources showing the same recording begin on different channels.
bool CCalculationDialog::Open(ICalculationSession* session, bool modeless) {
    if (!session)
        return false;
    m_session = session;
    Target.SourceChannel = 0;
    Target.SecondSourceChannel = 1;
    Modeless = modeless;
    PreviewAvailable = modeless && OffersPreview();
    return true;
}

// Documents belonging to boxes the dialog does not have are cleared first, so none left from
// earlier use enters the lists or the preview. The preview runs only after the lists have settled
// the target.
bool CCalculationDialog::Initialise() {
    if (!HasFirstSource)
        Target.SourceDocument = nullptr;
    if (!HasSecondSource)
        Target.SecondSourceDocument = nullptr;
    if (!HasDestination)
        Target.DestinationDocument = nullptr;
    if (!FillLists())
        return false;
    UpdatePreview();
    return true;
}

void CCalculationDialog::OnDestroy() {
    // Availability goes first, so an UpdatePreview arriving during the teardown starts nothing
    // new.
    PreviewAvailable = false;
    DropPreview();
}

void CCalculationDialog::Close() {
    // Saving has to come first, while the dialog is sure to exist.
    SaveParameters();
    if (m_session)
        m_session->CloseDialog(*this); // may delete this
}

CRecordingDocument* CCalculationDialog::Apply() {
    PrepareTarget();
    // The lists are rebuilt after the start, so a recording the operation opened can appear in
    // them. A failure there is reported by FillLists and does not change the result.
    CRecordingDocument* result = StartOperation();
    (void)FillLists();
    return result;
}

// Asks the session whether the pointer still belongs to an open recording. A recording can be
// closed while the dialog keeps its pointer, so the other methods ask here before they use one.
// Null, or a dialog without a session, answers false.
bool CCalculationDialog::IsRecording(const CRecordingDocument* document) const {
    return document && m_session && m_session->IsRecordingDocument(document);
}

bool CCalculationDialog::HasBox(Box box) const {
    switch (box) {
    case Box::FirstSource:
        return HasFirstSource;
    case Box::SecondSource:
        return HasSecondSource;
    case Box::Destination:
        return HasDestination;
    }
    return false;
}

// Zero for a missing or closed recording and for one without an image, so callers can use the
// count without checking the document themselves.
std::int32_t CCalculationDialog::ChannelCount(const CRecordingDocument* document) const {
    if (!IsRecording(document))
        return 0;
    CImageContainer* image = const_cast<CRecordingDocument*>(document)->GetImageContainer();
    return image ? static_cast<std::int32_t>(image->GetDimensions().channels) : 0;
}

void CCalculationDialog::RefreshSources() {
    (void)FillLists();
    UpdatePreview();
}

// Rebuilds everything the boxes show from the session's recordings. The order matters: recording
// boxes hold indices into m_list, channel boxes need channels that fit their documents, and the
// last three calls write the visible selections back into Target, so that it agrees with the
// boxes. Any exception is reported and becomes false.
bool CCalculationDialog::FillLists() {
    try {
        // Thrown only to reach the handler below, so a missing session is reported like any other
        // failure.
        if (!m_session)
            throw 0;
        m_list->Build(*m_session);
        for (Box box : {Box::FirstSource, Box::SecondSource, Box::Destination}) {
            if (HasBox(box))
                FillRecordingBox(box);
            else
                m_recordingBoxes[Index(box)] = {};
        }
        // Fits a source channel to its recording: channel 5 of a three-channel recording becomes
        // 2. A closed recording counts 0 channels, which gives -1, and the clamp makes that 0.
        const auto limit = [this](std::int32_t& channel, const CRecordingDocument* document) {
            const std::int32_t count = ChannelCount(document);
            if (channel >= count)
                channel = std::min(count - 1, kLastChannel);
            channel = std::clamp(channel, 0, kLastChannel);
        };
        limit(Target.SourceChannel, Target.SourceDocument);
        limit(Target.SecondSourceChannel, Target.SecondSourceDocument);
        // The count itself is one past the last channel, which is the "new channel" item. Each
        // refill therefore proposes to append instead of overwriting an existing channel.
        Target.DestinationChannel =
            std::min(ChannelCount(Target.DestinationDocument), kLastChannel);
        for (Box box : {Box::FirstSource, Box::SecondSource, Box::Destination})
            FillChannelBox(box);
        UpdateFirstSource();
        TakeSourceSelection(Box::SecondSource);
        TakeDestinationSelection();
        return true;
    } catch (...) {
        (void)ReportError(kCalculationDialogInitFailed);
        return false;
    }
}

// Builds one box from the source list and picks its selection. Items and entries grow together:
// item n shows the list entry whose index is entries[n].
void CCalculationDialog::FillRecordingBox(Box box) {
    BoxContent& content = m_recordingBoxes[Index(box)];
    content = {};
    const bool destination = box == Box::Destination;
    const CRecordingDocument* wanted = box == Box::FirstSource    ? Target.SourceDocument
                                       : box == Box::SecondSource ? Target.SecondSourceDocument
                                                                  : Target.DestinationDocument;
    int matched = -1;
    int newMatched = -1;
    const auto& entries = m_list->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        if (entry.kind == CRecordingSourceList::kOpenRecording) {
            content.items.push_back(RecordingName(*entry.document));
            if (entry.document == wanted && matched < 0)
                matched = static_cast<int>(content.items.size()) - 1;
        } else if (destination) {
            content.items.push_back(FindResourceText(entry.kind == CRecordingSourceList::kNew8Bit
                                                         ? StringId::kNewImage8Bit
                                                         : StringId::kNewImage12Bit));
            // An entry for a new image is matched by its kind against the destination mode, as
            // there is no open recording to compare.
            if (entry.kind == Target.DestinationMode)
                newMatched = static_cast<int>(content.items.size()) - 1;
        } else {
            // Sources cannot be images yet to be made. Skipping the push below as well keeps items
            // and entries the same length.
            continue;
        }
        content.entries.push_back(static_cast<int>(i));
    }
    // A mode that asks for a new image wins over a document that also matched.
    if (newMatched >= 0)
        matched = newMatched;
    // Without a match the last item is taken; an empty box gets -1.
    content.selection = matched >= 0 ? matched : static_cast<int>(content.items.size()) - 1;
}

// Lists the channels of the document now in Target, so Target must be up to date before the call.
// A box the dialog does not have is left empty.
void CCalculationDialog::FillChannelBox(Box box) {
    BoxContent& content = m_channelBoxes[Index(box)];
    content = {};
    if (!HasBox(box))
        return;
    const bool destination = box == Box::Destination;
    CRecordingDocument* document = box == Box::FirstSource    ? Target.SourceDocument
                                   : box == Box::SecondSource ? Target.SecondSourceDocument
                                                              : Target.DestinationDocument;
    const std::int32_t channels = ChannelCount(document);
    // A destination has one more item, for a channel to be added: three channels give four items,
    // as far as the item limit allows.
    const std::int32_t count = std::min(channels + (destination ? 1 : 0), kChannelItemLimit);
    // A channel count above zero already proves that the document is open and has an image.
    CImageContainer* image = channels > 0 ? document->GetImageContainer() : nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i < channels)
            content.items.push_back(ChannelName(*image, i));
        else
            content.items.push_back(FindResourceText(StringId::kNewChannelItem));
    }
    const std::int32_t wanted = box == Box::FirstSource    ? Target.SourceChannel
                                : box == Box::SecondSource ? Target.SecondSourceChannel
                                                           : Target.DestinationChannel;
    // A wanted channel beyond the list falls back to the last item; an empty list has no
    // selection.
    content.selection = count > 0 ? std::min(wanted, count - 1) : -1;
}

void CCalculationDialog::UpdateFirstSource() {
    TakeSourceSelection(Box::FirstSource);
}

// Moves a source box's selection into Target. The channel is fitted to the chosen recording and
// its box refilled, since another recording may have fewer or differently named channels.
void CCalculationDialog::TakeSourceSelection(Box box) {
    if (!HasBox(box))
        return;
    const BoxContent& recordings = m_recordingBoxes[Index(box)];
    // No selection (-1) counts as the first item; in an empty box the range check below then ends
    // the call with Target unchanged.
    const int r = std::max(recordings.selection, 0);
    int c = std::max(m_channelBoxes[Index(box)].selection, 0);
    const auto& entries = m_list->Entries();
    if (static_cast<std::size_t>(r) >= recordings.entries.size())
        return;
    const auto entry = static_cast<std::size_t>(recordings.entries[static_cast<std::size_t>(r)]);
    // The last two list entries are not accepted as a source: of five entries, 0 to 2 pass.
    if (entry + 2 >= entries.size())
        return;
    CRecordingDocument* document = entries[entry].document;
    // A recording without channels gives -1 here, which the clamp raises to 0.
    c = std::clamp(std::min(c, ChannelCount(document) - 1), 0, kLastChannel);
    if (box == Box::FirstSource) {
        Target.SourceDocument = document;
        Target.SourceChannel = c;
    } else {
        Target.SecondSourceDocument = document;
        Target.SecondSourceChannel = c;
    }
    FillChannelBox(box);
}

void CCalculationDialog::TakeDestinationSelection() {
    if (!HasDestination) {
        // Without a destination box there is no selection to read, so an open document is left
        // alone, and only one that has been closed is dropped together with its mode.
        if (Target.DestinationDocument && !IsRecording(Target.DestinationDocument)) {
            Target.DestinationDocument = nullptr;
            Target.DestinationMode = 0;
        }
        return;
    }
    const BoxContent& recordings = m_recordingBoxes[Index(Box::Destination)];
    const int r = std::max(recordings.selection, 0);
    int c = std::max(m_channelBoxes[Index(Box::Destination)].selection, 0);
    if (static_cast<std::size_t>(r) >= recordings.entries.size())
        return;
    const auto& entry =
        m_list
            ->Entries()[static_cast<std::size_t>(recordings.entries[static_cast<std::size_t>(r)])];
    Target.DestinationMode = entry.kind;
    Target.DestinationDocument = entry.document;
    // Unlike for a source, the channel may equal the count, which means a new channel: with three
    // channels, 0 to 3 are allowed.
    c = std::clamp(std::min(c, ChannelCount(entry.document)), 0, kLastChannel);
    Target.DestinationChannel = c;
    FillChannelBox(Box::Destination);
}

// Target takes the selection before the preview runs, since the preview is computed from Target.
void CCalculationDialog::OnRecordingChanged(Box box) {
    if (box == Box::FirstSource)
        UpdateFirstSource();
    else if (box == Box::SecondSource)
        TakeSourceSelection(box);
    else
        TakeDestinationSelection();
    UpdatePreview();
}

void CCalculationDialog::SelectRecording(Box box, int item) {
    BoxContent& content = m_recordingBoxes[Index(box)];
    // An item outside the box is ignored, and neither the selection nor the preview changes.
    // SelectNewDestination relies on this when the box is empty and its index comes out negative.
    if (item < 0 || static_cast<std::size_t>(item) >= content.items.size())
        return;
    content.selection = item;
    OnRecordingChanged(box);
}

void CCalculationDialog::SelectChannel(Box box, int item) {
    BoxContent& content = m_channelBoxes[Index(box)];
    std::int32_t& channel = box == Box::FirstSource    ? Target.SourceChannel
                            : box == Box::SecondSource ? Target.SecondSourceChannel
                                                       : Target.DestinationChannel;
    // An item outside the box leaves the channel as it was, though a source box still refreshes
    // the preview.
    if (item >= 0 && static_cast<std::size_t>(item) < content.items.size()) {
        content.selection = item;
        channel = std::min<std::int32_t>(item, kLastChannel);
    }
    // Choosing the destination's channel alone does not recompute the preview.
    if (box != Box::Destination)
        UpdatePreview();
}

void CCalculationDialog::SelectNewDestination(bool twelveBit) {
    const int count = static_cast<int>(m_recordingBoxes[Index(Box::Destination)].items.size());
    // Relies on the two new-image items standing last, 8 bit before 12 bit: in a box of four, 12
    // bit is item 3 and 8 bit item 2.
    SelectRecording(Box::Destination, count - (twelveBit ? 1 : 2));
}

// Selects the recording shown in one of the given windows. The source list gives an entry index,
// which is translated to the box's own item, as a source box leaves some entries out. False when
// no recording is shown there, or the box is absent or does not list it.
bool CCalculationDialog::Pick(Box box, const std::vector<const void*>& windows) {
    const int entry = m_list->IndexShownIn(windows);
    if (entry < 0 || !HasBox(box))
        return false;
    const auto& entries = m_recordingBoxes[Index(box)].entries;
    const auto found = std::find(entries.begin(), entries.end(), entry);
    if (found == entries.end())
        return false;
    SelectRecording(box, static_cast<int>(found - entries.begin()));
    return true;
}

void CCalculationDialog::SetPreview(bool on) {
    // Set before UpdatePreview, which does nothing while the preview is off.
    PreviewOn = on;
    if (on)
        UpdatePreview();
    else
        DropPreview();
}

CCalculationDialog::PreviewControls CCalculationDialog::GetPreviewControls() const {
    PreviewControls controls;
    // Counts below 1 are raised, so the ranges offered contain at least one position; a plane or
    // time control is enabled only from two positions on.
    controls.planeCount = std::max(GetPreviewPlaneCount(), 1);
    controls.timeCount = std::max(GetPreviewTimeCount(), 1);
    controls.preview = PreviewAvailable;
    controls.plane = PreviewAvailable && PreviewOn && controls.planeCount >= 2;
    controls.time = PreviewAvailable && PreviewOn && controls.timeCount >= 2;
    return controls;
}

bool CCalculationDialog::SourcesMatch() const {
    if (!IsRecording(Target.SourceDocument) || !IsRecording(Target.SecondSourceDocument))
        return false;
    CImageContainer* first = Target.SourceDocument->GetImageContainer();
    CImageContainer* second = Target.SecondSourceDocument->GetImageContainer();
    if (!first || !second)
        return false;
    // Either both images are of this scan type or neither is; equal sizes alone do not make them
    // match.
    if ((first->m_scanType == kScanTypeMeanOfRois) != (second->m_scanType == kScanTypeMeanOfRois))
        return false;
    const ImageDimensions a = first->GetDimensions();
    const ImageDimensions b = second->GetDimensions();
    // The channel count is left out: two recordings with different numbers of channels still
    // match.
    return a.samples == b.samples && a.lines == b.lines && a.planes == b.planes &&
           a.stacks == b.stacks;
}

// Answers 1, meaning no choice of plane, when the source is closed, the sources differ, the image
// is a line scan, or its scan type is not allowed by the caller.
std::int32_t CCalculationDialog::PreviewPlaneCount(bool bothSources, bool allowMeanOfRoi) const {
    if (!IsRecording(Target.SourceDocument) || (bothSources && !SourcesMatch()))
        return 1;
    CImageContainer* image = Target.SourceDocument->GetImageContainer();
    if (!image || IsLineScanType(image->m_scanType) ||
        (image->m_scanType == kScanTypeMeanOfRois && !allowMeanOfRoi))
        return 1;
    return static_cast<std::int32_t>(std::max<std::uint32_t>(image->GetDimensions().planes, 1));
}

// Works like PreviewPlaneCount, except that line scans are not excluded: they have no planes to
// choose here but can have several time points.
std::int32_t CCalculationDialog::PreviewTimeCount(bool bothSources, bool allowMeanOfRoi) const {
    if (!IsRecording(Target.SourceDocument) || (bothSources && !SourcesMatch()))
        return 1;
    CImageContainer* image = Target.SourceDocument->GetImageContainer();
    if (!image || (image->m_scanType == kScanTypeMeanOfRois && !allowMeanOfRoi))
        return 1;
    return static_cast<std::int32_t>(std::max<std::uint32_t>(image->GetDimensions().stacks, 1));
}

void CCalculationDialog::DropPreview() {
    // Closed only if it is still open, since the user may have closed it already. IsRecording is
    // false without a session, so m_session is set when it is used here.
    if (IsRecording(PreviewDocument))
        m_session->CloseRecording(*PreviewDocument);
    PreviewDocument = nullptr;
}

void CCalculationDialog::StopPreviewJob() {
    if (!IsRecording(PreviewDocument))
        return;
    // The stop is only a request, so the wait gives the job time to end, for at most
    // kPreviewStopWaitMs.
    if (CSharedObjectThread* job = PreviewDocument->GetRunningOperation()) {
        (void)job->RequestStop();
        (void)job->WaitUntilEnded(kPreviewStopWaitMs);
    }
}

// Computes the preview from a copy of Target. An existing preview document is reused, with mode 3
// or 4, and otherwise one is requested with mode 1 or 2; in both pairs the higher number goes with
// twelve-bit data. The chosen destination itself is not handed over to be written.
void CCalculationDialog::UpdatePreview() {
    // A call that arrives while a preview is being computed is dropped, not queued.
    if (PreviewBusy)
        return;
    const BusyGuard busy(PreviewBusy);
    if (!PreviewOn || !PreviewAvailable || !Modeless)
        return;
    // Target itself stays unchanged, so Apply still writes to the destination the user chose.
    ImageOperationTarget copy = Target;
    // The preview's recording was closed from outside. This switches the preview off instead of
    // opening it again at the next change.
    if (PreviewDocument && !IsRecording(PreviewDocument)) {
        PreviewOn = false;
        PreviewDocument = nullptr;
        return;
    }
    const bool havePreview = IsRecording(PreviewDocument);
    if (Target.DestinationDocument) {
        if (havePreview && IsRecording(Target.DestinationDocument)) {
            CImageContainer* image = Target.DestinationDocument->GetImageContainer();
            if (!image)
                return;
            copy.DestinationDocument = PreviewDocument;
            // The sample type comes from the real destination image, so the preview has the depth
            // the result would have.
            copy.DestinationMode =
                image->GetWidestSampleType() == kCalculationDialogTwelveBitSampleType ? 4 : 3;
        } else {
            // With no preview yet, or with a destination that has been closed, a new document is
            // requested.
            copy.DestinationDocument = nullptr;
            copy.DestinationMode = 1;
        }
    } else if (havePreview) {
        copy.DestinationDocument = PreviewDocument;
        copy.DestinationMode = Target.DestinationMode == 2 ? 4 : 3;
    } else {
        copy.DestinationMode = Target.DestinationMode == 2 ? 2 : 1;
    }
    copy.Preview = 1;
    // Two jobs never write one image: the one still writing the preview ends first.
    if (copy.DestinationDocument == PreviewDocument)
        StopPreviewJob();
    CRecordingDocument* result = ComputePreview(copy);
    if (!result) {
        // A failed computation leaves no outdated preview on show.
        DropPreview();
    } else if (result != PreviewDocument) {
        // The old preview is closed before its pointer is replaced; afterwards nothing here would
        // refer to it. When the same document comes back, it simply stays.
        DropPreview();
        PreviewDocument = result;
    }
}

} // namespace ostra
