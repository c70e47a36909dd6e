// The workstation's number and date notation. Layer: platform/rtl.
#include "platform/rtl/FormatSettings.h"

namespace {

// Holds the one set of notation settings for the process, built on the first call and shared from
// then on. FormatSettings gives read access to it and SetFormatDateSeparator changes it in place,
// so references already handed out see the change. The separators are not set here; they keep the
// defaults of TFormatSettings.
TFormatSettings& MutableFormatSettings()
{
    static TFormatSettings settings = [] {
        TFormatSettings s;
        s.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
        s.LongDateFormat = QStringLiteral("yyyy'年'm'月'd'日'");
        s.ShortTimeFormat = QStringLiteral("hh:nn");
        s.LongTimeFormat = QStringLiteral("hh:nn:ss");
        s.TimeAMString = QStringLiteral("上午");
        s.TimePMString = QStringLiteral("下午");
        const QStringList months
            = { QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),
                  QStringLiteral("四月"), QStringLiteral("五月"), QStringLiteral("六月"),
                  QStringLiteral("七月"), QStringLiteral("八月"), QStringLiteral("九月"),
                  QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月") };
        s.ShortMonthNames = months;
        s.LongMonthNames = months;
        // Day lists start with Sunday; the order must match the long names below.
        s.ShortDayNames = { QStringLiteral("週日"), QStringLiteral("週一"), QStringLiteral("週二"),
            QStringLiteral("週三"), QStringLiteral("週四"), QStringLiteral("週五"),
            QStringLiteral("週六") };
        s.LongDayNames = { QStringLiteral("星期日"), QStringLiteral("星期一"),
            QStringLiteral("星期二"), QStringLiteral("星期三"), QStringLiteral("星期四"),
            QStringLiteral("星期五"), QStringLiteral("星期六") };
        return s;
    }();
    return settings;
}

}

const TFormatSettings& FormatSettings() { return MutableFormatSettings(); }

// Takes effect for the whole process; ShortDateFormat keeps its text.
void SetFormatDateSeparator(QChar separator) { MutableFormatSettings().DateSeparator = separator; }
