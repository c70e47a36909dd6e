// Keyboard shortcuts as the class library keeps them: a virtual key code with the Shift, Ctrl and
// Alt bits above it (scShift, scCtrl, scAlt), stored in component texts as that integer.
// Layer: platform/controls.
#pragma once

#include "platform/controls/ControlTypes.h"

#include <QKeySequence>
#include <QString>

using TShortCut = quint16;

constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;

TShortCut ShortCut(Word key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift);
// "Ctrl+Alt+V", "F2", "Shift+Del"; empty for none.
QString ShortCutToText(TShortCut shortCut);
// The reverse of ShortCutToText, without regard to case; 0 for a text it does not know.
TShortCut TextToShortCut(const QString& text);
QKeySequence ShortCutToKeySequence(TShortCut shortCut);
