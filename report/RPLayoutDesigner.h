// What the option form needs of the run-time layout designer, and the factory that makes one.
// Layer: report.
//
// The designer lives in the layer above; its module installs the factory when it registers its
// classes, so that an option form can own a designer without depending on that layer.
#pragma once

#include "platform/classes/TMethod.h"

#include <memory>

class TComponent;
class TCustomForm;
class TfrmRPDesignProp;

class IRPLayoutDesigner {
public:
    virtual ~IRPLayoutDesigner() = default;
    // The designer component itself, owned by the option form.
    virtual TComponent* Component() const = 0;
    // The form the next activation puts under the designer.
    virtual void SetDesignForm(TCustomForm* form) = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    // The designer's OnActiveChanged event: handler (sender), run on activation and on
    // deactivation, with Active already telling which.
    virtual void SetOnActiveChanged(const TMethod& handler) = 0;
    // The property editor hears the designer's design messages from now on, starting with the
    // current selection.
    virtual void AddDesignListener(TfrmRPDesignProp* editor) = 0;
    virtual void RemoveDesignListener(TfrmRPDesignProp* editor) = 0;
};

// A new designer component owned by owner; none while no designer is installed.
using TLayoutDesignerFactory = std::unique_ptr<IRPLayoutDesigner> (*)(TComponent* owner);
void SetLayoutDesignerFactory(TLayoutDesignerFactory factory);
std::unique_ptr<IRPLayoutDesigner> CreateLayoutDesigner(TComponent* owner);
