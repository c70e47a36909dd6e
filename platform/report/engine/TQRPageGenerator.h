// TQRPageGenerator: one generation of a report's pages into its engine printer's page store.
// Layer: platform/report.
//
// The rows of the report's data set go through the bands in the engine's order: on every page
// the page header (on the first one only with the FirstPageHeader option), on the first page the
// title, then the column header; for each row the group headers whose value changed (after the
// footers of the groups that ended), the detail band with its child bands and the sub-details;
// at the end the group footers and the summary; the page footer at the foot of every page (on
// the last one only with LastPageFooter). A band that does not fit above the page footer starts
// a new page (or column). Bands grow by the extra height of their stretching controls. A band
// that links another (LinkBand) starts a new page when the linked band would not fit below it,
// so the two stand together; a band kept on one page (KeepOnOnePage) is not parted from its
// child bands at a page's end.
#pragma once

#include "platform/report/engine/TQRPrintContext.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

class TComponent;
class TDataSet;
class TQuickRep;
class TQRPrinter;
class TQRCustomBand;
class TQRGroup;
class TQRSubDetail;
class TQRExpr;

class TQRPageGenerator {
public:
    TQRPageGenerator(TQuickRep* report, TQRPrinter* printer);
    // Generates every page; answers whether it ran to the end (not cancelled).
    bool Run();

    // Two positions closer than this (page units) count as equal when a band is fitted.
    static constexpr double Tolerance = 0.001;

private:
    struct TGroupState {
        TQRGroup* Group;
        QString Value;
        bool Started = false;
    };

    void StartPage();
    void EndPage(bool last);
    void PageBreak();
    // Prints the band and its child bands; answers whether the band printed.
    bool PrintBand(TQRCustomBand* band, bool canBreak = true);
    // The room the bands that must stand on the same page as the band need below it: its child
    // bands when it is kept on one page, and the band it links to (along the chain of links).
    double KeptWithHeight(TQRCustomBand* band);
    // A band's height with the current values, measured without print events.
    double MeasuredHeight(TQRCustomBand* band);
    void PrintPageFooter();
    void PrintColumnHeader();
    // The rows of a master (the report or a sub-detail): groups, detail, sub-details.
    void RunRows(TComponent* master, TDataSet* dataSet, TQRCustomBand* detail);
    void PrintSubDetails(TComponent* master, bool before);
    void PrintSubDetail(TQRSubDetail* sub);
    void CloseGroups(QList<TGroupState>& groups, int from);
    QString GroupValue(TQRGroup* group, TDataSet* dataSet) const;
    void Accumulate(TComponent* master);
    bool Stopped() const;
    void KeepResponsive();
    bool IsColumnBand(const TQRCustomBand* band) const;
    double BandLeft(const TQRCustomBand* band) const;
    double BandWidth(const TQRCustomBand* band) const;

    TQuickRep* FReport;
    TQRPrinter* FPrinter;
    TQRPageStore* FStore;
    QList<TQRCustomBand*> FBands;
    QList<TQRExpr*> FExprs;
    TQRCustomBand* FPageHeader = nullptr;
    TQRCustomBand* FPageFooter = nullptr;
    TQRCustomBand* FTitle = nullptr;
    TQRCustomBand* FColumnHeader = nullptr;
    TQRCustomBand* FDetail = nullptr;
    TQRCustomBand* FSummary = nullptr;
    QList<TQRGroup*> FReprintGroups;

    int FPage = -1;
    double FY = 0; // where the next band goes
    double FLimit = 0; // the lowest a band may reach (above the page footer)
    double FBodyTop = 0; // the first position below the page's headers
    double FColumnTop = 0; // the top of the columns
    int FColumn = 0;
    bool FPageHasBody = false;
    bool FInPageFrame = false; // printing a page header or footer
    bool FCancelled = false;
    QElapsedTimer FSinceEvents;
};
