#pragma once

#include <string>

#include "document/design.h"
#include "document/loadcases.h"

// The largest designs a user may hold, for the benchmarks of the report and the window.

// `design` on 5000 piles: 25 rows of 100 at 1.5 m, mirrored about X-X, on a cap that holds
// them all.
inline TDesign WithMostPiles(TDesign design)
{
    design.Input(TField::PileCapLength) = "152000";
    design.Input(TField::PileCapWidth) = "76000";
    design.symmetricAboutXX = true;
    design.pileLayout.clear();
    for (int row = 0; row < 25; ++row) {
        design.pileLayout.push_back({"100", "1500", std::to_string(750 + 1500 * row)});
    }
    return design;
}

// `design` with the most load cases a group accepts, in each of the three groups.
inline TDesign WithMostLoadCases(TDesign design)
{
    for (auto& group : design.loads) {
        group.clear();
        for (int i = 0; i < kMaxLoadCases; ++i) {
            group.push_back({"LC" + std::to_string(i), std::to_string(20000 + 10 * i),
                             std::to_string(i % 500), std::to_string(i % 300)});
        }
    }
    return design;
}
