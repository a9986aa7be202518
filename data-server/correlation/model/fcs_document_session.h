// IFcsDocumentSession: what a correlation document asks of the session root that holds it: its
// options, saving and exporting, fitting one curve, the method it may write to, the list that
// takes over a closing document's operations, and whether its windows are hosted.
#pragma once

#include <cstdint>

namespace ostra {

class CFcsDocument;
class CFcsOperationList;
class COptionsPipe;

class IFcsDocumentSession {
public:
    virtual ~IFcsDocumentSession() = default;

    // The option "SaveModifiedBoxOnClose" of "RecordingDocumentFlags": closing a modified
    // document asks to save it.
    virtual bool ConfirmBeforeClose() const = 0;
    // The frames are hosted in windows of the user-interface program.
    virtual bool HostsWindows() const { return false; }
    // The root's options pipe, where the document's options pipe leads; null when none.
    virtual COptionsPipe* RootOptionsPipe() { return nullptr; }
    // The root's own operations, where a closing document's operations that are still needed
    // go on running; null where the root keeps none.
    virtual CFcsOperationList* RootOperations() { return nullptr; }

    // Saves the document (the save dialog when it has no file name yet); true once saved.
    virtual bool SaveFcsDocument(CFcsDocument& document) = 0;
    virtual bool ExportFcsDocument(CFcsDocument& document) = 0;
    // Starts a background fit of one curve.
    virtual bool StartFcsFit(CFcsDocument& document, std::int32_t index, std::int32_t repeat) = 0;
    // Carries the curve's fit settings into the current method.
    virtual bool WriteFcsFitToMethod(CFcsDocument& document, std::int32_t index,
                                     std::int32_t repeat) = 0;
    virtual bool IsWriteToMethodAllowed() const = 0;
};

} // namespace ostra
