// Sizes of report controls and bands. Layer: platform/report.
#include "platform/report/engine/TQRUnitSizes.h"

#include "platform/classes/streaming/TReader.h"
#include "platform/classes/streaming/TWriter.h"
#include "platform/report/engine/QRUnits.h"
#include "platform/rtl/Exceptions.h"

// Keeps position and size in tenths of a millimetre as the master values and derives Units and
// pixels from them. Setters, Assign and list loading end in Changed, which has the host take new
// pixel bounds. PixelsChanged is the way back from the control and does not call Changed, so the
// two directions do not set each other off. Without a host, millimetres at zoom 100 apply.
double TQRSizes::Zoom() const { return FHost ? FHost->SizeZoom() : 100.0; }

double TQRSizes::ToUnits(double tenths, bool vertical) const
{
    return QRUnits::ToUnits(tenths, FHost ? FHost->SizeUnits() : QuickRpt::MM, Zoom(), vertical);
}

double TQRSizes::FromUnits(double value, bool vertical) const
{
    return QRUnits::FromUnits(value, FHost ? FHost->SizeUnits() : QuickRpt::MM, Zoom(), vertical);
}

void TQRSizes::SetValue(double& field, double v)
{
    // Equal values stop here, which spares the host a needless update of its bounds.
    if (field == v)
        return;
    field = v;
    Changed();
}

void TQRSizes::Changed()
{
    if (FHost)
        FHost->SizeValuesChanged();
}

QRect TQRSizes::PixelBounds() const
{
    // At zoom 100 a width of 254 tenths, one inch, gives 96 pixels; at zoom 50 it gives 48.
    const double zoom = Zoom();
    return QRect(QRUnits::ToPixels(FLeft, zoom), QRUnits::ToPixels(FTop, zoom),
        QRUnits::ToPixels(FWidth, zoom), QRUnits::ToPixels(FHeight, zoom));
}

void TQRSizes::PixelsChanged(const QRect& before, const QRect& after)
{
    const double zoom = Zoom();
    // A value keeps its precision while it still gives the pixel value it is shown with.
    const auto follow = [zoom](double& field, int oldPixels, int newPixels) {
        // Both tests guard precision. A left of 101 at zoom 100 shows as pixel 38; if the control
        // reports a move to 38, the field stays 101 instead of becoming about 100.5.
        if (oldPixels != newPixels && QRUnits::ToPixels(field, zoom) != newPixels)
            field = QRUnits::FromPixels(newPixels, zoom);
    };
    follow(FLeft, before.left(), after.left());
    follow(FTop, before.top(), after.top());
    follow(FWidth, before.width(), after.width());
    follow(FHeight, before.height(), after.height());
}

void TQRSizes::Assign(TPersistent* source)
{
    // Works between control and band sizes alike, since the four fields live in this base class.
    // The host is not copied, and it is told once, after all four are set.
    if (auto* s = qobject_cast<TQRSizes*>(source)) {
        FHeight = s->FHeight;
        FLeft = s->FLeft;
        FTop = s->FTop;
        FWidth = s->FWidth;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TQRSizes::DefineProperties(TFiler* filer)
{
    bool hasData = true;
    // Values is virtual, so the comparison covers just what the concrete class streams: four
    // numbers for a control, two for a band.
    if (auto* ancestor = qobject_cast<TQRSizes*>(filer->Ancestor()))
        hasData = ancestor->Values() != Values();
    filer->DefineFloatList(
        QStringLiteral("Values"), [this] { return Values(); },
        [this](const QList<double>& values) { SetValues(values); }, hasData);
}

void TQRUnitSizes::SetValues(const QList<double>& values)
{
    // Checked before any write, so a bad list changes nothing.
    if (values.size() != 4)
        throw EReadError(QStringLiteral("Invalid property value"));
    FHeight = values[0];
    FLeft = values[1];
    FTop = values[2];
    FWidth = values[3];
    Changed();
}

void TQRBandSize::SetValues(const QList<double>& values)
{
    if (values.size() != 2)
        throw EReadError(QStringLiteral("Invalid property value"));
    // A band's list has no position; FLeft and FTop keep their values.
    FHeight = values[0];
    FWidth = values[1];
    Changed();
}
