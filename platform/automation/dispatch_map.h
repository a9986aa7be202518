// Dispatch maps: one table per class that binds interface rows to typed handlers. It serves
// Invoke and GetIDsOfNames and is the type information a tool can list.
//
// Usage:
//   // The interface, in a header that servers and clients share (one line per member):
//   struct ISample {
//       static constexpr MemberInfo Name{1, "Name", kProperty, VarType::Bstr};
//       static constexpr MemberInfo Add{2, "Add", kMethod, VarType::I4,
//                                       {param("a", VarType::I4), optionalParam("b", VarType::I4,
//                                       1)}};
//       static constexpr MemberInfo Item{3, "Item", kProperty, VarType::R8, {param("i",
//       VarType::I4)}};
//   };
//   // The serving class (one line per member; signatures are checked against the rows when
//   // compiling):
//   class Sample : public DispatchObject<Sample> {
//   public:
//       static const DispatchMap& dispatchMap() {
//           static const DispatchMap map("ISample", {
//               bindProperty<ISample::Name>(&Sample::getName, &Sample::setName),
//               bind<ISample::Add>(&Sample::add),          // std::int32_t add(std::int32_t,
//               std::int32_t) bindProperty<ISample::Item>(&Sample::item, &Sample::setItem),
//           });
//           return map;
//       }
//       ...
//   };
//   // A client calls by the same rows (dispatch_client.h): call<ISample::Add>(object, 2).
//
// Handlers receive typed arguments converted from the Variants as the row declares them; a
// failed conversion fails the call with DISP_E_TYPEMISMATCH (or DISP_E_OVERFLOW) naming the
// argument. C++ types per VARTYPE: I1 int8_t, UI1 uint8_t, I2 int16_t, UI2 uint16_t,
// I4 int32_t, UI4 uint32_t, R4 float, R8 double, BOOL bool, BSTR std::string (or
// std::string_view, const std::string&), DATE OleDate, CY Currency, DISPATCH ComPtr<IDispatch>,
// UNKNOWN ComPtr<IUnknown>, VARIANT Variant (const Variant&). A by-reference parameter is a
// non-const reference (std::int32_t&, Variant&): the handler's writes reach the caller.
// Handlers may throw DispatchException(code, text) to fail a call; any other exception is
// caught and becomes DISP_E_EXCEPTION.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/member_info.h>
#include <platform/automation/variant.h>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// The handler of one operation: arguments already counted and completed with defaults (one
// slot per declared parameter, plus the value for a put). Slots refer to the caller's Variants.
using MemberHandler = std::function<Status(IDispatch& self, const MemberInfo& info,
                                           std::span<Variant> argSlots, Variant* result)>;

struct DispatchEntry {
    MemberInfo info;
    MemberHandler call;  // method or property get
    MemberHandler put;   // property put (and putref)
    std::string problem; // a handler whose signature does not fit the row (found by validate())

    DispatchEntry(const MemberInfo& row) : info(row) {}
    DispatchEntry(const MemberInfo& row, MemberHandler callHandler, MemberHandler putHandler,
                  std::string signatureProblem = {})
        : info(row), call(std::move(callHandler)), put(std::move(putHandler)),
          problem(std::move(signatureProblem)) {}
};

// A dispatch interface as a list of its rows, in a header that clients can include without the
// serving classes. Walkable: a conformance test calls every row, a map checks that it binds
// each row exactly once.
using InterfaceRows = std::span<const MemberInfo* const>;

class DispatchMap {
public:
    DispatchMap(std::string interfaceName, std::initializer_list<DispatchEntry> entries,
                std::string interfaceId = {});
    // A map that serves the interface `rows`: in debug builds a map that does not bind every
    // row exactly once, with the row's DISPID, name, kinds and types, stops the program with
    // the list of problems (validate() reports the same in every build).
    DispatchMap(std::string interfaceName, InterfaceRows rows,
                std::initializer_list<DispatchEntry> entries);
    DispatchMap(std::string interfaceName, InterfaceRows rows, std::vector<DispatchEntry> entries);

    const std::string& interfaceName() const { return m_name; }
    const std::string& interfaceId() const { return m_id; }
    // The members in table order: the type information.
    std::span<const DispatchEntry> entries() const { return m_entries; }
    const DispatchEntry* find(DispId id) const;
    const DispatchEntry* find(std::string_view name) const;

    Expected<DispId> idOfName(std::string_view name) const;
    // The whole of IDispatch::Invoke for an object served by this table. Never throws.
    Status invoke(IDispatch& self, DispId id, InvokeKind kind, std::span<Variant> args,
                  Variant* result) const;

    // The table's own check: DISPIDs and names (in any case) unique, every answered kind has a
    // handler, every handler signature fits its row and, for a map built for an interface's
    // rows, every row bound exactly once and nothing else. The message lists every problem.
    Status validate() const;
    // The interface rows the map was built for (empty when it was built without them).
    InterfaceRows interfaceRows() const { return m_rows; }

private:
    void checkInDebugBuilds() const;

    std::string m_name;
    std::string m_id;
    std::vector<DispatchEntry> m_entries;
    InterfaceRows m_rows;
};

// An IDispatch whose members come from T::dispatchMap().
template <class T>
class DispatchObject : public IDispatch {
public:
    Expected<DispId> GetIDsOfNames(std::string_view name) override {
        return T::dispatchMap().idOfName(name);
    }
    Status Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override {
        return T::dispatchMap().invoke(*this, id, kind, args, result);
    }
    const DispatchMap* GetTypeInfo() const override { return &T::dispatchMap(); }
};

// ---- binding typed handlers to rows ------------------------------------------------------

namespace dispatch_detail {

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class T>
constexpr bool isOutType =
    std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

template <class T>
constexpr VarType varTypeOf() {
    using P = Plain<T>;
    if constexpr (std::is_void_v<P>) {
        return VarType::Empty;
    } else if constexpr (std::is_same_v<P, bool>) {
        return VarType::Bool;
    } else if constexpr (std::is_same_v<P, std::int8_t>) {
        return VarType::I1;
    } else if constexpr (std::is_same_v<P, std::uint8_t>) {
        return VarType::UI1;
    } else if constexpr (std::is_same_v<P, std::int16_t>) {
        return VarType::I2;
    } else if constexpr (std::is_same_v<P, std::uint16_t>) {
        return VarType::UI2;
    } else if constexpr (std::is_same_v<P, std::int32_t>) {
        return VarType::I4;
    } else if constexpr (std::is_same_v<P, std::uint32_t>) {
        return VarType::UI4;
    } else if constexpr (std::is_same_v<P, float>) {
        return VarType::R4;
    } else if constexpr (std::is_same_v<P, double>) {
        return VarType::R8;
    } else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
        return VarType::Bstr;
    } else if constexpr (std::is_same_v<P, OleDate>) {
        return VarType::Date;
    } else if constexpr (std::is_same_v<P, Currency>) {
        return VarType::Cy;
    } else if constexpr (std::is_same_v<P, ComPtr<IDispatch>>) {
        return VarType::Dispatch;
    } else if constexpr (std::is_same_v<P, ComPtr<IUnknown>>) {
        return VarType::Unknown;
    } else if constexpr (std::is_same_v<P, Variant>) {
        return VarType::Variant;
    } else {
        static_assert(sizeof(P) == 0, "this C++ type has no automation type");
        return VarType::Empty;
    }
}

template <class P>
Expected<P> fromVariant(const Variant& v) {
    if constexpr (std::is_same_v<P, bool>) {
        return v.toBool();
    } else if constexpr (std::is_same_v<P, std::int8_t>) {
        return v.toI1();
    } else if constexpr (std::is_same_v<P, std::uint8_t>) {
        return v.toUI1();
    } else if constexpr (std::is_same_v<P, std::int16_t>) {
        return v.toI2();
    } else if constexpr (std::is_same_v<P, std::uint16_t>) {
        return v.toUI2();
    } else if constexpr (std::is_same_v<P, std::int32_t>) {
        return v.toI4();
    } else if constexpr (std::is_same_v<P, std::uint32_t>) {
        return v.toUI4();
    } else if constexpr (std::is_same_v<P, float>) {
        return v.toR4();
    } else if constexpr (std::is_same_v<P, double>) {
        return v.toR8();
    } else if constexpr (std::is_same_v<P, std::string>) {
        return v.toString();
    } else if constexpr (std::is_same_v<P, OleDate>) {
        return v.toDate();
    } else if constexpr (std::is_same_v<P, Currency>) {
        return v.toCurrency();
    } else if constexpr (std::is_same_v<P, ComPtr<IDispatch>>) {
        return v.toDispatch();
    } else if constexpr (std::is_same_v<P, ComPtr<IUnknown>>) {
        return v.toUnknown();
    } else {
        static_assert(sizeof(P) == 0, "this C++ type has no automation type");
    }
}

// The declared type of slot i: a parameter, or for the last slot of a put the property type.
inline VarType declaredType(const MemberInfo& info, std::size_t i) {
    return i < info.paramCount ? info.params[i].type : info.result;
}

Error argumentError(const MemberInfo& info, std::size_t i, const Error& cause);

// Holds one argument for the length of the call.
template <class A>
class ArgHolder {
    using P = Plain<A>;
    using Stored = std::conditional_t<std::is_same_v<P, std::string_view>, std::string, P>;

public:
    Status load(const MemberInfo& info, std::size_t i, Variant& slot) {
        if constexpr (std::is_same_v<P, Variant>) {
            // A by-value VARIANT declared "as passed" keeps its slot, which shows VT_BYREF
            // exactly when the caller passed a reference (see fillSlots).
            const bool asPassed = i < info.paramCount && info.params[i].asPassed;
            m_slot = asPassed && !isOutType<A> ? &slot : &slot.deref();
            return {};
        } else {
            m_slot = &slot.deref();
            // An out parameter the caller left empty starts at the type's zero.
            auto value = fromVariant<Stored>(slot);
            if (!value) {
                return argumentError(info, i, value.error());
            }
            m_value = std::move(*value);
            return {};
        }
    }
    decltype(auto) get() {
        if constexpr (std::is_same_v<P, Variant>) {
            return static_cast<A>(*m_slot);
        } else if constexpr (std::is_same_v<P, std::string_view>) {
            return std::string_view(m_value);
        } else if constexpr (isOutType<A>) {
            return static_cast<A>(m_value);
        } else {
            return static_cast<const Stored&>(m_value);
        }
    }
    void storeBack() {
        if constexpr (isOutType<A> && !std::is_same_v<P, Variant>) {
            *m_slot = Variant(m_value);
        }
    }

private:
    Variant* m_slot = nullptr;
    [[no_unique_address]] std::conditional_t<std::is_same_v<P, Variant>, std::monostate, Stored>
        m_value{};
};

template <class R, class... A, class F, std::size_t... I>
Status callTyped(const MemberInfo& info, std::span<Variant> argSlots, Variant* result, F&& f,
                 std::index_sequence<I...>) {
    std::tuple<ArgHolder<A>...> holders;
    Status loaded;
    (void)argSlots; // unused by handlers without parameters
    // Convert in order and stop at the first failure, so the error names that argument.
    ((loaded.ok() ? (void)(loaded = std::get<I>(holders).load(info, I, argSlots[I])) : (void)0),
     ...);
    if (!loaded) {
        return loaded;
    }
    if constexpr (std::is_void_v<R>) {
        f(std::get<I>(holders).get()...);
        if (result) {
            result->clear();
        }
    } else {
        R value = f(std::get<I>(holders).get()...);
        if (result) {
            *result = Variant(std::move(value));
        }
    }
    (std::get<I>(holders).storeBack(), ...);
    return {};
}

// Function traits for member functions and for lambdas taking the object first.
template <class M>
struct CallOperatorSignature;
template <class L, class R, class T, class... A>
struct CallOperatorSignature<R (L::*)(T&, A...) const> {
    using Object = T;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class L, class R, class T, class... A>
struct CallOperatorSignature<R (L::*)(T&, A...)> : CallOperatorSignature<R (L::*)(T&, A...) const> {
};

template <class F>
struct Signature : CallOperatorSignature<decltype(&F::operator())> {};
template <class T, class R, class... A>
struct Signature<R (T::*)(A...)> {
    using Object = T;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class T, class R, class... A>
struct Signature<R (T::*)(A...) const> : Signature<R (T::*)(A...)> {};

template <class F, class Object, class... A>
decltype(auto) invokeOn(F& f, Object& object, A&&... args) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        return (object.*f)(std::forward<A>(args)...);
    } else {
        return f(object, std::forward<A>(args)...);
    }
}

// What a handler receives for a parameter of type A.
template <class A>
using HeldArg = decltype(std::declval<ArgHolder<A>&>().get());

// A call with typed arguments through a plain function: one instantiation per signature, shared
// by the handlers of every lambda without captures of that signature (out of line, so that each
// of them stays a jump).
template <class R, class... A>
[[gnu::noinline]] Status callPlain(R (*fn)(IDispatch&, HeldArg<A>...), IDispatch& self,
                                   const MemberInfo& info, std::span<Variant> argSlots,
                                   Variant* result) {
    return callTyped<R, A...>(
        info, argSlots, result,
        [&](auto&&... args) -> R { return fn(self, std::forward<decltype(args)>(args)...); },
        std::index_sequence_for<A...>{});
}

// A lambda without captures called on its object: all that is made for each such handler.
template <class F, class R, class... A>
R callLambda(IDispatch& self, HeldArg<A>... args) {
    auto& object = static_cast<typename Signature<F>::Object&>(self);
    return F{}(object, std::forward<HeldArg<A>>(args)...);
}

// The handler of a lambda without captures, made anew for each call: a plain function, so that
// every such handler shares one instantiation of MemberHandler's machinery.
template <class F, class... A>
Status callStateless(IDispatch& self, const MemberInfo& info, std::span<Variant> argSlots,
                     Variant* result) {
    using R = typename Signature<F>::Result;
    return callPlain<R, A...>(&callLambda<F, R, A...>, self, info, argSlots, result);
}

// A handler that needs no state of its own: a plain function.
using PlainHandler = Status (*)(IDispatch& self, const MemberInfo& info,
                                std::span<Variant> argSlots, Variant* result);
template <class F>
constexpr bool isPlainHandler = std::is_null_pointer_v<F> ||
                                (std::is_empty_v<F> && std::is_default_constructible_v<F>);
template <class F, class... A>
PlainHandler statelessHandlerOf(std::tuple<A...>*) {
    return &callStateless<F, A...>;
}
template <class F>
PlainHandler plainHandlerOf() {
    if constexpr (std::is_null_pointer_v<F>) {
        return nullptr;
    } else {
        return statelessHandlerOf<F>(static_cast<typename Signature<F>::Args*>(nullptr));
    }
}
// The entry of a row whose handlers are plain functions (either may be null), made out of line
// for every such row.
DispatchEntry plainEntry(const MemberInfo& row, PlainHandler call, PlainHandler put);

template <class F, class... A>
MemberHandler makeHandler(F f, std::tuple<A...>*) {
    using Sig = Signature<F>;
    using Object = typename Sig::Object;
    using R = typename Sig::Result;
    if constexpr (std::is_empty_v<F> && std::is_default_constructible_v<F>) {
        (void)f;
        return &callStateless<F, A...>;
    } else {
        return [f](IDispatch& self, const MemberInfo& info, std::span<Variant> argSlots,
                   Variant* result) mutable -> Status {
            Object& object = static_cast<Object&>(self);
            return callTyped<R, A...>(
                info, argSlots, result,
                [&](auto&&... args) -> R {
                    return invokeOn(f, object, std::forward<decltype(args)>(args)...);
                },
                std::index_sequence_for<A...>{});
        };
    }
}

// Whether a handler's argument list fits the row: `count` argSlots, each of the declared type
// and by-reference flag. `withValue` adds the put value (property type, by value).
template <class... A>
constexpr bool fits(const MemberInfo& info, bool withValue, std::tuple<A...>*) {
    const std::size_t expected = info.paramCount + (withValue ? 1 : 0);
    if (sizeof...(A) != expected) {
        return false;
    }
    constexpr VarType types[] = {varTypeOf<A>()..., VarType::Empty};
    constexpr bool outs[] = {isOutType<A>..., false};
    for (std::size_t i = 0; i < sizeof...(A); ++i) {
        const bool isValue = i == info.paramCount;
        const VarType declared = isValue ? info.result : info.params[i].type;
        const bool declaredOut = isValue ? false : info.params[i].byRef;
        if (types[i] != declared || outs[i] != declaredOut) {
            return false;
        }
    }
    return true;
}

template <class F>
constexpr bool resultFits(const MemberInfo& info) {
    return varTypeOf<typename Signature<F>::Result>() == info.result;
}

template <class F>
std::string signatureProblem(const MemberInfo& info, bool isPut) {
    using Args = typename Signature<F>::Args;
    const bool argsOk = fits(info, isPut, static_cast<Args*>(nullptr));
    const bool resultOk = isPut || resultFits<F>(info);
    if (argsOk && resultOk) {
        return {};
    }
    return std::string(info.name) + (isPut ? ": the put handler" : ": the handler") +
           " does not match the declared " + (argsOk ? "result" : "parameters");
}

} // namespace dispatch_detail

// A method, or a read-only property: checked against the row when compiling.
template <const MemberInfo& Row, class F>
DispatchEntry bind(F handler) {
    using Sig = dispatch_detail::Signature<F>;
    static_assert(dispatch_detail::fits(Row, false, static_cast<typename Sig::Args*>(nullptr)),
                  "handler parameters do not match the row's parameter types");
    static_assert(dispatch_detail::resultFits<F>(Row),
                  "handler result does not match the row's result type");
    if constexpr (dispatch_detail::isPlainHandler<F>) {
        (void)handler;
        return dispatch_detail::plainEntry(Row, dispatch_detail::plainHandlerOf<F>(), nullptr);
    } else {
        return DispatchEntry(
            Row, dispatch_detail::makeHandler(handler, static_cast<typename Sig::Args*>(nullptr)),
            nullptr);
    }
}

// A property with a getter and a setter (either may be nullptr for a one-way property).
template <const MemberInfo& Row, class G, class S>
DispatchEntry bindProperty(G getter, S setter) {
    if constexpr (!std::is_null_pointer_v<G>) {
        using Sig = dispatch_detail::Signature<G>;
        static_assert(dispatch_detail::fits(Row, false, static_cast<typename Sig::Args*>(nullptr)),
                      "getter parameters do not match the row's index parameters");
        static_assert(dispatch_detail::resultFits<G>(Row),
                      "getter result does not match the property type");
    }
    if constexpr (!std::is_null_pointer_v<S>) {
        using Sig = dispatch_detail::Signature<S>;
        static_assert(dispatch_detail::fits(Row, true, static_cast<typename Sig::Args*>(nullptr)),
                      "setter parameters must be the index parameters and the property value");
    }
    if constexpr (dispatch_detail::isPlainHandler<G> && dispatch_detail::isPlainHandler<S>) {
        (void)getter;
        (void)setter;
        return dispatch_detail::plainEntry(Row, dispatch_detail::plainHandlerOf<G>(),
                                           dispatch_detail::plainHandlerOf<S>());
    } else {
        MemberHandler get;
        MemberHandler put;
        if constexpr (!std::is_null_pointer_v<G>) {
            get = dispatch_detail::makeHandler(
                getter, static_cast<typename dispatch_detail::Signature<G>::Args*>(nullptr));
        }
        if constexpr (!std::is_null_pointer_v<S>) {
            put = dispatch_detail::makeHandler(
                setter, static_cast<typename dispatch_detail::Signature<S>::Args*>(nullptr));
        }
        return DispatchEntry(Row, std::move(get), std::move(put));
    }
}

// The same for a row that is not a named constant (built at run time); the signature is then
// checked by DispatchMap::validate().
template <class F>
DispatchEntry bind(const MemberInfo& row, F handler) {
    using Sig = dispatch_detail::Signature<F>;
    return DispatchEntry(
        row, dispatch_detail::makeHandler(handler, static_cast<typename Sig::Args*>(nullptr)),
        nullptr, dispatch_detail::signatureProblem<F>(row, false));
}

} // namespace platform
