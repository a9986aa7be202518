// The hardware kinds a configuration row can name, by their string-table ids.
#pragma once

#include <cstdint>
#include <string_view>

namespace mavik {

// A row's "Kind" text must equal the string-table text of one of these ids exactly; the id is
// what the program works with. A link's hardware type is one of the link kinds.
namespace hwtype {
constexpr std::int32_t kNone = 0;
constexpr std::int32_t kCanBusMk1 = 501;
constexpr std::int32_t kSerialPort = 502;
constexpr std::int32_t kNull = 503;
constexpr std::int32_t kDoNotUse = 504;
constexpr std::int32_t kRADedover = 505;
constexpr std::int32_t kScsiDevice = 506;
constexpr std::int32_t kFilterwheel = 507;
constexpr std::int32_t kObjectivRevolver = 508;
constexpr std::int32_t kC40 = 509;
constexpr std::int32_t kCollimatorVis = 510;
constexpr std::int32_t kDsp = 511;
constexpr std::int32_t kServo = 512;
constexpr std::int32_t kFocus = 513;
constexpr std::int32_t kShutter = 514;
constexpr std::int32_t kSlider = 515;
constexpr std::int32_t kAmplifier = 516;
constexpr std::int32_t kADC = 517;
constexpr std::int32_t kUnipolar = 518;
constexpr std::int32_t kPinhole = 519;
constexpr std::int32_t kStage = 520;
constexpr std::int32_t kDiode = 521;
constexpr std::int32_t kPmtSideOn = 522;
constexpr std::int32_t kHVModule1 = 523;
constexpr std::int32_t kRelais = 524;
constexpr std::int32_t kDIO = 525;
constexpr std::int32_t kIntegrator = 526;
constexpr std::int32_t kLaserEnterprise = 527;
constexpr std::int32_t kLaserYag = 528;
constexpr std::int32_t kFiberLaser = 529;
constexpr std::int32_t kLaserHeliumNeon = 530;
constexpr std::int32_t kLaserArgonKrypton = 531;
constexpr std::int32_t kLaserArgon = 532;
constexpr std::int32_t kGalvo = 533;
constexpr std::int32_t kAotfNC = 534;
constexpr std::int32_t kLaserTitanSaphir = 535;
constexpr std::int32_t kLamp = 536;
constexpr std::int32_t kStatus = 537;
constexpr std::int32_t kZdr = 538;
constexpr std::int32_t kAaMod1C = 539;
constexpr std::int32_t kFirmwareParameterStativ = 540;
constexpr std::int32_t kFocusQuintelo = 541;
constexpr std::int32_t kFocusFs = 542;
constexpr std::int32_t kCollimatorUv = 543;
constexpr std::int32_t kCollimatorNir = 544;
constexpr std::int32_t kCollimatorIr = 545;
constexpr std::int32_t kLampQuintelo = 546;
constexpr std::int32_t kApdTemperatureSensor = 547;
constexpr std::int32_t kFirmwareParameterVeltan = 548;
constexpr std::int32_t kVeltanPinhole = 549;
constexpr std::int32_t kLaserVitesseXT = 550;
constexpr std::int32_t kUserportSensor = 551;
constexpr std::int32_t kAlmemoSensor = 552;

// The matchable range; the bounds 500 and 553 never match.
constexpr std::int32_t kFirstMatchable = kCanBusMk1;
constexpr std::int32_t kLastMatchable = kAlmemoSensor;
} // namespace hwtype

// The first id from 501 to 552 whose text equals `kindText` exactly (case-sensitive), or 0.
std::int32_t HardwareTypeOfKindText(std::string_view kindText);

} // namespace mavik
