// The reference host's command line. Layer: peers/zamhost.
#pragma once

#include <QPair>
#include <QString>
#include <QStringList>

struct THostOptions {
    QString InstallFolder;
    bool InitDemo = false;
    QString Sql;
    bool HasSql = false;
    QString PluginFile;
    QString User;
    QString Company;
    QString App = QStringLiteral("BFAX07");
    QString Power;
    QStringList Params;
    QList<QPair<QString, QString>> Keys;
    QString Parent;
    int ShowStyle = 1;
    bool Headless = false;
    // Message box answers, used in order ("Yes", "No", "OK", "Cancel", ...).
    QStringList Answers;
    // What each lookup window answers: the row having this value.
    QString Lookup;
    bool HasLookup = false;
    // --do actions, in order: "set:NAME=TEXT", "check:NAME=1|0", "click:NAME"; a NAME starting
    // with a modal window's class or name ("TRPDataView.btnPrint") acts inside that window.
    QStringList Actions;
    // Headless: every window the host closes is first saved as a PNG picture in this folder.
    QString SnapFolder;
    // Headless: the files the file dialogs choose, in order; a dialog after the last is cancelled.
    QStringList SaveFiles;
    // Headless: printer set-up dialogs choose this printer and are confirmed; without it they are
    // cancelled.
    QString Printer;
};

// Parses the arguments (without the program name). On an error answers false with a message.
bool ParseHostOptions(const QStringList& arguments, THostOptions* options, QString* error);
// The usage text printed for --help and after an error.
QString HostUsage();
