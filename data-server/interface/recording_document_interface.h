// The automation faces of recording documents: IRecordingDocument (one document, its members in
// irecording_document.def), IRecordingDocuments (the session's documents) and IOleMruList (the
// recently used image databases), shared by the serving classes and their clients; and the
// display modes and event types as clients number them.
#pragma once

#include <platform/automation/member_info.h>

#include <cstdint>

namespace ostra {

inline constexpr const char* kIRecordingDocumentInterfaceId =
    "{3F768FA0-3DF8-11D0-8061-00608C50BA41}";
inline constexpr const char* kIRecordingDocumentsInterfaceId =
    "{CD030580-38B6-11D0-805C-00608C50BA41}";
inline constexpr const char* kIOleMruListInterfaceId = "{5D1D3950-57F6-11D0-8089-00608C50BA41}";
inline constexpr const char* kOleMruListClassId = "{5D1D3951-57F6-11D0-8089-00608C50BA41}";

// enumDisplayMode.
enum ClientDisplayMode : std::int32_t {
    eDisplayModeNone = 0,
    eDisplayModeXY = 1,
    eDisplayModeSplitXY = 2,
    eDisplayModeOrthoSections = 3,
    eDisplayModeCut = 4,
    eDisplayModeGallery = 5,
    eDisplayModePseudo3d = 6,
    eDisplayModeHistogram = 7,
    eDisplayModeProfile = 8,
    eDisplayModeColocalisation = 9,
    eDisplayModeMeanOfRoi = 10,
    eDisplayModeTopography = 11,
    eDisplayModePrintPreview = 12,
    eDisplayModeLinescan = 13,
    eDisplayModeLineSelect = 14,
    eDisplayModeXT = 15,
    eDisplayModeTX = 16,
    eDisplayModeSplitXT = 17,
    eDisplayModeSplitTX = 18,
    eDisplayModeIntensityProfile = 19,
    eDisplayModeMeanOfLine = 20,
    eDisplayModeScanMeanOfRoi = 21,
    eDisplayMode3d = 22,
};

// enumEventType: the kinds of event a recording stores, one above their stored codes.
enum ClientEventType : std::int32_t {
    eEventTypeMarker = 1,
    eEventTypeTimerChange = 2,
    eEventTypeBleachStart = 3,
    eEventTypeBleachStop = 4,
    eEventTypeTrigger = 5,
};

namespace recording_document_members {
using platform::outParam;
using platform::param;
using V = platform::VarType;
#define OSTRA_RECDOC_PROPERTY(dispid, member, type, ...)                                           \
    inline constexpr platform::MemberInfo member{                                                  \
        dispid, #member, platform::kProperty, V::type, {__VA_ARGS__}};
#define OSTRA_RECDOC_METHOD(dispid, member, result, ...)                                           \
    inline constexpr platform::MemberInfo member{                                                  \
        dispid, #member, platform::kMethod, V::result, {__VA_ARGS__}};
#include <data-server/interface/irecording_document.def>
} // namespace recording_document_members

struct IRecordingDocument {
#define OSTRA_RECDOC_PROPERTY(dispid, member, ...)                                                 \
    static constexpr const platform::MemberInfo& member = recording_document_members::member;
#define OSTRA_RECDOC_METHOD(dispid, member, ...)                                                   \
    static constexpr const platform::MemberInfo& member = recording_document_members::member;
#include <data-server/interface/irecording_document.def>
};

// Every member of IRecordingDocument, in the order irecording_document.def lists them.
inline constexpr const platform::MemberInfo* kIRecordingDocumentRows[] = {
#define OSTRA_RECDOC_PROPERTY(dispid, member, ...) &recording_document_members::member,
#define OSTRA_RECDOC_METHOD(dispid, member, ...) &recording_document_members::member,
#include <data-server/interface/irecording_document.def>
};

struct IRecordingDocuments {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Count{1, "Count", platform::kMethod, V::I4};
    // The selector is a position or a title, as the client passed it.
    static constexpr platform::MemberInfo Item{
        2, "Item", platform::kMethod, V::Dispatch, {platform::variantAsPassed("Selector")}};
};

struct IOleMruList {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Item{
        1, "Item", platform::kMethod, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo Count{2, "Count", platform::kMethod, V::I4};
};

} // namespace ostra
