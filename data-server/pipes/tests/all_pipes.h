// Operation lists and recording owners of every pipe interface, generated from their tables.
#pragma once

#include "pipe_call_harness.h"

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

#include <gtest/gtest.h>

namespace ostra::pipe_testing {

// Gives the pipe tests two things for each interface, both expanded from its .def table.
// OperationsOf returns the interface's operations as a list of calls, and RecordingOwner is a
// class derived from the interface that carries a log for what it records. A test can thus run the
// listed calls against an owner and read the log afterwards. AllPipes names the same interfaces as
// a type list, so one typed test can run over all of them.
template <>
inline std::vector<OperationCall<COptionsPipe>> OperationsOf<COptionsPipe>() {
    using Pipe = COptionsPipe;
    // The rows expand straight into the braced list, so the vector's elements stand in the order
    // of the table's rows. The local alias Pipe lets row text that is the same for every interface
    // name the current one.
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/options_pipe.def>
    };
}

// Being derived from COptionsPipe, this owner can be used wherever a reference or pointer to the
// interface is expected.
template <>
class RecordingOwner<COptionsPipe> : public COptionsPipe {
public:
    // Public, so that a test can read it directly. Each owner has a log of its own, which keeps
    // the entries of two owners on different links apart.
    std::vector<std::string> log;
// The include stands inside the class body and below "public:", so the rows expand to public
// members of the owner. Moving it out of the class would leave them without the log.
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/options_pipe.def>
};

// "inline" is needed because a full specialisation of a function template is an ordinary function:
// without it, two test sources including this header would each define the function and the link
// would fail.
template <>
inline std::vector<OperationCall<CFcsDataPipe>> OperationsOf<CFcsDataPipe>() {
    using Pipe = CFcsDataPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/fcs_data_pipe.def>
    };
}

// The owner and the list above expand the same table, so a row added to fcs_data_pipe.def reaches
// both without an edit here.
template <>
class RecordingOwner<CFcsDataPipe> : public CFcsDataPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/fcs_data_pipe.def>
};

template <>
inline std::vector<OperationCall<CCommandPipe>> OperationsOf<CCommandPipe>() {
    using Pipe = CCommandPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/command_pipe.def>
    };
}

// A class specialisation may be defined in a header without "inline", unlike the function above,
// as long as every source sees the same definition.
template <>
class RecordingOwner<CCommandPipe> : public CCommandPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/command_pipe.def>
};

template <>
inline std::vector<OperationCall<CImagePipe>> OperationsOf<CImagePipe>() {
    using Pipe = CImagePipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/image_pipe.def>
    };
}

template <>
class RecordingOwner<CImagePipe> : public CImagePipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/image_pipe.def>
};

template <>
inline std::vector<OperationCall<CScanRegionPipe>> OperationsOf<CScanRegionPipe>() {
    using Pipe = CScanRegionPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/scan_region_pipe.def>
    };
}

template <>
class RecordingOwner<CScanRegionPipe> : public CScanRegionPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/scan_region_pipe.def>
};

// The first interface in this sequence whose routes start at the second link and then go to the
// peer link. A test that expects a call to arrive somewhere must take the defaults from the pipe
// class and not assume the peer link comes first.
template <>
inline std::vector<OperationCall<CFcsPositionPipe>> OperationsOf<CFcsPositionPipe>() {
    using Pipe = CFcsPositionPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/fcs_position_pipe.def>
    };
}

template <>
class RecordingOwner<CFcsPositionPipe> : public CFcsPositionPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/fcs_position_pipe.def>
};

template <>
inline std::vector<OperationCall<CLineScanPipe>> OperationsOf<CLineScanPipe>() {
    using Pipe = CLineScanPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/line_scan_pipe.def>
    };
}

template <>
class RecordingOwner<CLineScanPipe> : public CLineScanPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/line_scan_pipe.def>
};

template <>
inline std::vector<OperationCall<CRoiPipe>> OperationsOf<CRoiPipe>() {
    using Pipe = CRoiPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/roi_pipe.def>
    };
}

template <>
class RecordingOwner<CRoiPipe> : public CRoiPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/roi_pipe.def>
};

template <>
inline std::vector<OperationCall<CRangeSelectionPipe>> OperationsOf<CRangeSelectionPipe>() {
    using Pipe = CRangeSelectionPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/range_selection_pipe.def>
    };
}

template <>
class RecordingOwner<CRangeSelectionPipe> : public CRangeSelectionPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/range_selection_pipe.def>
};

// Like COptionsPipe, this interface has just one route, so a typed test over AllPipes must not
// count on a second default here.
template <>
inline std::vector<OperationCall<CChannelColorPipe>> OperationsOf<CChannelColorPipe>() {
    using Pipe = CChannelColorPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/channel_color_pipe.def>
    };
}

template <>
class RecordingOwner<CChannelColorPipe> : public CChannelColorPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/channel_color_pipe.def>
};

template <>
inline std::vector<OperationCall<CCropPipe>> OperationsOf<CCropPipe>() {
    using Pipe = CCropPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/crop_pipe.def>
    };
}

template <>
class RecordingOwner<CCropPipe> : public CCropPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/crop_pipe.def>
};

template <>
inline std::vector<OperationCall<CEventPipe>> OperationsOf<CEventPipe>() {
    using Pipe = CEventPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/event_pipe.def>
    };
}

template <>
class RecordingOwner<CEventPipe> : public CEventPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/event_pipe.def>
};

// The routes are again second link first and peer link second, although the neighbours CEventPipe
// and CDatabasePipe start at the peer link.
template <>
inline std::vector<OperationCall<CLineSelectionPipe>> OperationsOf<CLineSelectionPipe>() {
    using Pipe = CLineSelectionPipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/line_selection_pipe.def>
    };
}

template <>
class RecordingOwner<CLineSelectionPipe> : public CLineSelectionPipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/line_selection_pipe.def>
};

template <>
inline std::vector<OperationCall<CDatabasePipe>> OperationsOf<CDatabasePipe>() {
    using Pipe = CDatabasePipe;
    return {
#define OSTRA_PIPE_OP OSTRA_PIPE_CALL
#include <data-server/pipes/database_pipe.def>
    };
}

// The pairs end here, in the same order as AllPipes and the catalogue's kPipeInterfaces. A new
// interface needs its own pair of specialisations, a place in AllPipes and an entry in the
// catalogue; none of these follows from the others.
template <>
class RecordingOwner<CDatabasePipe> : public CDatabasePipe {
public:
    std::vector<std::string> log;
#define OSTRA_PIPE_OP OSTRA_PIPE_RECORD
#include <data-server/pipes/database_pipe.def>
};

using AllPipes =
    ::testing::Types<COptionsPipe, CFcsDataPipe, CCommandPipe, CImagePipe, CScanRegionPipe,
                     CFcsPositionPipe, CLineScanPipe, CRoiPipe, CRangeSelectionPipe,
                     CChannelColorPipe, CCropPipe, CEventPipe, CLineSelectionPipe, CDatabasePipe>;

} // namespace ostra::pipe_testing
