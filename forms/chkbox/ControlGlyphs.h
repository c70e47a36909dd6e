// The program's own small pictures: the check-box glyphs "CHECKED", "GRAYED" and "UNCHECKED"
// (19 x 14, a sunken 13 x 13 box at the left) and the grid's sort markers "ASC" and "DESC"
// (16 x 16 triangles). Layer: forms.
//
// Each is drawn in the classic 16-colour palette; its lower-left pixel is the colour drawn
// transparent.
#pragma once

#include <QImage>
#include <QString>

namespace ControlGlyphs {

// The picture of that name (compared without regard to case); a null image for another name.
QImage Resource(const QString& name);

}
