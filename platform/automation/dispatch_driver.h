// A client wrapper of another program's object: one counted reference, called by the rows of
// the interface's face (client_face.h; each client keeps its faces beside its code), one call per
// operation.
//
// Usage:
//   CDispatchDriver<MavikFace> mavik(document);
//   std::int16_t booted = mavik.Call<mavik::IMavik::bBootAll>(2);
//   auto hardware = mavik.Step<HardwareFace, mavik::IMavik::pHardwareObjects>();
//   double gain = amplifier.Call<mavik::IAmplifier::dGain>();     // plain property read
//   amplifier.Put<mavik::IAmplifier::dGain>(0.5);                  // and write
//
// A wrapper without an object sends nothing and answers its result type's empty value (0, "",
// null); its callers test IsBound() first. A call that fails (the server raised an exception,
// the server has gone, the result does not convert to the row's type) throws
// DispatchException with the code and text and "<interface>.<member>" as its source; the wrapper
// keeps its reference all the same. A string result the server leaves null reads "".
#pragma once

#include <platform/automation/client_face.h>
#include <platform/automation/dispatch_client.h>

#include <type_traits>
#include <utility>

namespace platform {

namespace driver_detail {
// Throws the failure as the automation exception the caller sees, naming the member.
[[noreturn]] void ThrowCallFailure(const Error& error, const char* interfaceName,
                                   const char* member);
// The value a string result arrives as: a null or empty VARIANT is the empty text.
Variant StringResult(Variant value);

// The row's call or property write; a failure throws, naming the interface and the member. A
// string row's empty or null answer becomes the empty string. Out of line, shared by every row.
Variant CallRow(IDispatch* object, const MemberInfo& row, const char* interfaceName,
                std::vector<Variant> values);
void PutRow(IDispatch* object, const MemberInfo& row, const char* interfaceName,
            std::vector<Variant> values);
// The same on arguments the caller's frame holds (converted in place), the answer written into
// the caller's `result`: no list is allocated and the answer is not moved on its way out.
void CallRowInto(IDispatch* object, const MemberInfo& row, const char* interfaceName,
                 std::span<Variant> values, Variant& result);
void PutRowFrom(IDispatch* object, const MemberInfo& row, const char* interfaceName,
                std::span<Variant> values);

// The answer as the row's C++ type. Objects and texts, what a client reads most, are taken from
// where the call left them; the other types go through the common conversion.
template <class R>
Expected<R> ReadAnswer(Variant& value) {
    if constexpr (std::is_same_v<R, std::string>)
        return std::move(value).toString();
    else if constexpr (std::is_same_v<R, ComPtr<IDispatch>>)
        return value.toDispatch();
    else
        return dispatch_detail::resultAs<R>(Expected<Variant>(std::move(value)));
}

template <class R>
R Converted(Variant& value, const char* interfaceName, const char* member) {
    if constexpr (std::is_same_v<R, Variant>) {
        return std::move(value);
    } else {
        Expected<R> converted = ReadAnswer<R>(value);
        if (!converted)
            ThrowCallFailure(converted.error(), interfaceName, member);
        return std::move(*converted);
    }
}
} // namespace driver_detail

template <class Face>
class CDispatchDriver {
public:
    CDispatchDriver() = default;
    explicit CDispatchDriver(ComPtr<IDispatch> object) : m_object(std::move(object)) {}

    // Takes over the reference: the wrapper releases it when it is re-attached, released or
    // destroyed.
    void AttachDispatch(ComPtr<IDispatch> object) { m_object = std::move(object); }
    void ReleaseDispatch() { m_object.reset(); }
    const ComPtr<IDispatch>& GetDispatch() const { return m_object; }
    bool IsBound() const { return static_cast<bool>(m_object); }

    // A method, or a read of a property (with its index arguments).
    template <const MemberInfo& Row, class... A>
    ResultOf<Row> Call(A&&... args) const {
        static_assert(faceHasRow<Face>(Row), "the member is not on the interface's face");
        static_assert(sizeof...(A) <= Row.paramCount, "more arguments than the member declares");
        static_assert(sizeof...(A) >= Row.requiredCount(), "a required argument is missing");
        using R = ResultOf<Row>;
        if (!m_object)
            return R();
        auto values = dispatch_detail::frameArgs(std::forward<A>(args)...);
        Variant result;
        driver_detail::CallRowInto(m_object.get(), Row, Face::kName, values, result);
        if constexpr (!std::is_void_v<R>)
            return driver_detail::Converted<R>(result, Face::kName, Row.name);
    }

    // A write of a property: its index arguments, then the new value.
    template <const MemberInfo& Row, class... A>
    void Put(A&&... indicesAndValue) const {
        static_assert(faceHasRow<Face>(Row), "the member is not on the interface's face");
        if (!m_object)
            return;
        static_assert(Row.answers(kPropertyPut), "the member cannot be assigned");
        static_assert(sizeof...(A) == Row.paramCount + 1, "give the index arguments and the value");
        auto values = dispatch_detail::frameArgs(std::forward<A>(indicesAndValue)...);
        driver_detail::PutRowFrom(m_object.get(), Row, Face::kName, values);
    }

    // The object a member returns, attached to a wrapper of its own face.
    template <class NextFace, const MemberInfo& Row, class... A>
    CDispatchDriver<NextFace> Step(A&&... args) const {
        return CDispatchDriver<NextFace>(Call<Row>(std::forward<A>(args)...));
    }

private:
    ComPtr<IDispatch> m_object;
};

} // namespace platform
