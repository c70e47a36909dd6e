// LibColor: the colour scheme of the windows, held for the life of the process and read from
// the current user's registry key Colors below the product key. Layer: host.
// Each value is a colour text: a name such as "clWhite", or "$" and eight hexadecimal digits
// 00BBGGRR; "$FFFFFFFF" means no colour of its own. Users convert the texts themselves.
#pragma once

#include <QString>
#include <QStringList>

struct TColorScheme {
    QString tbBtnFontColor;
    QString tbColor;
    QString tbSearchLabelColor;
    QString tbSearchEditColor;
    QString FormColor;
    QString KeyFieldColor;
    QString FontColor;
    QString RequireFieldColor;
    QString CommonFieldFontColor;
    QString CommonFieldColor;
    QString GridOddRowColor;
    QString GridEvenRowColor;
    QString GridActiveRowColor;
    QString GridTitleColor;
    QString GridIndexFieldColor;
    QString GridFixFieldColor;
    QString GridFontColor;
    QString GridIndicatorIconColor;
    QString GridDataLineColor;
    QString GridTitleLineColor;
    QString GridTitleFontColor;
    QString GridTitleLBColor;
    QString GridReadOnlyFieldColor;
    QString KeyFieldFontColor;
    QString RequiredFieldFontColor;
    QString RelativeFieldFontColor;
};

// The process-wide scheme: the defaults until LoadColorScheme replaces values.
const TColorScheme& ColorScheme();
// The 26 value names, in the order they are read.
const QStringList& ColorSchemeNames();
// A value by its name (without regard to case); empty for an unknown name.
QString ColorSchemeValue(const QString& name);
// Reads every value that exists under the key; true when the key exists. A missing key leaves
// the scheme as it was; a value of another type raises ERegistryException.
bool LoadColorScheme();
// Back to the defaults (the library does this when it is unloaded).
void ResetColorScheme();
