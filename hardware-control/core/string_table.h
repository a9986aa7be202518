// The program's string table: texts addressed by number, as messages and object texts use them.
#pragma once

#include <cstdint>

namespace mavik {

// Numbers of the texts that code refers to by name.
namespace ids {
constexpr std::uint32_t kStatusInaccessible = 200;
constexpr std::uint32_t kStatusConnected = 201;
constexpr std::uint32_t kStatusDummy = 202;
constexpr std::uint32_t kTimeOut = 203;
constexpr std::uint32_t kWriteError = 205;
constexpr std::uint32_t kReadTimeOut = 206;
constexpr std::uint32_t kNoHwTypeFound = 207;
constexpr std::uint32_t kDatabaseSubKey = 208;
constexpr std::uint32_t kVersionMismatch = 209;
constexpr std::uint32_t kNotFound = 210;
constexpr std::uint32_t kNoInterface = 211;
constexpr std::uint32_t kWrongAddress = 212;
constexpr std::uint32_t kCantTestVersion = 213;
constexpr std::uint32_t kShouldBe = 214;
constexpr std::uint32_t kVersionPrefix = 215;
constexpr std::uint32_t kObjectPrefix = 216;
constexpr std::uint32_t kScsiInit = 217;
constexpr std::uint32_t kNoScsi = 219;
constexpr std::uint32_t kNoIdentAspi = 220;
constexpr std::uint32_t kNoHema = 221;
constexpr std::uint32_t kMalloc = 222;
constexpr std::uint32_t kScsiAddress = 223;
constexpr std::uint32_t kCannotCreateEvent = 224;
constexpr std::uint32_t kHcsInit = 225;
constexpr std::uint32_t kHcsStatus = 226;
constexpr std::uint32_t kHwAccessibleFailed = 227;
constexpr std::uint32_t kAnswerOverflow = 236;
constexpr std::uint32_t kGrabAlreadyRunning = 237;
constexpr std::uint32_t kWrongAnswer = 238;
constexpr std::uint32_t kAnswerTimeout = 241;
constexpr std::uint32_t kStatusWarmingUp = 244;
constexpr std::uint32_t kStatusCooling = 245;
constexpr std::uint32_t kStatusReady = 246;
constexpr std::uint32_t kQueueOverflow = 247;
constexpr std::uint32_t kMakerKey = 249;
// The hardware kinds (hardware_types.h names each one) lie strictly between these two.
constexpr std::uint32_t kHardwareTypeFirst = 500;
constexpr std::uint32_t kHardwareTypeLast = 553;
} // namespace ids

// The text of a string-table entry, or nullptr when the table has no such entry.
const char* LoadResourceString(std::uint32_t id);

} // namespace mavik
