/*
 * Runs the opening, saving and exporting of correlation files as one job object. Open, PrepareSave
 * and PrepareExport fill the file list and the options, attach the job to its documents and call
 * start; the worker then enters Run, which branches on the stored job kind. The worker reads the
 * list and the options without a lock, so they have to be complete before start. Each listed file
 * holds its own reference to a container, given back by the destructor or when an opening is
 * undone. ConcludeFor carries the outcome of a save over to the document.
 */
#include <data-server/correlation/files/fcs_file_operation.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/files/fcs_data_file.h>
#include <data-server/correlation/files/jcamp_file.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>

#include <platform/base/answers.h>
#include <platform/base/paths.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace ostra {

namespace {

constexpr unsigned kYesYesToAllNo = 15;
constexpr int kIdYesToAll = 10000;

// The whole file, or nothing when it cannot be read or is beyond the size files may have.
bool readFile(const std::string& path, std::string& bytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFcsFileBytes)
        return false;
    platform::Expected<std::string> read = platform::readWholeFile(path);
    if (!read)
        return false;
    // Assigned only on success; after a failure the caller's text is unchanged.
    bytes = std::move(*read);
    return true;
}

} // namespace

CFcsFileOperation::CFcsFileOperation() = default;

// Gives back what hold took. Entries that Open has already undone have a null container and are
// passed over, so nothing is released twice.
CFcsFileOperation::~CFcsFileOperation() {
    // The thread has ended (it held a reference while it ran).
    for (File& file : m_files)
        if (file.container)
            file.container->Release();
}

// Text outside the quotes is ignored, an empty pair gives no name, and a last quote without a
// partner ends the search. For "a.fcs" "b.fcs" the result is a.fcs and b.fcs.
std::vector<std::string> CFcsFileOperation::SplitFileList(const std::string& list) {
    std::vector<std::string> names;
    if (list.find('"') == std::string::npos) {
        if (!list.empty())
            names.push_back(list);
        return names;
    }
    for (std::size_t open = list.find('"'); open != std::string::npos;) {
        const std::size_t close = list.find('"', open + 1);
        if (close == std::string::npos)
            break;
        if (close > open + 1)
            names.push_back(list.substr(open + 1, close - open - 1));
        open = list.find('"', close + 1);
    }
    return names;
}

// Reads the whole file, because the JCAMP-DX data type may stand anywhere in it. The header is
// tested first, so a data file that happens to contain that text still counts as a data file.
CFcsFileOperation::FileKind CFcsFileOperation::Classify(const std::string& path,
                                                        std::string& message) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        message = FcsMessage(StringId::kFcsCanNotOpenFile, path);
        return FileKind::None;
    }
    if (HasFcsFileHeader(bytes))
        return FileKind::FcsData;
    if (bytes.find(kJcampCorrelogram) != std::string::npos)
        return FileKind::Jcamp;
    message = FcsMessage(StringId::kFcsNotAValidFile, path);
    return FileKind::None;
}

// The container can be null afterwards, in which case no reference was taken; callers test
// file.container before they go on.
void CFcsFileOperation::hold(File& file, CFcsDocument& document) {
    file.document = &document;
    file.container = document.GetDataContainer();
    if (file.container)
        file.container->AddRef();
}

// The job kind is stored before Start, since Run reads it on the worker as soon as the thread is
// up.
bool CFcsFileOperation::start(Job job) {
    m_job = job;
    if (Start())
        return true;
    // As for every job that cannot start: the next purge of its lists lets it go.
    RequestStop();
    SetFinished(true);
    return false;
}

// All questions and all preparation come before the worker starts: classify the files, ask whether
// to go on, create one document per group, take the containers, open the windows, attach. Up to
// the windows a failure is undone through closeMade, so no half-prepared document stays open.
bool CFcsFileOperation::Open(const std::string& fileList, CFcsDocTemplate& documents) {
    SetStatusTextId(kStatusReadingFiles);
    SetBusy(true);
    std::string messages;
    std::int32_t groups = 0;
    FileKind previous = FileKind::None;
    for (const std::string& path : SplitFileList(fileList)) {
        File file;
        file.path = path;
        std::string message;
        file.kind = Classify(path, message);
        if (file.kind == FileKind::None) {
            messages += (messages.empty() ? "" : "\n") + message;
        } else {
            // A run of JCAMP-DX files shares one document; a failed file does not end the run.
            if (!(file.kind == FileKind::Jcamp && previous == FileKind::Jcamp))
                ++groups;
            // For the files a.fcs, b.dx, c.dx, d.fcs, e.dx the groups are 0, 1, 1, 2, 3: b and c
            // are neighbours and share a document, while e starts a new one after d.
            file.group = groups - 1;
            previous = file.kind;
        }
        // Files that were not recognised are kept too, with group -1 and no container; the later
        // loops skip them by one or the other.
        m_files.push_back(std::move(file));
    }
    if (!messages.empty()) {
        // With no usable file there is nothing to continue with, so the messages are only shown
        // and no question is asked.
        if (groups == 0) {
            (void)ShowMessageText(messages, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return false;
        }
        const std::string question =
            messages + "\n" + FindResourceText(StringId::kFcsContinueQuestion);
        if (ShowMessageText(question, platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
            return false;
    }
    if (groups == 0)
        return false;

    std::vector<CFcsDocument*> made;
    // The references go first, then the documents. Setting the pointers to null keeps the
    // destructor from releasing a container again and GetFirstDocument from returning a closed
    // document.
    const auto closeMade = [&] {
        for (File& file : m_files) {
            if (file.container)
                file.container->Release();
            file.container = nullptr;
            file.document = nullptr;
        }
        for (CFcsDocument* document : made)
            documents.CloseDocument(document);
    };
    // Documents are made in group order, so a file's group number is the index of its document in
    // this list.
    for (std::int32_t group = 0; group < groups; ++group) {
        CFcsDocument* document = documents.CreateFcsDocument();
        if (!document) {
            closeMade();
            return false; // reported
        }
        made.push_back(document);
    }
    for (File& file : m_files) {
        if (file.group < 0)
            continue;
        CFcsDocument& document = *made[std::size_t(file.group)];
        hold(file, document);
        if (!file.container) {
            closeMade();
            return ReportLowMemory();
        }
        // Each JCAMP-DX file needs a data set of its own, made here and filled later by number in
        // readFiles. The container of a data file gets none, because reading expects it to be
        // empty.
        if (file.kind == FileKind::Jcamp && !file.container->AddDataSet(1, 1, 1, 1, 1)) {
            closeMade();
            return ReportLowMemory();
        }
        // A data file's document is named after the file, as its window's title shows it.
        document.SetTitle(file.kind == FileKind::FcsData
                              ? platform::storedFileNamePart(file.path).c_str()
                              : FindResourceText(StringId::kFcsImportedFiles));
    }
    for (CFcsDocument* document : made) {
        if (!document->OpenWindow(0, true)) {
            closeMade();
            return false;
        }
    }
    for (CFcsDocument* document : made)
        (void)document->AttachOperation(this);
    return start(Job::Read);
}

CFcsDocument* CFcsFileOperation::GetFirstDocument() const {
    for (const File& file : m_files)
        if (file.document)
            return file.document;
    return nullptr;
}

// The file enters the list before the document is attached, so when attaching fails the destructor
// still gives the reference back. Saving and exporting look only at the first entry, hence one
// such call per job object.
bool CFcsFileOperation::prepareOne(const std::string& path, CFcsDocument& document, FileKind kind,
                                   Job job) {
    SetStatusTextId(kStatusSavingFiles);
    File file;
    file.path = path;
    file.kind = kind;
    hold(file, document);
    if (!file.container)
        return ReportLowMemory();
    m_files.push_back(std::move(file));
    if (!document.AttachOperation(this))
        return false;
    return start(job);
}

// SetSaveFlags has to come before this call, which already starts the worker that reads the flags.
bool CFcsFileOperation::PrepareSave(const std::string& path, CFcsDocument& document, bool text) {
    m_text = text;
    return prepareOne(path, document, FileKind::FcsData, Job::Save);
}

bool CFcsFileOperation::PrepareExport(const std::string& path, CFcsDocument& document,
                                      bool selectedOnly, bool currentOnly) {
    m_selectedOnly = selectedOnly;
    m_currentOnly = currentOnly;
    return prepareOne(path, document, FileKind::Jcamp, Job::Export);
}

std::uint32_t CFcsFileOperation::Run() {
    bool succeeded = false;
    switch (m_job) {
    case Job::Read:
        succeeded = readFiles();
        break;
    case Job::Save:
        succeeded = !m_files.empty() && m_files[0].container &&
                    WriteFcsFile(*m_files[0].container, m_files[0].path, m_text, m_flags, this);
        break;
    case Job::Export:
        succeeded =
            !m_files.empty() && m_files[0].container &&
            ExportJcamp(*m_files[0].container, m_files[0].path, m_selectedOnly, m_currentOnly);
        break;
    }
    // Stored before the thread's end, and atomic because the worker writes it while ConcludeFor
    // reads it for the document.
    m_succeeded.store(succeeded);
    return succeeded ? 0 : 1;
}

// After a failed or stopped save the document keeps its path, its title and its modified state.
// Reading and exporting change nothing here.
void CFcsFileOperation::ConcludeFor(CFcsDocument& document) {
    if (m_job != Job::Save || !m_succeeded.load() || m_files.empty())
        return;
    document.SetPathName(m_files[0].path);
    document.SetModifiedFlag(false);
    document.SetTitle(platform::storedFileNamePart(m_files[0].path).c_str());
}

bool CFcsFileOperation::readFiles() {
    FcsItem current = Items().GetCurrent();
    current.correlation = 0;
    Items().SetCurrent(current);
    std::int32_t jcampFiles = 0, handled = 0;
    for (const File& file : m_files)
        jcampFiles += file.kind == FileKind::Jcamp ? 1 : 0;
    // Each document numbers the JCAMP-DX files it reads from 0, the last file first.
    std::vector<std::int32_t> nextSet;
    // Walking backwards, three JCAMP-DX files a, b, c of one document get the sets 2, 1 and 0. The
    // first failure ends the job, and the files not yet reached stay unread.
    for (auto file = m_files.rbegin(); file != m_files.rend(); ++file) {
        if (WaitForStopRequest(0))
            return false;
        if (!file->container)
            continue;
        if (file->kind == FileKind::FcsData) {
            if (!ReadFcsFile(*file->container, file->path, this))
                return false;
            continue;
        }
        // Group numbers never rise on the way back through the list, so the first JCAMP-DX file
        // met sizes the table for all that follow.
        if (nextSet.size() <= std::size_t(file->group))
            nextSet.resize(std::size_t(file->group) + 1, 0);
        const std::int32_t set = nextSet[std::size_t(file->group)]++;
        ResetProgress(1.0);
        // Each import starts at its share of the whole: with four JCAMP-DX files the third begins
        // at 2/4, that is 0.5.
        AdvanceProgressBy(double(handled) / double(std::max(jcampFiles, 1)));
        std::string bytes;
        // Read again, as Classify kept only the kind; the file may have gone since then, so a
        // failure is reported here as well.
        if (!readFile(file->path, bytes)) {
            (void)ReportError(ErrorCode::kSystemResources | StringId::kFcsCanNotOpenFile,
                              file->path.c_str());
            return false;
        }
        if (!ImportJcamp(*file->container, set, file->path, bytes))
            return false;
        ++handled;
        // Pushed only once the import has filled the set. The current item then moves to it,
        // keeping its other fields.
        if (!Items().Push({0, 0, 0, 0, set}))
            return ReportLowMemory();
        current = Items().GetCurrent();
        current.dataSet = set;
        Items().SetCurrent(current);
    }
    return true;
}

// Existence is tested by opening the file for reading. "Yes to All" lasts as long as this job
// object, and any answer besides the two kinds of yes counts as no.
bool CFcsFileOperation::ConfirmOverwrite(const std::string& path) {
    if (m_yesToAll || !std::ifstream(path).is_open())
        return true;
    const int answer = ShowMessageText(FcsMessage(StringId::kFcsFileExistsOverwrite, path),
                                       kYesYesToAllNo | platform::MB_ICONQUESTION);
    if (answer == kIdYesToAll) {
        m_yesToAll = true;
        return true;
    }
    return answer == platform::IDYES;
}

bool CFcsFileOperation::ExportJcamp(CFcsDataContainer& container, const std::string& path,
                                    bool selectedOnly, bool currentOnly) {
    if (path.empty()) {
        (void)ReportInternalError(StringId::kFcsInvalidWriteParameter);
        return false;
    }
    if (currentOnly || (selectedOnly && !container.HasSelection())) {
        // Starting from -1 lets the test below refuse an index that GetContainerPair did not set.
        // Only a curve in state 2 is written, the state that ImportJcamp gives its curves.
        std::int32_t index = -1, repeat = -1;
        (void)container.GetContainerPair(index, repeat);
        if (index < 0 || container.GetCorrelationDataState(index, repeat) != 2) {
            (void)ReportInternalError(StringId::kFcsInvalidWriteParameter);
            return false;
        }
        return ConfirmOverwrite(path) && WriteJcampFile(container, index, repeat, path);
    }
    // The curves in their order: per correlation the repeats, then their average.
    std::vector<std::pair<std::int32_t, std::int32_t>> curves;
    const std::int32_t total = container.GetTotalNumberCorrelations();
    for (std::int32_t index = 0; index < total; ++index) {
        const std::int32_t repeats = container.GetDataSetRepeatCount(index);
        // With three repeats in correlation 0 and one in correlation 1 the list becomes (0,0),
        // (0,1), (0,2), (0,-1), (1,0).
        for (std::int32_t repeat = 0; repeat < repeats; ++repeat)
            if (container.GetCorrelationDataState(index, repeat) == 2 &&
                (!selectedOnly || container.IsSelected(index, repeat)))
                curves.emplace_back(index, repeat);
        // Repeat -1 stands for the average. It exists only beside several repeats and is judged by
        // the state of the first one.
        if (repeats > 1 && container.GetCorrelationDataState(index, 0) == 2 &&
            (!selectedOnly || container.IsSelected(index, -1)))
            curves.emplace_back(index, -1);
    }
    // Nothing to export counts as success, and no file is written.
    if (curves.empty())
        return true;
    ResetProgress(1.0 / double(curves.size()));
    const auto count = std::int32_t(curves.size());
    bool told = false; // of texts the files cannot hold: once per export
    for (std::int32_t n = 0; n < count; ++n) {
        if (WaitForStopRequest(0))
            return false;
        const std::string name = count > 1 ? MakeNumberedName(path, n, count) : path;
        // A "No" to one file ends the whole export; the files written before it stay.
        if (!ConfirmOverwrite(name) || !WriteJcampFile(container, curves[std::size_t(n)].first,
                                                       curves[std::size_t(n)].second, name, &told))
            return false;
        AdvanceProgress(1);
    }
    return true;
}

} // namespace ostra
