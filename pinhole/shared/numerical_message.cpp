// The numerical module's messages: the handler the program installs, or the log.
#include <pinhole/shared/numerical.h>
#include <pinhole/shared/numerical_p.h>

#include <platform/sync/report.h>

#include <mutex>
#include <string>

namespace pinhole {

namespace {

std::mutex g_handlerMutex;
MathMessageHandler g_handler; // guarded by g_handlerMutex

} // namespace

void ShowMathMessage(std::string_view text) {
    MathMessageHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    if (handler)
        handler(text);
    else
        platform::reportProblem(std::string(kMathModuleCaption) + ": " + std::string(text));
}

MathMessageHandler SetMathMessageHandler(MathMessageHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    MathMessageHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

} // namespace pinhole
