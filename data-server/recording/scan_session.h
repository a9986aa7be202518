// IScanSession: what a scan job asks of the session that runs it: its recording documents, the
// program options that shape a scan's image memory, its clock and document numbers, and what the
// scan monitor thread needs of it.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/base/result.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ostra {

class CRecordingDocument;

class IScanSession {
public:
    virtual ~IScanSession() = default;

    // A new empty recording document of the session (its session set); one reference for the
    // caller. Null when it cannot be made.
    virtual CRecordingDocument* NewRecordingDocument() = 0;
    // Closes a document the session made that could not get its window.
    virtual void DeleteDocument(CRecordingDocument& document) = 0;
    virtual bool IsRecordingDocument(const CRecordingDocument& document) const = 0;

    // The options: the folder of temporary image files, and for scans of the mean of regions
    // whether a live image is kept, with every time point, over the whole frame.
    virtual std::string GetTemporaryFilesPath() const = 0;
    virtual bool GetLiveImage() const = 0;
    virtual bool GetTimeSlices() const = 0;
    virtual bool GetWholeImage() const = 0;

    // The session's current date and time (an OLE date) that stamps a scan's start.
    virtual double GetSessionTime() = 0;
    // The number of the next unnamed document; each call takes a new one.
    virtual std::int32_t TakeDocumentNumber() = 0;
    // The document whose window now offers a line or range selection; null for none.
    virtual void SetLineSelectionDocument(CRecordingDocument* document) = 0;

    // For the scan monitor's thread; both callables may run on any thread and must not depend
    // on the session still existing. A new hardware client ("Mavik.Document") of its own:
    using HardwareDocumentFactory =
        std::function<platform::Expected<platform::ComPtr<platform::IDispatch>>()>;
    virtual HardwareDocumentFactory GetHardwareDocumentFactory() const = 0;
    // Posts the session's scan-stopped notice to its main frame.
    virtual std::function<void()> GetScanStoppedPoster() const = 0;
};

} // namespace ostra
