// The automation face of the scanners.
#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/scan/scanner_ole.h>

#include <hardware-control/scan/scanner.h>

#include <hardware-control/core/hardware_types.h>

#include <platform/automation/safe_array.h>

namespace mavik {

namespace {

using family_detail::asShort;

// Accepts integers up to 32 bits and the two floating-point types. Anything else, such as a
// string, a boolean or an empty element, falls to the default and makes the whole array argument
// be refused.
bool isNumeric(platform::VarType type) {
    using V = platform::VarType;
    switch (type) {
    case V::I1:
    case V::UI1:
    case V::I2:
    case V::UI2:
    case V::I4:
    case V::UI4:
    case V::R4:
    case V::R8:
        return true;
    default:
        return false;
    }
}

// Copies one field of every coefficient into a new array of doubles; the member pointer picks the
// field, so one function serves all three output arrays. An empty list gives an array of length 0,
// and a failed allocation gives an empty variant.
platform::Variant doubles(const std::vector<ScannerCoefficient>& c,
                          double ScannerCoefficient::*field) {
    auto array =
        platform::SafeArray::create1D(platform::VarType::R8, static_cast<std::uint32_t>(c.size()));
    if (!array)
        return {};
    // Writing through a plain double pointer relies on the array having been created with element
    // type R8.
    auto out = array->data<double>();
    for (std::size_t i = 0; i < c.size(); ++i)
        out[i] = c[i].*field;
    return platform::Variant(std::move(*array));
}

// Joins three parallel arrays into coefficients. With count 2, frequencies 100 and 300, amplitudes
// 0.5 and 0.1 and phases 0 and 90 become {100, 0.5, 0} and {300, 0.1, 90}. If one array is
// refused, there is no result at all.
std::optional<std::vector<ScannerCoefficient>> coefficientsOf(std::int32_t count,
                                                              const platform::Variant& f,
                                                              const platform::Variant& a,
                                                              const platform::Variant& p) {
    const auto freq = ScannerArrayArgument(f, count);
    const auto ampl = ScannerArrayArgument(a, count);
    const auto phase = ScannerArrayArgument(p, count);
    if (!freq || !ampl || !phase)
        return std::nullopt;
    std::vector<ScannerCoefficient> c(static_cast<std::size_t>(std::max(count, 0)));
    // The braces fill the fields by position, so this depends on ScannerCoefficient declaring
    // frequency, amplitude and phase in that order.
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = {(*freq)[i], (*ampl)[i], (*phase)[i]};
    return c;
}

} // namespace

// Reads the first count elements of an array argument as doubles. An array of 5 with count 3
// yields elements 0 to 2, while an array of 2 with count 3 is refused. Count 0 still needs an
// array, and then yields an empty list, which is a valid result and differs from nullopt.
std::optional<std::vector<double>> ScannerArrayArgument(const platform::Variant& argument,
                                                        std::int32_t count) {
    const platform::SafeArray* array = argument.deref().array();
    // The order of the tests matters: the null test guards every later access, and the sign test
    // comes before the cast, which would turn -1 into 4294967295. The dimension test precedes the
    // queries about dimension 0.
    if (array == nullptr || count < 0 || array->dimensions() < 1 || array->lowerBound(0) != 0 ||
        array->bound(0).count < static_cast<std::uint32_t>(count))
        return std::nullopt;
    std::vector<double> values;
    for (std::int32_t i = 0; i < count; ++i) {
        const platform::Variant element = array->at(static_cast<std::size_t>(i));
        const platform::Variant& value = element.deref();
        // The type is tested before the conversion, so an element of another type is refused
        // whatever toR8 could make of it.
        if (!isNumeric(value.type()))
            return std::nullopt;
        const auto number = value.toR8();
        if (!number)
            return std::nullopt;
        values.push_back(*number);
    }
    return values;
}

const platform::DispatchMap& CScannerOle::dispatchMap() {
    using C = CScannerColl;
    using V = platform::Variant;
    // Built once, on the first call, and shared afterwards. The handlers capture nothing and
    // receive their object as an argument, so they keep no state between calls. Frequency and
    // position read as 0, setting the frequency does nothing, and both move calls answer false.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kScannerIds>(
        kScannerInterface,
        platform::bindProperty<IScanner::dScannerFrequency>([](C&) { return 0.0; },
                                                            [](C&, double) {}),
        platform::bind<IScanner::bMoveScanner>([](C&, std::int32_t) { return asShort(false); }),
        platform::bind<IScanner::dScannerPosition>([](C&) { return 0.0; }),
        platform::bind<IScanner::bMoveToPosition>([](C&, double) { return asShort(false); }),
        platform::bind<IScanner::ReadSpecialCalibrationFreqIndexMax>(
            [](C& o) { return o.GetSpecialCalibrationFreqIndexMax(); }),
        platform::bind<IScanner::ReadSpecialCalibrationFreq>(
            [](C& o, std::int32_t index, std::int32_t& pixelClock, std::int32_t& count, V& f, V& a,
               V& p) {
                // The outputs are reset before anything can fail, so a caller that gets false sees
                // empty arrays and count 0.
                f.clear();
                a.clear();
                p.clear();
                count = 0;
                std::int32_t n = o.GetSpecialCalibrationCoeffCount(index);
                if (n == 0)
                    return asShort(false);
                std::vector<ScannerCoefficient> c;
                if (!o.GetSpecialCalibrationCoeff(index, pixelClock, n, c))
                    return asShort(false);
                f = doubles(c, &ScannerCoefficient::frequency);
                a = doubles(c, &ScannerCoefficient::amplitude);
                p = doubles(c, &ScannerCoefficient::phase);
                count = n;
                return asShort(true);
            }),
        platform::bind<IScanner::WriteSpecialCalibrationFreq>(
            [](C& o, std::int32_t index, std::int32_t clock, std::int32_t count, V f, V a, V p) {
                const auto c = coefficientsOf(count, f, a, p);
                // A refused array stops the evaluation at c, so the setter is not called. The test
                // is for the presence of a list, not its length: count 0 with three valid arrays
                // does reach the setter.
                return asShort(c && o.SetSpecialCalibrationCoeff(index, clock, *c));
            }),
        platform::bind<IScanner::WriteSpecialCalibrationFreq2DSP>(
            [](C& o, std::int32_t index, std::int32_t clock, std::int32_t count, V f, V a, V p) {
                const auto c = coefficientsOf(count, f, a, p);
                return asShort(c && o.SetSpecialCalibrationCoeff2DSP(index, clock, *c));
            }),
        platform::bind<IScanner::ReadCalibrationTable>([](C& o, std::int32_t& count, V& f, V& a,
                                                          V& p) {
            f.clear();
            a.clear();
            p.clear();
            count = 0;
            // Passes in the table limit of 100 entries; the caller's own count is only an output
            // and is not read as a limit.
            std::int32_t room = static_cast<std::int32_t>(CScannerCalibration::kMaxResponseEntries);
            std::vector<ScannerCoefficient> entries;
            if (!o.GetCalibrationTable(room, entries))
                return asShort(false);
            f = doubles(entries, &ScannerCoefficient::frequency);
            a = doubles(entries, &ScannerCoefficient::amplitude);
            p = doubles(entries, &ScannerCoefficient::phase);
            count = room;
            return asShort(true);
        }));
    return map;
}

namespace {
// Maps a hardware type to the function that creates its item; a further type of scanner would need
// its own row here.
constexpr FamilyItemKind kKinds[] = {
    {hwtype::kGalvo, &MakeFamilyItem<CScanner>},
};
} // namespace

const FamilyDescriptor kScannerFamily{BootSlot::Scanners, "CScannerColl", kKinds,
                                      &MakeFamilyCollection<CScannerOle>, &kScannerInterface};

} // namespace mavik
