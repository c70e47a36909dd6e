// TurSpeedButton: the small button of the labelled edits, whose picture comes from the glyph
// library by number. Layer: forms.
#pragma once

#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/graphics/TBitmap.h"

class TurSpeedButton : public TSpeedButton {
    Q_OBJECT
    Q_PROPERTY(int GlyphIndex READ GlyphIndex WRITE SetGlyphIndex)
public:
    Q_INVOKABLE explicit TurSpeedButton(TComponent* owner = nullptr);

    // The picture is not kept in form descriptions (GlyphIndex names it); the writer asks this.
    Q_INVOKABLE bool IsGlyphStored() const { return false; }

    int GlyphIndex() const { return FGlyphIndex; }
    // n > 0: the picture "BMP<n>" of the glyph library (a missing one keeps the glyph as it was);
    // n <= 0: no picture. Nothing happens when n is the current index.
    void SetGlyphIndex(int index);

protected:
    // A left press is ignored while the edit it belongs to cannot be changed (a read-only
    // data-aware edit, or one whose field cannot be modified).
    bool WidgetEvent(QEvent* event) override;
    bool Guarded() const;

private:
    int FGlyphIndex = 0;
};
