// Enumerations and sets of the standard controls, dialogs and menus, with the class library's
// names so that form descriptions stream them. Layer: platform/controls.
#pragma once

#include <QObject>

namespace VclStdCtrls {
// Declares the values that properties of controls, dialogs and menus take, and registers each
// enumeration or its set type with the namespace's Qt meta-object, so code that holds only a
// meta-property can turn a value into its name and back. Types that hold one choice number their
// values from 0 in declared order; types that hold a combination give each value its own bit and
// wrap it in QFlags. The enumerators are unscoped and share one namespace, so a new name must
// differ from every other here, whatever its type.
Q_NAMESPACE

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
Q_ENUM_NS(TEditCharCase)

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
Q_ENUM_NS(TComboBoxStyle)

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
// The numbers differ from Qt::CheckState, where 1 is partially checked and 2 is checked: here
// cbChecked is 1 and cbGrayed is 2. Convert by name, since a cast would swap the two.
Q_ENUM_NS(TCheckBoxState)

enum TTextLayout { tlTop, tlCenter, tlBottom };
Q_ENUM_NS(TTextLayout)

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual };
Q_ENUM_NS(TListBoxStyle)

enum TScrollBarKind { sbHorizontal, sbVertical };
Q_ENUM_NS(TScrollBarKind)

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)

enum TBevelEdge { beLeft = 0x1, beTop = 0x2, beRight = 0x4, beBottom = 0x8 };
// A set is the OR of its bits: beLeft | beBottom is 0x1 + 0x8 = 0x9, and all four edges make 0xF.
// The set type is what gets registered, so a property can hold several edges at once.
Q_DECLARE_FLAGS(TBevelEdges, TBevelEdge)
Q_FLAG_NS(TBevelEdges)

enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
Q_ENUM_NS(TBevelKind)

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
Q_ENUM_NS(TBevelShape)

enum TBevelStyle { bsLowered, bsRaised };
// bsLowered is 0 here but bvLowered in TBevelCut is 1, because that type starts with a none value;
// a cast between them picks the wrong bevel.
Q_ENUM_NS(TBevelStyle)

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
Q_ENUM_NS(TShapeType)

enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
Q_ENUM_NS(TLabelPosition)

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
Q_ENUM_NS(TStaticBorderStyle)

enum TImeMode {
    // The zero value is imDisable, not imDontCare (3), so a zero-initialised field means disabled.
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
Q_ENUM_NS(TImeMode)

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
Q_ENUM_NS(TButtonLayout)

enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
// The bs prefix is shared with TBevelShape, TBevelStyle and TButtonStyle, and bsUp, bsBox,
// bsLowered and bsAutoDetect are all 0, so a number alone does not tell which is meant.
Q_ENUM_NS(TButtonState)

enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };
Q_ENUM_NS(TButtonStyle)

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
// These are ordinals, while TMsgDlgBtn holds bits: bkYes is 4 and mbYes is 0x1. The order differs
// too, with bkClose before bkAbort but mbClose last, so map one to the other by name.
Q_ENUM_NS(TBitBtnKind)

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
Q_ENUM_NS(TTabPosition)

enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
Q_ENUM_NS(TTabStyle)

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
Q_ENUM_NS(TToolButtonStyle)

enum TStatusPanelStyle { psText, psOwnerDraw };
Q_ENUM_NS(TStatusPanelStyle)

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
Q_ENUM_NS(TStatusPanelBevel)

enum TTrackBarOrientation { trHorizontal, trVertical };
Q_ENUM_NS(TTrackBarOrientation)

enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
Q_ENUM_NS(TTickMark)

enum TTickStyle { tsNone, tsAuto, tsManual };
Q_ENUM_NS(TTickStyle)

enum TColorBoxStyleFlag {
    cbStandardColors = 0x1,
    cbExtendedColors = 0x2,
    cbSystemColors = 0x4,
    cbIncludeNone = 0x8,
    cbIncludeDefault = 0x10,
    // One letter apart from cbCustomColors (0x80). Both belong to this set, so the compiler
    // accepts either in place of the other.
    cbCustomColor = 0x20,
    cbPrettyNames = 0x40,
    cbCustomColors = 0x80
};
Q_DECLARE_FLAGS(TColorBoxStyle, TColorBoxStyleFlag)
Q_FLAG_NS(TColorBoxStyle)

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
Q_ENUM_NS(TResizeStyle)

enum TOwnerDrawStateFlag {
    odSelected = 0x1,
    odGrayed = 0x2,
    odDisabled = 0x4,
    odChecked = 0x8,
    odFocused = 0x10,
    odDefault = 0x20,
    // The bits jump from 0x20 to 0x1000, so a value cannot be worked out from its place in the
    // list.
    odComboBoxEdit = 0x1000
};
Q_DECLARE_FLAGS(TOwnerDrawState, TOwnerDrawStateFlag)
Q_FLAG_NS(TOwnerDrawState)

enum TMenuBreak { mbNone, mbBreak, mbBarBreak };
Q_ENUM_NS(TMenuBreak)

enum TPopupAlignment { paLeft, paRight, paCenter };
Q_ENUM_NS(TPopupAlignment)

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
Q_ENUM_NS(TDrawingStyle)

enum TImageType { itImage, itMask };
Q_ENUM_NS(TImageType)

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
Q_ENUM_NS(TMsgDlgType)

enum TMsgDlgBtn {
    mbYes = 0x1,
    mbNo = 0x2,
    mbOK = 0x4,
    mbCancel = 0x8,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
    mbAll = 0x80,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
    mbClose = 0x800
};
// For example, mbYes | mbNo | mbCancel is 0x1 + 0x2 + 0x8 = 0xB.
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_FLAG_NS(TMsgDlgButtons)

enum TOpenOption {
    ofReadOnly = 0x1,
    ofOverwritePrompt = 0x2,
    ofHideReadOnly = 0x4,
    ofNoChangeDir = 0x8,
    ofShowHelp = 0x10,
    ofNoValidate = 0x20,
    ofAllowMultiSelect = 0x40,
    ofExtensionDifferent = 0x80,
    ofPathMustExist = 0x100,
    ofFileMustExist = 0x200,
    ofCreatePrompt = 0x400,
    ofShareAware = 0x800,
    ofNoReadOnlyReturn = 0x1000,
    ofNoTestFileCreate = 0x2000,
    ofNoNetworkButton = 0x4000,
    ofNoLongNames = 0x8000,
    ofOldStyleDialog = 0x10000,
    ofNoDereferenceLinks = 0x20000,
    ofEnableIncludeNotify = 0x40000,
    ofEnableSizing = 0x80000,
    ofDontAddToRecent = 0x100000,
    ofForceShowHidden = 0x200000
};
// The highest bit is 0x200000, so a set does not fit in 16 bits: ofHideReadOnly | ofEnableSizing
// is 0x80004, and cutting it to a Word would leave only 0x4.
Q_DECLARE_FLAGS(TOpenOptions, TOpenOption)
Q_FLAG_NS(TOpenOptions)

enum TFontDialogOption {
    fdAnsiOnly = 0x1,
    fdTrueTypeOnly = 0x2,
    fdEffects = 0x4,
    fdFixedPitchOnly = 0x8,
    fdForceFontExist = 0x10,
    fdNoFaceSel = 0x20,
    fdNoOEMFonts = 0x40,
    fdNoSimulations = 0x80,
    fdNoSizeSel = 0x100,
    fdNoStyleSel = 0x200,
    fdNoVectorFonts = 0x400,
    fdShowHelp = 0x800,
    fdWysiwyg = 0x1000,
    fdLimitSize = 0x2000,
    fdScalableOnly = 0x4000,
    fdApplyButton = 0x8000
};
Q_DECLARE_FLAGS(TFontDialogOptions, TFontDialogOption)
Q_FLAG_NS(TFontDialogOptions)

enum TColorDialogOption {
    cdFullOpen = 0x1,
    cdPreventFullOpen = 0x2,
    cdShowHelp = 0x4,
    cdSolidColor = 0x8,
    cdAnyColor = 0x10
};
// cdFullOpen and cdPreventFullOpen are separate bits, so the type itself allows both at once.
Q_DECLARE_FLAGS(TColorDialogOptions, TColorDialogOption)
Q_FLAG_NS(TColorDialogOptions)

}

// Without these operators, OR-ing two enumerators gives a plain int, which does not convert
// implicitly to the set type.
Q_DECLARE_OPERATORS_FOR_FLAGS(VclStdCtrls::TBevelEdges)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclStdCtrls::TColorBoxStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclStdCtrls::TOwnerDrawState)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclStdCtrls::TMsgDlgButtons)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclStdCtrls::TOpenOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclStdCtrls::TFontDialogOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclStdCtrls::TColorDialogOptions)

using namespace VclStdCtrls;
