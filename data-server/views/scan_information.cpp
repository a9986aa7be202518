// The rows of the scan-information bar.
#include <data-server/views/scan_information.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/core/text_table.h>
#include <data-server/database/image-database/acquisition_texts.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/print_info_texts.h>
#include <data-server/views/view_image_info.h>

#include <cstdio>

namespace ostra {

namespace {

// Turns a recording's parameters and an image's geometry into the label and value texts of the
// scan-information rows. ReadScanInformation first copies what is needed from the containers and
// the recording into a ScanInformationSource, and the value functions work from that copy.
// ShownScanInformation walks kRows in order, asks the options through the row's member pointer
// whether the row is on, and pairs its label with the value. FillScanInformationTable writes these
// pairs into cells. A missing text travels up as nullopt and ends the list at that row.
constexpr std::int32_t kContinuous = 0x7FFFFFFF;
// Voxel sizes are kept in metres, so 2.5e-7 times this factor prints as 0.25.
constexpr double kMicrometres = 1e6;

// The order here is the order shown. Each number must also be known to ScanInformationValue, as a
// case or through kAcquisitionRows; otherwise the row has no value and the list stops there.
constexpr ScanInformationRow kRows[] = {
    {1, 270, &COptionsPipe::GetStatusDisplayScanMode, &COptionsPipe::GetStatusPrintScanMode},
    {2, 271, &COptionsPipe::GetStatusDisplayVoxelSize, &COptionsPipe::GetStatusPrintVoxelSize},
    {3, 272, &COptionsPipe::GetStatusDisplayScanField, &COptionsPipe::GetStatusPrintScanField},
    {4, 273, &COptionsPipe::GetStatusDisplayZoom, &COptionsPipe::GetStatusPrintZoom},
    {5, 274, &COptionsPipe::GetStatusDisplayObjective, &COptionsPipe::GetStatusPrintObjective},
    {6, 275, &COptionsPipe::GetStatusDisplayScanSpeed, &COptionsPipe::GetStatusPrintScanSpeed},
    {7, 276, &COptionsPipe::GetStatusDisplayPosition, &COptionsPipe::GetStatusPrintPosition},
    {8, 672, &COptionsPipe::GetStatusDisplayAverage, &COptionsPipe::GetStatusPrintAverage},
    {9, 277, &COptionsPipe::GetStatusDisplayDetectorGain,
     &COptionsPipe::GetStatusPrintDetectorGain},
    {10, 283, &COptionsPipe::GetStatusDisplayAmplifierGain,
     &COptionsPipe::GetStatusPrintAmplifierGain},
    {11, 284, &COptionsPipe::GetStatusDisplayAmplifierOffset,
     &COptionsPipe::GetStatusPrintAmplifierOffset},
    {12, 278, &COptionsPipe::GetStatusDisplayPinhole, &COptionsPipe::GetStatusPrintPinhole},
    {13, 279, &COptionsPipe::GetStatusDisplayFilters, &COptionsPipe::GetStatusPrintFilters},
    {14, 280, &COptionsPipe::GetStatusDisplayBeamSplitters,
     &COptionsPipe::GetStatusPrintBeamSplitters},
    {15, 281, &COptionsPipe::GetStatusDisplayLasers, &COptionsPipe::GetStatusPrintLasers},
    {16, 282, &COptionsPipe::GetStatusDisplayProcessingSummary,
     &COptionsPipe::GetStatusPrintProcessingSummary},
    {17, 736, &COptionsPipe::GetStatusDisplayUser, &COptionsPipe::GetStatusPrintUser},
};

// Where rows 6, 7 and 9 to 15 keep their texts in the source.
constexpr std::int32_t kAcquisitionRows[] = {6, 7, 9, 10, 11, 12, 13, 14, 15};

// Nullopt marks a text that was not found, which callers treat differently from an empty one.
std::optional<std::string> Loaded(std::uint32_t id) {
    const char* text = FindResourceText(id);
    if (!text)
        return std::nullopt;
    return std::string(text);
}

// The arguments must match the format exactly, since they go through varargs; this is why counts
// are passed as long for %ld. Results longer than 255 characters are cut, still with a terminating
// zero.
template <class... A>
std::string Printed(const char* format, A... arguments) {
    char text[256];
    std::snprintf(text, sizeof text, format, arguments...);
    return text;
}

std::string ScalingValue(const ScanInformationSource& s) {
    const double x = s.voxelX * kMicrometres;
    const double y = s.voxelY * kMicrometres;
    const double z = s.voxelZ * kMicrometres;
    if (ImageScanKind::IsOneOf(s.scanKind, {1, 4, 8, 9}))
        return Printed("X: %0.2lf \xC2\xB5m\nZ: %0.2lf \xC2\xB5m", x, z);
    if (ImageScanKind::IsOneOf(s.scanKind, {2, 7}))
        return Printed("%0.2lf \xC2\xB5m", x);
    // Kind 6 shows the voxel size of the source container when one was read, and falls back to the
    // image's own otherwise.
    if (s.scanKind == 6) {
        const double sx = (s.hasSource ? s.sourceVoxelX : s.voxelX) * kMicrometres;
        const double sy = (s.hasSource ? s.sourceVoxelY : s.voxelY) * kMicrometres;
        return Printed("X: %0.2lf \xC2\xB5m\nY: %0.2lf \xC2\xB5m", sx, sy);
    }
    if (s.planes > 1)
        return Printed("X: %0.2lf \xC2\xB5m\nY: %0.2lf \xC2\xB5m\nZ: %0.2lf \xC2\xB5m", x, y, z);
    return Printed("X: %0.2lf \xC2\xB5m\nY: %0.2lf \xC2\xB5m", x, y);
}

std::string StackSizeValue(const ScanInformationSource& s) {
    // Extent is count times voxel size: 512 samples of 0.25 µm give 128.0.
    const double x = s.samples * s.voxelX * kMicrometres;
    if (ImageScanKind::IsOneOf(s.scanKind, {1, 4, 8, 9}))
        return Printed("X: %0.1lf \xC2\xB5m\nZ: %0.1lf \xC2\xB5m", x,
                       s.planes * s.voxelZ * kMicrometres);
    if (ImageScanKind::IsOneOf(s.scanKind, {2, 7}))
        return Printed("%0.1lf \xC2\xB5m", x);
    if (s.scanKind == 6) {
        if (s.hasSource)
            return Printed("X: %0.1lf \xC2\xB5m\nY: %0.1lf \xC2\xB5m",
                           s.sourceSamples * s.sourceVoxelX * kMicrometres,
                           s.sourceLines * s.sourceVoxelY * kMicrometres);
        // Without a source the recording's frame size stands in for the image's own sample and
        // line counts.
        return Printed("X: %0.1lf \xC2\xB5m\nY: %0.1lf \xC2\xB5m",
                       s.frameWidth * s.voxelX * kMicrometres,
                       s.frameHeight * s.voxelY * kMicrometres);
    }
    const double y = s.lines * s.voxelY * kMicrometres;
    // Here Z is the distance from the first plane to the last, so 11 planes 0.5 µm apart give 5.0.
    if (s.planes > 1)
        return Printed("X: %0.1lf \xC2\xB5m\nY: %0.1lf \xC2\xB5m\nZ: %0.1lf \xC2\xB5m", x, y,
                       (s.planes - 1) * s.voxelZ * kMicrometres);
    return Printed("X: %0.1lf \xC2\xB5m\nY: %0.1lf \xC2\xB5m", x, y);
}

std::string ZoomValue(const ScanInformationSource& s) {
    // One number is enough for these kinds and whenever both zooms are equal.
    if (ImageScanKind::IsOneOf(s.scanKind, {1, 2, 4, 7, 8, 9}) || s.zoomX == s.zoomY)
        return Printed("%0.1lf", s.zoomX);
    return Printed("X: %0.1lf\nY: %0.1lf", s.zoomX, s.zoomY);
}

std::optional<std::string> AverageValue(const ScanInformationSource& s) {
    // The first count of 2 or more wins, in the order frame sum, frame average, line sum, line
    // average. With frameSum 1, frameAverage 4 and lineAverage 2 the text is "Frame 4". The
    // continuous marker is tested before printing, because it would otherwise appear as a huge
    // number.
    if (s.frameSum >= 2)
        return s.frameSum == kContinuous ? Loaded(StringId::kFrameSumContinuousText)
                                         : Printed("Frame sum %ld", long{s.frameSum});
    if (s.frameAverage >= 2)
        return s.frameAverage == kContinuous ? Loaded(StringId::kFrameContinuousText)
                                             : Printed("Frame %ld", long{s.frameAverage});
    if (s.lineSum >= 2)
        return Printed("Line sum %ld", long{s.lineSum});
    if (s.lineAverage >= 2)
        return Printed("Line %ld", long{s.lineAverage});
    return Loaded(StringId::kAverageNoneText);
}

// Every step of the history on a line of its own, without its trailing blanks; steps of fewer
// than two characters are left out.
std::string ProcessingValue(const std::string& history) {
    std::string value;
    std::size_t start = 0;
    // The bound includes size() so that a history ending in an arrow gets a last pass with an
    // empty step, for which substr is still valid. "Crop ->Filter->" yields "Crop", "Filter" and
    // an empty step that is dropped.
    while (start <= history.size()) {
        const std::size_t arrow = history.find("->", start);
        std::string step =
            history.substr(start, arrow == std::string::npos ? std::string::npos : arrow - start);
        while (!step.empty() && step.back() == ' ')
            step.pop_back();
        if (step.size() >= 2) {
            // The line break goes before each kept step but the first, so dropped steps leave no
            // blank lines and the value has no trailing break.
            if (!value.empty())
                value += '\n';
            value += step;
        }
        if (arrow == std::string::npos)
            break;
        start = arrow + 2;
    }
    return value;
}

} // namespace

std::span<const ScanInformationRow> ScanInformationRows() {
    return kRows;
}

std::optional<std::string> ScanInformationValue(std::int32_t row, const ScanInformationSource& s) {
    switch (row) {
    case 1:
        return FormatInfoScanMode(s, true);
    case 2:
        return ScalingValue(s);
    case 3:
        return StackSizeValue(s);
    case 4:
        return ZoomValue(s);
    case 5:
        return s.objective;
    case 8:
        return AverageValue(s);
    case 16:
        return ProcessingValue(s.processing);
    case 17:
        return s.user;
    default:
        // The position in kAcquisitionRows is also the index into s.acquisition: row 9 is at
        // position 2 and reads acquisition[2]. An empty string there still counts as a value, so
        // the row is shown with its label; only an unknown number gives nullopt.
        for (std::size_t i = 0; i < std::size(kAcquisitionRows); ++i)
            if (kAcquisitionRows[i] == row)
                return s.acquisition[i];
        return std::nullopt;
    }
}

std::vector<ShownScanRow> ShownScanInformation(COptionsPipe& options,
                                               const ScanInformationSource& s, bool* complete,
                                               bool printed) {
    std::vector<ShownScanRow> shown;
    if (complete)
        *complete = true;
    for (const ScanInformationRow& row : kRows) {
        // The same walk serves bar and preview; `printed` only selects which member pointer is
        // called on the options.
        if (!(options.*(printed ? row.printOption : row.option))())
            continue;
        constexpr std::int32_t kStackSizeRow = 3;
        const std::optional<std::string> label = Loaded(row.labelId);
        std::optional<std::string> value;
        // The value is made only once the label was found. Row 3 is the one row whose printed
        // value differs from the bar's.
        if (label)
            value = printed && row.number == kStackSizeRow ? FormatInfoStackSize(s)
                                                           : ScanInformationValue(row.number, s);
        // The walk stops instead of skipping the row, and the rows collected so far are still
        // returned.
        if (!label || !value) {
            if (complete)
                *complete = false;
            break;
        }
        shown.push_back({*label, *value});
    }
    return shown;
}

bool FillScanInformationTable(CTextTable& table, COptionsPipe& options,
                              const ScanInformationSource& s) {
    bool complete = true;
    const std::vector<ShownScanRow> rows = ShownScanInformation(options, s, &complete);
    // Table rows count the shown rows, not their numbers: with only rows 1, 4 and 5 on, they fill
    // table rows 0, 1 and 2.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto r = static_cast<std::int32_t>(i);
        if (!table.SetCell(r, 0, rows[i].label.c_str()) ||
            !table.SetCell(r, 1, rows[i].value.c_str()))
            return false;
    }
    // False here still leaves the rows before the missing text in the table.
    return complete;
}

// Either pointer may be null; the fields it would have filled then keep their defaults, such as
// one sample, line and plane.
ScanInformationSource ReadScanInformation(CImageContainer* image, CImageContainer* source) {
    ScanInformationSource s;
    if (image) {
        s.hasImage = true;
        s.scanKind = image->m_scanType;
        image->GetVoxelSize(s.voxelX, s.voxelY, s.voxelZ);
        const ImageDimensions d = image->GetDimensions();
        s.samples = static_cast<std::int32_t>(d.samples);
        s.lines = static_cast<std::int32_t>(d.lines);
        s.planes = static_cast<std::int32_t>(d.planes);
        image->GetOrigin(s.originX, s.originY, s.originZ);
    }
    if (source) {
        s.hasSource = true;
        // Only X and Y of the source are used; `z` just receives the third output.
        double z = 0;
        source->GetVoxelSize(s.sourceVoxelX, s.sourceVoxelY, z);
        const ImageDimensions d = source->GetDimensions();
        s.sourceSamples = static_cast<std::int32_t>(d.samples);
        s.sourceLines = static_cast<std::int32_t>(d.lines);
    }
    // Held in a local so that the parameters object stays alive while the recording obtained from
    // it is read below.
    const std::shared_ptr<IContainerRecording> parameters =
        image ? image->GetAcquisitionParameters() : nullptr;
    COleRecording* r = RecordingOf(parameters.get());
    // Without a recording the geometry read so far is returned, and all acquisition texts, the
    // position included, stay empty.
    if (!r)
        return s;
    s.hasRecording = true;
    s.scanMode = r->Read(&COleRecording::m_scanMode).GetString();
    s.zScanMethod = r->Read(&COleRecording::m_specialScanMode).GetString();
    s.objective = r->Read(&COleRecording::m_availableObjective).GetString();
    s.processing = r->Read(&COleRecording::m_processingSummary).GetString();
    s.user = r->Read(&COleRecording::m_user).GetString();
    s.timeSeries = r->Read(&COleRecording::m_timeSeries) != 0;
    s.zoomX = r->Read(&COleRecording::m_zoomX);
    s.zoomY = r->Read(&COleRecording::m_zoomY);
    s.frameWidth = r->Read(&COleRecording::m_samplesPerLine);
    s.frameHeight = r->Read(&COleRecording::m_linesPerPlane);
    s.frameSum = r->GetSamplingNumberMethod2();
    s.frameAverage = r->GetSamplingNumberMethodOther();
    s.lineSum = r->GetSamplingNumberMode1Method2();
    s.lineAverage = r->GetSamplingNumberMode1();
    using Formatter = bool (*)(CSafeString&, COleRecording*);
    // Rows 6 and 9 to 15; the position of row 7 is the print preview's text.
    const Formatter formatters[] = {FormatPixelTimeText,       nullptr,
                                    FormatDetectorGainText,    FormatAmplifierGainText,
                                    FormatAmplifierOffsetText, FormatPinholesText,
                                    FormatFiltersText,         FormatBeamSplittersText,
                                    FormatLaserLinesText};
    // The formatters stand in the order of kAcquisitionRows, so entry i fills acquisition[i];
    // reordering one list means reordering the other. A formatter that returns false leaves its
    // text empty.
    for (std::size_t i = 0; i < std::size(formatters); ++i) {
        CSafeString text;
        if (formatters[i] && formatters[i](text, r))
            s.acquisition[i] = text.GetString();
    }
    // Index 1 is row 7, which the null formatter left out. It is filled last because it is made
    // from `s` itself, after the other fields have been read.
    if (image)
        s.acquisition[1] = FormatInfoPosition(s);
    return s;
}

} // namespace ostra
