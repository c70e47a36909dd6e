// The workstation's number and date notation that Format, FloatToStr and FormatDateTime use.
// Layer: platform/rtl. Fixed to the Traditional-Chinese workstation's defaults.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    QStringList ShortMonthNames; // 12, January first
    QStringList LongMonthNames;
    QStringList ShortDayNames; // 7, Sunday first
    QStringList LongDayNames;
};

const TFormatSettings& FormatSettings();
// Changes the date separator of the notation (a company's setting in the host packet).
void SetFormatDateSeparator(QChar separator);
