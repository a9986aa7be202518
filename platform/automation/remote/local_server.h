// The server side of local-server activation: a program that serves its classes to other
// processes.
//
// Usage (main of a headless server; a Qt server calls listen() and lets Qt's loop run, with
// onIdle() quitting it):
//   uiQueue().attachToCurrentThread();
//   LocalServer server;
//   server.registerClass("Mavik.Document", "{...}", Instancing::MultipleUse,
//                        [] { return ComPtr<IUnknown>(makeCom<CMavikDoc>()); });
//   if (hasArgument("/register")) return server.writeRegistration(programPath()).ok() ? 0 : 1;
//   if (Status s = server.listen(); !s) { report(s); return 1; }
//   server.registerActiveObject("Mavik.Application", "{...}", app); // optional
//   return server.run();
//
// Every CreateObject from a client gets a new object of this one process (multiple use). Calls
// run on the UI thread (see connection.h). The server ends when its last object was released
// and no lock is held (the class registry's counts), or when no client came within the start
// grace. From the moment it begins to end it creates no more objects: it stops listening and
// refuses a CreateObject that already arrived with CO_E_SERVER_STOPPING, so that the client
// starts a fresh server instead of getting an object from one on its way out.
#pragma once

#include <platform/automation/class_registry.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::remote {

class LocalServer {
public:
    LocalServer();
    ~LocalServer(); // stops listening and ends every connection
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Registers the class in the process's class registry (so it also activates in-process)
    // and serves it to other processes once listening.
    Status registerClass(std::string_view progId, std::string_view classId, Instancing instancing,
                         ClassFactory factory);
    // Writes the registration of every class with this executable (the /register switch), or
    // removes it (/unregister).
    Status writeRegistration(const std::filesystem::path& executable) const;
    Status removeRegistration() const;

    // Opens one socket per class. Fails when another server of a class already listens.
    Status listen();
    // Makes `object` reachable from other processes by GetActiveObject(progId or classId), and
    // registers it in this process's running-object table.
    Expected<std::uint32_t> registerActiveObject(std::string_view progId, std::string_view classId,
                                                 ComPtr<IUnknown> object);
    Status revokeActiveObject(std::uint32_t cookie);

    // Called on the UI thread when the server became idle (after it stopped serving).
    void onIdle(std::function<void()> callback);
    // Runs the UI queue until the server is idle or requestExit(); returns the exit code.
    int run(std::int64_t startGraceMs = 60000);
    // Stops serving, then ends run().
    void requestExit();
    // For a program that ends for a reason of its own: from now on no client gets a new object
    // here (see above). Running objects are still reachable by GetActiveObject until revoked.
    void stopServing();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace platform::remote
