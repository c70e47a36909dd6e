// Application and Screen: the process-wide application object (main form, exception handler,
// pending events, command line, message hook) and the screen (cursor, forms, active form).
// Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/TCustomForm.h"

#include <QStringList>

#include <exception>
#include <functional>

class TCommonDialog;
class TOpenDialog;

class TApplication : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Hint MEMBER FHint)
    Q_PROPERTY(TMethod OnException MEMBER FOnException)
public:
    explicit TApplication(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }

    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* form) { FMainForm = form; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }
    QString ExeName() const;

    // The command line: ParamStr(0) is the program, then its arguments. A host may set its own.
    int ParamCount() const;
    QString ParamStr(int index) const;
    void SetCommandLine(const QStringList& arguments)
    {
        FArguments = arguments;
        FHasArguments = true;
    }

    // Handles the exception being handled now (call inside a catch block): OnException when
    // assigned, else ShowException; EAbort is silent.
    void HandleException(TObject* sender);
    void ShowException(const std::exception& e);
    void ProcessMessages();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }

    // Every message box and message dialog asks this hook first when it is set (a headless host
    // prints the message and answers for the user): caption, text, the box's flags, and the
    // button it would answer by default; the hook returns the button pressed (mrOk, mrYes...).
    using TMessageHook = std::function<int(
        const QString& caption, const QString& text, int flags, int defaultResult)>;
    void SetMessageHook(TMessageHook hook) { FMessageHook = std::move(hook); }
    const TMessageHook& MessageHook() const { return FMessageHook; }
    // The class library's Application.MessageBox: MB_ flags, answers IDOK, IDYES ... (1..7).
    int MessageBox(const QString& text, const QString& caption, int flags);

    // Hooks that answer the standard dialogs without a window (tests, headless hosts). With a
    // hook set, the dialog's Execute asks it instead of showing itself: the file-dialog hook gets
    // the open or save dialog (its Title, Filter, FilterIndex, InitialDir, FileName, DefaultExt,
    // Options), may set its FileName, Files and FilterIndex, and answers whether the user
    // confirmed; the dialog hook does the same for the other common dialogs (font, colour); the
    // input hook answers InputQuery and InputBox with the value the user typed.
    using TFileDialogHook = std::function<bool(TOpenDialog* dialog)>;
    using TDialogHook = std::function<bool(TCommonDialog* dialog)>;
    using TInputHook
        = std::function<bool(const QString& caption, const QString& prompt, QString& value)>;
    void SetFileDialogHook(TFileDialogHook hook) { FFileDialogHook = std::move(hook); }
    const TFileDialogHook& FileDialogHook() const { return FFileDialogHook; }
    void SetDialogHook(TDialogHook hook) { FDialogHook = std::move(hook); }
    const TDialogHook& DialogHook() const { return FDialogHook; }
    void SetInputHook(TInputHook hook) { FInputHook = std::move(hook); }
    const TInputHook& InputHook() const { return FInputHook; }

    TMethod FOnException;

private:
    TWeak<TCustomForm> FMainForm;
    QString FTitle;
    QString FHint;
    QStringList FArguments;
    bool FHasArguments = false;
    bool FTerminated = false;
    TMessageHook FMessageHook;
    TFileDialogHook FFileDialogHook;
    TDialogHook FDialogHook;
    TInputHook FInputHook;
};

class TScreen : public TComponent {
    Q_OBJECT
public:
    explicit TScreen(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }

    TCursor Cursor() const { return FCursor; }
    // Sets the cursor of the whole application (crHourGlass while long work runs).
    void SetCursor(TCursor cursor);
    TCustomForm* ActiveForm() const { return FActiveForm; }
    void SetActiveForm(TCustomForm* form) { FActiveForm = form; }
    int FormCount() const { return int(FForms.size()); }
    TCustomForm* Forms(int index) const { return FForms.at(index); }
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    int PixelsPerInch() const { return 96; }
    int Width() const;
    int Height() const;
    QStringList Fonts() const;

private:
    TCursor FCursor = crDefault;
    TWeak<TCustomForm> FActiveForm;
    QList<TCustomForm*> FForms;
};

TApplication* Application();
TScreen* Screen();

// Message box flags and answers of the class library.
namespace MB {
constexpr int OK = 0x0, OKCANCEL = 0x1, ABORTRETRYIGNORE = 0x2, YESNOCANCEL = 0x3, YESNO = 0x4,
              RETRYCANCEL = 0x5, ICONERROR = 0x10, ICONQUESTION = 0x20, ICONWARNING = 0x30,
              ICONINFORMATION = 0x40, DEFBUTTON1 = 0x0, DEFBUTTON2 = 0x100, DEFBUTTON3 = 0x200;
}
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
