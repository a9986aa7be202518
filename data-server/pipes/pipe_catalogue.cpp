// The pipe catalogue, generated from the interfaces' tables.
#include <data-server/pipes/pipe_catalogue.h>

#include <data-server/pipes/channel_color_pipe.h>
#include <data-server/pipes/command_pipe.h>
#include <data-server/pipes/crop_pipe.h>
#include <data-server/pipes/database_pipe.h>
#include <data-server/pipes/event_pipe.h>
#include <data-server/pipes/fcs_data_pipe.h>
#include <data-server/pipes/fcs_position_pipe.h>
#include <data-server/pipes/image_pipe.h>
#include <data-server/pipes/line_scan_pipe.h>
#include <data-server/pipes/line_selection_pipe.h>
#include <data-server/pipes/options_pipe.h>
#include <data-server/pipes/range_selection_pipe.h>
#include <data-server/pipes/roi_pipe.h>
#include <data-server/pipes/scan_region_pipe.h>

#include <array>
#include <string_view>

namespace ostra {

namespace {

// Turns the operation rows of the pipe interfaces into a catalogue that can be walked or searched
// by name. Each table here expands one interface's .def rows through OSTRA_PIPE_DESCRIBE, in row
// order. Describe joins such a table with the routing constants of its pipe class, and
// kPipeInterfaces holds the results that PipeInterfaces and FindPipeInterface give out. The pipe
// classes expand the same rows, so a changed row reaches both the class and its catalogue entry.
constexpr PipeOperationInfo kOptionsPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/options_pipe.def>
};

constexpr PipeOperationInfo kFcsDataPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/fcs_data_pipe.def>
};

constexpr PipeOperationInfo kCommandPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/command_pipe.def>
};

constexpr PipeOperationInfo kImagePipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/image_pipe.def>
};

constexpr PipeOperationInfo kScanRegionPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/scan_region_pipe.def>
};

constexpr PipeOperationInfo kFcsPositionPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/fcs_position_pipe.def>
};

constexpr PipeOperationInfo kLineScanPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/line_scan_pipe.def>
};

constexpr PipeOperationInfo kRoiPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/roi_pipe.def>
};

constexpr PipeOperationInfo kRangeSelectionPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/range_selection_pipe.def>
};

constexpr PipeOperationInfo kChannelColorPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/channel_color_pipe.def>
};

constexpr PipeOperationInfo kCropPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/crop_pipe.def>
};

constexpr PipeOperationInfo kEventPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/event_pipe.def>
};

constexpr PipeOperationInfo kLineSelectionPipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/line_selection_pipe.def>
};

constexpr PipeOperationInfo kDatabasePipeOperations[] = {
#define OSTRA_PIPE_OP OSTRA_PIPE_DESCRIBE
#include <data-server/pipes/database_pipe.def>
};

// Derives the number of routes from the pipe's count of common operations: four means a second
// route, and other counts mean there is none.
template <class Pipe>
constexpr bool HasSecondRoute() {
    return Pipe::kCommonOperations == 4;
}

template <class Pipe>
constexpr PipeLink SecondDefault() {
    // The test must be "if constexpr": the branch not taken is discarded, so a pipe with one route
    // need not have kSecondDefault at all. Such a pipe gets PipeLink::Second merely as a filler,
    // which means something only when HasSecondRoute is true.
    if constexpr (HasSecondRoute<Pipe>())
        return Pipe::kSecondDefault;
    else
        return PipeLink::Second;
}

// N is deduced from the array, so the operation count follows the table by itself. The span made
// from it points into the table without copying, so the table must outlive the entry, as the
// namespace-scope arrays above do. Pass an empty string, not null, for an interface without
// another name, because FindPipeInterface reads its first character.
template <class Pipe, std::size_t N>
constexpr PipeInterfaceInfo Describe(const char* name, const char* alsoKnownAs,
                                     const PipeOperationInfo (&operations)[N]) {
    // The values are matched by position, so their order must follow PipeInterfaceInfo.
    return {name,
            alsoKnownAs,
            Pipe::kCommonOperations,
            Pipe::kFirstDefault,
            HasSecondRoute<Pipe>(),
            SecondDefault<Pipe>(),
            std::span<const PipeOperationInfo>(operations, N)};
}

// In the order of the interfaces' table of operation counts.
const std::array<PipeInterfaceInfo, 14> kPipeInterfaces = {
    Describe<COptionsPipe>("COptionsPipe", "IRecordingWindowCommands", kOptionsPipeOperations),
    Describe<CFcsDataPipe>("CFcsDataPipe", "FcsDataPipe", kFcsDataPipeOperations),
    Describe<CCommandPipe>("CCommandPipe", "", kCommandPipeOperations),
    Describe<CImagePipe>("CImagePipe", "IImageContainerObjects", kImagePipeOperations),
    Describe<CScanRegionPipe>("CScanRegionPipe", "", kScanRegionPipeOperations),
    Describe<CFcsPositionPipe>("CFcsPositionPipe", "", kFcsPositionPipeOperations),
    Describe<CLineScanPipe>("CLineScanPipe", "", kLineScanPipeOperations),
    Describe<CRoiPipe>("CRoiPipe", "", kRoiPipeOperations),
    Describe<CRangeSelectionPipe>("CRangeSelectionPipe", "", kRangeSelectionPipeOperations),
    Describe<CChannelColorPipe>("CChannelColorPipe", "IPredefinedChannelColors",
                                kChannelColorPipeOperations),
    Describe<CCropPipe>("CCropPipe", "", kCropPipeOperations),
    Describe<CEventPipe>("CEventPipe", "", kEventPipeOperations),
    Describe<CLineSelectionPipe>("CLineSelectionPipe", "", kLineSelectionPipeOperations),
    Describe<CDatabasePipe>("CDatabasePipe", "", kDatabasePipeOperations),
};

} // namespace

// The span views the static array itself, so callers may keep it and pointers to its entries while
// the program runs.
std::span<const PipeInterfaceInfo> PipeInterfaces() {
    return kPipeInterfaces;
}

// Compares exactly, including case, and returns the first match in table order. "CImagePipe" and
// "IImageContainerObjects" both lead to the same entry.
const PipeInterfaceInfo* FindPipeInterface(std::string_view name) {
    for (const PipeInterfaceInfo& info : kPipeInterfaces) {
        // An empty second name is skipped. Without that check, an empty search name would match
        // CCommandPipe, the first entry that has no other name.
        if (name == info.name || (*info.alsoKnownAs != '\0' && name == info.alsoKnownAs))
            return &info;
    }
    return nullptr;
}

} // namespace ostra
