/*
 * Walks a correlation data container through a property archive in one fixed key order, so the
 * same calls write the tree or read it back. Apart from the static ones, the public calls run
 * inside guarded, where helpers throw on trouble and the caller gets a bool. ExchangeAll does the
 * whole round; a caller going step by step brackets the data sets with BeginFcsData and
 * EndFcsData. Within a data set the item with position, repeat and kinetics 0 opens the inner
 * block and sizes the buffers, and the last item closes it, so items must come in the order of
 * allItems.
 */
#include <data-server/correlation/model/fcs_key_tree.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/property_archive.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_data_set.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace ostra {

namespace {

// The unit is spelled as UTF-8 bytes in escapes, so it does not depend on the encoding of this
// source. A hex escape swallows the hex digits that follow it; this one stops because s is not a
// hex digit, which a letter from a to f would be.
constexpr const char* kMicroseconds = "\xC2\xB5s";
constexpr double kMicro = 1e6;

// Bytes the smallest block of an item takes in any form: a channel block holds three usages
// and three tables, a correlation block two fit blocks of some forty keys each.
constexpr std::int64_t kMinChannelBlockBytes = 64;
constexpr std::int64_t kMinCorrelationBlockBytes = 512;

// One double of a fit block: its key, member, decimals, scale and unit.
struct FitDouble {
    const char* key;
    // A pointer to member lets one constant table serve whichever record is being exchanged.
    double FcsFitParameters::*member;
    std::int32_t digits;
    double scale;
    const char* unit;
};
struct FitLong {
    const char* key;
    std::int32_t FcsFitParameters::*member;
};

// A value, then its start value and its type: the three keys of one fitted parameter.
struct FitParameterKeys {
    // The start value comes first in the tree: ExchangeFitParameters exchanges start, value and
    // type in this order.
    FitDouble start;
    FitDouble value;
    FitLong type;
};

// Builds the keys and the members from one name, so they cannot drift apart: DiffusionTime1 gives
// the keys FitStartDiffusionTime1, FitDiffusionTime1 and FitDiffusionTime1Type with the members of
// the same names. Renaming a member therefore renames its key in the files too.
#define OSTRA_FIT_TIME(name, scale, unit)                                                          \
    FitParameterKeys {                                                                             \
        {"FitStart" #name, &FcsFitParameters::FitStart##name, 3, scale, unit},                     \
            {"Fit" #name, &FcsFitParameters::Fit##name, 3, scale, unit},                           \
            {"Fit" #name "Type", &FcsFitParameters::Fit##name##Type},                              \
    }
// The fractions carry the time scale and unit: the file says so.
const FitParameterKeys kFitParameterKeys[] = {
    OSTRA_FIT_TIME(DiffusionTime1, kMicro, kMicroseconds),
    OSTRA_FIT_TIME(DiffusionTime2, kMicro, kMicroseconds),
    OSTRA_FIT_TIME(DiffusionTime3, kMicro, kMicroseconds),
    OSTRA_FIT_TIME(Fraction1, kMicro, kMicroseconds),
    OSTRA_FIT_TIME(Fraction2, kMicro, kMicroseconds),
    OSTRA_FIT_TIME(Fraction3, kMicro, kMicroseconds),
    OSTRA_FIT_TIME(NumberParticles, 1.0, nullptr),
    OSTRA_FIT_TIME(StructureParam, 1.0, nullptr),
    OSTRA_FIT_TIME(TripletFraction, kMicro, kMicroseconds),
    OSTRA_FIT_TIME(TripletLifetime, kMicro, kMicroseconds),
};
#undef OSTRA_FIT_TIME

// The table of one measured group: its keys and the decimals and scales of its two columns
// (x: times, y: values).
struct GroupKeys {
    FcsCurveKind kind;
    const char* usageKey;
    const char* tableKey;
    std::int32_t xDigits;
    double xScale;
    std::int32_t yDigits;
    double yScale;
};
// The rows stand in the order of GroupIndex, which indexes this table, the saved arrays and the
// sizes in firstItemHead. A new or moved row has to be changed in all of them together.
const GroupKeys kGroupKeys[] = {
    {FcsCurveKind::CountRate, "CountRateArrayUsage", "CountRateArray", 5, 1.0, 0, 1.0},
    {FcsCurveKind::CountRateHistogram, "CountRateHistogramArrayUsage", "CountRateHistogramArray", 3,
     kMicro, 0, 1.0},
    {FcsCurveKind::PulseDensityHistogram, "PulseDensityHistogramArrayUsage",
     "PulseDensityHistogramArray", 0, 1.0, 3, 1.0},
    {FcsCurveKind::Correlation, "CorrelationArrayUasge", "CorrelationArray", 3, 1e5, 7, 1.0},
};
enum GroupIndex {
    kCountRateGroup,
    kCountRateHistogramGroup,
    kPulseDensityGroup,
    kCorrelationGroup
};

// Twelve placeholder keys: four longs, four doubles, four strings. Reading drops their values, but
// the keys must still be passed over, or the next exchange would meet them instead of its own.
bool exchangeReservedGroup(CPropertyArchive& archive) {
    for (int i = 0; i < 4; ++i) {
        std::int32_t reserved = 0;
        if (!archive.ExchangeLong("Reserved", reserved))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        double reserved = 0.0;
        if (!archive.ExchangeDouble("Reserved", reserved, 0, 1.0))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        CSafeString reserved;
        if (!archive.ExchangeString("Reserved", reserved))
            return false;
    }
    return true;
}

// The check comes after the exchange and holds in both directions: a NaN in the data fails a write
// just as one in a file fails a read. When reading, the member already has the bad value by then.
bool exchangeFinite(CPropertyArchive& archive, const FitDouble& key, FcsFitParameters& record) {
    return archive.ExchangeDouble(key.key, record.*key.member, key.digits, key.scale, key.unit) &&
           std::isfinite(record.*key.member);
}

} // namespace

// Keeps a reference to the archive and the bare progress pointer, so both must outlive this
// object. An inputBytes of 0 switches off the size check of checkDimensions.
CFcsKeyTree::CFcsKeyTree(CPropertyArchive& archive, std::string errorText, CFcsOperation* progress,
                         FcsSaveFlags flags, std::size_t inputBytes)
    : m_archive(archive), m_errorText(std::move(errorText)), m_progress(progress), m_flags(flags),
      m_inputBytes(inputBytes) {}

template <class Body>
bool CFcsKeyTree::guarded(Body body) {
    // Tested before the body runs, so without an error text no key is exchanged.
    if (m_errorText.empty()) {
        (void)ReportInternalError(m_archive.IsStoring() ? StringId::kFcsInvalidWriteParameter
                                                        : StringId::kFcsInvalidReadParameter);
        return false;
    }
    // The handlers decide what the user sees: Failure shows the caller's text, Stopped stays
    // silent, and LowMemory has no handler of its own and ends in the last one together with
    // std::bad_alloc.
    try {
        body();
        return true;
    } catch (const Failure&) {
        (void)ReportError(ErrorCode::kUserInput | StringId::kFcsFileErrorText, m_errorText.c_str());
    } catch (const Stopped&) {
        // Asked to stop: nothing to report.
    } catch (...) {
        // Out of memory, or anything else the exchange did not expect.
        (void)ReportLowMemory();
    }
    return false;
}

// Turns a false result into Failure. Use it only below guarded; elsewhere the exception would
// escape to the caller.
void CFcsKeyTree::need(bool ok) {
    if (!ok)
        throw Failure{};
}

void CFcsKeyTree::reservedGroup() {
    need(exchangeReservedGroup(m_archive));
}

void CFcsKeyTree::beginBlock(const std::string& name) {
    std::uint32_t id = kBlockId;
    need(m_archive.BeginBlock(name.c_str(), id));
}

void CFcsKeyTree::endBlock() {
    need(m_archive.EndBlock());
}

// Takes the value to write and returns the value that holds afterwards, so one line serves both
// directions. When reading, the argument is just the starting content of the variable.
std::int32_t CFcsKeyTree::exchangeLong(const char* key, std::int32_t value) {
    need(m_archive.ExchangeLong(key, value));
    return value;
}

std::size_t CFcsKeyTree::EstimatedBytes(CFcsDataContainer& container, bool text,
                                        FcsSaveFlags flags) {
    // Per sample of a table and per block of an item, what the form takes at most in practice:
    // a text row of two numbers, a fit block of forty keys; a method of a few hundred keys.
    const std::int64_t sampleBytes = text ? 48 : 16;
    const std::int64_t channelBytes = text ? 512 : 384;
    const std::int64_t correlationBytes = text ? 8192 : 4096;
    const bool saved[4] = {flags.countRate, flags.countRateHistogram, flags.pulseDensityHistogram,
                           flags.correlation};
    // Without samples, one data set of one item with two channels and one correlation in text form
    // gives 65536 + 65536 + 2 * 512 + 8192 = 140288 bytes.
    std::int64_t bytes = 64 * 1024;
    for (std::int32_t set = 0, n = container.GetNumberDataSets(); set < n; ++set) {
        const CFcsDataSet* data = container.GetDataSet(set);
        if (!data)
            continue;
        const std::int64_t items =
            std::int64_t(data->GetPositions()) * data->GetKinetics() * data->GetRepeats();
        bytes += 64 * 1024 + items * (data->GetChannels() * channelBytes +
                                      data->GetCorrelations() * correlationBytes);
        for (int g = 0; g < 4; ++g)
            if (saved[g])
                bytes += items *
                         (g == kCorrelationGroup ? data->GetCorrelations() : data->GetChannels()) *
                         data->GetBufferLength(kGroupKeys[g].kind) * sampleBytes;
    }
    // Beyond that the archive grows as it goes.
    constexpr std::int64_t kMostReserved = std::int64_t(256) << 20;
    // The cap of 256 MiB limits the reservation, not the tree: a larger tree is still written.
    return static_cast<std::size_t>(std::min(bytes, kMostReserved));
}

bool CFcsKeyTree::ExchangeAll(CFcsDataContainer& container) {
    if (m_archive.IsStoring())
        m_archive.Reserve(EstimatedBytes(container, m_archive.IsTextMode(), m_flags));
    return guarded([&] {
        std::int32_t sets = 0;
        // BeginFcsData has a guarded of its own and has reported already. Throwing Failure here
        // would show the user a second message.
        if (!BeginFcsData(container, sets))
            throw Stopped{}; // reported there
        for (std::int32_t set = 0; set < sets; ++set)
            dataSet(container, set, -1, -1, -1);
        endBlock();
    });
}

bool CFcsKeyTree::BeginFcsData(CFcsDataContainer& container, std::int32_t& sets) {
    return guarded([&] {
        beginBlock("FcsData");
        std::int64_t total = 0;
        if (m_archive.IsStoring()) {
            sets = container.GetNumberDataSets();
            for (std::int32_t set = 0; set < sets; ++set) {
                std::int32_t Ch = 0, Co = 0, R = 0, K = 0, P = 0;
                need(container.GetDataSetDimensions(set, Ch, Co, R, K, P));
                // Summed in 64 bits, since the product of four 32-bit sizes can exceed 32 bits;
                // the key holds a 32-bit number, hence the clamp to INT32_MAX below.
                total += std::int64_t(P) * K * R * Co;
            }
        }
        total = exchangeLong("TotalNumberCorrelations",
                             static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
        // Progress counts correlations: 2 positions, 3 kinetics, 4 repeats and 1 correlation make
        // 24 steps of 1/24. A total read from a file serves for this step alone; no buffer is
        // sized by it, and zero or less leaves the progress as it was.
        if (m_progress && total > 0)
            m_progress->ResetProgress(1.0 / double(total));
        sets = exchangeLong("NumberDataSets", sets);
        // The upper limit holds for reading alone; a container that already exists is written
        // whatever its count.
        need(sets >= 0 && (m_archive.IsStoring() || sets <= kMaxDimension));
        reservedGroup();
    });
}

bool CFcsKeyTree::EndFcsData() {
    return guarded([&] { endBlock(); });
}

// When reading, the call for item 0, 0, 0 adds the data set to the container, and the calls for
// later items rely on finding it there.
bool CFcsKeyTree::ExchangeDataSet(CFcsDataContainer& container, std::int32_t set, std::int32_t p,
                                  std::int32_t r, std::int32_t k) {
    return guarded([&] { dataSet(container, set, p, r, k); });
}

// Leaves out the numbered outer block and the five dimensions, so when reading the data set must
// already have its final dimensions; just the buffer lengths come from the tree.
bool CFcsKeyTree::ExchangeAllItems(CFcsDataSet& data, std::int32_t set) {
    return guarded([&] { allItems(data, set); });
}

bool CFcsKeyTree::ExchangeItem(CFcsDataSet& data, std::int32_t set, std::int32_t p, std::int32_t r,
                               std::int32_t k) {
    return guarded([&] { item(data, set, p, r, k); });
}

// Two channels, one correlation, three repeats, one kinetics and two positions make 6 items of 2 *
// 64 + 512 = 640 bytes, so 3840 bytes must be there. This runs before AddDataSet, so that a short
// file with large dimensions is refused before memory is taken for it.
void CFcsKeyTree::checkDimensions(const std::int32_t (&dims)[5]) {
    for (const std::int32_t d : dims)
        need(d >= 1 && d <= kMaxDimension);
    if (m_inputBytes == 0)
        return;
    // dims: channels, correlations, repeats, kinetics, positions. Every item brings one block
    // per channel and per correlation: the input must hold at least their smallest form.
    const std::int64_t items = std::int64_t(dims[4]) * dims[3] * dims[2];
    const std::int64_t blockBytes =
        items * (dims[0] * kMinChannelBlockBytes + dims[1] * kMinCorrelationBlockBytes);
    // Summed over the data sets read by this object: a second set like the first is measured
    // against the same input with both demands together.
    m_promisedBlocks += blockBytes;
    need(m_promisedBlocks <= std::int64_t(m_inputBytes));
}

void CFcsKeyTree::dataSet(CFcsDataContainer& container, std::int32_t set, std::int32_t p,
                          std::int32_t r, std::int32_t k) {
    const bool storing = m_archive.IsStoring();
    std::int32_t dims[5] = {}; // channels, correlations, repeats, kinetics, positions
    if (storing)
        need(container.GetDataSetDimensions(set, dims[0], dims[1], dims[2], dims[3], dims[4]));
    const bool whole = p < 0 || r < 0 || k < 0;
    // True for a whole set, called with -1 for all three, and for item 0, 0, 0: in both cases the
    // set's head is next in the tree.
    if (p < 1 && r < 1 && k < 1) {
        beginBlock("FcsDataSet" + std::to_string(set));
        static constexpr const char* kKeys[5] = {"NumberChannels", "NumberCorrelations",
                                                 "RepeatCount", "KineticsCount", "NumberPositions"};
        for (int i = 0; i < 5; ++i)
            dims[i] = exchangeLong(kKeys[i], dims[i]);
        if (!storing) {
            // Each data set lands at the index its block names.
            checkDimensions(dims);
            // Reading appends, so the container must hold as many data sets as the index says:
            // none for set 0, one for set 1. A container that was filled before, or sets read out
            // of order, end as Failure.
            need(container.GetNumberDataSets() == set);
            // The arguments run opposite to dims, from positions down to channels. They share one
            // type, so the compiler would not notice a swap.
            if (!container.AddDataSet(dims[4], dims[3], dims[2], dims[1], dims[0]))
                throw LowMemory{};
        }
    }
    CFcsDataSet* data = container.GetDataSet(set);
    need(data != nullptr);
    if (whole)
        allItems(*data, set);
    else
        item(*data, set, p, r, k);
    // Closes the numbered block; item has closed the inner one just before.
    if (whole || (p == data->GetPositions() - 1 && r == data->GetRepeats() - 1 &&
                  k == data->GetKinetics() - 1))
        endBlock();
}

// This nesting is the file order. The blocks of an item do not name its position, repeat or
// kinetics, so another nesting would read an existing file's curves into the wrong items.
void CFcsKeyTree::allItems(CFcsDataSet& data, std::int32_t set) {
    for (std::int32_t p = 0; p < data.GetPositions(); ++p)
        for (std::int32_t r = 0; r < data.GetRepeats(); ++r)
            for (std::int32_t k = 0; k < data.GetKinetics(); ++k)
                item(data, set, p, r, k);
}

// Opens the inner block, which stays open across items until item reaches the last one. The method
// and buffer lengths come here because curveGroup needs the buffers before the first channel.
void CFcsKeyTree::firstItemHead(CFcsDataSet& data) {
    beginBlock("FcsDataSet");
    CFcsMeasureParameters* method = data.GetMeasureParameters();
    if (!method)
        throw LowMemory{};
    need(method->Exchange(m_archive));
    static constexpr const char* kSizeKeys[4] = {
        "CountRateArraySize", "CountRateHistogramArraySize", "PulseDensityHistogramArraySize",
        "CorrelationArraySize"};
    std::int32_t sizes[4] = {};
    for (int g = 0; g < 4; ++g)
        sizes[g] = exchangeLong(kSizeKeys[g], data.GetBufferLength(kGroupKeys[g].kind));
    if (!m_archive.IsStoring()) {
        for (int g = 0; g < 4; ++g) {
            need(sizes[g] >= 0 && sizes[g] <= kMaxArraySize);
            const std::int64_t items =
                g == kCorrelationGroup ? data.GetCorrelations() : data.GetChannels();
            // The factor 2 stands for values and times. One curve of 2^24 samples takes 2^24 * 16
            // = 2^28 bytes, so eight such curves reach kMaxGroupBytes exactly and pass, while nine
            // are refused.
            const std::int64_t bytes = std::int64_t(data.GetPositions()) * data.GetKinetics() *
                                       data.GetRepeats() * items * sizes[g] * 2 *
                                       std::int64_t(sizeof(double));
            need(bytes <= kMaxGroupBytes);
        }
        // Correlation comes first here although it is the last group in GroupIndex, so the lengths
        // are picked by name.
        if (!data.AllocateBuffers(sizes[kCorrelationGroup], sizes[kCountRateGroup],
                                  sizes[kCountRateHistogramGroup], sizes[kPulseDensityGroup]))
            throw LowMemory{};
    }
    reservedGroup();
}

// Here k comes before r, as in the data set's own calls, while item takes r before k. A swap at a
// call would compile.
void CFcsKeyTree::curveGroup(CFcsDataSet& data, int g, bool saved, std::int32_t p, std::int32_t k,
                             std::int32_t r, std::int32_t itemIndex) {
    const GroupKeys& keys = kGroupKeys[g];
    if (m_archive.IsStoring()) {
        // The samples go from the data set's buffers straight into the archive.
        bool written = false;
        const auto write = [&](const double* values, const double* times, std::int32_t usage) {
            exchangeLong(keys.usageKey, usage);
            // Storing only reads the columns.
            const DoubleTableColumn columns[2] = {
                {const_cast<double*>(times), keys.xDigits, keys.xScale},
                {const_cast<double*>(values), keys.yDigits, keys.yScale}};
            written = m_archive.ExchangeDoubleTable(keys.tableKey, 2, usage, columns);
        };
        // A group that is not saved, or a curve for which UseCurve gives 0, is still written as
        // usage 0 with an empty table. The reader thus meets the same keys whatever the flags
        // were.
        if (!saved || data.UseCurve(keys.kind, p, k, r, itemIndex, write) == 0)
            write(nullptr, nullptr, 0);
        need(written);
        return;
    }
    std::vector<double>& values = m_values;
    std::vector<double>& times = m_times;
    const std::int32_t usage = exchangeLong(keys.usageKey, 0);
    // Checked before the vectors are resized, so a damaged count neither asks for a huge block nor
    // exceeds the buffer that SetCurve fills.
    need(usage >= 0 && usage <= data.GetBufferLength(keys.kind));
    values.resize(static_cast<std::size_t>(usage));
    times.resize(static_cast<std::size_t>(usage));
    // In the file the times are the first column and the values the second; SetCurve below takes
    // the values first.
    const DoubleTableColumn columns[2] = {{times.data(), keys.xDigits, keys.xScale},
                                          {values.data(), keys.yDigits, keys.yScale}};
    need(m_archive.ExchangeDoubleTable(keys.tableKey, 2, usage, columns));
    const auto finite = [](double v) { return std::isfinite(v); };
    need(std::all_of(values.begin(), values.end(), finite) &&
         std::all_of(times.begin(), times.end(), finite));
    // An empty curve is not set at all. For others the returned count must match, so a curve
    // stored in part counts as a failure.
    if (usage > 0)
        need(data.SetCurve(keys.kind, p, k, r, itemIndex, values.data(), times.data(), usage) ==
             usage);
}

void CFcsKeyTree::fitBlock(const char* name, FcsFitParameters* record) {
    need(record != nullptr);
    need(ExchangeFitParameters(name, m_archive, *record));
}

void CFcsKeyTree::item(CFcsDataSet& data, std::int32_t set, std::int32_t p, std::int32_t r,
                       std::int32_t k) {
    const std::int32_t P = data.GetPositions(), R = data.GetRepeats(), K = data.GetKinetics();
    need(p >= 0 && p < P && r >= 0 && r < R && k >= 0 && k < K);
    // Comes before the channels because it allocates the buffers they are read into.
    if (p == 0 && r == 0 && k == 0)
        firstItemHead(data);
    if (m_progress) {
        // Asked once per item, so a stop takes effect between items and not inside a curve. The
        // blocks begun so far stay open.
        if (m_progress->WaitForStopRequest(0))
            throw Stopped{};
        m_progress->Items().SetCurrent({p, k, r, 0, set});
    }
    const bool saved[4] = {m_flags.countRate, m_flags.countRateHistogram,
                           m_flags.pulseDensityHistogram, m_flags.correlation};
    for (std::int32_t c = 0; c < data.GetChannels(); ++c) {
        beginBlock("Channel" + std::to_string(c));
        for (int g = kCountRateGroup; g <= kPulseDensityGroup; ++g)
            curveGroup(data, g, saved[g], p, k, r, c);
        reservedGroup();
        endBlock();
    }
    for (std::int32_t j = 0; j < data.GetCorrelations(); ++j) {
        beginBlock("Correlation" + std::to_string(j));
        curveGroup(data, kCorrelationGroup, saved[kCorrelationGroup], p, k, r, j);
        fitBlock("FitParameters", data.FitRecord(false, p, k, r, j));
        fitBlock("DesignFitParameters", data.FitRecord(true, p, k, r, j));
        // The averages over the repeats stand with the last repeat, under repeat index -1. With R
        // = 3 they follow repeat 2; with R = 1 there are no such blocks.
        if (R > 1 && r == R - 1) {
            fitBlock("FitParametersForAverage", data.FitRecord(false, p, k, -1, j));
            fitBlock("DesignFitParametersForAverage", data.FitRecord(true, p, k, -1, j));
        }
        // Average type and outliers belong to a position, kinetics and correlation, not to one
        // repeat, so they are exchanged once, with repeat 0, even when there is just one repeat.
        if (r == 0) {
            const std::int32_t type = exchangeLong("AverageType", data.GetAverageType(p, k, j));
            const std::int32_t outliers =
                exchangeLong("NumberOutliers", data.GetNumberOutliers(p, k, j));
            if (!m_archive.IsStoring())
                need(data.SetAverageType(p, k, j, type) &&
                     data.SetNumberOutliers(p, k, j, outliers));
        }
        double date = data.GetMeasureDate(p, k, r, j);
        need(m_archive.ExchangeDate("MeasureDate", date));
        const std::int32_t flags = exchangeLong("MeasureFlags", data.GetMeasureFlags(p, k, r, j));
        if (!m_archive.IsStoring())
            need(std::isfinite(date) && data.SetMeasureDate(p, k, r, j, date) &&
                 data.SetMeasureFlags(p, k, r, j, flags));
        reservedGroup();
        if (m_progress) {
            // Queued when the curve, fits, date and flags are complete, so whoever takes the item
            // finds its data in place. The step of 1 matches the total of BeginFcsData, which
            // counts correlations.
            if (!m_progress->Items().Push({p, k, r, j, set}))
                throw LowMemory{};
            m_progress->AdvanceProgress(1);
        }
        endBlock();
    }
    if (p == P - 1 && r == R - 1 && k == K - 1)
        endBlock(); // the inner "FcsDataSet"
}

// Returns false at once on a failing key and leaves the block open. When reading, the record then
// holds a mixture of new and old values, so the caller must not use it as a complete one.
bool CFcsKeyTree::ExchangeFitParameters(const char* name, CPropertyArchive& archive,
                                        FcsFitParameters& record) {
    std::uint32_t id = kBlockId;
    if (!archive.BeginBlock(name, id))
        return false;
    if (!archive.ExchangeLong("CorrelationChannelA", record.CorrelationChannelA) ||
        !archive.ExchangeLong("CorrelationChannelB", record.CorrelationChannelB) ||
        !archive.ExchangeLong("FitNumberComponents", record.FitNumberComponents) ||
        !archive.ExchangeULong("UseTriplet", record.UseTriplet))
        return false;
    for (const FitParameterKeys& keys : kFitParameterKeys) {
        if (!exchangeFinite(archive, keys.start, record) ||
            !exchangeFinite(archive, keys.value, record) ||
            !archive.ExchangeLong(keys.type.key, record.*keys.type.member))
            return false;
    }
    // Goes through a local double and reaches the record once the value has proved finite and the
    // reserved group has passed.
    double countsPerMolecule = record.CountsPerMolecule;
    if (!archive.ExchangeLong("SkipStart", record.SkipStart) ||
        !archive.ExchangeLong("SkipEnd", record.SkipEnd) ||
        !archive.ExchangeLong("FitState", record.FitState) ||
        !archive.ExchangeString("FitStateString", record.FitStateString) ||
        !archive.ExchangeDouble("CountsPerMolecule", countsPerMolecule, 3, 1.0, "Hz") ||
        !std::isfinite(countsPerMolecule) || !exchangeReservedGroup(archive))
        return false;
    record.CountsPerMolecule = countsPerMolecule;
    return archive.EndBlock();
}

} // namespace ostra
