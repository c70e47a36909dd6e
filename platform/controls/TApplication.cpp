// Application and Screen. Layer: platform/controls.
#include "platform/controls/TApplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

// Provides the process-wide application and screen objects and the services behind them: command
// line, exception reporting, message boxes, cursor and form list. Both objects are made on the
// first call and are never deleted, so the pointers stay valid until the process ends. An
// exception caught elsewhere goes through HandleException to the assigned handler or to
// ShowException, which ends in MessageBox. MessageBox asks the message hook before it builds a
// window.
TApplication* Application()
{
    static TApplication* app = new TApplication;
    return app;
}

TScreen* Screen()
{
    static TScreen* screen = new TScreen;
    return screen;
}

QString TApplication::ExeName() const { return QFileInfo(ParamStr(0)).absoluteFilePath(); }

int TApplication::ParamCount() const
{
    // The flag, not the list's size, decides the source, so a host may set an empty command line.
    // The program name is not counted: three entries give 2, and an empty list gives 0 rather than
    // -1.
    const QStringList args = FHasArguments ? FArguments : QCoreApplication::arguments();
    return qMax(0, int(args.size()) - 1);
}

QString TApplication::ParamStr(int index) const
{
    const QStringList args = FHasArguments ? FArguments : QCoreApplication::arguments();
    return index >= 0 && index < args.size() ? args.at(index) : QString();
}

void TApplication::HandleException(TObject* sender)
{
    // Outside a catch block there is no current exception, and the call does nothing.
    std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    try {
        // Throwing it again lets the catch clauses sort it by type. EAbort stands first so that
        // the silent case is settled before the clauses that report.
        std::rethrow_exception(current);
    } catch (const EAbort&) {
        return;
    } catch (Exception& e) {
        if (!FOnException.IsEmpty()) {
            FOnException(sender, e);
            return;
        }
        ShowException(e);
    } catch (const std::exception& e) {
        // The handler takes an Exception, so a standard exception is wrapped in one, its text read
        // as UTF-8.
        Exception wrapped(QString::fromUtf8(e.what()));
        if (!FOnException.IsEmpty()) {
            FOnException(sender, wrapped);
            return;
        }
        ShowException(e);
    } catch (...) {
        Exception wrapped(QStringLiteral("Unknown error"));
        ShowException(wrapped);
    }
}

void TApplication::ShowException(const std::exception& e)
{
    const auto* ex = dynamic_cast<const Exception*>(&e);
    QString text = ex ? ex->Message() : QString::fromUtf8(e.what());
    text = text.trimmed();
    // "Disk full" is shown as "Disk full."; an empty message stays empty.
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    MessageBox(text, FTitle, MB::OK | MB::ICONERROR);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

int TApplication::MessageBox(const QString& text, const QString& caption, int flags)
{
    // The flags pack three fields into hex digits: buttons lowest, icon next, default button
    // third. YESNO | ICONQUESTION | DEFBUTTON2 is 0x124, which gives buttons 4 and index 1, hence
    // IDNO as the default.
    const int buttons = flags & 0xF;
    const int defIndex = (flags >> 8) & 0xF;
    QList<int> answers;
    switch (buttons) {
    case MB::OKCANCEL:
        answers = { IDOK, IDCANCEL };
        break;
    case MB::ABORTRETRYIGNORE:
        answers = { IDABORT, IDRETRY, IDIGNORE };
        break;
    case MB::YESNOCANCEL:
        answers = { IDYES, IDNO, IDCANCEL };
        break;
    case MB::YESNO:
        answers = { IDYES, IDNO };
        break;
    case MB::RETRYCANCEL:
        answers = { IDRETRY, IDCANCEL };
        break;
    default:
        answers = { IDOK };
        break;
    }
    // An index past the last button falls back to the first: OKCANCEL with DEFBUTTON3 asks for
    // index 2 of two answers and gets IDOK.
    const int defaultAnswer = answers.value(defIndex, answers.first());
    // The hook runs before any widget is made, so a host without a display can answer.
    if (FMessageHook)
        return FMessageHook(caption, text, flags, defaultAnswer);
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    // The icon digit is compared as a whole. Testing bits would fail, since ICONWARNING (0x30)
    // contains the bits of both ICONERROR and ICONQUESTION.
    switch (flags & 0xF0) {
    case MB::ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB::ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB::ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB::ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    QHash<QAbstractButton*, int> map;
    for (int a : answers) {
        QMessageBox::StandardButton b = a == IDOK ? QMessageBox::Ok
            : a == IDCANCEL                       ? QMessageBox::Cancel
            : a == IDABORT                        ? QMessageBox::Abort
            : a == IDRETRY                        ? QMessageBox::Retry
            : a == IDIGNORE                       ? QMessageBox::Ignore
            : a == IDYES                          ? QMessageBox::Yes
                                                  : QMessageBox::No;
        QPushButton* button = box.addButton(b);
        map.insert(button, a);
        if (a == defaultAnswer)
            box.setDefaultButton(button);
    }
    box.exec();
    // If no known button was clicked, the answer is cancel where the box offers it, else the
    // default.
    return map.value(box.clickedButton(), answers.contains(IDCANCEL) ? IDCANCEL : defaultAnswer);
}

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == FCursor)
        return;
    // Qt keeps override cursors on a stack. The old entry is popped before a new one is pushed, so
    // this class holds at most one, and none for crDefault.
    if (FCursor != crDefault)
        QGuiApplication::restoreOverrideCursor();
    FCursor = cursor;
    if (cursor != crDefault)
        QGuiApplication::setOverrideCursor(QCursor(QtCursorFrom(cursor)));
}

void TScreen::AddForm(TCustomForm* form)
{
    if (!FForms.contains(form))
        FForms.append(form);
}

void TScreen::RemoveForm(TCustomForm* form)
{
    FForms.removeAll(form);
    // The active form must not outlive its entry in the list.
    if (FActiveForm == form)
        FActiveForm = nullptr;
}

int TScreen::Width() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen the size is taken as 1024 by 768.
    return s ? s->geometry().width() : 1024;
}

int TScreen::Height() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

QStringList TScreen::Fonts() const { return QFontDatabase::families(); }
