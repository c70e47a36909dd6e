// TQRCustomLabel: the base of the printable controls that print a text (labels, data texts,
// expressions, system data, memos). The text is taken once per print (PrintValue), passed through
// the OnPrint event (whose handler may change it), laid out with the page store's text layout, and
// stretches the band when AutoStretch is on and the text needs more height. Layer: platform/report.
#pragma once

#include "platform/report/printables/TQRPrintable.h"

class TQRCustomLabel : public TQRPrintable {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool AutoStretch READ AutoStretch WRITE SetAutoStretch)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(QuickRpt::TQRWrapStyle WrapStyle MEMBER FWrapStyle)
    Q_PROPERTY(bool FullJustify MEMBER FFullJustify)
    Q_PROPERTY(int MaxBreakChars MEMBER FMaxBreakChars)
    Q_PROPERTY(int VertAdjust MEMBER FVertAdjust)
    Q_PROPERTY(TMethod OnPrint MEMBER FOnPrint)
public:
    Q_INVOKABLE explicit TQRCustomLabel(TComponent* owner = nullptr);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool AutoStretch() const { return FAutoStretch; }
    void SetAutoStretch(bool v);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);

    // The text the control prints now, before the OnPrint event (a caption, a field's text).
    virtual QString PrintValue(const TQRPrintContext& context) const;
    // The text of the last print, after the OnPrint event.
    QString PrintedText() const { return FPrintText; }
    // What the control shows while designing.
    virtual QString DesignText() const { return GetText(); }

    // The height the text needs at the control's width (page units).
    double TextHeightValue(const QString& text) const;

    void BeforePrintValue(TQRPrintContext& context) override;
    double PrintHeight(const TQRPrintContext& context) const override;
    void Print(TQRPrintContext& context) override;

    TMethod FOnPrint;

protected:
    // Sizes the control to its design text while designing (AutoSize without WordWrap).
    void AdjustSize();
    void TextChanged() override;
    void FontChanged() override;
    void PaintContent(QPainter& painter, const QRect& rect) override;
    Qt::Alignment TextAlignment() const;

    QString FPrintText;

private:
    bool FAutoSize = true;
    bool FAutoStretch = false;
    bool FWordWrap = true;
    QuickRpt::TQRWrapStyle FWrapStyle = QuickRpt::BreakOnSpaces;
    bool FFullJustify = false;
    int FMaxBreakChars = 0;
    int FVertAdjust = 0;
};
