// Small result types for the platform layer: a status or a value, each carrying a code and a
// message with concrete values when something failed.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// A failure: a numeric code (the meaning is the caller's: an errno, a Jet error number, an
// HRESULT) and a message for a person, with the names and values involved.
struct Error {
    int code = -1;
    std::string message;
};

// Success, or an Error. Test it before use; ignoring it is a compile warning.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error)), m_failed(true) {}

    static Status success() { return {}; }
    static Status failure(int code, std::string message) { return Error{code, std::move(message)}; }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }

    const Error& error() const {
        assert(m_failed && "error() asked of a successful Status");
        return m_error;
    }
    int code() const { return m_failed ? m_error.code : 0; }
    const std::string& message() const { return m_error.message; }

private:
    Error m_error;
    bool m_failed = false;
};

// A value, or an Error.
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    // The value made in place, for one that a callee then fills where it stands.
    template <class... Args>
    explicit Expected(std::in_place_t, Args&&... args)
        : m_state(std::in_place_index<0>, std::forward<Args>(args)...) {}
    Expected(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}
    Expected(Status status) : m_state(std::in_place_index<1>, status.error()) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok() && "value() asked of a failed Expected");
        return std::get<0>(m_state);
    }
    const T& value() const& {
        assert(ok() && "value() asked of a failed Expected");
        return std::get<0>(m_state);
    }
    T&& value() && {
        assert(ok() && "value() asked of a failed Expected");
        return std::get<0>(std::move(m_state));
    }
    T valueOr(T fallback) const { return ok() ? std::get<0>(m_state) : std::move(fallback); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const {
        assert(!ok() && "error() asked of a successful Expected");
        return std::get<1>(m_state);
    }
    Status status() const { return ok() ? Status() : Status(error()); }

private:
    std::variant<T, Error> m_state;
};

} // namespace platform
