// urDBGrid: TurDBGrid, the grid library's data grid with a colour set, sort markers in the titles
// of the ordering field and its own check-box cell pictures. Layer: forms.
#pragma once

#include "forms/grid/TurGridColors.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/imglist/TImageList.h"
#include "platform/grid/TwwDBGrid.h"

class TurDBGrid : public TwwDBGrid {
    Q_OBJECT
    Q_PROPERTY(TurGridColors* Colors READ Colors WRITE SetColors)
public:
    Q_INVOKABLE explicit TurDBGrid(TComponent* owner = nullptr);
    ~TurDBGrid() override;

    // The column list (Selected) never goes into a description; the writer asks this.
    Q_INVOKABLE bool IsSelectedStored() const { return false; }

    TurGridColors* Colors() const { return FColors; }
    void SetColors(TurGridColors* colors) { FColors->Assign(colors); }
    // The sort markers: image 0 "ASC" (pointing up), image 1 "DESC" (pointing down).
    TImageList* SortImages() const { return FTitleImages; }
    TBitmap* CheckedImage() const { return FChecked; }
    TBitmap* UncheckedImage() const { return FUnchecked; }

    // For the owner's cell-colour event: fixed cells, the active row, the ordering field.
    void ApplyCellColors(
        TField* field, TGridDrawState state, bool highlight, TBrush* brush, TFont* font);
    // For the owner's title-attribute event: the title colour, or the read-only colour.
    void ApplyTitleColors(TBrush* brush, const QString& fieldName);
    // For the owner's title-image event: the marker of the ordering field's column (ascending
    // order shows image 1, descending image 0); other columns keep the proposed index.
    void TitleImageIndex(TField* field, int& imageIndex);
    // The name of the field that orders the data set: the first of a client data set's index
    // (its index field names, else its index name, to the first ";"), or of an ADO data set's
    // sort text (to the first ",", then to the first blank); empty when none.
    QString OrderingFieldName() const;

    // The in-house check box pictures, centred in the cell.
    void DrawCheckBox(const QRect& rect, bool checked) override;

private:
    // Whether the ordering is descending (a client data set's descending index, or DESC in the
    // first entry of an ADO sort text).
    bool OrderingDescending() const;

    TurGridColors* FColors;
    TBitmap* FChecked;
    TBitmap* FUnchecked;
    TImageList* FTitleImages;
};
