// The box of a failed database call, and the headless boxes.
#include <pinhole/program/database/dao_exception.h>

#include <platform/base/answers.h>
#include <platform/base/cformat.h>
#include <platform/sync/report.h>

namespace irisett {

namespace {

// Turns a failed database call into a message box and supplies boxes for runs without windows.
// From copies a platform error into the exception; ShowDaoException composes one of two texts from
// it and passes that to the boxes its caller chose. The boxes defined here log the text and answer
// without a user.
class LoggedBoxes : public IDatabaseBoxes {
public:
    int Show(std::string_view text, unsigned type) override {
        // The button set is only part of the type word, so the rest is masked off: MB_YESNO with
        // an icon flag still counts as a question.
        const bool question = (type & platform::MB_TYPEMASK) == platform::MB_YESNO;
        platform::reportProblem(std::string(text) + (question ? " (answered No: no windows)" : ""));
        return question ? platform::IDNO : platform::IDOK;
    }
    void ShowHelp(const std::string& /*file*/, std::int32_t /*context*/) override {}
};

} // namespace

IDatabaseBoxes& HeadlessDatabaseBoxes() {
    static LoggedBoxes boxes;
    return boxes;
}

DaoException DaoException::From(const platform::Error& error) {
    DaoException exception;
    exception.code = error.code;
    exception.description = error.message;
    // Both numbers are the same here, and hasDetails keeps its default of true, so such an
    // exception is shown as the help question.
    exception.scode = error.code;
    return exception;
}

void ShowDaoException(const DaoException& exception, IDatabaseBoxes& boxes) {
    if (exception.hasDetails) {
        const std::string text = platform::formatC("%s   (%d)\n\nWould you like to see help ?",
                                                   exception.description.c_str(), exception.code);
        const int answer = boxes.Show(text, platform::MB_YESNO);
        if (answer == platform::IDYES && !exception.helpFile.empty())
            boxes.ShowHelp(exception.helpFile, exception.helpContext);
        return;
    }
    // Unsigned, so that the shifts bring in zeros: 0x800A0CC1 gives code 3265, facility 10 and
    // severity 1, while the last line prints the whole as a negative number.
    const auto code = static_cast<std::uint32_t>(exception.scode);
    const std::string text = platform::formatC(
        "ERROR: CDaoException\n\nSCODE_CODE\t\t  = %d\nSCODE_FACILITY\t  = %d\n"
        "SCODE_SEVERITY\t  = %d\nResultFromScode  = %d\n",
        static_cast<int>(code & 0xFFFFu), static_cast<int>((code >> 16) & 0x1FFFu),
        static_cast<int>(code >> 31), exception.scode);
    boxes.Show(text, platform::MB_OK);
}

} // namespace irisett
