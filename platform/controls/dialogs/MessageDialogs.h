// The standard message dialog and the input boxes: MessageDlg, ShowMessage, InputBox and
// InputQuery. All of them ask the application's hooks first (MessageHook, InputHook) when one is
// set, so a headless host answers them. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/ControlTypes.h"

#include <QString>

// The dialog's caption for a message type: "Warning", "Error", "Information", "Confirm"; the
// application's title for mtCustom.
QString MessageDlgCaption(TMsgDlgType type);
// The button whose result Enter gives (OK, else Yes, else Retry) and the one Esc gives (Cancel,
// else No, else OK).
TMsgDlgBtn MessageDlgDefaultButton(TMsgDlgButtons buttons);
TMsgDlgBtn MessageDlgCancelButton(TMsgDlgButtons buttons);
// The modal result of a button (mbYes: mrYes ...; mbHelp: mrNone).
TModalResult ModalResultOf(TMsgDlgBtn button);
// The message box flags (MB::) that stand nearest to a message type and buttons, for the hook.
int MessageDlgFlags(TMsgDlgType type, TMsgDlgButtons buttons);

// Shows the message with the type's icon and caption and the buttons; answers the modal result
// of the button pressed (Esc: the cancel button's). With the application's message hook set,
// answers the hook's result instead, given the default button's result.
TModalResult MessageDlg(
    const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// The same with a caption of the caller's.
TModalResult MessageDlgCaptioned(const QString& caption, const QString& message, TMsgDlgType type,
    TMsgDlgButtons buttons, int helpContext = 0);
// The message with an OK button under the application's title.
void ShowMessage(const QString& message);

// Asks for a text; false when the user cancelled (the value stays as it was).
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// The text the user entered, or defaultValue when cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
