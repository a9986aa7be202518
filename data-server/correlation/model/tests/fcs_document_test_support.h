// Shared pieces of the correlation document tests: a session root that records what the
// documents ask of it, and operations the tests drive.
#pragma once

#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/jobs/fcs_operation_list.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_document_session.h>

#include <atomic>
#include <functional>

namespace ostra::testing {

class FakeFcsSession final : public IFcsDocumentSession {
public:
    bool ConfirmBeforeClose() const override { return confirmBeforeClose; }
    CFcsOperationList* RootOperations() override { return &rootOperations; }
    bool SaveFcsDocument(CFcsDocument&) override {
        ++saves;
        return saveResult;
    }
    bool ExportFcsDocument(CFcsDocument&) override { return true; }
    bool StartFcsFit(CFcsDocument&, std::int32_t, std::int32_t) override { return true; }
    bool WriteFcsFitToMethod(CFcsDocument&, std::int32_t, std::int32_t) override { return true; }
    bool IsWriteToMethodAllowed() const override { return true; }

    bool confirmBeforeClose = true;
    bool saveResult = true;
    int saves = 0;
    CFcsOperationList rootOperations;
};

// An operation whose run the test gives; it counts its deletion. Like every job it may hold its
// document's container by counted reference, let go when it is deleted.
class ScriptedFcsOperation final : public CFcsQueuedOperation {
public:
    using Script = std::function<std::uint32_t(ScriptedFcsOperation&)>;

    ScriptedFcsOperation(std::atomic<int>& deleted, Script run = {})
        : m_deleted(deleted), m_run(std::move(run)) {}

    void HoldContainer(CFcsDataContainer* container);

    static std::uint32_t LoopUntilStopped(ScriptedFcsOperation& self) {
        while (!self.WaitForStopRequest(0))
            self.AdvanceProgress(1);
        return 0;
    }

private:
    ~ScriptedFcsOperation() override;
    std::uint32_t Run() override { return m_run ? m_run(*this) : 0; }

    std::atomic<int>& m_deleted;
    Script m_run;
    CFcsDataContainer* m_container = nullptr;
};

} // namespace ostra::testing
