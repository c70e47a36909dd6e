// TfrmRPDesignProp: the property editor of a report form in design: the properties of the single
// selected report control by path, the form's component list, the tools that add labels, data
// texts, shapes and memos to bands, deleting added controls and editing the custom query.
// Layer: report.
#pragma once

#include "platform/classes/TypInfo.h"
#include "platform/controls/TCustomForm.h"

#include <QList>
#include <QMap>
#include <QPoint>

#include <functional>

class TControl;
class TStringList;
class TQRCustomBand;
class TComboBox;
class TCustomEdit;
class TPageControl;
class TTabSheet;
class TSpeedButton;

// What the editor needs of the form designer that sends it its messages. The designer layer
// adapts its form designer to it, so that this layer does not depend on the one above.
class IRPDesignPropDesigner {
public:
    virtual ~IRPDesignPropDesigner() = default;
    // The designed report form.
    virtual TComponent* DesignRoot() const = 0;
    virtual const QList<TControl*>& DesignSelection() const = 0;
    virtual void SelectSingle(TControl* control) = 0;
    virtual void ClearSelection() = 0;
    // Screen position of the last mouse press on the designed form: where an added control goes.
    virtual QPoint LastMousePos() const = 0;
};

// The object that holds a property (after following its path) and the property itself. For a
// class-typed property ("Font", "Picture") Object is the property's own object.
struct TInfoRec {
    QObject* Object = nullptr;
    QMetaProperty Info;
    TTypeKind Kind = TTypeKind::tkUnknown;
};

class TfrmRPDesignProp : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPDesignPropF.dfm")
public:
    // The design messages the editor handles (their numbers are the designer's).
    static constexpr int DM_DELETESELECTION = 2025;
    static constexpr int DM_MODIFIED = 2026;
    static constexpr int DM_SELECTIONCHANGED = 2036;
    static constexpr int DM_EDITQUERY = 1123;

    // The option form's ListQueryFields and EvaluateQuery: (owner, query, out text) -> success.
    using TQueryTextProc
        = std::function<bool(TComponent* owner, const QString& query, QString& text)>;

    enum TEditorKind {
        ekMeasure,
        ekWhole,
        ekText,
        ekFlag,
        ekColor,
        ekChoice,
        ekField,
        ekFont,
        ekPicture
    };
    struct TEditorField {
        const char* Control;
        const char* Label; // nullptr: the control carries its own caption
        const char* Path;
        TEditorKind Kind;
        bool Refresh; // other shown values depend on it
    };
    // The editor fields in page order; every path of the property table appears once.
    static const QList<TEditorField>& EditorFields();
    // The 35 property paths in the order of the built-in table.
    static const QStringList& PropertyPaths();

    Q_INVOKABLE explicit TfrmRPDesignProp(TComponent* owner = nullptr);
    ~TfrmRPDesignProp() override;

    // A design message: selection is the designer's selection list, designer the sender.
    void DesignMessage(int msg, const QList<TControl*>* selection, IRPDesignPropDesigner* designer);

    void FillComponentList(IRPDesignPropDesigner* designer);
    void LoadComponentProperties(TComponent* component);
    void RefreshEditors();
    bool TryCreateComponent(TControl* control);
    TComponent* CreateAddedComponent(const QMetaObject* cls, TQRCustomBand* band);
    void DeleteAddedComponents(const QList<TControl*>& list);
    void EditCustomQuery();
    // The query editor: true and the edited text on OK; false and an empty text otherwise.
    static bool ShowQueryEditor(const QString& baseQuery, QString& query,
        const TQueryTextProc& tester, TComponent* testerOwner);

    // Stored only while the base query is empty.
    void SetBaseQuery(const QString& text);
    QString BaseQuery() const { return FBaseQuery; }
    QString CustomQuery() const { return FCustomQuery; }
    void SetCustomQuery(const QString& text) { FCustomQuery = text; }
    // name -> component; the editor frees one only when the user deletes it.
    TStringList* AddedComponents() const { return FAddedComponents; }
    void SetFieldListProvider(TQueryTextProc proc) { FFieldListProvider = std::move(proc); }
    void SetStatementTester(TQueryTextProc proc) { FStatementTester = std::move(proc); }
    IRPDesignPropDesigner* Designer() const { return FDesigner; }
    // The property list: path -> record, for the single selected control.
    const QMap<QString, TInfoRec>& PropertyList() const { return FPropertyList; }

    TComboBox* cboClassName() const;
    TComboBox* cboFieldList() const;
    TPageControl* PageControl1() const;
    TTabSheet* tsCreateComp() const;
    TSpeedButton* spNormal() const;

    Q_INVOKABLE void FormCreate(TObject* sender);
    Q_INVOKABLE void FormClose(TObject* sender, TCloseAction& action);
    Q_INVOKABLE void FormDeactivate(TObject* sender);
    Q_INVOKABLE void cboClassNameChange(TObject* sender);
    Q_INVOKABLE void FieldExit(TObject* sender);
    Q_INVOKABLE void FieldChange(TObject* sender);
    Q_INVOKABLE void FieldClick(TObject* sender);
    Q_INVOKABLE void btnFontClick(TObject* sender);
    Q_INVOKABLE void btnPictureClick(TObject* sender);
    Q_INVOKABLE void CreateButtonClick(TObject* sender);
    Q_INVOKABLE void PageControl1Changing(TObject* sender, bool& allowChange);

private:
    const TEditorField* FieldOf(TObject* control) const;
    void ShowField(const TEditorField& field);
    // Writes the field's value to its property; false (and the user told) when its text is not
    // a number.
    bool WriteField(const TEditorField& field);
    void ClearProperties();
    void SetListItem(TComponent* component);
    static QString ListText(TComponent* component);

    IRPDesignPropDesigner* FDesigner = nullptr;
    QMap<QString, TInfoRec> FPropertyList;
    TStringList* FAddedComponents;
    QString FCustomQuery;
    QString FBaseQuery;
    TQueryTextProc FFieldListProvider;
    TQueryTextProc FStatementTester;
    bool FRefreshing = false;
};
