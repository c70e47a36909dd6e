// The reference host's lookup windows ("UWcommon", "UWcust", "UWCrmcust", "UWgoods", "UWsupply",
// "UWSUPPLY-RVX", "UWPARTNER" and any other "UW" name), opened through OnLoadForm: they list the
// rows of the table the request values name and answer the chosen row's return fields joined by
// TAB (several chosen rows, when multi-select is asked, joined by CR). Layer: peers/zamhost.
#pragma once

#include "peers/zamhost/HostDataService.h"
#include "peers/zamhost/HostOptions.h"

#include <QString>
#include <QStringList>

struct TLookupRequest {
    QString TableName;
    QString SeqID;
    QStringList ParamValues;
    QStringList ReturnFields;
    bool MultiSelected = false;
    QString PowerKind;
    // The text of the control the user stood on: the row to start on.
    QString Value;
};

class TLookupWindow {
public:
    // Parses the request values ("<TableName><![CDATA[..]]></TableName>..."); raises
    // EXmlParseError when they are not well-formed.
    static TLookupRequest ParseRequest(const QString& values);
    // The answer of the window named formName. A name that is not a lookup window opens nothing
    // and answers empty. Headless, the row is the first that holds --lookup's text (nothing
    // without it) and a line "LOOKUP <window> <table> | <answer>" is printed.
    static QString Run(THostDataService& service, const QString& formName, const QString& values,
        const THostOptions& options);
    // The answer for the rows of the table: the return fields of the first row holding the text.
    static QString AnswerFor(
        const THostRowset& rows, const TLookupRequest& request, const QString& text);
};
