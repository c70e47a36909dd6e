// TCustomMemo and TMemoStrings. Layer: platform/controls.
#include "platform/controls/stdctrls/TCustomMemo.h"

#include "platform/controls/stdctrls/TMemoStrings.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextBlock>

namespace {

// Accepts CR LF, CR and LF alike. The pair stands first in the pattern, or CR LF would count as
// two breaks. Empty text gives no lines rather than one empty line, while a final break adds an
// empty last line: "a\r\nb\n" gives "a", "b" and "".
QStringList SplitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    if (text.isEmpty())
        return QStringList();
    return text.split(breaks);
}

}

TMemoStrings::TMemoStrings(TCustomMemo* memo)
    : TStrings(memo)
    , FMemo(memo)
{
}

TPersistent* TMemoStrings::GetOwner() const { return FMemo; }

int TMemoStrings::Count() const { return int(FMemo->FLines.size()); }

void TMemoStrings::CheckIndex(int index, bool insert) const
{
    // Inserting may also name the place after the last line: with 3 lines, reading allows 0 to 2
    // and inserting 0 to 3.
    if (index < 0 || index > Count() - (insert ? 0 : 1))
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

QString TMemoStrings::Get(int index) const
{
    CheckIndex(index, false);
    return FMemo->FLines.at(index);
}

// Like the other edits here, it writes straight into the memo's FLines and then calls
// LinesChanged, which brings the text, the widget and the change event in line.
void TMemoStrings::Put(int index, const QString& s)
{
    CheckIndex(index, false);
    FMemo->FLines[index] = s;
    FMemo->LinesChanged();
}

void TMemoStrings::Insert(int index, const QString& s)
{
    CheckIndex(index, true);
    FMemo->FLines.insert(index, s);
    FMemo->LinesChanged();
}

void TMemoStrings::Delete(int index)
{
    CheckIndex(index, false);
    FMemo->FLines.removeAt(index);
    FMemo->LinesChanged();
}

void TMemoStrings::Clear()
{
    if (FMemo->FLines.isEmpty())
        return;
    FMemo->FLines.clear();
    FMemo->LinesChanged();
}

void TMemoStrings::SetText(const QString& text) { FMemo->SetLineList(SplitLines(text)); }

// Updates nest by counting. LinesChanged does nothing until the count is back at zero, so a batch
// of edits ends in a single refresh and at most one Change.
void TMemoStrings::SetUpdateState(bool updating)
{
    if (updating)
        ++FMemo->FUpdating;
    else if (--FMemo->FUpdating == 0)
        FMemo->LinesChanged();
}

TCustomMemo::TCustomMemo(TComponent* owner)
    : TCustomEdit(owner)
    , FStrings(new TMemoStrings(this))
{
    SetBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

TStrings* TCustomMemo::Lines() const { return FStrings; }

void TCustomMemo::SetLines(TStrings* lines)
{
    // Null and the memo's own list are ignored; from another list only the texts are taken.
    if (lines && lines != FStrings)
        SetLineList(lines->ToStringList());
}

void TCustomMemo::SetLineList(const QStringList& lines)
{
    // The lines alone don't prove that nothing is pending: during an update FLines may already be
    // new while FText still holds the old text.
    if (lines == FLines && FText == lines.join(QStringLiteral("\r\n")))
        return;
    FLines = lines;
    LinesChanged();
}

// The path for changes made by the program. It rebuilds FText from FLines and stops if the text is
// the same; otherwise it clears the modified mark, refreshes the widget and calls Change last, so
// that handlers see the finished state.
void TCustomMemo::LinesChanged()
{
    if (FUpdating > 0)
        return;
    const QString text = FLines.join(QStringLiteral("\r\n"));
    if (text == FText)
        return;
    FText = text;
    SetModified(false);
    UpdateWidgetText();
    Change();
}

void TCustomMemo::SetText(const QString& text) { SetLineList(SplitLines(text)); }

QPlainTextEdit* TCustomMemo::TextEdit() const { return qobject_cast<QPlainTextEdit*>(Widget()); }

void TCustomMemo::UpdateWidgetText()
{
    if (QPlainTextEdit* e = TextEdit()) {
        // Without the block, setPlainText would come back through WidgetChanged as if the user had
        // typed.
        const QSignalBlocker block(e);
        e->setPlainText(FLines.join(u'\n'));
    }
}

// The path for the user's typing, the reverse of LinesChanged: the widget's text goes into FLines
// and FText, and the memo is marked modified. The widget isn't written back, which would disturb
// the caret.
void TCustomMemo::WidgetChanged()
{
    QPlainTextEdit* e = TextEdit();
    if (!e)
        return;
    const QStringList lines = SplitLines(e->toPlainText());
    // The signal can also come without a change in the text, such as for formatting; that must not
    // mark the memo modified.
    if (lines == FLines)
        return;
    FLines = lines;
    FText = FLines.join(QStringLiteral("\r\n"));
    SetModified(true);
    Change();
}

void TCustomMemo::SetAlignment(TAlignment v)
{
    FAlignment = v;
    if (QPlainTextEdit* e = TextEdit()) {
        // Works on a copy of the document's option, so its other settings survive the new
        // alignment.
        QTextOption option = e->document()->defaultTextOption();
        option.setAlignment(v == taCenter ? Qt::AlignHCenter
                : v == taRightJustify     ? Qt::AlignRight
                                          : Qt::AlignLeft);
        e->document()->setDefaultTextOption(option);
    }
}

void TCustomMemo::SetScrollBars(TScrollStyle v)
{
    FScrollBars = v;
    if (QPlainTextEdit* e = TextEdit()) {
        // A bar not asked for is switched off outright, not shown when needed.
        e->setHorizontalScrollBarPolicy(
            v == ssHorizontal || v == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(
            v == ssVertical || v == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
}

void TCustomMemo::SetWantTabs(bool v)
{
    FWantTabs = v;
    if (QPlainTextEdit* e = TextEdit())
        e->setTabChangesFocus(!v);
}

void TCustomMemo::SetWordWrap(bool v)
{
    FWordWrap = v;
    if (QPlainTextEdit* e = TextEdit())
        e->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

QPoint TCustomMemo::CaretPos() const
{
    if (QPlainTextEdit* e = TextEdit()) {
        const QTextCursor c = e->textCursor();
        // Counts text blocks, so a long line wrapped over three rows is still one line, and the
        // column runs on from its start.
        return QPoint(c.positionInBlock(), c.blockNumber());
    }
    return QPoint(0, 0);
}

bool TCustomMemo::WantsKey(Word key, TShiftState shift) const
{
    if (key == VK::RETURN)
        return FWantReturns || shift.testFlag(ssCtrl);
    if (key == VK::TAB)
        return FWantTabs;
    return false;
}

QWidget* TCustomMemo::CreateWidget(QWidget* parentWidget)
{
    auto* e = new QPlainTextEdit(parentWidget);
    connect(e, &QPlainTextEdit::textChanged, this, [this] { WidgetChanged(); });
    return e;
}

void TCustomMemo::InitWidget(QWidget* widget)
{
    // Calls TWinControl directly, passing over TCustomEdit, so read-only and the frame are set
    // here for the QPlainTextEdit.
    TWinControl::InitWidget(widget);
    auto* e = static_cast<QPlainTextEdit*>(widget);
    UpdateWidgetText();
    e->setReadOnly(ReadOnly());
    e->setFrameShape(BorderStyle() == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
    // The setters store their value even without a widget; calling them with the stored values
    // hands these to the new one.
    SetAlignment(FAlignment);
    SetScrollBars(FScrollBars);
    SetWantTabs(FWantTabs);
    SetWordWrap(FWordWrap);
}
