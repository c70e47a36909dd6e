// The settings of the value scrambler that the plug-in and its host must share. Layer:
// platform/rtl.
#pragma once

#include <QtGlobal>

// The running key's start value and the step "key = (key + byte) * Multiplier + Addend" (mod
// 65536).
struct TScramblerSettings {
    quint16 Seed = 4817;
    quint16 Multiplier = 37;
    quint16 Addend = 1723;
};

// The built-in values, replaced by the DWORD values "ScrambleSeed", "ScrambleMultiplier" and
// "ScrambleAddend" under the product key (platform/rtl/ProductKey.h; current user first, then
// the machine) where they exist.
// Read anew on each call; the host and the plug-in call this same function.
TScramblerSettings ScramblerSettings();
