// Calls on the hardware program's objects by member name, as the rows of
// hardware-control/interface spell and type them. A name is asked of the server once per class
// of object (the interface whose rows the caller calls by) and its DISPID kept, so a repeated call
// costs what a call by DISPID costs. A call that cannot be made (no object, an unknown name, a
// server error, an answer of another type) throws platform::DispatchException, as late_call.h's
// calls do. User-interface thread only.
//
//   MemberNames names;
//   const ClassCalls servo(names, mavik::kServoInterface.interfaceName);
//   std::int32_t value = servo.Call<mavik::IServo::lValue>(item);
//   servo.Put<mavik::IServo::dPosition>(item, 12.5);
#pragma once

#include <platform/automation/dispatch_client.h>

#include <cstddef>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace kyr710 {

// The DISPIDs of member names by class. A class is named by a constant text that outlives the
// cache (an interface name of hardware-control/interface).
class MemberNames {
public:
    // The DISPID that objects of `remoteClass` answer for the row's name; asked of `object` the
    // first time.
    platform::Expected<platform::DispId> IdOf(std::string_view remoteClass,
                                              platform::IDispatch& object,
                                              const platform::MemberInfo& row);
    // The next call of each name asks the server again.
    void Clear() { m_ids.clear(); }
    std::size_t Size() const { return m_ids.size(); }

private:
    std::map<std::pair<std::string_view, const platform::MemberInfo*>, platform::DispId> m_ids;
};

namespace member_calls_detail {
// The call by the row's name with the row's argument types; the answer as it comes.
platform::Variant Invoke(MemberNames& names, std::string_view remoteClass,
                         const platform::ComPtr<platform::IDispatch>& object,
                         const platform::MemberInfo& row, platform::InvokeKind kind,
                         std::vector<platform::Variant> args, std::size_t declared);
[[noreturn]] void ThrowConversion(const platform::Error& error, const char* member);
} // namespace member_calls_detail

// The calls on the objects of one class.
class ClassCalls {
public:
    ClassCalls(MemberNames& names, std::string_view remoteClass)
        : m_names(&names), m_class(remoteClass) {}

    // A method, or a read of a property with its index arguments.
    template <const platform::MemberInfo& Row, class... A>
    platform::ResultOf<Row> Call(const platform::ComPtr<platform::IDispatch>& object,
                                 A&&... args) const {
        static_assert(sizeof...(A) <= Row.paramCount, "more arguments than the member declares");
        static_assert(sizeof...(A) >= Row.requiredCount(), "a required argument is missing");
        const platform::InvokeKind kind = Row.answers(platform::kMethod)
                                              ? platform::InvokeKind::Method
                                              : platform::InvokeKind::PropertyGet;
        platform::Variant answer = member_calls_detail::Invoke(
            *m_names, m_class, object, Row, kind, platform::makeArgs(std::forward<A>(args)...),
            Row.paramCount);
        using R = platform::ResultOf<Row>;
        if constexpr (!std::is_void_v<R>) {
            auto typed = platform::dispatch_detail::resultAs<R>(std::move(answer));
            if (!typed)
                member_calls_detail::ThrowConversion(typed.error(), Row.name);
            return std::move(*typed);
        }
    }

    // A write of a property: its index arguments, then the value.
    template <const platform::MemberInfo& Row, class... A>
    void Put(const platform::ComPtr<platform::IDispatch>& object, A&&... indicesAndValue) const {
        static_assert(Row.answers(platform::kPropertyPut), "the member cannot be assigned");
        static_assert(sizeof...(A) == Row.paramCount + 1, "give the index arguments and the value");
        (void)member_calls_detail::Invoke(
            *m_names, m_class, object, Row, platform::InvokeKind::PropertyPut,
            platform::makeArgs(std::forward<A>(indicesAndValue)...), Row.paramCount + 1);
    }

    // A method or read chosen at run time; the answer as it comes.
    platform::Variant CallRow(const platform::ComPtr<platform::IDispatch>& object,
                              const platform::MemberInfo& row,
                              std::vector<platform::Variant> args = {}) const;
    // A write of a property without index arguments, chosen at run time.
    void PutRow(const platform::ComPtr<platform::IDispatch>& object,
                const platform::MemberInfo& row, platform::Variant value) const;

private:
    MemberNames* m_names;
    std::string_view m_class;
};

} // namespace kyr710
