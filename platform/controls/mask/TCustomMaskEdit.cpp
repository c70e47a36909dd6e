// TCustomMaskEdit. Layer: platform/controls.
#include "platform/controls/mask/TCustomMaskEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Turns an edit mask of up to three fields (mask, literal flag, blank) into a Qt input mask and
// applies it to the QLineEdit behind the control. SplitMask takes the fields apart, QtInputMask
// translates the mask characters, and SetEditMask and InitWidget hand the result over with the
// line edit's signals blocked. FText holds the text with its literals; GetText leaves them out on
// reading when the flag is 0.
struct TMaskParts {
    QString Mask;
    bool SaveLiterals = true;
    QChar Blank = u'_';
};

// Peels one-character fields off the end: "!99/99/00;1;_" first gives the blank '_', then the flag
// '1', and leaves "!99/99/00". A semicolon counts only when exactly one character follows it and
// no backslash stands before it. A single trailing field is taken as the blank, and the flag stays
// true.
TMaskParts SplitMask(const QString& editMask)
{
    TMaskParts parts;
    // The last two ";"-separated fields are the literal flag and the blank, when present.
    QString mask = editMask;
    int semi = int(mask.lastIndexOf(u';'));
    if (semi > 0 && semi == mask.size() - 2 && mask.at(semi - 1) != u'\\') {
        parts.Blank = mask.at(semi + 1);
        mask.truncate(semi);
        semi = int(mask.lastIndexOf(u';'));
        if (semi > 0 && semi == mask.size() - 2 && mask.at(semi - 1) != u'\\') {
            parts.SaveLiterals = mask.at(semi + 1) != u'0';
            mask.truncate(semi);
        }
    }
    parts.Mask = mask;
    return parts;
}

}

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner)
    : TCustomEdit(owner)
{
}

QString TCustomMaskEdit::QtInputMask(const QString& editMask)
{
    if (editMask.isEmpty())
        return QString();
    const TMaskParts parts = SplitMask(editMask);
    QString out;
    const QString& m = parts.Mask;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        switch (c.unicode()) {
        case '!':
            break; // leading blanks are trimmed: Qt keeps no such flag
        case '\\':
            // An escaped character passes through with its backslash; advancing i keeps it from
            // being translated as a mask character. A backslash at the very end is dropped.
            if (i + 1 < m.size())
                out += u'\\' + QString(m.at(++i));
            break;
        case '>':
            // Both "><" and "<>" become Qt's '!', which ends case conversion; the extra step
            // consumes the second character.
            out += (i + 1 < m.size() && m.at(i + 1) == u'<') ? (++i, QStringLiteral("!"))
                                                             : QStringLiteral(">");
            break;
        case '<':
            out += (i + 1 < m.size() && m.at(i + 1) == u'>') ? (++i, QStringLiteral("!"))
                                                             : QStringLiteral("<");
            break;
        // The letter codes shift rather than match: 'A' is an alphanumeric position here but a
        // letter to Qt, so each one has to be mapped.
        case 'L':
            out += u'A';
            break;
        case 'l':
            out += u'a';
            break;
        case 'A':
            out += u'N';
            break;
        case 'a':
            out += u'n';
            break;
        case 'C':
            out += u'X';
            break;
        case 'c':
            out += u'x';
            break;
        // The digit codes swap, since '0' is the required digit here and '9' is Qt's: "99/99/00"
        // becomes "00/00/99".
        case '0':
            out += u'9';
            break;
        case '9':
            out += u'0';
            break;
        case '#':
            out += u'#';
            break;
        case '_':
            out += QStringLiteral("\\ ");
            break;
        // Characters that are mask characters to Qt but literals here.
        case 'N':
        case 'n':
        case 'X':
        case 'x':
        case 'D':
        case 'd':
        case 'H':
        case 'h':
        case 'B':
        case 'b':
        case '[':
        case ']':
        case '{':
        case '}':
            out += u'\\' + QString(c);
            break;
        default:
            out += c;
            break;
        }
    }
    return out + u';' + parts.Blank;
}

bool TCustomMaskEdit::SaveLiterals() const { return SplitMask(FEditMask).SaveLiterals; }

void TCustomMaskEdit::SetEditMask(const QString& mask)
{
    FEditMask = mask;
    if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
        const QSignalBlocker block(e);
        e->setInputMask(QtInputMask(mask));
        e->setText(FText);
        // Read back because the line edit fits the text to the new mask, so FText may differ from
        // what was passed in.
        FText = e->text();
    }
}

QString TCustomMaskEdit::EditText() const
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        return e->displayText();
    return FText;
}

void TCustomMaskEdit::SetEditText(const QString& text) { SetText(text); }

QString TCustomMaskEdit::GetText() const
{
    if (!IsMasked() || SaveLiterals())
        return FText;
    // Only the typed characters: the literals of the mask are left out.
    const QString qtMask = QtInputMask(FEditMask);
    const QString mask = qtMask.left(qtMask.lastIndexOf(u';'));
    QString out;
    // t is the position in FText and i the one in the mask. With "99/99/00;0;_" and "12/34/56",
    // the slashes advance t without being copied, giving "123456".
    int t = 0;
    for (int i = 0; i < mask.size() && t < FText.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'>' || c == u'<' || c == u'!')
            continue;
        // An escaped literal takes two characters of the mask but only one of the text.
        if (c == u'\\') {
            ++i;
            ++t;
            continue;
        }
        if (QStringLiteral("AaNnXx90Dd#HhBb").contains(c))
            out += FText.at(t);
        ++t;
    }
    return out;
}

void TCustomMaskEdit::ValidateEdit()
{
    auto* e = qobject_cast<QLineEdit*>(Widget());
    if (IsMasked() && e && !e->hasAcceptableInput())
        throw EConvertError(
            QStringLiteral("Invalid input value. Use escape key to abandon changes"));
}

void TCustomMaskEdit::InitWidget(QWidget* widget)
{
    auto* e = static_cast<QLineEdit*>(widget);
    {
        // The mask is in place before the base class sets up the widget, and FText is read after
        // that, so it matches what the line edit really holds.
        const QSignalBlocker block(e);
        e->setInputMask(QtInputMask(FEditMask));
    }
    TCustomEdit::InitWidget(widget);
    FText = e->text();
}
