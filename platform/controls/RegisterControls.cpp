// Registration of the control library's classes. Layer: platform/controls.
#include "platform/controls/RegisterControls.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TCustomControl.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/actnlist/TAction.h"
#include "platform/controls/actnlist/TActionList.h"
#include "platform/controls/buttons/TBitBtn.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/comctrls/TPageControl.h"
#include "platform/controls/comctrls/TProgressBar.h"
#include "platform/controls/comctrls/TStatusBar.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/comctrls/TToolBar.h"
#include "platform/controls/comctrls/TToolButton.h"
#include "platform/controls/comctrls/TTrackBar.h"
#include "platform/controls/dbctrls/TDBEdit.h"
#include "platform/controls/dbctrls/TDBText.h"
#include "platform/controls/dialogs/TColorDialog.h"
#include "platform/controls/dialogs/TFontDialog.h"
#include "platform/controls/dialogs/TOpenPictureDialog.h"
#include "platform/controls/dialogs/TSavePictureDialog.h"
#include "platform/controls/extctrls/TBevel.h"
#include "platform/controls/extctrls/TBoundLabel.h"
#include "platform/controls/extctrls/TColorBox.h"
#include "platform/controls/extctrls/TImage.h"
#include "platform/controls/extctrls/TLabeledEdit.h"
#include "platform/controls/extctrls/TPaintBox.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/extctrls/TRadioGroup.h"
#include "platform/controls/extctrls/TShape.h"
#include "platform/controls/extctrls/TSplitter.h"
#include "platform/controls/extctrls/TTimer.h"
#include "platform/controls/forms/TScrollBox.h"
#include "platform/controls/graphics/TGraphic.h"
#include "platform/controls/imglist/TImageList.h"
#include "platform/controls/mask/TMaskEdit.h"
#include "platform/controls/menus/TMainMenu.h"
#include "platform/controls/menus/TPopupMenu.h"
#include "platform/controls/samples/TSpinEdit.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TGroupBox.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "platform/controls/stdctrls/TListBox.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/controls/stdctrls/TRadioButton.h"
#include "platform/controls/stdctrls/TStaticText.h"

// Enters the graphic classes, the control base classes, the concrete controls, the menus and
// actions and finally the dialogs into the class registry, in one straight run. It keeps no state
// of its own; what a repeated call does is decided by the registry functions it calls. Each line
// names its class as a template argument, so the class must be fully listed here by hand: deriving
// from a registered base does not register the descendant. A program has to run this before it
// looks up one of these classes in the registry.
void RegisterControlsModule()
{
    // The graphic classes have a registration function of their own, declared outside this
    // library's list; a new graphic class is added there and not below.
    RegisterGraphicClasses();
    // Forms and frames.
    RegisterClass<TControl>();
    // The base classes stand ahead of the classes built on them, from TControl down to the forms.
    // Keep a new base class in this group so that the list still reads from general to special.
    RegisterClass<TGraphicControl>();
    RegisterClass<TWinControl>();
    RegisterClass<TCustomControl>();
    RegisterClass<TCustomForm>();
    // TForm and TFrame have no include named after them above; their declarations arrive through
    // the other control headers, as do those of TGraphicControl and TWinControl.
    RegisterClass<TForm>();
    RegisterClass<TFrame>();
    // Standard controls.
    RegisterClass<TLabel>();
    RegisterClass<TEdit>();
    RegisterClass<TLabeledEdit>();
    // The label class that goes with a labeled edit is registered as a class in its own right,
    // separately from TLabeledEdit.
    RegisterClass<TBoundLabel>();
    RegisterClass<TMaskEdit>();
    RegisterClass<TMemo>();
    RegisterClass<TComboBox>();
    RegisterClass<TListBox>();
    RegisterClass<TStaticText>();
    RegisterClass<TButton>();
    RegisterClass<TCheckBox>();
    RegisterClass<TRadioButton>();
    RegisterClass<TGroupBox>();
    RegisterClass<TRadioGroup>();
    RegisterClass<TPanel>();
    RegisterClass<TBevel>();
    RegisterClass<TSpeedButton>();
    RegisterClass<TBitBtn>();
    RegisterClass<TPageControl>();
    // Pages and tool buttons get their own entries beside the page control and the tool bar,
    // because registering a container says nothing about the classes of its children.
    RegisterClass<TTabSheet>();
    RegisterClass<TToolBar>();
    RegisterClass<TToolButton>();
    RegisterClass<TStatusBar>();
    RegisterClass<TTrackBar>();
    RegisterClass<TProgressBar>();
    RegisterClass<TImage>();
    RegisterClass<TShape>();
    RegisterClass<TPaintBox>();
    RegisterClass<TSplitter>();
    RegisterClass<TScrollBox>();
    RegisterClass<TSpinEdit>();
    RegisterClass<TColorBox>();
    RegisterClass<TTimer>();
    RegisterClass<TDBEdit>();
    RegisterClass<TDBText>();
    // Menus, actions, images.
    RegisterClass<TMainMenu>();
    RegisterClass<TPopupMenu>();
    // Menu items are entered separately from the two menu classes for the same reason.
    RegisterClass<TMenuItem>();
    RegisterClass<TActionList>();
    RegisterClass<TAction>();
    RegisterClass<TImageList>();
    // Dialogs.
    RegisterClass<TOpenDialog>();
    // The plain open and save dialogs come in through the headers of the picture dialogs, so
    // removing those includes would break these two lines as well.
    RegisterClass<TSaveDialog>();
    RegisterClass<TOpenPictureDialog>();
    RegisterClass<TSavePictureDialog>();
    RegisterClass<TFontDialog>();
    RegisterClass<TColorDialog>();
}
