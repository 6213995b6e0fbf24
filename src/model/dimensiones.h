// Sizes of the run's fixed tables.
#pragma once

namespace pradelia {

// Daily series: entry 0 is the value before day 1; a season has at most 365
// days and the weather series reach entry nDias + 1.
constexpr int kDias = 367;

}  // namespace pradelia
