// Taking the history's lines apart and putting them together.
#include <pinhole/program/shell/history_text.h>

#include <pinhole/shared/history_line.h>
#include <pinhole/shared/x_string.h>

#include <platform/base/codepage.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>

namespace irisett {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string TimeOfDay(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[16] = {};
    const std::size_t length = std::strftime(text, sizeof text, "%H:%M", &local);
    return std::string(text, length);
}

// mktime of a local date and time, without the zone's re-reading that mktime does on every call
// (a look at the zone file each time: two of them for every line of a history file). Where the
// offset from UTC is the same two days before the day and three after its start, the answer is
// the one time whose local fields are these; near a change of daylight saving, and for fields
// out of range, mktime decides. The caller has called tzset() since the zone last changed;
// `days` (when given) keeps each day's offset, LONG_MIN where it is not the same.
using DayOffsets = std::map<std::int64_t, long>;
std::time_t LocalTimeOf(std::tm local, DayOffsets* days) {
    std::tm utc = local;
    utc.tm_isdst = 0;
    const std::time_t wall = timegm(&utc);
    constexpr std::time_t kDay = 24 * 3600;
    const auto offsetAt = [](std::time_t time) {
        std::tm at{};
        return localtime_r(&time, &at) != nullptr ? at.tm_gmtoff : LONG_MIN;
    };
    const std::int64_t day = wall / kDay - (wall % kDay < 0 ? 1 : 0);
    const auto sameOffset = [&] {
        const std::time_t start = static_cast<std::time_t>(day * kDay);
        const long before = offsetAt(start - 2 * kDay);
        return before == offsetAt(start + 3 * kDay) ? before : LONG_MIN;
    };
    long offset = LONG_MIN;
    if (days == nullptr) {
        offset = sameOffset();
    } else {
        auto known = days->find(day);
        if (known == days->end())
            known = days->emplace(day, sameOffset()).first;
        offset = known->second;
    }
    if (wall != static_cast<std::time_t>(-1) && offset != LONG_MIN) {
        const std::time_t time = wall - offset;
        std::tm check{};
        if (localtime_r(&time, &check) != nullptr && check.tm_gmtoff == offset &&
            check.tm_year == local.tm_year && check.tm_mon == local.tm_mon &&
            check.tm_mday == local.tm_mday && check.tm_hour == local.tm_hour &&
            check.tm_min == local.tm_min && check.tm_sec == local.tm_sec)
            return time;
    }
    // mktime settles a time that comes twice (the hour the clocks go back) by its previous
    // call's offset: the reader has always converted 2 January 1970 just before, which picks
    // the later, standard-time one.
    (void)DefaultHistoryTime();
    return std::mktime(&local);
}

// ParseHistoryTime without its tzset(), `none` standing for DefaultHistoryTime().
std::time_t ParseTime(std::string_view text, std::time_t none, DayOffsets* days);

bool IsRuleLine(std::string_view line) {
    return line.rfind("-----+-----+", 0) == 0;
}

// The data line's entry, or nothing for a line the reader does not take.
// What one reading of a file learns once: a new entry to copy (its constructor's clock call
// costs as much as a line) and whether each date field seen is a date.
struct ReadingState {
    CChannelEntry blank;
    std::map<std::string, bool, std::less<>> dates;
    DayOffsets days;
};

// The first fields of a data line, as HistoryField cuts them, in one pass.
std::array<std::string_view, 7> FieldsOf(std::string_view line) {
    std::array<std::string_view, 7> fields{};
    std::size_t begin = 0;
    for (std::string_view& field : fields) {
        const std::size_t at = line.find('|', begin);
        field = line.substr(begin, at == std::string_view::npos ? at : at - begin);
        if (at == std::string_view::npos)
            break;
        begin = at + 1;
    }
    return fields;
}

std::unique_ptr<CChannelEntry> EntryOf(std::string_view line, ReadingState& state) {
    const CChannelEntry& blank = state.blank;
    const std::array<std::string_view, 7> field = FieldsOf(line);
    const std::string keyField(field[0]);
    if (keyField.find_first_not_of(' ') == std::string::npos)
        return nullptr;
    const std::int32_t key = pinhole::LeadingInteger(keyField);
    if (key < kLowestHistoryKey || key > kHighestHistoryKey)
        return nullptr;
    auto entry = std::make_unique<CChannelEntry>(blank);
    const std::time_t none = blank.m_Time;
    entry->m_lKey = key;
    entry->m_lX = pinhole::LeadingInteger(field[1]);
    entry->m_lY = pinhole::LeadingInteger(field[2]);
    entry->m_dIntensity = pinhole::LeadingReal(field[3]);
    entry->m_strDate = pinhole::CXString(std::string(field[4])).TrimSpaces();
    // The date comes from the date field alone, digits and points: a time field cannot stand in
    // for a date that field lacks, nor a date field carry a time, or the rewrite would not read
    // back as it was written.
    auto known = state.dates.find(entry->m_strDate);
    if (known == state.dates.end())
        known = state.dates
                    .emplace(entry->m_strDate,
                             !entry->m_strDate.empty() &&
                                 entry->m_strDate.find_first_not_of("0123456789.") ==
                                     std::string::npos &&
                                 ParseTime(entry->m_strDate + " 00:00", none, &state.days) != none)
                    .first;
    const bool dated = known->second;
    entry->m_Time =
        dated ? ParseTime(entry->m_strDate + std::string(field[5]), none, &state.days) : none;
    entry->m_strSortKey = keyField + std::to_string(static_cast<long long>(entry->m_Time));
    entry->m_strRemark = pinhole::CXString(std::string(field[6])).TrimSpaces();
    return entry;
}

std::time_t ParseTime(std::string_view text, std::time_t none, DayOffsets* days) {
    const pinhole::CXString whole{std::string(text)};
    const std::int32_t day = pinhole::LeadingInteger(whole.GetFieldByChar(0, '.'));
    if (day == 0)
        return none;
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = pinhole::LeadingInteger(whole.GetFieldByChar(1, '.')) - 1;
    local.tm_year =
        pinhole::LeadingInteger(whole.GetFieldByChar(2, '.').GetFieldByChar(0, ' ')) - 1900;
    const std::int32_t blank = whole.FindCharFrom(' ', 0);
    if (blank >= 0) {
        const std::int32_t colon = whole.FindCharFrom(':', blank);
        const std::size_t end = colon >= 0 ? static_cast<std::size_t>(colon) : whole.size();
        local.tm_hour = pinhole::LeadingInteger(std::string_view(whole).substr(
            static_cast<std::size_t>(blank) + 1, end - static_cast<std::size_t>(blank) - 1));
    }
    local.tm_min = pinhole::LeadingInteger(whole.GetFieldByChar(1, ':'));
    local.tm_isdst = -1;
    // A date no clock can have reads as none: the system's conversion of such dates is not
    // stable from one call to the next.
    const bool plausible = day >= 1 && day <= 31 && local.tm_mon >= 0 && local.tm_mon <= 11 &&
                           local.tm_year >= 70 && local.tm_year <= 8099 && local.tm_hour >= 0 &&
                           local.tm_hour <= 23 && local.tm_min >= 0 && local.tm_min <= 59;
    if (!plausible)
        return none;
    const std::time_t time = LocalTimeOf(local, days);
    return time == static_cast<std::time_t>(-1) ? none : time;
}

} // namespace

std::time_t ParseHistoryTime(std::string_view text) {
    tzset();
    return ParseTime(text, DefaultHistoryTime(), nullptr);
}

HistoryText ParseHistoryText(std::string_view bytes) {
    HistoryText history;
    tzset();
    ReadingState state;
    bool first = true;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view raw = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        // ASCII, as nearly every line is, is the same bytes in both.
        const bool ascii = std::all_of(raw.begin(), raw.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const std::string line = ascii ? std::string(raw) : platform::cp1252ToUtf8(raw);
        const bool header = first && line.find("Key") != std::string::npos;
        first = false;
        if (header || line.empty() || IsRuleLine(line))
            continue;
        if (auto entry = EntryOf(line, state))
            history.entries.push_back(std::move(entry));
        else
            history.keptLines.push_back(line);
    }
    return history;
}

std::int32_t HistoryColumnChannel(const CChannelEntry& entry) {
    return entry.m_lChannel >= 0 ? entry.m_lChannel + 1 : entry.m_lKey / 1000;
}

std::string FormatHistoryEntryLine(const CChannelEntry& entry, const CPlacementTable* placement) {
    const auto name = [&](Wheel wheel, std::int32_t digit) {
        return placement != nullptr ? placement->KeyName(wheel, digit)
                                    : std::string(kUnknownFilter);
    };
    const std::int32_t key = entry.m_lKey;
    pinhole::HistoryLineFields fields;
    fields.key = key;
    fields.x = entry.m_lX;
    fields.y = entry.m_lY;
    fields.intens = pinhole::IntensText(entry.m_dIntensity, pinhole::IntensDigits::Rounded);
    fields.date = entry.m_strDate;
    fields.time = TimeOfDay(entry.m_Time);
    fields.remark = entry.m_strRemark;
    fields.ht = name(Wheel::HT, key % 10);
    fields.nt1 = name(Wheel::NT1, key / 10 % 10);
    const std::int32_t hundreds = key / 100 % 10;
    if (pinhole::UsesNt3Column(HistoryColumnChannel(entry))) {
        fields.nt2 = pinhole::kNotUsedFilter;
        fields.nt3 = name(Wheel::NT3, hundreds);
    } else {
        fields.nt2 = name(Wheel::NT2, hundreds);
        fields.nt3 = pinhole::kNotUsedFilter;
    }
    return pinhole::FormatHistoryLine(fields);
}

std::string FormatHistoryText(const HistoryList& entries, const CPlacementTable* placement,
                              std::int32_t wavelength, const std::vector<std::string>& keptLines) {
    std::string text =
        pinhole::HistoryHeaderLine1() + kLineEnd + pinhole::HistoryHeaderLine2() + kLineEnd;
    bool first = true;
    text.reserve(text.size() + 200 * (entries.size() + keptLines.size()));
    for (const auto& entry : entries) {
        text += FormatHistoryEntryLine(*entry, placement);
        if (first)
            text += std::to_string(wavelength);
        first = false;
        text += kLineEnd;
    }
    for (const std::string& line : keptLines) {
        text += line;
        text += kLineEnd;
    }
    return platform::utf8ToCp1252(text);
}

} // namespace irisett
