// CTolvenApp: the application object of the pinhole adjustment library, one for the library. Its
// start registers "Tolven.Document" in the process's class registry (every request gets a fresh
// document), creates the hidden main frame and renews the library's registration in the
// registry store; its end destroys the frame and takes the class back.
//
// States: not started --InitInstance--> started --ExitInstance--> not started. A start that
// fails (no main frame) leaves nothing registered and can be tried again; after the end the class
// is taken back, so no request reaches the library until it is started again.
#pragma once

#include <string>

namespace tolven {

class ITolvenShell;

class CTolvenApp {
public:
    // The one instance, made on first use and kept for the life of the process.
    static CTolvenApp& Instance();

    // On the thread of the windows. True when the library is started (also when it already was).
    bool InitInstance(ITolvenShell& shell);
    // Runs when the program quits; nothing when the library did not start.
    int ExitInstance();
    bool IsInitialised() const { return m_shell != nullptr; }

    // The profile key of the application's settings (the library keeps none there).
    const std::string& RegistryKey() const { return m_registryKey; }

private:
    CTolvenApp() = default;

    ITolvenShell* m_shell = nullptr; // the thread of the windows only
    std::string m_registryKey;
};

} // namespace tolven
