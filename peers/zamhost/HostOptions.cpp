// The reference host's command line. Layer: peers/zamhost.
#include "peers/zamhost/HostOptions.h"

// Turns the command line into a THostOptions record and holds the text that describes it. The
// parser walks the arguments once, left to right, and writes each option into the caller's record
// as soon as it is recognised, so a record is complete only after a true answer. An option given
// twice keeps its last value, while the repeatable ones append in order. The usage text and the
// parser's chain of names are separate lists: a new option has to be entered in both.
QString HostUsage()
{
    // The defaults quoted here (BFAX07, show style 1) repeat the initial values in THostOptions,
    // so a change there needs the same change in this text.
    return QStringLiteral(
        "usage: zamhost --install DIR [options]\n"
        "  --init-demo            create or refresh the demo installation in DIR, then end\n"
        "  --sql STATEMENT        print the answer the plug-in would get for the statement, then "
        "end\n"
        "  --plugin FILE          the plug-in library (default: the built libbfax07.so)\n"
        "  --user ID              user (default: the first user of the installation)\n"
        "  --company ID           company (default: the first company)\n"
        "  --app NAME             program ID, AppInfo Name (default: BFAX07)\n"
        "  --power RIGHTS         AppInfo AppPower (default: the user's rights)\n"
        "  --param VALUE          a value handed to the window (_ParamValue1, 2, ...); repeatable\n"
        "  --key NAME=VALUE       a key handed to the window (_KeyName/_KeyValue); repeatable\n"
        "  --parent NAME          the calling program (_Parent)\n"
        "  --show-style N         0 none, 1 modal, 2 child window, 3 return at once (default 1)\n"
        "  --headless             no display; message boxes and lookups answer by themselves\n"
        "  --answer BUTTON        the button the next message box takes (OK, Cancel, Yes, No,\n"
        "                         Abort, Retry, Ignore); repeatable, then each box's default\n"
        "  --lookup TEXT          lookup windows choose the row holding TEXT\n"
        "  --do ACTION            set:NAME=TEXT, check:NAME=1|0 or click:NAME on the plug-in\n"
        "                         window once it is shown; repeatable, run in order. A NAME\n"
        "                         WINDOW.CONTROL, WINDOW a class or name (TRPDataView.btnPrint),\n"
        "                         acts in the modal window an earlier action opened, before the\n"
        "                         host closes it\n"
        "  --snap DIR             headless: save each window as DIR/NN-<class>.png before it is\n"
        "                         closed, printing SCREEN <file>\n"
        "  --save FILE            headless: the next file dialog chooses FILE, printing "
        "FILEDIALOG\n"
        "                         <filter>; repeatable, then each dialog is cancelled\n"
        "  --printer NAME         headless: printer set-up dialogs choose printer NAME and are\n"
        "                         confirmed, printing PRINTDIALOG <name>; else they are cancelled\n"
        "  /q                     the workstation's switch that the plug-in reads (the preview "
        "then\n"
        "                         offers saving in the report's own page-file format)\n");
}

// The options pointer must not be null and should point to a fresh record, because the lists are
// appended to and never cleared. The error pointer may be null, and its text stays untouched on
// success.
bool ParseHostOptions(const QStringList& arguments, THostOptions* options, QString* error)
{
    // Answers false itself, so a check can report and leave in one return statement. Only --help
    // passes an empty message, which tells it apart from a real error.
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        // "--name=value" and "--name value" are both accepted.
        QString name = arg;
        QString value;
        // Kept apart from the value's text, so that "--param=" counts as an empty value given and
        // does not take the next argument.
        bool inlineValue = false;
        if (arg.startsWith(QLatin1String("--")) && arg.contains(u'=')) {
            name = arg.section(u'=', 0, 0);
            // Everything after the first equals sign is kept: "--key=A=B=C" gives the name "--key"
            // and the value "A=B=C".
            value = arg.section(u'=', 1);
            inlineValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue)
                return true;
            if (i + 1 >= arguments.size())
                return false;
            // Moves the loop's own index past the value: for "--user 7" at 0 and 1, the next round
            // starts at 2. The argument is taken whatever it looks like, even with leading dashes.
            value = arguments.at(++i);
            return true;
        };
        // The options that stand alone. One missing from this list would swallow the argument
        // after it.
        static const QStringList flags { QStringLiteral("--init-demo"),
            QStringLiteral("--headless"), QStringLiteral("--help") };
        // The workstation's own switch: it stays on the command line, where the plug-in reads it.
        if (arg.compare(QLatin1String("/q"), Qt::CaseInsensitive) == 0)
            continue;
        // Runs before the name is looked up, so an unknown option in last place is reported as
        // needing a value.
        if (!flags.contains(name) && !takeValue())
            return fail(QStringLiteral("%1 needs a value").arg(name));
        if (name == QLatin1String("--install"))
            options->InstallFolder = value;
        else if (name == QLatin1String("--init-demo"))
            options->InitDemo = true;
        else if (name == QLatin1String("--sql")) {
            options->Sql = value;
            // Tells an empty statement from an option that was not given.
            options->HasSql = true;
        } else if (name == QLatin1String("--plugin"))
            options->PluginFile = value;
        else if (name == QLatin1String("--user"))
            options->User = value;
        else if (name == QLatin1String("--company"))
            options->Company = value;
        else if (name == QLatin1String("--app"))
            options->App = value;
        else if (name == QLatin1String("--power"))
            options->Power = value;
        else if (name == QLatin1String("--param"))
            options->Params.append(value);
        else if (name == QLatin1String("--key")) {
            // The name must not be empty, but the value may be: "A=" is stored as A with an empty
            // text.
            if (!value.contains(u'=') || value.startsWith(u'='))
                return fail(QStringLiteral("--key needs NAME=VALUE: %1").arg(value));
            options->Keys.append({ value.section(u'=', 0, 0), value.section(u'=', 1) });
        } else if (name == QLatin1String("--parent"))
            options->Parent = value;
        else if (name == QLatin1String("--show-style")) {
            // A failed conversion yields 0, which is also a valid style, so only this flag shows
            // the failure.
            bool ok = false;
            options->ShowStyle = value.toInt(&ok);
            if (!ok)
                return fail(QStringLiteral("--show-style needs a number: %1").arg(value));
        } else if (name == QLatin1String("--headless"))
            options->Headless = true;
        else if (name == QLatin1String("--answer"))
            options->Answers.append(value);
        else if (name == QLatin1String("--lookup")) {
            options->Lookup = value;
            options->HasLookup = true;
        } else if (name == QLatin1String("--do")) {
            // Just the prefix is tested, case-sensitively. The whole text is stored and split
            // later, when TPlugHost::Show passes the list to THeadlessActions::Parse.
            static const QStringList kinds { QStringLiteral("set:"), QStringLiteral("check:"),
                QStringLiteral("click:") };
            bool known = false;
            for (const QString& k : kinds)
                known = known || value.startsWith(k);
            if (!known)
                return fail(
                    QStringLiteral("--do needs set:NAME=TEXT, check:NAME=1|0 or click:NAME: %1")
                        .arg(value));
            options->Actions.append(value);
        } else if (name == QLatin1String("--snap"))
            options->SnapFolder = value;
        else if (name == QLatin1String("--save"))
            options->SaveFiles.append(value);
        else if (name == QLatin1String("--printer")) {
            // Trimming serves this test only; the name is stored as typed, since the printer
            // dialog's list is searched for an exact match.
            if (value.trimmed().isEmpty())
                return fail(QStringLiteral("--printer needs a printer name"));
            options->Printer = value;
        } else if (name == QLatin1String("--help"))
            return fail(QString());
        else
            return fail(QStringLiteral("unknown option %1").arg(arg));
    }
    // Tested after the loop because the option may stand anywhere; "--install=" counts as missing
    // too.
    if (options->InstallFolder.isEmpty())
        return fail(QStringLiteral("--install DIR is required"));
    return true;
}
