// The recording list of the calculation dialogs.
#include <data-server/image-operations/dialogs/recording_source_list.h>

#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>
#include <string_view>

namespace ostra {

std::string RecordingName(const CRecordingDocument& document) {
    constexpr std::string_view kModifiedMark = " *";
    std::string title = document.GetTitle();
    if (title.size() > kModifiedMark.size() && title.ends_with(kModifiedMark))
        title.resize(title.size() - kModifiedMark.size());
    return title;
}

bool CRecordingSourceList::AcceptRecording(CRecordingDocument&) {
    return true;
}

bool CImageSourceList::AcceptRecording(CRecordingDocument& document) {
    const CImageContainer* image = document.GetImageContainer();
    return image == nullptr || image->m_scanType != kScanTypeMeanOfRois;
}

void CRecordingSourceList::Build(ICalculationSession& session) {
    m_entries.clear();
    for (CRecordingDocument* document : session.GetRecordingDocuments()) {
        if (!document || !session.IsRecordingDocument(document) || document->GetPreviewFlag() != 0)
            continue;
        if (!AcceptRecording(*document))
            continue;
        m_entries.push_back({kOpenRecording, document, session.FrameWindowsOf(*document)});
    }
    m_entries.push_back({kNew8Bit, nullptr, {}});
    m_entries.push_back({kNew12Bit, nullptr, {}});
}

std::size_t CRecordingSourceList::RecordingCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [](const Entry& e) { return e.kind == kOpenRecording; }));
}

int CRecordingSourceList::IndexOf(const CRecordingDocument* document) const {
    if (!document)
        return -1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].kind == kOpenRecording && m_entries[i].document == document)
            return static_cast<int>(i);
    }
    return -1;
}

int CRecordingSourceList::IndexShownIn(const std::vector<const void*>& windows) const {
    for (const void* window : windows) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const auto& frames = m_entries[i].frames;
            if (window && std::find(frames.begin(), frames.end(), window) != frames.end())
                return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace ostra
