/*
 * Forwards a client's calls to the correlation document for as long as the pointer to it is set.
 * Each member tests that pointer first, because Detach may have cleared it while the client kept
 * the object; it then reports one shared error and returns an empty result.
 */
#include <data-server/correlation/model/ole_fcs_document.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

namespace ostra {
namespace {

constexpr ErrorCodeWord kFcsDocumentGone = ErrorCode::kInternal | StringId::kNoAccessToImageData;

} // namespace

const platform::DispatchMap& COleFcsDocument::dispatchMap() {
    using I = IOleFcsDocument;
    using O = COleFcsDocument;
    static const platform::DispatchMap map(
        kIOleFcsDocumentInterfaceName, kIOleFcsDocumentRows,
        {
            platform::bind<I::FcsMeasureParameters>(&O::FcsMeasureParameters),
            platform::bind<I::CloseWindow>(&O::CloseWindow),
        });
    return map;
}

platform::ComPtr<platform::IDispatch> COleFcsDocument::FcsMeasureParameters(std::int32_t index) {
    if (!m_document) {
        (void)ReportError(kFcsDocumentGone);
        return {};
    }
    return platform::ComPtr<platform::IDispatch>(
        m_document->GetDataPipe().GetMeasureParameters(index));
}

bool COleFcsDocument::CloseWindow() {
    if (!m_document) {
        (void)ReportError(kFcsDocumentGone);
        return false;
    }
    // The template owns its documents; one outside a template only loses its frames.
    CFcsDocument* document = m_document;
    // Closing can end the document, which then clears m_document through Detach; the calls here
    // use the local pointer, and nothing after them touches the document.
    if (CFcsDocTemplate* docTemplate = document->GetTemplate())
        docTemplate->CloseDocument(document);
    else
        document->GetWindowManager().CloseFrames();
    // Tells the client that a document was there to close; the outcome of the closing itself is
    // not examined.
    return true;
}

} // namespace ostra
