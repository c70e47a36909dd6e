// The export filters' names: the engine's own texts, shown in the save dialog and used by the
// report forms to find a filter in the export filter library. Layer: platform/report.
#pragma once

#include <QString>

namespace QRExportText {
inline QString TextFile() { return QStringLiteral("Text file"); }
inline QString RichText() { return QStringLiteral("RTF document"); }
inline QString Excel() { return QStringLiteral("Excel document"); }
inline QString Html() { return QStringLiteral("HTML document"); }
inline QString Pdf() { return QStringLiteral("PDF document"); }
// The engine's own page file (TQRPageFile), always first in the save-dialog filter text.
inline QString PageFile() { return QStringLiteral("Report file"); }
}
