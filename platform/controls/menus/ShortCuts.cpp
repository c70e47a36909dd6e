// Keyboard shortcuts. Layer: platform/controls.
#include "platform/controls/menus/ShortCuts.h"

#include <QStringList>

namespace {

// Converts shortcuts between a key code with modifier bits, a readable text and a QKeySequence.
// KeyName is the one table of names: ShortCutToText writes from it and TextToShortCut searches it,
// so a key named there works in both directions. A key it does not name has an empty text.
QString KeyName(Word key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return QString(QChar(key));
    if (key >= VK::F1 && key <= VK::F12)
        return QStringLiteral("F%1").arg(key - VK::F1 + 1);
    switch (key) {
    case VK::BACK:
        return QStringLiteral("BkSp");
    case VK::TAB:
        return QStringLiteral("Tab");
    case VK::RETURN:
        return QStringLiteral("Enter");
    case VK::ESCAPE:
        return QStringLiteral("Esc");
    case VK::SPACE:
        return QStringLiteral("Space");
    case VK::PRIOR:
        return QStringLiteral("PgUp");
    case VK::NEXT:
        return QStringLiteral("PgDn");
    case VK::END:
        return QStringLiteral("End");
    case VK::HOME:
        return QStringLiteral("Home");
    case VK::LEFT:
        return QStringLiteral("Left");
    case VK::UP:
        return QStringLiteral("Up");
    case VK::RIGHT:
        return QStringLiteral("Right");
    case VK::DOWN:
        return QStringLiteral("Down");
    case VK::INSERT:
        return QStringLiteral("Ins");
    case VK::DELETE_:
        return QStringLiteral("Del");
    default:
        return QString();
    }
}

}

TShortCut ShortCut(Word key, TShiftState shift)
{
    // A code above 0xFF would run into the modifier bits, so it gives 0, no shortcut. Ctrl with
    // 'V' (0x56) gives 0x4056.
    if (key & 0xFF00)
        return 0;
    TShortCut s = key;
    if (shift.testFlag(ssShift))
        s |= scShift;
    if (shift.testFlag(ssCtrl))
        s |= scCtrl;
    if (shift.testFlag(ssAlt))
        s |= scAlt;
    return s;
}

void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift)
{
    key = shortCut & 0xFF;
    shift = TShiftState();
    shift.setFlag(ssShift, shortCut & scShift);
    shift.setFlag(ssCtrl, shortCut & scCtrl);
    shift.setFlag(ssAlt, shortCut & scAlt);
}

QString ShortCutToText(TShortCut shortCut)
{
    // A key without a name gives an empty text even when modifier bits are set; 0xC056 gives
    // "Ctrl+Alt+V".
    const QString name = KeyName(shortCut & 0xFF);
    if (name.isEmpty())
        return QString();
    QString text;
    if (shortCut & scShift)
        text += QStringLiteral("Shift+");
    if (shortCut & scCtrl)
        text += QStringLiteral("Ctrl+");
    if (shortCut & scAlt)
        text += QStringLiteral("Alt+");
    return text + name;
}

TShortCut TextToShortCut(const QString& text)
{
    QString rest = text.trimmed();
    TShortCut bits = 0;
    // Strips prefixes until none is left, so they may come in any order: "alt+ctrl+v" gives the
    // same value as "Ctrl+Alt+V".
    for (;;) {
        if (rest.startsWith(QStringLiteral("Shift+"), Qt::CaseInsensitive)) {
            bits |= scShift;
            rest = rest.mid(6);
        } else if (rest.startsWith(QStringLiteral("Ctrl+"), Qt::CaseInsensitive)) {
            bits |= scCtrl;
            rest = rest.mid(5);
        } else if (rest.startsWith(QStringLiteral("Alt+"), Qt::CaseInsensitive)) {
            bits |= scAlt;
            rest = rest.mid(4);
        } else
            break;
    }
    // Reverses KeyName by trying the codes in turn, which leaves no second table to keep in step.
    // When no name matches, the modifiers already read are dropped and the result is 0.
    for (int key = 1; key < 256; ++key) {
        const QString name = KeyName(Word(key));
        if (!name.isEmpty() && name.compare(rest, Qt::CaseInsensitive) == 0)
            return TShortCut(bits | key);
    }
    return 0;
}

QKeySequence ShortCutToKeySequence(TShortCut shortCut)
{
    const int qtKey = QtKeyFromVirtualKey(shortCut & 0xFF);
    // Modifiers alone make no sequence: without a Qt key the result is empty.
    if (!qtKey)
        return QKeySequence();
    int mods = 0;
    if (shortCut & scShift)
        mods |= Qt::ShiftModifier;
    if (shortCut & scCtrl)
        mods |= Qt::ControlModifier;
    if (shortCut & scAlt)
        mods |= Qt::AltModifier;
    return QKeySequence(qtKey | mods);
}
