// The base of the text-printing report controls. Layer: platform/report.
#include "platform/report/printables/TQRCustomLabel.h"

#include "platform/report/engine/QRUnits.h"
#include "platform/report/engine/TQuickRep.h"

#include <QPainter>

// Turns a control's text into items of the page store, and draws its design text on screen.
// BeforePrintValue must run first in each print: it fills FPrintText, from which PrintHeight and
// Print then work, so both see the same text. While designing, changes of text, font or wrapping
// go through AdjustSize, which fits the pixel width to the design text. Derived controls supply
// their text by overriding PrintValue and DesignText.
TQRCustomLabel::TQRCustomLabel(TComponent* owner)
    : TQRPrintable(owner)
{
}

void TQRCustomLabel::SetAutoSize(bool v)
{
    FAutoSize = v;
    AdjustSize();
}

void TQRCustomLabel::SetAutoStretch(bool v) { FAutoStretch = v; }

void TQRCustomLabel::SetWordWrap(bool v)
{
    FWordWrap = v;
    AdjustSize();
    Changed();
}

QString TQRCustomLabel::PrintValue(const TQRPrintContext&) const { return GetText(); }

Qt::Alignment TQRCustomLabel::TextAlignment() const
{
    Qt::Alignment a = Qt::AlignTop;
    switch (Alignment()) {
    case taLeftJustify:
        // Full justification replaces left alignment only; right-aligned and centred texts ignore
        // it.
        a |= FFullJustify ? Qt::AlignJustify : Qt::AlignLeft;
        break;
    case taRightJustify:
        a |= Qt::AlignRight;
        break;
    case taCenter:
        a |= Qt::AlignHCenter;
        break;
    }
    return a;
}

double TQRCustomLabel::TextHeightValue(const QString& text) const
{
    // A width of 0 asks for the height without wrapping; a wrapped text therefore gets at least 1,
    // so that a control without width is not taken for an unwrapped one.
    const double width = FWordWrap ? qMax(1.0, Size()->WidthValue()) : 0;
    if (const TQuickRep* report = ParentReport())
        return report->Measure().TextHeight(QRUnits::PageFont(Font()), text, width);
    return QRUnits::TextHeight(Font(), text, width);
}

void TQRCustomLabel::BeforePrintValue(TQRPrintContext& context)
{
    FPrintText = PrintValue(context);
    // The handler gets FPrintText itself and may change it. A measuring pass skips the event, so
    // its height comes from the text before the handler.
    if (!context.Measuring)
        FOnPrint(static_cast<TObject*>(this), FPrintText);
}

double TQRCustomLabel::PrintHeight(const TQRPrintContext&) const
{
    const double own = Size()->HeightValue();
    if (!FAutoStretch)
        return own;
    // Stretching only adds height: a short text keeps the control's own height.
    return qMax(own, TextHeightValue(FPrintText));
}

void TQRCustomLabel::Print(TQRPrintContext& context)
{
    QRectF rect = PageRect(context, PrintHeight(context));
    if (FAutoSize && !FWordWrap) {
        // Without wrapping an auto-sized control is as wide as its text, anchored at the side
        // its alignment names.
        const double width = context.Report
            ? context.Report->Measure().TextWidth(QRUnits::PageFont(Font()), FPrintText)
            : QRUnits::TextWidth(Font(), FPrintText);
        switch (Alignment()) {
        case taLeftJustify:
            rect.setWidth(width);
            break;
        case taRightJustify:
            rect.setLeft(rect.right() - width);
            break;
        case taCenter:
            // Both sides move by half the difference: a control 100 wide with a text of 60 moves
            // in by 20 on each side, and a text of 140 moves each side out by 20.
            rect.adjust((rect.width() - width) / 2, 0, -(rect.width() - width) / 2, 0);
            break;
        }
    }
    PrintBackground(context, rect);
    // An empty text adds no text item, but the background and the frame are still printed.
    if (!FPrintText.isEmpty()) {
        quint8 flags = 0;
        if (FWordWrap)
            flags |= PageItemFlag::WordWrap;
        // A text that does not stretch its band stays inside its control, as the designer shows
        // it: a wrapped text's further lines would otherwise run over the band below.
        if (!FAutoStretch && (FWordWrap || !FAutoSize))
            flags |= PageItemFlag::Clip;
        context.Store->AddText(context.Page, rect, FPrintText, QRUnits::PageFont(Font()),
            QRUnits::FontColor(Font()), TextAlignment(), flags);
    }
    PrintFrame(context, rect);
}

void TQRCustomLabel::AdjustSize()
{
    // A wrapped text needs the control's width as given, and while loading the stored bounds must
    // not be overwritten.
    if (!FAutoSize || FWordWrap || IsLoading())
        return;
    const TQuickRep* report = ParentReport();
    const double zoom = report ? report->Zoom() : 100.0;
    const int width = QRUnits::ToPixels(QRUnits::TextWidth(Font(), DesignText()), zoom);
    // An empty text would shrink the control to nothing, so it keeps its present width.
    if (width <= 0)
        return;
    // The side named by the alignment stays in place. With Left 50, Width 100 and a new width of
    // 60, Left becomes 50, 90 or 70 for left, right or centre.
    switch (Alignment()) {
    case taLeftJustify:
        SetBounds(Left(), Top(), width, Height());
        break;
    case taRightJustify:
        SetBounds(Left() + Width() - width, Top(), width, Height());
        break;
    case taCenter:
        SetBounds(Left() + (Width() - width) / 2, Top(), width, Height());
        break;
    }
}

void TQRCustomLabel::TextChanged()
{
    AdjustSize();
    Changed();
}

void TQRCustomLabel::FontChanged()
{
    TQRPrintable::FontChanged();
    AdjustSize();
}

void TQRCustomLabel::PaintContent(QPainter& painter, const QRect& rect)
{
    const TQuickRep* report = ParentReport();
    const double zoom = report ? report->Zoom() : 100.0;
    // The font follows the report's zoom as the bounds do: at 150 percent it is scaled by 1.5.
    painter.setFont(Font()->ToQFont(zoom / 100.0));
    painter.setPen(ToQColor(Font()->Color()));
    int flags = 0;
    switch (Alignment()) {
    case taLeftJustify:
        flags = Qt::AlignLeft;
        break;
    case taRightJustify:
        flags = Qt::AlignRight;
        break;
    case taCenter:
        flags = Qt::AlignHCenter;
        break;
    }
    if (FWordWrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(rect, flags | Qt::AlignTop, DesignText());
}
