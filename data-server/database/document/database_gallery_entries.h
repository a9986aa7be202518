// The cells' contents of a database gallery: the caption lines the options switch on, each
// shortened to the cell, and per record the image file (with the plane) whose thumbnail is
// still to be made, or in routine mode the thumbnail stored with the record.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace ostra {

class CDatabaseDocument;
class IProgramOptions;

inline constexpr std::size_t kGalleryCaptionRows = 6;
using GalleryCaptionSwitches = std::array<bool, kGalleryCaptionRows>;

// In row order: name, date, scan mode, pixel depth, stack size, size.
GalleryCaptionSwitches ReadGalleryCaptionSwitches(const IProgramOptions* options);
std::int32_t CountCaptionRows(const GalleryCaptionSwitches& switches);

// The text as it fits into `width` pixels: unchanged when narrower, "" for fewer than 4
// characters, else its first characters followed by "..." (together narrower than `width`).
QString ShortenCaption(const QString& text, std::int32_t width,
                       const std::function<std::int32_t(const QString&)>& measure);

struct GalleryEntry {
    // The image file whose thumbnail is still to be made; "" once made and in routine mode.
    std::string path;
    std::array<std::string, kGalleryCaptionRows> captions;
    std::int32_t time = 0;
    std::int32_t plane = 0;
    QImage thumbnail;
    bool filled = false;
};

// Fills the entry of record `index`: false (the entry left empty) when the record cannot be
// positioned.
bool FillGalleryEntry(CDatabaseDocument& document, std::int32_t index,
                      const GalleryCaptionSwitches& switches, GalleryEntry& entry);

} // namespace ostra
