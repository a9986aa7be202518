// Where a scan's progress goes for each window type, and which windows a redraw repaints.
#include <data-server/recording/scan_progress_routing.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using R = ScanProgressRoute;

// The position of an entry is its window type, so an entry inserted or dropped in the middle
// shifts the types after it. The loop bound 26 has to stay the index of the last entry, or the
// loop reads past the array.
TEST(ScanProgressRouting, EachWindowTypeFollowsSwitchesOrIgnoresTheScan) {
    const R expected[] = {
        /*0*/ R::Ignore,      /*1*/ R::Ignore,  /*2*/ R::ToView,      /*3*/ R::ToView,
        /*4*/ R::ToView,      /*5*/ R::ToView,  /*6*/ R::ToView,      /*7*/ R::SwitchToXy,
        /*8*/ R::SwitchToXy,  /*9*/ R::ToView,  /*10*/ R::ToView,     /*11*/ R::SwitchToXy,
        /*12*/ R::SwitchToXy, /*13*/ R::Ignore, /*14*/ R::ToView,     /*15*/ R::SwitchToXy,
        /*16*/ R::Ignore,     /*17*/ R::ToView, /*18*/ R::ToView,     /*19*/ R::Ignore,
        /*20*/ R::ToView,     /*21*/ R::ToView, /*22*/ R::SwitchToXy, /*23*/ R::ToView,
        /*24*/ R::ToView,     /*25*/ R::ToView, /*26*/ R::Ignore,
    };
    for (std::int32_t type = 0; type <= 26; ++type)
        EXPECT_EQ(ScanProgressRouteFor(type), expected[type]) << "type " << type;
}

// Repainting is a decision apart from the progress route: types 12 and 22 answer SwitchToXy above
// and still repaint here, while type 25 takes progress in its view and is not repainted.
TEST(ScanProgressRouting, RedrawSkipsFigureWindowsAndTypesOutsideTheViews) {
    const std::pair<std::int32_t, bool> cases[] = {{1, false},  {2, true},   {12, true},
                                                   {13, false}, {19, false}, {22, true},
                                                   {24, true},  {25, false}};
    for (auto [type, repaints] : cases)
        EXPECT_EQ(RepaintsOnRedraw(type), repaints) << "type " << type;
}

} // namespace
} // namespace ostra
