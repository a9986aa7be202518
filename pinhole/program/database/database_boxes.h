// IDatabaseBoxes: the message boxes of the configuration database access. The program shows
// them as modal application boxes; tests record them; the headless one logs each box and
// answers its first button.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace irisett {

class IDatabaseBoxes {
public:
    virtual ~IDatabaseBoxes() = default;
    // A modal box with the buttons and icon of `type` (platform/base/answers.h); returns the
    // answer (IDOK, IDYES, IDNO, ...).
    virtual int Show(std::string_view text, unsigned type) = 0;
    // Opens the help file at the context.
    virtual void ShowHelp(const std::string& file, std::int32_t context) = 0;
};

// Logs every box as a problem line; answers IDOK for an OK box and IDNO for a question.
IDatabaseBoxes& HeadlessDatabaseBoxes();

} // namespace irisett
