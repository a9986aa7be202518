// Run-time error numbers and texts.
#include <platform/macro/run_error.h>

#include <cstdint>
#include <utility>

namespace platform::macro {

// Turns error numbers into texts, and failed automation calls and conversions into errors that
// carry those numbers. errorText is the single table of texts, and both runError overloads draw on
// it, the second one when it is handed an empty description. errorOfCall first reduces a failure's
// code to a number through numberOfCode, then chooses between the failure's own message and the
// table's text. errorOfConversion distinguishes overflow from the other negative codes and lets
// the rest through. The functions keep no state, so they can be called in any order.
std::string errorText(int number) {
    switch (number) {
    case kErrReturnWithoutGoSub:
        return "Return without GoSub";
    case kErrInvalidCall:
        return "Invalid procedure call or argument";
    case kErrOverflow:
        return "Overflow";
    case 7:
        return "Out of memory";
    case kErrSubscript:
        return "Subscript out of range";
    case 10:
        return "This array is fixed or temporarily locked";
    case kErrDivisionByZero:
        return "Division by zero";
    case kErrTypeMismatch:
        return "Type mismatch";
    case kErrOutOfStringSpace:
        return "Out of string space";
    case kErrUserInterrupt:
        return "User interrupt occurred";
    case kExecutionInterrupted:
        return "Execution interrupted";
    case kErrResumeWithoutError:
        return "Resume without error";
    case kErrOutOfStack:
        return "Out of stack space";
    case 35:
        return "Sub or Function not defined";
    case 52:
        return "Bad file name or number";
    case 53:
        return "File not found";
    case 62:
        return "Input past end of file";
    case 75:
        return "Path/File access error";
    case kErrObjectNotSet:
        return "Object variable or With block variable not set";
    case 92:
        return "For loop not initialized";
    case kErrInvalidNull:
        return "Invalid use of Null";
    case 327:
        return "Data value named not found";
    case kErrObjectRequired:
        return "Object required";
    case kErrCannotCreateObject:
        return "Can't create object";
    case kErrAutomation:
        return "Automation error";
    case kErrNoSuchMember:
        return "Object doesn't support this property or method";
    case kErrArgumentNotOptional:
        return "Argument not optional";
    case kErrWrongArguments:
        return "Wrong number of arguments or invalid property assignment";
    case kErrNotACollection:
        return "Object not a collection";
    case kErrNoEvents:
        return "Object or class does not support the set of events";
    case 457:
        return "This key is already associated with an element of this collection";
    default:
        return "Application-defined or object-defined error";
    }
}

Error runError(int number) {
    return Error{number, errorText(number)};
}

Error runError(int number, std::string description) {
    return Error{number, description.empty() ? errorText(number) : std::move(description)};
}

namespace {

// Codes without a mapping come back unchanged, and errorOfCall relies on that to recognise them. A
// positive number that is already a VB number takes this path too.
int numberOfCode(HResult code) {
    const auto bits = static_cast<std::uint32_t>(code);
    // The high word marks a code that wraps an error number in its low word: 0x800A01B6 gives
    // 0x01B6, which is 438. The test works on the unsigned bits because such codes are negative as
    // signed values.
    if ((bits & 0xFFFF0000u) == 0x800A0000u) {
        return static_cast<int>(bits & 0xFFFFu);
    }
    switch (code) {
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME:
        return kErrNoSuchMember;
    case DISP_E_TYPEMISMATCH:
        return kErrTypeMismatch;
    case DISP_E_OVERFLOW:
        return kErrOverflow;
    case DISP_E_BADPARAMCOUNT:
        return kErrWrongArguments;
    case DISP_E_PARAMNOTOPTIONAL:
        return kErrArgumentNotOptional;
    case DISP_E_BADINDEX:
        return kErrSubscript;
    default:
        return code;
    }
}

} // namespace

Error errorOfCall(const Error& failure) {
    const int number = numberOfCode(failure.code);
    const auto bits = static_cast<std::uint32_t>(failure.code);
    // The dispatch layer's own codes get VB's texts; a server's exception keeps its words.
    const bool serverText = number == failure.code || (bits & 0xFFFF0000u) == 0x800A0000u;
    // A translated dispatch code never gets here with its message, so DISP_E_BADINDEX ends as 9
    // with the table's text. A code that kept its value but brought no message also falls through
    // to the table.
    if (serverText && !failure.message.empty()) {
        return Error{number, failure.message};
    }
    return runError(number);
}

Error errorOfConversion(const Error& failure) {
    // This test must come before the one for negative codes, since DISP_E_OVERFLOW is negative too
    // and would otherwise become a type mismatch.
    if (failure.code == DISP_E_OVERFLOW) {
        return runError(kErrOverflow);
    }
    if (failure.code == DISP_E_TYPEMISMATCH || failure.code < 0) {
        return runError(kErrTypeMismatch);
    }
    // Code and message both stay, so an error 94 raised earlier keeps its description.
    return failure;
}

} // namespace platform::macro
