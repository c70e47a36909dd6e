// TRPDataView: the data view of a report and its style commands. Layer: report.
#include "report/RPDataViewF.h"

#include "forms/urDBGrid.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/comctrls/TToolBar.h"
#include "platform/controls/comctrls/TToolButton.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TFont.h"
#include "platform/controls/imglist/TImageList.h"
#include "platform/controls/menus/TMenuItem.h"
#include "platform/controls/stdctrls/TListBox.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TColumn.h"
#include "platform/report/preview/TQRPrinting.h"
#include "report/RPBaseFmtF.h"
#include "report/RPBaseOptF.h"
#include "report/RPDataViewFmt.h"
#include "report/RPDataviewStyleListF.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include <memory>

namespace {

const QString kConfirmSaveID = QStringLiteral("120001008");

// The grid's own look (the style does not change it).
constexpr int kGridColor = 0x00F1EEE7;
// TColor values hold blue in the high byte and red in the low one, so 0x00F1E6DC is red DC, green
// E6, blue F1. The QColor values used for the toolbar pictures are given in red, green, blue
// order.
constexpr int kAlternatingRowColor = 0x00F1E6DC;
constexpr int kActiveRowColor = 0x00FAFAFA;
constexpr int kTitleColor = 0x00DABF9A;
constexpr int kIndexFieldColor = 0x00EED8BE;

// The toolbar's pictures, 16 x 16, in button order: print, preview, send, settings, load, save,
// save as, exit.
void AddToolbarPictures(TImageList* images)
{
    images->SetWidth(16);
    images->SetHeight(16);
    const QColor ink(0x30, 0x40, 0x60);
    // Add appends, so the loop counter becomes the picture's index in the list. The toolbar
    // buttons pick pictures by that index, so a new picture must go at the end or the existing
    // buttons change their look.
    for (int i = 0; i < 8; ++i) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        // A new QImage has undefined pixels. Without this fill, the parts not drawn on would show
        // garbage instead of the toolbar.
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 1));
        switch (i) {
        case 0: // printer
            p.setBrush(Qt::white);
            p.drawRect(4, 1, 8, 5);
            p.setBrush(QColor(0x90, 0xA0, 0xB8));
            p.drawRect(1, 6, 14, 6);
            p.setBrush(Qt::white);
            p.drawRect(4, 10, 8, 5);
            break;
        case 1: // magnifier
            p.setBrush(QColor(0xD0, 0xE8, 0xFF));
            p.drawEllipse(2, 2, 8, 8);
            p.setPen(QPen(ink, 2));
            p.drawLine(9, 9, 14, 14);
            break;
        case 2: // envelope
            p.setBrush(QColor(0xFF, 0xF4, 0xD0));
            p.drawRect(1, 4, 14, 9);
            p.drawLine(1, 4, 8, 9);
            p.drawLine(15, 4, 8, 9);
            break;
        case 3: // columns
            p.setBrush(Qt::white);
            p.drawRect(1, 2, 14, 12);
            p.fillRect(2, 3, 13, 3, QColor(0xDA, 0xBF, 0x9A).rgb());
            p.drawLine(6, 2, 6, 14);
            p.drawLine(11, 2, 11, 14);
            break;
        case 4: // open folder
            p.setBrush(QColor(0xF0, 0xC8, 0x60));
            p.drawRect(1, 4, 13, 10);
            p.drawRect(1, 2, 5, 2);
            break;
        case 5:
        case 6: // disk, with a pencil for save as
            p.setBrush(QColor(0x50, 0x70, 0xB0));
            p.drawRect(1, 1, 14, 14);
            p.setBrush(Qt::white);
            p.drawRect(4, 1, 8, 5);
            p.drawRect(3, 9, 10, 6);
            if (i == 6) {
                p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 2));
                p.drawLine(8, 14, 15, 7);
            }
            break;
        default: // door with an arrow
            p.setBrush(QColor(0xB0, 0x80, 0x50));
            p.drawRect(2, 1, 8, 14);
            p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 2));
            p.drawLine(8, 8, 15, 8);
            p.drawLine(12, 5, 15, 8);
            p.drawLine(12, 11, 15, 8);
            break;
        }
        // Painting ends before the bitmap takes the image, so no painter is still active on it
        // when it is handed on.
        p.end();
        TBitmap bitmap;
        bitmap.SetImage(picture);
        images->Add(&bitmap);
    }
}

}

// The style keeper and the data source are owned by the form as components, so nothing here
// deletes them. The starting folder ends with a separator because StyleFileName joins the parts
// without adding one.
TRPDataView::TRPDataView(TComponent* owner)
    : TForm(owner)
    , FStyle(new TDataViewFmt(this))
    , FSource(new TDataSource(this))
    , FStyleFolder(QStringLiteral("C:\\"))
{
    FStyle->SetName(QStringLiteral("DataViewFmt"));
    FSource->SetName(QStringLiteral("dsData"));
}

TRPDataView::~TRPDataView() = default;

// None when the description has no grid of that name and class. FormCreate and the grid handlers
// use the result unchecked, so the description must contain it.
TurDBGrid* TRPDataView::grdData() const
{
    return qobject_cast<TurDBGrid*>(FindComponent(QStringLiteral("grdData")));
}

// Looks the button up by name on every call. None when it is missing or of another class, which
// callers must check.
TToolButton* TRPDataView::Button(const char* name) const
{
    return qobject_cast<TToolButton*>(FindComponent(QString::fromLatin1(name)));
}

TMenuItem* TRPDataView::MenuItem(const char* name) const
{
    return qobject_cast<TMenuItem*>(FindComponent(QString::fromLatin1(name)));
}

TRPBaseFmt* TRPDataView::ReportForm() const { return qobject_cast<TRPBaseFmt*>(Owner()); }

// ---- set-up ----

void TRPDataView::FormCreate(TObject*)
{
    TurDBGrid* grid = grdData();
    grid->SetDataSource(FSource);
    grid->SetReadOnly(true);
    // This replaces the whole option set. dgColumnMove and dgColumnResize must stay in it, as they
    // let the user make the changes that the style records.
    grid->SetOptions(TDBGridOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines
        | dgRowLines | dgWordWrap | dgColumnMove | dgAlwaysShowSelection));
    grid->SetFixedCols(0);
    grid->setProperty("TitleLines", 1);
    // The titles do not take this by themselves: grdDataCalcTitleAttributes reads it back for each
    // title it is asked about.
    grid->SetTitleAlignment(taCenter);
    grid->SetColor(TColor(kGridColor));
    grid->PaintOptions()->SetAlternatingRowColor(TColor(kAlternatingRowColor));
    grid->PaintOptions()->SetAlternatingRowRegions(arrFixedColumns | arrDataColumns);
    grid->PaintOptions()->SetActiveRecordColor(TColor(kActiveRowColor));
    grid->Colors()->Title = TColor(kTitleColor);
    grid->Colors()->IndexField = TColor(kIndexFieldColor);
    grid->Colors()->FixField = TColor(kIndexFieldColor);
    grid->Colors()->ReadOnlyField = clBlack;
    grid->SetTitleColor(TColor(kTitleColor));
    if (auto* toolbar = qobject_cast<TToolBar*>(FindComponent(QStringLiteral("ToolBar1")))) {
        auto* images = new TImageList(this);
        images->SetName(QStringLiteral("ToolbarImages"));
        AddToolbarPictures(images);
        toolbar->SetImages(images);
    }
    // Applies the stored value again so the controls agree with it. With the starting value 0,
    // both menu items and the send button are disabled.
    SetSendOutKinds(FSendOutKinds);
    SetWindowState(wsMaximized);
}

void TRPDataView::FormShow(TObject*) { SetWindowState(wsMaximized); }

// The value is kept even when a control is not found. For example, 2 disables mail (2 & 1 = 0),
// enables fax (2 & 2 = 2) and enables the send button (2 & 3 = 2).
void TRPDataView::SetSendOutKinds(int kinds)
{
    FSendOutKinds = kinds;
    if (TMenuItem* item = MenuItem("mnuEMail"))
        item->SetEnabled((kinds & 1) != 0);
    if (TMenuItem* item = MenuItem("mnuFax"))
        item->SetEnabled((kinds & 2) != 0);
    if (TToolButton* send = Button("btnSend"))
        send->SetEnabled((kinds & 3) != 0);
}

// The grid gets its rows through the source, while the style keeper needs the same result set to
// match its rows to the fields. The style is not loaded here, so LoadStyle has to come after this
// call.
void TRPDataView::SetDataSet(TDataSet* dataSet)
{
    FDataSet = dataSet;
    FSource->SetDataSet(dataSet);
    FStyle->SetDataSet(dataSet);
}

// ---- styles ----

QString TRPDataView::StyleFileName(const QString& name) const
{
    // The folder must bring its own trailing separator. With folder "C:\" and base name "Sales",
    // the empty name gives "C:\Sales.xml" and the name "Wide" gives "C:\Sales_Wide.xml".
    if (name.isEmpty())
        return FStyleFolder + FStyleBaseName + QStringLiteral(".xml");
    return FStyleFolder + FStyleBaseName + QLatin1Char('_') + name + QStringLiteral(".xml");
}

// Replaces the style table without asking about unsaved changes; btnLoadClick asks first.
void TRPDataView::LoadStyle() { FStyle->LoadFromFile(StyleFileName(FStyleName)); }

void TRPDataView::ListStyleNames(TStrings* list) const
{
    list->Clear();
    // With an empty base name the pattern below would be "*.xml" and would list every XML file in
    // the folder.
    if (FStyleBaseName.isEmpty())
        return;
    const QFileInfo folder(FStyleFolder.isEmpty() ? QStringLiteral(".") : FStyleFolder);
    // When the path is not an existing folder, its last part is dropped and the folder above it is
    // listed.
    QDir dir(folder.isDir() ? folder.absoluteFilePath() : folder.absolutePath());
    const QFileInfoList files = dir.entryInfoList(
        { FStyleBaseName + QStringLiteral("*.xml") }, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& f : files) {
        // Plain files only: what the system would mark hidden or read-only is left out.
        if (f.isHidden() || !(f.permissions() & QFileDevice::WriteOwner))
            continue;
        const QString name = f.fileName();
        // The 5 stands for the separator and ".xml". For base "Sales", "Sales_Wide.xml" has 14
        // characters, so 14 - 5 - 5 = 4 and mid(6, 4) gives "Wide". "Sales.xml" gives -1, which
        // must not reach mid: a negative length there means the rest of the text, and "xml" would
        // be listed as a style.
        const qsizetype length = name.size() - FStyleBaseName.size() - 5;
        const QString style = length > 0 ? name.mid(FStyleBaseName.size() + 1, length) : QString();
        if (!style.isEmpty())
            list->Add(style);
    }
}

bool TRPDataView::ConfirmSaveStyle()
{
    if (!FStyle->Modified())
        return true;
    const int flags = MB::YESNOCANCEL | MB::ICONQUESTION;
    int answer = IDCANCEL;
    TRPBaseFmt* report = ReportForm();
    // The report's option form supplies the message by its number. Without a report or option
    // form, a plain box naming that number asks the same question with the same buttons.
    if (TRPBaseOpt* option = report ? report->OptionForm() : nullptr)
        answer = option->MessageByID(kConfirmSaveID, {}, flags);
    else
        answer = Application()->MessageBox(
            QStringLiteral("Message ID[%1] not define").arg(kConfirmSaveID), Caption(), flags);
    if (answer == IDYES) {
        FStyle->SaveToFile(StyleFileName(FStyleName));
        return true;
    }
    // No answers true without saving and leaves Modified set. If the user then cancels the style
    // chooser, the changes are still in the table and the next close asks again.
    return answer != IDCANCEL;
}

bool TRPDataView::ChooseStyleName(QString& name)
{
    // The form is the chooser's owner, but the unique_ptr frees it on each way out, so choosers do
    // not pile up while the view is open.
    std::unique_ptr<TDataviewStyleList> chooser(TClassRegistry::Create<TDataviewStyleList>(this));
    ListStyleNames(chooser->lstStyles()->Items());
    chooser->PresetStyleName(FStyleName);
    // On cancel the caller's name is left untouched.
    if (chooser->ShowModal() != mrOk)
        return false;
    name = chooser->SelectedStyleName();
    return true;
}

// ---- grid position ----

void TRPDataView::SaveGridPosition()
{
    TDataSet* data = DataSet();
    if (!data)
        return;
    // A closed result set stores an empty bookmark, which also clears the one from an earlier
    // output, so the restore does not jump to an outdated row.
    FGridPosition = data->Active() ? data->Bookmark() : TBookmark();
    data->DisableControls();
}

void TRPDataView::RestoreGridPosition()
{
    TDataSet* data = DataSet();
    if (!data)
        return;
    // The output may have closed or changed the result set, so the bookmark is checked first. The
    // row is set while the controls are still disabled, so the grid does not follow the jump.
    if (data->Active() && !FGridPosition.isEmpty() && data->BookmarkValid(FGridPosition))
        data->SetBookmark(FGridPosition);
    // Keeps the enable call from running without a matching disable, for instance when this is
    // called on its own.
    if (data->ControlsDisabled())
        data->EnableControls();
    if (TurDBGrid* grid = grdData())
        grid->Invalidate();
}

// Restores the position on both ways out. Without the catch, a failing output would leave the
// result set's controls disabled and the grid frozen; the exception still goes on to the caller.
template <class F> void TRPDataView::WithGridPosition(F&& output)
{
    SaveGridPosition();
    try {
        output();
    } catch (...) {
        RestoreGridPosition();
        throw;
    }
    RestoreGridPosition();
}

// ---- toolbar ----

void TRPDataView::btnPrintClick(TObject*)
{
    TRPBaseFmt* report = ReportForm();
    if (!report)
        return;
    std::unique_ptr<QPrinter> printer = TQRPrinting::CreatePrinter(-1);
    // A missing printer or a cancelled dialog returns before the grid is frozen, so there is
    // nothing to restore.
    if (!printer || !TQRPrinting::SetupDialog(*printer, nullptr))
        return;
    // Only the name is handed to the report, which selects the printer itself.
    const QString printerName = printer->printerName();
    WithGridPosition([&] {
        report->SelectPrinter(printerName);
        report->PrintDirect();
    });
}

void TRPDataView::btnPreviewClick(TObject*)
{
    if (TRPBaseFmt* report = ReportForm())
        WithGridPosition([&] { report->ShowPagePreview(); });
}

void TRPDataView::btnSendClick(TObject*)
{
    // Sends nothing itself: it opens the button's menu, whose mail and fax items do the sending.
    if (TToolButton* send = Button("btnSend"))
        send->CheckMenuDropdown();
}

void TRPDataView::mnuEMailClick(TObject*)
{
    // The argument matches the bit in SendOutKinds: 1 for mail here, 2 for fax below.
    if (TRPBaseFmt* report = ReportForm())
        WithGridPosition([&] { report->SendOut(1); });
}

void TRPDataView::mnuFaxClick(TObject*)
{
    if (TRPBaseFmt* report = ReportForm())
        WithGridPosition([&] { report->SendOut(2); });
}

void TRPDataView::btnSettingsClick(TObject*) { FStyle->EditStyle(); }

void TRPDataView::btnLoadClick(TObject*)
{
    // This must come before FStyleName changes, because Yes saves the old style under the current
    // name.
    if (!ConfirmSaveStyle())
        return;
    QString name;
    if (!ChooseStyleName(name))
        return;
    FStyleName = name;
    FStyle->LoadFromFile(StyleFileName(FStyleName));
}

void TRPDataView::btnSaveClick(TObject*) { FStyle->SaveToFile(StyleFileName(FStyleName)); }

void TRPDataView::btnSaveAsClick(TObject*)
{
    QString name;
    if (!ChooseStyleName(name))
        return;
    // The chosen name becomes the current style, so later saves and the save question on closing
    // write to the new file.
    FStyleName = name;
    FStyle->SaveToFile(StyleFileName(FStyleName));
}

void TRPDataView::btnExitClick(TObject*) { Close(); }

// Closing goes through this query, so Cancel in the save question keeps the window open.
void TRPDataView::FormCloseQuery(TObject*, bool& canClose) { canClose = ConfirmSaveStyle(); }

// ---- grid ----

void TRPDataView::grdDataDblClick(TObject*)
{
    if (FOnDblClickField.IsEmpty())
        return;
    TField* field = grdData()->SelectedField();
    // With no field selected, the handler is still called, with an empty name.
    const QString name = field ? field->FieldName() : QString();
    // What the report does with the click is its own affair; its failure does not reach here.
    try {
        FOnDblClickField(name);
    } catch (...) {
    }
}

// The two positions are not needed: the style keeper reads the new order from the result set's
// fields.
void TRPDataView::grdDataColumnMoved(TObject*, int, int) { FStyle->RecordColumnOrder(); }

void TRPDataView::grdDataColWidthChanged(TObject*, int column)
{
    // The grid counts its indicator column.
    TField* field = grdData()->Fields(column - 1);
    TDataSet* data = DataSet();
    if (!field || !data)
        return;
    // The width is recorded in characters, taken from the result set's field of the same name.
    // With the indicator counted, grid column 3 stands for Fields(2).
    if (TField* shown = data->FindField(field->FieldName()))
        FStyle->RecordColumnWidth(shown->FieldName(), shown->DisplayWidth());
}

void TRPDataView::grdDataCalcCellColors(
    TObject*, TField* field, TGridDrawState state, bool highlight, TFont* font, TBrush* brush)
{
    // The grid works out the colours itself. It takes the brush before the font, the reverse of
    // this handler's order.
    grdData()->ApplyCellColors(field, state, highlight, brush, font);
}

void TRPDataView::grdDataCalcTitleAttributes(
    TObject*, const QString& fieldName, TFont*, TBrush* brush, VclControls::TAlignment& alignment)
{
    grdData()->ApplyTitleColors(brush, fieldName);
    // The grid's columns are made from the result set after the title alignment was set: every
    // title takes the grid's.
    alignment = grdData()->TitleAlignment();
}
