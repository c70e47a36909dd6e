// TurDBGrid. Layer: forms.
#include "forms/urDBGrid.h"

#include "forms/chkbox/ControlGlyphs.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/db/ado/TCustomADODataSet.h"
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TColumn.h"

namespace {

// Chooses cell and title colours, picks sort markers and draws check boxes for the grid. The
// ordering is not kept here: OrderingFieldName and OrderingDescending read it from the data set on
// each call, and the colour and marker methods compare field names with the result. FirstWord cuts
// the index or sort text: "NAME DESC, AGE" gives "NAME DESC" at the comma, then "NAME" at the
// blank. Text without the separator comes back whole, trimmed.
QString FirstWord(const QString& text, QChar separator)
{
    const int at = int(text.indexOf(separator));
    return (at >= 0 ? text.left(at) : text).trimmed();
}

}

TurDBGrid::TurDBGrid(TComponent* owner)
    : TwwDBGrid(owner)
    , FColors(new TurGridColors(this))
    , FChecked(new TBitmap(this))
    , FUnchecked(new TBitmap(this))
    , FTitleImages(new TImageList(this))
{
    FChecked->SetImage(ControlGlyphs::Resource(QStringLiteral("CHECKED")));
    FUnchecked->SetImage(ControlGlyphs::Resource(QStringLiteral("UNCHECKED")));
    FTitleImages->SetWidth(16);
    FTitleImages->SetHeight(16);
    FTitleImages->SetBkColor(FColors->Title);
    FTitleImages->SetDrawingStyle(dsTransparent);
    FTitleImages->SetMasked(true);
    // The loading order fixes the image numbers TitleImageIndex counts on: "ASC" is 0 and "DESC"
    // is 1.
    for (const char* name : { "ASC", "DESC" }) {
        TBitmap picture;
        picture.SetImage(ControlGlyphs::Resource(QString::fromLatin1(name)));
        FTitleImages->AddMasked(&picture, clDefault);
    }
    SetTitleImageList(FTitleImages);
}

TurDBGrid::~TurDBGrid() = default;

QString TurDBGrid::OrderingFieldName() const
{
    TDataSet* dataSet = DataSet();
    if (auto* client = qobject_cast<TClientDataSet*>(dataSet)) {
        // Without index field names the index name itself serves as the field name, so a column is
        // marked only if its field has the same name as the index.
        const QString index
            = client->IndexFieldNames().isEmpty() ? client->IndexName() : client->IndexFieldNames();
        return FirstWord(index, u';');
    }
    if (auto* ado = qobject_cast<TCustomADODataSet*>(dataSet))
        return FirstWord(FirstWord(ado->Sort(), u','), u' ');
    return QString();
}

bool TurDBGrid::OrderingDescending() const
{
    TDataSet* dataSet = DataSet();
    if (auto* client = qobject_cast<TClientDataSet*>(dataSet)) {
        // A list of index field names carries no direction and counts as ascending.
        if (!client->IndexFieldNames().isEmpty())
            return false;
        const TIndexDef* def = client->IndexDefs()->Find(client->IndexName());
        return def && def->Options.testFlag(ixDescending);
    }
    if (auto* ado = qobject_cast<TCustomADODataSet*>(dataSet)) {
        const QString first = FirstWord(ado->Sort(), u',');
        // "NAME desc" has its blank at 4 and leaves "desc", which matches in either case; "NAME"
        // alone leaves an empty direction and counts as ascending.
        const int blank = int(first.indexOf(u' '));
        const QString direction = blank >= 0 ? first.mid(blank + 1).trimmed() : QString();
        return direction.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

// The rules run from weak to strong, each overwriting the brush colour of the one before. A cell
// of the ordering field in the active row thus ends with the IndexField colour but keeps the font
// colour set by the row rule.
void TurDBGrid::ApplyCellColors(
    TField* field, TGridDrawState state, bool highlight, TBrush* brush, TFont* font)
{
    const bool fixed = state.testFlag(gdFixed);
    if (fixed)
        brush->SetColor(FColors->FixField);
    // The grid's own row test: a row picked in a multiple selection; and the active row.
    const int row = PaintingRow();
    if ((row >= 0 && SelectedRows().contains(row)) || (row >= 0 && IsActiveRow(row))) {
        brush->SetColor(PaintOptions()->ActiveRecordColor());
        font->SetColor(Font()->Color());
    }
    const QString ordering = OrderingFieldName();
    if (field && !ordering.isEmpty()
        && field->FieldName().compare(ordering, Qt::CaseInsensitive) == 0)
        brush->SetColor(FColors->IndexField);
    // Repeated last so that a highlighted fixed cell gets its fixed colour back from the row and
    // ordering rules.
    if (fixed && highlight)
        brush->SetColor(FColors->FixField);
}

void TurDBGrid::ApplyTitleColors(TBrush* brush, const QString& fieldName)
{
    brush->SetColor(FColors->Title);
    TDataSet* dataSet = DataSet();
    // With no data set, or a name it does not know, the plain title colour stays.
    TField* field = dataSet ? dataSet->FindField(fieldName) : nullptr;
    if (field && field->ReadOnly())
        brush->SetColor(FColors->ReadOnlyField);
}

void TurDBGrid::TitleImageIndex(TField* field, int& imageIndex)
{
    const QString ordering = OrderingFieldName();
    if (!field || ordering.isEmpty()
        || field->FieldName().compare(ordering, Qt::CaseInsensitive) != 0)
        return;
    imageIndex = OrderingDescending() ? 0 : 1;
}

void TurDBGrid::DrawCheckBox(const QRect& rect, bool checked)
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    // Fills with the brush colour already on the canvas, so a colour chosen for the cell shows
    // around the picture.
    canvas->FillRect(rect);
    const TBitmap* image = checked ? FChecked : FUnchecked;
    // Both pictures are placed by the size of the checked one, so the two states share one corner.
    // A 13-pixel picture in a 40-pixel cell starts at (40 - 13) / 2 + 2 = 15.
    const int left = rect.left() + (rect.width() - FChecked->Width()) / 2 + 2;
    const int top = rect.top() + (rect.height() - FChecked->Height()) / 2 + 1;
    canvas->BrushCopy(QRect(left, top, image->Width(), image->Height()), image,
        QRect(0, 0, image->Width(), image->Height()), image->TransparentColor());
}
