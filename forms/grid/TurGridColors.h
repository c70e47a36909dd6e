// TurGridColors: the four colours of the in-house grid (index field, fixed field, title,
// read-only field). A new set is black throughout; descriptions keep a colour that is not
// white. Layer: forms.
#pragma once

#include "platform/classes/TPersistent.h"
#include "platform/controls/graphics/GraphicsTypes.h"

class TurGridColors : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TColor IndexField MEMBER IndexField)
    Q_PROPERTY(VclGraphics::TColor FixField MEMBER FixField)
    Q_PROPERTY(VclGraphics::TColor Title MEMBER Title)
    Q_PROPERTY(VclGraphics::TColor ReadOnlyField MEMBER ReadOnlyField)
public:
    explicit TurGridColors(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }

    void Assign(TPersistent* source) override;

    TColor IndexField = clBlack;
    TColor FixField = clBlack;
    TColor Title = clBlack;
    TColor ReadOnlyField = clBlack;

    // The writer asks these: a white colour is left out of descriptions.
    Q_INVOKABLE bool IsIndexFieldStored() const { return IndexField != clWhite; }
    Q_INVOKABLE bool IsFixFieldStored() const { return FixField != clWhite; }
    Q_INVOKABLE bool IsTitleStored() const { return Title != clWhite; }
    Q_INVOKABLE bool IsReadOnlyFieldStored() const { return ReadOnlyField != clWhite; }
};
