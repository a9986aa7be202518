// Error codes of the hardware transports, beside the errno values they pass on for system calls.
#pragma once

namespace platform::hwlink::error {

// A read or write did not finish within its time-out. The value is the one the serial link
// compares a receive result against, so it can be handed on unchanged.
inline constexpr int timedOut = -101;
// A port, interface or device name that is malformed or names something we refuse to open.
inline constexpr int badName = -102;
// No device is configured for a name that needs one.
inline constexpr int notConfigured = -103;
// The path exists but is not the kind of device asked for (not a terminal, not SCSI generic).
inline constexpr int wrongDevice = -104;
// A setting the transport cannot give (a baud rate without a termios speed, 1.5 stop bits).
inline constexpr int unsupported = -105;
// The transport was closed, or its peer went away.
inline constexpr int closed = -106;
// An argument outside the operation's contract (a block size that is not a multiple of 512).
inline constexpr int invalidArgument = -107;
// The device is held by another user.
inline constexpr int busy = -108;

} // namespace platform::hwlink::error
