// TurSpeedButton. Layer: forms.
#include "forms/edit/TurSpeedButton.h"

#include "forms/edit/GlyphLibrary.h"
#include "platform/controls/dbctrls/TDBEdit.h"
#include "platform/controls/dbctrls/TFieldDataLink.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/db/fields/TField.h"

#include <QMouseEvent>

// Loads its picture from the glyph library by index and swallows left-button events while the
// TDBEdit that owns it cannot be changed. WidgetEvent asks Guarded first, so the inherited button
// never sees those events.
TurSpeedButton::TurSpeedButton(TComponent* owner)
    : TSpeedButton(owner)
{
}

void TurSpeedButton::SetGlyphIndex(int index)
{
    if (index == FGlyphIndex)
        return;
    // Stored before the picture is loaded, so an index without a picture is still reported by
    // GlyphIndex and is not looked up again when set twice.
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
    auto* edit = qobject_cast<TDBEdit*>(Owner());
    // Under any other owner, or none, the button is never guarded.
    if (!edit)
        return false;
    return edit->ReadOnly() || !edit->DataLink() || !edit->DataLink()->CanModify();
}

bool TurSpeedButton::WidgetEvent(QEvent* event)
{
    const auto type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
            || type == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && Guarded())
        return true;
    return TSpeedButton::WidgetEvent(event);
}
