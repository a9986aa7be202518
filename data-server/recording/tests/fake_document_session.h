// A session for documents in tests: it asks nothing, saves nothing and reuses nothing, and
// records the sub-region copies it is asked for.
#pragma once

#include <data-server/recording/document_session.h>

#include <vector>

namespace ostra::testing {

class FakeDocumentSession : public IDocumentSession {
public:
    bool ConfirmBeforeClose() const override { return false; }
    std::int32_t HostingMode() const override { return 0; }
    bool SaveImageAndParametersToDatabase(CRecordingDocument&, bool) override { return false; }
    void ActivateDocument(CRecordingDocument&) override {}
    bool MayReuseParameters() override { return false; }
    bool CheckReuseOf(COleRecording&) override { return false; }
    bool ReuseParameters(COleRecording&) override { return false; }
    bool CopySubregion(CRecordingDocument& destination, CRecordingDocument& source,
                       const SubregionCopy& copy) override {
        copies.push_back({&destination, &source, copy});
        return true;
    }

    struct Copy {
        CRecordingDocument* destination;
        CRecordingDocument* source;
        SubregionCopy copy;
    };
    std::vector<Copy> copies;
};

} // namespace ostra::testing
