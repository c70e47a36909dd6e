// Creates or refreshes a demo installation of the reference host: the installation's folders,
// zam.db with every table the plug-in reads or writes, and Traditional-Chinese demo data.
// Layer: peers/zamhost.
#pragma once

#include <QString>

class TDemoInstallation {
public:
    // Makes the folders (existing files are kept) and recreates the tables of zam.db with the
    // demo rows. Raises EInOutError or EHostSqlError on failure.
    static void Create(const QString& installFolder);
    // The activity with contacts in both customer tables, and the one whose contact lacks a
    // job title.
    static QString ActivityWithContacts() { return QStringLiteral("A113090001"); }
    static QString ActivityMissingJobTitle() { return QStringLiteral("A113090002"); }
};
