// How the module's process tests follow a correlation measurement that the data server in their
// process runs: the document it started, and whether it has ended.
#pragma once

#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/session/session_root.h>

namespace fluctor::test_support {

// The first correlation document of the session; null while there is none.
inline ostra::CFcsDocument* FirstCorrelationDocument(ostra::COstraSessionRoot& root) {
    const auto started = root.GetFcsDocTemplate()->GetDocuments();
    return started.empty() ? nullptr : started.front();
}

// No measurement runs and the document's operation, if any, has finished.
inline bool MeasurementEnded(ostra::COstraSessionRoot& root, ostra::CFcsDocument& document) {
    ostra::CFcsOperation* operation = document.GetCurrentOperation(false);
    return root.FcsIsMeasureRunning() == 0 && (!operation || operation->IsFinished());
}

} // namespace fluctor::test_support
