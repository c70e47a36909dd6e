// TwwDBGrid. Layer: platform/grid.
#include "platform/grid/TwwDBGrid.h"

#include "platform/classes/TStrings.h"
#include "platform/controls/graphics/TFont.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TColumn.h"
#include "platform/grid/TDBGridColumns.h"

#include <QFontMetrics>

// Extends the data grid with columns described by text lines, check-box cells chosen by field
// name, row colours and events that can override them. A change to the Selected list runs
// SelectedChanged, which rebuilds the columns from it. While a cell is painted, the colour hooks
// read the row from PaintingRow and consult the paint options before the event gets the last word.
// A user's column resize flows the other way, into the field's display width.
TwwDBGrid::TwwDBGrid(TComponent* owner)
    : TCustomDBGrid(owner)
    , FControlType(new TStringList(this))
    , FSelected(new TStringList(this))
    , FPaintOptions(new TwwGridPaintOptions(this))
{
    FSelected->FOnChange = TMethod(this, "SelectedChanged");
}

// Detaches the handler first, so a change to the list during teardown cannot call into a
// half-destroyed grid.
TwwDBGrid::~TwwDBGrid() { FSelected->FOnChange = TMethod(); }

TStrings* TwwDBGrid::ControlType() const { return FControlType; }

void TwwDBGrid::SetControlType(TStrings* list)
{
    if (list != FControlType)
        FControlType->Assign(list);
}

TStrings* TwwDBGrid::Selected() const { return FSelected; }

void TwwDBGrid::SetSelected(TStrings* list)
{
    if (list != FSelected)
        FSelected->Assign(list);
}

void TwwDBGrid::SetTitleAlignment(TAlignment v)
{
    // Kept as well as applied, because SelectedChanged gives it to the columns it creates later.
    FTitleAlignment = v;
    for (int i = 0; i < Columns()->Count(); ++i)
        Columns()->Items(i)->Title()->SetAlignment(v);
}

void TwwDBGrid::SetTitleLines(int v)
{
    FTitleLines = qMax(1, v);
    LayoutChanged();
}

// Captions can raise the count but not lower it: with TitleLines 2, a three-line caption gives 3
// and a one-line caption still gives 2.
int TwwDBGrid::TitleLineCount() const { return qMax(FTitleLines, TCustomDBGrid::TitleLineCount()); }

void TwwDBGrid::SelectedChanged(TObject*)
{
    if (FApplyingSelected)
        return;
    // Blocks re-entry should the list change again during the rebuild.
    FApplyingSelected = true;
    Columns()->BeginUpdate();
    Columns()->Clear();
    for (int i = 0; i < FSelected->Count(); ++i) {
        // "NAME<TAB>20<TAB>Full~name" makes a column for NAME, 20 characters wide and titled "Full
        // name". A missing or non-numeric width leaves the column's own width.
        const QStringList parts = FSelected->Get(i).split(u'\t');
        if (parts.value(0).isEmpty())
            continue;
        TColumn* c = Columns()->Add();
        c->SetFieldName(parts.at(0));
        bool ok = false;
        const int chars = parts.value(1).toInt(&ok);
        if (ok)
            c->SetWidth(CharsToPixels(Font(), chars));
        if (parts.size() > 2)
            c->Title()->SetCaption(QString(parts.at(2)).replace(u'~', u' '));
        c->Title()->SetAlignment(FTitleAlignment);
    }
    Columns()->EndUpdate();
    // An emptied list returns the grid to columns built from the data set's fields.
    if (FSelected->Count() == 0)
        Columns()->SetState(csDefault);
    FApplyingSelected = false;
}

bool TwwDBGrid::IsCheckBoxColumn(
    TColumn* column, QString* checkedValue, QString* uncheckedValue) const
{
    if (!column)
        return false;
    // The first matching entry wins: "PAID;CheckBox;Y;N" yields Y and N, while "PAID;CheckBox"
    // falls back to True and False.
    for (int i = 0; i < FControlType->Count(); ++i) {
        const QStringList parts = FControlType->Get(i).split(u';');
        if (parts.size() < 2 || parts.at(0).compare(column->FieldName(), Qt::CaseInsensitive) != 0
            || parts.at(1).compare(QStringLiteral("CheckBox"), Qt::CaseInsensitive) != 0)
            continue;
        if (checkedValue)
            *checkedValue = parts.value(2, QStringLiteral("True"));
        if (uncheckedValue)
            *uncheckedValue = parts.value(3, QStringLiteral("False"));
        return true;
    }
    return false;
}

TColor TwwDBGrid::IndicatorColor(int row) const
{
    const TColor c = FPaintOptions->AlternatingColorOf(row, arrFixedColumns);
    return c != clNone ? c : TCustomDBGrid::IndicatorColor(row);
}

void TwwDBGrid::CalcCellColors(
    TField* field, TGridDrawState state, bool highlight, TFont* font, TBrush* brush)
{
    const int row = PaintingRow();
    if (!highlight && row >= 0) {
        if (const TColor c = FPaintOptions->AlternatingColorOf(row, arrDataColumns); c != clNone)
            brush->SetColor(c);
        // Comes after the alternating colour so that the active row's colour replaces it.
        if (FPaintOptions->ActiveRecordColor() != clNone && IsActiveRow(row))
            brush->SetColor(FPaintOptions->ActiveRecordColor());
    }
    FOnCalcCellColors(static_cast<TObject*>(this), field, state, highlight, font, brush);
}

void TwwDBGrid::CalcTitleAttributes(
    TColumn* column, TFont* font, TBrush* brush, TAlignment& alignment)
{
    const QString name = column ? column->FieldName() : QString();
    FOnCalcTitleAttributes(static_cast<TObject*>(this), name, font, brush, alignment);
}

int TwwDBGrid::TitleImageIndex(TColumn* column, int proposedIndex)
{
    int index = proposedIndex;
    FOnCalcTitleImage(static_cast<TObject*>(this), column ? column->Field() : nullptr, index);
    return index;
}

void TwwDBGrid::ColWidthChanged(int column)
{
    if (TColumn* c = VisibleColumn(column))
        if (TField* f = c->Field()) {
            f->SetDisplayWidth(PixelsToChars(Font(), c->Width()));
        }
    // With the indicator shown, column 2 is reported as 3.
    const int counted = column + (Options().testFlag(dgIndicator) ? 1 : 0);
    FOnColWidthChanged(static_cast<TObject*>(this), counted);
}

void TwwDBGrid::TitleClick(TColumn* column)
{
    TCustomDBGrid::TitleClick(column);
    if (column) {
        const QString name = column->FieldName();
        FOnTitleButtonClick(static_cast<TObject*>(this), name);
    }
}
