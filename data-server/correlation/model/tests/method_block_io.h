// A method object's block in the structured property format, written and read in memory, for
// the block tests and fuzz targets of the method objects (beam path, sample carrier).
#pragma once

#include <data-server/core/property_archive.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <vector>

namespace ostra::testing {

// The bytes the object writes in the form given; empty when it could not write its block.
template <class Object>
std::vector<std::uint8_t> StoreBlock(Object& object, bool text) {
    CPropertyArchive archive;
    archive.SetTextMode(text);
    archive.SetStoring();
    if (!object.Exchange(archive))
        return {};
    return archive.GetBufferCopy();
}

template <class Object>
bool LoadBlock(Object& object, const std::uint8_t* data, std::size_t size, bool text) {
    CPropertyArchive archive;
    archive.SetTextMode(text);
    archive.SetLoading();
    return archive.AttachCopy(data, size) && object.Exchange(archive);
}

template <class Object>
bool LoadBlock(Object& object, const std::vector<std::uint8_t>& bytes, bool text) {
    return LoadBlock(object, bytes.data(), bytes.size(), text);
}

// What holds for every block an object read: it writes again, and what it writes reads into a
// new object (`make` makes one) that writes it back unchanged after one round (the text form
// keeps the decimals it writes: one round settles the values).
template <class Object, class Make>
void CheckBlockSettles(Object& read, Make make, bool text) {
    const auto written = StoreBlock(read, text);
    FUZZ_CHECK(!written.empty(), "an object that read its block could not write it");
    auto again = make();
    FUZZ_CHECK(LoadBlock(*again, written, text),
               "the written block did not read back: " +
                   kyrfuzz::escaped(kyrfuzz::asText(written.data(), written.size())));
    const auto rewritten = StoreBlock(*again, text);
    auto third = make();
    FUZZ_CHECK(LoadBlock(*third, rewritten, text), "the block written again did not read back");
    FUZZ_CHECK(StoreBlock(*third, text) == rewritten, "the block changed on a second round");
}

} // namespace ostra::testing
