// The layout designer as the option form sees it. Layer: designer.
#include "designer/LVReportDesigner.h"

#include "designer/LVDesignPropLink.h"
#include "designer/LVDesigner.h"
#include "platform/controls/TCustomForm.h"

// Forwards the option form's calls to a TLVDesigner component and keeps one link per listening
// property editor. The component's owner may free it first; the QPointer then turns null, so the
// setters do nothing and Active answers false.
TLVReportDesigner::TLVReportDesigner(TComponent* owner)
    : FDesigner(new TLVDesigner(owner))
{
    FDesigner->SetName(QStringLiteral("LVDesign"));
}

TLVReportDesigner::~TLVReportDesigner()
{
    FLinks.clear();
    // Null if the owner has already freed the component; deleting null does nothing, so either may
    // go first.
    delete FDesigner.data();
}

std::unique_ptr<IRPLayoutDesigner> TLVReportDesigner::Create(TComponent* owner)
{
    return std::make_unique<TLVReportDesigner>(owner);
}

TComponent* TLVReportDesigner::Component() const { return FDesigner.data(); }

void TLVReportDesigner::SetDesignForm(TCustomForm* form)
{
    if (FDesigner)
        FDesigner->SetDesignForm(form);
}

bool TLVReportDesigner::Active() const { return FDesigner && FDesigner->Active(); }

void TLVReportDesigner::SetActive(bool active)
{
    if (FDesigner)
        FDesigner->SetActive(active);
}

void TLVReportDesigner::SetOnActiveChanged(const TMethod& handler)
{
    if (FDesigner)
        FDesigner->FOnActiveChanged = handler;
}

void TLVReportDesigner::AddDesignListener(TfrmRPDesignProp* editor)
{
    // Adding an editor twice keeps its existing link and sends no second starting message.
    if (!editor || FLinks.count(editor))
        return;
    auto link = std::make_unique<TDesignPropLink>(editor);
    // The editor starts with the designer's current selection and the form's components.
    if (FDesigner && FDesigner->Active()) {
        TLVFormDesigner* designer = FDesigner->FormDesigner();
        TDesignMessage message;
        message.Msg = DM_SELECTIONCHANGED;
        message.WParam = &designer->Selection();
        message.LParam = designer;
        // Goes to the new link alone, so editors already listening are not told again.
        link->DesignMessage(message);
    }
    FLinks.emplace(editor, std::move(link));
}

// Erasing the entry destroys its link; an editor that was never added is ignored.
void TLVReportDesigner::RemoveDesignListener(TfrmRPDesignProp* editor) { FLinks.erase(editor); }
