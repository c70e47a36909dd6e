// The report's page settings. Layer: platform/report.
#include "platform/report/engine/TQRPageSetup.h"

#include "platform/classes/streaming/TReader.h"
#include "platform/classes/streaming/TWriter.h"
#include "platform/rtl/Exceptions.h"

#include <utility>

using namespace QuickRpt;

// Keeps a report's paper, orientation, sizes, margins and columns, with every length held in
// tenths of a millimetre. Setters that take the report's Units convert first and then store
// through SetValue, which reports only a real difference. SetValues, Assign and SetMarginValues
// write the fields directly and call Changed once at the end, so the listener never sees a
// half-updated page. Streaming goes through the Values list, since the properties in Units are
// marked as not stored.
TQRPageSetup::TQRPageSetup(QObject* parent)
    : TPersistent(parent)
{
}

// Sizes are listed upright in tenths of a millimetre: Letter, 215.9 by 279.4 mm, is 2159 by 2794.
// Ledger is the exception, listed wider than long, so a landscape page turns it to 2794 by 4318.
QSizeF TQRPageSetup::PaperDimensions(TQRPaperSize size)
{
    switch (size) {
    case Default:
    case A4:
    case A4Small:
        return { 2100, 2970 };
    case Letter:
    case LetterSmall:
    case Note:
        return { 2159, 2794 };
    case Tabloid:
    case qr11X17:
        return { 2794, 4318 };
    case Ledger:
        return { 4318, 2794 };
    case Legal:
        return { 2159, 3556 };
    case Statement:
        return { 1397, 2159 };
    case Executive:
        return { 1842, 2667 };
    case A3:
        return { 2970, 4200 };
    case A5:
        return { 1480, 2100 };
    case B4:
        return { 2500, 3540 };
    case B5:
        return { 1820, 2570 };
    case Folio:
        return { 2159, 3302 };
    case Quarto:
        return { 2150, 2750 };
    case qr10X14:
        return { 2540, 3556 };
    case Env9:
        return { 984, 2254 };
    case Env10:
        return { 1048, 2413 };
    case Env11:
        return { 1143, 2635 };
    case Env12:
        return { 1207, 2794 };
    case Env14:
        return { 1270, 2921 };
    case CSheet:
        return { 4318, 5588 };
    case DSheet:
        return { 5588, 8636 };
    case ESheet:
        return { 8636, 11176 };
    case Custom:
        break;
    }
    // Custom ends here. A default QSizeF is invalid and counts as empty, which tells SetPaperSize
    // to keep the present width and length.
    return {};
}

void TQRPageSetup::Changed()
{
    // Calling an empty std::function throws, so a page setup with no listener must be tested for.
    if (OnChanged)
        OnChanged();
}

void TQRPageSetup::SetValue(double& field, double v)
{
    if (field == v)
        return;
    field = v;
    Changed();
}

void TQRPageSetup::SetColumns(int v)
{
    // ColumnWidthValue divides by the count, so it must stay at 1 or more. Limiting comes before
    // the comparison: 0 on a one-column page is no change.
    v = qMax(1, v);
    if (FColumns == v)
        return;
    FColumns = v;
    Changed();
}

void TQRPageSetup::SetOrientation(TPrinterOrientation v)
{
    if (FOrientation == v)
        return;
    FOrientation = v;
    // Runs only on a real change, otherwise setting landscape twice would turn the page back. A4
    // goes from 2100 by 2970 to 2970 by 2100; the margins stay on their sides.
    std::swap(FWidth, FLength);
    Changed();
}

void TQRPageSetup::SetPaperSize(TQRPaperSize v)
{
    // There is no early return for an equal size: choosing the same paper again restores its
    // standard dimensions after SetWidthValue or SetLengthValue altered them.
    FPaperSize = v;
    const QSizeF paper = PaperDimensions(v);
    if (!paper.isEmpty()) {
        const bool landscape = FOrientation == poLandscape;
        // The orientation set earlier decides which side is the width: Legal on a landscape page
        // gets width 3556 and length 2159.
        FWidth = landscape ? paper.height() : paper.width();
        FLength = landscape ? paper.width() : paper.height();
    }
    Changed();
}

void TQRPageSetup::SetLength(double v)
{
    const double tenths = FromUnits(v, true);
    // Writing back the present length must not turn a standard paper into Custom, so the
    // comparison comes first.
    if (tenths == FLength)
        return;
    // Set before SetValue, because that call runs OnChanged and the listener should already find
    // the paper Custom.
    FPaperSize = Custom;
    SetValue(FLength, tenths);
}

void TQRPageSetup::SetWidth(double v)
{
    const double tenths = FromUnits(v, false);
    if (tenths == FWidth)
        return;
    FPaperSize = Custom;
    SetValue(FWidth, tenths);
}

void TQRPageSetup::SetMarginValues(double left, double top, double right, double bottom)
{
    FLeft = left;
    FTop = top;
    FRight = right;
    FBottom = bottom;
    Changed();
}

double TQRPageSetup::ColumnWidthValue() const
{
    // There is one gap fewer than columns. A4 with margins of 100 leaves 1900; two columns with a
    // space of 50 get (1900 - 50) / 2 = 925 each.
    return (PrintableWidthValue() - (FColumns - 1) * FColumnSpace) / FColumns;
}

void TQRPageSetup::SetValues(const QList<double>& values)
{
    // The count is checked before the first field is written, so a list of the wrong length leaves
    // the page as it was.
    if (values.size() != 7)
        throw EReadError(QStringLiteral("Invalid property value"));
    FBottom = values[0];
    FLength = values[1];
    FTop = values[2];
    FWidth = values[3];
    FLeft = values[4];
    FRight = values[5];
    FColumnSpace = values[6];
    Changed();
}

void TQRPageSetup::Assign(TPersistent* source)
{
    // Copies the stored tenths without conversion, so the two reports may use different Units. The
    // conversion functions and OnChanged stay those of this object.
    if (auto* p = qobject_cast<TQRPageSetup*>(source)) {
        FColumns = p->FColumns;
        FContinuous = p->FContinuous;
        FOrientation = p->FOrientation;
        FPaperSize = p->FPaperSize;
        FPaperFormName = p->FPaperFormName;
        FBottom = p->FBottom;
        FLength = p->FLength;
        FTop = p->FTop;
        FWidth = p->FWidth;
        FLeft = p->FLeft;
        FRight = p->FRight;
        FColumnSpace = p->FColumnSpace;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TQRPageSetup::DefineProperties(TFiler* filer)
{
    bool hasData = true;
    // With an ancestor of the same class the list counts as data only if it differs from the
    // ancestor's; without one the cast gives null and the list is kept as data.
    if (auto* ancestor = qobject_cast<TQRPageSetup*>(filer->Ancestor()))
        hasData = ancestor->Values() != Values();
    filer->DefineFloatList(
        QStringLiteral("Values"), [this] { return Values(); },
        [this](const QList<double>& values) { SetValues(values); }, hasData);
}
