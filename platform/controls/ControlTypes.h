// Enumerations, sets and constants of controls and forms, with the class library's names so that
// form descriptions stream them. Layer: platform/controls.
#pragma once

#include <QObject>

namespace VclControls {
// Makes the namespace a meta-object of its own, which the Q_ENUM_NS and Q_FLAG_NS lines below need
// to register their types. Registered enumerators can be turned from text into values and back, so
// "alClient" in a form description finds alClient here. Renaming an enumerator therefore changes
// what descriptions can be read.
Q_NAMESPACE

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
Q_ENUM_NS(TAlign)

enum TAnchorKind { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
// A set is held as one integer with a bit for each member, so [akLeft, akTop] is 0x1 | 0x2 = 0x3.
// A new member needs the next free power of two.
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
Q_ENUM_NS(TVerticalAlignment)

enum TMouseButton { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)

enum TShiftStateFlag {
    ssShift = 0x1,
    ssAlt = 0x2,
    ssCtrl = 0x4,
    ssLeft = 0x8,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40
};
// Keyboard modifiers and mouse buttons share one set: Ctrl held during a left drag is 0x4 | 0x8 =
// 0xC.
Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)
Q_FLAG_NS(TShiftState)

enum TCursor : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};
// Values are explicit and negative because cursors may be handled as plain numbers; -5 is not
// assigned, so the numbers cannot be derived by counting.
Q_ENUM_NS(TCursor)

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
Q_ENUM_NS(TFormBorderStyle)

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
Q_ENUM_NS(TFormStyle)

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
Q_ENUM_NS(TPosition)

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)

enum TCloseAction { caNone, caHide, caFree, caMinimize };
Q_ENUM_NS(TCloseAction)

enum TBorderIcon { biSystemMenu = 0x1, biMinimize = 0x2, biMaximize = 0x4, biHelp = 0x8 };
Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
Q_FLAG_NS(TBorderIcons)

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// The enumerations are unscoped, so these ss names share one scope with ssShift and the other
// shift flags. A new enumerator must differ from every name in the namespace, not just from those
// of its own type.
Q_ENUM_NS(TScrollStyle)

enum TDragMode { dmManual, dmAutomatic };
Q_ENUM_NS(TDragMode)

enum TDragKind { dkDrag, dkDock };
Q_ENUM_NS(TDragKind)

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
Q_ENUM_NS(TBiDiMode)

}

// With these operators akLeft | akTop yields a TAnchors; without them it would be a plain int,
// which does not convert back to the set by itself.
Q_DECLARE_OPERATORS_FOR_FLAGS(VclControls::TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclControls::TShiftState)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclControls::TBorderIcons)

using namespace VclControls;

using Word = quint16;
using TModalResult = int;
// Values 1 to 7 equal the message box answers IDOK to IDNO, so a box's answer can be compared with
// mrYes (6) directly. Keep both lists in step.
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;

// Virtual key codes, as key events report them to handlers.
namespace VK {
// F1 to F12 are consecutive, so F5 is F1 + 4 = 0x74. DELETE_ has its underscore to stay clear of
// the DELETE macro in the Windows headers.
constexpr Word BACK = 0x08, TAB = 0x09, RETURN = 0x0D, SHIFT = 0x10, CONTROL = 0x11, MENU = 0x12,
               ESCAPE = 0x1B, SPACE = 0x20, PRIOR = 0x21, NEXT = 0x22, END = 0x23, HOME = 0x24,
               LEFT = 0x25, UP = 0x26, RIGHT = 0x27, DOWN = 0x28, INSERT = 0x2D, DELETE_ = 0x2E,
               F1 = 0x70, F2 = 0x71, F3 = 0x72, F4 = 0x73, F5 = 0x74, F6 = 0x75, F7 = 0x76,
               F8 = 0x77, F9 = 0x78, F10 = 0x79, F11 = 0x7A, F12 = 0x7B;
}

// Qt key events to virtual key codes and shift states, and back.
Word VirtualKeyFromQt(int qtKey);
int QtKeyFromVirtualKey(Word key);
// Key events carry no mouse buttons, so the second argument may be left out for them.
TShiftState ShiftStateFromQt(
    Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
Qt::CursorShape QtCursorFrom(TCursor cursor);
