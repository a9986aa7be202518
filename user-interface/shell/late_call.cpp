// Run-time errors of late-bound calls.
#include <user-interface/shell/late_call.h>

#include <platform/automation/event_sink.h>
#include <platform/automation/hresult.h>

#include <string>

namespace kyr710 {

namespace late_detail {

// Turns a failed late-bound call into a thrown platform::DispatchException, for members picked at
// run time by their row. CallMember and PutMember test the object first, go through
// platform::invokeDispatch, and hand an error to ThrowFailure, which keeps its code and puts the
// member's name before the message. CallForObject builds on CallMember and adds the conversion to
// an object.
void ThrowNotSet(const char* member) {
    throw platform::DispatchException(platform::E_POINTER,
                                      std::string("Object variable not set calling ") + member);
}

void ThrowFailure(const platform::Error& error, const char* member) {
    throw platform::DispatchException(error.code, std::string(member) + ": " + error.message);
}

} // namespace late_detail

platform::Variant CallMember(const platform::ComPtr<platform::IDispatch>& object,
                             const platform::MemberInfo& row, std::vector<platform::Variant> args) {
    if (!object)
        late_detail::ThrowNotSet(row.name);
    // A row that answers to kMethod is invoked as a method; any other row is read as a property,
    // with `args` as its index arguments.
    const platform::InvokeKind kind = row.answers(platform::kMethod)
                                          ? platform::InvokeKind::Method
                                          : platform::InvokeKind::PropertyGet;
    auto answer = platform::invokeDispatch(object.get(), row.id, kind, std::move(args));
    if (!answer)
        late_detail::ThrowFailure(answer.error(), row.name);
    return std::move(*answer);
}

void PutMember(const platform::ComPtr<platform::IDispatch>& object, const platform::MemberInfo& row,
               platform::Variant value) {
    if (!object)
        late_detail::ThrowNotSet(row.name);
    std::vector<platform::Variant> args;
    args.push_back(std::move(value));
    auto done =
        platform::invokeDispatch(object.get(), row.id, platform::InvokeKind::PropertyPut, args);
    if (!done)
        late_detail::ThrowFailure(done.error(), row.name);
}

platform::ComPtr<platform::IDispatch>
CallForObject(const platform::ComPtr<platform::IDispatch>& object,
              const platform::MemberInfo& row) {
    // A failed call already throws inside CallMember. An answer that does not convert to an object
    // fails only here, and is thrown under the same member name.
    auto dispatch = CallMember(object, row, {}).toDispatch();
    if (!dispatch)
        late_detail::ThrowFailure(dispatch.error(), row.name);
    return *dispatch;
}

bool IsServerGone(const platform::DispatchException& error) {
    return platform::isDisconnectedSink(error.code());
}

} // namespace kyr710
