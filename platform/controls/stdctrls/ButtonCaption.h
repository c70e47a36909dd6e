// Captions of Qt buttons: the accelerator is underlined, but the control (DialogKey) runs it, as
// the class library does, rather than Qt's own mnemonic shortcut. Layer: platform/controls.
#pragma once

class QAbstractButton;
class QString;

void SetButtonCaption(QAbstractButton* button, const QString& caption);
