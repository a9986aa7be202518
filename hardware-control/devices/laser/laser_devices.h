// The devices a laser without a serial link is driven through: relays, status signal, DAC and
// digital port, each found by name when the laser binds and each possibly absent.
#pragma once

#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/dio/dios_coll.h>
#include <hardware-control/devices/status/status_coll.h>
#include <hardware-control/devices/switch/switch_coll.h>

#include <platform/automation/unknown.h>

#include <string>

namespace mavik {

// Held by counted reference, so that a command set kept by a client never reaches a freed
// device (the tree may have been shut down in between).
struct LaserDevices {
    platform::ComPtr<CSwitchColl> powerRelay;
    platform::ComPtr<CSwitchColl> beamlockRelay;
    // The sense of the beamlock relay: TRUE when its position 1 locks the beam.
    bool beamlock = true;
    platform::ComPtr<CDACsColl> powerDac;
    platform::ComPtr<CStatusColl> statusSignal;
    std::string laserName;
    platform::ComPtr<CDIOsColl> controlPort;
};

} // namespace mavik
