// Calling automation objects: by DISPID, by name, or by the interface rows a server declares.
//
// Usage:
//   Expected<Variant> v = callMethod(object, 4, std::int32_t{2});       // by DISPID
//   Expected<Variant> n = getProperty(object, 48, std::int32_t{1});     // indexed get
//   Status s = putProperty(object, 48, std::int32_t{1}, 0.5);           // index, then value
//   Expected<std::int16_t> r = call<IMavik::bBootAll>(object, 2);       // typed, by row
//   Variant out; call<IScanner::ReadCalibrationTable>(object, Variant::byRef(out), ...);
//   DispatchClient mavik(object); mavik.call<IMavik::bBootAll>(2);
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/member_info.h>
#include <platform/automation/variant.h>

#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// The call itself: E_POINTER when there is no object.
Expected<Variant> invokeDispatch(IDispatch* object, DispId id, InvokeKind kind,
                                 std::vector<Variant> args);
Expected<DispId> dispIdOfName(IDispatch* object, std::string_view name);

template <class... A>
Expected<Variant> callMethod(const ComPtr<IDispatch>& object, DispId id, A&&... args) {
    return invokeDispatch(object.get(), id, InvokeKind::Method, makeArgs(std::forward<A>(args)...));
}

template <class... A>
Expected<Variant> getProperty(const ComPtr<IDispatch>& object, DispId id, A&&... indices) {
    return invokeDispatch(object.get(), id, InvokeKind::PropertyGet,
                          makeArgs(std::forward<A>(indices)...));
}

// The index arguments of an indexed property first, the value last.
template <class... A>
Status putProperty(const ComPtr<IDispatch>& object, DispId id, A&&... indicesAndValue) {
    return invokeDispatch(object.get(), id, InvokeKind::PropertyPut,
                          makeArgs(std::forward<A>(indicesAndValue)...))
        .status();
}

// Late binding by name, as a macro calls: method or property read.
template <class... A>
Expected<Variant> callByName(const ComPtr<IDispatch>& object, std::string_view name, A&&... args) {
    auto id = dispIdOfName(object.get(), name);
    if (!id) {
        return id.error();
    }
    return invokeDispatch(object.get(), *id, InvokeKind::Method | InvokeKind::PropertyGet,
                          makeArgs(std::forward<A>(args)...));
}

namespace dispatch_detail {

template <VarType V>
struct CppType;
template <>
struct CppType<VarType::Empty> {
    using type = void;
};
template <>
struct CppType<VarType::I1> {
    using type = std::int8_t;
};
template <>
struct CppType<VarType::UI1> {
    using type = std::uint8_t;
};
template <>
struct CppType<VarType::I2> {
    using type = std::int16_t;
};
template <>
struct CppType<VarType::UI2> {
    using type = std::uint16_t;
};
template <>
struct CppType<VarType::I4> {
    using type = std::int32_t;
};
template <>
struct CppType<VarType::UI4> {
    using type = std::uint32_t;
};
template <>
struct CppType<VarType::R4> {
    using type = float;
};
template <>
struct CppType<VarType::R8> {
    using type = double;
};
template <>
struct CppType<VarType::Bool> {
    using type = bool;
};
template <>
struct CppType<VarType::Bstr> {
    using type = std::string;
};
template <>
struct CppType<VarType::Date> {
    using type = OleDate;
};
template <>
struct CppType<VarType::Cy> {
    using type = Currency;
};
template <>
struct CppType<VarType::Dispatch> {
    using type = ComPtr<IDispatch>;
};
template <>
struct CppType<VarType::Unknown> {
    using type = ComPtr<IUnknown>;
};
template <>
struct CppType<VarType::Variant> {
    using type = Variant;
};

template <class T>
Expected<T> resultAs(Expected<Variant>&& value) {
    if (!value) {
        return value.error();
    }
    if constexpr (std::is_same_v<T, Variant>) {
        return std::move(*value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value->toBool();
    } else if constexpr (std::is_same_v<T, std::int8_t>) {
        return value->toI1();
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return value->toUI1();
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return value->toI2();
    } else if constexpr (std::is_same_v<T, std::uint16_t>) {
        return value->toUI2();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return value->toI4();
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return value->toUI4();
    } else if constexpr (std::is_same_v<T, float>) {
        return value->toR4();
    } else if constexpr (std::is_same_v<T, double>) {
        return value->toR8();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::move(*value).toString();
    } else if constexpr (std::is_same_v<T, OleDate>) {
        return value->toDate();
    } else if constexpr (std::is_same_v<T, Currency>) {
        return value->toCurrency();
    } else if constexpr (std::is_same_v<T, ComPtr<IDispatch>>) {
        return value->toDispatch();
    } else {
        return value->toUnknown();
    }
}

// Arguments are converted to the row's declared types before the call, so that an int
// literal reaches an R8 parameter as R8 and a by-reference Variant stays a reference.
// Converts each by-value argument the row declares to its declared type; references, missing
// arguments and those from `declared` on are left as they are.
Status convertToDeclared(const MemberInfo& row, std::size_t declared, std::span<Variant> values);

// The call itself on arguments the caller holds: E_POINTER when there is no object.
Expected<Variant> invokeIn(IDispatch* object, DispId id, InvokeKind kind, std::span<Variant> args);

// A method call or a property read by the row (its kind by what the row answers), and a property
// write: the arguments converted first, in place. Out of line, so that each row's call compiles
// to a few instructions.
Expected<Variant> callRowWith(IDispatch* object, const MemberInfo& row, std::span<Variant> values);
Status putRowWith(IDispatch* object, const MemberInfo& row, std::span<Variant> values);
Expected<Variant> callRow(IDispatch* object, const MemberInfo& row, std::vector<Variant> values);
Status putRow(IDispatch* object, const MemberInfo& row, std::vector<Variant> values);

// The arguments of a typed call, held by the caller's frame: no list is allocated for them. Each
// is moved in (or copied, as makeArgs does), so that Variant::byRef arguments stay references.
template <class... A>
std::array<Variant, sizeof...(A)> frameArgs(A&&... args) {
    return {Variant(std::forward<A>(args))...};
}

template <class... A>
Expected<std::vector<Variant>> rowArguments(const MemberInfo& row, std::size_t declared,
                                            A&&... args) {
    std::vector<Variant> values = makeArgs(std::forward<A>(args)...);
    if (Status converted = convertToDeclared(row, declared, values); !converted) {
        return converted.error();
    }
    return values;
}

} // namespace dispatch_detail

// The C++ type a row's result has on the client side (void for none).
template <const MemberInfo& Row>
using ResultOf = typename dispatch_detail::CppType<Row.result>::type;

// Calls a method row (or reads a property row), converting the result to the row's type.
template <const MemberInfo& Row, class... A>
auto call(const ComPtr<IDispatch>& object, A&&... args) {
    static_assert(sizeof...(A) <= Row.paramCount, "more arguments than the member declares");
    static_assert(sizeof...(A) >= Row.requiredCount(), "a required argument is missing");
    using R = ResultOf<Row>;
    auto values = dispatch_detail::frameArgs(std::forward<A>(args)...);
    auto result = dispatch_detail::callRowWith(object.get(), Row, values);
    if constexpr (std::is_void_v<R>) {
        return result.status();
    } else {
        return dispatch_detail::resultAs<R>(std::move(result));
    }
}

// Writes a property row: the index arguments, then the value.
template <const MemberInfo& Row, class... A>
Status put(const ComPtr<IDispatch>& object, A&&... indicesAndValue) {
    static_assert(Row.answers(kPropertyPut), "the member cannot be assigned");
    static_assert(sizeof...(A) == Row.paramCount + 1, "give the index arguments and the value");
    auto values = dispatch_detail::frameArgs(std::forward<A>(indicesAndValue)...);
    return dispatch_detail::putRowWith(object.get(), Row, values);
}

// A client-side handle on one object, calling by the rows of its interface.
class DispatchClient {
public:
    DispatchClient() = default;
    explicit DispatchClient(ComPtr<IDispatch> object) : m_object(std::move(object)) {}

    const ComPtr<IDispatch>& object() const { return m_object; }
    explicit operator bool() const { return static_cast<bool>(m_object); }
    void attach(ComPtr<IDispatch> object) { m_object = std::move(object); }
    void release() { m_object.reset(); }

    template <const MemberInfo& Row, class... A>
    auto call(A&&... args) const {
        return platform::call<Row>(m_object, std::forward<A>(args)...);
    }
    template <const MemberInfo& Row, class... A>
    Status put(A&&... indicesAndValue) const {
        return platform::put<Row>(m_object, std::forward<A>(indicesAndValue)...);
    }
    Expected<Variant> invoke(DispId id, InvokeKind kind, std::vector<Variant> args) const {
        return invokeDispatch(m_object.get(), id, kind, std::move(args));
    }

private:
    ComPtr<IDispatch> m_object;
};

} // namespace platform
