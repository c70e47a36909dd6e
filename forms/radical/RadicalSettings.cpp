// TfrmRadical: product-type field settings, per-user column settings, colours and input-method
// names. Layer: forms.
#include "forms/Radical.h"

#include "host/LibColor.h"
#include "host/LibRTTI.h"
#include "host/urDecoder.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"
#include "platform/rtl/TMemIniFile.h"
#include "platform/rtl/TextFunctions.h"

#include <memory>

namespace {

// The data set behind a component's published "DataSource"; none when it has none.
TDataSet* DataSetOfComponent(QObject* component)
{
    // The property's type is checked before it is read, so a component without an object property
    // DataSource simply gives no data set. Null is accepted too.
    if (!component
        || !TypInfo::PropIsType(component, QStringLiteral("DataSource"), TTypeKind::tkClass))
        return nullptr;
    auto* source = qobject_cast<TDataSource*>(
        TypInfo::GetObjectProp(component, QStringLiteral("DataSource")));
    return source ? source->DataSet() : nullptr;
}

bool IsUrDBGrid(const QObject* component)
{
    // Decided by class name through the inheritance chain, so descendants of TurDBGrid count as
    // well. Null gives false.
    return component && InheritsFromName(component->metaObject(), QStringLiteral("TurDBGrid"));
}

int FixedColsOf(QObject* grid)
{
    return int(GetOrdinalProperty(grid, QStringLiteral("FixedCols")));
}
void SetFixedColsOf(QObject* grid, int count)
{
    SetOrdinalProperty(grid, QStringLiteral("FixedCols"), count);
}

// A colour of the scheme; false for "no colour of its own" ($FFFFFFFF) and unreadable texts.
bool SchemeColor(const QString& name, TColor* color)
{
    // The target is written only when the result is true. ApplyColors relies on this when it
    // reuses one variable for several names.
    const QString text = ColorSchemeValue(name);
    if (text.isEmpty() || SameText(text, QStringLiteral("$FFFFFFFF")))
        return false;
    try {
        *color = StringToColor(text);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

}

void TfrmRadical::ApplyFieldSettings()
{
    TMemIniFile* ini = FDecoder->ProductTypeIni();
    if (!ini)
        return;
    // The destructor repaints the form once on leaving the method, even when a setting below
    // throws, so changes made up to then are shown.
    struct TRepaint {
        TfrmRadical* Form;
        ~TRepaint() { Form->Invalidate(); }
    } repaint { this };
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        if (IsUrDBGrid(component)) {
            if (SameText(component->Name(), QStringLiteral("gdMaster")))
                continue;
            TDataSet* dataSet = DataSetOfComponent(component);
            if (!dataSet)
                continue;
            // A grid stands for many fields, so the settings of each field in its data set are
            // applied. The grid then skips the DataField branch, which is for controls bound to a
            // single field.
            for (int f = dataSet->FieldCount() - 1; f >= 0; --f)
                ApplyFieldSetting(component, dataSet->Fields()->Fields(f)->FieldName(), dataSet);
            continue;
        }
        const QString dataField = GetStringProperty(component, QStringLiteral("DataField"));
        if (!dataField.isEmpty())
            ApplyFieldSetting(component, dataField, DataSetOfComponent(component));
    }
}

void TfrmRadical::ApplyFieldSetting(
    TComponent* component, const QString& fieldName, QObject* dataSetObject)
{
    TMemIniFile* ini = FDecoder->ProductTypeIni();
    auto* dataSet = qobject_cast<TDataSet*>(dataSetObject);
    // The data set may be null and the field may be missing. Settings then reach only the
    // component.
    TField* field = dataSet ? dataSet->FindField(fieldName) : nullptr;
    const QString section = QStringLiteral("FIELD");
    // Keys are the field name plus a suffix in section FIELD: for field ABC, ABCCAP holds the
    // caption and ABCVIS the visibility. A missing key leaves that aspect as it was.
    if (ini->ValueExists(section, fieldName + QStringLiteral("CAP"))) {
        const QString caption
            = ini->ReadString(section, fieldName + QStringLiteral("CAP"), QString());
        if (field)
            field->SetDisplayLabel(caption);
        // A component with its own text caption takes it directly. A TurMaskEdit shows its caption
        // in the separate label, so there the text goes to EditLabel, unless that label is gone.
        if (TypInfo::PropIsType(component, QStringLiteral("CAPTION"), TTypeKind::tkString))
            SetStringProperty(component, QStringLiteral("CAPTION"), caption);
        else if (component->InheritsFromName(QStringLiteral("TurMaskEdit"))
            && TypInfo::PropIsType(component, QStringLiteral("EditLabel"), TTypeKind::tkClass))
            if (QObject* label = TypInfo::GetObjectProp(component, QStringLiteral("EditLabel")))
                SetStringProperty(label, QStringLiteral("Caption"), caption);
    }
    if (ini->ValueExists(section, fieldName + QStringLiteral("VIS"))) {
        // Only the exact text TRUE shows the field; any other value, True in mixed case included,
        // hides it.
        const bool visible = ini->ReadString(section, fieldName + QStringLiteral("VIS"), QString())
            == QLatin1String("TRUE");
        // For a grid only the field is switched, which affects its column. Setting the component
        // itself would hide the whole grid because of one field.
        if (!IsUrDBGrid(component))
            if (auto* control = qobject_cast<TControl*>(component))
                control->SetVisible(visible);
        if (field)
            field->SetVisible(visible);
    }
}

void TfrmRadical::ApplyGridSettings(TWinControl* grid)
{
    const QString gridName = grid ? grid->Name() : QString();
    // ApplyColumnSettings adds 1 to FixedCols for each flagged field, so the count must start from
    // 0 or a second run would add to the first.
    if (IsUrDBGrid(grid))
        SetFixedColsOf(grid, 0);
    {
        // The deleter is FreeColumnSettings because a plain delete would leave the TFieldData
        // records behind. The inner block frees this list before the next one is loaded.
        std::unique_ptr<TStringList, void (*)(TStringList*)> shown(
            LoadColumnSettings(gridName, QStringLiteral("F")), &FreeColumnSettings);
        if (shown->Count() > 0)
            ApplyColumnSettings(shown.get(), true);
    }
    // Applied after the shown columns, so a field named in both lists ends up hidden.
    std::unique_ptr<TStringList, void (*)(TStringList*)> hidden(
        LoadColumnSettings(gridName, QStringLiteral("T")), &FreeColumnSettings);
    if (hidden->Count() > 0)
        ApplyColumnSettings(hidden.get(), false);
}

void TfrmRadical::ApplyColumnSettings(TStringList* list, bool show)
{
    // Goes through all TurDBGrid components of the form that have a data set and matches by field
    // name alone.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        TComponent* grid = Components(i);
        TDataSet* dataSet = IsUrDBGrid(grid) ? DataSetOfComponent(grid) : nullptr;
        if (!dataSet)
            continue;
        for (int f = dataSet->FieldCount() - 1; f >= 0; --f) {
            TField* field = dataSet->Fields()->Fields(f);
            // Fields not in the list keep their present visibility.
            if (list->IndexOf(field->FieldName()) < 0)
                continue;
            // A field marked hidden by its provider is not brought out by a user's setting; hiding
            // needs no such test.
            if (show && field->ProviderFlags().testFlag(DB::pfHidden))
                continue;
            SetShown(field, show);
        }
        // Position and fixed columns matter only for shown fields, and the hide list carries no
        // TFieldData.
        if (!show)
            continue;
        for (int j = 0; j < list->Count(); ++j) {
            auto* data = qobject_cast<TFieldData*>(list->Objects(j));
            TField* field = data ? dataSet->FindField(data->FieldName) : nullptr;
            if (!field)
                continue;
            // Each move shifts the fields around it: with A, B, C, giving C position 0 makes C, A,
            // B. Entries applied later can therefore displace earlier ones.
            field->SetIndex(data->Position);
            // Flag T marks a fixed column: two such fields take a grid from 0 to 2.
            if (data->Flag == QLatin1String("T"))
                SetFixedColsOf(grid, FixedColsOf(grid) + 1);
        }
    }
}

void TfrmRadical::ApplyColors()
{
    // Must come first, since the SchemeColor calls below read the scheme.
    LoadColorScheme();
    TColor color;
    if (SchemeColor(QStringLiteral("FormColor"), &color))
        SetColor(color);
    if (SchemeColor(QStringLiteral("FontColor"), &color))
        Font()->SetColor(color);
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        if (component->Name().isEmpty())
            continue;
        if (!component->InheritsFromName(QStringLiteral("TCustomEdit"))
            && !component->InheritsFromName(QStringLiteral("TCustomComboBox")))
            continue;
        // Controls bound to a data source are not recoloured here. One that has the property but
        // no source assigned is treated as a plain field.
        if (TypInfo::PropIsType(component, QStringLiteral("DataSource"), TTypeKind::tkClass)
            && TypInfo::GetObjectProp(component, QStringLiteral("DataSource")))
            continue;
        // The try block is inside the loop, so a failure in one component does not keep the
        // following ones from getting their colours.
        try {
            auto* control = qobject_cast<TControl*>(component);
            if (control && SchemeColor(QStringLiteral("CommonFieldFontColor"), &color))
                control->Font()->SetColor(color);
            if (SchemeColor(QStringLiteral("CommonFieldColor"), &color))
                SetOrdinalProperty(component, QStringLiteral("Color"), int(color));
            if (SchemeColor(QStringLiteral("FontColor"), &color)) {
                // The label's colour is reached in two ways: TURDATEEDIT gets it on the font of
                // its label object, other controls through a LabelColor property. Controls with
                // neither are left alone.
                if (SameText(component->ClassName(), QStringLiteral("TURDATEEDIT"))
                    && TypInfo::PropIsType(
                        component, QStringLiteral("EditLabel"), TTypeKind::tkClass)) {
                    if (auto* label = qobject_cast<TControl*>(
                            TypInfo::GetObjectProp(component, QStringLiteral("EditLabel"))))
                        label->Font()->SetColor(color);
                } else if (HasProperty(component, QStringLiteral("LabelColor"))) {
                    SetOrdinalProperty(component, QStringLiteral("LabelColor"), int(color));
                }
            }
        } catch (...) {
            // A control that refuses a colour keeps its own.
        }
    }
}

void TfrmRadical::ClearImeNames()
{
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        // Both tests matter: only window controls that really have the property are written to.
        if (qobject_cast<TWinControl*>(component)
            && HasProperty(component, QStringLiteral("ImeName")))
            SetStringProperty(component, QStringLiteral("ImeName"), QString());
    }
}
