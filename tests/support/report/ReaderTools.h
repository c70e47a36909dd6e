// Outside readers for the export tests: LibreOffice (headless) and pdftotext.
#pragma once

#include <QString>
#include <QStringList>

namespace ReaderTools {
// The program's path, empty when it is not installed.
QString Find(const QString& program);
// Runs soffice --headless --convert-to <target> on the file into outDir with a private profile;
// returns the converted file's path, empty on failure (the reason in *error).
QString SofficeConvert(const QString& file, const QString& target, const QString& extension,
    const QString& outDir, QString* error);
// The text pdftotext extracts (UTF-8), empty on failure.
QString PdfToText(const QString& file, QString* error);
}
