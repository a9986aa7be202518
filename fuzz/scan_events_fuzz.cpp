// Fuzz target: the scan event records that the hardware program hands to the data server, as
// the image container imports them.
//
// Input: one byte with the record count the caller claims, then the byte array. The import
// must refuse a count the bytes do not hold and otherwise add exactly one event per interval,
// bleach start and bleach end record and one per trigger name, never reading past the array.
#include "fuzz_check.h"

#include <data-server/display/time_stamps_and_events.h>
#include <data-server/recording/container_recording.h>
#include <data-server/recording/image_container.h>

#include <hardware-control/interface/little_endian.h>
#include <hardware-control/interface/scan_event_record.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Trigger 1 has two names, every other number none.
class TwoNamedTriggers : public ostra::IContainerRecording {
public:
    std::vector<std::string> GetTriggerNames(std::int32_t trigger) const override {
        return trigger == 1 ? std::vector<std::string>{"In 1", "Stimulus"}
                            : std::vector<std::string>{};
    }
    bool SetChannelColor(std::int32_t, std::uint32_t) override { return true; }
    std::string GetScanMode() const override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::int32_t count = data[0];
    // The bytes live in a block of exactly their size, so a read past them is seen.
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    const platform::Variant records(platform::SafeArray::fromBytes(bytes));

    auto* container = new ostra::CImageContainer;
    container->SetAcquisitionParameters(std::make_shared<TwoNamedTriggers>());
    const bool added = container->AddEventsFromRecords(records, count);
    const std::size_t held = bytes.size() / mavik::wire::kScanEventRecordSize;
    if (added != (held >= static_cast<std::size_t>(count)))
        kyrfuzz::fail(__FILE__, __LINE__, "added == (held >= count)",
                      std::to_string(held) + " records held, " + std::to_string(count) +
                          " claimed");
    std::int32_t expected = 0;
    for (std::int32_t i = 0; added && i < count; ++i) {
        const auto* at = reinterpret_cast<const std::byte*>(bytes.data()) +
                         i * mavik::wire::kScanEventRecordSize;
        const std::int32_t code = mavik::wire::loadLittleEndian<std::int32_t>(at + 8);
        const std::int32_t value = mavik::wire::loadLittleEndian<std::int32_t>(at + 12);
        expected += code >= 0 && code <= 3 ? 1 : code == 4 && value == 1 ? 2 : 0;
    }
    const std::int32_t events = container->GetTimeStamps().GetEventCount();
    if (events != expected)
        kyrfuzz::fail(__FILE__, __LINE__, "events == expected",
                      std::to_string(events) + " events, " + std::to_string(expected) +
                          " expected");
    container->Release();
    return 0;
}
