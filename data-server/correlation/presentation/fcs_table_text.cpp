/*
 * Combines the measure task of data set 0 with the table's export, derives a file name from the
 * same task and writes the text atomically.
 */
#include <data-server/correlation/presentation/fcs_table_text.h>

#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/presentation/fcs_result_table.h>

#include <platform/base/paths.h>

namespace ostra {

namespace {

std::string MeasureTask(CFcsDataContainer* data) {
    CSafeString task;
    if (data && data->GetMeasureTask(0, task) && task.GetString())
        return task.GetString();
    return {};
}

} // namespace

// `text` is assigned only after a successful export. Without a measure task its first line is
// empty.
bool MakeFcsTableText(CFcsDataContainer* data, CFcsResultTable& table, std::string& text) {
    std::string body;
    if (!table.ExportText(body))
        return false;
    text = MeasureTask(data) + "\r\n" + body;
    return true;
}

// "a/b" gives "a_b.txt". The cast keeps bytes from 0x80 up, negative where char is signed, from
// counting as control characters.
std::string FcsTableFileName(CFcsDataContainer* data) {
    std::string name = MeasureTask(data);
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return name + ".txt";
}

bool SaveFcsTableText(const std::filesystem::path& file, const std::string& text,
                      std::string& error) {
    const platform::Status written = platform::writeFileAtomically(file, text);
    if (written.ok())
        return true;
    error = written.message();
    return false;
}

} // namespace ostra
