// display_mode_client NAME MODE: a client in a process of its own. It gets the running recording
// document registered as NAME, asks it to switch to display mode MODE and prints the answer
// (the Integer the document returns). Exit codes: 0 answered, 2 usage, 3 no such object, 4 the
// call failed.
#include <data-server/interface/recording_document_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/sync/message_queue.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: display_mode_client NAME MODE\n");
        return 2;
    }
    platform::uiQueue().attachToCurrentThread();
    platform::remote::installActivation();
    auto document = platform::remote::getActiveObject(argv[1]);
    if (!document) {
        std::fprintf(stderr, "%s\n", document.error().message.c_str());
        return 3;
    }
    const auto mode = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));
    auto answer =
        platform::callMethod(*document, ostra::IRecordingDocument::SwitchToDisplayMode.id, mode);
    if (!answer) {
        std::fprintf(stderr, "%s\n", answer.error().message.c_str());
        return 4;
    }
    std::printf("%d\n", static_cast<int>(answer->toI2().valueOr(-99)));
    return 0;
}
