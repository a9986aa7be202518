// CFcsFileOperation: the background job that opens correlation files into new correlation
// documents, saves a document as a correlation data file, or exports its curves as JCAMP-DX
// files. Its commands prepare it on the user-interface thread; the job runs on its worker.
//
// The job holds the containers of its documents by counted reference, never the documents: a
// document that closes while its file is written leaves the container to the job.
// The only question a job asks is the overwrite question of an export ("Yes to &All" holds for
// the rest of it); a job whose document closes gets "No" to it at once.
#pragma once

#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_key_tree.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class CFcsDataContainer;
class CFcsDocTemplate;
class CFcsDocument;

class CFcsFileOperation final : public CFcsQueuedOperation, public IFcsDocumentJob {
public:
    enum class FileKind : std::int32_t { None = 0, Jcamp = 1, FcsData = 2 };
    enum class Job : std::int32_t { Read = 0, Save = 1, Export = 2 };

    CFcsFileOperation();

    // The file names of an open command: every non-empty text between a pair of double quotes,
    // or, without quotes, the whole text.
    static std::vector<std::string> SplitFileList(const std::string& list);
    // What a file holds: a correlation data file by its header, JCAMP-DX correlation curves by
    // their data type; None (with the message for it) for anything else.
    static FileKind Classify(const std::string& path, std::string& message);

    // Reads the listed files into new documents of `documents` (one per correlation data file,
    // one per run of JCAMP-DX files), opens their windows and starts the job. False when
    // nothing was started (reported, or the user declined to go on).
    bool Open(const std::string& fileList, CFcsDocTemplate& documents);
    CFcsDocument* GetFirstDocument() const;
    // One file of one document; `text` the text form.
    bool PrepareSave(const std::string& path, CFcsDocument& document, bool text);
    bool PrepareExport(const std::string& path, CFcsDocument& document, bool selectedOnly,
                       bool currentOnly);

    void SetSaveFlags(FcsSaveFlags flags) { m_flags = flags; }
    Job GetJob() const { return m_job; }

    // The export of the container's curves to `path` (numbered names for several), asking
    // before a file is replaced.
    bool ExportJcamp(CFcsDataContainer& container, const std::string& path, bool selectedOnly,
                     bool currentOnly);
    // True when `path` may be written: it does not exist, or the user agreed (or agreed to all
    // before).
    bool ConfirmOverwrite(const std::string& path);

    // A save that succeeded names the document after its file and clears its modified state.
    void ConcludeFor(CFcsDocument& document) override;

protected:
    ~CFcsFileOperation() override;
    std::uint32_t Run() override;

private:
    struct File {
        std::string path;
        FileKind kind = FileKind::None;
        std::int32_t group = -1;
        CFcsDocument* document = nullptr;       // user-interface thread only
        CFcsDataContainer* container = nullptr; // one reference of the job's own
    };

    bool start(Job job);
    // One file of one document, attached and started as `job`.
    bool prepareOne(const std::string& path, CFcsDocument& document, FileKind kind, Job job);
    bool readFiles();
    // The job holds the container's reference from now on.
    void hold(File& file, CFcsDocument& document);

    std::vector<File> m_files;
    Job m_job = Job::Read;
    bool m_text = false;
    FcsSaveFlags m_flags;
    bool m_selectedOnly = false;
    bool m_currentOnly = false;
    bool m_yesToAll = false;
    std::atomic<bool> m_succeeded{false};
};

} // namespace ostra
