// IScanSession: what a scan job asks of the session that runs it: its recording documents and
// the program options that shape a scan's image memory.
#pragma once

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
};

} // namespace ostra
