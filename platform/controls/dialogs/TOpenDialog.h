// TOpenDialog: the file-open dialog. Filter is the class library's "Text|*.txt|All|*.*" (pairs
// of description and patterns), FilterIndex counts from 1; the chosen names are FileName and
// Files. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/dialogs/TCommonDialog.h"

#include <QStringList>

class QFileDialog;
class TStrings;
class TStringList;

class TOpenDialog : public TCommonDialog {
    Q_OBJECT
    Q_PROPERTY(QString DefaultExt READ DefaultExt WRITE SetDefaultExt)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(int FilterIndex READ FilterIndex WRITE SetFilterIndex)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE SetInitialDir)
    Q_PROPERTY(VclStdCtrls::TOpenOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(TMethod OnCanClose MEMBER FOnCanClose)
    Q_PROPERTY(TMethod OnFolderChange MEMBER FOnFolderChange)
    Q_PROPERTY(TMethod OnSelectionChange MEMBER FOnSelectionChange)
    Q_PROPERTY(TMethod OnTypeChange MEMBER FOnTypeChange)
    Q_MOC_INCLUDE("platform/classes/TStrings.h")
public:
    Q_INVOKABLE explicit TOpenDialog(TComponent* owner = nullptr);
    ~TOpenDialog() override;

    QString DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const QString& v) { FDefaultExt = v; }
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    QString Filter() const { return FFilter; }
    void SetFilter(const QString& v) { FFilter = v; }
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int v) { FFilterIndex = v; }
    QString InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& v) { FInitialDir = v; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions v) { FOptions = v; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString& v) { FTitle = v; }
    // Every chosen file (several with ofAllowMultiSelect).
    TStrings* Files() const;
    // Whether the dialog saves (TSaveDialog) rather than opens.
    virtual bool IsSaveDialog() const { return false; }

    // The filter as Qt's name filters ("Text (*.txt)", ...), one per description.
    static QStringList QtNameFilters(const QString& filter);
    // The chosen name with DefaultExt added when it has no extension of its own.
    QString WithDefaultExt(const QString& fileName) const;

    TMethod FOnCanClose, FOnFolderChange, FOnSelectionChange, FOnTypeChange;

protected:
    bool DoExecute() override;
    bool ExecuteHook(bool& handled) override;
    // Sets up the Qt dialog (mode, options) before it is shown.
    virtual void PrepareDialog(QFileDialog& dialog) const;

private:
    QString FDefaultExt, FFileName, FFilter, FInitialDir, FTitle;
    int FFilterIndex = 1;
    TOpenOptions FOptions = TOpenOptions(ofHideReadOnly | ofEnableSizing);
    TStringList* FFiles;
};
