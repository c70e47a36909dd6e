// A component with one published property of each kind the property helpers reach.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/controls/graphics/GraphicsTypes.h"

// Gives property code a Qt meta-object to work on: a Q_PROPERTY here either exposes a public field
// directly or goes through a getter, so a test can write a value by name and check it in the
// field, or the other way round. Hint has a getter but no setter and no field, so it is the one
// property that cannot be written.
class TRttiTestComponent : public TComponent {
    Q_OBJECT
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
    // The enumerators are single bits, so a set is their OR: biSystemMenu with biMaximize is 1 | 4
    // = 5.
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)

private:
    Q_PROPERTY(QString Caption MEMBER FCaption)
    Q_PROPERTY(QString Hint READ Hint)
    Q_PROPERTY(int Tag MEMBER FTag)
    Q_PROPERTY(TAlignment Alignment MEMBER FAlignment)
    Q_PROPERTY(bool ReadOnly MEMBER FReadOnly)
    Q_PROPERTY(double Ratio MEMBER FRatio)
    Q_PROPERTY(TBorderIcons BorderIcons READ BorderIcons WRITE SetBorderIcons)
    Q_PROPERTY(VclGraphics::TColor Color MEMBER FColor)
    Q_PROPERTY(QChar Accel MEMBER FAccel)
    Q_PROPERTY(TMethod OnClick MEMBER FOnClick)

public:
    using TComponent::TComponent;
    QString Hint() const { return QStringLiteral("fixed"); }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons) { FBorderIcons = icons; }
    // Q_INVOKABLE puts the method in the meta-object, where it can be found by name.
    Q_INVOKABLE void Handler(TObject* sender) { Q_UNUSED(sender); }

    QString FCaption;
    int FTag = 0;
    TAlignment FAlignment = taLeftJustify;
    bool FReadOnly = false;
    double FRatio = 0;
    TBorderIcons FBorderIcons;
    VclGraphics::TColor FColor = VclGraphics::clWindow;
    QChar FAccel;
    TMethod FOnClick;
};
