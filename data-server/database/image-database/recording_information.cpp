// The recording information's texts, tables and summaries computed from a recording's
// acquisition parameters, and its load from a record.
#include <data-server/database/image-database/recording_information.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/track.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/database_texts.h>
#include <data-server/database/image-database/image_file_names.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/database/image-database/track_configuration.h>
#include <data-server/files/image-file/kyr_image_file_access.h>
#include <data-server/recording/image_dimensions.h>

#include <platform/base/oledate.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <locale.h>
#include <string>
#include <strings.h>

namespace ostra {

namespace {

using platform::ComPtr;
namespace Text = DatabaseStringId;

// Turns a recording's acquisition parameters into display texts, tables with one column per track,
// and one-line summaries, then packs the result into a block. A fill clears the old content,
// settles the dimensions, writes the texts, builds the tables and joins them into summaries; the
// order matters, as each later step reads members set by earlier ones. A load from a record tries
// the stored block first and otherwise loads the whole recording and fills from it. Any step that
// fails ends the fill with false.
constexpr const char* kMicro = "\u00b5m";
constexpr const char* kCellSeparator = " ,      ";
// In seconds, so 0.0001 µs: pixel times closer than this count as equal, and a time below it gets
// no text.
constexpr double kSmallestTime = 1e-10;

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into the stack buffer first. A text of 511 characters still fits; from 512 on, the
// length returned by the first pass sizes a string and the text is formatted again. The argument
// list is restarted because the first pass has used it up, and the extra character for the
// terminator is cut off at the end.
std::string Printf(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    va_start(args, format);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// The formats here use %ld, which needs a long; passing an int32_t through the variable arguments
// would not match it.
long L(std::int32_t value) {
    return static_cast<long>(value);
}

// Ignores letter case and treats null as an empty text, so two nulls are equal.
bool SameText(const char* a, const char* b) {
    return ::strcasecmp(a ? a : "", b ? b : "") == 0;
}

bool AssignAll(std::initializer_list<CSafeString*> targets, const std::string& text) {
    bool ok = true;
    // Assign stands before `ok` in the condition, so the remaining targets are still written after
    // one has failed.
    for (CSafeString* target : targets)
        ok = target->Assign(std::string_view(text)) && ok;
    return ok;
}

// The local date and time of an OLE date in the C locale (English names).
std::string FormatOleDate(double oleDate, const char* pattern) {
    const platform::CalendarTime t = platform::calendarFromOleDate(oleDate);
    std::tm fields{};
    // tm counts years from 1900 and months from 0.
    fields.tm_year = t.year - 1900;
    fields.tm_mon = t.month - 1;
    fields.tm_mday = t.day;
    fields.tm_hour = t.hour;
    fields.tm_min = t.minute;
    fields.tm_sec = t.second;
    // 1970-01-01 was a Thursday.
    const long long days = platform::daysFromCivil(t.year, t.month, t.day);
    // The remainder lies between -6 and 6, so 11 (7 to make it positive, 4 for Thursday) is added
    // before the second remainder. Day 0 gives 11 % 7 = 4, Thursday; day -1 gives 10 % 7 = 3,
    // Wednesday.
    fields.tm_wday = static_cast<int>(((days % 7) + 11) % 7);
    fields.tm_yday = static_cast<int>(days - platform::daysFromCivil(t.year, 1, 1));
    // Made once and kept for the life of the process. Should it fail, the date is formatted in the
    // program's current locale instead.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char buffer[128];
    const std::size_t n = cLocale ? ::strftime_l(buffer, sizeof buffer, pattern, &fields, cLocale)
                                  : std::strftime(buffer, sizeof buffer, pattern, &fields);
    return std::string(buffer, n);
}

// Starts with the mode's name and appends time series, original data and the stack count, each
// after " , ". A mode that is not in the table returns the unknown text at once, without these
// additions.
std::string ScanModeText(COleRecording& r) {
    struct Mode {
        const char* name;
        std::uint32_t text;
    };
    static constexpr Mode kModes[] = {
        {"Point", Text::kScanModePoint},          {"Line", Text::kScanModeLine},
        {"Plane", Text::kScanModePlane},          {"Stack", Text::kScanModeStack},
        {"MeanOfRoi", Text::kScanModeMeanOfRois}, {"TV", Text::kScanModeTv},
    };
    std::string text;
    if (r.IsScanMode("ZScan")) {
        text =
            DatabaseText(SameText(r.m_specialScanMode, "ZScanner") ? Text::kScanModeZScanWithScanner
                                                                   : Text::kScanModeZScan);
    } else {
        for (const Mode& mode : kModes)
            if (r.IsScanMode(mode.name))
                text = DatabaseText(mode.text);
        if (text.empty())
            return DatabaseText(Text::kUnknown);
    }
    if (r.m_timeSeries != 0)
        text += std::string(" , ") + DatabaseText(Text::kTimeSeries);
    if (r.m_isOriginalScanData != 0)
        text += std::string(" , ") + DatabaseText(Text::kOriginalData);
    // The text from the string table is itself the format, so it must hold exactly one conversion,
    // for a long. A single stack is not mentioned.
    if (const std::int32_t stacks = r.GetEffectiveStacksPerRecord(); stacks >= 2)
        text += " , " + Printf(DatabaseText(Text::kStacksFormat), L(stacks));
    return text;
}

// Only two depths are ever shown: 8 stays 8, while 9, 10 and 12 all become 12.
long Bits(std::int32_t bitsPerSample) {
    return bitsPerSample < 9 ? 8 : 12;
}

// One depth for the whole recording when all acquired channels agree, otherwise a list by channel.
// The stored depths are compared, not the shown ones, so channels of 10 and 12 bits produce a list
// although both read "12 bit".
std::string PixelDepthText(const std::vector<TrackRef>& tracks) {
    std::int32_t first = 0;
    bool allEqual = true;
    std::int32_t acquiring = 0;
    for (const TrackRef& track : tracks) {
        if (!track || !TrackAcquires(*track))
            continue;
        ++acquiring;
        for (const auto& channel : AcquiredDataChannelsOf(*track)) {
            const std::int32_t bits = channel->m_bitsPerSample;
            // Zero stands for "no depth yet", so a leading channel with 0 bits is passed over and
            // the next one sets the depth to compare with.
            if (first == 0)
                first = bits;
            else if (bits != first)
                allEqual = false;
        }
    }
    if (first == 0)
        return DatabaseText(Text::kUnknown);
    if (allEqual)
        return Printf("%ld bit", Bits(first));
    std::string text;
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        if (!tracks[k] || !TrackAcquires(*tracks[k]))
            continue;
        for (const auto& channel : AcquiredDataChannelsOf(*tracks[k])) {
            if (channel->m_name.IsEmpty())
                continue;
            text += channel->m_name.GetString();
            // With one acquiring track the entry reads "Ch1 : 8 bit"; with several, the track
            // number is added, as in "Ch1-2 : 8 bit". That number is the place in the full track
            // list, so tracks that do not acquire are counted too.
            text += acquiring == 1 ? Printf(" : %ld bit  ", Bits(channel->m_bitsPerSample))
                                   : Printf("-%ld : %ld bit  ", static_cast<long>(k + 1),
                                            Bits(channel->m_bitsPerSample));
        }
    }
    return text;
}

// One time when all qualifying tracks agree, otherwise one entry per qualifying track. Times of
// 1.6e-6 and 3.2e-6 s give "T1: 1.60 µs  T2: 3.20 µs  ".
std::string PixelTimeText(COleRecording& r, const std::vector<TrackRef>& tracks) {
    std::optional<double> first;
    bool differ = false;
    for (const TrackRef& track : tracks) {
        // An empty entry makes the result unknown only while no qualifying track has been found;
        // after that it is skipped.
        if (!track) {
            if (!first)
                return DatabaseText(Text::kUnknown);
            continue;
        }
        if (!IsQualifyingTrack(r, *track))
            continue;
        const double time = track->m_sampleObservationTime;
        if (!first)
            first = time;
        else if (std::fabs(time - *first) > kSmallestTime)
            differ = true;
    }
    if (differ) {
        std::string text;
        for (std::size_t j = 0; j < tracks.size(); ++j)
            if (tracks[j] && IsQualifyingTrack(r, *tracks[j]))
                text += Printf("T%ld: %.2lf \u00b5s  ", static_cast<long>(j + 1),
                               tracks[j]->m_sampleObservationTime * 1e6);
        return text;
    }
    // When no track qualifies, the last track's time is used. It cannot be null here: an empty
    // entry without an earlier qualifying track has already returned above.
    const double time =
        first ? *first : (tracks.empty() ? 0.0 : tracks.back()->m_sampleObservationTime);
    return time < kSmallestTime ? std::string() : Printf("%.2lf \u00b5s", time * 1e6);
}

// The texts of the sizes, by whether planes, stacks and channels are two or more.
struct SizeTexts {
    std::string list, form, gallery;
};

// Builds three wordings of the same counts. For 512 x 512, one plane, one stack and two channels
// the list shows "512 x 512 , 2 Channels", the gallery "512 x 512 , 2 Ch", and the form puts the
// channels on a second line. Planes and stacks below 2 are left out.
SizeTexts SizeTextsOf(std::int32_t w, std::int32_t h, std::int32_t p, std::int32_t s,
                      std::int32_t k, bool meanOfRoi) {
    SizeTexts t;
    // Three regions, ten time points and one channel give "1 Channel , 3 ROIs , 10 Stacks ".
    if (meanOfRoi) {
        // Width counts the regions, height the time points.
        const std::string channels = k < 2 ? "1 Channel , " : Printf("%ld Channels , ", L(k));
        const std::string rois = w < 2 ? "1 ROI , " : Printf("%ld ROIs , ", L(w));
        t.list = channels + rois + (h < 2 ? "1 Stack " : Printf("%ld Stacks ", L(h)));
        t.form = t.list;
        t.gallery = Printf("%ld Ch , ", L(k)) + rois + Printf("%ld St", L(h));
        return t;
    }
    const std::string frame =
        p < 2 ? Printf("%ld x %ld", L(w), L(h)) : Printf("%ld x %ld x %ld", L(w), L(h), L(p));
    const bool several = k >= 2;
    const std::string listChannels = several ? Printf(" , %ld Channels", L(k)) : " , 1 Channel";
    const std::string formChannels = several ? Printf("\n%ld Channels", L(k)) : "\n1 Channel";
    const std::string galleryChannels = several ? Printf(" , %ld Ch", L(k)) : " , 1 Ch";
    t.list = frame + listChannels;
    t.form = frame + formChannels;
    t.gallery = frame + galleryChannels;
    if (s >= 2) {
        t.list += Printf(" , %ld Stacks", L(s));
        // The form text of a single-channel stack series has a blank before its count.
        t.form +=
            (p >= 2 && !several) ? Printf("\n %ld Stacks", L(s)) : Printf("\n%ld Stacks", L(s));
        t.gallery += Printf(" , %ld St", L(s));
    }
    return t;
}

} // namespace

bool ExpandStoredImagePath(CSafeString& out, const char* storedName, const char* databasePath) {
    out.Empty();
    // No image file is a valid state and succeeds with an empty path. ExpandDatabasePath returns
    // false for an empty name, which would make the whole fill fail.
    if (!storedName || !*storedName)
        return true;
    // Stored names use either separator; paths here are written with "/".
    return ExpandDatabasePath(out, storedName, databasePath) && out.ReplaceChar('\\', '/');
}

// Empties the texts and drops the tables. The numeric members and the packed block are not
// touched: a fill overwrites the numbers, and LoadFromRecord clears the block itself.
void CRecordingInformation::Clear() {
    for (CSafeString* text : {&m_imageFilePath,
                              &m_name,
                              &m_description,
                              &m_notes,
                              &m_storedFileName,
                              &m_objective,
                              &m_listDate,
                              &m_formDate,
                              &m_galleryDate,
                              &m_scanMode,
                              &m_pixelDepth,
                              &m_pixelTime,
                              &m_processingSummary,
                              &m_listPosition,
                              &m_formPosition,
                              &m_sparePosition,
                              &m_listScaling,
                              &m_formScaling,
                              &m_spareScaling,
                              &m_stackSizePixels,
                              &m_formStackSize,
                              &m_galleryStackSize,
                              &m_stackSizeMicrometres,
                              &m_listSize,
                              &m_formSize,
                              &m_gallerySize,
                              &m_beamSplitters,
                              &m_wavelengths,
                              &m_filters,
                              &m_pinholes})
        text->Empty();
    m_beamSplitterTable.reset();
    m_laserTable.reset();
    m_filterTable.reset();
    m_pinholeTable.reset();
}

// Writing cell (0, 0) discards the old table and begins a new one, so a table must be filled
// starting from that cell; writing it last would lose all the others. Note the order: column
// before row here, row before column in CTextTable.
bool CRecordingInformation::SetCell(std::unique_ptr<CTextTable>& table, std::int32_t column,
                                    std::int32_t row, const char* text) {
    if (!table || (column == 0 && row == 0)) {
        table = std::make_unique<CTextTable>();
    }
    return table->SetCell(row, column, text);
}

namespace {
// A table that was never filled answers null like a missing cell, so callers need no separate test
// for it.
const char* CellOf(const std::unique_ptr<CTextTable>& table, std::int32_t column,
                   std::int32_t row) {
    return table ? table->GetCell(row, column) : nullptr;
}
} // namespace

const char* CRecordingInformation::GetBeamSplitterCell(std::int32_t column,
                                                       std::int32_t row) const {
    return CellOf(m_beamSplitterTable, column, row);
}
const char* CRecordingInformation::GetLaserCell(std::int32_t column, std::int32_t row) const {
    return CellOf(m_laserTable, column, row);
}
const char* CRecordingInformation::GetFilterCell(std::int32_t column, std::int32_t row) const {
    return CellOf(m_filterTable, column, row);
}
const char* CRecordingInformation::GetPinholeCell(std::int32_t column, std::int32_t row) const {
    return CellOf(m_pinholeTable, column, row);
}

bool CRecordingInformation::FillFromRecording(COleRecording& recording) {
    CSafeString database;
    {
        // The path is copied under the lock, and the pointer passed on below refers to this copy,
        // not to the recording's member. The lock is released before the other overload takes its
        // own.
        CTreeLock lock(recording.GetTreeLockTarget());
        database = recording.m_databasePath;
    }
    return FillFromRecording(recording, database.IsEmpty() ? nullptr : database.GetString());
}

bool CRecordingInformation::FillFromRecording(COleRecording& recording, const char* databasePath) {
    Clear();
    // Held until the end of the fill, so that texts, tables and summaries all describe the same
    // state of the parameter tree.
    CTreeLock lock(recording.GetTreeLockTarget());
    COleRecording& r = recording;
    // 1. The image file.
    if (!m_storedFileName.Assign(r.m_sampleData.GetString()) ||
        !ExpandStoredImagePath(m_imageFilePath, r.m_sampleData, databasePath))
        return false;

    // 2. Dimensions, angles and extents.
    const bool meanOfRoi = r.IsScanMode("MeanOfRoi");
    // For a mean of regions the plane count holds the regions and the stack count the time points.
    // They are moved into width and height, the layout SizeTextsOf expects, and planes and stacks
    // become 1.
    if (meanOfRoi) {
        m_width = r.m_imagesNumberPlanes;
        m_height = r.m_imagesNumberStacks;
        m_planes = m_stacks = 1;
    } else {
        m_width = r.m_imagesWidth;
        m_height = r.m_imagesHeight;
        m_planes = r.m_imagesNumberPlanes;
        m_stacks = r.m_imagesNumberStacks;
    }
    m_channels = r.m_imagesNumberChannels;
    m_rotation = r.m_rotation;
    m_nutation = r.m_nutation;
    m_precession = r.m_precession;
    const std::int32_t n = r.GetEffectiveSamplesPerLine();
    const std::int32_t m = r.GetEffectiveLinesPerPlane();
    const std::int32_t p = r.GetEffectivePlanesPerVolume();
    const double sx = r.m_sampleSpacing;
    const double sy = r.IsScanMode("ZScan") ? r.m_sampleSpacing : r.m_lineSpacing;
    const double sz = r.m_planeSpacing;
    // A dimension with a single sample, line or plane has no extent. 512 samples at 0.1 µm give
    // 51.2 µm, one sample gives 0.
    m_extentX = n > 1 ? n * sx : 0.0;
    m_extentY = m > 1 ? m * sy : 0.0;
    m_extentZ = p > 1 ? p * sz : 0.0;

    // 3. Dimensions the recording does not know come from its image file; a count there that
    // is not positive leaves the recording's own value.
    const bool unknownDimension =
        m_width < 0 || m_height < 0 || m_planes < 0 || m_stacks < 0 || m_channels < 0;
    // A negative count means unknown; zero does not. One unknown count is enough to take all five
    // from the file, including those the recording already had.
    if (unknownDimension && !m_imageFilePath.IsEmpty()) {
        CKyrImageFileAccess file;
        ImageDimensions dimensions;
        double x = 0.0, y = 0.0, z = 0.0;
        if (file.ReadDimensions(&dimensions, &x, &y, &z, m_imageFilePath.GetString(), 0, true) ==
            1) {
            // The file's counts are unsigned: 0 and values above 2147483647 are ignored, since the
            // latter would not fit the signed member.
            const auto take = [](std::int32_t& into, std::uint32_t count) {
                if (count >= 1 &&
                    count <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
                    into = static_cast<std::int32_t>(count);
            };
            take(m_width, dimensions.samples);
            take(m_height, dimensions.lines);
            take(m_planes, dimensions.planes);
            take(m_stacks, dimensions.stacks);
            take(m_channels, dimensions.channels);
        }
    }
    // The summaries come last because they are joined from the table cells, and the block is
    // packed at their end.
    return FillTexts(r, databasePath) && FillTables(r) && ComposeSummaries();
}

// Expects the caller to hold the tree lock and to have settled the dimension members, which the
// size texts are made from.
bool CRecordingInformation::FillTexts(COleRecording& r, const char*) {
    // 4. The record's own texts.
    if (!m_name.Assign(r.m_name.GetString()) ||
        !m_description.Assign(r.m_description.GetString()) ||
        !m_notes.Assign(r.m_notes.GetString()) ||
        !m_objective.Assign(r.m_availableObjective.GetString()) ||
        !m_processingSummary.Assign(r.m_processingSummary.GetString()))
        return false;

    // 5. Dates.
    const double when = r.m_sample0Time.value;
    // A time of 14:07:09 reads "02:07:09 PM" in the list; the form text adds the weekday and wider
    // gaps, and the gallery text leaves out the seconds.
    if (!m_listDate.Assign(FormatOleDate(when, "%m/%d/%Y , %I:%M:%S %p")) ||
        !m_formDate.Assign(FormatOleDate(when, "%A  ,  %m / %d / %Y  ,  %I : %M : %S   %p")) ||
        !m_galleryDate.Assign(FormatOleDate(when, "%m/%d/%Y %I:%M %p")))
        return false;

    // 6. Scan mode, pixel depth and time, position, scaling and sizes.
    const std::optional<std::vector<TrackRef>> tracks = TracksByMultiplexOrder(r);
    // Without the ordered track list neither depth nor pixel time can be told, so the fill fails
    // rather than leaving them blank.
    if (!tracks)
        return false;
    if (!m_scanMode.Assign(ScanModeText(r)) || !m_pixelDepth.Assign(PixelDepthText(*tracks)) ||
        !m_pixelTime.Assign(PixelTimeText(r, *tracks)))
        return false;

    const std::string position = Printf("x: %.1lf %s , y: %.1lf %s , z: %.1lf %s", r.m_sample0X,
                                        kMicro, r.m_sample0Y, kMicro, r.m_sample0Z, kMicro);
    if (!AssignAll({&m_listPosition, &m_formPosition, &m_sparePosition}, position))
        return false;

    const bool meanOfRoi = r.IsScanMode("MeanOfRoi");
    const double sx = r.m_sampleSpacing;
    const double sy = r.IsScanMode("ZScan") ? r.m_sampleSpacing : r.m_lineSpacing;
    const double sz = r.m_planeSpacing;
    const std::int32_t p = r.GetEffectivePlanesPerVolume();
    // A mean of regions is always scaled in two dimensions, however many planes it has.
    const bool volume = p > 1 && !meanOfRoi;
    std::string scaling;
    // Negative spacing means unknown, and a single unknown one makes the whole text unknown.
    // Spacings of 0.1, 0.1 and 0.5 give "0.10 µm x 0.10 µm x 0.50 µm".
    if (volume)
        scaling = sx >= 0 && sy >= 0 && sz >= 0
                      ? Printf("%.2lf %s x %.2lf %s x %.2lf %s", sx, kMicro, sy, kMicro, sz, kMicro)
                      : DatabaseText(Text::kUnknown);
    else
        scaling = sx >= 0 && sy >= 0 ? Printf("%.2lf %s x %.2lf %s", sx, kMicro, sy, kMicro)
                                     : DatabaseText(Text::kUnknown);
    if (!AssignAll({&m_listScaling, &m_formScaling, &m_spareScaling}, scaling))
        return false;

    // A mean of regions takes the stored samples and lines here; the other modes take the
    // effective counts.
    const std::int32_t n = meanOfRoi ? r.m_samplesPerLine : r.GetEffectiveSamplesPerLine();
    const std::int32_t m = meanOfRoi ? r.m_linesPerPlane : r.GetEffectiveLinesPerPlane();
    const bool plane = meanOfRoi || p < 2;
    std::string formStack;
    std::string pixels;
    std::string micrometres;
    if (plane) {
        pixels = Printf("%ld x %ld", L(n), L(m));
        // With an unknown spacing the form text falls back to the pixel counts alone, and the
        // micrometre text becomes a single blank.
        formStack = sx < 0 || sy < 0 ? pixels
                                     : Printf("%ld x %ld       ,      %.1lf %s x %.1lf %s", L(n),
                                              L(m), n * sx, kMicro, m * sy, kMicro);
        micrometres = sx >= 0 && sy >= 0
                          ? Printf("%.1lf %s x %.1lf %s", n * sx, kMicro, m * sy, kMicro)
                          : std::string(" ");
    } else {
        pixels = Printf("%ld x %ld x %ld", L(n), L(m), L(p));
        formStack = sx < 0 || sy < 0 || sz < 0
                        ? pixels
                        : Printf("%ld x %ld x %ld     ,     %.1lf %s x %.1lf %s x %.1lf %s", L(n),
                                 L(m), L(p), n * sx, kMicro, m * sy, kMicro, (p - 1) * sz, kMicro);
        // Depth is measured from the first plane to the last: 10 planes at 0.5 µm give 4.5 µm.
        // Width and height count every sample and line.
        micrometres = sx >= 0 && sy >= 0 && sz >= 0
                          ? Printf("%.1lf %s x %.1lf %s x %.1lf %s ", n * sx, kMicro, m * sy,
                                   kMicro, (p - 1) * sz, kMicro)
                          : std::string(" ");
    }
    // These texts use the members, which may have come from the image file, whereas the stack
    // sizes above use the recording's own counts.
    const SizeTexts sizes =
        SizeTextsOf(m_width, m_height, m_planes, m_stacks, m_channels, meanOfRoi);
    return m_formStackSize.Assign(formStack) && m_galleryStackSize.Assign(pixels) &&
           m_stackSizePixels.Assign(pixels) && m_stackSizeMicrometres.Assign(micrometres) &&
           m_listSize.Assign(sizes.list) && m_formSize.Assign(sizes.form) &&
           m_gallerySize.Assign(sizes.gallery);
}

// Builds the four tables with one shared routine and a cell maker for each. Whether all tracks
// share a setting decides between one column for the recording and one per acquiring track.
bool CRecordingInformation::FillTables(COleRecording& r) {
    const std::optional<std::vector<TrackRef>> tracks = TracksByMultiplexOrder(r);
    if (!tracks)
        return false;
    const std::optional<bool> sameSplitters = HaveSameBeamSplitters(r, *tracks);
    const std::optional<bool> sameLasers = HaveSameLaserLines(r, *tracks);
    const std::optional<bool> sameFilters = HaveSameFilters(r, *tracks);
    const std::optional<bool> samePinholes = HaveSamePinholes(r, *tracks);
    // An empty result means the comparison itself failed, which is different from tracks that
    // differ.
    if (!sameSplitters || !sameLasers || !sameFilters || !samePinholes)
        return false;

    // The cells of one track (column a) for one table.
    using CellsOf = std::function<std::vector<std::string>(COleTrack&, std::int32_t)>;
    // Goes through the tracks in multiplex order. An empty entry, or an acquiring track without an
    // acquired channel, ends the table; a track that does not acquire is skipped and uses up no
    // column.
    const auto fill = [&](std::unique_ptr<CTextTable>& table, bool same, const CellsOf& cells) {
        std::int32_t column = 0;
        for (const TrackRef& track : *tracks) {
            if (!track)
                break;
            if (!TrackAcquires(*track))
                continue;
            if (!r.TrackHasAcquiredChannel(*track))
                break;
            std::vector<std::string> items = cells(*track, column);
            // If the setting is shared, having no cells leaves the table unset. Otherwise a blank
            // cell holds the column, because ColumnsOf stops at the first column without a row 0
            // and would lose the tracks after it.
            if (items.empty()) {
                if (same)
                    break;
                items.emplace_back(" ");
            }
            for (std::size_t row = 0; row < items.size(); ++row)
                if (!SetCell(table, column, static_cast<std::int32_t>(row), items[row].c_str()))
                    return false;
            // Counts filled columns, not places in the track list: if the second of three tracks
            // does not acquire, the third fills column 1 and its cells are numbered 2.
            ++column;
            // The first column stands for all tracks when they share the setting.
            if (same)
                break;
        }
        return true;
    };

    const auto splitterCells = [](COleTrack& track, std::int32_t) {
        std::vector<std::string> cells;
        // Beam splitters without a name get no cell.
        for (const auto& splitter : BeamSplittersOf(track))
            if (!splitter->m_name.IsEmpty())
                cells.push_back(BeamSplitterDisplayName(splitter->m_name) + " : " +
                                BeamSplitterFilterOf(*splitter));
        return cells;
    };
    const auto laserCells = [](COleTrack& track, std::int32_t) {
        std::vector<std::string> cells;
        // Both numbers are rounded to whole ones: 488 nm at 9.6 % gives "488 nm , 10 %".
        for (const auto& line : AcquiredLaserLinesOf(track, kSmallestCountedPower))
            cells.push_back(Printf("%.0lf nm , %.0lf %%", line->m_wavelength, line->m_power));
        return cells;
    };
    const bool filtersSame = *sameFilters;
    const auto filterCells = [filtersSame](COleTrack& track, std::int32_t column) {
        std::vector<std::string> cells;
        for (const auto& channel : CountedDetectionChannelsOf(track)) {
            const char* name = channel->m_name.GetString();
            // The channel named ChD, in any letter case, is listed without a filter, so its cell
            // ends after the colon.
            const bool darkChannel = SameText(name, "ChD");
            const char* filter = DetectionFilterOf(*channel);
            // Shared filters are listed by channel name alone. When they differ, the column number
            // plus one is added, so Ch1 in the second column begins "Ch1-2 : ".
            if (filtersSame)
                cells.push_back(darkChannel ? Printf("%s : ", name)
                                            : Printf("%s : %s", name, filter));
            else
                cells.push_back(darkChannel ? Printf("%s-%ld : ", name, L(column + 1))
                                            : Printf("%s-%ld : %s", name, L(column + 1), filter));
        }
        return cells;
    };
    const bool pinholesSame = *samePinholes;
    const auto pinholeCells = [pinholesSame](COleTrack& track, std::int32_t column) {
        std::vector<std::string> cells;
        for (const auto& channel : CountedDetectionChannelsOf(track)) {
            const char* name = channel->m_name.GetString();
            // Follows the numbering of the filter cells: "Ch1 : 100 µm" when shared, "Ch1-2 : 100
            // µm" in the second column otherwise.
            cells.push_back(pinholesSame
                                ? Printf("%s : %.0lf %s", name, channel->m_pinholeDiameter, kMicro)
                                : Printf("%s-%ld : %.0lf %s", name, L(column + 1),
                                         channel->m_pinholeDiameter, kMicro));
        }
        return cells;
    };
    return fill(m_beamSplitterTable, *sameSplitters, splitterCells) &&
           fill(m_laserTable, *sameLasers, laserCells) &&
           fill(m_filterTable, filtersSame, filterCells) &&
           fill(m_pinholeTable, pinholesSame, pinholeCells);
}

namespace {

// The cells of a column from row 0 to the first missing one, joined.
std::string JoinColumn(const CTextTable& table, std::int32_t column) {
    std::string text;
    for (std::int32_t row = 0; const char* cell = table.GetCell(row, column); ++row) {
        if (row > 0)
            text += kCellSeparator;
        text += cell;
    }
    return text;
}

// Counts columns up to the first one with no cell in row 0; an unset table has none.
std::int32_t ColumnsOf(const std::unique_ptr<CTextTable>& table) {
    std::int32_t columns = 0;
    while (table && table->GetCell(0, columns))
        ++columns;
    return columns;
}

// Joins the columns into one line, with "T1 : ", "T2 : " before them if `numbered` is set. A
// single column needs no number and is returned plain. Without columns the result is empty and the
// table is never dereferenced, so it may be null.
std::string TrackSummary(const std::unique_ptr<CTextTable>& table, bool numbered) {
    const std::int32_t columns = ColumnsOf(table);
    if (numbered && columns == 1)
        return JoinColumn(*table, 0);
    std::string text;
    for (std::int32_t column = 0; column < columns; ++column) {
        if (numbered)
            text += Printf("T%ld : ", L(column + 1));
        text += JoinColumn(*table, column);
    }
    return text;
}

} // namespace

bool CRecordingInformation::ComposeSummaries() {
    // Splitters and lasers need the track numbers added here; filter and pinhole cells already
    // carry them where the tracks differ.
    if (!m_beamSplitters.Assign(TrackSummary(m_beamSplitterTable, true)) ||
        !m_wavelengths.Assign(TrackSummary(m_laserTable, true)) ||
        !m_filters.Assign(TrackSummary(m_filterTable, false)) ||
        !m_pinholes.Assign(TrackSummary(m_pinholeTable, false)))
        return false;
    // Packed only after the four summaries are set. An empty block counts as failure, and the
    // former block is replaced only once a new one exists.
    std::vector<std::uint8_t> block = Pack();
    if (block.empty())
        return false;
    m_packed = std::move(block);
    return true;
}

// Prefers the block stored with the record, which avoids loading the parameter tree. If the
// version is too old, or the block is missing, empty or does not unpack, the texts are computed
// again from the whole recording.
bool CRecordingInformation::LoadFromRecord(const char* databasePath, CDaoRecordAccess* records,
                                           std::uint32_t version, const char* column) {
    // Checked before anything is cleared, so a call with a missing argument leaves the present
    // content as it was.
    if (!column || !*column || !records || !databasePath || !*databasePath)
        return false;
    m_packed.clear();
    Clear();
    if (version > kDatabaseVersion14) {
        std::vector<std::uint8_t> block;
        if (records->GetBlob(block, column) && !block.empty()) {
            m_packed = std::move(block);
            if (Unpack(databasePath))
                return true;
        }
    }
    // Cleared a second time because a failed Unpack may already have set some members, and the
    // rejected block must not stay.
    m_packed.clear();
    Clear();
    std::int32_t id = 0;
    (void)records->GetLong(id, "IDRecording", 0, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
    // The load opens the database by its path and does not use `records`, which supplies only the
    // key. It is quiet, so a recording read in part still yields its texts.
    auto scratch = platform::makeCom<COleRecording>();
    const bool filled = LoadFromImageDatabase(*scratch, databasePath, id, true) &&
                        FillFromRecording(*scratch, databasePath);
    // Reached whether or not the load and fill succeeded; by then the texts are held in this
    // object's own members.
    scratch->Disconnect();
    return filled;
}

} // namespace ostra
