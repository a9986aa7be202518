// The Err object.
#include <platform/macro/err_object.h>

#include <platform/macro/run_error.h>

namespace platform::macro {

// Keeps the number, description and source of the last error and offers them to macros through one
// dispatch map, built on first use. Raise leaves those three fields alone: it parks its number and
// source in the raised fields and throws, and setRaised joins them with the error when that
// arrives.
const DispatchMap& ErrObject::dispatchMap() {
    static const DispatchMap map(
        "ErrObject",
        {
            bindProperty<IErr::Number>([](ErrObject& e) { return e.m_number; },
                                       [](ErrObject& e, std::int32_t n) { e.m_number = n; }),
            bindProperty<IErr::Description>(
                [](ErrObject& e) { return e.m_description; },
                [](ErrObject& e, const std::string& text) { e.m_description = text; }),
            bindProperty<IErr::Source>(
                [](ErrObject& e) { return e.m_source; },
                [](ErrObject& e, const std::string& text) { e.m_source = text; }),
            bind<IErr::Raise>(&ErrObject::raise),
            bind<IErr::Clear>(&ErrObject::clear),
        });
    return map;
}

void ErrObject::set(std::int32_t number, std::string description, std::string source) {
    m_number = number;
    m_description = std::move(description);
    m_source = std::move(source);
}

void ErrObject::setRaised(std::int32_t number, std::string description,
                          std::string_view defaultSource) {
    // The parked source counts only for an error with the parked number; the test for zero keeps
    // an empty record from matching. Otherwise, or when Raise gave no source, defaultSource is
    // used.
    const bool fromRaise = m_raisedNumber != 0 && m_raisedNumber == number;
    std::string source = fromRaise ? std::move(m_raisedSource) : std::string();
    if (source.empty()) {
        source = defaultSource;
    }
    // The record serves once: a later error with the same number must not inherit this source.
    m_raisedNumber = 0;
    m_raisedSource.clear();
    set(number, std::move(description), std::move(source));
}

void ErrObject::clear() {
    set(0, {}, {});
    m_raisedNumber = 0;
    m_raisedSource.clear();
}

HResult ErrObject::codeOfNumber(std::int32_t number) {
    // 9 becomes 0x800A0009; zero, negative numbers and those above 65535 pass unchanged, so a full
    // HRESULT stays as it is.
    if (number > 0 && number <= 0xFFFF) {
        return static_cast<HResult>(0x800A0000u | static_cast<std::uint32_t>(number));
    }
    return number;
}

void ErrObject::raise(std::int32_t number, const Variant& source, const Variant& description) {
    // Zero stands for no error, so raising it fails as an invalid call before anything is parked.
    if (number == 0) {
        throw DispatchException(codeOfNumber(kErrInvalidCall), errorText(kErrInvalidCall));
    }
    std::string text = errorText(number);
    if (!description.isMissing() && description.toString()) {
        text = *description.toString();
    }
    m_raisedNumber = number;
    m_raisedSource.clear();
    if (!source.isMissing() && source.toString()) {
        m_raisedSource = *source.toString();
    }
    throw DispatchException(codeOfNumber(number), text);
}

} // namespace platform::macro
