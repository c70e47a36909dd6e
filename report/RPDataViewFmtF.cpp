// TDataViewFmtF: the data view's column-properties dialog. Layer: report.
#include "report/RPDataViewFmtF.h"

#include "data/urClientDataSet.h"
#include "forms/urDBGrid.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/dialogs/TColorDialog.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/controls/graphics/TFont.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TColumn.h"
#include "platform/grid/TColumnTitle.h"
#include "platform/grid/TDBGridColumns.h"

#include <QFontMetrics>

#include <memory>

namespace {

// Shows a style table in an editable grid, where its rows can be changed, reordered and
// recoloured. SetStyleData loads a packet into the form's own client data set, orders it by Seq,
// then hooks up the display texts and sets up the grid's columns; StyleData hands the packet back.
// Align and NegStyle are stored as positions in their text lists, and the two ListField handlers
// translate between number and word. The grid and the methods share one current row through
// FSource, so MoveRow and ChooseRowColor end a pending edit before they touch it.
const QString kSeq = QStringLiteral("Seq");

// The columns in order: field, title, width in characters.
struct TStyleColumn {
    const char* Field;
    const char* Title;
    int Width;
};
// These field names are compared again as literals in SetUpColumns, BindFieldTexts and the drawing
// handlers, so renaming one here means renaming it there too.
const TStyleColumn kColumns[] = {
    { "Seq", "順序", 3 },
    { "FieldName", "欄位名稱", 10 },
    { "Caption", "抬頭", 20 },
    { "Length", "長度", 3 },
    { "Align", "靠齊", 6 },
    { "BGColor", "顏色", 8 },
    { "Visible", "顯示", 1 },
    { "NegStyle", "負數型態", 1 },
};

}

// The form owns both components and frees them. The table holds no data until SetStyleData runs,
// which is why the public actions test Active first.
TDataViewFmtF::TDataViewFmtF(TComponent* owner)
    : TForm(owner)
    , FTable(new TurClientDataSet(this))
    , FSource(new TDataSource(this))
{
    FTable->SetName(QStringLiteral("StyleTable"));
    FSource->SetName(QStringLiteral("dsStyle"));
    FSource->SetDataSet(FTable);
}

TDataViewFmtF::~TDataViewFmtF() = default;

// The grid comes from the form description and is looked up by name on each call. FormCreate and
// SetUpColumns use the result without a test, so the description must keep a TurDBGrid of this
// name.
TurDBGrid* TDataViewFmtF::grdStyle() const
{
    return qobject_cast<TurDBGrid*>(FindComponent(QStringLiteral("grdStyle")));
}

TButton* TDataViewFmtF::Button(const char* name) const
{
    return qobject_cast<TButton*>(FindComponent(QString::fromLatin1(name)));
}

// The position in the list is the stored value: 靠左 is 0, 靠右 is 1, 置中 is 2. Reordering the list
// would change the meaning of existing tables.
QStringList TDataViewFmtF::AlignTexts()
{
    return { QStringLiteral("靠左"), QStringLiteral("靠右"), QStringLiteral("置中") };
}

// Here too the position, 0 to 4, is the stored value, and NegStyleColor relies on the same
// numbering.
QStringList TDataViewFmtF::NegStyleTexts()
{
    return { QStringLiteral("-1黑字"), QStringLiteral("-1紅字"), QStringLiteral("(1)黑字"),
        QStringLiteral("(1)紅字"), QStringLiteral("1紅字") };
}

// The three red numbers are the positions of the 紅字 entries in NegStyleTexts. Red sits in the low
// byte of a TColor, so 0x000000FF is pure red. An unknown style falls back to black.
TColor TDataViewFmtF::NegStyleColor(int style)
{
    return style == 1 || style == 3 || style == 4 ? TColor(0x000000FF) : clBlack;
}

// For a cell whose edges are 10 and 50, left is (10 + 50 - 16) / 2 = 22, so the square covers 22
// to 38 and leaves 12 pixels on either side.
QRect TDataViewFmtF::ColorSquare(const QRect& cell)
{
    const int left = (cell.left() + RectRight(cell) - 16) / 2;
    const int top = (cell.top() + RectBottom(cell) - 16) / 2;
    return QRect(left, top, 16, 16);
}

void TDataViewFmtF::FormCreate(TObject*)
{
    TurDBGrid* grid = grdStyle();
    grid->SetDataSource(FSource);
    // The flags are added to those the grid already has; none is taken away.
    grid->SetOptions(grid->Options() | dgEditing | dgTitles | dgIndicator | dgColumnResize
        | dgColLines | dgRowLines | dgAlwaysShowEditor);
    grid->SetFixedCols(2);
    grid->setProperty("TitleLines", 2);
    grid->TitleFont()->SetStyle(grid->TitleFont()->Style() | fsBold);
    grid->SetTitleAlignment(taCenter);
    grid->ControlType()->Add(QStringLiteral("Visible;CheckBox;Y;N"));
}

void TDataViewFmtF::SetUpColumns()
{
    TurDBGrid* grid = grdStyle();
    QStringList selected;
    // Each line is field, tab, width, tab, title, for example Seq, 3, 順序. The order of kColumns
    // becomes the order of the lines.
    for (const TStyleColumn& c : kColumns)
        selected << QStringLiteral("%1\t%2\t%3")
                        .arg(QLatin1String(c.Field))
                        .arg(c.Width)
                        .arg(QString::fromUtf8(c.Title));
    grid->Selected()->SetText(selected.join(u'\n'));
    TDBGridColumns* columns = grid->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        TColumn* column = columns->Items(i);
        const QString name = column->FieldName();
        if (name == QLatin1String("FieldName"))
            column->SetReadOnly(true);
        else if (name == QLatin1String("Align"))
            column->PickList()->SetText(AlignTexts().join(u'\n'));
        else if (name == QLatin1String("NegStyle"))
            column->PickList()->SetText(NegStyleTexts().join(u'\n'));
        else if (name == QLatin1String("BGColor"))
            column->SetButtonStyle(cbsEllipsis);
        // A column is at least as wide as its title (the grid draws it on one line) and its
        // longest list text, so that nothing is cut.
        QFont bold = grid->TitleFont()->ToQFont();
        // The title is measured in bold because FormCreate makes the titles bold, and bold text
        // usually runs wider.
        bold.setBold(true);
        const QString title = column->Title()->Caption();
        int needed = QFontMetrics(bold).horizontalAdvance(title);
        const QFontMetrics cells(grid->Font()->ToQFont());
        for (const QString& text : column->PickList()->ToStringList())
            needed = qMax(needed, cells.horizontalAdvance(text) + 16);
        // With a title of 60 pixels and a longest list text of 50, needed is max(60, 50 + 16) =
        // 66, and a narrower column is widened to 74. A column that is already wide enough keeps
        // its width.
        if (column->Width() < needed + 8)
            column->SetWidth(needed + 8);
    }
}

// The handlers are bound by name, so renaming ListFieldGetText or ListFieldSetText without
// changing these strings still compiles but breaks the link. The fields are looked up in the
// loaded table, so this runs after SetXMLData; a missing field is skipped.
void TDataViewFmtF::BindFieldTexts()
{
    for (const char* name : { "Align", "NegStyle" })
        if (TField* f = FTable->FindField(QLatin1String(name))) {
            f->setProperty("OnGetText", QVariant::fromValue(TMethod(this, "ListFieldGetText")));
            f->setProperty("OnSetText", QVariant::fromValue(TMethod(this, "ListFieldSetText")));
        }
}

QString TDataViewFmtF::StyleData() const
{
    if (!FTable->Active())
        return QString();
    // Ends an open edit first, so that the packet includes what was typed last.
    FTable->CheckBrowseMode();
    return FTable->XMLData();
}

void TDataViewFmtF::SetStyleData(const QString& packet)
{
    FTable->SetXMLData(packet);
    // With the table indexed on Seq, MoveRow can change the order of the rows just by renumbering
    // them.
    FTable->SetIndexFieldNames(kSeq);
    BindFieldTexts();
    SetUpColumns();
    FTable->First();
}

void TDataViewFmtF::ListFieldGetText(TField* sender, QString& text, bool)
{
    const QStringList texts
        = sender->FieldName() == QLatin1String("Align") ? AlignTexts() : NegStyleTexts();
    const int value = sender->AsInteger();
    // Align 1 shows 靠右, while a number outside the list, such as 7, is shown as the number itself.
    // Null shows as empty rather than as entry 0.
    text = sender->IsNull() ? QString() : texts.value(value, QString::number(value));
}

void TDataViewFmtF::ListFieldSetText(TField* sender, const QString& text)
{
    const QStringList texts
        = sender->FieldName() == QLatin1String("Align") ? AlignTexts() : NegStyleTexts();
    const int index = texts.indexOf(text.trimmed());
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // The texts are tried before the numbers: 1紅字 is entry 4 of NegStyle, whereas a bare 1 is no
    // list text and is taken as entry 1. Any other input, empty text included, leaves the field
    // unchanged.
    if (index >= 0)
        sender->SetAsInteger(index);
    else if (ok && number >= 0 && number < texts.size())
        sender->SetAsInteger(number);
}

void TDataViewFmtF::MoveRow(int from, int to)
{
    if (!FTable->Active())
        return;
    FTable->CheckBrowseMode();
    const int count = FTable->RecordCount();
    if (from == to || from < 1 || from > count || to < 1 || to > count)
        return;
    TField* seq = FTable->FieldByName(kSeq);
    // Leaves the table on the row it finds, which setSeq then edits. Each search starts from the
    // first row because posting a new Seq can shift the row's place in the index.
    auto locate = [&](int value) {
        for (FTable->First(); !FTable->Eof(); FTable->Next())
            if (seq->AsInteger() == value && !seq->IsNull())
                return true;
        return false;
    };
    auto setSeq = [&](int value) {
        FTable->Edit();
        seq->SetAsInteger(value);
        FTable->Post();
    };
    if (!locate(from))
        return;
    // Parks the moved row at -1, outside the valid places, so its number is free for a neighbour
    // and no two rows share one.
    setSeq(-1);
    if (from < to) {
        // Ascending order fills the place just vacated at each step. Moving 2 to 4 gives 2 to -1,
        // 3 to 2, 4 to 3, then -1 to 4.
        for (int s = from + 1; s <= to; ++s)
            if (locate(s))
                setSeq(s - 1);
    } else {
        // The mirror case runs downwards. Moving 4 to 2 gives 4 to -1, 3 to 4, 2 to 3, then -1 to
        // 2.
        for (int s = from - 1; s >= to; --s)
            if (locate(s))
                setSeq(s + 1);
    }
    if (locate(-1))
        setSeq(to);
    // The moved row stays current, so that pressing the button again moves it on.
    locate(to);
}

void TDataViewFmtF::btnUpClick(TObject*)
{
    if (!FTable->Active() || FTable->IsEmpty())
        return;
    FTable->CheckBrowseMode();
    const int a = FTable->FieldByName(kSeq)->AsInteger();
    // On the first row the target is 0, which MoveRow refuses, so no test is needed here.
    MoveRow(a, a - 1);
}

void TDataViewFmtF::btnDownClick(TObject*)
{
    if (!FTable->Active() || FTable->IsEmpty())
        return;
    FTable->CheckBrowseMode();
    const int a = FTable->FieldByName(kSeq)->AsInteger();
    // On the last row the target exceeds the row count and MoveRow does nothing.
    MoveRow(a, a + 1);
}

void TDataViewFmtF::grdStyleCalcCellColors(
    TObject*, TField* field, TGridDrawState, bool highlight, TFont* font, TBrush*)
{
    if (!field || highlight || field->FieldName() != QLatin1String("NegStyle"))
        return;
    const TurDBGrid* grid = grdStyle();
    // The field's own value belongs to the current record, so while a row is being painted the
    // grid is asked for that row's value.
    const QVariant value = grid->PaintingRow() >= 0 ? grid->PaintingValue(field) : field->Value();
    font->SetColor(NegStyleColor(value.toInt()));
}

void TDataViewFmtF::grdStyleDrawColumnCell(
    TObject*, const QRect& rect, int, TColumn* column, TGridDrawState)
{
    if (!column || column->FieldName() != QLatin1String("BGColor"))
        return;
    TurDBGrid* grid = grdStyle();
    TField* field = column->Field();
    if (!field)
        return;
    TCanvas* canvas = grid->Canvas();
    canvas->FillRect(rect);
    const QVariant value = grid->PaintingRow() >= 0 ? grid->PaintingValue(field) : field->Value();
    // The grid goes on using this canvas, so the brush colour is put back after the square is
    // drawn.
    const TColor keep = canvas->Brush()->Color();
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(TColor(value.toInt()));
    canvas->Rectangle(ColorSquare(rect));
    canvas->Brush()->SetColor(keep);
}

void TDataViewFmtF::ChooseRowColor()
{
    if (!FTable->Active() || FTable->IsEmpty())
        return;
    FTable->CheckBrowseMode();
    TField* color = FTable->FieldByName(QStringLiteral("BGColor"));
    std::unique_ptr<TColorDialog> dialog(new TColorDialog(this));
    dialog->SetColor(TColor(color->AsInteger()));
    if (!dialog->Execute())
        return;
    // Editing starts only after the dialog is confirmed, so a cancelled choice leaves the record
    // untouched.
    FTable->Edit();
    color->SetAsInteger(int(dialog->Color()));
    FTable->Post();
}

void TDataViewFmtF::grdStyleEditButtonClick(TObject*) { ChooseRowColor(); }

void TDataViewFmtF::grdStyleDblClick(TObject*)
{
    // A double-click on the colour cell opens the colour dialog as its button does.
    if (TField* f = grdStyle()->SelectedField())
        if (f->FieldName() == QLatin1String("BGColor"))
            ChooseRowColor();
}
