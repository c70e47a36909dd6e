// TurSpeedButton. Layer: forms.
#include "forms/edit/TurSpeedButton.h"

#include "forms/edit/GlyphLibrary.h"
#include "host/LibRTTI.h"
#include "platform/controls/graphics/TBitmap.h"

#include <QMouseEvent>

TurSpeedButton::TurSpeedButton(TComponent* owner)
    : TSpeedButton(owner)
{
}

void TurSpeedButton::SetGlyphIndex(int index)
{
    if (index == FGlyphIndex)
        return;
    FGlyphIndex = index;
    SetNumGlyphs(1);
    if (index <= 0) {
        TBitmap empty;
        SetGlyph(&empty);
        return;
    }
    const QImage picture = GlyphLibrary::LoadGlyph(index);
    if (picture.isNull())
        return;
    TBitmap glyph;
    glyph.SetImage(picture);
    SetGlyph(&glyph);
    SetNumGlyphs(1);
}

bool TurSpeedButton::Guarded() const
{
    TComponent* edit = Owner();
    if (!edit || !edit->InheritsFromName(QStringLiteral("TCustomDBEdit")))
        return false;
    if (GetOrdinalProperty(edit, QStringLiteral("ReadOnly")) != 0)
        return true;
    bool canModify = true;
    if (QMetaObject::invokeMethod(edit, "FieldCanModify", Qt::DirectConnection, Q_RETURN_ARG(bool, canModify)))
        return !canModify;
    return false;
}

bool TurSpeedButton::WidgetEvent(QEvent* event)
{
    const auto type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && Guarded())
        return true;
    return TSpeedButton::WidgetEvent(event);
}
