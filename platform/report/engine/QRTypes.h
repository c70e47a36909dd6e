// Enumerations and sets of the report engine, with the names its layout files store
// (Units = MM, Page.PaperSize = A4, BandType = rbDetail, Shape = qrsHorLine). Layer: platform/report.
#pragma once

#include <QFlags>
#include <QObject>

namespace QuickRpt {
Q_NAMESPACE

// The unit of the published measurements (Size.Left, Page.LeftMargin, ...). Size.Values and
// Page.Values are tenths of a millimetre whatever the unit is.
enum TQRUnit { MM, Inches, Pixels, Characters, Native };
Q_ENUM_NS(TQRUnit)

// Paper sizes, in the order of the engine's paper size codes.
enum TQRPaperSize {
    Default,
    Letter,
    LetterSmall,
    Tabloid,
    Ledger,
    Legal,
    Statement,
    Executive,
    A3,
    A4,
    A4Small,
    A5,
    B4,
    B5,
    Folio,
    Quarto,
    qr10X14,
    qr11X17,
    Note,
    Env9,
    Env10,
    Env11,
    Env12,
    Env14,
    CSheet,
    DSheet,
    ESheet,
    Custom
};
Q_ENUM_NS(TQRPaperSize)

enum TPrinterOrientation { poPortrait, poLandscape };
Q_ENUM_NS(TPrinterOrientation)

enum TQRBandType {
    rbTitle,
    rbPageHeader,
    rbDetail,
    rbPageFooter,
    rbSummary,
    rbGroupHeader,
    rbGroupFooter,
    rbSubDetail,
    rbColumnHeader,
    rbOverlay,
    rbChild
};
Q_ENUM_NS(TQRBandType)

enum TQRShapeType {
    qrsRectangle,
    qrsCircle,
    qrsVertLine,
    qrsHorLine,
    qrsTopAndBottom,
    qrsRightAndLeft,
    qrsRoundRect
};
Q_ENUM_NS(TQRShapeType)

enum TQRSysDataType {
    qrsTime,
    qrsDate,
    qrsDateTime,
    qrsPageNumber,
    qrsReportTitle,
    qrsDetailCount,
    qrsDetailNo
};
Q_ENUM_NS(TQRSysDataType)

enum TQROption { FirstPageHeader = 0x1, LastPageFooter = 0x2, Compression = 0x4 };
Q_DECLARE_FLAGS(TQROptions, TQROption)
Q_FLAG_NS(TQROptions)

// The report form's page style: none, full page, half page (kept for the report forms).
enum TQRPageStyle { pstNone, pstFullPage, pstHalfPage };
Q_ENUM_NS(TQRPageStyle)

enum TQRBin {
    First,
    Lower,
    Middle,
    Manual,
    Envelope,
    EnvManual,
    Auto,
    Tractor,
    SmallFormat,
    LargeFormat,
    LargeCapacity,
    Cassette,
    FormSource
};
Q_ENUM_NS(TQRBin)

// How a printable's value goes to spreadsheet exports.
enum TQRExportAs { exptText, exptNumeric, exptDate, exptFormula };
Q_ENUM_NS(TQRExportAs)

enum TQRWrapStyle { BreakOnSpaces, BreakAnywhere };
Q_ENUM_NS(TQRWrapStyle)

enum TQRZoomState { qrZoomToFit, qrZoomToWidth, qrZoomOther };
Q_ENUM_NS(TQRZoomState)

enum TQRSaveType { stQRP, stText, stHTML, stPDF };
Q_ENUM_NS(TQRSaveType)

// The engine printer's state.
enum TQRPrinterStatus { mpReady, mpBusy, mpFinished };
Q_ENUM_NS(TQRPrinterStatus)

// What the report is doing: nothing, generating pages for a preview, printing.
enum TQRState { qrAvailable, qrPreparing, qrPreviewing, qrPrinting };
Q_ENUM_NS(TQRState)

}

Q_DECLARE_OPERATORS_FOR_FLAGS(QuickRpt::TQROptions)
