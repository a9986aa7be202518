// One row of the link table "Mavik Interfaces", as the links read it.
#pragma once

#include <cstdint>
#include <string>

namespace mavik {

inline constexpr const char* kInterfacesTable = "Mavik Interfaces";

namespace link_column {
constexpr const char* kAddress = "Address";
constexpr const char* kVersion = "Version";
constexpr const char* kSoftwareFile = "Software File";
constexpr const char* kBaudRate = "Baud Rate";
constexpr const char* kByteSize = "Byte Size";
constexpr const char* kStopBits = "Stop Bits";
constexpr const char* kParity = "Parity";
constexpr const char* kFlowControl = "Flow Control";
} // namespace link_column

// Each link kind uses the columns it needs; the others stay at their defaults.
struct LinkRecord {
    std::string name;   // "ID Available", the link's name
    std::string status; // "Dummy" marks a simulated link
    std::string summary;
    std::string control; // the carrier link of a CAN link
    std::string address; // CAN address character, serial port number or SCSI address code
    std::string version; // the answer a CAN controller should give to its version query
    // The serial-line library of a Windows installation. Kept for the record only: the
    // serial link runs on the platform's own port code and loads nothing from a path the
    // database names.
    std::string softwareFile;
    std::int32_t baudRate = 0; // serial: baud; SCSI: board memory in MB
    std::int32_t byteSize = 0;
    std::int32_t stopBits = 0;
    std::string parity;
    std::string flowControl;
};

} // namespace mavik
