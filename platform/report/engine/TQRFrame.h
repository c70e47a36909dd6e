// TQRFrame: the sides of a report control's or band's frame, with colour, style and width.
// Layer: platform/report.
#pragma once

#include "platform/classes/TPersistent.h"
#include "platform/controls/graphics/GraphicsTypes.h"
#include "platform/report/pages/TQRPageItem.h"

#include <functional>

class TQRFrame : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool DrawTop READ DrawTop WRITE SetDrawTop)
    Q_PROPERTY(bool DrawBottom READ DrawBottom WRITE SetDrawBottom)
    Q_PROPERTY(bool DrawLeft READ DrawLeft WRITE SetDrawLeft)
    Q_PROPERTY(bool DrawRight READ DrawRight WRITE SetDrawRight)
    Q_PROPERTY(VclGraphics::TPenStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
public:
    explicit TQRFrame(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }

    TColor Color() const { return FColor; }
    void SetColor(TColor v) { Set(FColor, v); }
    bool DrawTop() const { return FDrawTop; }
    void SetDrawTop(bool v) { Set(FDrawTop, v); }
    bool DrawBottom() const { return FDrawBottom; }
    void SetDrawBottom(bool v) { Set(FDrawBottom, v); }
    bool DrawLeft() const { return FDrawLeft; }
    void SetDrawLeft(bool v) { Set(FDrawLeft, v); }
    bool DrawRight() const { return FDrawRight; }
    void SetDrawRight(bool v) { Set(FDrawRight, v); }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle v) { Set(FStyle, v); }
    int Width() const { return FWidth; }
    void SetWidth(int v) { Set(FWidth, v); }

    // Whether any side is drawn (and the style is not clear).
    bool AnyFrame() const
    {
        return (FDrawTop || FDrawBottom || FDrawLeft || FDrawRight) && FStyle != psClear;
    }
    // The sides as page item flags (PageItemFlag::FrameLeft ...).
    quint8 Sides() const;
    // The pen the page store draws the frame with: the width is in printer dots of 600 an inch as
    // the class library's frames are, turned into page units.
    TPagePen PagePen() const;

    void Assign(TPersistent* source) override;
    // Called after any change (the owning control repaints).
    std::function<void()> OnChanged;

private:
    template <class T> void Set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        if (OnChanged)
            OnChanged();
    }
    TColor FColor = clBlack;
    bool FDrawTop = false;
    bool FDrawBottom = false;
    bool FDrawLeft = false;
    bool FDrawRight = false;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
};

// The page store's pen style for a class library pen style.
Qt::PenStyle QtPenStyle(TPenStyle style);
