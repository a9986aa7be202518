// CFcsKeyTree: the correlation data container as one tree of blocks and keys in the structured
// property format, the body of every correlation data file. One sequence of exchanges serves
// both directions: the archive's storing flag decides whether a key is written from the data or
// read into it.
//
// Tree: block "FcsData" (total, count, reserved group), then per data set s block
// "FcsDataSet<s>" with the five dimensions and an inner block "FcsDataSet" (the method, the four
// buffer lengths, reserved group, then per item, positions outermost, then repeats, then
// kinetics, the blocks "Channel<c>" and "Correlation<j>").
//
// Reading trusts nothing in the tree: every dimension lies in 1 .. kMaxDimension, the number of
// item blocks the dimensions promise must fit the bytes the tree came from, every buffer length
// and the buffers it makes are bounded, every usage lies within its length, every number is
// finite. A failure is reported once with the caller's error text (user input, 32861 "%s"); a
// stop request of the progress operation ends the exchange quietly. What was read before stays.
#pragma once

#include <data-server/correlation/model/fcs_fit_parameters.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class CFcsDataContainer;
class CFcsDataSet;
class CFcsOperation;
class CPropertyArchive;

// Which measured groups a write keeps (reading takes everything there is).
struct FcsSaveFlags {
    bool countRate = true;
    bool pulseDensityHistogram = true;
    bool countRateHistogram = true;
    bool correlation = true;
};

class CFcsKeyTree {
public:
    // The limits of reading.
    static constexpr std::int32_t kMaxDimension = 100000;
    // Samples per curve buffer.
    static constexpr std::int64_t kMaxArraySize = 1 << 24;
    // Bytes of the value and time buffers of one group of a data set.
    static constexpr std::int64_t kMaxGroupBytes = std::int64_t(1) << 31;
    // Bytes an item block takes in the smallest tree (a binary block header).
    static constexpr std::int64_t kMinBlockBytes = 16;
    static constexpr std::uint32_t kBlockId = 0x10000;

    // `errorText`: the message shown for any failure of the tree (the file's path in it); empty
    // is an internal misuse. `progress`: the operation whose progress, items and stop request
    // the exchange follows, or null. `inputBytes`: when reading, the size the tree came from.
    CFcsKeyTree(CPropertyArchive& archive, std::string errorText, CFcsOperation* progress = nullptr,
                FcsSaveFlags flags = {}, std::size_t inputBytes = 0);

    // Writing reserves the archive's room for the whole tree first (EstimatedBytes).
    bool ExchangeAll(CFcsDataContainer& container);
    // About the bytes the tree of the container takes at most in the form, so that writing it
    // grows the archive without copies; the saved groups count at their full buffer lengths.
    static std::size_t EstimatedBytes(CFcsDataContainer& container, bool text, FcsSaveFlags flags);
    // `sets`: written from the container, or read from the tree.
    bool BeginFcsData(CFcsDataContainer& container, std::int32_t& sets);
    bool EndFcsData();
    // The whole data set when any of p, r, k is negative, else that one item (the first item
    // begins the data set's blocks, the last one ends them).
    bool ExchangeDataSet(CFcsDataContainer& container, std::int32_t set, std::int32_t p,
                         std::int32_t r, std::int32_t k);
    bool ExchangeAllItems(CFcsDataSet& data, std::int32_t set);
    bool ExchangeItem(CFcsDataSet& data, std::int32_t set, std::int32_t p, std::int32_t r,
                      std::int32_t k);
    // One fit block; false at the first failing key, with no message of its own.
    static bool ExchangeFitParameters(const char* name, CPropertyArchive& archive,
                                      FcsFitParameters& record);

private:
    struct Failure {};
    struct Stopped {};
    struct LowMemory {};

    template <class Body>
    bool guarded(Body body);
    void need(bool ok);
    void reservedGroup();
    void beginBlock(const std::string& name);
    void endBlock();
    std::int32_t exchangeLong(const char* key, std::int32_t value);
    void checkDimensions(const std::int32_t (&dims)[5]);
    void dataSet(CFcsDataContainer& container, std::int32_t set, std::int32_t p, std::int32_t r,
                 std::int32_t k);
    void allItems(CFcsDataSet& data, std::int32_t set);
    void item(CFcsDataSet& data, std::int32_t set, std::int32_t p, std::int32_t r, std::int32_t k);
    void firstItemHead(CFcsDataSet& data);
    void curveGroup(CFcsDataSet& data, int kind, bool saved, std::int32_t p, std::int32_t k,
                    std::int32_t r, std::int32_t item);
    void fitBlock(const char* name, FcsFitParameters* record);

    CPropertyArchive& m_archive;
    std::string m_errorText;
    CFcsOperation* m_progress;
    FcsSaveFlags m_flags;
    std::size_t m_inputBytes;
    // Item blocks the data sets read so far promised; bounded by the input.
    std::int64_t m_promisedBlocks = 0;
    // The samples of the curve being read, kept from curve to curve.
    std::vector<double> m_values;
    std::vector<double> m_times;
};

} // namespace ostra
