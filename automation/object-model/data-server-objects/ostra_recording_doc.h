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

// A new object of class `T` bound with the root to the server object; none (the object
// released) when there is no server object or the binding fails. The caller owns the reference.
template <class T>
platform::ComPtr<platform::IDispatch> BoundObject(const std::shared_ptr<IKyrRoot>& root,
                                                  platform::ComPtr<platform::IDispatch> server) {
    if (!server)
        return {};
    auto object = platform::makeCom<T>();
    if (!object->Attach(root, std::move(server)))
        return {};
    return platform::ComPtr<platform::IDispatch>(object);
}

} // namespace kyr7vba
