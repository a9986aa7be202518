// Late-bound calls of the program's modules by the rows of automation/interface/. A call that
// cannot be made (the object is not set, the server raised an error or is gone, the answer does
// not convert to the row's type) is a run-time error: it throws platform::DispatchException,
// which the procedure that made the call handles as its "run-time error".
#pragma once

#include <platform/automation/dispatch_client.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kyr710 {

namespace late_detail {
[[noreturn]] void ThrowNotSet(const char* member);
[[noreturn]] void ThrowFailure(const platform::Error& error, const char* member);
} // namespace late_detail

// A method, or a read of a property with its index arguments.
template <const platform::MemberInfo& Row, class... A>
platform::ResultOf<Row> Call(const platform::ComPtr<platform::IDispatch>& object, A&&... args) {
    if (!object)
        late_detail::ThrowNotSet(Row.name);
    auto result = platform::call<Row>(object, std::forward<A>(args)...);
    if (!result.ok())
        late_detail::ThrowFailure(result.error(), Row.name);
    if constexpr (!std::is_void_v<platform::ResultOf<Row>>)
        return std::move(*result);
}

// A write of a property: its index arguments, then the value.
template <const platform::MemberInfo& Row, class... A>
void Put(const platform::ComPtr<platform::IDispatch>& object, A&&... indicesAndValue) {
    if (!object)
        late_detail::ThrowNotSet(Row.name);
    const platform::Status status = platform::put<Row>(object, std::forward<A>(indicesAndValue)...);
    if (!status)
        late_detail::ThrowFailure(status.error(), Row.name);
}

// A member without arguments that answers an object, chosen at run time from a table of rows.
platform::ComPtr<platform::IDispatch>
CallForObject(const platform::ComPtr<platform::IDispatch>& object, const platform::MemberInfo& row);

// A member chosen at run time from a table of rows, called with `args`; its answer as it comes.
platform::Variant CallMember(const platform::ComPtr<platform::IDispatch>& object,
                             const platform::MemberInfo& row, std::vector<platform::Variant> args);

// A property chosen at run time from a table of rows, written with `value`.
void PutMember(const platform::ComPtr<platform::IDispatch>& object, const platform::MemberInfo& row,
               platform::Variant value);

// A member called by its name, as a macro calls it.
template <class... A>
platform::Variant CallByName(const platform::ComPtr<platform::IDispatch>& object,
                             std::string_view name, A&&... args) {
    const std::string member(name);
    if (!object)
        late_detail::ThrowNotSet(member.c_str());
    auto answer = platform::callByName(object, name, std::forward<A>(args)...);
    if (!answer)
        late_detail::ThrowFailure(answer.error(), member.c_str());
    return std::move(*answer);
}

// Runs `action`; a failed call ends it, and nothing is shown (the procedures that end silently,
// and the steps that go on whatever a server answers). True when it ran to its end.
template <class Action>
bool EndsSilently(const Action& action) {
    try {
        action();
        return true;
    } catch (const platform::DispatchException&) {
        return false;
    }
}

// True when a failed call means that the server is gone.
bool IsServerGone(const platform::DispatchException& error);

} // namespace kyr710
