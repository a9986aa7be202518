// OstraRecordingDoc: a recording document of the data server as macros see it (its image,
// windows, display mode, voxel size and origin, channel names and colours, time stamps and
// events, image data by line and by subregion, saving and export), and COstraRecordingDoc, its
// binding object. Every member passes through to the document's own member; nothing is recorded.
// The object hands out the document's scan set-up (OstraRecording) and its drawing overlay
// (OstraVectorOverlay), a new object per call.
#pragma once

#include <automation/object-model/data-server-objects/document_faces.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

namespace kyr7vba {

class COstraRecordingDoc : public COstraItemHelper<RecordingDocumentFace> {
public:
    COstraRecordingDoc() : COstraItemHelper("COstraRecordingDoc", "RecordingDocument") {}
};

class OstraRecordingDoc : public COstraObject<OstraRecordingDoc, COstraRecordingDoc> {
public:
    OstraRecordingDoc() : COstraObject("OstraRecordingDoc") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
