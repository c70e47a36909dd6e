// TwwDBGrid: the grid library's data grid, which the in-house grid extends: its column list
// Selected ("FieldName<TAB>width in characters<TAB>title" per column), title colour and
// alignment, the active-row and alternating-row colours, check-box cells by ControlType
// ("FieldName;CheckBox;checked value;unchecked value"), and the events that colour cells and
// titles and pick title images. Layer: platform/grid.
#pragma once

#include "platform/grid/TCustomDBGrid.h"
#include "platform/grid/TwwGridPaintOptions.h"

class TStrings;
class TStringList;

class TwwDBGrid : public TCustomDBGrid {
    Q_OBJECT
    Q_PROPERTY(TStrings* ControlType READ ControlType WRITE SetControlType)
    Q_PROPERTY(VclGraphics::TColor IndicatorColor MEMBER FIndicatorColor)
    Q_PROPERTY(TwwGridPaintOptions* PaintOptions READ PaintOptions WRITE SetPaintOptions)
    Q_PROPERTY(TStrings* Selected READ Selected WRITE SetSelected)
    Q_PROPERTY(VclControls::TAlignment TitleAlignment READ TitleAlignment WRITE SetTitleAlignment)
    Q_PROPERTY(VclGraphics::TColor TitleColor READ TitleColor WRITE SetTitleColor)
    Q_PROPERTY(int TitleLines READ TitleLines WRITE SetTitleLines)
    Q_PROPERTY(bool UseTFields MEMBER FUseTFields)
    Q_PROPERTY(TMethod OnCalcCellColors MEMBER FOnCalcCellColors)
    Q_PROPERTY(TMethod OnCalcTitleAttributes MEMBER FOnCalcTitleAttributes)
    Q_PROPERTY(TMethod OnCalcTitleImage MEMBER FOnCalcTitleImage)
    Q_PROPERTY(TMethod OnColWidthChanged MEMBER FOnColWidthChanged)
    Q_PROPERTY(TMethod OnTitleButtonClick MEMBER FOnTitleButtonClick)
    Q_MOC_INCLUDE("platform/classes/TStrings.h")
public:
    Q_INVOKABLE explicit TwwDBGrid(TComponent* owner = nullptr);
    ~TwwDBGrid() override;

    TStrings* ControlType() const;
    void SetControlType(TStrings* list);
    TwwGridPaintOptions* PaintOptions() const { return FPaintOptions; }
    void SetPaintOptions(TwwGridPaintOptions* options) { FPaintOptions->Assign(options); }
    // The column list; writing it makes the grid's columns from it.
    TStrings* Selected() const;
    void SetSelected(TStrings* list);
    TAlignment TitleAlignment() const { return FTitleAlignment; }
    void SetTitleAlignment(TAlignment v);
    TColor TitleColor() const { return FixedColor(); }
    void SetTitleColor(TColor v) { SetFixedColor(v); }
    TColor IndicatorColor() const { return FIndicatorColor; }
    // The lines every title has room for (at least those its captions break into).
    int TitleLines() const { return FTitleLines; }
    void SetTitleLines(int v);
    int TitleLineCount() const override;

    // Cell colours: the alternating and active-row colours, then OnCalcCellColors (sender,
    // field, state, highlight, font, brush).
    // The indicator of every other row in the alternating colour, when the fixed cells have it.
    TColor IndicatorColor(int row) const override;
    void CalcCellColors(
        TField* field, TGridDrawState state, bool highlight, TFont* font, TBrush* brush) override;
    // OnCalcTitleAttributes (sender, field name, font, brush, alignment by reference).
    void CalcTitleAttributes(
        TColumn* column, TFont* font, TBrush* brush, TAlignment& alignment) override;
    // OnCalcTitleImage (sender, field, image index by reference).
    int TitleImageIndex(TColumn* column, int proposedIndex) override;
    bool IsCheckBoxColumn(
        TColumn* column, QString* checkedValue, QString* uncheckedValue) const override;

    TMethod FOnCalcCellColors, FOnCalcTitleAttributes, FOnCalcTitleImage, FOnColWidthChanged,
        FOnTitleButtonClick;

protected:
    // The field takes the new width in characters; OnColWidthChanged gets the column counted
    // with the indicator column when it is shown.
    void ColWidthChanged(int column) override;
    void TitleClick(TColumn* column) override;

private:
    Q_INVOKABLE void SelectedChanged(TObject* sender);
    TStringList* FControlType;
    TStringList* FSelected;
    TwwGridPaintOptions* FPaintOptions;
    TColor FIndicatorColor = clBtnFace;
    TAlignment FTitleAlignment = taLeftJustify;
    int FTitleLines = 1;
    bool FUseTFields = true;
    bool FApplyingSelected = false;
};
