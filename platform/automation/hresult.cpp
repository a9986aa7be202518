// Names of the automation error codes, for messages.
#include <platform/automation/hresult.h>

#include <cstdio>

namespace platform {

// Turns result codes into text for messages, by linear search of constant tables and with no
// shared state. Every code gets some text: describeHResult falls back to bare hex, and
// systemMessageText falls back to describeHResult. win32MessageText stands apart, since it takes a
// plain Win32 error number and uses neither table.
std::string describeHResult(HResult code) {
    struct Name {
        HResult code;
        const char* name;
    };
    static constexpr Name kNames[] = {
        {S_OK, "S_OK"},
        {S_FALSE, "S_FALSE"},
        {E_UNEXPECTED, "E_UNEXPECTED"},
        {E_NOTIMPL, "E_NOTIMPL"},
        {E_NOINTERFACE, "E_NOINTERFACE"},
        {E_POINTER, "E_POINTER"},
        {E_FAIL, "E_FAIL"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {E_INVALIDARG, "E_INVALIDARG"},
        {DISP_E_UNKNOWNINTERFACE, "DISP_E_UNKNOWNINTERFACE"},
        {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
        {DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND"},
        {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
        {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME"},
        {DISP_E_NONAMEDARGS, "DISP_E_NONAMEDARGS"},
        {DISP_E_BADVARTYPE, "DISP_E_BADVARTYPE"},
        {DISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
        {DISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
        {DISP_E_BADINDEX, "DISP_E_BADINDEX"},
        {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
        {DISP_E_PARAMNOTOPTIONAL, "DISP_E_PARAMNOTOPTIONAL"},
        {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
        {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE"},
        {CO_E_CLASSSTRING, "CO_E_CLASSSTRING"},
        {CO_E_OBJNOTCONNECTED, "CO_E_OBJNOTCONNECTED"},
        {MK_E_UNAVAILABLE, "MK_E_UNAVAILABLE"},
        {RPC_E_DISCONNECTED, "RPC_E_DISCONNECTED"},
        {RPC_E_SERVERFAULT, "RPC_E_SERVERFAULT"},
    };
    // The longest result, 0x with eight digits and the terminator, takes 11 bytes.
    char hex[16];
    // %X expects an unsigned argument, hence the cast; zero padding keeps eight digits, so S_FALSE
    // gives 0x00000001.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
    // A listed code carries both forms: E_FAIL becomes "0x80004005 (E_FAIL)".
    for (const Name& n : kNames) {
        if (n.code == code) {
            return std::string(hex) + " (" + n.name + ")";
        }
    }
    return hex;
}

// Gives a sentence where the table has one. Its table is shorter than kNames, so a code may have a
// name but no sentence.
std::string systemMessageText(HResult code) {
    struct Text {
        HResult code;
        const char* text;
    };
    static constexpr Text kTexts[] = {
        {S_OK, "The operation completed successfully."},
        {E_UNEXPECTED, "Catastrophic failure"},
        {E_NOTIMPL, "Not implemented"},
        {E_NOINTERFACE, "No such interface supported"},
        {E_POINTER, "Invalid pointer"},
        {E_FAIL, "Unspecified error"},
        {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
        {E_INVALIDARG, "The parameter is incorrect."},
        {DISP_E_MEMBERNOTFOUND, "Member not found."},
        {DISP_E_TYPEMISMATCH, "Type mismatch."},
        {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
    };
    for (const Text& t : kTexts) {
        if (t.code == code) {
            return t.text;
        }
    }
    // S_FALSE, for instance, ends here and yields "0x00000001 (S_FALSE)".
    return describeHResult(code);
}

// The out-of-memory wording differs from the E_OUTOFMEMORY sentence above, so the two are not
// interchangeable.
std::string win32MessageText(int error) {
    if (error == kErrorNotEnoughMemory) {
        return "Not enough memory resources are available to process this command.";
    }
    // Any other number is shown in decimal, not hex: 5 gives "Error 5".
    return "Error " + std::to_string(error);
}

} // namespace platform
