// The session's correlation documents: their template, the current one, closing them, the
// operations they hand on when they close, and what a document asks of its session.
#include <data-server/session/session_root.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/options/options_store.h>
#include <data-server/session/fcs_fit_to_method.h>

namespace ostra {

namespace {

// 0x1200702d: internal, "Invalid document template detected on calculation."
constexpr ErrorCodeWord kNoFcsTemplate = 0x12000000 | StringId::kInvalidDocumentTemplate;

} // namespace

// A missing template is reported to the user as an internal error and answered with null, so
// callers must check the result.
CFcsDocument* COstraSessionRoot::NewFcsDocument() {
    if (!m_fcsTemplate) {
        (void)ReportError(kNoFcsTemplate);
        return nullptr;
    }
    return m_fcsTemplate->CreateFcsDocument();
}

// Without a template no document counts as a correlation document, so the answer is false for
// every pointer, null included.
bool COstraSessionRoot::IsFcsDocument(const CFcsDocument* document) const {
    return m_fcsTemplate && m_fcsTemplate->IsFcsDocument(document);
}

CFcsDocument* COstraSessionRoot::GetCurrentFcsDocument() const {
    return m_fcsTemplate ? m_fcsTemplate->GetCurrentDocument() : nullptr;
}

void COstraSessionRoot::MakeCurrentFcsDocument(CFcsDocument* document) {
    if (m_fcsTemplate)
        m_fcsTemplate->MakeCurrent(document);
}

// True means that closing may go on. When a document refuses in SaveModified the loop ends there:
// the documents before it are already closed, that one and the later ones stay open. With three
// documents and a refusal at the second, only the first is gone.
bool COstraSessionRoot::CloseFcsDocuments(bool withoutAsking) {
    if (!m_fcsTemplate)
        return true;
    for (CFcsDocument* document : m_fcsTemplate->GetDocuments()) {
        // With withoutAsking set, SaveModified isn't called at all, so changes are not offered for
        // saving.
        if (!withoutAsking && !document->SaveModified())
            return false;
        m_fcsTemplate->CloseDocument(document);
    }
    return true;
}

void COstraSessionRoot::SetWriteToMethodAllowed(bool allowed) {
    // The flag is stored before the documents are notified, so a document that reads it during the
    // notice finds the new value.
    m_fcsWriteToMethod.store(allowed);
    if (m_fcsTemplate) {
        for (CFcsDocument* document : m_fcsTemplate->GetDocuments())
            document->NotifyWriteToMethodChanged();
    }
}

platform::ComPtr<platform::IDispatch> COstraSessionRoot::FcsEvaluate(std::string fileName) {
    if (RefuseZeroByte(fileName))
        return nullptr;
    ISessionCommands* commands = fcsCommands();
    CFcsDocument* document = commands ? commands->EvaluateFcsFiles(fileName) : nullptr;
    // The document is checked against the template before its automation object is handed out; one
    // the template doesn't know gives null.
    return document && IsFcsDocument(document) ? document->GetAutomationObject() : nullptr;
}

bool COstraSessionRoot::ConfirmBeforeClose() const {
    // The options are read on first use; asking for them changes nothing a caller sees.
    auto& self = const_cast<COstraSessionRoot&>(*this);
    return self.GetOptionsStore().GetFlag(OptionId::SaveModifiedBoxOnClose);
}

// Reports the missing commands here, so the members below simply answer false or null without a
// second report.
ISessionCommands* COstraSessionRoot::fcsCommands() {
    ISessionCommands* commands = GetSessionCommands();
    if (!commands)
        (void)ReportInternalError(StringId::kSessionRootNotAvailable);
    return commands;
}

bool COstraSessionRoot::SaveFcsDocument(CFcsDocument& document) {
    ISessionCommands* commands = fcsCommands();
    return commands && commands->SaveFcsDocument(document, {});
}

bool COstraSessionRoot::ExportFcsDocument(CFcsDocument& document) {
    ISessionCommands* commands = fcsCommands();
    return commands && commands->ExportFcsDocument(document);
}

// The index and repeat go on unchecked; their range is left to the command.
bool COstraSessionRoot::StartFcsFit(CFcsDocument& document, std::int32_t index,
                                    std::int32_t repeat) {
    ISessionCommands* commands = fcsCommands();
    return commands && commands->StartFcsFit(document, index, repeat);
}

bool COstraSessionRoot::WriteFcsFitToMethod(CFcsDocument& document, std::int32_t index,
                                            std::int32_t repeat) {
    CFcsMeasureParameters* method =
        m_fcsControl ? m_fcsControl->CurrentMeasureParameters() : nullptr;
    CFcsDataContainer* container = document.GetDataContainer();
    // Nothing is announced unless the parameters were written, and the container is read for the
    // event only after that success.
    if (!WriteFitParametersToMethod(method, container, index, repeat))
        return false;
    // Clients hear which kind of correlation changed: auto-correlation of channel 1 or 2, or
    // the cross-correlation.
    const std::int32_t channelA = container->GetActiveCorrelationChannelA(index, 0);
    // A second channel above 0 means a cross-correlation. Channels A=2, B=0 send 2; channels A=1,
    // B=2 send kFcsWriteCross, whatever A is.
    const bool cross = container->GetActiveCorrelationChannelB(index, 0) > 0;
    (void)FireEventLong(DataserverEvent::eRootFcsWriteToMethod,
                        cross ? DataserverEvent::kFcsWriteCross : channelA);
    return true;
}

} // namespace ostra
