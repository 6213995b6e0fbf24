// The colours of a grid cell in the field images: bare ground, weed patch and
// a cell marked by the day's expansion. The grid drawings and the tillage
// field image paint with these.
#pragma once

#include <cstdint>

namespace pradelia {

struct Color {
    std::uint8_t r, g, b;
};
constexpr Color kColorMarcada{0, 255, 0};
constexpr Color kColorSuelo{128, 64, 64};
constexpr Color kColorManchon{0, 64, 0};

}  // namespace pradelia
