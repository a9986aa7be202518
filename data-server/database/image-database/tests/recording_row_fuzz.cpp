// Fuzz entry for reading a recording's row: whatever values a Recordings row holds (any type in
// any column, NaN and infinite numbers, long texts, blobs), the row loads in every format, its
// spacings are -1.0 or within 0 .. 100000 with their extents following, the zooms follow their
// rules, and the recording can be written back as a new row.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_row.h>

#include <platform/database/database.h>

#include "../../../../fuzz/fuzz_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace ostra::fuzz {

namespace {

using platform::Value;

// Input bytes are consumed in this column order, so adding, removing or moving a name changes what
// a saved input stands for. The names are pasted into the SQL text between brackets, while their
// values go in as parameters.
constexpr const char* kColumns[] = {
    "RecordingName", "SamplesPerLine", "LinesPerPlane", "PlanesPerStack", "StacksPerRecord",
    "SpacingSample", "SpacingLine",    "SpacingPlane",  "Sample0Time",    "ZoomX",
    "ZoomY",         "ZoomZ",          "ImagesWidth",   "ScanMode",       "UseROIs",
    "StartScanTime", "ScanDirection",  "User"};
// The values lie on both sides of the two limits checked below, 0x10003 for the image width and
// 0x10004 for the zooms. A version byte of 7 gives index 7 % 5 = 2, which is 0x10004.
constexpr std::array<std::uint32_t, 5> kVersions = {0, 0x10003, 0x10004, 0x10006, 0x20004};

// One value of each kind from the input: a kind byte, then up to 8 bytes (texts and blobs take
// a length byte first).
Value NextValue(const std::uint8_t*& data, std::size_t& size) {
    // Copies no more than what is left, so a short input fills only the first bytes of its target.
    // The rest keeps its initial zero, which is why each target is initialised before the call.
    const auto take = [&](void* into, std::size_t n) {
        n = n < size ? n : size;
        std::memcpy(into, data, n);
        data += n;
        size -= n;
    };
    std::uint8_t kind = 0;
    take(&kind, 1);
    // Once the input is used up, kind stays 0 and all remaining columns get an empty Value. Kinds
    // 4 and 5 share the default branch, since text and blob are read alike.
    switch (kind % 6) {
    case 0:
        return Value();
    case 1: {
        std::int64_t n = 0;
        take(&n, sizeof n);
        return Value::fromInteger(n);
    }
    case 2: {
        double d = 0.0;
        // The raw bit pattern is copied, which is how NaN, infinities and denormals get into a
        // column.
        take(&d, sizeof d);
        return Value(d);
    }
    case 3: {
        double d = 0.0;
        take(&d, sizeof d);
        return Value::date(d);
    }
    default: {
        std::uint8_t length = 0;
        take(&length, 1);
        // The length is cut to the bytes left: a length byte of 200 with 10 bytes remaining gives
        // a 10-byte value, not one padded with zeros.
        std::string bytes(length < size ? length : size, '\0');
        take(bytes.data(), bytes.size());
        if (kind % 6 == 4)
            return Value(bytes);
        return Value(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    }
}

// A spacing of -1.0 demands an extent of -1.0 as well. NaN fails each of the comparisons, so a NaN
// spacing that was kept makes this return false.
bool SpacingAndExtentValid(double spacing, double extent) {
    if (spacing == -1.0)
        return extent == -1.0;
    return spacing >= 0.0 && spacing <= 100000.0;
}

} // namespace

int RecordingRowOneInput(const std::uint8_t* data, std::size_t size) {
    // The process id keeps fuzz processes running side by side off each other's file. Within one
    // process the path repeats for each input, so a leftover file is removed before the new one is
    // made.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kyr_recording_row_fuzz_" + std::to_string(::getpid()) + ".mdb"))
                                 .string();
    std::filesystem::remove(path);
    FUZZ_CHECK(CreateEmptyUserDatabase(path.c_str()), "the empty database could not be made");

    std::uint8_t versionByte = 0;
    if (size > 0) {
        versionByte = *data++;
        --size;
    }
    const std::uint32_t version = kVersions[versionByte % kVersions.size()];
    std::vector<Value> values;
    std::string sql = "INSERT INTO [Recordings] ([IDRecording]";
    // The key is the literal 5 and takes no parameter mark; the read below asks for the same key.
    std::string marks = "VALUES (5";
    for (const char* column : kColumns) {
        // Each pass adds one value, one name and one mark, which keeps the three lists in step.
        values.push_back(NextValue(data, size));
        sql += ", [";
        sql += column;
        sql += "]";
        marks += ", ?";
    }
    sql += ") ";
    sql += marks;
    sql += ")";
    {
        // The enclosing block ends this connection's lifetime before CDaoRecordAccess opens the
        // same file.
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        FUZZ_CHECK(db.ok(), "the database could not be opened");
        FUZZ_CHECK(db->execute(sql, values).ok(), "the row could not be inserted");
    }

    auto recording = platform::makeCom<COleRecording>();
    CDaoRecordAccess database;
    FUZZ_CHECK(database.OpenDatabase(path.c_str(), true), "the database could not be opened");
    bool complete = true;
    FUZZ_CHECK(ReadRecordingRow(*recording, complete, database, version, 5) == RowRead::kRead,
               "the row was lost");
    FUZZ_CHECK(recording->m_idRecording == 5, "the key was not taken");
    const COleRecording& r = *recording;
    FUZZ_CHECK(SpacingAndExtentValid(r.m_sampleSpacing, r.m_planeWidth) &&
                   SpacingAndExtentValid(r.m_lineSpacing, r.m_planeHeight) &&
                   SpacingAndExtentValid(r.m_planeSpacing, r.m_volumeDepth),
               "a spacing outside its range was kept");
    // From 0x10004 on, ZoomY must be at least 0.01 or equal to ZoomX, so a stored ZoomY of 0.005
    // may not survive beside a ZoomX of 2.
    if (version < 0x10004)
        FUZZ_CHECK(r.m_zoomX == -1.0 && r.m_zoomY == -1.0 && r.m_zoomZ == -1.0,
                   "an old format got zooms");
    else
        FUZZ_CHECK(r.m_zoomY >= 0.01 || r.m_zoomY == r.m_zoomX, "ZoomY below 0.01 was kept");
    if (version < 0x10003)
        FUZZ_CHECK(r.m_imagesWidth == -1, "an old format got an image geometry");

    // Format 2.4 has every column the writer names.
    FUZZ_CHECK(WriteRecordingRow(*recording, database, 0x20004, {}), "the row was not written");
    database.Close();
    recording->Disconnect();
    std::filesystem::remove(path);
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
// libFuzzer calls this symbol for each input. Defining KYR_FUZZ_REPLAY leaves it out, and
// RecordingRowOneInput remains to be called directly.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::RecordingRowOneInput(data, size);
}
#endif
