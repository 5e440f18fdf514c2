// The controls not yet a finger wide on a phone's stage, or whose touch areas still overlap a
// neighbour's, by path below StartGameMc/MainGameMc (level number first; the shell's own by
// their path from the root) or as "A and B": the
// touch-target test passes over these and fails on any other, and on any of these that is
// mended (so the list can only shrink; take an entry out once its control is mended).
#pragma once

#include <set>
#include <string>

namespace lh::test {

inline const std::set<std::string>& touchTargetsNotYetMended() {
    static const std::set<std::string> paths = {
    "2/Clip1/m2",
    "2/Clip1/m3/m3_1/c1",
    "2/Clip1/m3/m3_1/c1 and 2/Clip1/m3/m3_1/c2",
    "2/Clip1/m3/m3_1/c2",
    "2/Clip1/m3/m3_1/c2 and 2/Clip1/m3/m3_1/c3",
    "2/Clip1/m3/m3_1/c3",
    "2/Clip1/m3/m3_1/c3 and 2/Clip1/m3/m3_1/c4",
    "2/Clip1/m3/m3_1/c4",
    "2/Clip1/m4/m4_1/c1",
    "2/Clip1/m4/m4_1/c2",
    "2/Clip1/m4/m4_1/c3",
    "2/Clip1/m4/m4_1/c4",
    "2/Clip1/m4/m4_1/c5",
    "2/Clip1/m8/m8_1/c1",
    "2/Clip1/m8/m8_1/c2",
    "2/Clip1/m8/m8_1/c3",
    "2/Clip1/m8/m8_1/c4",
    "2/Clip1/obj1_0",
    "2/Clip2/m10 and 2/Clip2/m15",
    "2/Clip2/m11 and 2/Clip2/m16",
    "2/Clip2/m14",
    "2/Clip2/m15 and 2/Clip2/m19",
    "2/Clip2/m16/m16_1/c1",
    "2/Clip2/m16/m16_1/c2",
    "2/Clip2/m16/m16_1/c3",
    "2/Clip2/m16/m16_1/c4",
    "2/Clip2/m16/m16_1/obj10_0 and 2/DownBtn",
    "2/Clip2/m9/m9_1/c1",
    "2/Clip2/m9/m9_1/c1 and 2/Clip2/m9/m9_1/c2",
    "2/Clip2/m9/m9_1/c10",
    "2/Clip2/m9/m9_1/c10 and 2/Clip2/m9/m9_1/c11",
    "2/Clip2/m9/m9_1/c11",
    "2/Clip2/m9/m9_1/c12",
    "2/Clip2/m9/m9_1/c2",
    "2/Clip2/m9/m9_1/c3",
    "2/Clip2/m9/m9_1/c4",
    "2/Clip2/m9/m9_1/c4 and 2/Clip2/m9/m9_1/c5",
    "2/Clip2/m9/m9_1/c5",
    "2/Clip2/m9/m9_1/c6",
    "2/Clip2/m9/m9_1/c7",
    "2/Clip2/m9/m9_1/c7 and 2/Clip2/m9/m9_1/c8",
    "2/Clip2/m9/m9_1/c8",
    "2/Clip2/m9/m9_1/c9",
    "2/Clip3/m20 and 2/HINT_BTN",
    "2/Clip3/m20/m20_1/c1",
    "2/Clip3/m21/m21_1/c1",
    "2/Clip3/m21/m21_1/c2",
    "2/Clip3/m21/m21_1/c3",
    "2/Clip3/m21/m21_1/c4",
    "2/Clip3/m22",
    "2/Clip3/m22/m22_1/obj19_0 and 2/DownBtn",
    "2/Clip3/m26/m26_1/c1",
    "2/Clip3/m26/m26_1/c2",
    "2/Clip3/m26/m26_1/c3",
    "2/Clip3/m26/m26_1/c4",
    "2/Clip3/m27/m27_1/c1",
    "2/Clip3/m27/m27_1/c2",
    "2/Clip3/m27/m27_1/c3",
    "2/Clip3/m27/m27_1/c4",
    "2/Clip3/obj15_0",
    "3/Clip1/m4",
    "3/Clip1/m5/m5_1/c1",
    "3/Clip1/m6",
    "3/Clip1/m7",
    "3/Clip1/m8",
    "3/Clip2/m10/m10_1/clickmc",
    "3/Clip2/m13",
    "3/Clip2/m14",
    "3/Clip2/m14/m14_1/c1 and 3/Clip2/m14/m14_1/c2",
    "3/Clip2/m14/m14_1/c2 and 3/Clip2/m14/m14_1/c3",
    "3/Clip2/m14/m14_1/c3 and 3/Clip2/m14/m14_1/c4",
    "3/Clip2/m14/m14_1/c4 and 3/Clip2/m14/m14_1/c5",
    "3/Clip2/m14/m14_1/c5 and 3/Clip2/m14/m14_1/c6",
    "3/Clip2/m16",
    "3/Clip2/m17",
    "3/Clip2/m18 and 3/LeftBtn",
    "3/Clip3/m23",
    "3/Clip3/m24/m24_1/clickmc",
    "3/Clip3/m25",
    "3/Clip3/m26",
    };
    return paths;
}

}  // namespace lh::test
