// TColumn: one column of a data grid: the field it shows, its width in pixels, title, colours,
// font, alignment, pick list and whether it is shown or editable. Layer: platform/grid.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/classes/streaming/TCollection.h"
#include "platform/controls/ControlTypes.h"
#include "platform/grid/GridTypes.h"
#include "platform/grid/TColumnTitle.h"

#include <QPointer>

class TCustomDBGrid;
class TDBGridColumns;
class TField;
class TStrings;
class TStringList;

class TColumn : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(VclGrids::TColumnButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_PROPERTY(VclGraphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int DropDownRows MEMBER FDropDownRows)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TStrings* PickList READ PickList WRITE SetPickList)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(TColumnTitle* Title READ Title WRITE SetTitle)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_MOC_INCLUDE("platform/classes/TStrings.h")
public:
    Q_INVOKABLE explicit TColumn(TCollection* collection = nullptr);
    ~TColumn() override;

    TCustomDBGrid* Grid() const;
    // The field of FieldName in the grid's data set; none when there is none.
    TField* Field() const;
    void SetField(TField* field);

    // The field's alignment unless the column has its own.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment v);
    TColumnButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TColumnButtonStyle v)
    {
        FButtonStyle = v;
        Changed();
    }
    // The grid's colour unless the column has its own.
    TColor Color() const;
    void SetColor(TColor v);
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    TFont* Font() const { return FFont; }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TStrings* PickList() const;
    void SetPickList(TStrings* list);
    // Read-only by itself, or because its field or the grid is.
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    TColumnTitle* Title() const { return FTitle; }
    void SetTitle(TColumnTitle* title) { FTitle->Assign(title); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    // The width set, or the default: the field's display width in the grid's font.
    int Width() const;
    void SetWidth(int v);
    int DefaultWidth() const;

    // What the writer keeps: only the values the column set itself.
    Q_INVOKABLE bool IsAlignmentStored() const { return FAlignmentAssigned; }
    Q_INVOKABLE bool IsColorStored() const { return FColorAssigned; }
    Q_INVOKABLE bool IsWidthStored() const { return FWidth >= 0; }
    Q_INVOKABLE bool IsFontStored() const { return FFontAssigned; }

    void Assign(TPersistent* source) override;

    // Used by the grid when the column's font follows the grid's.
    void GridFontChanged();

private:
    friend class TColumnTitle;
    Q_INVOKABLE void FontChanged(TObject* sender);
    void Changed();
    QString FFieldName;
    TWeak<TField> FField;
    TAlignment FAlignment = taLeftJustify;
    bool FAlignmentAssigned = false;
    TColumnButtonStyle FButtonStyle = cbsAuto;
    TColor FColor = clWindow;
    bool FColorAssigned = false;
    int FDropDownRows = 7;
    TFont* FFont;
    bool FFontAssigned = false;
    bool FSettingFont = false;
    TStringList* FPickList;
    bool FReadOnly = false;
    TColumnTitle* FTitle;
    bool FVisible = true;
    int FWidth = -1;
};
