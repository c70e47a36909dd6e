// TColorBox. Layer: platform/controls.
#include "platform/controls/extctrls/TColorBox.h"

#include "platform/classes/TStrings.h"
#include "platform/controls/dialogs/TColorDialog.h"

#include <QComboBox>
#include <QPixmap>

namespace {

// Fills a drop-down with named colours and keeps FColors parallel to the combo's items, so an
// item's index is also its colour's index. PopulateList builds both lists from the style flags,
// SetSelected adds a colour that is missing, and Select turns the user's pick into FSelected or
// opens the colour dialog. FSelected carries the colour through loading and list rebuilds, when
// the item index cannot.
const TColor kStandard[] = { clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
    clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite };
const TColor kExtended[] = { clMoneyGreen, clSkyBlue, clCream, clMedGray };
const TColor kSystem[] = { clScrollBar, clBackground, clActiveCaption, clInactiveCaption, clMenu,
    clWindow, clWindowFrame, clMenuText, clWindowText, clCaptionText, clActiveBorder,
    clInactiveBorder, clAppWorkSpace, clHighlight, clHighlightText, clBtnFace, clBtnShadow,
    clGrayText, clBtnText, clInactiveCaptionText, clBtnHighlight, cl3DDkShadow, cl3DLight,
    clInfoText, clInfoBk };

// Drops the prefix: "clBtnFace" becomes "BtnFace"; a text without it comes back unchanged.
QString PrettyName(const QString& ident)
{
    return ident.startsWith(QStringLiteral("cl")) ? ident.mid(2) : ident;
}

}

TColorBox::TColorBox(TComponent* owner)
    : TCustomComboBox(owner)
{
    SetStyle(csDropDownList);
    PopulateList();
    SetSelected(clBlack);
}

TColor TColorBox::Selected() const
{
    const int i = ItemIndex();
    // With no item picked, or an index beyond the list, the last stored colour answers.
    return i >= 0 && i < FColors.size() ? FColors.at(i) : FSelected;
}

int TColorBox::IndexOfColor(TColor color) const
{
    // The black stored for "Custom..." is only a placeholder, so entry 0 is skipped; with the
    // standard colours listed too, clBlack is found at 1.
    for (int i = 0; i < FColors.size(); ++i)
        if (FColors.at(i) == color && !(FColorStyle.testFlag(cbCustomColor) && i == 0))
            return i;
    return -1;
}

void TColorBox::SetSelected(TColor color)
{
    FSelected = color;
    // While loading, the colour is only stored; Loaded picks its entry afterwards.
    if (IsLoading())
        return;
    int i = IndexOfColor(color);
    if (i < 0) {
        // A colour of its own: listed right after the custom entry (or first).
        const int at = FColorStyle.testFlag(cbCustomColor) ? 1 : 0;
        // Both lists get the entry at the same place. Position 1 leaves "Custom..." at 0, where
        // Select expects it.
        FColors.insert(at, color);
        Items()->Insert(at, ColorToString(color));
        UpdateIcons();
        i = at;
    }
    SetItemIndex(i);
}

void TColorBox::SetColorStyle(TColorBoxStyle style)
{
    FColorStyle = style;
    PopulateList();
    // The rebuild drops colours added earlier, so the current one is picked again and, if the new
    // style lacks it, added again.
    SetSelected(FSelected);
}

int TColorBox::ColorCount() const { return int(FColors.size()); }

TColor TColorBox::Colors(int index) const { return FColors.value(index, clNone); }

QString TColorBox::ColorNames(int index) const
{
    return index >= 0 && index < Items()->Count() ? Items()->Get(index) : QString();
}

void TColorBox::PopulateList()
{
    FColors.clear();
    QStringList names;
    auto add = [&](TColor c, const QString& name) {
        FColors.append(c);
        names.append(name);
    };
    const bool pretty = FColorStyle.testFlag(cbPrettyNames);
    auto nameOf = [pretty](TColor c) {
        const QString ident = ColorToString(c);
        return pretty ? PrettyName(ident) : ident;
    };
    if (FColorStyle.testFlag(cbCustomColor))
        add(clBlack, QStringLiteral("Custom..."));
    if (FColorStyle.testFlag(cbStandardColors))
        for (TColor c : kStandard)
            add(c, nameOf(c));
    if (FColorStyle.testFlag(cbExtendedColors))
        for (TColor c : kExtended)
            add(c, nameOf(c));
    if (FColorStyle.testFlag(cbSystemColors))
        for (TColor c : kSystem)
            add(c, nameOf(c));
    if (FColorStyle.testFlag(cbIncludeNone))
        add(clNone, pretty ? QStringLiteral("None") : QStringLiteral("clNone"));
    if (FColorStyle.testFlag(cbIncludeDefault))
        add(clDefault, pretty ? QStringLiteral("Default") : QStringLiteral("clDefault"));
    Items()->SetStringList(names);
    UpdateIcons();
}

void TColorBox::UpdateIcons()
{
    QComboBox* c = ComboWidget();
    if (!c)
        return;
    for (int i = 0; i < c->count() && i < FColors.size(); ++i) {
        QPixmap swatch(14, 14);
        // clNone and clDefault stand for no fixed colour, so their swatches use the two substitute
        // colours.
        const TColor colour = FColors.at(i) == clNone ? FNoneColorColor
            : FColors.at(i) == clDefault              ? FDefaultColorColor
                                                      : FColors.at(i);
        swatch.fill(ToQColor(colour));
        c->setItemIcon(i, QIcon(swatch));
    }
}

void TColorBox::Select()
{
    // Cancelling the dialog selects the old colour again, which moves the combo off "Custom...".
    if (FColorStyle.testFlag(cbCustomColor) && ItemIndex() == 0) {
        TColorDialog dialog;
        dialog.SetColor(FSelected);
        if (dialog.Execute())
            SetSelected(dialog.Color());
        else
            SetSelected(FSelected);
    } else
        FSelected = Selected();
    // Called last, so whatever the base triggers already sees the new FSelected.
    TCustomComboBox::Select();
}

void TColorBox::InitWidget(QWidget* widget)
{
    TCustomComboBox::InitWidget(widget);
    // Earlier calls found no combo widget and set no icons, so they are set here.
    UpdateIcons();
}

void TColorBox::Loaded()
{
    TCustomComboBox::Loaded();
    SetSelected(FSelected);
}
