// IKyr7VbaDoc and EKyr7VbaDocEvents: a macro project document as the code of its own project
// sees it ("Kyr7VbaDocFile"), read-only properties of its project file header, and the events
// that its document module receives. Shared by the serving class and the type library.
#pragma once

#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>

namespace kyr7vba {

inline constexpr const char* kKyr7VbaProjectProgId = "Kyr7Vba.Project";
inline constexpr const char* kKyr7VbaDocClassId = "{2DBF878C-5690-11D1-9159-00001B3CB9C1}";
inline constexpr const char* kIKyr7VbaDocId = "{2DBF878E-5690-11D1-9159-00001B3CB9C1}";
inline constexpr const char* kEKyr7VbaDocEventsId = "{2DBF8788-5690-11D1-9159-00001B3CB9C1}";
inline constexpr const char* kKyr7VbaDocHelp = "for use only inside VBA";
inline constexpr const char* kKyr7VbaDocEventsHelp = "Event interface for a Kyr Document";

// The document module every project holds: the object its event procedures are named after
// (Kyr7VbaDocFile_Open) and the class of that object.
inline constexpr const char* kDocumentItemName = "Kyr7VbaDocFile";
inline constexpr const char* kDocumentTypeName = "Kyr7VbaDoc";

// A write of a read-only property, as the Visual Basic runtime numbers it (error 382).
inline constexpr std::int32_t kSetNotSupported = static_cast<std::int32_t>(0x800A017Cu);
inline constexpr const char* kSetNotSupportedText = "Set not supported (read-only property)";

// Properties: a get answers from the header, a put fails with kSetNotSupported.
struct IKyr7VbaDoc {
    using V = platform::VarType;
    static constexpr auto P = platform::kProperty;
    static constexpr platform::MemberInfo Version{1, "Version", P, V::I4};
    static constexpr platform::MemberInfo Author{2, "Author", P, V::Bstr};
    static constexpr platform::MemberInfo Revision{3, "Revision", P, V::I4};
    static constexpr platform::MemberInfo Created{4, "Created", P, V::Bstr};
    static constexpr platform::MemberInfo Modified{5, "Modified", P, V::Bstr};
    static constexpr platform::MemberInfo ModifiedAuthor{6, "ModifiedAuthor", P, V::Bstr};

    static constexpr std::array<const platform::MemberInfo*, 6> kRows{
        &Version, &Author, &Revision, &Created, &Modified, &ModifiedAuthor};
};

// Outgoing, to the procedures Kyr7VbaDocFile_<event> of the document module.
struct EKyr7VbaDocEvents {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo Open{1001, "Open", M, V::Empty};
    static constexpr platform::MemberInfo Close{1002, "Close", M, V::Empty};
    static constexpr platform::MemberInfo SystemEvent{
        1003,
        "SystemEvent",
        M,
        V::Empty,
        {platform::param("EventNr", V::I4), platform::param("Param", V::Variant)}};
    static constexpr platform::MemberInfo FullSystemEvent{
        1004,
        "FullSystemEvent",
        M,
        V::Empty,
        {platform::param("Event", V::I4), platform::param("ObjName", V::Bstr),
         platform::param("PropertyNr", V::I4), platform::param("Param", V::Variant)}};

    static constexpr std::array<const platform::MemberInfo*, 4> kRows{&Open, &Close, &SystemEvent,
                                                                      &FullSystemEvent};
};

} // namespace kyr7vba
