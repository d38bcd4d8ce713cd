#pragma once
// The wardrobe drawings: each item drawn in the octopus's design space, so it
// sits on the figure at any size, and the rectangle it occupies there.
#include "core/design.h"

#include <QRectF>

#include <string>

namespace Design {
class OctopusFigure;
}

namespace Wear {

inline const std::string& GOLD = Design::SOL;
inline const std::string GOLD_DARK = "#d9a915";
inline const std::string& DARK = Design::TINTA;
// Fixed, not the right/wrong colour: a scarf stays red for colour-blind eyes.
inline const std::string& RED = Design::ERRADO_NORMAL;
inline const std::string PINK = "#e64d73";
inline const std::string PURPLE = "#7373e6";
inline const std::string& BLUE = Design::RECIFE;
inline const std::string GREEN = "#4db366";
inline const std::string& STRAW = Design::AREIA;
inline const std::string ORANGE = "#f99a33";

// Where the item sits on the figure (left, top, width, height in design
// space); empty for an id outside the catalogue.
QRectF rect_of(const std::string& id);

// Draws the item on the octopus's painter, in its design space. An id outside
// the catalogue draws nothing.
void draw(const Design::OctopusFigure& o, const std::string& id);

} // namespace Wear
