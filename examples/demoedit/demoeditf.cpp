// The sample editing window. Layer: examples.
#include "examples/demoedit/demoeditf.h"

#include "examples/demoedit/demoeditd.h"
#include "host/urDecoder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/rtl/Exceptions.h"

// Ties the window's buttons to a data module that GetDataModule builds on demand and may replace.
// Both click handlers call it before they touch FModule, so the pointer is set and current. The
// edit mode goes to 3 after a successful start or save, and to 2 when a record is added.
TfrmDemoEdit::TfrmDemoEdit(TComponent* owner)
    : TfrmRadical(owner)
{
}

TDataSource* TfrmDemoEdit::dsMaster() const
{
    return qobject_cast<TDataSource*>(FindComponent(QStringLiteral("dsMaster")));
}

TComponent* TfrmDemoEdit::GetDataModule()
{
    // A module made before the host's packet named the installation has no proxy: it is made
    // again once the packet is there.
    if (FModule && !FModule->ProxyConnection
        && !Decoder()->ReadValue(psPathInfo, QStringLiteral("Install")).isEmpty()) {
        delete FModule;
        // Clearing the pointer makes the next block build the replacement and point dsMaster at
        // its dataset.
        FModule = nullptr;
    }
    if (!FModule) {
        // Create works through the registry, so the class is registered here unless that has
        // already happened.
        if (!TClassRegistry::IsRegistered(&TdmDemoEdit::staticMetaObject))
            TClassRegistry::Register<TdmDemoEdit>();
        FModule = TClassRegistry::Create<TdmDemoEdit>(this);
        FModule->AutoNumber = true;
        FModule->RequiredFields->Add(QStringLiteral("cdsMasterORD003"));
        if (TDataSource* source = dsMaster())
            source->SetDataSet(FModule->cdsMaster);
    }
    return FModule;
}

bool TfrmDemoEdit::InitForm()
{
    if (!TfrmRadical::InitForm())
        return false;
    SetEditMode(3);
    return true;
}

void TfrmDemoEdit::btnAddClick(TObject*)
{
    GetDataModule();
    SetEditMode(2);
    FModule->cdsMaster->Append();
}

void TfrmDemoEdit::btnSaveClick(TObject*)
{
    GetDataModule();
    try {
        // A false result or an EAbort leaves the edit mode as it was; other exceptions pass to the
        // caller.
        if (FModule->SaveChanges(true))
            SetEditMode(3);
    } catch (const EAbort&) {
    }
}
