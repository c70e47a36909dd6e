// zamform: component texts and layout files for the people who look after installations.
//
//   zamform text [--codepage N] FILE
//       reads a component text with the platform's classes and writes it back whole, in the
//       writer's form, to standard output; each skipped block or event is named on standard error.
//   zamform check INSTALL CLASS FILE [ADDITIONS]
//       says whether the layout FILE applies to the report form CLASS of the installation's
//       plug-in library and which blocks a repair would remove; nothing is changed. The
//       components of the format's addition file (ADDITIONS, else the file the format's naming
//       rule puts beside FILE) are made first, so that their blocks count as present.
//
// The system's classes are reached as a host reaches them: the plug-in library is loaded, which
// registers them, and the report form class is made through the class registry.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/TWinControl.h"
#include "platform/db/DbModule.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/Environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <pugixml.hpp>

#include <cstdio>
#include <memory>

namespace {

void Print(FILE* to, const QString& line) { std::fprintf(to, "%s\n", line.toUtf8().constData()); }

int Usage()
{
    Print(stderr,
        QStringLiteral("usage: zamform text [--codepage N] FILE\n"
                       "       zamform check INSTALL CLASS FILE [ADDITIONS]"));
    return 2;
}

bool ReadFile(const QString& fileName, QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Print(stderr, QStringLiteral("zamform: %1: %2").arg(fileName, file.errorString()));
        return false;
    }
    bytes = file.readAll();
    return true;
}

// A code page by number (950 Big5, 936 GBK, others as "CPnnn") or by name.
QByteArray CodePageName(const QString& value)
{
    bool number = false;
    const int page = value.toInt(&number);
    if (!number)
        return value.toLatin1();
    if (page == 950)
        return QByteArray();
    if (page == 936)
        return QByteArrayLiteral("GBK");
    return "CP" + QByteArray::number(page);
}

int RunText(const QStringList& args)
{
    QByteArray codePage;
    QString fileName;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--codepage" && i + 1 < args.size())
            codePage = CodePageName(args.at(++i));
        else if (fileName.isEmpty())
            fileName = args.at(i);
        else
            return Usage();
    }
    if (fileName.isEmpty())
        return Usage();
    QByteArray bytes;
    if (!ReadFile(fileName, bytes))
        return 2;
    TFormTextOptions options;
    options.CodePage = codePage.isEmpty() ? nullptr : codePage.constData();
    options.FallbackRoot = &TForm::staticMetaObject;
    QStringList skipped;
    try {
        std::unique_ptr<TComponent> form(ReadFormTexts({ bytes }, options, &skipped));
        for (const QString& skip : skipped)
            Print(stderr, QStringLiteral("zamform: %1: %2").arg(fileName, skip));
        const QByteArray text = ComponentToTextBytes(form.get());
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } catch (const Exception& e) {
        Print(stderr, QStringLiteral("zamform: %1: %2").arg(fileName, e.Message()));
        return 2;
    }
    return 0;
}

// The plug-in library of an installation: the library itself, or the one in its folder, BIN/ or
// lib/; else the library built beside this program.
QString PluginLibrary(const QString& install)
{
    const QFileInfo info(install);
    if (info.isFile())
        return info.absoluteFilePath();
    for (const char* sub : { "", "BIN/", "bin/", "lib/" }) {
        const QString candidate = QDir(install).filePath(QString::fromLatin1(sub) + "libbfax07.so");
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../lib/libbfax07.so"));
}

// The addition file the format files' naming rule puts beside a layout file:
// <Class>_<format>.dat beside <Class>_<format>AddtionInfo.xml.
QString AdditionFileOf(const QString& layoutFile)
{
    const QFileInfo info(layoutFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("AddtionInfo.xml"));
}

// Makes the components of the addition file on the form, under their parents, as the report
// form does while it is created. Entries that do not read are named and skipped.
void AddAdditions(TComponent* form, const QString& fileName)
{
    QByteArray bytes;
    if (!QFileInfo::exists(fileName) || !ReadFile(fileName, bytes))
        return;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(
        bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        // A Big5 document: parsed again from its characters.
        const QByteArray utf8 = Big5::Decode(bytes).toUtf8();
        if (!document.load_buffer(utf8.constData(), size_t(utf8.size()))) {
            Print(stderr,
                QStringLiteral("zamform: %1: %2 at byte %3")
                    .arg(fileName, QString::fromUtf8(parsed.description()))
                    .arg(qint64(parsed.offset)));
            return;
        }
    }
    const pugi::xml_node list = document.child("AddtionInfo").child("AdddtionComp");
    for (pugi::xml_node entry = list.first_child(); entry; entry = entry.next_sibling()) {
        const QString name = QString::fromUtf8(entry.name());
        try {
            std::unique_ptr<TComponent> component(
                TextToComponent(QString::fromUtf8(entry.first_child().value()), nullptr, form));
            form->InsertComponent(component.get());
            TComponent* added = component.release();
            auto* parent = qobject_cast<TWinControl*>(
                form->FindComponent(QString::fromUtf8(entry.attribute("Parent").value())));
            if (auto* control = qobject_cast<TControl*>(added); control && parent)
                control->SetParent(parent);
        } catch (const Exception& e) {
            Print(stderr, QStringLiteral("zamform: %1: %2: %3").arg(fileName, name, e.Message()));
        }
    }
}

QString FirstWord(const QString& line)
{
    const QString t = line.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    return blank < 0 ? t : t.left(blank);
}

int RunCheck(const QStringList& args)
{
    if (args.size() < 3 || args.size() > 4)
        return Usage();
    const QString library = PluginLibrary(args.at(0));
    QLibrary plugin(library);
    if (!plugin.load()) {
        Print(stderr, QStringLiteral("zamform: %1").arg(plugin.errorString()));
        return 2;
    }
    const TComponentClass cls = TClassRegistry::FindClass(args.at(1));
    if (!cls) {
        Print(stderr, QStringLiteral("zamform: %1 has no class %2").arg(library, args.at(1)));
        return 2;
    }
    QByteArray bytes;
    if (!ReadFile(args.at(2), bytes))
        return 2;
    QStringList lines = Big5::Decode(bytes).split(QStringLiteral("\n"));
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    int result = 0;
    try {
        std::unique_ptr<TComponent> form(TClassRegistry::Create(cls, nullptr));
        AddAdditions(form.get(), args.size() > 3 ? args.at(3) : AdditionFileOf(args.at(2)));
        // The layout store's check, line by line, reporting instead of deleting.
        bool rootSeen = false;
        QStringList removed;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString trimmed = lines.at(i).trimmed();
            if (FirstWord(trimmed).compare(u"inherited", Qt::CaseInsensitive) != 0)
                continue;
            const QString name
                = trimmed.mid(trimmed.indexOf(u' ') + 1).section(u':', 0, 0).trimmed();
            if (!rootSeen) {
                rootSeen = true;
                if (name.compare(form->Name(), Qt::CaseInsensitive) != 0) {
                    Print(stdout,
                        QStringLiteral("%1: belongs to %2, not to %3 (%4): not applied")
                            .arg(args.at(2), name, form->Name(), args.at(1)));
                    return 1;
                }
                continue;
            }
            if (form->FindComponent(name))
                continue;
            removed << QStringLiteral("line %1: %2").arg(i + 1).arg(trimmed);
            int depth = 0;
            for (; i + 1 < lines.size(); ++i) {
                const QString word = FirstWord(lines.at(i));
                if (word.compare(u"inherited", Qt::CaseInsensitive) == 0
                    || word.compare(u"object", Qt::CaseInsensitive) == 0
                    || word.compare(u"inline", Qt::CaseInsensitive) == 0)
                    ++depth;
                else if (word.compare(u"end", Qt::CaseInsensitive) == 0)
                    --depth;
                if (depth == 0)
                    break;
            }
        }
        Print(stdout,
            QStringLiteral("%1: applies to %2 (%3)").arg(args.at(2), form->Name(), args.at(1)));
        for (const QString& block : removed)
            Print(stdout, QStringLiteral("  a repair removes the block at %1").arg(block));
        form.reset();
    } catch (const Exception& e) {
        Print(stderr, QStringLiteral("zamform: %1").arg(e.Message()));
        result = 2;
    }
    return result;
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureRuntimeFolder();
    QApplication app(argc, argv);
    RegisterClassesModule();
    RegisterControlsModule();
    RegisterDbModule();
    RegisterReportModule();
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    if (command == u"text")
        return RunText(args);
    if (command == u"check")
        return RunCheck(args);
    return Usage();
}
