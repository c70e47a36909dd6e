// TfrmRPDesignProp: properties of the selected report control, the component list, adding and
// deleting controls in design, the custom query. Layer: report.
#include "report/RPDesignPropF.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/comctrls/TPageControl.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/dialogs/TFontDialog.h"
#include "platform/controls/extctrls/TColorBox.h"
#include "platform/controls/graphics/TFont.h"
#include "platform/controls/graphics/TPicture.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/report/bands/TQRCustomBand.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/report/printables/TQRShape.h"
#include "report/LoadPictureF.h"
#include "report/RPsetaddSQL.h"

#include <QWidget>

#include <exception>
#include <memory>

namespace {

// Edits the properties of the one report control selected in a form designer, and adds or deletes
// controls there. Designer messages enter through DesignMessage, which resolves property paths
// into FPropertyList; RefreshEditors then shows those records through the EditorFields table, and
// FieldExit writes a field back through WriteField. FRefreshing mutes the handlers while the code
// itself sets values. FillComponentList must have stored FDesigner before a control can be picked
// or created. The custom query runs apart from this, in a loop that ends on cancel or acceptance
// and may refill the field box.
const QLatin1String kWhereMark("/*where*/");
const QLatin1String kAddedPrefix("addtion_");

// The classes of the creating tools, by the tool's tag.
const QMetaObject* ClassOfTool(int tag)
{
    // The tag comes from the tool button found in TryCreateComponent; an unknown tag gives null,
    // and then no control is created.
    switch (tag) {
    case 1:
        return &TQRLabel::staticMetaObject;
    case 2:
        return &TQRDBText::staticMetaObject;
    case 3:
        return &TQRShape::staticMetaObject;
    case 4:
        return &TQRMemo::staticMetaObject;
    default:
        return nullptr;
    }
}

// A text that must be a number as the editor reads it: no grouping, a point for decimals.
bool ToFloat(const QString& text, double& value)
{
    // Text that does not parse gives ok = false, empty text included: " 2.50 " yields 2.5, while
    // "1,5" is refused.
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

// The field name an item's object carries: its published Text; empty for none.
QString ItemObjectText(QObject* object)
{
    return object && TypInfo::IsPublishedProp(object, QStringLiteral("Text"))
        ? TypInfo::GetStrProp(object, QStringLiteral("Text"))
        : QString();
}

bool ToWhole(const QString& text, qint64& value)
{
    // Whole numbers only: "12" passes, "2.5" and an empty text are refused.
    bool ok = false;
    value = text.trimmed().toLongLong(&ok, 10);
    return ok;
}

// Restores the application's exception handler and shows the editor again when the custom
// query's editing ends, however it ends.
class TQueryEditScope {
public:
    // The handler and the visibility are read in the initialisers, before the body clears the one
    // and hides the form, so the destructor has the earlier state to put back.
    explicit TQueryEditScope(TfrmRPDesignProp* editor)
        : FEditor(editor)
        , FHandler(TypInfo::GetMethodProp(Application(), QStringLiteral("OnException")))
        , FWasVisible(editor->Visible())
    {
        FEditor->SetVisible(false);
        TypInfo::SetMethodProp(Application(), QStringLiteral("OnException"), TMethod());
    }
    ~TQueryEditScope()
    {
        TypInfo::SetMethodProp(Application(), QStringLiteral("OnException"), FHandler);
        if (FWasVisible)
            FEditor->SetVisible(true);
    }

private:
    TfrmRPDesignProp* FEditor;
    TMethod FHandler;
    bool FWasVisible;
};

}

const QStringList& TfrmRPDesignProp::PropertyPaths()
{
    // Each path is looked up on the selected component and becomes the key in FPropertyList. The
    // spelling must match the Path in EditorFields exactly, otherwise the editor finds no record
    // and stays disabled. The order has no effect on the map, which sorts by key.
    static const QStringList paths = {
        QStringLiteral("Size.Left"),
        QStringLiteral("Size.Top"),
        QStringLiteral("Size.Width"),
        QStringLiteral("Size.Height"),
        QStringLiteral("AutoSize"),
        QStringLiteral("Transparent"),
        QStringLiteral("Enabled"),
        QStringLiteral("Color"),
        QStringLiteral("Alignment"),
        QStringLiteral("AutoStretch"),
        QStringLiteral("WordWrap"),
        QStringLiteral("ParentFont"),
        QStringLiteral("Font"),
        QStringLiteral("Caption"),
        QStringLiteral("Frame.DrawLeft"),
        QStringLiteral("Frame.DrawTop"),
        QStringLiteral("Frame.DrawRight"),
        QStringLiteral("Frame.DrawBottom"),
        QStringLiteral("Frame.Color"),
        QStringLiteral("Frame.Style"),
        QStringLiteral("Frame.Width"),
        QStringLiteral("Picture"),
        QStringLiteral("Stretch"),
        QStringLiteral("Page.LeftMargin"),
        QStringLiteral("Page.TopMargin"),
        QStringLiteral("Page.RightMargin"),
        QStringLiteral("Page.BottomMargin"),
        QStringLiteral("Page.PaperSize"),
        QStringLiteral("Page.Width"),
        QStringLiteral("Page.Length"),
        QStringLiteral("Page.PaperFormName"),
        QStringLiteral("Units"),
        QStringLiteral("PageStyle"),
        QStringLiteral("DataField"),
        QStringLiteral("Page.Orientation"),
    };
    return paths;
}

const QList<TfrmRPDesignProp::TEditorField>& TfrmRPDesignProp::EditorFields()
{
    // Kind decides the control class that ShowField and WriteField cast to without a check, so it
    // must fit the control's real class: ekFlag needs a TCheckBox, ekColor a TColorBox, ekChoice
    // and ekField a TComboBox. The list is static and constant, which keeps the pointers returned
    // by FieldOf valid.
    static const QList<TEditorField> fields = {
        { "edtSizeLeft", "lblSizeLeft", "Size.Left", ekMeasure, false },
        { "edtSizeTop", "lblSizeTop", "Size.Top", ekMeasure, false },
        { "edtSizeWidth", "lblSizeWidth", "Size.Width", ekMeasure, false },
        { "edtSizeHeight", "lblSizeHeight", "Size.Height", ekMeasure, false },
        { "chkAutoSize", nullptr, "AutoSize", ekFlag, false },
        { "chkTransparent", nullptr, "Transparent", ekFlag, false },
        { "chkEnabled", nullptr, "Enabled", ekFlag, false },
        { "cboColor", "lblColor", "Color", ekColor, false },
        { "cboAlignment", "lblAlignment", "Alignment", ekChoice, false },
        { "chkAutoStretch", nullptr, "AutoStretch", ekFlag, false },
        { "chkWordWrap", nullptr, "WordWrap", ekFlag, false },
        { "chkParentFont", nullptr, "ParentFont", ekFlag, false },
        { "btnFont", nullptr, "Font", ekFont, false },
        { "edtCaption", "lblCaption", "Caption", ekText, false },
        { "cboFieldList", "lblFieldList", "DataField", ekField, false },
        { "chkFrameLeft", nullptr, "Frame.DrawLeft", ekFlag, false },
        { "chkFrameTop", nullptr, "Frame.DrawTop", ekFlag, false },
        { "chkFrameRight", nullptr, "Frame.DrawRight", ekFlag, false },
        { "chkFrameBottom", nullptr, "Frame.DrawBottom", ekFlag, false },
        { "cboFrameColor", "lblFrameColor", "Frame.Color", ekColor, false },
        { "cboFrameStyle", "lblFrameStyle", "Frame.Style", ekChoice, false },
        { "edtFrameWidth", "lblFrameWidth", "Frame.Width", ekWhole, false },
        { "btnPicture", nullptr, "Picture", ekPicture, false },
        { "chkStretch", nullptr, "Stretch", ekFlag, false },
        { "edtLeftMargin", "lblLeftMargin", "Page.LeftMargin", ekMeasure, false },
        { "edtTopMargin", "lblTopMargin", "Page.TopMargin", ekMeasure, false },
        { "edtRightMargin", "lblRightMargin", "Page.RightMargin", ekMeasure, false },
        { "edtBottomMargin", "lblBottomMargin", "Page.BottomMargin", ekMeasure, false },
        { "edtPaperWidth", "lblPaperWidth", "Page.Width", ekMeasure, false },
        { "edtPaperLength", "lblPaperLength", "Page.Length", ekMeasure, false },
        { "cboPaperSize", "lblPaperSize", "Page.PaperSize", ekChoice, true },
        { "cboUnits", "lblUnits", "Units", ekChoice, true },
        { "edtPaperName", "lblPaperName", "Page.PaperFormName", ekText, true },
        { "cboPageStyle", "lblPageStyle", "PageStyle", ekChoice, false },
        { "cboORIENTATION", "lblORIENTATION", "Page.Orientation", ekChoice, true },
    };
    return fields;
}

TfrmRPDesignProp::TfrmRPDesignProp(TComponent* owner)
    : TForm(owner)
    , FAddedComponents(new TStringList(this))
{
}

TfrmRPDesignProp::~TfrmRPDesignProp() = default;

// This and the accessors below look the component up by name at each call and give null when it is
// absent or of another class. Callers use the result unchecked, so the form description has to
// contain these names.
TComboBox* TfrmRPDesignProp::cboClassName() const
{
    return qobject_cast<TComboBox*>(FindComponent(QStringLiteral("cboClassName")));
}
TComboBox* TfrmRPDesignProp::cboFieldList() const
{
    return qobject_cast<TComboBox*>(FindComponent(QStringLiteral("cboFieldList")));
}
TPageControl* TfrmRPDesignProp::PageControl1() const
{
    return qobject_cast<TPageControl*>(FindComponent(QStringLiteral("PageControl1")));
}
TTabSheet* TfrmRPDesignProp::tsCreateComp() const
{
    return qobject_cast<TTabSheet*>(FindComponent(QStringLiteral("tsCreateComp")));
}
TSpeedButton* TfrmRPDesignProp::spNormal() const
{
    return qobject_cast<TSpeedButton*>(FindComponent(QStringLiteral("spNormal")));
}

void TfrmRPDesignProp::FormCreate(TObject* sender)
{
    Q_UNUSED(sender);
    PageControl1()->SetActivePageIndex(0);
    // No record is loaded yet, so this blanks and disables the value editors.
    RefreshEditors();
}

void TfrmRPDesignProp::FormClose(TObject* sender, TCloseAction& action)
{
    Q_UNUSED(sender);
    // Hiding instead of freeing keeps the added components, the queries and the property records
    // for the next showing.
    action = caHide;
}

// A value typed into a field that applies on leaving is written when the user clicks into the
// report form.
void TfrmRPDesignProp::FormDeactivate(TObject* sender)
{
    Q_UNUSED(sender);
    // FieldOf gives null when no control is active or the active one is not in the table. The
    // other kinds are left out here.
    if (const TEditorField* field = FieldOf(ActiveControl()))
        if (field->Kind == ekMeasure || field->Kind == ekWhole || field->Kind == ekText)
            WriteField(*field);
}

void TfrmRPDesignProp::SetBaseQuery(const QString& text)
{
    if (FBaseQuery.isEmpty())
        FBaseQuery = text;
}

QString TfrmRPDesignProp::ListText(TComponent* component)
{
    // This text is the search key in SetListItem as well as the shown entry, so adding and looking
    // up must both use it. A control renamed after it was listed would no longer be found.
    return component->ClassName() + QLatin1Char(':') + component->Name();
}

// ---- design messages

void TfrmRPDesignProp::DesignMessage(
    int msg, const QList<TControl*>* selection, IRPDesignPropDesigner* designer)
{
    // A null selection counts as empty. Working on a copy keeps the list stable even if handling
    // the message changes the designer's own selection.
    const QList<TControl*> list = selection ? *selection : QList<TControl*>();
    switch (msg) {
    case DM_SELECTIONCHANGED:
        // With the tool page open, a click on one control may mean "place a new control here".
        // When TryCreateComponent used a tool it has also cleared the selection, so this message's
        // list is out of date and must not be loaded.
        if (PageControl1()->ActivePage() == tsCreateComp() && list.size() == 1
            && TryCreateComponent(list.first()))
            return;
        // This has to come first: it resets the list entry and the property records, which the
        // lines below then set for the new selection.
        FillComponentList(designer);
        if (list.size() == 1) {
            SetListItem(list.first());
            LoadComponentProperties(list.first());
        } else {
            SetListItem(nullptr);
            ClearProperties();
        }
        RefreshEditors();
        break;
    case DM_MODIFIED:
        if (list.size() == 1) {
            // Resolving the paths again also picks up sub-objects that were replaced, not just new
            // values.
            LoadComponentProperties(list.first());
            RefreshEditors();
        } else
            ClearProperties();
        break;
    case DM_DELETESELECTION:
        DeleteAddedComponents(list);
        break;
    case DM_EDITQUERY:
        EditCustomQuery();
        break;
    default:
        break;
    }
}

void TfrmRPDesignProp::SetListItem(TComponent* component)
{
    // Setting the index under FRefreshing keeps cboClassNameChange from selecting the control
    // again in the designer. The flag is set to false afterwards, not to its former value, so this
    // must not be called from inside RefreshEditors.
    FRefreshing = true;
    cboClassName()->SetItemIndex(
        component ? cboClassName()->Items()->IndexOf(ListText(component)) : -1);
    FRefreshing = false;
}

void TfrmRPDesignProp::FillComponentList(IRPDesignPropDesigner* designer)
{
    SetListItem(nullptr);
    ClearProperties();
    RefreshEditors();
    // The same designer keeps its list, because CreateAddedComponent and DeleteAddedComponents
    // maintain the entries themselves. Rebuilding happens only for a different designer.
    if (!designer || designer == FDesigner)
        return;
    FDesigner = designer;
    TComponent* form = designer->DesignRoot();
    if (!form)
        return;
    TStrings* items = cboClassName()->Items();
    // Each entry carries its component as the object, which cboClassNameChange and
    // DeleteAddedComponents use instead of parsing the text.
    items->AddObject(ListText(form), form);
    const QList<TControl*>& selected = designer->DesignSelection();
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* control = qobject_cast<TControl*>(form->Components(i));
        if (control && !selected.contains(control))
            items->AddObject(ListText(control), control);
    }
}

void TfrmRPDesignProp::cboClassNameChange(TObject* sender)
{
    Q_UNUSED(sender);
    if (FRefreshing || !FDesigner)
        return;
    const int index = cboClassName()->ItemIndex();
    if (index < 0)
        return;
    // Only the designer's selection is changed here. The properties are loaded when a
    // DM_SELECTIONCHANGED message is handled.
    if (auto* control = qobject_cast<TControl*>(cboClassName()->Items()->Objects(index)))
        FDesigner->SelectSingle(control);
}

// ---- properties

void TfrmRPDesignProp::ClearProperties() { FPropertyList.clear(); }

// Rebuilds the records from nothing, so paths the component lacks simply have no entry and their
// editors go disabled. The records hold plain pointers into the component: they must be cleared
// before it is freed.
void TfrmRPDesignProp::LoadComponentProperties(TComponent* component)
{
    ClearProperties();
    if (!component)
        return;
    for (const QString& path : PropertyPaths()) {
        const TPropInfo info = TypInfo::GetPropInfo(component, path);
        if (!info.IsValid())
            continue;
        // Instance is the object at the end of the path: for "Size.Left" the record holds the
        // object behind Size and the property Left, so later reads and writes need no path.
        TInfoRec rec { info.Instance, info.Property, info.Kind };
        if (info.Kind == TTypeKind::tkClass) {
            // For a class-typed property the record points to the value itself, which btnFontClick
            // and btnPictureClick edit in place. A null value is treated like a missing property.
            rec.Object = TypInfo::GetObjectProp(info.Instance, info.Name());
            if (!rec.Object)
                continue;
        }
        FPropertyList.insert(path, rec);
    }
}

const TfrmRPDesignProp::TEditorField* TfrmRPDesignProp::FieldOf(TObject* control) const
{
    auto* component = qobject_cast<TComponent*>(control);
    if (!component)
        return nullptr;
    for (const TEditorField& field : EditorFields())
        if (component->Name() == QLatin1String(field.Control))
            return &field;
    return nullptr;
}

void TfrmRPDesignProp::RefreshEditors()
{
    // Setting an edit or a box can raise its change event. Without the flag FieldExit would write
    // values back to the control while the other editors are still being filled.
    FRefreshing = true;
    for (const TEditorField& field : EditorFields())
        ShowField(field);
    FRefreshing = false;
}

void TfrmRPDesignProp::ShowField(const TEditorField& field)
{
    auto* control = qobject_cast<TControl*>(FindComponent(QLatin1String(field.Control)));
    if (!control)
        return;
    const auto it = FPropertyList.constFind(QLatin1String(field.Path));
    const bool present = it != FPropertyList.constEnd();
    QObject* holder = present ? it->Object : nullptr;
    const QString name = present ? QString::fromLatin1(it->Info.name()) : QString();
    switch (field.Kind) {
    case ekMeasure:
        // Two decimals are shown, so 10.456 appears as 10.46, and WriteField reads back this text,
        // not the stored value.
        static_cast<TCustomEdit*>(control)->SetText(
            present ? QString::number(TypInfo::GetFloatProp(holder, name), 'f', 2) : QString());
        break;
    case ekWhole:
        static_cast<TCustomEdit*>(control)->SetText(
            present ? QString::number(TypInfo::GetOrdProp(holder, name)) : QString());
        break;
    case ekText:
        static_cast<TCustomEdit*>(control)->SetText(
            present ? TypInfo::GetStrProp(holder, name) : QString());
        break;
    case ekFlag:
        static_cast<TCheckBox*>(control)->SetChecked(
            present && TypInfo::GetOrdProp(holder, name) != 0);
        break;
    case ekColor:
        if (present)
            static_cast<TColorBox*>(control)->SetSelected(
                TColor(TypInfo::GetOrdProp(holder, name)));
        else
            static_cast<TColorBox*>(control)->SetItemIndex(-1);
        break;
    case ekChoice:
        // The ordinal serves directly as the item index, so the box's items must stand in the
        // order of the enumeration's values, starting at 0: value 2 selects the third item.
        static_cast<TComboBox*>(control)->SetItemIndex(
            present ? int(TypInfo::GetOrdProp(holder, name)) : -1);
        break;
    case ekField: {
        auto* box = static_cast<TComboBox*>(control);
        int index = -1;
        if (present) {
            const QString value = TypInfo::GetStrProp(holder, name);
            TStrings* items = box->Items();
            // The first match ends the loop. An item with an object is compared by that object's
            // Text, one without by its own text. With no match the index stays -1, and WriteField
            // then leaves the property alone.
            for (int i = 0; i < items->Count() && index < 0; ++i) {
                QObject* object = items->Objects(i);
                const QString text = object ? ItemObjectText(object) : items->Get(i);
                if (text == value)
                    index = i;
            }
        }
        box->SetItemIndex(index);
        break;
    }
    case ekFont:
    case ekPicture:
        break;
    }
    // The Font and Picture buttons show no value, yet they too are enabled only when the selected
    // control has the property.
    control->SetEnabled(present);
    if (field.Label)
        if (auto* label = qobject_cast<TControl*>(FindComponent(QLatin1String(field.Label))))
            label->SetEnabled(present);
}

bool TfrmRPDesignProp::WriteField(const TEditorField& field)
{
    const auto it = FPropertyList.constFind(QLatin1String(field.Path));
    // True means "no bad input", not "something written": a missing property, an empty choice and
    // the button kinds also return true.
    if (it == FPropertyList.constEnd())
        return true;
    auto* control = qobject_cast<TControl*>(FindComponent(QLatin1String(field.Control)));
    // The holder and the name are copied out before the write, because a setter may lead to a
    // message that rebuilds FPropertyList, after which the iterator would no longer be valid.
    QObject* holder = it->Object;
    const QString name = QString::fromLatin1(it->Info.name());
    switch (field.Kind) {
    case ekMeasure:
    case ekWhole: {
        auto* edit = static_cast<TCustomEdit*>(control);
        double number = 0;
        qint64 whole = 0;
        const bool ok = field.Kind == ekMeasure ? ToFloat(edit->Text(), number)
                                                : ToWhole(edit->Text(), whole);
        if (!ok) {
            Application()->MessageBox(QStringLiteral("輸入數值錯誤"), Caption(), MB::OK);
            // The focus goes back only to an edit that can take it; setting it on a hidden or
            // disabled control is an error.
            if (edit->Visible() && edit->Enabled())
                edit->SetFocus();
            return false;
        }
        if (field.Kind == ekMeasure)
            TypInfo::SetFloatProp(holder, name, number);
        else
            TypInfo::SetOrdProp(holder, name, whole);
        break;
    }
    case ekText:
        TypInfo::SetStrProp(holder, name, static_cast<TCustomEdit*>(control)->Text());
        break;
    case ekFlag:
        TypInfo::SetOrdProp(holder, name, static_cast<TCheckBox*>(control)->Checked() ? 1 : 0);
        break;
    case ekColor:
        TypInfo::SetOrdProp(holder, name, static_cast<TColorBox*>(control)->Selected());
        break;
    case ekChoice: {
        const int index = static_cast<TComboBox*>(control)->ItemIndex();
        // Nothing chosen leaves the property as it is, since -1 is no valid ordinal.
        if (index < 0)
            return true;
        TypInfo::SetOrdProp(holder, name, index);
        break;
    }
    case ekField: {
        auto* box = static_cast<TComboBox*>(control);
        const int index = box->ItemIndex();
        if (index < 0)
            return true;
        // The object's Text wins over the visible item text: an item shown as "Name" whose object
        // has the Text "CUST_NAME" writes "CUST_NAME". Plain lines, such as those EditCustomQuery
        // fills in, have no object and write their own text.
        QObject* object = box->Items()->Objects(index);
        QString text = ItemObjectText(object);
        if (text.isEmpty())
            text = box->Items()->Get(index);
        TypInfo::SetStrProp(holder, name, text);
        break;
    }
    case ekFont:
    case ekPicture:
        return true;
    }
    // Reached only after a real write. Setting the units or the paper size, for example, changes
    // what the measure fields must show, so all of them are read again.
    if (field.Refresh)
        RefreshEditors();
    return true;
}

void TfrmRPDesignProp::FieldExit(TObject* sender)
{
    // The change, click and exit handlers all come through here, and events raised by
    // RefreshEditors or SetListItem must not write anything.
    if (FRefreshing)
        return;
    // A value the control refuses is reported like any failed user action.
    try {
        if (const TEditorField* field = FieldOf(sender))
            WriteField(*field);
    } catch (const std::exception&) {
        Application()->HandleException(this);
    }
}

void TfrmRPDesignProp::FieldChange(TObject* sender) { FieldExit(sender); }
void TfrmRPDesignProp::FieldClick(TObject* sender) { FieldExit(sender); }

void TfrmRPDesignProp::btnFontClick(TObject* sender)
{
    Q_UNUSED(sender);
    const auto it = FPropertyList.constFind(QStringLiteral("Font"));
    // This is the control's own font object, so Assign changes the report control directly without
    // a property write.
    auto* font = it == FPropertyList.constEnd() ? nullptr : qobject_cast<TFont*>(it->Object);
    if (!font)
        return;
    std::unique_ptr<TFontDialog> dialog(new TFontDialog(nullptr));
    dialog->SetFont(font);
    if (dialog->Execute()) {
        font->Assign(dialog->Font());
        // Other shown values, such as ParentFont, can change along with the font.
        RefreshEditors();
    }
}

void TfrmRPDesignProp::btnPictureClick(TObject* sender)
{
    Q_UNUSED(sender);
    const auto it = FPropertyList.constFind(QStringLiteral("Picture"));
    auto* picture = it == FPropertyList.constEnd() ? nullptr : qobject_cast<TPicture*>(it->Object);
    if (!picture)
        return;
    // The dialog works on a copy, so the control's picture changes only when Edit returns true.
    TPicture copy;
    copy.Assign(picture);
    if (TfrmPicture::Edit(&copy))
        picture->Assign(&copy);
}

// ---- adding and deleting controls

void TfrmRPDesignProp::CreateButtonClick(TObject* sender)
{
    Q_UNUSED(sender);
    // With nothing selected, the next click on a control arrives as a new single selection, which
    // is what triggers TryCreateComponent.
    if (FDesigner)
        FDesigner->ClearSelection();
}

// The event comes before the switch, so ActivePage() is still the page being left. allowChange is
// left alone and no switch is refused.
void TfrmRPDesignProp::PageControl1Changing(TObject* sender, bool& allowChange)
{
    Q_UNUSED(sender);
    Q_UNUSED(allowChange);
    // The tools start in the normal state whenever their page is entered from another page.
    if (PageControl1()->ActivePage() != tsCreateComp())
        spNormal()->SetDown(true);
}

// True means a tool was consumed, and DesignMessage then stops. It does not promise that a control
// was created, as the result of CreateAddedComponent is not checked. False lets the click act as
// an ordinary selection.
bool TfrmRPDesignProp::TryCreateComponent(TControl* control)
{
    if (!FDesigner || spNormal()->Down())
        return false;
    TQRCustomBand* band = nullptr;
    // The search starts at the clicked control itself and climbs to the nearest band, so both a
    // click on a band and one on a label inside it find the band.
    for (TControl* at = control; at && !band; at = at->Parent())
        band = qobject_cast<TQRCustomBand*>(at);
    if (!band)
        return false;
    const QMetaObject* cls = nullptr;
    for (const char* name : { "sbCreateLabel", "spCreateText", "spCreateShap", "spCreateMemo" }) {
        auto* button = qobject_cast<TSpeedButton*>(FindComponent(QLatin1String(name)));
        if (button && button->Down())
            cls = ClassOfTool(button->Tag());
    }
    if (cls)
        CreateAddedComponent(cls, band);
    // One press of a tool places one control. The normal state is restored before the selection is
    // cleared, so a selection message raised by that cannot create another.
    spNormal()->SetDown(true);
    FDesigner->ClearSelection();
    return cls != nullptr;
}

// All checks for the form, class, band and report come before the creation, so a refused call
// leaves no stray control on the form.
TComponent* TfrmRPDesignProp::CreateAddedComponent(const QMetaObject* cls, TQRCustomBand* band)
{
    spNormal()->SetDown(true);
    TComponent* form = FDesigner ? FDesigner->DesignRoot() : nullptr;
    if (!form || !cls || !band)
        return nullptr;
    const QString className = QString::fromLatin1(cls->className());
    // Drops the first and last characters of the class name: "TQRLabel" gives "addtion_QRLabe",
    // and the loop below appends the first free number from 1, such as "addtion_QRLabe1" and then
    // "addtion_QRLabe2".
    const QString base = kAddedPrefix + className.mid(1, className.size() - 2);
    int number = 1;
    while (form->FindComponent(base + QString::number(number)))
        ++number;
    TQuickRep* report = nullptr;
    // Without a break the last TQuickRep on the form is taken. It supplies the parent report, the
    // dataset and the font.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* r = qobject_cast<TQuickRep*>(form->Components(i)))
            report = r;
    if (!report)
        return nullptr;

    auto* control = qobject_cast<TControl*>(TClassRegistry::Create(cls, form));
    if (!control)
        return nullptr;
    if (auto* printable = qobject_cast<TQRPrintable*>(control))
        printable->SetParentReport(report);
    control->SetParent(band);
    control->SetVisible(true);
    control->SetName(base + QString::number(number));
    control->SetEnabled(true);
    // The mouse position is in screen coordinates, while bounds count from the band's corner: a
    // press at (300, 200) over a band whose client area starts at (100, 150) places the control at
    // (200, 50). The size stays as the class made it.
    const QPoint at = band->ScreenToClient(FDesigner->LastMousePos());
    control->SetBounds(at.x(), at.y(), control->Width(), control->Height());
    // Only classes that publish the property get the dataset, so one routine serves all four
    // tools.
    if (TypInfo::IsPublishedProp(control, QStringLiteral("DATASET")))
        TypInfo::SetObjectProp(control, QStringLiteral("DATASET"), report->DataSet());
    if (TypInfo::IsPublishedProp(control, QStringLiteral("Font")))
        control->Font()->Assign(report->Font());
    // Being in this list is what lets DeleteAddedComponents remove the control later; controls
    // that came with the form are not in it.
    FAddedComponents->AddObject(control->Name(), control);
    cboClassName()->Items()->AddObject(ListText(control), control);
    return control;
}

void TfrmRPDesignProp::DeleteAddedComponents(const QList<TControl*>& list)
{
    if (list.isEmpty())
        return;
    // Clearing the selection below could empty the very list the caller passed, so the controls
    // are remembered first.
    const QList<TControl*> copy = list;
    if (FDesigner)
        FDesigner->ClearSelection();
    // The records may point into the controls about to be freed, so they go before any Free.
    ClearProperties();
    // Counting down keeps the remaining indexes right when an entry is deleted. Selected controls
    // that were not added here are skipped and stay on the form.
    for (int i = FAddedComponents->Count() - 1; i >= 0; --i) {
        auto* control = qobject_cast<TControl*>(FAddedComponents->Objects(i));
        if (!control || !copy.contains(control))
            continue;
        // The control leaves both lists before it is freed, so neither keeps a pointer to a dead
        // object.
        const int entry = cboClassName()->Items()->IndexOfObject(control);
        if (entry >= 0)
            cboClassName()->Items()->Delete(entry);
        FAddedComponents->Delete(i);
        control->Free();
    }
    RefreshEditors();
}

// ---- the custom query

void TfrmRPDesignProp::EditCustomQuery()
{
    // The scope covers every way out of the loop below, exceptions included.
    TQueryEditScope scope(this);
    // Edits a working copy. It survives a retry, so the user continues with the last text, while
    // FCustomQuery stays unchanged until the text is accepted.
    QString text = FCustomQuery;
    QString fieldList;
    bool haveFields = false;
    for (;;) {
        if (!ShowQueryEditor(FBaseQuery, text, FStatementTester, Owner()))
            return;
        // An empty text accepted with OK drops the custom query and returns to the base query,
        // whose fields are fetched instead. A text of blanks is not empty and goes through the
        // checks below.
        if (text.isEmpty()) {
            if (FFieldListProvider)
                haveFields = FFieldListProvider(Owner(), FBaseQuery, fieldList);
            FCustomQuery.clear();
            break;
        }
        // The missing mark is only a question: Yes reopens the editor with the same text, any
        // other answer carries on with the query as it is.
        if (!text.contains(kWhereMark)
            && Application()->MessageBox(
                   QStringLiteral(
                       "SQL中沒有設定/*where*/字串可能會有查詢條件設定的問題,\r是否重新設定？"),
                   Caption(), MB::YESNO | MB::ICONQUESTION)
                == IDYES)
            continue;
        if (FFieldListProvider) {
            haveFields = FFieldListProvider(Owner(), text, fieldList);
            // A query without a field list counts as failed. Declining to edit again leaves both
            // the old query and the old field list in place. Without a provider this check is
            // skipped and the text is stored as typed.
            if (!haveFields) {
                if (Application()->MessageBox(QStringLiteral("SQL發生錯誤,是否重新編輯?"),
                        Caption(), MB::YESNO | MB::ICONQUESTION)
                    == IDYES)
                    continue;
                return;
            }
        }
        FCustomQuery = text;
        break;
    }
    // The items are replaced only after a successful fetch, so a failure on the base query keeps
    // the former list.
    if (haveFields)
        cboFieldList()->Items()->SetText(fieldList);
}

bool TfrmRPDesignProp::ShowQueryEditor(
    const QString& baseQuery, QString& query, const TQueryTextProc& tester, TComponent* testerOwner)
{
    // The dialog has no owner, so the smart pointer alone frees it.
    std::unique_ptr<TfrmSetSQL> dialog(TClassRegistry::Create<TfrmSetSQL>(nullptr));
    dialog->SetStatementTester(tester, testerOwner);
    dialog->memOrgSQL()->SetText(baseQuery);
    dialog->memAddSQL()->SetText(query);
    const bool ok = dialog->ShowModal() == mrOk;
    // The query argument is overwritten on cancel too, so a caller must test the result first and
    // pass a copy of anything it wants to keep, as EditCustomQuery does. The base query's memo is
    // never read back.
    query = ok ? dialog->memAddSQL()->Text() : QString();
    return ok;
}
