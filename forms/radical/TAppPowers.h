// TAppPowers: the user's ten rights, decoded from AppInfo "AppPower". Layer: forms.
//
// The ten characters of the rights string map onto the elements 1:0 2:1 3:4 4:3 5:2 6:6 7:7 8:8
// 9:5 10:9; a character grants its element when it is exactly "T". Element 9 is also granted when
// the string is shorter than ten characters. The set travels as a 16-bit value, element n = bit n.
#pragma once

#include <QString>

class TAppPowers {
public:
    TAppPowers() = default;
    static TAppPowers FromBits(quint16 bits)
    {
        TAppPowers p;
        p.FBits = bits & 0x3FF;
        return p;
    }
    static TAppPowers Decode(const QString& appPower);

    bool Contains(int element) const
    {
        return element >= 0 && element < 10 && (FBits >> element) & 1;
    }
    void Include(int element);
    void Exclude(int element);
    bool IsEmpty() const { return FBits == 0; }
    quint16 Bits() const { return FBits; }
    bool operator==(const TAppPowers& other) const { return FBits == other.FBits; }

    // The element the report toolbar enables its output buttons by.
    static constexpr int OutputRight = 6;

private:
    quint16 FBits = 0;
};
