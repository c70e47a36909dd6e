// Page generation. Layer: platform/report.
#include "platform/report/engine/TQRPageGenerator.h"

#include "platform/db/dataset/TDataSet.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/bands/TQRGroup.h"
#include "platform/report/bands/TQRStringsBand.h"
#include "platform/report/bands/TQRSubDetail.h"
#include "platform/report/engine/QRDataAccess.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRExpr.h"
#include "platform/report/printables/TQRImage.h"
#include "platform/report/printer/TQRPrinter.h"

#include <QCoreApplication>

using namespace QuickRpt;

namespace {
// Bands printed only through the band that links them (a group's or sub-detail's header and
// footer) or as a child.
bool IsLinked(const TQRCustomBand* band, const QList<TQRCustomBand*>& bands)
{
    // A child band counts as linked by its type alone, even when no band in the list names it.
    if (qobject_cast<const TQRChildBand*>(band))
        return true;
    for (const TQRCustomBand* b : bands) {
        if (auto* g = qobject_cast<const TQRGroup*>(b); g && g->FooterBand() == band)
            return true;
        if (auto* s = qobject_cast<const TQRSubDetail*>(b);
            s && (s->HeaderBand() == band || s->FooterBand() == band))
            return true;
    }
    return false;
}

bool BelongsTo(TComponent* bandMaster, TComponent* master, TQuickRep* report)
{
    // A band or expression without a master belongs to the report, so a null master never matches
    // a sub-detail.
    return bandMaster == master || (!bandMaster && master == report);
}
}

// Run fills the band slots, FExprs and FReprintGroups without clearing them first, so one
// generator serves one run.
TQRPageGenerator::TQRPageGenerator(TQuickRep* report, TQRPrinter* printer)
    : FReport(report)
    , FPrinter(printer)
    , FStore(printer->Pages())
{
}

bool TQRPageGenerator::Stopped() const
{
    return FCancelled || FPrinter->Cancelled() || FReport->CancelRequested();
}

void TQRPageGenerator::KeepResponsive()
{
    // Long generations let the window system work (repaint, the progress window's cancel button).
    if (FSinceEvents.elapsed() < 100)
        return;
    // The events handled here can include a cancel request, which callers notice at their next
    // Stopped check.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // Restarted after the events, so the time spent handling them does not count towards the next
    // 100 ms.
    FSinceEvents.restart();
}

bool TQRPageGenerator::Run()
{
    // A cancel request left from an earlier run would make Stopped true at once and no band would
    // print.
    FReport->ClearCancel();
    FReport->SetPageNumber(0);
    FReport->SetRecordNumber(0);
    FPrinter->BeginGeneration();
    FSinceEvents.start();

    bool printReport = true;
    // The handler can refuse the report by clearing printReport. The run then ends as cancelled,
    // before any page exists and without FAfterPrint.
    FReport->FBeforePrint(static_cast<TObject*>(FReport), printReport);
    if (!printReport) {
        FPrinter->EndGeneration(true);
        return false;
    }

    // Read after FBeforePrint, so bands the handler enables or disables are sorted accordingly.
    FBands = FReport->Bands();
    for (TQRCustomBand* band : FBands) {
        band->ClearPrintedPlace();
        if (!band->Enabled())
            continue;
        // Expressions are gathered before the linked-band check below, so aggregates in group
        // footers and child bands accumulate too. Those on disabled bands are left out.
        for (TQRPrintable* p : band->Printables())
            if (auto* e = qobject_cast<TQRExpr*>(p)) {
                e->ResetValue();
                FExprs.append(e);
            }
        if (IsLinked(band, FBands))
            continue;
        TQRCustomBand** slot = nullptr;
        switch (band->BandType()) {
        case rbPageHeader:
            slot = &FPageHeader;
            break;
        case rbPageFooter:
            slot = &FPageFooter;
            break;
        case rbTitle:
            slot = &FTitle;
            break;
        case rbColumnHeader:
            slot = &FColumnHeader;
            break;
        case rbDetail:
            // A strings band never becomes the detail band, because PrintSubDetails prints it once
            // for each of its items.
            if (!qobject_cast<TQRStringsBand*>(band))
                slot = &FDetail;
            break;
        case rbSummary:
            slot = &FSummary;
            break;
        default:
            break;
        }
        // The first enabled band of a type takes the slot; later ones of the same type do not
        // replace it.
        if (slot && !*slot)
            *slot = band;
        if (auto* g = qobject_cast<TQRGroup*>(band); g && g->ReprintOnNewPage())
            FReprintGroups.append(g);
    }

    TDataSet* data = FReport->DataSet();
    if (data && !data->Active())
        data->Open();
    // A report without a data set is not empty: its rows come from OnNeedData, or it prints a
    // single row.
    const bool empty = data && data->IsEmpty();
    if (empty && !FReport->PrintIfEmpty()) {
        // An empty report that must not print counts as completed: no page is made, yet
        // FAfterPrint fires and the answer is true.
        FPrinter->EndGeneration(false);
        FReport->FAfterPrint(static_cast<TObject*>(FReport));
        return true;
    }

    StartPage();
    PrintBand(FTitle);
    PrintColumnHeader();
    // Moves the column top below the title and column header, so the second column of the first
    // page starts level with the first row of bands in the first column.
    FColumnTop = FY;
    RunRows(FReport, data, FDetail);
    if (!Stopped())
        PrintBand(FSummary);
    // Runs after a cancel as well, so the page that StartPage opened is always closed.
    EndPage(true);

    // Taken before the closing calls, so a cancel requested in FAfterPrint does not alter the
    // answer.
    const bool cancelled = Stopped();
    // From here the page number holds the total, which is what an FAfterPrint handler reads.
    FReport->SetPageNumber(FStore->PageCount());
    FPrinter->EndGeneration(cancelled);
    FReport->FAfterPrint(static_cast<TObject*>(FReport));
    return !cancelled;
}

void TQRPageGenerator::StartPage()
{
    const TQRPageSetup* page = FReport->Page();
    FPage = FStore->NewPage(page->PageSizeValue());
    // FPage counts from 0 and the page numbers shown from 1.
    FReport->SetPageNumber(FPage + 1);
    FPrinter->SetPageNumber(FPage + 1);
    FY = page->TopMarginValue();
    FColumn = 0;
    FPageHasBody = false;
    // The footer's room is reserved up front: with a length of 2970, a bottom margin of 100 and a
    // footer of 50, bands may reach down to 2820.
    const double footer = FPageFooter ? FPageFooter->Size()->HeightValue() : 0;
    FLimit = page->LengthValue() - page->BottomMarginValue() - footer;
    if (FReport->PrintPicture()) {
        const QImage background = TQRImage::ImageOf(FReport->Picture());
        if (!background.isNull())
            FStore->AddImage(FPage, QRectF(QPointF(0, 0), page->PageSizeValue()), background,
                PageItemFlag::Stretch);
    }
    FReport->FOnStartPage(static_cast<TObject*>(FReport));
    // While this is set, PrintBand neither breaks the page, nor aligns to the bottom, nor marks
    // the page as having a body.
    FInPageFrame = true;
    // A header left out on the first page still gets its after-print event, with false.
    if (FPageHeader && (FPage > 0 || FReport->Options().testFlag(FirstPageHeader)))
        PrintBand(FPageHeader, false);
    else if (FPageHeader)
        FPageHeader->DoAfterPrint(false);
    FInPageFrame = false;
    FBodyTop = FY;
    FColumnTop = FY;
}

void TQRPageGenerator::PrintPageFooter()
{
    if (!FPageFooter)
        return;
    FInPageFrame = true;
    // The footer stands at the foot of the page, grown upwards when it stretches.
    TQRPrintContext context;
    context.Report = FReport;
    context.Store = FStore;
    context.Page = FPage;
    context.BandWidth = BandWidth(FPageFooter);
    // The before-print event comes ahead of PreparePrint, so what the handler changes is in the
    // measured height.
    if (FPageFooter->DoBeforePrint()) {
        const double height = FPageFooter->PreparePrint(context);
        const TQRPageSetup* page = FReport->Page();
        // The origin is worked out from the foot: length 2970, bottom margin 100 and height 80 put
        // the footer's top at 2790.
        context.BandHeight = height;
        context.Origin = QPointF(
            BandLeft(FPageFooter), page->LengthValue() - page->BottomMarginValue() - height);
        FPageFooter->Print(context);
        FPageFooter->DoAfterPrint(true);
        FY = context.Origin.y() + height;
        if (TQRCustomBand* child = FPageFooter->ChildBand())
            PrintBand(child, false);
    } else {
        FPageFooter->DoAfterPrint(false);
    }
    FInPageFrame = false;
}

void TQRPageGenerator::EndPage(bool last)
{
    // The option matters on the last page alone; every earlier page gets its footer.
    if (!last || FReport->Options().testFlag(LastPageFooter))
        PrintPageFooter();
    // The report's frame stands around the page's printable area.
    if (const TQRFrame* frame = FReport->Frame(); frame->AnyFrame()) {
        const TQRPageSetup* page = FReport->Page();
        const QRectF area(page->LeftMarginValue(), page->TopMarginValue(),
            page->PrintableWidthValue(),
            page->LengthValue() - page->TopMarginValue() - page->BottomMarginValue());
        FStore->AddFrame(FPage, area, frame->PagePen(), frame->Sides());
    }
    FReport->FOnEndPage(static_cast<TObject*>(FReport));
    FStore->EndPage();
    KeepResponsive();
}

void TQRPageGenerator::PrintColumnHeader()
{
    if (FColumnHeader)
        PrintBand(FColumnHeader, false);
}

void TQRPageGenerator::PageBreak()
{
    // With three columns FColumn goes 0, 1, 2, and only the break after that ends the page. A new
    // column starts at FColumnTop without repeating the column header or groups, and with
    // FPageHasBody false so that its first band is accepted whatever its height.
    if (FReport->Page()->Columns() > 1 && FColumn + 1 < FReport->Page()->Columns()) {
        ++FColumn;
        FY = FColumnTop;
        FPageHasBody = false;
        return;
    }
    EndPage(false);
    StartPage();
    PrintColumnHeader();
    FColumnTop = FY;
    // Reprinted with breaking off, since a group that did not fit would otherwise call PageBreak
    // again from within itself.
    for (TQRGroup* g : FReprintGroups)
        PrintBand(g, false);
}

bool TQRPageGenerator::IsColumnBand(const TQRCustomBand* band) const
{
    // With a single column every band uses the full printable width and the left margin.
    if (FReport->Page()->Columns() <= 1)
        return false;
    switch (band->BandType()) {
    case rbPageHeader:
    case rbPageFooter:
    case rbTitle:
    case rbSummary:
        return false;
    default:
        return true;
    }
}

double TQRPageGenerator::BandLeft(const TQRCustomBand* band) const
{
    const TQRPageSetup* page = FReport->Page();
    if (!IsColumnBand(band))
        return page->LeftMarginValue();
    // With a left margin of 100, columns 900 wide and a space of 50, column index 2 starts at 100
    // + 2 * 950 = 2000.
    return page->LeftMarginValue()
        + FColumn * (page->ColumnWidthValue() + page->ColumnSpaceValue());
}

double TQRPageGenerator::BandWidth(const TQRCustomBand* band) const
{
    const TQRPageSetup* page = FReport->Page();
    return IsColumnBand(band) ? page->ColumnWidthValue() : page->PrintableWidthValue();
}

double TQRPageGenerator::MeasuredHeight(TQRCustomBand* band)
{
    TQRPrintContext context;
    context.Report = FReport;
    context.Store = FStore;
    context.Page = FPage;
    context.BandWidth = BandWidth(band);
    context.Measuring = true;
    return band->PreparePrint(context);
}

double TQRPageGenerator::KeptWithHeight(TQRCustomBand* band)
{
    double height = 0;
    if (band->KeepOnOnePage())
        for (TQRCustomBand* child = band->ChildBand(); child; child = child->ChildBand())
            if (child->Enabled())
                height += MeasuredHeight(child);
    // Remembers the bands already counted, starting with this one, so links that run in a circle
    // (A to B to A) end the loop.
    QList<const TQRCustomBand*> seen { band };
    for (TQRCustomBand* linked = band->LinkBand(); linked && !seen.contains(linked);
         linked = linked->LinkBand()) {
        seen.append(linked);
        // A disabled band prints nothing, so it needs no room and the chain is followed no
        // further.
        if (!linked->Enabled())
            break;
        if (auto* sub = qobject_cast<TQRSubDetail*>(linked)) {
            // A sub-detail without rows prints nothing unless it prints when empty; its header
            // stands above its first row.
            TDataSet* data = sub->DataSet();
            if (data && !data->Active())
                break;
            // Mirrors PrintSubDetail: when empty but printed, only the header counts here. A
            // header of 40 and a detail of 60 need 100 with rows and 40 without.
            const bool empty = data && data->IsEmpty();
            if (empty && !sub->PrintIfEmpty())
                break;
            if (TQRCustomBand* header = sub->HeaderBand(); header && header->Enabled())
                height += MeasuredHeight(header);
            if (empty)
                break;
        }
        height += MeasuredHeight(linked);
    }
    return height;
}

bool TQRPageGenerator::PrintBand(TQRCustomBand* band, bool canBreak)
{
    // Null is accepted, so callers can pass optional bands such as the title or a group's footer
    // unchecked.
    if (!band || !band->Enabled() || Stopped())
        return false;
    FReport->SetCurrentY(FY);
    // A band refused by its handler still gets its after-print event, with false, and its child
    // bands are skipped with it.
    if (!band->DoBeforePrint()) {
        band->DoAfterPrint(false);
        return false;
    }
    TQRPrintContext context;
    context.Report = FReport;
    context.Store = FStore;
    context.BandWidth = BandWidth(band);
    double height = band->PreparePrint(context);
    if (canBreak && !FInPageFrame) {
        const double kept = KeptWithHeight(band);
        // With FY 2700, height 100, kept 50 and a limit of 2820, the band would end at 2850 and
        // moves on. FPageHasBody must be true as well: a band taller than the page would gain
        // nothing from another fresh page, so it prints where it is.
        const bool full = FY + height + kept > FLimit + Tolerance && FPageHasBody;
        // A forced page is ignored while the page has no body, which avoids leaving a blank one.
        if (band->ForceNewPage() && FPageHasBody) {
            // A new page even when columns are left on this one.
            FColumn = FReport->Page()->Columns();
            // FColumn now equals the column count, so PageBreak cannot step to a next column;
            // StartPage sets it back to 0.
            PageBreak();
            context.BandWidth = BandWidth(band);
            height = band->PreparePrint(context);
        } else if ((band->ForceNewColumn() && FPageHasBody) || full) {
            PageBreak();
            // Values such as the page number follow the new page.
            context.BandWidth = BandWidth(band);
            height = band->PreparePrint(context);
        }
    }
    double y = FY;
    // With a limit of 2820 and a height of 120 the band goes to 2700. qMax keeps it from rising
    // over what is already printed.
    if (band->AlignToBottom() && !FInPageFrame)
        y = qMax(FY, FLimit - height);
    // Page and origin are set only now, because a break above changes FPage, FColumn and FY.
    context.Page = FPage;
    context.Origin = QPointF(BandLeft(band), y);
    context.BandHeight = height;
    FReport->SetCurrentY(y);
    band->Print(context);
    FY = y + height;
    FReport->SetCurrentY(FY);
    // The column header does not count as body, so a page holding nothing but headers is still
    // treated as fresh.
    if (!FInPageFrame && band != FColumnHeader)
        FPageHasBody = true;
    band->DoAfterPrint(true);
    if (TQRCustomBand* child = band->ChildBand())
        PrintBand(child, canBreak);
    return true;
}

QString TQRPageGenerator::GroupValue(TQRGroup* group, TDataSet* dataSet) const
{
    // An empty expression gives the same value for every row, so such a group opens at the first
    // row and closes after the last.
    if (group->Expression().isEmpty())
        return QString();
    return QRValueToText(group->ParsedExpression().Evaluate(QRData::Environment(FReport, dataSet)));
}

void TQRPageGenerator::CloseGroups(QList<TGroupState>& groups, int from)
{
    // Runs from the innermost group outwards, so inner footers stand above outer ones. Groups not
    // yet started, as at the first row, print no footer.
    for (int i = int(groups.size()) - 1; i >= from; --i) {
        if (!groups[i].Started)
            continue;
        PrintBand(groups[i].Group->FooterBand());
        groups[i].Started = false;
    }
}

void TQRPageGenerator::Accumulate(TComponent* master)
{
    // Only aggregates of the same master take the row, so a sub-detail's rows never add to the
    // report's own totals.
    for (TQRExpr* e : FExprs)
        if (e->IsAggregate() && BelongsTo(e->Master(), master, FReport))
            e->Accumulate(FReport);
}

void TQRPageGenerator::RunRows(TComponent* master, TDataSet* dataSet, TQRCustomBand* detail)
{
    // The group states live for one call, so a sub-detail's groups start afresh for each row of
    // its master. Their order in FBands is their nesting, outermost first.
    QList<TGroupState> groups;
    for (TQRCustomBand* band : FBands)
        if (auto* g = qobject_cast<TQRGroup*>(band);
            g && g->Enabled() && BelongsTo(g->Master(), master, FReport))
            groups.append({ g, QString(), false });

    // A master other than the report must be a TQRSubDetail, as the cast below relies on it.
    const bool isReport = master == FReport;
    // Rows come from the data set, from OnNeedData, or (with neither) there is one row.
    const TMethod& needData
        = isReport ? FReport->FOnNeedData : static_cast<TQRSubDetail*>(master)->FOnNeedData;
    const bool useNeedData = !dataSet && !needData.IsEmpty();
    if (dataSet) {
        if (!dataSet->Active())
            return;
        dataSet->First();
    }
    const int total = dataSet ? dataSet->RecordCount() : 1;
    int row = 0;
    bool first = true;
    for (;;) {
        if (Stopped())
            break;
        if (dataSet) {
            if (dataSet->Eof())
                break;
        } else if (useNeedData) {
            // Starts false for each row, so a handler that does not set it ends the run.
            bool more = false;
            needData(static_cast<TObject*>(master), more);
            if (!more)
                break;
        } else if (!first) {
            break;
        }
        first = false;

        // Groups: the first level whose value changed closes the inner groups and opens anew.
        int changed = int(groups.size());
        for (int i = 0; i < groups.size(); ++i) {
            const QString value = GroupValue(groups[i].Group, dataSet);
            if (!groups[i].Started || value != groups[i].Value) {
                changed = i;
                break;
            }
        }
        // If the second of three groups changed, changed is 1: footers 2 and 1 print, then headers
        // 1 and 2, and group 0 stays open. The data set already stands on the new row when those
        // footers print.
        if (changed < groups.size()) {
            CloseGroups(groups, changed);
            for (int i = changed; i < groups.size(); ++i) {
                // Taken again for every reopened group, as the search above stopped at the first
                // change and left the inner values stale.
                groups[i].Value = GroupValue(groups[i].Group, dataSet);
                groups[i].Started = true;
                PrintBand(groups[i].Group);
            }
        }

        PrintSubDetails(master, true);
        ++row;
        if (isReport)
            FReport->SetRecordNumber(row);
        PrintBand(detail);
        // The row is added before the next pass can close a group, so that group's footer includes
        // it.
        Accumulate(master);
        PrintSubDetails(master, false);
        // For a data set of 200 records, row 50 reports 25.
        if (isReport)
            FPrinter->SetProgress(total > 0 ? row * 100 / total : 100);
        // Moves on only when everything for the row is printed and accumulated, since bands and
        // expressions read the current record.
        if (dataSet)
            dataSet->Next();
        KeepResponsive();
    }
    // After a cancel the open groups get no footers.
    if (!Stopped())
        CloseGroups(groups, 0);
}

// Called twice for each row, ahead of the detail band and after it; PrintBefore decides in which
// call a band prints. Within a call the bands follow their order in FBands.
void TQRPageGenerator::PrintSubDetails(TComponent* master, bool before)
{
    for (TQRCustomBand* band : FBands) {
        if (Stopped())
            return;
        if (auto* sub = qobject_cast<TQRSubDetail*>(band); sub && sub->Enabled()
            && sub->PrintBefore() == before && BelongsTo(sub->Master(), master, FReport))
            PrintSubDetail(sub);
        else if (auto* strings = qobject_cast<TQRStringsBand*>(band); strings && strings->Enabled()
                 && strings->PrintBefore() == before
                 && BelongsTo(strings->Master(), master, FReport)) {
            for (int i = 0; i < strings->Items()->Count() && !Stopped(); ++i) {
                // The item must be current before PrintBand, which measures and prints the band
                // with it.
                strings->SetCurrentItem(strings->Items()->Get(i));
                PrintBand(strings);
            }
            strings->SetCurrentItem(QString());
        }
    }
}

void TQRPageGenerator::PrintSubDetail(TQRSubDetail* sub)
{
    TDataSet* data = sub->DataSet();
    // A closed data set is not opened here, unlike the report's own, and the sub-detail prints
    // nothing, not even its header.
    if (data && !data->Active())
        return;
    const bool empty = data ? data->IsEmpty() : false;
    if (empty && !sub->PrintIfEmpty())
        return;
    PrintBand(sub->HeaderBand());
    // RunRows may come back here for sub-details whose master is this one, so nesting works by
    // recursion. An empty sub-detail that prints anyway has just its header and footer.
    if (!empty)
        RunRows(sub, data, sub);
    PrintBand(sub->FooterBand());
}
