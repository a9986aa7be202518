// COstraException and its subclasses.
#include <data-server/core/ostra_exception.h>

#include <data-server/core/error_report.h>

namespace ostra {

COstraException::COstraException() : m_code(ErrorCode::kQuiet) {}

void COstraException::Build(ErrorCodeWord code, ErrorCodeWord category, va_list args) {
    m_code = code | category;
    if (!FormatErrorText(m_message, code, args))
        m_message.Empty();
}

void COstraException::BuildWith(ErrorCodeWord code, ErrorCodeWord category, ...) {
    va_list args;
    va_start(args, category);
    Build(code, category, args);
    va_end(args);
}

int COstraException::ReportError() const {
    return ShowErrorText(m_code, m_message.View());
}

// va_start must run in the variadic constructor itself.
#define OSTRA_EXCEPTION_CONSTRUCTOR(type, category)                                                \
    type::type(ErrorCodeWord code, ...) {                                                          \
        va_list args;                                                                              \
        va_start(args, code);                                                                      \
        Build(code, category, args);                                                               \
        va_end(args);                                                                              \
    }

OSTRA_EXCEPTION_CONSTRUCTOR(CInternalError, ErrorCode::kInternal)
OSTRA_EXCEPTION_CONSTRUCTOR(CSystemResourcesError, ErrorCode::kSystemResources)
OSTRA_EXCEPTION_CONSTRUCTOR(CUserInputError, ErrorCode::kUserInput)
OSTRA_EXCEPTION_CONSTRUCTOR(CNotSupportedError, ErrorCode::kNotSupported)
#undef OSTRA_EXCEPTION_CONSTRUCTOR

CLowOnMemoryError::CLowOnMemoryError() {
    BuildWith(ErrorCode::kLowMemory, 0);
}

bool ReportCaughtException() noexcept {
    try {
        throw;
    } catch (const COstraException& exception) {
        exception.ReportError();
    } catch (...) {
        ReportLowMemory();
    }
    return false;
}

} // namespace ostra
