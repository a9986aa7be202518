// Calls any pipe operation with arguments made up from its signature, and checks what came back:
// the null result with every out-parameter as it was, or an owner's answer with every
// out-parameter as the owner wrote it. Fake owners record the operations they carry out.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/interface/pipes/pipe_interface.h>
#include <data-server/interface/pipes/pipe_types.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace ostra::pipe_testing {

// What a caller puts into an argument before the call (Before) and what a fake owner writes
// into every out-parameter (Carried).
enum class Mark { Before, Carried };

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
T Marked(Mark mark) {
    const bool carried = mark == Mark::Carried;
    if constexpr (std::is_same_v<T, bool>) {
        return carried;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<T>(carried ? 41 : 77);
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<T>(static_cast<std::uintptr_t>(carried ? 0x2000 : 0x1000));
    } else if constexpr (std::is_same_v<T, CSafeString>) {
        return CSafeString(carried ? "carried" : "before");
    } else if constexpr (std::is_same_v<T, platform::Variant>) {
        return platform::Variant(static_cast<std::int32_t>(carried ? 41 : 77));
    } else if constexpr (IsVector<T>::value) {
        // Buffers handed over by value: told apart by their length.
        return T(carried ? 2 : 1);
    } else {
        // A shared pointer to a class the pipes only declare: an alias without ownership.
        using Element = typename T::element_type;
        return T(std::shared_ptr<void>(), Marked<Element*>(mark));
    }
}

template <class T>
bool HasMark(const T& value, Mark mark) {
    if constexpr (std::is_same_v<T, CSafeString>) {
        return value.View() == Marked<T>(mark).View();
    } else if constexpr (std::is_same_v<T, platform::Variant> || std::is_arithmetic_v<T> ||
                         std::is_pointer_v<T>) {
        return value == Marked<T>(mark);
    } else if constexpr (IsVector<T>::value) {
        return value.size() == Marked<T>(mark).size();
    } else {
        return value.get() == Marked<T>(mark).get();
    }
}

template <class T>
constexpr bool kIsOut =
    std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

// A fake owner's answer: something no route end gives.
template <class R>
R CarriedResult() {
    if constexpr (std::is_same_v<R, bool>)
        return true;
    else
        return Marked<R>(Mark::Carried);
}

// Writes the carried mark into each out-parameter of an owner's operation.
template <class T>
void MarkOut(T& value) {
    if constexpr (!std::is_const_v<T>)
        value = Marked<std::remove_cv_t<T>>(Mark::Carried);
}
template <class... A>
void MarkOuts(A&... values) {
    (MarkOut(values), ...);
}

enum class Expect { NullResult, CarriedResult };

// Calls `op` on `pipe` with marked arguments; "" when the result and the out-parameters are as
// expected, else what differed.
template <class Pipe, class R, class... Args>
std::string CallAndCheck(Pipe& pipe, R (Pipe::*op)(Args...), Expect expect, PipeNullKind null) {
    std::tuple<std::remove_cvref_t<Args>...> values{
        Marked<std::remove_cvref_t<Args>>(Mark::Before)...};
    const R result = std::apply([&](auto&... v) { return (pipe.*op)(v...); }, values);
    const R wanted = expect == Expect::NullResult ? PipeNullResult<R>(null) : CarriedResult<R>();
    std::string problems;
    if (!(result == wanted))
        problems += " unexpected result;";
    const Mark outMark = expect == Expect::NullResult ? Mark::Before : Mark::Carried;
    std::size_t index = 0;
    std::apply(
        [&](auto&... v) {
            ((kIsOut<Args> && !HasMark(v, outMark)
                  ? void(problems += " out-parameter " + std::to_string(index) + " wrong;")
                  : void(),
              ++index),
             ...);
        },
        values);
    return problems;
}

template <class Pipe>
struct OperationCall {
    const char* name;
    PipeRoute route;
    std::function<std::string(Pipe&, Expect)> call;
};

// Every operation of an interface after the common head, in table order.
template <class Pipe>
std::vector<OperationCall<Pipe>> OperationsOf();

// A fake owner that carries out every operation of its interface and logs it.
template <class Pipe>
class RecordingOwner;

#define OSTRA_PIPE_CALL(route, R, null, name, params, args, aka)                                   \
    OperationCall<Pipe>{#name, ::ostra::PipeRoute::route, [](Pipe& pipe, Expect expect) {          \
                            return CallAndCheck<Pipe>(pipe, &Pipe::name, expect,                   \
                                                      ::ostra::PipeNullKind::null);                \
                        }},

#define OSTRA_PIPE_RECORD(route, R, null, name, params, args, aka)                                 \
    R name params override {                                                                       \
        log.push_back(#name);                                                                      \
        [](auto&... values) { MarkOuts(values...); } args;                                         \
        return CarriedResult<R>();                                                                 \
    }

} // namespace ostra::pipe_testing
