// The contents of the gallery's cells.
#include <data-server/database/document/database_gallery_entries.h>

#include <data-server/database/document/database_document.h>
#include <data-server/database/document/database_pictures.h>
#include <data-server/database/image-database/recording_information.h>
#include <data-server/options/program_options.h>

#include <algorithm>

namespace ostra {

namespace {

// The position in this array is the caption row, shared with the switches and with
// GalleryEntry::captions. Reordering it means reordering the texts in FillGalleryEntry too.
constexpr std::array<OptionId, kGalleryCaptionRows> kCaptionOptions = {
    OptionId::StatusDatabaseGalleryName,      OptionId::StatusDatabaseGalleryDate,
    OptionId::StatusDatabaseGalleryType,      OptionId::StatusDatabaseGalleryFormat,
    OptionId::StatusDatabaseGalleryStackSize, OptionId::StatusDatabaseGalleryProcessedSize,
};
// Databases above 1.4 count the planes of the stored images.
constexpr std::uint32_t kImagePlanesVersion = 0x10004;

// The plane the thumbnail shows: the middle of the stored images' planes, else of the stack.
std::int32_t ThumbnailPlane(CDatabaseDocument& document) {
    std::int32_t planes = 0;
    // The version is tested first, so the column is not requested from a database at or below the
    // limit. A failed read or a count below 2 falls through to the stack's planes.
    if (document.GetDatabaseVersion() > kImagePlanesVersion &&
        document.ReadLongColumn("ImagesNumberPlanes", planes) && planes > 1)
        return planes / 2;
    // Half the count is the upper middle for even numbers: 4 planes give 2, 5 also give 2.
    if (document.ReadLongColumn("PlanesPerStack", planes) && planes > 1)
        return planes / 2;
    return 0;
}

} // namespace

GalleryCaptionSwitches ReadGalleryCaptionSwitches(const IProgramOptions* options) {
    GalleryCaptionSwitches switches{};
    // Without options each row falls back to the default in its option's specification, where any
    // nonzero value means on.
    for (std::size_t row = 0; row < kGalleryCaptionRows; ++row)
        switches[row] = options ? options->GetFlag(kCaptionOptions[row])
                                : SpecOf(kCaptionOptions[row]).defaultValue != 0.0;
    return switches;
}

std::int32_t CountCaptionRows(const GalleryCaptionSwitches& switches) {
    return std::int32_t(std::count(switches.begin(), switches.end(), true));
}

QString ShortenCaption(const QString& text, std::int32_t width,
                       const std::function<std::int32_t(const QString&)>& measure) {
    const std::int32_t full = measure(text);
    // The comparison is strict: a text exactly as wide as the cell is shortened.
    if (full < width)
        return text;
    if (text.size() < 4)
        return {};
    const QString dots = QStringLiteral("...");
    const std::int32_t dotsWidth = measure(dots);
    // Estimates the length from the average character width, multiplying in 64 bits and never
    // dividing by zero. For 40 characters measuring 200 and a width of 100 it starts at 20.
    auto n = qsizetype(std::int64_t(text.size()) * std::max(width, 0) / std::max(full, 1));
    n = std::min(n, text.size());
    // Corrects the estimate downward only. With 5 pixels per character and dots 9 wide, 20
    // characters need 109, 19 need 104 and 18 need 99, so 18 remain for a width of 100.
    while (n > 0 && measure(text.left(n)) + dotsWidth >= width)
        --n;
    return text.left(n) + dots;
}

bool FillGalleryEntry(CDatabaseDocument& document, std::int32_t index,
                      const GalleryCaptionSwitches& switches, GalleryEntry& entry) {
    // Clears the entry before anything can fail, so nothing of a previously shown record survives
    // in a reused one.
    entry = GalleryEntry{};
    // The column reads below take no index and work on the document's current record, so
    // positioning has to come first.
    if (!document.MoveToRecord(index))
        return false;
    entry.filled = true;
    if (switches[0])
        (void)document.ReadTextColumn("RecordingName", entry.captions[0]);
    // Routine mode ends here: the entry gets its picture at once, while its path stays empty, its
    // plane 0 and the captions after the name blank.
    if (document.IsRoutineMode()) {
        const std::vector<std::uint8_t> column = document.ReadThumbnailColumn(index);
        entry.thumbnail = PictureFromThumbnailColumn(column);
        return true;
    }
    entry.plane = ThumbnailPlane(document);
    std::string stored;
    CSafeString path;
    // The path is set only if the column is read, holds text and can be expanded against the
    // database's path; otherwise it stays empty while the plane is kept.
    if (document.ReadTextColumn("SampleData", stored) && !stored.empty() &&
        ExpandStoredImagePath(path, stored.c_str(), document.GetPath().c_str()))
        entry.path = std::string(path.View());
    const std::unique_ptr<CRecordingInformation> information =
        document.ReadRecordingInformation(index);
    if (!information)
        return true; // a record without information still shows its name
    // Five texts for rows 1 to 5, hence the row - 1 below; row 0, the name, was read from its
    // column. The pointers refer into the information, which lives until the function returns.
    const CSafeString* texts[] = {&information->m_galleryDate, &information->m_scanMode,
                                  &information->m_pixelDepth, &information->m_galleryStackSize,
                                  &information->m_gallerySize};
    for (std::size_t row = 1; row < kGalleryCaptionRows; ++row)
        if (switches[row])
            entry.captions[row] = std::string(texts[row - 1]->View());
    return true;
}

} // namespace ostra
