// TCustomDBGrid: the control, its data link and the Qt view parts. Layer: platform/grid.
#include "platform/grid/TCustomDBGrid.h"

#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/dialogs/MessageDialogs.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TColumn.h"
#include "platform/grid/TDBGridColumns.h"
#include "platform/grid/TGridDataLink.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QtMath>

// The table model: rows of the data set, the grid's shown columns.
class TGridModel : public QAbstractTableModel {
public:
    // The model keeps no data of its own: its answers are read through the grid at the moment Qt
    // asks. After the shown columns or the records change, Reset or RowChanged has to be called,
    // or the view goes on showing what it asked for earlier.
    explicit TGridModel(TCustomDBGrid* grid)
        : FGrid(grid)
    {
    }

    // A valid parent gives 0 because the table is flat and its cells have no children. A missing
    // or closed data set also gives 0, so the view then asks for no cells.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        TDataSet* ds = FGrid->DataSet();
        return parent.isValid() || !ds || !ds->Active() ? 0 : ds->RecordCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : FGrid->VisibleColumnCount();
    }
    // A column without a field, or an index past the shown columns, gives an empty value. The two
    // roles differ in the last argument to CellText: true asks for the formatted text, false for
    // the text to edit.
    QVariant data(const QModelIndex& index, int role) const override
    {
        TColumn* column = FGrid->VisibleColumn(index.column());
        TField* field = column ? column->Field() : nullptr;
        if (!field)
            return QVariant();
        if (role == Qt::DisplayRole)
            return FGrid->CellText(index.row(), field, true);
        if (role == Qt::EditRole)
            return FGrid->CellText(index.row(), field, false);
        return QVariant();
    }
    // The vertical header gets no text from here, since TIndicatorHeader paints its sections
    // itself.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (orientation == Qt::Horizontal)
            if (TColumn* c = FGrid->VisibleColumn(section))
                return c->Title()->Caption();
        return QVariant();
    }
    // Whether a cell can be edited depends on its column, not its row, so the row of the index is
    // not looked at.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (FGrid->CellEditable(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // False tells the delegate that nothing was stored. No dataChanged is emitted here: the
    // repaint comes through RowChanged when the data link reports the record.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        return FGrid->SetCellText(index.row(), index.column(), value.toString());
    }
    // Nothing stands between the two calls because there is no cached state to replace. A reset
    // makes the view drop its current cell and close any open editor, so callers apply the widths
    // and select the current cell again afterwards.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    // CurrentRow returns -1 when there is no record, and callers pass that on unchecked. The range
    // test here turns it into no action.
    void RowChanged(int row)
    {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, qMax(0, columnCount() - 1)));
    }

private:
    TCustomDBGrid* FGrid;
};

// The forwarding the Qt parts need into the grid's private painting and editing.
class TGridViewParts {
public:
    static void PaintCell(TCustomDBGrid* g, QPainter& p, const QRect& r, int row, int col)
    {
        g->PaintCell(p, r, row, col);
    }
    static void PaintTitle(TCustomDBGrid* g, QPainter& p, const QRect& r, int col)
    {
        g->PaintTitle(p, r, col);
    }
    static void PaintIndicator(TCustomDBGrid* g, QPainter& p, const QRect& r, int row)
    {
        g->PaintIndicator(p, r, row);
    }
    static void CurrentChanged(TCustomDBGrid* g, int row, int col)
    {
        g->ViewCurrentChanged(row, col);
    }
    static void Moved(TCustomDBGrid* g, int from, int to) { g->ColumnMoved(from, to); }
    static void Resized(TCustomDBGrid* g, int col, int size);
    static void TitleClicked(TCustomDBGrid* g, int col) { g->TitleClick(g->VisibleColumn(col)); }
    static void Clicked(TCustomDBGrid* g, int row, int col);
    static void EditButtonClicked(TCustomDBGrid* g) { g->EditButtonClick(); }
};

// A width equal to the stored one ends here. While SetWidth runs, FSyncing keeps a LayoutChanged
// that arrives meanwhile from resetting the model under the header the user is dragging.
void TGridViewParts::Resized(TCustomDBGrid* g, int col, int size)
{
    if (TColumn* c = g->VisibleColumn(col)) {
        if (c->Width() == size)
            return;
        g->FSyncing = true;
        c->SetWidth(size);
        g->FSyncing = false;
        g->ColWidthChanged(col);
    }
}

// The check box is toggled before the click event fires, so a handler of CellClick already sees
// the new value.
void TGridViewParts::Clicked(TCustomDBGrid* g, int row, int col)
{
    QString checked, unchecked;
    if (TColumn* c = g->VisibleColumn(col)) {
        if (g->IsCheckBoxColumn(c, &checked, &unchecked))
            g->ToggleCheckBox(row, col);
        g->CellClick(c);
    }
}

namespace {

// The editor of a cell whose column has an ellipsis button: the text and the button at its right.
class TButtonEdit : public QLineEdit {
public:
    explicit TButtonEdit(QWidget* parent)
        : QLineEdit(parent)
        , FButton(new QToolButton(this))
    {
        FButton->setObjectName(QStringLiteral("EditButton"));
        FButton->setText(QStringLiteral("..."));
        FButton->setCursor(Qt::ArrowCursor);
        // Without this a click on the button would take the focus from the text, and the view
        // would commit and close the editor before the click was handled.
        FButton->setFocusPolicy(Qt::NoFocus);
    }
    QToolButton* Button() const { return FButton; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLineEdit::resizeEvent(e);
        // The button is square but at least 16 wide, and no wider than the editor. An editor of 80
        // by 20 gives w = 20 with the button starting at 60; a height of 12 gives 16; a width of
        // 10 gives 10.
        const int w = qMin(width(), qMax(16, height()));
        FButton->setGeometry(width() - w, 0, w, height());
        // The margin keeps the text and the caret from running underneath the button.
        setTextMargins(0, 0, w, 0);
    }

private:
    QToolButton* FButton;
};

// Painting is handed to the grid, while editing picks one of three editors: a combo box for a
// column with a pick list, a text with a button for the ellipsis style, or Qt's own editor.
class TGridDelegate : public QStyledItemDelegate {
public:
    TGridDelegate(TCustomDBGrid* grid, QObject* parent)
        : QStyledItemDelegate(parent)
        , FGrid(grid)
    {
    }

    // The base class is not called, so Qt draws neither its selection nor its focus mark; of the
    // option just the rectangle is used.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        TGridViewParts::PaintCell(FGrid, *painter, option.rect, index.row(), index.column());
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        TColumn* column = FGrid->VisibleColumn(index.column());
        // The pick list is tested first, so a column with both a pick list and the ellipsis style
        // gets the combo box and no button.
        if (column && column->PickList()->Count() > 0) {
            auto* combo = new QComboBox(parent);
            // With cbsNone the user can choose from the list but not type; with other styles free
            // text is accepted as well.
            combo->setEditable(column->ButtonStyle() != cbsNone);
            combo->addItems(column->PickList()->ToStringList());
            return combo;
        }
        QWidget* editor = nullptr;
        if (column && column->ButtonStyle() == cbsEllipsis) {
            auto* edit = new TButtonEdit(parent);
            TCustomDBGrid* grid = FGrid;
            // The handler behind the button may change the data and so reset the model, after
            // which a plain index must not be used. The persistent index becomes invalid on a
            // reset, and the editor is then left alone.
            const QPersistentModelIndex cell(index);
            // The editor is the context object of the connection, so the lambda is disconnected
            // when the editor is destroyed.
            QObject::connect(edit->Button(), &QToolButton::clicked, edit, [grid, edit, cell] {
                TGridViewParts::EditButtonClicked(grid);
                // The handler may have set the field (a chosen value): the editor shows it, so
                // that closing the editor does not write the old text back.
                if (cell.isValid())
                    edit->setText(cell.data(Qt::EditRole).toString());
            });
            editor = edit;
        } else
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        // This covers the button editor and Qt's line editor alike. A field size of 0 sets no
        // limit, and editors that are not line edits are skipped.
        if (auto* e = qobject_cast<QLineEdit*>(editor);
            e && column && column->Field() && column->Field()->Size() > 0)
            e->setMaxLength(column->Field()->Size());
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            // A text that is not in the list gives -1, which leaves no item chosen. For an
            // editable combo the text is put in afterwards, because setCurrentIndex overwrites the
            // edit line: with items A and B and the value C, the index is -1 and the line still
            // shows C.
            const int i = combo->findText(text);
            combo->setCurrentIndex(i);
            if (combo->isEditable())
                combo->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // For a combo the current text is stored rather than the index, so text typed by hand is
    // written the same way as a chosen item.
    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TCustomDBGrid* FGrid;
};

class TTitleHeader : public QHeaderView {
public:
    TTitleHeader(TCustomDBGrid* grid, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
        , FGrid(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // Qt paints the sections with one shared painter, so the pen, brush and font changed for
        // one title are put back before the next.
        painter->save();
        TGridViewParts::PaintTitle(FGrid, *painter, rect, logicalIndex);
        painter->restore();
    }
    // The height follows the number of caption lines instead of Qt's own estimate; UpdateView
    // fixes the header to the same height.
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(FGrid->TitleRowHeight());
        return s;
    }

private:
    TCustomDBGrid* FGrid;
};

class TIndicatorHeader : public QHeaderView {
public:
    TIndicatorHeader(TCustomDBGrid* grid, QWidget* parent)
        : QHeaderView(Qt::Vertical, parent)
        , FGrid(grid)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        TGridViewParts::PaintIndicator(FGrid, *painter, rect, logicalIndex);
        painter->restore();
    }
    // The 11 has to match the fixed width that UpdateView gives this header.
    QSize sizeHint() const override { return QSize(11, FGrid->DefaultRowHeight()); }

private:
    TCustomDBGrid* FGrid;
};

}

// The view: keys for inserting and deleting rows, and the grid's own selection look.
class TGridView : public QTableView {
public:
    TGridView(TCustomDBGrid* grid, QWidget* parent)
        : QTableView(parent)
        , FGrid(grid)
    {
    }
    // The state of an item view is protected in Qt; this lets WantsKey ask whether a cell editor
    // is open.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

protected:
    // The record keys work while the data set is active, the grid is editable and no cell editor
    // is open. In other cases the key goes on to Qt, so that keys such as the arrows keep their
    // usual meaning.
    void keyPressEvent(QKeyEvent* e) override
    {
        TDataSet* ds = FGrid->DataSet();
        const bool editing = FGrid->Options().testFlag(dgEditing) && !FGrid->ReadOnly();
        if (ds && ds->Active() && editing && state() != QAbstractItemView::EditingState) {
            if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier && ds->CanModify()) {
                ds->Insert();
                return;
            }
            if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::ControlModifier
                && ds->CanModify() && !ds->IsEmpty()) {
                // Without dgConfirmDelete the condition is already true and no dialog opens. The
                // key counts as handled even when the user declines.
                if (!FGrid->Options().testFlag(dgConfirmDelete)
                    || MessageDlg(QStringLiteral("Delete record?"), mtConfirmation,
                           TMsgDlgButtons(mbOK | mbCancel))
                        == mrOk)
                    ds->Delete();
                return;
            }
            // This cancels the changes to the whole record. An open cell editor is excluded by the
            // test above, so Escape there is left to the editor.
            if (e->key() == Qt::Key_Escape && (ds->State() == dsEdit || ds->State() == dsInsert)) {
                ds->Cancel();
                return;
            }
        }
        QTableView::keyPressEvent(e);
    }
    // An invalid index, as after a model reset, is not passed on, so a reset does not move the
    // data set to another record. The indicator column is repainted because its mark moves with
    // the current row.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTableView::currentChanged(current, previous);
        if (current.isValid())
            TGridViewParts::CurrentChanged(FGrid, current.row(), current.column());
        verticalHeader()->viewport()->update();
    }

private:
    TCustomDBGrid* FGrid;
};

// Opening or closing the data set goes through the full layout, since columns in the default state
// are made from its fields.
void TGridDataLink::ActiveChanged() { FGrid->LayoutChanged(); }
void TGridDataLink::DataSetChanged() { FGrid->DataChanged(); }
// The distance scrolled is not needed: the grid reads the record number again and selects that
// row.
void TGridDataLink::DataSetScrolled(int) { FGrid->Scrolled(); }
void TGridDataLink::LayoutChanged() { FGrid->LayoutChanged(); }
void TGridDataLink::RecordChanged(TField* field) { FGrid->RecordChanged(field); }
void TGridDataLink::EditingChanged() { FGrid->EditingChanged(); }

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TWinControl(owner)
    , FColumns(new TDBGridColumns(this))
    , FDataLink(std::make_unique<TGridDataLink>(this))
    , FCanvas(new TCanvas(this))
    , FTitleFont(new TFont(this))
{
    SetBounds(0, 0, 320, 120);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    // The title font starts as a copy of the grid's font, as Assign copies the settings into the
    // grid's own object.
    FTitleFont->Assign(Font());
}

TCustomDBGrid::~TCustomDBGrid()
{
    // The view asks the grid for sizes and paints while it is destroyed: it goes first.
    DestroyHandle();
    // Detaching the source may still call back into the grid, so the columns are deleted after it.
    // The pointer is then cleared because LayoutChanged tests it and returns at once on null.
    FDataLink->SetDataSource(nullptr);
    delete FColumns;
    FColumns = nullptr;
}

TDataSource* TCustomDBGrid::DataSource() const { return FDataLink->DataSource(); }

// FreeNotification makes the source report its own destruction to Notification, which clears the
// link. A null source is accepted and lays the grid out without data.
void TCustomDBGrid::SetDataSource(TDataSource* source)
{
    if (source == FDataLink->DataSource())
        return;
    FDataLink->SetDataSource(source);
    if (source)
        source->FreeNotification(this);
    LayoutChanged();
}

TDataSet* TCustomDBGrid::DataSet() const { return FDataLink->DataSet(); }

// Sources and image lists belong to others, so when one is removed the grid just forgets its
// pointer. Losing the source also calls for a new layout.
void TCustomDBGrid::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (FDataLink && component == FDataLink->DataSource()) {
        FDataLink->SetDataSource(nullptr);
        LayoutChanged();
    }
    if (component == FTitleImages)
        FTitleImages = nullptr;
}

// The settings are copied into the grid's own collection and the caller keeps the one passed in.
// Null and the grid's own collection are ignored.
void TCustomDBGrid::SetColumns(TDBGridColumns* columns)
{
    if (columns && columns != FColumns)
        FColumns->Assign(columns);
}

// Columns in the default state can be made again from the fields, so just customised ones need
// storing.
bool TCustomDBGrid::IsColumnsStored() const { return FColumns->State() == csCustomized; }

// Before the widget exists the value is merely kept; UpdateView applies it once there is a view.
void TCustomDBGrid::SetBorderStyle(TFormBorderStyle v)
{
    FBorderStyle = v;
    if (QTableView* view = View())
        view->setFrameShape(v == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TCustomDBGrid::SetFixedColor(TColor v)
{
    FFixedColor = v;
    if (FWidget)
        FWidget->update();
}

// Negative counts become 0. The count refers to shown columns from the left, so 2 makes columns 0
// and 1 fixed.
void TCustomDBGrid::SetFixedCols(int v)
{
    FFixedCols = qMax(0, v);
    if (FWidget)
        View()->viewport()->update();
}

void TCustomDBGrid::SetOptions(TDBGridOptions v)
{
    FOptions = v;
    UpdateView();
}

void TCustomDBGrid::SetReadOnly(bool v)
{
    FReadOnly = v;
    UpdateView();
}

// A new layout is needed rather than a repaint, because the height of the title row depends on
// this font.
void TCustomDBGrid::SetTitleFont(TFont* font)
{
    FTitleFont->Assign(font);
    LayoutChanged();
}

void TCustomDBGrid::SetTitleImageList(TCustomImageList* images)
{
    FTitleImages = images;
    if (images)
        images->FreeNotification(this);
    if (QTableView* view = View())
        view->horizontalHeader()->viewport()->update();
}

TField* TCustomDBGrid::Fields(int index) const
{
    TColumn* c = VisibleColumn(index);
    return c ? c->Field() : nullptr;
}

// An index outside the shown columns, or the one already selected, changes nothing and fires no
// event.
void TCustomDBGrid::SetSelectedIndex(int index)
{
    if (index < 0 || index >= VisibleColumnCount() || index == FSelectedIndex)
        return;
    // The exit event fires while FSelectedIndex still names the old column, and the enter event
    // after it names the new one. SelectCurrentInView sets FSyncing, so ViewCurrentChanged does
    // not fire the pair a second time.
    FOnColExit(static_cast<TObject*>(this));
    FSelectedIndex = index;
    SelectCurrentInView();
    FOnColEnter(static_cast<TObject*>(this));
}

TField* TCustomDBGrid::SelectedField() const { return Fields(FSelectedIndex); }

// The first shown column with this field is selected; when there is none, the selection stays as
// it is.
void TCustomDBGrid::SetSelectedField(TField* field)
{
    for (int i = 0; i < VisibleColumnCount(); ++i)
        if (Fields(i) == field) {
            SetSelectedIndex(i);
            return;
        }
}

// Record numbers start at 1 and view rows at 0, so record 1 is row 0. With no open data set or no
// records the result is -1, which matches no row of the view.
int TCustomDBGrid::CurrentRow() const
{
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return -1;
    return ds->RecNo() - 1;
}

// A font 16 pixels high gives 16 + 3 + 1 = 20 with row lines and 19 without.
int TCustomDBGrid::DefaultRowHeight() const
{
    return QFontMetrics(Font()->ToQFont()).height() + 3 + (FOptions.testFlag(dgRowLines) ? 1 : 0);
}

namespace {
// Two pixels each side of the text and the column's line.
constexpr int CellTextSpace = 5;
}

int TCustomDBGrid::CharWidth(const TFont* font)
{
    // Rounded up: digits advance by fractions of a pixel, and N of them must still fit.
    const QFontMetricsF fm(font->ToQFont());
    // The wider of the average character and the digit 0 counts: 6.4 and 7.2 give 8. The lower
    // limit of 1 keeps PixelsToChars from dividing by zero.
    return qMax(1, qCeil(qMax(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')))));
}

// Ten characters of 8 pixels give 10 * 8 + 5 = 85. A negative count is taken as 0 and leaves the 5
// pixels of spacing.
int TCustomDBGrid::CharsToPixels(const TFont* font, int chars)
{
    return qMax(0, chars) * CharWidth(font) + CellTextSpace;
}

// Half a character is added before dividing, so the result is rounded to the nearest count. With a
// width of 8, 85 pixels give 84 / 8 = 10, 88 still give 10 and 89 give 11. Widths made by
// CharsToPixels from one character or more come back unchanged, and the least result is 1.
int TCustomDBGrid::PixelsToChars(const TFont* font, int pixels)
{
    const int w = CharWidth(font);
    return qMax(1, (pixels - CellTextSpace + w / 2) / w);
}

// The shown caption with the most line breaks decides for all titles; with no columns the result
// is 1.
int TCustomDBGrid::TitleLineCount() const
{
    int lines = 1;
    for (const TColumn* c : FVisible)
        lines = qMax(lines, int(c->Title()->Caption().count(u'\n')) + 1);
    return lines;
}

// The first line takes the height of a data row and the others add the line spacing of the title
// font. A row height of 20 with three lines spaced 15 apart gives 20 + 2 * 15 = 50.
int TCustomDBGrid::TitleRowHeight() const
{
    const int extra = TitleLineCount() - 1;
    return DefaultRowHeight() + extra * QFontMetrics(FTitleFont->ToQFont()).lineSpacing();
}

QRect TCustomDBGrid::CellRect(int column, int row) const
{
    QTableView* view = View();
    if (!view || !FModel)
        return QRect();
    const QRect r = view->visualRect(FModel->index(row, column));
    // visualRect counts from the corner of the viewport. The shift adds the headers and the frame,
    // so that the result is in coordinates of the whole view.
    return r.translated(view->viewport()->mapTo(view, QPoint(0, 0)));
}

QString TCustomDBGrid::CellText(int row, const TField* field, bool display) const
{
    TDataSet* ds = DataSet();
    if (!ds || !field)
        return QString();
    // The current row shows the record being edited.
    if (row == CurrentRow())
        return display ? field->DisplayText() : field->Text();
    // For the other rows the display flag makes no difference: both kinds of text come from the
    // stored record's display text.
    return ds->DisplayTextAt(row, field);
}

// While PaintCell runs, FPaintingRow names the row being drawn, and the value comes from that row
// without moving the data set. Outside painting, and for the current row, the field's own value is
// used, so unsaved edits show.
QVariant TCustomDBGrid::PaintingValue(const TField* field) const
{
    TDataSet* ds = DataSet();
    if (!ds || !field || FPaintingRow < 0)
        return field ? field->Value() : QVariant();
    if (FPaintingRow == CurrentRow())
        return field->Value();
    return ds->FieldValueAt(FPaintingRow, field);
}

QString TCustomDBGrid::PaintingText(const TField* field) const
{
    return CellText(FPaintingRow < 0 ? CurrentRow() : FPaintingRow, field, true);
}

QList<int> TCustomDBGrid::SelectedRows() const
{
    QList<int> rows;
    // Qt reports just the rows whose cells are all selected, and in no useful order, so they are
    // sorted. The numbers count from 0, one less than the record number.
    if (QTableView* view = View(); view && view->selectionModel())
        for (const QModelIndex& i : view->selectionModel()->selectedRows())
            rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The options, the grid, the column and the field must all allow editing. Fixed columns need
// dgFixedEditable as well, and check box columns get no editor because a click toggles them.
bool TCustomDBGrid::CellEditable(int col) const
{
    TColumn* c = VisibleColumn(col);
    TField* f = c ? c->Field() : nullptr;
    if (!f || !FOptions.testFlag(dgEditing) || FReadOnly || c->ReadOnly() || !f->CanModify())
        return false;
    if (col < FFixedCols && !FOptions.testFlag(dgFixedEditable))
        return false;
    return !IsCheckBoxColumn(c, nullptr, nullptr);
}

bool TCustomDBGrid::SetCellText(int row, int col, const QString& text)
{
    TColumn* c = VisibleColumn(col);
    TField* f = c ? c->Field() : nullptr;
    TDataSet* ds = DataSet();
    if (!f || !ds)
        return false;
    // Writing to a field changes the current record, so the data set moves to the row first. The
    // comparison below depends on this too, as it reads the text of the current record.
    if (row != CurrentRow())
        ds->SetRecNo(row + 1);
    // Unchanged text counts as stored without entering edit state, so opening and closing an
    // editor does not by itself start a change to the record.
    if (f->Text() == text)
        return true;
    // A record already being edited or inserted needs no call to Edit. When Edit refuses, the text
    // is not written.
    if (ds->State() == dsBrowse && !FDataLink->Edit())
        return false;
    // This runs inside Qt's event handling, through which an exception must not travel. It is
    // reported here and the caller gets false.
    try {
        f->SetText(text);
    } catch (...) {
        Application()->HandleException(this);
        return false;
    }
    return true;
}

// These columns have no editor, so the permissions are tested again here before a click may write.
void TCustomDBGrid::ToggleCheckBox(int row, int col)
{
    TColumn* c = VisibleColumn(col);
    TField* f = c ? c->Field() : nullptr;
    TDataSet* ds = DataSet();
    QString checked, unchecked;
    if (!f || !ds || !IsCheckBoxColumn(c, &checked, &unchecked) || !FOptions.testFlag(dgEditing)
        || FReadOnly || c->ReadOnly() || !f->CanModify())
        return;
    if (row != CurrentRow())
        ds->SetRecNo(row + 1);
    if (ds->State() == dsBrowse && !FDataLink->Edit())
        return;
    // Text other than the checked value counts as unchecked. With Y and N as the two values, Y
    // becomes N, while N or an empty text becomes Y.
    f->SetAsString(f->AsString() == checked ? unchecked : checked);
}

// The result is null while the grid has no widget, so callers test it before use.
QTableView* TCustomDBGrid::View() const { return qobject_cast<QTableView*>(Widget()); }

QWidget* TCustomDBGrid::CreateWidget(QWidget* parentWidget)
{
    auto* view = new TGridView(this, parentWidget);
    FModel = new TGridModel(this);
    // The view owns the model, so both are destroyed together.
    FModel->setParent(view);
    view->setHorizontalHeader(new TTitleHeader(this, view));
    view->setVerticalHeader(new TIndicatorHeader(this, view));
    view->setModel(FModel);
    view->setItemDelegate(new TGridDelegate(this, view));
    // PaintCell draws the lines between cells according to the options, so Qt's own grid is turned
    // off.
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    QHeaderView* titles = view->horizontalHeader();
    // Programmatic resizes from ApplyColumnWidths send this signal too; FSyncing tells them from a
    // drag by the user.
    connect(titles, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (!FSyncing)
            TGridViewParts::Resized(this, col, size);
    });
    connect(titles, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (FSyncing)
            return;
        // The view only shows the move; the grid reorders its columns and lays out again.
        FSyncing = true;
        // Moving the section back keeps Qt's logical and visual order equal, which the rest of the
        // code relies on when it uses a section number as an index of shown columns. Dragging 0 to
        // 2 runs moveSection(2, 0) and then ColumnMoved(0, 2). The move back sends the signal
        // again, and FSyncing stops that second round.
        View()->horizontalHeader()->moveSection(to, from);
        FSyncing = false;
        TGridViewParts::Moved(this, from, to);
    });
    connect(titles, &QHeaderView::sectionClicked, this,
        [this](int col) { TGridViewParts::TitleClicked(this, col); });
    connect(view, &QTableView::clicked, this,
        [this](const QModelIndex& i) { TGridViewParts::Clicked(this, i.row(), i.column()); });
    return view;
}

void TCustomDBGrid::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    // The viewport and the headers exist by now and receive mouse and key events themselves, so
    // AdoptWidget is called for them as well.
    for (QWidget* inner : widget->findChildren<QWidget*>())
        AdoptWidget(inner);
    UpdateView();
    // The selection comes last, since the reset drops the current cell and the widths decide how
    // far the view must scroll to show it.
    FModel->Reset();
    ApplyColumnWidths();
    SelectCurrentInView();
}

// Every setting is derived from the stored options and properties, so a setter can store its value
// and call this without knowing what changed. Without a view it does nothing; InitWidget calls it
// later.
void TCustomDBGrid::UpdateView()
{
    QTableView* view = View();
    if (!view)
        return;
    view->horizontalHeader()->setVisible(FOptions.testFlag(dgTitles));
    view->verticalHeader()->setVisible(FOptions.testFlag(dgIndicator));
    view->verticalHeader()->setDefaultSectionSize(DefaultRowHeight());
    // Qt's default minimum comes from the style and could make rows taller than DefaultRowHeight
    // with a small font.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setFixedWidth(11);
    view->horizontalHeader()->setFixedHeight(FOptions.testFlag(dgTitles) ? TitleRowHeight() : 0);
    // Fixed stops the user from dragging the borders, but resizeSection still works, so
    // ApplyColumnWidths is not affected.
    view->horizontalHeader()->setSectionResizeMode(
        FOptions.testFlag(dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    // Either option alone is enough to let the user move columns.
    view->horizontalHeader()->setSectionsMovable(
        FOptions.testFlag(dgColumnResize) || FOptions.testFlag(dgColumnMove));
    view->setSelectionBehavior(FOptions.testFlag(dgRowSelect) ? QAbstractItemView::SelectRows
                                                              : QAbstractItemView::SelectItems);
    view->setSelectionMode(FOptions.testFlag(dgMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
    view->setWordWrap(FOptions.testFlag(dgWordWrap));
    view->setTabKeyNavigation(FOptions.testFlag(dgTabs));
    const bool editing = FOptions.testFlag(dgEditing) && !FReadOnly;
    // The triggers decide for the whole grid whether an editor may open; the flags of the model
    // then decide for the column.
    view->setEditTriggers(editing
            ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                | QAbstractItemView::AnyKeyPressed)
            : QAbstractItemView::NoEditTriggers);
    view->setFrameShape(FBorderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
    view->viewport()->update();
}

void TCustomDBGrid::ApplyColumnWidths()
{
    QTableView* view = View();
    if (!view)
        return;
    // resizeSection sends sectionResized, which would otherwise be taken for a drag and written
    // back to the columns.
    FSyncing = true;
    for (int i = 0; i < VisibleColumnCount(); ++i)
        view->horizontalHeader()->resizeSection(i, FVisible.at(i)->Width());
    FSyncing = false;
}

void TCustomDBGrid::LayoutChanged()
{
    if (!FColumns || IsDestroying())
        return;
    // In the default state the columns are first made from the fields, and the callback then runs
    // the rest of this method. FRebuilding keeps that callback from starting another rebuild.
    // During loading no rebuild is started; Loaded asks for the layout again.
    if (FColumns->State() == csDefault && !FColumns->FRebuilding && !IsLoading()) {
        FColumns->RebuildColumns(); // calls back here once the columns are made
        return;
    }
    // FVisible holds the shown columns in collection order without owning them. Its positions are
    // the column numbers used by the model, the headers and FSelectedIndex, which differ from the
    // collection's indexes once a column is hidden.
    FVisible.clear();
    for (int i = 0; i < FColumns->Count(); ++i) {
        TColumn* c = FColumns->Items(i);
        c->GridFontChanged();
        if (c->Visible())
            FVisible.append(c);
    }
    // The selection stays within the shown columns: with index 4 and three columns left it becomes
    // 2, and with none it becomes 0.
    if (FSelectedIndex >= VisibleColumnCount())
        FSelectedIndex = qMax(0, VisibleColumnCount() - 1);
    // Under FSyncing the list above is still renewed but the view is left alone; ColumnMoved calls
    // again after clearing the flag. UpdateView is part of the sequence because the title height
    // depends on the captions now shown.
    if (FModel && !FSyncing) {
        FModel->Reset();
        UpdateView();
        ApplyColumnWidths();
        SelectCurrentInView();
    }
}

// The records may have changed in number or content but the columns have not, so FVisible is kept.
void TCustomDBGrid::DataChanged()
{
    if (FModel) {
        FModel->Reset();
        ApplyColumnWidths();
        SelectCurrentInView();
    }
}

void TCustomDBGrid::Scrolled() { SelectCurrentInView(); }

// The whole row is repainted whichever field changed.
void TCustomDBGrid::RecordChanged(TField* field)
{
    Q_UNUSED(field);
    if (FModel)
        FModel->RowChanged(CurrentRow());
}

// The indicator mark depends on the state of the data set, and the current row's text on the
// record being edited, so both are drawn again.
void TCustomDBGrid::EditingChanged()
{
    if (QTableView* view = View())
        view->verticalHeader()->viewport()->update();
    if (FModel)
        FModel->RowChanged(CurrentRow());
}

// Carries the position from the data set to the view; ViewCurrentChanged goes the other way.
// FSyncing keeps the two from answering each other, since setCurrentIndex ends in
// ViewCurrentChanged.
void TCustomDBGrid::SelectCurrentInView()
{
    QTableView* view = View();
    if (!view || !FModel || FSyncing)
        return;
    const int row = CurrentRow();
    FSyncing = true;
    // With no record or no shown columns nothing is selected, but the repaint below still takes
    // place.
    if (row >= 0 && row < FModel->rowCount() && VisibleColumnCount() > 0) {
        const QModelIndex index
            = FModel->index(row, qBound(0, FSelectedIndex, VisibleColumnCount() - 1));
        const auto flags = FOptions.testFlag(dgRowSelect)
            ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
            : QItemSelectionModel::ClearAndSelect;
        view->selectionModel()->setCurrentIndex(index, flags);
        view->scrollTo(index);
    }
    FSyncing = false;
    // PaintCell takes the highlight from CurrentRow and FSelectedIndex, so cells may need painting
    // even when Qt's own selection did not change.
    view->viewport()->update();
    view->verticalHeader()->viewport()->update();
}

// Called when the user moves in the view. The column events come first and then the record moves,
// so handlers of those events still find the old record current.
void TCustomDBGrid::ViewCurrentChanged(int row, int col)
{
    if (FSyncing)
        return;
    if (col != FSelectedIndex && col >= 0 && col < VisibleColumnCount()) {
        FOnColExit(static_cast<TObject*>(this));
        FSelectedIndex = col;
        FOnColEnter(static_cast<TObject*>(this));
    }
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || row == CurrentRow())
        return;
    // Moving the data set calls back through the data link; the flag keeps SelectCurrentInView
    // from acting while the view is still changing its current cell.
    FSyncing = true;
    try {
        ds->SetRecNo(row + 1);
    } catch (...) {
        // The flag is cleared first because SelectCurrentInView returns at once while it is set.
        // The view goes back to the row the data set is on, and then the error is reported.
        FSyncing = false;
        SelectCurrentInView();
        Application()->HandleException(this);
        return;
    }
    FSyncing = false;
}

void TCustomDBGrid::Loaded()
{
    TWinControl::Loaded();
    LayoutChanged();
}

// Row heights and the columns' fonts follow the grid's font, so a repaint would not be enough.
void TCustomDBGrid::FontChanged()
{
    TWinControl::FontChanged();
    LayoutChanged();
}

void TCustomDBGrid::ColorChanged()
{
    TWinControl::ColorChanged();
    if (FWidget)
        FWidget->update();
}

void TCustomDBGrid::ColumnMoved(int fromIndex, int toIndex)
{
    TColumn* moved = VisibleColumn(fromIndex);
    TColumn* target = VisibleColumn(toIndex);
    if (!moved || !target)
        return;
    // Columns made from the fields move the field in the data set, as the class library does.
    if (FColumns->State() == csDefault) {
        TField* f = moved->Field();
        TField* t = target->Field();
        if (f && t) {
            // Changing the field order can notify the grid at once. FSyncing holds the view back
            // until the closing LayoutChanged, which then finds the final order.
            FSyncing = true;
            f->SetIndex(t->Index());
            FSyncing = false;
        }
    } else {
        FColumns->BeginUpdate();
        // The target's collection index is used because hidden columns count there. With A, a
        // hidden B and C, dragging A from shown place 0 to 1 gives A the index 2.
        moved->SetIndex(target->Index());
        FColumns->EndUpdate();
    }
    FOnColumnMoved(static_cast<TObject*>(this), fromIndex, toIndex);
    LayoutChanged();
}

void TCustomDBGrid::ColWidthChanged(int column) { Q_UNUSED(column); }

void TCustomDBGrid::TitleClick(TColumn* column)
{
    if (column)
        FOnTitleClick(column);
}

void TCustomDBGrid::EditButtonClick() { FOnEditButtonClick(static_cast<TObject*>(this)); }

void TCustomDBGrid::CellClick(TColumn* column)
{
    if (column)
        FOnCellClick(column);
}

// Tab is claimed when dgTabs lets it move between cells. Enter and Escape are claimed just while a
// cell editor is open to receive them.
bool TCustomDBGrid::WantsKey(Word key, TShiftState shift) const
{
    Q_UNUSED(shift);
    if (key == VK::TAB)
        return FOptions.testFlag(dgTabs);
    if (key == VK::RETURN || key == VK::ESCAPE) {
        // TGridView declares no Q_OBJECT, so dynamic_cast is used where qobject_cast could not
        // tell it from its base.
        auto* view = dynamic_cast<TGridView*>(View());
        return view && view->Editing();
    }
    return false;
}

// PaintCell calls this after setting the standard colours and before drawing, so changes to the
// font or brush take effect in the cell. Here they stay as prepared.
void TCustomDBGrid::CalcCellColors(
    TField* field, TGridDrawState state, bool highlight, TFont* font, TBrush* brush)
{
    Q_UNUSED(field);
    Q_UNUSED(state);
    Q_UNUSED(highlight);
    Q_UNUSED(font);
    Q_UNUSED(brush);
}

void TCustomDBGrid::DefaultDrawColumnCell(
    const QRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    Q_UNUSED(dataCol);
    Q_UNUSED(state);
    FCanvas->FillRect(rect);
    TField* field = column ? column->Field() : nullptr;
    if (!field)
        return;
    QString checked, unchecked;
    if (IsCheckBoxColumn(column, &checked, &unchecked)) {
        DrawCheckBox(rect, PaintingValue(field).toString() == checked);
        return;
    }
    // These two pixels on each side, plus one for the column line, are the 5 pixels of
    // CellTextSpace used for widths in characters.
    QRect r = rect.adjusted(2, 0, -2, 0);
    const TAlignment a = column->Alignment();
    int flags = DT::VCENTER | DT::NOPREFIX
        | (a == taRightJustify  ? DT::RIGHT
                : a == taCenter ? DT::CENTER
                                : DT::LEFT);
    flags |= FOptions.testFlag(dgWordWrap) ? DT::WORDBREAK : DT::SINGLELINE;
    const TBrushStyle brushStyle = FCanvas->Brush()->Style();
    // A clear brush lets the text be drawn without a background of its own. The old style is put
    // back so that drawing handlers called next find the solid brush.
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->DrawText(PaintingText(field), r, flags);
    FCanvas->Brush()->SetStyle(brushStyle);
}

// PaintCell calls this whether or not default drawing is on, so handlers can draw over the
// standard cell or draw it alone. When both events are set, the column event comes first.
void TCustomDBGrid::DrawColumnCell(
    const QRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    if (!FOnDrawColumnCell.IsEmpty())
        FOnDrawColumnCell(static_cast<TObject*>(this), rect, dataCol, column, state);
    if (!FOnDrawDataCell.IsEmpty())
        FOnDrawDataCell(
            static_cast<TObject*>(this), rect, column ? column->Field() : nullptr, state);
}

void TCustomDBGrid::CalcTitleAttributes(
    TColumn* column, TFont* font, TBrush* brush, TAlignment& alignment)
{
    Q_UNUSED(column);
    Q_UNUSED(font);
    Q_UNUSED(brush);
    Q_UNUSED(alignment);
}

// PaintTitle proposes -1, which means no image, and here the proposal is returned unchanged.
int TCustomDBGrid::TitleImageIndex(TColumn* column, int proposedIndex)
{
    Q_UNUSED(column);
    return proposedIndex;
}

// CellEditable passes null for both strings when it needs just the answer, so code that fills them
// must test the pointers first.
bool TCustomDBGrid::IsCheckBoxColumn(
    TColumn* column, QString* checkedValue, QString* uncheckedValue) const
{
    Q_UNUSED(column);
    Q_UNUSED(checkedValue);
    Q_UNUSED(uncheckedValue);
    return false;
}

void TCustomDBGrid::DrawCheckBox(const QRect& rect, bool checked)
{
    FCanvas->FillRect(rect);
    QPainter* p = FCanvas->Painter();
    if (!p)
        return;
    QStyleOptionButton option;
    // The box is at most 13 pixels and shrinks to fit a smaller cell. In a cell of 60 by 19 it is
    // 13 wide, 23 from the left and 3 from the top.
    const int size = qMin(13, qMin(rect.width(), rect.height()));
    option.rect = QRect(rect.left() + (rect.width() - size) / 2,
        rect.top() + (rect.height() - size) / 2, size, size);
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, p);
}

void TCustomDBGrid::PaintCell(QPainter& painter, const QRect& rect, int row, int col)
{
    TColumn* column = VisibleColumn(col);
    QTableView* view = View();
    if (!column || !view)
        return;
    TGridDrawState state;
    const bool current = row == CurrentRow();
    const bool focusedGrid = view->hasFocus() || (view->viewport() && view->viewport()->hasFocus());
    const bool rowSelected = FOptions.testFlag(dgRowSelect) && current;
    const bool cellSelected = current && col == FSelectedIndex;
    // isRowSelected is asked as well because with dgMultiSelect other rows than the current one
    // can be selected.
    const bool multiSelected = FOptions.testFlag(dgMultiSelect) && view->selectionModel()
        && view->selectionModel()->isRowSelected(row, QModelIndex());
    if (col < FFixedCols)
        state |= gdFixed;
    // Without focus the selection is hidden unless dgAlwaysShowSelection is set; the focus mark
    // below needs the focus in either case.
    if ((rowSelected || cellSelected || multiSelected)
        && (focusedGrid || FOptions.testFlag(dgAlwaysShowSelection)))
        state |= gdSelected;
    if (cellSelected && focusedGrid)
        state |= gdFocused;
    const bool highlight = state.testFlag(gdSelected);

    FCanvas->BeginPaint(&painter);
    FPaintingRow = row;
    // The destructor ends the painting on each way out, including an exception from a drawing
    // handler. FPaintingRow goes back to -1, so PaintingValue and PaintingText again mean the
    // current record.
    struct End {
        TCustomDBGrid* Grid;
        ~End()
        {
            Grid->FPaintingRow = -1;
            Grid->FCanvas->EndPaint();
        }
    } end { this };
    FCanvas->Font()->Assign(column->Font());
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(state.testFlag(gdFixed) ? FFixedColor : column->Color());
    // The order matters: highlight colours replace those of the column or fixed area, and
    // CalcCellColors comes last so that it can change either.
    if (highlight) {
        FCanvas->Brush()->SetColor(clHighlight);
        FCanvas->Font()->SetColor(clHighlightText);
    }
    FCanvas->Pen()->SetColor(clBlack);
    FCanvas->Pen()->SetStyle(psSolid);
    CalcCellColors(column->Field(), state, highlight, FCanvas->Font(), FCanvas->Brush());
    // The lines are the grid's, below and right of every cell.
    QRect cell = rect;
    // The cell gives up its last pixel column and row to the lines, so 80 by 20 becomes 79 by 19
    // with both options. The lines are painted after the contents.
    if (FOptions.testFlag(dgColLines))
        cell.setWidth(cell.width() - 1);
    if (FOptions.testFlag(dgRowLines))
        cell.setHeight(cell.height() - 1);
    if (FDefaultDrawing)
        DefaultDrawColumnCell(cell, col, column, state);
    DrawColumnCell(cell, col, column, state);
    const QColor line = ToQColor(clSilver);
    if (FOptions.testFlag(dgColLines))
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), line);
    if (FOptions.testFlag(dgRowLines))
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), line);
    // With dgRowSelect the whole row is marked, so no single cell gets a focus rectangle.
    if (state.testFlag(gdFocused) && !FOptions.testFlag(dgRowSelect))
        FCanvas->DrawFocusRect(cell);
}

void TCustomDBGrid::PaintTitle(QPainter& painter, const QRect& rect, int col)
{
    TColumn* column = VisibleColumn(col);
    if (!column)
        return;
    FCanvas->BeginPaint(&painter);
    struct End {
        TCanvas* Canvas;
        ~End() { Canvas->EndPaint(); }
    } end { FCanvas };
    FCanvas->Font()->Assign(column->Title()->Font());
    FCanvas->Brush()->SetStyle(bsSolid);
    // clBtnFace is the default colour of a title and stands for the grid's fixed colour here, so a
    // title set to clBtnFace also follows FFixedColor.
    FCanvas->Brush()->SetColor(
        column->Title()->Color() == clBtnFace ? FFixedColor : column->Title()->Color());
    TAlignment alignment = column->Title()->Alignment();
    CalcTitleAttributes(column, FCanvas->Font(), FCanvas->Brush(), alignment);
    QRect r = rect;
    FCanvas->FillRect(r);
    Frame3D(FCanvas, r, clBtnHighlight, clBtnShadow, 1);
    const int image = TitleImageIndex(column, -1);
    QRect text = r.adjusted(2, 0, -2, 0);
    // An index outside the image list draws nothing and leaves the full width to the text.
    if (FTitleImages && image >= 0 && image < FTitleImages->Count()) {
        const int w = FTitleImages->Width(), h = FTitleImages->Height();
        FTitleImages->Draw(FCanvas, r.right() - w - 1, r.top() + (r.height() - h) / 2, image);
        // The text stops short of the image. With r ending at 99 and an image 16 wide, the image
        // starts at 82 and the text ends at 97 - 18 = 79.
        text.setRight(text.right() - w - 2);
    }
    FCanvas->Brush()->SetStyle(bsClear);
    // Titles of more than one line break at their line breaks and wrap within the column.
    const int flags = DT::VCENTER | DT::NOPREFIX
        | (TitleLineCount() > 1 ? DT::WORDBREAK : DT::SINGLELINE)
        | (alignment == taRightJustify  ? DT::RIGHT
                : alignment == taCenter ? DT::CENTER
                                        : DT::LEFT);
    FCanvas->DrawText(column->Title()->Caption(), text, flags);
}

// The row is ignored here, so all rows get the fixed colour.
TColor TCustomDBGrid::IndicatorColor(int) const { return FFixedColor; }

void TCustomDBGrid::PaintIndicator(QPainter& painter, const QRect& rect, int row)
{
    painter.fillRect(rect, ToQColor(IndicatorColor(row)));
    QRect frame = rect;
    FCanvas->BeginPaint(&painter);
    Frame3D(FCanvas, frame, clBtnHighlight, clBtnShadow, 1);
    FCanvas->EndPaint();
    // Other rows end here with just their background and frame; the mark belongs to the current
    // record.
    if (row != CurrentRow())
        return;
    TDataSet* ds = DataSet();
    const TDataSetState state = ds ? ds->State() : dsInactive;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    const QPoint c = rect.center();
    // A star marks a new record, a vertical bar with short ends an edited one, and a triangle
    // pointing right any other state. Bar and triangle reach 4 pixels above and below the centre
    // and 2 to each side, which fits the 11 pixel column.
    if (state == dsInsert) {
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("*"));
    } else if (state == dsEdit) {
        painter.drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
        painter.drawLine(c.x() - 2, c.y() - 4, c.x() + 2, c.y() - 4);
        painter.drawLine(c.x() - 2, c.y() + 4, c.x() + 2, c.y() + 4);
    } else {
        const QPoint triangle[] = { QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()),
            QPoint(c.x() - 2, c.y() + 4) };
        painter.drawPolygon(triangle, 3);
    }
}
