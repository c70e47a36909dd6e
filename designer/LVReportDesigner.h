// The layout designer as the option form sees it: a TLVDesigner component owned by the option
// form, with the property editors that listen to it. Layer: designer.
#pragma once

#include "report/RPLayoutDesigner.h"

#include <QPointer>

#include <map>
#include <memory>

class TLVDesigner;
class TDesignPropLink;

class TLVReportDesigner : public IRPLayoutDesigner {
public:
    // Makes the designer component "LVDesign" owned by owner.
    explicit TLVReportDesigner(TComponent* owner);
    ~TLVReportDesigner() override;

    TComponent* Component() const override;
    void SetDesignForm(TCustomForm* form) override;
    bool Active() const override;
    void SetActive(bool active) override;
    void SetOnActiveChanged(const TMethod& handler) override;
    void AddDesignListener(TfrmRPDesignProp* editor) override;
    void RemoveDesignListener(TfrmRPDesignProp* editor) override;

    // The factory the designer module installs.
    static std::unique_ptr<IRPLayoutDesigner> Create(TComponent* owner);

private:
    QPointer<TLVDesigner> FDesigner;
    std::map<TfrmRPDesignProp*, std::unique_ptr<TDesignPropLink>> FLinks;
};
