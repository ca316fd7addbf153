#pragma once

#include "PictureSet.h"

#include <QImage>

namespace artwork {

// One picture showing every generated picture with its name and size, and
// a small score drawn from the glyphs at several zooms, for a person to
// look over at a glance.
QImage contactSheet(const PictureSet& set);

} // namespace artwork
