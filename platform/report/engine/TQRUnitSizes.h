// The Size of report controls and bands: position and size in tenths of a millimetre (Size.Values
// in the layout files), shown in the report's Units as Size.Left, Size.Top, Size.Width and
// Size.Height. Layer: platform/report.
//
// A printable's Values are (Height, Left, Top, Width), a band's (Height, Width). The control's
// pixel bounds follow the values (96 an inch times the report's Zoom / 100); moving or sizing the
// control in pixels changes only the values whose pixel form changed, so values read from a file
// keep their precision.
#pragma once

#include "platform/classes/TPersistent.h"
#include "platform/report/engine/QRTypes.h"

#include <QList>
#include <QRect>

// What a Size needs of the control it belongs to.
class TQRSizeHost {
public:
    virtual ~TQRSizeHost() = default;
    virtual double SizeZoom() const = 0;
    virtual QuickRpt::TQRUnit SizeUnits() const = 0;
    // The values changed: the control takes the pixel bounds they give.
    virtual void SizeValuesChanged() = 0;
};

class TQRSizes : public TPersistent {
    Q_OBJECT
public:
    TQRSizes(QObject* parent, TQRSizeHost* host)
        : TPersistent(parent)
        , FHost(host)
    {
    }

    // In tenths of a millimetre.
    double HeightValue() const { return FHeight; }
    double LeftValue() const { return FLeft; }
    double TopValue() const { return FTop; }
    double WidthValue() const { return FWidth; }
    void SetHeightValue(double v) { SetValue(FHeight, v); }
    void SetLeftValue(double v) { SetValue(FLeft, v); }
    void SetTopValue(double v) { SetValue(FTop, v); }
    void SetWidthValue(double v) { SetValue(FWidth, v); }

    // The values in the order the files keep them.
    virtual QList<double> Values() const = 0;
    // Raises EReadError ("Invalid property value") for a list of another length.
    virtual void SetValues(const QList<double>& values) = 0;

    // The control was moved or sized in pixels: values whose pixel form changed follow.
    void PixelsChanged(const QRect& before, const QRect& after);
    // The pixel bounds of the values (left, top, width, height).
    QRect PixelBounds() const;

    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

protected:
    double ToUnits(double tenths, bool vertical) const;
    double FromUnits(double value, bool vertical) const;
    double Zoom() const;
    void SetValue(double& field, double v);
    void Changed();

    TQRSizeHost* FHost;
    double FHeight = 0, FLeft = 0, FTop = 0, FWidth = 0;
};

class TQRUnitSizes : public TQRSizes {
    Q_OBJECT
    Q_PROPERTY(double Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(double Left READ Left WRITE SetLeft STORED false)
    Q_PROPERTY(double Top READ Top WRITE SetTop STORED false)
    Q_PROPERTY(double Width READ Width WRITE SetWidth STORED false)
public:
    TQRUnitSizes(QObject* parent, TQRSizeHost* host)
        : TQRSizes(parent, host)
    {
    }

    // In the report's Units.
    double Height() const { return ToUnits(FHeight, true); }
    double Left() const { return ToUnits(FLeft, false); }
    double Top() const { return ToUnits(FTop, true); }
    double Width() const { return ToUnits(FWidth, false); }
    void SetHeight(double v) { SetHeightValue(FromUnits(v, true)); }
    void SetLeft(double v) { SetLeftValue(FromUnits(v, false)); }
    void SetTop(double v) { SetTopValue(FromUnits(v, true)); }
    void SetWidth(double v) { SetWidthValue(FromUnits(v, false)); }

    QList<double> Values() const override { return { FHeight, FLeft, FTop, FWidth }; }
    void SetValues(const QList<double>& values) override;
};

class TQRBandSize : public TQRSizes {
    Q_OBJECT
    Q_PROPERTY(double Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(double Width READ Width WRITE SetWidth STORED false)
public:
    TQRBandSize(QObject* parent, TQRSizeHost* host)
        : TQRSizes(parent, host)
    {
    }

    double Height() const { return ToUnits(FHeight, true); }
    double Width() const { return ToUnits(FWidth, false); }
    void SetHeight(double v) { SetHeightValue(FromUnits(v, true)); }
    void SetWidth(double v) { SetWidthValue(FromUnits(v, false)); }

    QList<double> Values() const override { return { FHeight, FWidth }; }
    void SetValues(const QList<double>& values) override;
};
