// TRPBaseFmt: the page recipients, the send-out through the send-out library, the send log and
// the page pictures. Layer: report.
#include "data/urADODataSet.h"
#include "host/LibWTS.h"
#include "host/urDecoder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/comctrls/TProgressBar.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "platform/db/fields/TField.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/export/TQRHTMLExportFilter.h"
#include "platform/report/pages/TQRPageRenderer.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/DynamicLibrary.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TextFunctions.h"
#include "report/RPBaseFmtF.h"
#include "report/RPConvPicF.h"
#include "report/SendOutIntf.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <memory>

namespace {

// Runs the given action when the scope is left, by a return or an exception alike. It cannot be
// copied, so the action runs once. It runs inside a destructor, so an exception escaping from it
// would end the program.
template <class F> class TFinally {
public:
    explicit TFinally(F f)
        : FAction(std::move(f))
    {
    }
    ~TFinally() { FAction(); }
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

private:
    F FAction;
};

const QString kSendWireName = QStringLiteral("SendWire.dll");
const QString kPictureLibraryName = QStringLiteral("LVBmpToFile.dll");
// The picture library's name buffer holds this many characters; names longer than the limit
// are refused before the library is asked.
constexpr int kNameBufferChars = 256;
// Counted in UTF-16 units, each of which takes at most three bytes in UTF-8. The longest accepted
// name is thus 750 bytes and fits the 1024-byte buffer of CallPictureLibrary with its closing
// zero.
constexpr int kNameLimit = 250;

// A library of the installation's BIN folder exists under the host's name ("SendWire.dll") or
// in this platform's own form beside it ("libSendWire.so").
bool LibraryFileExists(const QString& fileName)
{
    if (FileExists(fileName))
        return true;
    const QString base = ExtractFileName(fileName);
    const QString stem
        = base.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) ? base.chopped(4) : base;
    // BIN/SendWire.dll is also looked for as BIN/libSendWire.so. This only answers whether a file
    // is there: the callers still hand the .dll name to LoadLibrary.
    return FileExists(
        ExtractFilePath(fileName) + QStringLiteral("lib") + stem + QStringLiteral(".so"));
}

// Column names of a lookup definition go into the statement as they are: only plain names
// (letters, digits, underscore) are taken, so a definition can never carry other SQL.
bool IsPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    // isLetterOrNumber alone would accept letters and digits of every script; the limit of 0x80
    // narrows it to ASCII.
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('_'))
            return false;
    return true;
}

// The report title as a file name in the temporary folder: characters a file name cannot hold
// (and path separators) become "_".
QString TitleFileName(const QString& title)
{
    QString name = title;
    // Each bad character is replaced one for one: "A/B: 1" becomes "A_B_ 1". An empty title
    // becomes "report", and so do "." and "..", which would name folders.
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("report");
    return name;
}

// A text as one column of the send log: tabs and line breaks would break the columns.
QString LogColumn(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return out;
}

void ShowLibraryError(const QString& text)
{
    Application()->MessageBox(text, QStringLiteral("Error"), MB::OK | MB::ICONERROR);
}

}

// A library that is missing, cannot be loaded, lacks its export or gives no send-out interface
// has sent nothing: the same message in each case and a failed send-out, never a silent success.
static bool RunSendOutLibrary(TRPBaseFmt* form, int kind)
{
    const QString fileName = IncludeTrailingPathDelimiter(form->EnvironmentValue(6))
        + QStringLiteral("BIN/") + kSendWireName;
    const QString failure = QStringLiteral("Load DLL Error ") + kSendWireName;
    if (!LibraryFileExists(fileName)) {
        ShowLibraryError(failure);
        return false;
    }
    HMODULE module = LoadLibrary(fileName);
    if (!module) {
        ShowLibraryError(failure);
        return false;
    }
    TComponent* component = nullptr;
    ISendOut* sendOut = nullptr;
    QString logText;
    // Set only after the library's SendOut has returned. The earlier steps fall through on null,
    // so a missing export, component or interface ends in the single message below. True means the
    // call was made; it does not say that anything was delivered.
    bool called = false;
    {
        // The order matters: the interface is released and the component deleted while the module
        // is still loaded, because their code lives in it. The log text is written first, and also
        // when SendOut throws. The variables used here are declared outside the block so that they
        // outlive this object.
        TFinally unload([&] {
            if (!logText.isEmpty())
                form->WriteSendLog(logText);
            if (sendOut)
                sendOut->_Release();
            delete component;
            FreeLibrary(module);
        });
        auto getComponent
            = reinterpret_cast<TGetSendOutComp>(GetProcAddress(module, "GetSendOutComp"));
        if (getComponent)
            component = getComponent();
        void* object = nullptr;
        // Asks the component for the interface by its identifier. The answer is already the
        // interface's own address, or null when the component does not implement it, which is why
        // the static_cast from void* is valid.
        if (component)
            object = component->qt_metacast(SENDOUT_INTERFACE_ID);
        sendOut = static_cast<ISendOut*>(object);
        if (sendOut) {
            // Balanced by the _Release in the unload action, which runs only when sendOut was set.
            sendOut->_AddRef();
            const QString title = form->QuickRep1()->ReportTitle();
            const QString temp = IncludeTrailingPathDelimiter(form->EnvironmentValue(9));
            std::unique_ptr<TQRHTMLExportFilter> html;
            // Only e-mail gets an HTML filter; a fax passes null. The title "A/B" gives the file
            // A_B.HTM in the folder of EnvironmentValue(9). The filter is destroyed at the end of
            // this block, before the library is unloaded.
            if (kind == 1)
                html = std::make_unique<TQRHTMLExportFilter>(
                    temp + TitleFileName(title) + QStringLiteral(".HTM"));
            const TSendOutHookProvider hooks
                = [form](TMethod& first, TMethod& second) { form->GetSendOutHooks(first, second); };
            sendOut->SendOut(form->QuickRep1(), title, form->Recipients,
                kind == 1 ? SendOutMode::EMail : SendOutMode::Fax, temp, html.get(), hooks,
                form->EnvironmentValue(0), form->SendFlag, logText);
            called = true;
        }
    }
    if (!called)
        ShowLibraryError(failure);
    return called;
}

// ---- recipients ----

void TRPBaseFmt::AddRecipientPage(
    int pageNumber, const QString& key, const QString& email, const QString& fax)
{
    QString k = key, mail = email, number = fax;
    // A successful lookup replaces the e-mail and fax passed in, but the caller's key wins over
    // the one found. When the lookup fails, the page is still recorded if the caller gave all
    // three values; otherwise it is dropped without a message.
    if (!RecipientLookups.isEmpty()) {
        TRecipientAnswer answer;
        if (LookupRecipient(answer)) {
            mail = answer.EMail;
            number = answer.Fax;
            if (k.isEmpty())
                k = answer.Key;
        } else if (mail.isEmpty() || number.isEmpty() || k.isEmpty()) {
            return;
        }
    }
    // Pages 1 and 3 for key K1 give "K1=mail|fax|1" and then "K1=mail|fax|1,3". The first call for
    // a key fixes its e-mail and fax; later calls only append their page number, which works
    // because the page list is the last part.
    const int line = Recipients->IndexOfName(k);
    if (line < 0)
        Recipients->Add(k + QLatin1Char('=') + mail + QLatin1Char('|') + number + QLatin1Char('|')
            + QString::number(pageNumber));
    else
        Recipients->Put(
            line, Recipients->Get(line) + QLatin1Char(',') + QString::number(pageNumber));
}

bool TRPBaseFmt::LookupRecipient(TRecipientAnswer& answer)
{
    if (RecipientLookups.isEmpty() || !urADODataSet1())
        return false;
    // The rows of all lookup tables are fetched once and kept; each later record only changes the
    // filter. If the answer cannot be loaded, the inactive data set stays, so later calls return
    // false without asking the host again.
    if (!RecipientLookupData) {
        QStringList parts;
        // The aliases give every table the same three columns, so one UNION can join them. A
        // definition with an unusual name is left out of the statement. LinkField is not checked
        // because it goes to FindField and not into the SQL.
        for (const TRecipientLookup& d : RecipientLookups)
            if (IsPlainName(d.Table) && IsPlainName(d.KeyColumn) && IsPlainName(d.FaxColumn)
                && IsPlainName(d.MailColumn))
                parts.append(QStringLiteral("select ") + d.KeyColumn + QStringLiteral(" as fKey, ")
                    + d.FaxColumn + QStringLiteral(" as Fax, ") + d.MailColumn
                    + QStringLiteral(" as eMail from ") + d.Table);
        if (parts.isEmpty() || !Decoder())
            return false;
        QString answerXml;
        Decoder()->RunSql(parts.join(QStringLiteral(" UNION ")), 0, answerXml);
        RecipientLookupData = new TurADODataSet(this);
        RecipientLookupData->LoadFromXML(answerXml);
    }
    if (!RecipientLookupData->Active())
        return false;
    QStringList conditions;
    QString lastKey;
    // One condition per definition: link fields holding K1 and K2 give fKey = 'K1' or fKey = 'K2'.
    // A field the report data set lacks counts as an empty key. QuotedStr keeps a quote inside a
    // key from ending the literal.
    for (const TRecipientLookup& d : RecipientLookups) {
        TField* field = urADODataSet1()->FindField(d.LinkField);
        lastKey = field ? field->AsString() : QString();
        conditions.append(QStringLiteral("fKey = ") + QuotedStr(lastKey));
    }
    // The filter of the previous record is switched off before the new text is set. IsEmpty then
    // tells whether any row matches the new keys.
    RecipientLookupData->SetFiltered(false);
    RecipientLookupData->SetFilter(conditions.join(QStringLiteral(" or ")));
    RecipientLookupData->SetFiltered(true);
    if (RecipientLookupData->IsEmpty())
        return false;
    TField* mail = RecipientLookupData->FindField(QStringLiteral("eMail"));
    TField* fax = RecipientLookupData->FindField(QStringLiteral("Fax"));
    answer.EMail = (mail ? mail->AsString() : QString()).left(99);
    answer.Fax = (fax ? fax->AsString() : QString()).left(12);
    answer.Key = lastKey.left(20);
    return true;
}

// ---- send-out ----

bool TRPBaseFmt::SendOut(int kind)
{
    if (kind != 1 && kind != 2)
        return false;
    TQRPrinter* printer = QuickRep1()->QRPrinter();
    // Finished pages are reused, for instance those of an open preview. Otherwise they are
    // generated now, which also clears Recipients and lets the report fill it again, so the list
    // belongs to the pages being sent.
    if (printer->PageCount() == 0 || !printer->Complete()) {
        if (!GeneratePages())
            return false;
        printer = QuickRep1()->QRPrinter();
        if (!printer->Complete())
            return false;
    }
    // Without recipients the library is not loaded and no message appears; the caller only gets
    // false.
    if (Recipients->Count() == 0)
        return false;
    OpenSendLog();
    // The log has to be open before the library runs, since RunSendOutLibrary writes its text
    // through WriteSendLog. It is closed on every way out, exceptions included.
    TFinally close([this] { CloseSendLog(); });
    return RunSendOutLibrary(this, kind);
}

// Unlike SendOut, this neither generates pages nor opens the log, and it drops the result. With no
// log open, WriteSendLog does nothing. The kind is not checked: any value other than 1 goes out as
// a fax.
void TRPBaseFmt::CallSendOutLibrary(int kind) { RunSendOutLibrary(this, kind); }

// ---- the send log ----

void TRPBaseFmt::OpenSendLog()
{
    CloseSendLog();
    const QString folder
        = IncludeTrailingPathDelimiter(EnvironmentValue(6)) + QStringLiteral("LOG/");
    QString logName = folder + QStringLiteral("Sendout.Log");
    {
        // Creating and removing a small file shows whether this user may write in the LOG folder.
        // If not, the log goes to the path UserFilePath gives.
        QFile test(folder + QStringLiteral("Test_##_.Tes"));
        if (test.open(QIODevice::WriteOnly)) {
            test.close();
            test.remove();
        } else {
            logName = UserFilePath(logName, false);
        }
    }
    // Appending (O_APPEND) puts every line at the end even when another workstation writes the
    // same log at the same time; nothing is ever rewritten.
    auto* log = new QFile(logName, this);
    // Unbuffered hands each write straight to the system, which the one-write-per-line rule of
    // WriteSendLog relies on. If the file cannot be opened, SendLog stays null and the send-out
    // goes on without a log.
    if (!log->open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        delete log;
        return;
    }
    SendLog = log;
}

void TRPBaseFmt::CloseSendLog()
{
    if (!SendLog)
        return;
    SendLog->close();
    delete SendLog;
    SendLog = nullptr;
}

void TRPBaseFmt::WriteSendLog(const QString& text)
{
    if (!SendLog)
        return;
    // Five columns parted by tabs: the time, environment values 4, 2 and 0, and the text. A
    // library text of several lines becomes one line through LogColumn.
    const QString line
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))
        + QLatin1Char('\t') + LogColumn(EnvironmentValue(4)) + QLatin1Char('\t')
        + LogColumn(EnvironmentValue(2)) + QLatin1Char('\t') + LogColumn(EnvironmentValue(0))
        + QLatin1Char('\t') + LogColumn(text) + QStringLiteral("\r\n");
    // One write a line, so that lines of two writers never interleave.
    SendLog->write(Big5::Encode(line));
}

void TRPBaseFmt::GetSendOutHooks(TMethod& firstHook, TMethod& secondHook)
{
    // The hooks are bound by name, so these strings must match the invokable methods of the class;
    // the compiler does not notice when one is renamed.
    firstHook = TMethod(this, "SendOutFirstHook");
    secondHook = TMethod(this, "SendOutSecondHook");
}

// ---- page pictures ----

bool TRPBaseFmt::ConvertPagesToPictures(const QString& baseName, int format)
{
    // Remembers whether this call made the pages. Only then is the printer's previewing state
    // ended afterwards; pages that were already there, perhaps shown in a preview, are left as
    // they are.
    bool generatedHere = false;
    TQRPrinter* printer = QuickRep1()->QRPrinter();
    if (printer->PageCount() == 0 || !printer->Complete()) {
        if (!GeneratePages())
            return false;
        generatedHere = true;
        printer = QuickRep1()->QRPrinter();
    }
    const bool wasEnabled = Enabled();
    // The loop below processes messages, so the form is disabled to keep the user from starting
    // something else in it. The previous state is put back, not simply "enabled".
    SetEnabled(false);
    CancelRequested = false;
    bool result = false;
    const int count = printer->PageCount();
    {
        TFinally restore([&] {
            if (generatedHere)
                QuickRep1()->QRPrinter()->SetPreviewing(false);
            if (ConvertWindow)
                delete ConvertWindow.data();
            SetEnabled(wasEnabled);
        });
        if (!ConvertWindow)
            ConvertWindow = TClassRegistry::Create<TfrmConvPic>(this);
        auto* window = qobject_cast<TfrmConvPic*>(ConvertWindow.data());
        window->Show();
        window->ProgressBar1()->SetMin(1);
        // The bar starts at 1, so the maximum is kept at 1 or more even when there are no pages.
        // In that case the loop does not run, result stays false and the failure message appears.
        window->ProgressBar1()->SetMax(qMax(1, count));
        for (int i = 1; i <= count; ++i) {
            window->ProgressBar1()->SetPosition(i);
            window->lblState()->SetCaption(QStringLiteral("%1/%2").arg(i).arg(count));
            window->Repaint();
            // With baseName "out", page 3 becomes "out3", and format 0 adds ".bmp". The first page
            // that fails ends the loop; pictures already written are not removed.
            result = PageToPicture(baseName + QString::number(i), format, i);
            if (!result)
                break;
            // Lets a click on cancel be handled, which is why CancelRequested is tested right
            // after it. A cancel takes effect between pages, not within one.
            Application()->ProcessMessages();
            if (CancelRequested)
                break;
        }
    }
    // A cancelled or failed conversion is reported as the failure it is.
    if (CancelRequested)
        result = false;
    if (result)
        Application()->MessageBox(
            QStringLiteral("轉圖檔成功! 共有") + QString::number(count) + QStringLiteral("個圖檔"),
            Caption(), MB::OK);
    else
        Application()->MessageBox(QStringLiteral("轉圖檔失敗!"), Caption(), MB::OK);
    return result;
}

bool TRPBaseFmt::PageToPicture(const QString& fileName, int format, int pageNumber)
{
    if (PictureDpi < 1)
        PictureDpi = 96;
    try {
        TQRPrinter* printer = QuickRep1()->QRPrinter();
        // Page numbers start at 1 here, while RenderPageImage below counts from 0.
        if (pageNumber < 1 || pageNumber > printer->PageCount())
            return false;
        const QSize size = PagePixelSize(
            QSizeF(printer->PaperWidthValue(pageNumber), printer->PaperLengthValue(pageNumber)),
            PictureDpi, PictureDpi);
        if (size.isEmpty())
            return false;
        QImage bitmap(size, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        {
            const QImage page
                = RenderPageImage(*printer->Pages(), pageNumber - 1, PictureDpi, PictureDpi);
            // The painter must be finished before the bitmap is saved or handed on, hence the
            // inner block. Drawing into the full rectangle scales the page when the rendered image
            // differs in size from the computed one.
            QPainter painter(&bitmap);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(QPoint(0, 0), size), page);
        }
        // An inch is 0.0254 metres, so 96 dots per inch become 3780 dots per metre. Storing it
        // lets the picture keep the paper's real size.
        const int dotsPerMetre = qRound(PictureDpi / 0.0254);
        bitmap.setDotsPerMeterX(dotsPerMetre);
        bitmap.setDotsPerMeterY(dotsPerMetre);
        if (format == 0) {
            // QSaveFile writes to a temporary file and puts it in place only on commit, so a
            // failed save leaves an existing picture untouched.
            QSaveFile file(fileName + QStringLiteral(".bmp"));
            return file.open(QIODevice::WriteOnly) && bitmap.save(&file, "BMP") && file.commit();
        }
        // The library may change the name it is given; the copy takes that, and the changed name
        // is not used further.
        QString name = fileName;
        return CallPictureLibrary(bitmap, format, name) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

int TRPBaseFmt::CallPictureLibrary(const QImage& bitmap, int format, QString& fileName)
{
    if (fileName.size() > kNameLimit)
        return -1;
    const QString libraryName = IncludeTrailingPathDelimiter(EnvironmentValue(6))
        + QStringLiteral("BIN/") + kPictureLibraryName;
    if (!LibraryFileExists(libraryName)) {
        ShowLibraryError(QStringLiteral("Can't found DLL file ") + libraryName);
        return -1;
    }
    HMODULE module = LoadLibrary(libraryName);
    if (!module) {
        // Read at once, before another system call can replace the error code.
        const int code = GetLastError();
        ShowLibraryError(QStringLiteral("Load DLL Error %1").arg(code));
        return code;
    }
    TFinally unload([module] { FreeLibrary(module); });
    using TBMPToFile = int (*)(const QImage*, int, char*, int);
    auto bmpToFile = reinterpret_cast<TBMPToFile>(GetProcAddress(module, "BMPToFile"));
    if (!bmpToFile)
        return -1;
    // The buffer holds kNameBufferChars characters in UTF-8 (up to four bytes each).
    QByteArray buffer(kNameBufferChars * 4, '\0');
    const QByteArray name = fileName.toUtf8();
    // The copy brings no closing zero; the zero-filled buffer supplies it.
    std::memcpy(buffer.data(), name.constData(), size_t(name.size()));
    const int result = bmpToFile(&bitmap, format, buffer.data(), kNameBufferChars);
    // Guarantees an end for fromUtf8, which reads up to the first zero, even if the library filled
    // the whole buffer.
    buffer[buffer.size() - 1] = '\0';
    fileName = QString::fromUtf8(buffer.constData());
    return result;
}
