// The report's Page: paper size, orientation, width, length, margins, columns, in tenths of a
// millimetre (Page.Values) and in the report's Units. Layer: platform/report.
//
// Page.Values holds seven values in the order the layout files keep them: bottom margin,
// length, top margin, width, left margin, right margin, column space. Width and length are the
// page as it prints (a landscape page is wider than long).
#pragma once

#include "platform/classes/TPersistent.h"
#include "platform/report/engine/QRTypes.h"

#include <QList>
#include <QSizeF>

#include <functional>

class TQRPageSetup : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(bool Continuous MEMBER FContinuous)
    Q_PROPERTY(QuickRpt::TPrinterOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(QuickRpt::TQRPaperSize PaperSize READ PaperSize WRITE SetPaperSize)
    Q_PROPERTY(QString PaperFormName READ PaperFormName WRITE SetPaperFormName)
    Q_PROPERTY(double BottomMargin READ BottomMargin WRITE SetBottomMargin STORED false)
    Q_PROPERTY(double Length READ Length WRITE SetLength STORED false)
    Q_PROPERTY(double TopMargin READ TopMargin WRITE SetTopMargin STORED false)
    Q_PROPERTY(double Width READ Width WRITE SetWidth STORED false)
    Q_PROPERTY(double LeftMargin READ LeftMargin WRITE SetLeftMargin STORED false)
    Q_PROPERTY(double RightMargin READ RightMargin WRITE SetRightMargin STORED false)
    Q_PROPERTY(double ColumnSpace READ ColumnSpace WRITE SetColumnSpace STORED false)
public:
    // Converts to and from the report's Units (value in tenths, vertical axis?).
    using TUnitsFunc = std::function<double(double, bool)>;

    explicit TQRPageSetup(QObject* parent = nullptr);

    int Columns() const { return FColumns; }
    void SetColumns(int v);
    bool Continuous() const { return FContinuous; }
    QuickRpt::TPrinterOrientation Orientation() const { return FOrientation; }
    // Turning the page swaps width and length.
    void SetOrientation(QuickRpt::TPrinterOrientation v);
    QuickRpt::TQRPaperSize PaperSize() const { return FPaperSize; }
    // A standard size takes its width and length (turned for landscape); Custom keeps them.
    void SetPaperSize(QuickRpt::TQRPaperSize v);
    QString PaperFormName() const { return FPaperFormName; }
    void SetPaperFormName(const QString& v) { FPaperFormName = v; }

    // In the report's Units. Setting the width or length makes the paper Custom.
    double BottomMargin() const { return ToUnits(FBottom, true); }
    double Length() const { return ToUnits(FLength, true); }
    double TopMargin() const { return ToUnits(FTop, true); }
    double Width() const { return ToUnits(FWidth, false); }
    double LeftMargin() const { return ToUnits(FLeft, false); }
    double RightMargin() const { return ToUnits(FRight, false); }
    double ColumnSpace() const { return ToUnits(FColumnSpace, false); }
    void SetBottomMargin(double v) { SetValue(FBottom, FromUnits(v, true)); }
    void SetLength(double v);
    void SetTopMargin(double v) { SetValue(FTop, FromUnits(v, true)); }
    void SetWidth(double v);
    void SetLeftMargin(double v) { SetValue(FLeft, FromUnits(v, false)); }
    void SetRightMargin(double v) { SetValue(FRight, FromUnits(v, false)); }
    void SetColumnSpace(double v) { SetValue(FColumnSpace, FromUnits(v, false)); }

    // In tenths of a millimetre.
    double BottomMarginValue() const { return FBottom; }
    double LengthValue() const { return FLength; }
    double TopMarginValue() const { return FTop; }
    double WidthValue() const { return FWidth; }
    double LeftMarginValue() const { return FLeft; }
    double RightMarginValue() const { return FRight; }
    double ColumnSpaceValue() const { return FColumnSpace; }
    void SetLengthValue(double v) { SetValue(FLength, v); }
    void SetWidthValue(double v) { SetValue(FWidth, v); }
    void SetMarginValues(double left, double top, double right, double bottom);
    QSizeF PageSizeValue() const { return QSizeF(FWidth, FLength); }
    // The width bands print in: width less both margins.
    double PrintableWidthValue() const { return FWidth - FLeft - FRight; }
    // The width of one column.
    double ColumnWidthValue() const;

    QList<double> Values() const
    {
        return { FBottom, FLength, FTop, FWidth, FLeft, FRight, FColumnSpace };
    }
    // Raises EReadError for a list that does not hold seven values.
    void SetValues(const QList<double>& values);

    // The paper's width and length (portrait) in tenths of a millimetre; Default is A4, Custom
    // has none (an empty size).
    static QSizeF PaperDimensions(QuickRpt::TQRPaperSize size);

    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

    // Set by the report: the conversions of its Units and Zoom, and what runs after a change.
    TUnitsFunc ToUnitsFunc;
    TUnitsFunc FromUnitsFunc;
    std::function<void()> OnChanged;

private:
    double ToUnits(double tenths, bool vertical) const
    {
        return ToUnitsFunc ? ToUnitsFunc(tenths, vertical) : tenths / 10.0;
    }
    double FromUnits(double value, bool vertical) const
    {
        return FromUnitsFunc ? FromUnitsFunc(value, vertical) : value * 10.0;
    }
    void SetValue(double& field, double v);
    void Changed();

    int FColumns = 1;
    bool FContinuous = false;
    QuickRpt::TPrinterOrientation FOrientation = QuickRpt::poPortrait;
    QuickRpt::TQRPaperSize FPaperSize = QuickRpt::A4;
    QString FPaperFormName;
    double FBottom = 100, FLength = 2970, FTop = 100, FWidth = 2100, FLeft = 100, FRight = 100,
           FColumnSpace = 0;
};
