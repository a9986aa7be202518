// The windows the hardware root shows, as an interface the program implements with Qt.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace mavik {

// The modeless boot progress window: a bar, the label "Initialize:" and the current step.
class IBootProgress {
public:
    virtual ~IBootProgress() = default;
    // Shows the text as the current step and advances the bar by one.
    virtual void Step(std::string_view text) = 0;
};

// Called on the user-interface thread only.
class IHardwareDialogs {
public:
    virtual ~IHardwareDialogs() = default;
    // A modal message box with an OK button.
    virtual void ShowMessage(std::string_view text) = 0;
    // A file-open dialog for a configuration database (default extension "mdb", filter
    // "Jet Database Files | *.mdb ||", the file must exist), started in `initialFolder` when it
    // is not empty. The chosen path, or "" when cancelled.
    virtual std::string SelectDatabaseFile(std::string_view initialFolder) = 0;
    // Opens the progress window with the caption and a range of `steps` at position 0; it
    // closes when the returned object is destroyed.
    virtual std::unique_ptr<IBootProgress> OpenBootProgress(std::string_view caption,
                                                            int steps) = 0;
};

} // namespace mavik
