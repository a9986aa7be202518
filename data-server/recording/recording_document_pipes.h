// CRecordingDocumentPipes: the recording document's pipes other than its image pipe. Each one's
// upward route leads to the same interface's pipe of the document's session root (null while
// the document belongs to no session), its downward route to the same interface's pipe of the
// document's window manager. The command pipe's first route leads toward the main frame, which
// is reached from the session root and never from a document: it yields null here. Both routes
// are looked up at every call, so nothing has to be cut when the document leaves its session.
//
// The document carries out two things itself: the crop requests that name the image a region
// was drawn in take the document's own scan field in place of the caller's, and the document
// does not count as scanning for its line-scan view while it shows a line-selection image.
#pragma once

#include <data-server/recording/recording_pipes.h>

#include <tuple>
#include <type_traits>

namespace ostra {

class CRecordingDocument;

// The pipes of the document's session root and of its window manager (all null without).
RecordingPipes SessionPipesOf(CRecordingDocument& document);
RecordingPipes WindowPipesOf(CRecordingDocument& document);

// Whether the document shows a view of an image scanned in scan mode "LineSelect".
bool ShowsLineSelectImage(CRecordingDocument& document);

// Where a document's pipe of `Pipe` leads: the window manager's on the route that follows the
// second link by default (the downward one), the session root's on the other.
template <class Pipe>
Pipe* DocumentRouteTarget(CRecordingDocument& document, PipeLink link) {
    if (link == PipeLink::Second)
        return std::get<Pipe*>(WindowPipesOf(document));
    if constexpr (std::is_same_v<Pipe, CCommandPipe>)
        return nullptr;
    else
        return std::get<Pipe*>(SessionPipesOf(document));
}

// A document pipe whose first route follows the recording chain (an interface with one route, or
// one whose second route the document leaves to the second link).
template <class Pipe>
class CDocumentPipe : public Pipe {
public:
    explicit CDocumentPipe(CRecordingDocument& document) : m_document(document) {}
    Pipe* GetFirstTarget() override {
        return DocumentRouteTarget<Pipe>(m_document, Pipe::kFirstDefault);
    }

protected:
    CRecordingDocument& m_document;
};

// A document pipe of an interface with both routes.
template <class Pipe>
class CDocumentTwoWayPipe : public CDocumentPipe<Pipe> {
public:
    using CDocumentPipe<Pipe>::CDocumentPipe;
    Pipe* GetSecondTarget() override {
        return DocumentRouteTarget<Pipe>(this->m_document, Pipe::kSecondDefault);
    }
};

class CRecordingDocumentPipes {
public:
    explicit CRecordingDocumentPipes(CRecordingDocument& document)
        : options(document), command(document), scanRegion(document), fcsPosition(document),
          lineScan(document), roi(document), rangeSelection(document), channelColor(document),
          crop(document), event(document), lineSelection(document), database(document) {}
    CRecordingDocumentPipes(const CRecordingDocumentPipes&) = delete;
    CRecordingDocumentPipes& operator=(const CRecordingDocumentPipes&) = delete;

    // The crop requests relayed upward with the document's own scan field, or the document
    // itself, in place of the caller's.
    class CropPipe final : public CDocumentTwoWayPipe<CCropPipe> {
    public:
        using CDocumentTwoWayPipe::CDocumentTwoWayPipe;
        bool CropScanField(const ScanField* source, double rotation, double x, double y,
                           double width, double height, bool announceReuse,
                           bool useSetupGeometry) override;
        bool SetScanFieldWidth(const ScanField* source, double width) override;
        bool SetScanFieldHeight(const ScanField* source, double height) override;
        bool SetCropDocument(CRecordingDocument* document) override;
    };

    class LineScanPipe final : public CDocumentTwoWayPipe<CLineScanPipe> {
    public:
        using CDocumentTwoWayPipe::CDocumentTwoWayPipe;
        // The session scans, and this document is not a line-selection image on show (whose
        // line the user may move while the scan runs).
        bool IsScanning() override;
    };

    // Every pipe of the document, with its image pipe.
    RecordingPipes All(CImagePipe& image) {
        return {&options,  &command,       &image,          &scanRegion,   &fcsPosition,
                &lineScan, &roi,           &rangeSelection, &channelColor, &crop,
                &event,    &lineSelection, &database};
    }

    CDocumentPipe<COptionsPipe> options;
    CDocumentTwoWayPipe<CCommandPipe> command;
    CDocumentTwoWayPipe<CScanRegionPipe> scanRegion;
    CDocumentTwoWayPipe<CFcsPositionPipe> fcsPosition;
    LineScanPipe lineScan;
    CDocumentTwoWayPipe<CRoiPipe> roi;
    CDocumentTwoWayPipe<CRangeSelectionPipe> rangeSelection;
    CDocumentPipe<CChannelColorPipe> channelColor;
    CropPipe crop;
    // Events and database notices only travel upward.
    CDocumentPipe<CEventPipe> event;
    CDocumentTwoWayPipe<CLineSelectionPipe> lineSelection;
    CDocumentPipe<CDatabasePipe> database;
};

} // namespace ostra
