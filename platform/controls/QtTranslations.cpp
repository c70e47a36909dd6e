// Qt's translations. Layer: platform/controls.
#include "platform/controls/QtTranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslations(const QString& locale)
{
    static QHash<QString, bool> installed;
    const auto it = installed.constFind(locale);
    if (it != installed.constEnd())
        return *it;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool any = false;
    for (const char* module : { "qtbase", "qt" }) {
        auto* translator = new QTranslator(app);
        if (translator->load(QString::fromLatin1(module) + QLatin1Char('_') + locale, folder)
            && QCoreApplication::installTranslator(translator))
            any = true;
        else
            delete translator;
    }
    // A copy of its own: the caller's text may be a literal of a library that is unloaded later.
    installed.insert(QString(locale.constData(), locale.size()), any);
    return any;
}
