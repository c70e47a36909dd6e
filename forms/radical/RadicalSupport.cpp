// Small helpers of the base form. Layer: forms.
#include "forms/radical/RadicalSupport.h"

#include "data/urADODataSet.h"
#include "host/LibWTS.h"
#include "host/urDecoder.h"
#include "platform/rtl/DynamicLibrary.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace RadicalSupport {

QString Workstation() { return WorkstationName(QStringLiteral("LV")); }

QString StandaloneConnectString()
{
    return RegistryValue(
        ProductKeyPath(), QStringLiteral("StandaloneConnectString"), QString(), true);
}

QString ExecutableFolder()
{
    // Qt knows the program's folder only once an application object exists; before that the
    // current folder is used.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : GetCurrentDir();
}

QString ModuleFileNameOf(const void* address) { return ModuleFileName(address); }

bool IsDynamicLibrary(const QString& moduleFileName)
{
    const QString name = ExtractFileName(moduleFileName);
    // The last test accepts names with a version after the suffix, such as libx.so.5. Only the
    // .dll ending ignores case.
    return name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".so")) || name.contains(QLatin1String(".so."));
}

void SetDateSeparator(QChar separator) { SetFormatDateSeparator(separator); }

QString JoinPath(const QString& folder, const QString& fileName)
{
    // Without a folder the name is returned as it came, backslashes included.
    if (folder.isEmpty())
        return fileName;
    QString path = folder;
    path.replace(u'\\', PathDelim);
    if (!path.endsWith(PathDelim))
        path += PathDelim;
    QString name = fileName;
    name.replace(u'\\', PathDelim);
    // Leading delimiters are dropped so that exactly one separates the parts: with a slash as
    // delimiter, a\b and \c.txt give a/b/c.txt.
    while (name.startsWith(PathDelim))
        name.remove(0, 1);
    return path + name;
}

void ShellOpen(const QString& file, const QString& parameters)
{
    if (parameters.isEmpty()) {
        QString target = file;
        // Accepts a single entry in the form FindMediaFiles builds, a quoted path followed by a
        // semicolon, and opens it with the desktop's default program.
        target.remove(u'"');
        if (target.endsWith(u';'))
            target.chop(1);
        QDesktopServices::openUrl(QUrl::fromLocalFile(target));
        return;
    }
    // With parameters the file is itself run as a program, and the call does not wait for it to
    // end.
    QProcess::startDetached(file, QProcess::splitCommand(parameters));
}

TurADODataSet* QueryHost(TurDecoder* decoder, const QString& sql)
{
    QString answer;
    // Without a decoder the answer stays empty, and the caller still gets a data set object
    // instead of null.
    if (decoder)
        decoder->RunSql(sql, 0, answer);
    return LoadAnswer(answer);
}

TurADODataSet* LoadAnswer(const QString& answer)
{
    // An answer that is no rowset (an error text of the host) leaves the data set closed.
    auto* rows = new TurADODataSet(nullptr);
    // The data set has no owner, so the caller must free it; callers here hold it in a unique_ptr.
    rows->LoadFromXML(answer);
    return rows;
}

}
