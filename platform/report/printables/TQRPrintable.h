// TQRPrintable: the base of the controls a report band prints (labels, data texts, memos,
// shapes, images). Position and size are the control's Size (tenths of a millimetre) and its
// pixel bounds at the report's zoom. Layer: platform/report.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/TControl.h"
#include "platform/report/engine/QRTypes.h"
#include "platform/report/engine/TQRFrame.h"
#include "platform/report/engine/TQRPrintContext.h"
#include "platform/report/engine/TQRUnitSizes.h"

#include <QPointer>

class TQuickRep;
class TQRCustomBand;

class TQRPrintable : public TGraphicControl, public TQRSizeHost {
    Q_OBJECT
    Q_PROPERTY(TQRUnitSizes* Size READ Size)
    Q_PROPERTY(TQRFrame* Frame READ Frame)
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AlignToBand READ AlignToBand WRITE SetAlignToBand)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(QuickRpt::TQRExportAs ExportAs MEMBER FExportAs)
    Q_PROPERTY(int XLColumn MEMBER FXLColumn)
public:
    Q_INVOKABLE explicit TQRPrintable(TComponent* owner = nullptr);
    ~TQRPrintable() override;

    TQRUnitSizes* Size() const { return FSize; }
    TQRFrame* Frame() const { return FFrame; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    bool AlignToBand() const { return FAlignToBand; }
    void SetAlignToBand(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // The font's size in points; setting it changes the font only when it differs, so a file's
    // Font.Height stays as it was read.
    int FontSize() const;
    void SetFontSize(int points);
    // FontSize is the font's: written only when the font is the control's own.
    Q_INVOKABLE bool IsFontSizeStored() const { return !ParentFont(); }

    // The report and band the control stands on (through its parents); none when it is not on one.
    // A control not yet on a band may be given its report (the designer does so while creating).
    TQuickRep* ParentReport() const;
    void SetParentReport(TQuickRep* report);
    TQRCustomBand* ParentBand() const;

    // The control's rectangle within its band, page units.
    QRectF ValueRect() const;

    // ---- printing (the page generator calls these for each band it prints)
    // Takes the control's value for this print (data, print events).
    virtual void BeforePrintValue(TQRPrintContext& context) { Q_UNUSED(context); }
    // The height the control needs in the band with its value (page units); its own height
    // unless it stretches.
    virtual double PrintHeight(const TQRPrintContext& context) const;
    // Puts the control's items on the page at its place in the band.
    virtual void Print(TQRPrintContext& context);

    // TQRSizeHost
    double SizeZoom() const override;
    QuickRpt::TQRUnit SizeUnits() const override;
    void SizeValuesChanged() override;

    void SetBounds(int left, int top, int width, int height) override;
    void Loaded() override;
    void Paint(QPainter& painter) override;
    void SetParent(TWinControl* parent) override;

protected:
    // The rectangle on the page for a height (page units), after AlignToBand.
    QRectF PageRect(const TQRPrintContext& context, double height) const;
    // The background fill and the frame, drawn before and after the control's own items.
    void PrintBackground(const TQRPrintContext& context, const QRectF& rect) const;
    void PrintFrame(const TQRPrintContext& context, const QRectF& rect) const;
    // Design-time picture of the control on its widget.
    virtual void PaintContent(QPainter& painter, const QRect& rect);
    void Changed() { Invalidate(); }

private:
    TQRUnitSizes* FSize;
    TQRFrame* FFrame;
    TAlignment FAlignment = taLeftJustify;
    bool FAlignToBand = false;
    bool FTransparent = false;
    QuickRpt::TQRExportAs FExportAs = QuickRpt::exptText;
    int FXLColumn = 0;
    bool FSyncing = false;
    TWeak<TQuickRep> FParentReport;
};
