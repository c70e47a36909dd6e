// TRPDataView: the data view of a report: the rows of its result set in a read-only grid, with
// printing, the page preview and send-out of the report, and per-report column styles that
// record column moves and widths and are kept as files in the report-format folder.
// Layer: report.
//
// The report form creates it (owned by itself) and sets SendOutKinds, OnDblClickField,
// StyleBaseName, StyleFolder, StyleName and DataSet, calls LoadStyle and shows it modally.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/TCustomForm.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/grid/GridTypes.h"

#include <QString>

class TDataViewFmt;
class TDataSource;
class TurDBGrid;
class TToolButton;
class TMenuItem;
class TStrings;
class TField;
class TFont;
class TBrush;
class TRPBaseFmt;

class TRPDataView : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPDataViewF.dfm")
    Q_PROPERTY(int SendOutKinds READ SendOutKinds WRITE SetSendOutKinds)
    Q_PROPERTY(TMethod OnDblClickField MEMBER FOnDblClickField)
    Q_PROPERTY(QString StyleBaseName MEMBER FStyleBaseName)
    Q_PROPERTY(QString StyleFolder MEMBER FStyleFolder)
    Q_PROPERTY(QString StyleName MEMBER FStyleName)
    Q_PROPERTY(TDataSet* DataSet READ DataSet WRITE SetDataSet)
public:
    Q_INVOKABLE explicit TRPDataView(TComponent* owner = nullptr);
    ~TRPDataView() override;

    // Enables "電子郵件" with bit 0, "傳真" with bit 1 and "傳送" with either.
    int SendOutKinds() const { return FSendOutKinds; }
    void SetSendOutKinds(int kinds);
    QString StyleBaseName() const { return FStyleBaseName; }
    void SetStyleBaseName(const QString& name) { FStyleBaseName = name; }
    QString StyleFolder() const { return FStyleFolder; }
    void SetStyleFolder(const QString& folder) { FStyleFolder = folder; }
    QString StyleName() const { return FStyleName; }
    void SetStyleName(const QString& name) { FStyleName = name; }
    // The report's result set: the grid's rows and what the style describes.
    TDataSet* DataSet() const { return FDataSet.data(); }
    void SetDataSet(TDataSet* dataSet);
    TDataViewFmt* StyleKeeper() const { return FStyle; }
    // The report form owning this window; none when the owner is something else.
    TRPBaseFmt* ReportForm() const;

    // Loads the file of the current style; raises when the file cannot be read.
    Q_INVOKABLE void LoadStyle();
    // StyleFolder + StyleBaseName + ".xml" for the system style (empty name), with "_" + name
    // before ".xml" for a named one.
    QString StyleFileName(const QString& name) const;
    // The named styles in StyleFolder: plain files StyleBaseName*.xml (not hidden, not read-only)
    // with the text between StyleBaseName and ".xml", its first character skipped; the system
    // style's own file gives no name.
    void ListStyleNames(TStrings* list) const;
    // True when nothing is unsaved; otherwise asks (message 120001008, Yes/No/Cancel): Yes saves,
    // Cancel answers false.
    bool ConfirmSaveStyle();
    // The report walks the result set while printing, previewing or sending: remember the row
    // and freeze the grid, then go back and repaint.
    void SaveGridPosition();
    void RestoreGridPosition();

    TurDBGrid* grdData() const;
    TToolButton* Button(const char* name) const;
    TMenuItem* MenuItem(const char* name) const;

    // Called with the name of the grid's selected field on a double-click.
    TMethod FOnDblClickField;

    // The handlers the description binds.
    Q_INVOKABLE void FormCreate(TObject* sender);
    Q_INVOKABLE void FormShow(TObject* sender);
    Q_INVOKABLE void FormCloseQuery(TObject* sender, bool& canClose);
    Q_INVOKABLE void btnPrintClick(TObject* sender);
    Q_INVOKABLE void btnPreviewClick(TObject* sender);
    Q_INVOKABLE void btnSendClick(TObject* sender);
    Q_INVOKABLE void mnuEMailClick(TObject* sender);
    Q_INVOKABLE void mnuFaxClick(TObject* sender);
    Q_INVOKABLE void btnSettingsClick(TObject* sender);
    Q_INVOKABLE void btnLoadClick(TObject* sender);
    Q_INVOKABLE void btnSaveClick(TObject* sender);
    Q_INVOKABLE void btnSaveAsClick(TObject* sender);
    Q_INVOKABLE void btnExitClick(TObject* sender);
    Q_INVOKABLE void grdDataDblClick(TObject* sender);
    Q_INVOKABLE void grdDataColumnMoved(TObject* sender, int fromIndex, int toIndex);
    Q_INVOKABLE void grdDataColWidthChanged(TObject* sender, int column);
    Q_INVOKABLE void grdDataCalcCellColors(TObject* sender, TField* field, TGridDrawState state,
        bool highlight, TFont* font, TBrush* brush);
    Q_INVOKABLE void grdDataCalcTitleAttributes(TObject* sender, const QString& fieldName,
        TFont* font, TBrush* brush, VclControls::TAlignment& alignment);

private:
    // Opens the style chooser filled with the named styles and preset to the current one;
    // true with the chosen name when the user confirmed.
    bool ChooseStyleName(QString& name);
    // Runs one of the report's outputs with the grid position kept around it.
    template <class F> void WithGridPosition(F&& output);

    TDataViewFmt* FStyle;
    TDataSource* FSource;
    TWeak<TDataSet> FDataSet;
    QString FStyleBaseName;
    QString FStyleFolder;
    QString FStyleName;
    TBookmark FGridPosition;
    int FSendOutKinds = 0;
};
