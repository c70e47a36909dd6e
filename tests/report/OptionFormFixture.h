// The option form tests' fixture: a report pair over a demo table, a host main window that
// answers code lookups by table, and a test folder holding the packet's folders.
#pragma once

#include "data/urConditionStorage.h"
#include "forms/FormsModule.h"
#include "forms/edit/TurButtonEdit.h"
#include "host/LibWTS.h"
#include "host/urDecoder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/dialogs/TOpenDialog.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/report/engine/TQRPageSetup.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRImage.h"
#include "platform/rtl/Files.h"
#include "report/RPBaseFmtF.h"
#include "report/RPBaseOptF.h"
#include "report/RPToolbarT.h"
#include "report/ReportModule.h"
#include "tests/forms/FakeHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// The report form of the tests: one column of a demo table, the run's condition as the where
// condition text, and a record of the print mode of every page generation.
class TfmtReportTest : public TRPBaseFmt {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TfmtReportTest(TComponent* owner = nullptr)
        : TRPBaseFmt(owner)
    {
    }
    void Initialize() override
    {
        if (WithPicture)
            new TQRImage(this);
    }
    bool SetConditions(const QVariant& conditions) override
    {
        SelectPart = QStringLiteral(" select NAME");
        FromPart = QStringLiteral(" from DEMO");
        WherePart = QStringLiteral(" where 1 = 1 --%AndCond%--");
        WhereCondText = conditions.toString();
        return true;
    }
    Q_INVOKABLE void QuickRep1BeforePrint(TObject* sender, bool& printReport)
    {
        PrintModes << PrintMode;
        TRPBaseFmt::QuickRep1BeforePrint(sender, printReport);
    }
    static inline bool WithPicture = false;
    static inline QList<int> PrintModes;
};

// The option form of the tests: a report class, both send-out kinds, and a record of the
// operations the commands reach.
class ToptReportTest : public TRPBaseOpt {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ToptReportTest(TComponent* owner = nullptr)
        : TRPBaseOpt(owner)
    {
    }
    void Configure() override
    {
        SetReportClass(&TfmtReportTest::staticMetaObject);
        SetSendOutKinds(3);
    }
    void ReceiveParentKeys(
        const QStringList& names, const QStringList& values, const QStringList& params) override
    {
        KeyNames = names;
        KeyValues = values;
        Params = params;
    }
    bool BuildConditions(QVariant& conditions) override
    {
        conditions = Condition;
        return true;
    }
    bool PrepareReport() override
    {
        ++PrepareCount;
        return StopPrepare ? false : TRPBaseOpt::PrepareReport();
    }
    void PrintReport(bool preview) override
    {
        PrintCalls << preview;
        if (!StopPrint)
            TRPBaseOpt::PrintReport(preview);
    }
    void ExportReport(int kind) override
    {
        ExportCalls << kind;
        if (!StopExport)
            TRPBaseOpt::ExportReport(kind);
    }
    bool ShowChart() override
    {
        ChartSawConditions = FileExists(ConditionFileName());
        ++ChartCount;
        return true;
    }

    QString Condition = QStringLiteral("NAME <> ''");
    QStringList KeyNames, KeyValues, Params;
    int PrepareCount = 0;
    bool StopPrepare = false;
    QList<bool> PrintCalls;
    bool StopPrint = false;
    QList<int> ExportCalls;
    bool StopExport = false;
    int ChartCount = 0;
    bool ChartSawConditions = false;
};

// Answers code lookups by table (the first key the request contains).
class TReportHost : public TFakeHost {
    Q_OBJECT
public:
    TReportHost() { FOnLoadData = TMethod(this, "LoadData"); }
    Q_INVOKABLE void LoadData(TComponent* sender, int kind, const QString& packet, QString& answer)
    {
        if (kind != 1) {
            TFakeHost::LoadData(sender, kind, packet, answer);
            return;
        }
        Requests.append({ kind, packet });
        answer = AdoRowset({ QStringLiteral("F1") }, {});
        for (const auto& [table, rows] : CodeAnswers) {
            if (packet.contains(table))
                answer = rows;
        }
    }
    QStringList CodePackets() const
    {
        QStringList list;
        for (const auto& r : Requests)
            if (r.first == 1)
                list << r.second;
        return list;
    }
    QList<QPair<QString, QString>> CodeAnswers;
};

inline QString Rows(const QStringList& columns, const QList<QStringList>& rows)
{
    return AdoRowset(columns, rows);
}

inline const QString kDemoRows = Rows({ QStringLiteral("NAME") },
    { { QStringLiteral("甲") }, { QStringLiteral("乙") }, { QStringLiteral("丙") } });

class OptionFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Registry = new QTemporaryDir;
        qputenv("ZAM_REGISTRY_USER_DIR",
            QDir(Registry->path()).filePath(QStringLiteral("user")).toUtf8());
        qputenv("ZAM_REGISTRY_SYSTEM_DIR",
            QDir(Registry->path()).filePath(QStringLiteral("system")).toUtf8());
        RegisterFormsModule();
        RegisterReportFrameworkModule();
        TClassRegistry::Register<TfmtReportTest>();
        TClassRegistry::Register<ToptReportTest>();
    }
    static void TearDownTestSuite()
    {
        delete Registry;
        Registry = nullptr;
    }
    void SetUp() override
    {
        Host = new TReportHost;
        // The texts of the IDs shown with an argument name it; the others have none.
        for (const char* id : { "120001002", "120001003", "120001009" })
            Host->Messages.insert(
                QString::fromLatin1(id), QStringLiteral("訊息%1[%s]").arg(QLatin1String(id)));
        for (const char* id : { "120001001", "110001032" })
            Host->Messages.insert(
                QString::fromLatin1(id), QStringLiteral("訊息%1").arg(QLatin1String(id)));
        Root = Dir.path() + u'/';
        TfmtReportTest::WithPicture = false;
        TfmtReportTest::PrintModes.clear();
    }
    void TearDown() override
    {
        Application()->SetFileDialogHook(nullptr);
        if (Form)
            Form->Free();
        delete Host;
    }

    // A packet with the folders below the test folder (Temp without its delimiter) and the
    // Recive section's elements.
    QString Packet(const QString& recive = QString(), const QString& design = QStringLiteral("T"),
        const QString& power = QStringLiteral("TTTTTTTTTT")) const
    {
        return QStringLiteral("<ZAM><ConnectInfo/><UsrInfo ID=\"A001\" Name=\"陳\"/>"
                              "<CompanyInfo ID=\"01\" Name=\"示範公司\"/>"
                              "<PathInfo Install=\"%1\" Temp=\"%1temp\" LastCnd=\"%1LASTCND/\" "
                              "RprFormat=\"%1RPTFORMAT/\" "
                              "Custom=\"%1modify/\" Fax=\"%1FAX\"/>"
                              "<AppInfo Caption=\"測試報表\" AppPower=\"%3\" Name=\"RPTEST\" "
                              "Design=\"%2\" DesignCuser=\"F\"/>"
                              "<Recive>%4</Recive><CommonInfo CAA002=\"T\" CAA003=\"/\"/></ZAM>")
            .arg(Root, design, power, CData(recive));
    }
    // The Recive values as the host writes them: each element's text in a CDATA section.
    static QString CData(const QString& recive)
    {
        QString text = recive;
        static const QRegularExpression element(QStringLiteral("<(_\\w+)>([^<]*)</\\1>"));
        return text.replace(element, QStringLiteral("<\\1><![CDATA[\\2]]></\\1>"));
    }
    // Creates the form and gives it the packet; the test program ran its stand-alone
    // initialisation already at creation.
    template <class T = ToptReportTest> T* MakeForm(const QString& packet)
    {
        auto* form = TClassRegistry::Create<T>(Host);
        Form = form;
        Host->Requests.clear();
        form->SetMetaphor(packet);
        // Shown modally unless the initialisation says otherwise, as the host's show call does.
        form->SetShowStyleValue(1);
        form->InitForm();
        return form;
    }
    ToptReportTest* Opt() const { return qobject_cast<ToptReportTest*>(Form.data()); }
    void WriteFile(const QString& relative, const QByteArray& bytes = "x") const
    {
        const QString path = Root + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadFile(const QString& relative) const
    {
        QFile f(Root + relative);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList ShownTexts() const { return Messages.Texts(); }
    QStringList DemoStatements() const
    {
        QStringList list;
        for (const QString& sql : Host->Statements())
            if (sql.contains(QLatin1String("from DEMO")))
                list << sql;
        return list;
    }

    static inline QTemporaryDir* Registry = nullptr;
    QTemporaryDir Dir;
    QString Root;
    TReportHost* Host = nullptr;
    TMessageRecorder Messages;
    QPointer<TRPBaseOpt> Form;
};
