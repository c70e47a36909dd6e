// TfrmSetSQL: the custom query editor and its test run. Layer: report.
#include "report/RPsetaddSQL.h"

#include "data/urADODataSet.h"
#include "forms/urDBGrid.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/comctrls/TPageControl.h"
#include "platform/controls/graphics/GraphicsTypes.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TMemo.h"

#include <exception>

namespace {

// The grid's fixed colours, by property path (the class library's $00BBGGRR values).
struct TGridColor {
    // A dot leads into a sub-object: "Colors.Title" is the Title property of the grid's Colors.
    const char* Path;
    int Value;
};
// In 0x00E3E9DE, for example, blue is E3, green E9 and red DE. Each entry is applied on its own,
// so a colour can be added without touching the code that sets them.
const TGridColor kGridColors[] = {
    { "PaintOptions.ActiveRecordColor", 0x00E3E9DE },
    { "Color", 0x00F0F3F7 },
    { "PaintOptions.AlternatingRowColor", 0x00BAC2AB },
    { "Colors.Title", 0x00969278 },
    { "Colors.IndexField", 0x00BAC2AB },
    { "Colors.FixField", 0x008B8C64 },
    { "Font.Color", 0x00333E28 },
    { "IndicatorColor", 0x00222C39 },
    { "FixedColor", 0x00DDFEFF },
    { "TitleColor", 0x00D6DFCC },
    { "Colors.ReadOnlyField", 0x005C5949 },
};

}

TfrmSetSQL::TfrmSetSQL(TComponent* owner)
    : TForm(owner)
{
}

TfrmSetSQL::~TfrmSetSQL() = default;

// This and the following accessors search by component name on each call and give null when the
// name is absent or belongs to another class.
TMemo* TfrmSetSQL::memOrgSQL() const
{
    return qobject_cast<TMemo*>(FindComponent(QStringLiteral("memOrgSQL")));
}
TMemo* TfrmSetSQL::memAddSQL() const
{
    return qobject_cast<TMemo*>(FindComponent(QStringLiteral("memAddSQL")));
}
TPageControl* TfrmSetSQL::pcSQL() const
{
    return qobject_cast<TPageControl*>(FindComponent(QStringLiteral("pcSQL")));
}
TurADODataSet* TfrmSetSQL::urADODataSet1() const
{
    return qobject_cast<TurADODataSet*>(FindComponent(QStringLiteral("urADODataSet1")));
}
TurDBGrid* TfrmSetSQL::urDBGrid1() const
{
    return qobject_cast<TurDBGrid*>(FindComponent(QStringLiteral("urDBGrid1")));
}
TButton* TfrmSetSQL::btnTestSQL() const
{
    return qobject_cast<TButton*>(FindComponent(QStringLiteral("btnTestSQL")));
}
TButton* TfrmSetSQL::btnSuer() const
{
    return qobject_cast<TButton*>(FindComponent(QStringLiteral("btnSuer")));
}
TButton* TfrmSetSQL::btnCancel() const
{
    return qobject_cast<TButton*>(FindComponent(QStringLiteral("btnCancel")));
}

void TfrmSetSQL::FormCreate(TObject* sender)
{
    Q_UNUSED(sender);
    TurDBGrid* grid = urDBGrid1();
    for (const TGridColor& color : kGridColors) {
        const QString path = QLatin1String(color.Path);
        // Paths that the grid does not publish are passed over, so an entry without a matching
        // property does not stop the remaining colours.
        if (TypInfo::IsPublishedProp(grid, path))
            TypInfo::SetOrdProp(grid, path, color.Value);
    }
}

void TfrmSetSQL::btnTestSQLClick(TObject* sender)
{
    Q_UNUSED(sender);
    // A failed test leaves the grid as it was; nothing of it reaches the user.
    try {
        // The previous result is closed before a new reply is loaded; the data set is opened again
        // only when the test and the loading both succeed.
        urADODataSet1()->Close();
        QString reply;
        // The order matters: with no tester set no query is run, and the reply is loaded only
        // after the tester reports success. The query is the text now in memAddSQL, so it can be
        // tried before it is accepted.
        if (FTester && FTester(FTesterOwner, memAddSQL()->Text(), reply)
            && urADODataSet1()->LoadFromXML(reply))
            urADODataSet1()->Open();
    } catch (const std::exception&) {
    }
}
