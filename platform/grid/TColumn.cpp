// TColumn, TColumnTitle and TDBGridColumns. Layer: platform/grid.
#include "platform/grid/TColumn.h"

#include "platform/classes/TStrings.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TCustomDBGrid.h"
#include "platform/grid/TDBGridColumns.h"

#include <QFontMetrics>

// Columns hold their own settings and, where one was never set, fall back at each read to the
// field or the grid. A change is reported from title to column to collection, which has the grid
// redo its layout unless an update or rebuild is running. The collection is either default, making
// its columns from the data set's visible fields, or customized, leaving them alone. Fonts are
// copied from the grid instead of looked up, under a flag that keeps the copy from counting as a
// change.
TColumnTitle::TColumnTitle(TColumn* column)
    : TPersistent(column)
    , FColumn(column)
    , FFont(new TFont(this))
{
    FFont->FOnChange = TMethod(this, "FontChanged");
}

TPersistent* TColumnTitle::GetOwner() const { return FColumn; }

void TColumnTitle::Changed()
{
    if (FColumn)
        FColumn->Changed();
}

void TColumnTitle::FontChanged(TObject*)
{
    // The grid's title font reaching the title is no change of the column's own.
    if (FColumn && FColumn->FSettingFont)
        return;
    Changed();
}

void TColumnTitle::SetAlignment(TAlignment v)
{
    FAlignment = v;
    Changed();
}

// An empty caption counts as unset, so the field's label shows, or the field name when there is no
// field.
QString TColumnTitle::Caption() const
{
    if (!FCaption.isEmpty())
        return FCaption;
    if (TField* f = FColumn ? FColumn->Field() : nullptr)
        return f->DisplayLabel();
    return FColumn ? FColumn->FieldName() : QString();
}

void TColumnTitle::SetCaption(const QString& v)
{
    FCaption = v;
    Changed();
}

void TColumnTitle::SetColor(TColor v)
{
    FColor = v;
    Changed();
}

void TColumnTitle::Assign(TPersistent* source)
{
    if (auto* t = qobject_cast<TColumnTitle*>(source)) {
        FAlignment = t->FAlignment;
        FCaption = t->FCaption;
        FColor = t->FColor;
        FFont->Assign(t->FFont);
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

TColumn::TColumn(TCollection* collection)
    : TCollectionItem(nullptr)
    , FFont(new TFont(this))
    , FPickList(new TStringList(this))
    , FTitle(new TColumnTitle(this))
{
    FFont->FOnChange = TMethod(this, "FontChanged");
    // Joined last, so that the collection's update sees a complete column.
    if (collection)
        SetCollection(collection);
    // Needs the collection joined above: without one Grid() is null and nothing is copied.
    GridFontChanged();
}

TColumn::~TColumn() = default;

TCustomDBGrid* TColumn::Grid() const
{
    auto* columns = qobject_cast<TDBGridColumns*>(Collection());
    return columns ? columns->Grid() : nullptr;
}

// A field set directly wins; otherwise the name is looked up in the data set on each call and the
// result isn't kept, so a changed data set is followed at once.
TField* TColumn::Field() const
{
    if (FField)
        return FField;
    TCustomDBGrid* grid = Grid();
    TDataSet* ds = grid ? grid->DataSet() : nullptr;
    if (!ds || FFieldName.isEmpty())
        return nullptr;
    return ds->FindField(FFieldName);
}

void TColumn::SetField(TField* field)
{
    FField = field;
    if (field)
        FFieldName = field->FieldName();
    Changed();
}

void TColumn::Changed()
{
    if (auto* columns = qobject_cast<TDBGridColumns*>(Collection()))
        columns->ColumnChanged(this);
}

TAlignment TColumn::Alignment() const
{
    if (FAlignmentAssigned)
        return FAlignment;
    if (TField* f = Field())
        return TAlignment(f->Alignment());
    return taLeftJustify;
}

void TColumn::SetAlignment(TAlignment v)
{
    FAlignment = v;
    FAlignmentAssigned = true;
    Changed();
}

TColor TColumn::Color() const
{
    if (FColorAssigned)
        return FColor;
    TCustomDBGrid* grid = Grid();
    return grid ? grid->Color() : clWindow;
}

void TColumn::SetColor(TColor v)
{
    FColor = v;
    FColorAssigned = true;
    Changed();
}

void TColumn::SetFieldName(const QString& name)
{
    FFieldName = name;
    // Otherwise the old field would still win over the new name in Field().
    FField = nullptr;
    Changed();
}

TStrings* TColumn::PickList() const { return FPickList; }

void TColumn::SetPickList(TStrings* list)
{
    if (list != FPickList)
        FPickList->Assign(list);
}

bool TColumn::ReadOnly() const
{
    if (FReadOnly)
        return true;
    if (TCustomDBGrid* grid = Grid(); grid && grid->ReadOnly())
        return true;
    TField* f = Field();
    return f && f->ReadOnly();
}

void TColumn::SetReadOnly(bool v)
{
    FReadOnly = v;
    Changed();
}

void TColumn::SetVisible(bool v)
{
    FVisible = v;
    Changed();
}

// Starts from 64 pixels, takes the field's display width instead if there is a field, and widens
// to fit the title when titles are shown. A field 40 pixels wide under a title text of 70 gives
// max(40, 76) = 76.
int TColumn::DefaultWidth() const
{
    TCustomDBGrid* grid = Grid();
    int w = 64;
    if (TField* f = Field())
        w = TCustomDBGrid::CharsToPixels(grid ? grid->Font() : FFont, f->DisplayWidth());
    if (grid && grid->Options().testFlag(dgTitles)) {
        // The title's text stands inside its frame and margins, like a cell's.
        const QFontMetrics tm(FTitle->Font()->ToQFont());
        w = qMax(w, tm.horizontalAdvance(FTitle->Caption()) + 6);
    }
    return w;
}

int TColumn::Width() const { return FWidth >= 0 ? FWidth : DefaultWidth(); }

void TColumn::SetWidth(int v)
{
    // A negative FWidth means that no width was set, so input is held at 0 or above: -5 is stored
    // as 0, and Width() then answers 0, not the default.
    FWidth = qMax(0, v);
    Changed();
}

// A font change that doesn't come from the grid makes the font the column's own, and
// GridFontChanged no longer replaces it.
void TColumn::FontChanged(TObject*)
{
    if (FSettingFont)
        return;
    FFontAssigned = true;
    Changed();
}

void TColumn::GridFontChanged()
{
    TCustomDBGrid* grid = Grid();
    if (!grid)
        return;
    // Assign can set off both FontChanged handlers; the flag makes them return, or the grid's font
    // would be marked as the column's own.
    FSettingFont = true;
    if (!FFontAssigned && !FFont->SameAs(grid->Font()))
        FFont->Assign(grid->Font());
    if (!FTitle->FFont->SameAs(grid->TitleFont()))
        FTitle->FFont->Assign(grid->TitleFont());
    FSettingFont = false;
}

void TColumn::Assign(TPersistent* source)
{
    if (auto* c = qobject_cast<TColumn*>(source)) {
        FFieldName = c->FFieldName;
        FAlignment = c->FAlignment;
        FAlignmentAssigned = c->FAlignmentAssigned;
        FButtonStyle = c->FButtonStyle;
        FColor = c->FColor;
        FColorAssigned = c->FColorAssigned;
        FDropDownRows = c->FDropDownRows;
        FFont->Assign(c->FFont);
        // Copied after the font, because assigning the font can run FontChanged and set this flag
        // even when the source has it off.
        FFontAssigned = c->FFontAssigned;
        FPickList->Assign(c->FPickList);
        FReadOnly = c->FReadOnly;
        FTitle->Assign(c->FTitle);
        FVisible = c->FVisible;
        FWidth = c->FWidth;
        Changed();
        return;
    }
    TCollectionItem::Assign(source);
}

TDBGridColumns::TDBGridColumns(TCustomDBGrid* grid)
    : TCollection(TCollection::ItemsOf<TColumn>(), grid)
    , FGrid(grid)
{
}

TColumn* TDBGridColumns::Add() { return static_cast<TColumn*>(TCollection::Add()); }

TColumn* TDBGridColumns::Items(int index) const
{
    return static_cast<TColumn*>(TCollection::Items(index));
}

void TDBGridColumns::SetState(TDBGridColumnsState state)
{
    if (state == csDefault) {
        FState = csDefault;
        RebuildColumns();
    } else
        FState = csCustomized;
}

void TDBGridColumns::RebuildColumns()
{
    if (FState != csDefault || !FGrid || FRebuilding)
        return;
    // Silences ColumnChanged and Update while the set is emptied and refilled, and makes a nested
    // call return at once.
    FRebuilding = true;
    BeginUpdate();
    Clear();
    FDefaultColumns.clear();
    if (TDataSet* ds = FGrid->DataSet())
        for (TField* f : ds->Fields()->List())
            if (f->Visible()) {
                TColumn* c = Add();
                FDefaultColumns.append(c);
                c->SetField(f);
            }
    EndUpdate();
    // Still rebuilding: the grid lays the new columns out without making them again.
    FGrid->LayoutChanged();
    FRebuilding = false;
}

void TDBGridColumns::AddAllColumns(bool deleteExisting)
{
    BeginUpdate();
    if (deleteExisting)
        Clear();
    // With this list empty the new columns count as the caller's own, so Update keeps the state
    // customized. Hidden fields get a column too, unlike in RebuildColumns.
    FDefaultColumns.clear();
    if (FGrid && FGrid->DataSet())
        for (TField* f : FGrid->DataSet()->Fields()->List())
            Add()->SetField(f);
    FState = csCustomized;
    EndUpdate();
}

void TDBGridColumns::ColumnChanged(TColumn* column)
{
    Q_UNUSED(column);
    if (!FRebuilding && UpdateCount() == 0 && FGrid)
        FGrid->LayoutChanged();
}

void TDBGridColumns::Update(TCollectionItem* item)
{
    Q_UNUSED(item);
    if (FRebuilding || !FGrid)
        return;
    // Drops columns that were destroyed or moved out, so the list holds only live ones made from
    // fields.
    FDefaultColumns.removeIf([this](const TWeak<TColumn>& c) { return !c || IndexOf(c) < 0; });
    // One column that RebuildColumns didn't make is enough: with five made from fields and one
    // added by hand, the state becomes csCustomized and later rebuilds do nothing.
    bool own = false;
    for (int i = 0; i < Count(); ++i)
        if (!FDefaultColumns.contains(Items(i)))
            own = true;
    if (own)
        FState = csCustomized;
    else if (Count() == 0 && FState == csCustomized && !FGrid->IsLoading()) {
        // Emptied: the fields give the columns again.
        FState = csDefault;
        RebuildColumns();
        return;
    }
    FGrid->LayoutChanged();
}
