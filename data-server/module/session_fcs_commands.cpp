// The session commands of correlation documents: saving and exporting a document and opening
// correlation files, each as a background file operation of the document, and starting a
// correlation measurement.
#include <data-server/module/session_commands.h>

#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/files/fcs_file_operation.h>
#include <data-server/correlation/jobs/measure/fcs_evaluation_operation.h>
#include <data-server/correlation/jobs/measure/fcs_measure_operation.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/session/session_root.h>

namespace ostra {

namespace {

// A new operation prepared by `prepare`; the command's own reference is dropped afterwards
// whatever became of it.
template <typename Prepare>
bool RunFileOperation(Prepare&& prepare) {
    // Begins with one reference, the command's own, which keeps the operation alive while
    // `prepare` works on it.
    auto* operation = new CFcsFileOperation();
    bool started = false;
    try {
        // An exception leaves `started` false, so after its report the caller sees the same result
        // as from a refused start.
        started = prepare(*operation);
    } catch (...) {
        (void)ReportCaughtException();
    }
    // May end the operation, so nothing here touches it afterwards. A true result means that the
    // work has started, not that it is done.
    operation->Release();
    return started;
}

} // namespace

// A saved document proposes its own path, with the suffix added to whatever ending is there:
// "run.txt" gives "run.txt.fcs". An unsaved one takes the measure task of its first data set;
// without data sets the proposal is just ".fcs".
std::string CSessionCommands::ProposedFcsExportName(CFcsDocument& document) {
    if (!document.GetPathName().empty())
        return document.GetPathName() + ".fcs";
    CSafeString task;
    CFcsDataContainer* container = document.GetDataContainer();
    if (container && container->GetNumberDataSets() > 0)
        (void)container->GetMeasureTask(0, task);
    return std::string(task.View()) + ".fcs";
}

// With a path the document is saved there at once; an empty path asks the dialog. A missing dialog
// is reported, while a cancel returns false silently.
bool CSessionCommands::SaveFcsDocument(CFcsDocument& document, const std::string& path) {
    // A path given by the caller is saved with the text form off; the dialog alone can turn it on.
    FcsSaveChoice choice{path, false};
    if (path.empty()) {
        if (!m_fcsSaveDialog) {
            (void)ReportInternalError(StringId::kFcsInvalidWriteParameter);
            return false;
        }
        std::optional<FcsSaveChoice> chosen = m_fcsSaveDialog(document);
        if (!chosen || chosen->path.empty())
            return false;
        choice = std::move(*chosen);
    }
    // Capturing by reference is fine because RunFileOperation calls this before it returns, while
    // `choice` still exists.
    return RunFileOperation([&](CFcsFileOperation& operation) {
        return operation.PrepareSave(choice.path, document, choice.text);
    });
}

// Has no path parameter, so it needs the dialog every time; the dialog also tells which rows go
// into the file.
bool CSessionCommands::ExportFcsDocument(CFcsDocument& document) {
    if (!m_fcsExportDialog) {
        (void)ReportInternalError(StringId::kFcsInvalidWriteParameter);
        return false;
    }
    std::optional<FcsExportChoice> chosen =
        m_fcsExportDialog(document, ProposedFcsExportName(document));
    if (!chosen || chosen->path.empty())
        return false;
    return RunFileOperation([&](CFcsFileOperation& operation) {
        return operation.PrepareExport(chosen->path, document, chosen->selectedOnly,
                                       chosen->currentOnly);
    });
}

// Gives the first document opened, or null when the user cancels, no dialog is installed or the
// open fails. The dialog's list holds each path in double quotes, as in "a.fcs" "b.fcs".
CFcsDocument* CSessionCommands::EvaluateFcsFiles(const std::string& fileNames) {
    // Checked before the dialog, so that nobody chooses files that could not be opened.
    CFcsDocTemplate* documents = m_root.GetFcsDocTemplate();
    if (!documents) {
        (void)ReportInternalError(StringId::kInvalidDocumentTemplate);
        return nullptr;
    }
    std::string names = fileNames;
    if (names.empty()) {
        if (!m_fcsOpenDialog)
            return nullptr;
        names = m_fcsOpenDialog();
        if (names.empty())
            return nullptr;
    }
    // Stays null when Open refuses or throws, so the result of RunFileOperation need not be looked
    // at.
    CFcsDocument* first = nullptr;
    (void)RunFileOperation([&](CFcsFileOperation& operation) {
        if (!operation.Open(names, *documents))
            return false;
        // Fetched while the command still holds its reference; once RunFileOperation returns, the
        // operation may be gone.
        first = operation.GetFirstDocument();
        return true;
    });
    return first;
}

bool CSessionCommands::FitCorrelationItem(CFcsDocument& document, std::int32_t item,
                                          std::int32_t repetition) {
    // A failed allocation gives null here instead of throwing, and is reported as low memory.
    auto* evaluation = new (std::nothrow) CFcsEvaluationOperation();
    if (!evaluation)
        return ReportLowMemory();
    const bool started = evaluation->Start(m_root, document, true, item, repetition);
    // Dropped whether or not the start succeeded; `started` was read before, as the evaluation may
    // end here.
    evaluation->Release();
    return started;
}

platform::ComPtr<platform::IDispatch>
CSessionCommands::FcsStartMeasure(CFcsMeasureParameters& parameters, std::int32_t position,
                                  CFcsDocument* current) {
    // The document's list and the running thread take their own references; the command's
    // goes whatever became of the start.
    auto* operation = new (std::nothrow) CFcsMeasureOperation();
    if (!operation) {
        (void)ReportLowMemory();
        return nullptr;
    }
    // Null when the measurement could not start; the client then gets null too, otherwise the
    // document's automation object.
    CFcsDocument* document = operation->Start(m_root, position, current, &parameters);
    operation->Release();
    return document ? document->GetAutomationObject() : nullptr;
}

} // namespace ostra
