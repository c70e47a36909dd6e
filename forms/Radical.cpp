// TfrmRadical: creation, the packet, showing, closing, keys and the system-menu commands.
// Layer: forms. Host requests, settings and colours are in radical/RadicalRequests.cpp and
// radical/RadicalSettings.cpp.
#include "forms/Radical.h"

#include "forms/radical/RadicalSupport.h"
#include "host/LibRTTI.h"
#include "host/urDecoder.h"
#include "platform/controls/TApplication.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TextFunctions.h"

#include <QAction>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QToolButton>
#include <QUrl>

// Carries a window from creation to destruction, whether a host loads it from a library or it runs
// as its own program. FormCreate makes FDecoder, from which the later steps read the packet, so it
// has to come first. In a library the host then sets the packet through SetMetaphor and calls
// DoShowIt; stand-alone, FormCreate fills the packet and runs InitForm itself. FormClose deletes
// the window's ZAMBWA entry and logs the closing, and FormDestroy frees the decoder. Keys, lookup
// buttons and menu items end in the same handlers.
TfrmRadical::TfrmRadical(TComponent* owner)
    : TForm(owner)
{
}

TfrmRadical::~TfrmRadical() = default;

// ---- creation and the packet ----

void TfrmRadical::FormCreate(TObject*)
{
    // Runs while FDecoder is still null, so the colours cannot come from the packet.
    ApplyColors();
    FonLvShowIt = TMethod(this, "DoShowIt");
    FDecoder = new TurDecoder(this);
    // The host's exception handler becomes the application's; an empty one clears it.
    Application()->FOnException = FDecoder->OnAppExcep();
    FgetExcep = TMethod(this, "GetExceptionText");
    FCloseFree = true;
    FEditMode = 3;
    FUsageLogFound = false;
    // Stand-alone start. In a library this block is skipped, because there the host supplies the
    // packet and calls DoShowIt, which does the same preparation.
    if (!InDynamicLibrary() && PrepareShow()) {
        FillStandalonePacket();
        // The empty text keeps the values just written: SetMetaphor then skips LoadPacket and
        // takes caption and rights from the decoder as it stands.
        SetMetaphor(QString());
        InitForm();
    }
}

// Writes straight into the decoder the entries that SetMetaphor, InitForm and InstallFile read
// later: caption and rights, the user ID and the installation folder. It must therefore run before
// SetMetaphor.
void TfrmRadical::FillStandalonePacket()
{
    FDecoder->WriteValue(psUsrInfo, QStringLiteral("ID"), false, QStringLiteral("LV"));
    FDecoder->WriteValue(psConnectInfo, QStringLiteral("ConnectString"), false,
        RadicalSupport::StandaloneConnectString());
    FDecoder->WriteValue(psAppInfo, QStringLiteral("Caption"), true, Caption());
    FDecoder->WriteValue(
        psAppInfo, QStringLiteral("AppPower"), false, QStringLiteral("TTTTTTTTTT"));
    const QString folder = IncludeTrailingPathDelimiter(RadicalSupport::ExecutableFolder());
    FDecoder->WriteValue(psPathInfo, QStringLiteral("Install"), true, folder);
    FDecoder->WriteValue(psPathInfo, QStringLiteral("System"), false, folder);
}

bool TfrmRadical::InDynamicLibrary()
{
    // The function passes its own address, so the answer is about the module this code was linked
    // into, which need not be the running program.
    return RadicalSupport::IsDynamicLibrary(RadicalSupport::ModuleFileNameOf(
        reinterpret_cast<const void*>(&TfrmRadical::InDynamicLibrary)));
}

void TfrmRadical::SetMetaphor(const QString& text)
{
    FMetaphor = text;
    if (!text.isEmpty())
        FDecoder->LoadPacket(text);
    // Caption and rights are copied out of the decoder here. A later change to the packet values
    // does not reach FAppPowers until this method runs again.
    SetCaption(FDecoder->ReadValue(psAppInfo, QStringLiteral("Caption")));
    FAppPowers = TAppPowers::Decode(FDecoder->ReadValue(psAppInfo, QStringLiteral("AppPower")));
    FDecoder->LoadMatchIni();
    FDecoder->LoadProductTypeIni();
}

// ---- the overridable operations ----

TComponent* TfrmRadical::GetDataModule() { return nullptr; }

bool TfrmRadical::InitForm()
{
    // Only "/" and "-" are accepted as the date separator; with another value or none the current
    // separator stays.
    const QString separator = FDecoder->ReadValue(psCommonInfo, QStringLiteral("CAA003"));
    if (separator == QLatin1String("/") || separator == QLatin1String("-"))
        RadicalSupport::SetDateSeparator(separator.at(0));
    FDataModule = GetDataModule();
    // The data module is called by method name, so this form needs no knowledge of its class. The
    // direct connection finishes the call before the next line runs.
    if (FDataModule)
        QMetaObject::invokeMethod(FDataModule, "FetchKeyPairs", Qt::DirectConnection);
    const QString user = FDecoder->ReadValue(psUsrInfo, QStringLiteral("ID"));
    LogUsage(ProgramCode(), QString(), QString(), RadicalSupport::Workstation(),
        QStringLiteral("2A"), QString(), QString(), user, user);
    ClearImeNames();
    // The search has to come before the painting, since PaintMediaButton decides by FMediaFiles
    // whether there is a button at all.
    FMediaFiles = FindMediaFiles();
    PaintMediaButton();
    return true;
}

void TfrmRadical::SetEditMode(quint8 mode) { FEditMode = mode; }
void TfrmRadical::KeyF2(Word&, TWinControl*) { }
void TfrmRadical::KeyF3(Word&, TWinControl*) { }
void TfrmRadical::KeyF12(Word&, TWinControl*) { }

QString TfrmRadical::GetProcDll(TComponent* component)
{
    return GetStringProperty(component, QStringLiteral("DoProcDll"));
}

void TfrmRadical::BeforeLookup(const QString&, const QString&) { }

void TfrmRadical::SetShown(QObject* object, bool visible)
{
    // A null object is ignored, and so is an object without a "Visible" property.
    if (!object)
        return;
    if (HasProperty(object, QStringLiteral("Visible")))
        SetOrdinalProperty(object, QStringLiteral("Visible"), visible ? 1 : 0);
}

QString TfrmRadical::GetExceptionText(TObject*) { return QString(); }

QString TfrmRadical::GetProgramID()
{
    return FDecoder->ReadValue(psAppInfo, QStringLiteral("Name"));
}

bool TfrmRadical::PrepareShow()
{
    bool ok = false;
    // A help context that is missing or not a number becomes 0; " 120 " is trimmed and gives 120.
    const qint64 context
        = FDecoder->ReadValue(psAppInfo, QStringLiteral("HelpContext")).trimmed().toLongLong(&ok);
    FHelpContext = ok ? int(context) : 0;
    switch (Application()->Tag()) {
    case 0: {
        // Takes the fourth to sixth characters of the form's name: "frmCMS01" gives "CMS" and so
        // the shared help file, while "frmABC01" gives "ABC.chm".
        const QString part = Name().mid(3, 3);
        FHelpFile = SameText(part, QStringLiteral("CMS")) ? QStringLiteral("Qelvo.Chm")
                                                          : part + QStringLiteral(".chm");
        break;
    }
    case 1:
        FHelpFile = QStringLiteral("Vornal.chm");
        break;
    case 2:
        FHelpFile = QStringLiteral("Quessa.chm");
        break;
    case 3:
        FHelpFile = QStringLiteral("Tiberon.chm");
        break;
    // Other tags leave FHelpFile as it was.
    default:
        break;
    }
    // The base form always agrees to be shown; an override that answers false makes DoShowIt close
    // the window before InitForm.
    return true;
}

QString TfrmRadical::ProgramCode() const { return ClassName().mid(4).toUpper(); }

// ---- showing ----

void TfrmRadical::DoShowIt(int ShowStyle, QString& Return)
{
    Return.clear();
    // The cursor goes back to normal however the handler ends (the form may be freed by then).
    struct TCursorGuard {
        TCursorGuard() { Screen()->SetCursor(crHourGlass); }
        ~TCursorGuard() { Screen()->SetCursor(crDefault); }
    } cursor;
    // Stored before the overridable calls, so that PrepareShow and InitForm can read the style or
    // change it with SetShowStyleValue.
    FShowStyleValue = ShowStyle;
    if (!PrepareShow()) {
        Close();
        return;
    }
    InitForm();
    try {
        ApplyFieldSettings();
        ApplyGridSettings(nullptr);
    } catch (...) {
        // Field and column settings are a convenience: the window is shown without them.
    }
    // Branches on the field and not on the parameter, so a style changed during InitForm takes
    // effect here.
    switch (FShowStyleValue) {
    case 0:
        Free();
        break;
    case 1: {
        SetBounds((Screen()->Width() - Width()) / 2, (Screen()->Height() - Height()) / 2, Width(),
            Height());
        // ShowModal does not return until the dialog ends, and the guard would keep the hourglass
        // up all that time.
        Screen()->SetCursor(crDefault);
        // The return text is copied before Free, while the form still exists. A dialog left other
        // than by mrOk answers an empty text.
        if (ShowModal() == mrOk)
            Return = FReturnValue;
        Free();
        break;
    }
    case 2:
        ShowAsChild();
        break;
    case 3:
        // The form is never shown in this style: whatever InitForm left in FReturnValue is the
        // answer.
        Return = FReturnValue;
        Free();
        break;
    default:
        break;
    }
}

void TfrmRadical::ShowAsChild()
{
    // The form and its widget are both hidden before the style changes, so the window is not on
    // screen while it becomes an MDI child.
    if (Visible())
        Hide();
    if (QWidget* w = Widget())
        w->hide();
    SetFormStyle(fsMDIChild);
    // Centred, then moved up by 60: with a screen height of 1080 and a form height of 600 the top
    // is (1080 - 600 - 120) / 2 = 180 instead of 240.
    SetBounds((Screen()->Width() - Width()) / 2, (Screen()->Height() - Height() - 120) / 2, Width(),
        Height());
    Show();
    // In the host's MDI area the window's own menu is the sub-window's system menu.
    if (QWidget* w = Widget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            if (QMenu* menu = sub->systemMenu()) {
                menu->addSeparator();
                // These are the same action objects as on the context menu, so both menus trigger
                // the same code.
                menu->addAction(FSystemMenuActions.value(0));
                menu->addSeparator();
                menu->addAction(FSystemMenuActions.value(1));
            }
}

// ---- closing and destruction ----

void TfrmRadical::FormClose(TObject*, TCloseAction& action)
{
    // Without FCloseFree the action stays as the caller set it.
    if (FCloseFree)
        action = caFree;
    // With no decoder or a blank packet there is no database work: neither the delete nor the log
    // entry below runs.
    if (!FDecoder || Trim(FDecoder->PacketText()).isEmpty())
        return;
    QString program;
    try {
        program = FDecoder->ReadValue(psAppInfo, QStringLiteral("Name")).toUpper();
    } catch (...) {
        // A name that cannot be read must not stop the closing; the empty text makes the statement
        // below use ProgramCode instead.
        program.clear();
    }
    const QString station = RadicalSupport::Workstation();
    const QString user = FDecoder->ReadValue(psUsrInfo, QStringLiteral("ID"));
    // The entry is identified by workstation, user and program together, so the same user's other
    // windows keep theirs. QuotedStr makes each value an SQL literal.
    const QString sql = QStringLiteral("DELETE FROM ZAMBWA WHERE BWA001 = ") + QuotedStr(station)
        + QStringLiteral(" AND BWA002 = ") + QuotedStr(user) + QStringLiteral(" AND BWA003 = ")
        + QuotedStr(program.isEmpty() ? ProgramCode() : program);
    QString answer;
    FDecoder->RunSql(sql, 0, answer);
    LogUsage(ProgramCode(), QString(), QString(), station, QStringLiteral("2C"), QString(),
        QString(), user, user);
}

void TfrmRadical::FormDestroy(TObject*)
{
    FMediaPicture = QImage();
    delete FDecoder;
    // Cleared because FormClose and InstallFile test the pointer; InstallFile then works with an
    // empty folder.
    FDecoder = nullptr;
}

void TfrmRadical::FormResize(TObject*) { PaintMediaButton(); }

// ---- keys ----

void TfrmRadical::FormKeyDown(TObject*, Word& key, TShiftState shift)
{
    TWinControl* active = ActiveControl();
    // A key set to 0 counts as handled. The F2, F3 and F12 hooks run before that, so an override
    // still sees the key code, and whatever it leaves there is overwritten.
    switch (key) {
    case VK::ESCAPE:
        key = 0;
        Close();
        return;
    case VK::F2:
        KeyF2(key, active);
        key = 0;
        return;
    case VK::F3:
        KeyF3(key, active);
        key = 0;
        return;
    case VK::F12:
        KeyF12(key, active);
        key = 0;
        return;
    case VK::F10:
        key = 0;
        PlayHelpMedia();
        return;
    case Word('V'):
        // The modifiers must be exactly Ctrl and Alt; with Shift added, or for a plain V, the key
        // passes on untouched.
        if (shift == TShiftState(ssCtrl | ssAlt)) {
            key = 0;
            SystemCommand(VersionCommand);
        }
        return;
    default:
        return;
    }
}

// Makes Enter move through the fields. In a memo the key is left alone, so that it can start a new
// line.
void TfrmRadical::FormKeyPress(TObject*, QChar& key)
{
    TWinControl* active = ActiveControl();
    if (key != QChar(0x0D) || !active || active->InheritsFromName(QStringLiteral("TCustomMemo")))
        return;
    key = QChar();
    // A control publishing either property is treated as a grid; the test goes by property name,
    // not by class.
    if (HasProperty(active, QStringLiteral("Scrollbars"))
        || HasProperty(active, QStringLiteral("Options"))) {
        // A grid moves to its next column on Tab.
        Word tab = VK::TAB;
        active->DoKeyDown(tab, TShiftState());
        return;
    }
    // An editor inside such a grid keeps the focus. Enter has already been swallowed above.
    if (active->Parent() && active->Parent()->InheritsFromName(QStringLiteral("TwwDBGrid")))
        return;
    if (TWinControl* next = FindNextControl(active))
        next->SetFocus();
}

TWinControl* TfrmRadical::FindNextControl(TWinControl* current) const
{
    // The controls that can take the focus, in tab order over the whole form.
    QList<TWinControl*> order;
    std::function<void(const TWinControl*)> walk = [&](const TWinControl* parent) {
        for (TWinControl* c : parent->TabList()) {
            if (c->TabStop() && c->CanFocus())
                order.append(c);
            // Goes down into every control, including those that are no tab stop, so fields inside
            // panels are found too.
            walk(c);
        }
    };
    walk(this);
    if (order.isEmpty())
        return nullptr;
    const int at = int(order.indexOf(current));
    // After the last control comes the first: with three controls and the current one at index 2,
    // (2 + 1) % 3 = 0. A control not in the list has index -1, which also gives the first.
    return order.at((at + 1) % order.size());
}

void TfrmRadical::urDBButtonEditDialog(TObject* sender)
{
    // A button click is replayed as a key press. A published "Hotkey" replaces F2, and the control
    // takes the focus first because FormKeyDown passes the active control to the hooks.
    Word key = VK::F2;
    if (HasProperty(sender, QStringLiteral("Hotkey"))) {
        key = Word(GetOrdinalProperty(sender, QStringLiteral("Hotkey")));
        if (auto* control = qobject_cast<TWinControl*>(sender))
            if (control->CanFocus()) {
                SetActiveControl(control);
                control->SetFocus();
            }
    }
    FormKeyDown(ActiveControl(), key, TShiftState());
}

// ---- the system menu, the version and the help media ----

void TfrmRadical::InitWidget(QWidget* widget)
{
    TForm::InitWidget(widget);
    CreateSystemMenu(widget);
}

void TfrmRadical::CreateSystemMenu(QWidget* widget)
{
    // The window's own menu: the next window (Ctrl+F6) and the program's version (Ctrl+Alt+V,
    // which the key handler answers), on the context menu of the window.
    if (FSystemMenuActions.isEmpty()) {
        // The two actions belong to the form and are made once, so a new widget gets the same
        // ones; the separators belong to the widget and are made anew.
        auto* next = new QAction(QStringLiteral("下一個(&T)\tCtrl+F6"), this);
        next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
        next->setShortcutContext(Qt::WindowShortcut);
        connect(next, &QAction::triggered, this, [this] { ActivateNextWindow(); });
        auto* version = new QAction(QStringLiteral("程式版號(&V)\tCtrl+Alt+V"), this);
        connect(version, &QAction::triggered, this, [this] { SystemCommand(VersionCommand); });
        FSystemMenuActions = { next, version };
    }
    auto* separator1 = new QAction(widget);
    separator1->setSeparator(true);
    auto* separator2 = new QAction(widget);
    separator2->setSeparator(true);
    widget->addAction(separator1);
    widget->addAction(FSystemMenuActions.at(0));
    widget->addAction(separator2);
    widget->addAction(FSystemMenuActions.at(1));
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TfrmRadical::SystemCommand(int command)
{
    // Any code other than VersionCommand means the next window.
    if (command == VersionCommand)
        ShowVersion();
    else
        ActivateNextWindow();
}

void TfrmRadical::ShowVersion()
{
    QString text;
    FDecoder->GetVersionText(FDecoder->ReadValue(psAppInfo, QStringLiteral("Name")), text);
    text += QStringLiteral("\r\nHelpContextID=")
        + FDecoder->ReadValue(psAppInfo, QStringLiteral("HelpContext"));
    Application()->MessageBox(text, Caption(), MB::OK);
}

void TfrmRadical::ActivateNextWindow()
{
    QWidget* w = Widget();
    if (!w)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        if (QMdiArea* area = sub->mdiArea()) {
            area->activateNextSubWindow();
            return;
        }
    // A window of its own: the next visible form of the screen.
    const int count = Screen()->FormCount();
    const int self = [&] {
        for (int i = 0; i < count; ++i)
            if (Screen()->Forms(i) == this)
                return i;
        return -1;
    }();
    // Tries the others in turn and wraps round: with four forms and this one at index 2 the order
    // is 3, 0, 1. Hidden forms are passed over.
    for (int step = 1; step < count; ++step) {
        TCustomForm* form = Screen()->Forms((self + step) % count);
        if (form->Visible()) {
            form->BringToFront();
            return;
        }
    }
}

QString TfrmRadical::InstallFile(const QString& fileName) const
{
    const QString install
        = FDecoder ? FDecoder->ReadValue(psPathInfo, QStringLiteral("Install")) : QString();
    return RadicalSupport::JoinPath(install, fileName);
}

void TfrmRadical::PlayHelpMedia()
{
    const QString player = InstallFile(QStringLiteral("HelpMediaPlayer.exe"));
    // F10 and the button both end here; without media or without the player file nothing happens.
    if (FMediaFiles.isEmpty() || !FileExists(player))
        return;
    // The list holds quoted paths ending in ";", so the extension can read EXE"; and is searched
    // for EXE rather than compared with it.
    if (!ExtractFileExt(FMediaFiles).mid(1).toUpper().contains(QLatin1String("EXE")))
        RadicalSupport::ShellOpen(player, FMediaFiles);
    else
        RadicalSupport::ShellOpen(FMediaFiles, QString());
}

// Called from InitForm and on every resize, so it must bear repetition: picture and button are
// made once, then only placed again or hidden.
void TfrmRadical::PaintMediaButton()
{
    const QString picture = InstallFile(QStringLiteral("Cdrom.bmp"));
    const bool wanted = !FMediaFiles.isEmpty() && FileExists(picture);
    if (!wanted) {
        if (FMediaButton)
            FMediaButton->hide();
        return;
    }
    QWidget* w = Handle();
    if (FMediaPicture.isNull())
        FMediaPicture.load(picture);
    if (!FMediaButton) {
        FMediaButton = new QToolButton(w);
        FMediaButton->setAutoRaise(false);
        FMediaButton->setFocusPolicy(Qt::NoFocus);
        FMediaButton->setIcon(QIcon(QPixmap::fromImage(FMediaPicture)));
        FMediaButton->setIconSize(FMediaPicture.size());
        connect(FMediaButton, &QToolButton::clicked, this, [this] { PlayHelpMedia(); });
    }
    // A small raised button at the window's top right, where the caption button stood.
    const QSize size = FMediaPicture.size() + QSize(4, 4);
    // A picture of 16 by 16 gives a button of 20 by 20; in a client width of 400 its left edge is
    // 400 - 20 - 2 = 378.
    FMediaButton->setGeometry(ClientWidth() - size.width() - 2, 2, size.width(), size.height());
    FMediaButton->raise();
    FMediaButton->show();
}
