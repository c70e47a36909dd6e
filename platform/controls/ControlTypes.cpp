// Key, shift-state and cursor conversions. Layer: platform/controls.
#include "platform/controls/ControlTypes.h"

#include <QHash>

namespace {

// Translates Qt key codes, modifiers, mouse buttons and cursors to and from the VK, TShiftState
// and TCursor values. Both key directions share one table: a hash lookup from Qt, and a scan of
// the values on the way back. A key without an entry gives 0 either way, and a cursor without a
// case gives the arrow.
const QHash<int, Word>& KeyTable()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QHash<int, Word> table = [] {
        QHash<int, Word> t {
            { Qt::Key_Backspace, VK::BACK },
            { Qt::Key_Tab, VK::TAB },
            { Qt::Key_Backtab, VK::TAB },
            { Qt::Key_Return, VK::RETURN },
            { Qt::Key_Enter, VK::RETURN },
            { Qt::Key_Shift, VK::SHIFT },
            { Qt::Key_Control, VK::CONTROL },
            { Qt::Key_Alt, VK::MENU },
            { Qt::Key_Escape, VK::ESCAPE },
            { Qt::Key_Space, VK::SPACE },
            { Qt::Key_PageUp, VK::PRIOR },
            { Qt::Key_PageDown, VK::NEXT },
            { Qt::Key_End, VK::END },
            { Qt::Key_Home, VK::HOME },
            { Qt::Key_Left, VK::LEFT },
            { Qt::Key_Up, VK::UP },
            { Qt::Key_Right, VK::RIGHT },
            { Qt::Key_Down, VK::DOWN },
            { Qt::Key_Insert, VK::INSERT },
            { Qt::Key_Delete, VK::DELETE_ },
        };
        // Relies on both sides numbering the function keys consecutively; i = 11 adds F12, and
        // later function keys have no entry.
        for (int i = 0; i < 12; ++i)
            t.insert(Qt::Key_F1 + i, Word(VK::F1 + i));
        // Digits and letters go in unchanged, because Qt and the virtual keys both use the ASCII
        // codes of 0-9 and A-Z: Qt::Key_A is 0x41 on both sides.
        for (int c = Qt::Key_0; c <= Qt::Key_9; ++c)
            t.insert(c, Word(c));
        for (int c = Qt::Key_A; c <= Qt::Key_Z; ++c)
            t.insert(c, Word(c));
        return t;
    }();
    return table;
}

}

Word VirtualKeyFromQt(int qtKey) { return KeyTable().value(qtKey, 0); }

int QtKeyFromVirtualKey(Word key)
{
    const QHash<int, Word>& t = KeyTable();
    // Two Qt keys share VK::RETURN and two share VK::TAB, and QHash has no fixed order. Skipping
    // Key_Enter and Key_Backtab makes the answer always Key_Return and Key_Tab.
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        if (it.value() == key && it.key() != Qt::Key_Enter && it.key() != Qt::Key_Backtab)
            return it.key();
    return 0;
}

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Starts empty, and each line copies one flag: Ctrl with the left button gives ssCtrl and
    // ssLeft. Other modifiers, such as Meta, and extra buttons are dropped.
    TShiftState s;
    s.setFlag(ssShift, modifiers.testFlag(Qt::ShiftModifier));
    s.setFlag(ssAlt, modifiers.testFlag(Qt::AltModifier));
    s.setFlag(ssCtrl, modifiers.testFlag(Qt::ControlModifier));
    s.setFlag(ssLeft, buttons.testFlag(Qt::LeftButton));
    s.setFlag(ssRight, buttons.testFlag(Qt::RightButton));
    s.setFlag(ssMiddle, buttons.testFlag(Qt::MiddleButton));
    return s;
}

Qt::CursorShape QtCursorFrom(TCursor cursor)
{
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    // Several cursors share one Qt shape here and below, so the mapping cannot be reversed.
    case crHourGlass:
    case crSQLWait:
        return Qt::WaitCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crDrag:
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}
