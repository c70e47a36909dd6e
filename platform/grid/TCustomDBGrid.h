// TCustomDBGrid: the data grid over QTableView: one row per row of its data source's data set,
// the current row following the data set's cursor (and moving it when the user picks a row),
// columns from the fields or customized, titles with images, the indicator, fixed columns, and
// the drawing hooks (cell colours, title attributes, title images, the cell and check-box
// painting) on the grid's canvas. Layer: platform/grid.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/TWinControl.h"
#include "platform/controls/imglist/TCustomImageList.h"
#include "platform/grid/GridTypes.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <memory>

class QTableView;
class TBrush;
class TCanvas;
class TColumn;
class TDataSet;
class TDataSource;
class TDBGridColumns;
class TField;
class TGridDataLink;
class TGridModel;

class TCustomDBGrid : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(VclControls::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TDBGridColumns* Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool DefaultDrawing MEMBER FDefaultDrawing)
    Q_PROPERTY(VclGraphics::TColor FixedColor READ FixedColor WRITE SetFixedColor)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(VclGrids::TDBGridOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(TFont* TitleFont READ TitleFont WRITE SetTitleFont)
    Q_PROPERTY(TCustomImageList* TitleImageList READ TitleImageList WRITE SetTitleImageList)
    Q_PROPERTY(TMethod OnCellClick MEMBER FOnCellClick)
    Q_PROPERTY(TMethod OnColEnter MEMBER FOnColEnter)
    Q_PROPERTY(TMethod OnColExit MEMBER FOnColExit)
    Q_PROPERTY(TMethod OnColumnMoved MEMBER FOnColumnMoved)
    Q_PROPERTY(TMethod OnDrawColumnCell MEMBER FOnDrawColumnCell)
    Q_PROPERTY(TMethod OnDrawDataCell MEMBER FOnDrawDataCell)
    Q_PROPERTY(TMethod OnEditButtonClick MEMBER FOnEditButtonClick)
    Q_PROPERTY(TMethod OnTitleClick MEMBER FOnTitleClick)
    Q_MOC_INCLUDE("platform/db/dataset/TDataSource.h")
    Q_MOC_INCLUDE("platform/grid/TDBGridColumns.h")
public:
    Q_INVOKABLE explicit TCustomDBGrid(TComponent* owner = nullptr);
    ~TCustomDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    TDBGridColumns* Columns() const { return FColumns; }
    void SetColumns(TDBGridColumns* columns);
    Q_INVOKABLE bool IsColumnsStored() const;
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor v);
    // Data columns on the left that are drawn as fixed (the indicator is not counted).
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int v);
    TDBGridOptions Options() const { return FOptions; }
    void SetOptions(TDBGridOptions v);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    TFont* TitleFont() const { return FTitleFont; }
    void SetTitleFont(TFont* font);
    TCustomImageList* TitleImageList() const { return FTitleImages; }
    void SetTitleImageList(TCustomImageList* images);
    TCanvas* Canvas() const { return FCanvas; }

    // The columns shown, left to right.
    int VisibleColumnCount() const { return int(FVisible.size()); }
    TColumn* VisibleColumn(int index) const { return FVisible.value(index); }
    // The fields of the shown columns.
    int FieldCount() const { return VisibleColumnCount(); }
    TField* Fields(int index) const;
    // The current column (among the shown ones) and its field.
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int index);
    TField* SelectedField() const;
    void SetSelectedField(TField* field);
    // The row of the data set's current record (from 0); -1 without one.
    int CurrentRow() const;
    int DefaultRowHeight() const;
    // The lines of the titles: the most lines a shown column's caption breaks into; and the
    // height of the title row that shows them.
    virtual int TitleLineCount() const;
    int TitleRowHeight() const;
    // Column widths in characters: one character is the wider of the font's average character
    // and its digit, so that N digits and N average letters both fit. A column of N characters
    // is N characters wide plus the cell's text margins and its grid line.
    static int CharWidth(const TFont* font);
    static int CharsToPixels(const TFont* font, int chars);
    static int PixelsToChars(const TFont* font, int pixels);
    // The rectangle of a data cell in the grid's coordinates.
    QRect CellRect(int column, int row) const;

    // A cell's text (the display text, or the text to edit) for a row, from 0.
    QString CellText(int row, const TField* field, bool display) const;
    // While a cell is painted: the row being painted (from 0), else -1; and the painted row's
    // value and text of a field (the data set's cursor does not move while the grid paints).
    int PaintingRow() const { return FPaintingRow; }
    QVariant PaintingValue(const TField* field) const;
    QString PaintingText(const TField* field) const;
    // Whether the painted row is the data set's current row.
    bool IsActiveRow(int row) const { return row == CurrentRow(); }
    // Rows picked with dgMultiSelect, from 0.
    QList<int> SelectedRows() const;

    // The colour of the indicator cell of a row.
    virtual TColor IndicatorColor(int row) const;
    // The drawing hooks, in the order a data cell is painted: CalcCellColors sets brush and
    // font; then DefaultDrawColumnCell (when DefaultDrawing) and DrawColumnCell (OnDrawColumnCell)
    // draw on Canvas.
    virtual void CalcCellColors(
        TField* field, TGridDrawState state, bool highlight, TFont* font, TBrush* brush);
    virtual void DefaultDrawColumnCell(
        const QRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    virtual void DrawColumnCell(
        const QRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    // A title: CalcTitleAttributes sets brush, font and alignment; TitleImageIndex picks the
    // picture of TitleImageList (the index proposed is -1).
    virtual void CalcTitleAttributes(
        TColumn* column, TFont* font, TBrush* brush, TAlignment& alignment);
    virtual int TitleImageIndex(TColumn* column, int proposedIndex);
    // Whether the column's cells are check boxes, and the field values for ticked and not.
    virtual bool IsCheckBoxColumn(
        TColumn* column, QString* checkedValue, QString* uncheckedValue) const;
    // Paints a check box in the cell rectangle.
    virtual void DrawCheckBox(const QRect& rect, bool checked);

    // Called by the columns and the data link.
    void LayoutChanged();
    void DataChanged();
    void Scrolled();
    void RecordChanged(TField* field);
    void EditingChanged();

    bool WantsKey(Word key, TShiftState shift) const override;

    TMethod FOnCellClick, FOnColEnter, FOnColExit, FOnColumnMoved, FOnDrawColumnCell,
        FOnDrawDataCell, FOnEditButtonClick, FOnTitleClick;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void Loaded() override;
    void FontChanged() override;
    void ColorChanged() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The user moved a column from one place to another (among the shown columns).
    virtual void ColumnMoved(int fromIndex, int toIndex);
    // The user resized a shown column.
    virtual void ColWidthChanged(int column);
    virtual void TitleClick(TColumn* column);
    virtual void CellClick(TColumn* column);
    // The button of the edited cell's column (ButtonStyle cbsEllipsis) was pressed.
    virtual void EditButtonClick();
    QTableView* View() const;

private:
    friend class TGridModel;
    friend class TGridViewParts;
    void UpdateView();
    void ApplyColumnWidths();
    void PaintCell(QPainter& painter, const QRect& rect, int row, int col);
    void PaintTitle(QPainter& painter, const QRect& rect, int col);
    void PaintIndicator(QPainter& painter, const QRect& rect, int row);
    void ViewCurrentChanged(int row, int col);
    bool SetCellText(int row, int col, const QString& text);
    bool CellEditable(int col) const;
    void ToggleCheckBox(int row, int col);
    void SelectCurrentInView();

    TDBGridColumns* FColumns;
    std::unique_ptr<TGridDataLink> FDataLink;
    TCanvas* FCanvas;
    TFont* FTitleFont;
    TWeak<TCustomImageList> FTitleImages;
    TGridModel* FModel = nullptr;
    QList<TColumn*> FVisible;
    TFormBorderStyle FBorderStyle = bsSingle;
    bool FDefaultDrawing = true;
    TColor FFixedColor = clBtnFace;
    int FFixedCols = 0;
    TDBGridOptions FOptions = TDBGridOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize
        | dgColLines | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit);
    bool FReadOnly = false;
    int FSelectedIndex = 0;
    int FPaintingRow = -1;
    bool FSyncing = false;
};
