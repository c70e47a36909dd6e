// TColumnTitle: the title cell of a grid column: caption, alignment, colour and font.
// Layer: platform/grid.
#pragma once

#include "platform/controls/ControlTypes.h"
#include "platform/controls/graphics/TFont.h"

class TColumn;

class TColumnTitle : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(VclGraphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
public:
    explicit TColumnTitle(TColumn* column);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    // The caption set, or the field's display label, or the field name.
    QString Caption() const;
    void SetCaption(const QString& v);
    bool CaptionAssigned() const { return !FCaption.isEmpty(); }
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    TFont* Font() const { return FFont; }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TPersistent* GetOwner() const override;
    void Assign(TPersistent* source) override;

private:
    friend class TColumn;
    Q_INVOKABLE void FontChanged(TObject* sender);
    void Changed();
    TColumn* FColumn;
    TAlignment FAlignment = taLeftJustify;
    QString FCaption;
    TColor FColor = clBtnFace;
    TFont* FFont;
};
