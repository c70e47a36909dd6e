// TfrmDemoEdit: the sample editing window: the demo orders in a grid, "新增" adds an order with
// the next number, "存檔" saves it. Layer: examples.
#pragma once

#include "forms/Radical.h"

class TdmDemoEdit;
class TDataSource;

class TfrmDemoEdit : public TfrmRadical {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "demoeditf.dfm")
public:
    Q_INVOKABLE explicit TfrmDemoEdit(TComponent* owner = nullptr);

    // The window's data module, made on first use and owned by the window.
    TComponent* GetDataModule() override;
    bool InitForm() override;
    TdmDemoEdit* Module() const { return FModule; }

    Q_INVOKABLE void btnAddClick(TObject* sender);
    Q_INVOKABLE void btnSaveClick(TObject* sender);

    TDataSource* dsMaster() const;

private:
    TdmDemoEdit* FModule = nullptr;
};
