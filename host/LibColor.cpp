// LibColor: the process-wide colour scheme and its loading from the registry. Layer: host.
#include "host/LibColor.h"

#include "platform/rtl/ProductKey.h"
#include "platform/rtl/TRegistry.h"

#include <array>

namespace {

// One table drives the whole colour scheme: each row ties a value name and a default text to a
// field of TColorScheme through a pointer to member. Building the defaults, listing the names,
// looking a value up and loading from the registry all walk this table, so a new colour needs a
// field in the header and a row here. They work on one shared object, seen by callers as a const
// reference and changed in place by loading and resetting. The texts are stored as they come, with
// no check of their form.
struct TSchemeValue {
    const char* Name;
    const char* Default;
    QString TColorScheme::*Member;
};

// The size must match the rows: one row too many does not compile, and one too few leaves a zeroed
// row whose null Member the loops below would use.
const std::array<TSchemeValue, 26> Values { {
    { "tbBtnFontColor", "clWindowText", &TColorScheme::tbBtnFontColor },
    { "tbColor", "$00DFD8D2", &TColorScheme::tbColor },
    { "tbSearchLabelColor", "$FFFFFFFF", &TColorScheme::tbSearchLabelColor },
    { "tbSearchEditColor", "$00DEEFEF", &TColorScheme::tbSearchEditColor },
    { "FormColor", "$00D6DFCC", &TColorScheme::FormColor },
    { "KeyFieldColor", "$00B9FFFF", &TColorScheme::KeyFieldColor },
    { "FontColor", "$00292F22", &TColorScheme::FontColor },
    { "RequireFieldColor", "$00C4FFC4", &TColorScheme::RequireFieldColor },
    { "CommonFieldFontColor", "$FFFFFFFF", &TColorScheme::CommonFieldFontColor },
    { "CommonFieldColor", "clWhite", &TColorScheme::CommonFieldColor },
    { "GridOddRowColor", "$00E3E9DE", &TColorScheme::GridOddRowColor },
    { "GridEvenRowColor", "$00F0F3F7", &TColorScheme::GridEvenRowColor },
    { "GridActiveRowColor", "$00BAC2AB", &TColorScheme::GridActiveRowColor },
    { "GridTitleColor", "$00969278", &TColorScheme::GridTitleColor },
    { "GridIndexFieldColor", "$00BAC2AB", &TColorScheme::GridIndexFieldColor },
    { "GridFixFieldColor", "$008B8C64", &TColorScheme::GridFixFieldColor },
    { "GridFontColor", "$00333E28", &TColorScheme::GridFontColor },
    { "GridIndicatorIconColor", "$00222C39", &TColorScheme::GridIndicatorIconColor },
    { "GridDataLineColor", "$00F0F3F7", &TColorScheme::GridDataLineColor },
    { "GridTitleLineColor", "$00DDFEFF", &TColorScheme::GridTitleLineColor },
    { "GridTitleFontColor", "$00E3E9DE", &TColorScheme::GridTitleFontColor },
    { "GridTitleLBColor", "$00D6DFCC", &TColorScheme::GridTitleLBColor },
    { "GridReadOnlyFieldColor", "$005C5949", &TColorScheme::GridReadOnlyFieldColor },
    { "KeyFieldFontColor", "$FFFFFFFF", &TColorScheme::KeyFieldFontColor },
    { "RequiredFieldFontColor", "$FFFFFFFF", &TColorScheme::RequiredFieldFontColor },
    { "RelativeFieldFontColor", "$FFFFFFFF", &TColorScheme::RelativeFieldFontColor },
} };

TColorScheme Defaults()
{
    TColorScheme scheme;
    for (const TSchemeValue& v : Values)
        scheme.*v.Member = QString::fromLatin1(v.Default);
    return scheme;
}

TColorScheme& Scheme()
{
    // Built from the table on the first call; the object stays at the same address, so a reference
    // from ColorScheme() stays valid across loads and resets.
    static TColorScheme scheme = Defaults();
    return scheme;
}

}

const TColorScheme& ColorScheme() { return Scheme(); }

const QStringList& ColorSchemeNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TSchemeValue& v : Values)
            list << QString::fromLatin1(v.Name);
        return list;
    }();
    return names;
}

QString ColorSchemeValue(const QString& name)
{
    for (const TSchemeValue& v : Values) {
        if (name.compare(QLatin1String(v.Name), Qt::CaseInsensitive) == 0)
            return Scheme().*v.Member;
    }
    return QString();
}

bool LoadColorScheme()
{
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKey(ProductKeyPath(QStringLiteral("Colors")), false))
        return false;
    // A value missing here keeps its current text, not its default, so a second load lies over the
    // first. If ReadString throws, the rows before it are already replaced.
    for (const TSchemeValue& v : Values) {
        const QString name = QString::fromLatin1(v.Name);
        if (registry.ValueExists(name))
            Scheme().*v.Member = registry.ReadString(name);
    }
    registry.CloseKey();
    return true;
}

// Assigns into the existing object, so references handed out earlier see the defaults too.
void ResetColorScheme() { Scheme() = Defaults(); }
