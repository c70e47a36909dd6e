// TImage: shows a picture, at its size or stretched, centred or not. Layer: platform/controls.
#pragma once

#include "platform/controls/TControl.h"

// Declares a control that draws one picture according to a handful of independent flags. The flags
// are stored here and combined only when DestRect computes the drawing rectangle, so the setters
// for centring, proportion and stretch need no more than a repaint. Auto-size and transparency
// also act on the control's bounds or on the graphic, so their setters are defined out of line.
class TPicture;

class TImage : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_MOC_INCLUDE("platform/controls/graphics/TPicture.h")
public:
    Q_INVOKABLE explicit TImage(TComponent* owner = nullptr);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool Center() const { return FCenter; }
    void SetCenter(bool v)
    {
        FCenter = v;
        Invalidate();
    }
    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* picture);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool v)
    {
        FProportional = v;
        Invalidate();
    }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v)
    {
        FStretch = v;
        Invalidate();
    }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // Where the picture is drawn in the client area.
    QRect DestRect() const;

    void Paint(QPainter& painter) override;

private:
    // Must stay invokable under this name, because the constructor hands it to the picture's
    // FOnChange as a string.
    Q_INVOKABLE void PictureChanged(TObject* sender);
    // Created in the constructor and not replaced; SetPicture assigns into it.
    TPicture* FPicture;
    bool FAutoSize = false, FCenter = false, FProportional = false, FStretch = false,
         FTransparent = false;
};
