// TDataViewFmtF: the data view's column-properties dialog: an editable grid over its own copy of
// a style table (order, caption, width, alignment, colour, visibility, negative-number style),
// moving rows up and down, and a colour dialog for a row's background. Layer: report.
#pragma once

#include "platform/controls/TCustomForm.h"
#include "platform/controls/graphics/GraphicsTypes.h"
#include "platform/grid/GridTypes.h"

#include <QRect>

class TurClientDataSet;
class TDataSource;
class TurDBGrid;
class TButton;
class TField;
class TFont;
class TBrush;
class TColumn;

class TDataViewFmtF : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPDataViewFmtF.dfm")
public:
    Q_INVOKABLE explicit TDataViewFmtF(TComponent* owner = nullptr);
    ~TDataViewFmtF() override;

    // The whole style table as a data packet; writing it takes the packet, orders the table by
    // Seq and goes to its first row.
    QString StyleData() const;
    void SetStyleData(const QString& packet);
    // Moves the row at place `from` to place `to` (both 1 ... number of rows, different); the
    // rows between shift one place towards the vacated one; the moved row stays current.
    void MoveRow(int from, int to);
    // Red for the negative-number styles drawn in red (1, 3, 4), black for the others.
    static TColor NegStyleColor(int style);
    // The texts the dialog shows for Align and NegStyle values.
    static QStringList AlignTexts();
    static QStringList NegStyleTexts();
    // The rectangle of the colour square in a cell: 16 x 16 pixels, centred.
    static QRect ColorSquare(const QRect& cell);

    TurClientDataSet* Table() const { return FTable; }
    TurDBGrid* grdStyle() const;
    TButton* Button(const char* name) const;

    // The handlers the description binds.
    Q_INVOKABLE void FormCreate(TObject* sender);
    Q_INVOKABLE void btnUpClick(TObject* sender);
    Q_INVOKABLE void btnDownClick(TObject* sender);
    Q_INVOKABLE void grdStyleCalcCellColors(TObject* sender, TField* field, TGridDrawState state,
        bool highlight, TFont* font, TBrush* brush);
    Q_INVOKABLE void grdStyleDrawColumnCell(
        TObject* sender, const QRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    Q_INVOKABLE void grdStyleEditButtonClick(TObject* sender);
    Q_INVOKABLE void grdStyleDblClick(TObject* sender);
    // Align and NegStyle show and take their texts.
    Q_INVOKABLE void ListFieldGetText(TField* sender, QString& text, bool displayText);
    Q_INVOKABLE void ListFieldSetText(TField* sender, const QString& text);

    // Opens the colour dialog preset to the current row's colour; a confirmed colour is posted.
    void ChooseRowColor();

private:
    void SetUpColumns();
    void BindFieldTexts();
    TurClientDataSet* FTable;
    TDataSource* FSource;
};
