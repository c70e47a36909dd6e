// The data sets' shared enumerations: field types, states, kinds, flags and options.
// Layer: platform/db.
//
// They live in one meta-object namespace so that form descriptions and messages can name them
// ("ftString", "dsBrowse"); `using enum` puts the names at file scope, as the class library has them.
#pragma once

#include <QFlags>
#include <QObject>

namespace DB {
// Defines the enumerations inside DB and then lifts their names to file scope, so that code can
// write ftString without a qualifier. Q_NAMESPACE gives the namespace the meta-object that the
// Q_ENUM_NS and Q_FLAG_NS lines register with; an enumeration without such a line has no names at
// run time. Sets of options are QFlags types, whose operators are declared after the namespace
// closes.
Q_NAMESPACE

enum TFieldType {
    // Values count up from 0 in this order, so a type inserted in the middle renumbers those after
    // it. That matters wherever the number itself is kept or compared.
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo
};
// Lets QMetaEnum turn the value 1 into "ftString" and the text back into 1.
Q_ENUM_NS(TFieldType)

enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening
};
Q_ENUM_NS(TDataSetState)

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
Q_ENUM_NS(TFieldKind)

enum TProviderFlag { pfInUpdate = 0x1, pfInWhere = 0x2, pfInKey = 0x4, pfHidden = 0x8 };
// Each flag has a bit of its own, so a set is their sum: pfInUpdate with pfInKey is 0x5.
Q_DECLARE_FLAGS(TProviderFlags, TProviderFlag)
Q_FLAG_NS(TProviderFlags)

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_FLAG_NS(TLocateOptions)

enum TFilterOption { foCaseInsensitive = 0x1, foNoPartialCompare = 0x2 };
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_FLAG_NS(TFilterOptions)

enum TIndexOption {
    // A new option needs the next free bit, 0x40. A descending, case-insensitive index is 0x4 |
    // 0x8 = 0xC.
    ixPrimary = 0x1,
    ixUnique = 0x2,
    ixDescending = 0x4,
    ixCaseInsensitive = 0x8,
    ixExpression = 0x10,
    ixNonMaintained = 0x20
};
Q_DECLARE_FLAGS(TIndexOptions, TIndexOption)
Q_FLAG_NS(TIndexOptions)

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
Q_ENUM_NS(TUpdateStatus)

enum TGetMode { gmCurrent, gmNext, gmPrior };

// Not registered with the meta-object system, so these events have numbers but no names at run
// time.
enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    dePropertyChange,
    deFieldListChange,
    deFocusControl,
    deParentScroll,
    deConnectChange,
    deReconcileError,
    deDisabledStateChange
};

enum TResyncModeFlag { rmExact = 0x1, rmCenter = 0x2 };
Q_DECLARE_FLAGS(TResyncMode, TResyncModeFlag)

}

// Without these operators, joining two enumerators with | would give a plain int, which does not
// convert to the flags type.
Q_DECLARE_OPERATORS_FOR_FLAGS(DB::TProviderFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(DB::TLocateOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(DB::TFilterOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(DB::TIndexOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(DB::TResyncMode)

using DB::TDataEvent;
using DB::TDataSetState;
using DB::TFieldKind;
using DB::TFieldType;
using DB::TFilterOption;
using DB::TFilterOptions;
using DB::TGetMode;
using DB::TIndexOption;
using DB::TIndexOptions;
using DB::TLocateOption;
using DB::TLocateOptions;
using DB::TProviderFlag;
using DB::TProviderFlags;
using DB::TResyncMode;
using DB::TResyncModeFlag;
using DB::TUpdateStatus;
using enum DB::TFieldType;
using enum DB::TDataSetState;
using enum DB::TFieldKind;
using enum DB::TProviderFlag;
using enum DB::TLocateOption;
using enum DB::TFilterOption;
using enum DB::TIndexOption;
using enum DB::TUpdateStatus;
using enum DB::TGetMode;
using enum DB::TDataEvent;
using enum DB::TResyncModeFlag;

// The name of a field type as messages show it ("String", "Integer").
QString FieldTypeName(TFieldType type);
