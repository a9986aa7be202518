// The recording chain between a session root and its recording documents: the root's pipes that
// the documents' upward routes lead to, and the documents' pipes that the root's downward routes
// lead to while a document is one of the session's.
#include <data-server/module/session_recording_set.h>

#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

namespace ostra {

RecordingPipes CSessionRecordingSet::RootPipes() {
    CSessionRootPipes& pipes = m_root.GetRootPipes();
    CLineAndRangeSelection& selection = pipes.Selection();
    return {&m_root.GetOptionsPipe(),
            nullptr, // the main frame's commands do not come up from a document
            nullptr, // image data end at each document's own container
            &pipes.ScanRegionPipe(),
            &pipes.FcsPositionPipe(),
            &pipes.LineScanPipe(),
            &pipes.RoiPipe(),
            &selection.RangePipe(),
            &m_root.GetChannelColorTable(),
            &pipes.CropPipe(),
            &m_root.GetEventPipe(),
            &selection.LinePipe(),
            nullptr}; // nothing of the session answers database notices yet
}

void CSessionRecordingSet::SetLineSelectionDocument(CRecordingDocument* document) {
    m_root.GetRootPipes().Selection().SetLineSelectionDocument(document);
    m_lineSelection = document;
}

CRoiPipe* CSessionRecordingSet::RoiDialogPipe() {
    return m_root.GetRoiDialogPipe();
}

CRoiPipe* CSessionRecordingSet::ActiveRoiPipe() {
    return m_active ? &m_active->Pipes().roi : nullptr;
}

CLineScanPipe* CSessionRecordingSet::ActiveLineScanPipe() {
    return m_active ? &m_active->Pipes().lineScan : nullptr;
}

CFcsPositionPipe* CSessionRecordingSet::ActiveFcsPositionPipe() {
    return IsLive(m_active) ? &m_active->Pipes().fcsPosition : nullptr;
}

CLineSelectionPipe* CSessionRecordingSet::LineSelectionPipe(CRecordingDocument* document) {
    return IsLive(document) ? &document->Pipes().lineSelection : nullptr;
}

CRangeSelectionPipe* CSessionRecordingSet::RangeSelectionPipe(CRecordingDocument* document) {
    return IsLive(document) ? &document->Pipes().rangeSelection : nullptr;
}

CCropPipe* CSessionRecordingSet::CropPipe(CRecordingDocument* document) {
    return IsLive(document) ? &document->Pipes().crop : nullptr;
}

std::vector<CScanRegionPipe*> CSessionRecordingSet::ScanRegionPipes() {
    std::vector<CScanRegionPipe*> pipes;
    pipes.reserve(m_documents.size());
    for (CRecordingDocument* document : m_documents)
        pipes.push_back(&document->Pipes().scanRegion);
    return pipes;
}

bool CSessionRecordingSet::IsLive(CRecordingDocument* document) {
    return document && IsRecordingDocument(*document);
}

void CSessionRecordingSet::DropLineSelection(CRecordingDocument* document) {
    if (m_lineSelection == document)
        m_lineSelection = nullptr;
}

} // namespace ostra
