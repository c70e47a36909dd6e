// TRPBaseFmt: creation, the query, the data, printing, previewing, exporting and drill-down.
// Layer: report.
#include "report/RPBaseFmtF.h"

#include "data/urADODataSet.h"
#include "host/urDecoder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/report/bands/TQRCustomBand.h"
#include "platform/report/engine/TQRUnitSizes.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/export/TQRExportFilterLibrary.h"
#include "platform/report/export/TQRExportTexts.h"
#include "platform/report/export/TQRFilterComponents.h"
#include "platform/report/preview/TQRPreview.h"
#include "platform/report/preview/TQRPrinting.h"
#include "platform/report/printables/TQRPrintable.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/report/printer/TQRProgressForm.h"
#include "platform/rtl/Exceptions.h"
#include "report/RPBaseOptF.h"
#include "report/RPClickCover.h"
#include "report/RPDataViewF.h"
#include "report/RPPreviewF.h"
#include "report/SaveLoadForm.h"

#include <QEvent>
#include <QFile>
#include <QPointer>
#include <cmath>
#include <memory>

namespace {

// Rounds to the nearest integer, a half to the even neighbour (the preview's pixel rule).
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

// Moves a report form's covers whenever the preview's page area changes size: the page image is
// centred in it, so the covers placed before the window was laid out would stand beside their
// spots.
class TCoverFollower : public QObject {
public:
    TCoverFollower(QWidget* pageArea, TRPBaseFmt* report, TQRPreview* preview)
        : QObject(pageArea)
        , FReport(report)
        , FPreview(preview)
    {
        // PlaceCovers searches the page area for this name, which keeps a second follower from
        // being installed on the same area.
        setObjectName(Name());
        pageArea->installEventFilter(this);
    }
    static QString Name() { return QStringLiteral("RPCoverFollower"); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && FReport && FPreview)
            FReport->RepositionCovers(FPreview.data());
        // The event is only observed: the base call lets it go on to the page area, which still
        // has to handle its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    // The follower belongs to the page area, so the report or the preview may be destroyed before
    // it. QPointer turns null then, and eventFilter tests both.
    QPointer<TRPBaseFmt> FReport;
    QPointer<TQRPreview> FPreview;
};

// Puts a value back when the scope ends, whatever way it ends.
template <class F> class TScopeExit {
public:
    explicit TScopeExit(F f)
        : FAction(std::move(f))
    {
    }
    ~TScopeExit() { FAction(); }
    // A copy would run the action a second time when it is destroyed.
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    F FAction;
};

}

TRPBaseFmt::TRPBaseFmt(TComponent* owner)
    : TForm(owner)
{
}

TRPBaseFmt::~TRPBaseFmt() { ReleaseState(); }

// ---- creation and destruction ----

void TRPBaseFmt::FormCreate(TObject*)
{
    Recipients = new TStringList(this);
    // When the owner is a form, its caption becomes the title of the report.
    if (auto* ownerForm = qobject_cast<TCustomForm*>(Owner()))
        QuickRep1()->SetReportTitle(ownerForm->Caption());
    DataViewMode = false;
    AddedComponents = new TStringList(this);
    if (TRPBaseOpt* opt = OptionForm()) {
        const QString fileName = opt->AdditionFileName();
        if (!fileName.isEmpty()) {
            QString query;
            SaveLoadForm::LoadAdditionInfo(this, AddedComponents, fileName, query);
            // An addition file without a query leaves CustomQuery as it was.
            if (!query.isEmpty())
                CustomQuery = query;
        }
    }
    SendFlag = true;
    LinkDefinitions = new TStringList(this);
    LinkDefinitions->SetSorted(true);
    ClosePreviewOnDrill = true;
    // Initialize comes last so that a report's override finds the lists and flags ready and can
    // change them. Called from the constructor instead, it would not reach the override.
    Initialize();
}

void TRPBaseFmt::FormDestroy(TObject*) { ReleaseState(); }

void TRPBaseFmt::ReleaseState()
{
    // This runs from FormDestroy and again from the destructor. Each deleted pointer is therefore
    // set to null and each list emptied, so that the second call frees nothing twice.
    delete RecipientLookupData;
    RecipientLookupData = nullptr;
    RecipientLookups.clear();
    if (TurADODataSet* data = urADODataSet1())
        data->Close();
    delete Recipients;
    Recipients = nullptr;
    if (AddedComponents) {
        for (int i = AddedComponents->Count() - 1; i >= 0; --i)
            delete AddedComponents->Objects(i);
        delete AddedComponents;
        AddedComponents = nullptr;
    }
    if (LinkDefinitions) {
        for (int i = 0; i < LinkDefinitions->Count(); ++i)
            delete LinkDefinitions->Objects(i);
        delete LinkDefinitions;
        LinkDefinitions = nullptr;
    }
    qDeleteAll(Hotspots);
    Hotspots.clear();
    FreeCovers();
}

// ---- the operations a report overrides ----

void TRPBaseFmt::Initialize() { }

bool TRPBaseFmt::SetConditions(const QVariant&) { return true; }

void TRPBaseFmt::BeforeBuildQuery() { }

// FinalQuery is what OpenData sends, so a report that overrides this must fill it.
void TRPBaseFmt::BuildQuery() { FinalQuery = QueryRule::ComposeQuery(QueryParts()); }

bool TRPBaseFmt::OpenData()
{
    // Only Exception and its subclasses become a false result; other exceptions pass through.
    // AfterOpenData stands outside the try, so an error in a report's override reaches the caller
    // instead of looking like a failed query.
    try {
        TurDecoder* decoder = Decoder();
        if (!decoder)
            return false;
        QString answer;
        decoder->RunSql(FinalQuery, 0, answer);
        urADODataSet1()->LoadFromXML(answer);
        urADODataSet1()->Open();
    } catch (const Exception&) {
        return false;
    }
    AfterOpenData();
    return true;
}

void TRPBaseFmt::DataViewDoubleClick(const QString&) { }

void TRPBaseFmt::SendOutFirstHook(TObject*) { }

void TRPBaseFmt::SendOutSecondHook(TObject*) { }

void TRPBaseFmt::AfterCompanyNumbers() { }

void TRPBaseFmt::AfterOpenData() { }

QString TRPBaseFmt::ExtraText(const QVariant&) { return QString(); }

void TRPBaseFmt::DrillDown(TQRPrintable* control, const QString& value)
{
    if (control && LinkDefinitions) {
        // Links are found by the control's name. Both the program and the key field must be
        // filled, or nothing is opened; the clicked value is sent as the value of that single key.
        const int index = LinkDefinitions->IndexOf(control->Name());
        if (index >= 0) {
            auto* link = qobject_cast<TRPLinkDefinition*>(LinkDefinitions->Objects(index));
            if (link && !link->Program.isEmpty() && !link->KeyField.isEmpty()) {
                QString result;
                OpenProgram(link->Program, { link->KeyField }, { value }, {}, result);
            }
        }
    }
    // This also happens for a control without a link. A report that wants its preview to stay open
    // can clear the flag in Initialize, since FormCreate sets it just before.
    if (ClosePreviewOnDrill) {
        if (PreviewWindow)
            PreviewWindow->Close();
        RebuildRequested = true;
    }
}

void TRPBaseFmt::ReadCompanyNumbers()
{
    TurDecoder* decoder = Decoder();
    for (int i = 1; i <= 7; ++i) {
        // The keys count from 0 and the array from 1: CAA010 goes to CompanyNumbers[1] and CAA016
        // to CompanyNumbers[7]. A blank or non-numeric value, or no decoder, gives 0.
        const QString key = QStringLiteral("CAA01%1").arg(i - 1);
        bool ok = false;
        const int value = decoder ? decoder->ReadValue(psCommonInfo, key).trimmed().toInt(&ok) : 0;
        CompanyNumbers[i] = ok ? value : 0;
    }
    AfterCompanyNumbers();
}

void TRPBaseFmt::SaveLayout(const QString& fileName)
{
    SaveLoadForm::SaveFormLayout(this, fileName, Owner());
}

void TRPBaseFmt::SaveAdditions(const QString& fileName)
{
    SaveLoadForm::SaveAdditionInfo(AddedComponents, fileName, CustomQuery);
}

void TRPBaseFmt::LoadLayout(const QString& fileName)
{
    SetDesigning(true, true);
    try {
        SaveLoadForm::LoadFormLayout(this, fileName);
    } catch (...) {
        // A layout that cannot be applied leaves the form as far as it got.
    }
    // The catch above stops every exception, so designing mode is switched off after a failed load
    // too.
    SetDesigning(false, true);
}

// ---- a run ----

void TRPBaseFmt::SelectPrinter(const QString& printerName)
{
    const int index = TQRPrinting::PrinterIndex(printerName);
    // Both the stored settings and the report's printer take the index, so that they name the same
    // printer.
    QuickRep1()->PrinterSettings()->SetPrinterIndex(index);
    QuickRep1()->QRPrinter()->SetPrinterIndex(index);
}

bool TRPBaseFmt::Run(const QVariant& conditions)
{
    // The order is fixed: the conditions fill the query parts, BeforeBuildQuery may still change
    // them, BuildQuery joins them and OpenData sends the result. A refusal here stops the run
    // before any query is sent.
    if (!SetConditions(conditions))
        return false;
    BeforeBuildQuery();
    BuildQuery();
    const TCursor previous = Screen()->Cursor();
    Screen()->SetCursor(crHourGlass);
    TScopeExit restore([previous] { Screen()->SetCursor(previous); });
    return OpenData();
}

void TRPBaseFmt::QuickRep1BeforePrint(TObject*, bool&)
{
    // An override has to call this method before it records recipients of its own, or they would
    // be cleared again.
    if (Recipients)
        Recipients->Clear();
    // The spots belong to the pages of one generation; a second pass (the counting pass, a new
    // preview) records them afresh instead of doubling them. Covers over the old spots go first.
    FreeCovers();
    qDeleteAll(Hotspots);
    Hotspots.clear();
}

void TRPBaseFmt::QuickRep1Preview(TObject*)
{
    if (ProgressWindow)
        ProgressWindow->SetPrinter(QuickRep1()->QRPrinter());
}

bool TRPBaseFmt::GeneratePages()
{
    TCustomForm* active = Screen()->ActiveForm();
    auto* ownerForm = qobject_cast<TCustomForm*>(Owner());
    QList<TWeak<TCustomForm>> disabled;
    for (int i = 0; i < Screen()->FormCount(); ++i) {
        TCustomForm* form = Screen()->Forms(i);
        // Forms that are already disabled are not put on the list; otherwise the cleanup would
        // enable forms that something else had disabled.
        if (form == ownerForm || form == this || !form->Enabled())
            continue;
        form->SetEnabled(false);
        // A weak reference is kept because a form may be destroyed while the pages are made.
        disabled.append(TWeak<TCustomForm>(form));
    }
    TQRPrinter* printer = QuickRep1()->QRPrinter();
    {
        // The cleanup also runs when generating throws. Forms are enabled before the active one is
        // restored, since that one may have been disabled here, and the progress window lets go of
        // the printer before it is deleted.
        TScopeExit finally([&] {
            for (const TWeak<TCustomForm>& form : disabled)
                if (form)
                    form->SetEnabled(true);
            if (ProgressWindow) {
                ProgressWindow->SetPrinter(nullptr);
                delete ProgressWindow.data();
            }
            if (active && Screen()->ActiveForm() != active)
                Screen()->SetActiveForm(active);
        });
        // The progress window is created after the loop that disables forms, so it stays usable
        // itself.
        ProgressWindow = TClassRegistry::Create<TQRProgressForm>(this);
        ProgressWindow->Show();
        QuickRep1()->Preview();
        if (ProgressWindow)
            ProgressWindow->Hide();
    }
    // A cancelled or unfinished generation gives false, and ShowPagePreview then opens no window.
    return !printer->Cancelled() && printer->Status() == QuickRpt::mpFinished;
}

void TRPBaseFmt::ShowPreview()
{
    PrintMode = 2;
    if (DataViewMode) {
        std::unique_ptr<TRPDataView> view(TClassRegistry::Create<TRPDataView>(this));
        view->SetSendOutKinds(SendOutKinds);
        // The handler is bound by its name as text, so renaming DataViewDoubleClick means changing
        // this string too.
        view->FOnDblClickField = TMethod(this, "DataViewDoubleClick");
        // The name comes from the actual class of the report, so a Tfmtbfax07 uses "Tfmtbfax07"
        // and not the name of this base class.
        view->SetStyleBaseName(QString::fromLatin1(metaObject()->className()));
        view->SetStyleFolder(EnvironmentValue(7));
        view->SetStyleName(QString());
        view->SetDataSet(urADODataSet1());
        // A style file that cannot be read keeps the window from showing; its message names
        // the file and the line.
        try {
            view->LoadStyle();
        } catch (const std::exception& e) {
            Application()->ShowException(e);
            return;
        }
        view->ShowModal();
        return;
    }
    ShowPagePreview();
}

void TRPBaseFmt::ShowPagePreview()
{
    if (!GeneratePages())
        return;
    std::unique_ptr<TRPPreview> preview(TClassRegistry::Create<TRPPreview>(this));
    // DrillDown closes the preview through this pointer while ShowModal is still running.
    PreviewWindow = preview.get();
    preview->SetSendOutKinds(SendOutKinds);
    preview->SetReport(QuickRep1());
    preview->SetPrinter(QuickRep1()->QRPrinter());
    // Page and zoom are set before the covers are placed, because PlaceCovers picks the spots of
    // the current page and PositionCover scales by the current zoom.
    preview->GoToPage(1);
    preview->SetZoom(100);
    if (TQRPreview* control = preview->QRPreview())
        PlaceCovers(control);
    // Declared after the preview, this runs before the preview is destroyed. The covers go first,
    // then the window gives up the printer, and only then is the printer freed.
    TScopeExit finally([&] {
        FreeCovers();
        preview->SetPrinter(nullptr);
        QuickRep1()->FreeQRPrinter();
        PreviewWindow = nullptr;
    });
    preview->ShowModal();
}

void TRPBaseFmt::PrintDirect()
{
    PrintMode = 3;
    QuickRep1()->Print();
}

bool TRPBaseFmt::ExportToFile(const QString& fileName, int kind)
{
    QString description;
    switch (kind) {
    case 0:
        description = QRExportText::TextFile();
        break;
    case 1:
        description = QRExportText::RichText();
        break;
    case 2:
        description = QRExportText::Excel();
        break;
    case 3:
        description = QRExportText::Html();
        break;
    default:
        // An unknown kind, like a filter missing from the library, returns false without a
        // message. The message box appears only once an export was tried.
        return false;
    }
    if (TQRExportFilterLibrary::IndexOf(description) < 0)
        return false;
    bool done = false;
    try {
        std::unique_ptr<TQRExportFilter> filter
            = TQRExportFilterLibrary::Create(description, fileName);
        if (filter) {
            QuickRep1()->ExportToFilter(filter.get());
            done = true;
        }
    } catch (const std::exception&) {
        done = false;
    }
    const QString text = QStringLiteral("匯出檔案") + fileName
        + (done ? QStringLiteral("成功!") : QStringLiteral("失敗!"));
    Application()->MessageBox(text, Caption(), MB::OK);
    return done;
}

// BuildQuery sees only this copy, so a new query part has to be added here as well.
TQueryParts TRPBaseFmt::QueryParts() const
{
    TQueryParts parts;
    parts.SelectPart = SelectPart;
    parts.FromPart = FromPart;
    parts.BeforeWherePart = BeforeWherePart;
    parts.WherePart = WherePart;
    parts.AfterWherePart = AfterWherePart;
    parts.TailPart = TailPart;
    parts.FromCondText = FromCondText;
    parts.WhereCondText = WhereCondText;
    parts.CustomQuery = CustomQuery;
    return parts;
}

// ---- drill-down ----

void TRPBaseFmt::AddLinkDefinition(
    const QString& controlName, const QString& program, const QString& keyField)
{
    // A second definition for the same control replaces the first; its object is deleted before
    // the entry that points to it.
    const int index = LinkDefinitions->IndexOf(controlName);
    if (index >= 0) {
        delete LinkDefinitions->Objects(index);
        LinkDefinitions->Delete(index);
    }
    LinkDefinitions->AddObject(controlName, new TRPLinkDefinition(program, keyField));
}

void TRPBaseFmt::AddHotspot(TQRPrintable* control, int pageNumber, int left, int top, int width,
    int height, const QString& value)
{
    // Positions are unzoomed preview pixels and pages count from 1. A width or height of 0 stands
    // for the control's own size, filled in by PositionCover. Hotspots owns the spot, which lives
    // until the next generation or ReleaseState.
    auto* spot = new TRPHotspot;
    spot->Report = this;
    spot->Control = control;
    spot->PageNumber = pageNumber;
    spot->Left = left;
    spot->Top = top;
    spot->Width = width;
    spot->Height = height;
    spot->Value = value;
    Hotspots.append(spot);
}

void TRPBaseFmt::AddHotspotOverControl(TQRPrintable* control, const QString& value)
{
    TQRCustomBand* band = control ? control->ParentBand() : nullptr;
    // The band must have been printed already, since its page and place are read here. A negative
    // page means it was not, and no spot is made.
    if (!band || band->PrintedPage() < 0)
        return;
    // Page units are tenths of a millimetre; the preview's unzoomed pixels are 96 per inch.
    const double pixels = 96.0 / 254.0;
    const QRectF printed = band->PrintedRect();
    const TQRUnitSizes* size = control->Size();
    // PrintedPage counts from 0, the preview from 1. The control's offset is added to the band's:
    // 100 + 154 = 254 tenths of a millimetre, one inch, becomes 96 pixels.
    AddHotspot(control, band->PrintedPage() + 1,
        RoundHalfEven((printed.left() + size->LeftValue()) * pixels),
        RoundHalfEven((printed.top() + size->TopValue()) * pixels),
        RoundHalfEven(size->WidthValue() * pixels), RoundHalfEven(size->HeightValue() * pixels),
        value);
}

void TRPBaseFmt::FreeCovers()
{
    // A cover already destroyed elsewhere reads as null here, and deleting null does nothing.
    for (const TWeak<TRPClickCover>& cover : Covers)
        delete cover.data();
    Covers.clear();
}

void TRPBaseFmt::PositionCover(TRPClickCover* cover, TQRPreview* preview) const
{
    const TRPHotspot* spot = cover->Hotspot();
    if (!spot || !preview)
        return;
    const double scale = preview->Zoom() / 100.0;
    int w = spot->Width;
    int h = spot->Height;
    if (spot->Control) {
        if (w == 0)
            w = spot->Control->Width();
        if (h == 0)
            h = spot->Control->Height();
    }
    const QRect page = preview->PageRect();
    // The spot is scaled first and then moved by the page's corner, which is not scaled. At zoom
    // 150 a Left of 96 on a page starting at 20 gives 144 + 20 = 164, and a width of 48 gives 72.
    cover->SetBounds(RoundHalfEven(spot->Left * scale) + page.left(),
        RoundHalfEven(spot->Top * scale) + page.top(), RoundHalfEven(scale * w),
        RoundHalfEven(scale * h));
}

void TRPBaseFmt::PlaceCovers(TQRPreview* preview)
{
    // Old covers go first, so calling this again replaces them instead of stacking new ones on
    // top.
    FreeCovers();
    if (!preview)
        return;
    if (QWidget* area = preview->PageArea();
        area && !area->findChild<QObject*>(TCoverFollower::Name(), Qt::FindDirectChildrenOnly))
        new TCoverFollower(area, this, preview);
    for (TRPHotspot* spot : std::as_const(Hotspots)) {
        // Only the page on show gets covers. After a page change this method has to run again,
        // because RepositionCovers merely moves the covers that exist.
        if (spot->PageNumber != preview->PageNumber())
            continue;
        auto* cover = new TRPClickCover(nullptr);
        cover->SetHotspot(spot);
        cover->PlaceOn(preview->PageArea());
        PositionCover(cover, preview);
        Covers.append(TWeak<TRPClickCover>(cover));
    }
}

void TRPBaseFmt::RepositionCovers(TQRPreview* preview)
{
    for (const TWeak<TRPClickCover>& cover : std::as_const(Covers))
        if (cover)
            PositionCover(cover.data(), preview);
}

void TRPBaseFmt::OpenProgram(const QString& program, const QStringList& keyNames,
    const QStringList& keyValues, const QStringList& paramValues, QString& result)
{
    TurDecoder* decoder = Decoder();
    if (!decoder)
        return;
    decoder->AddRequestValue(
        QStringLiteral("_Parent"), decoder->ReadValue(psAppInfo, QStringLiteral("Name")), true);
    decoder->AddRequestValue(
        QStringLiteral("_ParentLimit"), decoder->ReadValue(psAppInfo, QStringLiteral("AppPower")));
    // Names and values are numbered from 1: a single key sends _KeyCount 1, _KeyName1 and
    // _KeyValue1. A key without a matching value is sent with an empty one. All request values
    // must be added before OpenHostForm.
    decoder->AddRequestValue(QStringLiteral("_KeyCount"), QString::number(keyNames.size()));
    for (int i = 0; i < keyNames.size(); ++i) {
        decoder->AddRequestValue(QStringLiteral("_KeyName%1").arg(i + 1), keyNames.at(i));
        decoder->AddRequestValue(QStringLiteral("_KeyValue%1").arg(i + 1), keyValues.value(i));
    }
    decoder->AddRequestValue(QStringLiteral("_ParamCount"), QString::number(paramValues.size()));
    for (int i = 0; i < paramValues.size(); ++i)
        decoder->AddRequestValue(QStringLiteral("_ParamValue%1").arg(i + 1), paramValues.at(i));
    decoder->OpenHostForm(program, result);
}

// ---- the owner and the components ----

TRPBaseOpt* TRPBaseFmt::OptionForm() const { return qobject_cast<TRPBaseOpt*>(Owner()); }

TurDecoder* TRPBaseFmt::Decoder() const
{
    TRPBaseOpt* opt = OptionForm();
    // The result is null when the owner is not an option form, so callers have to test it.
    return opt ? opt->Decoder() : nullptr;
}

QString TRPBaseFmt::EnvironmentValue(int index) const
{
    QString value;
    if (TRPBaseOpt* opt = OptionForm())
        opt->EnvironmentValue(index, value);
    return value;
}

TQuickRep* TRPBaseFmt::QuickRep1() const
{
    // Found by name on each call; the result is null when the layout has no such component or one
    // of another type. The run, preview and print methods here use it unchecked, so a layout must
    // keep this name.
    return qobject_cast<TQuickRep*>(FindComponent(QStringLiteral("QuickRep1")));
}

TurADODataSet* TRPBaseFmt::urADODataSet1() const
{
    return qobject_cast<TurADODataSet*>(FindComponent(QStringLiteral("urADODataSet1")));
}

TQRRTFFilter* TRPBaseFmt::QRRTFFilter1() const
{
    // The four filter accessors work alike: a layout without the named filter, or with another
    // type under that name, gives null.
    return qobject_cast<TQRRTFFilter*>(FindComponent(QStringLiteral("QRRTFFilter1")));
}

TQRExcelFilter* TRPBaseFmt::QRExcelFilter1() const
{
    return qobject_cast<TQRExcelFilter*>(FindComponent(QStringLiteral("QRExcelFilter1")));
}

TQRTextFilter* TRPBaseFmt::QRTextFilter1() const
{
    return qobject_cast<TQRTextFilter*>(FindComponent(QStringLiteral("QRTextFilter1")));
}

TQRHTMLFilter* TRPBaseFmt::QRHTMLFilter1() const
{
    return qobject_cast<TQRHTMLFilter*>(FindComponent(QStringLiteral("QRHTMLFilter1")));
}
