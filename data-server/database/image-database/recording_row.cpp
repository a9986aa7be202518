// Reading and writing a recording's row of an image database.
#include <data-server/database/image-database/recording_row.h>

#include <data-server/acquisition/database_columns.h>
#include <data-server/acquisition/ole_recording.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/recording_row_values.h>
#include <data-server/database/image-database/thumbnail_column.h>

#include <platform/base/oledate.h>

#include <array>
#include <chrono>
#include <cmath>
#include <limits>

namespace ostra {

namespace {

// The placeholder is filled with the row's key when the recordset is opened.
constexpr const char* kRecordingById = "SELECT * FROM [Recordings] WHERE [IDRecording] = ?;";
// Used for writing: a new row has no key to select by, so the whole table is opened and the row
// added to it.
constexpr const char* kAllRecordings = "SELECT * FROM [Recordings];";
constexpr double kLargestSpacing = 100000.0;

// Both limits are accepted, so 0 and 100000 are usable while -0.5, 100000.5 and NaN are not.
bool IsUsableSpacing(double spacing) {
    return std::isfinite(spacing) && spacing >= 0.0 && spacing <= kLargestSpacing;
}

// A spacing outside 0 .. 100000 is marked unknown (-1.0), and so is the extent it spans.
void DropUnusableSpacing(double& spacing, double& extent) {
    if (IsUsableSpacing(spacing))
        return;
    spacing = -1.0;
    extent = -1.0;
}

// The column is read first and `complete` tested afterwards. With the operands swapped, the first
// failure would make && skip all later reads and leave their members unset.
void ReadDate(CDaoRecordAccess& records, bool& complete, platform::OleDate& into,
              const char* column, double fallback) {
    complete = records.GetDate(into.value, column, fallback) && complete;
}

// The reader fills a plain integer, so the value goes through a local and is then stored in the
// atomic. The store is relaxed and orders no other memory access.
void ReadAtomic(CColumnReader& read, std::atomic<std::int32_t>& into, const char* column) {
    std::int32_t value = 0;
    read.Long(value, column, 0);
    into.store(value, std::memory_order_relaxed);
}

// Columns every format has.
void ReadBaseColumns(COleRecording& r, CColumnReader& read, CDaoRecordAccess& records,
                     bool& complete) {
    // The value is dropped, because ReadRecordingRow takes m_idRecording from the id it searched
    // for.
    std::int32_t ignoredKey = 0;
    read.Long(ignoredKey, "IDRecording", 0);
    read.Text(r.m_name, "RecordingName");
    read.Text(r.m_description, "Description");
    read.Text(r.m_notes, "Notes");
    read.Text(r.m_sampleData, "SampleData");
    read.Long(r.m_samplesPerLine, "SamplesPerLine", 512);
    read.Long(r.m_linesPerPlane, "LinesPerPlane", 512);
    read.Long(r.m_planesPerVolume, "PlanesPerStack", 1);
    read.Long(r.m_stacksPerRecord, "StacksPerRecord", 1);
    read.Double(r.m_sampleSpacing, "SpacingSample", 1.0);
    read.Double(r.m_lineSpacing, "SpacingLine", 1.0);
    read.Double(r.m_planeSpacing, "SpacingPlane", 1.0);
    read.Double(r.m_rotation, "Rotation", 0.0);
    read.Double(r.m_nutation, "Nutation", 0.0);
    read.Double(r.m_precession, "Precession", 0.0);
    read.Double(r.m_sample0X, "Sample0X", 0.0);
    read.Double(r.m_sample0Y, "Sample0Y", 0.0);
    read.Double(r.m_sample0Z, "Sample0Z", 0.0);
    // The fallback is the moment of reading, unlike the scan start and stop times, which fall back
    // to 0.0.
    ReadDate(records, complete, r.m_sample0Time, "Sample0Time",
             platform::oleDateFromTimePoint(std::chrono::system_clock::now()));
    read.Text(r.m_availableObjective, "IDAvailableObjective");
}

void ReadTriggerColumns(COleRecording& r, CColumnReader& read, CDaoRecordAccess& records,
                        bool& complete, std::uint32_t version) {
    // These columns are read from format 1.6 on. For older formats the two region flags are
    // switched off and nothing is read.
    if (version < kDatabaseVersion16) {
        r.m_useRois = 0;
        r.m_fitFramesizeToRois = 0;
        return;
    }
    read.Text(r.m_startScanTriggerIn, "StartScanTriggerIn");
    read.Text(r.m_stopScanTriggerIn, "StopScanTriggerIn");
    read.Text(r.m_startScanTriggerOut, "StartScanTriggerOut");
    read.Text(r.m_stopScanTriggerOut, "StopScanTriggerOut");
    ReadAtomic(read, r.m_startScanEvent, "StartScanEvent");
    ReadAtomic(read, r.m_stopScanEvent, "StopScanEvent");
    read.Bool(r.m_useRois, "UseROIs", false);
    read.Bool(r.m_fitFramesizeToRois, "ReducedMemoryForROIs", false);
    ReadDate(records, complete, r.m_startScanTime, "StartScanTime", 0.0);
    ReadDate(records, complete, r.m_stopScanTime, "StopScanTime", 0.0);
}

void ReadZoomColumns(COleRecording& r, CColumnReader& read, std::uint32_t version) {
    if (version < kDatabaseVersion14) {
        r.m_zoomX = r.m_zoomY = r.m_zoomZ = -1.0;
        return;
    }
    read.Double(r.m_zoomX, "ZoomX", -1.0);
    read.Double(r.m_zoomY, "ZoomY", -1.0);
    read.Double(r.m_zoomZ, "ZoomZ", -1.0);
    // Written as a negated comparison so that NaN is caught as well as small values. With ZoomX
    // 2.0 and ZoomY at its fallback of -1.0, the Y zoom becomes 2.0; the Z zoom is not adjusted.
    if (!(r.m_zoomY >= 0.01))
        r.m_zoomY = r.m_zoomX;
}

// The stored image geometry; a missing column does not make the row incomplete.
void ReadImageGeometry(COleRecording& r, CDaoRecordAccess& records, std::uint32_t version) {
    // Paired by index with `columns` below, so both lists must keep the same order and length.
    std::int32_t* const fields[] = {&r.m_imagesWidth, &r.m_imagesHeight, &r.m_imagesNumberPlanes,
                                    &r.m_imagesNumberStacks, &r.m_imagesNumberChannels};
    const char* const columns[] = {"ImagesWidth", "ImagesHeight", "ImagesNumberPlanes",
                                   "ImagesNumberStacks", "ImagesNumberChannels"};
    // Formats before 1.3 get -1 in all five members. For later ones the result of GetLong is
    // dropped, which is why a failure here does not touch `complete`.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (version < kDatabaseVersion13)
            *fields[i] = -1;
        else
            (void)records.GetLong(*fields[i], columns[i], -1,
                                  std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
    }
}

// The scan mode and type; formats before 1.4 keep the mode in "Type" and give the data
// channels' sample type through "SampleSize" (returned, 0 for newer formats).
std::int32_t ReadScanModeColumns(COleRecording& r, CColumnReader& read, std::uint32_t version) {
    // Zero tells ReadRecordingRow that it has no sample type to apply to the channels.
    if (version >= kDatabaseVersion14) {
        read.Text(r.m_scanMode, "ScanMode");
        read.Text(r.m_scanType, "ScanType");
        ReadAtomic(read, r.m_scanDirection, "ScanDirection");
        return 0;
    }
    read.Text(r.m_scanMode, "Type");
    r.m_scanType.Empty();
    r.m_scanDirection.store(0, std::memory_order_relaxed);
    // The fallback of 8 means that a row without the column is treated as 8 bits per sample.
    std::int32_t bitsPerSample = 8;
    read.Long(bitsPerSample, "SampleSize", 8);
    // Up to 8 bits give type 1 and anything larger type 2, so 8 returns 1 and 12 returns 2.
    return bitsPerSample < 9 ? 1 : 2;
}

// Tracks, lasers, timers and markers, in the order their tables are read and written; null
// where one cannot be made.
std::array<COleCollectionCommandTarget*, 4> ChildCollections(COleRecording& r) {
    // Both callers test each pointer before using it and count a null as a failure. They also put
    // the load or save ahead of the running result, so one failing collection does not keep the
    // later ones from being tried.
    return {r.GetTracks(), r.GetLasers(), r.GetTimers(), r.GetMarkers()};
}

// The result is dropped, so a date that cannot be stored does not make WriteRecordingRow fail.
void WriteDate(CDaoRecordAccess& records, const platform::OleDate& date, const char* column) {
    (void)records.SetDate(date.value, column, false);
}

// The frame as stored: a mean-of-regions scan keeps its own frame, every other mode the frame
// it scans.
void WriteFrame(COleRecording& r, CColumnWriter& write) {
    // The choice concerns only samples and lines; planes and stacks are written with their
    // effective values in every mode.
    const bool meanOfRoi = r.IsScanMode("MeanOfRoi");
    write.Long(meanOfRoi ? r.m_samplesPerLine : r.GetEffectiveSamplesPerLine(), "SamplesPerLine");
    write.Long(meanOfRoi ? r.m_linesPerPlane : r.GetEffectiveLinesPerPlane(), "LinesPerPlane");
    write.Long(r.GetEffectivePlanesPerVolume(), "PlanesPerStack");
    write.Long(r.GetEffectiveStacksPerRecord(), "StacksPerRecord");
}

// Expects a row already begun with AddNew and does not store it; the caller does that with
// StoreRecordAndReadKey. The key column is left out because it is read back after storing.
void WriteColumns(COleRecording& r, CDaoRecordAccess& records,
                  std::span<const std::uint8_t> thumbnail) {
    CColumnWriter write(records);
    write.Text(r.m_name, "RecordingName");
    write.Text(r.m_description, "Description");
    write.Text(r.m_notes, "Notes");
    write.Text(r.m_user, "User");
    write.Text(r.m_sampleData, "SampleData");
    WriteFrame(r, write);
    write.Double(r.m_sampleSpacing, "SpacingSample");
    write.Double(r.m_lineSpacing, "SpacingLine");
    write.Double(r.m_planeSpacing, "SpacingPlane");
    write.Double(r.m_rotation, "Rotation");
    write.Double(r.m_nutation, "Nutation");
    write.Double(r.m_precession, "Precession");
    write.Double(r.m_sample0X, "Sample0X");
    write.Double(r.m_sample0Y, "Sample0Y");
    write.Double(r.m_sample0Z, "Sample0Z");
    WriteDate(records, r.m_sample0Time, "Sample0Time");
    write.Text(r.m_availableObjective, "IDAvailableObjective");
    write.Double(r.m_zoomX, "ZoomX");
    write.Double(r.m_zoomY, "ZoomY");
    write.Double(r.m_zoomZ, "ZoomZ");
    write.Bool(r.m_isOriginalScanData, "IsOriginalScanData");
    write.Text(r.m_processingSummary, "ProcessingSummary");
    write.Long(r.m_imagesWidth, "ImagesWidth");
    write.Long(r.m_imagesHeight, "ImagesHeight");
    write.Long(r.m_imagesNumberPlanes, "ImagesNumberPlanes");
    write.Long(r.m_imagesNumberStacks, "ImagesNumberStacks");
    write.Long(r.m_imagesNumberChannels, "ImagesNumberChannels");
    // An empty thumbnail means there is none, and the column is then not touched.
    if (!thumbnail.empty())
        (void)WriteThumbnailColumn(records, thumbnail, "Thumbnail");
    (void)records.SetString(StoredScanMode(r.m_scanMode.GetString()), "ScanMode", false);
    write.Text(r.m_scanType, "ScanType");
    write.Text(r.m_startScanTriggerIn, "StartScanTriggerIn");
    write.Text(r.m_stopScanTriggerIn, "StopScanTriggerIn");
    write.Text(r.m_startScanTriggerOut, "StartScanTriggerOut");
    write.Text(r.m_stopScanTriggerOut, "StopScanTriggerOut");
    write.Long(r.m_startScanEvent.load(std::memory_order_relaxed), "StartScanEvent");
    write.Long(r.m_stopScanEvent.load(std::memory_order_relaxed), "StopScanEvent");
    WriteDate(records, r.m_startScanTime, "StartScanTime");
    WriteDate(records, r.m_stopScanTime, "StopScanTime");
    write.Bool(r.m_useRois, "UseROIs");
    write.Bool(r.m_fitFramesizeToRois, "ReducedMemoryForROIs");
    write.Bool(r.m_timeSeries, "Timeseries");
    write.Text(r.m_specialScanMode, "SpecialScanMode");
    write.Long(r.m_scanDirection.load(std::memory_order_relaxed), "ScanDirection");
    // The block is written as it stands, so it must be up to date before the call. When it is
    // empty the column is left alone.
    if (!r.m_fastViewBlock.empty())
        (void)records.SetBlob(r.m_fastViewBlock.data(),
                              static_cast<std::int64_t>(r.m_fastViewBlock.size()),
                              "FastViewInformation", false);
}

} // namespace

// The result says whether the row was found, `complete` whether everything belonging to it could
// be read. With kUnreadable or kNoSuchRow neither `complete` nor the recording's members have been
// changed, so `complete` means something only with kRead.
RowRead ReadRecordingRow(COleRecording& r, bool& complete, CDaoRecordAccess& database,
                         std::uint32_t version, std::int32_t id) {
    // Held until the function returns, so the columns, the child collections and the sample types
    // change under one lock.
    CTreeLock lock(r.GetTreeLockTarget());
    CDaoRecordAccess records(CDaoRecordAccess::ShareDatabase{}, database);
    if (!records.OpenRecordset(kRecordingById, {platform::Value(id)}))
        return RowRead::kUnreadable;
    if (!records.MoveTo(0, true))
        return RowRead::kNoSuchRow;
    // A block left from earlier contents would not match the row about to be read, and this
    // function does not load the new one.
    r.m_fastViewBlock.clear();
    complete = true;
    CColumnReader read(records, complete);
    ReadBaseColumns(r, read, records, complete);
    if (version >= kDatabaseVersion24)
        read.Text(r.m_user, "User");
    else
        r.m_user.Empty();
    ReadTriggerColumns(r, read, records, complete, version);
    ReadZoomColumns(r, read, version);
    read.Bool(r.m_isOriginalScanData, "IsOriginalScanData", false);
    read.Text(r.m_processingSummary, "ProcessingSummary");
    ReadImageGeometry(r, records, version);
    // Kept until the end, because the type can be applied only after the child collections have
    // been loaded.
    const std::int32_t oldSampleType = ReadScanModeColumns(r, read, version);
    read.Bool(r.m_timeSeries, "Timeseries", false);
    read.Text(r.m_specialScanMode, "SpecialScanMode");
    // Must follow the reading of the spacings. A line spacing of 250000 turns both itself and
    // m_planeHeight into -1.0, while a usable spacing leaves its extent as it was.
    DropUnusableSpacing(r.m_sampleSpacing, r.m_planeWidth);
    DropUnusableSpacing(r.m_lineSpacing, r.m_planeHeight);
    DropUnusableSpacing(r.m_planeSpacing, r.m_volumeDepth);
    r.m_idRecording = id;
    // The recording's own row is finished with here; the child collections below read through
    // `database` with the same id.
    records.CloseRecordset();

    // A format without one of the tables leaves the recording incomplete.
    for (COleCollectionCommandTarget* collection : ChildCollections(r))
        complete = collection && collection->LoadFromDatabase(database, version, id) && complete;
    // Comes after the loading so that the loaders cannot overwrite the types set here, and so that
    // the channel count is that of the loaded recording. A channel that refuses the type does not
    // affect `complete`.
    if (oldSampleType != 0)
        for (std::int32_t i = 0, n = r.GetNumberOfChannels(); i < n; ++i)
            (void)r.SetDataChannelSampleType(i, oldSampleType);
    return RowRead::kRead;
}

// False can mean that no row was stored, or that the row was stored but a child collection was
// not. In the second case m_idRecording already holds the new key, and nothing here removes the
// row again.
bool WriteRecordingRow(COleRecording& r, CDaoRecordAccess& database, std::uint32_t version,
                       std::span<const std::uint8_t> thumbnail) {
    CTreeLock lock(r.GetTreeLockTarget());
    CDaoRecordAccess records(CDaoRecordAccess::ShareDatabase{}, database);
    if (!records.OpenRecordset(kAllRecordings) || !records.AddNew())
        return false;
    WriteColumns(r, records, thumbnail);
    std::int32_t key = 0;
    // The key is known only once the row is stored, and the child collections need it to refer to
    // their recording, so they are saved afterwards.
    if (!StoreRecordAndReadKey(records, key, "IDRecording"))
        return false;
    r.m_idRecording = key;
    records.CloseRecordset();

    // Turns false at the first collection that is null or fails to save, and stays false.
    bool all = true;
    for (COleCollectionCommandTarget* collection : ChildCollections(r))
        all = collection && collection->SaveToDatabase(database, version, key) && all;
    return all;
}

} // namespace ostra
