// zamform: component texts and layout files for the people who look after installations.
//
//   zamform text [--codepage N] [--install INSTALL [--additions ADDITIONS]] FILE
//       reads a component text with the platform's classes and writes it back whole, in the
//       writer's form, to standard output; each skipped block or event is named on standard error.
//       A layout file (its root block "inherited", as the report form stores its layout) is read
//       over a new instance of its report form class from INSTALL's plug-in library, after the
//       components of its addition file (as for check), and written back as the report form
//       writes its layout: what differs from a fresh instance, in Big5 with CR LF (--codepage
//       only changes how it is read). Without INSTALL such a text is not read. Exit status 0
//       when the text was written, 2 when it could not be read.
//   zamform check INSTALL CLASS FILE [ADDITIONS]
//       says whether the layout FILE applies to the report form CLASS of the installation's
//       plug-in library and which blocks a repair would remove; nothing is changed. The
//       components of the format's addition file (ADDITIONS, else the file the format's naming
//       rule puts beside FILE) are made first, so that their blocks count as present.
//
// The system's classes are reached as a host reaches them: the plug-in library is loaded, which
// registers them, and the report form class is made through the class registry. A layout is
// written by the report form's own SaveLayout, invoked on that instance through its meta-object
// (the plug-in exports no symbol of its classes).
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
#include <QTemporaryDir>
#include <pugixml.hpp>

#include <cstdio>
#include <memory>

namespace {

void Print(FILE* to, const QString& line) { std::fprintf(to, "%s\n", line.toUtf8().constData()); }

int Usage()
{
    Print(stderr,
        QStringLiteral(
            "usage: zamform text [--codepage N] [--install INSTALL [--additions ADDITIONS]] FILE\n"
            "       zamform check INSTALL CLASS FILE [ADDITIONS]\n"
            "A layout file (root block \"inherited\") is read over its report form class from\n"
            "INSTALL's plug-in library and written back as the report form stores it.\n"
            "Exit status: 0 done (check: the layout applies), 1 check: the layout belongs to\n"
            "another form, 2 usage or a file, library or text that cannot be read."));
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

// Loads the installation's plug-in library, which registers the system's classes, and finds the
// report form class of that name. Answers none after naming the fault on standard error.
TComponentClass LoadFormClass(QLibrary& plugin, const QString& install, const QString& className)
{
    const QString library = PluginLibrary(install);
    plugin.setFileName(library);
    if (!plugin.load()) {
        Print(stderr, QStringLiteral("zamform: %1").arg(plugin.errorString()));
        return nullptr;
    }
    const TComponentClass cls = TClassRegistry::FindClass(className);
    if (!cls)
        Print(stderr, QStringLiteral("zamform: %1 has no class %2").arg(library, className));
    return cls;
}

// Whether the class is a report form, whose layout the report form itself writes.
bool IsReportForm(TComponentClass cls)
{
    for (; cls; cls = cls->superClass())
        if (qstrcmp(cls->className(), "TRPBaseFmt") == 0)
            return true;
    return false;
}

// The report form's own layout writer, invoked through the meta-object of its class in the
// plug-in library.
void SaveLayoutOf(TComponent* form, const QString& fileName)
{
    if (!QMetaObject::invokeMethod(
            form, "SaveLayout", Qt::DirectConnection, Q_ARG(QString, fileName)))
        throw Exception(QStringLiteral("%1 cannot save its layout")
                            .arg(QString::fromLatin1(form->metaObject()->className())));
}

// A layout file read over a new instance of its report form class (after its additions, as the
// report form makes them while it is created) and written back by the report form.
int RunLayoutText(const QString& fileName, const QByteArray& bytes, const TTextBlock& root,
    const QString& install, const QString& additions, const char* codePage)
{
    if (install.isEmpty()) {
        Print(stderr,
            QStringLiteral("zamform: %1: a layout of %2 (its root block is inherited) is read "
                           "over that report form: name the installation with --install INSTALL")
                .arg(fileName, root.ClassName));
        return 2;
    }
    QLibrary plugin;
    const TComponentClass cls = LoadFormClass(plugin, install, root.ClassName);
    if (!cls)
        return 2;
    if (!IsReportForm(cls)) {
        Print(stderr,
            QStringLiteral("zamform: %1: %2 is not a report form class")
                .arg(fileName, root.ClassName));
        return 2;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        Print(stderr, QStringLiteral("zamform: %1").arg(folder.errorString()));
        return 2;
    }
    const QString written = folder.filePath(QStringLiteral("layout.dat"));
    try {
        std::unique_ptr<TComponent> form(TClassRegistry::Create(cls, nullptr));
        if (root.Name.compare(form->Name(), Qt::CaseInsensitive) != 0) {
            Print(stderr,
                QStringLiteral("zamform: %1: belongs to %2, not to %3 (%4)")
                    .arg(fileName, root.Name, form->Name(), root.ClassName));
            return 2;
        }
        AddAdditions(form.get(), additions.isEmpty() ? AdditionFileOf(fileName) : additions);
        form->SetDesigning(true, true);
        ReadComponentTextBytes(bytes, form.get(), codePage);
        form->SetDesigning(false, true);
        SaveLayoutOf(form.get(), written);
    } catch (const Exception& e) {
        Print(stderr, QStringLiteral("zamform: %1: %2").arg(fileName, e.Message()));
        return 2;
    }
    QByteArray text;
    if (!ReadFile(written, text))
        return 2;
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}

int RunText(const QStringList& args)
{
    QByteArray codePage;
    QString install;
    QString additions;
    QString fileName;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--codepage" && i + 1 < args.size())
            codePage = CodePageName(args.at(++i));
        else if (args.at(i) == u"--install" && i + 1 < args.size())
            install = args.at(++i);
        else if (args.at(i) == u"--additions" && i + 1 < args.size())
            additions = args.at(++i);
        else if (fileName.isEmpty())
            fileName = args.at(i);
        else
            return Usage();
    }
    if (fileName.isEmpty() || (!additions.isEmpty() && install.isEmpty()))
        return Usage();
    QByteArray bytes;
    if (!ReadFile(fileName, bytes))
        return 2;
    const char* page = codePage.isEmpty() ? nullptr : codePage.constData();
    TFormTextOptions options;
    options.CodePage = page;
    options.FallbackRoot = &TForm::staticMetaObject;
    QStringList skipped;
    try {
        const TTextBlock root = TComponentTextParser::ParseBytes(bytes, page);
        if (root.Kind == TTextBlockKind::Inherited)
            return RunLayoutText(fileName, bytes, root, install, additions, page);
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
    QLibrary plugin;
    const TComponentClass cls = LoadFormClass(plugin, args.at(0), args.at(1));
    if (!cls)
        return 2;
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
