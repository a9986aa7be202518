// IDocumentSession: what a recording document asks of the session that holds it (the session
// root): its settings, saving to the image database, the active document, and taking over a
// document's acquisition parameters. A document outside a session has none.
#pragma once

#include <cstdint>

namespace ostra {

class COleRecording;
class CRecordingDocument;

class IDocumentSession {
public:
    virtual ~IDocumentSession() = default;

    // Whether closing a modified document asks to save it.
    virtual bool ConfirmBeforeClose() const = 0;
    // The mode in which the session hosts its windows.
    virtual std::int32_t HostingMode() const = 0;
    // Saves the document's image and parameters to the current image database.
    virtual bool SaveImageAndParametersToDatabase(CRecordingDocument& document) = 0;
    // Refreshes the active-document state with `document` as the active one (the client hears
    // that the image window changed).
    virtual void ActivateDocument(CRecordingDocument& document) = 0;
    // The session's compatibility checks before parameters are reused: the first runs always,
    // the others only for parameters with a session to take them. False ends the reuse.
    virtual bool MayReuseParameters() = 0;
    virtual bool CheckReuseOf(COleRecording& parameters) = 0;
    // Copies the parameters into the session's scan set-up.
    virtual bool ReuseParameters(COleRecording& parameters) = 0;
};

} // namespace ostra
