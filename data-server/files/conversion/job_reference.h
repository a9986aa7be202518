// The reference a command holds to the conversion job it starts.
#pragma once

#include <data-server/core/error_report.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/files/conversion/image_file_job.h>

#include <new>

namespace ostra {

// Holds the command's own reference to a job and lets it go on every path; a job that never
// became a pending operation is stopped first.
class JobReference {
public:
    explicit JobReference(CImageFileJob* job) : m_job(job) {}
    // A new job over `formats`, which becomes the program's table when empty; holds nothing
    // after reporting low memory.
    static JobReference Create(CImageFormatList::EntryFactory& formats) {
        if (!formats)
            formats = [] { return MakeStandardFormatEntries(); };
        auto* job = new (std::nothrow) CImageFileJob(formats);
        if (job == nullptr)
            ReportError(ConversionError::kLowMemory);
        return JobReference(job);
    }
    ~JobReference() {
        if (!m_job)
            return;
        if (!m_handedOver) {
            m_job->RequestStop();
            m_job->SetFinished(true);
        }
        m_job->Release();
    }
    JobReference(const JobReference&) = delete;
    JobReference& operator=(const JobReference&) = delete;
    CImageFileJob* operator->() const { return m_job; }
    CImageFileJob& operator*() const { return *m_job; }
    explicit operator bool() const { return m_job != nullptr; }
    void handedOver() { m_handedOver = true; }

private:
    CImageFileJob* m_job;
    bool m_handedOver = false;
};

} // namespace ostra
