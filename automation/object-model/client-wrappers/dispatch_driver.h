// The client wrapper of another program's object this server calls through (the platform's
// CDispatchDriver, see platform/automation/dispatch_driver.h).
//
// Usage:
//   CDispatchDriver<MavikFace> mavik(document);
//   std::int16_t booted = mavik.Call<mavik::IMavik::bBootAll>(2);
//   auto hardware = mavik.Step<HardwareFace, mavik::IMavik::pHardwareObjects>();
#pragma once

#include <automation/object-model/client-wrappers/client_face.h>

#include <platform/automation/dispatch_driver.h>

namespace kyr7vba {

using platform::CDispatchDriver;
namespace driver_detail = platform::driver_detail;

} // namespace kyr7vba
