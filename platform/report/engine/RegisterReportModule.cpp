// Registration of the report engine's classes. Layer: platform/report.
#include "platform/report/engine/RegisterReportModule.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/bands/TQRGroup.h"
#include "platform/report/bands/TQRStringsBand.h"
#include "platform/report/bands/TQRSubDetail.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/preview/TQRPreview.h"
#include "platform/report/printables/TQRBarCode.h"
#include "platform/report/printables/TQRDBIDText.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRExpr.h"
#include "platform/report/printables/TQRImage.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/report/printables/TQRShape.h"
#include "platform/report/printables/TQRSysData.h"
#include "platform/report/printer/TQRProgressForm.h"

// Enters the report's form, bands, printable controls, progress window and preview into the class
// registry, one RegisterClass call for each type. It is an ordinary function and nothing here runs
// it at start-up, so it has to be called before a layout that names these classes is loaded. A new
// report class needs both its include and a line in this list.
void RegisterReportModule()
{
    RegisterClass<TQuickRep>();
    RegisterClass<TQRBand>();
    RegisterClass<TQRChildBand>();
    RegisterClass<TQRSubDetail>();
    RegisterClass<TQRGroup>();
    RegisterClass<TQRStringsBand>();
    RegisterClass<TQRLabel>();
    RegisterClass<TQRDBText>();
    RegisterClass<TQRDBIDText>();
    RegisterClass<TQRExpr>();
    RegisterClass<TQRSysData>();
    RegisterClass<TQRMemo>();
    RegisterClass<TQRShape>();
    RegisterClass<TQRImage>();
    // This class has no include of its own above; its declaration arrives through one of the other
    // headers.
    RegisterClass<TQRDBImage>();
    RegisterClass<TQRBarCode>();
    RegisterClass<TQRProgressForm>();
    RegisterClass<TQRPreview>();
}
