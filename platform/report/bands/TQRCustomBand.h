// TQRCustomBand: the base of the report's bands. A band is a windowed control on the report that
// holds printable controls; the page generator prints it whole, grown by the extra height its
// stretching controls need, which the band records. Layer: platform/report.
#pragma once

#include "platform/controls/TWinControl.h"
#include "platform/report/engine/QRTypes.h"
#include "platform/report/engine/TQRFrame.h"
#include "platform/report/engine/TQRPrintContext.h"
#include "platform/report/engine/TQRUnitSizes.h"

class TQuickRep;
class TQRPrintable;
class TQRChildBand;

class TQRCustomBand : public TWinControl, public TQRSizeHost {
    Q_OBJECT
    Q_PROPERTY(TQRBandSize* Size READ Size)
    Q_PROPERTY(TQRFrame* Frame READ Frame)
    Q_PROPERTY(bool AlignToBottom READ AlignToBottom WRITE SetAlignToBottom)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool TransparentBand READ Transparent WRITE SetTransparent STORED false)
    Q_PROPERTY(bool ForceNewColumn MEMBER FForceNewColumn)
    Q_PROPERTY(bool ForceNewPage MEMBER FForceNewPage)
    Q_PROPERTY(bool KeepOnOnePage MEMBER FKeepOnOnePage)
    Q_PROPERTY(bool PreCaluculateBandHeight MEMBER FPreCalculateBandHeight)
    Q_PROPERTY(bool HasChild READ HasChild WRITE SetHasChild STORED false)
    Q_PROPERTY(TQRCustomBand* LinkBand READ LinkBand WRITE SetLinkBand)
    Q_PROPERTY(TMethod BeforePrint MEMBER FBeforePrint)
    Q_PROPERTY(TMethod AfterPrint MEMBER FAfterPrint)
public:
    Q_INVOKABLE explicit TQRCustomBand(TComponent* owner = nullptr);
    ~TQRCustomBand() override;

    virtual QuickRpt::TQRBandType BandType() const { return FBandType; }
    TQRBandSize* Size() const { return FSize; }
    TQRFrame* Frame() const { return FFrame; }
    bool AlignToBottom() const { return FAlignToBottom; }
    void SetAlignToBottom(bool v) { FAlignToBottom = v; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    bool ForceNewPage() const { return FForceNewPage; }
    void SetForceNewPage(bool v) { FForceNewPage = v; }
    bool ForceNewColumn() const { return FForceNewColumn; }
    bool KeepOnOnePage() const { return FKeepOnOnePage; }
    void SetKeepOnOnePage(bool v) { FKeepOnOnePage = v; }
    TQRCustomBand* LinkBand() const { return FLinkBand; }
    void SetLinkBand(TQRCustomBand* band);

    // The child band that prints right after this one (the band whose ParentBand is this one).
    TQRChildBand* ChildBand() const;
    bool HasChild() const { return ChildBand() != nullptr; }
    // True makes a child band (owned like this band, on the same report); false frees it.
    void SetHasChild(bool v);

    TQuickRep* ParentReport() const;
    // The printable controls of the band, in their order on it.
    QList<TQRPrintable*> Printables() const;

    // ---- stretching
    // The extra height (page units) the band's controls needed the last time the band was
    // measured or printed; 0 before.
    double ExtraHeight() const { return FExtraHeight; }
    void SetExtraHeight(double tenths) { FExtraHeight = qMax(0.0, tenths); }
    // Measures the extra height the controls need with their current values (captions, lines,
    // the current row of an open data set; print events do not run), records it and answers it
    // (page units). A report that sets its page length from its bands calls it first.
    double MeasureExtraHeight();
    // Size.Height plus the recorded extra height, in the report's Units.
    double StretchedHeight() const;

    // ---- where the band printed last (page units, the page's index in the engine printer's
    // store); -1 and an empty rectangle before it printed in the current generation. Set before
    // AfterPrint runs, so report forms can place things over a band they just printed.
    QRectF PrintedRect() const { return FPrintedRect; }
    int PrintedPage() const { return FPrintedPage; }
    void ClearPrintedPlace()
    {
        FPrintedRect = QRectF();
        FPrintedPage = -1;
    }

    // ---- printing (the page generator's steps)
    // Fires BeforePrint; answers whether the band is to print.
    bool DoBeforePrint();
    void DoAfterPrint(bool printed);
    // Takes every control's value for this print, then measures and records the extra height;
    // answers the band's height on the page (page units).
    double PreparePrint(TQRPrintContext& context);
    // Puts the band (colour, frame) and its controls on the page; context.BandHeight is the
    // height PreparePrint answered.
    void Print(TQRPrintContext& context);

    // TQRSizeHost
    double SizeZoom() const override;
    QuickRpt::TQRUnit SizeUnits() const override;
    void SizeValuesChanged() override;

    void SetBounds(int left, int top, int width, int height) override;
    void Loaded() override;
    void Paint(QPainter& painter) override;
    bool PaintsItself() const override { return true; }
    void SetParent(TWinControl* parent) override;

    TMethod FBeforePrint, FAfterPrint;

protected:
    void SetBandTypeValue(QuickRpt::TQRBandType type);
    void Notification(TComponent* component, TOperation operation) override;

private:
    QuickRpt::TQRBandType FBandType = QuickRpt::rbTitle;
    TQRBandSize* FSize;
    TQRFrame* FFrame;
    bool FAlignToBottom = false;
    bool FTransparent = false;
    bool FForceNewColumn = false;
    bool FForceNewPage = false;
    bool FKeepOnOnePage = false;
    bool FPreCalculateBandHeight = false;
    TQRCustomBand* FLinkBand = nullptr;
    double FExtraHeight = 0;
    QRectF FPrintedRect;
    int FPrintedPage = -1;
    bool FSyncing = false;
};
