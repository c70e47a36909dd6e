// The report framework's start-up and shut-down. Layer: report.
#include "report/ReportModule.h"

#include "data/DataModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/QtTranslations.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/export/TQRExportFilterLibrary.h"
#include "platform/report/printer/TQRProgressForm.h"
#include "report/LoadPictureF.h"
#include "report/RPBaseFmtF.h"
#include "report/RPBaseOptF.h"
#include "report/RPClickCover.h"
#include "report/RPConvPicF.h"
#include "report/RPDataViewF.h"
#include "report/RPDataViewFmt.h"
#include "report/RPDataViewFmtF.h"
#include "report/RPDataviewStyleListF.h"
#include "report/RPDesignPropF.h"
#include "report/RPPreviewF.h"
#include "report/RPSetMarginF.h"
#include "report/RPToolbarT.h"
#include "report/RPsetaddSQL.h"
#include "report/SaveLoadForm.h"

namespace {

template <class... T> void RegisterAll() { (TClassRegistry::Register<T>(), ...); }
template <class... T> void UnregisterAll() { (TClassRegistry::Unregister<T>(), ...); }

// Each unit of the report framework adds its classes here.
#define ZAM_REPORT_CLASSES                                                                         \
    TRPBaseOpt, TtobReport, TRPBaseFmt, TRPClickCover, TRPPreview, TfrmConvPic, TSetMarginDlg,     \
        TRPDataView, TDataViewFmt, TDataViewFmtF, TDataviewStyleList, TfrmRPDesignProp,            \
        TfrmSetSQL, TfrmPicture

}

void RegisterReportFrameworkModule()
{
    // The platform's message boxes and standard dialogs speak the product's language.
    InstallQtTranslations(QStringLiteral("zh_TW"));
    // The engine's classes and filters that report descriptions name, and the data sets; these
    // registrations may run more than once.
    RegisterReportModule();
    RegisterExportFiltersModule();
    RegisterDataModule();
    RegisterAll<TQRProgressForm>();
    RegisterAll<ZAM_REPORT_CLASSES>();
    // The table of the properties layout files keep lives as long as the library.
    SaveLoadForm::CreateKeptProperties();
}

void UnregisterReportFrameworkModule()
{
    UnregisterAll<ZAM_REPORT_CLASSES>();
    UnregisterDataModule();
    SaveLoadForm::FreeKeptProperties();
}
