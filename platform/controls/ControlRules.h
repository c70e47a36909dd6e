// Small rules that more than one control follows: the check box's next state on a click and the
// number of pictures a button's glyph strip holds. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/graphics/TBitmap.h"

namespace ControlRules {

// Unchecked goes to grayed when that is allowed, else to checked; checked to unchecked; grayed
// to checked.
inline TCheckBoxState NextCheckBoxState(TCheckBoxState state, bool allowGrayed)
{
    switch (state) {
    case cbUnchecked:
        return allowGrayed ? cbGrayed : cbChecked;
    case cbChecked:
        return cbUnchecked;
    case cbGrayed:
        return cbChecked;
    }
    return state;
}

// The glyph's width as a whole number (1 to 4) of square pictures, or the current count when it
// is empty or no such strip.
inline int GlyphCountOf(const TBitmap* glyph, int current)
{
    if (!glyph->Empty() && glyph->Height() > 0 && glyph->Width() % glyph->Height() == 0) {
        const int n = glyph->Width() / glyph->Height();
        if (n >= 1 && n <= 4)
            return n;
    }
    return current;
}

}
