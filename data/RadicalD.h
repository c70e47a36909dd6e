// TdmRadical: the base data module of the editing windows: the master table through the data
// proxy, numbering of new records, required and duplicate keys, audit fields, saving with retries
// and the save log. Layer: data.
//
// The owner must be a base form (TDataModuleOwner): the module takes its decoder, edit mode,
// messages and usage log. The master's metaphor (ipMaster) names the table and its keys.
#pragma once

#include "data/RadicalOwner.h"
#include "data/urClientDataSet.h"
#include "data/urInterpreter.h"
#include "platform/classes/TStrings.h"

#include <functional>

class TurADODataSet;
class TCustomRemoteServer;
class TField;

class TdmRadical : public TComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmRadical(TComponent* owner = nullptr);
    ~TdmRadical() override;

    // The data module's own operations, in this order.
    virtual bool CheckRequired(TDataSet* dataSet, bool showMessage);
    virtual void InitNewRecord(TDataSet* dataSet);
    virtual void Connect(TCustomRemoteServer* connection);
    virtual void FetchData(
        TClientDataSet* dataSet, const QString& filter, int rowLimit, const QString& orderBy);
    virtual void ShowExtraField();
    virtual bool KeyExists(bool showMessage);
    virtual void AssignNumber(bool newRecord);
    virtual bool AskKeyValue(const QString& fieldName);
    virtual QString GetTableName();
    virtual bool CheckLastKey();
    virtual void ToggleAuditFields();

    void ReadSettings();
    void PreparePhantom(TClientDataSet* dataSet);
    void OpenMaster(const QString& filter, const QString& orderBy, int rowLimit);
    void RefreshData(bool currentOnly);
    bool SaveChanges(bool saving);
    // The rows of a statement run through the host; the caller frees them.
    TurADODataSet* QueryHost(const QString& sql, int rowLimit);
    bool SameKey(TDataSet* a, TDataSet* b);
    Q_INVOKABLE void FetchKeyPairs();
    void SyncPhantom(bool fromShadow);
    bool RefetchRecord(TClientDataSet* target, TClientDataSet* fetcher);
    QString NextNumber(int step);
    // The key values except the last as " and NAME='value'" conditions (all: every key field).
    QString KeyPrefix(bool all);
    void LogSave(int type, bool success);

    // The handlers the master's description binds.
    Q_INVOKABLE void DataModuleCreate(TObject* sender);
    Q_INVOKABLE void cdsCommonBeforePost(TDataSet* DataSet);
    Q_INVOKABLE void cdsMasterAfterPost(TDataSet* DataSet);
    Q_INVOKABLE void cdsMasterAfterScroll(TDataSet* DataSet);
    Q_INVOKABLE void cdsCommonNewRecord(TDataSet* DataSet);

    // Field handlers for the descendants' fields.
    Q_INVOKABLE void DateFieldGetText(TField* Sender, QString& Text, bool DisplayText);
    Q_INVOKABLE void DateFieldSetText(TField* Sender, const QString& Text);
    Q_INVOKABLE void DateFieldValidate(TField* Sender);
    Q_INVOKABLE void TimeFieldGetText(TField* Sender, QString& Text, bool DisplayText);
    Q_INVOKABLE void TimeFieldSetText(TField* Sender, const QString& Text);
    Q_INVOKABLE void TimeFieldValidate(TField* Sender);
    Q_INVOKABLE void PercentFieldGetText(TField* Sender, QString& Text, bool DisplayText);
    Q_INVOKABLE void PercentFieldSetText(TField* Sender, const QString& Text);
    Q_INVOKABLE void NumberFieldSetText(TField* Sender, const QString& Text);
    Q_INVOKABLE void AggregateFieldGetText(TField* Sender, QString& Text, bool DisplayText);

    TurInterpreter* ipMaster;
    TurClientDataSet* cdsMaster;

    TCustomRemoteServer* ProxyConnection = nullptr;
    TurClientDataSet* cdsPhantom = nullptr;
    TurDecoder* Decoder = nullptr;
    bool RefreshOnNew = false;
    bool AutoSave = false;
    bool AutoNumber = false;
    QString DefaultOrderBy;
    TStringList* RequiredFields = nullptr;
    bool UsePhantom = false;
    QString UserID;
    QString ConnectString;
    bool UseRocYear = false;
    QString DateSeparator;
    QString NumberDateField;
    QString NumberPrefix;
    QString ExtraField;
    int NumberingMode = 0;
    QVariant KeyPairs;
    bool NoSaveLog = false;

    // The wait before a save is tried again (a random time below one second); tests set it.
    std::function<int()> RetryWait;
    // How many times a save in adding mode is tried.
    static constexpr int SaveAttempts = 20;

protected:
    void AfterConstruction() override;
    TDataModuleOwner* OwnerForm() const;
    // The owner's edit mode; 0 without an owner form.
    int OwnerEditMode() const;
    void ShowMessageID(const QString& id, const QVariantList& args = {});
    QStringList KeyList() const;
    TField* LastKeyField() const;

private:
    struct TLogTexts {
        QString Names, Values, Raw, Labels;
    };
    TLogTexts FLog;
    bool SaveThroughPhantom(bool saving);
    bool SaveWithRetries(bool saving);
};
