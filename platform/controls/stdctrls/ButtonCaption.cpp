// Captions of Qt buttons. Layer: platform/controls.
#include "platform/controls/stdctrls/ButtonCaption.h"

#include <QAbstractButton>
#include <QKeySequence>

void SetButtonCaption(QAbstractButton* button, const QString& caption)
{
    button->setText(caption);
    button->setShortcut(QKeySequence());
}
