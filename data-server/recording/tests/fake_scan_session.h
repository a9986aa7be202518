// A session for scan jobs in tests: it keeps the documents it makes (windowless unless a test
// gives them windows), answers the options as set, counts document numbers and notes the
// selection document; a test derives from it for a clock, a hardware client or a scan-stopped
// notice of its own.
#pragma once

#include <data-server/recording/document_session.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_session.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace ostra::test_support {

class FakeScanSession : public IScanSession, public IDocumentSession {
public:
    ~FakeScanSession() override {
        for (CRecordingDocument* document : documents)
            document->Release();
    }
    CRecordingDocument* NewRecordingDocument() override {
        auto* document = new CRecordingDocument(makeWindows ? makeWindows() : nullptr);
        document->SetSession(this);
        document->AddRef(); // the session's own
        documents.push_back(document);
        return document;
    }
    void DeleteDocument(CRecordingDocument& document) override {
        const auto at = std::find(documents.begin(), documents.end(), &document);
        if (at == documents.end())
            return;
        documents.erase(at);
        document.Release();
    }
    bool IsRecordingDocument(const CRecordingDocument& document) const override {
        return std::find(documents.begin(), documents.end(), &document) != documents.end();
    }
    std::string GetTemporaryFilesPath() const override { return {}; }
    bool GetLiveImage() const override { return liveImage; }
    bool GetTimeSlices() const override { return false; }
    bool GetWholeImage() const override { return false; }
    double GetSessionTime() override { return 0.0; }
    std::int32_t TakeDocumentNumber() override { return nextNumber++; }
    void SetLineSelectionDocument(CRecordingDocument* document) override {
        selectionDocument = document;
    }
    HardwareDocumentFactory GetHardwareDocumentFactory() const override { return {}; }
    std::function<void()> GetScanStoppedPoster() const override { return {}; }

    bool ConfirmBeforeClose() const override { return false; }
    std::int32_t HostingMode() const override { return 0; }
    bool SaveImageAndParametersToDatabase(CRecordingDocument&, bool) override { return true; }
    void ActivateDocument(CRecordingDocument&) override {}
    bool MayReuseParameters() override { return true; }
    bool CheckReuseOf(COleRecording&) override { return true; }
    bool ReuseParameters(COleRecording&) override { return true; }

    std::vector<CRecordingDocument*> documents;
    // The windows of each new document; unset, documents are windowless.
    std::function<std::unique_ptr<IRecordingWindowManager>()> makeWindows;
    bool liveImage = false;
    std::int32_t nextNumber = 0;
    CRecordingDocument* selectionDocument = nullptr;
};

} // namespace ostra::test_support
