// TAppPowers. Layer: forms.
#include "forms/radical/TAppPowers.h"

namespace {

// The element each character of the rights string grants, by position.
constexpr int kElementOfCharacter[10] = { 0, 1, 4, 3, 2, 6, 7, 8, 5, 9 };

}

TAppPowers TAppPowers::Decode(const QString& appPower)
{
    TAppPowers powers;
    for (int i = 0; i < 10; ++i)
        if (i < appPower.size() && appPower.at(i) == u'T')
            powers.Include(kElementOfCharacter[i]);
    if (appPower.size() < 10)
        powers.Include(9);
    return powers;
}

void TAppPowers::Include(int element)
{
    if (element >= 0 && element < 10)
        FBits |= quint16(1u << element);
}

void TAppPowers::Exclude(int element)
{
    if (element >= 0 && element < 10)
        FBits &= quint16(~(1u << element));
}
