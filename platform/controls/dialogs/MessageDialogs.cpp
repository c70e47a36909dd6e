// The message dialog and the input boxes. Layer: platform/controls.
#include "platform/controls/dialogs/MessageDialogs.h"

#include "platform/controls/TApplication.h"

#include <QFileInfo>
#include <QHash>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Builds message and input boxes on Qt, unless an application hook answers in their place.
// MessageDlg picks a caption and goes on to MessageDlgCaptioned, which works out the default and
// cancel buttons, then either calls the hook with MB flags or shows a QMessageBox and maps the
// pressed button to a modal result. This array fixes the order in which buttons are added and in
// which the fallback default is sought, so a button missing here would never appear.
constexpr TMsgDlgBtn kButtonOrder[] = { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore,
    mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

QString ButtonCaption(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes:
        return QStringLiteral("&Yes");
    case mbNo:
        return QStringLiteral("&No");
    case mbOK:
        return QStringLiteral("OK");
    case mbCancel:
        return QStringLiteral("Cancel");
    case mbAbort:
        return QStringLiteral("&Abort");
    case mbRetry:
        return QStringLiteral("&Retry");
    case mbIgnore:
        return QStringLiteral("&Ignore");
    case mbAll:
        return QStringLiteral("&All");
    case mbNoToAll:
        // The accelerator is "o", since "&No" already takes "N" and both can stand in one box.
        return QStringLiteral("N&o to All");
    case mbYesToAll:
        return QStringLiteral("Yes to &All");
    case mbHelp:
        return QStringLiteral("&Help");
    case mbClose:
        return QStringLiteral("&Close");
    }
    return QString();
}

}

QString MessageDlgCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    case mtCustom:
        break;
    }
    const QString title = Application()->Title();
    // Without a title, the program's file name less its last suffix serves: "ledger.v2.exe" gives
    // "ledger.v2".
    return title.isEmpty() ? QFileInfo(Application()->ExeName()).completeBaseName() : title;
}

TMsgDlgBtn MessageDlgDefaultButton(TMsgDlgButtons buttons)
{
    if (buttons.testFlag(mbOK))
        return mbOK;
    if (buttons.testFlag(mbYes))
        return mbYes;
    if (buttons.testFlag(mbRetry))
        return mbRetry;
    // For sets without OK, Yes or Retry, the first button in display order wins: No and Cancel
    // give No.
    for (TMsgDlgBtn b : kButtonOrder)
        if (buttons.testFlag(b))
            return b;
    return mbOK;
}

TMsgDlgBtn MessageDlgCancelButton(TMsgDlgButtons buttons)
{
    if (buttons.testFlag(mbCancel))
        return mbCancel;
    if (buttons.testFlag(mbNo))
        return mbNo;
    return mbOK;
}

TModalResult ModalResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbClose:
        return mrClose;
    case mbHelp:
        return mrNone;
    }
    return mrNone;
}

// Translates type and buttons for the hook; the QMessageBox path does not use these flags.
int MessageDlgFlags(TMsgDlgType type, TMsgDlgButtons buttons)
{
    int flags = 0;
    switch (type) {
    case mtWarning:
        flags |= MB::ICONWARNING;
        break;
    case mtError:
        flags |= MB::ICONERROR;
        break;
    case mtInformation:
        flags |= MB::ICONINFORMATION;
        break;
    case mtConfirmation:
        flags |= MB::ICONQUESTION;
        break;
    case mtCustom:
        break;
    }
    const bool yes = buttons.testFlag(mbYes), no = buttons.testFlag(mbNo),
               cancel = buttons.testFlag(mbCancel);
    // The three-button set is tested before Yes/No, which would otherwise match it and lose
    // Cancel. Further buttons are ignored, so Yes, No and Help give YESNO. A set that matches no
    // branch, such as OK alone, adds no button flag.
    if (yes && no && cancel)
        flags |= MB::YESNOCANCEL;
    else if (yes && no)
        flags |= MB::YESNO;
    else if (buttons.testFlag(mbAbort) && buttons.testFlag(mbRetry) && buttons.testFlag(mbIgnore))
        flags |= MB::ABORTRETRYIGNORE;
    else if (buttons.testFlag(mbRetry) && cancel)
        flags |= MB::RETRYCANCEL;
    else if (buttons.testFlag(mbOK) && cancel)
        flags |= MB::OKCANCEL;
    return flags;
}

TModalResult MessageDlgCaptioned(const QString& caption, const QString& message, TMsgDlgType type,
    TMsgDlgButtons buttons, int helpContext)
{
    Q_UNUSED(helpContext);
    // An empty set would give a box without buttons, so it becomes OK.
    if (!buttons)
        buttons = mbOK;
    const TModalResult defaultResult = ModalResultOf(MessageDlgDefaultButton(buttons));
    // The hook is asked before any widget is made, so this path needs no display.
    if (const auto& hook = Application()->MessageHook())
        return hook(caption, message, MessageDlgFlags(type, buttons), defaultResult);
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(message);
    switch (type) {
    case mtWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case mtError:
        box.setIcon(QMessageBox::Critical);
        break;
    case mtInformation:
        box.setIcon(QMessageBox::Information);
        break;
    case mtConfirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case mtCustom:
        break;
    }
    // Every button gets the same role below, so this table is what tells which result the pressed
    // one stands for.
    QHash<QAbstractButton*, TModalResult> results;
    const TMsgDlgBtn def = MessageDlgDefaultButton(buttons), esc = MessageDlgCancelButton(buttons);
    for (TMsgDlgBtn b : kButtonOrder) {
        if (!buttons.testFlag(b))
            continue;
        QPushButton* button = box.addButton(ButtonCaption(b), QMessageBox::ActionRole);
        results.insert(button, ModalResultOf(b));
        if (b == def)
            box.setDefaultButton(button);
        if (b == esc)
            box.setEscapeButton(button);
    }
    box.exec();
    // A clicked button that is not in the table, or none at all, counts as cancel: for Yes and No
    // that is mrNo.
    return results.value(box.clickedButton(), ModalResultOf(esc));
}

TModalResult MessageDlg(
    const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    return MessageDlgCaptioned(MessageDlgCaption(type), message, type, buttons, helpContext);
}

void ShowMessage(const QString& message) { MessageDlg(message, mtCustom, mbOK); }

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    if (const auto& hook = Application()->InputHook()) {
        // The hook works on a copy, so whatever it writes before refusing does not reach the
        // caller's value.
        QString answer = value;
        if (!hook(caption, prompt, answer))
            return false;
        value = answer;
        return true;
    }
    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QString value = defaultValue;
    // The answer can be ignored, because InputQuery leaves value at the default when the user
    // cancels.
    InputQuery(caption, prompt, value);
    return value;
}
