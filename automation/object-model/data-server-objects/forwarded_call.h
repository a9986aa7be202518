// Members that pass straight through to one member of the server object: the caller's arguments
// go over in order (values converted to the server's parameter types, out-arguments as
// references, so that what the server writes reaches the caller) and the server's result comes
// back as the member's type. While the object is not bound nothing is sent and a read answers
// its type's empty value, or -1 where the member says so.
//
// Usage, in a dispatch map of an object whose helper is a COstraItemHelper:
//   ForwardedCall<Self, I::GetDimensionX, S::GetDimensionX, kUnboundMinusOne>(),
//   ForwardedProperty<Self, I::VoxelSizeX, S::GetVoxelSizeX, S::SetVoxelSizeX>(),
#pragma once

#include <automation/object-model/client-wrappers/client_face.h>
#include <automation/object-model/data-server-objects/ostra_item_helper.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <span>
#include <utility>

namespace kyr7vba {

// What a member answers while its object is not bound.
enum UnboundAnswer : bool { kUnboundEmpty = false, kUnboundMinusOne = true };

// The empty value of `type` (an empty VARIANT, "", 0, FALSE, no object), or -1 for a number.
platform::Variant UnboundResult(platform::VarType type, UnboundAnswer answer);

// Calls `serverRow` on `object` as `kind` with the argument slots of the caller's call and
// returns the result as `resultType`. A failed call or conversion throws the automation exception
// the caller sees, naming `interfaceName` and the member.
platform::Variant ForwardSlots(const platform::ComPtr<platform::IDispatch>& object,
                               const char* interfaceName, const platform::MemberInfo& serverRow,
                               platform::InvokeKind kind, std::span<platform::Variant> slots,
                               platform::VarType resultType);

namespace forwarding_detail {

template <class Face>
Face FaceOf(const COstraItemHelper<Face>&);

template <class Object>
using FaceOfObject = decltype(FaceOf(std::declval<Object&>().GetHelper()));

// A method, or the read of a property, as the server row answers it.
constexpr platform::InvokeKind CallKindOf(const platform::MemberInfo& serverRow) {
    return serverRow.answers(platform::kMethod) ? platform::InvokeKind::Method
                                                : platform::InvokeKind::PropertyGet;
}
// A write: a put where the server has a property, a call of its setter otherwise.
constexpr platform::InvokeKind PutKindOf(const platform::MemberInfo& serverRow) {
    return serverRow.answers(platform::kPropertyPut) ? platform::InvokeKind::PropertyPut
                                                     : platform::InvokeKind::Method;
}

template <class Object, const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow,
          UnboundAnswer Unbound>
platform::MemberHandler ReadHandler() {
    static_assert(faceHasRow<FaceOfObject<Object>>(ServerRow),
                  "the server member is not on the object's face");
    return [](platform::IDispatch& self, const platform::MemberInfo&,
              std::span<platform::Variant> slots, platform::Variant* result) -> platform::Status {
        const auto& helper = static_cast<Object&>(self).GetHelper();
        platform::Variant answer =
            helper.Bound() ? ForwardSlots(helper.Item().GetDispatch(), FaceOfObject<Object>::kName,
                                          ServerRow, CallKindOf(ServerRow), slots, Row.result)
                           : UnboundResult(Row.result, Unbound);
        if (result != nullptr)
            *result = std::move(answer);
        return {};
    };
}

template <class Object, const platform::MemberInfo& ServerRow>
platform::MemberHandler WriteHandler() {
    static_assert(faceHasRow<FaceOfObject<Object>>(ServerRow),
                  "the server member is not on the object's face");
    return [](platform::IDispatch& self, const platform::MemberInfo&,
              std::span<platform::Variant> slots, platform::Variant*) -> platform::Status {
        const auto& helper = static_cast<Object&>(self).GetHelper();
        if (helper.Bound())
            ForwardSlots(helper.Item().GetDispatch(), FaceOfObject<Object>::kName, ServerRow,
                         PutKindOf(ServerRow), slots, platform::VarType::Empty);
        return {};
    };
}

} // namespace forwarding_detail

// A method or read-only property forwarded to `ServerRow`.
template <class Object, const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow,
          UnboundAnswer Unbound = kUnboundEmpty>
platform::DispatchEntry ForwardedCall() {
    return platform::DispatchEntry(
        Row, forwarding_detail::ReadHandler<Object, Row, ServerRow, Unbound>(), nullptr);
}

// A property read through `GetRow` and written through `PutRow` (the same row for a server
// property), without comparing with the current value.
template <class Object, const platform::MemberInfo& Row, const platform::MemberInfo& GetRow,
          const platform::MemberInfo& PutRow, UnboundAnswer Unbound = kUnboundEmpty>
platform::DispatchEntry ForwardedProperty() {
    return platform::DispatchEntry(Row,
                                   forwarding_detail::ReadHandler<Object, Row, GetRow, Unbound>(),
                                   forwarding_detail::WriteHandler<Object, PutRow>());
}

} // namespace kyr7vba
