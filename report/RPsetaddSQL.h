// TfrmSetSQL: the custom query editor of design mode: the report's own query beside the custom
// one, and "測試SQL", which runs the custom query through the host and shows its rows.
// Layer: report.
#pragma once

#include "platform/controls/TCustomForm.h"

#include <functional>

class TMemo;
class TPageControl;
class TurADODataSet;
class TurDBGrid;
class TButton;

class TfrmSetSQL : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPsetaddSQL.dfm")
public:
    // (owner, query, out reply) -> success: the option form's EvaluateQuery.
    using TStatementTester
        = std::function<bool(TComponent* owner, const QString& query, QString& reply)>;

    Q_INVOKABLE explicit TfrmSetSQL(TComponent* owner = nullptr);
    ~TfrmSetSQL() override;

    void SetStatementTester(TStatementTester tester, TComponent* testerOwner)
    {
        FTester = std::move(tester);
        FTesterOwner = testerOwner;
    }

    TMemo* memOrgSQL() const;
    TMemo* memAddSQL() const;
    TPageControl* pcSQL() const;
    TurADODataSet* urADODataSet1() const;
    TurDBGrid* urDBGrid1() const;
    TButton* btnTestSQL() const;
    TButton* btnSuer() const;
    TButton* btnCancel() const;

    Q_INVOKABLE void FormCreate(TObject* sender);
    Q_INVOKABLE void btnTestSQLClick(TObject* sender);

private:
    TStatementTester FTester;
    TComponent* FTesterOwner = nullptr;
};
