// Fuzz entry for what driver P's devices send: a camera reply arriving in pieces into a reply
// buffer of any room (kept zero-terminated, never beyond the room, its carriage returns all
// counted), and a board status word with its message text (shown as the device's text or not at
// all, the message carried as it came).
#include <data-server/image-operations/camera/drivers/camera_commands.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_p.h>

#include "../../../../../fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace ostra::fuzz {

int CameraRepliesOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const std::size_t room = data[0];
    const auto status = static_cast<std::uint16_t>(data[1] | (data[2] << 8));
    const std::string text(kyrfuzz::asText(data + 3, size - 3));

    std::vector<char> buffer(room + 1, '#'); // one guard byte behind the room
    camera_commands::CameraReply reply(buffer.data(), room);
    // Pieces end after each byte below 16, as reads return what has arrived.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 16 || i + 1 == text.size()) {
            reply.Append(std::string_view(text).substr(start, i + 1 - start));
            start = i + 1;
        }
    FUZZ_CHECK(reply.Lines() == camera_commands::ExpectedReplyLines(text),
               "a carriage return was not counted");
    FUZZ_CHECK(buffer[room] == '#', "the reply ran past its room");
    if (room > 0) {
        FUZZ_CHECK(reply.Length() == std::min(room - 1, text.size()), "the kept length is wrong");
        FUZZ_CHECK(buffer[reply.Length()] == '\0', "the reply is not terminated");
        FUZZ_CHECK(std::equal(buffer.begin(), buffer.begin() + std::ptrdiff_t(reply.Length()),
                              text.begin()),
                   "the kept reply differs from what came");
    }

    const std::string message(text.c_str()); // the device's text ends at its zero
    if (const auto shown = CFrameGrabberP::StatusText(status, message)) {
        const std::string prefix = (status & 0x8000) == 0 ? "Error: " : "Warning: ";
        FUZZ_CHECK(*shown == prefix + message, "the status text is not the device's message");
    } else {
        FUZZ_CHECK((status & 0xC000) == 0xC000, "an error or warning showed nothing");
    }
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::CameraRepliesOneInput(data, size);
}
#endif
