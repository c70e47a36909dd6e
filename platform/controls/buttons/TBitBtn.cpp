// TBitBtn. Layer: platform/controls.
#include "platform/controls/buttons/TBitBtn.h"

#include "platform/controls/ControlRules.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/buttons/TButtonGlyph.h"
#include "platform/controls/graphics/TBitmap.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace {

// Maps a button kind to a caption, modal result and standard icon, and keeps the push button's
// icon in step with the glyph, kind and layout. Property setters and the bitmap's change event
// lead to UpdateIcon, which does nothing until a push button exists; InitWidget calls it again
// once the widget is there. A glyph that is not empty takes precedence over the kind's standard
// icon.
struct TKindInfo {
    const char* Caption;
    TModalResult Result;
    QStyle::StandardPixmap Icon;
};

TKindInfo KindInfo(TBitBtnKind kind)
{
    switch (kind) {
    case bkOK:
        return { "OK", mrOk, QStyle::SP_DialogOkButton };
    case bkCancel:
        return { "Cancel", mrCancel, QStyle::SP_DialogCancelButton };
    case bkHelp:
        return { "&Help", mrNone, QStyle::SP_DialogHelpButton };
    case bkYes:
        return { "&Yes", mrYes, QStyle::SP_DialogYesButton };
    case bkNo:
        return { "&No", mrNo, QStyle::SP_DialogNoButton };
    case bkClose:
        return { "&Close", mrNone, QStyle::SP_DialogCloseButton };
    case bkAbort:
        return { "Abort", mrAbort, QStyle::SP_DialogAbortButton };
    case bkRetry:
        return { "&Retry", mrRetry, QStyle::SP_DialogRetryButton };
    case bkIgnore:
        return { "&Ignore", mrIgnore, QStyle::SP_DialogIgnoreButton };
    case bkAll:
        return { "&All", mrAll, QStyle::SP_DialogYesToAllButton };
    default:
        return { "", mrNone, QStyle::SP_CustomBase };
    }
}

}

TBitBtn::TBitBtn(TComponent* owner)
    : TButton(owner)
    , FGlyph(new TBitmap(this))
{
    FGlyph->FOnChange = TMethod(this, "GlyphChanged");
}

void TBitBtn::GlyphChanged(TObject*)
{
    // Filling the bitmap turns the button into a custom one; emptying it keeps the kind, so that
    // kind's standard icon can return.
    if (!FGlyph->Empty())
        FKind = bkCustom;
    UpdateIcon();
}

void TBitBtn::SetGlyph(TBitmap* glyph)
{
    if (glyph == FGlyph)
        return;
    FGlyph->Assign(glyph);
    // The count is worked out from the newly assigned bitmap, so it has to follow Assign, and the
    // icon is rebuilt after it.
    FNumGlyphs = ControlRules::GlyphCountOf(FGlyph, FNumGlyphs);
    UpdateIcon();
}

TBitBtnKind TBitBtn::Kind() const { return FKind; }

void TBitBtn::SetKind(TBitBtnKind kind)
{
    if (kind == FKind)
        return;
    FKind = kind;
    if (kind == bkCustom) {
        UpdateIcon();
        return;
    }
    const TKindInfo info = KindInfo(kind);
    // While loading, the caption, result, Default and Cancel are left alone, so the kind does not
    // overwrite values read from the form description. Otherwise bkNo, for example, sets "&No",
    // mrNo, Default off and Cancel on.
    if (!IsLoading()) {
        SetCaption(QString::fromLatin1(info.Caption));
        SetModalResult(info.Result);
        SetDefault(kind == bkOK || kind == bkYes);
        SetCancel(kind == bkCancel || kind == bkNo);
    }
    UpdateIcon();
}

void TBitBtn::SetLayout(TButtonLayout v)
{
    FLayout = v;
    UpdateIcon();
}

void TBitBtn::SetNumGlyphs(int v)
{
    // Kept within 1 to 4, one image per button state: 0 becomes 1 and 9 becomes 4.
    FNumGlyphs = qBound(1, v, 4);
    UpdateIcon();
}

void TBitBtn::Click()
{
    if (FKind == bkClose && !IsDesigning()) {
        if (TCustomForm* form = ParentForm()) {
            form->Close();
            // Calls the grandparent's Click, so TButton's own click handling is skipped once the
            // form has been told to close.
            TWinControl::Click();
            return;
        }
    }
    TButton::Click();
}

void TBitBtn::UpdateIcon()
{
    auto* b = qobject_cast<QPushButton*>(Widget());
    if (!b)
        return;
    QIcon icon;
    if (!FGlyph->Empty()) {
        icon.addPixmap(QPixmap::fromImage(TButtonGlyph::StateImage(FGlyph, FNumGlyphs, bsUp)));
        icon.addPixmap(QPixmap::fromImage(TButtonGlyph::StateImage(FGlyph, FNumGlyphs, bsDisabled)),
            QIcon::Disabled);
        b->setIconSize(TButtonGlyph::GlyphSize(FGlyph, FNumGlyphs));
    } else if (FKind != bkCustom)
        icon = QApplication::style()->standardIcon(KindInfo(FKind).Icon);
    // For a custom kind without a glyph the icon is still empty here, which removes an earlier
    // picture.
    b->setIcon(icon);
    // Right-to-left direction moves the icon to the right of the caption; the top and bottom
    // layouts are shown like the left one.
    b->setLayoutDirection(FLayout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void TBitBtn::InitWidget(QWidget* widget)
{
    TButton::InitWidget(widget);
    UpdateIcon();
}
