// Unit conversions and the value of pi the weed formulas use, written once
// for every process of the model.
#pragma once

namespace pradelia {

constexpr double kCm2AM2 = 0.0001;   // m2 per cm2
constexpr double kM2ACm2 = 10000.0;  // cm2 per m2
constexpr double kCmAM = 0.01;       // m per cm
constexpr double kPi = 3.1416;       // as the weed formulas write it

}  // namespace pradelia
