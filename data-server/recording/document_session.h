// IDocumentSession: what a recording document asks of the session that holds it (the session
// root): its settings, saving to the image database, the active document, and taking over a
// document's acquisition parameters. A document outside a session has none.
#pragma once

#include <data-server/recording/recording_pipes.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace ostra {

class COleRecording;
class CPendingOperationList;
class CRecordingDocument;
class CRender3dJobParameters;
struct GalleryExtractParameters;

// A copy of a sub-region from one document's image into another's: a channel, start and stride
// per axis (x, y, z, t) on each side, and the size per axis.
struct SubregionCopy {
    std::int32_t destChannel = 0;
    std::array<std::int32_t, 4> destStart{};
    std::array<std::int32_t, 4> destStride{};
    std::int32_t sourceChannel = 0;
    std::array<std::int32_t, 4> sourceStart{};
    std::array<std::int32_t, 4> sourceStride{};
    std::array<std::int32_t, 4> size{};
};

// An export of a document to a foreign file format (the format numbers clients use).
struct DocumentExport {
    std::int32_t format = 0;
    std::string fileName;
    bool series = false;
    bool windowImage = false;
    std::int32_t indexZ = 0;
    std::int32_t indexT = 0;
    bool mono = false;
    std::array<std::int32_t, 3> channelForRgb{};
};

class IDocumentSession {
public:
    virtual ~IDocumentSession() = default;

    // Whether closing a modified document asks to save it.
    virtual bool ConfirmBeforeClose() const = 0;
    // The mode in which the session hosts its windows.
    virtual std::int32_t HostingMode() const = 0;
    // Saves the document's image and parameters to the current image database (a new record
    // with `saveAs`): true once the save started, false after a reported failure or Cancel.
    virtual bool SaveImageAndParametersToDatabase(CRecordingDocument& document, bool saveAs) = 0;
    // Refreshes the active-document state with `document` as the active one (the client hears
    // that the image window changed).
    virtual void ActivateDocument(CRecordingDocument& document) = 0;
    // The session's compatibility checks before parameters are reused: the first runs always,
    // the others only for parameters with a session to take them. False ends the reuse.
    virtual bool MayReuseParameters() = 0;
    virtual bool CheckReuseOf(COleRecording& parameters) = 0;
    // Copies the parameters into the session's scan set-up.
    virtual bool ReuseParameters(COleRecording& parameters) = 0;

    // ---- requests of automation clients; a session that does not carry one out refuses it ----
    // Saves the document's image and parameters into `database` under `name`; the session
    // commands' result.
    virtual std::int32_t SaveToDatabase(CRecordingDocument& /*document*/,
                                        const std::string& /*database*/,
                                        const std::string& /*name*/) {
        return 0;
    }
    virtual bool CopySubregion(CRecordingDocument& /*destination*/, CRecordingDocument& /*source*/,
                               const SubregionCopy& /*copy*/) {
        return false;
    }
    virtual bool Export(CRecordingDocument& /*document*/, const DocumentExport& /*request*/) {
        return false;
    }
    // Whether the session extracts masked regions of its documents, and the extraction: the
    // samples of every plane of `document` whose bit is set in `bits` (one bit per sample of the
    // rectangle left, top, right, bottom, right and bottom exclusive, least significant bit first,
    // rows of whole 32-bit words) into a new recording of the rectangle's size, whose window
    // opens; true once its job started, false after a reported failure.
    virtual bool CanExtractMaskedRegion() const { return false; }
    virtual bool ExtractMaskedRegion(CRecordingDocument& /*document*/,
                                     std::span<const std::uint8_t> /*bits*/, std::int32_t /*left*/,
                                     std::int32_t /*top*/, std::int32_t /*right*/,
                                     std::int32_t /*bottom*/) {
        return false;
    }
    // Whether the session extracts planes and time points of its documents, and the extraction:
    // those `block` chooses (its ranges, steps, current-only flags and 8-bit conversion) into a
    // new recording, whose window opens; true once its job started, false after a reported
    // failure.
    virtual bool CanExtractSlices() const { return false; }
    virtual bool ExtractSlices(CRecordingDocument& /*document*/,
                               const GalleryExtractParameters& /*block*/) {
        return false;
    }
    // A render series of `document` ("3D Reconstruction", as `order` says) into a new recording,
    // whose window opens; true once its job started, false after a reported failure.
    virtual bool RenderSeries(CRecordingDocument& /*document*/,
                              const CRender3dJobParameters& /*order*/) {
        return false;
    }
    // Closes the document with its frames, as closing it from the user interface does.
    virtual void CloseDocument(CRecordingDocument& /*document*/) {}
    // The session's own pending operations, where a closing document's jobs that asked for the
    // remaining-operations dialog go on running; null where the session keeps none.
    virtual CPendingOperationList* SessionPendingOperations() { return nullptr; }

    // The session root's pipe of each interface, where the document's upward routes lead; null
    // where the root has none.
    virtual RecordingPipes RootPipes() { return {}; }
};

} // namespace ostra
