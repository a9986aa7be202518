// Fuzz target: the four display blocks of image files (lookup tables, channel colours, time
// stamps, events) as their loaders read them.
//
// Input: one byte choosing the loader (low two bits) and, for time stamps, the step (the rest),
// then the block. A load must never read past the block; a block that loads must write out a
// block that loads again and writes out the same bytes.
#include "fuzz_check.h"

#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/time_stamps_and_events.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

void checkStable(const std::vector<std::byte>& first, const std::vector<std::byte>& second,
                 const char* what) {
    if (first != second)
        kyrfuzz::fail(__FILE__, __LINE__, "second write == first write",
                      std::string(what) + ": " + std::to_string(first.size()) + " then " +
                          std::to_string(second.size()) + " bytes");
}

template <class Load, class Write>
void roundTrip(Load load, Write write, const char* what) {
    const std::vector<std::byte> first = write();
    if (!load(first))
        kyrfuzz::fail(__FILE__, __LINE__, "reload of a written block", what);
    checkStable(first, write(), what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    // The block lives in a buffer of exactly its size, so a read past it is seen.
    const std::vector<std::byte> bytes(reinterpret_cast<const std::byte*>(data) + 1,
                                       reinterpret_cast<const std::byte*>(data) + size);
    const std::span<const std::byte> block(bytes.data(), bytes.size());
    switch (selector & 3) {
    case 0: {
        auto* table = new ostra::CChannelDisplayTable;
        if (table->Load(block))
            roundTrip([&](std::span<const std::byte> b) { return table->Load(b); },
                      [&] { return table->Serialize(); }, "lookup tables");
        table->Release();
        break;
    }
    case 1: {
        auto* colors = new ostra::CChannelColorTable;
        if (colors->Load(block)) {
            // Entries beyond the block's counts stay on a reload, so reload into a fresh table.
            auto* fresh = new ostra::CChannelColorTable;
            roundTrip([&](std::span<const std::byte> b) { return fresh->Load(b); },
                      [&, first = true]() mutable {
                          const bool isFirst = first;
                          first = false;
                          return isFirst ? colors->Serialize() : fresh->Serialize();
                      },
                      "channel colours");
            fresh->Release();
        }
        colors->Release();
        break;
    }
    case 2: {
        ostra::CTimeStampsAndEvents stamps;
        if (stamps.LoadTimeStamps(block, selector >> 2))
            roundTrip([&](std::span<const std::byte> b) { return stamps.LoadTimeStamps(b, 1); },
                      [&] {
                          std::vector<std::byte> out;
                          stamps.SerializeTimeStamps(out);
                          return out;
                      },
                      "time stamps");
        break;
    }
    default: {
        ostra::CTimeStampsAndEvents events;
        if (events.LoadEvents(block))
            roundTrip([&](std::span<const std::byte> b) { return events.LoadEvents(b); },
                      [&] {
                          std::vector<std::byte> out;
                          events.SerializeEvents(out);
                          return out;
                      },
                      "events");
        break;
    }
    }
    return 0;
}
