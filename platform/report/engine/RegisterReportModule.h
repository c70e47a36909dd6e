// Registers the report engine's classes in the class registry, so that layout files and form
// descriptions name them. Layer: platform/report.
#pragma once

// TQuickRep, the bands (TQRBand, TQRChildBand, TQRSubDetail, TQRGroup, TQRStringsBand), the
// printable controls (TQRLabel, TQRDBText, TQRDBIDText, TQRExpr, TQRSysData, TQRMemo, TQRShape,
// TQRImage, TQRDBImage, TQRBarCode) and the progress window (TQRProgressForm).
void RegisterReportModule();
